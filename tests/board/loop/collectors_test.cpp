// Collectors: charged by hits, they step once the board has settled from the move: into
// an empty cell, swapping a block that allows it, or bumping any other; the step onto the
// path's last cell takes the collector and its path off the board.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/fibers.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/fakes/template_views.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_damage_info.h"
#include "board/model/explosion_data.h"
#include "board/model/goal_data_controller.h"
#include "board/objects/collector/collector_animation.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/collector/collector_mechanic.h"
#include "board/objects/collector/hole_model.h"
#include "board/objects/collector/presentation/collector_views.h"
#include "board/ports/core_audio.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/effects/announced_effects.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/anim/anim_templates.h"
#include "engine_test_support.h"
#include "spawning_test_support.h"

namespace {

using namespace board;

// Takes the place of the real damage door. It keeps the explosion hits that a bump deals and
// ignores the other kinds of damage, so no block loses health and a bumped box stays where it is.
class CollectorDamageDoor : public IBlockDamageController {
 public:
  void ActivationDamage(const std::shared_ptr<StartExplosionData>&, IBlockModel&) override {}
  void DealDestroy(IBlockModel*) override {}
  void DealDamage(IBlockModel*, std::int32_t) override {}
  void DealRainbowOrbDamage(IBlockModel*, std::int32_t, const std::shared_ptr<StartExplosionData>&) override {}
  void DealBombExplosionDamage(const std::shared_ptr<StartExplosionData>& explosion, const ExplosionWave& affected,
                               bool wave) override {
    // One entry for each block of the wave, all with the explosion's start cell. The block is kept
    // as a bare pointer, which the tests only compare.
    for (const auto& hit : affected) hits.push_back({hit.BlockModel.get(), explosion->StartPosition, wave});
  }
  void DealMatchDamage(const std::vector<IBlockModel*>&) override {}
  void WillBeDealMatchDamage(const std::vector<IBlockModel*>&) override {}
  bool IsLockDamage(const IBlockModel&) const override { return false; }

