// The GFF compare without widgets: two GFF files built byte by byte, compared into a
// scratch changes.ini whose whole text is checked in write order.
#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "configeditor/rules/UGffCompare.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/ScratchIni.h"
#include "tests/platform/FaultInjector.h"
#include "tests/support/Raises.h"

namespace quennet {
namespace {

using testing_support::BytesOf;
using testing_support::GffBuilder;
using testing_support::kHeadListingGff;
using testing_support::Lines;
using testing_support::U32Bytes;

// A root struct of top-level fields, each added by a function of the builder.
using FieldAdder = std::function<void(GffBuilder&, uint32_t root)>;
// Builds a whole GFF file from a list of field adders. The root struct is made first, so every
// adder gets its index. The adders then run in list order, so fields appear in the file in the
// order the vector gives them. The write-order checks below depend on that order.
std::string GffOf(const std::vector<FieldAdder>& fields) {
  GffBuilder b;
  // The root struct gets id 0xFFFFFFFF and no parent field. Each top-level adder attaches to the
  // index returned here.
  const uint32_t root = b.AddStruct(0xFFFFFFFF);
  for (const FieldAdder& add : fields) add(b, root);
  return b.Build();
}
// Type code 5 is the code the TypeWords test maps to "Int".
FieldAdder Int(const std::string& label, int32_t value) {
  return [=](GffBuilder& b, uint32_t root) {
    // The cast keeps the bit pattern of a negative value. For example, -1 is stored as 0xFFFFFFFF.
    b.AddSimple(root, 5, label, static_cast<uint32_t>(value));
  };
}
FieldAdder ExoString(const std::string& label, const std::string& text) {
  return [=](GffBuilder& b, uint32_t root) {
    // Type code 10 is "ExoString" in the TypeWords table. The text goes in through the builder's
    // ExoString encoding rather than as raw bytes.
    b.AddComplex(root, 10, label, GffBuilder::ExoString(text));
  };
}
FieldAdder LocString(const std::string& label, uint32_t strRef,
                     const std::vector<std::pair<uint32_t, std::string>>& subStrings) {
  return [=](GffBuilder& b, uint32_t root) {
    // Type code 12 is "ExoLocString". An empty substring list gives a localized string that holds
    // only its StrRef.
    b.AddComplex(root, 12, label, GffBuilder::LocString(strRef, subStrings));
  };
}
// Type code 6 maps to "UNKNOWN" in GffTypeName, which is why a new DWORD64 field is not counted as
// added. The eight bytes are stored as given, with no length prefix.
FieldAdder Dword64(const std::string& label, const std::array<uint8_t, 8>& bytes) {
  return [=](GffBuilder& b, uint32_t root) {
    b.AddComplex(root, 6, label, std::string(bytes.begin(), bytes.end()));
  };
}
FieldAdder Void(const std::string& label, const std::string& data) {
  return [=](GffBuilder& b, uint32_t root) {
    // Type code 13 also maps to "UNKNOWN". The data is preceded by its length as four bytes, so
    // "abc" is stored as a length of 3 followed by the three characters.
    b.AddComplex(root, 13, label, U32Bytes(static_cast<uint32_t>(data.size())) + data);
  };
}
FieldAdder Char(const std::string& label, char value) {
  return [=](GffBuilder& b, uint32_t root) {
    // Going through uint8_t keeps a negative char within byte range. A Char of 0 is how the tests
    // make a value holding a zero byte.
    b.AddSimple(root, 1, label, static_cast<uint8_t>(value));
  };
}
FieldAdder Byte(const std::string& label, uint8_t value) {
  // Type code 0 is "Byte". The value is passed on unchanged.
  return [=](GffBuilder& b, uint32_t root) { b.AddSimple(root, 0, label, value); };
}
// The inner struct is filled before it is attached to its parent. Adders can nest to any depth
// because each one takes its parent's index rather than always using the root.
FieldAdder Struct(const std::string& label, uint32_t id, const std::vector<FieldAdder>& fields) {
  return [=](GffBuilder& b, uint32_t root) {
    const uint32_t inner = b.AddStruct(id);
    for (const FieldAdder& add : fields) add(b, inner);
    b.AddStructField(root, label, inner);
  };
}
// A list of structs with the given ids, each holding a Tag and, for an id above 100, an
// inner struct Deep (id 4) with a Byte X.
FieldAdder Items(const std::string& label, const std::vector<uint32_t>& ids) {
  // Each element is built completely, including its Tag and any Deep struct, before the list is
  // attached. The list's elements therefore keep the order of ids.
  return [=](GffBuilder& b, uint32_t root) {
    std::vector<uint32_t> elements;
    for (uint32_t id : ids) {
      const uint32_t element = b.AddStruct(id);
      b.AddComplex(element, 10, "Tag", GffBuilder::ExoString("tag" + std::to_string(id)));
      // Only ids above 100, such as 200 or 300, give an element a nested struct. This is what adds
      // an extra progress call and a deeper new-field tree in the tests that use them.
      if (id > 100) {
        const uint32_t deep = b.AddStruct(4);
        b.AddSimple(deep, 0, "X", 3);
        b.AddStructField(element, "Deep", deep);
      }
      elements.push_back(element);
    }
    // The list is attached last, with the elements in the order they were created.
    b.AddList(root, label, elements);
  };
}

// Fixture around one scratch changes.ini. The warning texts and the number of progress calls that
// a compare reports are gathered in warnings and pumps.
class GffCompareTest : public testing::Test {
 protected:
  // Paths are resolved inside the scratch directory. The GFF copies therefore sit beside
  // changes.ini.
  std::string PathOf(const std::string& name) const { return FScratch.PathOf(name); }
  // Replaces the scratch file's whole text and returns it opened. Tests call this first so that
  // each starts from a known text.
  TKV_Inifile& Ini(const std::string& text) { return FScratch.Ini(text); }
  // Like Ini, but the file is left with only the given number of bytes of room before the size the
  // program reads back.
  TKV_Inifile& IniNearTheReadLimit(const std::string& text, std::uintmax_t room) {
    return FScratch.IniNearTheReadLimit(text, room);
  }
  std::string IniPath() const { return FScratch.Path(); }
  std::string IniText() const { return FScratch.Text(); }

