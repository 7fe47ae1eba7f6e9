// The main window's commands that change the table as a whole: delete the selected
// entry, pad to a StrRef, append another table and set the table's language.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "talktable/UConfirmDelete.h"
#include "talktable/ULanguageForm.h"
#include "talktable/UMainForm.h"
#include "talktable/UMainForm_p.h"
#include "talktable/UPadForm.h"

namespace sorlith {

namespace {

// After an append the interval shows at most this many of the last entries: with 150 entries the
// start becomes 130 and the stop 149, and with 20 or fewer entries the start is 0.
constexpr int kAppendShownEntries = 20;

// The pad field's number. A number too large for the table is refused by the pad
// itself with its own warning; a text that is no number is the conversion error.
int64_t PadTarget(const std::string& text) {
  const std::optional<int64_t> target = platform::TryStrToInt64(text);
  // Nothing in PadtoStrRef1Click catches this, so a text that is not a number ends the command
  // before the table is touched.
  if (!target) throw platform::EConvertError::InvalidInteger(text);
  return *target;
}

}  // namespace

// The entry number comes from the current row's first cell. After the confirmation it is checked
// against the table, the entry is deleted, the interval is clamped to the shortened table, and the
// grid is shown again with the row at the same StrRef selected.
void TMainForm::Deleteselected1Click() {
  // Same test as in Editrow1Click: with fewer than two columns there is no StrRef cell to read,
  // and the command quietly does nothing.
  if (grid->ColCount() < 2) return;
  const std::string cell(grid->Cell(0, grid->Row()));
  // The empty row of an empty table holds no entry to delete.
  if (cell.empty()) return;
  const int64_t n = platform::StrToInt(cell);
  TConfirmDelete& dialog = ConfirmDelete();
  const QPoint at = PlaceAt(100, 128);
  dialog.SetPosition(at.x(), at.y());
  dialog.SetEntryNumber(static_cast<int>(n));
  if (platform::RunModal(dialog) != QDialog::Accepted) return;

  TTLKFileHandler& table = TalkTable();
  try {
    if (!table.IsOpen()) throw EHell("No TLK file is currently open to delete entries from!");
    // With 10 entries only 0 to 9 pass; the number is checked only after the user has confirmed.
    if (n < 0 || n > int64_t{table.EntryCount()} - 1)
      throw EHell("Invalid TLK entry specified. Unable to edit it.");
    TStringDataList& list = table.EntryList();
    TTLKString* entry = list.First();
    while (entry && entry->GetStrRef() < n) entry = list.Next();
    if (!entry || entry->GetStrRef() != n)
      throw EHell("Unable to find the entry that should be deleted.");
    table.DeleteEntry(static_cast<uint32_t>(n));
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return;
  }
  ShowInfo("Entry " + platform::IntToStr(n) +
           " has been deleted. Warning: All following entries have had their StrRefs changed!");

  // Counted after the delete: 10 entries before it give 8, and deleting the only entry gives -1.
  const int64_t last = int64_t{table.EntryCount()} - 1;
  try {
    // The stop is clamped into 0..last, so 9 becomes 8 here and an empty table gives 0; the start
    // is then pulled to at most the stop.
    int64_t stop = NumberIn(*edStop);
    if (stop > last) stop = last;
    stop = std::max<int64_t>(stop, 0);
    SetNumber(*edStop, stop);
    NarrowStartTo(*edStart, stop);
  } catch (const platform::EConvertError&) {
    // The rows on show are numbered as before the delete: none may stay selectable.
    ShowGridMessage(kIntervalMessage);
    txtDisplay->clear();
    // The conversion error from NumberIn goes on to the caller once the grid shows the interval
    // message instead of stale rows.
    throw;
  }
  SetMaxLabel(*lblMax, std::max<int64_t>(last, 0));
  btnShowClick();
  Save2->setEnabled(true);
  // StrRef n now belongs to the entry that followed the deleted one; when the last entry was
  // deleted, the new last is selected instead. gridClick fills the memo only when such a row is on
  // show.
  if (SelectStrRefRow(*grid, std::max<int64_t>(std::min(n, last), 0))) gridClick();
}

void TMainForm::PadtoStrRef1Click() {
  TTLKFileHandler& table = TalkTable();
  TPadEntriesForm& dialog = PadEntriesForm();
  dialog.SetEntryCount(table.EntryCount());
  const QPoint at = PlaceAt(32, 64);
  dialog.SetPosition(at.x(), at.y());
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  const std::string text = dialog.StrRefText();
  // An emptied field cancels, just like the Cancel button.
  if (text.empty()) return;
  const int64_t target = PadTarget(text);

  const int64_t old = table.EntryCount();
  int64_t added = 0;
  try {
    added = table.PadToStrRef(target);
  } catch (const EHell& error) {
    // The pad's own text is shown as its Message, without the "ERROR! " prefix the other commands
    // add.
    ShowWarning(error.Message());
    return;
  }
  // Padding to StrRef 500 ends the interval at 499, and the report then reads "padding StrRef <old
  // count> to 499".
  const int64_t last = target - 1;
  NarrowStartTo(*edStart, last);
  SetNumber(*edStop, last);
  SetMaxLabel(*lblMax, last);
  btnShowClick();
  Save2->setEnabled(true);
  if (SelectStrRefRow(*grid, last)) gridClick();
  ShowInfo("Added " + platform::IntToStr(added) + " blank entries, padding StrRef " +
           platform::IntToStr(old) + " to " + platform::IntToStr(last) + ".");
}

void TMainForm::Appendfile1Click() {
  TTLKFileHandler& table = TalkTable();
  if (!table.IsOpen()) {
    ShowWarning("Error! There is no open TLK file to append entries to!");
    return;
  }
  // The name is preset on the shared open-file settings each time, before the dialog runs.
  OpenTlkFile().fileName = "append.tlk";
  const std::vector<std::string> chosen = platform::RunFileDialog(this, OpenTlkFile());
  // A cancelled dialog returns no path; only the first chosen path is used.
  if (chosen.empty()) return;
  const std::string& path = chosen.front();

  const int64_t old = table.EntryCount();
  int64_t appended = 0;
  try {
    // Loaded into a separate handler, so a file that fails to load is reported before anything is
    // appended.
    TTLKFileHandler other;
    other.LoadFromFile(path);
    appended = table.AppendEntriesOf(other);
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return;
  }
  const int64_t count = table.EntryCount();
  const platform::Sentence report = "Appended " + platform::Sentence::Path(path) +
                                    " to open file. " + "Added " + platform::IntToStr(appended) +
                                    " entries from " + platform::IntToStr(old) + " to " +
                                    platform::IntToStr(count - 1) + ".";
  SetStatusText(report);
  SetNumber(*edStart, count > kAppendShownEntries ? count - kAppendShownEntries : 0);
  SetNumber(*edStop, count - 1);
  SetMaxLabel(*lblMax, count - 1);
  btnShowClick();
  // The last row ends the interval at the table's last entry, which is the last one appended.
  grid->SetRow(grid->RowCount() - 1);
  gridClick();
  ShowInfo(report);
}

void TMainForm::Setlanguage1Click() {
  TTLKFileHandler& table = TalkTable();
  if (!table.IsOpen()) {
    ShowWarning("Error! No TLK file is currently open to set the language for!");
    return;
  }
  TLanguageForm& dialog = LanguageForm();
  dialog.SetLanguageId(table.LanguageId());
  const QPoint at = PlaceAt(100, 128);
  dialog.SetPosition(at.x(), at.y());
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // The dialog's selected index is the language id; any index outside 0 to kLanguageCount-1 is
  // refused.
  const int id = dialog.SelectedIndex();
  if (id < 0 || id >= TLanguageForm::kLanguageCount) {
    ShowWarning("Unsupported language id " + platform::IntToStr(id) +
                " encountered. Unable to save.");
    return;
  }
  // A changed id is an unsaved change like any other, so closing asks first.
  if (static_cast<uint32_t>(id) != table.LanguageId()) {
    table.SetLanguageId(static_cast<uint32_t>(id));
    table.SetModified(true);
  }
  // Reported even when the id was already set and nothing changed.
  ShowInfo("TLK file Language ID is now set to " + TLanguageForm::LanguageName(id) + ".");
}

}  // namespace sorlith