  // A hit on a collector, as the door reports it.
  void Hit(IBlockModel& block) {
    // Only the damaged module is filled in. Raising the event charges the collector without taking
    // health from it, so a test may hit the same collector as often as it likes.
    BlockDamageInfo info;
    info.DamagedModule = block.CurrentType();
    OnBlockDamage.Raise(block, info);
  }
  struct Hit_ {
    IBlockModel* block;
    Vector2Int start;
    bool wave;
  };
  std::vector<Hit_> hits;
};

using board::testing::RecordingAudio;

using board::testing::NoEffects;

// Timed callbacks run when the test advances the clock.
class ManualFibers : public app::IFiberManager {
 public:
  // The routine is dropped and never run; only the timed callbacks below work in this fake.
  engine::RoutineHandle StartFiber(engine::Routine) override { return {}; }
  void StopAllFibers() override { timers.clear(); }
  // The handles given out are empty, so a single timer can't be cancelled. Only StopAllFibers
  // removes waiting timers.
  void StopFiber(const engine::RoutineHandle&) override {}
  engine::RoutineHandle StartAfterTimeout(float timeout, std::function<void()> callback) override {
    // The due time is absolute, so a timer started from within a callback counts from the clock as
    // already advanced.
    timers.push_back({now + timeout, std::move(callback)});
    return {};
  }
  // Due at the present time, so it runs at the next Advance, however small the step.
  void StartOnNextFrame(std::function<void()> callback) override { timers.push_back({now, std::move(callback)}); }
  // The clock jumps by the whole step first, then the due callbacks run in the order they were
  // added, not by due time. The search starts over after each one, because a callback may add or
  // clear timers. One that keeps adding itself for the next frame would never let the loop end.
  void Advance(double dt) {
    now += dt;
    for (bool ran = true; ran;) {
      ran = false;
      // The small tolerance takes up the rounding of many summed steps of 0.02, so a timer of 0.7
      // s does not slip a frame.
      for (std::size_t i = 0; i < timers.size(); ++i)
        if (timers[i].first <= now + 1e-9) {
          // The callback is moved out and its entry erased before the call. Otherwise a timer
          // added by the callback could move the list under it, or the same entry could run twice.
          auto callback = std::move(timers[i].second);
          timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
          callback();
          ran = true;
          break;
        }
    }
  }
  double now = 0.0;
  std::vector<std::pair<double, std::function<void()>>> timers;
};

// Keeps what it is told and moves nothing by itself, so a test reads the triggers in the order the
// animations set them.
class FakeCollectorView : public ICollectorView {
 public:
  engine::Vec3 Position() const override { return position; }
  void SetPosition(engine::Vec3 p) override { position = p; }
  Vector2Int Direction() const override { return direction; }
  void SetDirection(Vector2Int d) override { direction = d; }
  void SetTrigger(const std::string& t) override { triggers.push_back(t); }
  bool IsDestroyed() const override { return destroyed; }
  void Destroy() override { destroyed = true; }
  engine::Vec3 position;
  // Facing left at the start is what makes a first step to the right begin with a turn.
  Vector2Int direction{-1, 0};
  std::vector<std::string> triggers;
  bool destroyed = false;
};

class FakeHoleViews : public IHoleViewController {
 public:
  struct View : IHoleView {
    // The accessor is const but the mechanic needs a view it can move. The cast is allowed because
    // the views live in a map of non-const entries.
    ICollectorView* CollectorView() const override { return const_cast<FakeCollectorView*>(&collector); }
    void HideSpot(std::int32_t index) override { hidden.push_back(index); }
    FakeCollectorView collector;
    std::vector<std::int32_t> hidden;
  };
  explicit FakeHoleViews(ILevelDataModel<IHoleModel>& paths) {
    // The view is made when the path is put and starts on the path's first cell, so a path needs
    // at least one cell. Entries are never removed, and a map keeps their addresses as more paths
    // come.
    _put = paths.OnPut.Subscribe([this](IHoleModel& path) {
      auto& view = views[&path];
      view.collector.position = {static_cast<float>(path.Segments()[0].x), static_cast<float>(path.Segments()[0].y),
                                 0.0f};
    });
  }
  IHoleView* GetHoleView(const IHoleModel& model) const override {
    auto it = views.find(&model);
    // A path that was never put has no view and gives null; looking it up does not create one.
    return it == views.end() ? nullptr : const_cast<View*>(&it->second);
  }
  std::map<const IHoleModel*, View> views;

