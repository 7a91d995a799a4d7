// The flow and screen steps of cutscenes: what each does when played, when skipped, and
// how their records read from a graph.
#include "meta/cutscenes/presentation/steps/flow_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/scene_switching.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "storage/player_records.h"
#include "ui/canvas/cinema_stripes.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/ui_controller.h"

namespace {

using contracts::CutsceneInfo;
using meta::FrontScreenBlockerStepData;

// Runs each flow and screen step executor against small doubles that log calls or hold a flag the
// test sets, and counts the frames its routine lasts. That count is part of what is checked: 0
// means the routine ended while it was being started, 1 means it handed the frame back once.
// Execute goes through a fiber, while ExecuteSkipped is a plain call that must have its effect
// before it returns. Steps in one test share a CutsceneInfo, so its Skip flag has to be set or
// cleared before a call that depends on it. The reading test fills a registry of step kinds and
// parses JSON through it.
struct StepFlowAudio : meta::IMetaAudioController {
  void PlaySound(meta::EMetaAudio audio) override { played.push_back(audio); }
  std::vector<meta::EMetaAudio> played;
};

// Starts at None, so a scene found in `next` can only have come through Activate.
struct StepFlowSwitcher : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::None; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType sceneType) override { next = sceneType; }
  app::ESceneType next = app::ESceneType::None;
};

// Only `switching` is steered by the tests. The open calls do nothing and no event is raised here,
// so a step that waits on this double can wait only for the flag.
struct StepFlowUi : ui::IUiController {
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void OpenReplace(ui::EWindowType) override {}
  void BackOnce() override {}
  void BackFull() override {}
  engine::Event<ui::IPanel&>& OnPanelClick() override { return click; }
  engine::Event<ui::EWindowType>& OnAfterSetActualState() override { return state; }
  void SetAllHidedPermanently(bool) override {}
  void SetState(ui::EPanelType, bool) override {}
  bool switching = false;
  engine::Event<ui::IPanel&> click;
  engine::Event<ui::EWindowType> state;
};

// An animation is a countdown: showing or hiding sets 3 frames, StepFlowCards::Tick lowers them,
// and the card counts as playing until 0. DestroyView only logs; the card object lives on in
// StepFlowCards, whose log it writes to by reference.
struct StepFlowCard : ui::IFrontScreenBlockerView {
  explicit StepFlowCard(std::vector<std::string>& log) : log(log) {}
  bool IsAnimationPlaying() const override { return playingFrames > 0; }
  void SetTitle(const std::string&) override {}
  void PlayShow() override {
    log.push_back("show");
    playingFrames = 3;
  }
  void PlayHide() override {
    log.push_back("hide");
    playingFrames = 3;
  }
  void SetParent(engine::GameObject*) override {}
  void DestroyView() override { log.push_back("destroy"); }
  std::vector<std::string>& log;
  int playingFrames = 0;
};

// Factory and builder in one object, so that building, showing, hiding and destroying land in one
// log and their order can be compared.
struct StepFlowCards : ui::IFrontScreenBlockerViewFactory, ui::IFrontScreenBlockerViewBuilder {
  ui::IFrontScreenBlockerView* CreateView(ui::EFrontScreenBlockerId id) override {
    // Null for every id but NewDay is how a test gets a card without a template.
    if (id != ui::EFrontScreenBlockerId::NewDay) return nullptr;
    // The vector may move its pointers as it grows, but the cards stay where they are, so a view
    // handed out earlier remains valid.
    cards.push_back(std::make_unique<StepFlowCard>(log));
    return cards.back().get();
  }
  void Build(ui::IFrontScreenBlockerView&, ui::EFrontScreenBlockerId) override { log.push_back("build"); }
  // Each frame the cards' animations run on.
  void Tick() {
    for (auto& card : cards)
      if (card->playingFrames > 0) --card->playingFrames;
  }
  std::vector<std::string> log;
  std::vector<std::unique_ptr<StepFlowCard>> cards;
};

