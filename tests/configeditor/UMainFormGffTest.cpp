// The GFF field-change pane of the main window, driven through its widgets and checked
// on the whole changes.ini text: showing a file, storing, editing, deleting and moving
// field changes, the install settings, field paths from a GFF file and the value list.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <optional>

#include "configeditor/help/UInfoForm.h"
#include "configeditor/parts/UDropDownCombo.h"
#include "platform/ui/StringGrid.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"
#include "tests/platform/FaultInjector.h"

namespace testing_support {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Fixture helpers drive the GFF pane only through its widgets and read results back from the grid,
// the combos and the written changes.ini, so each test checks what a user would see and what the
// file holds.
class QuennetGffTest : public QuennetWindowTest {
 protected:
  // Opens `text` and selects the GFF file node `fileName`.
  void OpenAndSelect(const std::string& text, const std::string& fileName = "p.utc",
                     const std::string& name = "changes.ini") {
    // The file is opened before the node is selected, because the node is looked up among the
    // children of the GFF list node that the opened text fills; selecting it is what shows this
    // pane for that file.
    OpenFile(text, name);
    SelectFile(fileName);
  }
  void SelectFile(const std::string& fileName) { SelectChild(form->nodeGff, fileName); }

  // Each grid row is returned as its cell strings; a file with no listed changes gives one row of
  // two empty cells, as the tests below expect.
  Rows ListRows() const { return testing_support::GridRows(*form->gridGffMod); }
  // Reads column 0 of the grid's current row, the key of the change the grid has selected, not the
  // text of the inputs.
  std::string SelectedKey() const {
    return std::string(form->gridGffMod->Cell(0, form->gridGffMod->Row()));
  }
  // Both readers take the combos' edit text rather than a chosen item, so a typed path that is not
  // in the drop-down list is returned too.
  std::string PathText() const { return platform::FromQt(form->edGffField->currentText()); }
  std::string ValueText() const { return platform::FromQt(form->cbGffValue->currentText()); }
  // Lists the drop-down entries in order, apart from the edit text; the field-path and value-list
  // tests compare this against expected lists.
  std::vector<std::string> Items(const QComboBox* box) const {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(platform::FromQt(box->itemText(i)));
    return items;
  }
  // Loaded paths are shown by the path box's base colour; only the exact shade (192, 220, 192)
  // counts as marked, so any other colour reads as unmarked.
  bool PathsMarked() const {
    return form->edGffField->palette().color(QPalette::Base) == QColor(192, 220, 192);
  }

