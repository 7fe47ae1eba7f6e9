// The one key-event classifier of both programs' filtered fields. A key press is
// judged by the character it types (the event's text, whatever its modifiers and
// code point); keys that type nothing (arrows, Tab, Enter, Esc, Delete) are not
// filtered. A filtered field takes no input-method text, so a dead key or a compose
// sequence cannot bypass its filter.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace platform {

enum class TypedKey {
  Digit,             // types 0 to 9, without Ctrl
  Backspace,         // without Ctrl
  Copy,              // the platform's copy keys (Ctrl+C, Ctrl+Insert)
  Cut,               // Ctrl+X, Shift+Delete
  Paste,             // Ctrl+V, Shift+Insert
  Undo,              // Ctrl+Z
  Character,         // types any other character (Alt combinations included)
  ControlCharacter,  // Ctrl with a character key, or Ctrl+Backspace
  NoCharacter,       // types nothing: navigation, Tab, Enter, Esc, Delete
};

TypedKey ClassifyKey(const QKeyEvent& key);
// The character a Character or Digit key types (a code point); 0 for other keys.
char32_t TypedCharacter(const QKeyEvent& key);
// The key rule of the number fields of both programs: digits, Backspace and the copy,
// cut, paste and undo keys type; keys that type no character are not judged; every
// other character is refused (the caller beeps).
bool IsAcceptedNumberKey(const QKeyEvent& key);

// What a filtered field takes of a paste: the text to insert (the pasted text or a
// changed one), or none to refuse it with a beep.
using PasteRule = std::function<std::optional<QString>(const QString& pasted)>;
// Every paste is taken as it stands.
std::optional<QString> AnyPaste(const QString& pasted);
// No paste is taken.
std::optional<QString> NoPaste(const QString& pasted);
// A paste is taken when it reads as a whole number (as an interval's number is read).
std::optional<QString> WholeNumberPaste(const QString& pasted);

// Installs `accept` as the key filter of `field`: a key press it refuses never reaches
// the field. The filter beeps itself when it refuses. The field takes no input-method
// text from then on, and every paste goes through `pastes` (GuardPastes); the paste keys
// are not handed to `accept`.
void InstallKeyFilter(QLineEdit& field, std::function<bool(const QKeyEvent&)> accept,
                      PasteRule pastes);
// Every way text is pasted into `field` goes through `pastes`: the paste keys (Ctrl+V,
// Shift+Insert), the context menu's Paste, the selection a middle click pastes and
// text dropped on it. The rule's text is inserted where the paste puts it.
void GuardPastes(QLineEdit& field, PasteRule pastes);
// The input-method part, for a field whose keys a window's own filter judges.
void RefuseInputMethodText(QWidget& field);

}  // namespace platform
