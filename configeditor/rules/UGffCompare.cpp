/*
 * Compares two loaded GFF trees and writes their differences into changes.ini. Run walks the
 * modified copy's top-level fields, and CompareGffField builds each field's backslash path, finds
 * its unaltered counterpart through Counterpart and hands Structs, Lists, LocStrings and plain
 * values to their own compare. A changed value goes through WriteChange into the file's section. A
 * field without a counterpart gets its own section from StartNewField, named by TGffSectionNames
 * and listed under an "AddField" key of its target, and its children list into that new section.
 * Counts, skipped keys and unheld values gather in one TGffCompareResult that Run moves out, so
 * each TGffCompare serves a single Run.
 */
#include "configeditor/rules/UGffCompare.h"

#include <cstring>
#include <optional>

#include "configeditor/rules/UChangesIniNames.h"
#include "configeditor/rules/UFileKinds.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace quennet {

namespace {

// GffTypeName returns this for types without a word, and CompareValue tests for it to leave such
// new fields unwritten.
constexpr char kUnknownType[] = "UNKNOWN";

// The path of a field below `parentPath`: its label, or its index in a List.
std::string FieldPath(const std::string& parentPath, const std::string& label, int32_t index) {
  // A field with neither a label nor an index shares its parent's path, which Counterpart relies
  // on to return the parent itself.
  if (index == -1 && label.empty()) return parentPath;
  // An indexed field's own label is not used: element 2 of the List at "ItemList" is "ItemList\2",
  // and a top-level "Tag" is just "Tag".
  std::string tail = index == -1 ? label : std::to_string(index);
  if (parentPath.empty()) return tail;
  return parentPath + "\\" + tail;
}

std::string StrRefText(uint32_t strRef) {
  // kNoStrRef is written as "-1", and any other StrRef as its decimal number.
  return strRef == TGFF_CExoLocString::kNoStrRef ? "-1" : std::to_string(strRef);
}

// The text two value fields are compared by and a change is written as: a DWORD64 as
// its unsigned 64-bit number (its value text joins the bytes, which is ambiguous).
std::string ComparedText(const TGFFField& field) {
  if (const auto* dword64 = FieldAs<TGFF_CDWORD64>(&field)) {
    uint64_t value = 0;
    // Bytes are read from last to first, so the byte at index 0 is the lowest: {0x2C, 0x01, 0, 0,
    // 0, 0, 0, 0} gives 0x012C, written "300".
    for (size_t i = dword64->Value().size(); i-- > 0;) value = (value << 8) | dword64->Value()[i];
    return std::to_string(value);
  }
  return FieldValueAsText(field);
}

template <typename Field>
bool SameBytes(const TGFFField& a, const TGFFField& b) {
  // The whole stored value is compared byte by byte with memcmp; when bytes differ the caller goes
  // on to compare texts, so a false here never writes a change by itself.
  const auto& x = static_cast<const Field&>(a).Value();
  const auto& y = static_cast<const Field&>(b).Value();
  return std::memcmp(&x, &y, sizeof x) == 0;
}
template <typename Field>
bool SameData(const TGFFField& a, const TGFFField& b) {
  // Strings and ResRefs compare by their Data() with ==.
  return static_cast<const Field&>(a).Data() == static_cast<const Field&>(b).Data();
}

// True when both value fields store the same bytes in the same type, so that their value
// texts are equal; false decides nothing. Spares formatting numbers that did not change.
bool SameStoredValue(const TGFFField& a, const TGFFField& b) {
  // Fields of different types, Void and any type without a case below always return false and fall
  // through to the text compare.
  if (a.FieldType() != b.FieldType()) return false;
  switch (a.FieldType()) {
    case kGffByte:
      return SameBytes<TGFF_SByte>(a, b);
    case kGffChar:
      return SameBytes<TGFF_SChar>(a, b);
    case kGffWord:
      return SameBytes<TGFF_SWord>(a, b);
    case kGffShort:
      return SameBytes<TGFF_SShort>(a, b);
    case kGffDword:
      return SameBytes<TGFF_SDWORD>(a, b);
    case kGffInt:
      return SameBytes<TGFF_SInt>(a, b);
    case kGffDword64:
      return SameBytes<TGFF_CDWORD64>(a, b);
    case kGffInt64:
      return SameBytes<TGFF_CInt64>(a, b);
    case kGffFloat:
      return SameBytes<TGFF_SFloat>(a, b);
    case kGffDouble:
      return SameBytes<TGFF_CDouble>(a, b);
    case kGffOrientation:
      return SameBytes<TGFF_COrientation>(a, b);
    case kGffPosition:
      return SameBytes<TGFF_CPosition>(a, b);
    case kGffExoString:
      return SameData<TGFF_CExoString>(a, b);
    case kGffResRef:
      return SameData<TGFF_CResRef>(a, b);
    default:
      return false;
  }
}

// One run of the compare: the unaltered copy, the file's section and the counts.
class TGffCompare {
 public:
  // FProcessPendingMessages is a reference to the caller's function, so this object must not
  // outlive it. FFileSection reads the file's section once, here.
  TGffCompare(TCustomIniFile& ini, const std::string& fileSection, TGFFFile& unaltered,
              const std::function<void()>& processPendingMessages)
      : FIni(ini),
        FUnaltered(unaltered),
        FFileSection(ini, fileSection),
        FSectionNames(ini),
        FStem(GffSectionStem(fileSection)),
        FProcessPendingMessages(processPendingMessages) {}

