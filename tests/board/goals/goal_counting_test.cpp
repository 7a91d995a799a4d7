// Goal counting: what each board event counts for, one reservation per object, and the
// amount that changes only when the object's icon lands.
#include "board/goals/goal_counting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/board_test_support.h"
#include "board/boosters/tool_controller.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/board_view_fakes.h"
#include "board/fakes/damage_fakes.h"
#include "board/fakes/goal_flight_fakes.h"
#include "board/goals/level_goals.h"
#include "board/goals/level_reward.h"
#include "board/goals/presentation/goal_counted_views.h"
#include "board/goals/presentation/goal_icons.h"
#include "board/loop/interaction_context.h"
#include "board/mechanics/board_layer_models.h"
#include "board/model/block_model_factory.h"
#include "board/model/explosion_data.h"
#include "board/objects/collector/collector_mechanic.h"
#include "board/objects/plaid/plaid_model.h"
#include "board/presentation/views/block_view_progress.h"

namespace {

using namespace board;
using board::goal_testing::CommandedClipWaiter;
using board::goal_testing::LandOnCommandAnimator;
using board::goal_testing::RaisingDoubleActivation;
using board::goal_testing::RaisingSingleActivation;

// Knows blocks by address, so a block must stay alive while it is listed here; CountingBoard keeps
// its blocks for that.
class RecordingViewData : public IGoalViewDataController {
 public:
  bool IsViewBlock(const IBlockModel& block) const override { return blocks.count(&block) != 0; }
  void AddBlock(const IBlockModel& block) override { blocks.insert(&block); }
  std::unordered_set<const IBlockModel*> blocks;
};

class OneJelly : public IJellyModel {
 public:
  Vector2Int Position() const override { return cell; }
  std::int32_t Hp() const override { return hp; }
  Vector2Int cell;
  std::int32_t hp = 0;
};

// Holds a single jelly whatever cell is asked about: GetJelly ignores its argument, and SetJelly
// moves that one jelly to the given cell.
class JellyStandIn : public IJellyLevelDataModel {
 public:
  std::int32_t GetJelly(Vector2Int) const override { return jelly.hp; }
  void SetJelly(Vector2Int cell, std::int32_t health, bool damage) override {
    jelly.cell = cell;
    jelly.hp = health;
    // The cell and health are written first, because the listener receives the jelly itself and
    // reads them from it.
    OnJellyChange.Raise(jelly, damage);
  }
  std::vector<const IJellyModel*> AllData() const override { return {&jelly}; }
  OneJelly jelly;
};

// Never activates anything itself; the test raises its OnBlockToCoin by hand.
class CoinBoosters : public IBoostersActivationController {
 public:
  bool ActivateBoosters() override { return false; }
};

// The multiplier is the 5 that the coin case below expects as its delta.
class FiveForRainbow : public ICoinsRewardProvider {
 public:
  std::int32_t GetRainbowMultiplier() const override { return 5; }
  std::int32_t GetCoins() const override { return 0; }
};

// The level's goal model and the counting around it, with every source of goal objects.
struct CountingBoard {
  // Only Bear gets a lock time, so a test can compare a kind that holds its cell with one, such as
  // Box, that does not.
  CountingBoard() : data(level), factory(board_test::ContentBlocks().factory) {
    settings._goalBlockModelTime = {{EGoalType::Bear, 0.4f}};
  }

  // Has to run before a test raises any event, since the controller that counts is created here,
  // after the level has its goals.
  void Start(std::vector<GoalData> goals) {
    LevelData d;
    d.Moves = 10;
    d.Goals = std::move(goals);
    level.InitializeLevel(d);
    GoalSources sources{damage, single, pair};
    // The pointers lead to members of this struct, so they stay valid after the local `sources` is
    // gone.
    sources.jelly = &jelly;
    sources.jam = &jam;
    sources.salvers = &salvers;
    sources.plaids = &plaids;
    sources.tickets = &tickets;
    sources.kinds = {CollectorGoals(collectors)};
    sources.completionBoosters = &boosters;
    sources.coinsReward = &coins;
    controller = std::make_unique<GoalController>(data, animator, view, progress, clips, viewData, context, settings,
                                                  fibers, sources);
    countedViews = std::make_unique<GoalCountedViews>(*controller, view);
  }

