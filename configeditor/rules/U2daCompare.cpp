/*
 * Turns the differences between an original and a modified 2DA table into modifier entries in an
 * ini file. Compare2daTables runs three phases in order: new columns, changed cells in the rows
 * and columns both tables share, and new rows. It calls betweenPhases after each phase and warns
 * when the modified table is shorter or narrower. Each modifier gets a fresh key in the file's
 * section from TModifierKeys and a unique label from TUniqueModifierLabels; the label is that
 * key's value and names the section holding the modifier's entries. result.unheld.Admit filters
 * out what the ini cannot hold, and the counts feed CompareSummary.
 */
#include "configeditor/rules/U2daCompare.h"

#include <algorithm>
#include <optional>

#include "configeditor/rules/U2daModifierKeys.h"
#include "configeditor/rules/UModifierSections.h"
#include "platform/Text.h"

namespace quennet {

namespace {

constexpr char kBlankCell[] = "****";
// The row identifier of a ChangeRow modifier the compare writes; no cell may replace it.
constexpr char kChangeRowIndexKey[] = "RowIndex";

// "I" + the row index. (Built by append: g++ 12 warns falsely on "I" + std::to_string.)
std::string RowIndexKey(int32_t row) {
  std::string key = "I";
  key.append(std::to_string(row));
  return key;
}

// The next key of each kind: the least number from 0 that no key of the file's section
// takes, empty values included. Keys are only added, so each kind's number only grows.
class TModifierKeys {
 public:
  // The existing keys are seeded in lower case, so a new key never matches an old one in any case.
  TModifierKeys(TCustomIniFile& ini, const std::string& fileSection) {
    for (const std::string& key : ini.ReadSection(fileSection)) {
      FFolded.insert(platform::AsciiLowerCase(key));
    }
  }

  std::string Next(T2daModifierKind kind) {
    int32_t& number = FNext[static_cast<size_t>(kind)];
    std::string key;
    do {
      key = std::string(KindWord(kind)) + std::to_string(number++);
    } while (!FFolded.insert(platform::AsciiLowerCase(key)).second);
    return key;
  }

 private:
  std::unordered_set<std::string> FFolded;
  // One counter per kind, indexed by the kind's value, each starting at 0.
  int32_t FNext[kAll2daModifierKinds.size()] = {};
};

class TCompare {
 public:
  TCompare(TCustomIniFile& ini, const std::string& fileSection, const T2DAHandler& original,
           const T2DAHandler& modified)
      : FIni(ini),
        FFile(fileSection),
        FOriginal(original),
        FModified(modified),
        FPrefix(CompareLabelPrefix(fileSection)),
        FLabels(ini, fileSection),
        FKeys(ini, fileSection),
        FLabelColumn(RowLabelColumn(modified)) {}

  void NewColumns(T2daCompareResult& result) {
    for (int32_t column = FOriginal.ColumnCount(); column < FModified.ColumnCount(); ++column) {
      const std::string& label = FModified.GetColumnLabel(column);
      // A column whose label cannot be held is skipped whole: it gets no modifier and is not
      // counted.
      if (!result.unheld.Admit("column " + label, "ColumnLabel", label)) continue;
      const std::string section = StartModifier(T2daModifierKind::AddColumn, "_col_" + label);
      FIni.WriteString(section, "ColumnLabel", label);
      FIni.WriteString(section, "DefaultValue", kBlankCell);
      for (int32_t row = 0; row < FModified.RowCount(); ++row) {
        const std::string& cell = FModified.GetCell(row, column);
        const std::string key = RowIndexKey(row);
        if (result.unheld.Admit(Place(row, column), key, cell))
          FIni.WriteString(section, key, cell);
      }
      ++result.counts.newColumns;
    }
  }

  void ModifiedCells(T2daCompareResult& result) {
    // Only the overlap is compared; the extra rows or columns of the original were already warned
    // about.
    const int32_t rows = std::min(FOriginal.RowCount(), FModified.RowCount());
    const int32_t columns = std::min(FOriginal.ColumnCount(), FModified.ColumnCount());
    for (int32_t row = 0; row < rows; ++row) {
      // The section is started only at the first admitted change in a row, so a row without
      // differences writes no modifier.
      std::optional<std::string> section;
      TSectionKeys keys{kChangeRowIndexKey};
      for (int32_t column = 0; column < columns; ++column) {
        const std::string& cell = FModified.GetCell(row, column);
        if (FOriginal.GetCell(row, column) == cell) continue;
        const std::string& key = FModified.GetColumnLabel(column);
        if (!result.unheld.Admit(Place(row, column), key, cell, &keys)) continue;
        if (!section) {
          section = StartModifier(T2daModifierKind::ChangeRow, "_mod_" + RowName(row));
          // The row is identified by its number, written once per modifier before its changed
          // cells.
          FIni.WriteString(*section, kChangeRowIndexKey, std::to_string(row));
        }
        FIni.WriteString(*section, key, cell);
        // This counts cells, not rows: a row with three changed cells adds 3.
        ++result.counts.modifiedCells;
      }
    }
  }

  void NewRows(T2daCompareResult& result) {
    for (int32_t row = FOriginal.RowCount(); row < FModified.RowCount(); ++row) {
      const std::string section = StartModifier(T2daModifierKind::AddRow, "_row_" + RowName(row));
      TSectionKeys keys;
      for (int32_t column = 0; column < FModified.ColumnCount(); ++column) {
        const std::string& cell = FModified.GetCell(row, column);
        const std::string& key = FModified.GetColumnLabel(column);
        // Blank cells are left out of a new row, and so are cells that Admit refuses.
        if (cell != kBlankCell && result.unheld.Admit(Place(row, column), key, cell, &keys))
          FIni.WriteString(section, key, cell);
      }
      ++result.counts.newRows;
    }
  }