  TGffCompareResult Run(TGFFFile& modified) {
    // The root place is stepwise, so top-level fields are found by one FindField on the unaltered
    // root rather than by a whole-path lookup.
    const TUnalteredPlace root{FUnaltered.Root(), true};
    // Only the modified copy's fields are walked. Each starts with an empty parent path, no index
    // and the file's section as its target.
    for (const TGFFField* field = modified.FirstField(); field; field = modified.NextField()) {
      CompareGffField(*field, *modified.Root(), "", -1, false, FFileSection, root);
    }
    return std::move(FResult);
  }

 private:
  // Where a new field's section is listed and what its head keys hold.
  struct TFieldPlace {
    // Holds references to the caller's strings, so a TFieldPlace must not outlive the
    // CompareGffField call that built it.
    TGffTargetSection& target;
    const std::string& parentPath;
    const std::string& label;
    // True under a new Struct or List. Such a field's section gets no "Path" key, because its
    // place comes from the listing in its parent's section.
    bool belowNew;
    const std::string& path;  // the field's own, to name it in the warning
  };

  // The field that a path names in the unaltered copy (null for none). `stepwise` when
  // the path's tokens are exactly the labels and list indices that led to it (no label
  // holds a backslash): a child's path then names what one step from this field reaches.
  struct TUnalteredPlace {
    const TGFFField* field;
    // False once a lookup fell back to the whole path, and every descendant then looks up by whole
    // path as well.
    bool stepwise;
  };

  // The counterpart of a field, found as GetFieldByPath(path) finds it: one step from
  // its parent's where that gives the same field, else by the whole path.
  TUnalteredPlace Counterpart(const std::string& label, int32_t index, const std::string& path,
                              const TUnalteredPlace& parent) {
    if (parent.stepwise) {
      if (index == -1 && label.empty() && !path.empty()) return parent;  // the parent's path
      // A single step can resolve an index, or a label holding no backslash that a path lookup
      // would split apart.
      const bool simple = index != -1 || (!label.empty() && label.find('\\') == std::string::npos);
      // A child of a missing field is missing too, and no path lookup is made.
      if (simple && !parent.field) return {nullptr, true};
      if (simple && parent.field->FieldType() == kGffStruct) {
        const auto& gffStruct = static_cast<const TGFFStruct&>(*parent.field);
        // Under a Struct the token is looked up by name, and an index is looked up as its decimal
        // text.
        return {gffStruct.FindField(index == -1 ? label : std::to_string(index)), true};
      }
      if (index != -1 && parent.field->FieldType() == kGffList) {
        const auto& list = static_cast<const TGFFList&>(*parent.field);
        // An index beyond the List's count finds nothing: element 3 of a two-element List is null.
        return {index < list.Count() ? &list.GetStruct(index) : nullptr, true};
      }
    }
    // Any other case, such as a label with a backslash or a parent that is neither Struct nor
    // List, uses the whole path and marks the place non-stepwise.
    return {FUnaltered.GetFieldByPath(path), false};
  }

