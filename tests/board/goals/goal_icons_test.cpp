// The flying goal icons: bursts leave one after another and curve alike, a landing
// leaves the active list before the goal changes, a stop lands nothing, and the kinds
// or targets that do not fly change at once.
#include "board/goals/presentation/goal_icons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "board/fakes/animation_fakes.h"
#include "board/fakes/movement_fakes.h"
#include "board/goals/level_goals.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "board/ports/goal_panel.h"
#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"

namespace {

using namespace board;

// An icon that never moves: it stores what it was started with and lands only when the test calls
// Arrive.
class RecordingFlight : public GoalVisualEffectView {
 public:
  void Initialize(const GoalEffectData& data, engine::Vec3 end, float delay, float speed, bool share, bool same,
                  engine::Camera*, std::int32_t direction, ArrivalCallback callback) override {
    // The parameters hide the fields of the same name, hence `this->`.
    this->data = data;
    this->end = end;
    this->delay = delay;
    this->speed = speed;
    sharePosition = share;
    sameMovement = same;
    definedDirection = direction;
    _callback = std::move(callback);
  }
  std::int32_t GetFlyDirection() const override { return flyDirection; }
  void Stop() override {
    ++stops;
    // Drops the callback, so an Arrive after a stop does nothing.
    _callback = nullptr;
  }
  void Arrive() {
    // The callback is kept, so a second Arrive without a stop would report the landing again.
    if (_callback) _callback(*this);
  }

  GoalEffectData data;
  engine::Vec3 end;
  // The delay starts at -1, so an icon that was never initialised cannot pass for one that leaves
  // at once with 0.
  float delay = -1.0f, speed = 0.0f;
  bool sharePosition = false, sameMovement = false;
  // `flyDirection` is what this icon reports as its own; the animator hands it to a follower of
  // the same kind, where it shows up as `definedDirection`.
  std::int32_t definedDirection = 0, flyDirection = -1;
  int stops = 0;

 private:
  ArrivalCallback _callback;
};

class FlightFactory : public IGoalVisualEffectsFactory {
 public:
  FlightFactory() : _scene(_clock) {}
  GoalVisualEffectView* CreateMovement(EGoalType) override {
    auto& object = _scene.CreateObject("flight");
    // The scene owns the flights and the list only points at them. A new object is made at each
    // call, so index i is the i-th icon created.
    flights.push_back(&object.AddComponent<RecordingFlight>());
    return flights.back();
  }
  std::vector<RecordingFlight*> flights;

 private:
  // Declared before the scene, which takes the clock in its constructor.
  engine::FrameClock _clock;
  engine::Scene _scene;
};

// Box has slot 1 and the other kinds slot 0, while all share one centre and size, so an icon's
// index shows that its kind was passed on.
class SlotsPanel : public ILevelGoalPanel {
 public:
  std::int32_t GetGoalIndex(EGoalType goal) const override { return goal == EGoalType::Box ? 1 : 0; }
  engine::Vec3 GetGoalCenter(EGoalType) const override { return {0.0f, 8.0f, 0.0f}; }
  engine::Vec3 GetGoalWorldSize(EGoalType) const override { return {0.6f, 0.6f, 1.0f}; }
  engine::Vec3 MovesPosition() const override { return {}; }
};

struct Flights {
  explicit Flights(bool withPresentation = true)
      : animator(withPresentation ? &panel : nullptr, level, withPresentation ? &factory : nullptr, icons, audio,
                 nullptr, fibers, clock, Config()) {
    // Ticket has a goal here but is missing from `_animatedGoals`, which makes it the kind that
    // changes without an icon.
    level.SetGoals({{EGoalType::ChipRed, 9}, {EGoalType::Box, 9}, {EGoalType::Ticket, 9}});
  }
  // Static because it is called while the members are still being initialised.
  static GoalAnimatorConfig Config() {
    GoalAnimatorConfig c;
    c._animatedGoals = {EGoalType::ChipRed, EGoalType::Box};
    c._sounds = {{EGoalType::ChipRed, ECoreAudio::GOAL_COUNTER}};
    c._movementSpeed = 2.0f;
    c._delayMovement = 0.1f;
    return c;
  }
  void Fly(EGoalType goal, engine::Vec3 from, std::int32_t inverse, int* landed = nullptr) {
    animator.AnimateGoal(from, level, goal, inverse, [landed] {
      // The counter is optional: tests that do not care about landings pass none.
      if (landed) ++*landed;
    });
  }

