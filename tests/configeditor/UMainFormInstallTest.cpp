// The install list pane: adding from the input boxes, taking an entry back, deleting
// after the question, the file picker, the mass-add prompt and the help page, each
// checked on the whole changes.ini text.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "configeditor/help/UInfoForm.h"
#include "configeditor/prompts/UMassAddForm.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"
#include "tests/support/Widgets.h"

namespace testing_support {
namespace {

using Rows = testing_support::GridCells;

// One folder key holding one Copy entry; many tests open it and expect this exact text back after
// an action that is refused.
const std::string kOneEntry = kHead + Lines({"[InstallList]", "install_folder0=override",
                                             "[install_folder0]", "File0=a.2da"});

// The same warning is expected whether the character sits in the folder name, the file name or the
// mass-add folder. It names only the first character that cannot be stored.
const std::string kUnstorableOmega =
    "The character \"\xCE\xA9\" (U+03A9) cannot be stored in the Windows-1252 code page of "
    "the files. Nothing was changed.";

// The helpers fill the install pane's three input boxes and read its grid. Tests then check both
// the grid and the whole changes.ini text.
class QuennetInstallTest : public QuennetWindowTest {
 protected:
  // The pane's buttons and keys act only while its node is selected, so each test opens the file
  // and then selects the install node.
  void OpenAndShowPane(const std::string& text) {
    OpenFile(text);
    Select(form->nodeInstall);
  }
  // Fills the boxes without adding anything, so a test can then press a key or a button itself.
  void Type(const std::string& folderName, const std::string& file, bool replace) {
    form->edFolderName->setText(QString::fromStdString(folderName));
    form->edFileName->setText(QString::fromStdString(file));
    form->cbFileReplace->setChecked(replace);
  }
  void Add(const std::string& folderName, const std::string& file, bool replace) {
    Type(folderName, file, replace);
    form->btnAddInstall->click();
  }
  // The mass-add prompt answers with `folderName` and `replace` (Select) or is cancelled.
  void ExpectMassAdd(const std::string& folderName, bool replace, bool select = true) {
    // Registered before the click that opens the prompt. The lambda runs once the dialog is shown:
    // it fills the prompt's folder box and Replace box, then presses OK or Cancel.
    services.modals.Expect("TMassAddForm", [=](QDialog& dialog) {
      Find<QLineEdit>(&dialog, "edFoldername")->setText(QString::fromStdString(folderName));
      Find<QCheckBox>(&dialog, "cbReplace")->setChecked(replace);
      Find<QPushButton>(&dialog, select ? "btnOK" : "btnCancel")->click();
    });
  }
  // One row per grid line, with the folder, file and kind cells in that order.
  Rows List() const { return GridRows(*form->gridInstall); }
  std::vector<std::string> SelectedRow() const {
    // Uses the grid's current row index. at() throws if that index is outside the list.
    return List().at(static_cast<size_t>(form->gridInstall->Row()));
  }
};

// The folder and kind columns are at least their designed widths and as wide as their
// texts need; showing the list writes nothing.
TEST_F(QuennetInstallTest, ListColumnsFitTheirTexts) {
  // The second folder name is long, so column 0 must grow past its designed 168 to show it whole.
  const std::string text =
      kHead + Lines({"[InstallList]", "install_folder0=override",
                     "install_folder1=Modules\\A Rather Long Folder Name\\Of The Module",
                     "[install_folder0]", "File0=a.2da", "Replace0=b.2da", "[install_folder1]",
                     "File0=c.2da"});
  OpenAndShowPane(text);
  const QAbstractItemView& view = *form->gridInstall;
  // Column 0 is the folder and column 2 the kind, with designed widths 168 and 32. Column 1 is
  // checked in the next test.
  for (const auto& [col, designed] : {std::pair{0, 168}, std::pair{2, 32}}) {
    SCOPED_TRACE(col);
    EXPECT_GE(form->gridInstall->ColWidth(col), designed);
    EXPECT_GE(form->gridInstall->ColWidth(col), view.sizeHintForColumn(col)) << "no text is cut";
  }
  // Only showing the list happened, so the file must still match its text byte for byte.
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// The file column takes the width the folder and kind columns leave in the view, at
// every window size, so that the names show whole; the kind column stays as narrow as
// its words.
TEST_F(QuennetInstallTest, TheFileColumnTakesTheRestOfTheView) {
  OpenAndShowPane(kHead + Lines({"[InstallList]", "install_folder0=override", "[install_folder0]",
                                 "File0=rename_me_first.2da", "File1=rename_me_second.2da",
                                 "Replace0=rename_me_third.2da"}));
  const platform::StringGrid& grid = *form->gridInstall;
  const QAbstractItemView& view = grid;
  int kindWidth = 0;
  // The window is resized first to its least size and then to two larger sizes. processEvents lets
  // the layout settle before the widths are read.
  for (const QSize& size : {form->minimumSize(), QSize(900, 600), QSize(1300, 900)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    form->resize(size);
    QApplication::processEvents();
    const int viewWidth = grid.viewport()->width();
    // The file column gets exactly what remains. For example, a viewport of 800 with a folder
    // column of 168 and a kind column of 32 leaves 600.
    EXPECT_EQ(viewWidth - grid.ColWidth(0) - grid.ColWidth(2), grid.ColWidth(1));
    EXPECT_GE(grid.ColWidth(1), view.sizeHintForColumn(1)) << "no name is cut";
    // The kind width seen at the first size is the one all later sizes must keep.
    if (kindWidth == 0) kindWidth = grid.ColWidth(2);
    EXPECT_EQ(kindWidth, grid.ColWidth(2)) << "the kind column does not grow";
  }
}

TEST_F(QuennetInstallTest, AddingEntries) {
  OpenAndShowPane(kHead + Lines({"[InstallList]"}));
  // The first add writes the InstallList key and the folder's section. The file box is then
  // cleared, the folder box keeps its text and focus returns to the file box for the next name.
  Add("override", "a.2da", false);
  EXPECT_EQ(kOneEntry, ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"override", "a.2da", "Copy"}}), List());
  EXPECT_EQ("", form->edFileName->text().toStdString());
  EXPECT_EQ("override", form->edFolderName->text().toStdString());
  EXPECT_TRUE(form->edFileName->hasFocus());

