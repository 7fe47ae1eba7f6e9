/*
 * Drives the main window's New entry and Edit row commands through the entry dialog, then checks
 * what reaches the talk table, the grid, the interval fields and the memo. Each test loads entries
 * and registers the expected TEntryForm dialog with the fixture's services, along with any warning
 * or error box. Only then does it trigger the command, because the dialog is handled while the
 * trigger runs. The dialog handler fills fields and presses a button, and the test then compares
 * entries, the Modified flag and the window state. Refusals must leave table and window as they
 * were, and edits made while search results are listed must repeat the last search that ran.
 */
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <bit>

#include "talktable/UEntryForm.h"
#include "talktable/USearchForm.h"
#include "tests/talktable/MainWindowFixture.h"

namespace sorlith {
namespace {

using platform::MessageKind;
using testing_support::Find;
using testing_support::TlkEntry;

// Entry i holds the text "Text i", so a StrRef can be read back from its text; a count of 0 gives
// an empty table.
std::vector<TlkEntry> Numbered(int count) {
  std::vector<TlkEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"Text " + std::to_string(i)});
  return entries;
}

// Copies bytes into a zero-filled ResRef so it can be compared with stored ones; input longer than
// the array is cut at its size, and a shorter one leaves the rest zero, so "abc" gives three bytes
// followed by zeros.
TTLKString::ResRef ResRefOf(std::string_view bytes) {
  TTLKString::ResRef resRef{};
  for (size_t i = 0; i < bytes.size() && i < resRef.size(); ++i) resRef[i] = bytes[i];
  return resRef;
}

// Adds helpers that open the entry dialog through a menu action and read back the StrRef of the
// grid's selected row.
class EntryCommandTest : public testing_support::MainWindowTest {
 protected:
  // Runs `command`; the entry dialog is worked by `fill` and ended with `button`.
  void WithDialog(QAction* command, const std::function<void(TEntryForm&)>& fill,
                  const char* button = "btnSave") {
    // The expectation is registered before the trigger, because the dialog opens and is handled
    // inside trigger(); fill is captured by reference, which holds because the handler runs before
    // WithDialog returns, while button is copied.
    services.modals.Expect("TEntryForm", [&, button](QDialog& dialog) {
      auto& entryForm = static_cast<TEntryForm&>(dialog);
      fill(entryForm);
      Find<QPushButton>(&dialog, button)->click();
    });
    command->trigger();
  }
  // The new entry gets the next StrRef, which equals the entry count before the add.
  void Add(const std::function<void(TEntryForm&)>& fill, const char* button = "btnSave") {
    WithDialog(form->Newentry1, fill, button);
  }
  void Modify(uint32_t strRef, const std::function<void(TEntryForm&)>& fill,
              const char* button = "btnSave") {
    // Edit row works on the grid's selected row, so the row for strRef is selected first.
    SelectStrRef(strRef);
    WithDialog(form->Editrow1, fill, button);
  }
  int SelectedStrRef() const {
    // Column 0 holds the StrRef, so the selected row's first cell is parsed as a number; a cell
    // that is not a number makes std::stoi throw.
    return std::stoi(std::string(form->grid->Cell(0, form->grid->Row())));
  }
};

