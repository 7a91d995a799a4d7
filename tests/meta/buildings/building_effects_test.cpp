/*
 * Runs the building effect views and the skeletal clutter view in a scene whose clock is moved by
 * hand, and checks what changes on which frame. EffectScene supplies the frame step and a small
 * rig; SmoothTransition and SkeletalClutter wire a view on top of them. The tests then step frames
 * and compare alphas, active flags, finish counts and logged lines. Since a frame lasts 0.25 s and
 * the animations one or two frames, expectations are exact step numbers. Two tests that need no
 * time to pass stand outside the fixtures and make their own clock and scene.
 */
#include "meta/buildings/presentation/building_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/anim/clip.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/frame_clock.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "fakes/log_capture.h"
#include "meta/buildings/presentation/building_views.h"

namespace {

struct MaskLoader : engine::Component, contracts::IFetchableSpriteMaskLoaderView {
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const override { return sprite; }
  std::string MaskSprite() const override { return {}; }
  contracts::AssetReferenceAtlasedSprite sprite;
};

// Deep sits under a switched-off child, so the search has to enter inactive branches. Plain has no
// loader and adds no entry. Later gets a third loader, yet the size stays 2 because the list is
// built on the first read and then kept.
TEST(BuildingEffectView, ListsTheSpriteMaskLoadersBelowItInactiveOnesIncludedOnceOnFirstRead) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& root = scene.CreateObject("Effect");
  auto& effect = root.AddComponent<meta::BuildingEffectView>();
  auto& own = root.AddComponent<MaskLoader>();
  auto& hidden = root.CreateChild("Hidden");
  hidden.SetActive(false);
  auto& deep = hidden.CreateChild("Deep").AddComponent<MaskLoader>();
  root.CreateChild("Plain");

  const auto& masks = effect.FetchableSpriteMaskLoaderViews();
  EXPECT_EQ(masks, (std::vector<contracts::IFetchableSpriteMaskLoaderView*>{&own, &deep}));
  root.CreateChild("Later").AddComponent<MaskLoader>();
  EXPECT_EQ(effect.FetchableSpriteMaskLoaderViews().size(), 2u) << "kept from the first read";
}

// A scene advanced frame by frame at a fixed frame time, routines included, with a rig
// whose animations last a whole number of frames.
class EffectScene : public ::testing::Test {
 protected:
  // A quarter is exact in binary floating point, so summed frames meet delays such as 0.5 and 2.0
  // exactly and no step count hangs on rounding.
  static constexpr float kFrame = 0.25f;

  EffectScene() : scene(clock) {}

  // The clock moves first, so whatever reads it during the update or the routines sees the new
  // frame. The flush comes last, which is why tests that dispose a view run one more frame before
  // they check that it is gone or build the next one.
  void Frame() {
    ++clock.frame;
    clock.deltaTime = kFrame;
    clock.time += kFrame;
    scene.Update(kFrame);
    scene.TickRoutines();
    scene.FlushDestroyed();
  }

  // Animations "Build" (one frame long), "Lift" (two frames) and "Idle" (looping, one
  // frame) over the rig's "Plank" bone.
  engine::SkeletonAnimation& Rig(engine::GameObject& parent, const std::string& startAnimation = "") {
    auto data = std::make_shared<engine::SkeletonData>();
    // The first tuple fixes the element type, so the entries after it can be bare braces. The last
    // key of the curve sets the clip's length: 0.25 s for one frame, 0.5 s for Lift.
    for (auto [name, frames, loop] : {std::tuple{"Build", 1, false}, {"Lift", 2, false}, {"Idle", 1, true}}) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = name;
      clip->loop = loop;
      clip->curves.push_back({"Plank",
                              engine::ClipProperty::PositionY,
                              {},
                              engine::AnimationCurve::Linear(0.0f, 0.0f, kFrame * static_cast<float>(frames), 1.0f)});
      data->animations.push_back(clip);
    }
    auto& rig = parent.CreateChild("Rig");
    rig.CreateChild("Plank").AddComponent<engine::SpriteRenderer>("sprites/meta/effects/build_scaffold");
    auto& skeleton = rig.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(data);
    // With no name the rig has its data but no starting animation, as the clutter tests want,
    // since they start one themselves. The loop flag is false here even for Idle; a caller who
    // wants looping sets the start again.
    if (!startAnimation.empty()) skeleton.SetStartingAnimation(startAnimation, false);
    return skeleton;
  }

  // The object itself must carry a SpriteRenderer. The rig's root has none, so pass its Plank
  // child to read the rig's alpha.
  static std::uint8_t Alpha(const engine::GameObject& object) {
    return object.GetComponent<engine::SpriteRenderer>()->GetColor().a;
  }

  fakes::ErrorLog errors;
  // Members are built from the top down, so the clock exists before the scene that is given it and
  // is destroyed after it.
  engine::FrameClock clock;
  engine::Scene scene;
};