  // Compares the two files into the open changes.ini, in one batch as the command does.
  std::optional<TGffCompareResult> Compare(const std::string& unaltered,
                                           const std::string& modified,
                                           const std::string& section = "p.utc") {
    // Both copies are written to fixed names, so each compare overwrites the copies of the
    // previous one.
    WriteCopies(unaltered, modified);
    return CompareCopies(section);
  }
  void WriteCopies(const std::string& unaltered, const std::string& modified) {
    // The copies are always named unaltered.gff and modified.gff. The reader-failure messages name
    // these paths.
    platform::ReplaceFile(PathOf("unaltered.gff"), unaltered);
    platform::ReplaceFile(PathOf("modified.gff"), modified);
  }
  std::optional<TGffCompareResult> CompareCopies(const std::string& section = "p.utc") {
    // The first callback collects warning texts and the second counts progress calls. The tests
    // check both.
    return CompareGffFiles(
        FScratch.Ini(), section, PathOf("unaltered.gff"), PathOf("modified.gff"),
        {[this](const std::string& text) { warnings.push_back(text); }, [this] { ++pumps; }});
  }

  // Returns the ini already opened, without replacing its text, unlike Ini(text).
  TKV_Inifile& OpenIni() { return FScratch.Ini(); }

  // Filled by the warning callback, for example with the message about a missing file.
  std::vector<std::string> warnings;
  // Counts calls of the progress callback. The tests expect one call at each Struct and List that
  // is visited.
  int pumps = 0;

