/*
 * Exercises the curtains that cover a scene switch: CurtainsController takes state requests,
 * CurtainsView plays the matching animation and a full close can show a tip card. CurtainsFixture
 * builds the shipped view with a controller over small test data and logs their events with the
 * running animation's name. Its tests send a request, step time in fixed frames until an event is
 * logged, then compare the order of events, their times and the poses of the two halves. Other
 * tests cover a view without its template, the installer, a scene switcher driving the curtains
 * and one frame drawn by the SDL renderer.
 */
#include "ui/curtains/curtains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/scene_switching.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "fakes/software_window.h"
#include "services/localization.h"
#include "storage/player_records.h"
#include "ui/animations/animation_components.h"
#include "ui/curtains/curtains_installer.h"
#include "ui/curtains/curtains_presets.h"
#include "ui/curtains/curtains_tips.h"

namespace {
using namespace ui;
using app::ESceneType;
using Preset = CurtainsPresetDatabase::CurtainsPreset;

constexpr float kFrame = 0.02f;

// The shipped curtains (template, rig, tip cards), with a controller over test data.
struct CurtainsFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  storage::PlayerProgressStorage progress;
  CurtainsPresetDatabase presets{std::vector<Preset>{{app::EDifficultType::Normal, "normal"},
                                                     {app::EDifficultType::Hard, "hard"},
                                                     {app::EDifficultType::Expert, "expert"}}};
  // Just one tip exists: ComboRainbow for level 1, on the way from MetaStory to CoreStory. The
  // defaults of Request use that pair and SetUp sets the last run level to 1, so a plain full
  // close shows this card.
  CurtainsTipsDatabase tipsData{std::vector<CurtainsTipTransitionData>{
      {ESceneType::MetaStory, ESceneType::CoreStory,
       std::make_shared<CurtainsTransitionsDatabase>(
           std::vector<CurtainsTipData>{{ECurtainsTipId::ComboRainbow, 1, 0}})}}};
  std::unique_ptr<CurtainsTipProvider> provider;
  engine::GameObject* root = nullptr;
  CurtainsView* view = nullptr;
  std::unique_ptr<CurtainsController> controller;
  // The answer the controller gets when it draws a random tip; draws keeps the candidate counts it
  // asked with. A test can so steer the choice and see whether a draw took place.
  std::int32_t nextIndex = 0;
  std::vector<std::int32_t> draws;
  // "<event> <animation>" in order, with the seconds since the fixture's clock started.
  std::vector<std::string> events;
  // times[i] belongs to events[i]; the two are filled and cleared together.
  std::vector<float> times;
  float now = 0.0f;
  engine::SubscriptionBag subs;

