// The AddRow dialog and the machinery the 2DA modifier dialogs share: loading, store,
// edit, delete, the exclusive column, the column labels of the 2DA file beside
// changes.ini, the token list and the keys Esc and Enter. Each user action is checked
// on the whole changes.ini text.
#include "configeditor/modifiers/UMod2DARowForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "configeditor/parts/UDropDownCombo.h"
#include "formats/U2DAEdit.h"
#include "platform/ui/Codec.h"
#include "platform/ui/StringGrid.h"
#include "tests/configeditor/ModifierDialogFixture.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/support/FakeServices.h"

namespace quennet {
namespace {

using platform::MessageKind;
using testing_support::Items;
using testing_support::kHeadListing2da;
using testing_support::Lines;
using testing_support::Rows;

using AddRowFormTest = testing_support::ModifierDialogTest<TMod2DARowForm>;

// Keys with an empty value get no row and leave no gap; ExclusiveColumn is shown in its own box,
// not in the grid; loading writes nothing in every case.
TEST_F(AddRowFormTest, LoadListsKeysWithAValueAndWritesNothing) {
  struct Case {
    const char* name;
    std::string section;
    Rows rows;
    std::string exclusive;
  };
  const Case cases[] = {
      {"no section", "", {{"", ""}}, ""},
      {"only the exclusive column", Lines({"[m]", "ExclusiveColumn=label"}), {{"", ""}}, "label"},
      {"keys with empty values leave no gap",
       Lines({"[m]", "RowLabel=r", "label=", "ExclusiveColumn=x", "2DAMEMORY1=RowIndex"}),
       {{"RowLabel", "r"}, {"2DAMEMORY1", "RowIndex"}},
       "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case appends its section to the same head, so "" gives a file with no section m at all.
    Open(kHeadListing2da + c.section);
    EXPECT_EQ(c.rows, ListRows());
    EXPECT_EQ(c.exclusive, TextOf(*dialog.cbExclusiveLabel));
    EXPECT_EQ(kHeadListing2da + c.section, Text());
  }
}

// A new key is added at the end of its section, before [n]; the same key is replaced where it
// stands; a key that differs only in case gets its own grid row but overwrites the one key in the
// file.
TEST_F(AddRowFormTest, StoreEditReplaceAndDelete) {
  Open(kHeadListing2da + Lines({"[m]", "RowLabel=r", "[n]", "x=1"}));
  Store("label", "5");
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=r", "label=5", "[n]", "x=1"}), Text());
  EXPECT_EQ((Rows{{"RowLabel", "r"}, {"label", "5"}}), ListRows());
  // The stored key's row, label at 1, is selected.
  EXPECT_EQ(1, dialog.grid2daMod->Row());
  EXPECT_EQ("", TextOf(*dialog.cbColLabel)) << "both boxes are emptied";
  EXPECT_EQ("", TextOf(*dialog.cbColValue));

  Store("RowLabel", "new");  // the same key: replaced where it stands
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=new", "label=5", "[n]", "x=1"}), Text());
  EXPECT_EQ(0, dialog.grid2daMod->Row());

  Store("rowlabel", "other");  // another case: a second row, one key in the file
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=other", "label=5", "[n]", "x=1"}), Text());
  EXPECT_EQ((Rows{{"RowLabel", "new"}, {"label", "5"}, {"rowlabel", "other"}}), ListRows());

  Store("cost", "");  // nothing without a value
  Type(dialog.cbColLabel, "");
  Type(dialog.cbColValue, "7");
  dialog.btnAddToList->click();  // nor without a column
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=other", "label=5", "[n]", "x=1"}), Text());

  Type(dialog.cbColLabel, "2DAMEMORY1");
  Type(dialog.cbColValue, "RowIndex");
  // Ctrl+Shift+Right released in the value box stores like the Add button.
  QTest::keyRelease(dialog.cbColValue, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(kHeadListing2da +
                Lines({"[m]", "RowLabel=other", "label=5", "2DAMEMORY1=RowIndex", "[n]", "x=1"}),
            Text());
  Type(dialog.cbColLabel, "a");
  Type(dialog.cbColValue, "b");
  QTest::keyRelease(dialog.cbColLabel, Qt::Key_Right,
                    Qt::ControlModifier);  // not exactly Ctrl+Shift
  // Nothing was stored, so the typed label is still in the box.
  EXPECT_EQ("a", TextOf(*dialog.cbColLabel));

  const std::string stored = Text();
  // The Edit button and Ctrl+Shift+Left on the grid both copy the selected row into the boxes
  // without writing.
  dialog.grid2daMod->SetRow(1);
  dialog.btnEditColValue->click();
  EXPECT_EQ("label", TextOf(*dialog.cbColLabel));
  EXPECT_EQ("5", TextOf(*dialog.cbColValue));
  dialog.grid2daMod->SetRow(0);
  QTest::keyRelease(dialog.grid2daMod, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ("RowLabel", TextOf(*dialog.cbColLabel));
  EXPECT_EQ("new", TextOf(*dialog.cbColValue));
  EXPECT_EQ(stored, Text()) << "editing writes nothing";

  dialog.grid2daMod->SetRow(1);
  // Deleting the label row removes label=5; the grid still shows both RowLabel rows until the
  // dialog is reopened.
  dialog.btnDelColValue->click();
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=other", "2DAMEMORY1=RowIndex", "[n]", "x=1"}),
            Text());
  EXPECT_EQ((Rows{{"RowLabel", "new"}, {"rowlabel", "other"}, {"2DAMEMORY1", "RowIndex"}}),
            ListRows());

  // Reopening reads the file again, so the two rows for RowLabel and rowlabel become the one key
  // the file holds.
  Reopen();
  EXPECT_EQ((Rows{{"RowLabel", "other"}, {"2DAMEMORY1", "RowIndex"}}), ListRows())
      << "one row per key";
  // Two deletes remove both keys; the [m] line stays in the file.
  for (int i = 0; i < 2; ++i) dialog.btnDelColValue->click();
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "[n]", "x=1"}), Text());
  EXPECT_EQ((Rows{{"", ""}}), ListRows());
  dialog.btnDelColValue->click();  // the empty list: nothing
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "[n]", "x=1"}), Text());
}

