/*
 * Checks how board cells map to world positions and back, how block views and draw calls follow
 * the level model, and how animators and clips are looked up. The controller tests run on a small
 * world whose level is filled by hand, with recording fakes in place of the view factory and the
 * two initialized controllers. Loading has two steps there: InitializeLevel sets the cells, and
 * OnLevelLoadingEnd triggers the drawing. The mediator and clip provider tests use a counting fake
 * and an asset built in memory instead.
 */
#include <gtest/gtest.h>

#include "board/fakes/board_view_fakes.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/level_view/level_view_controller.h"
#include "board/presentation/views/block_view_factory.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;

// Playable cells filling the rectangle from (x0, y0), w wide and h high.
LevelData Rectangle(int x0, int y0, int w, int h) {
  LevelData data;
  // Both ranges are half open, so Rectangle(2, 1, 8, 7) gives x from 2 to 9 and y from 1 to 7, 56
  // cells in all. A zero width or height gives an empty frame.
  for (int x = x0; x < x0 + w; ++x)
    for (int y = y0; y < y0 + h; ++y) data.Frame.push_back({x, y});
  return data;
}

class RecordingFactory : public IBlockViewFactory {
 public:
  explicit RecordingFactory(engine::GameObject& root) : _root(root) {}
  // The views are held by unique_ptr, so the raw pointer handed out stays good when the vector
  // grows. Nothing here erases from it, so a fake outlives the block it was made for.
  IBlockView* Create(IBlockModel& block) override {
    if (block.CurrentType() != EBlockType::CHIP) return nullptr;  // no template for the rest
    views.push_back(std::make_unique<board::testing::FakeBlockView>(_root.CreateChild("view"), &block));
    return views.back().get();
  }
  engine::GameObject* CreateCustomView(const std::string&, engine::GameObject&) override { return nullptr; }
  std::vector<std::unique_ptr<board::testing::FakeBlockView>> views;

 private:
  engine::GameObject& _root;
};

class RecordingController : public ILevelViewInitialize {
 public:
  void InitView(ILevelViewTransform& root) override { inits.push_back(&root.ViewRoot()); }
  void StartDraw(const ILevelModel&, engine::Vec3 positionForTilemap) override { draws.push_back(positionForTilemap); }
  std::vector<engine::GameObject*> inits;
  std::vector<engine::Vec3> draws;
};

// Declaration order matters: factory is built from w.scene, and view comes last so that it is
// destroyed first, while the level, settings, factory and controllers given to it still exist.
struct LevelViewWorld {
  explicit LevelViewWorld(LevelFieldSettingsAsset s = {}) : settings(s), factory(w.scene.CreateObject("Views")) {
    view = std::make_unique<LevelViewController>(level, factory, settings,
                                                 std::vector<ILevelViewInitialize*>{&first, &second}, w.scene);
    view->Initialize();
  }
  World w;
  LevelModel level;
  LevelFieldSettingsAsset settings;
  RecordingFactory factory;
  RecordingController first, second;
  std::unique_ptr<LevelViewController> view;
};