// Frames until the step's routine ends (at most 100), ticking the cards.
int StepFlowFramesOf(app::testing::FiberTestDouble& fibers, engine::Routine routine, StepFlowCards* cards = nullptr) {
  auto handle = fibers.StartFiber(std::move(routine));
  int frames = 0;
  // The cap turns a step that never ends into a failed count instead of a hanging test.
  while (handle.IsRunning() && frames < 100) {
    // Ticking comes before the frame, so the step sees the lowered count: a hide sets 3, the ticks
    // leave 2, 1 and 0, and the step ends in the third frame.
    if (cards) cards->Tick();
    fibers.Frame(1);
    ++frames;
  }
  return frames;
}

// Three steps run on one CutsceneInfo, so each block leaves Skip as the next one needs it.
TEST(FlowSteps, StopSkippingWaitAndSoundWhenPlayedAndWhenSkipped) {
  app::testing::FiberTestDouble fibers;
  CutsceneInfo info(true);

  meta::StopSkippingStepExecutor stop;
  meta::StopSkippingStepData stopData;
  info.Skip = true;
  EXPECT_EQ(StepFlowFramesOf(fibers, stop.Execute(stopData, info)), 1);
  EXPECT_FALSE(info.Skip);
  // The played run has just cleared the flag, so it is raised again; otherwise the check after
  // ExecuteSkipped would pass without any work done.
  info.Skip = true;
  stop.ExecuteSkipped(stopData, info);
  EXPECT_FALSE(info.Skip);

  meta::WaitForSecondsStepExecutor wait;
  meta::WaitForSecondsStepData waitData;
  EXPECT_EQ(StepFlowFramesOf(fibers, wait.Execute(waitData, info)), 1) << "a delay of 0 hands the frame back once";
  waitData.Delay = 0.1f;
  // 0.1 s is five frames of 0.02 s. Only the lower bound is checked, as summing floats may cost
  // one frame more.
  EXPECT_GE(StepFlowFramesOf(fibers, wait.Execute(waitData, info)), 5);
  info.Skip = true;
  EXPECT_EQ(StepFlowFramesOf(fibers, wait.Execute(waitData, info)), 0) << "a skipped run does not wait";
  // Without this the sound step below would start in a skipped run.
  info.Skip = false;

  StepFlowAudio audio;
  meta::PlaySoundStepExecutor sound(audio);
  meta::PlaySoundStepData soundData;
  soundData.SoundId = meta::EMetaAudio::BUBBLE_APPEAR;
  EXPECT_EQ(StepFlowFramesOf(fibers, sound.Execute(soundData, info)), 1);
  sound.ExecuteSkipped(soundData, info);
  // Both paths have run by now, yet there is one entry: the played run made the sound and the
  // skipped one stayed silent.
  EXPECT_EQ(audio.played, std::vector<meta::EMetaAudio>{meta::EMetaAudio::BUBBLE_APPEAR});
  // A record of another kind ends at once and does nothing.
  EXPECT_EQ(StepFlowFramesOf(fibers, sound.Execute(waitData, info)), 0);
  EXPECT_EQ(audio.played.size(), 1u);
}

TEST(FlowSteps, StartLevelLeavesForTheStoryLevelAlsoWhenSkipped) {
  // Everything is built anew in each pass, so the skipped pass cannot succeed on the progress or
  // scene left by the played one.
  for (bool skipped : {false, true}) {
    app::testing::FiberTestDouble fibers;
    storage::PlayerProgressStorage progress;
    StepFlowSwitcher switcher;
    meta::StartLevelStepExecutor level(progress, switcher);
    meta::StartLevelStepData data;
    CutsceneInfo info(true);
    if (skipped)
      level.ExecuteSkipped(data, info);
    else
      EXPECT_EQ(StepFlowFramesOf(fibers, level.Execute(data, info)), 1);
    EXPECT_TRUE(progress.IsPlayedCore());
    EXPECT_EQ(switcher.next, app::ESceneType::CoreStory);
  }
}