  void CompareGffField(const TGFFField& field, const TGFFField& parent,
                       const std::string& parentPath, int32_t index, bool belowNew,
                       TGffTargetSection& target, const TUnalteredPlace& parentPlace) {
    const std::string label = field.GetLabel();
    const std::string path = FieldPath(parentPath, label, index);
    // The counterpart is found before dispatch, so each compare knows at once whether the field is
    // new.
    const TUnalteredPlace here = Counterpart(label, index, path, parentPlace);
    const TGFFField* counterpart = here.field;
    const TFieldPlace place{target, parentPath, label, belowNew, path};
    switch (field.FieldType()) {
      case kGffStruct:
        CompareStruct(static_cast<const TGFFStruct&>(field), parent, index, path, here, place);
        break;
      case kGffList:
        CompareList(static_cast<const TGFFList&>(field), path, here, place);
        break;
      case kGffExoLocString:
        CompareLocString(static_cast<const TGFF_CExoLocString&>(field), path, counterpart, place);
        break;
      default:
        CompareValue(field, path, counterpart, place);
        break;
    }
  }

  void CompareStruct(const TGFFStruct& gffStruct, const TGFFField& parent, int32_t index,
                     const std::string& path, const TUnalteredPlace& here,
                     const TFieldPlace& place) {
    // Pumped once per Struct; the caller may pass a Paced function to thin these calls.
    if (FProcessPendingMessages) FProcessPendingMessages();
    // Set only when the Struct is new; otherwise its children's changes go to the current target.
    std::optional<TGffTargetSection> section;
    if (!here.field) {
      const auto* list = FieldAs<TGFFList>(&parent);
      // An element of a List is named by the List's label and its index.
      const std::string name = list ? list->GetLabel() + "_" + std::to_string(index) : place.label;
      // Element 0 of List "ItemList" is named "ItemList_0", so its section's base is
      // "gff_<stem>_ItemList_0".
      section.emplace(StartNewField(place, name, "Struct"));
      WriteNew(*section, place, "TypeId", std::to_string(gffStruct.StructId()));
    }
    TGffTargetSection& childTarget = section ? *section : place.target;
    for (const auto& child : gffStruct.Fields()) {
      // Children count as below a new field once this Struct is new, and they stay so under any
      // new ancestor.
      CompareGffField(*child, gffStruct, path, -1, section || place.belowNew, childTarget, here);
    }
  }

  void CompareList(const TGFFList& list, const std::string& path, const TUnalteredPlace& here,
                   const TFieldPlace& place) {
    if (FProcessPendingMessages) FProcessPendingMessages();
    std::optional<TGffTargetSection> section;
    // A new List writes no TypeId. Each of its elements becomes a new Struct named after the List
    // and its index.
    if (!here.field) section.emplace(StartNewField(place, place.label, "List"));
    TGffTargetSection& childTarget = section ? *section : place.target;
    // Each element is compared with its index, so its path ends in that number and Counterpart can
    // take the List step.
    for (int32_t i = 0; i < list.Count(); ++i) {
      CompareGffField(list.GetStruct(i), list, path, i, section || place.belowNew, childTarget,
                      here);
    }
  }

  void CompareLocString(const TGFF_CExoLocString& locString, const std::string& path,
                        const TGFFField* counterpart, const TFieldPlace& place) {
    // FieldAs gives null when there is no counterpart or when it is not a LocString; either way
    // the field is written below as new.
    if (const auto* original = FieldAs<TGFF_CExoLocString>(counterpart)) {
      bool changed = false;
      // A changed StrRef goes under the key "<path>(strref)", for example "Name(strref)".
      if (locString.StrRef() != original->StrRef())
        changed |= WriteChange(path + "(strref)", StrRefText(locString.StrRef()));
      // Substrings that only the unaltered copy has are not looked at.
      for (const auto& subString : locString.SubStrings()) {
        // Each substring is compared with the unaltered text for the same language id and written
        // under "<path>(langN)", for example "Name(lang0)".
        if (subString->GetText() == original->GetTextForId(subString->StringId())) continue;
        changed |= WriteChange(path + "(lang" + std::to_string(subString->StringId()) + ")",
                               subString->GetText());
      }
      // A LocString counts once however many of its parts were written, and not at all when every
      // write was refused.
      if (changed) ++FResult.counts.modified;
      return;
    }
    std::vector<std::pair<std::string, std::string>> values = {
        {"StrRef", StrRefText(locString.StrRef())}};
    for (const auto& subString : locString.SubStrings()) {
      if (!subString->GetText().empty())
        values.emplace_back("lang" + std::to_string(subString->StringId()), subString->GetText());
    }
    // Checked before StartNewField, so one unholdable text leaves no section, listing or count
    // behind.
    if (!CanHoldNewField(place, values)) return;
    TGffTargetSection section = StartNewField(place, place.label, "ExoLocString");
    for (const auto& [key, value] : values) WriteNew(section, place, key, value);
  }

