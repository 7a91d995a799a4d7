// A task item's tap: the reward box of the day's bar, the player's stars and the day's
// content, in that order, decide whether stars fly; a new quest's item appears a moment
// after the list asks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_storage.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/texts.h"
#include "meta/quests/presentation/journal/journal.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace {

struct TaskItemBar : meta::IQuestProgressBarBehaviour {
  // Answers before returning, so the outcome of a tap can be checked straight after Activate.
  void IsHaveReward(std::function<void(bool)> callback) override { callback(boxWaits); }
  void UpdateProgressBar() override {}
  void LockProgressBar() override { ++locks; }
  void UnLockProgressBar() override {}
  void ShowRewards() override {}
  void HideAllRewards() override {}
  bool boxWaits = false;
  int locks = 0;
};

// Remembers each quest id it was asked about, so a test can tell "not blocked" from "never asked".
struct TaskItemGate : contracts::IFetchableTaskBlocker {
  bool GetBlock(int questId) override {
    asked.push_back(questId);
    return blocked;
  }
  bool blocked = false;
  std::vector<int> asked;
};

struct TaskItemSounds : contracts::ICommonAudioController {
  void PlaySound(contracts::ECommonAudio sound) override { played.push_back(sound); }
  std::vector<contracts::ECommonAudio> played;
};

// Records the flights without moving anything. No star lands until a test calls Land, which raises
// the finish event itself, so landings can be placed between any two steps.
struct TaskItemFlights : economy::IRewardItemAnimator {
  void Animate(const economy::RewardItemAnimationData& data) override { flights.push_back(data); }
  void Land() { OnItemAnimationFinish.Raise(economy::ECurrencyType::Star, 0); }
  std::vector<economy::RewardItemAnimationData> flights;
};

struct TaskItemTargets : economy::IRewardItemTargetController {
  void MakeTargetVisible(economy::ECurrencyType) override {}
  engine::Vec2 GetTargetSize(economy::ECurrencyType) const override { return {1.0f, 1.0f}; }
  // A fixed spot at y = 900, which the flight test looks for as the start of the path.
  engine::Vec3 GetTargetPosition(economy::ECurrencyType) const override { return {0.0f, 900.0f, 0.0f}; }
  engine::GameObject* GetTargetTransform(economy::ECurrencyType) const override { return nullptr; }
  economy::IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType) const override { return nullptr; }
};

// One task item built from the real template with a real controller, surrounded by doubles. The
// controller is declared after the parts it refers to, and the lambda in the model captures this,
// so the rig has to stay where it was built.
struct TaskItem {
  TaskItem() {
    // The component kinds have to be known to the library before the template that uses them is
    // instantiated.
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    meta::RegisterJournalComponents(templates);
    view = &ui::InstantiateTemplateView<meta::QuestItemTaskView>(templates, "meta/ui/journal/quest_item_task", root);
    // No animator and no targets here: the tests that only look at the decision need none, and the
    // flight test calls Initialize again with its own.
    view->Initialize(texts, nullptr, fibers, nullptr, nullptr);
    controller =
        std::make_unique<meta::QuestItemTaskViewController>(*view, sounds, currency, nullptr, bar, &fibers, &gate);
    model.Id = 7;
    // A price of 3 fixes the limit for the cases below: 2 stars are too few and 3 are just enough.
    model.TaskPrice = 3;
    model.TaskCount = 1;
    model.OnExecute = [this] { ++executed; };
    controller->SetModel(model);
    controller->SetEnable(true);
  }
  // Disposed here, while the view, bar and sounds the controller was given are still alive.
  ~TaskItem() { controller->Dispose(); }
  void Step(float seconds) {
    // The small slack absorbs rounding in the summed floats, so Step(0.1f) makes 5 steps of 0.02
    // and not a sixth. The application moves before the fibers in each step, both by the same
    // time.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) {
      app.Step(1, 0.02f);
      fibers.Frame(1, 0.02f);
    }
  }
  meta::QuestItemTaskViewController& item() { return *controller; }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  fakes::Texts texts;
  app::testing::FiberTestDouble fibers;
  economy::CurrencyStorage currency;
  TaskItemBar bar;
  TaskItemGate gate;
  TaskItemSounds sounds;
  meta::QuestItemTaskView* view = nullptr;
  std::unique_ptr<meta::QuestItemTaskViewController> controller;
  meta::QuestItemViewDataModel model;
  int executed = 0;
};

