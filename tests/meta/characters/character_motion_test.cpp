// A character's walk on the home scene's real navigation mesh and its animations on the
// shipped person animator: routes around the counter, refusals off the mesh, arrival and
// stop, and the animator view's passes through idle, queues, lists and time-outs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_json.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene.h"
#include "fakes/log_capture.h"
#include "meta/characters/home_navigation.h"
#include "meta/characters/presentation/character_animator_view.h"
#include "meta/characters/presentation/character_move_view.h"

namespace {

using contracts::EAnimName;
using contracts::EAnimStateName;
using engine::Vec3;

// Frame counts in these tests read as time at 30 frames a second: 15 frames are half a second, 45
// are one and a half, 600 are twenty.
constexpr float kMotionFrame = 1.0f / 30.0f;

// Loaded on the first call and shared by the tests after it, so the mesh is built once and the
// reference stays valid to the end of the run. A failed load still gives an object, only with a
// null mesh, so the dereference holds and a test can check Mesh() itself.
const meta::HomeNavigation& HomeMesh() {
  static const auto navigation =
      meta::LoadHomeNavigation(std::string(DINER_CONTENT_DIR) + "/meta/navigation/home.json");
  return *navigation;
}

class CharacterMotion : public ::testing::Test {
 protected:
  CharacterMotion() : scene_(clock_) {}

  // Builds a character ready to walk at the given place. The agent is added first because the view
  // is constructed on it. The scene owns both, so the returned reference is good only while the
  // scene keeps the object.
  meta::CharacterMoveView& Walker(Vec3 at) {
    auto& object = scene_.CreateObject("Redorev");
    auto& agent = object.AddComponent<engine::NavAgent>(HomeMesh().Mesh());
    auto& view = object.AddComponent<meta::CharacterMoveView>(agent);
    view.Teleport(at);
    return view;
  }
  // The clock moves before the scene updates, so components already see the new frame's time. Real
  // time advances along with game time here, because the pause after a stop is measured in real
  // time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock_.frame++;
      clock_.time += kMotionFrame;
      clock_.unscaledTime += kMotionFrame;
      scene_.Update(kMotionFrame);
    }
  }

  // Has to stay declared before the scene: members are constructed in this order, and the scene is
  // constructed from the clock.
  engine::FrameClock clock_;
  engine::Scene scene_;
};

TEST(HomeNavigationRead, BadEntriesNameTheirField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // An area's Max has to lie above its Min on both axes: Min [0, 0] with Max [0, 5] has no width
  // and is blamed on Max. A corner needs two numbers, an obstacle needs a size above zero on the y
  // axis too, and its centre may not be left out. Ground may be neither missing nor empty.
  const Case cases[] = {
      {R"({"Obstacles": []})", "Ground"},
      {R"({"Ground": []})", "Ground"},
      {R"({"Ground": [{"Min": [0, 0], "Max": [0, 5]}]})", "Ground[0].Max"},
      {R"({"Ground": [{"Min": [0], "Max": [4, 5]}]})", "Ground[0].Min"},
      {R"({"Ground": [{"Min": [0, 0], "Max": [4, 5]}], "Obstacles": [{"Center": [1, 0, 1], "Size": [1, 0, 1]}]})",
       "Obstacles[0].Size"},
      {R"({"Ground": [{"Min": [0, 0], "Max": [4, 5]}], "Obstacles": [{"Size": [1, 1, 1]}]})", "Obstacles[0].Center"},
  };
  for (const auto& c : cases) {
    auto read = meta::ReadHomeNavigationSource(c.text);
    // Stops at a text that was accepted, since the next line reads the error.
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << read.Error().Text();
  }
}

TEST(HomeNavigationRead, AMissingFileLeavesTheSceneWithoutAMeshAndSaysSo) {
  fakes::ErrorLog errors;
  auto navigation = meta::LoadHomeNavigation("/nonexistent/home.json");
  // The returned pointer itself is not null even after a failure; callers have to check Mesh().
  EXPECT_EQ(navigation->Mesh(), nullptr);
  EXPECT_TRUE(errors.OneLineWith({"HomeNavigation", "/nonexistent/home.json", "cannot walk"})) << errors.All();
}