  // The edit text is cleared first so the typed keys replace what the box held instead of adding
  // to it; keyClicks sends real key events, so the box's own key handling runs.
  void Type(QComboBox* box, const std::string& text) {
    box->clearEditText();
    QTest::keyClicks(box, QString::fromStdString(text));
  }
  // Path, then value, then the store button: the same order a user follows, with no direct call
  // into the form.
  void Store(const std::string& path, const std::string& value) {
    Type(form->edGffField, path);
    Type(form->cbGffValue, value);
    form->btnStoreField->click();
  }
  // The row is made current before the clicks. An empty visual rect means the row is absent or
  // scrolled out, and the ASSERT ends only this helper, so the caller goes on with the failure
  // recorded.
  void DoubleClickRow(int row) {
    platform::StringGrid* grid = form->gridGffMod;
    grid->SetRow(row);
    QRect cell = grid->visualRect(grid->model()->index(row, 0));
    ASSERT_FALSE(cell.isEmpty()) << "row " << row << " is not shown";
    // A single click comes before the double click so that the press lands on an already selected
    // cell, as it does for a user.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(QuennetGffTest, ShowingAFileListsItsFieldChangesAndSettings) {
  // The section mixes listed keys with "!" settings, a lower-case "!replacefileOld" and a blank
  // "Empty=" line; the expected rows keep only Tag, AddField0 and Name(lang0), in file order.
  const std::string text =
      kHeadListingGff +
      Lines({"File1=new.utc", "[p.utc]", "!ReplaceFile=1", "Tag=abc", "!Destination=x.mod",
             "Empty=", "AddField0=nf_a", "!replacefileOld=5", "Name(lang0)=Hi"});
  OpenAndSelect(text);
  EXPECT_EQ((Rows{{"Tag", "abc"}, {"AddField0", "nf_a"}, {"Name(lang0)", "Hi"}}), ListRows());
  // The heading ends in a colon and a space after the file name.
  EXPECT_EQ("Modified fields in p.utc: ", form->lblGffHeading->text().toStdString());
  EXPECT_EQ("x.mod", form->edGffDest->text().toStdString());
  // "!ReplaceFile=1" checks the box and chooses the overwrite wording of its status tip; an
  // unchecked box gets the other wording checked below.
  EXPECT_TRUE(form->cbReplaceGff->isChecked());
  EXPECT_EQ(
      "If this file already exists in the override folder, overwrite it with a copy from "
      "orvandeldata before modifying it.",
      form->cbReplaceGff->statusTip().toStdString());
  EXPECT_TRUE(form->paneGFF->isVisible());
  EXPECT_EQ("p.utc", form->CurrentSection());

  // A file without a section: one empty row, the default destination, the box cleared.
  SelectFile("new.utc");
  // new.utc is listed under File1 but has no [new.utc] section, so nothing from p.utc may be left
  // in the pane.
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  // With no "!Destination" key the box shows "override".
  EXPECT_EQ("override", form->edGffDest->text().toStdString());
  EXPECT_FALSE(form->cbReplaceGff->isChecked());
  EXPECT_EQ(
      "If this file already exists in the override folder, apply the modifications to the "
      "existing file.",
      form->cbReplaceGff->statusTip().toStdString());
  // The whole text is compared byte for byte, so even a rewrite with equal content fails here.
  EXPECT_EQ(text, ReadFile("changes.ini")) << "showing files writes nothing";
}

// The file commands are the categories'; here what they show and keep of this pane.
TEST_F(QuennetGffTest, AnAddedFileShowsAnEmptyPaneAndARemovedOneKeepsItsNewFields) {
  // [nf] is the section that AddField0 names; it is used to see what survives when p.utc is
  // removed.
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "!ReplaceFile=1", "AddField0=nf", "[nf]",
                               "FieldType=Byte", "Label=B", "Value=1"});
  OpenAndSelect(text);
  ASSERT_TRUE(form->cbReplaceGff->isChecked());
  // The expectation is set before the menu is triggered; its callback fills the file-name dialog
  // when that dialog opens.
  services.modals.Expect("TFormFilename", [](QDialog& dialog) {
    QTest::keyClicks(testing_support::Find<QLineEdit>(&dialog, "edFilename"), "c.utc");
    testing_support::Find<QPushButton>(&dialog, "btnOK")->click();
  });
  form->mnuAddGff->trigger();
  EXPECT_EQ("c.utc", CurrentNodeText());
  EXPECT_TRUE(form->paneGFF->isVisible());
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  EXPECT_EQ("override", form->edGffDest->text().toStdString());
  // p.utc had the box checked, so an unchecked box here shows the added file does not inherit the
  // previous file's settings.
  EXPECT_FALSE(form->cbReplaceGff->isChecked());

  SelectFile("p.utc");
  services.messages.Expect(MessageKind::Confirmation,
                           "Are you sure you wish to remove p.utc from the modifier list?",
                           MessageAnswer::Yes);
  form->DeleteGFFfile1->trigger();
  // The [p.utc] section and its list entry are gone, but [nf] remains, and c.utc stays listed.
  EXPECT_EQ(Lines({"[Settings]", "FileExists=1", "[GFFList]", "File1=c.utc", "[nf]",
                   "FieldType=Byte", "Label=B", "Value=1"}),
            ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, StoringAFieldChange) {
  // Each case gives the lines after the shared head, the typed path and value, the whole expected
  // file, the expected rows and the key the grid should select.
  struct Case {
    const char* name;
    std::vector<const char*> before;  // the lines of [p.utc]
    std::string path;
    std::string value;
    std::vector<const char*> after;
    Rows rows;
    std::string selected;
  };
  const Case cases[] = {
      {"the first change creates the section",
       {},
       "Tag",
       "abc",
       {"[p.utc]", "Tag=abc"},
       {{"Tag", "abc"}},
       "Tag"},
      {"a new path goes to the end",
       {"[p.utc]", "Tag=abc", "!ReplaceFile=1"},
       "Appearance_Type",
       "2DAMEMORY1",
       {"[p.utc]", "Tag=abc", "!ReplaceFile=1", "Appearance_Type=2DAMEMORY1"},
       {{"Tag", "abc"}, {"Appearance_Type", "2DAMEMORY1"}},
       "Appearance_Type"},
      {"a listed path is replaced where it stands",
       {"[p.utc]", "Tag=abc", "Name(strref)=5"},
       "Tag",
       "xyz",
       {"[p.utc]", "Tag=xyz", "Name(strref)=5"},
       {{"Tag", "xyz"}, {"Name(strref)", "5"}},
       "Tag"},
      // The accessor finds "Tag" for "tag": the list shows the one key it replaced.
      {"a path in another case is the listed key",
       {"[p.utc]", "Name(strref)=5", "Tag=abc"},
       "tag",
       "new",
       {"[p.utc]", "Name(strref)=5", "Tag=new"},
       {{"Name(strref)", "5"}, {"Tag", "new"}},
       "Tag"},
      {"Add_Field is no reserved word",
       {},
       "Add_Field",
       "1",
       {"[p.utc]", "Add_Field=1"},
       {{"Add_Field", "1"}},
       "Add_Field"},
  };
  // Each case opens its own text, so it starts from its "before" lines and not from the previous
  // case's result.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before = kHeadListingGff;
    for (const char* line : c.before) before += Lines({line});
    OpenAndSelect(before);
    Store(c.path, c.value);
    std::string after = kHeadListingGff;
    for (const char* line : c.after) after += Lines({line});
    EXPECT_EQ(after, ReadFile("changes.ini"));
    EXPECT_EQ(c.rows, ListRows());
    EXPECT_EQ(c.selected, SelectedKey());
    // After a successful store both inputs are emptied, ready for the next change.
    EXPECT_EQ("", PathText());
    EXPECT_EQ("", ValueText());
  }
}