// A smooth-transition effect over its rig and the finished building's picture, set up as
// a template builds one: components first, then the tree, then the root enabled.
struct SmoothEffect {
  // The scene owns these objects, so the pointers are no longer usable once the effect is disposed
  // and a frame has flushed it.
  engine::GameObject* root = nullptr;
  meta::BuildingEffectSinewSmoothTransitionView* view = nullptr;
  engine::GameObject* picture = nullptr;
  engine::GameObject* plank = nullptr;
  // The lambdas subscribed in Make write to these counters through a reference to the struct, so
  // it must stay in one place for as long as the effect can raise events.
  int finishes = 0;
  int destroys = 0;
  engine::Subscription onFinish, onDestroy;
};

class SmoothTransition : public EffectScene {
 protected:
  // The root is switched off before the view is added and on again as the last step. The view and
  // the rig therefore first become active with settings, targets and starting animation in place
  // and both subscriptions listening.
  void Make(SmoothEffect& e, meta::BuildingEffectSinewSmoothTransitionView::Settings settings, bool withRig = true,
            bool looping = false) {
    e.root = &scene.CreateObject("JukeboxBuild");
    e.root->SetActive(false);
    e.view = &e.root->AddComponent<meta::BuildingEffectSinewSmoothTransitionView>();
    e.view->SetSettings(settings);
    e.picture = &e.root->CreateChild("Picture");
    e.picture->AddComponent<engine::SpriteRenderer>("sprites/meta/buildings/jukebox");
    if (withRig) {
      engine::SkeletonAnimation& rig = Rig(*e.root, looping ? "Idle" : "Build");
      // Rig has just set Idle as a start that plays once; setting it again with the loop on,
      // before the root is enabled, makes it complete on frame after frame.
      if (looping) rig.SetStartingAnimation("Idle", true);
      e.plank = rig.Owner().Find("Plank");
      e.view->SetSkeletonAnimation(&rig);
      e.view->SetTargets({&rig.Owner()}, {e.picture}, {});
    } else {
      e.view->SetTargets({}, {e.picture}, {});
    }
    e.onFinish = e.view->OnFinish.Subscribe([&e] { ++e.finishes; });
    e.onDestroy = e.view->IBuildingEffectView::OnDestroy.Subscribe([&e] { ++e.destroys; });
    e.root->SetActive(true);
  }
};