  // Adding the same entry again changes nothing. Because the file box keeps its text, this case
  // can be told apart from a successful add.
  Add("override", "a.2da", false);
  EXPECT_EQ(kOneEntry, ReadFile("changes.ini"));
  EXPECT_EQ("a.2da", form->edFileName->text().toStdString()) << "nothing happened";

  // Surrounding spaces and the tab are trimmed. The same folder and file with Replace checked
  // turns File0 into Replace0 instead of adding a second entry.
  Add(" override ", " a.2da\t", true);
  const std::string replaced = kHead + Lines({"[InstallList]", "install_folder0=override",
                                              "[install_folder0]", "Replace0=a.2da"});
  EXPECT_EQ(replaced, ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"override", "a.2da", "Rep."}}), List());

  // "Override" differs from "override" only in case, yet it gets its own folder key. c.2da still
  // takes File0 under folder0, because a.2da now holds Replace0.
  Add("Override", "b.2da", false);
  Add("override", "c.2da", false);
  EXPECT_EQ(kHead + Lines({"[InstallList]", "install_folder0=override", "install_folder1=Override",
                           "[install_folder0]", "Replace0=a.2da", "File0=c.2da",
                           "[install_folder1]", "File0=b.2da"}),
            ReadFile("changes.ini"));
  // Rows follow the order of the folder keys, then the order of the lines in each section. The
  // newly added c.2da row is the selected one.
  EXPECT_EQ((Rows{{"override", "a.2da", "Rep."},
                  {"override", "c.2da", "Copy"},
                  {"Override", "b.2da", "Copy"}}),
            List());
  EXPECT_EQ((std::vector<std::string>{"override", "c.2da", "Copy"}), SelectedRow());

  // An empty folder name or a blank file name adds nothing.
  Add("", "d.2da", false);
  Add("x", "  ", false);
  EXPECT_EQ(3u, List().size());
}

