// The GFF side of the main window: the field-change pane (paneGFF) of one GFF file's
// section in changes.ini: field changes stored, edited, deleted and moved, the file's
// install settings, field paths loaded from the GFF file and the value box's tokens.
// What the commands decide about the file lives in rules/UGffSections.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "configeditor/editors/UFormNewGFF.h"
#include "configeditor/help/UInfoForm.h"
#include "configeditor/mainwindow/UForms.h"
#include "configeditor/mainwindow/UMainForm.h"
#include "configeditor/parts/UDropDownCombo.h"
#include "configeditor/parts/UIcons.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/UGffSections.h"
#include "configeditor/rules/UKeyNumbering.h"
#include "configeditor/rules/UValueTokens.h"
#include "formats/UGFFFile.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/KeyValueList.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypedText.h"

namespace quennet {

namespace {

// Width of gridGffMod's key column, which holds the field paths; applied at creation and after
// each refill.
constexpr int kFieldPathColumnWidth = 200;

// Hint of cbReplaceGff while ticked, set by the toggled handler in ConnectGffPane.
constexpr char kReplaceTickedHint[] =
    "If this file already exists in the override folder, overwrite it with a copy from "
    "orvandeldata before modifying it.";
// Hint of cbReplaceGff while cleared.
constexpr char kReplaceClearedHint[] =
    "If this file already exists in the override folder, apply the modifications to the "
    "existing file.";

// The list control keeps its entries in alphabetical order without regard to case;
// entries that differ only in case keep the order in which they came.
std::vector<std::string> SortedNoCase(std::vector<std::string> items) {
  std::stable_sort(items.begin(), items.end(), platform::AsciiNoCaseLess{});
  return items;
}

}  // namespace

// The grid of field changes has a side column of tool buttons. The edit and store buttons sit
// below it, and the inputs from CreateGffInputs come last.
QWidget* TMainForm::CreateGffPane() {
  QWidget* pane = NewPane(this, "paneGFF");
  QLabel* title = platform::MakeHeading(pane, "Label9", "GFF Modifications");
  lblGffHeading = platform::MakeLabel(pane, "lblGffHeading", "Modified fields in GFF file: ");
  gridGffMod =
      NewKeyValueGrid(pane, "gridGffMod", "Doubleclick to edit the selected Modifier in the list.");
  // Set here as well as in FillGffGrid, so the columns are sized before the first file is shown.
  SetKeyValueColumns(*gridGffMod, kFieldPathColumnWidth);

  // Named as the pane's warnings name it.
  btnNewField =
      NewImageButton(pane, "btnNewField", TButtonImage::NewFields,
                     "Manage new GFF fields: the modifiers for adding new fields to the GFF file.");
  btnInfo = NewImageButton(pane, "btnInfo", TButtonImage::Help,
                           "Show instructions pertinent to modifying GFF field values.");
  btnCompareGff = NewImageButton(
      pane, "btnCompareGff", TButtonImage::Compare,
      "Compare two variants of the same GFF file and build Modifiers from the differences.");
  btnMoveGffModUp = NewImageButton(pane, "btnMoveGffModUp", TButtonImage::Up,
                                   "Move the selected modifier up in list.");
  btnMoveGffModDown = NewImageButton(pane, "btnMoveGffModDown", TButtonImage::Down,
                                     "Move selected modifier down in list.");
  btnGffDelete =
      NewImageButton(pane, "btnGffDelete", TButtonImage::Delete, "Delete selected modification.");
  btnEditField =
      NewImageButton(pane, "btnEditField", TButtonImage::Edit, "Edit selected modifier.");
  btnStoreField =
      NewImageButton(pane, "btnStoreField", TButtonImage::Add, "Save modifier to list.");

  auto* side = new QVBoxLayout;
  // New-field, info and compare buttons sit at the top, the move pair in the middle, and delete at
  // the bottom, with stretches between them.
  for (QToolButton* button : {btnNewField, btnInfo, btnCompareGff}) side->addWidget(button);
  side->addStretch(1);
  for (QToolButton* button : {btnMoveGffModUp, btnMoveGffModDown}) side->addWidget(button);
  side->addStretch(1);
  side->addWidget(btnGffDelete);
  auto* list = new QHBoxLayout;
  list->addWidget(gridGffMod, 1);
  list->addLayout(side);
  auto* listButtons = new QHBoxLayout;
  listButtons->addStretch(1);
  listButtons->addWidget(btnEditField);
  listButtons->addWidget(btnStoreField);

  auto* column = new QVBoxLayout(pane);
  column->addWidget(title);
  column->addWidget(lblGffHeading);
  column->addLayout(list, 1);
  column->addLayout(listButtons);
  column->addWidget(CreateGffInputs(pane));
  return pane;
}

// The container holds the field and value group, the replace box and the destination row. Zero
// margins keep its contents aligned with the rest of the pane.
QWidget* TMainForm::CreateGffInputs(QWidget* pane) {
  auto* inputs = new QWidget(pane);
  auto* group = new QGroupBox(QStringLiteral(" Modify field value"), inputs);
  group->setObjectName(QStringLiteral("GroupBox1"));
  edGffField = NewEditableCombo(
      group, "edGffField", "Path, label and specifier to the GFF field that should be modified.");
  edGffField->setMinimumWidth(260);
  btnGffLoadFields = NewImageButton(group, "btnGffLoadFields", TButtonImage::Open,
                                    "Load field labels from file...");
  // A TDropDownCombo: ConnectGffPane gives it a drop-down hook that refills its token items each
  // time it opens.
  cbGffValue = NewEditableCombo<TDropDownCombo>(
      group, "cbGffValue",
      "The new value this field should have, either set directly or via a Token.");
  auto* fields = new QGridLayout(group);
  fields->addWidget(platform::MakeLabel(group, "lblGffField", "GFF Field:"), 0, 0);
  fields->addWidget(edGffField, 0, 1);
  fields->addWidget(btnGffLoadFields, 0, 2);
  fields->addWidget(platform::MakeLabel(group, "lblGffValue", "Value:"), 1, 0);
  fields->addWidget(cbGffValue, 1, 1);
  fields->setColumnStretch(1, 1);

  cbReplaceGff =
      new QCheckBox(QStringLiteral("Replace file if it already exists at destination"), inputs);
  cbReplaceGff->setObjectName(QStringLiteral("cbReplaceGff"));
  // This first hint stays only until the box is first toggled; from then on the toggled handler
  // sets one of the two constant hints.
  platform::SetHint(cbReplaceGff,
                    "If this file already exists at the destination, overwrite it with a copy from "
                    "orvandeldata before modifying it.");
  edGffDest = new QLineEdit(inputs);
  edGffDest->setObjectName(QStringLiteral("edGffDest"));
  platform::SetHint(
      edGffDest,
      "Set to 'override' to install into the override folder, or the relative path and name "
      "of an ERF/RIM format file to insert the GFF file into.");
  // Fills edGffDest only; nothing is written until btnGffDestSet is clicked.
  btnGetGffDest = NewImageButton(inputs, "btnGetGffDest", TButtonImage::Open,
                                 "Select ERF file to get the name of.");
  btnGffDestSet = new QPushButton(QStringLiteral("Set"), inputs);
  btnGffDestSet->setObjectName(QStringLiteral("btnGffDestSet"));
  platform::SetHint(
      btnGffDestSet,
      "Change the installation destination of this file. Please see the ReadMe if setting "
      "this to something other than 'override'.");
  auto* destination = new QHBoxLayout;
  destination->addWidget(platform::MakeLabel(inputs, "Label26", "Destination:"));
  destination->addWidget(edGffDest, 1);
  destination->addWidget(btnGetGffDest);
  destination->addWidget(btnGffDestSet);

  auto* column = new QVBoxLayout(inputs);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(group);
  column->addWidget(cbReplaceGff);
  column->addLayout(destination);
  return inputs;
}

void TMainForm::ConnectGffPane() {
  platform::Connect(btnStoreField, &QToolButton::clicked, this, [this] { btnStoreFieldClick(); });
  platform::Connect(btnEditField, &QToolButton::clicked, this, [this] { btnEditFieldClick(); });
  // A double-click in the list, like the edit button, loads the selected change into the inputs.
  WireListPane(*paneGFF, *gridGffMod, [this] { btnEditFieldClick(); });
  // Ties cbGffValue to btnStoreFieldClick, so its entry stores the typed field change as the store
  // button does.
  WireEntryBoxes(*paneGFF, {cbGffValue}, [this] { btnStoreFieldClick(); });
  platform::Connect(btnGffDelete, &QToolButton::clicked, this, [this] { btnGffDeleteClick(); });
  platform::Connect(btnNewField, &QToolButton::clicked, this, [this] { btnNewFieldClick(); });
  platform::Connect(btnInfo, &QToolButton::clicked, this, [this] { btnInfoClick(); });
  platform::Connect(btnCompareGff, &QToolButton::clicked, this, [this] { btnCompareGffClick(); });
  // The file is written on the user's click only; the hint follows every change.
  platform::Connect(cbReplaceGff, &QCheckBox::clicked, this,
                    [this](bool checked) { cbReplaceGffClick(checked); });
  // toggled also fires on setChecked from the program, as in LoadGffModifiers and the revert in
  // cbReplaceGffClick, so the hint stays right without a write.
  connect(cbReplaceGff, &QCheckBox::toggled, this, [this](bool checked) {
    platform::SetHint(cbReplaceGff, checked ? kReplaceTickedHint : kReplaceClearedHint);
  });
  platform::Connect(btnGetGffDest, &QToolButton::clicked, this, [this] { btnGetGffDestClick(); });
  platform::Connect(btnGffDestSet, &QPushButton::clicked, this, [this] { btnGffDestSetClick(); });
  platform::Connect(btnGffLoadFields, &QToolButton::clicked, this,
                    [this] { btnGffLoadFieldsClick(); });
  platform::Connect(btnMoveGffModUp, &QToolButton::clicked, this,
                    [this] { MoveSelectedGffRow(true); });
  platform::Connect(btnMoveGffModDown, &QToolButton::clicked, this,
                    [this] { MoveSelectedGffRow(false); });
  // The hook runs on every drop-down, so the tokens reflect the file at that moment.
  cbGffValue->SetOnDropDown([this] { cbGffValueDropDown(); });
}

void TMainForm::ResetGffPane() {
  // One empty row rather than none, so the delete command finds an empty key and stops.
  gridGffMod->SetRows({{"", ""}});
  edGffField->clear();
  edGffField->clearEditText();
  cbGffValue->clear();
  cbGffValue->clearEditText();
  // The field combo is now empty and marked as not loaded from any GFF file.
  MarkLoaded(*edGffField, false);
}

// All reads happen under one read scope. Loaded field paths survive only when FFieldPathSource
// names this same file. The value box is always emptied.
void TMainForm::LoadGffModifiers(const std::string& fileName) {
  TIniReadScope scope(*FChangesIni);
  lblGffHeading->setText(platform::ToQt("Modified fields in " + fileName + ": "));
  edGffDest->setText(platform::ToQt(ReadGffDestination(*FChangesIni, fileName)));
  cbGffValue->clear();
  cbGffValue->clearEditText();
  if (FFieldPathSource != fileName) {
    edGffField->clear();
    edGffField->clearEditText();
    MarkLoaded(*edGffField, false);
  }
  // Set by the program: the hint follows, nothing is written.
  cbReplaceGff->setChecked(FChangesIni->SectionExists(fileName) &&
                           FChangesIni->ReadBool(fileName, kReplaceFileKey, false));
  FillGffGrid();
}

void TMainForm::FillGffGrid() {
  // Rows come from changes.ini for the shown section, not from the grid's previous contents.
  platform::KeyValueList(*gridGffMod).ShowRows(GffModifierRows(*FChangesIni, FCurrentSection));
  SetKeyValueColumns(*gridGffMod, kFieldPathColumnWidth);
}

// The accessor matches keys without regard to case, so the row is found that way too.
void TMainForm::SelectGffRow(const std::string& key) {
  platform::KeyValueList(*gridGffMod).SelectKey(key, true);
}

// The path and value pass StorableText and StorableValue first, and a nullopt from either ends the
// command. An empty path or value also stores nothing, silently. Two checks then refuse a path:
// the reserved AddField key and any key name RefusedKeyName rejects. After storing, the grid is
// rebuilt and the stored key selected. The inputs are cleared and focus returns to the field box
// for the next entry.
void TMainForm::btnStoreFieldClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> typedPath =
      platform::StorableText(this, edGffField->currentText());
  if (!typedPath) return;
  const std::optional<std::string> typedValue =
      StorableValue(this, cbGffValue->currentText(), "Value:");
  if (!typedValue) return;
  const std::string& path = *typedPath;
  const std::string& value = *typedValue;
  if (path.empty() || value.empty()) return;
  // AddField entries are managed only by the new-field editor, so they cannot be stored as plain
  // field changes.
  if (IsAddFieldKey(path)) {
    ShowWarning(
        "\"AddField\" is a reserved keyword and cannot be used as a field label. If there "
        "actually is a field with that label you need to modify please let me know so I can "
        "change it.");
    return;
  }
  if (std::optional<std::string> refusal = RefusedKeyName(path)) {
    ShowWarning(*refusal);
    return;
  }
  StoreFieldChange(*FChangesIni, FCurrentSection, path, value);
  // Rebuilt rather than patched: a key stored in another case is the same key.
  FillGffGrid();
  SelectGffRow(path);
  edGffField->clearEditText();
  cbGffValue->clearEditText();
  edGffField->setFocus();
}