// Two seconds are 8 steps of 0.125, so the building is at 0.625 on step 5 and full on step 8. The
// skeleton's delay of 1.2 s ends between step 4 (1.0 s) and step 5 (1.25 s); step 5 already takes
// it to 0.875 and step 12 to 0. The finish follows one step later, on 13.
TEST_F(SmoothTransition, WithTheDefaultsTheBuildingFadesInOverTwoSecondsTheSkeletonFromOnePointTwoAndItFinishesOnce) {
  SmoothEffect e;
  Make(e, {});
  EXPECT_EQ(Alpha(*e.picture), 0) << "the finished building waits unseen";
  EXPECT_EQ(Alpha(*e.plank), 255);

  // Frame n is step n of the cross-fade: the one-frame animation completes on frame 1.
  struct Step {
    int frame;
    float objectAlpha, skeletonAlpha;
  };
  int frame = 0;
  for (const Step& s : {Step{1, 0.125f, 1.0f}, Step{4, 0.5f, 1.0f}, Step{5, 0.625f, 0.875f}, Step{8, 1.0f, 0.5f},
                        Step{12, 1.0f, 0.0f}}) {
    // The count carries on from row to row, so one effect is followed through the whole table:
    // from row 5 to row 8 it runs three frames. The rows must stay in rising order.
    while (frame < s.frame) {
      Frame();
      ++frame;
    }
    EXPECT_FLOAT_EQ(e.view->ColorObject().a, s.objectAlpha) << "step " << s.frame;
    EXPECT_FLOAT_EQ(e.view->ColorSkeleton().a, s.skeletonAlpha) << "step " << s.frame;
    // The renderer holds whole bytes, so the expected alpha is rounded: 0.125 * 255 = 31.875 gives
    // 32, and 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(Alpha(*e.picture), std::lround(s.objectAlpha * 255.0f)) << "step " << s.frame;
    EXPECT_EQ(Alpha(*e.plank), std::lround(s.skeletonAlpha * 255.0f)) << "step " << s.frame;
    EXPECT_EQ(e.finishes, 0) << "step " << s.frame;
  }
  Frame();  // step 13
  EXPECT_EQ(e.finishes, 1);
  EXPECT_TRUE(e.view->ReportedEnd());
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(e.finishes, 1) << "reported once";
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

// A fade takes its first step on the frame whose time reaches its delay, and the finish comes one
// step after the later fade ends. In the first case 0.5 s is reached on step 2, four steps run to
// step 5, and the finish is on 6. In the last, 0.3 s is passed on step 2, eight steps run to step
// 9, and the finish is on 10.
TEST_F(SmoothTransition, FinishesOnTheFirstStepAfterBothFadesWhateverTheirDelaysAndLengths) {
  struct Case {
    meta::BuildingEffectSinewSmoothTransitionView::Settings settings;
    int finishStep;
  };
  for (const Case& c : {
           // skeleton fade, objects fade, skeleton delay, objects delay
           Case{{0.5f, 1.0f, 0.0f, 0.5f}, 6},   // the building starts late and ends last
           Case{{1.0f, 0.5f, 2.0f, 0.0f}, 12},  // the skeleton waits two seconds
           Case{{0.0f, 0.0f, 0.0f, 0.0f}, 2},   // no fade at all: done in one step
           Case{{2.0f, 2.0f, 0.3f, 0.3f}, 10},  // a delay between frames counts from the frame past it
       }) {
    SmoothEffect e;
    Make(e, c.settings);
    int step = 0;
    // The cap of 40 steps, or 10 s, turns an effect that does not finish into a failed comparison
    // instead of an endless loop.
    while (e.finishes == 0 && step < 40) {
      Frame();
      ++step;
    }
    EXPECT_EQ(step, c.finishStep) << "delays " << c.settings.skeletonFadeStartTime << ", "
                                  << c.settings.objectsFadeStartTime;
    EXPECT_EQ(Alpha(*e.picture), 255);
    EXPECT_EQ(Alpha(*e.plank), 0);
    // The effect has to be gone before `e` leaves scope, because its subscriptions write into `e`,
    // and before the next case puts another JukeboxBuild into the same scene.
    e.view->Dispose();
    Frame();
  }
}

// Idle is one frame long and completes on frames 1, 2, 3 and so on. The first completion alone may
// start the fade, which gives the same 13 as an animation that ends once.
TEST_F(SmoothTransition, ARigThatLoopsCrossFadesOnceFromItsFirstCompletion) {
  SmoothEffect e;
  Make(e, {}, /*withRig=*/true, /*looping=*/true);
  int frames = 0;
  while (e.finishes == 0 && frames < 40) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 13) << "a completion every frame does not start the fade again";
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(e.finishes, 1);
  EXPECT_EQ(Alpha(*e.plank), 0);
}

TEST_F(SmoothTransition, DisposeRaisesOnDestroyOnceAndDestroysTheEffect) {
  SmoothEffect e;
  Make(e, {});
  // The weak reference is taken while the object lives, because e.root cannot be asked anything
  // after the flush.
  engine::WeakRef<engine::GameObject> object = e.root->Weak();
  e.view->Dispose();
  e.view->Dispose();
  EXPECT_EQ(e.destroys, 1);
  Frame();
  EXPECT_FALSE(object.Alive());
}