// The exclusive column box writes its key as soon as its text changes and deletes the key when the
// empty item is chosen; it is also filled from a key stored through the list.
TEST_F(AddRowFormTest, ExclusiveColumnIsWrittenOnlyByTheUser) {
  testing_support::Write2da(PathOf("appearance.2da"), {"label", "race"});
  Open(kHeadListing2da + Lines({"[m]", "RowLabel=r", "ExclusiveColumn=race"}));
  EXPECT_EQ("race", TextOf(*dialog.cbExclusiveLabel));
  // The items are "", label and race, so race is index 2.
  EXPECT_EQ(2, dialog.cbExclusiveLabel->currentIndex()) << "the stored text selects its item";
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=r", "ExclusiveColumn=race"}), Text())
      << "loading writes nothing";

  // Typing "lab" replaces the stored race at once, with no store step.
  Type(dialog.cbExclusiveLabel, "lab");
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=r", "ExclusiveColumn=lab"}), Text());
  dialog.cbExclusiveLabel->showPopup();
  // Home selects the first item, the empty one, and Return picks it.
  QTest::keyClick(dialog.cbExclusiveLabel->view(), Qt::Key_Home);
  QTest::keyClick(dialog.cbExclusiveLabel->view(), Qt::Key_Return);
  EXPECT_EQ("", TextOf(*dialog.cbExclusiveLabel));
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=r"}), Text())
      << "the empty item removes the key";

  Store("ExclusiveColumn", "label");  // through the list like any key
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=r", "ExclusiveColumn=label"}), Text());
  Reopen();
  // After reopening, ExclusiveColumn is shown in its box, not as a grid row.
  EXPECT_EQ((Rows{{"RowLabel", "r"}}), ListRows());
  EXPECT_EQ("label", TextOf(*dialog.cbExclusiveLabel));
}