TEST(JournalTaskItem, TheBoxTheStarsAndTheDaysContentDecideInThatOrderWhetherStarsFly) {
  struct Case {
    const char* name;
    bool boxWaits;
    int stars;
    bool blocked;
    bool asksGate;
    int executedAtOnce;  // the action called without a flight (too few stars)
    bool flies;
  };
  // Each case stops at a different check. With a box waiting, even 9 stars do not matter; with 2
  // stars the action runs at once and the gate is not asked; with 3 stars the gate alone decides.
  for (const Case c :
       {Case{"a box waits", true, 9, false, false, 0, false}, Case{"too few stars", false, 2, false, false, 1, false},
        Case{"the day's content still downloading", false, 3, true, true, 0, false},
        Case{"all clear", false, 3, false, true, 0, true}}) {
    SCOPED_TRACE(c.name);
    TaskItem t;
    t.bar.boxWaits = c.boxWaits;
    t.gate.blocked = c.blocked;
    t.currency.AddCurrency(economy::ECurrencyType::Star, c.stars);
    t.item().Activate();
    // The bar is locked once in every case, including those in which no star flies.
    EXPECT_EQ(t.bar.locks, 1);
    // The gate comes last, so it is asked only when no box waits and the stars suffice.
    EXPECT_EQ(t.gate.asked.size(), c.asksGate ? 1u : 0u);
    if (c.asksGate) {
      EXPECT_EQ(t.gate.asked[0], 7);
    }
    EXPECT_EQ(t.executed, c.executedAtOnce);
    // This rig has no animator to record flights, so the tap sound serves as their sign. The check
    // for an empty list comes first because played[0] is read after it.
    const bool tapped = !t.sounds.played.empty() && t.sounds.played[0] == contracts::ECommonAudio::TAP;
    EXPECT_EQ(tapped, c.flies) << "the tap sound comes with the flights only";
  }
}

TEST(JournalTaskItem, ANewQuestsItemAppearsAMomentAfterTheListAsks) {
  TaskItem t;
  t.view->Owner().SetActive(false);
  t.item().PlayNewQuestAnimation();
  EXPECT_FALSE(t.view->Owner().ActiveSelf()) << "not in the same frame";
  // Two short frames let the waiting fiber go on and show the object.
  t.fibers.Frame(2, 0.02f);
  EXPECT_TRUE(t.view->Owner().ActiveSelf());
  EXPECT_FALSE(t.item().IsShow()) << "the reveal leaves the item's own shown flag";
}