 private:
  // Declared after the map, so it is destroyed first and no late event can reach a map that is
  // gone.
  engine::Subscription _put;
};

class CollectorsTest : public ::testing::Test {
 protected:
  // Rows of text, the top row first: R G B Y chips, X a box, . an empty cell.
  void Build(const std::vector<std::string>& rows, std::vector<std::vector<Vector2Int>> paths) {
    // The text board is made from the same rows; the boxes are added by the loop below.
    boardHolder = std::make_unique<engine_test::TextBoard>(rows);
    engine_test::TextBoard& board = *boardHolder;
    const auto height = static_cast<std::int32_t>(rows.size());
    // Text runs from the top down while y grows upwards, so y is height - 1 - row. With the rows
    // ".R" and "X.", the X is in row 1 of 2 and its box lands on {0, 0}.
    for (std::int32_t row = 0; row < height; ++row)
      for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows[row].size()); ++x)
        if (rows[row][x] == 'X')
          board.model.PutBlock(
              board.factory.CreateBlock(EBlockType::BOX, {x, height - 1 - row}, 1, EChipType::NONE, EBombType::NONE));
    // The mechanic exists before the builder puts the first path, so it is already there for the
    // events that this raises.
    mechanic = std::make_unique<CollectorMechanic>(board.model, paths_, door, view, view.Progress(), holeViews,
                                                   audio.announcements, fibers, facade, hold, context);
    // The null stands for the tutorial controller: these tests ask for no tutorial.
    HoleLevelModelBuilder builder(board.factory, paths_, nullptr);
    LevelData data;
    for (auto& p : paths) data.Of<CollectorLevelData>().Holes.push_back({std::move(p)});
    // The builder puts the paths itself but only returns the collectors' blocks, which have to be
    // put on the board here.
    for (const auto& block : builder.Build(data)) board.model.PutBlock(block);
    // The views come last, when chips, boxes and collectors are all in the model. Empty cells give
    // null and get no view.
    for (IBlockModel* block : board.model.IterateLevel())
      if (block != nullptr) view.AddView(*block, block->Position());
  }
  LevelModel& Model() { return boardHolder->model; }
  // The collector of the path at `path` in build order.
  IBlockModel* Collector(std::size_t path = 0) const {
    // Null for an index past the paths that were put, so a test can assert on it before going on.
    return path < order.size() ? order[path]->CollectorModel() : nullptr;
  }
  // The board settles from a move: the mechanic's next turn may step.
  void Settle() {
    // Running is set before free, so there is a change to free even when the context was free
    // already.
    context.SetStateMechanic(EStateMechanic::RunContext);
    context.SetStateMechanic(EStateMechanic::FreeContext);
  }
  // One fixed step of the mechanic, then `seconds` of frames and timers.
  void Run(double seconds = 0.0) {
    // The mechanic gets one turn before the frames, so Run() alone shows the model right after a
    // step, with no animation time passed. Run(1.3) adds 65 frames of 0.02 s. Each frame moves the
    // clock first, then the timers, then the move animation.
    mechanic->Execute();
    // The tolerance keeps summed rounding from adding one more frame at the end.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.02) {
      time.now += 0.02;
      fibers.Advance(0.02);
      move.CustomUpdate(0.02f);
    }
  }

  std::unique_ptr<engine_test::TextBoard> boardHolder;
  InteractionContext context;
  LevelDataModel<IHoleModel> paths_;
  std::vector<IHoleModel*> order;
  // Subscribed while the fixture is built, before any path exists, so order lists every path in
  // the order it was put. Its initialiser needs paths_, and the handler needs order, so both are
  // declared above it.
  engine::Subscription onPut = paths_.OnPut.Subscribe([this](IHoleModel& p) { order.push_back(&p); });
  CollectorDamageDoor door;
  engine_test::FakeDamageHold hold;
  board::testing::FakeLevelView view;
  FakeHoleViews holeViews{paths_};
  RecordingAudio audio;
  NoEffects effects;
  // Passes the effects that the mechanic announces on to effects, where the tests count the
  // requests.
  AnnouncedEffectsHandler shownEffects{audio.announcements, effects, view};
  ManualFibers fibers;
  spawning_test::SettableTime time;
  // The animations from here on are the real ones, driven by the fake clock and timers, so the
  // durations in the tests are those of the code.
  CollectorAnimatorController animator;
  CollectorMoveAnimation move{animator, audio.announcements, view.Progress(), time};
  CollectorFailMoveAnimation fail{animator, fibers, audio.announcements};
  CollectorAnimationFacade facade{move, fail, animator};
  // Declared last, so it is destroyed first, while the board, doors and animations it was given
  // still exist.
  std::unique_ptr<CollectorMechanic> mechanic;
};

