// Items in boxes, chocolate ducks and coconuts on the board: an item whose box is gone is
// held a moment and then collected by its last hit; the end of a level collects every
// item in release at once and lets its cell go; ducks and coconuts are built with the health of their record,
// and the duck pools make nothing in advance on a level that can have no duck; each hit on
// a coconut replays its marks (twice for a hammer on its own cell) until no goal needs
// marks, then every coconut hides them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/pools.h"
#include "board/model/explosion_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_controller.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "objects_test_support.h"

namespace {

using namespace objects_test;

constexpr Vector2Int kItem{1, 1};

// The item's cell is passed to `ChipBoard` to be kept free of a chip. The item and its box are
// then laid in that same cell, the box as the cover that takes the first `boxHealth` points.
LevelData ItemBoard(std::int32_t boxHealth) {
  LevelData data = ChipBoard(3, 3, {kItem});
  data.Of<ItemInBoxLevelData>().ItemInBox = {kItem};
  data.Of<BoxWithItemLevelData>().BoxWithItem = {{kItem, boxHealth}};
  return data;
}

class BoxedObjects : public ObjectScope {
 protected:
  // The controller is bound among other animators, so it is found by its type. Throwing when it is
  // absent stops the test before a missing object is used.
  IBlockAnimator& Releases() {
    for (IBlockAnimator* a : scope.ResolveAll<IBlockAnimator>())
      if (dynamic_cast<ItemInBoxController*>(a)) return *a;
    throw std::logic_error("no item-in-box controller");
  }
  // The hits an item took that reached its own layer.
  int ItemHits() const { return itemHits; }
  // The base set-up runs first, before the damage controller is asked for.
  void SetUp() override {
    ObjectScope::SetUp();
    // Each damage event names the module that was hit. Points taken by the box carry another type
    // and are not counted here.
    _hits = Damage().OnBlockDamage.Subscribe([this](IBlockModel&, const BlockDamageInfo& info) {
      if (info.DamagedModule == EBlockType::ITEM_IN_BOX) ++itemHits;
    });
  }
  int itemHits = 0;
  // Kept as a member so that it lasts the whole test. It is declared after the counter its handler
  // writes, so it is destroyed before it.
  engine::Subscription _hits;
};

TEST_F(BoxedObjects, AnItemIsReleasedOnlyWhenItsLastCoverIsGoneAndCollectedAMomentLater) {
  // Box health 2 means the first hit only cracks the box and the second one bares the item.
  Load(ItemBoard(2));
  IBlockModel* item = At(kItem);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->CurrentType(), EBlockType::BOX_WITH_ITEM);

  Damage().DealDamage(item, 1);
  EXPECT_FALSE(Releases().HaveAnimations()) << "the box still stands";
  EXPECT_EQ(Context().GetFrameState(kItem), EModelState::Free);

  // The box goes and the item becomes the current module of the same model, so `item` stays valid.
  // The release and the lock begin within this call, since no frame is stepped before they are
  // checked.
  Damage().DealDamage(item, 1);
  EXPECT_EQ(item->CurrentType(), EBlockType::ITEM_IN_BOX);
  EXPECT_TRUE(Releases().IsAnimating(*item));
  EXPECT_EQ(Context().GetFrameState(kItem), EModelState::Lock) << "held while it shows off";

  // The last point is dealt while the release still counts it, and it ends after.
  std::vector<bool> releasingAtHit;
  // Notes at the moment of the hit whether the controller still lists the item as in release.
  // Looking after the hit could not show the order of the two.
  auto hit = Damage().OnBlockDamage.Subscribe([&](IBlockModel& block, const BlockDamageInfo& info) {
    if (info.DamagedModule == EBlockType::ITEM_IN_BOX) releasingAtHit.push_back(Releases().IsAnimating(block));
  });
  // The wait comes from the content settings, so the test follows a change of that value.
  const float hold = board_test::ContentBlocks().settings._targetAfterMarmaladeTime;
  // Stopping 0.1 s short of the hold shows that the item is not taken early and that the board is
  // not yet at rest.
  Run(hold - 0.1f);
  EXPECT_NE(At(kItem), nullptr);
  EXPECT_NE(Context().StateMechanic(), EStateMechanic::Not) << "the board waits for the item";
  Settle();
  EXPECT_EQ(At(kItem), nullptr);
  EXPECT_EQ(ItemHits(), 1) << "its last point, through the damage door";
  // A single `true` says two things: there was one hit, and the release had not yet ended when it
  // landed.
  EXPECT_EQ(releasingAtHit, std::vector<bool>{true});
  EXPECT_FALSE(Releases().HaveAnimations());
}

