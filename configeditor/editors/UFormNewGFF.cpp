/*
 * A Qt dialog that lists, adds, edits and deletes the add-field modifiers that the INI file keeps
 * under ParentSection. The left grid lists the keys of ParentSection, each with its modifier
 * section. The right group edits one modifier, whose section name is held in ModifierSection; an
 * empty name means nothing is being edited. New asks the shared label prompt for a fresh name, and
 * Edit loads the selected row through ReadNewField. Save turns the inputs into a TNewField, checks
 * it with CheckNewField, writes it with WriteNewField and then rebuilds the list. Sub-fields saves
 * first and then opens a nested copy of this dialog whose parent is the current modifier.
 */
#include "configeditor/editors/UFormNewGFF.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>
#include <numeric>

#include "configeditor/help/UInfoForm.h"
#include "configeditor/parts/UIcons.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/prompts/UModLabelForm.h"
#include "configeditor/rules/UChangesIniNames.h"
#include "configeditor/rules/UModifierSections.h"
#include "platform/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/Services.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/WindowPlacement.h"

namespace quennet {

namespace {

// Used both as the base window title and as the text of the large heading; SetCaption appends the
// parent and modifier sections to it.
constexpr char kCaption[] = "Add GFF Field";
// The list's columns: "Modifier", "Modifier Label", "Field Type", "Field Label".
// "ExoLocString" needs more than the 80 pixels the type column had on the old font.
constexpr int kFieldColumnWidths[] = {70, 120, 100, 110};

// Every pointer in the list must be non-null; the same flag goes to all of them.
void Enable(std::initializer_list<QWidget*> controls, bool enabled) {
  for (QWidget* control : controls) control->setEnabled(enabled);
}

// A cell the user never typed into has no item, for example a row just added by btnAddStrClick or
// the single row left by ResetLocalizedStrings, so it reads as an empty string instead of
// dereferencing null.
QString CellText(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

}  // namespace

// Builds the whole layout first, because ConnectHandlers, StartFresh and RefreshFieldList all use
// the widgets that CreateInputs creates; if no INI file is set yet, the list shows only its header
// and one blank row.
TFormNewGFF::TFormNewGFF(TNewLabelForm& labelPrompt, TInfoForm& infoWindow, QWidget* parent)
    : QDialog(parent), FLabelPrompt(labelPrompt), FInfoWindow(infoWindow) {
  setObjectName(QStringLiteral("TFormNewGFF"));
  setWindowTitle(QString::fromLatin1(kCaption));
  setMinimumSize(787, 460);
  setSizeGripEnabled(true);

  auto* title = platform::MakeLabel(this, "Label9", kCaption);
  QFont large = title->font();
  large.setPointSize(large.pointSize() + 6);
  large.setBold(true);
  title->setFont(large);

  gridFields = new platform::StringGrid(this);
  gridFields->setObjectName(QStringLiteral("gridFields"));
  gridFields->SetColCount(4);
  // One fixed header row plus one body row, so the grid always has a row for Row() and Cell() to
  // address.
  gridFields->SetRowCount(2);
  gridFields->SetFixedRows(1);
  gridFields->SetFixedCols(0);
  gridFields->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Room for the designed columns inside the frame and the vertical scroll bar; longer
  // texts widen their columns, and a horizontal scroll bar then reaches the rest.
  gridFields->setMinimumWidth(
      std::accumulate(std::begin(kFieldColumnWidths), std::end(kFieldColumnWidths), 0) +
      2 * gridFields->frameWidth() +
      gridFields->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridFields));
  btnNew = platform::Hinted(
      platform::MakeImageButton(this, "btnNew", ButtonImage(TButtonImage::Add)), "Add a new field");
  btnEdit =
      platform::Hinted(platform::MakeImageButton(this, "btnEdit", ButtonImage(TButtonImage::Edit)),
                       "Edit selected field data");
  btnDelete = platform::Hinted(
      platform::MakeImageButton(this, "btnDelete", ButtonImage(TButtonImage::Delete)),
      "Delete selected field");
  btnNewFieldInfo = platform::Hinted(
      platform::MakeImageButton(this, "btnNewFieldInfo", ButtonImage(TButtonImage::Help)), nullptr);
  btnSave = platform::Hinted(platform::MakeButton(this, "btnSave", "&Save"),
                             "Save changes to this field.");
  btnOK = platform::Hinted(platform::MakeButton(this, "btnOK", "Close"), nullptr);

