// The soundset list's rules on whole changes.ini texts, without widgets.
#include "configeditor/rules/USsfSections.h"

#include <gtest/gtest.h>

#include "configeditor/rules/UFileKinds.h"
#include "tests/configeditor/ScratchIni.h"
#include "tests/support/IniText.h"

namespace quennet {
namespace {

using testing_support::Lines;

class SsfSectionsTest : public testing_support::ScratchIniTest {};

// The soundset list judges "Replace" with its case, the install and compile lists
// without: both rules live in one program and neither may stand in for the other.
TEST_F(SsfSectionsTest, EachListJudgesItsKindsByItsOwnRule) {
  TKV_Inifile& ini = Ini(Lines({"[SSFList]", "replace0=a.ssf", "Replace1=b.ssf"}));
  EXPECT_EQ(std::optional<bool>(false), SsfListKind(ini, "a.ssf"));
  EXPECT_EQ(std::optional<bool>(true), SsfListKind(ini, "b.ssf"));
  EXPECT_TRUE(IsReplaceKey("replace0"));
}

}  // namespace
}  // namespace quennet