TEST_F(BoxedObjects, TheEndOfALevelCollectsEveryItemInReleaseAtOnce) {
  LevelData data = ChipBoard(4, 1, {{0, 0}, {3, 0}});
  data.Of<ItemInBoxLevelData>().ItemInBox = {{0, 0}, {3, 0}};
  // With a box health of 1, one hit on each cell starts both releases.
  data.Of<BoxWithItemLevelData>().BoxWithItem = {{{0, 0}, 1}, {{3, 0}, 1}};
  Load(data);
  Damage().DealDamage(At({0, 0}), 1);
  Damage().DealDamage(At({3, 0}), 1);
  ASSERT_TRUE(Releases().HaveAnimations());
  // No frame is stepped between this call and the checks, so both items must be dealt their last
  // point and both cells freed inside it.
  Releases().StopAllAnimations();
  EXPECT_EQ(At({0, 0}), nullptr);
  EXPECT_EQ(At({3, 0}), nullptr);
  EXPECT_EQ(ItemHits(), 2);
  EXPECT_EQ(Context().GetFrameState({0, 0}), EModelState::Free) << "nothing is left to hold the cell for";
  Settle();  // the pending timers find nothing left to do
  // The timers begun with the releases have run out by now. A count of 3 or 4 would mean one of
  // them hit an item a second time.
  EXPECT_EQ(ItemHits(), 2);
}

TEST_F(BoxedObjects, AnItemHitDuringItsReleaseGoesOnceAndItsTimerOnlyFreesTheCell) {
  Load(ItemBoard(1));
  // The first hit breaks the box and starts the release. The second lands on the item itself and
  // removes it at once, without waiting for the hold.
  Damage().DealDamage(At(kItem), 1);
  Damage().DealDamage(At(kItem), 1);
  EXPECT_EQ(At(kItem), nullptr);
  Settle();
  // The item's timer still fires after the item has gone. It must not deal another point, only
  // unlock the cell.
  EXPECT_EQ(ItemHits(), 1);
  EXPECT_EQ(Context().GetFrameState(kItem), EModelState::Free);
}