// A file's mesh is built once while its text stays; an edit is built afresh, and a broken
// edit leaves no mesh and says so each time.
TEST(HomeNavigationRead, AnUnchangedFileSharesItsMeshAndAnEditIsBuiltAfresh) {
  // The process id keeps test runs going on side by side from writing over each other's file.
  const auto folder = std::filesystem::temp_directory_path() / ("diner_home_navigation_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "home.json").string();
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next load reads it.
  const auto write = [&](const std::string& text) { std::ofstream(file, std::ios::trunc) << text; };
  write(R"({"Ground": [{"Min": [-4, -4], "Max": [4, 4]}]})");
  const auto first = meta::LoadHomeNavigation(file);
  const auto again = meta::LoadHomeNavigation(file);
  ASSERT_NE(first->Mesh(), nullptr);
  // Equal addresses show that the mesh is shared, not merely built alike. Keeping the first result
  // alive for the whole test also stops a later mesh from reusing its address, which would upset
  // the inequality below.
  EXPECT_EQ(again->Mesh(), first->Mesh());

  write(R"({"Ground": [{"Min": [-4, -4], "Max": [4, 4]}],
            "Obstacles": [{"Center": [0, 0.5, 0], "Size": [2, 1, 2]}]})");
  const auto edited = meta::LoadHomeNavigation(file);
  ASSERT_NE(edited->Mesh(), nullptr);
  EXPECT_NE(edited->Mesh(), first->Mesh());
  // The obstacle is 2 wide around the origin, so it covers -1 to 1 on x and z and takes the origin
  // off the new mesh. The mesh handed out earlier is left as it was, so whoever still holds it
  // sees no change.
  EXPECT_FALSE(edited->Mesh()->IsOnMesh({0, 0, 0}, 0.1f));
  EXPECT_TRUE(first->Mesh()->IsOnMesh({0, 0, 0}, 0.1f));

  write(R"({"Ground": []})");
  // A new log for each turn, so the second load has to report the failure itself and cannot pass
  // on the line from the first.
  for (int look = 0; look < 2; ++look) {
    fakes::ErrorLog errors;
    EXPECT_EQ(meta::LoadHomeNavigation(file)->Mesh(), nullptr);
    EXPECT_TRUE(errors.OneLineWith({"HomeNavigation", file, "Ground", "cannot walk"})) << errors.All();
  }
  std::filesystem::remove_all(folder);
}

