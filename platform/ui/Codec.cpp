/*
 * Converts between byte strings and Qt text, one byte per UTF-16 unit: bytes 0x80 to 0x9F go
 * through a 32-entry table, and every other byte becomes the code point of its value. The reverse
 * map is built from the same table on first use. FromQt puts "?" for any unit without a byte,
 * while ToCodePage stops at the first such character and reports it. Paths go through QFile's
 * file-name encoding, and SentenceToQt decodes path spans that way and the rest byte by byte.
 */
#include "platform/ui/Codec.h"

#include <QFile>
#include <array>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F; the others map to the code point of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnicode(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
}

// Built once, on the first call, by inverting the table, so ByteOf can map units outside the
// identity ranges back to bytes.
const std::unordered_map<char16_t, char>& UnicodeToByte() {
  static const std::unordered_map<char16_t, char> table = [] {
    std::unordered_map<char16_t, char> map;
    for (size_t i = 0; i < kHighControls.size(); ++i)
      map[kHighControls[i]] = static_cast<char>(0x80 + i);
    return map;
  }();
  return table;
}

}  // namespace

QString ToQt(std::string_view bytes) {
  QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = result.data();
  for (size_t i = 0; i < bytes.size(); ++i)
    out[i] = QChar(ByteToUnicode(static_cast<unsigned char>(bytes[i])));
  return result;
}

namespace {

// The byte of a UTF-16 unit, or none.
std::optional<char> ByteOf(char16_t unit) {
  // Units below 0x80 and from 0xA0 to 0xFF are their own bytes; any other unit, such as 0x0100, is
  // a byte only if the table lists it.
  if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100)) return static_cast<char>(unit);
  auto found = UnicodeToByte().find(unit);
  if (found == UnicodeToByte().end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::string FromQt(const QString& text) {
  std::string result;
  result.reserve(static_cast<size_t>(text.size()));
  // '?' replaces any unit without a byte, so the result keeps one byte per UTF-16 unit.
  for (QChar c : text) result += ByteOf(c.unicode()).value_or('?');
  return result;
}

CodePageText ToCodePage(const QString& text) {
  CodePageText result;
  result.bytes.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (std::optional<char> byte = ByteOf(text[i].unicode())) {
      result.bytes += *byte;
      continue;
    }
    // A valid surrogate pair is reported as one code point; a lone surrogate is reported as its
    // own unit.
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    result.unstorable =
        pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t{text[i].unicode()};
    // Cleared so that no partial text is returned alongside the unstorable character.
    result.bytes.clear();
    return result;
  }
  return result;
}

QString AsLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
      continue;
    }
    // Both CR LF and a lone CR become LF: "a\r\nb\rc" gives "a\nb\nc".
    lines += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return ToQt(lines);
}

QString PathToQt(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string PathText(std::string_view path) { return FromQt(PathToQt(path)); }

QString SentenceToQt(const Sentence& sentence) {
  return SentenceToQt(sentence.Bytes(), sentence.PathSpans());
}

QString SentenceToQt(std::string_view bytes, const std::vector<TextSpan>& pathSpans) {
  QString result;
  size_t position = 0;
  // Spans must come in ascending, non-overlapping order, because each plain piece runs from the
  // end of the previous span.
  for (const TextSpan& span : pathSpans) {
    result += ToQt(bytes.substr(position, span.offset - position));
    result += PathToQt(bytes.substr(span.offset, span.length));
    position = span.offset + span.length;
  }
  return result + ToQt(bytes.substr(position));
}

}  // namespace platform
