// The journal: its list follows the quest store (a paid quest leaves with its hide, the
// quests it opens come in with their reveal), the main screen's button is lit exactly
// while a task can be paid, and the window's tabs.

#include "meta/quests/presentation/journal/journal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "economy/currencies/currency_storage.h"
#include "engine/core/frame_clock.h"
#include "engine/di/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "fakes/texts.h"
#include "meta/quests/presentation/journal/quest_ad_item.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/presentation/quests_installer.h"
#include "meta/quests/quest_builder.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_storages.h"
#include "meta/quests/quest_test_support.h"
#include "ui/window_test_doubles.h"

namespace {

using namespace quest_support;
using economy::ECurrencyType;
using meta::EJournalNavigationButtonState;
using meta::EJournalWindowType;

// An item that records what the list asks of it and hides when told to.
struct Item : meta::IJournalItem {
  engine::Vec3 ButtonPosition() const override { return {}; }
  bool IsNewQuest() const override { return model.IsNewQuest; }
  bool IsCompliteQuest() const override { return model.IsCompliteQuest(); }
  bool IsShow() const override { return shown; }
  meta::EQuestItemType QuestItemType() const override { return meta::EQuestItemType::Quest; }
  void SetModel(const meta::IQuestItemDataModel& m) override {
    // A cast to a reference throws for any other model type, so a wrong model fails the test at
    // once. The item keeps its own copy of the model.
    model = dynamic_cast<const meta::QuestItemViewDataModel&>(m);
  }
  void SetEnable(bool value) override { enabled = value; }
  // Drops every listener, so an item that is used again from the pool no longer reports to whoever
  // listened before.
  void Unsubscribe() override { OnHideAnimationComplited.Clear(); }
  void SetParent(engine::GameObject*, std::int32_t) override {}
  void Activate() override {
    // A tap counts only while the item is enabled, which is why the list test enables the list
    // before tapping.
    if (enabled && model.OnExecute) model.OnExecute();
  }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  // Only marks the item as leaving. The clip's end is left to the test, which calls Leave when it
  // wants the list to go on.
  void PlayCompliteAnimation() override { leaving = true; }
  void PlayNewQuestAnimation() override { ++reveals; }
  // The hide clip ended.
  void Leave() {
    // Cleared before the event, so a listener already sees the item as no longer leaving.
    leaving = false;
    OnHideAnimationComplited.Raise();
  }
  meta::QuestItemViewDataModel model;
  bool enabled = false;
  bool shown = false;
  bool leaving = false;
  int reveals = 0;
};

// Storage and factory in one: made owns every item ever created, idle only points at those waiting
// for use. The size of made therefore tells whether an item was used again or built anew.
struct Pool : meta::IQuestItemStorage, meta::IQuestItemViewFactory {
  meta::IJournalItem* GetAvailableItem(meta::EQuestItemType) override {
    // Null means that nothing is idle and the caller has to create an item.
    if (idle.empty()) return nullptr;
    // The item that has waited longest goes out first.
    meta::IJournalItem* item = idle.front();
    idle.erase(idle.begin());
    return item;
  }
  void ReturnItem(meta::IJournalItem& item) override {
    // There is no check for an item that is already idle, so one item must be returned only once,
    // or it would be handed out twice.
    idle.push_back(&item);
    item.Hide();
  }
  meta::IJournalItem* Create(meta::EQuestItemType) override {
    made.push_back(std::make_unique<Item>());
    return made.back().get();
  }
  std::vector<meta::IJournalItem*> idle;
  std::vector<std::unique_ptr<Item>> made;
};

// Pays at once: the stars go and the quest's task finishes, as the cutscene's end does.
struct Payer : meta::IQuestItemTaskExecutor {
  void Execute(meta::IQuest* quest, const meta::Task* task) override {
    // The stars go before the quest finishes, and both happen inside the tap, so balance and quest
    // state are already new when Activate returns.
    currency->SpendCurrency(ECurrencyType::Star, task->Price, nullptr);
    controller->QuestFinish(quest->Id());
  }
  // Plain pointers that Story fills in its constructor; nothing may be executed before that.
  economy::ICurrencyStorage* currency = nullptr;
  meta::IQuestController* controller = nullptr;
};

struct Limit : config::IContentLimitDataProvider {
  std::int32_t LastQuestId() const override { return last; }
  std::int32_t LastLevelNumber() const override { return 100; }
  // Above every quest id in these days, so the limit plays no part until a test lowers it.
  std::int32_t last = 50;
};

// Quest 1 (2 stars) opens quests 2 (3 stars) and 3 (5 stars).
Days JournalDays() {
  // Quests 2 and 3 both lead on to 4, whose task ends the day. Paying quest 1 therefore opens two
  // quests at once, and 4 has to stay out of the list while they are open.
  Days days;
  days.Add(1, 1, 4,
           Graph({Node(1, 1, TaskOf(2, "A"), {2, 3}), Node(2, 2, TaskOf(3, "B"), {4}), Node(3, 3, TaskOf(5, "C"), {4}),
                  Node(4, 4, TaskOf(1, "END_DAY"))}));
  return days;
}

// The real quest code from day data to journal list, with doubles only for the days, the payment
// and the items. Members are built in declaration order and most take references to earlier ones,
// so a member moved above something it uses would be handed an object not yet built.
struct Story {
  Story() {
    // The day is set before Initialize, so the controller starts on day 1 and not on whatever the
    // fresh state holds.
    dayState.SetDayNumber(1);
    payer.currency = &currency;
    payer.controller = &controller;
    controller.Initialize();
  }
  std::vector<int> Listed() const {
    std::vector<int> ids;
    // The cast is sound because the list gets its items from Pool, which creates nothing but Item.
    for (const meta::IJournalItem* item : list.Items()) ids.push_back(static_cast<const Item*>(item)->model.Id);
    return ids;
  }
  // Returns the item at a place in the list, not the item of a quest, so the same index can mean
  // another item once the list changes.
  Item& At(std::size_t i) const { return *static_cast<Item*>(list.Items()[i]); }