TEST_F(EntryCommandTest, NewEntryStoresTheFieldsAndShowsItSelected) {
  Load(Numbered(500));
  // Save is disabled first, so the last check shows that the add enables it again.
  form->Save2->setEnabled(false);
  form->move(50, 40);
  // With ',' as the separator, the default length shows as "0,0" and the typed "1,5" reads as 1.5.
  platform::SetDecimalSeparator(',');
  Add([&](TEntryForm& dialog) {
    EXPECT_EQ("Add new entry", dialog.windowTitle().toStdString());
    // The box title carries the StrRef the new entry will get: 500 in a table of 500 entries.
    EXPECT_EQ(" Entry Text (500) ", dialog.boxText->title().toStdString());
    // The dialog is placed 32 pixels right of and 64 pixels below the main window's position.
    EXPECT_EQ(form->pos() + QPoint(32, 64), dialog.pos());
    EXPECT_EQ("0,0", Text(dialog.edLength)) << "a new entry's defaults";
    dialog.txtString->setPlainText("line one\nline two");
    dialog.cbSound->setChecked(false);
    dialog.edResref->setText("abc");
    // This is the largest uint32_t value; one more is refused in the tests below.
    dialog.edVolume->setText("4294967295");
    dialog.edPitch->setText("12");
    dialog.edLength->setText("1,5");
  });
  ASSERT_EQ(501u, form->TalkTable().EntryCount());
  const TTLKString& added = Entry(500);
  EXPECT_EQ("line one\nline two", added.GetText());
  // Flags store the checked boxes as bits: all three checked give 7 and unchecking cbSound leaves
  // 5, while the edit test below shows cbText unchecked as 6, so text is 1, sound 2 and length 4.
  EXPECT_EQ(5u, added.GetFlags());
  EXPECT_EQ(ResRefOf("abc"), added.GetSoundResRef());
  EXPECT_EQ(4294967295u, added.GetVolumeVariance());
  EXPECT_EQ(12u, added.GetPitchVariance());
  EXPECT_EQ(1.5f, added.GetSoundLength());
  EXPECT_TRUE(added.GetIsNew());
  EXPECT_TRUE(form->TalkTable().Modified());
  // After the add the interval runs from 0 to the new StrRef 500, and the maximum label names that
  // last index.
  EXPECT_EQ("0", Text(form->edStart));
  EXPECT_EQ("500", Text(form->edStop));
  EXPECT_EQ("(500 max.)", platform::FromQt(form->lblMax->text()));
  // The new entry's row, the last one in the grid, is the selected row.
  EXPECT_EQ(form->grid->RowCount() - 1, form->grid->Row());
  EXPECT_EQ(500, SelectedStrRef());
  EXPECT_TRUE(form->Save2->isEnabled());
}

TEST_F(EntryCommandTest, NewEntryKeepsTheIntervalWithinOneThousandAndOne) {
  struct Case {
    int count;
    const char* typedStart;
    const char* start;
  };
  // The stop field becomes the new StrRef. A typed start from new-1000 up to the new StrRef stays,
  // and any other start becomes the larger of 0 and new-1000. With 5000 entries the new StrRef is
  // 5000, so 0 and 3999 both become 4000; with 2000 entries 99999 becomes 1000, and with 10
  // entries both 9999 and -5 become 0.
  const Case cases[] = {
      {5000, "0", "4000"},    {5000, "4000", "4000"},  // exactly 1000 before the new entry: stays
      {5000, "3999", "4000"}, {10, "9999", "0"},  // typed past the end: no refusal after the add
      {10, "-5", "0"},        {2000, "99999", "1000"},
  };
  for (const Case& row : cases) {
    Load(Numbered(row.count));
    form->edStart->setText(row.typedStart);
    Add([](TEntryForm&) {});
    EXPECT_EQ(row.start, Text(form->edStart)) << row.count << " / " << row.typedStart;
    EXPECT_EQ(std::to_string(row.count), Text(form->edStop));
    EXPECT_EQ(std::to_string(row.count), form->grid->Cell(0, form->grid->Row()));
    // Row 0 is the header, so row 1 holds the first listed entry, which must equal the start
    // field.
    EXPECT_EQ(std::stoi(row.start), std::stoi(std::string(form->grid->Cell(0, 1))));
  }
}

TEST_F(EntryCommandTest, EmptiedNumberFieldsStoreZeros) {
  Load(Numbered(2));
  Add([](TEntryForm& dialog) {
    dialog.edVolume->clear();
    dialog.edPitch->clear();
    dialog.edLength->clear();
  });
  const TTLKString& added = Entry(2);
  EXPECT_EQ(0u, added.GetVolumeVariance());
  EXPECT_EQ(0u, added.GetPitchVariance());
  EXPECT_EQ(0.0f, added.GetSoundLength());
  // Clearing the number fields leaves the check boxes at their defaults, so the flags are still 7.
  EXPECT_EQ(7u, added.GetFlags());
}

