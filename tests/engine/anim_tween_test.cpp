/*
 * Checks tweens, sequences and motion paths by ticking a runner in 0.02 s steps and reading the
 * target's transform or colour. The fixture's runner stands apart from the scene, so time moves
 * when a test calls Frames or Tick; the last test uses the scene's own runner, which Scene::Update
 * drives. Runner calls return references to tweens the runner holds and drops once they finish or
 * are killed, so a test that looks at one afterwards first keeps a shared pointer. The two Path
 * tests need neither runner nor scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Vec3;

// Five frames are 0.1 s, so the tests often run one frame more than a duration needs, to stay
// clear of rounding in the summed time.
constexpr float kTweenFrame = 0.02f;

class TweenFixture : public ::testing::Test {
 protected:
  // icon_ is created from scene_, so it has to stay declared after it. runner_ comes last and is
  // therefore destroyed first, while the targets still exist.
  TweenFixture() : scene_(clock_), icon_(&scene_.CreateObject("Icon")) {}
  void SetUp() override { engine::Log::SetStderrLevel(engine::LogLevel::Exception); }
  void TearDown() override { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
  void Frames(int n) {
    // With one argument the same step is used for all tweens; the time scale test below passes
    // two.
    for (int i = 0; i < n; ++i) runner_.Tick(kTweenFrame);
  }
  float X() const { return icon_->GetTransform().localPosition.x; }

  engine::FrameClock clock_;
  engine::Scene scene_;
  GameObject* icon_;
  engine::TweenRunner runner_;
};

TEST_F(TweenFixture, AMoveReachesItsEndExactlyAtItsDurationAndCompletesOnce) {
  int completed = 0, killed = 0;
  auto& t = runner_.Move(*icon_, {100, 50, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
    ++killed;
  });
  Frames(5);
  EXPECT_NEAR(X(), 50.0f, 1e-3f);
  // The reference is used while the tween is still running; after the next frames the runner has
  // let go of it.
  EXPECT_TRUE(t.IsActive());
  Frames(6);  // past 0.2 s
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_FLOAT_EQ(icon_->GetTransform().localPosition.y, 50.0f);
  EXPECT_EQ(completed, 1);
  // OnKill is raised after a normal completion as well, not just after an explicit Kill.
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(runner_.ActiveCount(), 0u);
  Frames(5);
  EXPECT_EQ(completed, 1);
}

// Delays and lengths whose sum rounds: every delayed tween still ends, once.
TEST_F(TweenFixture, EveryDelayedTweenCompletesWhateverItsDelayAndLengthRoundTo) {
  int started = 0, completed = 0;
  for (int i = 1; i <= 60; ++i)
    for (int j = 1; j <= 40; ++j) {
      ++started;
      // 60 * 40 = 2400 tweens share one target and end value, so just the timing varies. The
      // longest takes about 1.003 s of delay plus 0.848 s of motion, well under the 4 s that are
      // run.
      runner_.Move(*icon_, {1, 0, 0}, 0.3f + 0.0137f * static_cast<float>(j))
          .SetDelay(0.0166667f * static_cast<float>(i) + 0.003f)
          .OnComplete([&] { ++completed; });
    }
  Frames(200);  // 4 s, well past the longest delay and length
  EXPECT_EQ(completed, started);
  EXPECT_EQ(runner_.ActiveCount(), 0u);
}

TEST_F(TweenFixture, ADelayedTweenTakesItsStartValueWhenTheDelayEnds) {
  runner_.Move(*icon_, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
  Frames(3);
  icon_->GetTransform().localPosition.x = 20.0f;  // moved by someone else during the delay
  Frames(2);                                      // 0.1 s: the delay is over
  EXPECT_NEAR(X(), 20.0f, 1e-3f);
  Frames(5);  // 0.1 s into the motion: half way from 20
  // Half of the way from 20 to 100 is 60. A start value taken when the tween was made would give
  // 50 here, outside the tolerance.
  EXPECT_NEAR(X(), 60.0f, 0.5f);
  Frames(6);
  EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(TweenFixture, EasingShapesTheWayButNotTheEnds) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Half of the time gives 0.5 * 0.5 = 0.25 of the way for InQuad and 1 - 0.25 = 0.75 for OutQuad.
  for (const Case c : {Case{Ease::Linear, 50.0f}, Case{Ease::InQuad, 25.0f}, Case{Ease::OutQuad, 75.0f}}) {
    SCOPED_TRACE(engine::EaseName(c.ease));
    // A tween starts from wherever its target stands, so each case has to put the icon back first.
    icon_->GetTransform().localPosition = {};
    runner_.Move(*icon_, {100, 0, 0}, 0.4f).SetEase(c.ease);
    Frames(10);
    EXPECT_NEAR(X(), c.atHalf, 0.5f);
    // 21 frames are 0.42 s, past the 0.4 s length, so no tween is left to fight with the next case
    // over the icon.
    Frames(11);
    EXPECT_FLOAT_EQ(X(), 100.0f);
  }
  // An easing curve of the designer's data.
  icon_->GetTransform().localPosition = {};
  // The curve maps the fraction of time to the fraction of the way, both from 0 to 1; this
  // straight one acts like Ease::Linear.
  runner_.Move(*icon_, {100, 0, 0}, 0.4f).SetEase(engine::AnimationCurve::Linear(0, 0, 1, 1));
  Frames(10);
  EXPECT_NEAR(X(), 50.0f, 0.5f);
}

TEST_F(TweenFixture, RestartLoopsStartOverAndYoyoLoopsComeBack) {
  int steps = 0, completed = 0;
  runner_.Move(*icon_, {100, 0, 0}, 0.1f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Restart)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completed; });
  Frames(7);  // 0.14 s: 0.04 into the second loop, started over from 0
  EXPECT_NEAR(X(), 40.0f, 0.5f);
  Frames(10);
  // Three loops give two step events; the end of the last loop is reported by OnComplete instead.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(X(), 100.0f);

  icon_->GetTransform().localPosition = {};
  runner_.Move(*icon_, {100, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(7);  // on the way back
  // 0.14 s is 0.04 s into the return, so x is 100 - 40 = 60.
  EXPECT_NEAR(X(), 60.0f, 0.5f);
  Frames(10);
  // An even number of yoyo loops ends at the start value, not at the tween's target value.
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(runner_.ActiveCount(), 0u);
}

TEST_F(TweenFixture, EndlessLoopsRunUntilKilled) {
  auto& t = runner_.Move(*icon_, {100, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo);
  // 10.06 s: 100 loops of 0.1 s and three frames more, so rounding in the summed time cannot tip
  // the loop count.
  Frames(503);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 100);
  t.Kill();
  // The count is read after a further tick, by which time the runner has removed the killed tween.
  Frames(1);
  EXPECT_EQ(runner_.ActiveCount(), 0u);
}

TEST_F(TweenFixture, KillStopsWithoutCompletingUnlessAskedTo) {
  int completed = 0, killed = 0;
  auto& a = runner_.Move(*icon_, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
    ++killed;
  });
  Frames(5);
  const auto keepA = a.shared_from_this();  // looked at after the runner dropped it
  a.Kill();
  // Read after the kill, so the check below shows that ten more frames leave the icon where it
  // stopped.
  const float stoppedAt = X();
  Frames(10);
  EXPECT_FLOAT_EQ(X(), stoppedAt);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(a.IsActive());

  auto& b = runner_.Move(*icon_, {-30, 0, 0}, 0.2f).OnComplete([&] { ++completed; });
  Frames(2);
  // Passing true moves the target to the end value at once and raises OnComplete, without waiting
  // for a tick.
  b.Kill(true);
  EXPECT_FLOAT_EQ(X(), -30.0f);
  EXPECT_EQ(completed, 1);
  // Killing by target.
  runner_.Scale(*icon_, 2.0f, 1.0f);
  runner_.Rotate(*icon_, {0, 0, 90}, 1.0f);
  // The return value counts the tweens it killed: the scale and the rotation. The earlier moves
  // are over and do not count.
  EXPECT_EQ(runner_.KillTweensOf(*icon_), 2u);
  Frames(1);
  EXPECT_EQ(runner_.ActiveCount(), 0u);
}

TEST_F(TweenFixture, DestroyingTheTargetKillsItsTweensWithoutCompletion) {
  auto& sprite = icon_->AddComponent<engine::SpriteRenderer>("sprites/coin");
  int completed = 0, killed = 0;
  runner_.Move(*icon_, {100, 0, 0}, 0.2f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  // The fade's target is a component, yet destroying the object that carries it ends this tween
  // too.
  runner_.Fade(sprite, 0.0f, 0.2f).OnComplete([&] { ++completed; });
  auto& seq = runner_.CreateSequence();
  seq.Append(runner_.Scale(*icon_, 3.0f, 0.3f)).OnComplete([&] { ++completed; });
  Frames(3);
  icon_->Destroy();
  // This fixture does not update the scene, so the test flushes the destruction itself. From here
  // icon_ points to a destroyed object, so X() must not be called again.
  scene_.FlushDestroyed();
  Frames(20);  // nothing touches freed memory (the sanitizer build checks)
  EXPECT_EQ(killed, 1);
  // The two linked tweens never complete; the unlinked sequence runs on, its nested
  // tween writing nothing.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(runner_.ActiveCount(), 0u);
}

TEST_F(TweenFixture, ASequenceLinkedToAnObjectDiesWithIt) {
  auto& holder = scene_.CreateObject("Holder");
  bool completed = false;
  auto& seq = runner_.CreateSequence();
  const auto keep = seq.shared_from_this();
  // The tween moves the icon but the link is to the holder, so the sequence stops although its
  // target is still alive.
  seq.Append(runner_.Move(*icon_, {50, 0, 0}, 0.2f)).SetLink(holder).OnComplete([&] { completed = true; });
  Frames(2);
  holder.Destroy();
  scene_.FlushDestroyed();
  // 22 frames in all, 0.44 s, would have finished the 0.2 s sequence had it gone on.
  Frames(20);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, SequencesAppendJoinAndCallBackInOrder) {
  auto& other = scene_.CreateObject("Other");
  auto& text = other.AddComponent<engine::TextRenderer>("+5");
  std::vector<std::string> log;
  auto& seq = runner_.CreateSequence();
  // Append puts a tween at the current end and Join starts one together with the last appended.
  // The move fills 0 to 0.2 s, the fade 0 to 0.1 s beside it, the callback falls at 0.2 s and the
  // second move fills 0.2 to 0.4 s.
  seq.Append(runner_.Move(*icon_, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("move"); }))
      .Join(runner_.Fade(text, 0.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("fade"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(runner_.Move(other, {0, 80, 0}, 0.2f).SetEase(Ease::Linear))
      .OnComplete([&] { log.push_back("sequence"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
  EXPECT_EQ(runner_.ActiveCount(), 1u);  // the nested tweens belong to the sequence
  Frames(6);
  // 0.12 s is 60 percent of the 0.2 s move, while the shorter fade is already done.
  EXPECT_NEAR(X(), 60.0f, 1e-3f);
  EXPECT_EQ(text.GetColor().a, 0);
  EXPECT_FLOAT_EQ(other.GetTransform().localPosition.y, 0.0f);  // not started yet
  Frames(9);                                                    // 0.3 s
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_NEAR(other.GetTransform().localPosition.y, 40.0f, 0.5f);
  Frames(6);
  EXPECT_FLOAT_EQ(other.GetTransform().localPosition.y, 80.0f);
  // The order follows the end times, not the order of the calls: the joined fade ends before the
  // move it was added after.
  EXPECT_EQ(log, (std::vector<std::string>{"fade", "move", "callback", "sequence"}));
}

TEST_F(TweenFixture, ASequenceDelaysItsStartAndCanBeInitialisedAtOnce) {
  icon_->GetTransform().localScale = {0.2f, 0.2f, 1};
  auto& seq = runner_.CreateSequence();
  seq.Append(runner_.Move(*icon_, {100, 0, 0}, 0.2f).SetEase(Ease::Linear))
      .Join(runner_.Scale(*icon_, 1.0f, 0.2f).SetEase(Ease::Linear));
  seq.SetDelay(0.1f);
  // Marks the sequence as started while its delay is still to run; the motion itself keeps waiting
  // for the 0.1 s.
  seq.ForceInit();
  EXPECT_TRUE(seq.IsStarted());
  Frames(5);  // delay over, nothing moved
  EXPECT_NEAR(X(), 0.0f, 1e-4f);
  Frames(5);
  EXPECT_NEAR(X(), 50.0f, 1e-3f);
  // Half way from 0.2 to 1 is 0.6, and the joined scale keeps pace with the move.
  EXPECT_NEAR(icon_->GetTransform().localScale.x, 0.6f, 1e-4f);
  EXPECT_NEAR(seq.Elapsed(), 0.1f, 1e-4f);  // seconds since the delay ended
}

TEST_F(TweenFixture, ARestartingSequencePlaysItsTweensAgainFromTheirStart) {
  int moves = 0;
  auto& seq = runner_.CreateSequence();
  // SetLoops applies to the sequence, not to the move inside it, so the move's OnComplete is
  // raised once per pass.
  seq.Append(runner_.Move(*icon_, {100, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++moves; })).SetLoops(2);
  Frames(7);
  // 0.14 s is 0.04 s into the second pass, which began again from 0.
  EXPECT_NEAR(X(), 40.0f, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_EQ(moves, 2);
}

TEST_F(TweenFixture, PathMotionPassesThroughEveryPointInOrder) {
  const std::vector<Vec3> points = {{100, 200, 0}, {300, 100, 0}, {400, 400, 0}};
  for (auto type : {engine::PathType::Linear, engine::PathType::CatmullRom}) {
    SCOPED_TRACE(static_cast<int>(type));
    icon_->GetTransform().localPosition = {0, 0, 0};
    std::vector<int> reached;
    auto& path = runner_.Path(*icon_, points, 1.0f, {type, 10, false});
    // The path is still inspected after 1.2 s, when the 1 s tween has ended, so this pointer keeps
    // it alive.
    const auto keep = path.shared_from_this();
    path.SetEase(Ease::Linear);
    path.OnWaypointChange([&](int i) { reached.push_back(i); });
    Frames(60);
    // The start position becomes waypoint 0, so three given points yield indices 0 to 3.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_NE(path.GetPath(), nullptr);
    const engine::Path& p = *path.GetPath();
    // Waypoint 0 is where it started; each given point lies on the path.
    for (std::size_t k = 0; k < points.size(); ++k) {
      // k + 1 skips that starting waypoint.
      const Vec3 on = p.PointAt(p.WaypointFraction(k + 1));
      EXPECT_NEAR(on.x, points[k].x, 1e-3f);
      EXPECT_NEAR(on.y, points[k].y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(X(), 400.0f);
    EXPECT_FLOAT_EQ(icon_->GetTransform().localPosition.y, 400.0f);
  }
}

TEST(Path, CatmullRomBendsThroughItsPointsAndTravelsAtConstantSpeed) {
  const engine::Path p({{0, 0, 0}, {100, 100, 0}, {200, 0, 0}}, engine::PathType::CatmullRom, 20);
  // Curved: the half-way point of the first segment is off the straight chord.
  const Vec3 q = p.PointAt(0.25f);
  // On the chord from (0, 0) to (100, 100) y equals x, so a y clearly above x shows the curve.
  EXPECT_GT(q.y, q.x + 1.0f);
  // The points are symmetrical about the middle one, so half of the length falls on it.
  const Vec3 top = p.PointAt(0.5f);
  EXPECT_NEAR(top.x, 100.0f, 0.05f);
  EXPECT_NEAR(top.y, 100.0f, 0.05f);
  // Equal fractions, equal distances along the samples.
  const float l1 = engine::Distance(p.PointAt(0.1f), p.PointAt(0.2f));
  // Taken in the second segment, while the first sample lies in the first one, so the speeds of
  // both are compared.
  const float l2 = engine::Distance(p.PointAt(0.6f), p.PointAt(0.7f));
  EXPECT_NEAR(l1, l2, 0.5f);
}

TEST(Path, QuadraticBezierArcsPassTheirEndsAndBendTowardsTheirControls) {
  const engine::Path p({{0, 0, 0}, {50, 100, 0}, {100, 0, 0}}, engine::PathType::QuadraticBezier, 16);
  // Of the three points the middle one is a control, which does not count as a waypoint.
  EXPECT_EQ(p.WaypointCount(), 2u);
  EXPECT_FLOAT_EQ(p.PointAt(1.0f).x, 100.0f);
  EXPECT_NEAR(p.PointAt(0.5f).y, 50.0f, 0.5f);  // the arc's peak: half way to the control
  // At t = 0.5 the control has weight 2 * 0.5 * 0.5 = 0.5, and 0.5 * 100 is 50. In the cubic case
  // each of the two controls weighs 0.375, which gives 75.
  EXPECT_NEAR(engine::QuadraticBezierPoint({0, 0, 0}, {50, 100, 0}, {100, 0, 0}, 0.5f).y, 50.0f, 1e-4f);
  EXPECT_NEAR(engine::CubicBezierPoint({0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, 0.5f).y, 75.0f, 1e-4f);
}

TEST_F(TweenFixture, TweensMadeInsideACallbackStartOnTheNextTick) {
  engine::Tween* second = nullptr;
  runner_.Move(*icon_, {10, 0, 0}, 0.02f).OnComplete([&] { second = &runner_.Move(*icon_, {20, 0, 0}, 0.04f); });
  // The first move lasts exactly one frame, so its callback runs inside this tick and makes the
  // second tween there.
  Frames(1);
  ASSERT_NE(second, nullptr);
  // The tick that created the new tween does not start it, so the icon still stands at 10.
  EXPECT_FALSE(second->IsStarted());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 20.0f);
}

TEST_F(TweenFixture, ACallbackThatThrowsIsLoggedAndOnlyItsTweenStops) {
  int errors = 0;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string&) {
    if (level == engine::LogLevel::Exception) ++errors;
  });
  auto& other = scene_.CreateObject("Other");
  // Throws at its first update. A single logged error after ten frames shows that this tween is
  // not updated again, while the other one reaches its end.
  runner_.Move(*icon_, {10, 0, 0}, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
  runner_.Move(other, {10, 0, 0}, 0.1f);
  Frames(10);
  EXPECT_EQ(errors, 1);
  EXPECT_FLOAT_EQ(other.GetTransform().localPosition.x, 10.0f);
}

TEST_F(TweenFixture, TweensIgnoringTheTimeScaleUseRealTime) {
  auto& other = scene_.CreateObject("Other");
  runner_.Move(*icon_, {100, 0, 0}, 0.2f).SetEase(Ease::Linear);
  runner_.Move(other, {100, 0, 0}, 0.2f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // The first argument is the scaled step and the second the real one; zero scaled time leaves the
  // ordinary tween at its start.
  for (int i = 0; i < 5; ++i) runner_.Tick(0.0f, kTweenFrame);  // the game is paused
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_NEAR(other.GetTransform().localPosition.x, 50.0f, 1e-3f);
}

TEST(TweenRunner, TheSceneRunnerIsTickedByTheFrameUpdateAndRemadeAfterItsObjectGoes) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& icon = scene.CreateObject("Icon");
  engine::TweenRunner& runner = engine::TweenRunner::ForScene(scene);
  // Asking again for the same scene returns the same runner rather than a second one.
  EXPECT_EQ(&engine::TweenRunner::ForScene(scene), &runner);
  runner.Move(icon, {100, 0, 0}, 0.1f);
  for (int i = 0; i < 6; ++i) scene.Update(kTweenFrame);
  EXPECT_FLOAT_EQ(icon.GetTransform().localPosition.x, 100.0f);
  // The scene's runner lives on this object, so the reference runner is no longer valid after the
  // flush and ForScene has to be asked again.
  scene.Find("[Tweens]")->Destroy();
  scene.FlushDestroyed();
  engine::TweenRunner& again = engine::TweenRunner::ForScene(scene);
  // The icon stands at 100 by now, so reaching 0 shows that the new runner is ticked by the scene
  // as well.
  again.Move(icon, {0, 0, 0}, 0.1f);
  for (int i = 0; i < 6; ++i) scene.Update(kTweenFrame);
  EXPECT_FLOAT_EQ(icon.GetTransform().localPosition.x, 0.0f);
}

}  // namespace