// A name the code page cannot store is refused by its first such character.
TEST_F(QuennetInstallTest, NamesOutsideTheCodePageAreRefused) {
  OpenAndShowPane(kOneEntry);
  const char* const kOmega = "\xCE\xA9";
  // The first pair puts the character in the folder name and the second in the file name. Each
  // click must raise exactly one warning.
  for (auto [folderName, file] : {std::pair{std::string("Ov") + kOmega, std::string("b.2da")},
                                  std::pair{std::string("override"), std::string("b") + kOmega}}) {
    services.messages.Expect(MessageKind::Warning, kUnstorableOmega);
    form->edFolderName->setText(QString::fromUtf8(folderName));
    form->edFileName->setText(QString::fromUtf8(file));
    form->btnAddInstall->click();
  }
  // The folder typed in the mass-add prompt is refused with the same warning.
  ExpectMassAdd(std::string("x") + kOmega, false);
  services.messages.Expect(MessageKind::Warning, kUnstorableOmega);
  form->btnMassAdd->click();
  EXPECT_EQ(kOneEntry, ReadFile("changes.ini"));
}

TEST_F(QuennetInstallTest, NamesLongerThanAValueReadsBackAreRefused) {
  OpenAndShowPane(kOneEntry);
  // 2048 characters, one more than the 2,047 characters of a value that are read back.
  const std::string tooLong(2048, 'n');
  for (auto [folderName, file, caption] :
       {std::tuple{tooLong, std::string("b.2da"), "Folder name:"},
        std::tuple{std::string("override"), tooLong, "File name:"}}) {
    // If the helper gives no warning text, the expectation becomes "not refused", which no warning
    // shown by the form matches.
    services.messages.Expect(MessageKind::Warning,
                             TooLongValueWarning(caption, tooLong).value_or("not refused"));
    Add(folderName, file, false);
  }
  // The mass-add prompt's own caption is the one named in its warning.
  ExpectMassAdd(tooLong, false);
  services.messages.Expect(
      MessageKind::Warning,
      TooLongValueWarning("Specify folder name:", tooLong).value_or("not refused"));
  form->btnMassAdd->click();
  EXPECT_EQ(kOneEntry, ReadFile("changes.ini"));
}