TEST_F(EffectScene, AnEffectWithoutItsAnimationLogsItAndFinishesOnItsFirstFrame) {
  struct Case {
    const char* kind;
    // Lambdas without captures convert to this function pointer. They must spell out their return
    // type, since a deduced one would drop the reference and return the view by value.
    meta::BuildingEffectBaseView& (*make)(engine::GameObject&);
  };
  for (const Case& c : {
           Case{"plain",
                [](engine::GameObject& o) -> meta::BuildingEffectBaseView& {
                  return o.AddComponent<meta::BuildingEffectView>();
                }},
           Case{"skeletal",
                [](engine::GameObject& o) -> meta::BuildingEffectBaseView& {
                  return o.AddComponent<meta::BuildingEffectSinewView>();
                }},
           Case{"smooth transition",
                [](engine::GameObject& o) -> meta::BuildingEffectBaseView& {
                  return o.AddComponent<meta::BuildingEffectSinewSmoothTransitionView>();
                }},
       }) {
    // One log serves the whole fixture, so it is emptied for each case; otherwise the check for a
    // single line would also count those of the kinds before.
    errors.lines.clear();
    auto& object = scene.CreateObject("BareEffect");
    meta::BuildingEffectBaseView& view = c.make(object);
    int finishes = 0;
    // The object is already active, yet subscribing now is early enough: the missing animation
    // ends the effect in the first frame, not while the component is added.
    auto finished = view.OnFinish.Subscribe([&finishes] { ++finishes; });
    Frame();
    EXPECT_EQ(finishes, 1) << c.kind;
    EXPECT_TRUE(errors.OneLineWith({"BuildingEffectView: Animation on object 'BareEffect' is missing."}))
        << c.kind << errors.All();
    Frame();
    EXPECT_EQ(finishes, 1) << c.kind << ": once";
    EXPECT_EQ(errors.lines.size(), 1u) << c.kind << ": logged once";
    view.Dispose();
    Frame();
  }
}