  void SetUp() override {
    fakes::UseGameLayers(templates);
    engine::RegisterUiComponents(templates);
    engine::RegisterAnimComponents(templates);
    RegisterCurtainsComponents(templates);
    RegisterUiAnimationComponents(templates);
    root = &templates.Instantiate("ui/curtains_view", app.GetScene());
    view = root->GetComponent<CurtainsView>();
    view->BindTemplate("ui/curtains_view");
    progress.SetLastRunLevel(1);
    MakeController();
  }
  // Replaces the controller while the view stays the same, as tests do after changing presets or
  // tipsData. The old controller is disposed and its subscriptions are dropped first, so it cannot
  // react to the view or log next to the new one. The tip event comes from the view, the other
  // three from the controller.
  void MakeController() {
    if (controller) controller->Dispose();
    subs.Clear();
    provider = std::make_unique<CurtainsTipProvider>(tipsData);
    controller = std::make_unique<CurtainsController>(*view, progress, presets, *provider, [this](std::int32_t n) {
      draws.push_back(n);
      return nextIndex;
    });
    subs += controller->OnAnimationStart.Subscribe([this] { Log("start"); });
    subs += controller->OnAnimationAlmostFinish.Subscribe([this] { Log("almost"); });
    subs += view->OnTryShowTip.Subscribe([this] { Log("tip"); });
    subs += controller->OnAnimationFinish.Subscribe([this] { Log("finish"); });
  }
  std::string Current() {
    auto entry = view->SkeletonGraphic()->State().GetCurrent(0);
    return entry ? entry->AnimationName() : "-";
  }
  // now is advanced after the application's step, so an event raised inside a frame carries the
  // time at which that frame began: one in the first frame is logged at 0.0, not 0.02. The timing
  // checks therefore allow one frame of error, plus 1e-4 for rounding in the sum.
  void Log(const std::string& what) {
    events.push_back(what + " " + Current());
    times.push_back(now);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      app.Step(1, kFrame);
      now += kFrame;
    }
  }
  void Request(app::ECurtainState target,
               app::ECurtainStatePriority priority = app::ECurtainStatePriority::SceneSwitcher,
               ESceneType from = ESceneType::MetaStory, ESceneType to = ESceneType::CoreStory) {
    controller->SwitchState(target, priority, from, to);
  }
  // Compares whole strings, so "tip Show" does not count a "tip Show_Full".
  int Count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }
  // Steps until `what` was logged (at most `maxFrames`); the frames taken, or -1.
  int RunUntil(const std::string& what, int maxFrames = 200) {
    // Earlier occurrences are left out, so the wait is for a new event. Callers that ignore the
    // result rely on the checks after it to reveal a timeout.
    const int before = Count(what);
    for (int f = 1; f <= maxFrames; ++f) {
      Step();
      if (Count(what) > before) return f;
    }
    return -1;
  }
  float TimeOf(const std::string& what) const {
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i] == what) return times[i];
    // Logged times are never negative, so -1 cannot be taken for an event at the very start.
    return -1.0f;
  }
  // Brings the curtains to a state and forgets how they got there. A request for the present state
  // plays nothing, and the loop then ends at once. now keeps running, so a test that measures
  // after this has to subtract its own start time.
  void Settle(app::ECurtainState state) {
    Request(state);
    while (controller->IsPlaying()) Step();
    // Two frames beyond the animation, so what ends a frame after the finish, such as catching
    // touches, is over.
    Step(2);
    events.clear();
    times.clear();
  }
  engine::GameObject& Half(const char* name) { return *root->Find(std::string("Graphic/") + name); }
  CurtainTipView* ShownTip() {
    CurtainsTipsView* tips = view->TipsView();
    for (CurtainTipView* t : tips->Tips())
      if (t->Owner().ActiveSelf()) return t;
    return nullptr;
  }
};

TEST_F(CurtainsFixture, RequestRuleTablePlaysTheAnimationFromEachStateToEachTarget) {
  struct Row {
    app::ECurtainState from, to;
    const char* animation;  // nullptr: nothing plays
  };
  const Row rows[] = {
      {app::ECurtainState::Open, app::ECurtainState::Open, nullptr},
      {app::ECurtainState::Open, app::ECurtainState::Close, "Show_Full"},
      {app::ECurtainState::Open, app::ECurtainState::ClosePartial, "Pre_Show"},
      {app::ECurtainState::Close, app::ECurtainState::Open, "Hide"},
      {app::ECurtainState::Close, app::ECurtainState::Close, nullptr},
      {app::ECurtainState::Close, app::ECurtainState::ClosePartial, "Pre_Show"},
      {app::ECurtainState::ClosePartial, app::ECurtainState::Open, "Pre_Hide"},
      {app::ECurtainState::ClosePartial, app::ECurtainState::Close, "Show"},
      {app::ECurtainState::ClosePartial, app::ECurtainState::ClosePartial, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.from)) + " -> " + std::to_string(static_cast<int>(row.to)));
    // Each row goes through Open to its own state, so it does not depend on where the row before
    // it ended.
    Settle(app::ECurtainState::Open);
    if (row.from != app::ECurtainState::Open) Settle(row.from);
    ASSERT_EQ(view->CurtainState(), row.from);
    // A window request after a scene-switch one: accepted while nothing plays.
    Request(row.to, app::ECurtainStatePriority::Window);
    EXPECT_EQ(view->CurtainState(), row.to);
    EXPECT_EQ(view->Priority(), app::ECurtainStatePriority::Window) << "taken also when nothing played";
    if (row.animation) {
      // The start event is raised inside the request, so it is logged without a step; Settle
      // emptied the log, hence the single entry.
      EXPECT_EQ(events, (std::vector<std::string>{std::string("start ") + row.animation}));
      EXPECT_TRUE(controller->IsPlaying());
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_FALSE(controller->IsPlaying());
    }
    while (controller->IsPlaying()) Step();
  }
}

