/*
 * The TLK editor's main window: a menu bar, an interval row and a progress bar over a grid of
 * entries, and a preview memo below them, split vertically. FTalkTable holds the file. The File
 * menu loads, creates and saves it, then resets the interval fields. The Show interval button, or
 * Enter in any filtered widget except the preview, fills the grid with the entries from edStart to
 * edStop, and choosing a row shows that entry in the preview. Table commands stay disabled until a
 * file is loaded or created. An event filter puts the menu shortcuts before the edit fields and
 * limits the interval fields to number keys.
 */
#include "talktable/UMainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <iterator>

#include "formats/UKV_Common.h"
#include "platform/Conversions.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/TypedText.h"
#include "talktable/UConfirmDelete.h"
#include "talktable/UDialogParts.h"
#include "talktable/UEntryForm.h"
#include "talktable/ULanguageForm.h"
#include "talktable/UMainForm_p.h"
#include "talktable/UPadForm.h"
#include "talktable/UProgressSteps.h"
#include "talktable/USearchForm.h"

namespace sorlith {

namespace {

const char* const kCaption = "Sorlith v1.0.4b (TLK file editor)";
const char* const kNoFileMessage = "Please use the menu to open a TLK file to display.";
const char* const kNoEntriesMessage =
    "No entries present. Please use the Tools menu to add new entries.";
// Above this last StrRef, showing the whole table asks first.
constexpr int kFullDisplayQuestionAbove = 136000;

// Made without a parent; the row layout makes it a child of Panel1. Ten characters hold the
// longest StrRef the grid shows.
QLineEdit* NewIntervalField(const char* name) {
  QLineEdit* field = MakeEdit(nullptr, name);
  field->setMaxLength(10);
  field->setFixedWidth(80);
  return field;
}

// A cursor's selected text marks line breaks with U+2029, and these become "\n".
std::string PlainText(const QString& text) {
  QString plain = text;
  plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return platform::FromQt(plain);
}

// The preview gives its selection without the breaks it shows in long runs.
std::string SelectionOf(const QPlainTextEdit& memo) {
  // The preview answers with its own SelectedText; any other memo gives the cursor's selection.
  if (const auto* preview = dynamic_cast<const TPreviewMemo*>(&memo))
    return platform::FromQt(preview->SelectedText());
  return PlainText(memo.textCursor().selectedText());
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(kCaption));
  CreateComponents();
  CreateMenus();
  ConnectHandlers();
  FormCreate();
  // The file dialogs' settings are fixed here; only fileName changes from one use to the next.
  FOpenTlkFile.mode = platform::FileDialogRequest::Mode::Open;
  FOpenTlkFile.filter = "TLK file|*.tlk";
  FOpenTlkFile.fileMustExist = true;
  FOpenTlkFile.pathMustExist = true;
  FSaveTlkFile.mode = platform::FileDialogRequest::Mode::Save;
  FSaveTlkFile.filter = "TLK File|*.tlk";
  FSaveTlkFile.overwritePrompt = true;
  FSaveTlkFile.pathMustExist = true;