// Nothing is written here: the row's key and value go into the inputs, and storing them writes the
// same key again. An AddField row opens the new-field editor instead.
void TMainForm::btnEditFieldClick() {
  if (!FFileOpen) return;
  const int row = gridGffMod->Row();
  const std::string key(gridGffMod->Cell(0, row));
  if (IsAddFieldKey(key)) {
    btnNewFieldClick();
    return;
  }
  edGffField->setEditText(platform::ToQt(key));
  cbGffValue->setEditText(platform::ToQt(gridGffMod->Cell(1, row)));
}

// The empty placeholder row gives an empty key and ends the command. After deleting, the whole
// pane is reloaded, so the selection is not kept.
void TMainForm::btnGffDeleteClick() {
  if (!FFileOpen) return;
  const std::string key(gridGffMod->Cell(0, gridGffMod->Row()));
  if (key.empty()) return;
  // AddField rows are left to the new-field editor, which deletes them.
  if (IsAddFieldKey(key)) {
    ShowWarning(
        "New fields cannot be deleted here. Please use the \"Manage new GFF fields\" button to "
        "delete modifiers for adding new fields to a GFF file.");
    return;
  }
  if (AskYesNo("Are you sure you wish to delete the changes to the field \"" + key +
               "\"  for the gff file \"" + FCurrentSection + "\"?") !=
      platform::MessageAnswer::Yes) {
    return;
  }
  DeleteFieldChange(*FChangesIni, FCurrentSection, key);
  LoadGffModifiers(FCurrentSection);
}