TEST_F(CharacterMotion, WalksAroundTheCounterToTheHostsPlaceAndCallsBackOnArrival) {
  ASSERT_NE(HomeMesh().Mesh(), nullptr);
  // From the hall to behind the counter, which stands across x -6.2..0.2 at z 7.3.
  auto& view = Walker({-3.0f, 0.0f, 4.5f});
  int finished = 0, started = 0, stopped = 0;
  auto s1 = view.OnMovementStarted.Subscribe([&](std::optional<float>, std::optional<float>) { ++started; });
  auto s2 = view.OnMovementStopped.Subscribe([&] { ++stopped; });
  // Start and target share x -3, so the straight line between them runs into the counter at z 7.3
  // and only a detour can arrive.
  const Vec3 target{-3.0f, 0.0f, 8.4f};
  view.Move(
      target, [&] { ++finished; }, std::nullopt, std::nullopt, false);
  EXPECT_FALSE(view.IsMoving()) << "the route is worked out at the next frame";
  EXPECT_FALSE(view.CheckReachedDestination());
  float widest = 0.0f;
  // Ends at the arrival callback; the limit of 900 frames, thirty seconds of walking, turns a walk
  // that never arrives into a failure and not an endless loop.
  for (int frame = 0; frame < 900 && finished == 0; ++frame) {
    Step();
    // Keeps the largest sideways distance from the starting x of -3. The counter's ends at -6.2
    // and 0.2 are both 3.2 away from it, so going round either one needs more than 3.2.
    widest = std::max(widest, std::fabs(view.Position().x + 3.0f));
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(view.IsMoving());
  EXPECT_TRUE(view.CheckReachedDestination(target));
  EXPECT_FALSE(view.IsShifting());
  EXPECT_GT(widest, 3.2f) << "the walk went round the counter's end, not through it";
}

// A point off the mesh gives no route: the move still replaces the walk before it, and the
// character stands in it, called back by neither, until it is stopped.
TEST_F(CharacterMotion, ATargetOffTheMeshReplacesTheWalkAndLeavesTheCharacterStandingInItsMove) {
  auto& view = Walker({-2.0f, 0.0f, 2.0f});
  bool firstFinished = false, secondFinished = false;
  view.Move(
      {6.8f, 0.0f, 0.0f}, [&] { firstFinished = true; }, std::nullopt, std::nullopt, false);
  // A third of a second: long enough for the walk to begin and far too short for its 8.8 units to
  // be finished.
  Step(10);
  ASSERT_TRUE(view.IsMoving());
  view.Move(
      {40.0f, 0.0f, 40.0f}, [&] { secondFinished = true; }, std::nullopt, std::nullopt, false);
  // Lets the new move take over from the old walk before the resting place is noted; the exact
  // comparison below allows no drift after that.
  Step(2);
  const Vec3 standing = view.Position();
  Step(600);
  EXPECT_FALSE(firstFinished);
  EXPECT_FALSE(secondFinished);
  // IsMoving tells that a move is in force, not that the position changes. With no route it stays
  // true for these twenty seconds, so code waiting for it to turn false would wait until someone
  // calls Stop.
  EXPECT_TRUE(view.IsMoving());
  EXPECT_EQ(view.Position(), standing);
  int stopped = 0;
  auto s = view.OnMovementStopped.Subscribe([&] { ++stopped; });
  view.Stop();
  EXPECT_FALSE(view.IsMoving());
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(secondFinished);
}

TEST_F(CharacterMotion, StopEndsTheWalkWithoutItsCallbackAndAQuickNextMoveWaitsASecond) {
  auto& view = Walker({-2.0f, 0.0f, 2.0f});
  bool firstFinished = false;
  view.Move(
      {6.8f, 0.0f, 0.0f}, [&] { firstFinished = true; }, std::nullopt, std::nullopt, false);
  Step(10);
  ASSERT_TRUE(view.IsMoving());
  view.Stop();
  const Vec3 stoppedAt = view.Position();
  // Half a second on, the position is exactly the same, so the character does not glide to a halt.
  // This half second also puts the next request within a second of the stop.
  Step(15);
  EXPECT_FALSE(firstFinished);
  EXPECT_EQ(view.Position(), stoppedAt);

  // Asked for within a second of the stop: a pause first, then the walk.
  bool secondFinished = false;
  view.Move(
      {3.0f, 0.0f, 1.0f}, [&] { secondFinished = true; }, 4.0f, std::nullopt, false);
  EXPECT_TRUE(view.IsMoveDelayed());
  // After these 20 frames 35 have passed since the stop, about 1.17 s, and the character still
  // stands: the pause runs from the request, not from the stop. After 20 more, 1.33 s from the
  // request, it walks.
  Step(20);
  EXPECT_FALSE(view.IsMoving());
  EXPECT_EQ(view.Position(), stoppedAt);
  Step(20);
  EXPECT_TRUE(view.IsMoving());
  for (int frame = 0; frame < 600 && !secondFinished; ++frame) Step();
  EXPECT_TRUE(secondFinished);
  EXPECT_FALSE(firstFinished);
}

TEST_F(CharacterMotion, TheSecondAfterAStopIsRealTimeThatRunsOnWhileTheCharacterIsHidden) {
  auto& view = Walker({-2.0f, 0.0f, 2.0f});
  view.Move({6.8f, 0.0f, 0.0f}, nullptr, std::nullopt, std::nullopt, false);
  Step(10);
  view.Stop();
  // Hidden through a cutscene: its own updates stop, real time does not.
  view.Owner().SetActive(false);
  // One and a half seconds pass on the clock while the view receives no update. The move that
  // follows is not delayed, so the view has to compare clock times and cannot count its own
  // frames.
  Step(45);
  view.Owner().SetActive(true);
  view.Move({3.0f, 0.0f, 1.0f}, nullptr, std::nullopt, std::nullopt, false);
  EXPECT_FALSE(view.IsMoveDelayed());

  // Within the second, counted in real time, the pause holds.
  view.Stop();
  // Only real time is moved, with no scene update and no game time. Half a second is less than the
  // full one, so the move has to wait.
  clock_.unscaledTime += 0.5;
  view.Move({3.0f, 0.0f, 1.0f}, nullptr, std::nullopt, std::nullopt, false);
  EXPECT_TRUE(view.IsMoveDelayed());
}

// Both moves are asked for before any frame runs, so the first is replaced before its route is
// worked out. The targets lie on opposite sides of the start, so ending at the second cannot be
// mistaken for the first.
TEST_F(CharacterMotion, OnlyTheNewestOfTwoQuickMovesIsWalkedAndCalledBack) {
  auto& view = Walker({1.0f, 0.0f, 0.5f});
  bool first = false, second = false;
  view.Move(
      {-4.0f, 0.0f, 0.5f}, [&] { first = true; }, std::nullopt, std::nullopt, false);
  view.Move(
      {3.0f, 0.0f, 1.0f}, [&] { second = true; }, std::nullopt, std::nullopt, false);
  for (int frame = 0; frame < 600 && !second; ++frame) Step();
  EXPECT_TRUE(second);
  EXPECT_FALSE(first);
  EXPECT_TRUE(view.CheckReachedDestination({3.0f, 0.0f, 1.0f}));
}

// Yaw 0 faces +z and 90 faces +x. The second turn goes back from 90 to 0 over 1 s: 15 frames are
// half of it, so about 45 degrees, with 5 to spare for how the frames fall. After 35 frames the
// second is over, the yaw is 0 and the callback has run once more, not once per frame.
TEST_F(CharacterMotion, WatchToTurnsOverItsDurationAndAtOnceWithNone) {
  auto& view = Walker({0.0f, 0.0f, 0.0f});
  int done = 0;
  view.WatchTo({5.0f, 0.0f, 0.0f}, 0.0f, [&] { ++done; });
  Step();
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(view.Owner().GetTransform().localEulerAngles.y, 90.0f, 0.01f);
  view.WatchTo({0.0f, 0.0f, 5.0f}, 1.0f, [&] { ++done; });
  Step(15);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(view.Owner().GetTransform().localEulerAngles.y, 45.0f, 5.0f);
  Step(20);
  EXPECT_EQ(done, 2);
  EXPECT_NEAR(view.Owner().GetTransform().localEulerAngles.y, 0.0f, 0.01f);
}

// Puts the shipped person animator and its skeleton on one object, with the view on top as the
// tests' way in. The animator is kept beside it because the two can differ: the view tells what
// was asked for, the animator which state it is in.
class CharacterAnimation : public ::testing::Test {
 protected:
  CharacterAnimation() : scene_(clock_) {
    const std::string path = std::string(DINER_CONTENT_DIR) + "/meta/characters/animators/person.json";
    auto controller = engine::LoadFile(
        path, [&path](const std::string& text) { return engine::ParseAnimatorController(text, path); });
    EXPECT_TRUE(controller) << controller.Error().Text();
    auto& object = scene_.CreateObject("Redorev");
    engine::AnimationLibrary skeletons(std::string(DINER_CONTENT_DIR) + "/animations");
    auto skeleton = skeletons.Skeleton("meta/characters/person");
    EXPECT_TRUE(skeleton) << skeleton.Error().Text();
    // The bones the person rig's clips move.
    auto& rig = object.CreateChild("Rig");
    for (const char* bone : {"LegRight", "LegLeft", "ArmRight", "ArmLeft", "Head"}) rig.CreateChild(bone);
    object.AddComponent<engine::SkeletonAnimation>().SetData(*skeleton);
    animator_ = &object.AddComponent<engine::Animator>();
    animator_->SetController(std::make_shared<const engine::AnimatorController>(std::move(*controller)));
    view_ = &object.AddComponent<meta::CharacterAnimatorView>(*animator_);
    // One frame runs before the test body, so the tests begin with an animator that has already
    // been updated once.
    Step();
  }
  // Real time stands still here, so the time-outs tested below can only be running on game time.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock_.frame++;
      clock_.deltaTime = kMotionFrame;
      clock_.time += kMotionFrame;
      scene_.Update(kMotionFrame);
    }
  }

  engine::FrameClock clock_;
  engine::Scene scene_;
  engine::Animator* animator_ = nullptr;
  meta::CharacterAnimatorView* view_ = nullptr;
};

