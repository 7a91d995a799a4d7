/*
 * Steps a headless application frame by frame to check the swipe hint, from its delay to the
 * return of its copies, and then checks the sprite data behind it. In the scene tests the
 * controller looks up the blocks' views, takes a copy from the factory for each block that has
 * one, asks the database for the layer sprites, and then moves and scales views and copies
 * together by the curves. Views must therefore be added before a hint is played. The held sprite
 * source lets a test choose when the sprites arrive, and the add and remove events are recorded to
 * compare their order. The data tests need no scene: they ask the database or the parser directly.
 */
#include "board/hints/presentation/block_tip_visuals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/hint_visual_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/hints/presentation/block_tip_visual_data.h"
#include "board/model/block_layers.h"
#include "board/model/block_model.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/render_templates.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "ui/sorting_layers.h"

namespace {

using namespace board;
using board::testing::FakeBlockView;
using engine::AnimationCurve;

// The database answers such a reference as a path: "chip_blue" in the atlas "board" comes back as
// "sprites/board/chip_blue".
contracts::AssetReferenceAtlasedSprite Ref(const std::string& name) { return {"board", name}; }

// Short timings and plain curves, so a pass is easy to follow frame by frame.
BlockTipVisualInfoDatabaseAsset TestAsset() {
  BlockTipVisualInfoDatabaseAsset asset;
  asset._chipSprites = {{EChipType::BLUE, Ref("chip_blue")}, {EChipType::RED, Ref("chip_red")}};
  asset._bombSprites = {{EBombType::VERTICAL, Ref("rocket_vertical")}};
  // The variants leave a gap at 2 on purpose for the lookup cases: a box of variant 2 must still
  // find a sprite.
  asset._blockSprites = {{EBlockType::BOX, {{1, Ref("box_1")}, {3, Ref("box_3")}}}};
  asset._blockBGSprites = {{EBlockType::ICE, {{1, Ref("ice_1")}, {2, Ref("ice_2")}}},
                           {EBlockType::CHAIN, {{1, Ref("chain_1")}}}};
  // CHAIN has an overlay sprite but no row here, which gives the tests a top layer that names no
  // sorting layer.
  asset._blockLayer = {{EBlockType::ICE, "DiagonalMove"}};
  // Half way out and back within a pass; the moved block grows, the others too.
  asset._moveCurve = AnimationCurve::FromPoints({{0, 0}, {0.5f, 0.5f}, {1, 0}}, engine::TangentMode::Linear);
  asset._scaleCurve = AnimationCurve::FromPoints({{0, 1}, {0.5f, 1.5f}, {1, 1}}, engine::TangentMode::Linear);
  asset._allScaleCurve = AnimationCurve::FromPoints({{0, 1}, {0.5f, 1.2f}, {1, 1}}, engine::TangentMode::Linear);
  asset._before_delay = 0.5f;
  // A pass lasts 0.4 s and the pause after it 0.2 s, so passes start about 0.6 s apart. The curves
  // run from 0 to 1 over the pass, which puts their peak 0.2 s in.
  asset._tip_duration = 0.4f;
  asset._between_tips_delay = 0.2f;
  return asset;
}

std::shared_ptr<BlockModel> Chip(EChipType color, Vector2Int cell) {
  return std::make_shared<BlockModel>(EBlockType::CHIP, EBlockState::CAN_BE_SWAPPED, color, cell, EBombType::NONE, 1);
}

// The real controller, copy pool and data over the shipped copy template; the level view
// is a stand-in whose views stand on their blocks' cells.
class BlockTipVisualsTest : public ::testing::Test {
 protected:
  // The sorting layers and component types are registered before a test asks the factory for its
  // first copy, since the copy template is built from them.
  BlockTipVisualsTest() {
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterRenderComponents(templates);
    RegisterBlockTipVisualComponents(templates);
    addSub = controller.OnAddTipVisual.Subscribe([this](IBlockTipVisualEffect& e) { added.push_back(&e); });
    removeSub = controller.OnRemoveTipVisual.Subscribe([this](IBlockTipVisualEffect& e) { removed.push_back(&e); });
  }
  // The controller goes first because it may still hold copies that belong to the factory's pool.
  ~BlockTipVisualsTest() override {
    controller.Dispose();
    factory.Dispose();
  }