TEST_F(CollectorsTest, AHitDuringTheCascadeStepsOnceTheBoardSettlesAndTheCellsStayLockedTillTheStepEnds) {
  Build({"..."}, {{{0, 0}, {1, 0}, {2, 0}}});
  IBlockModel* collector = Collector();
  ASSERT_NE(collector, nullptr);
  // The move is still running when the hit comes, so the hit may only add a charge.
  context.SetStateMechanic(EStateMechanic::RunContext);
  door.Hit(*collector);
  Run();
  EXPECT_EQ(collector->Position(), (Vector2Int{0, 0}));  // the cascade runs: no step yet
  EXPECT_EQ(mechanic->Charges(*order[0]), 1);

  // No second hit is needed: the kept charge is enough for the step once the context is free.
  Settle();
  Run();
  // The model moves at once; both cells stay locked for the animation.
  EXPECT_EQ(collector->Position(), (Vector2Int{1, 0}));
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Lock);
  EXPECT_EQ(context.GetFrameState({1, 0}), EModelState::Lock);
  EXPECT_TRUE(mechanic->IsWorkContext());
  // The hidden spot is named by its index on the path: stepping from cell 0 to cell 1 hides spot
  // 1.
  EXPECT_EQ(holeViews.views[order[0]].hidden, std::vector<std::int32_t>{1});
  // Facing left, it first turns right (0.7 s), then steps (0.7 s).
  Run(1.3);
  // 1.3 s is short of the 1.4 s for turn and step, so the cell must still be locked. The 0.2 s
  // that follow take the time to 1.5 s, past the end.
  EXPECT_EQ(context.GetFrameState({1, 0}), EModelState::Lock);
  Run(0.2);
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Free);
  EXPECT_EQ(context.GetFrameState({1, 0}), EModelState::Free);
  EXPECT_EQ(mechanic->Charges(*order[0]), 0);
  const auto& collectorView = holeViews.views[order[0]].collector;
  EXPECT_EQ(collectorView.position, (engine::Vec3{1, 0, 0}));
  EXPECT_EQ(collectorView.triggers, (std::vector<std::string>{"Activate", "TurnRight", "Light"}));
}

TEST_F(CollectorsTest, AStepsEndIsReportedWhileItsAnimationIsStillListed) {
  Build({"..."}, {{{0, 0}, {1, 0}, {2, 0}}});
  IBlockModel* collector = Collector();
  ASSERT_NE(collector, nullptr);
  bool listedAtEnd = false;
  int ends = 0;
  // The animation is started directly, without the mechanic. No hit was made, so the turn that Run
  // gives the mechanic starts no step of its own.
  move.Animate(*collector, holeViews.views[order[0]].collector, {1, 0, 0}, nullptr, [&] {
    ++ends;
    // Asked from inside the end callback: whoever listens there must still find the animation
    // listed, and it may leave the list only afterwards.
    listedAtEnd = move.IsAnimating(*collector);
  });
  Run(2.0);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(listedAtEnd);
  EXPECT_FALSE(move.HaveAnimations());
}

TEST_F(CollectorsTest, ThreeHitsStepThreeTimesOneStepPerPassAndTheLastStepFinishes) {
  Build({"...."}, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}});
  IBlockModel* collector = Collector();
  int finished = 0;
  IBlockModel* finishedCollector = nullptr;
  // The position is checked inside the handler because the collector is off the board when the
  // event is over. If the event never came, that check would not run, which is why finished is
  // counted as well.
  auto sub = mechanic->OnCollectorDestroy.Subscribe([&](IBlockModel& c) {
    ++finished;
    finishedCollector = &c;
    EXPECT_EQ(c.Position(), (Vector2Int{3, 0}));  // still on its last cell
  });
  // All three charges are stored before the board settles, so they have to be spent over several
  // passes.
  for (int i = 0; i < 3; ++i) door.Hit(*collector);
  Settle();
  // Run() makes the step and Run(1.4) lets it play out. The second call gives the mechanic another
  // turn during the animation; had that turn stepped too, the next position would be one cell too
  // far.
  for (int step = 1; step <= 3; ++step) {
    Run();
    EXPECT_EQ(collector->Position(), (Vector2Int{step, 0})) << "step " << step;
    Run(1.4);
  }
  EXPECT_EQ(finished, 1);
  // Only the address is compared, so the block itself is not read after it has left the board.
  EXPECT_EQ(finishedCollector, collector);
  EXPECT_TRUE(paths_.AllData().empty());
  EXPECT_EQ(Model().GetBlockOrDefault({3, 0}), nullptr);
  EXPECT_EQ(effects.asked.size(), 4u);  // one effect per path cell
  const std::vector<ECoreAudio> finish = {ECoreAudio::COLLECTOR_MOVE_CHARGE, ECoreAudio::COLLECTOR_DISAPPEAR,
                                          ECoreAudio::COLLECTOR_CARPET_DISAPPEAR};
  // Guards the end() - 3 below, which needs at least three sounds. Only the last three are
  // compared, so sounds of the earlier steps don't matter.
  ASSERT_GE(audio.played.size(), 3u);
  EXPECT_TRUE(std::equal(finish.begin(), finish.end(), audio.played.end() - 3));
  EXPECT_FALSE(mechanic->IsWorkContext() && mechanic->Charges(*order[0]) > 0);
}