TEST_F(CurtainsFixture, AnUnknownTargetPlaysNothingAndKeepsTheState) {
  // 1 is a value for which no animation is defined. The request's priority is taken all the same,
  // as with a request for the present state.
  Request(static_cast<app::ECurtainState>(1), app::ECurtainStatePriority::SceneSwitcher);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(view->CurtainState(), app::ECurtainState::Open);
  EXPECT_EQ(view->Priority(), app::ECurtainStatePriority::SceneSwitcher);
}

TEST_F(CurtainsFixture, WindowRequestWhileASceneSwitchAnimationPlaysLeavesNoTrace) {
  Request(app::ECurtainState::Close);
  // The scene switch outranks the window while its animation plays, so the state, the next state
  // and the priority all stay those of the first request.
  Request(app::ECurtainState::ClosePartial, app::ECurtainStatePriority::Window);
  EXPECT_EQ(view->CurtainState(), app::ECurtainState::Close);
  EXPECT_EQ(view->NextState(), app::ECurtainState::Close);
  EXPECT_EQ(view->Priority(), app::ECurtainStatePriority::SceneSwitcher);
  while (controller->IsPlaying()) Step();
  // 60 frames are 1.2 s, enough for a wrongly queued second animation to start and be counted.
  Step(60);
  EXPECT_EQ(Count("start Show_Full"), 1);
  EXPECT_EQ(events.size(), 4u) << "start, almost, tip, finish of the close only";
  EXPECT_FLOAT_EQ(Half("Left").GetTransform().localPosition.x, 60.0f) << "still fully closed";
}

TEST_F(CurtainsFixture, QueuedAnimationsPlayOneAfterAnotherEachFinishingFirst) {
  Request(app::ECurtainState::ClosePartial, app::ECurtainStatePriority::Window, ESceneType::None, ESceneType::None);
  Step(3);
  Request(app::ECurtainState::Close);  // the scene switcher wins over the window
  EXPECT_EQ(view->CurtainState(), app::ECurtainState::Close) << "written at the request";
  EXPECT_EQ(Current(), "Pre_Show") << "the running one is not cut";
  while (Count("finish Show") == 0 && now < 5.0f) Step();
  // Show waits for the finish of Pre_Show although the state changed at the request. Pre_Show has
  // no tip event because it ends before the 0.4 s at which one is raised.
  EXPECT_EQ(events, (std::vector<std::string>{"start Pre_Show", "almost Pre_Show", "finish Pre_Show", "start Show",
                                              "almost Show", "tip Show", "finish Show"}));
  EXPECT_GE(TimeOf("start Show"), TimeOf("finish Pre_Show"));
}

TEST_F(CurtainsFixture, CloseTimelineStartsInsideTheRequestAndWaitsForTheTipsFade) {
  EXPECT_FALSE(root->Find("Graphic")->ActiveSelf()) << "hidden until the first animation";
  Request(app::ECurtainState::Close);
  EXPECT_EQ(events, (std::vector<std::string>{"start Show_Full"}));
  EXPECT_TRUE(root->Find("Graphic")->ActiveSelf());
  EXPECT_EQ(view->CurtainState(), app::ECurtainState::Close);
  // The next state of closed curtains is Open, both here while they close and at the end of the
  // test, when they have closed.
  EXPECT_EQ(controller->CurtainNextState(), app::ECurtainState::Open);
  RunUntil("finish Show_Full");
  ASSERT_EQ(events,
            (std::vector<std::string>{"start Show_Full", "almost Show_Full", "tip Show_Full", "finish Show_Full"}));
  EXPECT_NEAR(TimeOf("almost Show_Full"), 0.1f, kFrame + 1e-4f);
  EXPECT_NEAR(TimeOf("tip Show_Full"), 0.4f, kFrame + 1e-4f);
  // The rig's close lasts 0.6 s; the tip fades in over 0.3 s from 0.4 s.
  EXPECT_GE(TimeOf("finish Show_Full"), 0.7f - 1e-4f);
  ASSERT_NE(ShownTip(), nullptr);
  EXPECT_EQ(ShownTip()->TipId(), ECurtainsTipId::ComboRainbow);
  EXPECT_TRUE(ShownTip()->IsFinished());
  // The halves mirror each other: 60 and -60 when closed, -500 and 500 when half closed. Left
  // stands at -540 when open.
  EXPECT_FLOAT_EQ(Half("Left").GetTransform().localPosition.x, 60.0f);
  EXPECT_FLOAT_EQ(Half("Right").GetTransform().localPosition.x, -60.0f);
  EXPECT_EQ(controller->CurtainNextState(), app::ECurtainState::Open);
}