  // Steps until `done` holds, at most `limit` frames; the frames taken, or -1.
  template <typename F>
  int StepUntil(F done, int limit = 400) {
    // A frame is stepped before each check, so the result is at least 1 even if the condition
    // already held, and -1 cannot be mistaken for a frame count.
    for (int frames = 1; frames <= limit; ++frames) {
      app.Step(1);
      if (done()) return frames;
    }
    return -1;
  }
  // The copies standing in the scene, and the sprites each shows by slot.
  std::vector<BlockTipPoolableVisualEffect*> ShownCopies() const {
    // Only active children of the factory's root count, so a copy lying inactive in the pool is
    // left out. Without a root the list is empty.
    std::vector<BlockTipPoolableVisualEffect*> shown;
    if (engine::GameObject* root = factory.Root())
      for (const auto& child : root->Children())
        if (auto* copy = child->GetComponent<BlockTipPoolableVisualEffect>(); copy && child->ActiveSelf())
          shown.push_back(copy);
    return shown;
  }
  // The index in the result is the slot number. A slot whose object is switched off reads "-",
  // whatever sprite it may still carry from an earlier use.
  static std::vector<std::string> Slots(BlockTipPoolableVisualEffect& copy) {
    std::vector<std::string> slots;
    for (engine::SpriteRenderer* r : copy.TipSprites()) slots.push_back(r->Owner().ActiveSelf() ? r->Sprite() : "-");
    return slots;
  }
  float Seconds(int frames) { return static_cast<float>(frames) * app.GetScene().Clock().deltaTime; }

  // The order of these members matters: the scene comes first, then the services built on it, then
  // the controller that refers to them all. The subscriptions follow the controller and so end
  // before it does.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  app::FiberManager fiberManager{app.GetScene()};
  app::FibersController fibers{fiberManager};
  board::testing::FakeLevelView level{app.GetScene().CreateObject("_LevelView")};
  board::testing::RecordingAudio audio;
  board::testing::HeldSprites sprites;
  BlockTipVisualInfoDatabaseAsset asset = TestAsset();
  BlockTipVisualInfoDatabase database{asset, sprites};
  BlockTipVisualEffectFactory factory{templates, app.GetScene(), "board/hints/block_tip"};
  BlockTipVisualController controller{factory, level, audio, database, fibers};
  std::vector<IBlockTipVisualEffect*> added, removed;
  engine::Subscription addSub, removeSub;