TEST_F(QuennetGffTest, StoreRefusesTheNewFieldKeywordAndNeedsBothInputs) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=abc"});
  const char* kReserved =
      "\"AddField\" is a reserved keyword and cannot be used as a field label. If there actually "
      "is a field with that label you need to modify please let me know so I can change it.";
  struct Case {
    const char* path;
    const char* value;
    const char* warning;
  };
  // Matching the reserved word ignores case and covers any path that starts with "AddField"
  // ("addfield1", "ADDFIELDX"), while "Add_Field" was stored in the test above. An empty value or
  // an empty path stores nothing and expects no message.
  const Case cases[] = {
      {"AddField", "1", kReserved}, {"addfield1", "x", kReserved}, {"ADDFIELDX", "x", kReserved},
      {"Tag", "", nullptr},         {"", "abc", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    OpenAndSelect(text);
    if (c.warning) services.messages.Expect(MessageKind::Warning, c.warning);
    Store(c.path, c.value);
    // Whichever way the store is refused, the file stays exactly as opened.
    EXPECT_EQ(text, ReadFile("changes.ini"));
    EXPECT_EQ(c.path, PathText()) << "a refusal keeps the inputs";
  }
}

// Such a path would be written as another key, or as no key at all.
TEST_F(QuennetGffTest, StoreRefusesAPathTheFileCannotHoldAsAKey) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=abc"});
  // The three paths hold "=", start with ";" or start with "[".
  for (const char* path : {"Tag=x", ";Tag", "[Tag"}) {
    SCOPED_TRACE(path);
    OpenAndSelect(text);
    // The expected warning comes from the shared helper; asserting it has a value keeps the test
    // from passing when the helper does not refuse that path.
    const std::optional<std::string> refusal = RefusedKeyName(path);
    ASSERT_TRUE(refusal.has_value());
    services.messages.Expect(MessageKind::Warning, *refusal);
    Store(path, "1");
    EXPECT_EQ(text, ReadFile("changes.ini"));
    EXPECT_EQ((Rows{{"Tag", "abc"}}), ListRows());
  }
}

// "Ż" would be written as "?": a typed text the code page cannot store stores nothing.
TEST_F(QuennetGffTest, TextsOutsideTheCodePageAreRefused) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=abc"});
  const char* kUnstorable =
      "The character \"\xC5\xBB\" (U+017B) cannot be stored in the Windows-1252 code page of "
      "the files. Nothing was changed.";
  // The typed text begins with the character named in the warning.
  const QString polish = QString::fromUtf8("\xC5\xBBo\xC5\x82w");
  OpenAndSelect(text);
  // The initializer list needs one element type, hence the casts. Each round fills both inputs
  // with storable text and then puts the unstorable text into just one box, so each box is checked
  // on its own.
  for (QComboBox* box :
       {static_cast<QComboBox*>(form->edGffField), static_cast<QComboBox*>(form->cbGffValue)}) {
    Type(form->edGffField, "Tag");
    Type(form->cbGffValue, "x");
    box->setEditText(polish);
    services.messages.Expect(MessageKind::Warning, kUnstorable);
    form->btnStoreField->click();
  }
  // The destination goes through the same check when it is set through its own button.
  form->edGffDest->setText(polish);
  services.messages.Expect(MessageKind::Warning, kUnstorable);
  form->btnGffDestSet->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// A value is read back up to 2,047 characters: a longer text would come back cut, so it
