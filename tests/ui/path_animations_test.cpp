/*
 * Tests the curves, flights and fades that move interface objects, by stepping a headless
 * application in frames of 0.02 s and comparing positions, event counts and returned times. Bezie
 * turns shape points into a curve, and TweenPathAnimation sends an object along it to a target.
 * Bezier moves an image along control points given directly, while FadingStateAnimation runs a
 * clip forwards or backwards to show or hide an object. Event counts matter as much as positions
 * here, since callers rely on one finish per completed run.
 */
#include "ui/animations/path_animations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "ui/animations/animation_components.h"
#include "ui/animations/fading_state_animation.h"

namespace {
using namespace ui;
using engine::Vec3;

// Owns the application whose scene holds the test objects. Derived fixtures keep plain pointers
// into that scene, which stay valid only until the object is destroyed.
struct PathFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject& Object(const char* name = "Flyer") { return app.GetScene().CreateObject(name); }
};

TEST_F(PathFixture, BendIsLoweredInSinglePrecisionStepsUntilItIsNoLongerTested) {
  auto& bezie = Object().AddComponent<Bezie>();
  // The vertical limit of 1 is far below what the bend asks for. At 0.3 the point lies 0.3 x 100 x
  // 1000 = 30000 off the line, and at the last tested bend of about 0.05 still 5000.
  bezie.SetMaxOffset(200.0f, 1.0f);
  // Sideways by 1000 distances: outside the box at every tested bend.
  bezie.SetPoints({{0.5f, {0.0f, 1000.0f}}});
  const auto points = bezie.GenerateWaypoints({100.0f, 0.0f, 0.0f}, 1, 0.3f);
  ASSERT_EQ(points.size(), 1u);
  float coeff = 0.3f;
  // Repeats the subtraction step by step because the rounding matters. In exact arithmetic 0.3 - 6
  // x 0.05 is 0, but in single precision a tiny positive rest remains, and the expected y is built
  // from that rest.
  for (int i = 0; i < 6; ++i) coeff -= 0.05f;  // 0.3 ... 0.05000001 are tested
  EXPECT_GT(coeff, 0.0f);
  EXPECT_LT(coeff, 1e-7f);
  EXPECT_FLOAT_EQ(points[0].y, coeff * 100.0f * 1000.0f) << "the last pass, about 7.5e-9, is accepted";
  EXPECT_FLOAT_EQ(points[0].x, 50.0f);
}

TEST_F(PathFixture, TwoShapePointsGiveOneCurveEndingAtTheTarget) {
  auto& o = Object();
  o.GetTransform().localPosition = {10.0f, 20.0f, 0.0f};
  auto& bezie = o.AddComponent<Bezie>();
  bezie.SetPointsCount(10);
  // Two shape points between start and target make four control points, exactly one cubic segment.
  // That is why the 10 requested samples all lie on a single curve.
  bezie.SetPoints({{0.3f, {0.1f, 0.2f}}, {0.7f, {-0.1f, 0.2f}}});
  const Vec3 end{300.0f, 400.0f, 0.0f};
  const auto up = bezie.GenerateBezieWayPoints(end, 1, false);
  ASSERT_EQ(up.size(), 10u);
  EXPECT_FLOAT_EQ(up.back().x, end.x);
  EXPECT_FLOAT_EQ(up.back().y, end.y);
  // The vertical bend mirrors with inverse -1 about the straight line; the horizontal one stays.
  const auto control = bezie.GenerateWaypoints(end, 1, 0.3f);
  const auto mirrored = bezie.GenerateWaypoints(end, -1, 0.3f);
  ASSERT_EQ(control.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(control[i].x, mirrored[i].x);
    const float n = i == 0 ? 0.3f : 0.7f;
    // Height of the straight line from y = 20 to y = 400 at the point's share n: 134 for 0.3 and
    // 286 for 0.7. Bent and mirrored points have to lie equally far above and below it.
    const float line = 20.0f + n * 380.0f;
    EXPECT_NEAR(control[i].y - line, line - mirrored[i].y, 1e-3f);
  }
}