  resize(612, 516);
  setMinimumSize(612, 429);
  // Centred on the primary screen's available area; without a screen, the window keeps the
  // position the system gives it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TMainForm::FormCreate() {
  // No file is open at start, so the table commands start off.
  SetTableCommandsEnabled(false);
  lblMax->clear();
  // The handler exists from the start, so every FTalkTable call below has a target.
  FTalkTable = std::make_unique<TTLKFileHandler>();
}

// FormDestroy: the table and the dialogs go with their owners.
TMainForm::~TMainForm() = default;

// The dialogs are children of the main window: a window-modal run blocks only the
// dialog's parent, and the commands rely on the window staying still meanwhile.
void TMainForm::CreateForms() {
  FSearchForm = std::make_unique<TSearchForm>(this);
  FSearchForm->SetSearchCheck([this] { return SearchInputAccepted(); });
  FEntryForm = std::make_unique<TEntryForm>(this);
  // The entry dialog calls this on Save, after refilling its empty number fields. False keeps the
  // dialog open.
  FEntryForm->SetSaveCheck([this] { return EntryInputAccepted(); });
  FLanguageForm = std::make_unique<TLanguageForm>(this);
  FConfirmDelete = std::make_unique<TConfirmDelete>(this);
  FPadEntriesForm = std::make_unique<TPadEntriesForm>(this);
}

void TMainForm::CreateComponents() {
  Panel1 = Named(new QWidget, "Panel1");
  Panel1->setMinimumHeight(200);
  btnShow = MakeButton(nullptr, "btnShow", "Show &interval");
  lblInterval1 = MakeLabel(nullptr, "lblInterval1", "StrRef:");
  edStart = NewIntervalField("edStart");
  lblInterval2 = MakeLabel(nullptr, "lblInterval2", "to");
  edStop = NewIntervalField("edStop");
  lblMax = MakeLabel(nullptr, "lblMax", "");
  lblMax->setEnabled(false);  // never enabled: the highest StrRef stays grey
  auto* row = new QHBoxLayout;
  // From left to right: button, "StrRef:", start, "to", stop, and the max label.
  for (QWidget* widget : std::initializer_list<QWidget*>{btnShow, lblInterval1, edStart,
                                                         lblInterval2, edStop, lblMax})
    row->addWidget(widget);
  row->addStretch();
  pbar = Named(new QProgressBar, "pbar");
  pbar->setTextVisible(false);
  pbar->setMaximumHeight(12);
  pbar->setValue(0);
  grid = Named(new platform::StringGrid, "grid");
  auto* upper = new QVBoxLayout(Panel1);
  upper->setContentsMargins(4, 4, 4, 0);
  upper->addLayout(row);
  upper->addWidget(pbar);
  upper->addWidget(grid, 1);

  Panel2 = Named(new QWidget, "Panel2");
  Panel2->setMinimumHeight(150);
  // Read-only, so Cut and Paste leave the preview unchanged while Copy still works.
  txtDisplay = Named(new TPreviewMemo, "txtDisplay");
  txtDisplay->setReadOnly(true);
  txtDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* lower = new QVBoxLayout(Panel2);
  lower->setContentsMargins(4, 0, 4, 4);
  lower->addWidget(txtDisplay);

  Splitter1 = Named(new QSplitter(Qt::Vertical), "Splitter1");
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(Panel2);
  // Neither panel can be dragged down to nothing, which keeps their minimum heights.
  Splitter1->setChildrenCollapsible(false);
  // Extra height goes to the grid's panel, not to the preview.
  Splitter1->setStretchFactor(0, 1);
  setCentralWidget(Splitter1);

  // A permanent label: a temporary status message would vanish when a menu is hovered.
  bpanel = Named(new QStatusBar, "bpanel");
  bpanelText = Named(new TStatusPanel, "bpanelText");
  bpanel->addPermanentWidget(bpanelText, 1);
  setStatusBar(bpanel);

  // The interval controls and the grid are enabled only once a file is loaded or created.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{btnShow, edStart, edStop, lblInterval1, lblInterval2, grid})
    widget->setEnabled(false);
  // Filtered here: Enter, the menu shortcuts and, for edStart and edStop, the number-key rule.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{btnShow, edStart, edStop, grid, txtDisplay})
    widget->installEventFilter(this);
  // Resizes of the viewport reach eventFilter, which then refits the column widths.
  grid->viewport()->installEventFilter(this);
  // A paste that is no Ctrl+V (the Edit menu's) follows the Edit menu's rule.
  for (QLineEdit* field : {edStart, edStop}) {
    platform::RefuseInputMethodText(*field);
    platform::GuardPastes(*field, platform::WholeNumberPaste);
  }
}

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const char* caption,
                            const char* shortcut, void (TMainForm::*handler)()) {
  QAction* action = Named(menu->addAction(QString::fromLatin1(caption)), name);
  if (shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  // The lambda ignores triggered's checked argument and calls the member handler through its
  // pointer.
  platform::Connect(action, &QAction::triggered, this,
                    [this, handler](auto&&...) { (this->*handler)(); });
  return action;
}

void TMainForm::AddSeparator(QMenu* menu, const char* name) { Named(menu->addSeparator(), name); }

void TMainForm::CreateMenus() {
  File1 = Named(menuBar()->addMenu(QStringLiteral("&File")), "File1");
  // New has no shortcut; Ctrl+N belongs to New entry.
  New1 = AddItem(File1, "New1", "&New...", nullptr, &TMainForm::New1Click);
  Open1 = AddItem(File1, "Open1", "&Open...", "Ctrl+O", &TMainForm::Open1Click);
  AddSeparator(File1, "N1");
  Save2 = AddItem(File1, "Save2", "&Save", "Ctrl+S", &TMainForm::Save2Click);
  Save1 = AddItem(File1, "Save1", "S&ave as...", "Ctrl+Alt+S", &TMainForm::Save1Click);
  AddSeparator(File1, "N2");
  Setlanguage1 =
      AddItem(File1, "Setlanguage1", "Set &language...", "Ctrl+L", &TMainForm::Setlanguage1Click);
  AddSeparator(File1, "N3");
  Quit1 = AddItem(File1, "Quit1", "&Quit", "Ctrl+Q", &TMainForm::Quit1Click);

  Edit1 = Named(menuBar()->addMenu(QStringLiteral("&Edit")), "Edit1");
  Cut1 = AddItem(Edit1, "Cut1", "Cu&t", "Ctrl+X", &TMainForm::Cut1Click);
  Copy1 = AddItem(Edit1, "Copy1", "&Copy", "Ctrl+C", &TMainForm::Copy1Click);
  Paste1 = AddItem(Edit1, "Paste1", "&Paste", "Ctrl+V", &TMainForm::Paste1Click);
  AddSeparator(Edit1, "N4");
  Selectall1 = AddItem(Edit1, "Selectall1", "Select &all", "Ctrl+A", &TMainForm::Selectall1Click);

  Tools1 = Named(menuBar()->addMenu(QStringLiteral("&Tools")), "Tools1");
  Search1 = AddItem(Tools1, "Search1", "S&earch...", "Ctrl+F", &TMainForm::Search1Click);
  AddSeparator(Tools1, "N5");
  Newentry1 = AddItem(Tools1, "Newentry1", "&New entry...", "Ctrl+N", &TMainForm::Newentry1Click);
  Editrow1 =
      AddItem(Tools1, "Editrow1", "&Edit selected entry...", "Ctrl+E", &TMainForm::Editrow1Click);
  Deleteselected1 = AddItem(Tools1, "Deleteselected1", "Delete selected entry...", nullptr,
                            &TMainForm::Deleteselected1Click);
  AddSeparator(Tools1, "N6");
  PadtoStrRef1 =
      AddItem(Tools1, "PadtoStrRef1", "Pad to StrRef...", nullptr, &TMainForm::PadtoStrRef1Click);
  AddSeparator(Tools1, "N7");
  Appendfile1 =
      AddItem(Tools1, "Appendfile1", "Append file...", nullptr, &TMainForm::Appendfile1Click);
}

void TMainForm::ConnectHandlers() {
  // A row change by keys or by click, and any plain click even on the current row, refresh the
  // preview.
  platform::Connect(btnShow, &QPushButton::clicked, this, [this](auto&&...) { btnShowClick(); });
  platform::Connect(grid, &platform::StringGrid::RowChanged, this,
                    [this](auto&&...) { gridClick(); });
  platform::Connect(grid, &QAbstractItemView::clicked, this, [this](auto&&...) { gridClick(); });
  platform::Connect(grid, &QAbstractItemView::doubleClicked, this,
                    [this](auto&&...) { gridDblClick(); });
}

// ---- Message boxes, status, grid ----

QPoint TMainForm::PlaceAt(int dx, int dy) const { return pos() + QPoint(dx, dy); }

// Boxes stand 64 pixels right of and 128 below the window's position; a window at (100, 100) puts
// them at (164, 228).
QPoint TMainForm::MessageBoxAt() const { return PlaceAt(64, 128); }

void TMainForm::ShowWarning(const platform::Sentence& text, QWidget* owner) {
  // The owner defaults to the main window; RefuseInput passes the dialog that holds the field
  // instead.
  platform::ShowWarning(owner ? owner : this, text, MessageBoxAt());
}

void TMainForm::ShowInfo(const platform::Sentence& text) {
  platform::ShowInfo(this, text, MessageBoxAt());
}

platform::MessageAnswer TMainForm::AskYesNo(const platform::Sentence& text) {
  return platform::AskYesNo(this, text, MessageBoxAt());
}

void TMainForm::RefuseInput(QWidget& box, const platform::Sentence& warning) {
  // Warns over the dialog that holds the field, then returns the focus to the field at fault.
  ShowWarning(warning, box.window());
  box.setFocus();
}

bool TMainForm::Storable(QWidget& box, const QString& typed) {
  // StorableText has already warned when it fails, so only the focus is left to set.
  if (platform::StorableText(box.window(), typed, MessageBoxAt())) return true;
  box.setFocus();
  return false;
}

std::string TMainForm::StatusText() const { return platform::FromQt(bpanelText->text()); }
void TMainForm::SetStatusText(const platform::Sentence& text) { bpanelText->SetSentence(text); }

void TMainForm::ClearGrid(platform::StringGrid& target) {
  target.SetFixedRows(0);
  target.SetRowCount(1);
  // Leaves a single empty row of three cells and no fixed rows.
  for (int col = 0; col < 3; ++col) target.SetCell(col, 0, {});
}

void TMainForm::ShowGridMessage(const std::string& text) {
  grid->SetFixedRows(0);
  grid->SetFixedCols(0);
  grid->SetRows({{text}});
  grid->SetColCount(1);
  // The message fills one disabled cell, as wide as the grid less 6 pixels.
  grid->SetColWidth(0, grid->width() - 6);
  grid->setEnabled(false);
}

void TMainForm::SetTableMode(int rows) {
  grid->SetColCount(3);
  // The header row and the StrRef column become the fixed ones.
  grid->SetFixedCols(1);
  grid->SetRowCount(rows);
  grid->SetFixedRows(1);
  grid->SetCell(0, 0, "StrRef");
  grid->SetCell(1, 0, "Entry text");
  grid->SetCell(2, 0, "Sound Resref");
  SetColumnWidths();
}

// The middle column follows the visible area, which the vertical scroll bar narrows;
// with the grid's own width the StrRef column would be pushed out of view.
void TMainForm::SetColumnWidths() {
  if (grid->ColCount() == 3) {
    grid->SetColWidth(0, 64);
    // For example, a 700-pixel viewport gives columns of 64, 500 and 128.
    grid->SetColWidth(1, grid->viewport()->width() - 200);
    grid->SetColWidth(2, 128);
  } else {
    grid->SetColWidth(0, grid->width() - 6);
  }
}

platform::GridRows TMainForm::TakeTableRows() {
  platform::GridRows rows = grid->TakeRows();
  rows.SetColCount(3);
  // The header goes in first, so entries start at row 1, where SetRow(1) and gridClick expect
  // them.
  rows.AddRow({"StrRef", "Entry text", "Sound Resref"});
  return rows;
}

// Room for every entry of the interval, of which a show lists all and a search some
// (room never written is never touched): a row is a StrRef of at most 10 digits, the
// entry's text and a ResRef of at most 16 bytes. Rows grown as they come would be copied
// at every doubling and touch twice their memory.
void TMainForm::ReserveTableRows(platform::GridRows& rows, uint32_t first, uint32_t last) const {
  size_t entries = 0;
  size_t bytes = 0;
  // Walks from the list's start, stops at the first StrRef past `last` and skips those before
  // `first`. For example, entries 5 to 7 with 3-byte texts count 3 entries and 3 × (10 + 3 + 16) =
  // 87 bytes.
  for (const TStringData* node = FTalkTable->EntryList().FirstNode();
       node && node->GetEntry()->GetStrRef() <= last; node = node->GetNextNode()) {
    if (node->GetEntry()->GetStrRef() < first) continue;
    ++entries;
    bytes += 10 + node->GetEntry()->GetText().size() + 16;
  }
  // One row more for the header.
  rows.Reserve(entries + 1, bytes);
}

namespace {

// Appends `text` to the cell being written with every `leftOut` character left out.
void AppendWithout(platform::GridRows& rows, std::string_view text, char leftOut) {
  // For example, "a\r\nb" appends "a" and then "\nb", so the cell reads "a\nb".
  for (size_t cut = text.find(leftOut); cut != std::string_view::npos; cut = text.find(leftOut)) {
    rows.Append(text.substr(0, cut));
    text.remove_prefix(cut + 1);
  }
  rows.Append(text);
}

}  // namespace

void TMainForm::AddGridRow(platform::GridRows& rows, const TTLKString& entry) {
  // Ten characters, the most digits a StrRef has, as the reserve above counts.
  char digits[10];
  const char* digitsEnd =
      std::to_chars(std::begin(digits), std::end(digits), entry.GetStrRef()).ptr;
  rows.AddCell(std::string_view(digits, static_cast<size_t>(digitsEnd - digits)));
  // Carriage returns are left out, so the grid and the preview see bare "\n" breaks.
  AppendWithout(rows, entry.GetText(), '\r');
  rows.EndCell();
  const TTLKString::ResRef& resRef = entry.GetSoundResRef();
  char resRefText[std::tuple_size_v<TTLKString::ResRef>];
  // Every NUL byte is left out, wherever it stands in the array.
  const char* resRefEnd =
      std::copy_if(resRef.begin(), resRef.end(), resRefText, [](char c) { return c != '\0'; });
  rows.AddCell(std::string_view(resRefText, static_cast<size_t>(resRefEnd - resRefText)));
}

void TMainForm::SetTableCommandsEnabled(bool enabled) {
  Tools1->setEnabled(enabled);
  Tools1->menuAction()->setEnabled(enabled);
  for (QAction* action : {Search1, Newentry1, Editrow1, Deleteselected1, PadtoStrRef1, Appendfile1})
    action->setEnabled(enabled);  // so that their shortcuts are off too
  // Save, Save as and Set language need a table as well. New, Open, Quit and the Edit menu stay
  // enabled.
  Save1->setEnabled(enabled);
  Save2->setEnabled(enabled);
  Setlanguage1->setEnabled(enabled);
}

void TMainForm::SetIntervalControlsEnabled(bool enabled) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{lblInterval1, lblInterval2, btnShow, edStart, edStop})
    widget->setEnabled(enabled);
}