TEST_F(EntryCommandTest, AFailedNumberCheckAddsNothing) {
  Load(Numbered(3));
  platform::SetDecimalSeparator(',');
  struct Case {
    const char* field;
    const char* text;
    const char* warning;
  };
  // With ',' as the separator "1.5" is not a decimal value; "-1" and 4294967296, one past the
  // uint32_t range, are refused as volume or pitch variance.
  const Case cases[] = {
      {"edLength", "1.5",
       "Error reading decimal value. Only numbers allowed, and you must use , as a decimal "
       "separator!"},
      {"edVolume", "-1", "Error! Volume and pitch variance must be non-decimal numbers!"},
      {"edPitch", "4294967296", "Error! Volume and pitch variance must be non-decimal numbers!"},
  };
  for (const Case& row : cases) {
    // The window is captured once per case, so each refusal is compared with the window as it
    // stood just before it.
    const auto before = State();
    // The warning is expected before the add, because it appears while the dialog is being
    // handled.
    services.messages.Expect(MessageKind::Warning, row.warning);
    Add([&](TEntryForm& dialog) {
      Find<QLineEdit>(&dialog, row.field)->setText(row.text);  // as pasted
    });
    EXPECT_EQ(3u, form->TalkTable().EntryCount()) << row.field;
    EXPECT_EQ(before, State()) << row.field;
  }
  // Modified stays false across all three refusals.
  EXPECT_FALSE(form->TalkTable().Modified());
}

// A typed character the code page cannot store is refused by name; nothing is stored.
TEST_F(EntryCommandTest, TextsOutsideTheCodePageAreRefused) {
  Load(Numbered(3));
  // Entries 0 to 2 are listed so that entry 1 has a row for the modify half of each case.
  Show("0", "2");
  struct Case {
    const char* field;
    QString typed;
    const char* warning;
  } const cases[] = {
      {"txtString", QString::fromUtf8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"),
       "The character \"\xC5\xBC\" (U+017C) cannot be stored in the Windows-1252 code page of "
       "the files. Nothing was changed."},
      {"edResref", QString::fromUtf8("snd_\xC4\x87"),
       "The character \"\xC4\x87\" (U+0107) cannot be stored in the Windows-1252 code page of "
       "the files. Nothing was changed."},
  };
  for (const Case& row : cases) {
    const auto before = State();
    services.messages.Expect(MessageKind::Warning, row.warning);
    Add([&](TEntryForm& dialog) {
      // findChild returns null when no QPlainTextEdit has this name, so a line-edit field falls
      // through to Find<QLineEdit>.
      if (auto* memo = dialog.findChild<QPlainTextEdit*>(row.field))
        memo->setPlainText(row.typed);
      else
        Find<QLineEdit>(&dialog, row.field)->setText(row.typed);
    });
    EXPECT_EQ(3u, form->TalkTable().EntryCount()) << row.field;
    EXPECT_EQ(before, State()) << row.field;

    services.messages.Expect(MessageKind::Warning, row.warning);
    Modify(1, [&](TEntryForm& dialog) {
      if (auto* memo = dialog.findChild<QPlainTextEdit*>(row.field))
        memo->setPlainText(row.typed);
      else
        Find<QLineEdit>(&dialog, row.field)->setText(row.typed);
    });
    EXPECT_EQ("Text 1", Entry(1).GetText()) << row.field;
    // The refused modify stored neither text nor ResRef and did not mark entry 1 as new.
    EXPECT_EQ("", Entry(1).GetSoundResRefText()) << row.field;
    EXPECT_FALSE(Entry(1).GetIsNew()) << row.field;
  }
  EXPECT_FALSE(form->TalkTable().Modified());

  // The euro sign and accented Latin letters are in the code page.
  Add([&](TEntryForm& dialog) {
    dialog.txtString->setPlainText(QString::fromUtf8("5 \xE2\x82\xAC, \xC3\xA9t\xC3\xA9"));
  });
  // Characters the code page holds are stored as its single bytes, so the stored text is compared
  // as those bytes and not as UTF-8.
  EXPECT_EQ("5 \x80, \xE9t\xE9", Entry(3).GetText());
}

