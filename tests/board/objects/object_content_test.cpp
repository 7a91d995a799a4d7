// The designer files of ribbons and mark generators read as shipped, their pools hold only
// their own kinds, and a bad entry is refused with its field named.

#include <gtest/gtest.h>

#include "board/fakes/template_views.h"
#include "board/objects/mark_generator/presentation/mark_generator_installer.h"
#include "board/objects/mark_generator/presentation/mark_generator_views.h"
#include "board/objects/ribbon/presentation/ribbon_installer.h"
#include "board/objects/ribbon/presentation/ribbon_views.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/core/load_result.h"

namespace {

using namespace board;

// Reads the shipped ribbon and mark generator files as text and runs each through two parsers: one
// for the designer data, one for the view pools, which is also given the allowed block types and
// the component library. The fixture fills that library before every test, so the pool parser sees
// the registered components. Refusals are checked by looking for the full field path in the error
// text, not merely by the parse failing.
class ObjectContent : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterAnimComponents(views.Library());
    RegisterBlockViewComponents(views.Library(), 0);
    RegisterRibbonComponents(views.Library());
    RegisterMarkGeneratorComponents(views.Library());
  }
  // A failed read is recorded as a non-fatal failure and gives an empty string, because the fatal
  // ASSERT macros cannot be used in a function that returns a value.
  static std::string File(const char* name) {
    auto text = engine::ReadTextFile(std::string(DINER_CONTENT_DIR) + "/board/" + name);
    EXPECT_TRUE(text) << name;
    return text ? *text : std::string();
  }
  // Declaration order matters: the scene is built on the clock and the views on the scene, so each
  // must come after the one it uses.
  engine::FrameClock clock;
  engine::Scene scene{clock};
  board::testing::TemplateViews views{scene};
};

TEST_F(ObjectContent, TheShippedFilesReadAndTheirPoolsHoldTheirKinds) {
  const std::string ribbon = File("ribbon.json");
  auto ribbonData = ParseRibbonContent(ribbon);
  ASSERT_TRUE(ribbonData) << ribbonData.Error().Text();
  EXPECT_EQ(ribbonData->_ribbonChainView, "board/objects/ribbon_chain");
  auto ribbonPools = ParseInstallerPools(ribbon, {}, "CoreRibbonInstaller", {EBlockType::RIBBON}, views.Library());
  ASSERT_TRUE(ribbonPools) << ribbonPools.Error().Text();
  ASSERT_EQ(ribbonPools->_blockViewBlueprintData.size(), 1u);

  const std::string marks = File("mark_generator.json");
  auto markData = ParseMarkGeneratorContent(marks);
  ASSERT_TRUE(markData) << markData.Error().Text();
  EXPECT_FALSE(markData->_markFlyCurves.TrajectoryCurves.empty());
  // A speed of 0 or below is the designer's: the flight lands at once.
  std::string still = marks;
  // The count 16 is the length of the searched text, from the opening quote to the end of 7.0. The
  // search needs that exact spelling in the shipped file; if it is not found, replace throws
  // std::out_of_range and the test fails here.
  still.replace(still.find("\"MarkSpeed\": 7.0"), 16, "\"MarkSpeed\": -1");
  auto stillData = ParseMarkGeneratorContent(still);
  ASSERT_TRUE(stillData) << stillData.Error().Text();
  EXPECT_EQ(stillData->_markFlyCurves.MarkSpeed, -1.0f);
  auto markPools = ParseInstallerPools(marks, {}, "CoreMarkGeneratorInstaller",
                                       {EBlockType::MARK, EBlockType::MARK_GENERATOR}, views.Library());
  ASSERT_TRUE(markPools) << markPools.Error().Text();
  EXPECT_EQ(markPools->_blockViewBlueprintData.size(), 2u);

  // The same text with MARK_GENERATOR left out of the allowed kinds. Entry 0 passes and the error
  // names index 1, so swapping the two entries in the file would break this check.
  auto refused = ParseInstallerPools(marks, {}, "CoreMarkGeneratorInstaller", {EBlockType::MARK}, views.Library());
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().Text().find("CoreMarkGeneratorInstaller._blockViews[1]._blockType"), std::string::npos)
      << refused.Error().Text();
}

TEST_F(ObjectContent, BadDesignerDataNamesItsField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each text has one value of the wrong type. The second also lacks the installer section, and
  // the error must still name TrajectoryCurves.
  const Case cases[] = {
      {R"({"CoreMarkGeneratorInstaller":{},"MarkFlyCurveDatabaseAsset":{"TrajectoryCurves":[],"AccelerationCurve":[[0,1]],"MarkSpeed":"x"}})",
       "MarkFlyCurveDatabaseAsset.MarkSpeed"},
      {R"({"MarkFlyCurveDatabaseAsset":{"TrajectoryCurves":3,"AccelerationCurve":[[0,1]],"MarkSpeed":2}})",
       "MarkFlyCurveDatabaseAsset.TrajectoryCurves"},
      {R"({"CoreMarkGeneratorInstaller":{"_markGeneratorView":7},"MarkFlyCurveDatabaseAsset":{"TrajectoryCurves":[],"AccelerationCurve":[[0,1]],"MarkSpeed":2}})",
       "CoreMarkGeneratorInstaller._markGeneratorView"},
  };
  for (const Case& c : cases) {
    auto read = ParseMarkGeneratorContent(c.text);
    ASSERT_FALSE(read) << c.field;
    EXPECT_NE(read.Error().Text().find(c.field), std::string::npos) << read.Error().Text();
  }
  // A null view path is refused as well; it is not read as an empty one.
  auto ribbon = ParseRibbonContent(R"({"CoreRibbonInstaller":{"_ribbonChainView":null}})");
  ASSERT_FALSE(ribbon);
  EXPECT_NE(ribbon.Error().Text().find("CoreRibbonInstaller._ribbonChainView"), std::string::npos);
}

}  // namespace
