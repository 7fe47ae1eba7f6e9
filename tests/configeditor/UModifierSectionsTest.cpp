/*
 * Tests the rules that edit modifier sections of changes.ini: rewriting a section with its
 * identifying keys first, adding, copying and deleting modifiers and rows, removing listings by
 * value, checking labels in use, gathering value tokens and finding a 2DA beside the file. Most
 * tests write a scratch changes.ini through the fixture, run one rule on a TKV_Inifile opened on
 * it, then compare the whole file text byte for byte. An injected fsync failure shows that a
 * failed write leaves the old bytes in place. Two child processes show that the batched
 * check-then-add gives each label to one file only.
 */
#include "configeditor/rules/UModifierSections.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>

#include "platform/Exceptions.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/platform/FaultInjector.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace quennet {
namespace {

using testing_support::Lines;

// Each test gets its own scratch folder, and changes.ini is the only file most of them touch.
class ModifierSectionsTest : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return folder.PathOf(name); }
  // Every call rewrites the file and replaces the held TKV_Inifile, so a reference returned by an
  // earlier call must not be used after the next one.
  TKV_Inifile& Ini(const std::string& text) {
    platform::ReplaceFile(PathOf("changes.ini"), text);
    ini = std::make_unique<TKV_Inifile>(PathOf("changes.ini"));
    return *ini;
  }
  // Reads the raw bytes, so line ends, spaces and key spelling all count in the comparisons.
  std::string Text() const { return platform::ReadWholeFile(PathOf("changes.ini")); }

  testing_support::ScratchFolder folder;
  std::unique_ptr<TKV_Inifile> ini;
};

// The identifying keys of a row modifier: any of these not among the keys being written is dropped
// by the rewrite, as LabelIndex=2 is in the third case.
const std::vector<std::string> kIdentifiers = {"RowIndex", "RowLabel", "LabelIndex"};

TEST_F(ModifierSectionsTest, KeysFirstRewrite) {
  struct Case {
    const char* name;
    std::string before;
    std::vector<std::string> identifying;
    TKeyValues keys;
    std::string after;
  };
  // In the case "rowlabel=old" the older line matches RowLabel without regard to case, so it is
  // removed rather than kept after A=1, and the file keeps one RowLabel line with the new spelling
  // and value.
  const Case cases[] = {
      {"an empty section is written in place",
       Lines({"[m]"}),
       kIdentifiers,
       {{"RowIndex", "0"}},
       Lines({"[m]", "RowIndex=0"})},
      {"a section that begins with the key is written in place",
       Lines({"[m]", "RowIndex=1", "A=1", "[n]", "x=1"}),
       kIdentifiers,
       {{"RowIndex", "5"}},
       Lines({"[m]", "RowIndex=5", "A=1", "[n]", "x=1"})},
      {"other keys follow in their order; identifiers not written again are gone",
       Lines({"[m]", "RowIndex=1", "A=1", "LabelIndex=2", "B=2", "[n]", "x=1"}),
       kIdentifiers,
       {{"RowLabel", "r"}},
       Lines({"[m]", "RowLabel=r", "A=1", "B=2", "[n]", "x=1"})},
      {"an identifier in another case is not parked over the value just set",
       Lines({"[m]", "A=1", "rowlabel=old"}),
       kIdentifiers,
       {{"RowLabel", "new"}},
       Lines({"[m]", "RowLabel=new", "A=1"})},
      {"two settings come first in the order given",
       Lines({"[m]", "ColumnLabel=abc", "I0=a", "DefaultValue=x"}),
       {"ColumnLabel", "DefaultValue"},
       {{"ColumnLabel", "abc"}, {"DefaultValue", "x"}},
       Lines({"[m]", "ColumnLabel=abc", "DefaultValue=x", "I0=a"})},
      {"line breaks in values survive the move",
       Lines({"[m]", "A=one<#LF#>two", "RowIndex=1"}),
       kIdentifiers,
       {{"RowIndex", "2"}},
       Lines({"[m]", "RowIndex=2", "A=one<#LF#>two"})},
  };
  // Ini reopens the file for each case, so no case sees what an earlier one wrote.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewriteKeysFirst(Ini(c.before), "m", c.identifying, c.keys);
    EXPECT_EQ(c.after, Text());
  }
}

