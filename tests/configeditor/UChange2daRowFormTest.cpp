// The ChangeRow dialog: the line identifier (load, repair, Set, Close, the digit
// filter), the list, ChangeRow's own column-label load and refused key names. Each
// user action is checked on the whole changes.ini text.
#include "configeditor/modifiers/UChange2daRowForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "configeditor/parts/UDropDownCombo.h"
#include "tests/configeditor/ModifierDialogFixture.h"

namespace quennet {
namespace {

using platform::MessageKind;
using testing_support::Items;
using testing_support::kHeadListing2da;
using testing_support::kTail;
using testing_support::Lines;
using testing_support::Rows;

using ChangeRowFormTest = testing_support::ModifierDialogTest<TChange2daForm>;

// Each case loads a section, checks the kind and value shown and the listed rows, then checks that
// Close without edits leaves the repaired text as it is.
TEST_F(ChangeRowFormTest, LoadShowsTheIdentifierAndRepairsASectionWithoutOne) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // after the load and again after Close
    const char* type;
    const char* value;
    Rows rows;
  };
  // With no [m] the repaired section is appended after kTail; with column keys first, RowIndex=0
  // is inserted above them. An identifier written in another case is read as that identifier and
  // kept as written. A key with an empty value such as A= is left in the text but not listed.
  const Case cases[] = {
      {"an empty section gets RowIndex=0", kHeadListing2da + kTail,
       kHeadListing2da + kTail + Lines({"[m]", "RowIndex=0"}), "RowIndex", "", Rows{{"", ""}}},
      {"column keys first are repaired in place",
       kHeadListing2da + Lines({"[m]", "A=1", "B=2"}) + kTail,
       kHeadListing2da + Lines({"[m]", "RowIndex=0", "A=1", "B=2"}) + kTail, "RowIndex", "",
       Rows{{"A", "1"}, {"B", "2"}}},
      {"an identifier in another case is that identifier",
       kHeadListing2da + Lines({"[m]", "rowindex=5", "A=1"}) + kTail,
       kHeadListing2da + Lines({"[m]", "rowindex=5", "A=1"}) + kTail, "RowIndex", "5",
       Rows{{"A", "1"}}},
      {"LabelIndex", kHeadListing2da + Lines({"[m]", "labelindex=3"}) + kTail,
       kHeadListing2da + Lines({"[m]", "labelindex=3"}) + kTail, "LabelIndex", "3", Rows{{"", ""}}},
      {"empty values leave no gap; ExclusiveColumn is a column here",
       kHeadListing2da + Lines({"[m]", "RowLabel=x", "A=", "B=2", "ExclusiveColumn=c"}) + kTail,
       kHeadListing2da + Lines({"[m]", "RowLabel=x", "A=", "B=2", "ExclusiveColumn=c"}) + kTail,
       "RowLabel", "x", Rows{{"B", "2"}, {"ExclusiveColumn", "c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.before);
    EXPECT_EQ(c.after, Text());
    // The kind combo offers RowIndex, RowLabel and LabelIndex in that order, so index 1 in the
    // tests below is RowLabel.
    EXPECT_EQ((Items{"RowIndex", "RowLabel", "LabelIndex"}), ItemsOf(*dialog.cbIdxType));
    EXPECT_EQ(c.type, TextOf(*dialog.cbIdxType));
    EXPECT_EQ(c.value, TextOf(*dialog.edIdx));
    EXPECT_EQ(c.rows, ListRows());
    dialog.btnClose->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(c.after, Text()) << "Close with nothing new writes nothing new";
  }
}

// A row label the code page cannot store is refused by name on Set and on Close; the
// dialog stays open and nothing is written.
TEST_F(ChangeRowFormTest, AnIdentifierOutsideTheCodePageIsRefused) {
  const std::string before = kHeadListing2da + Lines({"[m]", "RowIndex=1", "A=1"}) + kTail;
  Open(before);
  dialog.cbIdxType->setCurrentIndex(1);
  dialog.edIdx->setText(
      QString::fromUtf8("\xC5\x82\xC3\xB3"
                        "d\xC5\xBA"));
  // The warning names the offending character with its code point and says nothing was changed.
  // Set and Close each show it once, and the text stays unchanged.
  const char* kRefused =
      "The character \"\xC5\x82\" (U+0142) cannot be stored in the Windows-1252 code page of "
      "the files. Nothing was changed.";
  services.messages.Expect(MessageKind::Warning, kRefused);
  dialog.btnSetIdx->click();
  services.messages.Expect(MessageKind::Warning, kRefused);
  dialog.btnClose->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(before, Text());
  // Once the label is replaced by one the code page can store, Close succeeds and writes RowLabel
  // in place of RowIndex=1.
  dialog.edIdx->setText(QStringLiteral("lodz"));
  dialog.btnClose->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=lodz", "A=1"}) + kTail, Text());
}

// The RowLabel identifier is tried on Set with 2048 characters. The expectation fails with "not
// refused" if TooLongValueWarning returns nothing.
TEST_F(ChangeRowFormTest, AnIdentifierLongerThanAValueReadsBackIsRefused) {
  const std::string before = kHeadListing2da + Lines({"[m]", "RowIndex=1", "A=1"}) + kTail;
  Open(before);
  dialog.cbIdxType->setCurrentIndex(1);
  const std::string tooLong(2048, 'r');
  dialog.edIdx->setText(QString::fromStdString(tooLong));
  services.messages.Expect(MessageKind::Warning,
                           TooLongValueWarning("RowLabel", tooLong).value_or("not refused"));
  dialog.btnSetIdx->click();
  EXPECT_EQ(before, Text());
}

// Set removes both identifier keys already present, RowIndex=1 and LabelIndex=2, and writes the
// chosen kind at the top of the section.
TEST_F(ChangeRowFormTest, SetPutsTheIdentifierFirstWhereTheSectionStands) {
  Open(kHeadListing2da + Lines({"[m]", "RowIndex=1", "A=1", "LabelIndex=2", "B=2"}) + kTail);
  dialog.cbIdxType->setCurrentIndex(1);
  Type(dialog.edIdx, "x");
  dialog.btnSetIdx->click();
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=x", "A=1", "B=2"}) + kTail, Text());
  EXPECT_EQ("RowLabel", TextOf(*dialog.cbIdxType));
  EXPECT_EQ("x", TextOf(*dialog.edIdx));

  Type(dialog.edIdx, "y");
  dialog.btnSetIdx->click();  // the same type again: replaced in place
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=y", "A=1", "B=2"}) + kTail, Text());

  // Set with an empty box writes nothing. The close box then also drops the typed 7, so RowLabel=y
  // remains.
  dialog.edIdx->clear();
  dialog.btnSetIdx->click();  // no value: nothing
  dialog.cbIdxType->setCurrentIndex(0);
  Type(dialog.edIdx, "7");
  dialog.close();  // the close box writes no identifier
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=y", "A=1", "B=2"}) + kTail, Text());

  // After Reopen, Close writes the typed identifier, replacing RowLabel=y with RowIndex=7 in the
  // same place.
  Reopen();
  dialog.cbIdxType->setCurrentIndex(0);
  Type(dialog.edIdx, "7");
  dialog.btnClose->click();
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=7", "A=1", "B=2"}) + kTail, Text());
}

// Under RowIndex a letter is dropped with a beep while Backspace still edits. After switching to
// RowLabel, letters pass with no further beep.
TEST_F(ChangeRowFormTest, DigitFilterWhileRowIndexIsChosen) {
  Open(kHeadListing2da);
  QTest::keyClicks(dialog.edIdx, "1a2");
  EXPECT_EQ("12", TextOf(*dialog.edIdx));
  EXPECT_EQ(1, services.beep.Count());
  QTest::keyClick(dialog.edIdx, Qt::Key_Backspace);
  EXPECT_EQ("1", TextOf(*dialog.edIdx));
  dialog.cbIdxType->setCurrentIndex(1);
  QTest::keyClicks(dialog.edIdx, "ab");
  EXPECT_EQ("1ab", TextOf(*dialog.edIdx));
  EXPECT_EQ(1, services.beep.Count());
}

// Alt combinations, characters beyond Latin-1 and input-method text are judged by the
// character they type, as in every filtered field.
TEST_F(ChangeRowFormTest, DigitFilterJudgesEveryWayOfTyping) {
  // The box holds 1 with the cursor at its end, so any accepted input would be appended after it.
  Open(kHeadListing2da);
  dialog.edIdx->setText(QStringLiteral("1"));
  dialog.edIdx->end(false);
  // Three inputs are refused with one beep each: Alt+A, a key press whose text lies outside
  // Latin-1, and an input-method commit mixing a digit with that text, which is dropped whole.
  QTest::keyClick(dialog.edIdx, Qt::Key_A, Qt::AltModifier);
  QKeyEvent stroke(QEvent::KeyPress, 0x141, Qt::NoModifier, QString::fromUtf8("\xC5\x82"));
  QApplication::sendEvent(dialog.edIdx, &stroke);
  QInputMethodEvent compose;
  compose.setCommitString(QString::fromUtf8("2\xC5\x82"));
  QApplication::sendEvent(dialog.edIdx, &compose);
  EXPECT_EQ("1", TextOf(*dialog.edIdx));
  EXPECT_EQ(3, services.beep.Count());
  // A commit of digits only passes whole and is appended, giving 123.
  QInputMethodEvent digits;
  digits.setCommitString(QStringLiteral("23"));
  QApplication::sendEvent(dialog.edIdx, &digits);
  EXPECT_EQ("123", TextOf(*dialog.edIdx));
}

// Stored pairs are appended to the section as label=value after the identifier.
TEST_F(ChangeRowFormTest, StoreEditDeleteAndRefusedKeyNames) {
  Open(kHeadListing2da + Lines({"[m]", "RowIndex=3"}) + kTail);
  Store("label", "5");
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=3", "label=5"}) + kTail, Text());
  // A key containing = or starting with ; or [ is refused by name; the typed pair stays in the
  // combos and nothing is written.
  for (const char* key : {"a=b", ";a", "[a"}) {
    SCOPED_TRACE(key);
    services.messages.Expect(MessageKind::Warning, *RefusedKeyName(key));
    Store(key, "1");
    EXPECT_EQ(key, TextOf(*dialog.cbColLabel)) << "the typed pair stays";
  }
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=3", "label=5"}) + kTail, Text());
  EXPECT_EQ((Rows{{"label", "5"}}), ListRows());

  // Edit brings the listed pair back into the two combos. Delete then removes the key, leaving a
  // single empty list row.
  dialog.btnEditColValue->click();
  EXPECT_EQ("label", TextOf(*dialog.cbColLabel));
  EXPECT_EQ("5", TextOf(*dialog.cbColValue));
  dialog.btnDeleteKey->click();
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=3"}) + kTail, Text());
  EXPECT_EQ((Rows{{"", ""}}), ListRows());

  dialog.cbColValue->showPopup();
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColValue)) << "no fixed tokens";
  dialog.cbColValue->hidePopup();
}

// ChangeRow fills its column-label combo only when the load button is pressed, never when the
// dialog opens.
TEST_F(ChangeRowFormTest, ColumnLabelsOnlyFromTheButton) {
  testing_support::Write2da(PathOf("appearance.2da"), {"label", "race"});
  Open(kHeadListing2da + Lines({"[m]", "RowIndex=3"}));
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColLabel)) << "the load never reads the 2DA file";
  EXPECT_EQ("", dialog.LoadedColumnsFile());

  // The button reads appearance.2da, selects its first label and marks the combo green. It also
  // focuses the combo and shows the hourglass cursor during the read, then the normal one.
  dialog.btnLoadCols->click();
  EXPECT_EQ((Items{"label", "race"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("label", TextOf(*dialog.cbColLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbColLabel));
  EXPECT_TRUE(dialog.cbColLabel->hasFocus());
  EXPECT_EQ("appearance.2da", dialog.LoadedColumnsFile());
  EXPECT_EQ((std::vector<platform::CursorShape>{platform::CursorShape::Hourglass,
                                                platform::CursorShape::Normal}),
            services.cursor.History());

  // Reopening for the same 2DA keeps the loaded labels; opening for another file clears them and
  // the green mark.
  Reopen("m");
  EXPECT_EQ((Items{"label", "race"}), ItemsOf(*dialog.cbColLabel)) << "kept for the same file";
  Reopen("m", "spells.2da");
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColLabel));
  EXPECT_FALSE(IsGreen(*dialog.cbColLabel));

  services.fileDialogs.ExpectCancel();  // no spells.2da beside changes.ini: asked for
  dialog.btnLoadCols->click();
  EXPECT_EQ("Open spells.2da to load column labels from.",
            services.fileDialogs.Seen().back().title);
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColLabel));

  // A file that exists but cannot be parsed is reported with the reader's own error text. The
  // cursor returns to normal and the text is unchanged.
  platform::ReplaceFile(PathOf("elsewhere.2da"), "broken");
  services.fileDialogs.Expect({PathOf("elsewhere.2da")});
  services.messages.Expect(MessageKind::Error,
                           "The column labels of " + PathOf("elsewhere.2da") +
                               " cannot be read: " + ReaderError(PathOf("elsewhere.2da")));
  dialog.btnLoadCols->click();
  EXPECT_EQ(platform::CursorShape::Normal, services.cursor.Current());
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=3"}), Text());
}

// Close also hides the help window that the fixture provides.
TEST_F(ChangeRowFormTest, ClosingHidesTheCopyRowHelp) {
  Open(kHeadListing2da);
  help.show();
  dialog.btnClose->click();
  EXPECT_FALSE(help.isVisible());
}

}  // namespace
}  // namespace quennet