// ---- Window events ----

// The show step runs for the program's own shows only: restoring a minimised window is
// the window system's, and must leave the grid as it stands.
void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  platform::RunGuarded([this] { FormShow(); });
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Every resize writes the header back and refits the column widths.
  platform::RunGuarded([this] { FormResize(); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
  bool close = true;
  platform::RunGuarded([&] { close = FormCloseQuery(); });
  // An ignored close keeps the window, and with it the program, running.
  if (close)
    event->accept();
  else
    event->ignore();
}

void TMainForm::FormShow() {
  // With entries present, the grid is kept and only its columns are refitted. Otherwise the
  // message tells a missing file from an empty one.
  if (FTalkTable->IsOpen() && FTalkTable->EntryCount() > 0) {
    SetColumnWidths();
    return;
  }
  ShowGridMessage(FTalkTable->IsOpen() ? kNoEntriesMessage : kNoFileMessage);
}

void TMainForm::FormResize() {
  // Row 0 holds the header only in table mode. It is written again, and fixed only while entry
  // rows follow it.
  if (grid->ColCount() == 3) {
    grid->SetCell(0, 0, "StrRef");
    grid->SetCell(1, 0, "Entry text");
    grid->SetCell(2, 0, "Sound Resref");
    if (grid->RowCount() > 1) grid->SetFixedRows(1);
  }
  SetColumnWidths();
}

bool TMainForm::FormCloseQuery() {
  // Set by Quit, which has already asked.
  if (FQuitConfirmed) return true;
  if (FTalkTable->IsOpen() && FTalkTable->Modified())
    return AskYesNo(
               "Are you sure you wish to quit? Any unsaved information in the currently open TLK "
               "file will be lost.") == platform::MessageAnswer::Yes;
  return true;
}

// ---- File menu ----

void TMainForm::ResetForIntervalEntry(uint32_t last, const std::string& gridMessage) {
  // The interval runs from 0 to the last StrRef; a 50-entry file gives 0 to 49 and "(49 max.)".
  ClearGrid(*grid);
  txtDisplay->clear();
  ShowGridMessage(gridMessage);
  SetIntervalControlsEnabled(true);
  SetTableCommandsEnabled(true);
  SetMaxLabel(*lblMax, last);
  SetNumber(*edStart, 0);
  SetNumber(*edStop, last);
}

void TMainForm::LoadFile(const std::string& path) {
  try {
    // Checked before anything is disabled, so a missing file leaves the window as it was.
    if (!platform::FileExists(path))
      throw EHell("Unable to load specified file \"" + platform::Sentence::Path(path) + "\"");
    for (QWidget* widget : std::initializer_list<QWidget*>{btnShow, edStart, edStop, grid})
      widget->setEnabled(false);
    SetTableCommandsEnabled(false);
    // A failed load returns from the catch with the interval controls and table commands still
    // disabled.
    FTalkTable->LoadFromFile(path);
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return;
  }
  // From now on, Save writes back to this path without asking while the file exists.
  FSaveTarget = path;
  const platform::Sentence shown = platform::Sentence::Path(path);
  setWindowTitle(platform::SentenceToQt("Sorlith v1.0.4b (" + shown + ")"));
  const TTLKFileHandler& table = *FTalkTable;
  SetStatusText("Opened file " + shown + ". " + table.FileType() + " " + table.FileVersion() +
                ". " + platform::UIntToStr(table.EntryCount()) + " entries read.");
  // An empty table gets a last StrRef of 0, as a new file does.
  ResetForIntervalEntry(table.EntryCount() > 0 ? table.EntryCount() - 1 : 0, kIntervalMessage);
}

void TMainForm::New1Click() {
  if (FTalkTable->IsOpen() && FTalkTable->Modified() &&
      AskYesNo("Creating a new TLK file will close the currently open one, causing any unsaved "
               "changes to be lost. Still continue?") != platform::MessageAnswer::Yes)
    return;
  FTalkTable->NewFile();
  FSaveTarget.clear();
  SetStatusText("Created new blank TLK File. " + FTalkTable->FileType() + " " +
                FTalkTable->FileVersion());
  ResetForIntervalEntry(0, kNoEntriesMessage);
}

void TMainForm::Open1Click() {
  if (FTalkTable->IsOpen() && FTalkTable->Modified() &&
      AskYesNo("Opening another TLK file will close the currently open one, causing any unsaved "
               "changes to be lost. Still continue?") != platform::MessageAnswer::Yes)
    return;
  // The dialog opens with dialog.tlk suggested.
  FOpenTlkFile.fileName = "dialog.tlk";
  const std::vector<std::string> chosen = platform::RunFileDialog(this, FOpenTlkFile);
  if (chosen.empty()) {
    SetStatusText("No valid file opened!");
    return;
  }
  platform::HourglassCursor hourglass;
  LoadFile(chosen.front());
  // The focus goes to the start field only when the load left a table open.
  if (FTalkTable->IsOpen()) edStart->setFocus();
}

bool TMainForm::SaveTo(const std::string& target) {
  try {
    FTalkTable->SaveToFile(target);
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
    return false;
  }
  // Only a first target is kept: after a load or an earlier save, Save keeps its path even when
  // Save as wrote elsewhere.
  if (FSaveTarget.empty()) FSaveTarget = target;
  const TTLKFileHandler& table = *FTalkTable;
  SetStatusText("Saved file " + platform::Sentence::Path(target) + ". " + table.FileType() + " " +
                table.FileVersion() + ". " + platform::UIntToStr(table.EntryCount()) +
                " entries written.");
  return true;
}

void TMainForm::Save2Click() {
  std::string target = FSaveTarget;
  // Asks for a path when there is no target yet or its file is gone, suggesting the old path or
  // the table's own name.
  if (target.empty() || !platform::FileExists(target)) {
    FSaveTlkFile.fileName = target.empty() ? FTalkTable->FileName() : target;
    const std::vector<std::string> chosen = platform::RunFileDialog(this, FSaveTlkFile);
    if (chosen.empty()) return;
    target = chosen.front();
  }
  SaveTo(target);
}

void TMainForm::Save1Click() {
  FSaveTlkFile.fileName = FTalkTable->FileName();
  const std::vector<std::string> chosen = platform::RunFileDialog(this, FSaveTlkFile);
  if (chosen.empty()) return;
  SaveTo(chosen.front());
}

void TMainForm::Quit1Click() {
  if (FTalkTable->IsOpen() && FTalkTable->Modified() &&
      AskYesNo("Are you sure you wish to quit? Any unsaved information in the currently open TLK "
               "file will be lost.") != platform::MessageAnswer::Yes)
    return;
  // Closing asks no second time; the program ends with its main window.
  FQuitConfirmed = true;
  // close() calls closeEvent at once, which finds the flag set. The flag is cleared afterwards, so
  // a later close asks anew.
  close();
  FQuitConfirmed = false;
}

// ---- Edit menu ----

void TMainForm::Cut1Click() {
  QWidget* focused = QApplication::focusWidget();
  // The Edit commands act on the focused line field or memo; with the focus elsewhere they do
  // nothing.
  if (auto* field = qobject_cast<QLineEdit*>(focused)) {
    if (!field->hasSelectedText()) return;
    platform::SetClipboardText(platform::FromQt(field->selectedText()));
    // A read-only field still copies, as Copy does, but keeps its text.
    if (!field->isReadOnly()) field->del();
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
    QTextCursor cursor = memo->textCursor();
    if (!cursor.hasSelection()) return;
    // The preview gives its own selection, without the breaks it shows in long runs.
    platform::SetClipboardText(SelectionOf(*memo));
    if (!memo->isReadOnly()) {
      cursor.removeSelectedText();
      memo->setTextCursor(cursor);
    }
  }
}

void TMainForm::Copy1Click() {
  QWidget* focused = QApplication::focusWidget();
  if (auto* field = qobject_cast<QLineEdit*>(focused)) {
    if (field->hasSelectedText())
      platform::SetClipboardText(platform::FromQt(field->selectedText()));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
    if (memo->textCursor().hasSelection()) platform::SetClipboardText(SelectionOf(*memo));
  }
}

void TMainForm::Paste1Click() {
  QWidget* focused = QApplication::focusWidget();
  const std::string text = platform::ClipboardText();
  if (auto* field = qobject_cast<QLineEdit*>(focused)) {
    // The interval fields take only whole-number pastes, the same rule GuardPastes applies to
    // other pastes.
    if ((field == edStart || field == edStop) &&
        !platform::WholeNumberPaste(platform::ToQt(text))) {
      platform::Beep();
      return;
    }
    // insert replaces any selection with the clipboard text.
    if (!field->isReadOnly()) field->insert(platform::ToQt(text));
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
    if (!memo->isReadOnly()) memo->insertPlainText(platform::ToQt(text));
  }
}

void TMainForm::Selectall1Click() {
  QWidget* focused = QApplication::focusWidget();
  if (auto* field = qobject_cast<QLineEdit*>(focused))
    field->selectAll();
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused))
    memo->selectAll();
}