// The 3000-character value with its quotes and padding is carried over unchanged. The "; note"
// line lands after B and b, which followed it. B and b stay as two lines, and the section named
// like a work section is left alone.
TEST_F(ModifierSectionsTest, KeysFirstRewriteMovesLinesAsTheyStand) {
  const std::string longLine = "A = \"  " + std::string(3000, 'v') + "  \"\r\n";
  const std::string before = Lines({"[aaTempWorkSectionaa]", "Left=over", "[m]"}) + longLine +
                             Lines({"; note", "B=1", "b=2", "RowIndex=1", "[n]", "x=1"});
  RewriteKeysFirst(Ini(before), "m", kIdentifiers, {{"RowLabel", "r"}});
  EXPECT_EQ(Lines({"[aaTempWorkSectionaa]", "Left=over", "[m]", "RowLabel=r"}) + longLine +
                Lines({"B=1", "b=2", "; note", "[n]", "x=1"}),
            Text());
}

TEST_F(ModifierSectionsTest, AFailingKeysFirstRewriteLeavesTheFileAsItWas) {
  const std::string path = PathOf("changes.ini");
  const std::string before = Lines({"[m]", "A=1", "RowIndex=1"});
  // Written with a plain stream, so the bytes are exactly `before` and the later comparison needs
  // no fixture helper.
  std::ofstream(path, std::ios::binary) << before;
  TKV_Inifile file(path);
  // The one write fails.
  testing_support::ScopedFault failingDisk(
      {.call = testing_support::SystemCall::Fsync, .error = EIO});
  // With fsync failing with EIO, the rewrite has to throw, and the file must still hold the old
  // bytes afterwards.
  EXPECT_THROW(RewriteKeysFirst(file, "m", kIdentifiers, {{"RowLabel", "r"}}),
               platform::EIniFileException);
  EXPECT_EQ(before, platform::ReadWholeFile(path));
}

// AddModifier takes the lowest free index of its kind: ChangeRow1 exists, so "b" gets ChangeRow0.
// CopyModifier gets AddRow1 because AddRow0 is taken, and it appends [a2] as a copy of [a]'s keys.
TEST_F(ModifierSectionsTest, AddingCopyingAndDeletingModifiers) {
  TKV_Inifile& file = Ini(Lines({"[spells.2da]", "AddRow0=a", "ChangeRow1=", "[a]", "RowIndex=1",
                                 "label=x", "ExclusiveColumn=label"}));
  EXPECT_EQ("ChangeRow0", AddModifier(file, "spells.2da", "ChangeRow", "b"));
  EXPECT_EQ("AddRow1", CopyModifier(file, "spells.2da", "AddRow", "a", "a2"));
  EXPECT_EQ(Lines({"[spells.2da]", "AddRow0=a", "ChangeRow1=", "ChangeRow0=b", "AddRow1=a2", "[a]",
                   "RowIndex=1", "label=x", "ExclusiveColumn=label", "[a2]", "RowIndex=1",
                   "label=x", "ExclusiveColumn=label"}),
            Text());
  // Deleting removes both the listing key and the modifier's own section, while [a2] stays.
  DeleteModifier(file, "spells.2da", "AddRow0", "a");
  EXPECT_EQ(Lines({"[spells.2da]", "ChangeRow1=", "ChangeRow0=b", "AddRow1=a2", "[a2]",
                   "RowIndex=1", "label=x", "ExclusiveColumn=label"}),
            Text());
}

// The new key and the copied keys reach the file in one write, or none of them does.
TEST_F(ModifierSectionsTest, AFailingCopyLeavesTheFileAsItWas) {
  const std::string before = Lines({"[spells.2da]", "AddRow0=a", "[a]", "label=x"});
  TKV_Inifile& file = Ini(before);
  // Makes the fsync fail, so the listing key and the copied section must both be missing from the
  // file.
  testing_support::ScopedFault failingDisk(
      {.call = testing_support::SystemCall::Fsync, .error = EIO});
  EXPECT_THROW(CopyModifier(file, "spells.2da", "AddRow", "a", "b"), platform::EIniFileException);
  EXPECT_EQ(before, Text());
}

