/*
 * Reads and writes INI files through a platform::PrivateProfile, which every TIniFile read, write,
 * batch and read scope goes to. TCustomIniFile builds integers and booleans on the string calls.
 * TIniFile turns a failed write, a name that would read back as something else, or a file that has
 * gone into an EIniFileException. TKV_Inifile stores line breaks as escape texts, turns them back
 * into line breaks on reads, and commits in its destructor. The free functions check names and
 * values before anything is written, and build the warning and refusal sentences.
 */
#include "formats/UKV_IniFile.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "formats/UKV_Common.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/PrivateProfile.h"
#include "platform/ProfileText.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kLineFeedEscape = "<#LF#>";
constexpr std::string_view kCarriageReturnEscape = "<#CR#>";

// "\n" is replaced before "\r", so "a\r\nb" becomes "a<#CR#><#LF#>b". A value that already holds
// an escape text would read back with a line break, which is why ValueReadBackProblem and
// RefusedSectionName turn such texts away.
std::string Encode(std::string_view value) {
  return ReplaceAll(ReplaceAll(value, "\n", kLineFeedEscape), "\r", kCarriageReturnEscape);
}

// Reverses Encode: "a<#CR#><#LF#>b" comes back as "a\r\nb".
std::string Decode(std::string_view value) {
  return ReplaceAll(ReplaceAll(value, kLineFeedEscape, "\n"), kCarriageReturnEscape, "\r");
}

