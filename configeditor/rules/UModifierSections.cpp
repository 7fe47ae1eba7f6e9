/*
 * Reads and edits the listings and modifier sections of changes.ini. The name checks
 * IsModifierLabelInUse, IsListedModifierLabel and IsReservedSectionName look names up in
 * ListedNames, the 2DA listings and the fixed sections, ignoring ASCII case, inside a read scope.
 * ValueTokens collects the tokens a 2DA modifier may use: the fixed items, the filled StrRef
 * tokens, and the memory tokens of the modifiers scanned up to the one being edited. The remaining
 * functions add, copy and delete a modifier's listing and section, remove every listing of a
 * value, and find a 2DA file beside changes.ini.
 */
#include "configeditor/rules/UModifierSections.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

#include "configeditor/rules/UGffSections.h"
#include "configeditor/rules/UKeyNumbering.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace quennet {

namespace {

// Lists whose values name sections of their own ("[InstallList]" names its folder
// sections by its keys).
constexpr const char* kListingSections[] = {k2daListSection, kGffListSection, kSsfListSection,
                                            kCompileListSection};

bool ContainsNoCase(const std::vector<std::string>& items, std::string_view item) {
  // ASCII case is ignored.
  return std::any_of(items.begin(), items.end(), [item](const std::string& candidate) {
    return platform::SameTextAscii(candidate, item);
  });
}

std::vector<std::string> ValuesOf(TCustomIniFile& ini, const std::string& section) {
  // One value per key, in the order ReadSection gives; repeats and empty values are kept.
  std::vector<std::string> values;
  for (const std::string& key : ini.ReadSection(section))
    values.push_back(ini.ReadString(section, key, ""));
  return values;
}

// The memory tokens of one 2DA file's modifiers; true when the scan reached the
// dialog's own modifier and must end.
bool AddMemoryTokens(TCustomIniFile& ini, const std::string& fileSection,
                     const std::string& modifierSection, std::vector<std::string>& tokens) {
  // With keys listing a, b and c and modifierSection b, the tokens of a and b are gathered and
  // true is returned; c's tokens are not offered.
  for (const std::string& key : ini.ReadSection(fileSection)) {
    const std::string label = ini.ReadString(fileSection, key, "");
    if (!label.empty()) {
      for (const std::string& token : ini.ReadSection(label)) {
        // Each token is kept once whatever its case, in the first spelling met.
        if (Is2daMemoryToken(token) && !ContainsNoCase(tokens, token)) tokens.push_back(token);
      }
    }
    // Tested after the modifier's own tokens are added, and compared with exact case.
    if (label == modifierSection) return true;
  }
  return false;
}

}  // namespace

bool IsValidModifierLabel(const std::string& label) {
  // Refuses an empty label, kNoName and any label that contains a blank.
  return !label.empty() && label != kNoName && label.find(' ') == std::string::npos;
}

bool IsModifierLabelInUse(TCustomIniFile& ini, const std::string& label) {
  // An empty label is not a name at all; it is refused as invalid.
  if (label.empty()) return false;
  TIniReadScope reading(ini);
  // Taken when a section of that name exists, when it is reserved, or when it is listed anywhere
  // ListedNames looks.
  if (ini.SectionExists(label) || IsReservedSectionName(label) ||
      ContainsNoCase(ListedNames(ini), label))
    return true;
  // Another process may take it before this one's batch is written.
  ini.RelyOnUnusedName(label);
  return false;
}

std::vector<std::string> ListedNames(TCustomIniFile& ini) {
  std::vector<std::string> names;
  for (const char* listing : kListingSections) {
    std::vector<std::string> values = ValuesOf(ini, listing);
    names.insert(names.end(), values.begin(), values.end());
  }
  // Install folder sections are named by the keys of "[InstallList]".
  for (const std::string& folderKey : ini.ReadSection(kInstallListSection))
    names.push_back(folderKey);
  // Each listed 2DA file's section holds its modifier labels as values. Empty file names are
  // skipped.
  for (const std::string& fileName : ValuesOf(ini, k2daListSection)) {
    if (fileName.empty()) continue;
    std::vector<std::string> labels = ValuesOf(ini, fileName);
    names.insert(names.end(), labels.begin(), labels.end());
  }
  std::vector<std::string> newFields = NewFieldSections(ini);
  // Names may repeat, since the result is only searched.
  names.insert(names.end(), newFields.begin(), newFields.end());
  return names;
}

bool IsReservedSectionName(const std::string& name) {
  // ASCII case is ignored for the scratch section and every fixed section.
  if (platform::SameTextAscii(name, kScratchSection)) return true;
  return std::any_of(std::begin(kFixedSections), std::end(kFixedSections),
                     [&name](const char* fixed) { return platform::SameTextAscii(name, fixed); });
}

