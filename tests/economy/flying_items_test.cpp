/*
 * Checks how a currency icon flies from a start point to its counter, and how the tables that
 * choose the flight are read. The fixture builds a factory over a type table and a curve table;
 * Fly creates a flight, starts it on the one icon and records its finish. Straight flights and
 * per-frame arcs move when the registry is updated, while a flight along Bezier points is a tween
 * that advances with the application's frames, so a test has to drive the right clock. The later
 * tests read JSON text or the content directory and ask the providers what a currency gets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "economy/flying/flying_installer.h"
#include "economy/flying/movement_effects.h"
#include "engine/anim/path.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/ui/rect_transform.h"
#include "fakes/game_view.h"

namespace {
using namespace economy;
using namespace ui;
using economy::ECurrencyType;
using engine::AnimationCurve;
using engine::Vec3;

// Gives a null camera source, so the factory gets its camera dependency while the expected
// positions below stay in plain world units.
struct NoCamera : IUICamera {
  engine::Camera* Source() override { return nullptr; }
};

// Coins arc with a bump across the flight; stars are Custom without curves of their own.
MovementEffectCurveDatabaseAsset Curves(float bump) {
  MovementEffectCurveDatabaseAsset asset;
  MovementEffectItemData coin;
  coin.CurrencyType = ECurrencyType::Coin;
  // The height is a fraction of the flight's length: a bump of 0.25 on a flight of 400 units bends
  // it by 100 at the middle.
  coin.CurveData.Trajectory = AnimationCurve::FromPoints({{0, 0}, {0.5f, bump}, {1, 0}}, engine::TangentMode::Linear);
  // With a constant factor of 1 the progress per second is InitialSpeed divided by the length,
  // which lets the tests count frames.
  coin.CurveData.Acceleration = AnimationCurve::Constant(1.0f);
  // Grows from 0.5 to 1, so an icon halfway along has a scale of 0.75.
  coin.CurveData.Scale = AnimationCurve::Linear(0, 0.5f, 1, 1.0f);
  // Sets the time of the Bezier tween; the per-frame arc gets its time from InitialSpeed and the
  // length instead.
  coin.CurveData.TweenDuration = 0.5f;
  asset._curves.push_back(coin);
  return asset;
}

struct FlyingFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(540, 960)};
  app::AmbitEventRegisterMediator registry;
  NoCamera camera;
  // Currencies left out of this table, such as Hard and Tool1, have to come out as Default.
  MovementEffectDatabaseAsset types{{{ECurrencyType::Coin, EMovementEffectType::Custom},
                                     {ECurrencyType::Star, EMovementEffectType::Custom},
                                     {ECurrencyType::Life, EMovementEffectType::Default}}};
  MovementEffectCurveDatabaseAsset curves = Curves(0.25f);
  MovementEffectTypeProvider typeProvider{types};
  // Hands out references into `curves`, as the address checks below show. The asset must therefore
  // be declared first and outlive the provider, and a test may still edit a curve after the
  // fixture is built.
  MovementEffectCurveProvider curveProvider{curves};
  std::unique_ptr<MovementEffectFactory> factory;
  engine::RectTransform* icon = nullptr;
  std::vector<IMovementEffect*> finished;
  // Keeps the finish callbacks subscribed. They write to `finished`, which is declared earlier and
  // so is destroyed after this bag.
  engine::SubscriptionBag subs;

  void SetUp() override {
    fakes::UseGameView(app);
    factory = std::make_unique<MovementEffectFactory>(typeProvider, camera, registry, curveProvider, app.Platform());
    icon = &app.GetScene().CreateObject("Icon").AddComponent<engine::RectTransform>();
  }
  // Drops the factory while the application, the registry and the providers it was built on still
  // exist.
  void TearDown() override { factory.reset(); }

  // Takes the data by value because it stamps the currency into it; the same currency picks the
  // kind of flight and its curves. The finish callback is attached after Initialize, so `finished`
  // holds what later updates raise.
  IMovementEffect& Fly(ECurrencyType type, MovementEffectData data) {
    data.CurrencyType = type;
    IMovementEffect& effect = factory->CreateMovement(type);
    effect.Initialize(data, *icon);
    subs += effect.onFinish.Subscribe([this](IMovementEffect& e) { finished.push_back(&e); });
    return effect;
  }
  Vec3 IconPosition() const { return WorldPosition3(icon->Owner()); }
  // Frames until the first finish, at most `limit`.
  int RunRegistry(float dt, int limit) {
    // Frames count from 1, so a flight that ends on the very next update returns 1, and -1 means
    // it did not end within the limit. A finish recorded earlier also returns 1, so clear
    // `finished` before timing a second flight.
    for (int f = 1; f <= limit; ++f) {
      registry.CustomUpdate(dt);
      if (!finished.empty()) return f;
    }
    return -1;
  }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(FlyingFixture, FactoryPicksTheFlightByCurrencyAndRegistersIt) {
  // The pointer form of dynamic_cast gives null for another type, so each check is on the concrete
  // class behind the interface.
  EXPECT_NE(dynamic_cast<CustomMovementEffect*>(&factory->CreateMovement(ECurrencyType::Coin)), nullptr);
  EXPECT_NE(dynamic_cast<DefaultMovementEffect*>(&factory->CreateMovement(ECurrencyType::Life)), nullptr);
  // Not listed at all: straight.
  EXPECT_NE(dynamic_cast<DefaultMovementEffect*>(&factory->CreateMovement(ECurrencyType::Hard)), nullptr);
  EXPECT_EQ(typeProvider.GetMovementType(ECurrencyType::Tool1), EMovementEffectType::Default);
}

TEST_F(FlyingFixture, CustomWithoutCurvesUsesTheDefaultCurves) {
  // Compares addresses, not values: the provider must return the asset's own object, and a copy
  // with equal curves would fail.
  EXPECT_EQ(&curveProvider.GetCurveData(ECurrencyType::Star), &curves.DefaultCurves());
  EXPECT_EQ(&curveProvider.GetCurveData(ECurrencyType::Coin), &curves.Curves()[0].CurveData);
}

TEST_F(FlyingFixture, StraightFlightFollowsAMovingTargetAndLandsOnIt) {
  auto& counter = app.GetScene().CreateObject("Counter");
  counter.GetTransform().localPosition = {100, 0, 0};
  MovementEffectData data;
  data.StartPosition = {0, 0, 0};
  data.EndPosition = {-500, -500, 0};  // not used while the target exists
  data.TargetTransform = counter.Weak();
  data.StartSize = {100, 100, 0};
  data.EndSize = {50, 50, 0};
  data.AnimationDuration = 1.0f;
  IMovementEffect& effect = Fly(ECurrencyType::Life, data);
  EXPECT_TRUE(finished.empty());
  ExpectNear(IconPosition(), {0, 0, 0});

  // A quarter of the one-second flight: x is 100 * 0.25 = 25 and the width is 100 + (50 - 100) *
  // 0.25 = 87.5.
  registry.CustomUpdate(0.25f);
  ExpectNear(IconPosition(), {25, 0, 0});
  EXPECT_NEAR(icon->Size().x, 87.5f, 1e-3f);
  // The position is worked out from the start to where the target is now. At progress 0.5 a target
  // at (100, 200) gives (50, 100), with no trace of the earlier path towards (100, 0).
  counter.GetTransform().localPosition = {100, 200, 0};
  registry.CustomUpdate(0.25f);
  ExpectNear(IconPosition(), {50, 100, 0});
  registry.CustomUpdate(0.25f);
  EXPECT_TRUE(finished.empty());
  // The fourth quarter brings progress to 1, and the landing and the finish have to come in this
  // same update.
  registry.CustomUpdate(0.25f);
  ExpectNear(IconPosition(), {100, 200, 0});
  EXPECT_NEAR(icon->Size().x, 50.0f, 1e-3f);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], &effect);
  for (int i = 0; i < 5; ++i) registry.CustomUpdate(0.25f);
  EXPECT_EQ(finished.size(), 1u) << "onFinish once per flight";
}

TEST_F(FlyingFixture, StraightFlightOfNoDurationLandsOnItsFirstFrame) {
  MovementEffectData data;
  data.StartPosition = {10, 10, 0};
  data.EndPosition = {300, 400, 0};
  // Set together with a zero duration to show that the icon still lands on EndPosition.
  data.ReverseFly = true;
  data.AnimationDuration = 0.0f;
  Fly(ECurrencyType::Life, data);
  EXPECT_TRUE(finished.empty()) << "never inside Initialize";
  // No ratio of elapsed time to duration exists when the duration is 0, so the first update has to
  // count as the whole flight whatever its dt.
  registry.CustomUpdate(0.02f);
  EXPECT_EQ(finished.size(), 1u);
  ExpectNear(IconPosition(), {300, 400, 0});
}

TEST_F(FlyingFixture, StraightFlightWhoseTargetIsDestroyedHeadsForTheEndPosition) {
  auto& counter = app.GetScene().CreateObject("Counter");
  MovementEffectData data;
  data.EndPosition = {0, 300, 0};
  data.TargetTransform = counter.Weak();
  data.AnimationDuration = 0.5f;
  Fly(ECurrencyType::Life, data);
  // The flight holds a weak handle, so once the counter is freed it must turn to EndPosition
  // instead of reading a dead object.
  counter.Destroy();
  app.Step(1);  // frees it
  // Stepping the application did not advance the flight: it still takes two updates of 0.25 s to
  // fill its 0.5 s.
  EXPECT_EQ(RunRegistry(0.25f, 10), 2);
  ExpectNear(IconPosition(), {0, 300, 0});
}

TEST_F(FlyingFixture, CurvedArcBendsAcrossItsFlightAndEndsOnTheLine) {
  MovementEffectData data;
  data.StartPosition = {-200, 0, 0};
  data.EndPosition = {200, 0, 0};
  data.InitialSpeed = 400.0f;  // one second with a constant acceleration of 1
  auto& effect = dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data));
  EXPECT_FLOAT_EQ(effect.CurrentCurveShrinkCoefficient(), 1.0f);
  ExpectNear(IconPosition(), {-200, 0, 0});
  // Six updates for five steps: each one places the icon at the progress it starts with and then
  // adds 400 * 0.1 / 400 = 0.1. The first update still shows the start, and the sixth shows 0.5.
  for (int i = 0; i < 6; ++i) registry.CustomUpdate(0.1f);
  // Halfway: across by 0.25 of the length, downwards (the cross of a rightward flight
  // with the forward axis), at half scale-way.
  ExpectNear(IconPosition(), {0, -100, 0});
  EXPECT_NEAR(icon->Owner().GetTransform().localScale.x, 0.75f, 1e-3f);
  // Updates 7 to 11 remain. The eleventh is the first to start with progress 1, and it places the
  // icon on the end point and raises the finish.
  const int frames = RunRegistry(0.1f, 100);
  EXPECT_EQ(frames, 5) << "ends on the first frame that starts with progress 1";
  ExpectNear(IconPosition(), {200, 0, 0});
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], &effect);
  // A finished flight drops its initialized state, and the further updates below must not raise a
  // second finish.
  EXPECT_FALSE(effect.Initialized());
  for (int i = 0; i < 5; ++i) registry.CustomUpdate(0.1f);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FlyingFixture, ArcThatWouldLeaveTheScreenFliesWithAFifthOfItsHeightWhateverTheDelay) {
  // Doubles the bump in the asset itself, which the provider reads by reference. Over 600 units
  // the full arc would dip 0.5 * 600 = 300, from -800 to -1100.
  curves._curves[0].CurveData.Trajectory =
      AnimationCurve::FromPoints({{0, 0}, {0.5f, 0.5f}, {1, 0}}, engine::TangentMode::Linear);
  // The shrink is decided in Initialize, before any delay has run, so both passes must read the
  // same coefficient right after Fly.
  for (const float delay : {0.0f, 0.5f}) {
    // The first pass leaves its finish in the list, and RunRegistry would otherwise stop at once
    // in the second.
    finished.clear();
    MovementEffectData data;
    data.StartPosition = {-300, -800, 0};
    data.EndPosition = {300, -800, 0};  // the full arc dips 300 below: under the screen's bottom (-960)
    data.InitialSpeed = 480.0f;         // a tenth of the way per frame of 0.125 s
    data.Delay = delay;
    auto& effect = dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data));
    EXPECT_FLOAT_EQ(effect.CurrentCurveShrinkCoefficient(), CustomMovementEffect::CurveShrinkCoefficient);
    // A delay of 0.5 s takes 0.5 / 0.125 = 4 updates, a division that is exact in binary, so the
    // cast loses nothing. The icon must still be at its start afterwards.
    for (int i = 0; i < static_cast<int>(delay / 0.125f); ++i) registry.CustomUpdate(0.125f);
    ExpectNear(IconPosition(), {-300, -800, 0});
    for (int i = 0; i < 6; ++i) registry.CustomUpdate(0.125f);
    // Progress 0.5 again after six updates. The shrunk dip is 0.5 * 600 * 0.2 = 60, so the icon is
    // at -860, above the bottom edge.
    ExpectNear(IconPosition(), {0, -800 - 0.5f * 600 * 0.2f, 0}, 0.05f);
    // Runs this flight to its end before the next pass starts another one on the same icon.
    EXPECT_GT(RunRegistry(0.125f, 100), 0);
  }
}

TEST_F(FlyingFixture, ArcThatStaysOnScreenKeepsItsFullHeight) {
  MovementEffectData data;
  data.StartPosition = {-300, 0, 0};
  data.EndPosition = {300, 0, 0};
  // The dip is 0.25 * 600 = 150 below y = 0, well inside the screen, so no shrink applies.
  data.InitialSpeed = 480.0f;
  EXPECT_FLOAT_EQ(dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data)).CurrentCurveShrinkCoefficient(),
                  1.0f);
}

TEST_F(FlyingFixture, FlightThatStartsAtItsEndLandsAtOnce) {
  MovementEffectData data;
  // The length is 0, so speed divided by length gives no usable progress step; the flight has to
  // end on its first update and not hang or produce NaN.
  data.StartPosition = data.EndPosition = {50, 50, 0};
  data.InitialSpeed = 100.0f;
  Fly(ECurrencyType::Coin, data);
  EXPECT_EQ(RunRegistry(0.02f, 5), 1);
}

TEST(BezierSamples, CountsPerControlPointCount) {
  struct Case {
    std::size_t n, samples;
  };
  // The counts fit 1 + s * (100 / (n / 3)) in whole-number division, with s = (n - 1) / 3 full
  // cubic segments and nothing when s is 0. Ten points give 3 * 33 + 1 = 100; six points give one
  // full segment of 50 samples, plus 1 = 51.
  for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 0}, Case{4, 101}, Case{6, 51}, Case{7, 101}, Case{10, 100}}) {
    std::vector<Vec3> cp;
    for (std::size_t i = 0; i < c.n; ++i) cp.push_back({static_cast<float>(i) * 10.0f, static_cast<float>(i % 2), 0});
    EXPECT_EQ(CreateBezierPathPoints(cp).size(), c.samples) << c.n << " control points";
  }
}

TEST(BezierSamples, SampleTheCubicSegmentsWithoutTheirEnds) {
  // Two cubic segments that share cp[3], each sampled 50 times at t = 0/50 to 49/50.
  const std::vector<Vec3> cp{{0, 0, 0},   {0, 100, 0}, {100, 100, 0}, {100, 0, 0},
                             {200, 0, 0}, {300, 0, 0}, {300, 100, 0}};
  const auto s = CreateBezierPathPoints(cp);
  ASSERT_EQ(s.size(), 101u);
  ExpectNear(s[0], cp[0]);
  ExpectNear(s[1], cp[0]);  // the first control point twice
  // Segment samples start at index 1, so index 26 is t = 25/50.
  ExpectNear(s[26], engine::CubicBezierPoint(cp[0], cp[1], cp[2], cp[3], 0.5f));
  ExpectNear(s[51], cp[3]);  // the second segment starts where the first ends
  // The last sample stops short of cp[6]; a flight's path gets its end point separately.
  ExpectNear(s[100], engine::CubicBezierPoint(cp[3], cp[4], cp[5], cp[6], 49.0f / 50.0f));
}

TEST_F(FlyingFixture, BezierModeTweensAlongThePathAndFinishesOnce) {
  MovementEffectData data;
  data.StartPosition = {0, 0, 0};
  data.EndPosition = {400, 0, 0};
  data.BezierPoints = {{0, 0, 0}, {100, 200, 0}, {300, 200, 0}, {400, 0, 0}};
  data.InitialSpeed = 1.0f;  // not used by the tween
  // An odd starting scale, so that the final check for 1 proves the tween wrote it.
  icon->Owner().GetTransform().localScale = {0.2f, 0.2f, 0.2f};
  auto& effect = dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data));
  EXPECT_TRUE(effect.IsTweening());
  // Four control points give 101 samples, and the start and end positions make 103.
  EXPECT_EQ(effect.PathPoints().size(), 103u);
  float highest = 0.0f;
  int frames = 0;
  // The cap keeps a tween that never finishes from hanging the test.
  while (finished.empty() && frames < 100) {
    app.Step(1, 0.02f);
    registry.CustomUpdate(0.02f);  // idle while the tween runs
    // The curve peaks at 0.75 * 200 = 150, while the coin's own arc would bend downwards on this
    // flight. A highest point above 100 can therefore come only from the Bezier points.
    highest = std::max(highest, IconPosition().y);
    ++frames;
  }
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], &effect);
  EXPECT_NEAR(frames * 0.02f, 0.5f, 0.041f) << "TweenDuration";
  EXPECT_GT(highest, 100.0f) << "follows the Bezier bulge";
  ExpectNear(IconPosition(), {400, 0, 0}, 0.01f);
  EXPECT_NEAR(icon->Owner().GetTransform().localScale.x, 1.0f, 1e-3f);
  EXPECT_FALSE(effect.IsTweening());
  // The flight lets go of its subscribers once it has finished, so the extra frames below have
  // nobody to call a second time.
  EXPECT_FALSE(effect.onFinish.HasSubscribers());
  app.Step(10);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FlyingFixture, ThreeBezierPointsFlyTheStraightPathFromStartToEnd) {
  MovementEffectData data;
  data.StartPosition = {0, 0, 0};
  data.EndPosition = {0, 300, 0};
  data.BezierPoints = {{0, 0, 0}, {500, 150, 0}, {0, 300, 0}};
  auto& effect = dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data));
  ASSERT_TRUE(effect.IsTweening());
  // Three points make no full cubic segment and so no samples, which leaves just the start and the
  // end. The middle point at x = 500 must not pull the icon sideways.
  EXPECT_EQ(effect.PathPoints().size(), 2u);
  for (int i = 0; i < 12; ++i) {
    app.Step(1, 0.02f);
    EXPECT_NEAR(IconPosition().x, 0.0f, 1e-3f);
  }
}

TEST_F(FlyingFixture, FewBezierPointsOrAnInactiveIconGiveThePerFrameArc) {
  MovementEffectData data;
  data.EndPosition = {0, 300, 0};
  data.InitialSpeed = 300.0f;
  data.BezierPoints = {{0, 0, 0}, {0, 300, 0}};
  // Two points are too few for a tween, although three are enough for the straight one above.
  EXPECT_FALSE(dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data)).IsTweening());
  auto& parent = app.GetScene().CreateObject("Hidden");
  icon->Owner().SetParent(&parent);
  // Only the parent is switched off; the icon's own flag stays on. The choice of flight must look
  // at the whole chain of parents.
  parent.SetActive(false);
  // Four points would give a tween on an active icon, so the hidden parent alone decides here.
  data.BezierPoints = {{0, 0, 0}, {100, 100, 0}, {200, 100, 0}, {0, 300, 0}};
  EXPECT_FALSE(dynamic_cast<CustomMovementEffect&>(Fly(ECurrencyType::Coin, data)).IsTweening());
}

TEST_F(FlyingFixture, IconUnderACanvasRectangleStaysWhereTheFlightPutsItThroughLayout) {
  auto& panel = app.GetScene().CreateObject("Panel");
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  panelRect.SetSizeDelta({600, 400});
  panelRect.Resolve({-540, -960, 1080, 1920});
  icon->Owner().SetParent(&panel);
  // Anchors the icon to the panel's top left corner, away from the centre, so that a placement
  // that ignored the anchors would show up after layout.
  icon->SetAnchors({0, 1}, {0, 1});
  PlaceIcon(*icon, {120, -40, 0});
  // Layout works the rectangle out again from its anchors, so the placement has to be stored in a
  // form that survives this.
  icon->Resolve(panelRect.GetRect());  // what the canvas layout does each draw
  ExpectNear(IconPosition(), {120, -40, 0});
}

TEST(MovementEffectAssets, ReadTheShippedFlyingContent) {
  engine::di::Scope scene("scene");
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  app::AmbitEventRegisterMediator registry;
  NoCamera camera;
  scene.BindInstance(app);
  scene.BindInstance(registry).As<app::IAmbitEventMediator>();
  scene.BindInstance(camera).As<IUICamera>();
  CommonMovementEffectInstaller(scene, DINER_CONTENT_DIR);
  auto& types = scene.Resolve<IMovementEffectTypeProvider>();
  EXPECT_EQ(types.GetMovementType(ECurrencyType::Coin), EMovementEffectType::Custom);
  EXPECT_EQ(types.GetMovementType(ECurrencyType::Star), EMovementEffectType::Custom);
  EXPECT_EQ(types.GetMovementType(ECurrencyType::Life), EMovementEffectType::Default);
  const auto& coin = scene.Resolve<IMovementEffectCurveProvider>().GetCurveData(ECurrencyType::Coin);
  // The absolute value leaves the side of the bend to the content; what matters is that the middle
  // is off the straight line.
  EXPECT_GT(std::fabs(coin.Trajectory.Evaluate(0.5f)), 0.05f) << "coins arc";
  EXPECT_NEAR(coin.Trajectory.Evaluate(1.0f), 0.0f, 1e-4f) << "and land on their counter";
  EXPECT_NE(
      dynamic_cast<CustomMovementEffect*>(&scene.Resolve<IMovementEffectFactory>().CreateMovement(ECurrencyType::Coin)),
      nullptr);
  // The scope is declared first and would otherwise be destroyed last, after the application,
  // registry and camera bound into it. Disposing here releases its objects while those still
  // exist.
  scene.Dispose();
}

// One odd entry never costs every currency its flight: each entry is read as written and
// the first one of a currency decides.
TEST(MovementEffectAssets, OddTypeEntriesAreReadAsWritten) {
  struct Case {
    // One or more JSON objects joined by commas, spliced into the array below.
    const char* entries;
    ECurrencyType asked;
    EMovementEffectType effect;
  };
  const Case cases[] = {
      // A name no currency has is an entry no lookup finds; the next one decides.
      {R"({"CurrencyType": "Coins"}, {"CurrencyType": "Coin", "EffectType": "Custom"})", ECurrencyType::Coin,
       EMovementEffectType::Custom},
      {R"({"CurrencyType": 77, "EffectType": "Custom"})", static_cast<ECurrencyType>(77), EMovementEffectType::Custom},
      // An effect type that is not Custom flies straight, and still comes first.
      {R"({"CurrencyType": "Star", "EffectType": "Sideways"}, {"CurrencyType": "Star", "EffectType": "Custom"})",
       ECurrencyType::Star, EMovementEffectType::Default},
      {R"({"CurrencyType": "Star", "EffectType": 7})", ECurrencyType::Star, static_cast<EMovementEffectType>(7)},
      // A member left out keeps its default.
      {R"({"EffectType": "Custom"})", ECurrencyType::Hard, EMovementEffectType::Custom},
      {R"({"CurrencyType": "Life"}, {"CurrencyType": "Life", "EffectType": "Custom"})", ECurrencyType::Life,
       EMovementEffectType::Default},
  };
  for (const Case& c : cases) {
    const auto types = ReadMovementEffectDatabaseAsset(R"({"_movementTypes": [)" + std::string(c.entries) + "]}");
    // Stops at the first text that fails to read, because the dereference below needs a value.
    ASSERT_TRUE(types) << c.entries << ": " << types.Error().Text();
    EXPECT_EQ(MovementEffectTypeProvider(*types).GetMovementType(c.asked), c.effect) << c.entries;
  }
}

TEST(MovementEffectAssets, OddCurveEntriesAreReadAsWritten) {
  struct Case {
    const char* entries;
    ECurrencyType asked;
    float tweenDuration;
    // The default curves below have a scale of 3, so a lookup that missed its row and fell back
    // would show 3 instead of the 1 or 2 expected here.
    float scale;  // at mid-flight
  };
  const Case cases[] = {
      {R"({"CurrencyType": "Coins", "CurveData": {"Scale": [[0, 2]]}},
          {"CurrencyType": "Coin", "CurveData": {"TweenDuration": 0.5}})",
       ECurrencyType::Coin, 0.5f, 1.0f},
      {R"({"CurrencyType": 77, "CurveData": {"TweenDuration": 0.5}})", static_cast<ECurrencyType>(77), 0.5f, 1.0f},
      // A duration below 0 is kept; the path then takes no time.
      {R"({"CurrencyType": "Star", "CurveData": {"TweenDuration": -2, "Scale": [[0, 2]]}})", ECurrencyType::Star, -2.0f,
       2.0f},
      // A member left out keeps its default: the row of the first currency, a plain flight.
      {R"({"CurveData": {"Scale": [[0, 2]]}})", ECurrencyType::Hard, 1.0f, 2.0f},
      {R"({"CurrencyType": "Life"}, {"CurrencyType": "Life", "CurveData": {"TweenDuration": 0.5}})",
       ECurrencyType::Life, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const auto curves = ReadMovementEffectCurveDatabaseAsset(R"({"_defaultCurves": {"Scale": [[0, 3]]}, "_curves": [)" +
                                                             std::string(c.entries) + "]}");
    ASSERT_TRUE(curves) << c.entries << ": " << curves.Error().Text();
    // The provider is a temporary that is gone after this line; the reference stays valid because
    // it points into `curves`.
    const MovementAnimationCurveData& data = MovementEffectCurveProvider(*curves).GetCurveData(c.asked);
    EXPECT_FLOAT_EQ(data.TweenDuration, c.tweenDuration) << c.entries;
    EXPECT_FLOAT_EQ(data.Scale.Evaluate(0.5f), c.scale) << c.entries;
    EXPECT_FLOAT_EQ(data.Acceleration.Evaluate(0.5f), 1.0f) << c.entries << ": full speed";
    EXPECT_FLOAT_EQ(data.Trajectory.Evaluate(0.5f), 0.0f) << c.entries << ": no bend";
  }
}

TEST(MovementEffectAssets, ValuesOfTheWrongKindNameTheEntry) {
  // Each row sets either `types` or `curves` and leaves the other null, which decides the reader
  // to call.
  struct Case {
    const char* types;
    const char* curves;
    const char* field;
  };
  // The expected field is the full path to the bad value, with the array index. The default curves
  // are required, and two trajectory keys at the same time 0 are refused at the second one, key 1.
  const Case cases[] = {
      {R"({"_movementTypes": [{"CurrencyType": true, "EffectType": 0}]})", nullptr, "_movementTypes[0].CurrencyType"},
      {R"({"_movementTypes": [{"CurrencyType": 5, "EffectType": [0]}]})", nullptr, "_movementTypes[0].EffectType"},
      {nullptr, R"({"_curves": []})", "_defaultCurves"},
      {nullptr, R"({"_defaultCurves": {"Trajectory": [[0, 0], [0, 1]]}})", "_defaultCurves.Trajectory.key 1"},
      {nullptr, R"({"_defaultCurves": {}, "_curves": [{"CurveData": {"TweenDuration": "long"}}]})",
       "_curves[0].CurveData.TweenDuration"},
  };
  for (const Case& c : cases) {
    // Copies the error out, since the result it comes from is a temporary.
    const engine::LoadError error = c.types ? ReadMovementEffectDatabaseAsset(c.types).Error()
                                            : ReadMovementEffectCurveDatabaseAsset(c.curves).Error();
    EXPECT_EQ(error.field, c.field) << error.Text();
  }
}

}  // namespace