  LevelGoalModel level;
  SlotsPanel panel;
  FlightFactory factory;
  BuiltinGoalIconProvider icons;
  animation_testing::FakeAudio audio;
  animation_testing::FakeFibers fibers;
  board::testing::StandClock clock;
  // Declared last, since its constructor takes the members above and members are built in the
  // order they are declared.
  GoalAnimator animator;
};

// At time 3.0 with a gap of 0.1, the three icons leave at 3.0, 3.1 and 3.2.
TEST(GoalIcons, IconsStartingTogetherLeaveOneAfterAnotherAndCurveAlike) {
  Flights f;
  f.clock.now = 3.0;
  f.Fly(EGoalType::ChipRed, {1.0f, 1.0f, 0.0f}, -1);
  f.Fly(EGoalType::ChipRed, {2.0f, 1.0f, 0.0f}, +1);
  f.Fly(EGoalType::ChipRed, {3.0f, 1.0f, 0.0f}, +1);
  ASSERT_EQ(f.factory.flights.size(), 3u);
  const auto& v = f.factory.flights;
  EXPECT_FLOAT_EQ(v[0]->delay, 0.0f);
  EXPECT_NEAR(v[1]->delay, 0.1f, 1e-5);
  EXPECT_NEAR(v[2]->delay, 0.2f, 1e-5);
  for (auto* flight : v) {
    // The second and third asked for +1, but following the same kind they take over -1.
    EXPECT_EQ(flight->data.Inverse, -1) << "the first icon's side";
    EXPECT_FLOAT_EQ(flight->speed, 2.0f);
    EXPECT_EQ(flight->end, (engine::Vec3{0.0f, 8.0f, 0.0f}));
    EXPECT_EQ(flight->data.EndScale, (engine::Vec3{0.6f, 0.6f, 1.0f}));
    EXPECT_EQ(flight->data.Sprite, "sprites/level_flow/goal_chip_red");
  }
  // The first has nothing to follow, so it shares neither start nor curve.
  EXPECT_FALSE(v[0]->sharePosition);
  EXPECT_TRUE(v[1]->sharePosition && v[1]->sameMovement);
  EXPECT_EQ(v[1]->definedDirection, -1) << "the earlier icon's direction";
  // Each sound marks its icon's start: the first at once, the others after their wait.
  EXPECT_EQ(f.audio.played.size(), 1u);
  // Two timers for three sounds: the first icon has no wait, so its sound needs none.
  ASSERT_EQ(f.fibers.timers.size(), 2u);
  EXPECT_NEAR(f.fibers.timers[1].first, 0.2f, 1e-5);
  f.fibers.RunTimers();
  EXPECT_EQ(f.audio.played.size(), 3u);

  EXPECT_TRUE(f.animator.HaveAnimations());
  // Just past 3.2, when the last icon leaves. From here on none is waiting, though all three are
  // still active.
  f.clock.now = 3.25;
  EXPECT_FALSE(f.animator.HaveAnimations()) << "every icon is moving";
  EXPECT_EQ(f.animator.ActiveAnimationsCount(), 3);
}

// An icon joins a burst when its kind matches or its start is close; only a matching kind also
// copies the curve.
TEST(GoalIcons, BurstsJoinByKindOrByAStartPointCloseBy) {
  Flights f;
  f.clock.now = 1.0;
  f.Fly(EGoalType::ChipRed, {1.0f, 1.0f, 0.0f}, -1);
  // Another kind from (nearly) the same point waits its turn but keeps its own curve.
  f.Fly(EGoalType::Box, {1.05f, 1.0f, 0.0f}, +1);
  // Another kind from elsewhere starts at once.
  f.clock.now = 1.05;
  // Its start is far from the others, but the last Box icon leaves at 1.1, so this one leaves at
  // 1.2, which is 0.15 after the present 1.05.
  f.Fly(EGoalType::Box, {4.0f, 4.0f, 0.0f}, +1);
  const auto& v = f.factory.flights;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[1]->delay, 0.1f, 1e-5);
  EXPECT_TRUE(v[1]->sharePosition);
  EXPECT_FALSE(v[1]->sameMovement);
  // Zero means no direction was handed over, as the icon before it is of another kind.
  EXPECT_EQ(v[1]->definedDirection, 0);
  EXPECT_EQ(v[1]->data.GoalIndex, 1);
  // The third is of the second's kind, whose start lies ahead: it follows it.
  EXPECT_NEAR(v[2]->delay, 0.15f, 1e-5);
  // The earlier icons left by 1.2, so the next turn has passed and the wait is 0, not a negative
  // number.
  f.clock.now = 2.0;
  f.Fly(EGoalType::ChipRed, {1.0f, 1.0f, 0.0f}, +1);
  EXPECT_FLOAT_EQ(v[3]->delay, 0.0f) << "the last related icon left long ago";
  EXPECT_EQ(v[3]->data.Inverse, 1);
}