  void CompareValue(const TGFFField& field, const std::string& path, const TGFFField* counterpart,
                    const TFieldPlace& place) {
    if (counterpart) {
      // A Void's value text holds no value the installer could set.
      if (field.FieldType() == kGffVoid || SameStoredValue(field, *counterpart)) return;
      // Equal texts write nothing even when the bytes differ. A change that WriteChange refuses is
      // not counted.
      const std::string text = ComparedText(field);
      if (text != ComparedText(*counterpart) && WriteChange(path, text)) ++FResult.counts.modified;
      return;
    }
    // A new DWORD64, a new Void or a field of unknown type gets "UNKNOWN" and is left out without
    // a warning.
    const std::string type = GffTypeName(field.FieldType());
    if (type == kUnknownType) return;
    const std::string value = FieldValueAsText(field);
    if (!CanHoldNewField(place, {{"Value", value}})) return;
    TGffTargetSection section = StartNewField(place, place.label, type);
    WriteNew(section, place, "Value", value);
  }

  // False when changes.ini cannot hold one of a new field's values at all, naming each
  // such value: the field is then not written.
  bool CanHoldNewField(const TFieldPlace& place,
                       const std::vector<std::pair<std::string, std::string>>& values) {
    // Every value is checked, not just up to the first failure, so each unholdable value is named.
    bool holdable = true;
    for (const auto& [key, value] : values) {
      if (TUnheldChanges::CanHold(value)) continue;
      FResult.unheld.Admit(NewFieldKeyPlace(place, key), key, value);
      holdable = false;
    }
    return holdable;
  }

  static std::string NewFieldKeyPlace(const TFieldPlace& place, const std::string& key) {
    // For example "ItemList\0\Tag (Value)".
    return place.path + " (" + key + ")";
  }

  // A key of a new field's section, named in the warning when changes.ini cannot hold it
  // as it stands.
  void WriteNew(TGffTargetSection& section, const TFieldPlace& place, const std::string& key,
                const std::string& value) {
    // The key is written only when Admit allows it. A refused key is left out of a section that
    // already exists.
    if (FResult.unheld.Admit(NewFieldKeyPlace(place, key), key, value)) section.Write(key, value);
  }

  // Creates the section of a new field, listed in its target, with its head keys.
  TGffTargetSection StartNewField(const TFieldPlace& place, const std::string& name,
                                  const std::string& type) {
    // Unique is checked against this target's values, which also keeps a name from being listed
    // twice.
    const std::string section = FSectionNames.Unique(place.target, "gff_" + FStem + "_" + name);
    // Listing goes through the target, which records the name among its values for HoldsValue.
    place.target.List(section);
    TGffTargetSection added(FIni, section);
    added.Write("FieldType", type);
    // At top level the parent path is empty, and an empty "Path" key is still written.
    if (!place.belowNew) WriteNew(added, place, "Path", place.parentPath);
    WriteNew(added, place, "Label", place.label);
    // Counted when the section starts, before any of its value keys is written.
    ++FResult.counts.added;
    return added;
  }

  // False when the key is left unwritten (see TGffCompareResult). Keys are judged as the
  // file holds them, without the blanks at their ends.
  bool WriteChange(const std::string& key, const std::string& value) {
    // Trimmed only for the test; the change is written and reported under the untrimmed key.
    const std::string held = TrimmedName(key);
    if (IsGffSettingKey(held) || IsAddFieldKey(held)) {
      FResult.skippedKeys.push_back(key);
      return false;
    }
    // Admit is given the keys this compare has already changed, and a refused value stops the
    // write.
    if (!FResult.unheld.Admit(key, key, value, &FChangedKeys)) return false;
    FFileSection.Write(key, value);
    return true;
  }