  // A blue chip at (2, 2) to swipe right, matching with the two at (3, 3) and (3, 4).
  std::shared_ptr<BlockModel> main = Chip(EChipType::BLUE, {2, 2});
  std::shared_ptr<BlockModel> first = Chip(EChipType::BLUE, {3, 3});
  std::shared_ptr<BlockModel> second = Chip(EChipType::BLUE, {3, 4});
  // The tip carries plain pointers. The fixture's shared pointers keep the blocks alive for as
  // long as the controller may use them.
  BlockTipData Tip() { return BlockTipData(main.get(), {1, 0}, std::vector<IBlockModel*>{first.get(), second.get()}); }
};

// The frames are counted from the second call. Had the first delay kept running, the hint would
// come 10 frames early, about 0.17 s at 60 frames a second, well outside the tolerance of 0.05 s.
TEST_F(BlockTipVisualsTest, TheHintShowsAfterItsDelayAndARescheduleStartsTheDelayAgain) {
  for (auto* block : {main.get(), first.get(), second.get()}) level.AddView(*block, block->Position());
  controller.ScheduleTip(Tip());
  app.Step(10);
  controller.ScheduleTip(Tip());
  // The hint sound serves as the sign that the delay is over. The copies are looked at right after
  // it, with no further step.
  const int frames = StepUntil([&] { return !audio.played.empty(); });
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(Seconds(frames), 0.5f, 0.05f) << "one frame plus the delay after the second call";
  EXPECT_EQ(audio.played, (std::vector<ECoreAudio>{ECoreAudio::BLOCK_TIP}));
  ASSERT_EQ(ShownCopies().size(), 3u) << "the moved block and both partners, in the same frame when cached";
  EXPECT_EQ(added.size(), 3u);

  // A stop during the delay shows nothing and raises nothing.
  audio.played.clear();
  added.clear();
  controller.ScheduleTip(Tip());
  app.Step(10);
  controller.StopTip();
  // 60 frames are about one second, twice the delay, so a hint that had not been cancelled would
  // have shown by now.
  app.Step(60);
  EXPECT_TRUE(audio.played.empty());
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(ShownCopies().empty());
}

// The first partner stands at (3, 3) with a view and the second has none, so two copies are
// expected from three blocks.
TEST_F(BlockTipVisualsTest, CopiesFollowTheMovedBlockAndPulseThePartnersThatHaveViews) {
  FakeBlockView& moved = level.AddView(*main, main->Position());
  FakeBlockView& partner = level.AddView(*first, first->Position());  // the second partner has no view
  controller.PlayTip(Tip());
  app.Step(2);
  ASSERT_EQ(ShownCopies().size(), 2u) << "a partner without a view gets no copy";

  float furthest = 0.0f, largest = 1.0f, partnerLargest = 1.0f;
  // The 20 frames cover about 0.33 s of the 0.4 s pass, enough to include the peak at its middle.
  for (int i = 0; i < 20; ++i) {
    app.Step(1);
    furthest = std::max(furthest, moved.Position().x - 2.0f);
    largest = std::max(largest, moved.Scale().x);
    partnerLargest = std::max(partnerLargest, partner.Scale().x);
    EXPECT_FLOAT_EQ(moved.Position().y, 2.0f) << "the swipe goes right only";
    // The copies carry no name to tell them apart, so they are found by where they stand. Position
    // and scale are compared exactly because a copy takes its view's values unchanged.
    bool mainCopyFollows = false;
    for (auto* copy : ShownCopies()) {
      if (copy->Position().x == moved.Position().x && copy->Position().y == moved.Position().y &&
          copy->Scale().x == moved.Scale().x)
        mainCopyFollows = true;
      // The swipe stays in the row y = 2, so a copy at y = 3 can only be the partner's. It is
      // compared in scale, since partners pulse in place.
      if (copy->Position().y == 3.0f) {
        EXPECT_FLOAT_EQ(copy->Scale().x, partner.Scale().x);
      }
    }
    EXPECT_TRUE(mainCopyFollows) << "frame " << i;
  }
  // A frame may fall beside the peak, hence the tolerances. The move and the scale of the moved
  // block change by 0.5 in 0.2 s, about 0.042 a frame, under 0.06. The partner's scale changes by
  // 0.2 in that time, about 0.017 a frame, under 0.03.
  EXPECT_NEAR(furthest, 0.5f, 0.06f) << "half a cell toward the target at the middle of a pass";
  EXPECT_NEAR(largest, 1.5f, 0.06f);
  EXPECT_NEAR(partnerLargest, 1.2f, 0.03f);
}

TEST_F(BlockTipVisualsTest, PassesRepeatUntilStopThenTheBlockGoesBackAndTheCopiesToThePool) {
  FakeBlockView& moved = level.AddView(*main, main->Position());
  level.AddView(*first, first->Position());
  level.AddView(*second, second->Position());
  controller.PlayTip(Tip());
  // Count the passes by the moved block leaving its cell again after resting there.
  int passes = 0;
  // Only the step from resting to away adds a pass, so the many frames spent beyond 2.05 count
  // once.
  bool away = false;
  for (int i = 0; i < 600; ++i) {
    app.Step(1);
    const bool nowAway = moved.Position().x > 2.05f;
    if (nowAway && !away) ++passes;
    away = nowAway;
  }
  // Ten seconds at 0.6 s a pass give about 16, so 12 leaves room for frames lost between passes.
  EXPECT_GE(passes, 12) << "about 0.6 s a pass over 10 s, without end";
  EXPECT_TRUE(controller.IsPlaying());

  // Stopped in the middle of a pass.
  StepUntil([&] { return moved.Position().x > 2.2f; });
  // The scale is read while the block is still growing. At x just above 2.2 the curve gives about
  // 1.2, clearly different from the resting scale of 1, so a reset of the scale would be noticed.
  const float scaleAtStop = moved.Scale().x;
  const std::size_t visuals = added.size();
  controller.StopTip();
  EXPECT_FLOAT_EQ(moved.Position().x, 2.0f) << "back to its rest position at once";
  EXPECT_FLOAT_EQ(moved.Scale().x, scaleAtStop) << "the scale stays as the curve left it";
  EXPECT_EQ(removed, added) << "every visual is removed, in order";
  EXPECT_EQ(visuals, 3u);
  EXPECT_TRUE(ShownCopies().empty()) << "the copies are back in the pool";
  EXPECT_FALSE(controller.IsPlaying());
  // Another second of frames shows that no pass is still running that could move the view again.
  app.Step(60);
  EXPECT_FLOAT_EQ(moved.Position().x, 2.0f);
  EXPECT_EQ(controller.MovedView(), nullptr);
}

// Layers are counted from the live behaviours: chip, ice and chain give 3, and 2 once the chain is
// gone. The chip's sprite goes to slot 0 and the overlays to slots 2 and 4.
TEST_F(BlockTipVisualsTest, ACopyDrawsEveryLiveLayerOfItsBlockOnTheTopLayersSortingLayer) {
  // A blue chip under ice of health 2, with a chain over both.
  auto block = Chip(EChipType::BLUE, {2, 2});
  block->AddBehaviour(std::make_unique<BlockModelIceBehaviour>(2));
  block->AddBehaviour(std::make_unique<BlockModelChainBehaviour>(1));
  level.AddView(*block, block->Position());
  std::vector<std::string> built;
  // The listener is set before the hint is played, and it keeps only the lines about creating an
  // effect, so other log output does not disturb the comparison.
  const engine::Subscription log =
      engine::Log::OnMessage().Subscribe([&built](engine::LogLevel, const std::string& line) {
        if (line.find("CreateEffect") != std::string::npos) built.push_back(line);
      });
  controller.PlayTip(BlockTipData(block.get(), {0, 1}));
  app.Step(2);
  auto copies = ShownCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(built, std::vector<std::string>{" effect CreateEffect 3"}) << "each copy logs its block's layers";
  const std::vector<std::string> slots = Slots(*copies[0]);
  EXPECT_EQ(slots[0], "sprites/board/chip_blue");
  EXPECT_EQ(slots[2], "sprites/board/ice_2") << "the overlay's variant is its health";
  EXPECT_EQ(slots[4], "sprites/board/chain_1");
  EXPECT_EQ(slots[1], "-");
  EXPECT_EQ(copies[0]->Group()->SortingLayer(), ui::SortingLayers::Effects)
      << "the chain on top names no layer: the copy keeps its default";
  // The add event is raised for each drawn layer, not for each copy: one copy with three layers
  // gives three. The other tests get one per copy only because a plain chip has a single layer.
  EXPECT_EQ(added.size(), 3u);
  controller.StopTip();
  EXPECT_EQ(removed.size(), 3u);

  // The chain peeled off: the ice is on top now, and the chain is no longer drawn.
  block->DealDamage(1);
  controller.PlayTip(BlockTipData(block.get(), {0, 1}));
  app.Step(2);
  copies = ShownCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(built.back(), " effect CreateEffect 2");
  EXPECT_EQ(Slots(*copies[0])[4], "-");
  // The layer is a name in the asset, "DiagonalMove" for ICE, and it reaches the copy's sorting
  // group as the matching layer.
  EXPECT_EQ(copies[0]->Group()->SortingLayer(), ui::SortingLayers::DiagonalMove);
}

TEST_F(BlockTipVisualsTest, TheMovedBlockDestroyedMidPassStopsTheHintAndTheCopiesStayUntilTheNextStop) {
  level.AddView(*main, main->Position());
  level.AddView(*first, first->Position());
  controller.PlayTip(Tip());
  app.Step(5);
  ASSERT_TRUE(controller.IsPlaying());
  // Destroying the block ends the hint within the call, before another frame, so no pass goes on
  // to use the lost view. The two copies are not returned by this. It takes a StopTip, which still
  // has work to do although nothing is playing.
  main->Destroy();
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_EQ(controller.MovedView(), nullptr);
  app.Step(10);
  EXPECT_EQ(ShownCopies().size(), 2u);
  controller.StopTip();
  EXPECT_TRUE(ShownCopies().empty());
}

// While `hold` is set, sprite requests wait in `held` until the test releases them, which opens a
// gap between asking for a copy and drawing it.
TEST_F(BlockTipVisualsTest, SpritesThatArriveLateAreDrawnOnceAndNotAfterAStop) {
  level.AddView(*main, main->Position());
  sprites.hold = true;
  controller.PlayTip(BlockTipData(main.get(), {1, 0}));
  app.Step(3);
  ASSERT_EQ(sprites.held.size(), 1u);
  // The moved view is taken up only once its copy is drawn. Until then the block rests, and there
  // is no view to report.
  EXPECT_EQ(controller.MovedView(), nullptr) << "the passes wait for the copy";
  sprites.Release(true);  // a placeholder first, then the sprite
  app.Step(2);
  ASSERT_EQ(ShownCopies().size(), 1u);
  EXPECT_EQ(Slots(*ShownCopies()[0])[0], "sprites/board/chip_blue");
  EXPECT_EQ(added.size(), 1u) << "the placeholder draws nothing";
  EXPECT_NE(controller.MovedView(), nullptr);

  // Stopped while the next copy waits: its late sprite is not drawn, and it is returned
  // at the stop after its answer.
  controller.StopTip();
  controller.PlayTip(BlockTipData(main.get(), {1, 0}));
  // `hold` is still set, so this second request waits too and the stop below comes before its
  // answer.
  app.Step(3);
  controller.StopTip();
  added.clear();
  // The answer arrives for a hint that has ended. It must neither raise the add event nor bring a
  // copy into the scene.
  sprites.Release();
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(ShownCopies().empty());
  controller.StopTip();
  EXPECT_TRUE(ShownCopies().empty());
}

// ---- the data ----

class BlockTipVisualDataTest : public ::testing::Test {
 protected:
  std::string Answer(const BlockTipInfoData& key) {
    std::string got = "none";
    database.GetSprite(key, [&](const economy::AssetReferenceSpriteModel* s) { got = s ? s->Sprite : "none"; });
    return got;
  }
  board::testing::HeldSprites sprites;
  BlockTipVisualInfoDatabaseAsset asset = TestAsset();
  BlockTipVisualInfoDatabase database{asset, sprites};
};

TEST_F(BlockTipVisualDataTest, SpritesAreChosenBySpecialThenColourThenVariant) {
  // The row is added after the fixture has built its own database, so the cases ask a second one
  // built from the changed asset.
  asset._iceBombSprites = {{EChipType::BLUE, Ref("icebomb_blue")}};
  BlockTipVisualInfoDatabase withIceBombs{asset, sprites};
  // A bomb is chosen by its special and its colour is ignored. A blue ice time bomb has its own
  // sprite, while a red one has no row there and falls back to the red chip. Box variants 0 and 2
  // have no row of their own and both get box_1, while 3 gets box_3. A kind or colour without a
  // table entry answers none.
  struct Case {
    BlockTipInfoData key;
    const char* expected;
  } cases[] = {
      {{EBlockType::BOMB, EChipType::RED, EBombType::VERTICAL, 0}, "sprites/board/rocket_vertical"},
      {{EBlockType::BOMB, EChipType::NONE, EBombType::BIG, 0}, "none"},
      {{EBlockType::ICETIMEBOMB, EChipType::BLUE, EBombType::NONE, 3}, "sprites/board/icebomb_blue"},
      {{EBlockType::ICETIMEBOMB, EChipType::RED, EBombType::NONE, 3}, "sprites/board/chip_red"},
      {{EBlockType::CHIP, EChipType::YELLOW, EBombType::NONE, 0}, "none"},
      {{EBlockType::BOX, EChipType::NONE, EBombType::NONE, 2}, "sprites/board/box_1"},
      {{EBlockType::BOX, EChipType::NONE, EBombType::NONE, 3}, "sprites/board/box_3"},
      {{EBlockType::BOX, EChipType::NONE, EBombType::NONE, 0}, "sprites/board/box_1"},
      {{EBlockType::CUP, EChipType::NONE, EBombType::NONE, 1}, "none"},
  };
  for (const auto& c : cases) {
    std::string got = "none";
    withIceBombs.GetSprite(c.key, [&](const economy::AssetReferenceSpriteModel* s) { got = s ? s->Sprite : "none"; });
    EXPECT_EQ(got, c.expected) << "block " << static_cast<int>(c.key.BlockType) << " variant " << c.key.SpriteVariant;
  }

  std::vector<std::pair<std::string, std::int32_t>> overlays;
  // The slot is handed back with the answer, also when there is no sprite, so a caller can tell
  // which overlay an answer belongs to.
  auto record = [&](const economy::AssetReferenceSpriteModel* s, std::int32_t slot) {
    overlays.emplace_back(s ? s->Sprite : "none", slot);
  };
  database.GetBGSprite(EBlockType::ICE, 2, 4, record);
  database.GetBGSprite(EBlockType::BOX, 1, 6, record);
  EXPECT_EQ(overlays, (std::vector<std::pair<std::string, std::int32_t>>{{"sprites/board/ice_2", 4}, {"none", 6}}));
  EXPECT_EQ(database.GetBlockLayer({EBlockType::ICE}), "DiagonalMove");
  EXPECT_EQ(database.GetBlockLayer({EBlockType::BOX}), std::nullopt);
}

TEST(BlockTipVisualDataFile, ARowOfNoColourOrNoSpecialIsReadAndLeftOutOfTheTables) {
  // The second argument names the source in error messages. Nothing is opened under that name, as
  // the text itself is passed in.
  auto read = ParseBlockTipVisualInfoDatabase(R"({"BlockTipVisualInfoDatabaseAsset": {
      "_chipSprites": [{"_type": "NONE", "_spriteReference": {"AtlasName": "board", "SpriteName": "chip_none"}},
                       {"_type": "BLUE", "_spriteReference": {"AtlasName": "board", "SpriteName": "chip_blue"}}],
      "_bombSprites": [{"_type": "NONE", "_spriteReference": {"AtlasName": "board", "SpriteName": "bomb_none"}}],
      "_moveCurve": [[0, 0]], "_scaleCurve": [[0, 1]], "_allScaleCurve": [[0, 1]]}})",
                                              "hint.json");
  ASSERT_TRUE(read) << read.Error().Text();
  // Both rows stay in the parsed asset. The NONE row is left out only when the database builds its
  // tables, so asking for that colour answers none although the file gives it a sprite.
  EXPECT_EQ(read->ChipSprites().size(), 2u);
  board::testing::HeldSprites sprites;
  BlockTipVisualInfoDatabase database{*read, sprites};
  std::vector<std::string> got;
  auto record = [&](const economy::AssetReferenceSpriteModel* s) { got.push_back(s ? s->Sprite : "none"); };
  database.GetSpriteChip(EChipType::NONE, record);
  database.GetSpriteChip(EChipType::BLUE, record);
  database.GetSprite({EBlockType::CHIP, EChipType::BLUE, EBombType::NONE, 0}, record);
  EXPECT_EQ(got, (std::vector<std::string>{"none", "sprites/board/chip_blue", "sprites/board/chip_blue"}));
}