TEST(ChocolateDuckModelBuilder, BuildsTheNutRecordsAndEmptiesItsPoolsOnlyWhenNoDuckCanCome) {
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  struct Case {
    const char* name;
    std::vector<HpBlockData> ducks;
    bool generatorSpawnsDucks;
    // Both pools start at 4, so 4 means they were left alone and 0 that they were emptied.
    std::int32_t poolAfter;
  };
  const Case cases[] = {
      {"no duck at all", {}, false, 0},
      {"a generator may spawn one", {}, true, 4},
      {"ducks in the file", {{{2, 3}, 3}, {{0, 1}, 1}}, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New pools for each case, because the builder changes their counts.
    app::PoolConfig views(4), effects(4);
    ChocolateDuckModelBuilder builder(factory, {&views, &effects});
    LevelData data = spawning_test::Board(4, 4);
    data.Of<ChocolateDuckLevelData>().Nut = c.ducks;
    // This generator makes red chips only. Its presence in each case shows that a generator as
    // such does not keep the duck pools filled.
    data.Generators = {{{{{}, EBlockType::CHIP, EChipType::RED}}, {}}};
    if (c.generatorSpawnsDucks) data.Generators.push_back({{{{}, EBlockType::CHOCOLATEDUCK}}, {}});
    const BlockList built = builder.Build(data);
    EXPECT_EQ(views.Count(), c.poolAfter);
    EXPECT_EQ(effects.Count(), c.poolAfter);
    // An assert, because the loop below uses the index of a built block to read the record it came
    // from.
    ASSERT_EQ(built.size(), c.ducks.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      EXPECT_EQ(built[i]->CurrentType(), EBlockType::CHOCOLATEDUCK);
      EXPECT_EQ(built[i]->Position(), c.ducks[i].Position);
      EXPECT_EQ(built[i]->ModuleHealth(), c.ducks[i].Hp);
      EXPECT_EQ(built[i]->Chip(), EChipType::NONE);
    }
  }
}

// Counts what the controller asks of a coconut's marks, frame by frame.
class CountingCocosView : public CocosView {
 public:
  // Notes the frame and then calls the base, so the real view still does its work.
  void PlayShowMarkAnimation() override {
    shown.push_back(frame);
    CocosView::PlayShowMarkAnimation();
  }
  void PlayHideMarkAnimation() override {
    ++hidden;
    CocosView::PlayHideMarkAnimation();
  }
  std::vector<std::uint64_t> shown;
  int hidden = 0;
  // Moved on by `Frames()`, not by the view itself. Something shown during the hit is therefore
  // noted as frame 0.
  std::uint64_t frame = 0;
};

engine::Prefab CocosPrefab() {
  return engine::Prefab::FromSetup("cocos", [](engine::GameObject& root) {
    root.AddComponent<engine::SortingGroup>();
    root.AddComponent<engine::ClipPlayer>();
    // The name must match the path given to the view below, which finds its sprite renderer by it.
    root.CreateChild("ViewRoot").AddComponent<engine::SpriteRenderer>("cocos");
    auto& view = root.AddComponent<PoolableBlockView>();
    PoolableBlockView::Paths paths;
    paths.spriteRenderers = {"ViewRoot"};
    view.SetPaths(paths);
    // Added as the counting type, so `LoadCoconuts` can fetch it while the controller's calls
    // reach it through the overrides.
    root.AddComponent<CountingCocosView>();
  });
}

class Coconuts : public ObjectScope {
 protected:
  // A coconut at each cell, each with a view the controller knows.
  std::vector<CountingCocosView*> LoadCoconuts(std::vector<Vector2Int> cells) {
    LevelData data = ChipBoard(5, 5, cells);
    for (auto c : cells) data.Of<CocosLevelData>().Cocoses.push_back({c, 3});
    Load(data);
    std::vector<CountingCocosView*> views;
    for (auto c : cells) {
      IBlockModel& block = *At(c);
      EXPECT_EQ(block.CurrentType(), EBlockType::COCOS);
      EXPECT_EQ(block.ModuleHealth(), 3);
      PoolableBlockView& v = world.Bound(prefab, block, block.Current());
      // Raised by hand, because the views are made here and not by the board. This is how the
      // controller comes to know them.
      view.OnBlockViewAdd.Raise(block, v);
      // Stored in the order of `cells`, so `views[i]` belongs to `cells[i]`.
      views.push_back(v.Object().GetComponent<CountingCocosView>());
    }
    return views;
  }
  // The default origin lies off the board, so a plain hit cannot be taken for a hammer on its own
  // cell.
  void Hit(Vector2Int cell, EToolType tool = EToolType::NONE, Vector2Int from = {-1, -1}) {
    auto explosion = std::make_shared<StartExplosionData>(from, nullptr, tool);
    Damage().DealBombExplosionDamage(explosion, {BlockExplosionData{from, cell, At(cell)->shared_from_this(), {}}},
                                     false);
  }
  void Frames(int n, std::vector<CountingCocosView*>& views) {
    for (int i = 0; i < n; ++i) {
      // The number goes up before the step, so whatever the first step causes is noted as frame 1.
      for (auto* v : views) v->frame++;
      Step();
    }
  }
  engine::Prefab prefab = CocosPrefab();
};

TEST_F(Coconuts, AHammerOnItsOwnCellShowsTheMarksTwiceOnTwoFramesAndOnceElsewhere) {
  goals.open[EGoalType::CocosMark] = 10;
  auto views = LoadCoconuts({{1, 1}, {3, 3}});
  Hit({1, 1}, EToolType::HAMMER, {1, 1});
  Frames(3, views);
  // The first showing comes inside the hit, at frame 0, and the second in the next step, at frame
  // 1. The two further frames would expose a third.
  EXPECT_EQ(views[0]->shown, (std::vector<std::uint64_t>{0, 1}));
  views[0]->shown.clear();
  // The hammer's origin is {1, 1} while the coconut hit stands at {3, 3}, so the marks are not
  // repeated.
  Hit({3, 3}, EToolType::HAMMER, {1, 1});
  Frames(3, views);
  EXPECT_EQ(views[1]->shown.size(), 1u) << "a hammer aimed elsewhere";
  EXPECT_TRUE(views[0]->shown.empty());
}

TEST_F(Coconuts, WithoutAGoalThatNeedsMarksTheFirstHitHidesEveryCoconutsMarksForGood) {
  // No goal is opened before the first hit, and that is the state that makes the marks hide.
  auto views = LoadCoconuts({{1, 1}, {3, 3}});
  Hit({1, 1});
  Frames(2, views);
  for (auto* v : views) {
    EXPECT_TRUE(v->shown.empty());
    // Only the first coconut was hit, yet both views were told to hide, and each of them once.
    EXPECT_EQ(v->hidden, 1);
  }
  // Opening a goal now must not bring the marks back: the first hit has settled it for the level.
  goals.open[EGoalType::CocosMark] = 5;  // later hits show nothing all the same
  Hit({3, 3});
  Frames(2, views);
  EXPECT_TRUE(views[1]->shown.empty());
  EXPECT_TRUE(scope.Resolve<CocosViewController>().IsCompletedFlyMarks());
}

}  // namespace

