// The GFF pane's rules on whole changes.ini texts, without widgets.
#include "configeditor/rules/UGffSections.h"

#include <gtest/gtest.h>

#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/ScratchIni.h"

namespace quennet {
namespace {

using testing_support::kNewFieldTree;
using Names = std::vector<std::string>;

class GffSectionsTest : public testing_support::ScratchIniTest {};

TEST_F(GffSectionsTest, NewFieldSectionsAtAnyDepthEachOnce) {
  TKV_Inifile& ini = Ini(kNewFieldTree);
  EXPECT_EQ((Names{"nf_a", "nf_b", "nf_deep", "P.utc"}), NewFieldSections(ini));
}

}  // namespace
}  // namespace quennet