 private:
  testing_support::ScratchIni FScratch;
};

// Each index in the vector is the type code it names. Codes 6 and 13 have no word and give
// "UNKNOWN", as do codes past the table (18) and negative codes (-1).
TEST(GffCompareNames, TypeWords) {
  const std::vector<std::string> words = {
      "Byte",         "Char",    "Word",   "Short",  "DWORD",       "Int",
      "UNKNOWN",      "Int64",   "Float",  "Double", "ExoString",   "ResRef",
      "ExoLocString", "UNKNOWN", "Struct", "List",   "Orientation", "Position"};
  for (size_t code = 0; code < words.size(); ++code) {
    EXPECT_EQ(words[code], GffTypeName(static_cast<int32_t>(code))) << code;
  }
  EXPECT_EQ("UNKNOWN", GffTypeName(18));
  EXPECT_EQ("UNKNOWN", GffTypeName(-1));
}

TEST(GffCompareNames, Stem) {
  // The stem is lowercased and cut at the first dot, so "a.b.utc" gives "a". A name without a dot,
  // or with an empty part before the dot, gives "c_". "c_" itself stays "c_".
  const std::pair<const char*, const char*> cases[] = {
      {"npc01.utc", "npc01"}, {"NPC01.UTC", "npc01"}, {"a.b.utc", "a"},
      {"c_", "c_"},           {"noextension", "c_"},  {".utc", "c_"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(stem, GffSectionStem(name)) << name;
}

TEST_F(GffCompareTest, UniqueSectionNamesSkipSectionsAndTheTargetsValuesInAnyCase) {
  // The target p.utc holds the value GFF_P_TAG_0, and a section Gff_p_Tag_1 holds a key. Both
  // differ in case from the base they are checked against.
  TKV_Inifile& ini = Ini(Lines({"[p.utc]", "Tag=GFF_P_TAG_0", "[Gff_p_Tag_1]", "X=1"}));
  // For p.utc, number 0 is taken by the target's own value and number 1 by the section, in any
  // case, so the first free number is 2. The base's own case is kept in the result.
  EXPECT_EQ("gff_p_Tag_2", UniqueGffSectionName(ini, "p.utc", "gff_p_Tag"));
  // Another target does not see p.utc's values, and 0 is not a section, so 0 is free.
  EXPECT_EQ("gff_p_Tag_0", UniqueGffSectionName(ini, "other", "gff_p_Tag"));
  // A section holds a key to exist.
  EXPECT_EQ("gff_p_Tag_0",
            UniqueGffSectionName(Ini(Lines({"[gff_p_Tag_0]"})), "p.utc", "gff_p_Tag"));
}

// Within one compare the numbers taken by sections are skipped at once; a number taken
// by one target's value stays free for another target.
TEST_F(GffCompareTest, SectionNamesOfOneCompare) {
  // Sections gff_x_0 and gff_x_2 exist. Target a holds the value gff_x_1, and target b holds an
  // unrelated value.
  TKV_Inifile& ini = Ini(
      Lines({"[a]", "Key=gff_x_1", "[b]", "Key=other", "[gff_x_0]", "K=1", "[gff_x_2]", "K=1"}));
  // One name set serves the whole compare and is shared across both targets.
  TGffSectionNames names(ini);
  const TGffTargetSection a(ini, "a");
  const TGffTargetSection b(ini, "b");
  // For a, 0 and 2 are taken by sections and 1 by a's own value, so the result is 3.
  EXPECT_EQ("gff_x_3", names.Unique(a, "gff_x"));
  // For b, number 1 is free because only a's value holds it.
  EXPECT_EQ("GFF_X_1", names.Unique(b, "GFF_X")) << "bases compare without regard to case";
  // Adding a key makes gff_x_1 a section. The next Unique call sees it without the name set being
  // rebuilt.
  ini.WriteString("gff_x_1", "K", "1");
  // Now 0, 1 and 2 are all sections, so b also gets 3.
  EXPECT_EQ("gff_x_3", names.Unique(b, "gff_x"));
}

// Copies that match in every field must leave changes.ini byte for byte as it was.
TEST_F(GffCompareTest, IdenticalCopiesWriteNothing) {
  Ini(kHeadListingGff);
  // The Items list holds ids 1 and 200. Element 200 carries a Deep struct, which adds the fourth
  // progress call.
  const std::string file =
      GffOf({Int("A", 1), LocString("Name", 3, {{0, "x"}}), Items("Items", {1, 200})});
  const std::optional<TGffCompareResult> result = Compare(file, file);
  ASSERT_TRUE(result);
  EXPECT_EQ(0, result->counts.modified);
  EXPECT_EQ(0, result->counts.added);
  EXPECT_EQ(
      "Compare completed, 0 fields were modified and 0 fields were new in the p.utc file. "
      "Building modifiers...",
      GffCompareSummary("p.utc", result->counts));
  // Not even an empty [p.utc] header is written when nothing changed.
  EXPECT_EQ(kHeadListingGff, IniText());
  EXPECT_EQ(4, pumps) << "once at each Struct and List: Items, its two elements, Deep";
}

// Each case compares one pair of copies. It checks the lines added under [p.utc] and how many
// fields count as modified.
TEST_F(GffCompareTest, FieldChanges) {
  struct Case {
    const char* name;
    std::vector<FieldAdder> unaltered;
    std::vector<FieldAdder> modified;
    std::vector<const char*> written;  // the lines of [p.utc]
    // One localized string counts once, even when it writes a StrRef line and a substring line.
    int32_t modifiedCount;
  };
  // A change of type is not a change of value, and fields missing from the modified copy write
  // nothing. A StrRef of 4294967295 is written as -1. DWORD64 values are compared and written as
  // unsigned 64-bit numbers.
  const Case cases[] = {
      {"an Int", {Int("A", 10)}, {Int("A", 12)}, {"A=12"}, 1},
      {"a text", {ExoString("T", "old")}, {ExoString("T", "new")}, {"T=new"}, 1},
      {"another type with the same text", {ExoString("T", "5")}, {Int("T", 5)}, {}, 0},
      {"fields only the unaltered copy has", {Int("A", 1), Int("Gone", 2)}, {Int("A", 1)}, {}, 0},
      {"the StrRef and a substring count once",
       {LocString("Name", 4294967295u, {{0, "Hi"}})},
       {LocString("Name", 5, {{0, "Ho"}})},
       {"Name(strref)=5", "Name(lang0)=Ho"},
       1},
      {"a StrRef removed",
       {LocString("Name", 5, {})},
       {LocString("Name", 4294967295u, {})},
       {"Name(strref)=-1"},
       1},
      {"a substring the unaltered copy lacks",
       {LocString("Name", 5, {{0, "Hi"}})},
       {LocString("Name", 5, {{0, "Hi"}, {3, "Salut"}})},
       {"Name(lang3)=Salut"},
       1},
      {"a substring only the unaltered copy has",
       {LocString("Name", 5, {{0, "Hi"}, {3, "Salut"}})},
       {LocString("Name", 5, {{0, "Hi"}})},
       {},
       0},
      // 1,10,0,... and 11,0,... have the same value text; their values are 2561 and 11.
      {"DWORD64 by value",
       {Dword64("D", {1, 10, 0, 0, 0, 0, 0, 0})},
       {Dword64("D", {11, 0, 0, 0, 0, 0, 0, 0})},
       {"D=11"},
       1},
      {"DWORD64 as an unsigned number",
       {Dword64("D", {0, 0, 0, 0, 0, 0, 0, 0})},
       {Dword64("D", {255, 255, 255, 255, 255, 255, 255, 255})},
       {"D=18446744073709551615"},
       1},
      {"a Void is never a change", {Void("V", "abc")}, {Void("V", "abd")}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ini is reset for each case, so no case sees another case's writes.
    Ini(kHeadListingGff);
    const std::optional<TGffCompareResult> result = Compare(GffOf(c.unaltered), GffOf(c.modified));
    ASSERT_TRUE(result);
    std::string expected = kHeadListingGff;
    // The header is expected only when the case writes lines. This matches the compare writing no
    // empty section.
    if (!c.written.empty()) expected += Lines({"[p.utc]"});
    for (const char* line : c.written) expected += Lines({line});
    EXPECT_EQ(expected, IniText());
    EXPECT_EQ(c.modifiedCount, result->counts.modified);
    EXPECT_EQ(0, result->counts.added);
  }
}

TEST_F(GffCompareTest, NewTopLevelFieldsAndASecondRun) {
  // The file section already holds Tag=x. New AddField keys must come after it, not replace it.
  Ini(kHeadListingGff + Lines({"[npc01.utc]", "Tag=x"}));
  const std::string unaltered = GffOf({Int("A", 1)});
  // Six fields are new, but only three can be added. The DWORD64 and the Void have no type word,
  // and the empty lang2 substring is left out of the Name section.
  const std::string modified =
      GffOf({Int("A", 1), Int("NewInt", 7), Dword64("D", {}), Void("V", "ab"),
             LocString("Name", 4294967295u, {{0, "Hi"}, {2, ""}, {3, "Salut"}}),
             ExoString("Comment", "c")});
  // The target name npc01.utc gives the stem npc01, which shows up in every new section name.
  std::optional<TGffCompareResult> result = Compare(unaltered, modified, "npc01.utc");
  ASSERT_TRUE(result);
  EXPECT_EQ(3, result->counts.added) << "DWORD64 and Void have no type word";
  // AddField numbers start at 0 in the target section. Each key names the section that describes
  // its field.
  const std::string fileSection =
      kHeadListingGff + Lines({"[npc01.utc]", "Tag=x", "AddField0=gff_npc01_NewInt_0",
                               "AddField1=gff_npc01_Name_0", "AddField2=gff_npc01_Comment_0"});
  // Top-level new fields carry an empty Path. A StrRef of 4294967295 is written as -1, and only
  // non-empty substrings get lang lines.
  const std::string newSections =
      Lines({"[gff_npc01_NewInt_0]", "FieldType=Int", "Path=", "Label=NewInt", "Value=7",
             "[gff_npc01_Name_0]", "FieldType=ExoLocString", "Path=", "Label=Name", "StrRef=-1",
             "lang0=Hi", "lang3=Salut", "[gff_npc01_Comment_0]", "FieldType=ExoString",
             "Path=", "Label=Comment", "Value=c"});
  EXPECT_EQ(fileSection + newSections, IniText());

  // The names ending in _0 are taken now.
  result = Compare(unaltered, GffOf({Int("NewInt", 7)}), "npc01.utc");
  ASSERT_TRUE(result);
  EXPECT_EQ(1, result->counts.added);
  // The new AddField key goes at the end of the file section, and the new section goes at the end
  // of the file.
  EXPECT_EQ(
      fileSection + Lines({"AddField3=gff_npc01_NewInt_1"}) + newSections +
          Lines({"[gff_npc01_NewInt_1]", "FieldType=Int", "Path=", "Label=NewInt", "Value=7"}),
      IniText());
}

// Changes, a localized string, a new list element with a tree below it, a new field in
// a struct both copies have, and a field whose type became a localized string.
TEST_F(GffCompareTest, AWholeCompareInWriteOrder) {
  Ini(kHeadListingGff);
  // Element 300, which is above 100 and so carries Deep, is the new list element. Desc changes
  // from an ExoString to an ExoLocString, so it is written as a new field and not as a modified
  // key.
  const std::string unaltered =
      GffOf({Int("A", 10), LocString("Name", 4294967295u, {{0, "Hi"}}), Items("Items", {1, 2}),
             Struct("Sub", 5, {Byte("Inner", 1)}), ExoString("Desc", "d")});
  const std::string modified =
      GffOf({Int("A", 12), LocString("Name", 5, {{0, "Ho"}}), Items("Items", {1, 2, 300}),
             Struct("Sub", 5, {Byte("Inner", 1), Byte("Extra", 9)}), LocString("Desc", 7, {})});
  const std::optional<TGffCompareResult> result = Compare(unaltered, modified);
  ASSERT_TRUE(result);
  // Modified keys are written first, then the AddField keys, then each new section depth-first.
  // The element gff_p_Items_2_0 (list Items, index 2) is followed by its Tag and Deep, then Deep's
  // X, then Extra and Desc. Only sections that hang directly on an existing part of the tree carry
  // a Path line.
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]",
                                     "A=12",
                                     "Name(strref)=5",
                                     "Name(lang0)=Ho",
                                     "AddField0=gff_p_Items_2_0",
                                     "AddField1=gff_p_Extra_0",
                                     "AddField2=gff_p_Desc_0",
                                     "[gff_p_Items_2_0]",
                                     "FieldType=Struct",
                                     "Path=Items",
                                     "Label=",
                                     "TypeId=300",
                                     "AddField0=gff_p_Tag_0",
                                     "AddField1=gff_p_Deep_0",
                                     "[gff_p_Tag_0]",
                                     "FieldType=ExoString",
                                     "Label=Tag",
                                     "Value=tag300",
                                     "[gff_p_Deep_0]",
                                     "FieldType=Struct",
                                     "Label=Deep",
                                     "TypeId=4",
                                     "AddField0=gff_p_X_0",
                                     "[gff_p_X_0]",
                                     "FieldType=Byte",
                                     "Label=X",
                                     "Value=3",
                                     "[gff_p_Extra_0]",
                                     "FieldType=Byte",
                                     "Path=Sub",
                                     "Label=Extra",
                                     "Value=9",
                                     "[gff_p_Desc_0]",
                                     "FieldType=ExoLocString",
                                     "Path=",
                                     "Label=Desc",
                                     "StrRef=7"}),
            IniText());
  // The two modified fields are A and Name. Name's StrRef and substring lines count once.
  EXPECT_EQ(2, result->counts.modified);
  // The six added fields are the element, its Tag, Deep, X, Extra and Desc.
  EXPECT_EQ(6, result->counts.added);
  EXPECT_EQ(6, pumps) << "Items, its three elements, Deep and Sub";
  EXPECT_TRUE(result->skippedKeys.empty());
}

// A label holding what a section name cannot: the section's name holds "_" there and
// drops the blanks at its end; the label itself is written as it is.
TEST_F(GffCompareTest, SectionNamesAreNamesChangesIniCanHold) {
  Ini(kHeadListingGff);
  // The label "a]b" turns into "a_b" in the section name. The trailing tab of "t\t" is dropped,
  // giving gff_p_t_0.
  ASSERT_TRUE(Compare(GffOf({}), GffOf({Int("a]b", 1), Int("t\t", 2)})));
  EXPECT_EQ(
      kHeadListingGff + Lines({"[p.utc]", "AddField0=gff_p_a_b_0", "AddField1=gff_p_t_0",
                               "[gff_p_a_b_0]", "FieldType=Int", "Path=", "Label=a]b", "Value=1",
                               "[gff_p_t_0]", "FieldType=Int", "Path=", "Label=t\t", "Value=2"}),
      IniText());
}

// A value changes.ini cannot hold at all (a Char of 0, a text with a zero byte) is neither
// written nor counted, and a new field holding one is not written either; a value it reads
// back otherwise (blanks at either end, over 2,047 characters) is written. Each is named
// by its path.
TEST_F(GffCompareTest, ValuesTheFileCannotHoldAsTheyStandAreNamed) {
  Ini(kHeadListingGff);
  const std::string long3000(3000, 'x');
  // The length constructor keeps the embedded zero byte, which a string literal alone would end
  // at.
  const std::string zero("a\0b", 3);
  const std::optional<TGffCompareResult> result =
      Compare(GffOf({Char("Gender", 'm'), ExoString("Tag", "t"), ExoString("Long", ""),
                     ExoString("Zero", ""), LocString("Name", 5, {{0, "x"}, {2, "y"}})}),
              GffOf({Char("Gender", 0), ExoString("Tag", " t "), ExoString("Long", long3000),
                     ExoString("Zero", zero), LocString("Name", 5, {{0, zero}, {2, "z"}}),
                     ExoString("NewZero", zero), Char("NewChar", 0), ExoString("New", "\"q\"")}));
  ASSERT_TRUE(result);
  // The value with blanks, the 3000-character value and lang2 are written. The Char of 0, Zero and
  // lang0 are not. NewZero and NewChar get no section, while New keeps its quotes in Value.
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "Tag= t ", ("Long=" + long3000).c_str(),
                                     "Name(lang2)=z", "AddField0=gff_p_New_0", "[gff_p_New_0]",
                                     "FieldType=ExoString", "Path=", "Label=New", "Value=\"q\""}),
            IniText());
  EXPECT_EQ(3, result->counts.modified) << "Tag, Long and Name";
  EXPECT_EQ(1, result->counts.added);
  // Unwritten changes are listed before changes that are written but read back otherwise. New
  // fields are named with " (Value)" after their label.
  EXPECT_EQ(
      "These changes were not written, as changes.ini cannot hold them:\n"
      "Gender: it holds a zero byte\n"
      "Zero: it holds a zero byte\n"
      "Name(lang0): it holds a zero byte\n"
      "NewZero (Value): it holds a zero byte\n"
      "NewChar (Value): it holds a zero byte\n"
      "\n"
      "These changes were written, but changes.ini reads them back otherwise:\n"
      "Tag: blanks at either end are not read back\n"
      "Long: only its first 2,047 characters are read back\n"
      "New (Value): its enclosing quotes are not read back",
      GffCompareWarning(*result));
}