TEST_F(CurtainsFixture, WithoutATipTheCloseFinishesWithItsAnimation) {
  // A tip for level 1 is later than the last run level 0, so none is chosen and the close ends
  // after its own 0.6 s instead of waiting for a fade.
  progress.SetLastRunLevel(0);  // the only tip is for level 1
  Request(app::ECurtainState::Close);
  RunUntil("finish Show_Full");
  EXPECT_NEAR(TimeOf("finish Show_Full"), 0.6f, kFrame + 1e-4f);
  EXPECT_EQ(ShownTip(), nullptr);
}

TEST_F(CurtainsFixture, HideMovesLateAndHidesTheTipAsTheOpeningStarts) {
  Settle(app::ECurtainState::Close);
  ASSERT_NE(ShownTip(), nullptr);
  const float requestTime = now;
  Request(app::ECurtainState::Open, app::ECurtainStatePriority::SceneSwitcher, ESceneType::None, ESceneType::None);
  EXPECT_EQ(ShownTip(), nullptr) << "hidden at the start of the opening";
  // 10 frames are 0.2 s, still inside the 0.3 s before the halves move.
  Step(10);
  EXPECT_FLOAT_EQ(Half("Left").GetTransform().localPosition.x, 60.0f) << "the motion waits 0.3 s";
  RunUntil("finish Hide");
  EXPECT_NEAR(TimeOf("almost Hide") - requestTime, 0.4f, kFrame + 1e-4f);
  EXPECT_EQ(Count("tip Hide"), 1) << "asked, but only full closes show one";
  EXPECT_EQ(ShownTip(), nullptr);
  EXPECT_FLOAT_EQ(Half("Left").GetTransform().localPosition.x, -540.0f);
}

// On a screen wider than the phone the parted halves would stand inside the picture.
TEST_F(CurtainsFixture, OpenCurtainsAreNotDrawnAndShowAgainWhenTheyClose) {
  engine::GameObject& graphic = *root->Find("Graphic");
  for (const app::ECurtainState from : {app::ECurtainState::Close, app::ECurtainState::ClosePartial}) {
    Settle(from);
    EXPECT_TRUE(graphic.ActiveSelf()) << "closed";
    Request(app::ECurtainState::Open);
    Step();
    EXPECT_TRUE(graphic.ActiveSelf()) << "drawn while they part";
    while (controller->IsPlaying()) Step();
    EXPECT_FALSE(graphic.ActiveSelf()) << "open from state " << static_cast<int>(from);
  }
  // A close asked in the frame the opening finishes keeps them drawn.
  Settle(app::ECurtainState::Close);
  Request(app::ECurtainState::Open);
  // This also answers the finish of Show_Full, but a request for Close while closed plays nothing,
  // so the curtains do not go on forever.
  subs += controller->OnAnimationFinish.Subscribe([this] { Request(app::ECurtainState::Close); });
  RunUntil("finish Hide");
  EXPECT_TRUE(graphic.ActiveSelf());
  RunUntil("finish Show_Full");
  EXPECT_TRUE(graphic.ActiveSelf());
}

TEST_F(CurtainsFixture, PartialCloseLeavesAGapAndShowsNoTip) {
  Request(app::ECurtainState::ClosePartial, app::ECurtainStatePriority::Window);
  RunUntil("finish Pre_Show");
  EXPECT_EQ(Count("tip Pre_Show"), 0) << "Pre_Show is shorter than 0.4 s";
  EXPECT_EQ(ShownTip(), nullptr);
  const float left = Half("Left").GetTransform().localPosition.x;
  const float right = Half("Right").GetTransform().localPosition.x;
  EXPECT_FLOAT_EQ(left, -500.0f);
  EXPECT_FLOAT_EQ(right, 500.0f);
  // From the half close a switch closes fully, and that shows a tip.
  Request(app::ECurtainState::Close);
  RunUntil("finish Show");
  // From the half close the full close is Show, not Show_Full, and it too runs past 0.4 s, so its
  // tip event comes.
  EXPECT_EQ(Count("tip Show"), 1);
  EXPECT_NE(ShownTip(), nullptr);
}