TEST(FlowSteps, TitleCardShowsAndHidesInFullAndAHideWithoutACardEndsAtOnce) {
  app::testing::FiberTestDouble fibers;
  StepFlowCards cards;
  StepFlowUi ui;
  // The same object serves as view factory and as view builder.
  meta::FrontScreenBlockerExecutor executor(cards, cards, ui, fibers);
  EXPECT_FALSE(executor.IsCanSkip());
  CutsceneInfo info(true);
  FrontScreenBlockerStepData hide;
  // A default record has IsBlockerShow false and so asks for a hide, here before any card exists.
  EXPECT_EQ(StepFlowFramesOf(fibers, executor.Execute(hide, info), &cards), 0);

  // BlockerId keeps its default, which has to be NewDay for the factory to return a card.
  FrontScreenBlockerStepData show;
  show.IsBlockerShow = true;
  // Raised before the fiber starts, so the step meets a switch already in progress and must not
  // touch the cards yet.
  ui.switching = true;
  auto handle = fibers.StartFiber(executor.Execute(show, info));
  fibers.Frame(2);
  EXPECT_TRUE(cards.log.empty()) << "waits for the window switch";
  ui.switching = false;
  int frames = 0;
  // The increment is reached only while the routine runs, so `frames` counts the passes made. The
  // first tick finds no animation to lower, because the card is shown only in a frame after the
  // switch ends; hence a lower bound below.
  while (handle.IsRunning() && frames++ < 100) {
    cards.Tick();
    fibers.Frame(1);
  }
  EXPECT_GE(frames, 3) << "the show animation plays in full";
  EXPECT_EQ(StepFlowFramesOf(fibers, executor.Execute(hide, info), &cards), 3);
  EXPECT_EQ(StepFlowFramesOf(fibers, executor.Execute(hide, info), &cards), 0) << "the second hide finds no card";
  // The two hides without a card left no entry, and the card is destroyed only after its hide.
  EXPECT_EQ(cards.log, (std::vector<std::string>{"build", "show", "hide", "destroy"}));

  // A card id without a template shows nothing, and a hide after it has nothing to hide.
  show.BlockerId = ui::EFrontScreenBlockerId::SomeTimeLater;
  EXPECT_EQ(StepFlowFramesOf(fibers, executor.Execute(show, info), &cards), 0);
  EXPECT_EQ(StepFlowFramesOf(fibers, executor.Execute(hide, info), &cards), 0);
  // Still the four entries from before: a null view is neither built nor shown.
  EXPECT_EQ(cards.log.size(), 4u);
}

// Covers reading only; no executor runs here.
TEST(FlowSteps, RecordsReadAsWrittenAndAValueOfTheWrongTypeNamesItsField) {
  meta::CutsceneStepKinds kinds;
  meta::AddFlowStepKinds(kinds);
  const auto* wait = kinds.FindNode("WaitForSecondsNode");
  ASSERT_NE(wait, nullptr);
  auto read = wait->read(R"({"Delay": 1.5})");
  ASSERT_TRUE(read) << read.Error().Text();
  // The first star opens the read result, the second the pointer to the record inside. The cast is
  // unchecked and relies on the node name having picked the matching record type.
  EXPECT_FLOAT_EQ(static_cast<meta::WaitForSecondsStepData&>(**read).Delay, 1.5f);
  const auto* card = kinds.FindNode("FrontScreenBlocker");
  ASSERT_NE(card, nullptr);
  auto cardRead = card->read(R"({"IsBlockerShow": true, "BlockerId": 2})");
  ASSERT_TRUE(cardRead);
  EXPECT_EQ(static_cast<FrontScreenBlockerStepData&>(**cardRead).BlockerId, ui::EFrontScreenBlockerId::SomeTimeLater);
  // Values the editor can hold are taken as written: a sound of 0 plays none, a negative
  // delay waits one frame.
  auto silent = kinds.FindNode("PlaySoundNode")->read(R"({})");
  ASSERT_TRUE(silent) << silent.Error().Text();
  EXPECT_EQ(static_cast<meta::PlaySoundStepData&>(**silent).SoundId, static_cast<meta::EMetaAudio>(0));
  auto back = wait->read(R"({"Delay": -1})");
  ASSERT_TRUE(back) << back.Error().Text();
  EXPECT_FLOAT_EQ(static_cast<meta::WaitForSecondsStepData&>(**back).Delay, -1.0f);
  auto failed = card->read(R"({"IsBlockerShow": "yes"})");
  ASSERT_FALSE(failed);
  // The error carries the field's name, so a bad graph can be traced to the value at fault.
  EXPECT_EQ(failed.Error().field, "IsBlockerShow");
  for (const char* node : {"StopSkippingNode", "StartLevelNode", "CinemaViewNode"})
    EXPECT_NE(kinds.FindNode(node), nullptr) << node;
}

