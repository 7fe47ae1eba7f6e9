// The install list pane: the files the installer copies as they are into folders of
// the game, "[InstallList]" and one section per folder. Entries are added from the
// input boxes or many at once through the mass-add prompt, taken back into the boxes,
// and deleted after a question.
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
#include "configeditor/prompts/UMassAddForm.h"
#include "configeditor/rules/UFileKinds.h"
#include "configeditor/rules/UInstallList.h"
#include "configeditor/rules/UKeyNumbering.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/StringGrid.h"

namespace quennet {

namespace {

// Builds and drives the install-list pane: a three-column grid of folder, file and kind above
// input boxes for one entry. Each command writes through the rules functions (AddInstallEntry,
// DeleteInstallEntry, AddInstallFiles) to FChangesIni and then rebuilds the whole grid from the
// file with LoadInstallList, so the grid shows what was read back rather than what was typed. Row
// turns an entry into grid cells, SelectedInstallEntry turns the selected row back into an entry,
// and SelectInstallEntry finds a row again after a reload by comparing all three cells. Every
// command except the help toggle returns at once while FFileOpen is false.
constexpr int kFolderWidth = 168;
constexpr int kKindWidth = 32;

// The kind cell's text. SelectedInstallEntry reads the kind back by its first letter only, so the
// replace word must start with 'R' and the copy word must not.
const char* KindWord(bool replace) { return replace ? "Rep." : "Copy"; }

// Cells in column order folder, file, kind. SelectInstallEntry compares grid cells against exactly
// this vector, so the grid and the search must build rows the same way.
std::vector<std::string> Row(const TInstallEntry& entry) {
  return {entry.folder, entry.file, KindWord(entry.replace)};
}

}  // namespace

// Creates the widgets and stores them in the form's members, which ConnectInstallPane then uses,
// so this must run before that. The grid with its button column sits above the input group.
QWidget* TMainForm::CreateInstallPane() {
  QWidget* pane = NewPane(this, "paneInstall");
  gridInstall = NewKeyValueGrid(pane, "gridInstall",
                                "Doubleclick to edit the selected modifier in the list.");
  // Folder | file | kind; the file column, the key/value grid's fill column, takes the
  // rest of the view.
  gridInstall->SetColCount(3);
  auto* group = new QGroupBox(QStringLiteral(" File to install "), pane);
  edFolderName = platform::Hinted(
      platform::Named(new QLineEdit(group), "edFolderName"),
      "Relative path (from the game folder) to the folder where this file should be placed.");
  edFileName =
      platform::Hinted(platform::Named(new QLineEdit(group), "edFileName"),
                       "The name of the file that should me copied from orvandeldata to its "
                       "destination folder.");
  btnGetFileName = NewImageButton(group, "btnGetFileName", TButtonImage::Open,
                                  "Select a file to get the name from.");
  cbFileReplace = new QCheckBox(QStringLiteral("Replace existing:"), group);
  cbFileReplace->setObjectName(QStringLiteral("cbFileReplace"));
  // Right-to-left direction puts the tick box after its caption, so the box reads like the
  // labelled fields above it.
  cbFileReplace->setLayoutDirection(Qt::RightToLeft);
  btnAddInstall =
      NewImageButton(pane, "btnAddInstall", TButtonImage::Add, "Add folder/file to the list.");
  btnEditInstall = NewImageButton(pane, "btnEditInstall", TButtonImage::Edit,
                                  "Edit the folder/file selected in the list.");
  btnMassAdd = NewImageButton(pane, "btnMassAdd", TButtonImage::Copy,
                              "Add multiple files to the list that should be installed into the "
                              "same folder with the same Replace setting.");
  btnInstallDelete = NewImageButton(pane, "btnInstallDelete", TButtonImage::Delete,
                                    "Delete the selected file in the list.");
  BtnInstallInfo = NewImageButton(pane, "BtnInstallInfo", TButtonImage::Help,
                                  "Display help information about the Install files feature.");

  auto* inputs = new QGridLayout(group);
  inputs->addWidget(new QLabel(QStringLiteral("Folder name:"), group), 0, 0);
  inputs->addWidget(edFolderName, 0, 1, 1, 2);
  inputs->addWidget(new QLabel(QStringLiteral("File name:"), group), 1, 0);
  inputs->addWidget(edFileName, 1, 1);
  inputs->addWidget(btnGetFileName, 1, 2);
  inputs->addWidget(cbFileReplace, 2, 0, 1, 2, Qt::AlignLeft);
  auto* buttons = new QVBoxLayout;
  // Add, edit and mass add stay at the top; the stretch pushes delete and help to the bottom of
  // the column.
  for (QToolButton* button : {btnAddInstall, btnEditInstall, btnMassAdd}) {
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  buttons->addWidget(btnInstallDelete);
  buttons->addWidget(BtnInstallInfo);
  auto* list = new QHBoxLayout;
  list->addWidget(gridInstall, 1);
  list->addLayout(buttons);
  auto* column = new QVBoxLayout(pane);
  column->addWidget(platform::MakeHeading(pane, "lblInstallHeading", "Install files"));
  column->addWidget(new QLabel(QStringLiteral("Files to copy to game folder:"), pane));
  column->addLayout(list, 1);
  column->addWidget(group);
  return pane;
}

// The grid is routed to the edit command and the two input boxes to the add command. The helpers
// decide which user actions trigger them.
void TMainForm::ConnectInstallPane() {
  platform::Connect(btnAddInstall, &QToolButton::clicked, this, [this] { btnAddInstallClick(); });
  platform::Connect(btnEditInstall, &QToolButton::clicked, this, [this] { btnEditInstallClick(); });
  platform::Connect(btnInstallDelete, &QToolButton::clicked, this,
                    [this] { btnInstallDeleteClick(); });
  platform::Connect(btnGetFileName, &QToolButton::clicked, this, [this] { btnGetFileNameClick(); });
  platform::Connect(btnMassAdd, &QToolButton::clicked, this, [this] { btnMassAddClick(); });
  platform::Connect(BtnInstallInfo, &QToolButton::clicked, this, [this] { BtnInstallInfoClick(); });
  WireListPane(*paneInstall, *gridInstall, [this] { btnEditInstallClick(); });
  WireEntryBoxes(*paneInstall, {edFolderName, edFileName}, [this] { btnAddInstallClick(); });
}

// Leaves one empty row, the same as an empty list in LoadInstallList, so the grid always has a row
// to select. An empty row yields an empty folder and file, which Add and Delete refuse.
void TMainForm::ResetInstallPane() {
  gridInstall->SetRows({{"", "", ""}});
  edFolderName->clear();
  edFileName->clear();
  cbFileReplace->setChecked(false);
}

// The read scope on FChangesIni is held until the grid is filled and the columns are fitted.
void TMainForm::LoadInstallList() {
  TIniReadScope reading(*FChangesIni);
  std::vector<std::vector<std::string>> rows;
  for (const TInstallEntry& entry : ReadInstallList(*FChangesIni)) rows.push_back(Row(entry));
  // An empty list still gets a placeholder row, as in ResetInstallPane.
  if (rows.empty()) rows.push_back({"", "", ""});
  gridInstall->SetRows(std::move(rows));
  FitColumn(*gridInstall, 0, kFolderWidth);
  FitColumn(*gridInstall, 2, kKindWidth);
}

// Scans from row 0 and selects the first row whose three cells all match. If no row matches, the
// selection stays where it was.
void TMainForm::SelectInstallEntry(const TInstallEntry& entry) {
  const std::vector<std::string> wanted = Row(entry);
  for (int row = 0; row < gridInstall->RowCount(); ++row) {
    if (gridInstall->Cell(0, row) == wanted[0] && gridInstall->Cell(1, row) == wanted[1] &&
        gridInstall->Cell(2, row) == wanted[2]) {
      gridInstall->SetRow(row);
      return;
    }
  }
}

// The kind is true only when the kind cell starts with 'R'. For example, the row {"override",
// "a.2da", "Rep."} gives {override, a.2da, true}, and the empty placeholder row gives replace
// false.
TInstallEntry TMainForm::SelectedInstallEntry() const {
  const int row = gridInstall->Row();
  return {std::string(gridInstall->Cell(0, row)), std::string(gridInstall->Cell(1, row)),
          gridInstall->Cell(2, row).starts_with('R')};
}

// The folder box is checked before the file box, so a refused folder stops before the file text is
// looked at. Names that are empty after trimming return without a message. When AddInstallEntry
// reports false, nothing is reloaded.
void TMainForm::btnAddInstallClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> folder =
      StorableValue(this, edFolderName->text(), "Folder name:");
  if (!folder) return;
  const std::optional<std::string> file = StorableValue(this, edFileName->text(), "File name:");
  if (!file) return;
  const TInstallEntry entry{TrimmedName(*folder), TrimmedName(*file), cbFileReplace->isChecked()};
  if (entry.folder.empty() || entry.file.empty()) return;
  if (!AddInstallEntry(*FChangesIni, entry)) return;
  LoadInstallList();
  SelectInstallEntry(entry);
  // Only the file box is cleared, so the folder and the replace setting carry over to the next
  // entry.
  edFileName->clear();
  edFileName->setFocus();
}

// Copies the selected row into the boxes and writes nothing. The values are stored only when Add
// is pressed.
void TMainForm::btnEditInstallClick() {
  if (!FFileOpen) return;
  const TInstallEntry entry = SelectedInstallEntry();
  edFolderName->setText(platform::ToQt(entry.folder));
  edFileName->setText(platform::ToQt(entry.file));
  cbFileReplace->setChecked(entry.replace);
}

void TMainForm::btnInstallDeleteClick() {
  if (!FFileOpen) return;
  const TInstallEntry entry = SelectedInstallEntry();
  if (entry.folder.empty() || entry.file.empty()) return;
  if (AskYesNo("Are you sure you wish to delete the entry for the file \"" + entry.file +
               "\"  in the folder \"" + entry.folder + "\"?") != platform::MessageAnswer::Yes) {
    return;
  }
  // The row index is taken before the reload so the selection can stay in place. For example,
  // deleting row 4 of rows 0 to 4 leaves 4 rows, and min(4, 3) selects row 3. If the list becomes
  // empty, the placeholder row gives RowCount 1, so row 0 is selected.
  const int row = gridInstall->Row();
  DeleteInstallEntry(*FChangesIni, entry);
  LoadInstallList();
  gridInstall->SetRow(std::min(row, gridInstall->RowCount() - 1));
}

// Only the chosen file's bare name reaches the box, not its folder. Focus moves to the box even
// when the dialog is cancelled.
void TMainForm::btnGetFileNameClick() {
  if (!FFileOpen) return;
  const std::optional<std::string> name =
      PickFileName("All files (*.*)|*.*", "", "Select a file to get the name of...");
  if (name) edFileName->setText(platform::ToQt(*name));
  edFileName->setFocus();
}

void TMainForm::btnMassAddClick() {
  if (!FFileOpen) return;
  TMassAddForm& prompt = *FForms.MassAddForm;
  // The prompt supplies the folder and the replace flag first. An empty folder after trimming
  // stops here, before any file dialog opens.
  if (platform::RunModal(prompt) != QDialog::Accepted) return;
  const std::string folder = TrimmedName(prompt.FolderName());
  const bool replace = prompt.ReplaceFiles();
  if (folder.empty()) return;
  // OpenBox is shared with the other open dialogs, so its mode, filter, extension, file name and
  // title are set again here.
  OpenBox.mode = platform::FileDialogRequest::Mode::OpenMultiple;
  OpenBox.filter = "All files (*.*)|*.*";
  OpenBox.defaultExtension.clear();
  OpenBox.fileName.clear();
  OpenBox.title = "Select the files to get the names of (use shift to select multiple)";
  const std::vector<std::string> chosen = platform::RunFileDialog(this, OpenBox);
  if (chosen.empty()) return;
  std::vector<std::string> files;
  // Each chosen path is reduced to its bare file name before it is stored.
  for (const std::string& path : chosen) files.push_back(platform::PathText(BareFileName(path)));
  AddInstallFiles(*FChangesIni, folder, files, replace);
  LoadInstallList();
  // files is not empty here because chosen was not, so back() is the last file picked, and that
  // file's row is selected.
  SelectInstallEntry({folder, files.back(), replace});
}

void TMainForm::BtnInstallInfoClick() {
  FForms.InfoForm->TogglePage(FForms.InfoForm->txtInstallInfo);
}

}  // namespace quennet