// The result is checked as it grows: the write that would pass the size the program
// reads back stops the walk, and the compare writes nothing.
TEST_F(GffCompareTest, ACompareWhoseResultWouldPassTheReadLimitWritesNothing) {
  // Only 200 bytes of room are left. Two 100-character values plus their keys and sections exceed
  // that.
  IniNearTheReadLimit(kHeadListingGff, 200);
  // The size before the compare, checked again after it fails.
  const std::uintmax_t size = std::filesystem::file_size(IniPath());
  WriteCopies(GffOf({}), GffOf({ExoString("A", std::string(100, 'a')),
                                ExoString("B", std::string(100, 'b'))}));
  // The compare raises instead of returning, with the write message followed by the too-large
  // sentence.
  testing_support::ExpectRaises<platform::EIniFileException>(
      [&] { CompareCopies(); },
      "Unable to write to " + IniPath() + "\n" + TooLargeResultSentence());
  EXPECT_EQ(size, std::filesystem::file_size(IniPath()));
  // Reading the file again from disk shows that no new-field listing reached it.
  EXPECT_EQ("", TKV_Inifile(IniPath()).ReadString("p.utc", "AddField0", ""));
}

TEST_F(GffCompareTest, AFileNameWithoutDotGivesTheStemC) {
  Ini(kHeadListingGff);
  // "creature" has no dot, so the stem is "c_" and the base becomes gff_c__L.
  ASSERT_TRUE(Compare(GffOf({}), GffOf({Items("L", {1})}), "creature"));
  // A new List writes one section per element, named by the list section plus the element's index
  // (gff_c__L_0_0). Each element's own fields follow beneath it.
  EXPECT_EQ(kHeadListingGff +
                Lines({"[creature]", "AddField0=gff_c__L_0", "[gff_c__L_0]", "FieldType=List",
                       "Path=", "Label=L", "AddField0=gff_c__L_0_0", "[gff_c__L_0_0]",
                       "FieldType=Struct", "Label=", "TypeId=1", "AddField0=gff_c__Tag_0",
                       "[gff_c__Tag_0]", "FieldType=ExoString", "Label=Tag", "Value=tag1"}),
            IniText());
}