TEST_F(CollectorsTest, ASwappableBlockTakesTheCollectorsOldCellAndAnyOtherIsBumpedAndHit) {
  // The top row is y = 1: the collector starts on {0, 1}, the red chip is to its right on {1, 1},
  // {1, 0} is empty, and the box on {0, 0} is the last cell. The path thus meets a swap, a free
  // cell and a bump in turn.
  Build({".R", "X."}, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}});
  IBlockModel* collector = Collector();
  IBlockModel* red = Model().GetBlockOrDefault({1, 1});
  IBlockModel* box = Model().GetBlockOrDefault({0, 0});
  door.Hit(*collector);
  Settle();
  // Only the model has changed after this turn: the two blocks have traded cells, while their
  // views get there during the frames that follow.
  Run();
  EXPECT_EQ(collector->Position(), (Vector2Int{1, 1}));
  EXPECT_EQ(red->Position(), (Vector2Int{0, 1}));
  Run(1.4);
  EXPECT_EQ(view.View(*red)->Position(), (engine::Vec3{0, 1, 0}));  // slid into the old cell
  EXPECT_EQ(view.View(*collector)->Position(), (engine::Vec3{1, 1, 0}));

  // Down into the empty cell, then the box blocks the last step.
  door.Hit(*collector);
  // No new Settle is needed, as the context has stayed free since the first one.
  Run();
  Run(1.4);
  ASSERT_EQ(collector->Position(), (Vector2Int{1, 0}));
  door.Hit(*collector);
  Run();
  // The bump locks both cells as a step does, although the collector does not change its cell.
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Lock);
  EXPECT_EQ(context.GetFrameState({1, 0}), EModelState::Lock);
  EXPECT_TRUE(door.hits.empty());
  // The hit must come at the end of the bump, 0.7 + 0.5 = 1.2 s after its start: there is none at
  // 1.1 s, and one at 1.22 s.
  Run(1.1);
  EXPECT_TRUE(door.hits.empty());
  Run(0.12);  // a turn to the left (0.7 s) and the bump (0.5 s)
  ASSERT_EQ(door.hits.size(), 1u);
  EXPECT_EQ(door.hits[0].block, box);
  // The explosion starts on the box's own cell, not on the collector's.
  EXPECT_EQ(door.hits[0].start, (Vector2Int{0, 0}));
  EXPECT_TRUE(door.hits[0].wave);
  // The path's last cell was not entered, so the collector stays on the board with its path.
  EXPECT_EQ(collector->Position(), (Vector2Int{1, 0}));
  EXPECT_EQ(context.GetFrameState({0, 0}), EModelState::Free);
  EXPECT_EQ(context.GetFrameState({1, 0}), EModelState::Free);
  EXPECT_EQ(mechanic->Charges(*order[0]), 0);  // the bump spent the charge
}