// The view and the animator are checked apart because they change at different times. Right after
// TALK is asked for over EAT the view says IDLE, one frame later it says TALK, and after another
// the animator has entered the state.
TEST_F(CharacterAnimation, AChangeBetweenTwoAnimationsPassesOneFrameThroughIdle) {
  view_->PlayAnimation(EAnimName::EAT, std::nullopt, std::nullopt, false);
  Step();
  EXPECT_TRUE(animator_->IsInState("EAT"));
  view_->PlayAnimation(EAnimName::TALK, std::nullopt, std::nullopt, false);
  EXPECT_EQ(view_->CurrentAnimation(), EAnimName::IDLE);
  Step();
  EXPECT_EQ(view_->CurrentAnimation(), EAnimName::TALK);
  Step();
  EXPECT_TRUE(animator_->IsInState("TALK"));
  // From idle, and back to idle, at once.
  view_->PlayAnimation(EAnimName::IDLE, std::nullopt, std::nullopt, false);
  EXPECT_EQ(view_->CurrentAnimation(), EAnimName::IDLE);
  view_->PlayAnimation(EAnimName::WALK, 1.5f, 2.0f, false);
  EXPECT_EQ(view_->CurrentAnimation(), EAnimName::WALK);
  // The two optional numbers given to the walk are multiplied: 1.5 times 2.0 is 3.
  EXPECT_FLOAT_EQ(animator_->Speed(), 3.0f);
}