TEST_F(AddRowFormTest, ColumnLabelsFromTheTwoDaBesideChangesIni) {
  // Found without regard to case, as on the file system the names come from.
  testing_support::Write2da(PathOf("Appearance.2DA"), {"label", "race"});
  Open(kHeadListing2da + Lines({"[m]", "ExclusiveColumn=kept"}));
  // The column box puts RowLabel in front of the table's labels and the exclusive box puts an
  // empty item in front of them; green marks boxes filled from a 2DA file.
  EXPECT_EQ((Items{"RowLabel", "label", "race"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("RowLabel", TextOf(*dialog.cbColLabel));
  EXPECT_EQ((Items{"", "label", "race"}), ItemsOf(*dialog.cbExclusiveLabel));
  EXPECT_EQ("kept", TextOf(*dialog.cbExclusiveLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbColLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbExclusiveLabel));
  // The loaded name is "appearance.2da", not the spelling on disk.
  EXPECT_EQ("appearance.2da", dialog.LoadedColumnsFile());
  EXPECT_EQ(platform::CursorShape::Normal, services.cursor.Current());

  // The same 2DA file again: its labels are kept and the file is not read.
  platform::ReplaceFile(PathOf("Appearance.2DA"), "no longer a table");
  // The text typed before the reopen stays in the box.
  Type(dialog.cbColLabel, "typed");
  // Another section of the same table: the labels are reused even though the file on disk is no
  // longer a table.
  Reopen("m2");
  EXPECT_EQ((Items{"RowLabel", "label", "race"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("typed", TextOf(*dialog.cbColLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbColLabel));

  // Another 2DA file, none beside changes.ini: the boxes are emptied and white.
  Reopen("m", "spells.2da");
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("", TextOf(*dialog.cbColLabel));
  EXPECT_FALSE(IsGreen(*dialog.cbColLabel));
  EXPECT_FALSE(IsGreen(*dialog.cbExclusiveLabel));
  EXPECT_EQ("", dialog.LoadedColumnsFile()) << "the reset drops the file";

  // So the first file's labels are read again.
  testing_support::Write2da(PathOf("Appearance.2DA"), {"label", "race"});
  Reopen("m", "appearance.2da");
  EXPECT_EQ((Items{"RowLabel", "label", "race"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbColLabel));
}

// A table with no column labels still gives RowLabel and the empty item, selects nothing (index
// -1) and counts as loaded, so the box is green.
TEST_F(AddRowFormTest, TableWithoutColumnsSelectsNothing) {
  testing_support::Write2da(PathOf("appearance.2da"), {});
  Open(kHeadListing2da);
  EXPECT_EQ((Items{"RowLabel"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ((Items{""}), ItemsOf(*dialog.cbExclusiveLabel));
  EXPECT_EQ(-1, dialog.cbColLabel->currentIndex());
  EXPECT_EQ("", TextOf(*dialog.cbColLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbColLabel));
}

// Cancelling the dialog loads no labels. Loading another file fills the lists but leaves the
// exclusive text alone. A file that fails to read shows the reader's message, and the earlier
// lists, the enabled controls, the cursor and the file stay as they were.
TEST_F(AddRowFormTest, LabelButtonsAskForTheFileAndSurviveAReaderFailure) {
  Open(kHeadListing2da + Lines({"[m]", "ExclusiveColumn=kept"}));
  services.fileDialogs.ExpectCancel();
  dialog.btnOpen2da->click();
  ASSERT_EQ(1u, services.fileDialogs.Seen().size());
  const platform::FileDialogRequest& request = services.fileDialogs.Seen()[0];
  EXPECT_EQ("Open appearance.2da to load column labels from.", request.title);
  EXPECT_EQ("2DA file (*.2da)|*.2da", request.filter);
  EXPECT_EQ("2da", request.defaultExtension);
  EXPECT_EQ("appearance.2da", request.fileName);
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColLabel));

  const std::string elsewhere = PathOf("elsewhere.2da");
  testing_support::Write2da(elsewhere, {"a"});
  services.fileDialogs.Expect({elsewhere});
  dialog.btnLoad2da->click();
  EXPECT_EQ((Items{"RowLabel", "a"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("kept", TextOf(*dialog.cbExclusiveLabel));

  platform::ReplaceFile(elsewhere, "broken");
  std::string readerError;
  // Loading the broken file directly gives the reader's own message, which the form's error must
  // end with.
  try {
    T2DAHandler table;
    table.LoadFromFile(elsewhere);
  } catch (const EDead& error) {
    readerError = error.Message();
  }
  ASSERT_FALSE(readerError.empty());
  services.fileDialogs.Expect({elsewhere});
  services.messages.Expect(MessageKind::Error,
                           "The column labels of " + elsewhere + " cannot be read: " + readerError);
  dialog.btnOpen2da->click();
  EXPECT_EQ((Items{"RowLabel", "a"}), ItemsOf(*dialog.cbColLabel))
      << "the lists are those from before";
  // The controls are enabled again after the failed read.
  EXPECT_TRUE(dialog.btnOpen2da->isEnabled());
  EXPECT_TRUE(dialog.cbColLabel->isEnabled());
  EXPECT_TRUE(dialog.cbExclusiveLabel->isEnabled());
  EXPECT_EQ("kept", TextOf(*dialog.cbExclusiveLabel));
  EXPECT_EQ(platform::CursorShape::Normal, services.cursor.Current());
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "ExclusiveColumn=kept"}), Text());
}

// The popup lists high(), then StrRef0 and then 2DAMEMORY2 of section m. StrRef1 has an empty
// value and is left out, and 2DAMEMORY3 of the later AddRow1 section is not offered either.
TEST_F(AddRowFormTest, TokenListOfTheValueBox) {
  Open(Lines({"[Settings]", "FileExists=1", "[TLKList]", "StrRef0=5", "StrRef1=", "[2DAList]",
              "Table0=appearance.2da", "[appearance.2da]", "AddRow0=m", "AddRow1=later", "[m]",
              "2DAMEMORY2=RowIndex", "[later]", "2DAMEMORY3=RowIndex"}));
  Type(dialog.cbColValue, "typed");
  dialog.cbColValue->showPopup();
  EXPECT_EQ((Items{"high()", "StrRef0", "2DAMEMORY2"}), ItemsOf(*dialog.cbColValue));
  EXPECT_EQ("typed", TextOf(*dialog.cbColValue)) << "the typed text stays";
  dialog.cbColValue->hidePopup();
  // Filling the list shows the hourglass and then sets the normal cursor back.
  EXPECT_EQ((std::vector<platform::CursorShape>{platform::CursorShape::Hourglass,
                                                platform::CursorShape::Normal}),
            services.cursor.History());
}

// Esc leaves the dialog open. Enter closes it through the default button, accepted, without
// storing the typed pair and without adding an item to the value box.
TEST_F(AddRowFormTest, EscDoesNotCloseAndEnterClosesWithoutStoring) {
  Open(kHeadListing2da);
  // Key clicks reach the focus widget only once the dialog is the active window.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.cbColValue->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible()) << "no Cancel: Esc is ignored";
  Type(dialog.cbColLabel, "label");
  Type(dialog.cbColValue, "5");
  dialog.cbColValue->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible()) << "Enter reaches the default button";
  EXPECT_EQ(QDialog::Accepted, dialog.result());
  EXPECT_EQ(kHeadListing2da, Text());
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColValue)) << "Enter adds no item";
}

// A dialog never loaded with rows starts at row 0; Edit and Delete on its empty grid fill no box
// and write nothing.
TEST_F(AddRowFormTest, EditAndDeleteOnAFreshDialog) {
  platform::ReplaceFile(PathOf("changes.ini"), kHeadListing2da);
  ini = std::make_unique<TKV_Inifile>(PathOf("changes.ini"));
  TMod2DARowForm fresh;
  fresh.SetIniFile(ini.get());
  fresh.SetModifierSection("m");
  EXPECT_EQ(0, fresh.grid2daMod->Row());
  fresh.btnEditColValue->click();
  fresh.btnDelColValue->click();
  EXPECT_EQ("", TextOf(*fresh.cbColLabel));
  EXPECT_EQ(kHeadListing2da, Text());
}

// A delete removes the line that counts; a second line of the name then shows in its row.
TEST_F(AddRowFormTest, DeletingARepeatedKeyShowsTheNextLineOfItsName) {
  // The keys a and A are one key when case is ignored: after a=1 is deleted, the a row shows A=3,
  // and the second delete removes that line.
  Open(kHeadListing2da + Lines({"[appearance.2da]", "AddRow0=m", "[m]", "a=1", "b=2", "A=3"}));
  dialog.grid2daMod->SetRow(0);
  dialog.btnDelColValue->click();
  EXPECT_EQ((Rows{{"a", "3"}, {"b", "2"}}), ListRows());
  EXPECT_EQ(kHeadListing2da + Lines({"[appearance.2da]", "AddRow0=m", "[m]", "b=2", "A=3"}),
            Text());
  dialog.btnDelColValue->click();
  EXPECT_EQ((Rows{{"b", "2"}}), ListRows());
  EXPECT_EQ(kHeadListing2da + Lines({"[appearance.2da]", "AddRow0=m", "[m]", "b=2"}), Text());
}

// A column name that changes.ini would read back as something else is refused with a
// warning: neither the list nor the file changes.
TEST_F(AddRowFormTest, AColumnNameTheFileCannotHoldIsRefused) {
  const std::string text = kHeadListing2da + Lines({"[appearance.2da]", "AddRow0=m", "[m]", "a=1"});
  Open(text);
  // Each name would read back as something else in an INI file: "=" ends the key, a leading ";"
  // starts a comment and a leading "[" a section.
  for (const char* name : {"x=y", ";x", "[x"}) {
    services.messages.Expect(platform::MessageKind::Warning, *RefusedKeyName(name));
    Store(name, "v");
    EXPECT_EQ((Rows{{"a", "1"}}), ListRows()) << name;
  }
  EXPECT_EQ(text, Text());
}

// A 2048-character value is refused with the warning TooLongValueWarning builds for the label
// "Value:", and neither the list nor the file changes.
TEST_F(AddRowFormTest, AValueLongerThanAValueReadsBackIsRefused) {
  const std::string text = kHeadListing2da + Lines({"[appearance.2da]", "AddRow0=m", "[m]", "a=1"});
  Open(text);
  const std::string tooLong(2048, 'v');
  services.messages.Expect(platform::MessageKind::Warning,
                           TooLongValueWarning("Value:", tooLong).value_or("not refused"));
  Store("b", tooLong);
  EXPECT_EQ((Rows{{"a", "1"}}), ListRows());
  EXPECT_EQ(text, Text());
}

}  // namespace
}  // namespace quennet
