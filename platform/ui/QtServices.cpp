// The Qt implementations of the services.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/FolderPicker.h"
#include "platform/ui/Codec.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowPlacement.h"

namespace platform {

namespace {

// Each message kind maps to one standard icon.
QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Confirmation:
      return QMessageBox::Question;
    case MessageKind::Error:
      return QMessageBox::Critical;
  }
  // Only reached for a value outside the enum's four kinds.
  return QMessageBox::NoIcon;
}

// QMessageBox settles its size only as it shows (a long text makes it narrower), so a
// box without a given place is centred on the screen after that. Either way it is
// placed by its frame (WindowPlacement.h).
class CentredMessageBox : public QMessageBox {
 public:
  // The box starts with no buttons; Show adds its own.
  CentredMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* parent,
                    std::optional<QPoint> topLeft)
      : QMessageBox(icon, caption, text, QMessageBox::NoButton, parent), FTopLeft(topLeft) {}

 protected:
  void showEvent(QShowEvent* event) override {
    // The base class runs first, so the box has its final size before it is placed.
    QMessageBox::showEvent(event);
    Place();
  }

 private:
  void Place() {
    // A given point places the frame there. Otherwise the box is centred on the whole screen
    // geometry, not on the work area.
    if (FTopLeft)
      PlaceFrame(*this, *FTopLeft);
    else if (QScreen* screen = QGuiApplication::primaryScreen())
      CentreFrameIn(*this, screen->geometry());
  }

  std::optional<QPoint> FTopLeft;
};

class QtMessageService : public MessageService {
 public:
  MessageAnswer Show(QWidget* parent, const MessageRequest& request) override {
    CentredMessageBox box(IconOf(request.kind), ToQt(request.caption), MessageText(request), parent,
                          request.topLeft);
    QPushButton* yes = nullptr;
    if (request.kind == MessageKind::Confirmation) {
      // Yes is the default button and No the escape button, so Enter answers Yes and Esc answers
      // No.
      yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
      QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
      box.setDefaultButton(yes);
      box.setEscapeButton(no);
    } else {
      // Every other kind gets a single OK button, and the answer is always Ok.
      box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    }
    box.exec();
    if (request.kind != MessageKind::Confirmation) return MessageAnswer::Ok;
    // Any way of closing other than clicking Yes counts as No.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
};

// Keeps itself open while the chosen path's folder does not exist.
class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(QWidget* parent, const FileDialogRequest& request)
      : QFileDialog(parent, ToQt(request.title)), FRequest(request) {}

  // If any selected path fails the check, the dialog stays open; AcceptsChosenPath has already
  // shown the warning.
  void accept() override {
    const QStringList files = selectedFiles();
    for (const QString& file : files)
      if (!AcceptsChosenPath(this, FRequest, PathFromQt(file))) return;
    QFileDialog::accept();
  }

 private:
  // A reference, so the request must outlive the dialog. Run's dialog is local, so this holds
  // there.
  const FileDialogRequest& FRequest;
};

class QtFileDialogService : public FileDialogService {
 public:
  std::vector<std::string> Run(QWidget* parent, const FileDialogRequest& request) override {
    CheckedFileDialog dialog(parent, request);
    // Qt's own widget dialog is used rather than the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(ToQt(QtFileFilter(request.filter)));
    dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    // An empty directory leaves the dialog's default folder in place.
    if (!request.initialDirectory.empty()) dialog.setDirectory(PathToQt(request.initialDirectory));
    dialog.selectFile(PathToQt(request.fileName));
    switch (request.mode) {
      case FileDialogRequest::Mode::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
        break;
      case FileDialogRequest::Mode::OpenMultiple:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
      case FileDialogRequest::Mode::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Overwrite confirmation is switched off exactly when the request asks for no prompt.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        break;
    }
    // A cancelled dialog yields an empty list.
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles()) paths.push_back(PathFromQt(file));
    return paths;
  }
};

class QtModalService : public ModalService {
 public:
  int Run(QDialog& dialog) override {
    // Window-modal, so that the parentless help windows stay usable.
    dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
  }
};

// Makes a window the active one each time it shows, for as long as it lives.
class ActivateOnShow : public QObject {
 public:
  // Lives on the stack in RunModal: it watches the window from construction until destruction.
  explicit ActivateOnShow(QWidget& window) : FWindow(window) { FWindow.installEventFilter(this); }
  ~ActivateOnShow() override { FWindow.removeEventFilter(this); }
  ActivateOnShow(const ActivateOnShow&) = delete;
  ActivateOnShow& operator=(const ActivateOnShow&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Sent once the window is on screen; an activation asked for earlier is lost.
    if (watched == &FWindow && event->type() == QEvent::ShowToParent) {
      FWindow.activateWindow();
    }
    // Returning false lets the show event carry on to the window.
    return false;
  }

 private:
  QWidget& FWindow;
};

