// The key and section names of changes.ini: which keys the prefix tests take.
#include "configeditor/rules/UChangesIniNames.h"

#include <gtest/gtest.h>

namespace quennet {
namespace {

// Replace, StrRef and 2DAMEMORY match only in exactly that case, while AddField and the ! settings
// match in any case. A prefix one letter short matches nothing, and neither does the empty key.
TEST(ChangesIniNamesTest, PrefixTests) {
  struct Case {
    const char* key;
    bool replace, addField, gffSetting, strRef, memory;
  };
  const Case cases[] = {
      {"Replace0", true, false, false, false, false},
      {"replace0", false, false, false, false, false},
      {"AddField3", false, true, false, false, false},
      {"ADDFIELDx", false, true, false, false, false},
      {"AddFiel", false, false, false, false, false},
      {"!ReplaceFile", false, false, true, false, false},
      {"!DESTINATIONx", false, false, true, false, false},
      {"!Destinatio", false, false, false, false, false},
      {"StrRef12", false, false, false, true, false},
      {"strref12", false, false, false, false, false},
      {"2DAMEMORY1", false, false, false, false, true},
      {"2damemory1", false, false, false, false, false},
      {"", false, false, false, false, false},
  };
  // Every key in the table is expected to pass at most one of the five tests.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.replace, IsSsfReplaceKey(c.key));
    EXPECT_EQ(c.addField, IsAddFieldKey(c.key));
    EXPECT_EQ(c.gffSetting, IsGffSettingKey(c.key));
    EXPECT_EQ(c.strRef, IsStrRefToken(c.key));
    EXPECT_EQ(c.memory, Is2daMemoryToken(c.key));
  }
}

}  // namespace
}  // namespace quennet