TEST_F(CollectorsTest, ALockedOrHeldNextCellKeepsTheChargeUntilItIsFreed) {
  Build({".R."}, {{{0, 0}, {1, 0}, {2, 0}}});
  IBlockModel* collector = Collector();
  IBlockModel* red = Model().GetBlockOrDefault({1, 0});
  door.Hit(*collector);
  Settle();
  // The lock is set after the board has settled, so the locked cell alone holds the step back.
  context.SetFrameState({1, 0}, EModelState::Lock, nullptr);
  Run();
  EXPECT_EQ(collector->Position(), (Vector2Int{0, 0}));
  // A step that can't begin must not cost the charge, or the hit would be lost.
  EXPECT_EQ(mechanic->Charges(*order[0]), 1);
  context.SetFrameState({1, 0}, EModelState::Free, nullptr);
  hold.held.insert(red);  // freed, but the block is under damage
  Run();
  EXPECT_EQ(collector->Position(), (Vector2Int{0, 0}));
  // Both lines are needed: the set is what answers whether a block is held, and clearing it tells
  // nobody. The event raised next announces the release.
  hold.held.clear();
  hold.OnRemoveBlockStateDamage.Raise(*red);
  Run();
  EXPECT_EQ(collector->Position(), (Vector2Int{1, 0}));
}

TEST_F(CollectorsTest, TwoCollectorsHitInOneMoveStepInOnePassAndALoadForgetsEveryCharge) {
  Build({"...", "..."}, {{{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}});
  // Hit in the reverse of build order, and both still step in the same turn of the mechanic.
  door.Hit(*Collector(1));
  door.Hit(*Collector(0));
  Settle();
  Run();
  EXPECT_EQ(Collector(0)->Position(), (Vector2Int{1, 0}));
  EXPECT_EQ(Collector(1)->Position(), (Vector2Int{1, 1}));
  Run(1.4);
  door.Hit(*Collector(0));
  // The hit just before leaves a charge that has had no turn yet, and the load must drop it.
  mechanic->OnLevelLoadingStart();
  EXPECT_FALSE(mechanic->IsWorkContext());
  EXPECT_EQ(mechanic->Charges(*order[0]), 0);
  // A hit on a block that is no path's collector charges nothing.
  auto stray = boardHolder->factory.CreateBlock(EBlockType::COLLECTOR, {2, 0}, kCollectorHealth, EChipType::NONE,
                                                EBombType::NONE);
  // It has the collector's type but belongs to no path, so a mechanic that went by the type alone
  // would charge it.
  Model().PutBlock(stray);
  door.Hit(*stray);
  EXPECT_FALSE(mechanic->IsWorkContext());
}

TEST_F(CollectorsTest, APathOfOneCellNeverSteps) {
  // The collector already stands on the only cell, so there is no next cell to step to and the hit
  // must leave no work behind.
  Build({".."}, {{{0, 0}}});
  door.Hit(*Collector());
  Settle();
  Run();
  EXPECT_EQ(Collector()->Position(), (Vector2Int{0, 0}));
  EXPECT_FALSE(mechanic->IsWorkContext());
}

TEST(HoleLevelModelBuilderTest, OneCollectorPerPathInOrderEachPutAsItIsMadeAndOneTutorialRequest) {
  struct Tutorials : ISoftTutorialDataController {
    void SetTutorialMechanica(EMechanicaType m) override { asked.push_back(m); }
    std::vector<EMechanicaType> asked;
  } tutorials;
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  LevelDataModel<IHoleModel> paths;
  HoleLevelModelBuilder builder(factory, paths, &tutorials);
  std::vector<std::size_t> blocksWhenPut;
  std::vector<Vector2Int> firstCells;
  // Reads the first cell while the event runs, so a path must have its cells before it is put.
  auto sub = paths.OnPut.Subscribe([&](IHoleModel& p) { firstCells.push_back(p.Segments()[0]); });
  LevelData data;
  data.Of<CollectorLevelData>().Holes = {{{{2, 0}, {2, 1}}}, {{{0, 3}, {0, 2}, {0, 1}}}};
  const auto blocks = builder.Build(data);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]->Position(), (Vector2Int{2, 0}));
  EXPECT_EQ(blocks[1]->Position(), (Vector2Int{0, 3}));
  EXPECT_EQ(blocks[0]->CurrentType(), EBlockType::COLLECTOR);
  EXPECT_EQ(blocks[0]->ModuleHealth(), kCollectorHealth);
  EXPECT_EQ(firstCells, (std::vector<Vector2Int>{{2, 0}, {0, 3}}));
  EXPECT_EQ(tutorials.asked, std::vector<EMechanicaType>{EMechanicaType::Hole});
  // A level without paths makes no blocks and asks for no tutorial: the count below is still the 1
  // of the first build.
  EXPECT_TRUE(builder.Build(LevelData{}).empty());
  EXPECT_EQ(tutorials.asked.size(), 1u);

  int destroyed = 0;
  auto model = std::make_shared<HoleModel>(std::vector<Vector2Int>{{0, 0}});
  auto s = model->OnDestroy.Subscribe([&destroyed](IHoleModel&) { ++destroyed; });
  // The second call must be silent, or listeners would take the same path down twice.
  model->Destroy();
  model->Destroy();
  EXPECT_EQ(destroyed, 1);
}

