/*
 * Plays clips on a skeleton's animation tracks and checks the poses, events and skins that result,
 * by stepping a scene in fixed 0.02 s frames and reading child transforms and sprites back. The
 * first fixture builds a small rig in code with known clip lengths, so the expected x values can
 * be worked out by hand. The second instantiates the curtains template from the content directory
 * and checks that data instead. In both, a test sets an animation, puts any delay on the returned
 * entry before its first frame, and then runs frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::TrackEntry;
using engine::TrackEntryPtr;

// Frame counts below turn into seconds through this step: 10 frames are 0.2 s. A different step
// would mean reworking those counts and the expected positions.
constexpr float kSkeletonFrame = 0.02f;

// Builds a clip that moves the child at path "Left" along x in a straight line, so at time t it
// stands at from + (to - from) * t / length. With 0, 100 and 0.2 that is 50 at 0.1 s.
std::shared_ptr<const AnimationClip> Slide(const std::string& name, float from, float to, float length,
                                           bool loop = false) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->loop = loop;
  // Linear takes its numbers as start time, start value, end time, end value; the path must match
  // the child's name in the fixture.
  c->curves.push_back({"Left", ClipProperty::PositionX, {}, AnimationCurve::Linear(0.0f, from, length, to)});
  return c;
}

class SkeletonFixture : public ::testing::Test {
 protected:
  SkeletonFixture() : scene_(clock_) {
    root_ = &scene_.CreateObject("Curtains");
    left_ = &root_->CreateChild("Left");
    leftSprite_ = &left_->AddComponent<engine::SpriteRenderer>("sprites/curtains/curtain_left");
    auto data = std::make_shared<engine::SkeletonData>();
    data->animations = {Slide("Open", 0.0f, 100.0f, 0.2f), Slide("Idle", 100.0f, 120.0f, 0.1f),
                        Slide("Back", 0.0f, -100.0f, 0.2f)};
    // Back alone has a mix time, so it is blended in over 0.2 s, while Open and Idle have none
    // listed.
    data->mixes = {{"Back", 0.2f}};
    // Both skins address the same slot but differ in sprite and tint, so a swap can be seen in
    // either.
    data->skins = {{"normal", {{"Left", "", engine::Color{255, 255, 255, 255}}}},
                   {"hard", {{"Left", "sprites/curtains/curtain_hard", engine::Color{160, 140, 255, 255}}}}};
    data->defaultSkin = "normal";
    skeleton_ = &root_->AddComponent<SkeletonAnimation>();
    skeleton_->SetData(data);
  }
  // The level is shared by the whole process, so TearDown has to set it again or later tests would
  // run with errors kept off stderr.
  void SetUp() override { engine::Log::SetStderrLevel(engine::LogLevel::Exception); }
  void TearDown() override { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Update(kSkeletonFrame);
  }
  float X() const { return left_->GetTransform().localPosition.x; }

  // Members are built in declaration order: scene_ takes clock_ in its constructor, so clock_ has
  // to stay above it. The raw pointers further down refer to objects inside scene_ and own
  // nothing.
  engine::FrameClock clock_;
  engine::Scene scene_;
  GameObject* root_;
  GameObject* left_;
  engine::SpriteRenderer* leftSprite_;
  SkeletonAnimation* skeleton_;
};

TEST_F(SkeletonFixture, ADelayPostponesThePlayTimeAndCompletionIsReportedOnce) {
  TrackEntryPtr entry = skeleton_->State().SetAnimation(0, "Open", false);
  ASSERT_NE(entry, nullptr);
  entry->SetDelay(0.3f);
  int completes = 0, stateCompletes = 0;
  auto a = entry->OnComplete.Subscribe([&](TrackEntry&) { ++completes; });
  auto b = skeleton_->State().OnComplete.Subscribe([&](TrackEntry&) { ++stateCompletes; });
  Frames(10);  // 0.2 s, still waiting
  EXPECT_FLOAT_EQ(entry->TrackTime(), 0.0f);
  EXPECT_FLOAT_EQ(X(), 0.0f);  // the first pose holds during the delay
  Frames(10);                  // 0.4 s: 0.1 s of play
  EXPECT_NEAR(entry->TrackTime(), 0.1f, 1e-4f);
  // Half of the 0.2 s clip has played, so x is half of 100.
  EXPECT_NEAR(X(), 50.0f, 0.1f);
  EXPECT_FALSE(entry->IsComplete());
  // 26 frames make 0.52 s, just past the 0.3 s delay plus the 0.2 s clip.
  Frames(6);
  EXPECT_TRUE(entry->IsComplete());
  EXPECT_FLOAT_EQ(X(), 100.0f);
  // The extra frames would expose a completion that is raised again while the entry merely holds
  // its pose.
  Frames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(stateCompletes, 1);
  // A finished entry stays on its track holding its last pose.
  EXPECT_EQ(skeleton_->State().GetCurrent(0), entry);
  EXPECT_FLOAT_EQ(X(), 100.0f);
}

TEST_F(SkeletonFixture, ALoopedEntryCompletesAtTheEndOfEveryLoop) {
  // The Idle clip was built with loop off, so the looping comes from this argument.
  TrackEntryPtr entry = skeleton_->State().SetAnimation(0, "Idle", true);
  int completes = 0;
  auto s = entry->OnComplete.Subscribe([&](TrackEntry&) { ++completes; });
  Frames(4);
  EXPECT_FALSE(entry->IsComplete());
  Frames(13);  // 0.34 s
  EXPECT_TRUE(entry->IsComplete());
  // Loops end at 0.1, 0.2 and 0.3 s, so 0.34 s gives three completions and leaves 0.04 s in the
  // fourth loop. Idle runs from 100 to 120, which puts x at 100 + 20 * 0.4 = 108.
  EXPECT_EQ(completes, 3);
  EXPECT_NEAR(entry->AnimationTime(), 0.04f, 1e-4f);
  EXPECT_NEAR(X(), 108.0f, 0.1f);
}

TEST_F(SkeletonFixture, AQueuedAnimationFollowsTheCurrentOneAfterItsDelay) {
  std::vector<std::string> log;
  // Both listeners are attached before SetAnimation, so Open's start cannot slip past the log.
  auto start =
      skeleton_->State().OnStart.Subscribe([&](TrackEntry& e) { log.push_back("start " + e.AnimationName()); });
  auto end = skeleton_->State().OnEnd.Subscribe([&](TrackEntry& e) { log.push_back("end " + e.AnimationName()); });
  TrackEntryPtr open = skeleton_->State().SetAnimation(0, "Open", false);
  // The queue delay counts from the end of Open: 0.2 s of clip plus 0.1 s makes Idle start at 0.3
  // s.
  TrackEntryPtr idle = skeleton_->State().AddAnimation(0, "Idle", true, 0.1f);
  ASSERT_NE(idle, nullptr);
  Frames(14);  // 0.28 s: Open done, waiting out the queue delay
  EXPECT_EQ(skeleton_->State().GetCurrent(0), open);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  Frames(3);  // 0.34 s: Idle began at 0.3 s
  EXPECT_EQ(skeleton_->State().GetCurrent(0), idle);
  EXPECT_TRUE(open->IsEnded());
  EXPECT_NEAR(idle->TrackTime(), 0.04f, 1e-3f);
  // The outgoing entry reports its end before the next one reports its start.
  EXPECT_EQ(log, (std::vector<std::string>{"start Open", "end Open", "start Idle"}));
  // On an empty track a queued animation starts at once.
  TrackEntryPtr other = skeleton_->State().AddAnimation(1, "Back", false);
  EXPECT_EQ(skeleton_->State().GetCurrent(1), other);
}

TEST_F(SkeletonFixture, SettingAnAnimationEndsTheCurrentOneAndDropsTheQueue) {
  TrackEntryPtr open = skeleton_->State().SetAnimation(0, "Open", false);
  TrackEntryPtr idle = skeleton_->State().AddAnimation(0, "Idle", false);
  int ended = 0;
  auto s = open->OnEnd.Subscribe([&](TrackEntry&) { ++ended; });
  Frames(2);
  TrackEntryPtr back = skeleton_->State().SetAnimation(0, "Back", false);
  // No frame has run since the call, so OnEnd is raised inside SetAnimation itself. The queued
  // Idle counts as ended too, although it was never played.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(idle->IsEnded());
  Frames(20);
  EXPECT_EQ(skeleton_->State().GetCurrent(0), back);
  EXPECT_FLOAT_EQ(X(), -100.0f);
}

TEST_F(SkeletonFixture, AMixBlendsInFromThePoseTheSkeletonHad) {
  skeleton_->State().SetAnimation(0, "Open", false);
  // 0.24 s, enough to finish the 0.2 s Open clip.
  Frames(12);                                         // at 100
  skeleton_->State().SetAnimation(0, "Back", false);  // keyed from 0, mixed in over its 0.2 s
  Frames(1);
  // At 0.02 s Back is at -10 and the mix weight is 0.1, so x is 100 + (-10 - 100) * 0.1 = 89.
  EXPECT_GT(X(), 80.0f);  // no jump back to 0
  Frames(5);
  // At 0.12 s Back has reached -60 and the weight is 0.6, which gives 4. The blend starts from the
  // held pose of 100, not from a moving one.
  EXPECT_NEAR(X(), 100.0f + (-60.0f - 100.0f) * 0.6f, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(X(), -100.0f);
}

TEST_F(SkeletonFixture, UnknownAnimationsAndSkinsAreRefusedWithAnError) {
  std::vector<std::string> errors;
  // Subscribers still receive Error lines here, although SetUp raised the stderr level above them.
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  EXPECT_EQ(skeleton_->State().SetAnimation(0, "Show_Fullish", false), nullptr);
  EXPECT_FALSE(skeleton_->SetSkin("expert"));
  // Fatal on purpose: the lines below index errors[0] and errors[1].
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Show_Fullish"), std::string::npos);
  EXPECT_NE(errors[1].find("expert"), std::string::npos);
  EXPECT_EQ(skeleton_->SkinName(), "normal");
}

TEST_F(SkeletonFixture, SkinsSwapTheSlotsSpritesAndTintsAndTheSetupPoseRestoresThem) {
  // An alpha of 200 matches neither skin's 255, so the checks can tell whose alpha survives: red,
  // green and blue come from the skin, alpha stays the sprite's own.
  leftSprite_->SetColor({255, 255, 255, 200});
  skeleton_->State().SetAnimation(0, "Open", false);
  ASSERT_TRUE(skeleton_->SetSkin("hard"));
  EXPECT_EQ(leftSprite_->Sprite(), "sprites/curtains/curtain_hard");
  EXPECT_EQ(leftSprite_->GetColor(), (engine::Color{160, 140, 255, 200}));
  Frames(4);
  // Open has no curve for scale, so the return to 1 can come only from the setup pose.
  left_->GetTransform().localScale = {3, 3, 1};
  skeleton_->SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(left_->GetTransform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  skeleton_->Apply();  // the current animation shows again at once
  // Apply shows the pose without advancing time: 4 frames are 0.08 s, and 0.08 / 0.2 of 100 is 40.
  EXPECT_NEAR(X(), 40.0f, 0.1f);
  ASSERT_TRUE(skeleton_->SetSkin("normal"));
  EXPECT_EQ(leftSprite_->Sprite(), "sprites/curtains/curtain_left");  // the normal skin keeps the setup sprite
  EXPECT_EQ(leftSprite_->GetColor(), (engine::Color{255, 255, 255, 200}));
}

class CurtainsRig : public ::testing::Test {
 protected:
  CurtainsRig() : scene_(clock_), library_(std::string(DINER_CONTENT_DIR) + "/templates") {
    // Component types and the sorting layer are registered before the template is instantiated.
    engine::RegisterAnimComponents(library_);
    library_.SetSortingLayers({{"Curtains", 4}});
    root_ = &library_.Instantiate("ui/curtains_skeleton", scene_);
    // These lookups are not checked here, since fatal gtest assertions cannot be used in a
    // constructor; the first test below asserts that all three were found.
    skeleton_ = root_->GetComponent<SkeletonAnimation>();
    left_ = root_->Find("Left");
    right_ = root_->Find("Right");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Update(kSkeletonFrame);
  }
  // Plays on track 0 until complete; returns the frames it took.
  int PlayToEnd(const std::string& name, float delay = 0.0f) {
    TrackEntryPtr e = skeleton_->State().SetAnimation(0, name, false);
    // A refused name gives -1, which fails a check for a minimum number of frames.
    if (!e) return -1;
    e->SetDelay(delay);
    int frames = 0;
    // The cap of 500 frames, 10 s, keeps an entry that does not complete from hanging the test.
    while (!e->IsComplete() && frames < 500) {
      scene_.Update(kSkeletonFrame);
      ++frames;
    }
    return frames;
  }
  float LeftX() const { return left_->GetTransform().localPosition.x; }
  float RightX() const { return right_->GetTransform().localPosition.x; }

  engine::FrameClock clock_;
  engine::Scene scene_;
  engine::TemplateLibrary library_;
  GameObject* root_;
  SkeletonAnimation* skeleton_;
  GameObject* left_;
  GameObject* right_;
};

TEST_F(CurtainsRig, HoldsTheFiveCurtainAnimationsAndBothSkins) {
  ASSERT_NE(skeleton_, nullptr);
  ASSERT_NE(left_, nullptr);
  ASSERT_NE(right_, nullptr);
  for (const char* name : {"Hide", "Pre_Hide", "Show", "Show_Full", "Pre_Show"}) {
    EXPECT_TRUE(skeleton_->HasAnimation(name)) << name;
  }
  EXPECT_TRUE(skeleton_->MissingPaths().empty());
  EXPECT_EQ(skeleton_->SkinName(), "normal");
  EXPECT_TRUE(skeleton_->SetSkin("hard"));
  const engine::Color tint = left_->GetComponent<engine::SpriteRenderer>()->GetColor();
  // The exact tint belongs to the content, so the test asks just that red is reduced and that both
  // halves match.
  EXPECT_LT(tint.r, 255);
  EXPECT_EQ(right_->GetComponent<engine::SpriteRenderer>()->GetColor(), tint);
  EXPECT_TRUE(skeleton_->SetSkin("normal"));
  EXPECT_EQ(left_->GetComponent<engine::SpriteRenderer>()->GetColor(), (engine::Color{255, 255, 255, 255}));
}

TEST_F(CurtainsRig, ClosesFullyOpensAfterItsDelayAndClosesPartlyFromEitherState) {
  // The rig starts open, with the left half out at -540; closed is 60 for the left and -60 for the
  // right.
  EXPECT_FLOAT_EQ(LeftX(), -540.0f);
  // Long enough to ask for a tip 0.4 s in.
  EXPECT_GT(PlayToEnd("Show_Full"), 20);
  EXPECT_FLOAT_EQ(LeftX(), 60.0f);
  EXPECT_FLOAT_EQ(RightX(), -60.0f);

  // Opening with a 0.3 s start delay: 0.1 s of play time comes about 0.4 s in.
  TrackEntryPtr hide = skeleton_->State().SetAnimation(0, "Hide", false);
  hide->SetDelay(0.3f);
  int frames = 0;
  // The delay takes 15 frames and 0.1 s of play about 5 more. The strict comparison can cost one
  // further frame, 0.42 s, which the 0.03 tolerance below allows for.
  while (hide->TrackTime() <= 0.1f) {
    scene_.Update(kSkeletonFrame);
    ++frames;
  }
  EXPECT_NEAR(frames * kSkeletonFrame, 0.4f, 0.03f);
  while (!hide->IsComplete()) Frames(1);
  EXPECT_FLOAT_EQ(LeftX(), -540.0f);
  EXPECT_FLOAT_EQ(RightX(), 540.0f);

  // The result is ignored because the position check that follows would fail if the clip had not
  // played.
  PlayToEnd("Pre_Show");
  EXPECT_FLOAT_EQ(LeftX(), -500.0f);
  PlayToEnd("Show");
  EXPECT_FLOAT_EQ(LeftX(), 60.0f);
  // From closed, the partial close glides out from the closed pose.
  skeleton_->State().SetAnimation(0, "Pre_Show", false);
  Frames(1);
  // One frame after the switch the left half is still near 60; a jump to the partly closed pose
  // would put it far below 0.
  EXPECT_GT(LeftX(), 0.0f);
  while (!skeleton_->State().GetCurrent(0)->IsComplete()) Frames(1);
  EXPECT_FLOAT_EQ(LeftX(), -500.0f);
  EXPECT_FLOAT_EQ(RightX(), 500.0f);
  PlayToEnd("Pre_Hide");
  EXPECT_FLOAT_EQ(LeftX(), -540.0f);
}

}  // namespace
