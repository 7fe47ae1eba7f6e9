// The main window's commands that add and modify entries through the entry dialog,
// and the refresh of the grid afterwards.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/Conversions.h"
#include "platform/Locale.h"
#include "talktable/UEntryForm.h"
#include "talktable/UMainForm.h"
#include "talktable/UMainForm_p.h"

namespace sorlith {

namespace {

// The dialog's number fields, once they have all been read as numbers.
struct TEntryNumbers {
  float SoundLength;
  uint32_t VolumeVariance;
  uint32_t PitchVariance;
};

// The dialog's input as an entry stores it, checked in the program's order: the typed
// texts must fit the code page, the number fields hold their numbers. None when a check
// refused it (the dialog then stays open, see RefuseInput).
std::optional<TEntryNumbers> CheckedInput(TMainForm& window) {
  TEntryForm& form = window.EntryForm();
  if (!window.Storable(*form.txtString, form.txtString->toPlainText()) ||
      !window.Storable(*form.edResref, form.edResref->text()))
    return std::nullopt;
  const std::optional<float> length = form.ReadSoundLength();
  if (!length) {
    window.RefuseInput(*form.edLength,
                       "Error reading decimal value. Only numbers allowed, and you must use " +
                           std::string(1, platform::DecimalSeparator()) +
                           " as a decimal separator!");
    return std::nullopt;
  }
  const std::optional<uint32_t> volume = form.ReadVolumeVariance();
  const std::optional<uint32_t> pitch = form.ReadPitchVariance();
  if (!volume || !pitch) {
    window.RefuseInput(volume ? *form.edPitch : *form.edVolume,
                       "Error! Volume and pitch variance must be non-decimal numbers!");
    return std::nullopt;
  }
  return TEntryNumbers{*length, *volume, *pitch};
}

void StoreFields(const TEntryForm& form, const TEntryNumbers& numbers, TTLKString& entry) {
  entry.SetFlags(form.ReadFlags());
  entry.SetVolumeVariance(numbers.VolumeVariance);
  entry.SetPitchVariance(numbers.PitchVariance);
  entry.SetSoundLength(numbers.SoundLength);
  entry.SetSoundResRef(form.ReadSoundResRef());
  entry.SetText(form.ReadText());
}

TTLKString* FindEntry(TTLKFileHandler& table, uint32_t strRef) {
  TStringDataList& list = table.EntryList();
  for (TTLKString* entry = list.First(); entry && entry->GetStrRef() <= strRef; entry = list.Next())
    if (entry->GetStrRef() == strRef) return entry;
  return nullptr;
}

}  // namespace

void TMainForm::Newentry1Click() {
  TEntryForm& form = EntryForm();
  form.ResetFields();
  const QPoint topLeft = PlaceAt(32, 64);
  form.SetPosition(topLeft.x(), topLeft.y());
  form.setWindowTitle(QStringLiteral("Add new entry"));
  form.SetEntryNumber(static_cast<int32_t>(FTalkTable->EntryCount()));
  if (platform::RunModal(form) == QDialog::Accepted) StoreNewEntry();
}

void TMainForm::StoreNewEntry() {
  try {
    if (!FTalkTable->IsOpen())
      throw EHell("No TLK file us currently open. Nothing to add an entry to");
    const std::optional<TEntryNumbers> numbers = CheckedInput(*this);
    if (!numbers) return;
    auto entry = std::make_unique<TTLKString>();
    StoreFields(EntryForm(), *numbers, *entry);
    FTalkTable->AddEntry(std::move(entry));
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return;
  }
  // The interval ends at the new entry; a start past the end (typed but never shown)
  // moves too, so that the display that follows never refuses the interval.
  const int64_t last = static_cast<int64_t>(FTalkTable->EntryCount()) - 1;
  NarrowStartTo(*edStart, last);
  SetNumber(*edStop, last);
  btnShowClick();
  SetMaxLabel(*lblMax, last);
  grid->SetRow(grid->RowCount() - 1);
  Save2->setEnabled(true);
}

void TMainForm::Editrow1Click() {
  // An empty cell (the blank row of an empty table) selects no entry either.
  const bool entryRow = grid->ColCount() >= 2 && !grid->Cell(0, grid->Row()).empty();
  if (!entryRow) {
    ShowWarning("No TLK entry row has been selected in the table!");
    return;
  }
  TTLKString* entry = nullptr;
  try {
    if (!FTalkTable->IsOpen()) throw EHell("No TLK file is currently open to edit entries in!");
    const std::optional<int64_t> strRef = platform::TryStrToInt64(grid->Cell(0, grid->Row()));
    if (!strRef || *strRef > static_cast<int64_t>(FTalkTable->EntryCount()) - 1)
      throw EHell("Invalid TLK entry specified. Unable to edit it.");
    entry = FindEntry(*FTalkTable, static_cast<uint32_t>(*strRef));
    if (!entry) throw EHell("Unable to find the TLK entry for the selected row!");
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return;
  }
  TEntryForm& form = EntryForm();
  form.ResetFields();
  const QPoint topLeft = PlaceAt(32, 64);
  form.SetPosition(topLeft.x(), topLeft.y());
  form.SetEntryNumber(static_cast<int32_t>(entry->GetStrRef()));
  form.ShowEntry(*entry);
  form.setWindowTitle(QStringLiteral("Modify entry"));
  if (platform::RunModal(form) == QDialog::Accepted) StoreModifiedEntry(*entry);
}

void TMainForm::gridDblClick() { Editrow1Click(); }

bool TMainForm::EntryInputAccepted() { return CheckedInput(*this).has_value(); }

void TMainForm::StoreModifiedEntry(TTLKString& entry) {
  try {
    const std::optional<TEntryNumbers> numbers = CheckedInput(*this);
    if (!numbers) return;
    StoreFields(EntryForm(), *numbers, entry);
    FTalkTable->ModifyEntry(entry);
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return;
  }
  const int64_t strRef = entry.GetStrRef();
  const int64_t start = NumberIn(*edStart);
  const int64_t stop = NumberIn(*edStop);
  if (start > strRef) SetNumber(*edStart, strRef);
  if (stop < strRef) SetNumber(*edStop, strRef);
  if (FSearchResultsShown)
    RepeatLastSearch();
  else
    btnShowClick();
  Save2->setEnabled(true);
  SelectStrRefRow(*grid, strRef);
  // A row that was current already (the first of repeated search results) changes no
  // row, and a search leaves the memo empty: the memo shows the entry either way.
  gridClick();
}

}  // namespace sorlith
