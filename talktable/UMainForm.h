// The talk-table editor's main window: one talk table, the interval display in the
// grid, the preview memo and the File, Edit and Tools menus. The class is split over
// several sources by topic: UMainForm.cpp (window, File and Edit menus, interval
// display), UMainForm_Search.cpp, UMainForm_Entries.cpp and UMainForm_Table.cpp
// (the Tools menu and Set language).
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Services.h"
#include "platform/ui/StringGrid.h"
#include "talktable/UPreviewMemo.h"
#include "talktable/USearchCriteria.h"
#include "talktable/UStatusPanel.h"
#include "talktable/UTLKFile.h"

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;

namespace sorlith {

class TSearchForm;
class TEntryForm;
class TLanguageForm;
class TConfirmDelete;
class TPadEntriesForm;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Creates the dialogs once, in the program's order, after the main window.
  void CreateForms();
  TSearchForm& SearchForm() const { return *FSearchForm; }
  TEntryForm& EntryForm() const { return *FEntryForm; }
  TLanguageForm& LanguageForm() const { return *FLanguageForm; }
  TConfirmDelete& ConfirmDelete() const { return *FConfirmDelete; }
  TPadEntriesForm& PadEntriesForm() const { return *FPadEntriesForm; }

  TTLKFileHandler& TalkTable() { return *FTalkTable; }
  bool SearchResultsShown() const { return FSearchResultsShown; }
  void SetSearchResultsShown(bool value) { FSearchResultsShown = value; }

  // Message boxes placed at the window's left edge + 64 and top edge + 128.
  // A sentence's path spans show as the file system names them. A warning about an
  // open dialog's input is owned by that dialog, so that it stands above it.
  void ShowWarning(const platform::Sentence& text, QWidget* owner = nullptr);
  void ShowInfo(const platform::Sentence& text);
  platform::MessageAnswer AskYesNo(const platform::Sentence& text);
  // The refusal of what an open dialog's `box` holds: the warning over the dialog and
  // the focus on the box. The dialog stays open with everything typed.
  void RefuseInput(QWidget& box, const platform::Sentence& warning);
  // True when the code page can store `typed`, the text of an open dialog's `box`;
  // otherwise the warning naming the first character it cannot store has refused it as
  // RefuseInput does, and the command must stop.
  bool Storable(QWidget& box, const QString& typed);
  // The window's top left corner + (dx, dy) on the screen, where dialogs are placed.
  QPoint PlaceAt(int dx, int dy) const;

  // The text of the status bar's one panel.
  std::string StatusText() const;
  void SetStatusText(const platform::Sentence& text);

  void ClearGrid(platform::StringGrid& target);
  // The grid shows one disabled cell holding `text`.
  void ShowGridMessage(const std::string& text);
  // Three columns with the headers in the fixed row 0 and `rows` further rows.
  void SetTableMode(int rows);
  void SetColumnWidths();
  // The grid's rows (it is left empty) made ready for the entries: three columns and
  // the header row.
  platform::GridRows TakeTableRows();
  // Room in `rows` for the entries from StrRef `first` to `last`.
  void ReserveTableRows(platform::GridRows& rows, uint32_t first, uint32_t last) const;
  // One entry as a grid row: StrRef, text without carriage returns, sound ResRef
  // without NUL bytes.
  static void AddGridRow(platform::GridRows& rows, const TTLKString& entry);

  // The open dialog's request; commands set its file name before they show it.
  platform::FileDialogRequest& OpenTlkFile() { return FOpenTlkFile; }
  platform::FileDialogRequest& SaveTlkFile() { return FSaveTlkFile; }

  // Loads a table and readies the window for interval entry; refusals are warnings.
  void LoadFile(const std::string& path);

  // Handlers.
  void FormCreate();
  void FormShow();
  void FormResize();
  bool FormCloseQuery();
  void New1Click();
  void Open1Click();
  void Save2Click();
  void Save1Click();
  void Quit1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Selectall1Click();
  void btnShowClick();
  void gridClick();
  // True when the key is to be discarded.
  bool edStartKeyPress(const QKeyEvent& event);
  bool edStopKeyPress(const QKeyEvent& event);