TEST(GoalIcons, ALandingLeavesTheListBeforeTheGoalChanges) {
  Flights f;
  int landed = 0;
  std::int32_t activeWhenLanding = -1;
  f.animator.AnimateGoal({1.0f, 1.0f, 0.0f}, f.level, EGoalType::Box, 1, [&] {
    ++landed;
    // Read inside the callback, since the count after Arrive would not show which came first.
    activeWhenLanding = f.animator.ActiveAnimationsCount();
  });
  // A second flight makes the check sharper: the count at the landing is 1 if the icon was removed
  // first, and would be 2 if not.
  f.Fly(EGoalType::ChipRed, {5.0f, 5.0f, 0.0f}, 1);
  EXPECT_EQ(landed, 0);
  f.factory.flights[0]->Arrive();
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(activeWhenLanding, 1);
  EXPECT_FALSE(f.factory.flights[0]->Owner().ActiveSelf()) << "back to its pool";
}

TEST(GoalIcons, StoppingDropsEveryFlightWithoutLandingIt) {
  Flights f;
  int landed = 0;
  f.Fly(EGoalType::ChipRed, {1.0f, 1.0f, 0.0f}, 1, &landed);
  f.Fly(EGoalType::Box, {2.0f, 1.0f, 0.0f}, 1, &landed);
  f.animator.StopAllAnimations();
  EXPECT_EQ(f.animator.ActiveAnimationsCount(), 0);
  for (auto* flight : f.factory.flights) {
    EXPECT_EQ(flight->stops, 1);
    // A late landing after the stop must find no callback, so `landed` stays 0.
    flight->Arrive();
  }
  EXPECT_EQ(landed, 0);
}

// In these three cases the callback runs within AnimateGoal itself, so the goal changes with no
// flight made.
TEST(GoalIcons, KindsTargetsAndScenesWithoutFlightsChangeAtOnce) {
  LevelGoalModel plaid;
  struct Case {
    const char* name;
    bool withPresentation;
    EGoalType goal;
    bool toPlaid;
  };
  // Each case differs from a normal flight in one thing only: the kind, the target model or the
  // presence of a panel and factory.
  for (const Case& c : {Case{"a kind that does not fly", true, EGoalType::Ticket, false},
                        Case{"a plaid's own goal", true, EGoalType::ChipRed, true},
                        Case{"no goals panel nor flight views", false, EGoalType::ChipRed, false}}) {
    SCOPED_TRACE(c.name);
    Flights f(c.withPresentation);
    int landed = 0;
    f.animator.AnimateGoal({1.0f, 1.0f, 0.0f}, c.toPlaid ? static_cast<IGoalModel&>(plaid) : f.level, c.goal, 1,
                           [&] { ++landed; });
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(f.animator.ActiveAnimationsCount(), 0);
    EXPECT_TRUE(f.factory.flights.empty());
  }
  Flights f;
  // Asked before an icon has flown, so the answer depends on the kind: 1 for Box, which is in
  // `_animatedGoals`, and 0 for Ticket, which is not.
  EXPECT_EQ(f.animator.GetAnimationsCount(EGoalType::Box), 1);
  EXPECT_EQ(f.animator.GetAnimationsCount(EGoalType::Ticket), 0);
  auto chip = BlockModelFactory(board_test::ContentBlocks().factory)
                  .CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  // Starts at the chip's own place, where a held cell would be most likely to show.
  f.Fly(EGoalType::ChipRed, {0.0f, 0.0f, 0.0f}, 1);
  EXPECT_FALSE(f.animator.IsAnimating(*chip)) << "flights never hold a cell";
}

TEST(GoalIcons, IconsComeFromTheTableAndAKindWithoutARowFliesAnEmptySprite) {
  GoalIconDatabaseAsset table;
  // Two rows for one kind: the later one wins.
  table._icons = {{EGoalType::BoostRocket, "sprites/board/rocket_vertical"},
                  {EGoalType::BoostRocket, "sprites/board/rocket_horizontal"}};
  GoalIconProvider icons(table);
  std::vector<std::string> got;
  for (EGoalType goal : {EGoalType::BoostRocket, EGoalType::Box, EGoalType::None})
    icons.GetSpriteAsync(goal, [&](const std::string& sprite) { got.push_back(sprite); });
  // Both kinds without a row still get their callback, with an empty name, so a caller waiting for
  // a sprite is not left hanging.
  EXPECT_EQ(got, (std::vector<std::string>{"sprites/board/rocket_horizontal", "", ""}));
}