// The editor is set up for top-level fields of the shown section: neither a sub-field nor inside a
// list. The grid is refilled after it closes, whether it closed normally or failed.
void TMainForm::btnNewFieldClick() {
  if (!FFileOpen) return;
  TFormNewGFF& editor = *FForms.FormNewGFF;
  editor.SetParentSection(FCurrentSection);
  editor.SetIsSubField(false);
  editor.SetParentIsList(false);
  editor.SetIniFile(FChangesIni.get());
  // The list shows the file again also when the editor failed.
  try {
    platform::RunModal(editor);
  } catch (...) {
    AfterNewFieldEditor();
    throw;
  }
  AfterNewFieldEditor();
}

// The selected key is read before the refill and selected again afterwards by key, since the
// editor may have moved rows.
void TMainForm::AfterNewFieldEditor() {
  const std::string selected(gridGffMod->Cell(0, gridGffMod->Row()));
  FillGffGrid();
  SelectGffRow(selected);
}

void TMainForm::btnInfoClick() { FForms.InfoForm->TogglePage(FForms.InfoForm->txtInfo); }

// Runs only on the user's click, since setChecked does not emit clicked. The revert below
// therefore triggers no second write, only the hint update through toggled.
void TMainForm::cbReplaceGffClick(bool checked) {
  if (!FFileOpen) return;
  try {
    StoreGffReplaceFile(*FChangesIni, FCurrentSection, checked);
  } catch (...) {
    // The box goes on showing what the file holds.
    cbReplaceGff->setChecked(!checked);
    throw;
  }
}

