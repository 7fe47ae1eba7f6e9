// The 2DA side of the main window: "[2DAList]", the 2DA file nodes of the tree, the
// modifier list of the shown file (pane2da) and the commands that add, open, copy and
// delete modifiers through the four modifier dialogs.
#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "configeditor/mainwindow/UCategoryTree.h"
#include "configeditor/mainwindow/UForms.h"
#include "configeditor/mainwindow/UMainForm.h"
#include "configeditor/modifiers/UAddColForm.h"
#include "configeditor/modifiers/UChange2daRowForm.h"
#include "configeditor/modifiers/UCopy2daRowForm.h"
#include "configeditor/modifiers/UMod2DARowForm.h"
#include "configeditor/parts/UIcons.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/prompts/UModLabelForm.h"
#include "configeditor/rules/U2daCompare.h"
#include "configeditor/rules/U2daModifierKeys.h"
#include "configeditor/rules/UModifierSections.h"
#include "configeditor/rules/USectionRows.h"
#include "formats/U2DAEdit.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/KeyValueList.h"
#include "platform/ui/StringGrid.h"

namespace quennet {

namespace {

// The four modifier kinds: what the opener sets for each, and its dialog.
struct TModifierKindEntry {
  // The key that EntryOf matches; each of the four kinds appears once in the table.
  T2daModifierKind kind;
  // Window title prefix when Open2daModifierDialog is called with isNew true, followed by the 2DA
  // file name and the label in brackets.
  const char* newCaption;
  // Title prefix for every other opening, including a copy made by btnCopy2daModClick, which
  // passes isNew false.
  const char* openedCaption;
  // Handed to the dialog through SetOpenerTexts; the AddRow and AddColumn kinds leave both
  // captions empty.
  TOpenerTexts texts;
  // Returns the form held by FForms without giving up ownership; Reset2daPane and
  // Open2daModifierDialog both reach the dialogs only through this.
  T2daModifierForm* (*dialog)(TForms&);
};
// The first entry, AddRow, is also what EntryOf returns for a kind the table does not hold.
constexpr TModifierKindEntry kModifierKindTable[] = {
    {.kind = T2daModifierKind::AddRow,
     .newCaption = "Add new line in file ",
     .openedCaption = "Add line in file ",
     .texts = {.identifierCaption = "",
               .changeValueCaption = "",
               .headline = "Add 2DA line",
               .gridHeading = "Column values for line:"},
     .dialog = [](TForms& forms) -> T2daModifierForm* { return forms.Mod2DARowForm.get(); }},
    {.kind = T2daModifierKind::ChangeRow,
     .newCaption = "Change line in file ",
     .openedCaption = "Change line in file ",
     .texts = {.identifierCaption = " Set line to modify ",
               .changeValueCaption = " Change column value ",
               .headline = "Modify 2DA line",
               .gridHeading = "Modified column values for line:"},
     .dialog = [](TForms& forms) -> T2daModifierForm* { return forms.Change2daForm.get(); }},
    {.kind = T2daModifierKind::CopyRow,
     .newCaption = "Copy line in file ",
     .openedCaption = "Copy line in file ",
     .texts = {.identifierCaption = " Set existing line to copy ",
               .changeValueCaption = " Change column value ",
               .headline = "Copy 2DA line",
               .gridHeading = "New column values for copied line:"},
     .dialog = [](TForms& forms) -> T2daModifierForm* { return forms.Copy2daForm.get(); }},
    {.kind = T2daModifierKind::AddColumn,
     .newCaption = "Add column in file ",
     .openedCaption = "Add column in file ",
     .texts = {.identifierCaption = "",
               .changeValueCaption = "",
               .headline = "Add 2DA column",
               .gridHeading = "New row values for column:"},
     .dialog = [](TForms& forms) -> T2daModifierForm* { return forms.Add2daColForm.get(); }},
};

// Disables widgets and actions for its lifetime, then gives each its state back.
class TDisabledWhile {
 public:
  // Every state is recorded before any widget is disabled. Qt's isEnabled reports false for a
  // child of a disabled parent, so a widget listed after its parent still records its own earlier
  // state. A widget listed twice also comes back as it was.
  TDisabledWhile(std::vector<QWidget*> widgets, std::vector<QAction*> actions) {
    for (QWidget* widget : widgets) FWidgets.emplace_back(widget, widget->isEnabled());
    for (QAction* action : actions) FActions.emplace_back(action, action->isEnabled());
    for (auto& [widget, enabled] : FWidgets) widget->setEnabled(false);
    for (auto& [action, enabled] : FActions) action->setEnabled(false);
  }
  // Runs also when the owning scope is left by an exception, as in btn2daCompareClick when a file
  // fails to load or the compare throws.
  ~TDisabledWhile() {
    for (auto& [widget, enabled] : FWidgets) widget->setEnabled(enabled);
    for (auto& [action, enabled] : FActions) action->setEnabled(enabled);
  }
  // A copy would restore the same widgets and actions a second time from its own record.
  TDisabledWhile(const TDisabledWhile&) = delete;
  TDisabledWhile& operator=(const TDisabledWhile&) = delete;