TEST_F(CurtainsFixture, BlocksTheCameraExactlyWhileAnAnimationPlays) {
  bool between = false;
  subs += controller->OnAnimationStart.Subscribe([&] { between = true; });
  subs += controller->OnAnimationFinish.Subscribe([&] { between = false; });
  Request(app::ECurtainState::Close);
  for (int f = 0; f < 100; ++f) {
    ASSERT_EQ(controller->IsBlockCamera(), between) << "frame " << f;
    ASSERT_EQ(controller->IsPlaying(), between) << "frame " << f;
    // Frame 50 is 1.0 s after the request, past the close's end at about 0.7 s. The opening so
    // starts from rest, and the loop sees two separate playing periods with a pause between them.
    if (f == 50) Request(app::ECurtainState::Open);
    Step();
  }
  EXPECT_FALSE(between);
}

TEST_F(CurtainsFixture, ClosingCatchesTouchesUntilAFrameAfterItsFinishAndPartialMovesNever) {
  // This local events hides the fixture's log inside the test; RunUntil still reads the log.
  engine::EventSystem events(app.GetScene(), app.Platform());
  const engine::Vec2 centre{270.0f, 480.0f};
  EXPECT_FALSE(events.Raycast(centre).has_value());
  Request(app::ECurtainState::Close);
  auto hit = events.Raycast(centre);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->Name(), "Area");
  RunUntil("finish Show_Full");
  EXPECT_TRUE(view->IsTouchTarget()) << "one more frame";
  Step();
  EXPECT_FALSE(view->IsTouchTarget());
  EXPECT_FALSE(events.Raycast(centre).has_value());

  Request(app::ECurtainState::ClosePartial, app::ECurtainStatePriority::Window);
  // 40 frames are 0.8 s, longer than Pre_Show, so the check covers the whole move and some rest
  // after it.
  for (int f = 0; f < 40; ++f) {
    ASSERT_FALSE(view->IsTouchTarget());
    Step();
  }
}

TEST_F(CurtainsFixture, SetVariantPicksTheDifficultysSkinAndFallsBackToNormal) {
  auto leftSprite = [&] { return Half("Left").GetComponent<engine::SpriteRenderer>()->Sprite(); };
  controller->SetVariant(app::EDifficultType::Expert);
  EXPECT_EQ(view->SkeletonGraphic()->SkinName(), "expert");
  EXPECT_EQ(leftSprite(), "sprites/curtains/curtain_expert_left") << "shows at once";

  presets = CurtainsPresetDatabase(std::vector<Preset>{{app::EDifficultType::Normal, "normal"},
                                                       {app::EDifficultType::Expert, "expert"},
                                                       {app::EDifficultType::Hard, ""}});
  // Built after the database was replaced, so the controller works with the new presets from its
  // construction on.
  MakeController();
  controller->SetVariant(app::EDifficultType::Hard);
  EXPECT_EQ(view->SkeletonGraphic()->SkinName(), "normal") << "empty skin name: Normal";
  controller->SetVariant(static_cast<app::EDifficultType>(7));
  EXPECT_EQ(view->SkeletonGraphic()->SkinName(), "normal") << "no preset: Normal";

  // Hard is listed twice and Normal not at all: the first check below needs the later entry to
  // win, the second has no fallback left.
  presets = CurtainsPresetDatabase(
      std::vector<Preset>{{app::EDifficultType::Hard, "normal"}, {app::EDifficultType::Hard, "hard"}});
  MakeController();
  controller->SetVariant(app::EDifficultType::Hard);
  EXPECT_EQ(view->SkeletonGraphic()->SkinName(), "hard") << "the later preset replaces the earlier";
  controller->SetVariant(app::EDifficultType::Expert);
  EXPECT_EQ(view->SkeletonGraphic()->SkinName(), "hard") << "no Normal to fall back to: unchanged";
}

TEST_F(CurtainsFixture, SkinChangeDuringAClosedPoseKeepsThePose) {
  Settle(app::ECurtainState::Close);
  // The skin changes the sprites while the pose stays that of the finished animation, so Left
  // remains at 60.
  controller->SetVariant(app::EDifficultType::Hard);
  EXPECT_FLOAT_EQ(Half("Left").GetTransform().localPosition.x, 60.0f);
  EXPECT_EQ(Half("Left").GetComponent<engine::SpriteRenderer>()->Sprite(), "sprites/curtains/curtain_hard_left");
}