// ---- Interval display ----

int32_t NumberIn(const QLineEdit& field) { return platform::StrToInt(TextOf(field)); }

void SetNumber(QLineEdit& field, int64_t value) {
  field.setText(platform::ToQt(platform::IntToStr(value)));
}

void NarrowStartTo(QLineEdit& edStart, int64_t stop) {
  // For example, stop 5000 with start 100 sets start to 4000, and stop 300 with start 400 sets it
  // to 0.
  constexpr int64_t kMostEntriesBefore = 1000;  // the interval spans at most 1001 entries
  const int64_t start = NumberIn(edStart);
  if (start < 0 || start > stop || stop - start > kMostEntriesBefore)
    SetNumber(edStart, std::max<int64_t>(0, stop - kMostEntriesBefore));
}

void SetMaxLabel(QLabel& lblMax, int64_t last) {
  // Built in steps: g++ 12 warns falsely (-Wrestrict) on a literal + a temporary string.
  std::string text = "(";
  text += platform::IntToStr(last) + " max.)";
  lblMax.setText(platform::ToQt(text));
}

bool SelectStrRefRow(platform::StringGrid& grid, int64_t strRef) {
  const std::string wanted = platform::IntToStr(strRef);
  // Matched on the StrRef's text from the first non-fixed row on; false when no row shows it.
  for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
    if (grid.Cell(0, row) != wanted) continue;
    grid.SetRow(row);
    return true;
  }
  return false;
}