// is refused, naming its box, and nothing is stored.
TEST_F(QuennetGffTest, ValuesLongerThanAValueReadsBackAreRefused) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=abc"});
  // 2,048 characters is one more than a value reads back.
  const std::string tooLong(2048, 'x');
  OpenAndSelect(text);
  Type(form->edGffField, "Tag");
  Type(form->cbGffValue, tooLong);
  // If the helper finds nothing to refuse, the expected message becomes "not refused", so the test
  // fails on the message instead of passing unchecked.
  services.messages.Expect(MessageKind::Warning,
                           TooLongValueWarning("Value:", tooLong).value_or("not refused"));
  form->btnStoreField->click();
  form->edGffDest->setText(QString::fromStdString(tooLong));
  services.messages.Expect(MessageKind::Warning,
                           TooLongValueWarning("Destination:", tooLong).value_or("not refused"));
  form->btnGffDestSet->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, CtrlShiftUpInTheValueBoxStores) {
  OpenAndSelect(kHeadListingGff);
  Type(form->edGffField, "Tag");
  Type(form->cbGffValue, "abc");
  // Ctrl+Shift+Up in the value box stores exactly as the store button does; no click follows.
  QTest::keyClick(form->cbGffValue, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "Tag=abc"}), ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, EditingTakesTheRowIntoTheInputs) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=abc", "Name(strref)=5"});
  OpenAndSelect(text);
  form->gridGffMod->SetRow(0);
  // Ctrl+Shift+Down on the grid copies the current row into the inputs; SetRow before each key
  // press picks the row it acts on.
  QTest::keyClick(form->gridGffMod, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ("Tag", PathText()) << "the key takes the row it was pressed on";
  form->gridGffMod->SetRow(1);
  QTest::keyClick(form->gridGffMod, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ("Name(strref)", PathText());
  EXPECT_EQ("5", ValueText());
  form->gridGffMod->SetRow(0);
  // The edit button and a double click on a row fill the inputs in the same way as the key does.
  form->btnEditField->click();
  EXPECT_EQ("Tag", PathText());
  EXPECT_EQ("abc", ValueText());
  DoubleClickRow(1);
  EXPECT_EQ("Name(strref)", PathText());
  // Taking a row into the inputs never writes the file.
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, DeletingAFieldChange) {
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "Tag=abc", "AddField0=nf", "Name(strref)=5"});
  OpenAndSelect(text);
  // Row 0 is Tag; answering No leaves the file untouched.
  form->gridGffMod->SetRow(0);
  services.messages.Expect(
      MessageKind::Confirmation,
      "Are you sure you wish to delete the changes to the field \"Tag\"  for the gff file "
      "\"p.utc\"?",
      MessageAnswer::No);
  form->btnGffDelete->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));

  // Row 1 is AddField0: the pane refuses it with a warning and asks for no confirmation.
  form->gridGffMod->SetRow(1);
  services.messages.Expect(
      MessageKind::Warning,
      "New fields cannot be deleted here. Please use the \"Manage new GFF fields\" button to "
      "delete modifiers for adding new fields to a GFF file.");
  form->btnGffDelete->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));

  form->gridGffMod->SetRow(2);
  services.messages.Expect(
      MessageKind::Confirmation,
      "Are you sure you wish to delete the changes to the field \"Name(strref)\"  for the gff "
      "file \"p.utc\"?",
      MessageAnswer::Yes);
  // After a Yes, only the Name(strref) key is removed and the grid drops to two rows.
  form->btnGffDelete->click();
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "Tag=abc", "AddField0=nf"}),
            ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"Tag", "abc"}, {"AddField0", "nf"}}), ListRows());
}

// The warning sends the user to the "Manage new GFF fields" button: that button bears
// the name where the user sees it (its hint, in the status bar and as its tool tip) and
// looks unlike the store button beside the inputs.
TEST_F(QuennetGffTest, TheButtonTheWarningNamesCarriesItsName) {
  const std::string name = "Manage new GFF fields";
  OpenAndSelect(kHeadListingGff + Lines({"[p.utc]", "AddField0=nf"}));
  form->gridGffMod->SetRow(0);
  services.messages.Expect(MessageKind::Warning,
                           "New fields cannot be deleted here. Please use the \"" + name +
                               "\" button to delete modifiers for adding new fields to a GFF "
                               "file.");
  form->btnGffDelete->click();
  // Both the status tip and the tool tip must begin with the exact name the warning quotes.
  for (const QString& hint : {form->btnNewField->statusTip(), form->btnNewField->toolTip()})
    EXPECT_TRUE(hint.startsWith(QString::fromStdString(name))) << hint.toStdString();
  // The icons are compared as rendered 16 by 16 images, so two different resources that draw the
  // same picture also fail.
  const QImage newFields = form->btnNewField->icon().pixmap(16, 16).toImage();
  const QImage store = form->btnStoreField->icon().pixmap(16, 16).toImage();
  EXPECT_NE(store, newFields) << "the two buttons look alike";
}