  auto* listButtons = new QHBoxLayout;
  for (QPushButton* button : {btnNew, btnEdit, btnDelete, btnNewFieldInfo})
    listButtons->addWidget(button);
  listButtons->addStretch(1);
  auto* list = new QVBoxLayout;
  list->addWidget(platform::MakeLabel(this, "lblFields", "New fields:"));
  list->addWidget(gridFields, 1);
  list->addLayout(listButtons);
  auto* body = new QHBoxLayout;
  body->addLayout(list, 1);
  body->addWidget(CreateInputs());
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(btnSave);
  closeRow->addWidget(btnOK);
  auto* column = new QVBoxLayout(this);
  column->addWidget(title);
  column->addLayout(body, 1);
  column->addLayout(closeRow);
  // Enter in a box must not press the button that last had the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

  ConnectHandlers();
  StartFresh();
  RefreshFieldList(-1);
  // RefreshFieldList always enables Edit, so it is switched off again here until the next refresh
  // when the dialog is shown.
  btnEdit->setEnabled(false);
}

// Creates every input member of the editing group; it must run before any code that enables,
// clears or reads those members.
QWidget* TFormNewGFF::CreateInputs() {
  auto* group = new QGroupBox(QStringLiteral(" New Field Data "), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  lblType = platform::MakeLabel(group, "lblType", "Field Type:");
  cbFieldType = new QComboBox(group);
  cbFieldType->setObjectName(QStringLiteral("cbFieldType"));
  // The item texts are the type names that SelectFieldType matches exactly and that
  // cbFieldTypeChange and Inputs read back through currentText.
  for (const char* word : kFieldTypeWords) cbFieldType->addItem(QString::fromLatin1(word));
  platform::SetHint(cbFieldType, "Data type of new field.");
  lblLabel = platform::MakeLabel(group, "lblLabel", "Label:");
  edLabel =
      platform::Hinted(platform::MakeEdit(group, "edLabel"), "Field label for the new field.");
  lblPath = platform::MakeLabel(group, "lblPath", "Path:");
  edPath = platform::Hinted(
      platform::MakeEdit(group, "edPath"),
      "Position in the GFF field tree to add new field. Each level is separated by a "
      "\\ character.");
  lblValue = platform::MakeLabel(group, "lblValue", "Value:");
  edValue = platform::Hinted(
      platform::MakeEdit(group, "edValue"),
      "The value that the new field should hold. It must fit within the selected field data type.");
  lblStrRef = platform::MakeLabel(group, "lblStrRef", "StrRef:");
  edStrRef = platform::Hinted(platform::MakeEdit(group, "edStrRef"),
                              "StrRef into dialog.tlk for this ExoLocString.");
  lblTypeId = platform::MakeLabel(group, "lblTypeId", "Type ID:");
  edTypeId = platform::Hinted(platform::MakeEdit(group, "edTypeId"),
                              "Type ID value the new Struct should have set.");
  lblLocStr1 = platform::MakeLabel(group, "lblLocStr1", "Localized ");
  lblLocStr2 = platform::MakeLabel(group, "lblLocStr2", "strings:");
  // Starts with one row of LanguageId and Text; ResetLocalizedStrings always brings it back to one
  // empty row.
  gridLocStr = new QTableWidget(1, 2, group);
  gridLocStr->setObjectName(QStringLiteral("gridLocStr"));
  gridLocStr->setHorizontalHeaderLabels({QStringLiteral("LanguageId"), QStringLiteral("Text")});
  gridLocStr->verticalHeader()->hide();
  gridLocStr->setColumnWidth(0, 80);
  gridLocStr->setColumnWidth(1, 186);
  // The text column takes the rest of the view, inside its scroll bar.
  gridLocStr->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  gridLocStr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridLocStr->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridLocStr->setSelectionMode(QAbstractItemView::SingleSelection);
  gridLocStr->setMinimumHeight(90);
  platform::UseGridKeys(*gridLocStr);
  platform::SetHint(gridLocStr, "List of Language IDs and their associated localized strings.");
  btnAddStr = platform::Hinted(platform::MakeButton(group, "btnAddStr", "Add >>"),
                               "Add a new localized string row.");
  btnDelStr = platform::Hinted(
      platform::MakeImageButton(group, "btnDelStr", ButtonImage(TButtonImage::Delete)),
      "Delete selected localized string");
  lblMemToken = platform::MakeLabel(group, "lblMemToken", "Index token:");
  edMemToken =
      platform::Hinted(platform::MakeEdit(group, "edMemToken"),
                       "2DAMEMORY token to store the Index in the LIST of the new STRUCT. Leave "
                       "blank if not needed");
  lblPathToken = platform::MakeLabel(group, "lblPathToken", "Path token:");
  edPathToken =
      platform::Hinted(platform::MakeEdit(group, "edPathToken"),
                       "2DAMEMORY token to store the full path+name of this field in. Leave blank "
                       "if not needed.");
  lblSubFields = platform::MakeLabel(group, "lblSubFields", "Sub-fields:");
  btnAddField = platform::Hinted(platform::MakeButton(group, "btnAddField", "Edit..."),
                                 "Edit sub-fields below this field.");

  auto* localized = new QVBoxLayout;
  localized->addWidget(lblLocStr1);
  localized->addWidget(lblLocStr2);
  localized->addWidget(btnAddStr);
  localized->addWidget(btnDelStr);
  localized->addStretch(1);
  auto* grid = new QGridLayout(group);
  int row = 0;
  // Puts a label in column 0 and its input in column 1, then moves to the next row; the
  // localized-strings block is placed by hand because its left cell is a layout, not a label.
  auto addRow = [&](QLabel* label, QWidget* input) {
    grid->addWidget(label, row, 0);
    grid->addWidget(input, row, 1);
    ++row;
  };
  addRow(lblType, cbFieldType);
  addRow(lblLabel, edLabel);
  addRow(lblPath, edPath);
  addRow(lblValue, edValue);
  addRow(lblStrRef, edStrRef);
  addRow(lblTypeId, edTypeId);
  grid->addLayout(localized, row, 0);
  grid->addWidget(gridLocStr, row, 1);
  ++row;
  addRow(lblMemToken, edMemToken);
  addRow(lblPathToken, edPathToken);
  addRow(lblSubFields, btnAddField);
  grid->setColumnStretch(1, 1);
  group->setMinimumWidth(340);
  return group;
}

// A double click in the field list does the same as Edit; Close only accepts the dialog and does
// not save pending inputs.
void TFormNewGFF::ConnectHandlers() {
  platform::Connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
  platform::Connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
  platform::Connect(gridFields, &QAbstractItemView::doubleClicked, this,
                    [this] { btnEditClick(); });
  platform::Connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  platform::Connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
  platform::Connect(btnAddField, &QPushButton::clicked, this, [this] { btnAddFieldClick(); });
  // activated fires only when the user picks an item, so the setCurrentIndex calls in ResetInputs
  // and SelectFieldType never reach cbFieldTypeChange and never wipe inputs that LoadField has
  // just filled.
  platform::Connect(cbFieldType, &QComboBox::activated, this, [this] { cbFieldTypeChange(); });
  platform::Connect(btnAddStr, &QPushButton::clicked, this, [this] { btnAddStrClick(); });
  platform::Connect(btnDelStr, &QPushButton::clicked, this, [this] { btnDelStrClick(); });
  platform::Connect(btnNewFieldInfo, &QPushButton::clicked, this,
                    [this] { btnNewFieldInfoClick(); });
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Only a show requested by code resets the editor; a spontaneous show, such as restoring from
// minimized, keeps the user's unsaved inputs.
void TFormNewGFF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) platform::RunGuarded([this] { FormShow(); });
}

// Each time the dialog is opened it starts with no modifier selected and the list reread from the
// file.
void TFormNewGFF::FormShow() {
  StartFresh();
  RefreshFieldList(-1);
  SetCaption();
}

// With ParentSection "a" and nothing being edited, the title reads "Add GFF Field [a / ]".
void TFormNewGFF::SetCaption() {
  setWindowTitle(
      platform::ToQt(std::string(kCaption) + " [" + ParentSection + " / " + ModifierSection + "]"));
}

// Row 0 is the header; each later row holds the key, its value (the modifier section's name), and
// that section's FieldType and Label.
void TFormNewGFF::RefreshFieldList(int row) {
  std::vector<std::vector<std::string>> rows = {
      {"Modifier", "Modifier Label", "Field Type", "Field Label"}};
  if (IniFile != nullptr) {
    TIniReadScope scope(*IniFile);
    for (const std::string& key : IniFile->ReadSection(ParentSection)) {
      const std::string section = IniFile->ReadString(ParentSection, key, "");
      // Keys with an empty value and keys that IsAddFieldKey rejects are left out of the list.
      if (section.empty() || !IsAddFieldKey(key)) continue;
      rows.push_back({key, section, IniFile->ReadString(section, "FieldType", ""),
                      IniFile->ReadString(section, "Label", "")});
    }
  }
  // With no matching keys, one blank row is added, so Cell(0, row) reads "": btnDeleteClick then
  // returns early and btnEditClick sets an empty ModifierSection.
  if (rows.size() == 1) rows.push_back({"", "", "", ""});
  gridFields->SetRows(std::move(rows));
  int column = 0;
  // Each column gets at least its designed width from kFieldColumnWidths, in column order.
  for (int width : kFieldColumnWidths) FitColumn(*gridFields, column++, width);
  btnEdit->setEnabled(true);
  // A row of -1 keeps whatever selection SetRows leaves; SaveField passes the row that was current
  // before the write.
  if (row >= 0) gridFields->SetRow(row);
}

// Clearing ModifierSection means no modifier is being edited; type, value and Save stay disabled
// until New or Edit turns them back on.
void TFormNewGFF::StartFresh() {
  ModifierSection.clear();
  ResetInputs();
  Enable({lblType, cbFieldType, lblValue, edValue, btnSave}, false);
}

// Empties every input and disables all type-dependent ones; value is enabled here, but StartFresh
// disables it again afterwards.
void TFormNewGFF::ResetInputs() {
  for (QLineEdit* edit : {edLabel, edPath, edValue, edStrRef, edTypeId, edMemToken, edPathToken})
    edit->clear();
  ResetLocalizedStrings();
  Enable({lblLabel, edLabel, lblPath, edPath, lblStrRef, edStrRef, lblTypeId, edTypeId, lblLocStr1,
          lblLocStr2, gridLocStr, btnAddStr, btnDelStr, lblMemToken, edMemToken, lblSubFields,
          btnAddField},
         false);
  Enable({lblValue, edValue}, true);
  // Under a list parent every new field is a Struct, so the type is set and locked; otherwise no
  // type is selected and currentText is empty.
  if (ParentIsList) {
    SelectFieldType("Struct");
    Enable({cbFieldType}, false);
  } else {
    cbFieldType->setCurrentIndex(-1);
  }
}

void TFormNewGFF::ResetLocalizedStrings() {
  gridLocStr->clearContents();
  gridLocStr->setRowCount(1);
}

// The type box is enabled unless the parent is a list; an unknown type returns after that, leaving
// the other inputs as ResetInputs left them.
void TFormNewGFF::ApplyTypeControls(const std::string& type) {
  Enable({lblType, cbFieldType}, !ParentIsList);
  const TFieldKind kind = KindOfType(type);
  if (kind == TFieldKind::None) return;
  // Label is always enabled and path only for a top-level field; for example, an Int sub-field
  // enables label and value but not path.
  EnableValueInputs(true, !IsSubField, kind == TFieldKind::Value);
  const bool localized = kind == TFieldKind::LocString;
  const bool container = kind == TFieldKind::Struct || kind == TFieldKind::List;
  Enable({lblStrRef, edStrRef, lblLocStr1, lblLocStr2, gridLocStr, btnAddStr, btnDelStr},
         localized);
  Enable({lblTypeId, edTypeId}, kind == TFieldKind::Struct);
  Enable({lblSubFields, btnAddField}, container);
  // The index token applies only to a Struct, and only when HasIndexToken accepts the current
  // place.
  Enable({lblMemToken, edMemToken}, kind == TFieldKind::Struct && HasIndexToken(Place()));
}

void TFormNewGFF::EnableValueInputs(bool label, bool path, bool value) {
  Enable({lblLabel, edLabel}, label);
  Enable({lblPath, edPath}, path);
  Enable({lblValue, edValue}, value);
}

// A name that is not in the list leaves the current selection unchanged.
void TFormNewGFF::SelectFieldType(const std::string& type) {
  const int index = cbFieldType->findText(platform::ToQt(type), Qt::MatchExactly);
  if (index >= 0) cbFieldType->setCurrentIndex(index);
}

// The shared prompt is cleared and retitled on every use; a cancel or an empty label returns with
// nothing changed.
void TFormNewGFF::btnNewClick() {
  if (IniFile == nullptr) return;
  TNewLabelForm& prompt = FLabelPrompt;
  prompt.edModLabel->clear();
  prompt.lblTitle->setText(QStringLiteral("New Modifier Label"));
  prompt.setWindowTitle(QStringLiteral("Add GFF Field - Specify Modifier Label"));
  if (platform::RunModal(prompt, *this) != QDialog::Accepted) return;
  const std::string label = prompt.GetLabel();
  if (label.empty()) return;
  // RefusedSectionName yields a message when the name cannot be used, and that message is shown as
  // it stands.
  if (std::optional<std::string> refusal = RefusedSectionName(label)) {
    platform::ShowWarning(this, *refusal);
    return;
  }
  // Also a name that no section holds yet: the parent, a fixed section, a listed file
  // or a label in use; the delete of a clashing modifier would erase what it names.
  if (IsModifierLabelInUse(*IniFile, label) || platform::SameTextAscii(label, ParentSection)) {
    platform::ShowWarning(this, kLabelNotUnique);
    return;
  }
  // The section is only named here; nothing reaches the file until SaveField writes it.
  ModifierSection = label;
  ResetInputs();
  lblType->setEnabled(true);
  // With a list parent the locked box will never emit activated, so the Struct controls are
  // applied directly; otherwise the user must pick a type, and cbFieldTypeChange enables the rest.
  if (ParentIsList) {
    ApplyTypeControls("Struct");
  } else {
    cbFieldType->setEnabled(true);
    cbFieldType->setFocus();
  }
  btnSave->setEnabled(true);
  SetCaption();
}

// Column 1 holds the modifier section's name; Save is enabled before loading, so it stays enabled
// even when the load warns and returns.
void TFormNewGFF::btnEditClick() {
  btnSave->setEnabled(true);
  ModifierSection = gridFields->Cell(1, gridFields->Row());
  SetCaption();
  LoadField();
}

// An empty type shows a warning and leaves all inputs untouched; a type that is present but
// unknown shows its warning only after the inputs were reset.
void TFormNewGFF::LoadField() {
  if (IniFile == nullptr) return;
  const TNewField field = ReadNewField(*IniFile, Place());
  if (field.type.empty()) {
    platform::ShowWarning(
        this,
        "Unable to load field type data! Something is probably wrong with the data format in "
        "changes.ini...");
    return;
  }
  ResetInputs();
  // Applied before the kind check so that, even for a bad type, the type box is enabled for a
  // non-list parent and the user can choose a valid one.
  ApplyTypeControls(field.type);
  if (KindOfType(field.type) == TFieldKind::None) {
    platform::ShowWarning(this, "Invalid Field Type data \"" + field.type +
                                    "\" encountered! Not a valid field type!");
    return;
  }
  SelectFieldType(field.type);
  edLabel->setText(platform::ToQt(field.label));
  edPath->setText(platform::ToQt(field.path));
  edValue->setText(platform::ToQt(field.value));
  edStrRef->setText(platform::ToQt(field.strRef));
  edTypeId->setText(platform::ToQt(field.typeId));
  edMemToken->setText(platform::ToQt(field.indexToken));
  edPathToken->setText(platform::ToQt(field.pathToken));
  // With no stored strings the grid keeps the single empty row from ResetInputs; otherwise it gets
  // exactly one row for each stored pair.
  if (!field.localized.empty()) gridLocStr->setRowCount(static_cast<int>(field.localized.size()));
  for (size_t i = 0; i < field.localized.size(); ++i) {
    const int row = static_cast<int>(i);
    gridLocStr->setItem(row, 0, new QTableWidgetItem(platform::ToQt(field.localized[i].first)));
    gridLocStr->setItem(row, 1, new QTableWidgetItem(platform::ToQt(field.localized[i].second)));
  }
}

// Picking a type empties the type-specific inputs and the localized strings but keeps both
// 2DAMEMORY tokens.
void TFormNewGFF::cbFieldTypeChange() {
  const std::string type = platform::FromQt(cbFieldType->currentText());
  if (type.empty()) return;
  for (QLineEdit* edit : {edLabel, edPath, edValue, edStrRef, edTypeId}) edit->clear();
  ResetLocalizedStrings();
  ApplyTypeControls(type);
}

// Appends an empty row at the end and moves to its LanguageId cell; its cells stay item-less until
// typed into.
void TFormNewGFF::btnAddStrClick() {
  const int row = gridLocStr->rowCount();
  gridLocStr->insertRow(row);
  gridLocStr->setCurrentCell(row, 0);
}

void TFormNewGFF::btnDelStrClick() {
  // The grid keeps at least one row: the last one is emptied instead.
  if (gridLocStr->rowCount() <= 1) {
    ResetLocalizedStrings();
  } else {
    // With no current row, currentRow() is -1, so row 0 is removed.
    gridLocStr->removeRow(std::max(gridLocStr->currentRow(), 0));
  }
  gridLocStr->setCurrentCell(0, 0);
}

void TFormNewGFF::btnSaveClick() { SaveField(); }

// Returns true once the write has run, even if WriteNewField reported problems; it returns false
// on a missing file, an input that cannot be stored, or a failed check, and btnAddFieldClick
// relies on this.
bool TFormNewGFF::SaveField() {
  if (IniFile == nullptr) return false;
  const TNewFieldPlace place = Place();
  const std::optional<TNewField> typed = Inputs();
  if (!typed) return false;
  const TNewField& field = *typed;
  if (std::optional<TNewFieldProblem> problem = CheckNewField(*IniFile, place, field)) {
    platform::ShowWarning(this, problem->warning);
    FocusInput(problem->input);
    return false;
  }
  // Taken before the write so that RefreshFieldList can select the same row index in the rebuilt
  // list.
  const int row = gridFields->Row();
  for (const TNewFieldProblem& problem : WriteNewField(*IniFile, place, field)) {
    platform::ShowWarning(this, problem.warning);
    FocusInput(problem.input);
  }
  RefreshFieldList(row);
  return true;
}

// Bundles the dialog state that decides where a field lives; the same value is passed to reading,
// checking and writing.
TNewFieldPlace TFormNewGFF::Place() const {
  return {ParentSection, ModifierSection, IsSubField, ParentIsList};
}

// Reads every input, whether enabled or not, and the first text that StorableValue refuses aborts
// the whole conversion.
std::optional<TNewField> TFormNewGFF::Inputs() {
  TNewField field;
  field.type = platform::FromQt(cbFieldType->currentText());
  // Each typed text as the file stores it; the first that it cannot stops the save.
  const std::tuple<QLineEdit*, QLabel*, std::string*> edits[] = {
      {edLabel, lblLabel, &field.label},
      {edPath, lblPath, &field.path},
      {edValue, lblValue, &field.value},
      {edStrRef, lblStrRef, &field.strRef},
      {edTypeId, lblTypeId, &field.typeId},
      {edMemToken, lblMemToken, &field.indexToken},
      {edPathToken, lblPathToken, &field.pathToken}};
  for (const auto& [edit, label, text] : edits) {
    std::optional<std::string> stored =
        StorableValue(this, edit->text(), platform::FromQt(label->text()));
    if (!stored) return std::nullopt;
    *text = std::move(*stored);
  }
  // Every row goes in, empty ones too; a cell without an item reads as an empty string.
  for (int row = 0; row < gridLocStr->rowCount(); ++row) {
    std::optional<std::string> id = platform::StorableText(this, CellText(gridLocStr, row, 0));
    if (!id) return std::nullopt;
    std::optional<std::string> text =
        StorableValue(this, CellText(gridLocStr, row, 1), "Localized strings:");
    if (!text) return std::nullopt;
    field.localized.emplace_back(std::move(*id), std::move(*text));
  }
  return field;
}

// Maps the input named by a problem to its widget; TNewFieldInput::None and disabled widgets get
// no focus, and a path token is also fully selected so it can be retyped.
void TFormNewGFF::FocusInput(TNewFieldInput input) {
  QWidget* target = nullptr;
  switch (input) {
    case TNewFieldInput::Type:
      target = cbFieldType;
      break;
    case TNewFieldInput::Label:
      target = edLabel;
      break;
    case TNewFieldInput::Value:
      target = edValue;
      break;
    case TNewFieldInput::StrRef:
      target = edStrRef;
      break;
    case TNewFieldInput::TypeId:
      target = edTypeId;
      break;
    case TNewFieldInput::IndexToken:
      target = edMemToken;
      break;
    case TNewFieldInput::PathToken:
      target = edPathToken;
      edPathToken->selectAll();
      break;
    case TNewFieldInput::None:
      break;
  }
  if (target != nullptr && target->isEnabled()) target->setFocus();
}

// Column 0 holds the key in ParentSection and column 1 the modifier section; the blank placeholder
// row has an empty key, so nothing is deleted.
void TFormNewGFF::btnDeleteClick() {
  if (IniFile == nullptr) return;
  const int row = gridFields->Row();
  const std::string key(gridFields->Cell(0, row));
  const std::string section(gridFields->Cell(1, row));
  if (key.empty()) return;
  if (platform::AskYesNo(this, "Are you sure you wish to remove the selected Field modifier \"" +
                                   section + "\"?") != platform::MessageAnswer::Yes)
    return;
  // Returns the names of the sections it removed; these are compared case-insensitively against
  // the one being edited.
  const std::vector<std::string> deleted =
      DeleteNewFieldModifier(*IniFile, ParentSection, key, section);
  RefreshFieldList(-1);
  const bool editedGone = std::any_of(
      deleted.begin(), deleted.end(),
      [this](const std::string& gone) { return platform::SameTextAscii(gone, ModifierSection); });
  // If the edited section was removed, the editor is reset so that Save cannot write that section
  // back.
  if (editedGone) {
    StartFresh();
    SetCaption();
  }
}

// Saving first makes sure the current modifier exists in the file before sub-fields are added
// under it; a failed save opens nothing.
void TFormNewGFF::btnAddFieldClick() {
  if (!SaveField()) return;
  // A dialog of its own for each use, freed when it closes, also after a failure.
  auto nested = std::make_unique<TFormNewGFF>(FLabelPrompt, FInfoWindow, this);
  // The nested dialog lists the sub-fields of this modifier, hides the path for sub-fields, and
  // forces Struct when this field is a List.
  nested->SetParentSection(ModifierSection);
  nested->SetIsSubField(true);
  nested->SetIniFile(IniFile);
  nested->SetParentIsList(cbFieldType->currentText() == QStringLiteral("List"));
  platform::PlaceFrameWhenShown(*nested, pos() + QPoint(10, 10));  // both by their frames
  // The unique_ptr frees the nested dialog when RunModal returns, whatever its result; it shares
  // this dialog's label prompt and info window.
  platform::RunModal(*nested);
}

// Shows or hides the GFF help page on the shared info window.
void TFormNewGFF::btnNewFieldInfoClick() { FInfoWindow.TogglePage(FInfoWindow.txtGFFInfo); }

}  // namespace quennet