namespace {

using namespace objects_test;

// What reaches each object, by the game's own damage rules: a match beside it, a match it
// is part of, a blast, and the hammer's blast.
TEST_F(BoxedObjects, EachObjectTakesTheHitsItsRulesAllow) {
  enum class Cause { Beside, Matched, Blast, Hammer };
  struct Case {
    const char* name;
    // A plain function pointer, which is enough because the lambdas below capture nothing.
    void (*lay)(LevelData&);
    Cause cause;
    std::int32_t totalHealthAfter;  // -1: destroyed
  };
  // Static, so those lambdas can name it without a capture.
  static constexpr Vector2Int at{1, 1};
  const Case cases[] = {
      {"ice bomb, match beside",
       [](LevelData& d) {
         d.Of<IceBombLevelData>().IceBombs = {{at, EChipType::RED, 5, 1, false}};
       },
       Cause::Beside, 1},
      {"ice bomb, matched",
       [](LevelData& d) {
         d.Of<IceBombLevelData>().IceBombs = {{at, EChipType::RED, 5, 1, false}};
       },
       Cause::Matched, -1},
      {"ice bomb, blast",
       [](LevelData& d) {
         d.Of<IceBombLevelData>().IceBombs = {{at, EChipType::RED, 5, 1, false}};
       },
       Cause::Blast, -1},
      {"boxed item, match beside",
       [](LevelData& d) {
         d.Of<ItemInBoxLevelData>().ItemInBox = {at};
         // The total adds the item's own 1 to the box's 2, so one hit takes it from 3 to 2.
         d.Of<BoxWithItemLevelData>().BoxWithItem = {{at, 2}};
       },
       Cause::Beside, 2},
      {"boxed item, blast",
       [](LevelData& d) {
         d.Of<ItemInBoxLevelData>().ItemInBox = {at};
         d.Of<BoxWithItemLevelData>().BoxWithItem = {{at, 2}};
       },
       Cause::Blast, 2},
      {"bare item, match beside", [](LevelData& d) { d.Of<ItemInBoxLevelData>().ItemInBox = {at}; }, Cause::Beside, 1},
      {"duck, match beside",
       [](LevelData& d) {
         d.Of<ChocolateDuckLevelData>().Nut = {{at, 3}};
       },
       Cause::Beside, 2},
      {"duck, blast",
       [](LevelData& d) {
         d.Of<ChocolateDuckLevelData>().Nut = {{at, 1}};
       },
       Cause::Blast, -1},
      {"coconut, match beside",
       [](LevelData& d) {
         d.Of<CocosLevelData>().Cocoses = {{at, 3}};
       },
       Cause::Beside, 2},
      {"coconut, hammer",
       [](LevelData& d) {
         // The hammer takes two points where the match beside took one: 3 goes to 1, not to 2.
         d.Of<CocosLevelData>().Cocoses = {{at, 3}};
       },
       Cause::Hammer, 1},
      {"rubbish cup, match beside",
       [](LevelData& d) {
         // Here the health comes before the cell, so this cup starts with 2 and the one in the
         // next case with 1.
         d.Of<IceCreamLevelData>().RubbishCups = {{2, at}};
       },
       Cause::Beside, 1},
      {"rubbish cup, blast",
       [](LevelData& d) {
         d.Of<IceCreamLevelData>().RubbishCups = {{1, at}};
       },
       Cause::Blast, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelData data = ChipBoard(3, 3, {at});
    c.lay(data);
    Load(data);
    IBlockModel* target = At(at);
    ASSERT_NE(target, nullptr);
    // A destroyed object leaves the board. This reference keeps its model alive so that it can
    // still be read after the hit.
    const auto keep = target->shared_from_this();
    switch (c.cause) {
      // The chip at {0, 1} is the left neighbour of the target. The target itself is not in the
      // match.
      case Cause::Beside: Damage().DealMatchDamage({At({0, 1})}); break;
      case Cause::Matched: Damage().DealMatchDamage({target}); break;
      case Cause::Blast:
      case Cause::Hammer: {
        const EToolType tool = c.cause == Cause::Hammer ? EToolType::HAMMER : EToolType::NONE;
        // The blast starts on the target's own cell, so the hammer case is the one aimed straight
        // at the coconut.
        auto explosion = std::make_shared<StartExplosionData>(at, nullptr, tool);
        Damage().DealBombExplosionDamage(explosion, {BlockExplosionData{at, at, keep, {}}}, false);
        break;
      }
    }
    if (c.totalHealthAfter < 0) {
      EXPECT_TRUE(keep->Destroyed());
    } else {
      EXPECT_FALSE(keep->Destroyed());
      EXPECT_EQ(keep->TotalHealth(), c.totalHealthAfter);
    }
    // Lets releases and effects of this case finish before the next case loads its board in the
    // same scope.
    Settle();
  }
}

}  // namespace