// Written, such keys would be taken for the file's settings or its new-field listing.
TEST_F(GffCompareTest, ChangesTheSectionWouldMisreadAreSkipped) {
  // Both copies use the same labels with values 1 and 2, so every field is a change. Only Tag and
  // !Replace may be written.
  Ini(kHeadListingGff);
  const std::optional<TGffCompareResult> result =
      Compare(GffOf({Int("!ReplaceFileX", 1), Int("addfield1", 1), LocString("AddFieldName", 1, {}),
                     Int("!destination", 1), Int("Tag", 1), Int("!Replace", 1)}),
              GffOf({Int("!ReplaceFileX", 2), Int("addfield1", 2), LocString("AddFieldName", 2, {}),
                     Int("!destination", 2), Int("Tag", 2), Int("!Replace", 2)}));
  ASSERT_TRUE(result);
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "Tag=2", "!Replace=2"}), IniText());
  EXPECT_EQ(2, result->counts.modified);
  // Skipped keys are listed in field order, with the localized string's suffix "(strref)". They
  // are not counted as modified.
  EXPECT_EQ((std::vector<std::string>{"!ReplaceFileX", "addfield1", "AddFieldName(strref)",
                                      "!destination"}),
            result->skippedKeys);
}

// Keys are judged as the file holds them, without the blanks at their ends: a label
// " AddField0" would replace the listing of a new field, " !ReplaceFile" the file's
// setting. Two paths the file reads as one key (blanks, case) write the first only.
TEST_F(GffCompareTest, KeysAreJudgedAsTheFileHoldsThem) {
  // An existing listing AddField0 must survive a label that would read as the same key.
  const std::string before =
      kHeadListingGff + Lines({"[p.utc]", "AddField0=gff_p_Other_0", "[gff_p_Other_0]",
                               "FieldType=Int", "Path=", "Label=Other", "Value=1"});
  Ini(before);
  const std::optional<TGffCompareResult> result =
      Compare(GffOf({Int(" AddField0", 1), Int(" !ReplaceFile", 1), Int("Tag", 1), Int("TAG", 1),
                     Int("Tag ", 1)}),
              GffOf({Int(" AddField0", 2), Int(" !ReplaceFile", 2), Int("Tag", 2), Int("TAG", 2),
                     Int("Tag ", 2)}));
  ASSERT_TRUE(result);
  // The listing is untouched, and of Tag, TAG and "Tag " only the first is written.
  EXPECT_EQ(
      kHeadListingGff + Lines({"[p.utc]", "AddField0=gff_p_Other_0", "Tag=2", "[gff_p_Other_0]",
                               "FieldType=Int", "Path=", "Label=Other", "Value=1"}),
      IniText());
  EXPECT_EQ(1, result->counts.modified);
  // Keys that would be misread as settings or listings go to skippedKeys. Keys that clash with one
  // already written go to unheld instead, which the warning below formats.
  EXPECT_EQ((std::vector<std::string>{" AddField0", " !ReplaceFile"}), result->skippedKeys);
  EXPECT_EQ(
      "These changes were not written, as changes.ini cannot hold them:\n"
      "TAG: its key name \"TAG\" is read as the key \"Tag\" that the section holds already\n"
      "Tag : its key name \"Tag \" is read as the key \"Tag\" that the section holds already",
      UnheldChangesWarning(result->unheld));
}

