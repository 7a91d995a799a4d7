// The presentation's bindings in a level scene with the board model, built from the game's
// own content: pools filled before the level, a view per block on its cell, the field and
// the frame drawn for the level, effects out of their pools and back on their timed life.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/board_test_support.h"
#include "board/core_board_installers.h"
#include "board/model/board_model_installer.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/objects/roulette/roulette.h"
#include "board/ports/board_announcements.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/effects/chip_visual_effects.h"
#include "board/presentation/effects/rainbow_effect_views.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/level_view/level_view_controller.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/di/container.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/tile_layer.h"
#include "engine/scene/template_library.h"
#include "ui/animations/animation_components.h"
#include "ui/sorting_layers.h"

namespace {

using namespace board;

// Fixture that builds the whole scope in SetUp, before a level exists. A test first calls Load to
// give it a level, then Frames to let time pass; nothing moves between those calls.
class PresentationScope : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sorting layers and component types are registered before the installers run and before
    // Initialize, because the pools are filled from these templates ahead of the level.
    templates.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterAnimComponents(templates);
    // The airplanes' flights are path tweens of the interface toolkit.
    ui::RegisterUiAnimationComponents(templates);
    RegisterBoardPresentationComponents(templates);
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance(scene);
    scope.BindInstance(templates);
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    // What the rules announce, which the presentation hears; no rules run here.
    scope.Bind<BoardAnnouncements>();
    board_test::CoreBoardPresentationInstaller(scope, sceneRoot, DINER_CONTENT_DIR);
    scope.Build();
    auto ordered = scope.ResolveAll<app::IOrderedInitializable>();
    // A stable sort keeps objects with equal InitializationOrder in the order the scope resolved
    // them, so the start-up sequence is repeatable.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->InitializationOrder() < b->InitializationOrder(); });
    for (auto* i : ordered) i->Initialize();
  }
  // Disposing here lets the bound objects shut down while the scene, templates and random source
  // they were given are still alive.
  void TearDown() override { scope.Dispose(); }

  // The order is fixed: start handlers run against the old state, then the model takes the new
  // cells, and only then do the end handlers run, since they draw from the new bounds.
  void Load(const LevelData& data) {
    for (auto* h : scope.ResolveAll<ILevelLoadingStart>()) h->OnLevelLoadingStart();
    scope.Resolve<LevelModel>().InitializeLevel(data);
    for (auto* h : scope.ResolveAll<ILevelLoadingEnd>()) h->OnLevelLoadingEnd();
  }
  // Runs n frames of 1/60 s, so Frames(30) is half a second. The clock moves first so that the
  // updates see the new time, and destroyed objects are flushed last, after the updates of that
  // frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.time += 1.0f / 60.0f;
      for (auto* u : scope.ResolveAll<app::IUpdatable>()) u->CustomUpdate(1.0f / 60.0f);
      scene.Update(1.0f / 60.0f);
      scene.TickRoutines();
      scene.LateUpdate(1.0f / 60.0f);
      scene.FlushDestroyed();
    }
  }

  // Later members are built from earlier ones: random from time, scene from clock, sceneRoot from
  // scene. Keep the order, because members are initialized as declared and destroyed in reverse.
  board_test::FixedTime time;
  app::SeedRandom random{time};
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& sceneRoot = scene.CreateObject("CoreLevel");
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::di::Scope scope{"CoreLevel"};
};

// Three cells inside 2 x 2 bounds, with (1, 1) left off.
LevelData LShape() {
  LevelData data;
  data.Frame = {{0, 0}, {1, 0}, {0, 1}};
  return data;
}

TEST_F(PresentationScope, EveryBlockGetsItsViewOnItsCellAndItsStackOfLayers) {
  Load(LShape());
  auto& level = scope.Resolve<ILevelModel>();
  auto& factory = scope.Resolve<IBlockModelFactory>();
  auto& view = scope.Resolve<ILevelViewController>();
  auto chip = factory.CreateBlock(EBlockType::CHIP, {1, 0}, 1, EChipType::GREEN, EBombType::NONE);
  // The ice is stacked on the chip's model before PutBlock, so the level receives one block with
  // two layers. The view found for it is the top layer, and the chip's own view hangs below as the
  // attached one.
  factory.CreateBlockWithModel(chip, EBlockType::ICE, 1);
  level.PutBlock(chip);
  auto* top = dynamic_cast<PoolableBlockView*>(view.GetBlockView(*chip));
  ASSERT_NE(top, nullptr);
  // 2 x 2 bounds centred on the origin, cells half a cell in.
  EXPECT_EQ(top->Position(), (engine::Vec3{0.5f, -0.5f, 0}));
  EXPECT_EQ(top->Object().Name(), "Ice");
  ASSERT_NE(top->AttachedView(), nullptr);
  EXPECT_EQ(top->AttachedView()->Object().Name(), "ChipGreen");
  EXPECT_TRUE(top->HasClip(EBlockAnimationType::ON_DESTROY));
  // The clip has to be playing before Destroy is called, since that is what holds the view back.
  // It must still run after 5 frames, about 0.08 s, and be over by 25, about 0.42 s.
  ASSERT_NE(top->StopAndPlayAnimation(EBlockAnimationType::ON_DESTROY, 1.0f, true), nullptr);
  chip->Destroy();
  Frames(5);
  EXPECT_FALSE(top->Destroyed()) << "waits for its destroy clip";
  Frames(20);
  EXPECT_TRUE(top->Destroyed());
}