// A cancelled dialog puts kDefaultDestination into the box; a chosen file gives its bare file
// name. The destination is stored only by btnGffDestSetClick.
void TMainForm::btnGetGffDestClick() {
  if (!FFileOpen) return;
  OpenBox.mode = platform::FileDialogRequest::Mode::Open;
  OpenBox.filter =
      "ERF files (*.erf)|*.erf|MOD files (*.mod)|*.mod|SAV files (*.sav)|*.sav|HAK files "
      "(*.hak)|*.hak";
  OpenBox.defaultExtension = "erf";
  OpenBox.fileName.clear();
  OpenBox.title = "Select an ERF format file to get the name of...";
  OpenBox.fileMustExist = true;
  OpenBox.pathMustExist = true;
  const std::vector<std::string> chosen = platform::RunFileDialog(this, OpenBox);
  edGffDest->setText(
      platform::ToQt(chosen.empty() ? kDefaultDestination : BareFileName(chosen.front())));
  edGffDest->setFocus();
}

// A value StorableValue refuses is not stored, and the box keeps what was typed.
void TMainForm::btnGffDestSetClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> destination =
      StorableValue(this, edGffDest->text(), "Destination:");
  if (destination) StoreGffDestination(*FChangesIni, FCurrentSection, *destination);
}