TEST(LevelViewController, MapsCellsAroundTheBoardCentreWithItsOffsets) {
  struct Case {
    int x0, y0, w, h;
    engine::Vec3 centerOffset, contentOffset;
    Vector2Int cell;
    engine::Vec3 world;
    engine::Vec3 tilemap;
  };
  // In the last row the centre is (1, 1). Cell (0, 0) lands at x = 0 - 1 + 0.25 + 0.5 = -0.25 and
  // y = 0 - 1 - 0.5 = -1.5, while the tile layers start at x = -1 + 0.25 = -0.75 and y = -1 + 3 =
  // 2. So centerOffset.x moves both, and the z of contentOffset does not reach the result.
  const Case cases[] = {
      // 9 x 10: centre (4.5, 5): columns on halves, rows on whole units.
      {0, 0, 9, 10, {}, {}, {0, 0}, {-4.5f, -5, 0}, {-4.5f, -5, 0}},
      {0, 0, 9, 10, {}, {}, {8, 9}, {3.5f, 4, 0}, {-4.5f, -5, 0}},
      // 8 x 7 from (2, 1): centre (6, 4.5).
      {2, 1, 8, 7, {}, {}, {6, 4}, {0, -0.5f, 0}, {-6, -4.5f, 0}},
      // centerOffset.y moves the tile layers, never the blocks; contentOffset only the blocks.
      {0, 0, 2, 2, {0.25f, 3, 1}, {0.5f, -0.5f, 9}, {0, 0}, {-0.25f, -1.5f, 0}, {-0.75f, 2, 1}},
  };
  for (const auto& c : cases) {
    LevelViewWorld lv({c.centerOffset, c.contentOffset});
    lv.level.InitializeLevel(Rectangle(c.x0, c.y0, c.w, c.h));
    const auto world = lv.view->TransformPosition(c.cell);
    EXPECT_EQ(world, c.world) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(lv.view->PositionForTilemap(), c.tilemap);
    EXPECT_EQ(lv.view->InverseTransformPosition(world), c.cell);
    // Off the board maps out and back without a bounds test.
    EXPECT_EQ(lv.view->InverseTransformPosition(lv.view->TransformPosition({-7, 40})), (Vector2Int{-7, 40}));
  }
}

TEST(LevelViewController, APointHalfWayBetweenCellsFallsInTheEvenOne) {
  LevelViewWorld lv;
  lv.level.InitializeLevel(Rectangle(0, 0, 9, 10));
  // With the centre added back, 3.4 + 4.5 = 7.9 and 4.2 + 5 = 9.2, which round to 8 and 9.
  EXPECT_EQ(lv.view->InverseTransformPosition({3.4f, 4.2f, 0}), (Vector2Int{8, 9}));
  // World x -3 lies half way between cells 1 and 2; world y 0.5 between rows 5 and 6.
  EXPECT_EQ(lv.view->InverseTransformPosition({-3.0f, 0.5f, 0}), (Vector2Int{2, 6}));
  // Here the sums are 2.5 and 4.5, which go down to 2 and 4. Rounding halves upward would give 3
  // and 5, a difference the case above cannot show.
  EXPECT_EQ(lv.view->InverseTransformPosition({-2.0f, -0.5f, 0}), (Vector2Int{2, 4}));
}

TEST(LevelViewController, MakesAViewForEveryPutBlockAndForgetsItWhenTheBlockGoes) {
  LevelViewWorld lv;
  lv.level.InitializeLevel(Rectangle(0, 0, 3, 3));
  int added = 0;
  auto sub = lv.view->OnBlockViewAdd.Subscribe([&](IBlockModel&, IBlockView&) { ++added; });
  auto a = lv.w.Chip({2, 1});
  lv.level.PutBlock(a);
  // The view has to exist as soon as PutBlock returns; no loading hook or frame runs in between.
  auto* view = lv.view->GetBlockView(*a);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Position(), lv.view->TransformPosition({2, 1}));
  EXPECT_EQ(added, 1);
  // A block without a template gets no view and no entry.
  auto box = lv.w.factory.CreateBlock(EBlockType::BOX, {0, 0}, 1, EChipType::NONE, EBombType::NONE);
  lv.level.PutBlock(box);
  EXPECT_EQ(lv.view->GetBlockView(*box), nullptr);
  EXPECT_EQ(added, 1);
  // A block put over another destroys it: its entry goes, the new block gets its own view.
  auto b = lv.w.Chip({2, 1}, EChipType::BLUE);
  lv.level.PutBlock(b);
  EXPECT_EQ(lv.view->GetBlockView(*a), nullptr);
  EXPECT_NE(lv.view->GetBlockView(*b), nullptr);
  EXPECT_EQ(lv.view->BlockViewCache().size(), 1u);
  // The block is destroyed directly, not through the level, and the cache must still drop its
  // entry.
  b->Destroy();
  EXPECT_TRUE(lv.view->BlockViewCache().empty());
}