TEST_F(PathFixture, CurveOfShortOrUnevenControlListsNeverReadsPastTheEnd) {
  auto& bezie = Object().AddComponent<Bezie>();
  bezie.SetPointsCount(4);
  EXPECT_TRUE(bezie.CreateCurve({{0, 0, 0}, {1, 1, 0}}).empty());
  // A cubic segment needs four control points. With fewer, the result is an empty list, so callers
  // must not take its last element unchecked.
  EXPECT_TRUE(bezie.CreateCurve({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}).empty()) << "one point short of a segment";
  // Six points hold one full segment, which gives the 4 samples set above. The last two points
  // cannot complete another segment and are left out.
  EXPECT_EQ(bezie.CreateCurve({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}}).size(), 4u)
      << "points beyond the last full segment are not used";
  EXPECT_TRUE(bezie.GenerateBezieWayPoints({5, 5, 0}, 1, false).empty()) << "no shape points";
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 =
  // 0.75.
  const Vec3 p = Bezie::CalculateCubicBezierPoint(0.5f, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
  EXPECT_FLOAT_EQ(p.x, 0.5f);
  EXPECT_FLOAT_EQ(p.y, 0.75f);
}

// Adds a flyer at the origin with a curve and a flight. Flight time is default distance / distance
// x requested time, clamped to 0.3 to 1 s, so a farther target is reached in less time, not more.
struct FlightFixture : PathFixture {
  engine::GameObject* flyer = nullptr;
  TweenPathAnimation* flight = nullptr;
  void SetUp() override {
    flyer = &Object();
    auto& bezie = flyer->AddComponent<Bezie>();
    bezie.SetPoints({{0.3f, {0.1f, 0.1f}}, {0.7f, {0.1f, -0.1f}}});
    bezie.SetMaxOffset(2000.0f, 2000.0f);
    flight = &flyer->AddComponent<TweenPathAnimation>();
    flight->SetBezie(&bezie);
    // Engaged settings are what make the object move; with nullopt the flight only calculates its
    // time.
    flight->SetPathAnimation(PathAnimationSettings{});
    flight->SetDefaultDistance(500.0f);
    flight->SetDurationBounds(0.3f, 1.0f);
    // With custom scales switched on, the flight shrinks the object from 1 to 0.5 and writes these
    // scales into the caller's data.
    flight->SetCustomScale(true, {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f});
  }
};