// A sprite list without rows and a second layer row of a type are read as written: the empty
// list answers none, and the first layer row of a type is the one used.
TEST(BlockTipVisualDataFile, EmptySpriteListsAndRepeatedLayersAreReadAsWritten) {
  // The type of a row may be given by name or by number, as the layer rows show.
  auto read = ParseBlockTipVisualInfoDatabase(R"({"BlockTipVisualInfoDatabaseAsset": {
      "_blockSprites": [{"type": "BOX", "sprites": []},
                        {"type": "BOX", "sprites": [{"_variant": 1, "_spriteReference": {"AtlasName": "board", "SpriteName": "box_1"}}]}],
      "_blockBGSprites": [{"type": "ICE", "sprites": []}],
      "_blockLayer": [{"type": "ICE", "layer": "A"}, {"type": 5, "layer": "B"}],
      "_moveCurve": [[0, 0]], "_scaleCurve": [[0, 1]], "_allScaleCurve": [[0, 1]]}})",
                                              "hint.json");
  ASSERT_TRUE(read) << read.Error().Text();
  board::testing::HeldSprites sprites;
  BlockTipVisualInfoDatabase database{*read, sprites};
  struct Case {
    EBlockType type;
    std::int32_t variant;
  };
  // Variant 1 of BOX does exist, but only in the second row of that type. The answer is none
  // because the first row is the one used, even though its list is empty.
  for (const Case& c : {Case{EBlockType::BOX, 0}, Case{EBlockType::BOX, 1}}) {
    // This starting text differs from "none", so a callback that is never called fails the check
    // instead of passing for an empty answer.
    std::string got = "no answer";
    database.GetSprite({c.type, EChipType::NONE, EBombType::NONE, c.variant},
                       [&](const economy::AssetReferenceSpriteModel* s) { got = s ? s->Sprite : "none"; });
    EXPECT_EQ(got, "none") << "variant " << c.variant;
    std::string overlay = "no answer";
    database.GetBGSprite(EBlockType::ICE, c.variant, 3, [&](const economy::AssetReferenceSpriteModel* s, int slot) {
      overlay = (s ? s->Sprite : "none") + std::to_string(slot);
    });
    EXPECT_EQ(overlay, "none3") << "variant " << c.variant;
  }
  EXPECT_EQ(database.GetBlockLayer({EBlockType::ICE}), "A");
}

