// The soundset side of the main window: the pane of one soundset file (paneSSF), whose
// section in changes.ini gives a new StrRef or token per sound entry, and the kind of
// the file's "[SSFList]" key. What the commands decide about the file lives in
// rules/USsfSections.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "configeditor/mainwindow/UMainForm.h"
#include "configeditor/parts/UDropDownCombo.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/USsfSections.h"
#include "configeditor/rules/UValueTokens.h"
#include "platform/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/KeyValueList.h"
#include "platform/ui/StringGrid.h"

namespace quennet {

namespace {

// Builds and drives the soundset pane for one SSF file, whose section is FCurrentSection. The
// grid's fixed first row is a header, and each row below it holds an entry name and its StrRef or
// token. Add and Delete write through StoreSoundEntry and DeleteSoundEntry and then reload with
// LoadSsfGrid. ShowSsfFile sets the heading, reloads, clears the inputs and sets the replace box
// from the file's "[SSFList]" kind. Toggling that box rewrites the kind through SwitchSsfKind. The
// value box's drop-down is refilled with tokens from the changes file each time it opens.
constexpr int kEntryColumnWidth = 200;

}  // namespace

QWidget* TMainForm::CreateSsfPane() {
  QWidget* pane = NewPane(this, "paneSSF");
  QLabel* title = platform::MakeHeading(pane, "lblSSFTitle", "SSF Soundset files");
  lblSSFHeading = platform::MakeLabel(pane, "lblSSFHeading", "Modified sound entries in file: ");
  gridSSF =
      NewKeyValueGrid(pane, "gridSSF", "Doubleclick to edit the selected modifier in the list.");
  // Two rows: the fixed header row plus one data row.
  gridSSF->SetRowCount(2);
  gridSSF->SetFixedRows(1);
  SetKeyValueColumns(*gridSSF, kEntryColumnWidth);

  btnDelSSF = NewImageButton(pane, "btnDelSSF", TButtonImage::Delete,
                             "Delete selected Soundset entry modifier.");
  btnEditSSF =
      NewImageButton(pane, "btnEditSSF", TButtonImage::Edit, "Modify selected entry modifier.");
  btnAddSSF =
      NewImageButton(pane, "btnAddSSF", TButtonImage::Add, "Add this entry modifier to the list.");
  // Without focus, clicking these buttons leaves keyboard focus where it was.
  for (QToolButton* button : {btnDelSSF, btnEditSSF, btnAddSSF})
    button->setFocusPolicy(Qt::NoFocus);

  auto* side = new QVBoxLayout;
  side->addWidget(btnDelSSF);
  side->addStretch(1);
  auto* list = new QHBoxLayout;
  list->addWidget(gridSSF, 1);
  list->addLayout(side);
  auto* listButtons = new QHBoxLayout;
  listButtons->addStretch(1);
  listButtons->addWidget(btnEditSSF);
  listButtons->addWidget(btnAddSSF);

  auto* column = new QVBoxLayout(pane);
  column->addWidget(title);
  column->addWidget(lblSSFHeading);
  column->addLayout(list, 1);
  column->addLayout(listButtons);
  column->addWidget(CreateSsfInputs(pane));
  // Tab runs from the grid to the value box, then the entry box, then the replace box, even though
  // the entry box is laid out first.
  setTabOrder(gridSSF, cbSSFValue);
  setTabOrder(cbSSFValue, cbSSFEntry);
  setTabOrder(cbSSFEntry, chSSFReplace);
  return pane;
}

QWidget* TMainForm::CreateSsfInputs(QWidget* pane) {
  auto* inputs = new QWidget(pane);
  auto* group = new QGroupBox(QStringLiteral(" Modify field value"), inputs);
  group->setObjectName(QStringLiteral("grpSSFValue"));
  cbSSFEntry = new QComboBox(group);
  cbSSFEntry->setObjectName(QStringLiteral("cbSSFEntry"));
  cbSSFEntry->setEditable(false);
  for (const char* name : kSsfEntryNames) cbSSFEntry->addItem(QString::fromLatin1(name));
  // With no item selected, the non-editable box's current text is empty, so Add refuses until an
  // entry is chosen.
  cbSSFEntry->setCurrentIndex(-1);
  cbSSFEntry->setMinimumWidth(160);
  platform::SetHint(cbSSFEntry, "The sound entry slot that should be modified.");
  cbSSFValue = NewEditableCombo<TDropDownCombo>(
      group, "cbSSFValue", "StrRef into dialog.tlk where the new sound is defined.");
  auto* fields = new QGridLayout(group);
  fields->addWidget(platform::MakeLabel(group, "lblSSFEntry", "SSF Entry:"), 0, 0);
  fields->addWidget(cbSSFEntry, 0, 1);
  fields->addWidget(platform::MakeLabel(group, "lblSSFValue", "StrRef:"), 1, 0);
  fields->addWidget(cbSSFValue, 1, 1);
  fields->setColumnStretch(1, 1);

  chSSFReplace =
      new QCheckBox(QStringLiteral("Replace file if it already exists in Override"), inputs);
  chSSFReplace->setObjectName(QStringLiteral("chSSFReplace"));
  platform::SetHint(
      chSSFReplace,
      "If this file already exists in the override folder, overwrite it with a copy from "
      "orvandeldata before modifying it.");

  auto* column = new QVBoxLayout(inputs);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(group);
  column->addWidget(chSSFReplace);
  return inputs;
}

void TMainForm::ConnectSsfPane() {
  platform::Connect(btnAddSSF, &QToolButton::clicked, this, [this] { btnAddSSFClick(); });
  platform::Connect(btnEditSSF, &QToolButton::clicked, this, [this] { btnEditSSFClick(); });
  WireListPane(*paneSSF, *gridSSF, [this] { btnEditSSFClick(); });
  WireEntryBoxes(*paneSSF, {cbSSFValue}, [this] { btnAddSSFClick(); });
  platform::Connect(btnDelSSF, &QToolButton::clicked, this, [this] { btnDelSSFClick(); });
  // Runs also when the program sets the box: showing a file whose key has the box's
  // kind then writes nothing.
  platform::Connect(chSSFReplace, &QCheckBox::toggled, this, [this] { chSSFReplaceClick(); });
  cbSSFValue->SetOnDropDown([this] { cbSSFValueDropDown(); });
}

// The grid is read from FCurrentSection, not from fileName, so the section must already be set
// before this is called.
void TMainForm::ShowSsfFile(const std::string& fileName) {
  TIniReadScope scope(*FChangesIni);
  lblSSFHeading->setText(platform::ToQt("Modified sound entries in file " + fileName + ": "));
  LoadSsfGrid();
  cbSSFEntry->setCurrentIndex(-1);
  cbSSFValue->clear();
  cbSSFValue->clearEditText();
  // When the file has no kind in the list, the box keeps its previous state.
  if (std::optional<bool> replace = SsfListKind(*FChangesIni, fileName))
    chSSFReplace->setChecked(*replace);
}

void TMainForm::LoadSsfGrid() {
  TIniReadScope scope(*FChangesIni);
  gridSSF->SetCell(0, 0, "Sound Entry");
  gridSSF->SetCell(1, 0, "StrRef in dialog.tlk");
  platform::KeyValueList(*gridSSF).ShowRows(SoundEntryRows(*FChangesIni, FCurrentSection));
  SetKeyValueColumns(*gridSSF, kEntryColumnWidth);
}

// The row is found by exact comparison of column 0 with the chosen entry text, starting below the
// header row.
void TMainForm::btnAddSSFClick() {
  if (!FFileOpen) return;
  const std::string entry = platform::FromQt(cbSSFEntry->currentText());
  const std::optional<std::string> typedValue =
      StorableValue(this, cbSSFValue->currentText(), "StrRef:");
  if (!typedValue) return;
  const std::string& value = *typedValue;
  if (entry.empty() || value.empty()) return;
  StoreSoundEntry(*FChangesIni, FCurrentSection, entry, value);
  LoadSsfGrid();
  gridSSF->setFocus();
  for (int row = gridSSF->FixedRows(); row < gridSSF->RowCount(); ++row) {
    if (gridSSF->Cell(0, row) == entry) {
      gridSSF->SetRow(row);
      break;
    }
  }
  // Both inputs are cleared after a successful add.
  cbSSFEntry->setCurrentIndex(-1);
  cbSSFValue->clearEditText();
}

// Matches the row's entry against the list items case-insensitively in ASCII and stops at the
// first match. No match leaves index -1, which clears the entry box.
void TMainForm::btnEditSSFClick() {
  if (!FFileOpen) return;
  const int row = gridSSF->Row();
  const std::string entry(gridSSF->Cell(0, row));
  int match = -1;
  for (int i = 0; i < cbSSFEntry->count() && match < 0; ++i) {
    if (platform::SameTextAscii(platform::FromQt(cbSSFEntry->itemText(i)), entry)) match = i;
  }
  cbSSFEntry->setCurrentIndex(match);
  cbSSFValue->setEditText(platform::ToQt(gridSSF->Cell(1, row)));
}

void TMainForm::btnDelSSFClick() {
  if (!FFileOpen) return;
  const std::string entry(gridSSF->Cell(0, gridSSF->Row()));
  if (entry.empty()) return;
  if (AskYesNo("Are you sure you wish to delete the changes to the entry \"" + entry +
               "\"  for the SSF file \"" + FCurrentSection + "\"?") !=
      platform::MessageAnswer::Yes) {
    return;
  }
  DeleteSoundEntry(*FChangesIni, FCurrentSection, entry);
  LoadSsfGrid();
}

// If SwitchSsfKind throws, the box is set back with its signals blocked, so the revert does not
// call this method again. The exception is then rethrown.
void TMainForm::chSSFReplaceClick() {
  if (!FFileOpen) return;
  const bool replace = chSSFReplace->isChecked();
  try {
    SwitchSsfKind(*FChangesIni, FCurrentSection, replace);
  } catch (...) {
    // The box goes on showing the kind the file still has.
    const QSignalBlocker quiet(chSSFReplace);
    chSSFReplace->setChecked(!replace);
    throw;
  }
}

// The tokens are read again from the changes file on every drop-down, with the hourglass cursor
// shown while they load.
void TMainForm::cbSSFValueDropDown() {
  if (!FFileOpen) return;
  platform::HourglassCursor hourglass;
  ReplaceComboItems(*cbSSFValue, SsfValueTokens(*FChangesIni));
}

}  // namespace quennet
