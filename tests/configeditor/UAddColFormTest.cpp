// The AddColumn dialog: the column settings kept first, the row values with their
// identifier kinds, both warnings, the key filter, the Memory pick, edit and Close.
// Each user action is checked on the whole changes.ini text.
#include "configeditor/modifiers/UAddColForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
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

const char kIdentifierWarning[] =
    "You must specify a valid identifier for the row to have its value changed!";
const char kValueWarning[] =
    "You must specify a value the row should be changed to. Set it to \"****\" if you want a "
    "blank entry.";

class AddColumnFormTest : public testing_support::ModifierDialogTest<TAdd2daColForm> {
 protected:
  // Sets the identifier kind by item index, the row box and the value combo, then presses the add
  // button. The expectations below show index 0 as RowIndex, 1 as RowLabel and 2 as Memory.
  void Store(int ident, const std::string& row, const std::string& value) {
    dialog.cbRowIdent->setCurrentIndex(ident);
    dialog.edRowNum->setText(platform::ToQt(row));
    Type(dialog.cbRowValue, value);
    dialog.btnAddToList->click();
  }
};

// Each case loads one [m] section and compares the rewritten text. ColumnLabel and DefaultValue
// are moved or added to the top of the section, a missing or empty label becomes NewColumn, and a
// missing default becomes ****. Every other key is listed as a row.
TEST_F(AddColumnFormTest, LoadKeepsTheSettingsFirst) {
  struct Case {
    const char* name;
    std::string section;
    std::string loaded;
    const char* label;
    const char* defaultValue;
    Rows rows;
  };
  // In "label first: nothing written", a section already in that order is left byte for byte. In
  // "a stored label further down is kept", the label abc survives, DefaultValue=**** is added, and
  // I0=a follows both settings.
  const Case cases[] = {
      {"empty section", "", Lines({"[m]", "ColumnLabel=NewColumn", "DefaultValue=****"}),
       "NewColumn", "****", Rows{{"", ""}}},
      {"no label", Lines({"[m]", "I0=a", "DefaultValue=x"}),
       Lines({"[m]", "ColumnLabel=NewColumn", "DefaultValue=x", "I0=a"}), "NewColumn", "x",
       Rows{{"I0", "a"}}},
      {"label first: nothing written", Lines({"[m]", "ColumnLabel=abc", "I0=a", "DefaultValue=x"}),
       Lines({"[m]", "ColumnLabel=abc", "I0=a", "DefaultValue=x"}), "abc", "x", Rows{{"I0", "a"}}},
      {"a stored label further down is kept", Lines({"[m]", "I0=a", "ColumnLabel=abc"}),
       Lines({"[m]", "ColumnLabel=abc", "DefaultValue=****", "I0=a"}), "abc", "****",
       Rows{{"I0", "a"}}},
      {"a first label in another case is kept",
       Lines({"[m]", "columnlabel=abc", "I1=b", "defaultvalue=y"}),
       Lines({"[m]", "ColumnLabel=abc", "DefaultValue=y", "I1=b"}), "abc", "y", Rows{{"I1", "b"}}},
      {"an empty stored label", Lines({"[m]", "L_x=1", "ColumnLabel="}),
       Lines({"[m]", "ColumnLabel=NewColumn", "DefaultValue=****", "L_x=1"}), "NewColumn", "****",
       Rows{{"L_x", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kHeadListing2da + c.section + kTail);
    // An empty section string means no [m] existed, so the load appends the new section after
    // kTail instead of placing it between the head and kTail.
    const std::string loaded =
        c.section.empty() ? kHeadListing2da + kTail + c.loaded : kHeadListing2da + c.loaded + kTail;
    EXPECT_EQ(loaded, Text());
    EXPECT_EQ(c.label, TextOf(*dialog.edNewLabel));
    EXPECT_EQ(c.defaultValue, TextOf(*dialog.edDefaultVal));
    EXPECT_EQ(c.rows, ListRows());
    // Every load resets the identifier kind to its first item, whatever the section holds.
    EXPECT_EQ("RowIndex", TextOf(*dialog.cbRowIdent));
  }
}

// Three ways of leaving are tried on the same section: Close with the label cleared, the window
// close box after an edit, and Close after an edit.
TEST_F(AddColumnFormTest, CloseWritesBothSettingsFirstOrNothing) {
  Open(kHeadListing2da + Lines({"[m]", "ColumnLabel=abc", "I0=a", "DefaultValue=x"}) + kTail);
  // With the label box empty, Close still hides the dialog but writes neither setting, so the
  // original key order survives.
  dialog.edNewLabel->clear();
  dialog.btnClose->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "ColumnLabel=abc", "I0=a", "DefaultValue=x"}) + kTail,
            Text())
      << "an empty label writes nothing";
  // Reopen loads the section again, so each step starts from the stored text and not from the
  // edited boxes.
  Reopen();
  Type(dialog.edDefaultVal, "z");
  dialog.close();  // the close box stores nothing
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "ColumnLabel=abc", "I0=a", "DefaultValue=x"}) + kTail,
            Text());
  Reopen();
  Type(dialog.edDefaultVal, "z");
  dialog.btnClose->click();
  // A successful Close rewrites both settings at the top, which moves DefaultValue=z above I0=a.
  EXPECT_EQ(kHeadListing2da + Lines({"[m]", "ColumnLabel=abc", "DefaultValue=z", "I0=a"}) + kTail,
            Text());
}