  // Search (UMainForm_Search.cpp).
  void Search1Click();
  // Lists the entries that meet the search dialog's criteria; refusals are warnings.
  void RunSearch();
  // The search dialog's check of its input, run while it is open (see RefuseInput).
  bool SearchInputAccepted();
  // Runs the last search that ran again, with its criteria and interval.
  void RepeatLastSearch();
  static bool WordsMatch(const std::string& s, const std::string& t);

  // Adding and modifying entries (UMainForm_Entries.cpp).
  void Newentry1Click();
  void StoreNewEntry();
  void Editrow1Click();
  void gridDblClick();
  void StoreModifiedEntry(TTLKString& entry);
  // The entry dialog's check of its input, run while it is open (see RefuseInput).
  bool EntryInputAccepted();

  // Deleting, padding, appending; language (UMainForm_Table.cpp).
  void Deleteselected1Click();
  void PadtoStrRef1Click();
  void Appendfile1Click();
  void Setlanguage1Click();

  // Components, named as their objectName.
  QWidget* Panel1 = nullptr;
  QPushButton* btnShow = nullptr;
  QLabel* lblInterval1 = nullptr;
  QLineEdit* edStart = nullptr;
  QLabel* lblInterval2 = nullptr;
  QLineEdit* edStop = nullptr;
  QLabel* lblMax = nullptr;
  QProgressBar* pbar = nullptr;
  platform::StringGrid* grid = nullptr;
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel2 = nullptr;
  TPreviewMemo* txtDisplay = nullptr;
  QStatusBar* bpanel = nullptr;
  TStatusPanel* bpanelText = nullptr;

  QMenu* File1 = nullptr;
  QAction* New1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save2 = nullptr;
  QAction* Save1 = nullptr;
  QAction* Setlanguage1 = nullptr;
  QAction* Quit1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Selectall1 = nullptr;
  QMenu* Tools1 = nullptr;
  QAction* Search1 = nullptr;
  QAction* Newentry1 = nullptr;
  QAction* Editrow1 = nullptr;
  QAction* Deleteselected1 = nullptr;
  QAction* PadtoStrRef1 = nullptr;
  QAction* Appendfile1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void CreateMenus();
  void ConnectHandlers();
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                   void (TMainForm::*handler)());
  void AddSeparator(QMenu* menu, const char* name);
  void SetTableCommandsEnabled(bool enabled);
  void SetIntervalControlsEnabled(bool enabled);
  void ResetForIntervalEntry(uint32_t last, const std::string& gridMessage);
  void ShowInterval();
  bool IntervalKeyPress(const QKeyEvent& event);
  bool IsMenuShortcut(const QKeyEvent& event) const;
  bool SaveTo(const std::string& target);
  struct TSearchRun {
    TSearchCriteria Criteria;
    int32_t Start;
    int32_t Stop;
  };
  // The search the dialog asks for; none when a check refused its input.
  std::optional<TSearchRun> CheckedSearch();
  void ListSearch(const TSearchRun& search);
  // The top left corner of the window's message boxes (see ShowWarning).
  QPoint MessageBoxAt() const;

  std::unique_ptr<TTLKFileHandler> FTalkTable;
  bool FSearchResultsShown = false;
  std::optional<TSearchRun> FLastSearch;
  bool FQuitConfirmed = false;
  // The file Save writes without asking: the one opened, or where a new table was first
  // saved. Empty for a new table not saved yet: a file that happens to bear its name
  // ("untitled.tlk") is someone else's.
  std::string FSaveTarget;
  platform::FileDialogRequest FOpenTlkFile;
  platform::FileDialogRequest FSaveTlkFile;
  std::unique_ptr<TSearchForm> FSearchForm;
  std::unique_ptr<TEntryForm> FEntryForm;
  std::unique_ptr<TLanguageForm> FLanguageForm;
  std::unique_ptr<TConfirmDelete> FConfirmDelete;
  std::unique_ptr<TPadEntriesForm> FPadEntriesForm;
};

// True when the program's first argument is to be opened at start-up: an existing
// file whose name ends in ".tlk" in any case.
bool ShouldOpenAtStartUp(int argc, char** argv);

}  // namespace sorlith