void TMainForm::btnShowClick() {
  try {
    ShowInterval();
  } catch (const EHell& error) {
    ShowWarning("ERROR! " + error.Text());
  }
}

// The compares follow the program's rules: some signed, some unsigned, so that a
// negative number that arrived by paste is refused.
void TMainForm::ShowInterval() {
  // Both fields are read as signed numbers. An empty table gives last -1 and lastUnsigned
  // 4294967295, and the stop cut below turns it into 0 to 0.
  const int32_t start = NumberIn(*edStart);
  int32_t stop = NumberIn(*edStop);
  const uint32_t count = FTalkTable->EntryCount();
  const int64_t last = static_cast<int64_t>(count) - 1;
  const uint32_t lastUnsigned = static_cast<uint32_t>(last);
  // Asks only for a full display, start 0 and stop at or past the last StrRef, of a table whose
  // last StrRef is above the threshold.
  if (start == 0 && static_cast<uint32_t>(stop) >= lastUnsigned &&
      last > kFullDisplayQuestionAbove &&
      AskYesNo("Are you sure you wish to display all " + platform::UIntToStr(count) +
               " entries at once? It will take about 30 seconds to make the list and requires 240 "
               "MB of free RAM. It is probably better to use a narrower interval or do a search. "
               "Continue anyway?") != platform::MessageAnswer::Yes)
    return;
  // A stop past the end is cut to the last StrRef, and the field is updated to show it.
  if (stop > last) {
    stop = last < 0 ? 0 : static_cast<int32_t>(last);
    SetNumber(*edStop, stop);
  }
  // A negative start read as unsigned, for example -1 as 4294967295, lies above any end and is
  // refused below.
  const uint32_t first = static_cast<uint32_t>(start);
  const uint32_t end = static_cast<uint32_t>(stop);
  if (end < first) throw EHell("Invalid start value of interval to display!");
  if (end > lastUnsigned || end < first)
    throw EHell("Oi! Invalid end value of interval to display!");

  ClearGrid(*grid);
  platform::GridRows rows = TakeTableRows();
  FSearchResultsShown = false;
  // A range of 0 to 0 would turn the bar into a busy indicator.
  pbar->setMaximum(std::max(1, static_cast<int>(end - first)));
  pbar->setValue(1);
  grid->setEnabled(false);
  // One row per StrRef plus the header: 10 to 19 gives 11 rows.
  const size_t rowCount = size_t{end - first} + 2;
  SetTableMode(1);

  // The rows are gathered and handed to the grid in one piece, so that a large
  // interval fills at once; the progress bar still follows the rows.
  ReserveTableRows(rows, first, end);
  int row = 1;
  TProgressSteps progress(*pbar);
  TStringDataList& list = FTalkTable->EntryList();
  // The walk ends at the first entry past `end`; entries before `first` are skipped.
  for (TTLKString* entry = list.First(); entry && entry->GetStrRef() <= end; entry = list.Next()) {
    if (entry->GetStrRef() < first) continue;
    AddGridRow(rows, *entry);
    progress.Advance(row);
    ++row;
  }
  // An interval past the last entry (an empty table's 0 to 0) still shows an empty row.
  rows.SetRowCount(static_cast<int>(rowCount));
  grid->SetRows(std::move(rows));
  // The first entry row is selected, and gridClick then shows it in the preview.
  grid->SetRow(1);
  progress.Rewind();
  grid->setEnabled(true);
  gridClick();
  SetStatusText("Displaying entries between StrRef " + platform::UIntToStr(first) + " to " +
                platform::UIntToStr(end) + " out of a total of " + platform::UIntToStr(count) +
                " entries.");
}