  Days days = JournalDays();
  meta::DaySettingsProvider daySettings{days.database, days};
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  meta::DayStateStorage dayState;
  meta::QuestStorage questStorage;
  economy::CurrencyStorage currency;
  meta::QuestController controller{dayState, builder, daySettings, questStorage, database};
  // Left without its pointers here, because the currency and controller are linked in the
  // constructor's body.
  Payer payer;
  meta::QuestItemViewDataModelFactory models{database, payer};
  meta::QuestDataProvider data{dayState, questStorage, models, currency};
  meta::QuestComplitedProvider completed{questStorage, dayState, database, builder};
  Pool pool;
  meta::QuestListController list{pool};
  // The pool is passed twice, first as the storage of idle items and then as the factory.
  meta::QuestTaskShowController shower{data, list, pool, pool};
};

TEST(JournalList, APaidQuestLeavesWithItsHideAndTheQuestsItOpensComeIn) {
  Story s;
  s.shower.Show();
  ASSERT_EQ(s.Listed(), (std::vector<int>{1}));
  // New the first time it is listed: hidden by the list, revealed at once by the builder.
  EXPECT_EQ(s.At(0).reveals, 1);
  EXPECT_TRUE(s.At(0).shown);
  EXPECT_EQ(s.At(0).model.TaskPrice, 2);

  // Ten stars against a price of 2 leave the 8 checked below, so a second payment would show.
  s.currency.AddCurrency(ECurrencyType::Star, 10);
  s.list.SetEnable(true);
  // Pays through the model's action and Payer, all before this call returns. The list is not asked
  // to rebuild until the next Show.
  s.At(0).Activate();
  EXPECT_EQ(s.currency.GetCurrency(ECurrencyType::Star), 8);

  // Shown again: quest 1 once more, complete and leaving; quests 2 and 3 are new.
  s.shower.Show();
  ASSERT_EQ(s.Listed(), (std::vector<int>{1, 2, 3}));
  // Refers to the item itself and not to its place in the list, so it can still be told to leave
  // after the list has shown three entries.
  Item& paid = s.At(0);
  EXPECT_TRUE(paid.leaving);
  EXPECT_TRUE(paid.model.IsCompliteQuest());
  EXPECT_TRUE(s.At(1).model.IsNewQuest);
  EXPECT_EQ(s.pool.made.size(), 3u) << "the first item came back from the pool";
  // Plays the end of the hide clip; only now may quest 1 drop out and the other two move up.
  paid.Leave();
  EXPECT_EQ(s.Listed(), (std::vector<int>{2, 3}));
  EXPECT_GE(s.At(0).reveals, 1);

  // A later build: the quest is gone for good and the new ones are not new any more.
  const int reveals = s.At(0).reveals;
  s.shower.Show();
  EXPECT_EQ(s.Listed(), (std::vector<int>{2, 3}));
  EXPECT_EQ(s.At(0).reveals, reveals);
  // Still the three items of the second build: a rebuild takes them back from the pool and creates
  // none.
  EXPECT_EQ(s.pool.made.size(), 3u);
}

struct AttachNowhere : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

// Follows the light through every event that may change it: the stars, another currency, the
// window switches and the end of the content.
TEST(JournalPanel, TheButtonIsLitExactlyWhileATaskCanBePaid) {
  Story s;
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& object = scene.CreateObject("QuestsPanel");
  object.AddComponent<engine::Button>();
  // IsHighlighted is expected to follow the active state of this child, so the test can put the
  // light out by switching the object off directly.
  engine::GameObject& glow = scene.CreateObject("HighLight", &object);
  glow.SetActive(false);
  auto& view = object.AddComponent<meta::QuestsPanelView>();
  view.BindView("quests_panel");
  Windows windows;
  Limit limit;
  AttachNowhere attach;
  meta::QuestPanel panel(view, attach, s.currency, s.data, s.completed, windows, limit, s.controller, nullptr);

  struct Case {
    int stars;
    bool lit;
  };
  // Quest 1 costs 2.
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{1, false}, Case{5, true}}) {
    // The amounts go up and down across the price of 2, so the light has to go out again at 1 and
    // not only come on.
    s.currency.SetCurrency(ECurrencyType::Star, c.stars);
    EXPECT_EQ(view.IsHighlighted(), c.lit) << c.stars << " stars";
  }
  // Another currency changes nothing; the journal's opening puts it out, its closing
  // asks again.
  glow.SetActive(false);
  // Five stars are still enough to pay, so a panel that asked again on any currency would light up
  // here.
  s.currency.AddCurrency(ECurrencyType::Coin, 100);
  EXPECT_FALSE(view.IsHighlighted());
  // The first argument is the window switched to and the second the one left, so this is the
  // journal closing.
  panel.OnAfterWindowSwitch(ui::EWindowType::MainWindow, ui::EWindowType::Journal);
  EXPECT_TRUE(view.IsHighlighted());
  // The journal opens. The stars would still pay for quest 1, yet the light has to go out.
  panel.OnAfterWindowSwitch(ui::EWindowType::Journal, ui::EWindowType::MainWindow);
  EXPECT_FALSE(view.IsHighlighted());
  // With this version's last quest done it stays off whatever the stars.
  limit.last = 1;
  // Quest 1 is now both passed and the last one allowed, so the 50 stars added next must not light
  // the button.
  s.questStorage.AddPassedQuest(1);
  s.currency.AddCurrency(ECurrencyType::Star, 50);
  EXPECT_FALSE(view.IsHighlighted());

  // A tap opens the journal, after telling the panels controller.
  panel.Show();
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&clicks](ui::IClickablePanel&) { ++clicks; });
  // Calls the view's handler directly, so no pointer input or layout is needed for the tap.
  view.OnButtonClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(windows.opened, (std::vector<ui::EWindowType>{ui::EWindowType::Journal}));
  // Disposed by hand while the view, the currency and the windows it was given still exist.
  panel.Dispose();
}

