/*
 * Reads the column labels of a 2DA file into the combo boxes of a 2DA modifier dialog.
 * TColumnLabelPart holds the boxes and the name of the 2DA whose labels they show. It finds the
 * file beside the ini file or asks the user for it, and empties the boxes when the dialog names
 * another 2DA. A load runs Path, ReadColumnLabels, RememberLoadedFile, then fills the boxes and
 * marks them loaded. TExclusiveColumnLabels fills a column box and an exclusive box, and writes
 * the exclusive label to the modifier section as the user changes it. TRequestedColumnLabels fills
 * one box on request.
 */
#include "configeditor/modifiers/U2daColumnLabels.h"

#include <QComboBox>
#include <QLineEdit>

#include "configeditor/modifiers/U2daModifierForm.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/U2daModifierKeys.h"
#include "formats/U2DAEdit.h"
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"

namespace quennet {

namespace {

// The caption of the exclusive box's group in both dialogs that have one.
constexpr char kExclusiveBoxCaption[] = "Label of Exclusive column";

// Runs `restore` when the scope ends, also by an exception.
template <typename Restore>
class TScopeExit {
 public:
  explicit TScopeExit(Restore restore) : FRestore(std::move(restore)) {}
  ~TScopeExit() { FRestore(); }
  // Copying is refused so the restore action belongs to one object and runs once.
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