// Tiles named by variant ("tile_3"), answered at once; the kinds asked for are kept.
struct KindTiles : ITilemapTileProvider {
  void GetTile(ETilemapTileType type, std::int32_t variant,
               const std::function<void(const TileAsset*)>& callback) override {
    kinds.insert(type);
    // The callback gets a pointer to this local, good only during the call, so a receiver has to
    // copy the tile.
    const TileAsset tile = "tile_" + std::to_string(variant);
    callback(&tile);
  }
  std::set<ETilemapTileType> kinds;
};

// Everything needed to draw paths. The level comes first because the factory and the tile layers
// are made in its scene, and the controller last because it takes the others. The components are
// registered before any path is put.
struct PathViews {
  PathViews() {
    engine::RegisterAnimComponents(factory.Library());
    RegisterCollectorViewComponents(factory.Library());
  }
  board::testing::FakeLevelView level;
  board::testing::TemplateViews factory{level.ViewRoot().GetScene()};
  LevelDataModel<IHoleModel> paths;
  board::testing::RecordingAnimatedLayers layers;
  presentation_test::CodeLayers tileLayers{level.ViewRoot().GetScene()};
  KindTiles tiles;
  // The three template names are given in the order finish, collector, spot.
  HoleViewController controller{
      paths,  factory, tiles, tileLayers, {"board/collector_finish", "board/collector", "board/collector_spot"},
      &layers};
};

TEST(CollectorViews, APathIsDrawnWhenPutFromTheBoardTemplatesAndGoesWithItsPath) {
  PathViews v;
  // The controller has its level before the path is put, since the view is drawn by the put
  // itself.
  v.controller.InitView(v.level);
  auto path = std::make_shared<HoleModel>(std::vector<Vector2Int>{{0, 0}, {1, 0}, {1, 1}});
  v.paths.Put(path);
  IHoleView* hole = v.controller.GetHoleView(*path);
  ASSERT_NE(hole, nullptr);
  ASSERT_NE(hole->CollectorView(), nullptr);
  EXPECT_EQ(hole->CollectorView()->Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(hole->CollectorView()->Direction(), (Vector2Int{-1, 0}));
  engine::GameObject* root = v.level.ViewRoot().Find("_Hole");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ChildCount(), 4u);     // the track, one spot, the finish and the collector
  EXPECT_EQ(v.layers.views.size(), 3u);  // the spot, the finish and the collector follow the field
  EXPECT_EQ(v.tileLayers.animated, 1) << "the track is one layer that follows the field too";
  EXPECT_EQ(v.tiles.kinds, (std::set<ETilemapTileType>{ETilemapTileType::Hole}));
  // The test still owns the path, so it can be used to ask for its view after Destroy.
  path->Destroy();
  EXPECT_EQ(v.controller.GetHoleView(*path), nullptr);
  EXPECT_TRUE(root->IsDestroying());
  v.controller.Dispose();
}