// Each setting box is tried with 2048 characters. If TooLongValueWarning returns nothing, the
// expected message becomes "not refused" and the expectation fails.
TEST_F(AddColumnFormTest, SettingsLongerThanAValueReadsBackAreRefused) {
  const std::string before =
      kHeadListing2da + Lines({"[m]", "ColumnLabel=abc", "DefaultValue=x"}) + kTail;
  Open(before);
  const std::string tooLong(2048, 'c');
  for (const auto& [edit, caption] : {std::pair{dialog.edNewLabel, "New column label:"},
                                      std::pair{dialog.edDefaultVal, "Default value:"}}) {
    SCOPED_TRACE(caption);
    Reopen();
    edit->setText(QString::fromStdString(tooLong));
    services.messages.Expect(MessageKind::Warning,
                             TooLongValueWarning(caption, tooLong).value_or("not refused"));
    dialog.btnClose->click();
    // A refused Close keeps the dialog open and leaves the text as loaded.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(before, Text());
  }
}

TEST_F(AddColumnFormTest, StoreWarnsWritesAndResetsTheBoxes) {
  // This section has no kTail, so stored rows become the last lines of the text and can be checked
  // by appending to loaded.
  Open(kHeadListing2da + Lines({"[m]", "ColumnLabel=c", "DefaultValue=****"}));
  const std::string loaded = Text();
  struct Refused {
    int ident;
    const char* row;
    const char* value;
    std::string warning;
  };
  // The refused stores are: an empty row index; the Memory kind with a bare 2; an empty value; and
  // a RowLabel whose key, L plus the typed a=b, contains "=" and is refused by the key name La=b.
  const Refused refused[] = {
      {0, "", "7", kIdentifierWarning},
      {2, "2", "7", kIdentifierWarning},
      {0, "5", "", kValueWarning},
      {1, "a=b", "7", *RefusedKeyName("La=b")},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.warning);
    services.messages.Expect(MessageKind::Warning, r.warning);
    Store(r.ident, r.row, r.value);
    // A refusal keeps the typed row text in its box so the user can correct it.
    EXPECT_EQ(r.row, TextOf(*dialog.edRowNum)) << "the boxes keep what was typed";
  }
  EXPECT_EQ(loaded, Text());

  // An accepted RowIndex store appends I5=7 with a CRLF and lists the row. It then empties the row
  // and value boxes and puts the kind back to RowIndex.
  Store(0, "5", "7");
  EXPECT_EQ(loaded + "I5=7\r\n", Text());
  EXPECT_EQ((Rows{{"I5", "7"}}), ListRows());
  EXPECT_EQ("", TextOf(*dialog.edRowNum));
  EXPECT_EQ("", TextOf(*dialog.cbRowValue));
  EXPECT_EQ("RowIndex", TextOf(*dialog.cbRowIdent));
  // RowLabel stores its key with an L prefix, as L_lbl, while Memory stores the typed token itself
  // as the key.
  Store(1, "_lbl", "****");
  Store(2, "2DAMEMORY1", "I5");
  EXPECT_EQ(loaded + Lines({"I5=7", "L_lbl=****", "2DAMEMORY1=I5"}), Text());

  // Edit splits the selected row's key back into kind and identifier: L_lbl comes back as RowLabel
  // with _lbl, and 2DAMEMORY1 as Memory with the whole token.
  dialog.grid2daMod->SetRow(1);
  dialog.btnEditColValue->click();
  EXPECT_EQ("RowLabel", TextOf(*dialog.cbRowIdent));
  EXPECT_EQ("_lbl", TextOf(*dialog.edRowNum));
  EXPECT_EQ("****", TextOf(*dialog.cbRowValue));
  dialog.grid2daMod->SetRow(2);
  dialog.btnEditColValue->click();
  EXPECT_EQ("Memory", TextOf(*dialog.cbRowIdent));
  EXPECT_EQ("2DAMEMORY1", TextOf(*dialog.edRowNum));
  // Delete removes the row last selected for edit, the Memory entry, and leaves the other two keys
  // in order.
  dialog.btnDeleteKey->click();
  EXPECT_EQ(loaded + Lines({"I5=7", "L_lbl=****"}), Text());

  // Unlike the CopyRow value combo, this one offers no fixed tokens in its popup.
  dialog.cbRowValue->showPopup();
  EXPECT_EQ(Items{}, ItemsOf(*dialog.cbRowValue)) << "no fixed tokens";
  dialog.cbRowValue->hidePopup();
}