// Every check runs while the dialog is open: a refusal keeps the dialog open with
// everything typed and the focus on the box at fault, and a corrected Save stores.
TEST_F(EntryCommandTest, ARefusedSaveKeepsTheDialogOpenWithItsInput) {
  Load(Numbered(3));
  Show("0", "2");
  platform::SetDecimalSeparator(',');
  // The corrected entry as stored: text, ResRef, sound length, volume, pitch.
  using Stored = std::tuple<std::string, std::string, float, uint32_t, uint32_t>;
  struct Case {
    const char* field;
    QString refused;
    const char* corrected;
    const char* warning;
    Stored stored;
  } const cases[] = {
      {"txtString",
       QString::fromUtf8("a \xC5\x82 b"),
       "a l b",
       "The character \"\xC5\x82\" (U+0142) cannot be stored in the Windows-1252 code page of "
       "the files. Nothing was changed.",
       {"a l b", "vo_kept", 0.5f, 3, 4}},
      {"edResref",
       QString::fromUtf8("snd_\xE2\x86\x92"),
       "snd_x",
       "The character \"\xE2\x86\x92\" (U+2192) cannot be stored in the Windows-1252 code page "
       "of the files. Nothing was changed.",
       {"a long translation", "snd_x", 0.5f, 3, 4}},
      {"edLength",
       "1.5",
       "1,5",
       "Error reading decimal value. Only numbers allowed, and you must use , as a decimal "
       "separator!",
       {"a long translation", "vo_kept", 1.5f, 3, 4}},
      {"edVolume",
       "-1",
       "7",
       "Error! Volume and pitch variance must be non-decimal numbers!",
       {"a long translation", "vo_kept", 0.5f, 7, 4}},
      {"edPitch",
       "4294967296",
       "9",
       "Error! Volume and pitch variance must be non-decimal numbers!",
       {"a long translation", "vo_kept", 0.5f, 3, 9}},
  };
  // Types into the memo when the field names the text box, and otherwise into the line edit of
  // that name.
  const auto typeInto = [](TEntryForm& dialog, const char* field, const QString& text) {
    if (auto* memo = dialog.findChild<QPlainTextEdit*>(field)) {
      memo->setPlainText(text);
    } else {
      Find<QLineEdit>(&dialog, field)->setText(text);
    }
  };
  // Reads all five fields as shown, to prove that a refused Save altered none of them.
  const auto typed = [](TEntryForm& dialog) {
    return std::vector<std::string>{platform::FromQt(dialog.txtString->toPlainText()),
                                    Text(dialog.edResref), Text(dialog.edLength),
                                    Text(dialog.edVolume), Text(dialog.edPitch)};
  };
  for (const Case& row : cases) {
    // Each case runs once as an add and once as a modify; row 1 is selected before both, which the
    // modify needs.
    for (QAction* command : {form->Newentry1, form->Editrow1}) {
      SelectStrRef(1);
      services.messages.Expect(MessageKind::Warning, row.warning);
      services.modals.Expect("TEntryForm", [&](QDialog& shown) {
        auto& dialog = static_cast<TEntryForm&>(shown);
        // Every field first gets a valid value, so the refused field is the only fault and the
        // stored tuple differs from these values only in the corrected field.
        dialog.txtString->setPlainText("a long translation");
        dialog.edResref->setText("vo_kept");
        dialog.edLength->setText("0,5");
        dialog.edVolume->setText("3");
        dialog.edPitch->setText("4");
        typeInto(dialog, row.field, row.refused);
        const std::vector<std::string> before = typed(dialog);
        dialog.btnSave->click();
        // An ASSERT failure returns only from this handler; the checks after the trigger then
        // report the missing or wrong entry.
        ASSERT_TRUE(dialog.isVisible()) << row.field;
        EXPECT_EQ(before, typed(dialog)) << row.field;
        EXPECT_EQ(Find<QWidget>(&dialog, row.field), dialog.focusWidget()) << row.field;
        typeInto(dialog, row.field, QString::fromLatin1(row.corrected));
        dialog.btnSave->click();
        EXPECT_FALSE(dialog.isVisible()) << row.field;
      });
      const uint32_t count = form->TalkTable().EntryCount();
      const bool adds = command == form->Newentry1;
      command->trigger();
      EXPECT_EQ(adds ? count + 1 : count, form->TalkTable().EntryCount()) << row.field;
      // An add stores the entry at the old count, its new StrRef; a modify rewrites entry 1, so
      // each later case overwrites what the earlier ones stored there.
      const TTLKString& entry = Entry(adds ? count : 1);
      EXPECT_EQ(row.stored,
                Stored(std::string(entry.GetText()), entry.GetSoundResRefText(),
                       entry.GetSoundLength(), entry.GetVolumeVariance(), entry.GetPitchVariance()))
          << row.field;
    }
  }
}

