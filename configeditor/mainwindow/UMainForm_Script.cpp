// The compile list pane: the script sources of "[CompileList]" with their kind and the
// "!Destination" kept in each script's own section.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "configeditor/help/UInfoForm.h"
#include "configeditor/mainwindow/UForms.h"
#include "configeditor/mainwindow/UMainForm.h"
#include "configeditor/parts/UIcons.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/UCompileList.h"
#include "configeditor/rules/UFileKinds.h"
#include "configeditor/rules/UKeyNumbering.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/KeyValueList.h"
#include "platform/ui/StringGrid.h"

namespace quennet {

namespace {

// Builds and drives the compile-list pane: a key/value grid of "[CompileList]" with the key in
// column 0 and the script name in column 1, plus input boxes for a script name, its destination
// and the replace flag. Commands write through AddCompileEntry and RemoveCompileEntry and then
// reload the grid with LoadCompileList. The destination is not shown in the grid;
// ScriptDestination reads it from the changes file when an entry is taken back into the boxes. The
// file also holds PickFileName, the single-file open dialog used by both the install pane and the
// script pane.
constexpr int kScriptKeyWidth = 170;

}  // namespace

// Creates the widgets into the form's members, which ConnectScriptPane needs, so this runs first.
QWidget* TMainForm::CreateScriptPane() {
  QWidget* pane = NewPane(this, "paneScript");
  gridScript =
      NewKeyValueGrid(pane, "gridScript", "Doubleclick to edit the selected modifier in the list.");
  btnDelScript = NewImageButton(pane, "btnDelScript", TButtonImage::Delete,
                                "Delete the selected script file from the list.");
  btnScriptInfo =
      NewImageButton(pane, "btnScriptInfo", TButtonImage::Help,
                     "Show important help information about the Compile Files section.");
  btnEditScript = NewImageButton(pane, "btnEditScript", TButtonImage::Edit,
                                 "Edit the folder/file selected in the list.");
  btnAddScript =
      NewImageButton(pane, "btnAddScript", TButtonImage::Add, "Add folder/file to the list.");
  auto* group = new QGroupBox(QStringLiteral(" File to install "), pane);
  group->setObjectName(QStringLiteral("GroupBox3"));
  edScriptName = platform::Hinted(platform::Named(new QLineEdit(group), "edScriptName"),
                                  "The name of an NSS file to substitute tokens for values in and "
                                  "recompile. Include files will only get tokens processed and are "
                                  "not compiled.");
  btnGetScriptName = NewImageButton(group, "btnGetScriptName", TButtonImage::Open,
                                    "Select an NSS file to get the name from.");
  edScriptDest =
      platform::Hinted(platform::Named(new QLineEdit(group), "edScriptDest"),
                       "Set to 'override' to install into the override folder, or the "
                       "relative path and name of an ERF/RIM format file to insert the NCS "
                       "file into.");
  btnGetDestName = NewImageButton(group, "btnGetDestName", TButtonImage::Open,
                                  "Select an ERF file to get the name from.");
  cbScriptReplace = new QCheckBox(QStringLiteral("Replace existing:"), group);
  cbScriptReplace->setObjectName(QStringLiteral("cbScriptReplace"));
  // Right-to-left direction puts the tick box after its caption text.
  cbScriptReplace->setLayoutDirection(Qt::RightToLeft);
  platform::SetHint(
      cbScriptReplace,
      "Toggle if existing NCS files with the same name should be overwritten, or if the file "
      "should be skipped.");

  auto* inputs = new QGridLayout(group);
  inputs->addWidget(platform::MakeLabel(group, "Label25", "File name:"), 0, 0);
  inputs->addWidget(edScriptName, 0, 1);
  inputs->addWidget(btnGetScriptName, 0, 2);
  inputs->addWidget(platform::MakeLabel(group, "Label24", "Destination:"), 1, 0);
  inputs->addWidget(edScriptDest, 1, 1);
  inputs->addWidget(btnGetDestName, 1, 2);
  inputs->addWidget(cbScriptReplace, 2, 0, 1, 2, Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(btnAddScript);
  buttons->addWidget(btnEditScript);
  buttons->addStretch(1);
  buttons->addWidget(btnDelScript);
  buttons->addWidget(btnScriptInfo);
  auto* list = new QHBoxLayout;
  list->addWidget(gridScript, 1);
  list->addLayout(buttons);
  auto* column = new QVBoxLayout(pane);
  column->addWidget(platform::MakeHeading(pane, "Label22", "Script Source files"));
  column->addWidget(platform::MakeLabel(
      pane, "Label23", "NWScript source code files to process for tokens and compile:"));
  column->addLayout(list, 1);
  column->addWidget(group);
  return pane;
}

// Double-clicking the grid routes to edit, and both input boxes route to add, through the shared
// pane helpers.
void TMainForm::ConnectScriptPane() {
  platform::Connect(btnAddScript, &QToolButton::clicked, this, [this] { btnAddScriptClick(); });
  platform::Connect(btnEditScript, &QToolButton::clicked, this, [this] { btnEditScriptClick(); });
  platform::Connect(btnDelScript, &QToolButton::clicked, this, [this] { btnDelScriptClick(); });
  platform::Connect(btnGetScriptName, &QToolButton::clicked, this,
                    [this] { btnGetScriptNameClick(); });
  platform::Connect(btnGetDestName, &QToolButton::clicked, this, [this] { btnGetDestNameClick(); });
  platform::Connect(btnScriptInfo, &QToolButton::clicked, this, [this] { btnScriptInfoClick(); });
  WireListPane(*paneScript, *gridScript, [this] { btnEditScriptClick(); });
  WireEntryBoxes(*paneScript, {edScriptName, edScriptDest}, [this] { btnAddScriptClick(); });
}

// ShowRows fills the grid from the compile list while the read scope is held, and the key column
// is then set to kScriptKeyWidth.
void TMainForm::LoadCompileList() {
  TIniReadScope reading(*FChangesIni);
  platform::KeyValueList(*gridScript).ShowRows(ReadCompileList(*FChangesIni));
  SetKeyValueColumns(*gridScript, kScriptKeyWidth);
}

// The name is checked first, and an empty trimmed name stops silently. An empty destination is not
// refused here; it goes on to RefusedCompileEntry, whose returned text, if any, is shown as a
// warning and stops the add.
void TMainForm::btnAddScriptClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> typed = StorableValue(this, edScriptName->text(), "File name:");
  if (!typed) return;
  const std::string name = TrimmedName(*typed);
  if (name.empty()) return;
  const std::optional<std::string> typedDestination =
      StorableValue(this, edScriptDest->text(), "Destination:");
  if (!typedDestination) return;
  const std::string destination = TrimmedName(*typedDestination);
  if (std::optional<std::string> refusal = RefusedCompileEntry(name, destination)) {
    ShowWarning(*refusal);
    return;
  }
  // AddCompileEntry returns the key it stored the entry under. An empty key means nothing was
  // added, and a non-empty key is used to select the new row after the reload.
  const std::string key =
      AddCompileEntry(*FChangesIni, name, cbScriptReplace->isChecked(), destination);
  if (key.empty()) return;
  LoadCompileList();
  platform::KeyValueList(*gridScript).SelectKey(key);
  // Only the name box is cleared, so the destination and the replace flag carry over to the next
  // script.
  edScriptName->clear();
  edScriptName->setFocus();
}

// The replace flag is read from the key in column 0 through IsReplaceKey, because the grid has no
// separate kind column. On an empty row the destination box shows "override" instead of reading
// the file.
void TMainForm::btnEditScriptClick() {
  if (!FFileOpen) return;
  const int row = gridScript->Row();
  const std::string name(gridScript->Cell(1, row));
  edScriptName->setText(platform::ToQt(name));
  cbScriptReplace->setChecked(IsReplaceKey(gridScript->Cell(0, row)));
  edScriptDest->setText(platform::ToQt(name.empty() ? std::string("override")
                                                    : ScriptDestination(*FChangesIni, name)));
}

// Removal works by key, and an empty key, as on an empty row, does nothing. Afterwards the
// selection is kept at the same index, clamped to the new last row.
void TMainForm::btnDelScriptClick() {
  if (!FFileOpen) return;
  const int row = gridScript->Row();
  const std::string key(gridScript->Cell(0, row));
  if (key.empty()) return;
  if (AskYesNo("Are you sure you wish to remove the file \"" +
               std::string(gridScript->Cell(1, row)) + "\"  from the list?") !=
      platform::MessageAnswer::Yes) {
    return;
  }
  RemoveCompileEntry(*FChangesIni, key);
  LoadCompileList();
  gridScript->SetRow(std::min(row, gridScript->RowCount() - 1));
}

// Opens a single-file dialog that requires an existing path and file. It returns none on cancel,
// and otherwise the bare name of the first chosen file. The two must-exist flags stay set in
// OpenBox afterwards.
std::optional<std::string> TMainForm::PickFileName(const char* filter, const char* extension,
                                                   const char* title) {
  OpenBox.mode = platform::FileDialogRequest::Mode::Open;
  OpenBox.filter = filter;
  OpenBox.defaultExtension = extension;
  OpenBox.fileName.clear();
  OpenBox.title = title;
  OpenBox.pathMustExist = true;
  OpenBox.fileMustExist = true;
  std::vector<std::string> chosen = platform::RunFileDialog(this, OpenBox);
  if (chosen.empty()) return std::nullopt;
  return platform::PathText(BareFileName(chosen.front()));
}

void TMainForm::btnGetScriptNameClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> name =
      PickFileName("NWScript Source files (*.nss)|*.nss", "nss",
                   "Select a script source code file to get the name of...");
  if (name) edScriptName->setText(platform::ToQt(*name));
  edScriptName->setFocus();
}

// Cancelling the dialog writes "override" into the destination box, so it replaces whatever text
// was there before.
void TMainForm::btnGetDestNameClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> name = PickFileName(
      "ERF files (*.erf)|*.erf|MOD files (*.mod)|*.mod|SAV files (*.sav)|*.sav|HAK files "
      "(*.hak)|*.hak",
      "erf", "Select an ERF format file to get the name of...");
  edScriptDest->setText(platform::ToQt(name.value_or("override")));
  edScriptDest->setFocus();
}

// Shows or hides the compile-list help page of the info form.
void TMainForm::btnScriptInfoClick() {
  FForms.InfoForm->TogglePage(FForms.InfoForm->txtScriptInfo);
}

}  // namespace quennet