 private:
  // The column whose cells name the rows: the first labelled "label" in any case, when
  // one is labelled exactly "label".
  static std::optional<int32_t> RowLabelColumn(const T2DAHandler& table) {
    for (int32_t column = 0; column < table.ColumnCount(); ++column) {
      if (table.GetColumnLabel(column) == "label") return table.GetColumnIndex("label");
    }
    return std::nullopt;
  }

  // A cell as the warning names it.
  std::string Place(int32_t row, int32_t column) const {
    return "row " + std::to_string(row) + ", column " + FModified.GetColumnLabel(column);
  }

  std::string RowName(int32_t row) const {
    // A label cell such as "Fire Bolt" gives "fire_bolt", so the new row's tail is
    // "_row_fire_bolt"; without a label column the tail uses the row number.
    if (FLabelColumn) return LabelFragment(FModified.GetCell(row, *FLabelColumn));
    return std::to_string(row);
  }

  // The modifier's key in the file's section; its label, which names its section.
  std::string StartModifier(T2daModifierKind kind, const std::string& baseTail) {
    // For "spells.2da" and row 12, the base is "spells_mod_12", and the label is "spells_mod_12_0"
    // if that is unused.
    std::string label = FLabels.UniqueModifierLabel(FPrefix + baseTail);
    FIni.WriteString(FFile, FKeys.Next(kind), label);
    return label;
  }

  TCustomIniFile& FIni;
  // This holds a reference to the caller's string, which must outlive the compare;
  // Compare2daTables keeps it alive for the whole run.
  const std::string& FFile;
  const T2DAHandler& FOriginal;
  const T2DAHandler& FModified;
  const std::string FPrefix;
  TUniqueModifierLabels FLabels;
  TModifierKeys FKeys;
  const std::optional<int32_t> FLabelColumn;
};

}  // namespace

// The first ".2da" in any case ends the prefix: "Spells.2DA" gives "spells". A name without it, or
// one starting with it, gives "c_".
std::string CompareLabelPrefix(std::string_view fileName) {
  const std::string lower = platform::AsciiLowerCase(fileName);
  const size_t extension = lower.find(".2da");
  if (extension == std::string::npos || extension == 0) return "c_";
  return lower.substr(0, extension);
}

std::string LabelFragment(std::string_view text) {
  std::string fragment = platform::AsciiLowerCase(text);
  // Only spaces are replaced; other characters are left for HoldableSectionName.
  std::replace(fragment.begin(), fragment.end(), ' ', '_');
  return fragment;
}

TUniqueModifierLabels::TUniqueModifierLabels(TCustomIniFile& ini, const std::string& fileSection)
    : FIni(ini) {
  for (const std::string& key : ini.ReadSection(fileSection)) {
    // The labels already used are this section's values, folded to lower case, together with every
    // listed name.
    FFolded.insert(platform::AsciiLowerCase(ini.ReadString(fileSection, key, "")));
  }
  for (const std::string& name : ListedNames(ini)) FFolded.insert(platform::AsciiLowerCase(name));
}

bool TUniqueModifierLabels::InUse(const std::string& folded, const std::string& label) {
  // A label is taken if its folded form has been seen, if it is a reserved section name, or if a
  // section with that exact name exists.
  return FFolded.count(folded) != 0 || IsReservedSectionName(label) || FIni.SectionExists(label);
}

std::string TUniqueModifierLabels::UniqueModifierLabel(const std::string& base) {
  // The label is also the value of its key: with "_" and any number it must read back whole.
  constexpr size_t kMaxBase = kMaxReadValueLength - (sizeof("_2147483647") - 1);
  const std::string holdable = HoldableSectionName(base.substr(0, kMaxBase));
  // Each folded base has its own counter, so a repeated base continues from its last number
  // instead of rescanning from 0.
  int32_t& number = FNextNumber[platform::AsciiLowerCase(holdable)];
  for (;; ++number) {
    std::string label = holdable + "_" + std::to_string(number);
    std::string folded = platform::AsciiLowerCase(label);
    if (InUse(folded, label)) continue;
    FFolded.insert(std::move(folded));
    FIni.RelyOnUnusedName(label);
    // The counter moves past the returned number, so the next call for this base starts after it.
    ++number;
    return label;
  }
}

T2daCompareResult Compare2daTables(TCustomIniFile& ini, const std::string& fileSection,
                                   const T2DAHandler& original, const T2DAHandler& modified,
                                   const T2daCompareCalls& calls) {
  T2daCompareResult result;
  TCompare compare(ini, fileSection, original, modified);
  compare.NewColumns(result);
  calls.betweenPhases();
  // The size warnings come after the new columns are written and before the cell comparison.
  if (modified.RowCount() < original.RowCount()) {
    calls.warn(
        "Original file contained more rows than the modified file. The extra rows will be "
        "skipped.");
  }
  if (modified.ColumnCount() < original.ColumnCount()) {
    calls.warn(
        "Original file contained more columns than the modified file. The extra columns will be "
        "skipped.");
  }
  compare.ModifiedCells(result);
  calls.betweenPhases();
  compare.NewRows(result);
  calls.betweenPhases();
  return result;
}

std::string CompareSummary(const std::string& fileSection, const T2daCompareCounts& counts) {
  // For "spells.2da" with counts 1, 2 and 3, this reads "Done comparing spells.2da files, found 1
  // new columns, 2 new rows and 3 modified cells. Building modifiers...".
  return "Done comparing " + fileSection + " files, found " + std::to_string(counts.newColumns) +
         " new columns, " + std::to_string(counts.newRows) + " new rows and " +
         std::to_string(counts.modifiedCells) + " modified cells. Building modifiers...";
}

}  // namespace quennet