// A dialog's parent for as long as it lives: the owner's window; then its own again (a
// nested owner is freed before the dialog, which must not go with it).
class LentToOwner {
 public:
  // Remembers the dialog's original parent. It re-parents to the owner's top window unless that is
  // already the parent or is the dialog itself. Passing the dialog's own flags keeps it a separate
  // window.
  LentToOwner(QDialog& dialog, QWidget& owner) : FDialog(dialog), FParent(dialog.parentWidget()) {
    QWidget* window = owner.window();
    if (window != FParent && window != &dialog) FDialog.setParent(window, FDialog.windowFlags());
  }
  ~LentToOwner() {
    // The original parent is restored only if the constructor changed it.
    if (FDialog.parentWidget() != FParent) FDialog.setParent(FParent, FDialog.windowFlags());
  }
  LentToOwner(const LentToOwner&) = delete;
  LentToOwner& operator=(const LentToOwner&) = delete;

 private:
  QDialog& FDialog;
  QWidget* FParent = nullptr;
};

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// While it lives, user input that reaches the application (also input posted as an
// event rather than queued by the window system, which ExcludeUserInputEvents alone
// lets through) is held back; it is posted again, in its order, when the hold ends.
class UserInputHold : public QObject {
 public:
  // A filter on the application object sees events for every object.
  UserInputHold() { QCoreApplication::instance()->installEventFilter(this); }
  ~UserInputHold() override {
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [target, event] : FHeld) {
      // A target deleted meanwhile reads as null, and its event is freed by the unique_ptr.
      // postEvent takes ownership, hence release.
      if (target) QCoreApplication::postEvent(target, event.release());
    }
  }

  bool eventFilter(QObject* target, QEvent* event) override {
    if (!IsUserInput(event->type())) return false;
    // The original event belongs to its sender, so a clone is kept; returning true drops the
    // original.
    FHeld.emplace_back(target, std::unique_ptr<QEvent>(event->clone()));
    return true;
  }

 private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> FHeld;
};