TEST_F(CharacterAnimation, PoseSetsSwitchTheSeatedStatesAndSittingFollowsTheNextPlay) {
  view_->ChangeState(EAnimStateName::Sit);
  EXPECT_FALSE(view_->IsSitting()) << "the pose set alone does not seat the character";
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "Sit/IDLE");
  // Sitting turns true at this call, before the frame runs, while leaving the seat needs no play:
  // changing to Stand clears it at once. Code that reads IsSitting right after changing to Sit
  // still gets false.
  view_->PlayAnimation(EAnimName::EAT, std::nullopt, std::nullopt, false);
  EXPECT_TRUE(view_->IsSitting());
  Step();
  EXPECT_EQ(animator_->CurrentStateName(), "Sit/EAT");
  view_->ChangeState(EAnimStateName::Stand);
  EXPECT_FALSE(view_->IsSitting());
  Step();
  // Standing up ends in idle; the meal begun while seated is not carried over to the standing EAT
  // state.
  EXPECT_EQ(animator_->CurrentStateName(), "IDLE");
  EXPECT_EQ(view_->CurrentAnimState(), EAnimStateName::Stand);
}

TEST_F(CharacterAnimation, OneShotsAnswerWhenPlayedThroughOrASecondAfterAStateNeverEntered) {
  int talked = 0, waved = 0;
  view_->PlayAnimationOneShot(
      EAnimName::TALK, [&] { ++talked; }, std::nullopt);
  // Enough for the state to be entered, which must not count as played through.
  Step(2);
  EXPECT_EQ(talked, 0);
  for (int frame = 0; frame < 300 && talked == 0; ++frame) Step();
  EXPECT_EQ(talked, 1);
  // The person rig has no WAVE state: the request times out.
  view_->PlayAnimationOneShot(
      EAnimName::WAVE, [&] { ++waved; }, std::nullopt);
  // The limit of a second is caught between two checks: 25 frames are 0.83 s with no answer yet,
  // 35 are 1.17 s with exactly one.
  Step(25);
  EXPECT_EQ(waved, 0);
  Step(10);
  EXPECT_EQ(waved, 1);
}

// A request keeps the game time it was made at: one asked while the character is hidden,
// more than a second before it shows, is answered at its first frame back.
TEST_F(CharacterAnimation, AOneShotAskedWhileHiddenIsAnsweredAtTheFirstFrameItShowsASecondLater) {
  int waved = 0;
  view_->Owner().SetActive(false);
  view_->PlayAnimationOneShot(
      EAnimName::WAVE, [&] { ++waved; }, std::nullopt);
  // The clock runs on for 1.33 s, past the limit, but the answer has to wait because only the
  // view's own update can give it.
  Step(40);
  EXPECT_EQ(waved, 0) << "a hidden character's frames do not run";
  view_->Owner().SetActive(true);
  Step();
  EXPECT_EQ(waved, 1);
}

TEST_F(CharacterAnimation, AReplacedLoopingListStopsAndOnlyTheNewOneAdvances) {
  auto first = std::make_shared<const std::vector<EAnimName>>(std::vector{EAnimName::EAT});
  auto second = std::make_shared<const std::vector<EAnimName>>(std::vector{EAnimName::TALK, EAnimName::EAT});
  view_->PlayAnimationList(first);
  Step(2);
  EXPECT_TRUE(animator_->IsInState("EAT"));
  // Replaces a list that is still looping. Were the old one to go on, its EAT would show up out of
  // turn in the record below.
  view_->PlayAnimationList(second);
  std::vector<std::string> entered;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    if (frame == 100) view_->PlayAnimationList(second);  // the same list again changes nothing
    const std::string& state = animator_->CurrentStateName();
    // Notes a state only when it changes, so the record is the order of states and not one entry
    // per frame.
    if (entered.empty() || entered.back() != state) entered.push_back(state);
  }
  // Four entries mean TALK, EAT, TALK, EAT: the list has come to its end and begun again. Strict
  // alternation also rules out a frame of idle between two entries, unlike a change made through
  // PlayAnimation.
  ASSERT_GE(entered.size(), 4u);
  for (std::size_t i = 0; i < entered.size(); ++i) EXPECT_EQ(entered[i], i % 2 == 0 ? "TALK" : "EAT") << i;
  EXPECT_EQ(view_->CurrentAnimation(), EAnimName::IDLE) << "the list drives the triggers only";
}

}  // namespace