// A GFF file found beside changes.ini for the shown section is used first. Only when there is none
// is the user asked for one. A cancelled or missing choice leaves the field paths unchanged.
void TMainForm::btnGffLoadFieldsClick() {
  if (!FFileOpen) return;
  std::optional<std::string> source = FindGffBesideIni(FChangesIni->FileName(), FCurrentSection);
  if (!source) {
    OpenBox.mode = platform::FileDialogRequest::Mode::Open;
    OpenBox.filter = "GFF format files (*.*)|*.*";
    OpenBox.defaultExtension.clear();
    OpenBox.fileName.clear();
    OpenBox.title = "Select a GFF format file to get the field labels from...";
    OpenBox.fileMustExist = true;
    OpenBox.pathMustExist = true;
    const std::vector<std::string> chosen = platform::RunFileDialog(this, OpenBox);
    if (chosen.empty() || !platform::FileExists(chosen.front())) return;
    source = chosen.front();
  }
  platform::HourglassCursor hourglass;
  TGFFFile file;
  // The caption names the file whose paths could not be read.
  platform::ReadNamingTheFile("The field paths of ", *source, [&] { file.LoadFromFile(*source); });
  // Named after the shown file, also when the paths came from a file of another name.
  FFieldPathSource = FCurrentSection;
  // Replaces every item, so paths from a file loaded earlier do not remain.
  ReplaceComboItems(*edGffField, SortedNoCase(FieldPathsOf(file)));
  MarkLoaded(*edGffField, true);
  edGffField->setFocus();
}

void TMainForm::MoveSelectedGffRow(bool up) {
  if (!FFileOpen) return;
  const int row = gridGffMod->Row();
  const int count = gridGffMod->RowCount();
  // Moving up from row 0 or down from the last row does nothing. For example, with 5 rows, row 4
  // cannot move down.
  if (up ? row <= 0 : row >= count - 1) return;
  TKeyValues rows;
  // The rows are handed over as the grid shows them, in order, so the move works on the displayed
  // order.
  for (int i = 0; i < count; ++i) rows.emplace_back(gridGffMod->Cell(0, i), gridGffMod->Cell(1, i));
  const int moved = MoveGffModifier(*FChangesIni, FCurrentSection, rows, row, up);
  // MoveGffModifier returns the moved row's new index; the pane is reloaded from the file and that
  // row selected.
  LoadGffModifiers(FCurrentSection);
  gridGffMod->SetRow(moved);
}

void TMainForm::cbGffValueDropDown() {
  if (!FFileOpen) return;
  platform::HourglassCursor hourglass;
  // The tokens are read from changes.ini at each drop-down, replacing the earlier items.
  ReplaceComboItems(*cbGffValue, GffValueTokens(*FChangesIni));
}

}  // namespace quennet
