// The CopyRow dialog: its line identifier (only RowIndex and RowLabel offered, a
// LabelIndex section kept), the exclusive column, the column labels with "NewRowLabel"
// first, its fixed tokens and the help window. Each user action is checked on the
// whole changes.ini text.
#include "configeditor/modifiers/UCopy2daRowForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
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

using CopyRowFormTest = testing_support::ModifierDialogTest<TCopy2daForm>;

TEST_F(CopyRowFormTest, LoadShowsTheIdentifierAndTheExclusiveColumn) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
    int type;  // the selected item of cbIdxType, -1 for none
    const char* value;
    Rows rows;
    const char* exclusive;
  };
  // A LabelIndex section keeps its key but selects no kind, because the combo offers only RowIndex
  // and RowLabel. ExclusiveColumn goes to its own combo and is not listed as a row.
  const Case cases[] = {
      {"an empty section gets RowIndex=0", kHeadListing2da + kTail,
       kHeadListing2da + kTail + Lines({"[m]", "RowIndex=0"}), 0, "", Rows{{"", ""}}, ""},
      {"repaired, ExclusiveColumn not listed",
       kHeadListing2da + Lines({"[m]", "ExclusiveColumn=race", "NewRowLabel=n"}) + kTail,
       kHeadListing2da + Lines({"[m]", "RowIndex=0", "ExclusiveColumn=race", "NewRowLabel=n"}) +
           kTail,
       0, "", Rows{{"NewRowLabel", "n"}}, "race"},
      {"rowlabel in another case", kHeadListing2da + Lines({"[m]", "rowlabel=r", "A=1"}) + kTail,
       kHeadListing2da + Lines({"[m]", "rowlabel=r", "A=1"}) + kTail, 1, "r", Rows{{"A", "1"}}, ""},
      {"LabelIndex stays without a type",
       kHeadListing2da + Lines({"[m]", "LabelIndex=3", "A=1"}) + kTail,
       kHeadListing2da + Lines({"[m]", "LabelIndex=3", "A=1"}) + kTail, -1, "3", Rows{{"A", "1"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.before);
    EXPECT_EQ(c.after, Text());
    EXPECT_EQ((Items{"RowIndex", "RowLabel"}), ItemsOf(*dialog.cbIdxType));
    EXPECT_EQ(c.type, dialog.cbIdxType->currentIndex());
    EXPECT_EQ(c.value, TextOf(*dialog.edIdx));
    EXPECT_EQ(c.rows, ListRows());
    EXPECT_EQ(c.exclusive, TextOf(*dialog.cbExclusiveLabel));
    // The help button is visible after every load.
    EXPECT_TRUE(dialog.btnCopyInfo->isVisible());
    // Set followed by Close leaves the text exactly as loaded.
    dialog.btnSetIdx->click();
    dialog.btnClose->click();
    EXPECT_EQ(c.after, Text()) << "Set and Close write nothing new";
  }
}

TEST_F(CopyRowFormTest, ATypeChosenOverLabelIndexIsWrittenFirst) {
  Open(kHeadListing2da + Lines({"[m]", "LabelIndex=3", "A=1"}) + kTail);
  // With no kind selected the box accepts any character. Choosing RowLabel and pressing Set then
  // replaces LabelIndex=3 with RowLabel holding the whole box text, 3x.
  QTest::keyClicks(dialog.edIdx, "x");  // no type: any character
  EXPECT_EQ(0, services.beep.Count());
  dialog.cbIdxType->setCurrentIndex(1);
  dialog.btnSetIdx->click();
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowLabel=3x", "A=1"}) + kTail, Text());
}

// Unlike ChangeRow, this dialog reads appearance.2da during the load. The label combo lists
// NewRowLabel before the file's labels, and the exclusive combo starts with an empty item.
TEST_F(CopyRowFormTest, ColumnLabelsWithNewRowLabelFirstAndFixedTokens) {
  testing_support::Write2da(PathOf("appearance.2da"), {"label", "race"});
  Open(kHeadListing2da + Lines({"[m]", "RowIndex=1", "ExclusiveColumn=kept"}));
  EXPECT_EQ((Items{"NewRowLabel", "label", "race"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("NewRowLabel", TextOf(*dialog.cbColLabel));
  EXPECT_EQ((Items{"", "label", "race"}), ItemsOf(*dialog.cbExclusiveLabel));
  EXPECT_EQ("kept", TextOf(*dialog.cbExclusiveLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbColLabel));
  EXPECT_TRUE(IsGreen(*dialog.cbExclusiveLabel));

  // Typing in the exclusive combo writes ExclusiveColumn at once, without Set or Close.
  Type(dialog.cbExclusiveLabel, "race");
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=1", "ExclusiveColumn=race"}), Text());

  // After the file is rewritten, the load button replaces the label list but keeps NewRowLabel
  // first. The button stays enabled.
  testing_support::Write2da(PathOf("appearance.2da"), {"cost"});
  dialog.btnLoad2da->click();
  EXPECT_EQ((Items{"NewRowLabel", "cost"}), ItemsOf(*dialog.cbColLabel));
  EXPECT_EQ("race", TextOf(*dialog.cbExclusiveLabel)) << "the exclusive box keeps its text";
  EXPECT_TRUE(dialog.btnLoad2da->isEnabled());

  // The value combo's popup offers the fixed tokens high() and inc(#).
  dialog.cbColValue->showPopup();
  EXPECT_EQ((Items{"high()", "inc(#)"}), ItemsOf(*dialog.cbColValue));
  dialog.cbColValue->hidePopup();
}

// The help button toggles the help window, and the close box hides it as well.
TEST_F(CopyRowFormTest, HelpButtonTogglesTheHelpAndClosingHidesIt) {
  Open(kHeadListing2da);
  dialog.btnCopyInfo->click();
  EXPECT_TRUE(help.isVisible());
  dialog.btnCopyInfo->click();
  EXPECT_FALSE(help.isVisible());
  dialog.btnCopyInfo->click();
  dialog.close();
  EXPECT_FALSE(help.isVisible()) << "any way of closing hides it";
}

// A 2DA that cannot be parsed is reported once during the load. The load still repairs the section
// with RowIndex=0 and leaves the label combo empty and not green.
TEST_F(CopyRowFormTest, UnreadableTwoDaIsReportedAndTheLoadGoesOn) {
  platform::ReplaceFile(PathOf("appearance.2da"), "not a table");
  services.messages.Expect(MessageKind::Error,
                           "The column labels of " + PathOf("appearance.2da") +
                               " cannot be read: " + ReaderError(PathOf("appearance.2da")));
  Open(kHeadListing2da);
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "RowIndex=0"}), Text());
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbColLabel));
  EXPECT_FALSE(IsGreen(*dialog.cbColLabel));
}

}  // namespace
}  // namespace quennet
