#include "platform/ui/KeyFilter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include "platform/Conversions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/Services.h"

namespace platform {

namespace {

// Qt gives special keys codes from 0x01000000 on.
constexpr int kFirstSpecialKey = 0x01000000;

// Input-method text is committed without a key press; a filtered field refuses it.
class TInputMethodGuard : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::InputMethod) return false;
    if (!static_cast<QInputMethodEvent&>(*event).commitString().isEmpty()) Beep();
    return true;
  }
};

class TKeyFilter : public QObject {
 public:
  TKeyFilter(QObject* parent, std::function<bool(const QKeyEvent&)> accept)
      : QObject(parent), FAccept(std::move(accept)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // Swallowed: the key never reaches the field.
    return !FAccept(static_cast<const QKeyEvent&>(*event));
  }

 private:
  std::function<bool(const QKeyEvent&)> FAccept;
};

// Takes every way of pasting from the field and inserts what the rule makes of the
// pasted text, or beeps. Keys other than the paste keys, and what a read-only field
// does, stay the field's.
class TPasteGuard : public QObject {
 public:
  TPasteGuard(QLineEdit& field, PasteRule rule)
      : QObject(&field), FField(field), FRule(std::move(rule)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    // Other events pass untouched, also those a field gets while it is destroyed.
    if (!MayPaste(event->type()) || FField.isReadOnly()) return false;
    bool handled = false;
    RunGuarded([&] { handled = Handle(*event); });
    return handled;
  }

 private:
  static bool MayPaste(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::ContextMenu || type == QEvent::Drop;
  }

  bool Handle(QEvent& event) {
    switch (event.type()) {
      case QEvent::KeyPress:
        if (ClassifyKey(static_cast<const QKeyEvent&>(event)) != TypedKey::Paste) return false;
        Insert(PasteText(PasteSource::Clipboard).value_or(QString()));
        return true;
      case QEvent::MouseButtonRelease:
        if (static_cast<const QMouseEvent&>(event).button() != Qt::MiddleButton) return false;
        PasteSelection();
        return true;
      case QEvent::ContextMenu:
        ShowContextMenu(static_cast<const QContextMenuEvent&>(event));
        return true;
      case QEvent::Drop:
        return Drop(static_cast<QDropEvent&>(event));
      default:
        return false;
    }
  }

  void Insert(const QString& pasted) {
    if (pasted.isEmpty()) return;
    const std::optional<QString> taken = FRule(pasted);
    if (!taken) {
      Beep();
      return;
    }
    FField.insert(*taken);
  }

  // As the field would: the selection replaces nothing, it goes in at the click.
  void PasteSelection() {
    const std::optional<QString> selection = PasteText(PasteSource::Selection);
    if (!selection) return;
    FField.deselect();
    Insert(*selection);
  }

  // The field's own menu, whose Paste item pastes through the rule.
  void ShowContextMenu(const QContextMenuEvent& request) {
    QMenu* menu = FField.createStandardContextMenu();
    if (QAction* paste = PasteItem(*menu)) {
      QObject::disconnect(paste, &QAction::triggered, &FField, nullptr);
      paste->setEnabled(!PasteText(PasteSource::Clipboard).value_or(QString()).isEmpty());
      Connect(paste, &QAction::triggered, this,
              [this] { Insert(PasteText(PasteSource::Clipboard).value_or(QString())); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(request.globalPos());
  }

  // The menu's items bear no names: the Paste item is the one with the field's own
  // caption for it (whatever the language), before the shortcut the menu may show.
  static QAction* PasteItem(const QMenu& menu) {
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions())
      if (action->text().section(u'\t', 0, 0) == caption) return action;
    return nullptr;
  }

  // Text the rule takes as it stands is dropped by the field (a move within it
  // included); other text is refused or inserted at the drop point as a copy.
  bool Drop(QDropEvent& drop) {
    if (!drop.mimeData()->hasText()) return false;
    const QString dropped = drop.mimeData()->text();
    const std::optional<QString> taken = FRule(dropped);
    if (taken && *taken == dropped) return false;
    if (taken) {
      FField.setCursorPosition(FField.cursorPositionAt(drop.position().toPoint()));
      FField.insert(*taken);
      drop.setDropAction(Qt::CopyAction);
      drop.accept();
    } else {
      Beep();
      drop.ignore();
    }
    // The field clears its drop marker as the drag leaves.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(&FField, &leave);
    return true;
  }

  QLineEdit& FField;
  PasteRule FRule;
};

// The first code point of the event's text; 0 when it types nothing printable.
char32_t FirstCharacter(const QKeyEvent& key) {
  const QString text = key.text();
  if (text.isEmpty()) return 0;
  const char32_t c = text.toUcs4().value(0);
  return c < 0x20 || c == 0x7F ? 0 : c;
}

}  // namespace

TypedKey ClassifyKey(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Paste)) return TypedKey::Paste;
  if (key.matches(QKeySequence::Copy)) return TypedKey::Copy;
  if (key.matches(QKeySequence::Cut)) return TypedKey::Cut;
  if (key.matches(QKeySequence::Undo)) return TypedKey::Undo;
  const int code = key.key();
  // Ctrl without Alt (Ctrl+Alt is AltGr on some systems, which types characters).
  const bool control =
      (key.modifiers() & Qt::ControlModifier) && !(key.modifiers() & Qt::AltModifier);
  if (code == Qt::Key_Backspace) return control ? TypedKey::ControlCharacter : TypedKey::Backspace;
  if (control) {
    const bool characterKey = code > 0 && code < kFirstSpecialKey;
    return characterKey ? TypedKey::ControlCharacter : TypedKey::NoCharacter;
  }
  const char32_t c = FirstCharacter(key);
  if (c == 0) return TypedKey::NoCharacter;
  return c >= U'0' && c <= U'9' && key.text().size() == 1 ? TypedKey::Digit : TypedKey::Character;
}

char32_t TypedCharacter(const QKeyEvent& key) {
  const TypedKey kind = ClassifyKey(key);
  return kind == TypedKey::Character || kind == TypedKey::Digit ? FirstCharacter(key) : 0;
}

bool IsAcceptedNumberKey(const QKeyEvent& key) {
  switch (ClassifyKey(key)) {
    case TypedKey::Digit:
    case TypedKey::Backspace:
    case TypedKey::Copy:
    case TypedKey::Cut:
    case TypedKey::Paste:
    case TypedKey::Undo:
    case TypedKey::NoCharacter:
      return true;
    case TypedKey::Character:
    case TypedKey::ControlCharacter:
      break;
  }
  return false;
}

std::optional<QString> AnyPaste(const QString& pasted) { return pasted; }
std::optional<QString> NoPaste(const QString&) { return std::nullopt; }
std::optional<QString> WholeNumberPaste(const QString& pasted) {
  if (!TryStrToInt(FromQt(pasted))) return std::nullopt;
  return pasted;
}

void InstallKeyFilter(QLineEdit& field, std::function<bool(const QKeyEvent&)> accept,
                      PasteRule pastes) {
  field.installEventFilter(new TKeyFilter(&field, std::move(accept)));
  RefuseInputMethodText(field);
  // Installed last, so it sees the paste keys first.
  GuardPastes(field, std::move(pastes));
}

void GuardPastes(QLineEdit& field, PasteRule pastes) {
  field.installEventFilter(new TPasteGuard(field, std::move(pastes)));
}

void RefuseInputMethodText(QWidget& field) {
  field.setAttribute(Qt::WA_InputMethodEnabled, false);
  field.installEventFilter(new TInputMethodGuard(&field));
}

}  // namespace platform