  // Takes health last, as most tests want 1, although the factory expects it third.
  std::shared_ptr<IBlockModel> Block(EBlockType type, Vector2Int cell, EChipType chip = EChipType::NONE,
                                     EBombType bomb = EBombType::NONE, std::int32_t health = 1) {
    auto block = factory.CreateBlock(type, cell, health, chip, bomb);
    // Keeps the block alive to the end of the test. Callers often write *b.Block(...), where the
    // returned pointer dies with the statement, yet a clip or an icon may still concern that block
    // later.
    keep.push_back(block);
    return block;
  }
  // One hit through the damage door's report, as the door raises it.
  void Hit(IBlockModel& block) { damage.OnBlockDamage.Raise(block, block.DealDamage(1)); }

  // The order of these members matters: `data` is built from `level`, and `progress` from `view`,
  // so each has to come after what it takes.
  LevelGoalModel level;
  GoalDataController data;
  LandOnCommandAnimator animator;
  board::testing::FakeLevelView view;
  BlockViewProgress progress{view};
  CommandedClipWaiter clips;
  RecordingViewData viewData;
  InteractionContext context;
  BlockModelSettingsDatabaseAsset settings;
  animation_testing::FakeFibers fibers;
  board_fakes::SilentDamageController damage;
  RaisingSingleActivation single;
  RaisingDoubleActivation pair;
  JellyStandIn jelly;
  IBlockJamMechanic jam;
  ISalverController salvers;
  LevelDataModel<IPlaidModel> plaids;
  ITicketController tickets;
  ICollectorController collectors;
  CoinBoosters boosters;
  FiveForRainbow coins;
  BlockModelFactory factory;
  std::vector<std::shared_ptr<IBlockModel>> keep;
  // Declared after the things they are built from, so these two are destroyed first, while the
  // sources, the view and the animator still exist.
  std::unique_ptr<GoalController> controller;
  std::unique_ptr<GoalCountedViews> countedViews;
};

// One way for a goal object to appear: the goal set at the start, the event that yields one
// object, and the change expected at the landing. The name becomes the suffix of the test's name.
struct KindCase {
  std::string name;
  EGoalType goal;
  std::int32_t amount;
  // Runs on a board that has already started and must leave exactly one icon of the goal's kind in
  // flight, so a case that uses clips also has to end them.
  std::function<void(CountingBoard&)> event;
  // The change when the icon has landed (coins count up).
  std::int32_t delta = -1;
};

class CountedFromItsEvent : public ::testing::TestWithParam<KindCase> {};

// Follows two amounts through one flight. For three red chips, the level's amount reads 3 and then
// 2, while the open amount reads 2 from the event on and stays 2 after the landing.
TEST_P(CountedFromItsEvent, ReservesAtTheEventAndChangesWhenTheIconLands) {
  const KindCase& c = GetParam();
  CountingBoard b;
  b.Start({{c.goal, c.amount}});
  c.event(b);
  // Stops the test here, since the amounts below mean nothing unless just one icon is in flight.
  ASSERT_EQ(b.animator.StartedOf(c.goal), 1) << "one icon per object";
  EXPECT_EQ(b.level.GetGoalAmountLeft(c.goal), c.amount) << "nothing changes before the landing";
  // One icon reserves one, whatever it brings: the coin goal of 12 reads 11 in flight and 17 after
  // the landing.
  EXPECT_EQ(b.data.GetGoalAmount(c.goal, false), c.amount - 1) << "the object in flight is reserved";
  b.animator.LandAll();
  EXPECT_EQ(b.level.GetGoalAmountLeft(c.goal), c.amount + c.delta);
  EXPECT_EQ(b.data.GetGoalAmount(c.goal, false), c.amount + c.delta) << "the reservation is released";
}

// Each case sets a goal for one kind only, so a block that serves further kinds, such as a rocket,
// still sends just the icon under test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CountedFromItsEvent,
    ::testing::Values(
        KindCase{"ChipDestroyed", EGoalType::ChipRed, 3,
                 [](CountingBoard& b) {
                   // With no clip to wait for, the icon has to leave during the hit itself.
                   b.clips.clipsStart = false;
                   b.Hit(*b.Block(EBlockType::CHIP, {1, 1}, EChipType::RED));
                 }},
        KindCase{"ChipAfterItsBeforeGoalClip", EGoalType::ChipBlue, 3,
                 [](CountingBoard& b) {
                   b.Hit(*b.Block(EBlockType::CHIP, {1, 1}, EChipType::BLUE));
                   // The hit starts a clip and the icon waits for it; without this call nothing
                   // would be in flight when the test looks.
                   b.clips.EndAll();
                 }},
        KindCase{"BoxBroken", EGoalType::Box, 2,
                 [](CountingBoard& b) {
                   b.clips.clipsStart = false;
                   b.Hit(*b.Block(EBlockType::BOX, {0, 0}));
                 }},
        KindCase{"DonutDestroyedOutright", EGoalType::Bear, 2,
                 [](CountingBoard& b) {
                   // Raises the destroy event with no damage report before it. Clips are left on
                   // and none is ended, so the icon must leave without waiting for one.
                   b.damage.OnBlockDestroy.Raise(*b.Block(EBlockType::DONUT, {2, 0}));
                 }},
        KindCase{"JellyCleared", EGoalType::Jelly, 4,
                 [](CountingBoard& b) {
                   // The jelly counts when its health is set to 0 by damage.
                   b.jelly.SetJelly({3, 3}, 0, true);
                 }},
        KindCase{"SalverCoin", EGoalType::SalverCoin, 2,
                 [](CountingBoard& b) {
                   // The event carries only a position: no block is involved, so there is no clip
                   // to wait for.
                   b.salvers.OnCoinObtained.Raise({1.0f, 2.0f, 0.0f});
                 }},
        KindCase{"TicketFreed", EGoalType::Ticket, 1,
                 [](CountingBoard& b) {
                   GoalEffectData ticket;
                   ticket.Position = {0.0f, -2.0f, 0.0f};
                   b.tickets.OnTicketObtained.Raise(ticket);
                 }},
        KindCase{"CollectorAtItsEnd", EGoalType::Hole, 2,
                 [](CountingBoard& b) {
                   // Reaches the controller through the entry that CollectorGoals adds to `kinds`,
                   // not through a source field of its own.
                   b.collectors.OnCollectorDestroy.Raise(*b.Block(EBlockType::COLLECTOR, {0, 4}));
                 }},
        KindCase{"RocketFired", EGoalType::BoostRocket, 2,
                 [](CountingBoard& b) {
                   // Goes through the activation, not through a hit, because a special counts when
                   // it fires.
                   b.single.TryActivate(*b.Block(EBlockType::BOMB, {1, 1}, EChipType::NONE, EBombType::HORIZONTAL));
                 }},
        KindCase{"RainbowFired", EGoalType::BoostRainbow, 1,
                 [](CountingBoard& b) {
                   b.single.TryActivate(*b.Block(EBlockType::RAINBOW, {1, 1}));
                 }},
        KindCase{"TwoRocketsSwapped", EGoalType::BoostRocketRocket, 1,
                 [](CountingBoard& b) {
                   // The rockets differ in direction, which must not matter: vertical with
                   // horizontal is still the rocket pair.
                   b.pair.TryInteract(*b.Block(EBlockType::BOMB, {1, 1}, EChipType::NONE, EBombType::VERTICAL),
                                      *b.Block(EBlockType::BOMB, {2, 1}, EChipType::NONE, EBombType::HORIZONTAL));
                 }},
        KindCase{"CompletionRainbowCoins", EGoalType::Coin, 12,
                 [](CountingBoard& b) {
                   b.boosters.OnBlockToCoin.Raise(*b.Block(EBlockType::RAINBOW, {1, 1}));
                 },
                 5}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// The first three hits reserve all three chips, so the fourth and fifth find none open. The result
// has to be the same whether icons leave at each hit or wait for their clips.
TEST(GoalCounting, FiveRedChipsForThreeFlyThreeIcons) {
  for (const bool clipsStart : {true, false}) {
    SCOPED_TRACE(clipsStart ? "after the before-goal clips" : "without clips");
    CountingBoard b;
    b.clips.clipsStart = clipsStart;
    b.Start({{EGoalType::ChipRed, 3}});
    // All five are hit before a single icon lands, so the level's own amount still reads 3 at the
    // last hit; only the reservations can hold back the extra two.
    for (int x = 0; x < 5; ++x) b.Hit(*b.Block(EBlockType::CHIP, {x, 0}, EChipType::RED));
    b.clips.EndAll();
    EXPECT_EQ(b.animator.StartedOf(EGoalType::ChipRed), 3);
    // Three in flight: 3 - 3 leaves 0 open, while the level goes on showing 3.
    EXPECT_EQ(b.data.GetGoalAmount(EGoalType::ChipRed, false), 0);
    EXPECT_EQ(b.level.GetGoalAmountLeft(EGoalType::ChipRed), 3);
    b.animator.LandAll();
    EXPECT_EQ(b.level.GetGoalAmountLeft(EGoalType::ChipRed), 0);
  }
}

TEST(GoalCounting, AChipUnderIceCountsTheIceFirstThenTheChip) {
  CountingBoard b;
  b.clips.clipsStart = false;
  b.Start({{EGoalType::ChipRed, 5}, {EGoalType::Ice, 5}});
  auto chip = b.Block(EBlockType::CHIP, {2, 2}, EChipType::RED);
  // Puts ice of health 1 on the same block, so the first hit of 1 uses up the ice and the second
  // reaches the chip.
  b.factory.CreateBlockWithModel(chip, EBlockType::ICE, 1);
  b.Hit(*chip);
  // Compares the whole list, so a red icon sent too early, along with the ice, would fail here.
  EXPECT_EQ(b.animator.kinds, (std::vector<EGoalType>{EGoalType::Ice}));
  b.Hit(*chip);
  EXPECT_EQ(b.animator.kinds, (std::vector<EGoalType>{EGoalType::Ice, EGoalType::ChipRed}));
}

TEST(GoalCounting, AMarkedChipCountsItsColourOnceAndARibbonCountsForNoGoal) {
  CountingBoard b;
  b.clips.clipsStart = false;
  b.Start({{EGoalType::ChipGreen, 5}});
  // A marked chip as a mark generator makes it: a chip of health 1 under a mark.
  auto marked = b.Block(EBlockType::CHIP, {1, 1}, EChipType::GREEN);
  // Mark and chip could each serve green, so a single hit is where a double count would show.
  b.factory.CreateBlockWithModel(marked, EBlockType::MARK, 1);
  b.Hit(*marked);
  EXPECT_EQ(b.animator.kinds, (std::vector<EGoalType>{EGoalType::ChipGreen}));
  b.Hit(*b.Block(EBlockType::RIBBON, {2, 1}));
  // Still the one green icon: the ribbon's hit added nothing.
  EXPECT_EQ(b.animator.kinds.size(), 1u);
}

// One swap yields four icons: one for the pair, one for the rocket and one BoostAll for each
// special. The airplane's own kind sends none, since BoostAir is not among the goals.
TEST(GoalCounting, ARocketSwappedWithAnAirplaneCountsTheCombinationAndBothSpecials) {
  CountingBoard b;
  b.Start({{EGoalType::BoostRocketAir, 3}, {EGoalType::BoostRocket, 3}, {EGoalType::BoostAll, 3}});
  auto rocket = b.Block(EBlockType::BOMB, {1, 1}, EChipType::NONE, EBombType::VERTICAL);
  auto airplane = b.Block(EBlockType::BOMB, {2, 1}, EChipType::NONE, EBombType::AIRPLANE);
  // A blast that reaches a special counts nothing: it counts when it fires.
  b.Hit(*rocket);
  EXPECT_TRUE(b.animator.kinds.empty());
  b.pair.TryInteract(*rocket, *airplane);
  // The order is part of the check: the combination first, then the kinds of the rocket, then
  // those of the airplane.
  EXPECT_EQ(b.animator.kinds, (std::vector<EGoalType>{EGoalType::BoostRocketAir, EGoalType::BoostRocket,
                                                      EGoalType::BoostAll, EGoalType::BoostAll}));
  b.animator.LandAll();
  // Two BoostAll icons landed, so 3 - 2 = 1.
  EXPECT_EQ(b.level.GetGoalAmountLeft(EGoalType::BoostAll), 1);
}

// Growth works against the player: the jam goal rises from 4 to 5 and the plaid's from 2 to 3,
// with no icon and no reservation.
TEST(GoalCounting, JamGrowthAddsOneAtOnceToEveryModelWithAJamGoal) {
  CountingBoard b;
  b.Start({{EGoalType::Jam, 4}});
  LevelGoalModel plaid, withoutJam;
  plaid.SetGoals({{EGoalType::Jam, 2}});
  withoutJam.SetGoals({{EGoalType::ChipRed, 2}});
  // Only the extra models are registered by hand; the level's model is known to `data` from its
  // constructor.
  b.data.RegisterGoalModel(plaid);
  b.data.RegisterGoalModel(withoutJam);
  b.jam.OnBlockGrown.Raise();
  EXPECT_TRUE(b.animator.flights.empty());
  EXPECT_EQ(b.level.GetGoalAmountLeft(EGoalType::Jam), 5);
  EXPECT_EQ(plaid.GetGoalAmountLeft(EGoalType::Jam), 3);
  // Growth must not add a jam goal to a model that had none.
  EXPECT_EQ(withoutJam.Goals(), (std::vector<EGoalType>{EGoalType::ChipRed}));
}

// A single red chip sends one icon to each model with red still open, the level first and then the
// registered ones in their order.
TEST(GoalCounting, OneObjectServesEveryModelThatStillNeedsIt) {
  CountingBoard b;
  b.clips.clipsStart = false;
  b.Start({{EGoalType::ChipRed, 2}});
  LevelGoalModel plaid;
  plaid.SetGoals({{EGoalType::ChipRed, 1}, {EGoalType::ChipGreen, 2}});
  b.data.RegisterGoalModel(plaid);
  b.Hit(*b.Block(EBlockType::CHIP, {0, 0}, EChipType::RED));
  // Checked before the targets are read by index, as both entries must exist.
  ASSERT_EQ(b.animator.flights.size(), 2u);
  EXPECT_EQ(b.animator.flights[0].target, &b.level);
  EXPECT_EQ(b.animator.flights[1].target, &plaid);
  b.animator.LandAll();
  EXPECT_EQ(b.level.GetGoalAmountLeft(EGoalType::ChipRed), 1);
  EXPECT_EQ(plaid.GetGoalAmountLeft(EGoalType::ChipRed), 0);
  // Green serves the plaid only, and nothing once it is gone.
  b.Hit(*b.Block(EBlockType::CHIP, {1, 0}, EChipType::GREEN));
  // One and not three: LandAll has emptied the list, so it holds just the icon of this hit.
  ASSERT_EQ(b.animator.flights.size(), 1u);
  EXPECT_EQ(b.animator.flights[0].target, &plaid);
  b.animator.LandAll();
  // The plaid still has one green to go (2 - 1), so only the unregistering can explain why the
  // next green chip sends nothing.
  b.data.UnregisterGoalModel(plaid);
  b.Hit(*b.Block(EBlockType::CHIP, {2, 0}, EChipType::GREEN));
  EXPECT_TRUE(b.animator.flights.empty());
}

// The plaid is never registered by hand: putting it into `plaids` is enough to make it count, and
// its Destroy ends that.
TEST(GoalCounting, APlaidCountsItsKindFromItsPutUntilItIsDestroyed) {
  CountingBoard b;
  b.clips.clipsStart = false;
  b.Start({{EGoalType::ChipRed, 5}});
  auto plaid = std::make_shared<PlaidModel>(EGoalType::ChipRed, 2, std::vector<Vector2Int>{{4, 4}});
  b.plaids.Put(plaid);
  // With `true` the plaid is included, but the answer is the larger of 5 and 2, not their sum 7.
  EXPECT_EQ(b.data.GetGoalAmount(EGoalType::ChipRed, true), 5);
  b.Hit(*b.Block(EBlockType::CHIP, {0, 0}, EChipType::RED));
  ASSERT_EQ(b.animator.flights.size(), 2u);
  EXPECT_EQ(b.animator.flights[1].target, plaid.get());
  b.animator.LandAll();
  EXPECT_EQ(plaid->GetGoalAmountLeft(EGoalType::ChipRed), 1);
  EXPECT_EQ(b.level.GetGoalAmountLeft(EGoalType::ChipRed), 4);
  plaid->Destroy();
  b.Hit(*b.Block(EBlockType::CHIP, {1, 0}, EChipType::RED));
  // The plaid still needed one red chip (2 - 1), so it is the destruction, not a finished goal,
  // that leaves the level as the only target.
  ASSERT_EQ(b.animator.flights.size(), 1u) << "a destroyed plaid is no longer counted";
  EXPECT_EQ(b.animator.flights[0].target, &b.level);
}

// Reservations belong to icons in flight. When a load drops the icons they never land, so nothing
// else would release what they had reserved.
TEST(GoalCounting, ALevelLoadForgetsTheIconsInFlight) {
  CountingBoard b;
  b.clips.clipsStart = false;
  b.Start({{EGoalType::ChipRed, 2}});
  b.Hit(*b.Block(EBlockType::CHIP, {0, 0}, EChipType::RED));
  b.Hit(*b.Block(EBlockType::CHIP, {1, 0}, EChipType::RED));
  EXPECT_EQ(b.data.GetGoalAmount(EGoalType::ChipRed, false), 0);
  b.animator.flights.clear();  // the animator drops its flights when a level starts loading
  // Without this the two old reservations would be taken from the new goal: 2 - 2 = 0, and no red
  // chip of the new level would count.
  b.data.OnLevelLoadingStart();
  LevelData again;
  again.Goals = {{EGoalType::ChipRed, 2}};
  b.level.InitializeLevel(again);
  EXPECT_EQ(b.data.GetGoalAmount(EGoalType::ChipRed, false), 2);
  EXPECT_TRUE(b.data.IsBlockToGoal(EBlockType::CHIP, EChipType::RED, EBombType::NONE, false));
}

// Compares two objects: the donut with a clip and a lock time, and the box with neither.
TEST(GoalCounting, AGoalObjectTakenWithItsClipLocksItsCellAndShowsTheGoalVariant) {
  CountingBoard b;
  b.Start({{EGoalType::Bear, 1}, {EGoalType::Box, 1}});
  auto donut = b.Block(EBlockType::DONUT, {3, 1});
  // The view has to exist before the hit, since the hit changes its drawing order.
  auto& donutView = b.view.AddView(*donut, {3, 1});
  b.Hit(*donut);
  EXPECT_EQ(b.clips.clips, (std::vector<EBlockAnimationType>{EBlockAnimationType::ON_BEFORE_GOAL}));
  EXPECT_TRUE(b.viewData.IsViewBlock(*donut));
  EXPECT_EQ(donutView.dopOrders, (std::vector<std::int32_t>{200}));
  EXPECT_TRUE(b.context.IsLockFrameOnTime({3, 1})) << "the Bear row of the lock times";
  EXPECT_TRUE(b.animator.flights.empty()) << "the icon waits for the clip";
  b.clips.EndAll();
  ASSERT_EQ(b.animator.flights.size(), 1u);
  // The icon starts where the fake view puts cell (3, 1).
  EXPECT_EQ(b.animator.flights[0].from, (engine::Vec3{3.0f, 1.0f, 0.0f}));
  // The side follows the height of the start: y = 1 gives -1, and the box at y = -1 gives +1
  // below.
  EXPECT_EQ(b.animator.flights[0].inverse, -1) << "from the upper half";
  // A kind without a lock row holds no cell.
  auto box = b.Block(EBlockType::BOX, {0, -1});
  // Lets the box's icon leave at once, so the last flight in the list is the box's.
  b.clips.clipsStart = false;
  b.Hit(*box);
  EXPECT_EQ(b.context.GetFrameState({0, -1}), EModelState::Free);
  EXPECT_EQ(b.animator.flights.back().inverse, 1);
}

// The same hit is reported twice over, with only the hammer's cell changed: (2, 2) is the
// coconut's own, (3, 2) its neighbour's.
TEST(GoalCounting, AHammerAimedAtACoconutKnocksOffASecondMarkAMomentLater) {
  for (const bool aimedAtIt : {true, false}) {
    SCOPED_TRACE(aimedAtIt ? "the hammer on the coconut" : "the hammer on the next cell");
    CountingBoard b;
    b.Start({{EGoalType::CocosMark, 5}});
    auto cocos = b.Block(EBlockType::COCOS, {2, 2}, EChipType::NONE, EBombType::NONE, 3);
    // Damage is dealt by hand instead of through Hit, because the explosion has to be attached to
    // the report before it is raised.
    BlockDamageInfo info = cocos->DealDamage(1);
    info.Explosion = std::make_shared<StartExplosionData>(aimedAtIt ? Vector2Int{2, 2} : Vector2Int{3, 2}, nullptr,
                                                          EToolType::HAMMER);
    b.damage.OnBlockDamage.Raise(*cocos, info);
    // In both runs the first mark leaves at once; the second exists only as a timer so far.
    EXPECT_EQ(b.animator.StartedOf(EGoalType::CocosMark), 1);
    b.fibers.RunTimers();
    // Health 3 and one point of damage give one mark; the aimed hammer makes it two once the timer
    // has run.
    EXPECT_EQ(b.animator.StartedOf(EGoalType::CocosMark), aimedAtIt ? 2 : 1);
  }
}

// Three requests give one icon: the first reserves the only roulette, the second finds 1 - 1 = 0
// open, and the third asks for Box, which is not a goal here.
TEST(GoalViewController, TakesAKindDownThroughAnIconOnlyWhileAModelNeedsIt) {
  CountingBoard b;
  b.Start({{EGoalType::Roulette, 1}});
  GoalViewController front(b.data, b.animator);
  front.AnimationDecreaseGoal({1.0f, -3.0f, 0.0f}, EGoalType::Roulette);
  front.AnimationDecreaseGoal({1.0f, -3.0f, 0.0f}, EGoalType::Roulette);
  front.AnimationDecreaseGoal({1.0f, -3.0f, 0.0f}, EGoalType::Box);
  ASSERT_EQ(b.animator.flights.size(), 1u) << "the second head finds the goal reserved";
  EXPECT_EQ(b.animator.flights[0].inverse, 1);
  // The landing takes the only goal from 1 to 0, which completes the level.
  b.animator.LandAll();
  EXPECT_TRUE(b.level.IsComplete());
}

// The kinds are compared in order. None can stand as an entry of its own, as for a small bomb,
// which has no kind itself but still serves BoostAll.
struct BlockKindsCase {
  EBlockType block;
  EChipType chip;
  EBombType bomb;
  std::vector<EGoalType> kinds;
};

TEST(GoalDataController, MapsEveryBlockToTheKindsItServes) {
  const std::vector<BlockKindsCase> cases = {
      {EBlockType::CHIP, EChipType::RED, EBombType::NONE, {EGoalType::ChipRed}},
      {EBlockType::CHIP, EChipType::NONE, EBombType::NONE, {EGoalType::None}},
      {EBlockType::MARK, EChipType::GREEN, EBombType::NONE, {EGoalType::ChipGreen, EGoalType::None}},
      {EBlockType::BOMB, EChipType::NONE, EBombType::VERTICAL, {EGoalType::BoostRocket, EGoalType::BoostAll}},
      {EBlockType::BOMB, EChipType::NONE, EBombType::SMALL, {EGoalType::None, EGoalType::BoostAll}},
      {EBlockType::BOMB, EChipType::NONE, EBombType::AIRPLANE, {EGoalType::BoostAir, EGoalType::BoostAll}},
      {EBlockType::RAINBOW, EChipType::NONE, EBombType::NONE, {EGoalType::BoostRainbow, EGoalType::BoostAll}},
      {EBlockType::DONUT, EChipType::NONE, EBombType::NONE, {EGoalType::Bear}},
      {EBlockType::ICE_CREAM, EChipType::NONE, EBombType::NONE, {EGoalType::RubbishCup}},
      {EBlockType::BOX_WITH_ITEM, EChipType::NONE, EBombType::NONE, {EGoalType::None}},
      {EBlockType::ROULETTE, EChipType::NONE, EBombType::NONE, {EGoalType::Roulette}},
      {static_cast<EBlockType>(30), EChipType::NONE, EBombType::NONE, {EGoalType::None}},
  };
  // Has no goals on purpose: the mapping depends on the block alone, not on what the level needs.
  LevelGoalModel level;
  GoalDataController data(level);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.block));
    EXPECT_EQ(data.FullBlockToGoal(c.block, c.chip, c.bomb), c.kinds);
  }
}

