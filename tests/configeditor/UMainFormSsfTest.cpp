// The soundset pane of the main window, driven through its widgets and checked on the
// whole changes.ini text: showing a file, storing, editing and deleting entry changes,
// the kind of the file's list key and the value list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cerrno>

#include "configeditor/parts/UDropDownCombo.h"
#include "configeditor/rules/USsfSections.h"
#include "platform/ui/StringGrid.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"
#include "tests/platform/FaultInjector.h"

namespace testing_support {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Fixture over the main window whose helpers drive the soundset pane as a user would, so each test
// judges the form only by the widgets and by the changes.ini text it writes.
class QuennetSsfTest : public QuennetWindowTest {
 protected:
  // Opening fills the tree and selecting the file under the soundset node fills the pane, so the
  // file must be open before it can be selected.
  void OpenAndSelect(const std::string& text, const std::string& fileName) {
    OpenFile(text);
    SelectFile(fileName);
  }
  void SelectFile(const std::string& fileName) { SelectChild(form->nodeSsf, fileName); }

  // The rows below the header.
  Rows ListRows() const { return testing_support::GridRows(*form->gridSSF, 1); }
  // The current text of the entry box, converted with platform::FromQt; after a store or when
  // nothing is chosen it is "".
  std::string EntryText() const { return platform::FromQt(form->cbSSFEntry->currentText()); }
  std::string ValueText() const { return platform::FromQt(form->cbSSFValue->currentText()); }

  // Stores one entry change the way a user does: choose the entry, type the value, press Add.
  void Store(const std::string& entry, const std::string& value) {
    form->cbSSFEntry->setCurrentText(QString::fromStdString(entry));
    // keyClicks adds to whatever the box holds, so without clearing, a value left from an earlier
    // step would be stored in front of the typed one.
    form->cbSSFValue->clearEditText();
    QTest::keyClicks(form->cbSSFValue, QString::fromStdString(value));
    form->btnAddSSF->click();
  }
};

// Only the keys of the selected file's own section are listed, in file order, and a key with an
// empty value such as "Pain 1=" still gets its row; grid row 0 holds the column titles.
TEST_F(QuennetSsfTest, ShowingAFile) {
  const std::string text = kHead + Lines({"[SSFList]", "File0=a.ssf", "Replace3=b.ssf", "[a.ssf]",
                                          "Death=42", "Pain 1=", "[b.ssf]", "Search=7"});
  OpenAndSelect(text, "a.ssf");
  EXPECT_EQ((Rows{{"Death", "42"}, {"Pain 1", ""}}), ListRows());
  EXPECT_EQ("Sound Entry", form->gridSSF->Cell(0, 0));
  EXPECT_EQ("StrRef in dialog.tlk", form->gridSSF->Cell(1, 0));
  EXPECT_EQ("Modified sound entries in file a.ssf: ", form->lblSSFHeading->text().toStdString());
  EXPECT_FALSE(form->chSSFReplace->isChecked());
  EXPECT_EQ("", EntryText());
  EXPECT_TRUE(form->paneSSF->isVisible());

  SelectFile("b.ssf");  // its key is of the Replace kind: the box follows, nothing is written
  EXPECT_TRUE(form->chSSFReplace->isChecked());
  EXPECT_EQ((Rows{{"Search", "7"}}), ListRows());
  // Selecting files only reads: the whole text is byte for byte what was opened.
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// The file command is the category's; here what the pane shows of a new file.
TEST_F(QuennetSsfTest, AnAddedFileShowsAnEmptyGridAndTheBoxCleared) {
  // Starting on a Replace-kind file lets the test see the box go back to unchecked for the new
  // file.
  const std::string text = kHead + Lines({"[SSFList]", "Replace0=b.ssf", "[b.ssf]", "Death=1"});
  OpenAndSelect(text, "b.ssf");
  ASSERT_TRUE(form->chSSFReplace->isChecked());
  // The modal stub answers the filename prompt with a.ssf and presses OK when the form opens it.
  services.modals.Expect("TFormFilename", [](QDialog& dialog) {
    QTest::keyClicks(testing_support::Find<QLineEdit>(&dialog, "edFilename"), "a.ssf");
    testing_support::Find<QPushButton>(&dialog, "btnOK")->click();
  });
  form->AddSSFFile2->trigger();
  // The new file gets File0 although Replace0 already exists, so File and Replace keys are
  // numbered apart; no [a.ssf] section is written until an entry is stored.
  EXPECT_EQ(kHead + Lines({"[SSFList]", "Replace0=b.ssf", "File0=a.ssf", "[b.ssf]", "Death=1"}),
            ReadFile("changes.ini"));
  EXPECT_EQ("a.ssf", CurrentNodeText());
  // An empty pane still shows one blank row under the titles rather than none.
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  EXPECT_FALSE(form->chSSFReplace->isChecked());
}

// The entry box is not editable, so only these forty names from kSsfEntryNames can be stored as
// keys; the spot checks tie the first, the 28th and the last item to their texts.
TEST_F(QuennetSsfTest, EntryListHoldsTheFortyEntries) {
  ASSERT_EQ(40, form->cbSSFEntry->count());
  EXPECT_FALSE(form->cbSSFEntry->isEditable());
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(quennet::kSsfEntryNames[static_cast<size_t>(i)],
              form->cbSSFEntry->itemText(i).toStdString());
  EXPECT_EQ("Battlecry 1", form->cbSSFEntry->itemText(0).toStdString());
  EXPECT_EQ("Poisoned", form->cbSSFEntry->itemText(27).toStdString());
  EXPECT_EQ("Unknown(40)", form->cbSSFEntry->itemText(39).toStdString());
}

// The first store creates the [a.ssf] section after the list. Storing Death again replaces its
// value where it stands: Death=43 stays in front of Pain 1.
TEST_F(QuennetSsfTest, StoringEntryChanges) {
  const std::string list = kHead + Lines({"[SSFList]", "File0=a.ssf"});
  OpenAndSelect(list, "a.ssf");
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  Store("Death", "42");
  Store("Pain 1", "StrRef5");
  EXPECT_EQ(list + Lines({"[a.ssf]", "Death=42", "Pain 1=StrRef5"}), ReadFile("changes.ini"));
  Store("Death", "43");
  EXPECT_EQ(list + Lines({"[a.ssf]", "Death=43", "Pain 1=StrRef5"}), ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"Death", "43"}, {"Pain 1", "StrRef5"}}), ListRows());
  // Death is row 1 because row 0 holds the titles; after a store both boxes are emptied.
  EXPECT_EQ(1, form->gridSSF->Row());
  EXPECT_EQ("", EntryText());
  EXPECT_EQ("", ValueText());

  Store("Search", "");  // an empty value stores nothing
  // The entry box is not editable, so index -1 is the only way to leave it empty.
  form->cbSSFEntry->setCurrentIndex(-1);
  QTest::keyClicks(form->cbSSFValue, "5");
  form->btnAddSSF->click();  // nor an empty entry
  EXPECT_EQ(list + Lines({"[a.ssf]", "Death=43", "Pain 1=StrRef5"}), ReadFile("changes.ini"));
}