TEST_F(CurtainsFixture, TipChoiceFollowsTheLastRunLevel) {
  // levels are the levelForShow values of one group, drawn is what a random draw returns, and
  // draws is the number of draws the choice may take.
  struct Case {
    std::vector<int> levels;
    int lastRunLevel;
    std::int32_t drawn;
    int expected;  // index into levels; -1 none
    std::size_t draws;
  };
  // With last level 10, {3, 10, 5} holds the level itself and takes index 1 without a draw. {3, 5,
  // 12} does not: 12 is later and drops out, and a draw among two picks 3 or 5. With last level 2,
  // both 3 and 12 are later and nothing is shown.
  const Case cases[] = {
      {{3, 10, 5}, 10, 0, 1, 0},  // the equal level wins at once
      {{3, 5, 12}, 10, 0, 0, 1},  // a random one of the earlier levels
      {{3, 5, 12}, 10, 1, 1, 1},
      {{3, 12}, 2, 0, -1, 0},  // only later levels: none
  };
  const ECurtainsTipId ids[] = {ECurtainsTipId::Petard, ECurtainsTipId::CollectingBomb, ECurtainsTipId::BombBombCombo};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.levels) + " last " + std::to_string(c.lastRunLevel));
    std::vector<CurtainsTipData> group;
    for (std::size_t i = 0; i < c.levels.size(); ++i) group.push_back({ids[i], c.levels[i], 0});
    tipsData = CurtainsTipsDatabase(std::vector<CurtainsTipTransitionData>{
        {ESceneType::MetaStory, ESceneType::CoreStory, std::make_shared<CurtainsTransitionsDatabase>(group)}});
    MakeController();
    draws.clear();
    nextIndex = c.drawn;
    progress.SetLastRunLevel(c.lastRunLevel);
    // Clears a card left from an earlier row, which ShownTip would otherwise find.
    view->HideTips();
    controller->SwitchState(app::ECurtainState::Close, app::ECurtainStatePriority::SceneSwitcher, ESceneType::MetaStory,
                            ESceneType::CoreStory);
    // Asks for the tip at once instead of stepping 0.4 s. The request has to come first, since it
    // tells the controller the scene pair whose group is used.
    controller->TryShowTips();
    if (c.expected < 0) {
      EXPECT_EQ(ShownTip(), nullptr);
    } else {
      ASSERT_NE(ShownTip(), nullptr);
      EXPECT_EQ(ShownTip()->TipId(), ids[c.expected]);
    }
    EXPECT_EQ(draws.size(), c.draws);
    if (!draws.empty()) {
      EXPECT_EQ(draws[0], 2) << "drawn among the two candidates";
    }
    while (controller->IsPlaying()) Step();
    Settle(app::ECurtainState::Open);
  }
}

TEST_F(CurtainsFixture, TipsComeOnlyForTheSwitchedScenePair) {
  Request(app::ECurtainState::Close, app::ECurtainStatePriority::SceneSwitcher, ESceneType::CoreStory,
          ESceneType::MetaStory);
  RunUntil("finish Show_Full");
  // The tip event comes on this full close as well; whether a card follows depends on the pair,
  // and the group in the data is for the opposite direction.
  EXPECT_EQ(Count("tip Show_Full"), 1);
  EXPECT_EQ(ShownTip(), nullptr) << "no group for level to home in the test data";
}

TEST_F(CurtainsFixture, DisposeDetachesTheControllerFromTheView) {
  controller->Dispose();
  // A disposed controller still passes the request on and the view plays it; what has stopped are
  // the reports back, the events and IsPlaying.
  Request(app::ECurtainState::Close);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(controller->IsPlaying());
  EXPECT_TRUE(view->IsPlaying());
}

TEST(CurtainsTemplate, AViewWithoutItsGraphicIsAClearError) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& bare = app.GetScene().CreateObject("Bare").AddComponent<CurtainsView>();
  try {
    // The object has no children, so binding fails at the first part it misses, and the error
    // names the template as well as that part.
    bare.BindTemplate("ui/bare_curtains");
    ADD_FAILURE() << "no error";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.TemplateName(), "ui/bare_curtains");
    EXPECT_EQ(e.Element(), "Graphic");
  }
}

TEST(CurtainsTemplate, ViewPutTogetherInCodeKeepsTheRigsTiming) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& view = app.GetScene().CreateObject("Curtains").AddComponent<CurtainsView>();
  // No progress, presets or tips are given and the view has no template, so this pins the timing
  // the view has by itself: 0.6 s / 0.02 s = 30 frames. The limit of 200 frames ends the loop if
  // the curtains never finish.
  CurtainsController controller(view);
  int frames = 0;
  controller.SwitchState(app::ECurtainState::Close, app::ECurtainStatePriority::SceneSwitcher, ESceneType::None,
                         ESceneType::None);
  while (controller.IsPlaying() && frames < 200) {
    app.Step(1, kFrame);
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1) << "0.6 s";
  controller.SetVariant(app::EDifficultType::Hard);  // no presets: nothing changes, nothing fails
}