TEST_F(EntryCommandTest, CancelChangesNothing) {
  Load(Numbered(3));
  Show("0", "2");
  const auto before = State();
  // Both dialogs are ended with btnCancel after text was typed.
  Add([](TEntryForm& dialog) { dialog.txtString->setPlainText("never"); }, "btnCancel");
  Modify(
      1, [](TEntryForm& dialog) { dialog.txtString->setPlainText("never"); }, "btnCancel");
  EXPECT_EQ(3u, form->TalkTable().EntryCount());
  EXPECT_EQ("Text 1", Entry(1).GetText());
  EXPECT_FALSE(Entry(1).GetIsNew());
  EXPECT_FALSE(form->TalkTable().Modified());
  // Only the cells are compared, because Modify selects row 1 first and that can change the rest
  // of the window state.
  EXPECT_EQ(before.cells, State().cells);
}

TEST_F(EntryCommandTest, AddWithoutATableIsRefused) {
  services.messages.Expect(MessageKind::Warning,
                           "ERROR! No TLK file us currently open. Nothing to add an entry to");
  services.modals.Expect("TEntryForm",
                         [](QDialog& dialog) { Find<QPushButton>(&dialog, "btnSave")->click(); });
  // Called directly with no table loaded; the expected warning is the only outcome checked here.
  form->Newentry1Click();
}

TEST_F(EntryCommandTest, AnEmptiedStartFieldEndsTheAddInTheErrorBox) {
  Load(Numbered(3));
  Show("0", "2");
  form->edStart->clear();
  // The empty start field is converted only after the entry is stored, so its error box ends the
  // command before the grid is filled again.
  services.messages.Expect(MessageKind::Error, "'' is not a valid integer value");
  Add([](TEntryForm& dialog) { dialog.txtString->setPlainText("kept"); });
  EXPECT_EQ("kept", Entry(3).GetText()) << "the entry stays added";
  EXPECT_TRUE(form->TalkTable().Modified());
  EXPECT_EQ((std::vector<std::string>{"0", "1", "2"}), ListedStrRefs()) << "no refresh";
}

// A modify that ends in the error box before the grid is filled again leaves the rows
// it listed, the replaced text among them, as they were.
TEST_F(EntryCommandTest, AModifyEndedBeforeTheRefreshLeavesTheListedRowsIntact) {
  Load(Numbered(3));
  // Entry 1 gets a text set after loading, and this text is what the listed row shows while the
  // error box is open.
  Entry(1).SetText("an own text, longer than what freeing a block overwrites");
  Show("0", "2");
  const TWindowState listed = State();
  form->edStart->clear();
  services.messages.Expect(MessageKind::Error, "'' is not a valid integer value",
                           platform::MessageAnswer::Ok, [&] {
                             // grab() renders the grid while the error box is still up, so the
                             // cells are read as they are at that moment and must still match the
                             // listing.
                             form->grid->grab();
                             EXPECT_EQ(listed.cells, State().cells);
                           });
  Modify(1, [](TEntryForm& dialog) { dialog.txtString->setPlainText("replaced"); });
  // The entry itself was replaced even though no refresh ran.
  EXPECT_EQ("replaced", Entry(1).GetText());
  EXPECT_EQ(listed.cells, State().cells) << "no refresh";
}