// A null `stripes`, the default, stands for a canvas that has none.
struct StepFlowCanvas : ui::ICanvasUIProvider {
  engine::GameObject* CinemaStripesView() const override { return stripes; }
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType) override { return nullptr; }
  engine::GameObject* stripes = nullptr;
};

TEST(FlowSteps, TheStripesFadeInAndOutWithoutWaitingAndASkippedRunOnlyHidesThem) {
  app::testing::FiberTestDouble fibers;
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& object = scene.CreateObject("CinemaStripes");
  auto& group = object.AddComponent<engine::CanvasGroup>();
  auto& stripes = object.AddComponent<ui::CinemaStripesWindowView>();
  stripes.SetFadeDuration(0.2f);
  // Inactive at first, so the later ActiveSelf check proves that the step switched the object on.
  object.SetActive(false);
  StepFlowCanvas canvas;
  meta::CinemaViewStepExecutor cinema(canvas);
  meta::CinemaViewStepData show;
  show.isActive = true;
  meta::CinemaViewStepData hide;
  CutsceneInfo info(true);

  EXPECT_EQ(StepFlowFramesOf(fibers, cinema.Execute(show, info)), 0) << "a canvas without stripes";
  canvas.stripes = &object;
  EXPECT_EQ(StepFlowFramesOf(fibers, cinema.Execute(show, info)), 0) << "no wait for the fade";
  EXPECT_TRUE(stripes.IsOpened());
  EXPECT_TRUE(object.ActiveSelf());
  // The fade is moved by hand: 0.1 s of a 0.2 s fade gives an alpha of 0.5.
  stripes.Update(0.1f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  // Another 0.2 s would reach 1.5 if nothing held it; alpha stops at 1.
  stripes.Update(0.2f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

  // A skipped run shows none and hides shown ones, also through Execute.
  info.Skip = true;
  stripes.Hide();
  // 1 s outlasts the 0.2 s fade, so the object is switched off as well.
  stripes.Update(1.0f);
  EXPECT_FALSE(object.ActiveSelf()) << "gone once faded out";
  EXPECT_EQ(StepFlowFramesOf(fibers, cinema.Execute(show, info)), 0);
  EXPECT_FALSE(stripes.IsOpened());
  info.Skip = false;
  // Hiding stripes that are already hidden leaves them closed.
  cinema.ExecuteSkipped(hide, info);
  EXPECT_FALSE(stripes.IsOpened());
  // Opens them again, so that the skipped Execute below has something to close although its record
  // asks to show.
  EXPECT_EQ(StepFlowFramesOf(fibers, cinema.Execute(show, info)), 0);
  info.Skip = true;
  EXPECT_EQ(StepFlowFramesOf(fibers, cinema.Execute(show, info)), 0);
  EXPECT_FALSE(stripes.IsOpened());
  stripes.Show();
  cinema.ExecuteSkipped(show, info);
  EXPECT_FALSE(stripes.IsOpened());
}

}  // namespace
