/*
 * Converts text typed in the interface into the files' Windows-1252 bytes. When ToCodePage finds a
 * character it cannot store, StorableText shows a warning naming that character at the given spot
 * and returns no bytes, so the caller leaves everything unchanged.
 */
#include "platform/ui/TypedText.h"

#include <cstdio>

#include "platform/ui/Codec.h"
#include "platform/ui/Services.h"

namespace platform {

Sentence UnstorableCharacterMessage(char32_t character) {
  char codePoint[16];
  // %04X pads to at least four hex digits, so character 0xE9 prints as "U+00E9".
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(character));
  // The character itself is shown as Unicode text, as a path would be.
  const Sentence glyph = Sentence::Path(QString::fromUcs4(&character, 1).toStdString());
  return "The character \"" + glyph + "\" (" + std::string(codePoint) +
         ") cannot be stored in the Windows-1252 code page of the files. Nothing was changed.";
}

std::optional<std::string> StorableText(QWidget* parent, const QString& typed,
                                        std::optional<QPoint> boxAt) {
  CodePageText converted = ToCodePage(typed);
  if (converted.Stored()) return std::move(converted.bytes);
  ShowWarning(parent, UnstorableCharacterMessage(converted.unstorable), boxAt);
  return std::nullopt;
}

}  // namespace platform