void TMainForm::gridClick() {
  // Only in table mode; a message grid has a single column.
  if (grid->ColCount() < 3) return;
  txtDisplay->clear();
  const int row = grid->Row();
  if (row == 0) return;
  const std::string_view resRef = grid->Cell(2, row);
  std::string text(grid->Cell(0, row));
  text += ' ';
  // StrRef 7 with resref "abc" and text "Hi" gives "7 (abc):\n\nHi"; without a resref it gives "7
  // :\n\nHi".
  if (!resRef.empty()) ((text += '(') += resRef) += ')';
  (text += ":\n\n") += grid->Cell(1, row);
  txtDisplay->ShowText(platform::ToQt(text));
}

// ---- Key filters ----

// The number fields' key rule; every other key that types a character is discarded
// with a beep.
bool TMainForm::IntervalKeyPress(const QKeyEvent& event) {
  // True discards the key; accepted number keys pass on to the field.
  if (platform::IsAcceptedNumberKey(event)) return false;
  platform::Beep();
  return true;
}

bool TMainForm::IsMenuShortcut(const QKeyEvent& event) const {
  // Compares the whole key with its modifiers, so Ctrl+S matches Save and a plain S matches
  // nothing.
  const QKeySequence pressed(event.keyCombination());
  for (QMenu* menu : {File1, Edit1, Tools1})
    for (QAction* action : menu->actions())
      if (!action->shortcut().isEmpty() && action->shortcut() == pressed) return true;
  return false;
}