TEST_F(PresentationScope, TheFieldAndTheFrameAreDrawnForTheLevel) {
  Load(LShape());
  auto& field = *scope.Resolve<FieldViewController>().Field();
  // A cast to a reference throws if the field is another type, so the null check below is only
  // about the layer.
  auto* layer = dynamic_cast<FieldView&>(field).FieldLayer();
  ASSERT_NE(layer, nullptr);
  auto* tiles = layer->Transform().GetComponent<engine::TileLayer>();
  ASSERT_NE(tiles, nullptr);
  // The L's inner corner point (1, 1) is the only one with three cells on.
  EXPECT_EQ(tiles->SpriteAt({1, 1}), "sprites/board/field_12");
  EXPECT_EQ(tiles->SpriteAt({0, 0}), "sprites/board/field_1");
  // Field tiles sit on corner points, not on cells. 2 x 2 bounds have 3 x 3 = 9 points, and (2, 2)
  // touches only the missing cell (1, 1), which leaves 8.
  EXPECT_EQ(tiles->TileCount(), 8u);
  auto* frame = dynamic_cast<FrameView*>(scope.Resolve<FrameViewController>().Frame());
  auto* frameTiles = frame->FrameLayer()->Transform().GetComponent<engine::TileLayer>();
  // Frame tiles go by cell instead: three cells are on, and (1, 1) answers with an empty name.
  // StoredCells still gives 4, the size of the full bounds.
  EXPECT_EQ(frameTiles->TileCount(), 3u);
  EXPECT_EQ(frameTiles->SpriteAt({1, 1}), "");
  EXPECT_EQ(frame->StoredCells(), 4u);
  // The field shows with the level: its animated layers fade in.
  EXPECT_TRUE(layer->Transform().GetComponent<engine::ClipPlayer>()->IsPlaying("FieldShow"));
}

TEST_F(PresentationScope, EffectsComeOutOfTheirPoolsAndGoBackOnTheirTimedLife) {
  Load(LShape());
  auto& effects = scope.Resolve<IVisualEffectsFactory>();
  auto* splash = effects.CreateFromPoolPosition(EVisualEffectType::BLOCK_SPLASH, {2, 3, 0});
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->Position().x, 2.0f);
  // A kind can have nothing to hand out; the answer is then null, so a caller has to check it.
  EXPECT_EQ(effects.CreateFromPool(kRouletteGoalEffect, true), nullptr);
  auto* marker = effects.CreateFromPool(EVisualEffectType::BLOCK_SELECTION, true);
  ASSERT_NE(marker, nullptr);
  Frames(30);
  // Going back to the pool switches the owner off without destroying it, which is why splash can
  // still be read here.
  EXPECT_FALSE(splash->Owner().ActiveSelf());
  EXPECT_TRUE(marker->Owner().ActiveSelf()) << "a negative duration is never timed";
  // The marker has no timer to end it, so it stays on until it is finished by force.
  scope.Resolve<IVisualEffectsController>().ForceFinishAll();
  EXPECT_FALSE(marker->Owner().ActiveSelf());

  // The rainbow's pieces come from their templates.
  auto& rainbow = scope.Resolve<IRainbowVisualEffectFactory>();
  auto* ray = dynamic_cast<RainbowRayMeshView*>(rainbow.CreateRainbowRayMeshCreator());
  ASSERT_NE(ray, nullptr);
  ray->RunAnimationTarget({2, 0, 0}, 0.2f);
  // No frame has run since RunAnimationTarget, so the mesh must be built within that call.
  EXPECT_EQ(ray->_renderer->GetMesh().vertices.size(), 10u);
  ASSERT_NE(rainbow.CreateRainbowActivation(), nullptr);
  EXPECT_NE(rainbow.CreateBombSpawnEffect(), nullptr);
  EXPECT_NE(scope.Resolve<IChipVisualEffectFactory>().CreateChipDestruction(EChipType::CYAN), nullptr);
}

}  // namespace