 private:
  Restore FRestore;
};

}  // namespace

// Labels come back in column order; a table without columns gives an empty list.
std::vector<std::string> ReadColumnLabels(const std::string& path) {
  T2DAHandler table;
  platform::ReadNamingTheFile("The column labels of ", path, [&] { table.LoadFromFile(path); });
  std::vector<std::string> labels;
  for (int32_t column = 0; column < table.ColumnCount(); ++column) {
    labels.push_back(table.GetColumnLabel(column));
  }
  return labels;
}

TColumnLabelPart::TColumnLabelPart(T2daModifierForm& dialog, std::vector<QComboBox*> boxes)
    : FDialog(dialog), FBoxes(std::move(boxes)) {}

// Returns false and leaves the boxes alone while the dialog still names the 2DA whose labels were
// loaded. Otherwise it empties every box, clears its loaded mark and returns true.
bool TColumnLabelPart::ResetForAnotherFile() {
  if (FDialog.FileName2da() == FLoadedColumnsFile) return false;
  // Without it, a later use for that file would trust the emptied boxes.
  FLoadedColumnsFile.clear();
  for (QComboBox* box : FBoxes) {
    MarkLoaded(*box, false);
    box->clear();
    box->clearEditText();
  }
  return true;
}

// Clearing the remembered name first makes the comparison in ResetForAnotherFile differ whenever
// the dialog names a 2DA, so the boxes are emptied even for the same file.
void TColumnLabelPart::Forget() {
  FLoadedColumnsFile.clear();
  ResetForAnotherFile();
}

// A 2DA found beside the ini file is used without asking. Otherwise the result is none when
// interactive is false or the dialog is cancelled, and only the first chosen path is used.
std::optional<std::string> TColumnLabelPart::Path(bool interactive) {
  const std::string& fileName2da = FDialog.FileName2da();
  if (std::optional<std::string> beside =
          Find2daBesideIni(FDialog.IniFile()->FileName(), fileName2da)) {
    return beside;
  }
  if (!interactive) return std::nullopt;
  // This is the dialog's shared OpenDlg; its mode and must-exist flags are set in the
  // T2daModifierForm constructor, and the fields below are overwritten on each request.
  platform::FileDialogRequest& request = FDialog.OpenDlg;
  request.filter = "2DA file (*.2da)|*.2da";
  request.defaultExtension = "2da";
  request.fileName = fileName2da;
  request.title = "Open " + fileName2da + " to load column labels from.";
  std::vector<std::string> chosen = platform::RunFileDialog(&FDialog, request);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

// Callers run this only after ReadColumnLabels returns, so a failed read keeps the earlier name.
void TColumnLabelPart::RememberLoadedFile() { FLoadedColumnsFile = FDialog.FileName2da(); }

// Both boxes go to the base class, so ResetForAnotherFile empties both.
TExclusiveColumnLabels::TExclusiveColumnLabels(T2daModifierForm& dialog, QComboBox& columnBox,
                                               QComboBox& exclusiveBox, std::string firstItem)
    : TColumnLabelPart(dialog, {&columnBox, &exclusiveBox}),
      FColumnBox(columnBox),
      FExclusiveBox(exclusiveBox),
      FFirstItem(std::move(firstItem)) {
  // Only the user's own edits write: a keystroke or a choice from the list.
  auto changed = [this, parent = &dialog](const QString& text) {
    // Setting text from code, as in LoadFrom's restore and in ShowExclusiveColumn, emits neither
    // signal, so it does not write back. A refusal from StorableValue stores nothing.
    if (std::optional<std::string> label = StorableValue(parent, text, kExclusiveBoxCaption))
      cbExclusiveLabelChange(*label);
  };
  platform::Connect(FExclusiveBox.lineEdit(), &QLineEdit::textEdited, &dialog, changed);
  platform::Connect(&FExclusiveBox, &QComboBox::textActivated, &dialog, changed);
}

// Does nothing when Path finds no file.
void TExclusiveColumnLabels::Load(bool interactive, QWidget* asker) {
  if (const std::optional<std::string> path = Path(interactive)) LoadFrom(*path, asker);
}

// Disables the boxes and the asking widget and shows an hourglass during the read. The restore
// object is built before anything is disabled, so an exception from the read still re-enables
// them. It also puts back the exclusive text that clear() would lose.
void TExclusiveColumnLabels::LoadFrom(const std::string& path, QWidget* asker) {
  const QString exclusiveText = FExclusiveBox.currentText();
  platform::CursorService& cursor = *platform::CurrentServices().cursor;
  cursor.Set(platform::CursorShape::Hourglass);
  if (asker) asker->setEnabled(false);
  TScopeExit restore([&] {
    cursor.Set(platform::CursorShape::Normal);
    FColumnBox.setEnabled(true);
    FExclusiveBox.setEnabled(true);
    FExclusiveBox.setEditText(exclusiveText);
    if (asker) asker->setEnabled(true);
  });
  cursor.ProcessPendingMessages();
  FColumnBox.setEnabled(false);
  FExclusiveBox.setEnabled(false);
  const std::vector<std::string> labels = ReadColumnLabels(path);
  RememberLoadedFile();

  FColumnBox.clear();
  FExclusiveBox.clear();
  // The column box starts with FFirstItem and the exclusive box with an empty item, so label rows
  // share indices. Labels A and B give [first, A, B] and ["", A, B].
  FColumnBox.addItem(platform::ToQt(FFirstItem));
  FExclusiveBox.addItem(QString());
  for (const std::string& label : labels) {
    FColumnBox.addItem(platform::ToQt(label));
    FExclusiveBox.addItem(platform::ToQt(label));
  }
  // Qt selects the first item a box receives; without a column nothing is selected.
  const int selected = labels.empty() ? -1 : 0;
  FColumnBox.setCurrentIndex(selected);
  FExclusiveBox.setCurrentIndex(selected);
  // The loaded mark is set only after both boxes are filled.
  MarkLoaded(FColumnBox, true);
  MarkLoaded(FExclusiveBox, true);
}

void TExclusiveColumnLabels::LoadSilently() {
  // A damaged table beside changes.ini must not lock the user out of the modifier:
  // the failure is reported, and the next opening tries again.
  const std::optional<std::string> path = Path(false);
  if (!path) return;
  try {
    // No asking widget is disabled here. Only platform::Exception is caught; other exceptions pass
    // on.
    LoadFrom(*path, nullptr);
  } catch (const platform::Exception& error) {
    platform::ShowException(error);
  }
}

void TExclusiveColumnLabels::ShowExclusiveColumn() {
  const std::string text = ReadExclusiveColumn(*FDialog.IniFile(), FDialog.ModifierSection());
  // An empty text selects no item, not the box's empty first one.
  SetComboText(FExclusiveBox, text, !text.empty());
}

// Writes the label to the modifier section of the dialog's ini file.
void TExclusiveColumnLabels::cbExclusiveLabelChange(const std::string& text) {
  StoreExclusiveColumn(*FDialog.IniFile(), FDialog.ModifierSection(), text);
}

TRequestedColumnLabels::TRequestedColumnLabels(T2daModifierForm& dialog, QComboBox& columnBox)
    : TColumnLabelPart(dialog, {&columnBox}), FColumnBox(columnBox) {}

// Always may ask for the file. The hourglass covers only the read, and the box gets no leading
// item, unlike the exclusive pair. Focus then moves to the box.
void TRequestedColumnLabels::Load() {
  const std::optional<std::string> path = Path(true);
  if (!path) return;
  std::vector<std::string> labels;
  {
    platform::HourglassCursor hourglass;
    labels = ReadColumnLabels(*path);
  }
  RememberLoadedFile();
  FColumnBox.clear();
  for (const std::string& label : labels) FColumnBox.addItem(platform::ToQt(label));
  FColumnBox.setCurrentIndex(labels.empty() ? -1 : 0);
  MarkLoaded(FColumnBox, true);
  FColumnBox.setFocus();
}

}  // namespace quennet