bool IsListedModifierLabel(TCustomIniFile& ini, const std::string& name) {
  if (name.empty()) return false;
  TIniReadScope reading(ini);
  // Only 2DA modifier labels count here, not the other listings ListedNames gathers.
  for (const std::string& fileName : ValuesOf(ini, k2daListSection)) {
    if (!fileName.empty() && ContainsNoCase(ValuesOf(ini, fileName), name)) return true;
  }
  return false;
}

void RemoveEveryListing(TCustomIniFile& ini, const std::string& section, const std::string& value) {
  TIniBatch batch(ini);
  // What a name without a line left reads as: never `value`, as decoding shortens a text
  // by five characters for each escape, never by one.
  const std::string absent = value + "_";
  for (const std::string& key : ini.ReadSection(section)) {
    // A delete brings the next line of the name to light, which may list the file too.
    while (ini.ReadString(section, key, absent) == value) ini.DeleteKey(section, key);
  }
  // All deletes are written at once.
  batch.UpdateFile();
}

void RewriteKeysFirst(TCustomIniFile& ini, const std::string& section,
                      const std::vector<std::string>& identifyingNames, const TKeyValues& keys) {
  ini.PutKeysFirst(section, identifyingNames, keys);
}

std::vector<std::string> ValueTokens(TCustomIniFile& ini,
                                     const std::vector<std::string>& fixedItems,
                                     const std::string& fileName2da,
                                     const std::string& modifierSection) {
  TIniReadScope reading(ini);
  // Fixed items come first, then TLK StrRef keys with a non-empty value, then 2DA memory tokens.
  std::vector<std::string> tokens = fixedItems;
  for (const std::string& key : ini.ReadSection(kTlkListSection)) {
    if (IsStrRefToken(key) && !ini.ReadString(kTlkListSection, key, "").empty())
      tokens.push_back(key);
  }
  // Files are scanned in listing order and the scan ends at the modifier's own entry, or after the
  // whole section of fileName2da, so files listed later add nothing.
  for (const std::string& fileName : ValuesOf(ini, k2daListSection)) {
    if (fileName.empty()) continue;
    if (AddMemoryTokens(ini, fileName, modifierSection, tokens)) break;
    if (fileName == fileName2da) break;
  }
  return tokens;
}

std::optional<std::string> Find2daBesideIni(const std::string& iniPath,
                                            const std::string& fileName2da) {
  // No result for empty inputs or when changes.ini does not exist.
  if (iniPath.empty() || fileName2da.empty() || !platform::FileExists(iniPath)) return std::nullopt;
  const std::string folder = platform::ExtractFilePath(iniPath);
  // The exact name is tried first.
  if (platform::FileExists(folder + fileName2da)) return folder + fileName2da;
  // A name with a folder part is not searched for by case.
  if (fileName2da.find_first_of("/\\") != std::string::npos) return std::nullopt;
  // The stored names come from a file system that ignores case.
  std::optional<std::string> match;
  std::error_code error;
  const std::filesystem::path where =
      folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  // A directory error ends the scan, and whatever was matched so far is kept.
  for (std::filesystem::directory_iterator entry(where, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!platform::SameTextAscii(name, fileName2da) || !platform::FileExists(folder + name))
      continue;
    // A second spelling that differs only in case makes the name ambiguous, so none is returned.
    if (match) return std::nullopt;
    match = folder + name;
  }
  return match;
}

std::string AddModifier(TCustomIniFile& ini, const std::string& fileSection,
                        const std::string& kindWord, const std::string& label) {
  // The key comes from NextFreeFilledKey for kindWord and is returned so the caller can find the
  // listing.
  const std::string key = NextFreeFilledKey(ini, fileSection, kindWord);
  ini.WriteString(fileSection, key, label);
  return key;
}

std::string CopyModifier(TCustomIniFile& ini, const std::string& fileSection,
                         const std::string& kindWord, const std::string& sourceLabel,
                         const std::string& label) {
  // The listing and the copied keys are written together in one batch.
  TIniBatch batch(ini);
  const std::string key = AddModifier(ini, fileSection, kindWord, label);
  // Each key of the source section is copied with its value as read.
  for (const std::string& each : ini.ReadSection(sourceLabel))
    ini.WriteString(label, each, ini.ReadString(sourceLabel, each, ""));
  batch.UpdateFile();
  return key;
}

void DeleteModifier(TCustomIniFile& ini, const std::string& fileSection, const std::string& key,
                    const std::string& label) {
  // The modifier's section goes first, then its listing key.
  ini.EraseSection(label);
  ini.DeleteKey(fileSection, key);
}

void StoreModifierRow(TCustomIniFile& ini, const std::string& modifierSection,
                      const std::string& key, const std::string& value) {
  ini.WriteString(modifierSection, key, value);
}

std::string DeleteModifierRow(TCustomIniFile& ini, const std::string& modifierSection,
                              const std::string& key) {
  ini.DeleteKey(modifierSection, key);
  // Read after the delete: empty when no line of that name remains, otherwise the value of the
  // next line of that name.
  return ini.ReadString(modifierSection, key, "");
}

}  // namespace quennet