TEST_F(EntryCommandTest, ModifyShowsTheEntryAndKeepsWhatWasNotTouched) {
  // Entry 2 holds a CR LF and a lone CR, a ResRef, flags 6, the largest volume, pitch 3 and a
  // length of 3.867.
  Load({{"zero"},
        {"one"},
        {"first\r\nsecond\rthird", "vo_two", 6, 4294967295u, 3, 3.867f},
        {"three"}});
  Show("0", "3");
  form->move(10, 20);
  Modify(2, [&](TEntryForm& dialog) {
    EXPECT_EQ("Modify entry", dialog.windowTitle().toStdString());
    EXPECT_EQ(" Entry Text (2) ", dialog.boxText->title().toStdString());
    EXPECT_EQ(form->pos() + QPoint(32, 64), dialog.pos());
    // A CR LF and a lone CR are each shown as a single line break.
    EXPECT_EQ("first\nsecond\nthird", dialog.txtString->toPlainText().toStdString());
    EXPECT_FALSE(dialog.cbText->isChecked());
    EXPECT_TRUE(dialog.cbSound->isChecked());
    EXPECT_TRUE(dialog.cbLength->isChecked());
    EXPECT_EQ("vo_two", Text(dialog.edResref));
    EXPECT_EQ("4294967295", Text(dialog.edVolume));
    EXPECT_EQ("3", Text(dialog.edPitch));
    // The length is shown with one decimal and the default '.' separator, so 3.867 appears as
    // "3.9".
    EXPECT_EQ("3.9", Text(dialog.edLength));
    dialog.txtString->setPlainText("first\nchanged");
  });
  const TTLKString& entry = Entry(2);
  EXPECT_EQ("first\nchanged", entry.GetText());
  // The size is the length of the stored text: "first\nchanged" has 13 characters.
  EXPECT_EQ(13u, entry.GetSize());
  // The length is compared bit for bit: an untouched length field keeps 3.867 and does not store
  // the shown 3.9.
  EXPECT_EQ(std::bit_cast<uint32_t>(3.867f), std::bit_cast<uint32_t>(entry.GetSoundLength()));
  EXPECT_EQ(4294967295u, entry.GetVolumeVariance()) << "no refusal of a value it showed";
  EXPECT_EQ(3u, entry.GetPitchVariance());
  EXPECT_EQ(6u, entry.GetFlags());
  EXPECT_TRUE(entry.GetIsNew());
  EXPECT_TRUE(form->TalkTable().Modified());
  EXPECT_EQ("first\nchanged", form->grid->Cell(1, form->grid->Row()));
  EXPECT_EQ(2, SelectedStrRef());

  Modify(2, [](TEntryForm& dialog) {
    // Without a separator set here, '.' is the decimal separator, so "2.25" reads as 2.25.
    dialog.edLength->setText("2.25");
    dialog.edVolume->setText("8");
  });
  EXPECT_EQ(2.25f, Entry(2).GetSoundLength());
  EXPECT_EQ(8u, Entry(2).GetVolumeVariance());
}

TEST_F(EntryCommandTest, DoubleClickEditsLikeTheMenu) {
  Load(Numbered(3));
  Show("0", "2");
  SelectStrRef(1);
  services.modals.Expect("TEntryForm", [](QDialog& dialog) {
    auto& entryForm = static_cast<TEntryForm&>(dialog);
    EXPECT_EQ("Text 1", entryForm.txtString->toPlainText().toStdString());
    entryForm.txtString->setPlainText("Edited");
    entryForm.btnSave->click();
  });
  // A double click opens the same dialog on the selected row.
  form->gridDblClick();
  EXPECT_EQ("Edited", Entry(1).GetText());
}

TEST_F(EntryCommandTest, EditNeedsAnEntryRow) {
  Load(Numbered(3));
  services.messages.Expect(MessageKind::Warning,
                           "No TLK entry row has been selected in the table!");
  form->Editrow1->trigger();  // the grid shows a message
  // New1Click empties the table; Show then leaves one blank row, which is not an entry row.
  form->New1Click();
  Show("0", "0");
  services.messages.Expect(MessageKind::Warning,
                           "No TLK entry row has been selected in the table!");
  form->Editrow1->trigger();  // the blank row of an empty table
}