// The escape texts of line breaks: a label holding one names a section the file holds as
// "_"; a value holding one, and a path longer than a read gives back as a key name, are
// written and named.
TEST_F(GffCompareTest, EscapeTextsAndLongPathsAreHeldAndNamed) {
  Ini(kHeadListingGff);
  // There are 121 levels of a 16-character label, each followed by a backslash, then "Deep". That
  // makes 121 × 17 + 4 = 2061 characters, past the 2,047 a key name reads back.
  const std::string level(16, 's');
  FieldAdder deep = Int("Deep", 1);
  FieldAdder deepChanged = Int("Deep", 2);
  // Each pass wraps the previous adder, so Deep ends up innermost under 121 structs.
  for (int i = 0; i < 121; ++i) {
    deep = Struct(level, 1, {deep});
    deepChanged = Struct(level, 1, {deepChanged});
  }
  std::string deepPath;
  // The path is joined with backslashes, in the same form as the compare's keys.
  for (int i = 0; i < 121; ++i) deepPath += level + "\\";
  deepPath += "Deep";
  const std::optional<TGffCompareResult> result =
      Compare(GffOf({ExoString("Tag", "t"), deep}),
              GffOf({ExoString("Tag", "t<#CR#>"), deepChanged, Int("a<#LF#>b", 3)}));
  ASSERT_TRUE(result);
  // A label holding "<#LF#>" gives the section name gff_p_a_b_0. The label and the "<#CR#>" value
  // are still written as they stand.
  EXPECT_EQ(kHeadListingGff +
                Lines({"[p.utc]", "Tag=t<#CR#>", (deepPath + "=2").c_str(), "AddField0=gff_p_a_b_0",
                       "[gff_p_a_b_0]", "FieldType=Int", "Path=", "Label=a<#LF#>b", "Value=3"}),
            IniText());
  // The two modified fields are Tag and the deep Int.
  EXPECT_EQ(2, result->counts.modified);
  EXPECT_EQ(
      "These changes were written, but changes.ini reads them back otherwise:\n"
      "Tag: it holds the text \"<#CR#>\", which reads back as a line break\n" +
          deepPath + ": only the first 2,047 characters of its key name are read back\n" +
          "a<#LF#>b (Label): it holds the text \"<#LF#>\", which reads back as a line break",
      GffCompareWarning(*result));
}