 private:
  std::vector<std::pair<QWidget*, bool>> FWidgets;
  std::vector<std::pair<QAction*, bool>> FActions;
};

// Linear search over four entries; a kind with no entry yields the AddRow entry rather than
// failing.
const TModifierKindEntry& EntryOf(T2daModifierKind kind) {
  for (const TModifierKindEntry& entry : kModifierKindTable) {
    if (entry.kind == kind) return entry;
  }
  return kModifierKindTable[0];
}

}  // namespace

// Column 0 of grid2daMod holds the modifier key and column 1 its label. The double-click, delete
// and copy commands all read the selected row in that layout.
QWidget* TMainForm::Create2daPane() {
  QWidget* pane = NewPane(this, "pane2da");
  lbl2daHeading = platform::MakeHeading(pane, "lbl2daHeading", "2DA Modifications");
  lbl2daLabel1 = platform::MakeLabel(pane, "lbl2daLabel1", "");
  grid2daMod = NewKeyValueGrid(pane, "grid2daMod",
                               "Doubleclick to edit the selected 2DA modifier in the list.");
  grid2daMod->SetColWidth(0, kKeyColumnWidth);

  btn2daAddRow = NewTextButton(pane, "btn2daAddRow", "Add line to 2da",
                               "Create a modifier for adding a new row to the 2DA file.");
  btn2daModify = NewTextButton(pane, "btn2daModify", "Modify line in 2da",
                               "Create a modifier for changing values of an existing 2DA row.");
  btn2daCopy = NewTextButton(
      pane, "btn2daCopy", "Copy line in 2da",
      "Create a modifier to add a new row to the 2DA file, using an existing row as a template.");
  btn2daNewCol = NewTextButton(pane, "btn2daNewCol", "Add column to 2da",
                               "Create a modifier for adding a new column to the 2DA file.");
  btnCopy2daMod = NewImageButton(pane, "btnCopy2daMod", TButtonImage::Copy,
                                 "Make a copy of the selected 2da modifier in the list.");
  btn2daCompare =
      NewImageButton(pane, "btn2daCompare", TButtonImage::Compare,
                     "Compare two 2DA files and manufacture Modifiers of the differences...");
  btn2daDelete = NewImageButton(pane, "btn2daDelete", TButtonImage::Delete,
                                "Delete selected 2da row/column modification.");

  // The copy and compare buttons sit at the top of the side column; the stretch pushes the delete
  // button to the bottom.
  auto* images = new QVBoxLayout;
  images->addWidget(btnCopy2daMod);
  images->addWidget(btn2daCompare);
  images->addStretch(1);
  images->addWidget(btn2daDelete);
  auto* list = new QHBoxLayout;
  // Stretch factor 1 gives the grid all spare width beside the image buttons.
  list->addWidget(grid2daMod, 1);
  list->addLayout(images);
  auto* buttons = new QGridLayout;
  buttons->addWidget(btn2daAddRow, 0, 0);
  buttons->addWidget(btn2daModify, 0, 1);
  buttons->addWidget(btn2daCopy, 1, 0);
  buttons->addWidget(btn2daNewCol, 1, 1);

  // Passing pane makes this the pane's layout; the list gets stretch 1 so the grid, not the add
  // buttons, grows vertically.
  auto* column = new QVBoxLayout(pane);
  column->addWidget(lbl2daHeading);
  column->addWidget(lbl2daLabel1);
  column->addLayout(list, 1);
  column->addLayout(buttons);
  return pane;
}

void TMainForm::Reset2daPane() {
  // One empty row rather than none, so Cell(0, Row()) yields an empty key. The delete command
  // stops on that key, and the double-click command finds no kind for it.
  grid2daMod->SetRows({{"", ""}});
  // Another changes.ini may lie in another folder.
  for (const TModifierKindEntry& entry : kModifierKindTable) {
    // All four dialogs are cleared, not only the one last used.
    entry.dialog(FForms)->ForgetColumnLabels();
  }
}

void TMainForm::Connect2daPane() {
  platform::Connect(btn2daAddRow, &QPushButton::clicked, this, [this] { btn2daAddRowClick(); });
  platform::Connect(btn2daModify, &QPushButton::clicked, this, [this] { btn2daModifyClick(); });
  platform::Connect(btn2daCopy, &QPushButton::clicked, this, [this] { btn2daCopyClick(); });
  platform::Connect(btn2daNewCol, &QPushButton::clicked, this, [this] { btn2daNewColClick(); });
  platform::Connect(btnCopy2daMod, &QToolButton::clicked, this, [this] { btnCopy2daModClick(); });
  platform::Connect(btn2daDelete, &QToolButton::clicked, this, [this] { btn2daDeleteClick(); });
  platform::Connect(btn2daCompare, &QToolButton::clicked, this, [this] { btn2daCompareClick(); });
  // A double-click in the list opens the selected modifier through grid2daModDblClick.
  WireListPane(
      *pane2da, *grid2daMod, [this] { grid2daModDblClick(); }, 0);
}

void TMainForm::Show2daFile(const std::string& fileName) {
  // The caption is set before the rows so both name the same file.
  lbl2daLabel1->setText(platform::ToQt("Modifiers for " + fileName + ": "));
  Load2daModifiers(fileName);
}

void TMainForm::Load2daModifiers(const std::string& fileName) {
  platform::KeyValueList(*grid2daMod)
      .ShowRows(
          // A modifier key without a label stays in the file but lists nothing.
          SectionRows(*FChangesIni, fileName, TEmptyValues::Skipped));
  // Column widths are set again after every refill, since ShowRows replaces the rows.
  SetKeyValueColumns(*grid2daMod, kKeyColumnWidth);
}

void TMainForm::btn2daAddRowClick() { Add2daModifier(T2daModifierKind::AddRow); }
void TMainForm::btn2daModifyClick() { Add2daModifier(T2daModifierKind::ChangeRow); }
void TMainForm::btn2daCopyClick() { Add2daModifier(T2daModifierKind::CopyRow); }
void TMainForm::btn2daNewColClick() { Add2daModifier(T2daModifierKind::AddColumn); }

// The label is asked for before the batch opens, so no file state is held while the prompt is up.
// The checks, the numbering and the write then share one batch. The dialog opens only after that
// batch has written the file.
void TMainForm::Add2daModifier(T2daModifierKind kind) {
  if (!FFileOpen) return;
  const std::optional<std::string> label =
      Ask2daModifierLabel("Add new 2DA Modifier", "Specify modifier label");
  // A cancelled prompt writes nothing.
  if (!label) return;
  std::string key;
  {
    // The label's check, the key's number and the write see one state of the file, so
    // another program's new modifier is never overwritten.
    TIniBatch batch(*FChangesIni);
    // A refused label leaves the block before UpdateFile, so this batch writes nothing.
    if (!Accept2daModifierLabel(*label)) return;
    // Numbered from the file, not from the list, which a failure may have left stale.
    key = AddModifier(*FChangesIni, FCurrentSection, KindWord(kind), *label);
    batch.UpdateFile();
  }
  // isNew true picks newCaption. The new key is passed so the reload after the dialog selects the
  // new modifier's row by key; the row argument 0 is then unused.
  Open2daModifierDialog(kind, *label, true, key, 0);
}

void TMainForm::grid2daModDblClick() {
  if (!FFileOpen) return;
  const int row = grid2daMod->Row();
  // The kind comes from the key in column 0; the empty placeholder row and keys that name no kind
  // open nothing.
  const std::optional<T2daModifierKind> kind = KindOfModifierKey(grid2daMod->Cell(0, row), false);
  if (!kind) return;
  // An empty key with the current row makes the reload after the dialog select the same row index
  // again. For example, a double-click on row 3 returns to row 3.
  Open2daModifierDialog(*kind, std::string(grid2daMod->Cell(1, row)), false, "", row);
}

// Reads key and label from the selected row before asking, so the prompt names the modifier that
// is deleted.
void TMainForm::btn2daDeleteClick() {
  if (!FFileOpen) return;
  const int row = grid2daMod->Row();
  const std::string key(grid2daMod->Cell(0, row));
  const std::string label(grid2daMod->Cell(1, row));
  if (key.empty()) return;
  if (AskYesNo("Are you sure you wish to permanently delete the modifier \"" + label +
               "\"  for the 2da file \"" + FCurrentSection + "\"") !=
      platform::MessageAnswer::Yes) {
    return;
  }
  DeleteModifier(*FChangesIni, FCurrentSection, key, label);
  // The list is reread from the file; the selection is not restored to the deleted row's
  // neighbour.
  Load2daModifiers(FCurrentSection);
}

// The copy is made from the selected row: its label is the source section and its key decides the
// kind. The new label is asked for first, then checked and numbered within one batch, before the
// dialog opens on the copy.
void TMainForm::btnCopy2daModClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> label =
      Ask2daModifierLabel("Copy 2DA Modifier", "Specify modifier label for the new copy");
  if (!label) return;
  // The hourglass stays for the rest of this call, including while the dialog runs.
  platform::HourglassCursor hourglass;
  const int row = grid2daMod->Row();
  const std::string source(grid2daMod->Cell(1, row));
  const std::optional<T2daModifierKind> kind = KindOfModifierKey(grid2daMod->Cell(0, row), true);
  std::string key;
  {
    // The key and the copied keys reach the file together, before the dialog's own
    // writes; the label's check and the key's number see the state they are written on.
    TIniBatch batch(*FChangesIni);
    if (!Accept2daModifierLabel(*label)) return;
    // A selected key that names no kind makes no copy; the list is reread from the file instead.
    if (!kind) {
      Load2daModifiers(FCurrentSection);
      return;
    }
    key = CopyModifier(*FChangesIni, FCurrentSection, KindWord(*kind), source, *label);
    batch.UpdateFile();
  }
  // isNew false gives the opened caption, and the new key selects the copy's row after the dialog.
  Open2daModifierDialog(*kind, *label, false, key, 0);
}