TEST(JournalPanel, TheButtonStepsAsideWhenTheRoomEventsSceneIsEntered) {
  Story s;
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& object = scene.CreateObject("QuestsPanel");
  object.AddComponent<engine::Button>();
  auto& view = object.AddComponent<meta::QuestsPanelView>();
  view.BindView("quests_panel");
  Windows windows;
  Limit limit;
  AttachNowhere attach;
  // Holds the current scene and the event apart, so a test has to set current first and raise the
  // event after.
  ui::test::FakeSceneSwitcher switcher;
  meta::QuestPanel panel(view, attach, s.currency, s.data, s.completed, windows, limit, s.controller, nullptr,
                         &switcher);
  panel.Show();
  ASSERT_TRUE(object.ActiveSelf());
  // These scenes have to leave the button alone; they come first, so the panel is still shown when
  // the room scene follows.
  for (auto other : {app::ESceneType::MetaStory, app::ESceneType::CoreStory}) {
    switcher.current = other;
    switcher.OnAfterSwitch.Raise(0.5f);
    EXPECT_TRUE(object.ActiveSelf()) << static_cast<int>(other);
  }
  switcher.current = app::ESceneType::MetaRoom;
  switcher.OnAfterSwitch.Raise(0.5f);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FALSE(panel.State()) << "hidden through the panel, so the panels controller knows";
  panel.Dispose();
  // Raised once more after Dispose, when the panel is expected to have let go of the event.
  switcher.OnAfterSwitch.Raise(0.5f);
}