// The warning names the character and its code point, and the text stays as opened: a refused
// value writes nothing.
TEST_F(QuennetSsfTest, AValueOutsideTheCodePageIsRefused) {
  const std::string text = kHead + Lines({"[SSFList]", "File0=a.ssf"});
  OpenAndSelect(text, "a.ssf");
  form->cbSSFEntry->setCurrentText("Death");
  form->cbSSFValue->setEditText(QString::fromUtf8("\xC5\xBBo"));
  services.messages.Expect(MessageKind::Warning,
                           "The character \"\xC5\xBB\" (U+017B) cannot be stored in the "
                           "Windows-1252 code page of the files. Nothing was changed.");
  form->btnAddSSF->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// A value of 2048 digits is refused with the warning TooLongValueWarning builds for the label
// "StrRef:"; if that helper found the value acceptable, value_or would expect "not refused", which
// the form never shows, so the test fails.
TEST_F(QuennetSsfTest, AValueLongerThanAValueReadsBackIsRefused) {
  const std::string text = kHead + Lines({"[SSFList]", "File0=a.ssf"});
  OpenAndSelect(text, "a.ssf");
  form->cbSSFEntry->setCurrentText("Death");
  form->cbSSFValue->setEditText(QString(2048, u'5'));
  services.messages.Expect(
      MessageKind::Warning,
      TooLongValueWarning("StrRef:", std::string(2048, '5')).value_or("not refused"));
  form->btnAddSSF->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// Ctrl+Shift+Up in the value box stores like the Add button: Death=42 is added after Search=7, not
// in name order.
TEST_F(QuennetSsfTest, CtrlShiftKeysStoreAndEdit) {
  const std::string list = kHead + Lines({"[SSFList]", "File0=a.ssf"});
  OpenAndSelect(list + Lines({"[a.ssf]", "Search=7"}), "a.ssf");
  form->cbSSFEntry->setCurrentText("Death");
  QTest::keyClicks(form->cbSSFValue, "42");
  QTest::keyClick(form->cbSSFValue, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(list + Lines({"[a.ssf]", "Search=7", "Death=42"}), ReadFile("changes.ini"));
  // Row 1 is the first row under the titles, here Search=7.
  form->gridSSF->SetRow(1);
  // Ctrl+Shift+Down on the grid acts like Edit: the row's key and value go into the boxes.
  QTest::keyClick(form->gridSSF, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ("Search", EntryText());
  EXPECT_EQ("7", ValueText());
}

// Edit looks the grid key up among the entry names ignoring case, so "pain 2" selects the item
// "Pain 2"; "Nosuch" matches no item, which leaves the box at index -1 while the value is still
// loaded. Editing writes nothing.
TEST_F(QuennetSsfTest, EditingFindsTheEntryWithoutRegardToCase) {
  const std::string text =
      kHead + Lines({"[SSFList]", "File0=a.ssf", "[a.ssf]", "pain 2=9", "Nosuch=3"});
  OpenAndSelect(text, "a.ssf");
  form->gridSSF->SetRow(1);
  form->btnEditSSF->click();
  EXPECT_EQ("Pain 2", EntryText());
  EXPECT_EQ("9", ValueText());
  form->gridSSF->SetRow(2);
  form->btnEditSSF->click();
  EXPECT_EQ(-1, form->cbSSFEntry->currentIndex());
  EXPECT_EQ("3", ValueText());
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// The question names the entry and the file; only after the Yes answer is the key removed.
TEST_F(QuennetSsfTest, DeletingTheOnlyEntryRemovesTheSection) {
  const std::string list = kHead + Lines({"[SSFList]", "File0=a.ssf"});
  OpenAndSelect(list + Lines({"[a.ssf]", "Death=42"}), "a.ssf");
  form->gridSSF->SetRow(1);
  services.messages.Expect(MessageKind::Confirmation,
                           "Are you sure you wish to delete the changes to the entry \"Death\"  "
                           "for the SSF file \"a.ssf\"?",
                           MessageAnswer::Yes);
  form->btnDelSSF->click();
  // The section line stays, but a section without keys does not exist.
  EXPECT_EQ(list + Lines({"[a.ssf]"}), ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  // The file stays in the tree even though its section has no keys left.
  EXPECT_EQ((std::vector<std::string>{"a.ssf"}), ChildTexts(form->nodeSsf));
  form->btnDelSSF->click();  // the empty row: no question
}

// Switching the kind renames the key where it stands: File0 becomes Replace1 because Replace0 is
// taken by c.ssf, and switching back gives File0 again on the same line.
TEST_F(QuennetSsfTest, SwitchingTheKindKeepsTheOrder) {
  const std::string files = Lines({"[a.ssf]", "Death=1"});
  OpenAndSelect(
      kHead + Lines({"[SSFList]", "File0=a.ssf", "File1=b.ssf", "Replace0=c.ssf"}) + files,
      "a.ssf");
  form->chSSFReplace->click();
  EXPECT_EQ(kHead + Lines({"[SSFList]", "Replace1=a.ssf", "File1=b.ssf", "Replace0=c.ssf"}) + files,
            ReadFile("changes.ini"));
  form->chSSFReplace->click();
  EXPECT_EQ(kHead + Lines({"[SSFList]", "File0=a.ssf", "File1=b.ssf", "Replace0=c.ssf"}) + files,
            ReadFile("changes.ini"));
}

// The injected fsync failure with EIO makes every rewrite fail: the error names the path, the text
// stays as opened and the box goes back to unchecked.
TEST_F(QuennetSsfTest, AKindSwitchWhoseWriteFailsLeavesTheListAsItWas) {
  const std::string text =
      kHead + Lines({"[SSFList]", "File0=a.ssf", "File1=b.ssf", "Replace0=c.ssf"});
  OpenAndSelect(text, "a.ssf");
  services.messages.Expect(MessageKind::Error, "Unable to write to " + PathOf("changes.ini"));
  // Every rewrite of the file fails.
  testing_support::ScopedFault failingDisk(
      {.call = testing_support::SystemCall::Fsync, .error = EIO});
  form->chSSFReplace->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));
  EXPECT_FALSE(form->chSSFReplace->isChecked()) << "the box shows the kind the file has";
}

// Were each change a write of its own, a failure after the first would lose the keys
// deleted and not yet written again.
TEST_F(QuennetSsfTest, AKindSwitchIsOneWriteOfTheFile) {
  // With only the first file replacement allowed to succeed, the switch still lands whole, which
  // it can only do in a single write.
  OpenAndSelect(kHead + Lines({"[SSFList]", "File0=a.ssf", "File1=b.ssf", "Replace0=c.ssf"}),
                "a.ssf");
  testing_support::OnlyTheFirstReplaceSucceeds onlyTheFirstWrite;
  form->chSSFReplace->click();
  EXPECT_EQ(kHead + Lines({"[SSFList]", "Replace1=a.ssf", "File1=b.ssf", "Replace0=c.ssf"}),
            ReadFile("changes.ini"));
}

// The popup offers the talk-table tokens (StrRef0) and then the 2DAMEMORY keys of GFF modifier
// sections (2DAMEMORY5 of p.utc); filling the list keeps the typed text and writes nothing.
TEST_F(QuennetSsfTest, ValueListAddsTheTokensOfGffModifiers) {
  const std::string text =
      kHead + Lines({"[TLKList]", "StrRef0=1", "[GFFList]", "File0=p.utc", "[p.utc]",
                     "2DAMEMORY5=!FieldPath", "[SSFList]", "File0=a.ssf"});
  OpenAndSelect(text, "a.ssf");
  QTest::keyClicks(form->cbSSFValue, "typed");
  form->cbSSFValue->showPopup();
  std::vector<std::string> items;
  for (int i = 0; i < form->cbSSFValue->count(); ++i)
    items.push_back(form->cbSSFValue->itemText(i).toStdString());
  EXPECT_EQ((std::vector<std::string>{"StrRef0", "2DAMEMORY5"}), items);
  EXPECT_EQ("typed", ValueText());
  form->cbSSFValue->hidePopup();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

}  // namespace
}  // namespace testing_support