// The first escape text that `text` holds: read as a value, it reads back as a line break.
std::optional<std::string_view> HeldEscape(std::string_view text) {
  // The line-feed escape is tried first, so "first" follows this order, not the position in
  // `text`.
  for (std::string_view escape : {kLineFeedEscape, kCarriageReturnEscape}) {
    if (text.find(escape) != std::string_view::npos) return escape;
  }
  return std::nullopt;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes only the digits after "0x" and accepts 0 to 0x7FFFFFFF; "0x1F" gives 31. The check after
// each digit stops at once, before the int64 can overflow, so "0x80000000" gives nullopt.
std::optional<int32_t> ParseHexadecimal(std::string_view digits) {
  int64_t value = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

// Accepts an optional '-' and then digits only; "+5", " 5", "" and "-" give nullopt.
std::optional<int32_t> ParseDecimal(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // During the loop the magnitude may reach 2147483648, so "-2147483648" passes. The check after
    // the sign turns the same magnitude without '-' away.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// "0x" or "0X" and at least one more character: hexadecimal; otherwise decimal.
std::optional<int32_t> ParseIniInteger(std::string_view text) {
  // "0x" alone has size 2 and goes to ParseDecimal, which turns it away at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseHexadecimal(text.substr(2));
  return ParseDecimal(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TCustomIniFile

int32_t TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                    int32_t defaultValue) {
  // A missing key reads as "", which ParseDecimal turns away. So a missing key and any text that
  // is not a number both give defaultValue.
  return ParseIniInteger(ReadString(section, ident, "")).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident,
                                  int32_t value) {
  WriteString(section, ident, platform::IntToStr(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident,
                              bool defaultValue) {
  // Any nonzero number is true; text such as "true" is no number and gives the default.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

bool TCustomIniFile::SectionExists(const std::string& section) {
  // A section that is present but has no keys counts as absent.
  return !ReadSection(section).empty();
}

// ---------------------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(std::string fileName, TMissingIniFile missing)
    : TCustomIniFile(std::move(fileName)),
      FProfile(std::make_unique<platform::PrivateProfile>(FileName(),
                                                          missing == TMissingIniFile::Refuse)) {}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) {
  // The value is read before the check, so reading from a file that has gone raises instead of
  // returning the default.
  std::optional<std::string> value = FProfile->ReadValue(section, ident);
  CheckFileStands();
  if (!value) return defaultValue;
  // Longer values are cut to kMaxReadValueLength, the limit that ValueReadBackProblem and
  // TooLongValueWarning warn about.
  if (value->size() > kMaxReadValueLength) value->resize(kMaxReadValueLength);
  return *value;
}

// Refuses, before anything is written, a name that the file would read back as
// something else.
void TIniFile::CheckNames(const std::string& section, const std::string* ident) const {
  // The section is checked first, and the key only when one is given; the first refusal found is
  // the one reported, on a line under the unable-to-write message.
  std::optional<std::string> refusal = RefusedSectionName(section);
  if (!refusal && ident != nullptr) refusal = RefusedKeyName(*ident);
  if (refusal) {
    throw platform::EIniFileException(
        platform::EIniFileException::UnableToWrite(FileName()).Message() + "\n" + *refusal);
  }
}

platform::EIniFileException TIniFile::WriteError() const {
  platform::EIniFileException error = platform::EIniFileException::UnableToWrite(FileName());
  // A file turned away as missing outranks a passed limit. A limit adds its sentence under the
  // unable-to-write text; with neither, only that text is given.
  if (FProfile->RefusedAsMissing())
    return platform::EIniFileException(MissingIniFileSentence(FileName()));
  switch (FProfile->PassedLimit()) {
    case platform::PrivateProfile::Limit::None:
      break;
    case platform::PrivateProfile::Limit::FileSize:
      return platform::EIniFileException(error.Text() + "\n" + TooLargeResultSentence());
    case platform::PrivateProfile::Limit::Memory:
      return platform::EIniFileException(error.Text() + "\n" + TooMuchMemorySentence());
  }
  return error;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  // The names are checked before the profile is touched, so a refused name writes nothing.
  CheckNames(section, &ident);
  if (!FProfile->WriteValue(section, ident, value)) throw WriteError();
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) {
  std::vector<std::string> keys = FProfile->ReadKeyNames(section);
  CheckFileStands();
  return keys;
}

void TIniFile::CheckFileStands() const {
  if (FProfile->MissingFile())
    throw platform::EIniFileException(MissingIniFileSentence(FileName()));
}

std::vector<std::string> TIniFile::ReadSectionValues(const std::string& section) {
  // The scope stays open for the key listing and every ReadString of the loop. Each line is built
  // as "key=value".
  TIniReadScope scope(*this);
  std::vector<std::string> lines;
  for (const std::string& key : ReadSection(section))
    lines.push_back(key + "=" + ReadString(section, key, ""));
  return lines;
}

void TIniFile::EraseSection(const std::string& section) {
  if (!FProfile->EraseSection(section)) throw WriteError();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  if (!FProfile->DeleteKey(section, ident)) throw WriteError();
}

// Outside a batch every write has reached the file when it returns: nothing is left.
void TIniFile::UpdateFile() {
  if (!FProfile->CommitBatch()) throw WriteError();
}

void TIniFile::PutKeysFirst(const std::string& section,
                            const std::vector<std::string>& identifyingNames,
                            const std::vector<std::pair<std::string, std::string>>& keys) {
  // Every name is checked before PutKeysFirst runs, so one refused key stops the whole call.
  // Values are not checked here.
  CheckNames(section, nullptr);
  for (const auto& key : keys) CheckNames(section, &key.first);
  if (!FProfile->PutKeysFirst(section, identifyingNames, keys)) throw WriteError();
}

void TIniFile::RelyOnUnusedName(const std::string& name) { FProfile->RelyOnUnusedName(name); }

void TIniFile::BeginBatch() { FProfile->BeginBatch(); }
// Both are noexcept, so they may run while an exception unwinds.
void TIniFile::EndBatch() noexcept { FProfile->EndBatch(); }
void TIniFile::BeginReading() { FProfile->BeginReading(); }
void TIniFile::EndReading() noexcept { FProfile->EndReading(); }

// ---------------------------------------------------------------------------------------
// TKV_Inifile

// Outside a batch nothing is pending. An exception leaving a destructor would end the
// program, and the accessor may go while another exception unwinds: a failed write is
// left silent, as a batch left without its commit leaves it.
TKV_Inifile::~TKV_Inifile() {
  try {
    UpdateFile();
  } catch (...) {
  }
}

std::string TKV_Inifile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) {
  // The default goes through Decode too, so a default that holds an escape text comes back with
  // line breaks.
  return Decode(TIniFile::ReadString(section, ident, defaultValue));
}

void TKV_Inifile::WriteString(const std::string& section, const std::string& ident,
                              const std::string& value) {
  TIniFile::WriteString(section, ident, Encode(value));
}

std::vector<std::string> TKV_Inifile::ReadSectionValues(const std::string& section) {
  std::vector<std::string> lines = TIniFile::ReadSectionValues(section);
  // Each "key=value" line is decoded as a whole, after TIniFile has built it.
  for (std::string& line : lines) line = Decode(line);
  return lines;
}

void TKV_Inifile::PutKeysFirst(const std::string& section,
                               const std::vector<std::string>& identifyingNames,
                               const std::vector<std::pair<std::string, std::string>>& keys) {
  std::vector<std::pair<std::string, std::string>> encoded;
  encoded.reserve(keys.size());
  // Only the values are encoded; keys and identifyingNames go on as given.
  for (const auto& [key, value] : keys) encoded.emplace_back(key, Encode(value));
  TIniFile::PutKeysFirst(section, identifyingNames, encoded);
}

// ---------------------------------------------------------------------------------------
// Names

std::optional<std::string> RefusedKeyName(const std::string& name) {
  return platform::UnwritableKeyReason(name);
}

std::optional<std::string> RefusedSectionName(const std::string& name) {
  // The platform's reason comes first; escape texts are refused only for section names, since a
  // value naming the section would decode them.
  if (std::optional<std::string> reason = platform::UnwritableSectionReason(name)) return reason;
  if (std::optional<std::string_view> escape = HeldEscape(name)) {
    return "The section name \"" + name + "\" cannot be stored in an INI file: it holds \"" +
           std::string(*escape) +
           "\", which a value naming the section reads back as a line break.";
  }
  return std::nullopt;
}

// Each escape text becomes "_" before the platform step, so "A<#LF#>B" reaches it as "A_B".
std::string HoldableSectionName(const std::string& name) {
  // The "_" that stands for an escape text cannot begin another one.
  return platform::HoldableSectionName(
      ReplaceAll(ReplaceAll(name, kLineFeedEscape, "_"), kCarriageReturnEscape, "_"));
}

std::optional<TValueReadBack> ValueReadBackProblem(const std::string& value) {
  // A zero byte is checked first and is the only problem reported with the first member true.
  if (value.find('\0') != std::string::npos) return TValueReadBack{true, "it holds a zero byte"};
  if (std::optional<std::string_view> escape = HeldEscape(value)) {
    return TValueReadBack{false, "it holds the text \"" + std::string(*escape) +
                                     "\", which reads back as a line break"};
  }
  // Most values hold no line break: they are stored as they are, without a copy.
  const bool escaped = platform::HoldsLineBreak(value);
  // The stored form is what the platform checks and what is measured: "a\nb" is stored as
  // "a<#LF#>b", 8 characters.
  const std::string encoded = escaped ? Encode(value) : std::string();
  const std::string_view stored = escaped ? std::string_view(encoded) : std::string_view(value);
  if (std::optional<std::string> problem = platform::StoredValueReadBackProblem(stored))
    return TValueReadBack{false, *problem};
  if (stored.size() > kMaxReadValueLength)
    return TValueReadBack{false, "only its first 2,047 characters are read back"};
  return std::nullopt;
}

std::optional<std::string> TooLongValueWarning(const std::string& box, const std::string& value) {
  // Each '\n' and each '\r' counts once, so "\r\n" counts as two breaks, each stored in 6
  // characters. For example, 2,040 characters with two breaks are stored as 2040 + 2 * 5 = 2,050.
  const size_t lineBreaks = static_cast<size_t>(std::count(value.begin(), value.end(), '\n') +
                                                std::count(value.begin(), value.end(), '\r'));
  const size_t stored = value.size() + lineBreaks * (kLineFeedEscape.size() - 1);
  if (stored <= kMaxReadValueLength) return std::nullopt;
  return "The text in \"" + box + "\" would be stored as " + std::to_string(stored) +
         " characters" + (lineBreaks > 0 ? " (each line break as 6)" : "") +
         ", more than the 2,047 characters of a value that are read back. Nothing was changed.";
}

std::optional<platform::Sentence> UnreadableIniFileWarning(const std::string& path) {
  try {
    // One byte is read to prove the file can be opened. A platform::Exception becomes the warning;
    // any other exception passes on.
    platform::ReadFileHead(path, 1);
  } catch (const platform::Exception& error) {
    return error.Text();
  }
  return std::nullopt;
}

std::optional<std::string> TooLargeIniFileWarning(const std::string& path) {
  const std::optional<uint64_t> size = platform::RegularFileSize(path);
  // No size (no regular file at `path`) gives no warning, and a size equal to kMaxFileSize is
  // still allowed.
  if (!size || *size <= static_cast<uint64_t>(platform::PrivateProfile::kMaxFileSize))
    return std::nullopt;
  return "The file " + path + " holds " + std::to_string(*size) + " bytes, more than the " +
         std::to_string(platform::PrivateProfile::kMaxFileSize) +
         " bytes (256 MiB) an INI file may have; it cannot be read, and nothing can be written "
         "to it.";
}

// WriteError adds this sentence when the profile passed Limit::Memory.
std::string TooMuchMemorySentence() {
  return "The changes would take more memory than the " +
         std::to_string(platform::PrivateProfile::kMaxHeldBytes) +
         " bytes (2 GiB) one write of an INI file may take; nothing was written.";
}

// WriteError adds this sentence when the profile passed Limit::FileSize.
std::string TooLargeResultSentence() {
  return "The file would hold more than the " +
         std::to_string(platform::PrivateProfile::kMaxFileSize) +
         " bytes (256 MiB) an INI file may have to be read back; nothing was written.";
}

// Raised by CheckFileStands on reads and returned by WriteError when the profile turned the file
// away as missing.
platform::Sentence MissingIniFileSentence(const std::string& path) {
  return "The file " + platform::Sentence::Path(path) +
         " no longer exists; nothing was written. Put it back to go on working on it.";
}