TEST_F(GffCompareTest, AMissingFileIsWarnedAboutAndNothingIsWritten) {
  Ini(kHeadListingGff);
  const std::string file = GffOf({Int("A", 1)});
  platform::ReplaceFile(PathOf("there.gff"), file);
  // The empty optional means the compare did not run. An empty progress callback is allowed here.
  EXPECT_FALSE(
      CompareGffFiles(OpenIni(), "p.utc", PathOf("gone.gff"), PathOf("there.gff"),
                      {[this](const std::string& text) { warnings.push_back(text); }, {}}));
  EXPECT_FALSE(
      CompareGffFiles(OpenIni(), "p.utc", PathOf("there.gff"), PathOf("gone2.gff"),
                      {[this](const std::string& text) { warnings.push_back(text); }, {}}));
  // The missing file is named in the warning whichever of the two copies it is.
  EXPECT_EQ((std::vector<std::string>{
                "Unable to locate the file " + PathOf("gone.gff") + ", cannot continue!",
                "Unable to locate the file " + PathOf("gone2.gff") + ", cannot continue!"}),
            warnings);
  EXPECT_EQ(kHeadListingGff, IniText());
}

// The lookup below S cannot go through a Byte: the compare stops there, and what it
// wrote before reaches the file when the batch ends.
TEST_F(GffCompareTest, AStructWhoseCounterpartIsAByteStopsTheCompare) {
  Ini(kHeadListingGff);
  try {
    // A is written before the lookup of S\X fails on the Byte S.
    Compare(GffOf({Int("A", 1), Byte("S", 1)}),
            GffOf({Int("A", 2), Struct("S", 0, {Int("X", 1)})}));
    ADD_FAILURE() << "no error";
  } catch (const EGFFError& error) {
    EXPECT_EQ("Unable to retrieve field at path S\\X, the field S is not a LIST or STRUCT!",
              std::string(error.what()));
  }
  // The line written before the error is kept in the file.
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "A=2"}), IniText());
}