  TCustomIniFile& FIni;
  TGFFFile& FUnaltered;
  TGffTargetSection FFileSection;
  // The field changes this compare wrote into the file's section.
  TSectionKeys FChangedKeys;
  // Keeps its per-base counters for the whole run, so many new fields sharing one name cost few
  // section lookups.
  TGffSectionNames FSectionNames;
  const std::string FStem;
  const std::function<void()>& FProcessPendingMessages;
  TGffCompareResult FResult;
};

}  // namespace

std::function<void()> Paced(std::function<void()> call,
                            std::chrono::steady_clock::duration interval) {
  // last starts empty, so the first call runs at once. A later call less than `interval` after the
  // last run is dropped, not delayed: with 50 ms, calls at 0, 20 and 60 ms run at 0 and 60.
  return [call = std::move(call), interval,
          last = std::optional<std::chrono::steady_clock::time_point>()]() mutable {
    const auto now = std::chrono::steady_clock::now();
    if (last && now - *last < interval) return;
    last = now;
    call();
  };
}

std::string GffTypeName(int32_t typeCode) {
  // DWORD64 and Void have no case here, so both return "UNKNOWN".
  switch (typeCode) {
    case kGffByte:
      return "Byte";
    case kGffChar:
      return "Char";
    case kGffWord:
      return "Word";
    case kGffShort:
      return "Short";
    case kGffDword:
      return "DWORD";
    case kGffInt:
      return "Int";
    case kGffInt64:
      return "Int64";
    case kGffFloat:
      return "Float";
    case kGffDouble:
      return "Double";
    case kGffExoString:
      return "ExoString";
    case kGffResRef:
      return "ResRef";
    case kGffExoLocString:
      return "ExoLocString";
    case kGffStruct:
      return "Struct";
    case kGffList:
      return "List";
    case kGffOrientation:
      return "Orientation";
    case kGffPosition:
      return "Position";
    default:
      return kUnknownType;
  }
}

std::string GffSectionStem(std::string_view fileName) {
  // Cut at the first ".": "a.b.utc" gives "a", while ".utc" and "readme" give "c_".
  const size_t dot = fileName.find('.');
  if (dot == std::string_view::npos || dot == 0) return "c_";
  return platform::AsciiLowerCase(fileName.substr(0, dot));
}

TGffTargetSection::TGffTargetSection(TCustomIniFile& ini, const std::string& section)
    : TGffTargetSection(ini, section, ini.ReadSection(section)) {}

// The key list is read once and feeds both the AddField numbering and the tally of values.
TGffTargetSection::TGffTargetSection(TCustomIniFile& ini, const std::string& section,
                                     const std::vector<std::string>& keys)
    : FIni(ini), FName(section), FAddFieldKeys(keys, kAddFieldKeyPrefix) {
  for (const std::string& key : keys) Remember(key, ini.ReadString(FName, key, ""));
}

void TGffTargetSection::Remember(const std::string& key, const std::string& value) {
  // Key and value are both folded to lower case. Rewriting a key first takes one off its old
  // value's tally: moving AddField0 from "gff_a_0" to "gff_b_0" leaves "gff_a_0" at 0.
  auto [held, added] = FValueOfKey.try_emplace(platform::AsciiLowerCase(key));
  if (!added) --FKeysWithValue[held->second];
  held->second = platform::AsciiLowerCase(value);
  ++FKeysWithValue[held->second];
}

bool TGffTargetSection::HoldsValue(const std::string& value) const {
  const auto holders = FKeysWithValue.find(platform::AsciiLowerCase(value));
  // A zero count can remain in the map after a rewrite, hence the test for more than zero.
  return holders != FKeysWithValue.end() && holders->second > 0;
}

void TGffTargetSection::List(const std::string& newSection) {
  // Write keeps the tally current, so the listed name reads as held at once.
  Write(FAddFieldKeys.Next(), newSection);
}

void TGffTargetSection::Write(const std::string& key, const std::string& value) {
  // Every write to the section passes here, so the value tallies match the file.
  FIni.WriteString(FName, key, value);
  Remember(key, value);
}