// Deleting the first A returns "3", the value of the later A line, which now answers reads.
// Deleting the only B returns "". Storing "a" matches A without regard to case and keeps the
// line's own spelling, giving A=4.
TEST_F(ModifierSectionsTest, DeletingARowBringsALaterLineOfTheNameToLight) {
  TKV_Inifile& file = Ini(Lines({"[m]", "A=1", "B=2", "A=3"}));
  EXPECT_EQ("3", DeleteModifierRow(file, "m", "A"));
  EXPECT_EQ("", DeleteModifierRow(file, "m", "B"));
  StoreModifierRow(file, "m", "a", "4");
  EXPECT_EQ(Lines({"[m]", "A=4"}), Text());
}

// Every key whose value is the name goes, a repeated name as long as the line that
// counts holds it; a line after one that holds another value does not count, and stays.
TEST_F(ModifierSectionsTest, RemovingEveryListingOfAName) {
  // Trace of "a repeated key": k=x, then K=x (the same name without regard to case) and the next
  // k=x all go, while a=y and [n]'s k=x stay.
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string value;
    std::vector<std::string> after;
  };
  // In "a later line behind another value", k=x goes, k=y then counts and stays, and so the final
  // k=x stays too.
  const Case cases[] = {
      {"different keys",
       {"[L]", "Table0=x", "Table1=y", "Table2=x", "[x]", "k=1"},
       "x",
       {"[L]", "Table1=y", "[x]", "k=1"}},
      {"a repeated key",
       {"[L]", "k=x", "a=y", "K=x", "k=x", "[n]", "k=x"},
       "x",
       {"[L]", "a=y", "[n]", "k=x"}},
      {"a later line behind another value",
       {"[L]", "k=x", "k=y", "k=x"},
       "x",
       {"[L]", "k=y", "k=x"}},
      {"the value compares with case", {"[L]", "k=X", "j=x"}, "x", {"[L]", "k=X"}},
      {"an empty value", {"[L]", "k=", "k=", "j=x", "m="}, "", {"[L]", "j=x"}},
      {"no listing", {"[L]", "k=y"}, "x", {"[L]", "k=y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveEveryListing(Ini(Lines(c.before)), "L", c.value);
    EXPECT_EQ(Lines(c.after), Text());
  }
}

// Adds a modifier as the main window does: the label's check and the add in one batch.
// False when the label is in use; a commit refused because the file changed meanwhile
// is tried again, with the check.
bool AddUnlessInUse(TKV_Inifile& ini, const std::string& fileSection, const std::string& label) {
  // Gives up after 1001 tries by rethrowing the last refusal, so a commit that keeps failing makes
  // the child fail instead of spinning forever.
  for (int attempt = 0;; ++attempt) {
    try {
      TIniBatch batch(ini);
      // The check runs inside the batch, so a commit made on a file that another process changed
      // meanwhile is refused and the check is run again.
      if (IsModifierLabelInUse(ini, label)) return false;
      AddModifier(ini, fileSection, "AddRow", label);
      batch.UpdateFile();
      return true;
    } catch (const platform::EIniFileException&) {
      if (attempt == 1000) throw;
    }
  }
}

// Two processes add the same labels, one to each of two 2DA files: each label is taken
// by one of them, never by both, though each add checks its label before the other's
// commit.
TEST_F(ModifierSectionsTest, TwoProcessesNeverGiveOneLabelToTwoFiles) {
  // Both children try m0 to m399, so every label is contested and must end up listed exactly once
  // across a.2da and b.2da.
  constexpr int kLabels = 400;
  Ini(Lines({"[Settings]", "FileExists=1", "[2DAList]", "Table0=a.2da", "Table1=b.2da"}));
  const std::string path = PathOf("changes.ini");
  auto addEvery = [&path](const std::string& fileSection) {
    return [&path, fileSection] {
      TKV_Inifile writer(path);
      for (int i = 0; i < kLabels; ++i)
        AddUnlessInUse(writer, fileSection, "m" + std::to_string(i));
    };
  };
  const pid_t first = testing_support::RunInChild(addEvery("a.2da"));
  const pid_t second = testing_support::RunInChild(addEvery("b.2da"));
  testing_support::ExpectChildSucceeded(first);
  testing_support::ExpectChildSucceeded(second);
  // The fixture's file, opened before the children ran, is read for the listings in both sections.
  TKV_Inifile& reader = *ini;
  std::map<std::string, int> listings;
  for (const char* file : {"a.2da", "b.2da"}) {
    for (const std::string& key : reader.ReadSection(file))
      ++listings[reader.ReadString(file, key, "")];
  }
  // 400 distinct labels, each counted once, means no label was dropped and none was given to both
  // files.
  EXPECT_EQ(size_t{kLabels}, listings.size());
  for (const auto& [label, count] : listings) EXPECT_EQ(1, count) << label;
}

TEST_F(ModifierSectionsTest, LabelsInUseSeeNewFieldSectionsAndInstallFolders) {
  TKV_Inifile& file = Ini(testing_support::kNewFieldTree);
  struct Case {
    const char* label;
    bool inUse;
  };
  const Case cases[] = {
      {"NF_DEEP", true},          // a new-field section without keys, two levels down
      {"nf_b", true},             //
      {"Install_Folder0", true},  // an install folder's section is named by its key
      {"override", false},        // the folder's value names no section
      {"nf_other", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Label checks ignore case, as NF_DEEP shows.
    EXPECT_EQ(c.inUse, IsModifierLabelInUse(file, c.label));
  }
}

TEST_F(ModifierSectionsTest, ValueTokensOfListedModifiersUpToTheDialogsOwn) {
  TKV_Inifile& file =
      Ini(Lines({"[TLKList]",        "StrRef0=1",     "StrRef1=",       "strref2=3",
                 "Other=4",  //
                 "[2DAList]",        "Table0=a.2da",  "Table1=",        "Table2=b.2da",
                 "Table3=c.2da",     "[a.2da]",       "AddRow0=first",  "ChangeRow0=",
                 "AddRow1=own",      "AddRow2=later", "[b.2da]",        "AddRow0=inb",
                 "[c.2da]",          "AddRow0=inc",   "[first]",        "2DAMEMORY1=row",
                 "2damemory1=again", "x=1",           "[own]",          "2DAMEMORY2=row",
                 "2DAMEMORY1=dup",   "[later]",       "2DAMEMORY3=row", "[inb]",
                 "2DAMEMORY4=row",   "[inc]",         "2DAMEMORY5=row"}));
  using Tokens = std::vector<std::string>;
  // "high()" comes first, then the StrRef token, then 2DAMEMORY tokens from a.2da's modifiers in
  // list order. The count stops at "own", whose own section still counts, and a token seen again
  // with other case ("2damemory1", the dup in own) is not repeated.
  EXPECT_EQ((Tokens{"high()", "StrRef0", "2DAMEMORY1", "2DAMEMORY2"}),
            ValueTokens(file, {"high()"}, "a.2da", "own"));
  // Without the label, all of a.2da's modifiers count (first, own, later), but b.2da and c.2da are
  // not scanned.
  EXPECT_EQ((Tokens{"StrRef0", "2DAMEMORY1", "2DAMEMORY2", "2DAMEMORY3"}),
            ValueTokens(file, {}, "a.2da", "missing"))
      << "a label not found scans its file to the end";
  EXPECT_EQ(
      (Tokens{"StrRef0", "2DAMEMORY1", "2DAMEMORY2", "2DAMEMORY3", "2DAMEMORY4", "2DAMEMORY5"}),
      ValueTokens(file, {}, "unlisted.2da", "missing"))
      << "a file not listed scans every file";
}

TEST_F(ModifierSectionsTest, TwoDaBesideChangesIni) {
  Ini(Lines({"[Settings]", "FileExists=1"}));
  const std::string iniPath = PathOf("changes.ini");
  // Before any 2DA exists, nothing is found.
  EXPECT_EQ(std::nullopt, Find2daBesideIni(iniPath, "appearance.2da"));
  testing_support::Write2da(PathOf("Appearance.2DA"), {"a"});
  EXPECT_EQ(PathOf("Appearance.2DA"), Find2daBesideIni(iniPath, "appearance.2da"))
      << "the only match without regard to case";
  testing_support::Write2da(PathOf("APPEARANCE.2da"), {"a"});
  EXPECT_EQ(std::nullopt, Find2daBesideIni(iniPath, "appearance.2da"))
      << "two matches: none is taken";
  testing_support::Write2da(PathOf("appearance.2da"), {"a"});
  EXPECT_EQ(PathOf("appearance.2da"), Find2daBesideIni(iniPath, "appearance.2da"))
      << "exact name first";
  // A changes.ini that does not exist, or an empty path, finds nothing.
  EXPECT_EQ(std::nullopt, Find2daBesideIni(PathOf("missing.ini"), "appearance.2da"));
  EXPECT_EQ(std::nullopt, Find2daBesideIni("", "appearance.2da"));
}

}  // namespace
}  // namespace quennet