// Both paths are asked for before any widget is disabled, and either cancel ends the command with
// nothing changed. The two tables are then loaded, compared, and the modifiers written in one
// batch. Only after that are the summary and any warning about unheld changes shown.
void TMainForm::btn2daCompareClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> originalPath =
      Ask2daComparePath("Select ORIGINAL 2DA file to compare against:");
  if (!originalPath) return;
  const std::optional<std::string> modifiedPath =
      Ask2daComparePath("Select MODIFIED 2DA file to compare against original.");
  if (!modifiedPath) return;
  // One copy of the section name serves the compare, the summary and the reload. Pending messages
  // are processed while the compare runs, so FCurrentSection is not read again.
  const std::string fileSection = FCurrentSection;
  // A disabled menu leaves its items' shortcuts alive, so each item is disabled too.
  TDisabledWhile disabled(
      {tree, pane2da, File1, Actions1},
      {mnuNew, mnuOpen, SetupsNew, SetupsOpen, mnuQuit, mnuAdd2da, mnuAddGff, AddSSFFile2});
  platform::HourglassCursor hourglass;
  T2DAHandler original;
  T2DAHandler modified;
  // Each load goes through ReadNamingTheFile with its own caption, which tells the original file
  // from the modified one.
  platform::ReadNamingTheFile("The original 2DA file ", *originalPath,
                              [&] { original.LoadFromFile(*originalPath); });
  platform::ReadNamingTheFile("The modified 2DA file ", *modifiedPath,
                              [&] { modified.LoadFromFile(*modifiedPath); });
  T2daCompareResult result;
  {
    // changes.ini is written once, after the last modifier; a failed write leaves it as it
    // was and shows no summary.
    TIniBatch batch(*FChangesIni);
    // Taken by reference for the progress callback; the compare calls it to let pending window
    // messages run during long work.
    platform::CursorService& cursor = *platform::CurrentServices().cursor;
    result = Compare2daTables(*FChangesIni, fileSection, original, modified,
                              {[this](const std::string& text) { ShowWarning(text); },
                               [&cursor] { cursor.ProcessPendingMessages(); }});
    batch.UpdateFile();
  }
  // Shown only after the batch has written, so a failed write skips both messages and the reload.
  ShowInfo(CompareSummary(fileSection, result.counts));
  if (!result.unheld.Empty()) ShowWarning(UnheldChangesWarning(result.unheld));
  Load2daModifiers(fileSection);
}