TEST(SceneLoadingInstaller, BindsTheRunsCurtainsFromTheShippedContent) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  storage::PlayerProgressStorage progress;
  progress.SetLastRunLevel(1);
  engine::di::Scope project("project");
  project.BindInstance(templates);
  project.BindInstance(app.GetScene());
  project.BindInstance(progress).As<storage::IPlayerProgressStorage>();
  // The templates, the scene and the progress are bound before the installer runs, and the
  // curtains are resolved after it.
  SceneLoadingInstaller(project, DINER_CONTENT_DIR);
  auto& curtains = project.Resolve<app::ICurtainsController>();
  // The camera blocker and the curtains must be one object, as a second instance would not know
  // when these curtains move. The cast goes across from one interface to the other and gives null,
  // which fails the check, if the object lacks the second.
  EXPECT_EQ(&project.Resolve<app::ICameraBlocker>(), dynamic_cast<app::ICameraBlocker*>(&curtains));
  auto& view = project.Resolve<CurtainsView>();
  curtains.SetVariant(app::EDifficultType::Expert);
  EXPECT_EQ(view.SkeletonGraphic()->SkinName(), "expert");
  curtains.SwitchState(app::ECurtainState::Close, app::ECurtainStatePriority::SceneSwitcher, ESceneType::MetaStory,
                       ESceneType::CoreStory);
  for (int f = 0; f < 60 && curtains.IsPlaying(); ++f) app.Step(1, kFrame);
  EXPECT_FALSE(curtains.IsPlaying());
  ASSERT_NE(view.TipsView()->PlayingTip(), nullptr);
  EXPECT_EQ(view.TipsView()->PlayingTip()->TipId(), ECurtainsTipId::BaseMatch) << "the shipped tip of level 1";
  project.Dispose();
}

// ---- the switcher with the real curtains ----

struct FixedClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return engine::DateTime::FromTicks(638000000000000000LL); }
  void SetTimeOffset(std::int64_t) override {}
};
struct NoAudio : contracts::ICommonAudioController {
  void PlaySound(contracts::ECommonAudio) override {}
};
// Counts the scene starts and returns no context, so the switch is tested without a real scene;
// the switcher has to get along with null.
struct EmptyScenes : app::ISceneContextRunner {
  int runs = 0;
  app::SceneContext* Run(const app::SceneContextData&, engine::GameObject&) override {
    ++runs;
    return nullptr;
  }
};

TEST_F(CurtainsFixture, SwitcherRefusesWhileTheCurtainsMoveAndSwitchesBehindThem) {
  FixedClock clock;
  NoAudio audio;
  EmptyScenes scenes;
  app::FiberProjectManager fibers(app.GetScene());
  app::GlobalContextSwitcherController switcher(
      *controller, audio, fibers,
      app::ContextSwitcherCtorModel({{ESceneType::MetaStory, "home"}, {ESceneType::CoreStory, "level"}}, false, false,
                                    ESceneType::MetaStory, nullptr),
      clock, app.GetScene(), scenes);
  int after = 0;
  auto s = switcher.OnAfterSwitch.Subscribe([&](float) { ++after; });

  // The play-level window half closes the curtains: no switch while they move.
  Request(app::ECurtainState::ClosePartial, app::ECurtainStatePriority::Window, ESceneType::None, ESceneType::None);
  // A refused Activate leaves no trace: NextScene stays None, and the switch has to be asked for
  // again once the curtains rest.
  switcher.Activate(ESceneType::CoreStory);
  EXPECT_EQ(switcher.NextScene(), ESceneType::None);
  while (controller->IsPlaying()) Step();

  switcher.Activate(ESceneType::CoreStory);
  EXPECT_EQ(switcher.NextScene(), ESceneType::CoreStory);
  EXPECT_EQ(Current(), "Show") << "closes fully from the half close";
  switcher.Activate(ESceneType::MetaStory);
  EXPECT_EQ(switcher.NextScene(), ESceneType::CoreStory) << "a second request while closing is ignored";
  while (after == 0 && now < 5.0f) Step();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(scenes.runs, 1);
  EXPECT_EQ(switcher.CurrentScene(), ESceneType::CoreStory);
  // OnAfterSwitch comes when the curtains have opened again: the state is Open and finish Hide is
  // already the last event.
  EXPECT_EQ(view->CurtainState(), app::ECurtainState::Open);
  EXPECT_EQ(events.back(), "finish Hide");
  EXPECT_EQ(Count("tip Show"), 1);
  EXPECT_EQ(ShownTip(), nullptr) << "the tip went as the curtains opened";
  switcher.Dispose();
}