bool TMainForm::edStartKeyPress(const QKeyEvent& event) { return IntervalKeyPress(event); }
bool TMainForm::edStopKeyPress(const QKeyEvent& event) { return IntervalKeyPress(event); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Viewport resizes, for example when the vertical scroll bar appears, refit the columns. They
  // are never consumed.
  if (watched == grid->viewport()) {
    if (event->type() == QEvent::Resize) platform::RunGuarded([this] { SetColumnWidths(); });
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // An edit field would keep Ctrl+V, C, X, A (and on some desktops Ctrl+E) for
    // itself; the menu's shortcuts come first, as the program's users expect.
    if (IsMenuShortcut(static_cast<QKeyEvent&>(*event))) {
      // The override is left unaccepted, so the key goes on as the menu action's shortcut and not
      // to the field.
      event->ignore();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (enter && watched != txtDisplay) {
    // Show interval is the window's default button.
    if (btnShow->isEnabled()) platform::RunGuarded([this] { btnShowClick(); });
    // Enter is consumed even while the button is disabled, so it never reaches the grid or the
    // fields.
    return true;
  }
  bool discard = false;
  // Only the interval fields have a key rule; keys to the other filtered widgets pass on.
  if (watched == edStart) platform::RunGuarded([&] { discard = edStartKeyPress(key); });
  if (watched == edStop) platform::RunGuarded([&] { discard = edStopKeyPress(key); });
  return discard;
}

// Opens argv[1] at start only if that file exists and its name ends in ".tlk" in any letter case,
// such as "D.TLK".
bool ShouldOpenAtStartUp(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string path = argv[1];
  return platform::FileExists(path) && path.size() >= 4 &&
         platform::AsciiLowerCase(path.substr(path.size() - 4)) == ".tlk";
}

}  // namespace sorlith