// For a block that is not a bomb the bomb type is NONE, so the block types are what tells a
// rainbow from a chip.
struct PairCase {
  EBlockType blockA;
  EBombType bombA;
  EBlockType blockB;
  EBombType bombB;
  EGoalType kind;
};

// Several rows give the same pair both ways round, such as big with vertical and vertical with
// big, because the order of the swap must not change the kind.
TEST(GoalDataController, MapsEverySwappedPairToItsCombination) {
  using B = EBombType;
  constexpr auto Bomb = EBlockType::BOMB;
  constexpr auto Rainbow = EBlockType::RAINBOW;
  const std::vector<PairCase> cases = {
      {Rainbow, B::NONE, Rainbow, B::NONE, EGoalType::BoostRainbowRainbow},
      {Rainbow, B::NONE, Bomb, B::HORIZONTAL, EGoalType::BoostRainbowRocket},
      {Bomb, B::BIG, Rainbow, B::NONE, EGoalType::BoostRainbowBomb},
      {Rainbow, B::NONE, Bomb, B::AIRPLANE, EGoalType::BoostRainbowAir},
      {Rainbow, B::NONE, EBlockType::CHIP, B::NONE, EGoalType::None},
      {Bomb, B::VERTICAL, Bomb, B::HORIZONTAL, EGoalType::BoostRocketRocket},
      {Bomb, B::VERTICAL, Bomb, B::BIG, EGoalType::BoostBombRocket},
      {Bomb, B::BIG, Bomb, B::VERTICAL, EGoalType::BoostBombRocket},
      {Bomb, B::BIG, Bomb, B::BIG, EGoalType::BoostBombBomb},
      {Bomb, B::AIRPLANE, Bomb, B::HORIZONTAL, EGoalType::BoostRocketAir},
      {Bomb, B::BIG, Bomb, B::AIRPLANE, EGoalType::BoostBombAir},
      {Bomb, B::AIRPLANE, Bomb, B::AIRPLANE, EGoalType::BoostAirAir},
      {Bomb, B::SMALL, Bomb, B::VERTICAL, EGoalType::None},
  };
  LevelGoalModel level;
  GoalDataController data(level);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.bombA)) + "/" + std::to_string(static_cast<int>(c.bombB)));
    EXPECT_EQ(data.TwoBombToGoal(c.blockA, c.bombA, c.blockB, c.bombB), c.kind);
  }
}