// The markers come from the view's designer fields, whatever templates they name.
TEST(CollectorViews, TheMarkersAreMadeFromTheTemplatesTheDesignerFieldsName) {
  PathViews v;
  v.controller.Dispose();  // only the swapped controller draws
  // The first and the third name have changed places against the fixture's controller.
  HoleViewController swapped{
      v.paths,  v.factory, v.tiles, v.tileLayers, {"board/collector_spot", "board/collector", "board/collector_finish"},
      &v.layers};
  swapped.InitView(v.level);
  // Four cells: the first carries the collector, the two in the middle a spot each, and the last
  // the finish.
  auto path = std::make_shared<HoleModel>(std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  v.paths.Put(path);
  engine::GameObject* root = v.level.ViewRoot().Find("_Hole");
  ASSERT_NE(root, nullptr);
  std::map<std::string, int> made;
  // The children are counted by the name of their object, which tells which template each one came
  // from.
  for (std::size_t i = 0; i < root->ChildCount(); ++i) ++made[root->Child(i)->Name()];
  // Two inner cells get the "spot" field's template, the last cell the "finish" field's.
  EXPECT_EQ(made["CollectorFinish"], 2);
  EXPECT_EQ(made["CollectorSpot"], 1);
  EXPECT_EQ(made["Collector"], 1);
  swapped.Dispose();
}

TEST(CollectorViews, TheTrackIsDrawnByCornersAndItsInnerSpotsHideAsTheCollectorPasses) {
  PathViews v;
  v.controller.InitView(v.level);
  auto path = std::make_shared<HoleModel>(std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}});
  v.paths.Put(path);
  // The background, the spot count and the colour belong to the concrete view, not to the
  // interface that the controller returns.
  auto* hole = dynamic_cast<HoleView*>(v.controller.GetHoleView(*path));
  ASSERT_NE(hole, nullptr);
  ASSERT_NE(hole->Background(), nullptr);
  // Each corner's variant is its mask - 1: 1 cell left above, 2 right above, 4 left
  // below, 8 right below.
  const std::map<Vector2Int, std::int32_t> corners = {{{0, 0}, 1}, {{1, 0}, 2},  {{2, 0}, 2},  {{3, 0}, 0},
                                                      {{0, 1}, 7}, {{1, 1}, 11}, {{2, 1}, 11}, {{3, 1}, 3}};
  // Corner {x, y} is the lower left corner of cell {x, y}. At {1, 1} the cells {0, 0} and {1, 0}
  // lie left below and right below: 4 + 8 = 12, so variant 11. At {3, 0} only {2, 0} lies left
  // above: mask 1, variant 0.
  EXPECT_EQ(hole->Background()->TileMap(), corners);
  engine::TileLayer& layer = presentation_test::Tiles(*hole->Background()->Layer());
  EXPECT_EQ(layer.SpriteAt({1, 1}), "tile_11");
  // Three cells in a row touch 4 x 2 = 8 corners, one tile for each.
  EXPECT_EQ(layer.TileCount(), 8u);

  hole->SetBackgroundColor(engine::Color{10, 20, 30, 255});
  EXPECT_EQ(hole->Background()->Layer()->Color(), (engine::Color{10, 20, 30, 255}));

  // Of the three cells only the middle one has a spot, as the collector starts on the first and
  // the last has the finish.
  ASSERT_EQ(hole->SpotCount(), 1u);
  engine::GameObject* root = v.level.ViewRoot().Find("_Hole");
  engine::GameObject* spot = root->Find("CollectorSpot");
  ASSERT_NE(spot, nullptr);
  // The index counts path cells, not spots, so 2 is the last cell here and the call must pass
  // without harm; index 1 is the one that plays the clip.
  hole->HideSpot(2);  // the finish has no spot
  hole->HideSpot(1);
  EXPECT_TRUE(spot->GetComponent<engine::ClipPlayer>()->IsPlaying("Hide"));
  path->Destroy();
}

}  // namespace
