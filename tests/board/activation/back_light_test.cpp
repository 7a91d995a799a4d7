// The back light: the playable cells an explosion reaches glow once through the gradient,
// a second hit restarts a glow, pairs of specials light their own cells, and the designer
// file is read with clear errors.
#include <gtest/gtest.h>

#include "board/activation/activation_scene.h"
#include "board/activation/backlight/presentation/block_back_light.h"
#include "board/activation/rainbow/rainbow_chip_activation.h"
#include "engine/render/tile_layer.h"

namespace {

using namespace activation_test;

// Cells come in the order of the controller's records, so comparing the list also checks which
// cell was lit first. Tests that don't care about the order sort it.
std::vector<std::string> Lit(const BlockBackLightViewController& backLight) {
  std::vector<std::string> cells;
  for (const auto& model : backLight.LightTiles()) cells.push_back(Cell(model.Position()));
  return cells;
}

// Follows the view and its layer without null checks, so the controller must already have both.
engine::TileLayer& Layer(const BlockBackLightViewController& backLight) {
  return *backLight.View()->Layer()->Transform().GetComponent<engine::TileLayer>();
}

// Null where no tile was ever set, which is how a test tells a dark cell from a glow that has run
// out: the latter keeps its tile.
const engine::TileLayer::Tile* TileAt(const BlockBackLightViewController& backLight, Vector2Int cell) {
  return Layer(backLight).GetTile({cell.x, cell.y});
}

// A cell without a tile reads as fully transparent black, so a missing tile shows up as a colour
// mismatch and not as a null access.
engine::Color TileColour(const BlockBackLightViewController& backLight, Vector2Int cell) {
  const auto* tile = TileAt(backLight, cell);
  return tile ? tile->color : engine::Color{0, 0, 0, 0};
}

// The rocket stands at x = 2 with a hole at x = 1. Its first wave can light only x = 3, while the
// second still crosses the hole and lights x = 0.
TEST(BackLight, TheWavesLightThePlayableCellsTheyReachAndEachGlowRunsOnce) {
  ActivationScene scene({"G#hGG"}, OneWavePerStep());
  auto& backLight = scene.scope.Resolve<BlockBackLightViewController>();
  const BlockBackLightDatabaseAsset& asset = ContentBackLight();
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({2, 0})));
  // The first wave lands in the third step, so the rocket's own cell and one neighbour are lit
  // here and the two end cells are still to come.
  scene.Step(3);
  EXPECT_EQ(Lit(backLight), (std::vector<std::string>{"2,0", "3,0"})) << "the hole in the frame stays dark";
  EXPECT_EQ(TileAt(backLight, {1, 0}), nullptr);
  ASSERT_NE(TileAt(backLight, {2, 0}), nullptr);
  EXPECT_EQ(TileAt(backLight, {2, 0})->sprite, "back_light_0") << "the tile set's back light tile";
  scene.Step();
  EXPECT_EQ(Lit(backLight), (std::vector<std::string>{"2,0", "3,0", "4,0", "0,0"}));
  EXPECT_EQ(TileColour(backLight, {0, 0}), asset.Evaluate(kStep / asset.LightTime()))
      << "lit at the gradient's start, one frame on since";

  // The division is cut down to whole frames. One extra frame covers the lost fraction and another
  // leaves a margin, so the last glow is sure to end.
  const int frames = static_cast<int>(asset.LightTime() / kStep) + 2;
  for (int i = 0; i < frames; ++i)
    for (auto* u : scene.frame) u->CustomUpdate(kStep);
  // Only the records go when a glow ends. The tile stays in the layer, so its final colour is what
  // the player keeps seeing.
  EXPECT_TRUE(backLight.LightTiles().empty());
  EXPECT_EQ(TileColour(backLight, {0, 0}), asset.Evaluate(1.0f)) << "the tile keeps the end colour";
}

// The name is checked on both the template and the live view, which ties the copy to its source.
// The layer must hang directly under the view's transform.
TEST(BackLight, ItsViewIsACopyOfTheInstallersBoundTemplateDrawingOnePlainTileLayer) {
  ActivationScene scene({"GG"});
  EXPECT_EQ(scene.scope.Resolve<BlockBackLightViewTemplate>().Name, "board/back_light_view");
  const auto& backLight = scene.scope.Resolve<BlockBackLightViewController>();
  ASSERT_NE(backLight.View(), nullptr);
  EXPECT_EQ(backLight.View()->Transform().Name(), "board/back_light_view")
      << "made by the view factory from the template";
  ITilemapLayerView* layer = backLight.View()->Layer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Transform().Parent(), &backLight.View()->Transform());
  EXPECT_EQ(Layer(backLight).SortingOrder(), 10);
}

