// The rate-the-game request: when its launch step opens the window, what each answer
// does, and that Yes ends the requests.
#include "meta/profile/feedback_request.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/internet_check.h"
#include "config/condition_fakes.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/links/application_links.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/counting_save_layer.h"
#include "meta/meta_patch_fakes.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/profile/presentation/feedback_request_window.h"
#include "meta/tutorials/meta_tutorial_fakes.h"
#include "ui/background/background_touch.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/windows_installer.h"

namespace meta {
namespace {

// The outer check ends at once and changes nothing, so the online flag alone decides what the
// controller sees.
class FeedbackInternet : public app::ICheckInternetConnection {
 public:
  engine::Routine TryOuterCheckInternet() override { co_return; }
  void ForceCheckConnection() override {}
  bool IsInternetConnection() const override { return online; }
  bool online = true;
};

// Supplies the configured rules and also judges them. All checks return the same flag, and asked
// records how many rules were handed over, which shows that the controller passes on the
// configured list.
class FeedbackRules : public config::IConditionsChecker, public IFeedbackConfigProvider {
 public:
  bool CheckConditions(const config::ConditionDataList& rules) override {
    asked = rules.size();
    return hold;
  }
  bool CheckConditions(const config::ConditionDataGroups&, const config::ConditionDataList*&) override { return hold; }
  bool CheckCondition(const config::ConditionData&) override { return hold; }
  // Two default rules are enough: their content is never judged here, and a size of 2 cannot be
  // mistaken for asked's initial 0.
  config::ConditionDataList GetConditions() const override { return config::ConditionDataList(2); }
  bool hold = true;
  std::size_t asked = 0;
};

class FeedbackLinks : public contracts::IApplicationLinks {
 public:
  void OpenStorePage() override { ++storePages; }
  void OpenUrl(const std::string&) override {}
  void CopyToClipboard(const std::string&) override {}
  int storePages = 0;
};

// Controller and window are joined only by the test. The controller asks a fake UI that records
// the window type, so a test plays the window system itself: Launch, then Open, a click, the
// closing, and Left.
struct FeedbackRequest : ::testing::Test {
  FeedbackRequest() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterFeedbackComponents(templates);
    layer.Load({&state});
    // The subscription is kept in a member declared after the controller, so it lives as long as
    // the test and is released before the controller is destroyed.
    done = controller.OnDone.Subscribe([this] { ++steps; });
  }
  void Open() {
    // Opens the window directly, whatever the controller asked for, and then steps the app so that
    // the opening can finish before anything is clicked.
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(30);
  }
  void Click(const char* child) { view.Get().Owner().FindDeep(child)->GetComponent<engine::Button>()->OnClick.Raise(); }
  // The window is left and the step goes on a frame later.
  void Left() {
    // The second argument is the window being left. The controller answers it through a fiber, so
    // OnDone comes only with the Frame call that follows.
    controller.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::FeedbackRequest);
    fibers.Frame();
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  fakes::SaveLayer layer;
  FeedbackStateStorage state;
  FeedbackInternet internet;
  FeedbackRules rules;
  condition_fakes::FakeClock clock;
  config::testing::FakeUiController ui;
  app::testing::FiberTestDouble fibers;
  FeedbackLinks links;
  testing::MetaTutorialAnalytics analytics;
  FeedbackAnalyticsTracker tracker{analytics, analytics};
  // Adds nothing to the interface. The tests only need an object whose OnBackgroundClick they can
  // raise.
  struct : ui::IBackgroundTouch {
  } background;
  // The view is built from its template under the canvas through this function, so a test that
  // never opens the window needs no view.
  ui::LazyView<FeedbackRequestWindowView> view{[this]() -> FeedbackRequestWindowView& {
    return ui::InstantiateTemplateView<FeedbackRequestWindowView>(templates, "meta/ui/feedback_request_window", root);
  }};
  FeedbackRequestWindow window{view, tracker, links, state, &background};
  FeedbackController controller{internet, rules, rules, state, clock, ui, fibers};
  ui::test::CountingWindowListener listener;
  engine::Subscription done;
  int steps = 0;
};

TEST_F(FeedbackRequest, OfflineOrRulesFailingOrAfterYesTheStepIsDoneAtOnceAndSavesNothing) {
  // Each case breaks exactly one condition and leaves the other two fulfilled, so a check that was
  // dropped would show up as an opened window.
  const struct { bool online, hold, given; } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    internet.online = c.online;
    rules.hold = c.hold;
    state.SetFeedbackGiven(c.given);
    // Read after SetFeedbackGiven, so a save caused by the setup is not taken for one made by
    // Launch.
    const int writes = layer.saves.Writes["FeedbackStateData"];
    steps = 0;
    controller.Launch();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(ui.opened.empty());
    EXPECT_EQ(layer.saves.Writes["FeedbackStateData"], writes);
    EXPECT_EQ(state.ShownCount(), 0);
  }
}