TEST_F(EntryCommandTest, AFailedNumberCheckLeavesTheEntry) {
  Load(Numbered(3));
  Show("0", "2");
  services.messages.Expect(MessageKind::Warning,
                           "Error! Volume and pitch variance must be non-decimal numbers!");
  Modify(1, [](TEntryForm& dialog) {
    dialog.txtString->setPlainText("lost");
    // "1.5" is refused for pitch, so the text typed with it is dropped too.
    dialog.edPitch->setText("1.5");
  });
  EXPECT_EQ("Text 1", Entry(1).GetText());
  EXPECT_FALSE(Entry(1).GetIsNew());
  EXPECT_FALSE(form->TalkTable().Modified());
  // The refused dialog stayed open until the script cancelled it; the next opening
  // starts from the entry again.
  Modify(
      1,
      [](TEntryForm& dialog) {
        EXPECT_EQ("Text 1", dialog.txtString->toPlainText().toStdString());
      },
      "btnCancel");
}

TEST_F(EntryCommandTest, ModifyWidensTheIntervalFields) {
  Load(Numbered(7001));
  Show("0", "7000");
  SelectStrRef(7000);
  // The typed interval from 0 to 100 leaves out the edited entry 7000.
  form->edStart->setText("0");
  form->edStop->setText("100");
  WithDialog(form->Editrow1, [](TEntryForm& dialog) { dialog.txtString->setPlainText("last"); });
  // The stop field is widened to 7000, and the grid lists all 7001 entries plus its header, 7002
  // rows.
  EXPECT_EQ("7000", Text(form->edStop));
  EXPECT_EQ(7002, form->grid->RowCount());
  EXPECT_EQ(7000, SelectedStrRef());

  Show("5", "9");
  SelectStrRef(5);
  // A typed start of 6 leaves out entry 5, so the start returns to 5 while the stop of 9 stays.
  form->edStart->setText("6");
  WithDialog(form->Editrow1, [](TEntryForm&) {});
  EXPECT_EQ("5", Text(form->edStart));
  EXPECT_EQ("9", Text(form->edStop));
}

TEST_F(EntryCommandTest, ModifyInSearchResultsRepeatsTheSearch) {
  Load({{"apple"}, {"banana"}, {"apple pie"}, {"cherry"}, {"apple tart"}});
  Show("0", "1");
  services.modals.Expect("TSearchForm", [](QDialog& dialog) {
    auto& search = static_cast<TSearchForm&>(dialog);
    search.edString->setText("apple");
    search.btnSearch->click();
  });
  form->Search1->trigger();
  // Entries 0, 2 and 4 hold "apple"; the grid now lists search results instead of the interval 0
  // to 1.
  ASSERT_EQ((std::vector<std::string>{"0", "2", "4"}), ListedStrRefs());
  Modify(4, [](TEntryForm& dialog) { dialog.txtString->setPlainText("apple crumble"); });
  EXPECT_TRUE(form->SearchResultsShown());
  EXPECT_EQ((std::vector<std::string>{"0", "2", "4"}), ListedStrRefs());
  // Row 3 is the third hit, entry 4, and column 1 shows its new text.
  EXPECT_EQ("apple crumble", form->grid->Cell(1, 3));
  EXPECT_EQ(4, SelectedStrRef());
  // Show had the stop at 1, so it is widened to 4 to include the edited entry.
  EXPECT_EQ("4", Text(form->edStop)) << "the interval fields include the entry";
  Modify(2, [](TEntryForm& dialog) { dialog.txtString->setPlainText("pear"); });
  // The repeated search drops entry 2, and the status line counts the two hits that remain.
  EXPECT_EQ((std::vector<std::string>{"0", "4"}), ListedStrRefs()) << "no longer a hit";
  EXPECT_EQ("Search completed. 2 matches found to specified criteria.", form->StatusText());
}