// Writes down each call by name in the order it came, so a test can compare the whole sequence and
// not just the final state.
struct Tab : meta::IQuestWindowContainer {
  explicit Tab(EJournalWindowType type) : type(type) {}
  EJournalWindowType WindowType() const override { return type; }
  void SetParent(engine::GameObject*) override {}
  void Show() override { log.push_back("show"); }
  void Hide() override { log.push_back("hide"); }
  void Appear() override { log.push_back("appear"); }
  void BlockButtons() override { log.push_back("block"); }
  void UnBlockButtons() override { log.push_back("unblock"); }
  EJournalWindowType type;
  std::vector<std::string> log;
};

struct Tap : contracts::ICommonAudioController {
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  int taps = 0;
};

// Takes the window's open and close reports, which the window needs a listener for.
struct Stack : ui::IWindowActionListener {
  void OnOpenned(ui::IWindow&) override { ++opened; }
  void OnClosed(ui::IWindow&) override { ++closed; }
  void OnBack(ui::IWindow&) override {}
  int opened = 0;
  int closed = 0;
};

// The journal's view built by hand: a close button, the tabs' parent and a strip of a
// Quests and a Designs tab.
meta::JournalWindowView& JournalView(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("Journal");
  scene.CreateObject("ButtonClose", &root).AddComponent<engine::Button>();
  scene.CreateObject("ContainerParent", &root);
  engine::GameObject& strip = scene.CreateObject("Navigation", &root);
  // The order here gives the indexes used by the tests: 0 is Quests and 1 is Designs.
  for (auto type : {EJournalWindowType::Quests, EJournalWindowType::Designs}) {
    engine::GameObject& tab = scene.CreateObject("Tab", &strip);
    tab.AddComponent<engine::Button>();
    // One child for each look of a tab; the names have to match what the button's view looks for.
    for (const char* state : {"Enabled", "Disabled", "Selected"}) scene.CreateObject(state, &tab);
    tab.AddComponent<meta::JournalNavigatorButtonView>().SetType(type);
  }
  auto& view = root.AddComponent<meta::JournalWindowView>();
  // Bound last, when the whole tree under the root is there to be found.
  view.BindView("journal");
  return view;
}

// Stands in for both roles of the bar and answers that no reward waits, so the bar never holds the
// tab back.
struct NoBar : meta::IRewardProgressBarBuilder, meta::IQuestProgressBarBehaviour {
  void Build(ui::RewardProgressBarView&) override {}
  void IsHaveReward(std::function<void(bool)> callback) override { callback(false); }
  void UpdateProgressBar() override {}
  void LockProgressBar() override {}
  void UnLockProgressBar() override {}
  void ShowRewards() override {}
  void HideAllRewards() override {}
};