// OpenBox is shared with the GFF commands, so every field they also set is set again here. The
// default name is the current 2DA file. A cancelled dialog returns an empty list and so nullopt;
// otherwise the first chosen path is returned.
std::optional<std::string> TMainForm::Ask2daComparePath(const char* title) {
  OpenBox.mode = platform::FileDialogRequest::Mode::Open;
  OpenBox.filter = "2DA file (*.2da)|*.2da";
  OpenBox.defaultExtension = "2da";
  OpenBox.fileName = FCurrentSection;
  OpenBox.title = title;
  OpenBox.pathMustExist = true;
  OpenBox.fileMustExist = true;
  std::vector<std::string> chosen = platform::RunFileDialog(this, OpenBox);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

std::optional<std::string> TMainForm::Ask2daModifierLabel(const char* title, const char* caption) {
  return FForms.NewLabelForm->Ask(title, caption);
}

// Three checks in order, and only the first failure is shown: a refused section name, then a label
// already used by another modifier, then an invalid label. The in-use check reads FChangesIni, so
// callers run this inside their batch.
bool TMainForm::Accept2daModifierLabel(const std::string& label) {
  if (std::optional<std::string> refusal = RefusedSectionName(label)) {
    ShowWarning(*refusal);
    return false;
  }
  if (IsModifierLabelInUse(*FChangesIni, label)) {
    ShowWarning("The specified modifier label already exists for another modifier. Try again.");
    return false;
  }
  if (!IsValidModifierLabel(label)) {
    ShowWarning(
        "Invalid modifier label specified. It must be at least 1 character and may contain no "
        "spaces. Try again.");
    return false;
  }
  return true;
}

// Sets up the dialog for the kind: title, changes.ini, 2DA file, modifier section (the label),
// kind word and opener texts. It then loads the modifier and runs the dialog modally. Afterwards
// the list is reread and a row is selected: by keyToSelect when it is not empty, otherwise by
// rowToSelect.
void TMainForm::Open2daModifierDialog(T2daModifierKind kind, const std::string& label, bool isNew,
                                      const std::string& keyToSelect, int rowToSelect) {
  const TModifierKindEntry& entry = EntryOf(kind);
  T2daModifierForm& dialog = *entry.dialog(FForms);
  const std::string caption = isNew ? entry.newCaption : entry.openedCaption;
  dialog.setWindowTitle(platform::ToQt(caption + FCurrentSection + " [" + label + "]"));
  dialog.SetIniFile(FChangesIni.get());
  dialog.SetFileName2da(FCurrentSection);
  dialog.SetModifierSection(label);
  dialog.SetModifierKind(KindWord(kind));
  dialog.SetOpenerTexts(entry.texts);
  // Captures by reference; it is called only before this method returns.
  auto reload = [&] {
    Load2daModifiers(FCurrentSection);
    if (keyToSelect.empty()) {
      grid2daMod->SetRow(rowToSelect);
    } else {
      Select2daModifier(keyToSelect);
    }
  };
  // The list shows the file again also when the dialog failed.
  try {
    dialog.LoadModifier();
    platform::RunModal(dialog);
  } catch (...) {
    reload();
    // The list is reread before the error travels on, so it matches the file either way.
    throw;
  }
  reload();
}

// A key that is not in column 0 (FindRow gives a negative row) leaves the current selection as it
// is.
void TMainForm::Select2daModifier(const std::string& key) {
  const int row = grid2daMod->FindRow(0, key);
  if (row >= 0) grid2daMod->SetRow(row);
}

}  // namespace quennet