TEST_F(CurtainsFixture, PreviewShowsATipOnHalfClosedCurtains) {
  // The preview shows the card directly, while a half close asked of the controller shows none.
  PreviewCurtains(*view, app::ECurtainState::ClosePartial, ECurtainsTipId::PlanePlaneCombo);
  // 30 frames are 0.6 s, time for the half close and the card's fade, as the last two checks
  // confirm.
  Step(30);
  ASSERT_NE(ShownTip(), nullptr);
  EXPECT_EQ(ShownTip()->TipId(), ECurtainsTipId::PlanePlaneCombo);
  EXPECT_TRUE(ShownTip()->IsFinished());
  EXPECT_FLOAT_EQ(Half("Left").GetTransform().localPosition.x, -500.0f);
}

// The SDL renderer draws the real curtain graphic: the velvet halves with the gap of a
// half close between them, and a tip card on them.
TEST(CurtainsFrame, HalfClosedCurtainsWithATipDrawInARealFrame) {
  const std::string generated = DINER_GENERATED_CONTENT_DIR;
  if (!std::filesystem::exists(generated + "/sprites/curtains/tip_card.png"))
    GTEST_SKIP() << "sprites not generated (build the generated_content target)";
  std::string error;
  auto platform = fakes::SoftwareGameWindow(error);
  ASSERT_TRUE(platform) << error;
  // The raw pointer is taken before the move empties platform. The application owns the window
  // from then on, so sdl is valid as long as app is.
  engine::SdlPlatform* sdl = platform.get();
  engine::Application app(std::move(platform));
  fakes::UseGameView(app);
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  RegisterCurtainsComponents(templates);
  RegisterUiAnimationComponents(templates);
  auto& root = templates.Instantiate("ui/curtains_view", app.GetScene());
  auto& view = *root.GetComponent<CurtainsView>();
  view.BindTemplate("ui/curtains_view");
  services::GlossaLocalization texts(std::string(DINER_CONTENT_DIR) + "/localization", "en");
  // Set before the card is shown, because a card takes its text at that moment.
  view.TipsView()->SetLocalization(&texts);
  PreviewCurtains(view, app::ECurtainState::ClosePartial, ECurtainsTipId::ComboRainbow);
  app.Step(40, kFrame);
  const engine::Image frame = sdl->CaptureFrame(app.GetScene());
  // Set to a file path to keep the frame as a picture.
  if (const char* shot = std::getenv("DINER_CURTAINS_SHOT")) {
    sdl->RequestScreenshot(shot);
    sdl->Render(app.GetScene());
  }
  ASSERT_EQ(frame.width, 540);
  // 540 px show 1080 units: the left half covers x < -500 units (pixels < 20).
  const engine::Color velvet = frame.At(6, 300);
  // Pixel 6 is (6 - 270) * 2 = -528 units, left of the half's edge at -500.
  EXPECT_GT(velvet.r, velvet.g + 60) << "red velvet on the left";
  const engine::Color gap = frame.At(270, 300);
  // Pixel 270 is the middle of the 540, so 0 units, far from the edges at -500 and 500; the exact
  // scene colour is expected, with no curtain blended in.
  EXPECT_EQ(gap, (engine::Color{0xFF, 0xF4, 0xE0, 0xFF})) << "the scene shows through the gap";
  // The card sits 560 units below the centre: about pixel row 760; its panel right of the picture.
  const engine::Color card = frame.At(400, 760);
  // 560 units are 280 pixels below the middle row, 480 + 280 = 760, and column 400 is (400 - 270)
  // * 2 = 260 units right of the centre. The limits ask for a light colour and leave room for
  // shading.
  EXPECT_GT(card.r, 230);
  EXPECT_GT(card.g, 225);
  EXPECT_GT(card.b, 210);
}

}  // namespace