TEST(BlockTipVisualDataFile, TheShippedFileReadsAndBrokenRowsAreNamed) {
  // The real content file is read here, so changing its number of chip rows or its delay before
  // the hint means changing these two expectations as well.
  auto shipped = LoadBlockTipVisualInfoDatabase(std::string(DINER_CONTENT_DIR) + "/board/block_tip_visuals.json");
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_EQ(shipped->ChipSprites().size(), 7u);
  EXPECT_FLOAT_EQ(shipped->Before_delay(), 4.0f);

  // The curves are required. Adding all three to a record makes sure that the broken field under
  // test is the only thing wrong with it.
  const std::string curves = R"("_moveCurve": [[0, 0]], "_scaleCurve": [[0, 1]], "_allScaleCurve": [[0, 1]])";
  struct Case {
    std::string record;
    const char* field;
  } cases[] = {
      {R"("_chipSprites": [{"_type": "TEAL", "_spriteReference": {"AtlasName": "a", "SpriteName": "b"}}], )" + curves,
       "BlockTipVisualInfoDatabaseAsset._chipSprites[0]._type"},
      {R"("_tip_duration": -1, )" + curves, "BlockTipVisualInfoDatabaseAsset._tip_duration"},
      {R"("_moveCurve": [[0, 0]])", "BlockTipVisualInfoDatabaseAsset._scaleCurve"},
  };
  // An error gives the full path of the field, with the row's index in a list, as in
  // `_chipSprites[0]._type`. In the last record both scale curves are absent and the one named is
  // `_scaleCurve`.
  for (const auto& c : cases) {
    auto read =
        ParseBlockTipVisualInfoDatabase("{\"BlockTipVisualInfoDatabaseAsset\": {" + c.record + "}}", "hint.json");
    ASSERT_FALSE(read) << c.record;
    EXPECT_EQ(read.Error().file, "hint.json");
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
}

}  // namespace