TEST_F(FlightFixture, FlightTakesTheClampedTimePlusItsDelayAndEndsOnTarget) {
  TweenPathAnimationData data;
  data.Inverse = 1;
  int finished = 0;
  auto s = flight->OnFinish.Subscribe([&](TweenPathAnimation&) { ++finished; });
  // 500 / 1000 x 1 = 0.5 s, after 0.5 s of delay.
  const float total = flight->PlayMoveAnimation({0.0f, 1000.0f, 0.0f}, 0.5f, 1.0f, data);
  EXPECT_FLOAT_EQ(total, 1.0f);
  EXPECT_FLOAT_EQ(data.EndScale.x, 0.5f) << "the designer's scales";
  // 20 frames are 0.4 s, still inside the delay of 0.5 s. The next 32 bring the total to 1.04 s,
  // just past the returned time of 1 s.
  app.Step(20, 0.02f);
  EXPECT_FLOAT_EQ(flyer->WorldPosition().y, 0.0f) << "still waiting out the delay";
  app.Step(32, 0.02f);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(flyer->WorldPosition().y, 1000.0f, 0.5f);
  EXPECT_NEAR(flyer->GetTransform().localScale.x, 0.5f, 1e-4f);

  // Each subscription serves one flight.
  flight->PlayMoveAnimation({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, data);
  app.Step(60, 0.02f);
  EXPECT_EQ(finished, 1);
}

// A pooled flyer is sent off again from the landing of its last flight, or while it
// still flies: each flight reports its own end once.
TEST_F(FlightFixture, AFlightStartedFromTheLastLandingOrMidFlightReportsItsOwnEnd) {
  TweenPathAnimationData data;
  std::vector<float> landings;
  // Lives outside the callback, so the second listener's handle outlasts the call that creates it.
  engine::Subscription again;
  auto first = flight->OnFinish.Subscribe([&](TweenPathAnimation&) {
    landings.push_back(flyer->WorldPosition().y);
    // Starts a flight from inside the finish event of the previous one. Clearing the served
    // listeners must not also drop the one added on the next line, or the second landing would go
    // unheard.
    flight->PlayMoveAnimation({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, data);
    again = flight->OnFinish.Subscribe([&](TweenPathAnimation&) { landings.push_back(flyer->WorldPosition().y); });
  });
  flight->PlayMoveAnimation({0.0f, 1000.0f, 0.0f}, 0.0f, 1.0f, data);
  // 2.4 s covers both flights, each 500 / 1000 x 1 = 0.5 s long.
  app.Step(120, 0.02f);
  ASSERT_EQ(landings.size(), 2u) << "the second flight's listener was kept";
  EXPECT_NEAR(landings[0], 1000.0f, 0.5f);
  EXPECT_NEAR(landings[1], 0.0f, 0.5f);

  landings.clear();
  auto replaced = flight->OnFinish.Subscribe([&](TweenPathAnimation&) { landings.push_back(-1.0f); });
  flight->PlayMoveAnimation({0.0f, 1000.0f, 0.0f}, 0.0f, 1.0f, data);
  app.Step(5, 0.02f);
  replaced.Reset();
  // Subscribed while the old flight is still in the air. A finish raised for the flight being
  // replaced would therefore show up as an extra landing.
  auto current = flight->OnFinish.Subscribe([&](TweenPathAnimation&) { landings.push_back(flyer->WorldPosition().y); });
  flight->PlayMoveAnimation({0.0f, 2000.0f, 0.0f}, 0.0f, 1.0f, data);
  app.Step(120, 0.02f);
  ASSERT_EQ(landings.size(), 1u) << "the replaced flight never lands";
  EXPECT_NEAR(landings[0], 2000.0f, 0.5f);
}

TEST_F(FlightFixture, FlightToItsOwnPlaceLastsTheLongestAndStopMoveCompletes) {
  TweenPathAnimationData data;
  // With a distance of 0 the quotient has no finite value, so the upper bound of 1 s is used.
  EXPECT_FLOAT_EQ(flight->PlayMoveAnimation({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, data), 1.0f);
  // 500 / 5000 x 1 = 0.1 s is below the lower bound and becomes 0.3 s, plus 0.25 s of delay. The
  // call also replaces the flight started on the line before.
  EXPECT_FLOAT_EQ(flight->PlayMoveAnimation({0.0f, 5000.0f, 0.0f}, 0.25f, 1.0f, data), 0.55f) << "clamped up to 0.3";
  bool finished = false;
  auto s = flight->OnFinish.Subscribe([&](TweenPathAnimation&) { finished = true; });
  // No frame has run, so the flight is still in its delay. StopMove nevertheless puts the flyer on
  // the target and raises the finish within the call: it completes the flight rather than
  // cancelling it.
  flight->StopMove();
  EXPECT_TRUE(finished);
  EXPECT_NEAR(flyer->WorldPosition().y, 5000.0f, 0.5f);
}

TEST_F(FlightFixture, WithoutAPathComponentNothingMovesButTheTimeIsTold) {
  flight->SetPathAnimation(std::nullopt);
  TweenPathAnimationData data;
  // The returned time is the same as for a real flight, 0.1 + 0.5 s, so callers that schedule by
  // it keep their timing.
  EXPECT_FLOAT_EQ(flight->PlayMoveAnimation({0.0f, 1000.0f, 0.0f}, 0.1f, 1.0f, data), 0.6f);
  app.Step(50, 0.02f);
  EXPECT_FLOAT_EQ(flyer->WorldPosition().y, 0.0f);
  EXPECT_FALSE(flight->IsFlying());
}

TEST_F(FlightFixture, DestroyedFlyerRaisesNothing) {
  TweenPathAnimationData data;
  bool finished = false;
  auto s = flight->OnFinish.Subscribe([&](TweenPathAnimation&) { finished = true; });
  flight->PlayMoveAnimation({0.0f, 1000.0f, 0.0f}, 0.0f, 1.0f, data);
  app.Step(5, 0.02f);
  // Destroyed 0.1 s into a flight of 0.5 s. The remaining frames run past its planned end to show
  // that neither movement nor event outlives the object; flyer and flight must not be used from
  // here on.
  flyer->Destroy();
  app.Step(60, 0.02f);
  EXPECT_FALSE(finished);
}

TEST_F(PathFixture, BezierSamplesTheFirstPointTwiceAndMovesItsImageToTheEnd) {
  auto& o = Object("Path");
  auto& image = o.CreateChild("Image");
  auto& mover = o.AddComponent<Bezier>();
  mover.SetImage(&image);
  mover.SetDuration(1.0f);
  mover.SetPointsCount(100);
  mover.SetHideAfterFinish(true);
  std::vector<Vec3> cp;
  // Seven points make two segments that share the point at x = 300, so the 100 requested samples
  // are split into 50 for each.
  for (int i = 0; i < 7; ++i) cp.push_back({static_cast<float>(i) * 100.0f, 0.0f, 0.0f});
  int started = 0, finished = 0;
  auto a = mover.OnStartAnimation.Subscribe([&] { ++started; });
  auto b = mover.OnFinishAnimation.Subscribe([&] { ++finished; });
  mover.PlayAnimation(cp);
  EXPECT_EQ(started, 1);
  ASSERT_EQ(mover.PathPoints().size(), 101u) << "the first point, then 2 segments of 50";
  // The list opens with the first control point, and the first sample of the first segment is that
  // same point again.
  EXPECT_FLOAT_EQ(mover.PathPoints()[0].x, mover.PathPoints()[1].x);
  EXPECT_LT(mover.PathPoints().back().x, 600.0f) << "the last control point is not sampled";
  // Half of the duration: the image has to be near x = 300, the middle of the path. The bounds are
  // wide because the samples are not perfectly even.
  app.Step(25, 0.02f);
  EXPECT_GT(image.WorldPosition().x, 200.0f);
  EXPECT_LT(image.WorldPosition().x, 400.0f);
  app.Step(30, 0.02f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(o.ActiveSelf()) << "hidden after the finish";
  EXPECT_FALSE(image.ActiveSelf());
}

TEST_F(PathFixture, BezierWithTooFewPointsHasNoPathAndStillEnds) {
  auto& o = Object("Path");
  auto& mover = o.AddComponent<Bezier>();
  mover.SetDuration(0.1f);
  int finished = 0;
  auto b = mover.OnFinishAnimation.Subscribe([&] { ++finished; });
  // Three points are too few for a segment, so there is nothing to move along. The finish still
  // comes after the duration, so code waiting for it does not hang.
  mover.PlayAnimation(std::vector<Vec3>{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
  EXPECT_TRUE(mover.PathPoints().empty());
  app.Step(10, 0.02f);
  EXPECT_EQ(finished, 1);
  // Hiding after the finish was not asked for, so the object stays active.
  EXPECT_TRUE(o.ActiveSelf());
}

// A fade over a clip that moves the object's x from 0 (hidden) to 100 (shown).
struct FadeFixture : PathFixture {
  engine::GameObject* o = nullptr;
  FadingStateAnimation* fade = nullptr;
  int starts = 0, finishes = 0;
  engine::SubscriptionBag subs;
  void SetUp() override {
    o = &Object("Faded");
    engine::AnimationClip clip;
    clip.name = "Fade";
    clip.length = 1.0f;
    engine::ClipCurve curve;
    curve.property = engine::ClipProperty::PositionX;
    curve.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 100.0f);
    clip.curves.push_back(curve);
    // The clip lasts 1 s while the fades last 0.4 s, so a fade has to stretch the clip to its own
    // time. As the curve is linear, x / 100 is the position in the clip.
    o->AddComponent<engine::ClipPlayer>().AddClip(clip);
    fade = &o->AddComponent<FadingStateAnimation>();
    fade->SetFadeInDuration(0.4f);
    fade->SetFadeOutDuration(0.4f);
    subs += fade->OnFadeStart().Subscribe([this] { ++starts; });
    subs += fade->OnFadeFinish().Subscribe([this] { ++finishes; });
  }
  float X() const { return o->GetTransform().localPosition.x; }
};

TEST_F(FadeFixture, SameDirectionTwiceFadesOnceAndAFasterFadeOutDeactivates) {
  fade->SetState(true, 1.0f);
  // A request for the direction already taken is ignored, so callers may repeat it without
  // restarting the fade.
  fade->SetState(true, 1.0f);
  EXPECT_EQ(starts, 1);
  app.Step(21, 0.02f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  // The second argument is a speed: at 2 the fade-out of 0.4 s takes 0.2 s. It is unfinished after
  // 9 frames (0.18 s) and done after 11 (0.22 s), when the object is also switched off.
  fade->SetState(false, 2.0f);
  app.Step(9, 0.02f);
  EXPECT_EQ(finishes, 1) << "0.18 s of 0.2";
  EXPECT_TRUE(o->ActiveSelf());
  app.Step(2, 0.02f);
  EXPECT_EQ(finishes, 2) << "half of the fade-out time";
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_FLOAT_EQ(fade->NormalizedTime(), 0.0f);
}

TEST_F(FadeFixture, ReversalStartsWhereThePreviousFadeStopped) {
  fade->SetState(true, 1.0f);
  app.Step(10, 0.02f);  // half way
  // Turns round at x = 50, so only half of the clip is left and 0.2 s is enough. The interrupted
  // fade-in raises no finish, so the count ends at 1 and not 2.
  fade->SetState(false, 1.0f);
  app.Step(11, 0.02f);
  EXPECT_EQ(finishes, 1) << "took half the time";
  EXPECT_FALSE(o->ActiveSelf());
  // Appearing activates the object again.
  fade->SetState(true, 1.0f);
  EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(FadeFixture, CancelledFirstRequestTakesTheStateAndTryForceStateRunsIt) {
  fade->SetCancelFirstAnimation(true);
  // A marker that the clip would overwrite if it were sampled even once; at its start it would set
  // 0, at its end 100.
  o->GetTransform().localPosition.x = 42.0f;
  fade->SetState(true, 1.0f);
  EXPECT_EQ(starts, 0);
  app.Step(5, 0.02f);
  EXPECT_FLOAT_EQ(X(), 42.0f) << "no clip time changed";
  // The cancelled request only stored its direction. This call runs the stored one as an ordinary
  // fade, with its start and finish events.
  fade->TryForceState();
  EXPECT_EQ(starts, 1);
  app.Step(21, 0.02f);
  EXPECT_EQ(finishes, 1);
  EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(FadeFixture, ResetStateMakesTheNextRequestAFirstOneAndRaisesNothing) {
  fade->SetState(true, 1.0f);
  app.Step(30, 0.02f);
  // Rewinds the clip time to 0 but keeps the direction, so IsAppear() is still true. The same
  // request, ignored in other cases, is then accepted as a first one.
  fade->ResetState();
  EXPECT_EQ(finishes, 1);
  EXPECT_FLOAT_EQ(fade->NormalizedTime(), 0.0f);
  EXPECT_TRUE(fade->IsAppear());
  fade->SetState(true, 1.0f);
  EXPECT_EQ(starts, 2) << "same direction, but the first request after a reset";
  EXPECT_FLOAT_EQ(X(), 0.0f) << "from the start";
  // The length reported is that of the clip, 1 s, not the 0.4 s a fade takes.
  EXPECT_FLOAT_EQ(fade->GetAnimationLength(), 1.0f);
}

TEST_F(PathFixture, FadeWithoutAClipStillShowsTheObject) {
  auto& bare = Object("Bare");
  bare.SetActive(false);
  auto& fade = bare.AddComponent<FadingStateAnimation>();
  int starts = 0;
  auto s = fade.OnFadeStart().Subscribe([&] { ++starts; });
  // With no clip to play, the object is switched on at once and no start is raised, so a caller
  // must not wait for fade events here.
  fade.SetState(true, 1.0f);
  EXPECT_TRUE(bare.ActiveSelf());
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(fade.IsAnimating());
  EXPECT_FLOAT_EQ(fade.GetAnimationLength(), 0.0f);
}

TEST(PathAnimationTemplates, ComponentsReadTheirDesignerValuesAndBindTheirChildren) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "diner_path_templates";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the library reads it.
  std::ofstream(dir / "flyer.json") << R"({ "name": "Flyer", "components": [
      { "type": "Bezie", "points": [0.3, 0.1, 0.1, 0.7, -0.1, 0.2], "pointsCount": 6 },
      { "type": "TweenPathAnimation", "defaultDistance": 500, "minDuration": 0.2, "maxDuration": 0.8 },
      { "type": "Bezier", "points": "A, B, C, D", "image": "A", "duration": 2 } ],
    "children": [ { "name": "A" }, { "name": "B", "position": [10, 0] }, { "name": "C" }, { "name": "D" } ] })";
  // Points are read in groups of three numbers: a share of the way and two offsets. The six in the
  // good file give 2 way points; the two given here do not fill a group and have to be refused.
  std::ofstream(dir / "bad.json")
      << R"({ "name": "Bad", "components": [ { "type": "Bezie", "points": [0.3, 0.1] } ] })";
  engine::TemplateLibrary templates(dir.string());
  RegisterUiAnimationComponents(templates);
  auto& flyer = templates.Instantiate("flyer", app.GetScene());
  EXPECT_EQ(flyer.GetComponent<Bezie>()->WayPoints().size(), 2u);
  // The template names its points as "A, B, C, D", children that come after the component in the
  // file, so the names can be resolved only when the whole tree exists.
  EXPECT_EQ(flyer.GetComponent<Bezier>()->Points().size(), 4u) << "bound once the tree is built";
  TweenPathAnimationData data;
  // The target is 100 away: 500 / 100 x 1 = 5 s, clamped to the template's upper bound of 0.8.
  // This shows that the distance and the bounds were read from the file.
  EXPECT_FLOAT_EQ(flyer.GetComponent<TweenPathAnimation>()->PlayMoveAnimation({0, 100, 0}, 0.0f, 1.0f, data), 0.8f);
  EXPECT_THROW(templates.Instantiate("bad", app.GetScene()), engine::TemplateError);
  std::filesystem::remove_all(dir);
}

}  // namespace