// The row box filters input according to the current identifier kind, and each refused character
// beeps once.
TEST_F(AddColumnFormTest, KeyFilterAndMemoryPick) {
  Open(kHeadListing2da);
  // Under RowIndex only digits pass, so the x is dropped with a single beep.
  QTest::keyClicks(dialog.edRowNum, "1x2");
  EXPECT_EQ("12", TextOf(*dialog.edRowNum));
  EXPECT_EQ(1, services.beep.Count());

  dialog.edRowNum->clear();
  // Choosing Memory on an empty box fills in the 2DAMEMORY prefix and puts the cursor after its
  // nine characters. Letters typed afterwards are upper-cased.
  dialog.cbRowIdent->setCurrentIndex(2);
  emit dialog.cbRowIdent->activated(2);
  EXPECT_EQ("2DAMEMORY", TextOf(*dialog.edRowNum));
  EXPECT_EQ(9, dialog.edRowNum->cursorPosition());
  QTest::keyClicks(dialog.edRowNum, "abc");
  EXPECT_EQ("2DAMEMORYABC", TextOf(*dialog.edRowNum));
  // Choosing Memory again leaves a box that already holds a memory token untouched.
  dialog.edRowNum->setText(QStringLiteral("2DAMEMORY4"));
  emit dialog.cbRowIdent->activated(2);
  EXPECT_EQ("2DAMEMORY4", TextOf(*dialog.edRowNum));

  // Under RowLabel every character passes, including x and ;, so the beep count stays at 1.
  dialog.cbRowIdent->setCurrentIndex(1);
  emit dialog.cbRowIdent->activated(1);
  QTest::keyClicks(dialog.edRowNum, "x;");
  EXPECT_EQ("2DAMEMORY4x;", TextOf(*dialog.edRowNum));
  EXPECT_EQ(1, services.beep.Count());
}

// Pasted text is judged as typed, character by character: a row index takes digits
// only, a memory token is written in capitals.
TEST_F(AddColumnFormTest, PastesAreJudgedAsTyped) {
  // The dialog is shown so that middle-click paste and drop events reach the edit.
  Open(kHeadListing2da);
  dialog.show();
  dialog.edRowNum->clear();
  services.clipboard.SetSelectionText(QStringLiteral("1x"));
  testing_support::MiddleClickPaste(*dialog.edRowNum);
  // The middle-click paste of 1x and the drop of 2; are each refused whole, one beep apiece, so no
  // digit from them is kept.
  testing_support::DropText(*dialog.edRowNum, QStringLiteral("2;"));
  EXPECT_EQ("", TextOf(*dialog.edRowNum));
  EXPECT_EQ(2, services.beep.Count());
  services.clipboard.SetText("34");
  // Ctrl+V with an all-digit clipboard is accepted unchanged.
  QTest::keyClick(dialog.edRowNum, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("34", TextOf(*dialog.edRowNum));

  // Choosing Memory replaces 34, which is not a memory token, with the prefix. The pasted
  // selection is then upper-cased after it without a beep.
  dialog.cbRowIdent->setCurrentIndex(2);
  emit dialog.cbRowIdent->activated(2);
  services.clipboard.SetSelectionText(QStringLiteral("abc"));
  testing_support::MiddleClickPaste(*dialog.edRowNum);
  EXPECT_EQ("2DAMEMORYABC", TextOf(*dialog.edRowNum));
  EXPECT_EQ(2, services.beep.Count());
}

}  // namespace
}  // namespace quennet
