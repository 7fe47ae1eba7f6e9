// The StrRef tokens' rules on whole changes.ini texts before and after, without widgets.
#include "configeditor/rules/UTlkTokens.h"

#include <gtest/gtest.h>

#include "tests/configeditor/ScratchIni.h"
#include "tests/support/IniText.h"

namespace quennet {
namespace {

using testing_support::Lines;

class TlkTokensTest : public testing_support::ScratchIniTest {};

TEST_F(TlkTokensTest, AddedTokensNeverReplaceAKey) {
  TKV_Inifile& ini = Ini(Lines({"[TLKList]", "StrRef0=5", "strref2=7", "StrRef3=8"}));
  int32_t counter = 2;  // three keys, one deleted in the middle before the pane was loaded
  // The search starts at counter and skips numbers any key already holds, whatever its case.
  // Counter 2 finds strref2 and StrRef3 taken, so StrRef4 is written and counter is left one past
  // it, at 5.
  EXPECT_EQ("StrRef4", AddToken(ini, counter, "9"));
  EXPECT_EQ(5, counter);
  EXPECT_EQ("StrRef5", AddToken(ini, counter, "9"));
  counter = 1;
  // Number 1 is free, so it is used even though higher keys exist. The new key is still appended
  // at the section's end.
  EXPECT_EQ("StrRef1", AddToken(ini, counter, "10"));
  EXPECT_EQ(2, counter);
  EXPECT_EQ(Lines({"[TLKList]", "StrRef0=5", "strref2=7", "StrRef3=8", "StrRef4=9", "StrRef5=9",
                   "StrRef1=10"}),
            Text());
}

TEST_F(TlkTokensTest, EditToken) {
  struct Case {
    const char* name;
    std::string oldKey;
    std::string number;
    std::string strRef;
    TTokenEdit result;
    std::string after;
  };
  const std::string before = Lines({"[TLKList]", "StrRef0=5", "StrRef1=6", "StrRef2=7"});
  // Each case reloads before, so no case sees another's writes. The old key is matched without
  // case and rewritten as StrRef plus the number as typed, so "07" gives StrRef07. A number
  // another key holds gives Duplicate. An empty number, a number with letters or an empty StrRef
  // gives Ignored; none of these changes anything.
  const Case cases[] = {
      {"in place", "StrRef2", "2", "9", TTokenEdit::Stored,
       Lines({"[TLKList]", "StrRef0=5", "StrRef1=6", "StrRef2=9"})},
      {"in place in another case", "strref2", "2", "9", TTokenEdit::Stored,
       Lines({"[TLKList]", "StrRef0=5", "StrRef1=6", "StrRef2=9"})},
      {"to a new number", "StrRef2", "07", "9", TTokenEdit::Stored,
       Lines({"[TLKList]", "StrRef0=5", "StrRef1=6", "StrRef07=9"})},
      {"onto another token", "StrRef2", "1", "9", TTokenEdit::Duplicate, before},
      {"empty number", "StrRef2", "", "9", TTokenEdit::Ignored, before},
      {"letters", "StrRef2", "2a", "9", TTokenEdit::Ignored, before},
      {"empty StrRef", "StrRef2", "2", "", TTokenEdit::Ignored, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, EditToken(Ini(before), c.oldKey, c.number, c.strRef));
    EXPECT_EQ(c.after, Text());
  }
}

}  // namespace
}  // namespace quennet
