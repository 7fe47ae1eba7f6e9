// The talk-table token pane: the StrRef tokens of "[TLKList]", the entries of an
// append.tlk listed through the talk-table model, the preview of an entry, and adding,
// editing and deleting tokens. The append.tlk listing lives only in its grid.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "configeditor/mainwindow/UForms.h"
#include "configeditor/mainwindow/UMainForm.h"
#include "configeditor/parts/UIcons.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/prompts/UEditTokenForm.h"
#include "configeditor/rules/UFileKinds.h"
#include "configeditor/rules/USectionRows.h"
#include "configeditor/rules/UTlkTokens.h"
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/KeyValueList.h"
#include "platform/ui/StringGrid.h"
#include "talktable/UTLKFile.h"

namespace quennet {

namespace {

// Builds the talk-table pane, connects its buttons and grids, and keeps two grids in step with the
// changes file. gridTokens shows the rows of the kTlkListSection section of FChangesIni. gridTlk
// shows entries read from a chosen .tlk file through TTLKFileHandler. Adding, editing and deleting
// a token each write to FChangesIni through AddToken, EditToken or DeleteToken, then change
// gridTokens to match. The handlers that change the file return at once while FFileOpen is false.
// CreateTlkPane must run before ConnectTlkPane, which connects the widgets it stores.
constexpr int kTokenKeyWidth = 72;
// Key-column widths handed to SetKeyValueColumns: the first for the token grid, this one for the
// append.tlk grid, whose keys are StrRef numbers.
constexpr int kStrRefWidth = 48;

}  // namespace

// Creates the pane's widgets and stores them in the form's members. The layout is a three-column
// grid: tokens on the left, the button column in the middle and the append.tlk entries on the
// right, with the preview below.
QWidget* TMainForm::CreateTlkPane() {
  QWidget* pane = NewPane(this, "paneTLK");
  gridTokens = NewKeyValueGrid(pane, "gridTokens",
                               "StrRef tokens that may be used to insert a dialog.tlk StrRef into "
                               "2DA, GFF, SSF and NSS files.");
  gridTlk = NewKeyValueGrid(pane, "gridTlk",
                            "Doubleclick to add a token for the selected append.tlk entry.");
  txtEntry = new QPlainTextEdit(pane);
  txtEntry->setObjectName(QStringLiteral("txtEntry"));
  txtEntry->setReadOnly(true);
  txtEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  platform::SetHint(txtEntry, "Preview of the text in the selected append.tlk entry.");
  txtEntry->setMaximumHeight(110);
  btnOpenTlk = NewImageButton(pane, "btnOpenTlk", TButtonImage::Open,
                              "Load entries from an append.tlk file...");
  btnAddStrRef =
      NewImageButton(pane, "btnAddStrRef", TButtonImage::Add,
                     "Add the append.tlk entry selected in the right list as a StrRef Token.");
  // Stays disabled until btnOpenTlkClick has listed at least one entry; ResetTlkPane does not
  // disable it again.
  btnAddStrRef->setEnabled(false);
  btnDelToken = NewImageButton(pane, "btnDelToken", TButtonImage::Delete,
                               "Delete the selected StrRef token from the list");

  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOpenTlk);
  buttons->addWidget(btnAddStrRef);
  buttons->addWidget(btnDelToken);
  buttons->addStretch(1);
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(QStringLiteral("Entry tokens:"), pane), 0, 0);
  lists->addWidget(new QLabel(QStringLiteral("Entries in append.tlk:"), pane), 0, 2);
  lists->addWidget(gridTokens, 1, 0);
  lists->addLayout(buttons, 1, 1);
  lists->addWidget(gridTlk, 1, 2);
  // Spare width is split 2:3 between the token list and the append.tlk list; the button column
  // gets none.
  lists->setColumnStretch(0, 2);
  lists->setColumnStretch(2, 3);
  auto* column = new QVBoxLayout(pane);
  column->addWidget(platform::MakeHeading(pane, "lblTlkHeading", "Custom TLK entries"));
  column->addLayout(lists, 1);
  column->addWidget(txtEntry);
  return pane;
}

// The grids and buttons must already exist, so this runs after CreateTlkPane. A single click on
// gridTlk only previews an entry; adding goes through the action given to WireListPane.
void TMainForm::ConnectTlkPane() {
  platform::Connect(btnOpenTlk, &QToolButton::clicked, this, [this] { btnOpenTlkClick(); });
  platform::Connect(btnAddStrRef, &QToolButton::clicked, this, [this] { btnAddStrRefClick(); });
  platform::Connect(btnDelToken, &QToolButton::clicked, this, [this] { btnDelTokenClick(); });
  platform::Connect(gridTlk, &QAbstractItemView::clicked, this, [this] { gridTlkClick(); });
  WireListPane(
      *paneTLK, *gridTlk, [this] { btnAddStrRefClick(); }, Qt::Key_Left);
  WireListPane(
      *paneTLK, *gridTokens, [this] { gridTokensDblClick(); }, 0);
}

// One blank row, not an empty grid, so Cell(0, Row()) reads an empty string, which the add and
// delete handlers take as nothing selected.
void TMainForm::ResetTlkPane() {
  gridTlk->SetRows({{"", ""}});
  gridTokens->SetRows({{"", ""}});
}

