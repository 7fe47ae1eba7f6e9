// The file lists of the main window through the real widgets: the one add and remove
// command as each of the three categories' menu and pop-up items run it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"

namespace testing_support {
namespace {

const char* kUsed = "A file with this name is already used in this changes.ini file!";

// One row per file category: the ini list header, the key prefix, the tree node caption, the
// no-selection warning and member pointers to the form's actions and tree node, so each test runs
// the same steps against all three categories.
struct Category {
  const char* word;
  const char* list;
  const char* prefix;
  const char* nodeText;
  const char* noSelection;
  // menuItem and addItem are two different actions that both add a file; for SSF they are
  // AddSSFFile2 and AddSSFFile1.
  QAction* quennet::TMainForm::*menuItem;
  QAction* quennet::TMainForm::*addItem;
  QAction* quennet::TMainForm::*deleteItem;
  QTreeWidgetItem* quennet::TMainForm::*node;
};
const Category kCategories[] = {
    {"2DA", "[2DAList]", "Table", "2DA Files",
     "No 2da file has been selected in the list to be deleted", &quennet::TMainForm::mnuAdd2da,
     &quennet::TMainForm::Add2dafile1, &quennet::TMainForm::Delete2dafile1,
     &quennet::TMainForm::node2da},
    {"GFF", "[GFFList]", "File", "GFF Files",
     "No GFF format file has been selected in the list to be deleted",
     &quennet::TMainForm::mnuAddGff, &quennet::TMainForm::AddGFFFile1,
     &quennet::TMainForm::DeleteGFFfile1, &quennet::TMainForm::nodeGff},
    {"SSF", "[SSFList]", "File", "Soundset Files",
     "No SSF format file has been selected in the list to be deleted",
     &quennet::TMainForm::AddSSFFile2, &quennet::TMainForm::AddSSFFile1,
     &quennet::TMainForm::DeleteSSFFile1, &quennet::TMainForm::nodeSsf},
};

class QuennetFilesTest : public QuennetWindowTest {
 protected:
  // Queues the answer for the next file-name dialog, so it must come before the action that opens
  // it: it checks that the title names the category, types the text and presses OK.
  void ExpectFileName(const std::string& word, const std::string& typed) {
    services.modals.Expect("TFormFilename", [word, typed](QDialog& dialog) {
      EXPECT_EQ("Add " + word + " file", Find<QLabel>(&dialog, "lblTitle")->text().toStdString());
      QTest::keyClicks(Find<QLineEdit>(&dialog, "edFilename"), QString::fromStdString(typed));
      Find<QPushButton>(&dialog, "btnOK")->click();
    });
  }
  // The confirmation is queued with a Yes answer before the delete action fires, so the removal
  // goes ahead; name must be the stored, trimmed name.
  void Remove(const Category& c, const std::string& name) {
    services.messages.Expect(MessageKind::Confirmation,
                             "Are you sure you wish to remove " + name + " from the modifier list?",
                             MessageAnswer::Yes);
    (form->*c.deleteItem)->trigger();
  }
  // For example, prefix Table and n 1 give Table1.
  std::string Key(const Category& c, int n) const { return c.prefix + std::to_string(n); }
};

TEST_F(QuennetFilesTest, AddingThroughMenuAndPopUp) {
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.word);
    OpenFile(kHead);
    // Trace: a.x becomes key 0, " b.x  " is stored trimmed as b.x under key 1, and B.X is refused
    // with kUsed because it differs from b.x only in case.
    ExpectFileName(c.word, "a.x");
    (form->*c.menuItem)->trigger();
    ExpectFileName(c.word, " b.x  ");
    (form->*c.addItem)->trigger();
    ExpectFileName(c.word, "B.X");
    services.messages.Expect(MessageKind::Warning, kUsed);
    (form->*c.menuItem)->trigger();
    // Keys are numbered from 0 in the order the files were added, and every line ends in CRLF.
    EXPECT_EQ(kHead + c.list + "\r\n" + Key(c, 0) + "=a.x\r\n" + Key(c, 1) + "=b.x\r\n",
              ReadFile("changes.ini"));
    EXPECT_EQ((std::vector<std::string>{"a.x", "b.x"}), ChildTexts(form->*c.node));
    // The last file added becomes both the current node and the current section.
    EXPECT_EQ("b.x", CurrentNodeText());
    EXPECT_EQ("b.x", form->CurrentSection());
  }
}

TEST_F(QuennetFilesTest, AddedPaddedNameIsRemovedFromTheFile) {
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.word);
    OpenFile(kHead);
    ExpectFileName(c.word, "a.x ");
    (form->*c.menuItem)->trigger();
    // The trailing blank typed earlier is gone, so the confirmation names a.x; the list header
    // stays, with no keys under it.
    Remove(c, "a.x");
    EXPECT_EQ(kHead + c.list + "\r\n", ReadFile("changes.ini"));
    EXPECT_EQ(0, (form->*c.node)->childCount());
  }
}

TEST_F(QuennetFilesTest, RemovingAFileListedTwiceRemovesEveryNodeAndSelectsTheCategory) {
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.word);
    const std::string list = std::string(c.list) + "\r\n";
    // x is listed under keys 0 and 2 and also has its own [x] section.
    OpenFile(kHead + list + Key(c, 0) + "=x\r\n" + Key(c, 1) + "=y\r\n" + Key(c, 2) + "=x\r\n" +
             Lines({"[x]", "k=v"}));
    SelectChild(form->*c.node, "x");
    Remove(c, "x");
    // Both x keys and the [x] section are gone, while y keeps key 1 and is not renumbered.
    EXPECT_EQ(kHead + list + Key(c, 1) + "=y\r\n", ReadFile("changes.ini"));
    EXPECT_EQ((std::vector<std::string>{"y"}), ChildTexts(form->*c.node));
    // With no file left selected, the category node itself becomes current.
    EXPECT_EQ(c.nodeText, CurrentNodeText());
  }
}

TEST_F(QuennetFilesTest, RemovingWithoutAFileOfTheCategorySelectedWarns) {
  const std::string text = kHead + Lines({"[2DAList]", "Table0=a.2da", "[GFFList]", "File0=a.utc",
                                          "[SSFList]", "File0=a.ssf"});
  OpenFile(text);
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.word);
    // Each pass selects a file of another category: the first 2DA file, or the first GFF file when
    // 2DA is tested, so the delete action finds nothing selected in its own category.
    Select(form->node2da->child(0));
    if (c.node == &quennet::TMainForm::node2da) Select(form->nodeGff->child(0));
    services.messages.Expect(MessageKind::Warning, c.noSelection);
    (form->*c.deleteItem)->trigger();
  }
  // None of the three warnings changes the file.
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

}  // namespace
}  // namespace testing_support
