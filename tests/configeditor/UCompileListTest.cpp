// The compile list's rules on whole changes.ini texts before and after, without widgets.
#include "configeditor/rules/UCompileList.h"

#include <gtest/gtest.h>

#include "tests/configeditor/ScratchIni.h"
#include "tests/support/IniText.h"

namespace quennet {
namespace {

using testing_support::Lines;

// Ini(text) loads a text for a call, and Text() reads the whole result back.
class CompileListTest : public testing_support::ScratchIniTest {};

// AddCompileEntry returns the key it wrote, or an empty string when nothing was written.
TEST_F(CompileListTest, Add) {
  struct Case {
    const char* name;
    std::string before;
    std::string script;
    bool replace;
    std::string destination;
    std::string key;
    std::string after;
  };
  const std::string empty = Lines({"[CompileList]", "", "[SSFList]"});
  const std::string listed = Lines({"[CompileList]", "File0=a.nss", "Replace0=b.nss"});
  // File and Replace keys are numbered separately, and any existing key, even lower-case or with
  // an empty value, blocks its number. Re-adding a script of the same kind writes nothing, not
  // even its destination. Switching kind removes the old key and appends the new one.
  const Case cases[] = {
      {"first add", empty, "a.nss", false, "", "File0",
       Lines({"[CompileList]", "File0=a.nss", "", "[SSFList]"})},
      {"a replace entry beside a file entry", Lines({"[CompileList]", "File0=a.nss"}), "b.nss",
       true, "override", "Replace0", listed},
      {"the same kind again writes nothing", listed, "a.nss", false, "x.mod", "", listed},
      {"the other kind moves it to the end", listed, "a.nss", true, "", "Replace1",
       Lines({"[CompileList]", "Replace0=b.nss", "Replace1=a.nss"})},
      {"another case is another script", listed, "A.nss", false, "", "File1",
       Lines({"[CompileList]", "File0=a.nss", "Replace0=b.nss", "File1=A.nss"})},
      {"a lower-case key blocks its number", Lines({"[CompileList]", "file0=a.nss"}), "b.nss",
       false, "", "File1", Lines({"[CompileList]", "file0=a.nss", "File1=b.nss"})},
      {"empty values are listed keys", Lines({"[CompileList]", "File0="}), "b.nss", false, "",
       "File1", Lines({"[CompileList]", "File0=", "File1=b.nss"})},
      {"a destination is written as typed", empty, "a.nss", false, " x.mod", "File0",
       Lines({"[CompileList]", "File0=a.nss", "", "[SSFList]", "[a.nss]", "!Destination= x.mod"})},
      {"override removes it and the emptied section",
       Lines({"[CompileList]", "[a.nss]", "!Destination=x.mod", "[b]", "k=v"}), "a.nss", false,
       "OverRide", "File0", Lines({"[CompileList]", "File0=a.nss", "[b]", "k=v"})},
      {"an empty destination keeps other keys",
       Lines({"[CompileList]", "[a.nss]", "!Destination=x.mod", "Other=1"}), "a.nss", true, "",
       "Replace0", Lines({"[CompileList]", "Replace0=a.nss", "[a.nss]", "Other=1"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key, AddCompileEntry(Ini(c.before), c.script, c.replace, c.destination));
    EXPECT_EQ(c.after, Text());
  }
}

// A script whose section lacks !Destination, or that has no section at all, gets override.
TEST_F(CompileListTest, TheDestinationDefaultsToOverride) {
  TKV_Inifile& ini = Ini(Lines({"[a.nss]", "!Destination=x.mod", "[b.nss]", "Other=1"}));
  EXPECT_EQ("x.mod", ScriptDestination(ini, "a.nss"));
  EXPECT_EQ("override", ScriptDestination(ini, "b.nss"));
  EXPECT_EQ("override", ScriptDestination(ini, "c.nss"));
}

}  // namespace
}  // namespace quennet
