// The widget-free rules of new-field modifiers: the value check of every type word,
// the parent key's number and the tree delete.
#include <gtest/gtest.h>

#include "configeditor/rules/UNewFieldSections.h"
#include "platform/Files.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/ScratchIni.h"

namespace quennet {
namespace {

using testing_support::Lines;

class NewFieldSectionsTest : public testing::Test {
 protected:
  TKV_Inifile& Ini(const std::string& text) { return scratch.Ini(text); }
  std::string Text() const { return scratch.Text(); }

  testing_support::ScratchIni scratch;
};

TEST(NewFieldSectionsCheckValueTest, EveryTypeWord) {
  struct Case {
    const char* type;
    std::string text;
    const char* reason;  // empty: accepted
  };
  // kNumber is the reason for texts that are no number of the type at all. It differs from the
  // range message: Byte "-1" and Short "1.5" get kNumber, while Byte "256" names the range 0 to
  // 255.
  const char* kNumber = " It must be a number!";
  // The type word is matched with its case, so lower-case "byte" selects no check and 300 passes.
  // The other rows show which shapes each type accepts: Float takes "1,5" but Double refuses "1.".
  // ExoLocString takes "-1" but refuses "-01".
  const Case cases[] = {
      {"Byte", "255", ""},
      {"Byte", "256", " It must be a number between 0 and 255!"},
      {"Byte", "-1", kNumber},
      {"Byte", "0000000000000000000007", ""},  // compared by value, however long
      {"Byte", "2DAMEMORY3", ""},              // tokens pass every type
      {"Byte", "strref12", ""},
      {"Char", "", ""},
      {"Char", "ab", " It must be a single character!"},
      {"Word", "65536", " It must be a number between 0 and 65535!"},
      {"Short", "-32768", ""},
      {"Short", "99999999999", " It must be a number between -32768 and 32767!"},
      {"Short", "1.5", kNumber},
      {"DWORD", "4294967295", ""},
      {"DWORD", "4294967296", " It must be a number between 0 and 4294967296!"},
      {"Int", "2147483647", ""},
      {"Int", "-2147483648", " It must be a number between -2147483647 and 2147483647!"},
      {"Int64", "-99999999999999999999", ""},
      {"Int64", "x", kNumber},
      {"Float", "1,5", ""},
      {"Double", "1.", " It must be a decimal number (\".\" is decimal separator)!"},
      {"ExoString", "anything at all", ""},
      {"ResRef", std::string(16, 'r'), ""},
      {"ResRef", std::string(17, 'r'), " A ResRef can be at most 16 characters long!"},
      {"Orientation", "1|2|3",
       " An Orientation field must contain four decimal values separated by a \"|\" character!"},
      {"Orientation", "1|2||3,5|4|5", ""},
      {"Position", "1|2",
       " A Position field must contain three decimal values separated by a \"|\" character!"},
      {"Position", "1.5|2|-3", ""},
      {"ExoLocString", "-1", ""},
      {"ExoLocString", "-2", " A StrRef must be a number between -1 and 4294967295!"},
      {"ExoLocString", "-01", " A StrRef must be a number between -1 and 4294967295!"},
      {"ExoLocString", "abc", " A StrRef must be a number!"},
      {"ExoLocString", "StrRef4", ""},
      {"Struct", "", " The Type ID must be a number!"},
      {"Struct", "4294967296", " The Type ID must be a number between 0 and 4294967296!"},
      {"List", "whatever", ""},
      {"byte", "300", ""},  // no type word: anything
  };
  for (const Case& c : cases) {
    // Many rows share a type word, so the trace tags any failure with both the type and the text.
    SCOPED_TRACE(std::string(c.type) + " " + c.text);
    EXPECT_EQ(c.reason, CheckValue(c.type, c.text));
  }
}

// The prefix must be upper case and followed by at least one digit. Whatever follows that digit is
// not checked, as "2DAMEMORY1abc" shows.
TEST(NewFieldSectionsTokenShapeTest, DigitAfterTheUpperCasePrefix) {
  EXPECT_TRUE(IsTokenShape("2DAMEMORY1"));
  EXPECT_TRUE(IsTokenShape("2DAMEMORY1abc"));
  EXPECT_FALSE(IsTokenShape("2damemory1"));
  EXPECT_FALSE(IsTokenShape("2DAMEMORYx"));
  EXPECT_FALSE(IsTokenShape("2DAMEMORY"));
}

TEST_F(NewFieldSectionsTest, ParentKeyNumberAndListedValues) {
  TKV_Inifile& ini = Ini(Lines({"[p.utc]", "AddField0=a", "addfield1=B", "Tag=1"}));
  // The lower-case addfield1 still holds number 1, so the next key is AddField2 and not AddField1.
  // Tag does not count toward the number.
  EXPECT_EQ("AddField2", NextAddFieldKey(ini, "p.utc"));
  // Keys are numbered without regard to case, but listed values must match with case.
  EXPECT_TRUE(SectionListsValue(ini, "B", "p.utc"));
  EXPECT_FALSE(SectionListsValue(ini, "b", "p.utc")) << "values compare with case";
}

// Only keys spelled exactly "AddField" are followed. The section named "S" in e is s again in
// another case; s is listed once, so the walk stops at a section it has already taken.
TEST_F(NewFieldSectionsTest, TreeDeleteDepthFirstAndOnALoop) {
  const std::string text = Lines({
      "[p.utc]",
      "AddField0=s",
      "[s]",
      "FieldType=Struct",
      "AddField0=l",
      "addfield1=kept",  // not exactly "AddField": not followed
      "[l]",
      "FieldType=List",
      "AddField0=e",
      "[e]",
      "FieldType=Struct",
      "AddField0=S",  // leads back up
      "[kept]",
      "FieldType=Byte",
      "[other]",
      "x=1",
  });
  TKV_Inifile& ini = Ini(text);
  // Names come back in visiting order: s, then its child l, then l's child e.
  EXPECT_EQ((std::vector<std::string>{"s", "l", "e"}), DeleteModifierTree(ini, "s"));
  // The parent's AddField0=s line stays; only the subtree's sections are removed. The kept and
  // other sections survive because nothing followed leads to them.
  EXPECT_EQ(Lines({"[p.utc]", "AddField0=s", "[kept]", "FieldType=Byte", "[other]", "x=1"}),
            Text());
}

// The label of a new modifier was found unused when the user typed it; by the first save
// another program may have given it to a section of its own, which the save would then
// list as this field's modifier.
TEST_F(NewFieldSectionsTest, AFirstSaveIsRefusedWhenItsLabelCameIntoUseMeanwhile) {
  // The loaded ini sees "mine" as unused. The file is then rewritten behind it at 124, as another
  // program would do between typing and saving.
  TKV_Inifile& ini = Ini(Lines({"[GFFList]", "File0=p.utc", "[p.utc]", "Tag=1"}));
  const std::string taken =
      Lines({"[GFFList]", "File0=p.utc", "[p.utc]", "Tag=1", "[mine]", "theirs=1"});
  platform::ReplaceFile(scratch.Path(), taken);
  TNewField field;
  field.type = "Byte";
  field.label = "Level";
  field.path = "Level";
  field.value = "3";
  const std::vector<TNewFieldProblem> problems =
      WriteNewField(ini, {"p.utc", "mine", false, false}, field);
  ASSERT_EQ(1u, problems.size());
  EXPECT_EQ(kLabelNotUnique, problems[0].warning);
  EXPECT_EQ(taken, Text());

  field.value = "4";
  // "free" is unused on disk, so the first save writes its section and lists it under p.utc.
  EXPECT_TRUE(WriteNewField(ini, {"p.utc", "free", false, false}, field).empty());
  EXPECT_TRUE(WriteNewField(ini, {"p.utc", "free", false, false}, field).empty())
      << "a later save of the same modifier finds its own section listed";
  // ReadString on the same ini returns the stored value, so the save also updated the loaded copy.
  EXPECT_EQ("4", ini.ReadString("free", "Value", ""));
}

}  // namespace
}  // namespace quennet