TEST(LevelViewController, HandsTheRootToEveryControllerOnceAndDrawsAfterEachLoad) {
  LevelViewWorld lv;
  EXPECT_EQ(lv.first.inits, (std::vector<engine::GameObject*>{&lv.view->ViewRoot()}));
  EXPECT_EQ(lv.second.inits.size(), 1u);
  EXPECT_EQ(lv.view->ViewRoot().Name(), "_LevelView");
  EXPECT_EQ(lv.view->BlockRoot().Parent(), &lv.view->ViewRoot());
  lv.level.InitializeLevel(Rectangle(0, 0, 4, 2));
  lv.view->OnLevelLoadingEnd();
  lv.level.InitializeLevel(Rectangle(0, 0, 2, 2));
  lv.view->OnLevelLoadingEnd();
  // Each position is minus the centre of the level loaded at that moment: (2, 1) for 4 x 2, then
  // (1, 1) for 2 x 2. Two entries for two loads also mean that InitializeLevel draws nothing by
  // itself.
  EXPECT_EQ(lv.first.draws, (std::vector<engine::Vec3>{{-2, -1, 0}, {-1, -1, 0}}));
  EXPECT_EQ(lv.second.draws.size(), 2u);

  lv.view->Show();  // an empty registry: nothing to fade
  lv.view->SetVisible(false);
  EXPECT_FALSE(lv.view->ViewRoot().ActiveSelf());
  lv.view->Dispose();
  // The root is looked up only after a step of the world, so it need not be gone the moment
  // Dispose returns.
  lv.w.Step();
  EXPECT_EQ(lv.w.scene.Find("_LevelView"), nullptr);
}

// Setting busy makes the fake report that one block as animating, compared by address; null means
// idle. The asked counter is mutable because IsAnimating is const.
class CountingAnimator : public IBlockAnimator {
 public:
  bool HaveAnimations() const override { return busy != nullptr; }
  bool IsAnimating(const IBlockModel& block) const override {
    ++asked;
    return &block == busy;
  }
  void StopAllAnimations() override { ++stops; }
  const IBlockModel* busy = nullptr;
  mutable int asked = 0;
  int stops = 0;
};

TEST(BlockAnimatorMediator, AnswersForAllAnimatorsAndStopsThemOnLevelLoadAndDispose) {
  World w;
  auto block = w.Chip();
  CountingAnimator first, second;
  BlockAnimatorMediator none({});
  EXPECT_FALSE(none.HaveAnimations());
  EXPECT_FALSE(none.IsAnimating(*block));
  BlockAnimatorMediator mediator({&first, &second});
  EXPECT_FALSE(mediator.HaveAnimations());
  first.busy = block.get();
  // One busy animator is enough for a yes, although the second is still idle.
  EXPECT_TRUE(mediator.HaveAnimations());
  EXPECT_TRUE(mediator.IsAnimating(*block));
  EXPECT_EQ(second.asked, 0);  // the search stops at the first yes
  mediator.OnLevelLoadingStart();
  EXPECT_EQ(first.stops, 1);
  EXPECT_EQ(second.stops, 1);
  mediator.Dispose();
  EXPECT_EQ(second.stops, 2);
}

TEST(BlockAnimationClipProvider, TheLaterEntryOfAKindWinsAndMissingKindsAnswerNone) {
  BlockAnimationClipDatabaseAsset db;
  db._animations.push_back({EBlockAnimationType::ON_TAP, Clip("TapA", 0.1f)});
  db._animations.push_back({EBlockAnimationType::ON_TAP, Clip("TapB", 0.1f)});
  BlockAnimationClipProvider provider(db);
  ASSERT_NE(provider.GetClip(EBlockAnimationType::ON_TAP), nullptr);
  EXPECT_EQ(provider.GetClip(EBlockAnimationType::ON_TAP)->AnimationClip()->name, "TapB");
  EXPECT_EQ(provider.GetClip(EBlockAnimationType::ON_DESTROY), nullptr);
  // The second ON_TAP entry replaced the first instead of being added beside it, so one clip is
  // left.
  EXPECT_EQ(provider.Clips().size(), 1u);
}

}  // namespace
