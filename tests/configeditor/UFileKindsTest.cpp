// The file lists' shared rules: which keys list a file to replace, and typed names.
#include "configeditor/rules/UFileKinds.h"

#include <gtest/gtest.h>

namespace quennet {
namespace {

TEST(FileKindsTest, ReplaceKeysAndTrimmedNames) {
  EXPECT_TRUE(IsReplaceKey("Replace0"));
  EXPECT_TRUE(IsReplaceKey("REPLACEx"));
  EXPECT_FALSE(IsReplaceKey("Replac0"));
  EXPECT_FALSE(IsReplaceKey("File0"));
  EXPECT_EQ("a.2da", TrimmedName(" \ta.2da  "));
  EXPECT_EQ("a b", TrimmedName("a b"));
  EXPECT_EQ("", TrimmedName(" \t "));
}

}  // namespace
}  // namespace quennet