// A single flag answers all the questions about completed quests, whatever the id or day; the
// interval questions get a fixed no.
struct Exhausted : meta::IQuestComplitedProvider {
  bool IsQuestComplited(std::int32_t) const override { return done; }
  bool IsInQuestInterval(std::int32_t, std::int32_t) const override { return false; }
  bool IsInPreciseQuestInterval(std::int32_t, std::int32_t) const override { return false; }
  bool IsQuestComplitedInAnyDays(std::int32_t, std::int32_t) const override { return done; }
  bool IsQuestCompletedPreviously(std::int32_t) const override { return done; }
  bool done = false;
};

// The Quests tab's view built by hand, as its template lays it out.
meta::QuestsWindowContainerView& QuestsTabView(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("QuestsContainer");
  engine::GameObject& day = scene.CreateObject("DayProgress", &root);
  scene.CreateObject("ProgressBar", &day).AddComponent<ui::RewardProgressBarView>();
  // The inner call makes TaskScroll and returns it as the parent of Quests, so the list's root
  // sits one level below the scroll.
  scene.CreateObject("Quests", &scene.CreateObject("TaskScroll", &root));
  scene.CreateObject("Advertisment", &root);
  scene.CreateObject("EndDay", &root);
  engine::GameObject& ended = scene.CreateObject("QuestsEnded", &root);
  scene.CreateObject("Header", &ended).AddComponent<engine::UiText>("");
  scene.CreateObject("Description", &ended).AddComponent<engine::UiText>("");
  scene.CreateObject("Days", &root).AddComponent<engine::UiText>("");
  auto& view = root.AddComponent<meta::QuestsWindowContainerView>();
  // The children are in place by now; a name changed above would leave the view without that part.
  view.BindView("quests_container");
  return view;
}

// The rewarded-video area shows with the task list exactly while the content lasts.
TEST(JournalQuestsTab, TheAdvertismentAreaShowsWithTheTaskListWhileTheContentLasts) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  meta::QuestsWindowContainerView* made = nullptr;
  // The builder runs when the view is first needed, not here. It keeps its result in made, so
  // running it again would return the same tree, and made gives the test a way to look inside.
  ui::LazyView<meta::QuestsWindowContainerView> view([&]() -> meta::QuestsWindowContainerView& {
    if (!made) made = &QuestsTabView(scene);
    return *made;
  });
  Story story;
  NoBar bar;
  Exhausted completed;
  Limit limit;
  fakes::Texts texts;
  // The same NoBar goes in twice, as the builder of the bar and as its behaviour.
  meta::QuestWindowContainer tab(view, story.list, bar, bar, limit, texts, completed, story.database,
                                 story.questStorage, story.dayState, story.shower, nullptr);
  // Returns to false at the end, so the areas hidden for finished content must also come back.
  for (const bool done : {false, true, false}) {
    // Set before Show, the call that has to ask for it and arrange the areas.
    completed.done = done;
    tab.Show();
    EXPECT_EQ(made->TaskScrollRoot()->ActiveSelf(), !done) << done;
    EXPECT_EQ(made->AdvertismentParent()->ActiveSelf(), !done) << done;
  }
  made->SetDaysText("Day 2");
  EXPECT_EQ(scene.Find("QuestsContainer/Days")->GetComponent<engine::UiText>()->Text(), "Day 2");
}