TEST_F(GffCompareTest, AFileThatIsNoGffWritesNothing) {
  Ini(kHeadListingGff);
  // The modified copy fails to read, so nothing reaches the file.
  EXPECT_THROW(Compare(GffOf({Int("A", 1)}), "not a gff file"), EGFFError);
  EXPECT_EQ(kHeadListingGff, IniText());
}

// The reader's sentence names the file that failed, with the reader's class and code.
TEST_F(GffCompareTest, AReaderFailureNamesTheFile) {
  Ini(kHeadListingGff);
  // The shared tail of both reader messages, appended after the path of the copy that failed.
  const std::string noGff =
      " cannot be read: Invalid file version. Loaded file is not in GFF V3.2 format!";
  WriteCopies(GffOf({Int("A", 1)}), "not a gff file");
  // The modified copy is the broken one and is named as "The modified GFF file".
  testing_support::ExpectRaises<EGFFError>(
      [&] { CompareCopies(); }, "The modified GFF file " + PathOf("modified.gff") + noGff, 1);
  // The copies are swapped, so now the unaltered copy is named.
  WriteCopies("not a gff file", GffOf({Int("A", 1)}));
  testing_support::ExpectRaises<EGFFError>(
      [&] { CompareCopies(); }, "The unaltered GFF file " + PathOf("unaltered.gff") + noGff, 1);
  EXPECT_EQ(kHeadListingGff, IniText());
}

TEST_F(GffCompareTest, AFailedWriteLeavesChangesIniAsItWas) {
  Ini(kHeadListingGff);
  WriteCopies(GffOf({Int("A", 1)}), GffOf({Int("A", 2), Int("B", 3)}));
  try {
    // The one write fails.
    testing_support::ScopedFault failingDisk(
        {.call = testing_support::SystemCall::Fsync, .error = EIO});
    CompareCopies();
    ADD_FAILURE() << "no error";
  } catch (const platform::EIniFileException& error) {
    // Unlike the size failure, the message carries no extra sentence.
    EXPECT_EQ("Unable to write to " + PathOf("changes.ini"), std::string(error.what()));
  }
  // The failed write leaves the file with the text it had before the compare.
  EXPECT_EQ(kHeadListingGff, IniText());
}

// Counterparts are what GetFieldByPath finds by the whole path: a label holding a
// backslash is two tokens, and a struct without label has its parent's path.
TEST_F(GffCompareTest, PathsAreLookedUpWholeAsTheReaderSplitsThem) {
  Ini(kHeadListingGff);
  // The modified copy's top-level Int "a\b" is found at the path a→b of the unaltered copy, with
  // the same value, so nothing is written. Its unlabeled struct inside S makes its X look up as
  // S\X.
  const std::optional<TGffCompareResult> result =
      Compare(GffOf({Struct("a", 1, {Int("b", 1)}), Struct("S", 2, {Int("X", 1)})}),
              GffOf({Int("a\\b", 1), Struct("S", 2, {Struct("", 3, {Int("X", 2)})})}));
  ASSERT_TRUE(result);
  // S\X changed from 1 to 2, and that is the only change.
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "S\\X=2"}), IniText());
  EXPECT_EQ(1, result->counts.modified);
  // Neither field counts as new, since both found counterparts.
  EXPECT_EQ(0, result->counts.added);
}

TEST(GffComparePacing, AtMostOnceInTheIntervalTheFirstAtOnce) {
  int calls = 0;
  // With a one-hour interval, only the first call gets through.
  std::function<void()> paced = Paced([&] { ++calls; }, std::chrono::hours(1));
  paced();
  paced();
  EXPECT_EQ(1, calls);
  // With a zero interval every call goes through, so two more calls bring the count from 1 to 3.
  paced = Paced([&] { ++calls; }, std::chrono::steady_clock::duration::zero());
  paced();
  paced();
  EXPECT_EQ(3, calls);
}

}  // namespace
}  // namespace quennet