class QtCursorService : public CursorService {
 public:
  CursorShape Current() const override { return FShape; }
  void Set(CursorShape shape) override {
    if (shape == FShape) return;
    // Only an override this service set is restored, so each setOverrideCursor has exactly one
    // restore.
    if (FShape == CursorShape::Hourglass) QApplication::restoreOverrideCursor();
    if (shape == CursorShape::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    FShape = shape;
  }
  // A click taken here would start a command under the running one (File > Open
  // replacing the document it works on).
  void ProcessPendingMessages() override {
    // The hold covers the whole processEvents call. Events it held are posted again as it is
    // destroyed and run once the event loop next gets control.
    UserInputHold hold;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

 private:
  CursorShape FShape = CursorShape::Normal;
};

class QtBeepService : public BeepService {
 public:
  void Beep() override { QApplication::beep(); }
};

class QtClipboardService : public ClipboardService {
 public:
  // Characters the code page cannot store come back as "?".
  std::string Text() const override { return FromQt(QGuiApplication::clipboard()->text()); }
  void SetText(const std::string& text) override {
    QGuiApplication::clipboard()->setText(ToQt(text));
  }
  std::optional<QString> PasteText(PasteSource source) const override {
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    if (source == PasteSource::Clipboard) return clipboard.text();
    // Where there is no selection clipboard, as on Windows, a selection paste has nothing to give.
    if (!clipboard.supportsSelection()) return std::nullopt;
    return clipboard.text(QClipboard::Selection);
  }
};

class QtFolderPicker : public FolderPicker {
 public:
  // The unnamed second argument is ignored.
  std::string PickFolder(const std::string& title, uint32_t) override {
    QFileDialog dialog(nullptr, ToQt(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // adjustSize gives the dialog its real size before it is centred. For example, on a 1920 px
    // wide desktop with an 801 px wide dialog, x = 960 − 400 = 560.
    dialog.adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // Centred on the desktop, halves rounded toward zero.
      QRect desktop = screen->geometry();
      dialog.move(desktop.width() / 2 - dialog.width() / 2,
                  desktop.height() / 2 - dialog.height() / 2);
    }
    // Cancel, or an empty selection, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return PathFromQt(dialog.selectedFiles().front());
  }
};

// Created on first use and shared by every accessor below; CurrentServices tests its messages
// member to learn whether anything was installed.
Services& Installed() {
  static Services services;
  return services;
}

}  // namespace

// Takes description and pattern pairs separated by '|'. For example, "Text|*.txt;*.log|All|*.*"
// becomes "Text (*.txt *.log);;All (*.*)". A trailing description without patterns is dropped, and
// a description that already shows its patterns is kept as it is.
std::string QtFileFilter(const std::string& filter) {
  QStringList parts = ToQt(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    QString description = parts[i];
    if (!description.contains('(' + patterns + ')')) description += " (" + patterns + ')';
    filters << description;
  }
  return FromQt(filters.join(QStringLiteral(";;")));
}

// The services are statics, so the installed pointers stay valid for the rest of the program.
void InstallQtServices() {
  static QtMessageService messages;
  static QtFileDialogService fileDialogs;
  static QtModalService modals;
  static QtCursorService cursor;
  static QtBeepService beep;
  static QtClipboardService clipboard;
  static QtFolderPicker folderPicker;
  InstallServices({&messages, &fileDialogs, &modals, &cursor, &beep, &clipboard});
  SetFolderPicker(&folderPicker);
}

const Services& CurrentServices() {
  // The Qt services install themselves lazily on first use, unless services were installed before
  // then.
  if (!Installed().messages) InstallQtServices();
  return Installed();
}

// Replaces the whole set at once.
void InstallServices(const Services& services) { Installed() = services; }

QString MessageText(const MessageRequest& request) {
  return SentenceToQt(request.text, request.pathSpans);
}

MessageAnswer ShowMessage(QWidget* parent, const MessageRequest& request) {
  return CurrentServices().messages->Show(parent, request);
}

namespace {

MessageAnswer ShowSentence(QWidget* parent, MessageKind kind, const char* caption,
                           const Sentence& text, std::optional<QPoint> topLeft) {
  return ShowMessage(parent, {kind, caption, text.Bytes(), topLeft, text.PathSpans()});
}

}  // namespace

void ShowWarning(QWidget* parent, const Sentence& text, std::optional<QPoint> topLeft) {
  ShowSentence(parent, MessageKind::Warning, "Warning", text, topLeft);
}

void ShowInfo(QWidget* parent, const Sentence& text, std::optional<QPoint> topLeft) {
  ShowSentence(parent, MessageKind::Information, "Information", text, topLeft);
}

MessageAnswer AskYesNo(QWidget* parent, const Sentence& text, std::optional<QPoint> topLeft) {
  return ShowSentence(parent, MessageKind::Confirmation, "Confirm", text, topLeft);
}

std::vector<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
  return CurrentServices().fileDialogs->Run(parent, request);
}

// Remembers the folder of the first chosen path as the request's next initial directory. For
// example, "/home/a/x.txt" gives "/home/a/".
std::vector<std::string> RunFileDialog(QWidget* parent, FileDialogRequest& request) {
  std::vector<std::string> chosen =
      CurrentServices().fileDialogs->Run(parent, std::as_const(request));
  if (!chosen.empty()) {
    const std::string folder = ExtractFilePath(chosen.front());
    if (!folder.empty()) request.initialDirectory = folder;
  }
  return chosen;
}

bool AcceptsChosenPath(QWidget* dialog, const FileDialogRequest& request, const std::string& path) {
  // A bare file name has no folder and passes the check.
  if (!request.pathMustExist) return true;
  std::string folder = ExtractFilePath(path);
  if (folder.empty() || DirectoryExists(folder)) return true;
  // For example, "/data/new/" becomes "/data/new".
  folder.pop_back();  // without its separator
  ShowWarning(dialog, "The folder \"" + Sentence::Path(folder) +
                          "\" does not exist. Please choose an existing folder.");
  return false;
}

int RunModal(QDialog& dialog) {
  QWidget* parent = dialog.parentWidget();
  // A dialog without a parent is its own owner, so LentToOwner leaves it where it is.
  return RunModal(dialog, parent != nullptr ? *parent : dialog);
}

int RunModal(QDialog& dialog, QWidget& owner) {
  // Locals are destroyed in reverse order: the activation filter goes first, then the original
  // parent comes back.
  const LentToOwner owned(dialog, owner);
  const ActivateOnShow activation(dialog);
  return CurrentServices().modals->Run(dialog);
}
void Beep() { CurrentServices().beep->Beep(); }
std::string ClipboardText() { return CurrentServices().clipboard->Text(); }
void SetClipboardText(const std::string& text) { CurrentServices().clipboard->SetText(text); }
std::optional<QString> PasteText(PasteSource source) {
  return CurrentServices().clipboard->PasteText(source);
}

// Remembers the previous shape. Pending events are then processed so the hourglass shows before
// the work starts.
HourglassCursor::HourglassCursor() : FPrevious(CurrentServices().cursor->Current()) {
  CurrentServices().cursor->Set(CursorShape::Hourglass);
  CurrentServices().cursor->ProcessPendingMessages();
}

// In nested hourglasses the inner one restores Hourglass, which changes nothing.
HourglassCursor::~HourglassCursor() { CurrentServices().cursor->Set(FPrevious); }

namespace {

class HourglassWhileWaiting : public LockWaitListener {
 public:
  // A message run while waiting may wait for a lock too: one hourglass for all.
  void WaitBegins() override {
    // Only the outermost wait creates the hourglass, and only the last wait to end removes it.
    if (FDepth++ == 0) FHourglass.emplace();
  }
  // Keeps the window painting during a long wait while user input is held back.
  void StillWaiting() override { CurrentServices().cursor->ProcessPendingMessages(); }
  void WaitEnds() override {
    if (--FDepth == 0) FHourglass.reset();
  }

 private:
  int FDepth = 0;
  std::optional<HourglassCursor> FHourglass;
};

}  // namespace

void ShowHourglassWhileWaitingForLocks() {
  // A static listener, so the pointer handed over stays valid.
  static HourglassWhileWaiting listener;
  SetLockWaitListener(&listener);
}

}  // namespace platform
