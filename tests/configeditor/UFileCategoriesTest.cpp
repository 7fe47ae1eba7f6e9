// The file lists' rules without widgets: ignored file names, and the one add and remove
// command of the three categories.
#include "configeditor/rules/UFileCategories.h"

#include <gtest/gtest.h>

#include "tests/configeditor/ScratchIni.h"
#include "tests/support/IniText.h"

namespace quennet {
namespace {

using testing_support::kHead;
using testing_support::Lines;

// Each test loads its text with Ini, which returns the editable ini, and reads the result back
// with Text, so every check covers the whole written text.
class FileCategoriesTest : public testing_support::ScratchIniTest {};

// The trim of typed names is tested with the file lists' shared rules (FileKindsTest).
TEST_F(FileCategoriesTest, IgnoredNames) {
  // An empty name and the exact text "N/A" are not file names; the match is case-sensitive, so
  // "n/a" counts as a name.
  EXPECT_TRUE(IsNoFileName(""));
  EXPECT_TRUE(IsNoFileName("N/A"));
  EXPECT_FALSE(IsNoFileName("n/a"));
}

TEST_F(FileCategoriesTest, AddNumbersEachListOnItsOwn) {
  // Numbering goes by the key word each list adds and the least unused number: table2 leaves 1
  // free for Table1, GFF's File0 gives File1, and the SSF list's Replace0 does not stop its first
  // File key from taking 0.
  TKV_Inifile& ini = Ini(kHead + Lines({"[2DAList]", "Table0=a.2da", "table2=b.2da", "[GFFList]",
                                        "File0=a.utc", "[SSFList]", "Replace0=a.ssf"}));
  EXPECT_EQ(std::nullopt, AddListedFile(ini, FileCategory(TFileKind::TwoDa), "c.2da"));
  EXPECT_EQ(std::nullopt, AddListedFile(ini, FileCategory(TFileKind::Gff), "b.utc"));
  EXPECT_EQ(std::nullopt, AddListedFile(ini, FileCategory(TFileKind::Ssf), "b.ssf"));
  // New keys land at the end of their own list section, and the other lists are untouched.
  EXPECT_EQ(
      kHead + Lines({"[2DAList]", "Table0=a.2da", "table2=b.2da", "Table1=c.2da", "[GFFList]",
                     "File0=a.utc", "File1=b.utc", "[SSFList]", "Replace0=a.ssf", "File0=b.ssf"}),
      Text());
}

TEST_F(FileCategoriesTest, NamesInUseAreRefusedInEveryCategory) {
  const std::string text =
      kHead + Lines({"[2DAList]", "Table0=spells.2da", "[spells.2da]", "AddRow0=my_row",
                     "[GFFList]", "File0=a.utc", "[SSFList]", "File0=a.ssf", "[loose]", "k=v"});
  // Names are matched case-insensitively against listed files, section names and values such as
  // the row label my_row; some are refused even though this text lacks them.
  const char* taken[] = {"SPELLS.2DA", "A.UTC",   "a.Ssf",    "LOOSE",
                         "my_ROW",     "gfflist", "settings", "AATEMPWORKSECTIONAA",
                         "InstallList"};
  for (const TFileCategory& category : kFileCategories) {
    for (const char* name : taken) {
      SCOPED_TRACE(std::string(category.typeWord) + " " + name);
      // Each pair starts from a fresh load, so one refusal cannot hide another; a refusal returns
      // the warning and writes nothing.
      TKV_Inifile& ini = Ini(text);
      EXPECT_TRUE(IsFileNameInUse(ini, name));
      EXPECT_EQ(kFileNameInUseWarning, AddListedFile(ini, category, name));
      EXPECT_EQ(text, Text());
    }
  }
}

// Every key listing x goes, whatever its word, while the remaining keys keep their numbers; the
// [x] section goes too and [other] survives.
TEST_F(FileCategoriesTest, RemoveDeletesEveryListingAndWhatGoesWithTheFile) {
  struct Case {
    TFileKind kind;
    std::string before;
    std::string after;
  };
  const std::string rest = Lines({"[other]", "k=v"});
  const Case cases[] = {
      // A 2DA file's modifiers go with it.
      {TFileKind::TwoDa,
       Lines({"[2DAList]", "Table0=x", "Table1=y", "Table2=x", "[x]", "AddRow0=m1",
              "ChangeRow0=", "CopyRow0=gone", "[m1]", "RowLabel=1"}) +
           rest,
       Lines({"[2DAList]", "Table1=y"}) + rest},
      // A GFF file's new-field sections stay.
      {TFileKind::Gff,
       Lines({"[GFFList]", "File0=x", "Replace1=x", "File1=y", "[x]", "AddField0=nf", "Tag=a",
              "[nf]", "FieldType=Byte"}) +
           rest,
       Lines({"[GFFList]", "File1=y", "[nf]", "FieldType=Byte"}) + rest},
      {TFileKind::Ssf,
       Lines({"[SSFList]", "Replace0=x", "File0=y", "File1=x", "[x]", "Death=42"}) + rest,
       Lines({"[SSFList]", "File0=y"}) + rest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FileCategory(c.kind).typeWord);
    TKV_Inifile& ini = Ini(kHead + c.before);
    RemoveListedFile(ini, FileCategory(c.kind), "x");
    EXPECT_EQ(kHead + c.after, Text());
  }
}

}  // namespace
}  // namespace quennet