// After every modify the memo shows the selected row's entry, the first row of search
// results too.
TEST_F(EntryCommandTest, TheMemoShowsTheEntryAfterEveryModify) {
  Load({{"apple"}, {"banana"}, {"apple pie"}, {"cherry"}, {"apple tart"}});
  services.modals.Expect("TSearchForm", [](QDialog& dialog) {
    auto& search = static_cast<TSearchForm&>(dialog);
    search.edString->setText("apple");
    search.btnSearch->click();
  });
  form->Search1->trigger();
  ASSERT_EQ((std::vector<std::string>{"0", "2", "4"}), ListedStrRefs());
  // The memo shows the StrRef, " :", a blank line and then the entry's text.
  const auto memo = [&] { return platform::FromQt(form->txtDisplay->toPlainText()); };
  // Entry 0 comes again at the end, so the memo must follow the selection back to the first row.
  for (const uint32_t strRef : {0u, 2u, 4u, 0u}) {
    const std::string text = "apple, changed " + std::to_string(strRef);
    Modify(strRef, [&](TEntryForm& dialog) { dialog.txtString->setPlainText(text.c_str()); });
    EXPECT_EQ(static_cast<int>(strRef), SelectedStrRef());
    EXPECT_EQ(std::to_string(strRef) + " :\n\n" + text, memo()) << strRef;
  }
  // An entry that no longer matches leaves the results; the memo shows the selected row.
  Modify(0, [](TEntryForm& dialog) { dialog.txtString->setPlainText("pear"); });
  ASSERT_EQ((std::vector<std::string>{"2", "4"}), ListedStrRefs());
  // Entry 0 has left the results, so the memo shows entry 2, which is now the first row.
  EXPECT_EQ("2 :\n\napple, changed 2", memo());
  // After Show the grid lists the interval again, and the memo follows the modified entry there
  // too.
  Show("0", "4");
  Modify(0, [](TEntryForm& dialog) { dialog.txtString->setPlainText("plum"); });
  EXPECT_EQ("0 :\n\nplum", memo());
}

// The repeated search is the last one that ran, with its criteria and interval, not
// what the dialog holds after a cancelled or refused use.
TEST_F(EntryCommandTest, ModifyRepeatsTheLastSearchThatRan) {
  // Entries 0 and 5 also hold "apple" but lie outside the searched interval 1 to 4, so they reveal
  // whether the repeated search kept that interval.
  Load({{"apple"}, {"banana"}, {"apple pie"}, {"cherry"}, {"apple tart"}, {"apple jam"}});
  services.modals.Expect("TSearchForm", [](QDialog& dialog) {
    auto& search = static_cast<TSearchForm&>(dialog);
    search.edString->setText("apple");
    search.cdSearchAll->setChecked(false);
    search.edStart->setText("1");
    search.edStop->setText("4");
    search.btnSearch->click();
  });
  form->Search1->trigger();
  ASSERT_EQ((std::vector<std::string>{"2", "4"}), ListedStrRefs());
  // Typed, then cancelled; the show also reset the interval to the whole table.
  services.modals.Expect("TSearchForm", [](QDialog& dialog) {
    auto& search = static_cast<TSearchForm&>(dialog);
    search.edString->setText("cherry");
    search.btnCancel->click();
  });
  form->Search1->trigger();
  Modify(2, [](TEntryForm& dialog) { dialog.txtString->setPlainText("apple crumble"); });
  // Repeating the cherry search would list entry 3, and a search over the whole table would list
  // 0, 2, 4 and 5.
  EXPECT_EQ((std::vector<std::string>{"2", "4"}), ListedStrRefs());
  // A search refused by its interval did not run either.
  services.messages.Expect(MessageKind::Warning,
                           "ERROR! Invalid start value of interval to search!");
  services.modals.Expect("TSearchForm", [](QDialog& dialog) {
    auto& search = static_cast<TSearchForm&>(dialog);
    search.edString->setText("banana");
    search.cdSearchAll->setChecked(false);
    // A start of 3 above a stop of 1 is refused before the search runs.
    search.edStart->setText("3");
    search.edStop->setText("1");
    search.btnSearch->click();
  });
  form->Search1->trigger();
  Modify(4, [](TEntryForm& dialog) { dialog.txtString->setPlainText("apple sauce"); });
  EXPECT_EQ((std::vector<std::string>{"2", "4"}), ListedStrRefs());
  // In the two-row result, row 2 is entry 4.
  EXPECT_EQ("apple sauce", form->grid->Cell(1, 2));
}

}  // namespace
}  // namespace sorlith