// The middle cell is empty but playable, one cell from each rocket, so both first waves reach it
// in the same step. The list is sorted because only the absence of a duplicate matters.
TEST(BackLight, ACellHitAgainWhileGlowingRestartsItsOneRecord) {
  ActivationScene scene({"h.h"}, OneWavePerStep());
  auto& backLight = scene.scope.Resolve<BlockBackLightViewController>();
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({0, 0})));
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({2, 0})));
  scene.Step(3);
  auto lit = Lit(backLight);
  std::sort(lit.begin(), lit.end());
  EXPECT_EQ(lit, (std::vector<std::string>{"0,0", "1,0", "2,0"})) << "the middle cell once, though both lines reach it";

  // This scene is never stepped: the glow is driven by hand, so the passed time after the second
  // hit can be compared with exactly zero.
  ActivationScene quiet({"GRG"});
  auto& glow = quiet.scope.Resolve<BlockBackLightViewController>();
  glow.OnMerged({quiet.At({1, 0})});
  for (int i = 0; i < 5; ++i) glow.CustomUpdate(kStep);
  glow.OnMerged({quiet.At({1, 0})});
  ASSERT_EQ(glow.LightTiles().size(), 1u);
  EXPECT_EQ(glow.LightTiles()[0].PassedTime(), 0.0f) << "restarted";
  EXPECT_EQ(TileColour(glow, {1, 0}), ContentBackLight().Evaluate(0.0f));
}

// The rainbow at x = 3 and the chip at x = 2 are passed straight to the controller. The rocket and
// small bomb go through the real pair activation, and the cells are read before any step, so no
// wave has added to them.
TEST(BackLight, APairOfSpecialsLightsItsAffectedCellsAndAPairWithAChipNothing) {
  ActivationScene scene({"hsRw"});
  auto& backLight = scene.scope.Resolve<BlockBackLightViewController>();
  backLight.OnDoubleActivation(*scene.At({3, 0}), *scene.At({2, 0}));
  EXPECT_TRUE(backLight.LightTiles().empty()) << "a rainbow with a plain chip";
  ASSERT_TRUE(scene.pairs->TryInteract(*scene.At({0, 0}), *scene.At({1, 0})));
  EXPECT_EQ(Lit(backLight), (std::vector<std::string>{"1,0", "0,0"})) << "the swap's target first";
}

// The chips G, R, G form no match on the board. The lit cells can therefore come only from the
// list raised with the event, in that list's order.
TEST(BackLight, TheChipsOwnMatchInARainbowWithAChipLightsItsCells) {
  ActivationScene scene({"GRGw"});
  auto& backLight = scene.scope.Resolve<BlockBackLightViewController>();
  // Stands in for the real behaviour so the test can raise the event itself.
  struct RainbowChip : IRainbowChipActivationBehaviour {
  } rainbowChip;
  BackLightActivationsHandler handler(*scene.pairs, backLight, &rainbowChip);
  rainbowChip.OnRainbowMergedDamage.Raise({scene.At({0, 0})->shared_from_this(), scene.At({1, 0})->shared_from_this(),
                                           scene.At({2, 0})->shared_from_this()});
  EXPECT_EQ(Lit(backLight), (std::vector<std::string>{"0,0", "1,0", "2,0"}));
  handler.Dispose();
}

// Each case breaks one rule: a zero time, an empty gradient, a colour that isn't hex, a key time
// that goes back from 0.5 to 0.2, and an unknown module name. List positions in the reported path
// count from 0, so the second gradient key is _lightGradient[1].
TEST(BackLight, ABadFileNamesTheFieldAndTheReason) {
  struct Case {
    const char* text;
    // The path that must appear somewhere in the error text. The search is for a substring, so the
    // rest of the message may be reworded freely.
    const char* field;
  };
  const Case cases[] = {
      {R"({"BlockBackLightDatabaseAsset": {"_lightTime": 0, "_lightGradient": [{"time": 0, "color": "#FFFFFF"}]}})",
       "_lightTime"},
      {R"({"BlockBackLightDatabaseAsset": {"_lightTime": 0.3, "_lightGradient": []}})", "_lightGradient"},
      {R"({"BlockBackLightDatabaseAsset": {"_lightTime": 0.3, "_lightGradient": [{"time": 0, "color": "red"}]}})",
       "_lightGradient[0].color"},
      {R"({"BlockBackLightDatabaseAsset": {"_lightTime": 0.3, "_lightGradient": [{"time": 0.5, "color": "#FFFFFF"},
          {"time": 0.2, "color": "#FFFFFF"}]}})",
       "_lightGradient[1].time"},
      {R"({"BlockBackLightDatabaseAsset": {"_lightTime": 0.3, "_lightGradient": [{"time": 0, "color": "#FFFFFF"}],
          "_damageModules": ["BOMB", "DRAGON"]}})",
       "_damageModules[1]"},
  };
  for (const Case& c : cases) {
    auto result = ParseBlockBackLightDatabaseAsset(c.text, "back_light.json");
    // Stops the test if the file was accepted, since the lines below read the error.
    ASSERT_FALSE(result) << c.field;
    EXPECT_NE(result.Error().Text().find("back_light.json"), std::string::npos) << result.Error().Text();
    EXPECT_NE(result.Error().Text().find(c.field), std::string::npos) << result.Error().Text();
  }
}

}  // namespace
