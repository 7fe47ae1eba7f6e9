/*
 * Sorts the changes a compare would write into changes.ini into two lists for one warning: those
 * left unwritten and those written but read back otherwise. Admit checks the key name (first the
 * file's own rules, then the keys its section holds) and the value, and files each problem under
 * its list. TNamedChanges caps each list, and UnheldChangesWarning turns both lists into
 * paragraphs.
 */
#include "configeditor/rules/UUnheldChanges.h"

#include <optional>
#include <utility>

#include "configeditor/rules/UFileKinds.h"
#include "formats/UKV_IniFile.h"
#include "platform/Text.h"

namespace quennet {

namespace {

std::string Named(const std::string& where, const std::string& reason) {
  return where + ": " + reason;
}

// Empty when nothing is named; 53 changes give 50 lines and then "... and 3 more."
std::string Listed(const char* head, const TUnheldChanges::TNamedChanges& changes) {
  if (changes.Empty()) return {};
  std::string text = head;
  for (const std::string& line : changes.named) text += "\n" + line;
  if (changes.more > 0) text += "\n... and " + std::to_string(changes.more) + " more.";
  return text;
}

}  // namespace

void TUnheldChanges::TNamedChanges::Add(std::string change) {
  if (named.size() < kMostNamed) {
    named.push_back(std::move(change));
  } else {
    ++more;
  }
}

TSectionKeys::TSectionKeys(std::initializer_list<const char*> written) {
  for (const char* key : written) Take(key);
}

// Blanks at the ends are stripped and case is folded, so " RowIndex" is refused where "rowindex"
// is held.
std::optional<std::string> TSectionKeys::Refusal(const std::string& key) const {
  const std::string held = TrimmedName(key);
  if (held.empty()) {
    if (key.empty()) return "its key name is empty";
    return "its key name \"" + key + "\" is empty without the blanks at its ends";
  }
  const auto taken = FHeld.find(platform::AsciiLowerCase(held));
  if (taken == FHeld.end()) return std::nullopt;
  return "its key name \"" + key + "\" is read as the key \"" + taken->second +
         "\" that the section holds already";
}

void TSectionKeys::Take(const std::string& key) {
  const std::string held = TrimmedName(key);
  // try_emplace keeps the first spelling when a name is taken again.
  FHeld.try_emplace(platform::AsciiLowerCase(held), held);
}

bool TUnheldChanges::Admit(const std::string& where, const std::string& key,
                           const std::string& value, TSectionKeys* section) {
  // Key name checks come first, and the section is asked only when the file itself accepts the
  // name.
  std::optional<std::string> refusal = RefusedKeyName(key);
  if (!refusal && section) refusal = section->Refusal(key);
  if (refusal) {
    FUnwritten.Add(Named(where, *refusal));
    return false;
  }
  const std::optional<TValueReadBack> problem = ValueReadBackProblem(value);
  if (problem && problem->lost) {
    FUnwritten.Add(Named(where, problem->reason));
    return false;
  }
  // The section takes the key only once the change is admitted, so a refused key does not block a
  // later one.
  if (section) section->Take(key);
  // The accessor writes a new key's name without the blanks around it.
  if (TrimmedName(key) != key) {
    FReadBackOtherwise.Add(
        Named(where, "blanks at either end of its key name \"" + key + "\" are not written"));
  }
  // Measured on the trimmed name, the one the file holds.
  if (TrimmedName(key).size() > kMaxReadValueLength) {
    FReadBackOtherwise.Add(
        Named(where, "only the first 2,047 characters of its key name are read back"));
  }
  // One admitted change can be named here up to three times, once per reason.
  if (problem) FReadBackOtherwise.Add(Named(where, problem->reason));
  return true;
}

bool TUnheldChanges::CanHold(const std::string& value) {
  const std::optional<TValueReadBack> problem = ValueReadBackProblem(value);
  return !problem || !problem->lost;
}

std::string UnheldChangesWarning(const TUnheldChanges& changes) {
  return JoinedParagraphs(
      {Listed("These changes were not written, as changes.ini cannot hold them:",
              changes.Unwritten()),
       Listed("These changes were written, but changes.ini reads them back otherwise:",
              changes.ReadBackOtherwise())});
}

std::string JoinedParagraphs(const std::vector<std::string>& paragraphs) {
  std::string text;
  for (const std::string& paragraph : paragraphs) {
    if (paragraph.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += paragraph;
  }
  return text;
}

}  // namespace quennet