// Goes through a first opening, a tap on the current tab, a tap on the other one, then closing and
// opening again. The logs of both tabs and the two events are compared after each stage.
TEST(JournalWindow, EveryOpeningShowsTheQuestsTabAndATabTapShowsItsContainer) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  meta::JournalWindowView* made = nullptr;
  ui::LazyView<meta::JournalWindowView> view([&]() -> meta::JournalWindowView& {
    if (!made) made = &JournalView(scene);
    return *made;
  });
  Tab quests(EJournalWindowType::Quests);
  Tab designs(EJournalWindowType::Designs);
  Tap audio;
  // Holds pointers to the tabs above, which therefore have to outlive it and the window.
  meta::WindowContainerDatabase database({&quests, &designs});
  meta::JournalNavigateFactory navigation(audio, database);
  meta::JournalWindow window(view, quests, &designs, navigation);
  std::vector<EJournalWindowType> shown, clicked;
  auto showSub = window.OnShowContainer.Subscribe([&shown](EJournalWindowType t) { shown.push_back(t); });
  auto clickSub = window.OnNavigationClick.Subscribe([&clicked](EJournalWindowType t) { clicked.push_back(t); });
  Stack stack;
  // Both helpers look through made at the time of the call, because it is null until the window
  // opens for the first time.
  const auto tabState = [&](std::size_t i) { return made->NavigateView().JournalNavigateItems()[i].Button().State(); };
  // Raises the button's own event, which skips pointer input and any check of whether the button
  // can be pressed.
  const auto tapTab = [&](std::size_t i) { made->NavigateView().JournalNavigateItems()[i].Button().OnClick.Raise(); };

  window.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  // The exact order matters: the buttons are freed first, then the tab is shown, then it plays its
  // appearance.
  EXPECT_EQ(quests.log, (std::vector<std::string>{"unblock", "show", "appear"}));
  EXPECT_EQ(designs.log, (std::vector<std::string>{"hide"}));
  EXPECT_EQ(shown, (std::vector<EJournalWindowType>{EJournalWindowType::Quests}));
  EXPECT_EQ(tabState(0), EJournalNavigationButtonState::Selected);
  EXPECT_EQ(tabState(1), EJournalNavigationButtonState::Enabled);

  // The current tab tapped: only the event and the sound.
  tapTab(0);
  // Still the three entries of the opening, so the tab was neither hidden nor shown a second time.
  EXPECT_EQ(quests.log.size(), 3u);
  EXPECT_EQ(audio.taps, 1);
  tapTab(1);
  // The click event came for both taps, also for the one on the tab that was already open.
  EXPECT_EQ(clicked, (std::vector<EJournalWindowType>{EJournalWindowType::Quests, EJournalWindowType::Designs}));
  EXPECT_EQ(designs.log.back(), "show");
  EXPECT_EQ(quests.log.back(), "hide");
  EXPECT_EQ(tabState(1), EJournalNavigationButtonState::Selected);
  EXPECT_EQ(window.CurrentContainer(), &designs);

  // Closed and opened again: the Quests tab, without another OnShowContainer.
  window.WindowStartClosing(stack, ui::EWindowType::MainWindow);
  // Closing forgets the current tab, so the next opening does not return to Designs.
  EXPECT_EQ(window.CurrentContainer(), nullptr);
  // Both logs are emptied so that the second opening can be compared as a full sequence again.
  designs.log.clear();
  quests.log.clear();
  window.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  EXPECT_EQ(quests.log, (std::vector<std::string>{"unblock", "show", "appear"}));
  EXPECT_EQ(tabState(0), EJournalNavigationButtonState::Selected);
  EXPECT_EQ(tabState(1), EJournalNavigationButtonState::Enabled);
  // The two entries are the first opening and the tap on Designs; the second opening added none.
  EXPECT_EQ(shown.size(), 2u);
  window.Dispose();
}

TEST(JournalWindow, ATabWhoseFeatureIsMissingIsShownDisabled) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  meta::JournalWindowView* made = nullptr;
  ui::LazyView<meta::JournalWindowView> view([&]() -> meta::JournalWindowView& {
    if (!made) made = &JournalView(scene);
    return *made;
  });
  Tab quests(EJournalWindowType::Quests);
  Tap audio;
  meta::WindowContainerDatabase database({&quests});
  meta::JournalNavigateFactory navigation(audio, database);
  // The missing feature shows twice: no Designs container is passed, and the database above holds
  // only Quests. The strip still has both buttons.
  meta::JournalWindow window(view, quests, nullptr, navigation);
  Stack stack;
  window.WindowStartOpening(stack, ui::EWindowType::MainWindow);
  const auto& items = made->NavigateView().JournalNavigateItems();
  EXPECT_EQ(items[0].Button().State(), EJournalNavigationButtonState::Selected);
  EXPECT_EQ(items[1].Button().State(), EJournalNavigationButtonState::Disabled);
  // The look alone is not enough; the button itself must refuse taps, since there is no container
  // to show.
  EXPECT_FALSE(items[1].Button().Owner().GetComponent<engine::Button>()->IsInteractable());
  window.Dispose();
}