std::string TGffSectionNames::Unique(const TGffTargetSection& target, const std::string& base) {
  // Labels may hold anything a section name cannot.
  const std::string holdable = HoldableSectionName(base);
  // A reference into the map, so a raised mark holds for the next call with the same folded base.
  int32_t& sectionsBelow = FSectionsBelow[platform::AsciiLowerCase(holdable)];
  // Trace with sections gff_x_0 and gff_x_2 and a target value gff_x_1. 0 exists, so the mark
  // becomes 1; 1 is a target value and is skipped without moving the mark; 2 exists but lies above
  // the mark; 3 is returned and the mark stays 1.
  for (int32_t number = sectionsBelow;; ++number) {
    std::string name = holdable + "_" + std::to_string(number);
    if (FIni.SectionExists(name)) {
      // Only an unbroken run of existing sections from the mark moves it, so a number left free
      // behind a gap is tried again later.
      if (number == sectionsBelow) ++sectionsBelow;
      continue;
    }
    // A name held by the target's values does not move the mark, because another target may hold
    // different values.
    if (target.HoldsValue(name)) continue;
    FIni.RelyOnUnusedName(name);
    return name;
  }
}

std::string UniqueGffSectionName(TCustomIniFile& ini, const std::string& target,
                                 const std::string& base) {
  // The read scope covers the target read and the section checks, and each call starts with fresh
  // counters.
  TIniReadScope scope(ini);
  return TGffSectionNames(ini).Unique(TGffTargetSection(ini, target), base);
}

TGffCompareResult CompareLoadedGffFiles(TCustomIniFile& ini, const std::string& fileSection,
                                        TGFFFile& unaltered, TGFFFile& modified,
                                        const std::function<void()>& processPendingMessages) {
  // The compare object lives only for this expression, inside the lifetime of
  // processPendingMessages.
  return TGffCompare(ini, fileSection, unaltered, processPendingMessages).Run(modified);
}

std::optional<TGffCompareResult> CompareGffFiles(TCustomIniFile& ini,
                                                 const std::string& fileSection,
                                                 const std::string& unalteredPath,
                                                 const std::string& modifiedPath,
                                                 const TGffCompareCalls& calls) {
  // Both paths are checked before either is loaded. Only the first missing one is named, and
  // nothing else happens.
  for (const std::string* path : {&unalteredPath, &modifiedPath}) {
    if (!platform::FileExists(*path)) {
      calls.warn("Unable to locate the file " + *path + ", cannot continue!");
      return std::nullopt;
    }
  }
  TGFFFile unaltered;
  // The prefix names which of the two files failed to load.
  platform::ReadNamingTheFile("The unaltered GFF file ", unalteredPath,
                              [&] { unaltered.LoadFromFile(unalteredPath); });
  TGFFFile modified;
  platform::ReadNamingTheFile("The modified GFF file ", modifiedPath,
                              [&] { modified.LoadFromFile(modifiedPath); });
  // The batch opens only after both loads, so a load failure leaves changes.ini untouched.
  TIniBatch batch(ini);
  TGffCompareResult result =
      CompareLoadedGffFiles(ini, fileSection, unaltered, modified, calls.processPendingMessages);
  batch.UpdateFile();
  return result;
}

std::string GffCompareSummary(const std::string& fileSection, const TGffCompareCounts& counts) {
  // With 3 modified, 1 added and "a.utc": "Compare completed, 3 fields were modified and 1 fields
  // were new in the a.utc file. Building modifiers...".
  return "Compare completed, " + std::to_string(counts.modified) + " fields were modified and " +
         std::to_string(counts.added) + " fields were new in the " + fileSection +
         " file. Building modifiers...";
}

std::string GffCompareWarning(const TGffCompareResult& result) {
  // When nothing was skipped, an empty text takes the place of the first paragraph.
  return JoinedParagraphs(
      {result.skippedKeys.empty() ? std::string() : SkippedFieldChangesWarning(result.skippedKeys),
       UnheldChangesWarning(result.unheld)});
}

std::string SkippedFieldChangesWarning(const std::vector<std::string>& skippedKeys) {
  std::string text =
      "These fields differ, but their changes were not written: changes.ini would read their "
      "paths as the file's settings (\"!ReplaceFile\", \"!Destination\") or as new-field keys "
      "(\"AddField\"):";
  // Keys are listed one per line, untrimmed as they were found.
  for (const std::string& key : skippedKeys) text += "\n" + key;
  return text;
}

}  // namespace quennet