// Three stars: a flight every half second from the star counter to the button over the
// item's waypoints; each landing pops the landed star, the button pulses after the first
// two and leaves after the third, and the task is paid once those clips have ended.
TEST(JournalTaskItem, EachStarFliesToTheButtonAndThePaymentWaitsForTheLastLanding) {
  TaskItem t;
  TaskItemFlights flights;
  TaskItemTargets targets;
  // Replaces the null animator and targets of the rig; this has to happen before the tap that uses
  // them.
  t.view->Initialize(t.texts, nullptr, t.fibers, &flights, &targets);
  t.currency.AddCurrency(economy::ECurrencyType::Star, 3);
  t.view->Owner().SetActive(true);
  auto* landed = t.view->Owner().Find("Button/LandedStar");
  auto* button = t.view->Owner().Find("Button")->GetComponent<engine::ClipPlayer>();
  ASSERT_NE(landed, nullptr);
  EXPECT_FALSE(landed->ActiveSelf());

  t.item().Activate();
  t.Step(0.02f);
  ASSERT_EQ(flights.flights.size(), 1u);
  // A reference into the vector: the next recorded flight may move its storage, so first is not
  // used after time goes on below.
  const auto& first = flights.flights[0];
  EXPECT_EQ(first.Type, economy::ECurrencyType::Star);
  EXPECT_TRUE(first.ReverseFly);
  EXPECT_FLOAT_EQ(first.StartPosition.y, 900.0f);
  EXPECT_FLOAT_EQ(first.StartSize.x, 80.0f) << "the landed star's size";
  ASSERT_EQ(first.BezierPoints.size(), 3u) << "start, the template's waypoint, end";
  EXPECT_FLOAT_EQ(first.BezierPoints.front().y, 900.0f);
  EXPECT_FLOAT_EQ(first.BezierPoints.back().x, first.EndPosition.x);
  // 0.02 + 0.4 makes 0.42 seconds since the tap, still short of the half second; the 0.1 that
  // follows makes 0.52 and lets the second star go.
  t.Step(0.4f);
  EXPECT_EQ(flights.flights.size(), 1u) << "half a second between flights";
  t.Step(0.1f);
  EXPECT_EQ(flights.flights.size(), 2u);

  flights.Land();
  EXPECT_TRUE(landed->ActiveSelf());
  EXPECT_TRUE(button->IsPlaying("TaskButton_tap"));
  // Now 1.12 seconds since the tap, past the full second at which the third flight is due.
  t.Step(0.6f);
  ASSERT_EQ(flights.flights.size(), 3u);
  // The second and third stars land with no step between them, so the hide has to take over from a
  // pulse that is still playing.
  flights.Land();
  EXPECT_TRUE(button->IsPlaying("TaskButton_tap"));
  flights.Land();
  EXPECT_TRUE(button->IsPlaying("TaskButton_hide"));
  EXPECT_EQ(t.view->CurrencyToFly(), 0);
  EXPECT_EQ(t.executed, 0) << "not before the clips end";
  t.Step(0.4f);
  EXPECT_EQ(t.executed, 1);
  // A further second shows that no fourth star follows and that the task is not paid twice.
  t.Step(1.0f);
  EXPECT_EQ(flights.flights.size(), 3u);
  EXPECT_EQ(t.executed, 1);

  t.item().Hide();
  EXPECT_FALSE(landed->ActiveSelf()) << "hidden with the item";
}

}  // namespace

// The mark has two switches: SetState for its image and SetActive for the whole object. The test
// moves one at a time and checks that the other keeps its value.
TEST(JournalTaskMark, TheMarksMakerBuildsTheNamedTemplateWhoseImageAndObjectSwitchApart) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  meta::RegisterJournalComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  const meta::QuestTaskCompliteViewFactory make = meta::MakeQuestTaskCompliteViewFactory(templates, root);

  meta::QuestTaskCompliteView* mark = make("meta/ui/journal/quest_task_mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Owner().Parent(), &root);
  EXPECT_TRUE(mark->State());
  mark->SetState(false);
  EXPECT_FALSE(mark->State());
  EXPECT_TRUE(mark->Owner().ActiveSelf()) << "the image goes, the mark stays";
  mark->SetActive(false);
  EXPECT_FALSE(mark->Owner().ActiveSelf());
  EXPECT_FALSE(mark->State()) << "hiding the mark keeps its image's state";

  // A template without the mark's view makes nothing and leaves nothing behind.
  const std::size_t children = root.Children().size();
  EXPECT_EQ(make("meta/ui/journal/reward_box"), nullptr);
  // A destroyed object may stay among the children until the scene is flushed, so the count is
  // compared only after this.
  app.GetScene().FlushDestroyed();
  EXPECT_EQ(root.Children().size(), children);
}