// The two empty tabs: a view of their own that each shows and hides, placed under the
// journal keeping its own placement, and one entry each in the tabs' database.
TEST(JournalWindow, TheMailAndFoodgramTabsAreEmptyViewsInTheTabsDatabase) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::GameObject& journal = scene.CreateObject("Journal");
  // Off the origin on purpose. A tab that kept its place in the world when moved under the journal
  // would end at 5 - 100 = -95, while one that keeps its own placement stays at 5.
  journal.GetTransform().localPosition = {100.0f, 0.0f, 0.0f};
  auto made = [&](const char* name) -> engine::GameObject& {
    engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().localPosition = {5.0f, 7.0f, 0.0f};
    return object;
  };
  // This builder makes a new object on each run, unlike those that remember their result, so the
  // checks below rely on Get returning the view already made.
  ui::LazyView<meta::MailWindowContainerView> mailView(
      [&]() -> meta::MailWindowContainerView& { return made("Mail").AddComponent<meta::MailWindowContainerView>(); });
  ui::LazyView<meta::FoodgramWindowContainerView> foodgramView([&]() -> meta::FoodgramWindowContainerView& {
    return made("Foodgram").AddComponent<meta::FoodgramWindowContainerView>();
  });
  meta::MailWindowContainer mail(mailView);
  meta::FoodgramWindowContainer foodgram(foodgramView);
  Tab quests(EJournalWindowType::Quests);
  // The database is filled with the real containers, each of which is found by the type it reports
  // itself.
  meta::WindowContainerDatabase database({&quests, &mail, &foodgram});
  EXPECT_EQ(&database.Get(EJournalWindowType::Mail), &mail);
  EXPECT_EQ(&database.Get(EJournalWindowType::Foodgram), &foodgram);
  // Nobody registered a Friends tab, and Has is how that is asked without fetching one.
  EXPECT_FALSE(database.Has(EJournalWindowType::Friends));

  // The casts give both containers one common type, without which the braced list could not be
  // looped over.
  for (meta::IWindowContainer* tab :
       {static_cast<meta::IWindowContainer*>(&mail), static_cast<meta::IWindowContainer*>(&foodgram)}) {
    // Placed under the journal before being shown, the order in which the position checks below
    // expect the view to be made and moved.
    tab->SetParent(&journal);
    tab->Show();
    tab->Appear();
  }
  for (engine::GameObject* object : {&mailView.Get().Owner(), &foodgramView.Get().Owner()}) {
    EXPECT_EQ(object->Parent(), &journal);
    EXPECT_EQ(object->GetTransform().localPosition.x, 5.0f) << "its own placement under the journal";
    EXPECT_TRUE(object->ActiveSelf());
  }
  // Hides one tab only; the other has to stay, which shows that the two do not share a view.
  mail.Hide();
  EXPECT_FALSE(mailView.Get().Owner().ActiveSelf());
  EXPECT_TRUE(foodgramView.Get().Owner().ActiveSelf());
}

// The journal's quest installer binds the rewarded-video rows and the task blocker in
// every scene it is in, whether or not a video controller or the content loader is there.
TEST(JournalQuestsInstaller, BindsTheVideoRowsAndTheTaskBlockerWhateverElseTheSceneHas) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::di::Scope scope{"home"};
  // The template library is the only thing bound beforehand, so each binding found below has to
  // come from the installer itself.
  scope.BindInstance(templates).AsSelf();
  meta::MetaJournalQuestsInstaller(scope, scene.CreateObject("Root"));
  EXPECT_TRUE(scope.HasBinding<meta::IQuestItemAdExecutor>());
  EXPECT_TRUE(scope.HasBinding<meta::IQuestAdShowController>());
  EXPECT_TRUE(scope.HasBinding<meta::IQuestItemAdViewModelFactory>());
  EXPECT_TRUE(scope.HasBinding<contracts::IFetchableTaskBlocker>());
  EXPECT_TRUE(scope.HasBinding<contracts::IWindowLoadBundleAnalyticReporter>());
  // Disposed while the scene and the templates, which the scope refers to without owning them
  // here, are still alive.
  scope.Dispose();
}

}  // namespace