TEST_F(QuennetInstallTest, TheKeysActOnlyWhileThePaneIsShown) {
  OpenAndShowPane(kOneEntry);
  Type("override", "b.2da", false);
  // Ctrl+Shift+Up in the file box adds b.2da, giving a second row.
  QTest::keyClick(form->edFileName, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(2u, List().size());
  form->edFileName->clear();
  // After the add the selected row is b.2da, so Ctrl+Shift+Down in the grid brings that name back
  // into the file box.
  QTest::keyClick(form->gridInstall, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ("b.2da", form->edFileName->text().toStdString());

  Type("override", "c.2da", false);
  // Adding Alt to the keys adds nothing. After the next line selects the Settings node, plain
  // Ctrl+Shift+Up adds nothing either, so only b.2da was written.
  QTest::keyClick(form->edFolderName, Qt::Key_Up,
                  Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  Select(form->nodeSettings);
  QTest::keyClick(form->edFolderName, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(kOneEntry + Lines({"File1=b.2da"}), ReadFile("changes.ini"));
}

// The press of the key must not move the selection before its release reads it.
TEST_F(QuennetInstallTest, CtrlShiftDownTakesTheRowItWasPressedOn) {
  OpenAndShowPane(kOneEntry + Lines({"File1=b.2da"}));
  // Had the press moved the selection down to row 1, b.2da would have been taken instead of a.2da.
  form->gridInstall->SetRow(0);
  QTest::keyClick(form->gridInstall, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ("a.2da", form->edFileName->text().toStdString());
  EXPECT_EQ(0, form->gridInstall->Row());
}

TEST_F(QuennetInstallTest, EditTakesTheRowIntoTheBoxes) {
  OpenAndShowPane(kOneEntry + Lines({"Replace0=b.2da"}));
  // Row 1 is the Replace0 entry, so the Replace box comes back checked.
  DoubleClickRow(*form->gridInstall, 1);
  EXPECT_EQ("override", form->edFolderName->text().toStdString());
  EXPECT_EQ("b.2da", form->edFileName->text().toStdString());
  EXPECT_TRUE(form->cbFileReplace->isChecked());

  // With no entries, Edit leaves the boxes empty and writes nothing.
  OpenAndShowPane(kHead);
  form->btnEditInstall->click();
  EXPECT_EQ("", form->edFolderName->text().toStdString());
  EXPECT_EQ("", form->edFileName->text().toStdString());
  EXPECT_FALSE(form->cbFileReplace->isChecked());
  EXPECT_EQ(kHead, ReadFile("changes.ini"));
}

TEST_F(QuennetInstallTest, DeletingAfterTheQuestion) {
  // Two folder keys that differ only in case. Grid row 2 is c.2da under "Override".
  const std::string twoFolders =
      kHead + Lines({"[InstallList]", "install_folder0=override", "install_folder1=Override",
                     "[install_folder0]", "File0=a.2da", "[install_folder1]", "File0=b.2da",
                     "File1=c.2da"});
  OpenAndShowPane(twoFolders);
  form->gridInstall->SetRow(2);
  // The two spaces before "in" are part of the text, which must match exactly.
  const std::string question =
      "Are you sure you wish to delete the entry for the file \"c.2da\"  in the folder "
      "\"Override\"?";
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::No);
  form->btnInstallDelete->click();
  EXPECT_EQ(twoFolders, ReadFile("changes.ini"));

  // Found under the second folder key that matches without regard to case.
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::Yes);
  // After the delete the selection rests on row 1, the b.2da row that remains.
  form->btnInstallDelete->click();
  EXPECT_EQ(kHead + Lines({"[InstallList]", "install_folder0=override", "install_folder1=Override",
                           "[install_folder0]", "File0=a.2da", "[install_folder1]", "File0=b.2da"}),
            ReadFile("changes.ini"));
  EXPECT_EQ(1, form->gridInstall->Row());

  // Deleting a folder's last file removes its key and its section. The remaining key keeps the
  // index 1 rather than being renumbered.
  form->gridInstall->SetRow(0);
  services.messages.Expect(MessageKind::Confirmation,
                           "Are you sure you wish to delete the entry for the file \"a.2da\"  in "
                           "the folder \"override\"?",
                           MessageAnswer::Yes);
  form->btnInstallDelete->click();
  EXPECT_EQ(kHead + Lines({"[InstallList]", "install_folder1=Override", "[install_folder1]",
                           "File0=b.2da"}),
            ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"Override", "b.2da", "Copy"}}), List());
}

TEST_F(QuennetInstallTest, TheFilePickerTakesTheBareName) {
  OpenAndShowPane(kHead);
  // The dialog answers with a full path; only its last part goes into the file box.
  services.fileDialogs.Expect({"/some/folder/x.tga"});
  form->btnGetFileName->click();
  EXPECT_EQ("x.tga", form->edFileName->text().toStdString());
  const platform::FileDialogRequest& request = services.fileDialogs.Seen().back();
  // The filter is given as a description and a pattern joined by "|".
  EXPECT_EQ("All files (*.*)|*.*", request.filter);
  EXPECT_EQ("", request.fileName);
  EXPECT_EQ("Select a file to get the name of...", request.title);
  // Cancelling leaves the earlier name in place, and focus still ends in the file box.
  services.fileDialogs.ExpectCancel();
  form->btnGetFileName->click();
  EXPECT_EQ("x.tga", form->edFileName->text().toStdString());
  EXPECT_TRUE(form->edFileName->hasFocus());
}

