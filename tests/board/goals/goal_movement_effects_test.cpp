// The flying goal icons' views, stepped frame by frame with the fixed frame time: each
// flight lands where it was sent and calls back once, Stop and a force-finish drop the
// call, the custom curve's side and shrink, and the factory's choice per goal kind.
#include "board/goals/presentation/goal_movement_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/pools.h"
#include "board/fakes/goal_panel_fakes.h"
#include "board/goals/presentation/goal_presentation_installer.h"
#include "board/ports/visual_effects.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/animations/animation_components.h"
#include "ui/animations/path_animations.h"
#include "ui/sorting_layers.h"

namespace {

using namespace board;

using board::testing::RecordingEffectsController;

// Each test builds views in a headless 1080 x 1920 scene, starts them with Initialize and moves
// time on only through app.Step, whose frames last 0.02 s, so 25 of them make 0.5 s. Completion
// lambdas write to the fixture's arrivals and arrivedAt. One counter serves all the flights of a
// test, so a count of 0 speaks for each of them.
class GoalFlightTest : public ::testing::Test {
 protected:
  // The templates have to be registered here because Make and the prefab tests instantiate or look
  // them up by name later. The camera keeps its default position: half a height of 8 on a 9:16
  // screen puts the side edges at x = -4.5 and 4.5, which the bend cases count on.
  GoalFlightTest() {
    board::testing::RegisterGoalPresentationTemplates(templates);
    auto& cam = app.GetScene().CreateObject("BoardCamera");
    camera = &cam.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(8.0f);  // 16 x 9 world units on the 1080 x 1920 screen
  }

  // T can't be deduced and is named by the caller. It must sit on the template's root object,
  // since the result of GetComponent is dereferenced unchecked.
  template <typename T>
  T& Make(const char* templateName) {
    engine::GameObject& object = templates.Instantiate(templateName, app.GetScene());
    object.SetActive(true);
    return *object.GetComponent<T>();
  }