// The `false` calls ask about the level alone and the `true` calls include the plaid. The level
// starts with 2 boxes and the plaid with 4.
TEST(GoalDataController, AnswersTheSpawnersFromOpenAmounts) {
  LevelGoalModel level;
  GoalDataController data(level);
  level.SetGoals({{EGoalType::Box, 2}});
  LevelGoalModel plaid;
  plaid.SetGoals({{EGoalType::Box, 4}});
  data.RegisterGoalModel(plaid);
  // Reserves one box without changing the goal itself, so the level has 2 - 1 = 1 open.
  data.ReservModifyGoal(level, EGoalType::Box, +1);
  EXPECT_EQ(data.GetGoalAmount(EGoalType::Box, false), 1);
  EXPECT_EQ(data.GetGoalAmount(EGoalType::Box, true), 4) << "the largest open amount";
  EXPECT_TRUE(data.IsBlockCountToGoal(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 4, true)) << "1 + 4 > 4";
  // The level alone has 1 open, and 1 > 1 is false: a single box already on its way covers it.
  EXPECT_FALSE(data.IsBlockCountToGoal(EBlockType::BOX, EChipType::NONE, EBombType::NONE, 1, false));
  // Now nothing is open in the level (2 - 2), so only the plaid keeps boxes wanted.
  data.ReservModifyGoal(level, EGoalType::Box, +1);
  EXPECT_FALSE(data.IsBlockToGoal(EBlockType::BOX, EChipType::NONE, EBombType::NONE, false));
  EXPECT_TRUE(data.IsBlockToGoal(EBlockType::BOX, EChipType::NONE, EBombType::NONE, true));
  // The level still has its box goal of 2, but with both reserved it is not listed.
  EXPECT_EQ(data.GetGoalModel(EGoalType::Box), (std::vector<IGoalModel*>{&plaid}));
}

}  // namespace