// FTokenCounter becomes the number of listed tokens, for example 3 for a section with three rows,
// and AddToken later receives it.
void TMainForm::FillTokenGrid() {
  const platform::KeyValueRows rows = SectionRows(*FChangesIni, kTlkListSection);
  if (rows.empty()) return;
  FTokenCounter = static_cast<int32_t>(rows.size());
  platform::KeyValueList(*gridTokens).ShowRows(rows);
}

void TMainForm::LoadTlkTokens() {
  // An empty section leaves the list and the counter as they are.
  FillTokenGrid();
  // Widths are set again after the rows are shown, and the preview is emptied, so no text from an
  // earlier file remains.
  SetKeyValueColumns(*gridTokens, kTokenKeyWidth);
  SetKeyValueColumns(*gridTlk, kStrRefWidth);
  txtEntry->clear();
}

// Reuses the form's OpenBox request, overwriting its fields on each use, and reads only the first
// chosen path.
void TMainForm::btnOpenTlkClick() {
  if (!FFileOpen) return;
  OpenBox.mode = platform::FileDialogRequest::Mode::Open;
  OpenBox.filter = "TLK file (*.tlk)|*.tlk";
  OpenBox.defaultExtension = "tlk";
  OpenBox.fileName = "append.tlk";
  OpenBox.title = "Select an append.tlk file to use...";
  std::vector<std::string> chosen = platform::RunFileDialog(this, OpenBox);
  if (chosen.empty()) return;
  // The grid is emptied before the file is read, so the earlier listing is gone even when reading
  // fails or yields no entries.
  gridTlk->SetRows({{"", ""}});
  SetKeyValueColumns(*gridTlk, kStrRefWidth);
  platform::HourglassCursor hourglass;
  TTLKFileHandler table;
  platform::ReadNamingTheFile("The entries of ", chosen.front(),
                              [&] { table.LoadFromFile(chosen.front()); });
  std::vector<std::vector<std::string>> rows;
  rows.reserve(table.EntryCount());
  // Walks the entry list from its first node until the list ends or EntryCount rows are collected.
  // With EntryCount 2 and three nodes, only two rows are listed.
  for (const TStringData* node = table.EntryList().FirstNode();
       node != nullptr && rows.size() < table.EntryCount(); node = node->GetNextNode()) {
    const TTLKString& entry = *node->GetEntry();
    rows.push_back({std::to_string(entry.GetStrRef()), std::string(entry.GetText())});
  }
  // With no entries the grid keeps its one blank row and the add button keeps its current state.
  if (rows.empty()) return;
  gridTlk->SetRows(std::move(rows));
  btnAddStrRef->setEnabled(true);
}

// Shows "StrRef:" then the text on the next line; StrRef 5 with text Hello gives "5:\nHello". On
// the blank row only ":" and an empty line appear.
void TMainForm::gridTlkClick() {
  const int row = gridTlk->Row();
  txtEntry->setPlainText(platform::ToQt(std::string(gridTlk->Cell(0, row)) + ":\n" +
                                        std::string(gridTlk->Cell(1, row))));
}

// AddToken writes the token to the changes file and returns its key, which is shown with the
// StrRef as its value.
void TMainForm::btnAddStrRefClick() {
  if (!FFileOpen) return;
  const std::string strRef(gridTlk->Cell(0, gridTlk->Row()));
  // Without a listing there is no entry to make a token of.
  if (strRef.empty()) return;
  platform::KeyValueList(*gridTokens).Store(AddToken(*FChangesIni, FTokenCounter, strRef), strRef);
}

// The token is removed from the changes file before its grid row, so the grid never lacks a row
// the file still holds.
void TMainForm::btnDelTokenClick() {
  if (!FFileOpen) return;
  const std::string key(gridTokens->Cell(0, gridTokens->Row()));
  if (key.empty()) return;
  DeleteToken(*FChangesIni, key);
  platform::KeyValueList(*gridTokens).RemoveSelected();
}

// The prompt shows the key without its first six characters: "StrRef12" shows "12", and a key of
// six characters or fewer shows nothing.
void TMainForm::gridTokensDblClick() {
  if (!FFileOpen) return;
  const int row = gridTokens->Row();
  const std::string oldKey(gridTokens->Cell(0, row));
  TEditTokenForm& prompt = *FForms.EditTokenForm;
  prompt.edToken->setText(platform::ToQt(oldKey.size() > 6 ? oldKey.substr(6) : std::string()));
  prompt.edStrRef->setText(platform::ToQt(gridTokens->Cell(1, row)));
  if (platform::RunModal(prompt) != QDialog::Accepted) return;
  // Both entries are trimmed before EditToken judges them.
  const std::string number = TrimmedName(platform::TextOf(*prompt.edToken));
  const std::string strRef = TrimmedName(platform::TextOf(*prompt.edStrRef));
  // Only a Stored edit changes the grid: both cells are rewritten with the new key and StrRef and
  // the row is selected again. Ignored and Duplicate leave the row as it was.
  switch (EditToken(*FChangesIni, oldKey, number, strRef)) {
    case TTokenEdit::Ignored:
      return;
    case TTokenEdit::Duplicate:
      ShowWarning("String Token must be \"StrRef\" followed by a unique numeric value.");
      return;
    case TTokenEdit::Stored:
      gridTokens->SetCell(0, row, kStrRefTokenPrefix + number);
      gridTokens->SetCell(1, row, strRef);
      gridTokens->SetRow(row);
      return;
  }
}

}  // namespace quennet