  // A custom flight with curves simple enough to follow: a constant sideways offset of
  // 0.2 of the way, constant speed, the scale going from 1 to 0.5.
  GoalCustomMovementEffect& Custom(float speed = 10.0f) {
    auto& object = app.GetScene().CreateObject("Flight");
    auto& effect = object.AddComponent<GoalCustomMovementEffect>();
    // The first curve is a share of the whole way: a 5-unit flight is drawn 1 unit to the side, a
    // 12-unit one 2.4 units. The last one gives the scale, so a flight ends at half size.
    effect.SetCurves(engine::AnimationCurve::Constant(0.2f), engine::AnimationCurve::Constant(1.0f),
                     engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
    // At the default of 10 a flight covers 0.2 units a frame. The 1.0 that the tests pass to
    // Initialize after the delay leaves this speed as it is.
    effect.SetInitialSpeed(speed);
    effect.SetSpritePath("");
    effect.SetScreen(&app.Platform());
    return effect;
  }

  // Both scales stay at the defaults of GoalEffectData; a test that checks a scale taken from the
  // data sets it on the returned copy before Initialize.
  static GoalEffectData From(engine::Vec3 start, std::int32_t goalIndex = 0) {
    GoalEffectData data;
    data.Position = start;
    data.GoalIndex = goalIndex;
    data.Sprite = "sprites/level_flow/goal_box";
    return data;
  }

  // Declared first and so destroyed last: the scene it holds owns the objects that camera and the
  // tests' references point to.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Not owned: the component lives on the BoardCamera object in the app's scene.
  engine::Camera* camera = nullptr;
  int arrivals = 0;
  engine::Vec3 arrivedAt;
};

// The two checks bracket the flight's length. After 0.5 s, 0.1 of it delay, at most 0.4 s have
// been flown and nothing may have landed; after 1.0 s, with 0.9 s for flying, the call must have
// come.
TEST_F(GoalFlightTest, APathFlightLandsOnItsSlotOnceAfterItsDelayAndDuration) {
  auto& flight = Make<GoalPathMovementEffect>("board/goals/goal_path_flight");
  GoalEffectData data = From({0.0f, -6.0f, 0.0f});
  data.EndScale = {0.8f, 0.8f, 1.0f};
  const engine::Vec3 end{2.0f, 7.0f, 0.0f};
  // The position is read inside the callback, so the checks below prove that the view already
  // stood at its end when it called, not merely some frames later.
  flight.Initialize(data, end, 0.1f, 1.0f, false, false, camera, 0, [&](GoalVisualEffectView& v) {
    ++arrivals;
    arrivedAt = static_cast<GoalPathMovementEffect&>(v).Position();
  });
  EXPECT_EQ(flight.Owner().GetComponent<engine::SpriteRenderer>()->Sprite(), data.Sprite);
  // Initialize has to dress the child Shadow as well as the root; otherwise the icon would fly
  // over the shadow of another sprite.
  EXPECT_EQ(flight.Owner().FindDeep("Shadow")->GetComponent<engine::SpriteRenderer>()->Sprite(), data.Sprite);
  app.Step(25);  // 0.5 s: the delay and less than the shortest flight
  EXPECT_EQ(arrivals, 0);
  app.Step(25);  // past the delay and the longest flight
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(arrivedAt.x, end.x, 1e-4f);
  EXPECT_NEAR(arrivedAt.y, end.y, 1e-4f);
  EXPECT_NEAR(flight.Owner().GetTransform().localScale.x, 0.8f, 1e-4f);
  app.Step(50);
  EXPECT_EQ(arrivals, 1) << "one call per flight";
}

// The two kinds answer Stop differently. The path view drops its callback while its tween runs on
// to the end, whereas the custom curve drops the callback and freezes where it is.
TEST_F(GoalFlightTest, StopDropsTheCallOfBothFlightsAndOnlyTheCurveHalts) {
  auto& path = Make<GoalPathMovementEffect>("board/goals/goal_path_flight");
  const engine::Vec3 end{2.0f, 7.0f, 0.0f};
  path.Initialize(From({0.0f, -6.0f, 0.0f}), end, 0.0f, 1.0f, false, false, camera, 0,
                  [&](GoalVisualEffectView&) { ++arrivals; });
  auto& curve = Custom();
  curve.Initialize(From({0.0f, -2.0f, 0.0f}), {0.0f, 3.0f, 0.0f}, 0.0f, 1.0f, true, false, camera, 0,
                   [&](GoalVisualEffectView&) { ++arrivals; });
  // After 0.1 s both are still on their way: the curve has gone at most 1 of its 5 units.
  app.Step(5);
  path.Stop();
  curve.Stop();
  // A copy taken after Stop. Exact equality is fair 60 frames later because a halted curve must
  // not be moved at all, not even by a rounding error.
  const engine::Vec3 halted = curve.Position();
  app.Step(60);
  EXPECT_EQ(arrivals, 0);
  EXPECT_NEAR(path.Position().y, end.y, 1e-4f) << "the path's motion goes on to its end";
  EXPECT_EQ(curve.Position().x, halted.x);
  EXPECT_EQ(curve.Position().y, halted.y);
  EXPECT_FALSE(curve.IsMoving());
}

TEST_F(GoalFlightTest, ACurveWaitsOutItsDelayThenArrivesInTheFrameAfterItCoveredTheWay) {
  auto& flight = Custom();
  // A scale that the curve, running from 1 to 0.5, can't produce. Finding 7 still there shows that
  // neither Initialize nor a waiting frame has written the scale.
  flight.Owner().GetTransform().localScale = {7.0f, 7.0f, 7.0f};
  // 5 units up at 10 units a second: 0.2 a frame, the way covered after 25 moving frames.
  flight.Initialize(From({0.0f, -2.0f, 0.0f}), {0.0f, 3.0f, 0.0f}, 0.05f, 1.0f, true, false, camera, 0,
                    [&](GoalVisualEffectView& v) {
                      ++arrivals;
                      arrivedAt = static_cast<GoalCustomMovementEffect&>(v).Position();
                    });
  EXPECT_EQ(flight.GetFlyDirection(), 1) << "first slot, sharing its start: bends to +1";
  // Two frames make only 0.04 s, so the delay runs out in the third. The 0.01 s left over isn't
  // flown: y is still exactly -2, and motion starts in the fourth frame.
  app.Step(3);  // 0.05 s of delay
  EXPECT_EQ(flight.Position().y, -2.0f);
  EXPECT_EQ(flight.Owner().GetTransform().localScale.x, 7.0f) << "no scale while waiting";
  // The scale is exactly 1 after this moving frame, so it was taken at the start of the way; after
  // a step of 0.2 in 5 it would be 0.98. The sideways offset is there at once, as its curve is
  // constant: 0.2 * 5 = 1.
  app.Step(1);
  EXPECT_EQ(flight.Owner().GetTransform().localScale.x, 1.0f) << "the scale curve from the first moving frame";
  EXPECT_NEAR(flight.Position().x, 1.0f, 1e-4f) << "bent sideways by 0.2 of the way, to the right of up";
  // These bring the count to 29 frames, 3 waiting and 26 moving, still without a call; the 30th
  // makes it. Changing the order in which a frame steps, draws and tests for arrival shifts this
  // count.
  app.Step(25);
  EXPECT_EQ(arrivals, 0);
  app.Step(1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(arrivedAt.y, 3.0f, 1e-4f);
  EXPECT_NEAR(arrivedAt.x, 1.0f, 1e-4f) << "drawn at the end, offset by the curve's end";
  EXPECT_NEAR(flight.Owner().GetTransform().localScale.x, 0.5f, 1e-4f);
  app.Step(30);
  EXPECT_EQ(arrivals, 1);
}

// Away from a shared start, the side follows the start's height: above the middle gives -1, below
// it gives 1. Icons bursting from one place go by slot instead: the first slot gets 1, while a
// later slot, or a flight behind its own kind, gets -1.
TEST_F(GoalFlightTest, ACurveBendsByItsStartAndTheIconsFlyingWithItAndShrinksToStayOnScreen) {
  const struct {
    const char* name;
    engine::Vec3 start, end;
    bool sharePosition, sameMovement;
    // The second number goes in as Initialize's last value before the callback. With 0 the side is
    // worked out from the other inputs, as the rows that differ only in those show.
    std::int32_t goalIndex, defined;
    std::int32_t side;
    // 1 keeps the full bend. With the camera's edge at 4.5, a bend of 2.4 from x = 4 would reach
    // 6.4 and has to shrink, while the same bend from x = 0 reaches only 2.4.
    float shrink;
  } cases[] = {
      {"top of the screen", {0, 5, 0}, {0, 0, 0}, false, false, 0, 0, -1, 1.0f},
      {"bottom of the screen", {0, -5, 0}, {0, 0, 0}, false, false, 0, 0, 1, 1.0f},
      {"burst to the first slot", {0, 0, 0}, {0, 5, 0}, true, false, 0, 0, 1, 1.0f},
      {"burst to a later slot", {0, 0, 0}, {0, 5, 0}, true, false, 2, 0, -1, 1.0f},
      {"burst behind its own kind", {0, 0, 0}, {0, 5, 0}, true, true, 0, -1, -1, 1.0f},
      // Bent 2.4 units to the right of x = 4 it would cross the edge at x = 4.5.
      {"near the right edge",
       {4, -6, 0},
       {4, 6, 0},
       false,
       false,
       0,
       0,
       1,
       GoalCustomMovementEffect::CurveShrinkCoefficient},
      {"in the middle", {0, -6, 0}, {0, 6, 0}, false, false, 0, 0, 1, 1.0f},
  };
  // No frame is stepped, as Initialize alone settles side and shrink. The flights also show that a
  // null callback is accepted there.
  for (const auto& c : cases) {
    auto& flight = Custom();
    flight.Initialize(From(c.start, c.goalIndex), c.end, 0.0f, 1.0f, c.sharePosition, c.sameMovement, camera, c.defined,
                      nullptr);
    EXPECT_EQ(flight.GetFlyDirection(), c.side) << c.name;
    EXPECT_EQ(flight.CurrentCurveShrinkCoefficient(), c.shrink) << c.name;
  }
}

// The plain view takes its speed straight from Initialize, has no callback here and never bends,
// hence the fly direction of 0 at the end.
TEST_F(GoalFlightTest, AStraightFlightGoesAtItsSpeedGrowingToItsEndScaleAndStopsThere) {
  auto& object = app.GetScene().CreateObject("Straight");
  auto& flight = object.AddComponent<GoalMovementEffect>();
  flight.SetSpritePath("");
  GoalEffectData data = From({0.0f, 0.0f, 0.0f});
  data.StartScale = {1.0f, 1.0f, 1.0f};
  data.EndScale = {0.5f, 0.5f, 1.0f};
  // 4 units at 10 a second: 0.2 a frame, after 0.04 s of delay.
  flight.Initialize(data, {4.0f, 0.0f, 0.0f}, 0.04f, 10.0f);
  // Two frames use up the 0.04 s delay exactly. The next ten move 0.2 each, which gives the x of 2
  // checked below.
  app.Step(2);
  EXPECT_EQ(flight.Position().x, 0.0f);
  app.Step(10);
  EXPECT_NEAR(flight.Position().x, 2.0f, 1e-4f);
  // Half the way: a quarter of the change of scale.
  EXPECT_NEAR(object.GetTransform().localScale.x, 0.875f, 1e-4f);
  // Ten frames cover the other 2 units and the eleventh leaves room for rounding. The end is
  // compared exactly, so the view must stand on the target itself, neither past it nor just short.
  app.Step(11);
  EXPECT_EQ(flight.Position().x, 4.0f);
  EXPECT_FALSE(flight.IsMoving());
  EXPECT_NEAR(object.GetTransform().localScale.x, 0.5f, 1e-4f);
  EXPECT_EQ(flight.GetFlyDirection(), 0);
}

TEST_F(GoalFlightTest, TheFactoryPicksAViewPerKindFromPrewarmedPoolsAndAForceFinishedOneNeverCalls) {
  engine::GameObject& poolRoot = app.GetScene().CreateObject("GoalPool");
  app::PoolsManagerSceneBehaviour<GoalCustomMovementEffect> customPools(poolRoot);
  app::PoolsManagerSceneBehaviour<GoalPathMovementEffect> pathPools(poolRoot);
  const engine::Prefab custom = engine::Prefab::FromTemplate(templates, "board/goals/goal_custom_flight");
  const engine::Prefab path = engine::Prefab::FromTemplate(templates, "board/goals/goal_path_flight");
  // The tween is added before the view because SetViews takes a pointer to it. The prefab's name
  // ends up on the instance's root, which is how the cases below tell where a view came from.
  const engine::Prefab other = engine::Prefab::FromSetup("OtherPath", [](engine::GameObject& root) {
    auto& tween = root.AddComponent<ui::TweenPathAnimation>();
    tween.SetPathAnimation(ui::PathAnimationSettings{});
    root.AddComponent<GoalPathMovementEffect>().SetViews(&tween, "", "");
  });
  GoalVisualEffectDatabaseAsset database;
  database._defaultEffect = path;
  // Each row holds a goal, a custom prefab and a path prefab. A path prefab wins over a custom one
  // (Box), a row with neither falls back to the default (Ice), as does a goal without a row
  // (Jelly), and of two rows for one goal the first counts (ChipRed).
  database._customEffects = {{EGoalType::ChipRed, custom, {}},
                             {EGoalType::Box, custom, other},
                             {EGoalType::Ice, {}, {}},
                             {EGoalType::Cup, {}, other},
                             {EGoalType::ChipRed, {}, other}};
  RecordingEffectsController effects;
  GoalVisualEffectsFactory factory(effects, customPools, pathPools, database, &app.Platform());
  factory.Initialize();
  // Custom and other each stand in more than one row, yet their pools hold kPoolSize spares and no
  // more: prewarming goes by prefab, not by row.
  for (const auto* prefab : {&custom, &path, &other})
    EXPECT_EQ((prefab == &custom ? customPools.FindPool(*prefab) : pathPools.FindPool(*prefab))->SpareCount(),
              static_cast<std::size_t>(GoalVisualEffectsFactory::kPoolSize))
        << prefab->Name();

  const struct {
    EGoalType goal;
    const char* view;
  } cases[] = {{EGoalType::ChipRed, "GoalCustomFlight"},
               {EGoalType::Box, "OtherPath"},
               {EGoalType::Ice, "GoalPathFlight"},
               {EGoalType::Cup, "OtherPath"},
               {EGoalType::Jelly, "GoalPathFlight"}};
  for (const auto& c : cases) {
    GoalVisualEffectView* view = factory.CreateMovement(c.goal);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Owner().Name(), c.view) << static_cast<int>(c.goal);
    EXPECT_EQ(view->Owner().Parent(), nullptr) << "handed out at the top of the scene";
    view->Deactivate();
  }
  EXPECT_EQ(effects.registered.size(), std::size(cases));
  // Leaves only the two flights made below in the recorded list. The pool updates that follow let
  // both pools take back the views deactivated in the loop.
  effects.registered.clear();
  customPools.CustomUpdate(0.0f);
  pathPools.CustomUpdate(0.0f);

  // Every effect force-finished mid-flight: neither flight calls, and a path view handed
  // out again lands once, on its new flight only.
  GoalVisualEffectView* curve = factory.CreateMovement(EGoalType::ChipRed);
  GoalVisualEffectView* flown = factory.CreateMovement(EGoalType::Jelly);
  curve->Initialize(From({0, -6, 0}), {0, 6, 0}, 0.0f, 1.0f, false, false, camera, 0,
                    [&](GoalVisualEffectView&) { ++arrivals; });
  flown->Initialize(From({0, -6, 0}), {0, 6, 0}, 0.0f, 1.0f, false, false, camera, 0,
                    [&](GoalVisualEffectView&) { ++arrivals; });
  app.Step(5);
  effects.ForceFinishAll();
  app.Step(60);
  EXPECT_EQ(arrivals, 0);
  customPools.CustomUpdate(0.0f);
  pathPools.CustomUpdate(0.0f);
  // Getting the same object back is what gives the next part its meaning: anything left over from
  // the cut-off flight would now act on this new one.
  GoalVisualEffectView* again = factory.CreateMovement(EGoalType::Jelly);
  EXPECT_EQ(again, flown) << "the pool hands the same view out again";
  again->Initialize(From({1, -6, 0}), {1, 6, 0}, 0.2f, 1.0f, false, false, camera, 0,
                    [&](GoalVisualEffectView&) { ++arrivals; });
  // 0.1 s into a delay of 0.2 s the new flight hasn't even started, so a call by now could only
  // belong to the old one.
  app.Step(5);
  EXPECT_EQ(arrivals, 0);
  app.Step(60);
  EXPECT_EQ(arrivals, 1);
}

TEST(GoalVisualEffectDatabase, TheShippedFileLoadsAndAMissingTemplateIsNamed) {
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Must come before parsing: the parser looks up the effects' template names in this library and
  // fails on one it can't find.
  board::testing::RegisterGoalPresentationTemplates(templates);
  const std::string file = std::string(DINER_CONTENT_DIR) + "/board/goal_effects.json";
  auto shipped = engine::LoadFile(
      file, [&](const std::string& text) { return ParseGoalVisualEffectDatabase(text, file, templates); });
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_TRUE(shipped->DefaultEffect());
  EXPECT_FALSE(shipped->CustomEffects().empty());

  // Each text has one fault for the parser to name, and everything read before it is valid.
  // GoalType 7 is a known kind, for example, so the last text gets as far as the missing template.
  // Faults in a row carry the row's index from 0.
  const struct {
    const char* text;
    const char* field;
  } faults[] = {
      {R"({"_customEffects": []})", "_defaultEffect"},
      {R"({"_defaultEffect": "board/goals/no_such_flight"})", "_defaultEffect"},
      {R"({"_defaultEffect": "board/goals/goal_path_flight", "_customEffects": [{"GoalType": 99}]})",
       "_customEffects[0].GoalType"},
      {R"({"_defaultEffect": "board/goals/goal_path_flight", "_customEffects": [{"GoalType": 7,
          "MovementEffect": "board/goals/no_such_flight"}]})",
       "_customEffects[0].MovementEffect"},
  };
  for (const auto& f : faults) {
    // The file name is only a label for errors here; the text comes from the table and nothing is
    // opened.
    auto read = ParseGoalVisualEffectDatabase(f.text, "goal_effects.json", templates);
    ASSERT_FALSE(read) << f.text;
    EXPECT_EQ(read.Error().file, "goal_effects.json");
    EXPECT_EQ(read.Error().field, f.field) << read.Error().Text();
  }
}

}  // namespace