TEST_F(EffectScene, ASkeletalEffectFinishesWhenItsAnimationCompletesAndOnlyOnce) {
  auto& root = scene.CreateObject("Effect");
  root.SetActive(false);
  auto& view = root.AddComponent<meta::BuildingEffectSinewView>();
  engine::SkeletonAnimation& rig = Rig(root, "Lift");
  view.SetAnimation(&rig);
  int finishes = 0;
  auto finished = view.OnFinish.Subscribe([&finishes] { ++finishes; });
  root.SetActive(true);
  Frame();
  EXPECT_EQ(finishes, 0);
  Frame();
  EXPECT_EQ(finishes, 1) << "the two-frame animation completed";
  // Two more frames bring a second completion of Lift, which the view must not pass on as another
  // finish.
  rig.State().SetAnimation(0, "Lift", false);
  Frame();
  Frame();
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

TEST_F(SmoothTransition, ASkeletonLostMidwayLogsAndFinishesRatherThanHang) {
  SmoothEffect e;
  Make(e, {});
  Frame();
  // The plank's parent is the rig. It goes after one step of the fade: the next frame flushes it
  // and the one after runs without it. The finish has come by frame 3, where a whole cross-fade
  // takes 13.
  e.plank->Parent()->Destroy();
  Frame();
  Frame();
  EXPECT_EQ(e.finishes, 1);
  EXPECT_TRUE(errors.OneLineWith({"Animation on object 'JukeboxBuild' is missing."})) << errors.All();
}

// ---- the skeletal clutter view ----

class SkeletalClutter : public EffectScene {
 protected:
  // Points the fixture's `left` and `pile`, and `rig` when one is made, at the new view's objects.
  // Left starts off and Pile on, so both switches at the end of an animation can be seen.
  meta::BuildingGarbageSinewView& Make(engine::GameObject& parent, bool withRig = true) {
    auto& object = parent.CreateChild("Boxes_1");
    auto& view = object.AddComponent<meta::BuildingGarbageSinewView>();
    view.SetID("Boxes_1");
    if (withRig) {
      rig = &Rig(object);
      view.SetAnimation(rig);
    }
    left = &object.CreateChild("Left");
    left->SetActive(false);
    view.SetObjectsEndedAnimation({left}, {&object.CreateChild("Pile")});
    pile = object.Find("Pile");
    return view;
  }
  engine::SkeletonAnimation* rig = nullptr;
  engine::GameObject* left = nullptr;
  engine::GameObject* pile = nullptr;
};

// Lift ends on frame 2, where Left comes on while Pile stays; Pile goes on frame 3. For one frame
// both are shown, so there is no frame with neither.
TEST_F(SkeletalClutter, AnEndedAnimationSwitchesObjectsOnAtOnceAndOthersOffAFrameLater) {
  auto& view = Make(scene.CreateObject("Clutter"));
  view.PlayAnimation("Lift", false);
  EXPECT_TRUE(view.IsPlayingAnimation());
  Frame();
  EXPECT_TRUE(view.IsPlayingAnimation());
  EXPECT_FALSE(left->ActiveSelf());
  Frame();  // the animation completes: from the state and from its entry, one switch
  EXPECT_FALSE(view.IsPlayingAnimation());
  EXPECT_TRUE(left->ActiveSelf());
  EXPECT_TRUE(pile->ActiveSelf());
  Frame();
  EXPECT_FALSE(pile->ActiveSelf());
  EXPECT_TRUE(left->ActiveSelf());
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

TEST_F(SkeletalClutter, AQuickShowLeavesTheRigFastUntilAPlayAtNormalSpeed) {
  auto& view = Make(scene.CreateObject("Clutter"));
  view.SetVisible(false, true);
  EXPECT_FLOAT_EQ(rig->TimeScale(), meta::BuildingGarbageSinewView::kQuickTimeScale);
  EXPECT_FALSE(view.IsVisible());
  view.SetVisible(true, true);
  EXPECT_FLOAT_EQ(rig->TimeScale(), meta::BuildingGarbageSinewView::kQuickTimeScale);
  view.PlayAnimation("Lift", false);
  EXPECT_FLOAT_EQ(rig->TimeScale(), 1.0f);
  view.PlayAnimation("Lift", true);
  // Lift lasts 0.5 s and this frame 0.25 s, so ending here takes a time scale of at least 2.
  Frame();
  EXPECT_FALSE(view.IsPlayingAnimation()) << "a quick play ends in one frame";
}

TEST_F(SkeletalClutter, PlayingUnderAnInactiveParentWakesTheChainUpToTheFirstShownAncestor) {
  auto& shown = scene.CreateObject("Clutter");
  auto& room = shown.CreateChild("Room");
  auto& corner = room.CreateChild("Corner");
  room.SetActive(false);
  corner.SetActive(false);
  auto& view = Make(corner);
  dynamic_cast<engine::Component&>(view).Owner().SetActive(false);
  view.PlayAnimation("Lift", false);
  EXPECT_TRUE(room.ActiveSelf());
  EXPECT_TRUE(corner.ActiveSelf());
  // This holds only if the rig and all its ancestors are on, so the play must have woken the
  // view's own object as well as Corner and Room.
  EXPECT_TRUE(rig->Owner().ActiveInHierarchy());
  EXPECT_TRUE(view.IsPlayingAnimation());
  Frame();
  Frame();
  EXPECT_FALSE(view.IsPlayingAnimation());
}

TEST_F(SkeletalClutter, UnknownAnimationsAndMissingRigsPlayNothing) {
  auto& view = Make(scene.CreateObject("Clutter"));
  view.PlayAnimation("Sweep", false);
  EXPECT_TRUE(errors.OneLineWith({"BuildingGarbageSinewView: Garbage 'Boxes_1' has no animation with name 'Sweep'"}))
      << errors.All();
  EXPECT_FALSE(view.IsPlayingAnimation());
  EXPECT_EQ(rig->State().GetCurrent(0), nullptr);

  errors.lines.clear();
  // `left` and `pile` now belong to the bare view, while `rig` still refers to the first one. The
  // check on `left` below is about the bare view.
  auto& bare = Make(scene.CreateObject("Bare"), /*withRig=*/false);
  bare.PlayAnimation("Lift", false);
  EXPECT_FALSE(bare.IsPlayingAnimation());
  // Without a rig hiding still runs the end switch: the left-overs show at once.
  bare.SetVisible(true, false);
  EXPECT_TRUE(left->ActiveSelf());
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
}

TEST_F(SkeletalClutter, AHiddenRigNeverHoldsUpItsCaller) {
  auto& view = Make(scene.CreateObject("Clutter"));
  view.PlayAnimation("Lift", false);
  view.SetVisible(false, false);
  EXPECT_FALSE(view.IsPlayingAnimation()) << "a rig that cannot run is not playing";
}

// The skeletal view comes first in the tree but last in the collected list. The storage lets a
// later view replace an earlier one of the same id, so that order is what makes the skeletal view
// win for Boxes_1.
TEST(GarbageViews, TheStorageListsPlainViewsBeforeSkeletalOnesAndKeepsTheLaterOfOneId) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& world = scene.CreateObject("World");
  auto& skeletal = world.CreateChild("A").AddComponent<meta::BuildingGarbageSinewView>();
  skeletal.SetID("Boxes_1");
  auto& plain = world.CreateChild("B").AddComponent<meta::BuildingGarbageView>();
  plain.SetID("Boxes_1");
  auto& other = world.CreateChild("C").AddComponent<meta::BuildingGarbageView>();
  other.SetID("Dust_1");
  const auto views = meta::CollectGarbageViews(world);
  EXPECT_EQ(views, (std::vector<meta::IBuildingGarbageView*>{&plain, &other, &skeletal}));
  meta::BuildingGarbageViewStorage storage(views);
  EXPECT_EQ(storage.GetView("Boxes_1"), &skeletal);
}

}  // namespace