TEST(GoalViewData, ForgetsABlockWhenItIsDestroyedAndAtEveryLoad) {
  LevelModel board;
  GoalViewDataController views(board);
  BlockModelFactory factory(board_test::ContentBlocks().factory);
  auto a = factory.CreateBlock(EBlockType::CHIP, {0, 0}, 1, EChipType::RED, EBombType::NONE);
  auto b = factory.CreateBlock(EBlockType::CHIP, {1, 0}, 1, EChipType::RED, EBombType::NONE);
  views.AddBlock(*a);
  views.AddBlock(*b);
  // Raised by hand while `a` still exists, so it is the event that makes the list forget the
  // block, not the end of its life.
  board.OnBlockDestroy.Raise(*a);
  EXPECT_FALSE(views.IsViewBlock(*a));
  EXPECT_TRUE(views.IsViewBlock(*b));
  // Clears blocks that were never destroyed, such as `b`.
  views.OnLevelLoadingStart();
  EXPECT_FALSE(views.IsViewBlock(*b));
}

TEST(GoalsContent, TheShippedFileReadsAndABadRowIsNamed) {
  auto shipped = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/board/goals.json", ReadGoalsContent);
  // Stops on a failed read, as the lines below use the loaded value.
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_FALSE(shipped->AnimatorConfig.AnimatedGoals().empty());
  // Every goal kind has its row: the shipped icons all come from the table.
  GoalIconProvider icons(shipped->Icons);
  // Checks the table against the built-in list row by row, so a change to one alone fails here.
  for (const auto& builtin : kBuiltinGoalIcons)
    icons.GetSpriteAsync(builtin.goal, [&](const std::string& sprite) { EXPECT_EQ(sprite, builtin.sprite); });
  for (const GoalIconData& icon : shipped->Icons.Icons())
    EXPECT_TRUE(std::filesystem::exists(std::string(DINER_GENERATED_CONTENT_DIR) + "/" + icon.IconReference + ".png"))
        << icon.IconReference;
  struct Bad {
    std::string text;
    std::string field;
  };
  // Opens two objects, and each row adds the outermost brace, so a row closes with three.
  const std::string config = R"("GoalAnimatorConfigDatabaseAsset": {"_goalAnimatorConfig": {)";
  // Each row breaks one thing, so the named path can only come from that. In the first list the
  // entry at index 0 passes and the one at index 1 is refused. The audio number 4294967297 is 2^32
  // + 1, which would turn into 1 if cut to 32 bits, so it must be refused before any narrowing.
  for (const Bad& bad : {
           Bad{"{}", "GoalAnimatorConfigDatabaseAsset"},
           Bad{"{" + config + R"("_animatedGoals": [5, 16], "_movementSpeed": 1, "_delayMovement": 0.1}}})",
               "GoalAnimatorConfigDatabaseAsset._goalAnimatorConfig._animatedGoals[1]"},
           Bad{"{" + config + R"("_animatedGoals": [], "_movementSpeed": 1, "_delayMovement": -1}}})",
               "GoalAnimatorConfigDatabaseAsset._goalAnimatorConfig._delayMovement"},
           Bad{"{" + config + R"("_animatedGoals": [], "_sounds": [{"_goalType": 5, "_audio": 0}],)" +
                   R"("_movementSpeed": 1, "_delayMovement": 0}}})",
               "GoalAnimatorConfigDatabaseAsset._goalAnimatorConfig._sounds[0]._audio"},
           Bad{"{" + config + R"("_animatedGoals": [], "_sounds": [{"_goalType": 5, "_audio": 4294967297}],)" +
                   R"("_movementSpeed": 1, "_delayMovement": 0}}})",
               "GoalAnimatorConfigDatabaseAsset._goalAnimatorConfig._sounds[0]._audio"},
           Bad{"{" + config + R"("_animatedGoals": [], "_movementSpeed": 1, "_delayMovement": 0}},)" +
                   R"("GoalIconDatabaseAsset": {"_icons": [{"Goal": 5}]}})",
               "GoalIconDatabaseAsset._icons[0].IconReference"},
       }) {
    SCOPED_TRACE(bad.text);
    auto read = ReadGoalsContent(bad.text);
    ASSERT_FALSE(read);
    // The path has to match exactly, index included, so that the message leads to the row at
    // fault.
    EXPECT_EQ(read.Error().field, bad.field);
  }
}

}  // namespace