TEST_F(QuennetInstallTest, MassAdd) {
  OpenAndShowPane(kOneEntry);
  // The pane's own boxes must come out of a mass add untouched.
  Type("kept", "kept.2da", false);
  ExpectMassAdd("new", true);
  // Three files are picked for the folder "new", with Replace checked in the prompt.
  services.fileDialogs.Expect({"/d/x.2da", "/d/y.2da", "/d/z.2da"});
  form->btnMassAdd->click();
  EXPECT_EQ(platform::FileDialogRequest::Mode::OpenMultiple,
            services.fileDialogs.Seen().back().mode);
  EXPECT_EQ("Select the files to get the names of (use shift to select multiple)",
            services.fileDialogs.Seen().back().title);
  // The new folder gets the next key, install_folder1. The files are written as Replace0 to
  // Replace2 in the order they were picked.
  EXPECT_EQ(kHead + Lines({"[InstallList]", "install_folder0=override", "install_folder1=new",
                           "[install_folder0]", "File0=a.2da", "[install_folder1]",
                           "Replace0=x.2da", "Replace1=y.2da", "Replace2=z.2da"}),
            ReadFile("changes.ini"));
  // The last file added is the one selected. The prompt's folder box is empty afterwards, so its
  // next use starts blank.
  EXPECT_EQ((std::vector<std::string>{"new", "z.2da", "Rep."}), SelectedRow());
  EXPECT_EQ("kept.2da", form->edFileName->text().toStdString());
  EXPECT_EQ("", forms->MassAddForm->edFoldername->text().toStdString());

  const std::string after = ReadFile("changes.ini");
  // Three ways that write nothing: the prompt cancelled, an empty folder name, and the file dialog
  // cancelled.
  ExpectMassAdd("other", false, false);
  form->btnMassAdd->click();
  ExpectMassAdd("", false);
  form->btnMassAdd->click();
  ExpectMassAdd("other", false);
  services.fileDialogs.ExpectCancel();
  form->btnMassAdd->click();
  EXPECT_EQ(after, ReadFile("changes.ini"));
}

TEST_F(QuennetInstallTest, TheMassAddFolderPickerKeepsTheLastPart) {
  // The prompt is driven directly, without being shown as a dialog.
  quennet::TMassAddForm& prompt = *forms->MassAddForm;
  const std::pair<const char*, const char*> cases[] = {
      {"/x/y", "y"},
      {"C:\\a\\b", "b"},
      {"/", ""},
      {"", ""},
      // A path that ends in a separator, such as a drive root, names no folder to keep.
      {"C:\\", ""},
      {"D:\\Games\\Override\\", ""}};
  for (auto [picked, shown] : cases) {
    // The box is preset each time, so an empty result proves the picker replaced the text rather
    // than leaving it.
    prompt.edFoldername->setText(QStringLiteral("typed"));
    services.folderPicker.Expect(picked);
    prompt.SpeedButton1->click();
    EXPECT_EQ(shown, prompt.edFoldername->text().toStdString()) << picked;
  }
  EXPECT_EQ("Please select a folder to get the name of", services.folderPicker.Titles().back());
}

// A drive root picked in the prompt leaves its box empty, and the mass add then ends
// without asking for files or writing anything.
TEST_F(QuennetInstallTest, AMassAddIntoAPickedDriveRootWritesNothing) {
  OpenAndShowPane(kOneEntry);
  // The folder picker is pressed from inside the shown dialog, before OK.
  services.modals.Expect("TMassAddForm", [this](QDialog& dialog) {
    Find<QLineEdit>(&dialog, "edFoldername")->setText(QStringLiteral("override"));
    services.folderPicker.Expect("C:\\");
    Find<QToolButton>(&dialog, "SpeedButton1")->click();
    EXPECT_EQ("", Find<QLineEdit>(&dialog, "edFoldername")->text().toStdString());
    Find<QPushButton>(&dialog, "btnOK")->click();
  });
  form->btnMassAdd->click();
  EXPECT_EQ(kOneEntry, ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"override", "a.2da", "Copy"}}), List());
}

TEST_F(QuennetInstallTest, NewEmptiesThePane) {
  OpenAndShowPane(kOneEntry);
  Type("override", "b.2da", true);
  // A new file empties the grid to a single blank row and resets all three boxes.
  NewFile("other.ini");
  EXPECT_EQ((Rows{{"", "", ""}}), List());
  EXPECT_EQ("", form->edFolderName->text().toStdString());
  EXPECT_EQ("", form->edFileName->text().toStdString());
  EXPECT_FALSE(form->cbFileReplace->isChecked());
}

TEST_F(QuennetInstallTest, TheHelpButtonTogglesTheInstallPage) {
  OpenAndShowPane(kHead);
  quennet::TInfoForm& info = *forms->InfoForm;
  // The first click shows the install page; a second click on the same button hides the info form.
  form->BtnInstallInfo->click();
  EXPECT_EQ(info.txtInstallInfo, info.ShownPage());
  form->BtnInstallInfo->click();
  EXPECT_FALSE(info.isVisible());
}

}  // namespace
}  // namespace testing_support