TEST_F(FeedbackRequest, AShowingIsSavedBeforeTheWindowOpensAndTheStepGoesOnAFrameAfterItWasLeft) {
  controller.Launch();
  EXPECT_EQ(rules.asked, 2u) << "the configured rules are asked";
  EXPECT_EQ(ui.opened, std::vector<ui::EWindowType>{ui::EWindowType::FeedbackRequest});
  // Count and time are checked while the window has only been asked for. A player who quits with
  // the request on screen therefore still has that showing on record.
  EXPECT_EQ(state.ShownCount(), 1);
  EXPECT_EQ(state.LastShowTime(), clock.Now);
  EXPECT_EQ(steps, 0);
  controller.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Shop);
  fibers.Frame();
  EXPECT_EQ(steps, 0) << "another window leaving is not the request";
  controller.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::FeedbackRequest);
  // The step must not end inside the window switch itself; it waits for the next frame.
  EXPECT_EQ(steps, 0);
  fibers.Frame();
  EXPECT_EQ(steps, 1);
  // Leaving the same window again without a new Launch adds no second OnDone, so steps stays at 1.
  Left();
  EXPECT_EQ(steps, 1) << "only the step's own showing ends it";
}

TEST_F(FeedbackRequest, YesOpensTheStorePageAndEndsTheRequestsNoAndCloseAskAgain) {
  const struct {
    const char* button;
    const char* action;
    // Yes has to come last in the table, since it ends the requests and a Launch after it would
    // open nothing.
    bool given;
  } answers[] = {{"ButtonCancel", "No", false}, {"ButtonClose", "Close", false}, {"ButtonConfirm", "Yes", true}};
  std::vector<std::string> actions;
  int confirmed = 0;
  auto sub = window.OnRateConfirm.Subscribe([&] { ++confirmed; });
  for (const auto& answer : answers) {
    controller.Launch();
    // Each finished round adds two actions, so half the size plus one is the number of the current
    // round: 0, 2 and 4 actions give 1, 2 and 3 openings.
    ASSERT_EQ(ui.opened.size(), actions.size() / 2 + 1) << answer.button << ": the request opens again";
    Open();
    Click(answer.button);
    // Every one of the three buttons leads back exactly once, so the count of backs equals the
    // number of the round.
    EXPECT_EQ(listener.backs, static_cast<int>(actions.size() / 2 + 1));
    // The fake UI closes nothing on its own. The test runs the closing and reports the switch, and
    // without that the step would still be waiting when the next round launches.
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(30);
    Left();
    actions.push_back("ShowWindow");
    actions.push_back(answer.action);
    EXPECT_EQ(analytics.Actions(), actions);
    EXPECT_EQ(state.FeedbackGiven(), answer.given);
  }
  // Three rounds but one store page and one confirmation: only the Yes round causes them.
  EXPECT_EQ(links.storePages, 1);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(std::get<std::int64_t>(analytics.reports.back().parameters.at("Level_id")), 7);
  EXPECT_EQ(analytics.reports.back().name, "Feedback");
  // Whatever the rules say now, no request follows.
  steps = 0;
  controller.Launch();
  // The rules still hold and the player is online, so the saved answer alone makes this step
  // finish at once, with openings and showings both left at 3.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(ui.opened.size(), 3u);
  EXPECT_EQ(state.ShownCount(), 3);
}

TEST_F(FeedbackRequest, ATapBesideTheWindowReportsCloseOnlyWhileItIsOpen) {
  // Three taps are made: before the opening, while open, and after the closing. Only the middle
  // one may be reported, so exactly one Close follows ShowWindow.
  background.OnBackgroundClick.Raise();
  controller.Launch();
  Open();
  background.OnBackgroundClick.Raise();
  window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
  app.Step(30);
  background.OnBackgroundClick.Raise();
  EXPECT_EQ(analytics.Actions(), (std::vector<std::string>{"ShowWindow", "Close"}));
  EXPECT_EQ(listener.backs, 0) << "the window system goes back on such a tap itself";
  EXPECT_FALSE(state.FeedbackGiven());
}

TEST(FeedbackConfig, TheRulesAreReadAndAnAbsentListIsEmpty) {
  FeedbackConfig config;
  // The condition is stored as a number, and 13 must come out as FeedbackCooldownDays. A null
  // String is accepted and does not fail the read.
  ASSERT_TRUE(ReadConfig(R"({"_conditionDatas":[{"Condition":13,"Comparer":1,"Value0":3,"String":null}]})", config));
  ASSERT_EQ(config._conditionDatas.size(), 1u);
  EXPECT_EQ(config._conditionDatas[0].Condition, config::EConditionType::FeedbackCooldownDays);
  FeedbackConfig none;
  EXPECT_TRUE(ReadConfig("{}", none));
  EXPECT_TRUE(none._conditionDatas.empty());
}

}  // namespace
}  // namespace meta
