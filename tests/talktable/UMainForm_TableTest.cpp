// The main window's table-wide commands: delete, pad, append and set language, each
// driven through the scripted dialogs and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "platform/ui/Application.h"
#include "talktable/UConfirmDelete.h"
#include "talktable/ULanguageForm.h"
#include "talktable/UMainForm.h"
#include "talktable/UPadForm.h"
#include "tests/support/TlkBytes.h"
#include "tests/support/Widgets.h"
#include "tests/talktable/MainWindowFixture.h"

namespace {

using platform::MessageAnswer;
using platform::MessageKind;
using testing_support::Find;

// Text the grid shows alone in its single cell when the interval fields cannot be read;
// ABadIntervalFieldAfterADeleteLeavesNoStaleRow expects it after a delete meets an empty stop
// field.
const char* const kIntervalMessage =
    "Please specify a StrRef interval of strings to display. Bigger interval uses more memory and "
    "time.";

// A file of `count` entries with texts "<prefix>0", "<prefix>1", ...
std::string TableBytes(uint32_t count, const std::string& prefix = "t", uint32_t language = 0) {
  // Entry i gets the text prefix plus i and the sound ResRef "snd" plus i, so with the default
  // prefix StrRef 4 reads "t4" with sound "snd4". The tests compare Selected(1) and Selected(2)
  // against these names. The language id goes into the file header.
  std::vector<testing_support::TlkEntry> entries;
  for (uint32_t i = 0; i < count; ++i)
    entries.emplace_back(prefix + std::to_string(i), "snd" + std::to_string(i));
  return testing_support::TlkFile(entries, language);
}

// Builds on the main-window fixture. Open loads a generated table and lists an interval, Selected
// reads a cell of the grid's current row, and EntryTexts walks the table's entries in StrRef
// order.
class TableCommandsTest : public testing_support::MainWindowTest {
 protected:
  // Loads a table of `count` entries and shows the interval start..stop.
  std::string Open(uint32_t count, int start, int stop, uint32_t language = 0) {
    // The returned path lets a test choose the open file again, as
    // AppendingTheOpenFileCopiesItAsStored does.
    const std::string path = Write("open.tlk", TableBytes(count, "t", language));
    form->LoadFile(path);
    // EXPECT, not ASSERT, because gtest's fatal assertions only work in functions returning void;
    // a failed load is recorded and the test goes on.
    EXPECT_TRUE(form->TalkTable().IsOpen());
    // Start and stop go in as text, the way the user types them into the interval fields.
    Show(std::to_string(start), std::to_string(stop));
    return path;
  }
  std::string Selected(int col = 0) const {
    // Column 0 holds the StrRef, column 1 the text and column 2 the sound ResRef, as the tests'
    // expectations on Selected, Selected(1) and Selected(2) show.
    return std::string(form->grid->Cell(col, form->grid->Row()));
  }
  std::vector<std::string> EntryTexts() {
    std::vector<std::string> texts;
    // The list is walked with First and Next, and the loop ends when Next returns null.
    TStringDataList& list = form->TalkTable().EntryList();
    for (TTLKString* entry = list.First(); entry; entry = list.Next())
      texts.emplace_back(entry->GetText());
    return texts;
  }
};

// Inclusive on both ends: Numbers(0, 2) gives {"0", "1", "2"}, and from > to gives an empty list,
// matching ListedStrRefs for the rows on show.
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> numbers;
  for (int i = from; i <= to; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

// Its signature matches a modal handler, so it can be handed to Expect as it is.
void ClickOk(QDialog& dialog) { Find<QPushButton>(&dialog, "btnOk")->click(); }

// ---- Delete selected entry ----

TEST_F(TableCommandsTest, DeleteRenumbersRefreshesAndSelects) {
  struct Case {
    const char* name;
    uint32_t entries;
    int start, stop;
    uint32_t deleted;
    const char* startAfter;
    const char* stopAfter;
    int selected;  // StrRef of the selected row afterwards
    const char* selectedText;
  };
  // In "wide view is narrowed", 2000 entries are listed and StrRef 1500 is deleted, leaving 1999
  // entries. The refreshed view ends at the new last StrRef, 1998, and starts at 998, so it holds
  // 1001 rows. Row 1500 now holds the former "t1501".
  const Case cases[] = {
      {"middle", 100, 0, 99, 10, "0", "98", 10, "t11"},
      {"last", 100, 0, 99, 99, "0", "98", 98, "t98"},
      {"first of a narrow view", 100, 0, 5, 0, "0", "5", 0, "t1"},
      {"wide view is narrowed", 2000, 0, 1999, 1500, "998", "1998", 1500, "t1501"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.entries, c.start, c.stop);
    SelectStrRef(c.deleted);
    // The confirmation dialog must appear at the form's PlaceAt(100, 128) and name the selected
    // StrRef in its header; Ok confirms the delete.
    services.modals.Expect("TConfirmDelete", [&](QDialog& dialog) {
      EXPECT_EQ(form->PlaceAt(100, 128), dialog.pos());
      EXPECT_EQ("Delete entry #" + std::to_string(c.deleted),
                Find<QLabel>(&dialog, "lblHeader")->text().toStdString());
      ClickOk(dialog);
    });
    services.messages.Expect(MessageKind::Information,
                             "Entry " + std::to_string(c.deleted) +
                                 " has been deleted. Warning: All following entries have had their "
                                 "StrRefs changed!");
    form->Deleteselected1Click();

    // One entry fewer, and the table counts as modified, which enables Save2 below.
    EXPECT_EQ(c.entries - 1, form->TalkTable().EntryCount());
    EXPECT_TRUE(form->TalkTable().Modified());
    EXPECT_EQ(c.startAfter, Text(form->edStart));
    EXPECT_EQ(c.stopAfter, Text(form->edStop));
    EXPECT_EQ(Numbers(std::stoi(c.startAfter), std::stoi(c.stopAfter)), ListedStrRefs());
    EXPECT_EQ(std::to_string(c.selected), Selected());
    EXPECT_EQ(c.selectedText, Selected(1));
    // lblMax shows the new last StrRef: 100 entries less one leaves 99, whose last StrRef is 98,
    // which is entries minus 2.
    EXPECT_EQ("(" + std::to_string(c.entries - 2) + " max.)", form->lblMax->text().toStdString());
    EXPECT_TRUE(form->Save2->isEnabled());
    // Each case reuses the same scripted services, so every expected dialog and box must be used
    // up before the next case opens its table.
    services.ExpectAllUsed();
  }
}

// A command that frees the listed entries' texts (a deleted entry's own text, the bytes
// of a table that fails to open over it) may show a box over the rows still listed: the
// grid shows them as they were, painted or read, during the box and after it.
TEST_F(TableCommandsTest, ListedRowsOutliveTheTextsACommandFrees) {
  struct Case {
    const char* name;
    uint32_t entries;  // enough for the table's bytes to be mapped apart from the heap
    // Runs with the table open and the rows listed; it must raise the box given by kind and box.
    std::function<void()> command;
    MessageKind kind;
    std::string box;
  };
  // Bytes with no valid talk table header, so loading them ends in the type-mismatch warning.
  const std::string badFile = Write("bad.tlk", "not a talk table at all");
  const std::vector<Case> cases = {
      {"delete", 20,
       [&] {
         SelectStrRef(5);
         services.modals.Expect("TConfirmDelete", ClickOk);
         form->Deleteselected1Click();
       },
       MessageKind::Information,
       "Entry 5 has been deleted. Warning: All following entries have had their StrRefs "
       "changed!"},
      {"failed open", 5000, [&] { form->LoadFile(badFile); }, MessageKind::Warning,
       "ERROR! Type mismatch. Specified file is not a valid TLK file!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.entries, 0, static_cast<int>(c.entries) - 1);
    // StrRef 5 gets a text of its own, longer than its generated one. This is the text a delete
    // frees, and the row that shows it must outlive the free.
    Entry(5).SetText("an own text, longer than what freeing a block overwrites");
    // Lists the rows again so the grid shows the new text before the snapshot.
    Show("0", std::to_string(c.entries - 1));
    // A snapshot of every cell, taken before the command runs.
    const std::vector<std::vector<std::string>> listed = State().cells;
    // The callback runs while the box is up. grab forces the grid to paint, and the cells read
    // back must still equal the snapshot.
    services.messages.Expect(c.kind, c.box, MessageAnswer::Ok, [&] {
      form->grid->grab();
      EXPECT_EQ(listed, State().cells);
    });
    c.command();
    // Only the failed open is checked after the box. A delete refreshes the grid afterwards, so
    // its rows change on purpose.
    if (c.kind == MessageKind::Warning) {
      EXPECT_EQ(listed, State().cells) << "a failed open leaves the grid as it was";
    }
    services.ExpectAllUsed();
  }
}

TEST_F(TableCommandsTest, DeletingTheOnlyEntryShowsAnEmptyTable) {
  // One entry listed as 0..0; deleting it leaves an empty table.
  Open(1, 0, 0);
  services.modals.Expect("TConfirmDelete", ClickOk);
  services.messages.Expect(
      MessageKind::Information,
      "Entry 0 has been deleted. Warning: All following entries have had their "
      "StrRefs changed!");
  form->Deleteselected1Click();
  EXPECT_EQ(0u, form->TalkTable().EntryCount());
  EXPECT_EQ("0", Text(form->edStart));
  EXPECT_EQ("0", Text(form->edStop));
  // A header row and one empty row, as a new empty table shows.
  EXPECT_EQ(3, form->grid->ColCount());
  // The single row holds no StrRef, so the list is one empty string.
  EXPECT_EQ(std::vector<std::string>{""}, ListedStrRefs());
  EXPECT_EQ("Displaying entries between StrRef 0 to 0 out of a total of 0 entries.",
            form->StatusText());
  // The empty row names no entry: a further Delete does nothing.
  form->Deleteselected1Click();
}

// A start field the user changed without showing it: typed beyond the stop, or a
// negative number that came by paste. The refresh after the delete must not refuse
// the interval, or the grid would keep rows of the old numbering.
TEST_F(TableCommandsTest, StartTypedBeyondTheStopIsPulledDown) {
  // "500" lies past the stop of 20, and "-5" is negative. Both are typed into the start field
  // without being shown.
  for (const char* typed : {"500", "-5"}) {
    SCOPED_TRACE(typed);
    Open(100, 0, 20);
    SelectStrRef(3);
    // Changes the field only; the grid still lists 0..20.
    form->edStart->setText(typed);
    services.modals.Expect("TConfirmDelete", ClickOk);
    services.messages.Expect(MessageKind::Information,
                             "Entry 3 has been deleted. Warning: All following entries have had "
                             "their StrRefs changed!");
    form->Deleteselected1Click();
    // The start falls back to 0 and the stop keeps 20. The listing shows 21 rows under the new
    // numbering, and row 3 holds the former "t4".
    EXPECT_EQ("0", Text(form->edStart));
    EXPECT_EQ("20", Text(form->edStop));
    EXPECT_EQ(Numbers(0, 20), ListedStrRefs());
    EXPECT_EQ("3", Selected());
    EXPECT_EQ("t4", Selected(1));
    services.ExpectAllUsed();
  }
}

// Enter acts on the dialog's default button, so cancelling by Enter shows Cancel is the default.
// Esc and an explicit Cancel must cancel as well.
TEST_F(TableCommandsTest, DeleteIsCancelledByDefault) {
  struct Case {
    const char* name;
    std::function<void(QDialog&)> answer;
  };
  const Case cases[] = {
      {"Enter", [](QDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }},
      {"Esc", [](QDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }},
      {"Cancel", [](QDialog& d) { Find<QPushButton>(&d, "btnCancel")->click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(10, 0, 9);
    SelectStrRef(4);
    services.modals.Expect("TConfirmDelete", c.answer);
    form->Deleteselected1Click();
    // Nothing is deleted, the table stays unmodified and no information box is scripted.
    EXPECT_EQ(10u, form->TalkTable().EntryCount());
    EXPECT_FALSE(form->TalkTable().Modified());
    EXPECT_EQ("4", Selected());
    services.ExpectAllUsed();
  }
}

TEST_F(TableCommandsTest, DeleteDoesNothingWhileTheGridShowsAMessage) {
  // Loaded but never shown, so the grid keeps its one-column message instead of entry rows.
  form->LoadFile(Write("open.tlk", TableBytes(5)));
  // The test only means something if the grid holds the message; ASSERT stops here otherwise.
  ASSERT_EQ(1, form->grid->ColCount());
  form->Deleteselected1Click();
  EXPECT_EQ(5u, form->TalkTable().EntryCount());
}

TEST_F(TableCommandsTest, ABadIntervalFieldAfterADeleteLeavesNoStaleRow) {
  Open(100, 0, 99);
  SelectStrRef(10);
  // An empty stop field. The delete goes through, but the refresh that follows cannot parse the
  // field.
  form->edStop->setText("");
  services.modals.Expect("TConfirmDelete", ClickOk);
  services.messages.Expect(
      MessageKind::Information,
      "Entry 10 has been deleted. Warning: All following entries have had their "
      "StrRefs changed!");
  // The parse failure is raised as an error and shown through RunGuarded, after the delete's own
  // information box.
  services.messages.Expect(MessageKind::Error, "'' is not a valid integer value");
  platform::RunGuarded([&] { form->Deleteselected1Click(); });
  // The entry is gone even though the refresh failed.
  EXPECT_EQ(99u, form->TalkTable().EntryCount());
  // The grid falls back to the one-cell interval message, is disabled, and the text display is
  // cleared, so no row of the old numbering stays on show.
  EXPECT_EQ(1, form->grid->ColCount());
  EXPECT_EQ(kIntervalMessage, form->grid->Cell(0, 0));
  EXPECT_FALSE(form->grid->isEnabled());
  EXPECT_EQ("", form->txtDisplay->toPlainText().toStdString());
  // With no entry row on show, a second Delete cannot reach another entry.
  form->Deleteselected1Click();
  EXPECT_EQ(99u, form->TalkTable().EntryCount());
}

// ---- Pad to StrRef ----

const char* const kPadTooLow =
    "Invalid StrRef specified! You must specify a number at least 2 bigger than the current last "
    "StrRef!";
// Upper bound for a pad target: 16777215, the largest value that fits in 24 bits.
const char* const kPadTooHigh =
    "Invalid StrRef specified! You must specify a number no bigger than 16777215!";

// The dialog proposes last StrRef + 2. A typed value N pads so that the last StrRef becomes N - 1.
// With 1000 entries, typing "5000" adds 4000 blank entries, StrRefs 1000 to 4999. The view then
// ends at 4999 and starts 1000 below it, at 3999, the way every case shows 1001 rows ending at the
// new last StrRef.
TEST_F(TableCommandsTest, PadAddsBlankEntriesAndShowsTheirEnd) {
  struct Case {
    const char* typed;  // null: the proposal is accepted
    const char* startAfter;
    const char* stopAfter;
    const char* report;
  };
  const Case cases[] = {
      {nullptr, "0", "1000", "Added 1 blank entries, padding StrRef 1000 to 1000."},
      {"5000", "3999", "4999", "Added 4000 blank entries, padding StrRef 1000 to 4999."},
      {"1002", "1", "1001", "Added 2 blank entries, padding StrRef 1000 to 1001."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    Open(1000, 0, 999);
    services.modals.Expect("TPadEntriesForm", [&](QDialog& dialog) {
      EXPECT_EQ(form->PlaceAt(32, 64), dialog.pos());
      auto* edStrRef = Find<QLineEdit>(&dialog, "edStrRef");
      // 1001 is the proposal: the current last StrRef 999 plus 2, the smallest value kPadTooLow
      // allows.
      EXPECT_EQ("1001", edStrRef->text().toStdString());
      EXPECT_EQ("(current range: 0 to 999)",
                Find<QLabel>(&dialog, "lblCurrent")->text().toStdString());
      if (c.typed) edStrRef->setText(c.typed);
      Find<QPushButton>(&dialog, "btnOK")->click();
    });
    services.messages.Expect(MessageKind::Information, c.report);
    form->PadtoStrRef1Click();

    const int last = std::stoi(c.stopAfter);
    // The new count is the last StrRef plus one.
    EXPECT_EQ(uint32_t(last + 1), form->TalkTable().EntryCount());
    EXPECT_EQ(c.startAfter, Text(form->edStart));
    EXPECT_EQ(c.stopAfter, Text(form->edStop));
    EXPECT_EQ(Numbers(std::stoi(c.startAfter), last), ListedStrRefs());
    // The new last entry is selected, and its text and sound cells are blank.
    EXPECT_EQ(c.stopAfter, Selected());
    EXPECT_EQ("", Selected(1));
    EXPECT_EQ("", Selected(2));
    EXPECT_EQ("(" + std::string(c.stopAfter) + " max.)", form->lblMax->text().toStdString());
    EXPECT_TRUE(form->TalkTable().Modified());
    EXPECT_EQ("Displaying entries between StrRef " + std::string(c.startAfter) + " to " +
                  c.stopAfter + " out of a total of " + std::to_string(last + 1) + " entries.",
              form->StatusText());
    services.ExpectAllUsed();
  }
}

TEST_F(TableCommandsTest, PadRefusalsAddNothing) {
  struct Case {
    const char* typed;
    const char* warning;  // null: nothing is shown
  };
  // "1000" and "999" fall below last + 2 = 1001. "16777216" and "99999999999" exceed the 24-bit
  // bound and still draw the range warning, not a parse error. An empty field is refused without
  // any box.
  const Case cases[] = {
      {"1000", kPadTooLow},      {"999", kPadTooLow},          {"0", kPadTooLow},
      {"16777216", kPadTooHigh}, {"99999999999", kPadTooHigh}, {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open(1000, 0, 999);
    services.modals.Expect("TPadEntriesForm", [&](QDialog& dialog) {
      Find<QLineEdit>(&dialog, "edStrRef")->setText(c.typed);
      Find<QPushButton>(&dialog, "btnOK")->click();
    });
    if (c.warning) services.messages.Expect(MessageKind::Warning, c.warning);
    form->PadtoStrRef1Click();
    EXPECT_EQ(1000u, form->TalkTable().EntryCount());
    EXPECT_FALSE(form->TalkTable().Modified());
    EXPECT_EQ("999", Text(form->edStop));
    services.ExpectAllUsed();
  }
}

TEST_F(TableCommandsTest, PadCancelledOrNotANumber) {
  Open(10, 0, 9);
  services.modals.Expect("TPadEntriesForm", [](QDialog& dialog) {
    // Enter reaches the default Cancel button, so no warning is scripted for this call.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);  // Cancel is the default button
  });
  form->PadtoStrRef1Click();
  services.modals.Expect("TPadEntriesForm", [](QDialog& dialog) {
    Find<QLineEdit>(&dialog, "edStrRef")->setText("12a");  // pasted
    Find<QPushButton>(&dialog, "btnOK")->click();
  });
  // Letters in the field fail to parse as an integer. The error is thrown and shown through
  // RunGuarded, and no entry is added.
  services.messages.Expect(MessageKind::Error, "'12a' is not a valid integer value");
  platform::RunGuarded([&] { form->PadtoStrRef1Click(); });
  EXPECT_EQ(10u, form->TalkTable().EntryCount());
  EXPECT_FALSE(form->TalkTable().Modified());
}

// ---- Append file ----

TEST_F(TableCommandsTest, AppendCopiesAndShowsTheLastTwentyEntries) {
  struct Case {
    uint32_t entries;
    uint32_t appended;
    int start;
    // The file's name as the file system holds it (UTF-8) and as the report holds it:
    // the same bytes, marked as a path, so that the box shows the name the user chose.
    const char* name = "other.tlk";
    const char* shownName = "other.tlk";
  };
  // Each row ends with the new last StrRef selected, and the view starts 19 below it, clamped at
  // 0. For example, 10000 + 5 entries end at 10004 and start at 9985, 16 + 5 end at 20 and start
  // at 1, and 10 + 5 end at 14, where 14 - 19 is clamped to 0.
  for (const Case& c : {Case{10, 5, 0}, Case{10000, 5, 9985}, Case{15, 5, 0}, Case{16, 5, 1},
                        Case{10, 5, 0,
                             "Donn\xC3\xA9"
                             "es.tlk",
                             "Donn\xC3\xA9"
                             "es.tlk"}}) {
    SCOPED_TRACE(std::to_string(c.appended) + " onto " + std::to_string(c.entries) + " from " +
                 c.name);
    Open(c.entries, 0, 3);
    // Counted beforehand so the check below sees exactly one file dialog for this append.
    const size_t dialogsBefore = services.fileDialogs.Seen().size();
    const std::string other = Write(c.name, TableBytes(c.appended, "other"));
    const int last = int(c.entries + c.appended) - 1;
    // The report names the chosen file by its full path, the fixture folder joined with the shown
    // name.
    const std::string report = "Appended " + (FFolder / c.shownName).string() +
                               " to open file. Added " + std::to_string(c.appended) +
                               " entries from " + std::to_string(c.entries) + " to " +
                               std::to_string(last) + ".";
    services.fileDialogs.Expect({other});
    services.messages.Expect(MessageKind::Information, report);
    form->Appendfile1Click();

    ASSERT_EQ(dialogsBefore + 1, services.fileDialogs.Seen().size());
    // The file dialog proposes "append.tlk" as the file name.
    EXPECT_EQ("append.tlk", services.fileDialogs.Seen().back().fileName);
    // The report reaches the status bar first; the refreshed display then reports itself.
    EXPECT_EQ("Displaying entries between StrRef " + std::to_string(c.start) + " to " +
                  std::to_string(last) + " out of a total of " + std::to_string(last + 1) +
                  " entries.",
              form->StatusText());
    EXPECT_EQ(uint32_t(last + 1), form->TalkTable().EntryCount());
    EXPECT_TRUE(form->TalkTable().Modified());
    EXPECT_EQ(std::to_string(c.start), Text(form->edStart));
    EXPECT_EQ(std::to_string(last), Text(form->edStop));
    EXPECT_EQ("(" + std::to_string(last) + " max.)", form->lblMax->text().toStdString());
    EXPECT_EQ(Numbers(c.start, last), ListedStrRefs());
    EXPECT_EQ(std::to_string(last), Selected());
    // The selected row is the last appended entry, "other4" with sound "snd4" when 5 are appended.
    EXPECT_EQ("other" + std::to_string(c.appended - 1), Selected(1));
    EXPECT_EQ("snd" + std::to_string(c.appended - 1), Selected(2));
    services.ExpectAllUsed();
  }
}

TEST_F(TableCommandsTest, AppendRefusesABadFileAndLeavesTheTable) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* warning;
  };
  // Each file is refused with its own warning. The table keeps its 10 entries, stays unmodified
  // and keeps listing 0..9.
  const Case cases[] = {
      {"not a talk table", "hello world, not a table",
       "ERROR! Type mismatch. Specified file is not a valid TLK file!"},
      {"no entries", testing_support::TlkFile({}),
       "ERROR! No entries found in the specified TLK file!"},
      {"wrong version",
       testing_support::TlkHeader(0, 1, 60, "TLK ", "V4.0") + std::string(40, '\0'),
       "ERROR! Version mismatch. File is not a valid v3.0 TLK file!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(10, 0, 9);
    services.fileDialogs.Expect({Write("bad.tlk", c.bytes)});
    services.messages.Expect(MessageKind::Warning, c.warning);
    form->Appendfile1Click();
    EXPECT_EQ(10u, form->TalkTable().EntryCount());
    EXPECT_FALSE(form->TalkTable().Modified());
    EXPECT_EQ(Numbers(0, 9), ListedStrRefs());
    services.ExpectAllUsed();
  }
}

TEST_F(TableCommandsTest, AppendingTheOpenFileCopiesItAsStored) {
  const std::string path = Open(3, 0, 2);
  TTLKString* first = form->TalkTable().EntryList().First();
  first->SetText("changed, not saved");
  // The first entry is changed in memory only; the file on disk still holds "t0".
  form->TalkTable().ModifyEntry(*first);
  services.fileDialogs.Expect({path});
  services.messages.Expect(MessageKind::Information,
                           "Appended " + path + " to open file. Added 3 entries from 3 to 5.");
  form->Appendfile1Click();
  // The appended copies come from the file as stored, "t0", "t1", "t2", while the open entry keeps
  // its unsaved text.
  EXPECT_EQ((std::vector<std::string>{"changed, not saved", "t1", "t2", "t0", "t1", "t2"}),
            EntryTexts());
}

TEST_F(TableCommandsTest, AppendNeedsAnOpenTableAndAFile) {
  // With no table open, the warning is the only effect and no file dialog is asked for.
  services.messages.Expect(MessageKind::Warning,
                           "Error! There is no open TLK file to append entries to!");
  form->Appendfile1Click();
  Open(4, 0, 3);
  // A cancelled file dialog ends the command with no box and no change.
  services.fileDialogs.ExpectCancel();
  form->Appendfile1Click();
  EXPECT_EQ(4u, form->TalkTable().EntryCount());
  EXPECT_FALSE(form->TalkTable().Modified());
}

// ---- Set language ----

TEST_F(TableCommandsTest, SetLanguagePreselectsAndSetsTheChosenId) {
  // The table is opened with language id 3, so the dialog preselects the item showing "(3)".
  Open(3, 0, 2, 3);
  services.modals.Expect("TLanguageForm", [&](QDialog& dialog) {
    EXPECT_EQ(form->PlaceAt(100, 128), dialog.pos());
    auto* edLanguage = Find<QComboBox>(&dialog, "edLanguage");
    EXPECT_EQ("Italiano (3)", edLanguage->currentText().toStdString());
    // Item 5 is picked, and the message names Polish; the stored id becomes 5.
    edLanguage->setCurrentIndex(5);
    Find<QPushButton>(&dialog, "btnSave")->click();
  });
  services.messages.Expect(MessageKind::Information, "TLK file Language ID is now set to Polish.");
  form->Setlanguage1Click();
  EXPECT_EQ(5u, form->TalkTable().LanguageId());
  EXPECT_TRUE(form->TalkTable().Modified());
  // Closing now asks before the change is lost.
  services.messages.Expect(
      MessageKind::Confirmation,
      "Are you sure you wish to quit? Any unsaved information in the currently "
      "open TLK file will be lost.",
      MessageAnswer::No);
  // Answering No to the quit confirmation makes FormCloseQuery refuse to close.
  EXPECT_FALSE(form->FormCloseQuery());
}

TEST_F(TableCommandsTest, SetLanguageToTheSameIdChangesNothing) {
  // Saving the preselected id 2 still reports the language but leaves the table unmodified.
  Open(3, 0, 2, 2);
  services.modals.Expect("TLanguageForm",
                         [](QDialog& dialog) { Find<QPushButton>(&dialog, "btnSave")->click(); });
  services.messages.Expect(MessageKind::Information, "TLK file Language ID is now set to German.");
  form->Setlanguage1Click();
  EXPECT_EQ(2u, form->TalkTable().LanguageId());
  EXPECT_FALSE(form->TalkTable().Modified());
}

TEST_F(TableCommandsTest, UnsupportedLanguageIdIsRefused) {
  // Id 9 matches no item, so the dialog has no selection and reports -1 as the id it cannot save.
  Open(3, 0, 2, 9);
  services.modals.Expect("TLanguageForm",
                         [](QDialog& dialog) { Find<QPushButton>(&dialog, "btnSave")->click(); });
  services.messages.Expect(MessageKind::Warning,
                           "Unsupported language id -1 encountered. Unable to save.");
  form->Setlanguage1Click();
  EXPECT_EQ(9u, form->TalkTable().LanguageId());
  EXPECT_FALSE(form->TalkTable().Modified());
  // A later use keeps the choice made meanwhile when the id names no item.
  form->TalkTable().SetLanguageId(4);
  services.modals.Expect("TLanguageForm",
                         [](QDialog& dialog) { Find<QPushButton>(&dialog, "btnSave")->click(); });
  services.messages.Expect(MessageKind::Information, "TLK file Language ID is now set to Spanish.");
  form->Setlanguage1Click();
  // Id 77 names no item, so the next dialog keeps index 4 from the previous use; Cancel leaves 77
  // stored.
  form->TalkTable().SetLanguageId(77);
  services.modals.Expect("TLanguageForm", [](QDialog& dialog) {
    EXPECT_EQ(4, Find<QComboBox>(&dialog, "edLanguage")->currentIndex());
    Find<QPushButton>(&dialog, "btnCancel")->click();
  });
  form->Setlanguage1Click();
  EXPECT_EQ(77u, form->TalkTable().LanguageId());
}

TEST_F(TableCommandsTest, SetLanguageNeedsAnOpenTable) {
  services.messages.Expect(MessageKind::Warning,
                           "Error! No TLK file is currently open to set the language for!");
  form->Setlanguage1Click();
}

}  // namespace