TEST_F(QuennetGffTest, MovingAFieldChange) {
  // The listed rows are A, B, AddField0 and C, so row 2 is AddField0; the "!ReplaceFile" and
  // "Empty" keys are not listed.
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "A=1", "!ReplaceFile=1", "B=2",
                                                    "Empty=", "AddField0=nf", "C=3"});
  OpenAndSelect(text);
  form->gridGffMod->SetRow(2);
  // Moving AddField0 up swaps it with B. The section is rewritten with the unlisted keys first and
  // the listed ones after them in the new order.
  form->btnMoveGffModUp->click();
  // Keys the list does not show keep their places before the rewritten ones.
  EXPECT_EQ(kHeadListingGff +
                Lines({"[p.utc]", "!ReplaceFile=1", "Empty=", "A=1", "AddField0=nf", "B=2", "C=3"}),
            ReadFile("changes.ini"));
  // The selection follows the moved row, from 2 to 1, and back to 2 after the move down.
  EXPECT_EQ(1, form->gridGffMod->Row());
  form->btnMoveGffModDown->click();
  EXPECT_EQ(kHeadListingGff +
                Lines({"[p.utc]", "!ReplaceFile=1", "Empty=", "A=1", "B=2", "AddField0=nf", "C=3"}),
            ReadFile("changes.ini"));
  EXPECT_EQ(2, form->gridGffMod->Row());
  EXPECT_EQ("AddField0", SelectedKey());

  // Row 0 up and row 3 down are the boundaries; the file must not change at either one.
  const std::string moved = ReadFile("changes.ini");
  form->gridGffMod->SetRow(0);
  form->btnMoveGffModUp->click();
  form->gridGffMod->SetRow(3);
  form->btnMoveGffModDown->click();
  EXPECT_EQ(moved, ReadFile("changes.ini")) << "the first row up and the last down do nothing";
}

TEST_F(QuennetGffTest, MoveAndDeleteDoNothingOnAnEmptyList) {
  // A section holding only settings lists no changes, so the grid shows its one empty row.
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "!ReplaceFile=1", "!Destination=a.mod"});
  OpenAndSelect(text);
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  // All three buttons act on that empty row; none of them writes, and no message is expected.
  form->btnMoveGffModUp->click();
  form->btnMoveGffModDown->click();
  form->btnGffDelete->click();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, AMoveWhoseWriteFailsLeavesTheSectionAsItWas) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "A=1", "B=2", "C=3"});
  OpenAndSelect(text);
  form->gridGffMod->SetRow(1);
  // The error names the full path of changes.ini.
  services.messages.Expect(MessageKind::Error, "Unable to write to " + PathOf("changes.ini"));
  // Every rewrite of the file fails.
  testing_support::ScopedFault failingDisk(
      {.call = testing_support::SystemCall::Fsync, .error = EIO});
  form->btnMoveGffModUp->click();
  // After the failed write, the section on disk stays in its old order.
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// The keys are deleted and written again; were each change a write of its own, a
// failure after the first would lose the keys deleted and not yet written again.
TEST_F(QuennetGffTest, AMoveIsOneWriteOfTheFile) {
  OpenAndSelect(kHeadListingGff + Lines({"[p.utc]", "A=1", "B=2", "C=3"}));
  form->gridGffMod->SetRow(1);
  // Only the first replace of the file succeeds; the move still gives the expected order, which it
  // could reach only in one write.
  testing_support::OnlyTheFirstReplaceSucceeds onlyTheFirstWrite;
  form->btnMoveGffModUp->click();
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "B=2", "A=1", "C=3"}), ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, Destination) {
  struct Case {
    const char* typed;
    std::vector<const char*> after;  // the lines of [p.utc]
  };
  // Typing "Override" in another case, or an empty text, removes the key, since both mean the
  // default. " override" with a leading space is not the default and is written as typed.
  const Case cases[] = {
      {"x.mod", {"[p.utc]", "Tag=1", "!Destination=x.mod"}},
      {"Override", {"[p.utc]", "Tag=1"}},
      {"", {"[p.utc]", "Tag=1"}},
      {" override", {"[p.utc]", "Tag=1", "!Destination= override"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OpenAndSelect(kHeadListingGff + Lines({"[p.utc]", "Tag=1", "!Destination=old.erf"}));
    form->edGffDest->setText(QString::fromStdString(c.typed));
    form->btnGffDestSet->click();
    std::string after = kHeadListingGff;
    for (const char* line : c.after) after += Lines({line});
    EXPECT_EQ(after, ReadFile("changes.ini"));
  }
}

TEST_F(QuennetGffTest, DestinationPickerTakesTheBareNameAndWritesNothing) {
  const std::string text = kHeadListingGff;
  OpenAndSelect(text);
  // The picker returns a full path, and the box takes only the file name with its case.
  services.fileDialogs.Expect({"/games/modules/Danm13.MOD"});
  form->btnGetGffDest->click();
  EXPECT_EQ("Danm13.MOD", form->edGffDest->text().toStdString());
  const platform::FileDialogRequest& request = services.fileDialogs.Seen().back();
  EXPECT_EQ("Select an ERF format file to get the name of...", request.title);
  EXPECT_EQ(
      "ERF files (*.erf)|*.erf|MOD files (*.mod)|*.mod|SAV files (*.sav)|*.sav|HAK files "
      "(*.hak)|*.hak",
      request.filter);
  EXPECT_EQ("erf", request.defaultExtension);
  EXPECT_EQ("", request.fileName);
  // Cancelling the picker puts "override" in the box; neither answer writes the file.
  services.fileDialogs.ExpectCancel();
  form->btnGetGffDest->click();
  EXPECT_EQ("override", form->edGffDest->text().toStdString());
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// An unsaved destination survives a store; the box writes on the user's click only.
TEST_F(QuennetGffTest, ReplaceBoxWritesOnAClickOnly) {
  const std::string text = kHeadListingGff + Lines({"File1=q.utc", "[q.utc]", "!ReplaceFile=1"});
  OpenAndSelect(text, "q.utc");
  // Leaving q.utc and coming back sets the box from the file but writes nothing; only a click
  // writes.
  SelectFile("p.utc");
  SelectFile("q.utc");
  EXPECT_EQ(text, ReadFile("changes.ini"));
  // Clicking the box on q.utc rewrites its key as "!ReplaceFile=0".
  form->cbReplaceGff->click();
  EXPECT_EQ(kHeadListingGff + Lines({"File1=q.utc", "[q.utc]", "!ReplaceFile=0"}),
            ReadFile("changes.ini"));
  SelectFile("p.utc");
  form->edGffDest->setText("unsaved.erf");
  // p.utc has no section yet; the click creates it with "!ReplaceFile=1" before Tag is stored, and
  // the typed destination is neither written nor cleared.
  form->cbReplaceGff->click();
  Store("Tag", "x");
  EXPECT_EQ(kHeadListingGff + Lines({"File1=q.utc", "[q.utc]", "!ReplaceFile=0", "[p.utc]",
                                     "!ReplaceFile=1", "Tag=x"}),
            ReadFile("changes.ini"));
  EXPECT_EQ("unsaved.erf", form->edGffDest->text().toStdString());
}

// A GFF file with list items, a localized string, a nested struct and a void.
std::string FieldPathsGff() {
  // Builds the fixture GFF: list items, a localized string with two languages, a nested struct
  // pair and a string field that appear in kFieldPaths.
  GffBuilder b;
  uint32_t root = b.AddStruct(0xFFFFFFFF);
  uint32_t item0 = b.AddStruct(0);
  uint32_t item1 = b.AddStruct(1);
  uint32_t sub = b.AddStruct(5);
  uint32_t deep = b.AddStruct(6);
  b.AddSimple(root, 5, "appearance", 7);
  b.AddComplex(root, 12, "Name", GffBuilder::LocString(3, {{0, "Bob"}, {3, "Bobette"}}));
  b.AddList(root, "Items", {item0, item1});
  b.AddComplex(item0, 10, "Tag", GffBuilder::ExoString("a"));
  b.AddComplex(item1, 10, "Tag", GffBuilder::ExoString("b"));
  b.AddComplex(item1, 12, "Desc", GffBuilder::LocString(0xFFFFFFFF, {}));
  b.AddStructField(root, "Sub", sub);
  b.AddSimple(sub, 0, "Inner", 1);
  b.AddStructField(sub, "Deep", deep);
  b.AddSimple(deep, 2, "X", 2);
  b.AddComplex(root, 13, "Data", GffBuilder::ExoString("raw"));
  return b.Build();
}

// Paths are sorted without regard to case ("appearance" before "Data"). List items appear by
// index, structs and lists are paths themselves, and a localized string gives one path per
// language plus "(strref)"; Desc, with no strings, gives only "(strref)".
const std::vector<std::string> kFieldPaths = {
    "appearance",    "Data",         "Items",       "Items\\0\\Tag", "Items\\1\\Desc(strref)",
    "Items\\1\\Tag", "Name(lang0)",  "Name(lang3)", "Name(strref)",  "Sub",
    "Sub\\Deep",     "Sub\\Deep\\X", "Sub\\Inner"};

TEST_F(QuennetGffTest, FieldPathsFromTheGffFileBesideChangesIni) {
  const std::string text = kHeadListingGff + Lines({"File1=q.utc", "[p.utc]", "Tag=1"});
  // The file is written as "P.UTC" and still found for the p.utc node.
  platform::ReplaceFile(PathOf("P.UTC"), FieldPathsGff());  // found without regard to case
  OpenAndSelect(text);
  // Text typed before loading survives the load, because only the drop-down items are replaced.
  Type(form->edGffField, "typed");
  form->btnGffLoadFields->click();
  EXPECT_EQ(kFieldPaths, Items(form->edGffField));
  EXPECT_EQ("typed", PathText());
  EXPECT_TRUE(PathsMarked());
  EXPECT_EQ("p.utc", form->FieldPathSource());
  // The cursor shows an hourglass during the load and turns back to normal afterwards, and nothing
  // else is recorded.
  EXPECT_EQ(std::vector<platform::CursorShape>(
                {platform::CursorShape::Hourglass, platform::CursorShape::Normal}),
            services.cursor.History());

  // Reselecting the file the paths came from keeps them; another file clears the list and the
  // mark.
  SelectFile("p.utc");
  EXPECT_EQ(kFieldPaths, Items(form->edGffField)) << "the same file keeps its paths";
  EXPECT_TRUE(PathsMarked());
  SelectFile("q.utc");
  EXPECT_TRUE(Items(form->edGffField).empty());
  EXPECT_FALSE(PathsMarked());
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

// Two files that match only without regard to case: neither is taken without asking.
TEST_F(QuennetGffTest, FieldPathsAskWhenTheFileBesideIsAmbiguous) {
  platform::ReplaceFile(PathOf("P.utc"), FieldPathsGff());
  platform::ReplaceFile(PathOf("P.UTC"), FieldPathsGff());
  OpenAndSelect(kHeadListingGff);
  // With "P.utc" and "P.UTC" both present, a picker is shown, and cancelling it leaves the list
  // empty.
  services.fileDialogs.ExpectCancel();
  form->btnGffLoadFields->click();
  EXPECT_TRUE(Items(form->edGffField).empty());
  // Once "p.utc" exists it is taken without a dialog, since no new picker answer is set.
  platform::ReplaceFile(PathOf("p.utc"), FieldPathsGff());
  form->btnGffLoadFields->click();  // the exact name is taken first
  EXPECT_EQ(kFieldPaths, Items(form->edGffField));
}

TEST_F(QuennetGffTest, FieldPathsFromAPickedFile) {
  platform::ReplaceFile(PathOf("other.gff"), FieldPathsGff());
  OpenAndSelect(kHeadListingGff);
  services.fileDialogs.ExpectCancel();
  form->btnGffLoadFields->click();
  EXPECT_TRUE(Items(form->edGffField).empty());
  // With no file beside changes.ini the picker is asked; its title and filter are checked from the
  // request it received.
  const platform::FileDialogRequest& request = services.fileDialogs.Seen().back();
  EXPECT_EQ("Select a GFF format file to get the field labels from...", request.title);
  EXPECT_EQ("GFF format files (*.*)|*.*", request.filter);

  services.fileDialogs.Expect({PathOf("other.gff")});
  form->btnGffLoadFields->click();
  EXPECT_EQ(kFieldPaths, Items(form->edGffField));
  // The source is named after the file shown in the pane, not the file that was picked.
  EXPECT_EQ("p.utc", form->FieldPathSource()) << "named after the shown file";
  EXPECT_EQ(kHeadListingGff, ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, AFileThatIsNoGffKeepsTheLoadedPaths) {
  platform::ReplaceFile(PathOf("p.utc"), FieldPathsGff());
  OpenAndSelect(kHeadListingGff);
  form->btnGffLoadFields->click();
  platform::ReplaceFile(PathOf("p.utc"), "not a gff file");
  // The error names the file's path and the reader's own message.
  services.messages.Expect(MessageKind::Error,
                           "The field paths of " + PathOf("p.utc") +
                               " cannot be read: Invalid file version. Loaded file is not in GFF "
                               "V3.2 format!");
  form->btnGffLoadFields->click();
  // The failed read leaves the earlier paths and their mark in place, and the cursor back to
  // normal.
  EXPECT_EQ(kFieldPaths, Items(form->edGffField));
  EXPECT_TRUE(PathsMarked());
  EXPECT_EQ(platform::CursorShape::Normal, services.cursor.Current());
}

TEST_F(QuennetGffTest, FileNewEmptiesThePane) {
  platform::ReplaceFile(PathOf("p.utc"), FieldPathsGff());
  OpenAndSelect(kHeadListingGff + Lines({"[p.utc]", "Tag=1"}));
  form->btnGffLoadFields->click();
  Type(form->edGffField, "Tag");
  Type(form->cbGffValue, "abc");
  // A new file empties the grid, both inputs and the path list, but not the recorded path source.
  NewFile("new.ini");
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  EXPECT_EQ("", PathText());
  EXPECT_EQ("", ValueText());
  EXPECT_TRUE(Items(form->edGffField).empty());
  EXPECT_FALSE(PathsMarked());
  EXPECT_EQ("p.utc", form->FieldPathSource()) << "the source stays";
}

TEST_F(QuennetGffTest, ValueListOffersStrRefAnd2daMemoryTokens) {
  // StrRef0 has a value, StrRef1 is blank, strref2 is in lower case, 2DAMEMORY3 is set in an added
  // row and 2DAMEMORY5 in p.utc itself; only StrRef0 and 2DAMEMORY3 are offered.
  const std::string text =
      Lines({"[Settings]", "FileExists=1", "[TLKList]", "StrRef0=1", "StrRef1=", "strref2=3",
             "[2DAList]", "Table0=a.2da", "[a.2da]", "AddRow0=m1", "[m1]",
             "2DAMEMORY3=", "[GFFList]", "File0=p.utc", "[p.utc]", "2DAMEMORY5=!FieldPath"});
  OpenAndSelect(text);
  Type(form->cbGffValue, "typed");
  // The list is filled when the popup opens, and the typed value stays in the edit text.
  form->cbGffValue->showPopup();
  EXPECT_EQ((std::vector<std::string>{"StrRef0", "2DAMEMORY3"}), Items(form->cbGffValue));
  EXPECT_EQ("typed", ValueText());
  form->cbGffValue->hidePopup();
  EXPECT_EQ(text, ReadFile("changes.ini"));
}

TEST_F(QuennetGffTest, HelpButtonTogglesTheGffPage) {
  OpenAndSelect(kHeadListingGff);
  quennet::TInfoForm& help = *forms->InfoForm;
  // Each click on the help button toggles the help window, which shows its GFF page.
  form->btnInfo->click();
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(help.txtInfo, help.ShownPage());
  form->btnInfo->click();
  EXPECT_FALSE(help.isVisible());
}

// The new-field editor writes on its own; the list shows its writes when it returns,
// the inputs and the destination keep what they held.
TEST_F(QuennetGffTest, TheListIsRebuiltAfterTheNewFieldEditor) {
  OpenAndSelect(kHeadListingGff +
                Lines({"[p.utc]", "Tag=1", "AddField0=nf", "[nf]", "FieldType=Byte"}));
  Type(form->edGffField, "Name(strref)");
  form->edGffDest->setText("unsaved.erf");
  // The callback plays the editor by writing changes.ini itself; after the dialog closes, the grid
  // is read from the file again.
  services.modals.Expect("TFormNewGFF", [this](QDialog&) {
    platform::ReplaceFile(
        PathOf("changes.ini"),
        kHeadListingGff + Lines({"[p.utc]", "Tag=1", "AddField1=nf2", "[nf2]", "FieldType=Byte"}));
  });
  form->btnNewField->click();
  EXPECT_EQ((Rows{{"Tag", "1"}, {"AddField1", "nf2"}}), ListRows());
  EXPECT_EQ("Name(strref)", PathText());
  EXPECT_EQ("unsaved.erf", form->edGffDest->text().toStdString());

  // Edit on a new-field row opens the editor too.
  form->gridGffMod->SetRow(1);
  // Editing a new-field row opens the new-field editor, and the selection stays on that row.
  services.modals.Expect("TFormNewGFF", [](QDialog&) {});
  form->btnEditField->click();
  EXPECT_EQ("AddField1", SelectedKey());
}

}  // namespace
}  // namespace testing_support
