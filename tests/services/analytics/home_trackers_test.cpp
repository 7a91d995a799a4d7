// The home scene's trackers from their triggers: windows opened and closed, Play and the
// journal's tabs, the first level's loads, settings toggles, a language chosen, focus
// lost, quests finished and designs confirmed, rewards taken, and coins spent.

#include "services/analytics/home_trackers.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "board/ports/settings_window.h"
#include "economy/currencies/currency_storage.h"
#include "economy/daily/daily_rewards.h"
#include "economy/rewards/rewards.h"
#include "engine/scene/scene.h"
#include "engine/world/colliders.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/fake_character.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/flow/presentation/settings_window.h"
#include "meta/interaction/object_interaction.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_services.h"
#include "meta/triggers/trigger_scenes.h"
#include "services/analytics/coin_spend_analytics.h"
#include "services/analytics/tracker_fakes.h"
#include "services/localization/language_select.h"
#include "storage/player_records.h"

namespace {

using contracts::AnalyticsValue;
using services::testing::Int;
using services::testing::Text;
using ui::EWindowType;

// Nothing needs overriding here: the tests raise the events inherited from the interface by hand,
// which stands in for the player pressing a tab.
struct Journal : meta::IJournalWindow {};
// The click tracker test uses this fake through OnClickPlayButton. The overrides exist so the type
// can be instantiated, with a fixed story scene and no button object.
struct PlayLevel : meta::IPlayLevelWindow {
  void SetData(meta::PlayLevelWindowContextPtr) override {}
  app::ESceneType GetLevelContextScene() const override { return app::ESceneType::CoreStory; }
  engine::GameObject* GetPlayButtonTransform() const override { return nullptr; }
};

// Each tracker gets its recorder, keys and event sources by constructor, so those are declared
// first. Locals are destroyed in reverse order, which means the tracker goes before the objects it
// was given.
TEST(HomeInterfaceAnalytics, KeyWindowsOpenBeforeTheyCloseAndButtonsReportTheirNames) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  economy::CurrencyStorage currencies;
  // This balance is what the "Life" key must show in every window report below, so 4 here and
  // Int(4) there change together.
  currencies.AddCurrency(economy::ECurrencyType::Life, 4);
  services::MetaUIWindowTracker windows(common, sent, currencies);
  struct Case {
    EWindowType newWindow, oldWindow;
    std::vector<std::pair<const char*, const char*>> reports;
  };
  // Each row gives the new window, the old window and the reports expected in order. Going from
  // Journal to PlayLevel must give the Open of LevelStart first and then the Close of TaskLog.
  // MainWindow and Shop have no reported name, so moving between them sends nothing, and a switch
  // between MainWindow and Settings gives a single report. Health to Health gives both halves for
  // the same name.
  for (const Case& c : std::vector<Case>{
           {EWindowType::Settings, EWindowType::MainWindow, {{"Settings", "Open"}}},
           {EWindowType::MainWindow, EWindowType::Settings, {{"Settings", "Close"}}},
           {EWindowType::PlayLevel, EWindowType::Journal, {{"LevelStart", "Open"}, {"TaskLog", "Close"}}},
           {EWindowType::Health, EWindowType::Health, {{"Life", "Open"}, {"Life", "Close"}}},
           {EWindowType::Shop, EWindowType::MainWindow, {}},
       }) {
    // Clearing per case lets index i of the recorder line up with index i of the row's reports.
    sent.events.clear();
    windows.OnBeforeWindowSwitch(c.newWindow, c.oldWindow);
    // This is an ASSERT because the loop below indexes the events by the row's length, and a
    // shorter recording would be read out of range.
    ASSERT_EQ(sent.events.size(), c.reports.size()) << ui::WindowTypeName(c.newWindow);
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
      EXPECT_EQ(sent.events[i].first, "UIWindow");
      EXPECT_EQ(sent.events[i].second.at("UI"), Text(c.reports[i].first));
      EXPECT_EQ(sent.events[i].second.at("Action"), Text(c.reports[i].second));
      EXPECT_EQ(sent.events[i].second.at("Life"), Int(4));
      // Just the presence of this key is checked, so its value may change without touching this
      // test.
      EXPECT_TRUE(sent.events[i].second.count("InfiniteLifes"));
    }
  }

  sent.events.clear();
  Journal journal;
  PlayLevel playLevel;
  services::MetaUIClickTracker clicks(common, sent, currencies, journal, playLevel);
  playLevel.OnClickPlayButton.Raise();
  // Together with the Play click above, five events are raised and four reports are expected.
  // Quests maps to "Tasks" and Designs to "RoomEvent", while Close drops out, so reported[3] is
  // the Designs click.
  for (const auto tab : {meta::EJournalWindowType::Quests, meta::EJournalWindowType::Quests,
                         meta::EJournalWindowType::Close, meta::EJournalWindowType::Designs})
    journal.OnNavigationClick.Raise(tab);
  const auto reported = sent.Named("UIClick");
  ASSERT_EQ(reported.size(), 4u) << "the Close tab reports nothing";
  EXPECT_EQ(reported[0].at("IdButton"), Text("Start"));
  EXPECT_EQ(reported[0].at("UI"), Text("LevelStart"));
  EXPECT_EQ(reported[1].at("IdButton"), Text("Tasks"));
  EXPECT_EQ(reported[2].at("IdButton"), Text("Tasks")) << "the tab already shown still reports";
  EXPECT_EQ(reported[3].at("IdButton"), Text("RoomEvent"));
  EXPECT_EQ(reported[3].at("UI"), Text("TaskLog"));
  clicks.Dispose();
}

// A switcher that announces departures without making them. The current scene stays MetaStory
// after Activate, so one test can leave home several times in a row.
struct HomeSwitcher : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return app::ESceneType::Preloader; }
  app::ESceneType CurrentScene() const override { return current; }
  app::ESceneType NextScene() const override { return next; }
  void Activate(app::ESceneType sceneType) override {
    // The destination is stored before the event is raised, so a listener that asks for NextScene
    // inside the event sees where the switch is going. With the order reversed it would read the
    // previous destination, or None on the first call.
    next = sceneType;
    OnBeforeSwitch.Raise();
  }
  app::ESceneType current = app::ESceneType::MetaStory;
  app::ESceneType next = app::ESceneType::None;
};

// Four departures give two reports. The first two count, the third goes to the chain scene, and
// the fourth goes to the story scene but at level 2.
TEST(HomeInterfaceAnalytics, EveryDepartureIntoTheFirstStoryLevelIsReported) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  HomeSwitcher switcher;
  storage::PlayerProgressStorage progress;
  progress.SetLevel(1);
  services::MetaStartLoadLvlCoreTracker tracker(sent, common, progress, switcher);
  switcher.Activate(app::ESceneType::CoreStory);
  switcher.Activate(app::ESceneType::CoreStory);  // a retry after a loss
  switcher.Activate(app::ESceneType::CoreChain);
  // The tracker was built while the level was 1, yet the next departure must stay silent. The
  // level therefore counts as it stands at the switch, not as it stood at construction.
  progress.SetLevel(2);
  switcher.Activate(app::ESceneType::CoreStory);
  const auto reported = sent.Named("StartLoad1LvlCore");
  ASSERT_EQ(reported.size(), 2u);
  // The level id expected here is 7 although progress was set to 1, so the reported id is not the
  // number from the progress storage. Progress decides whether to report, and the level keys come
  // from elsewhere.
  EXPECT_EQ(reported[0].at("Level_id"), Int(7));
  EXPECT_EQ(reported[0].at("LevelName"), Text("L7"));
  tracker.Dispose();
}

struct HomeSettings : meta::ISettingsWindow {};
struct LevelSettings : board::ISettingsWindow {};
struct Languages : services::ILanguageSelectWindow {};

// Three trackers share one recorder. Named() later separates the toggles from the language
// reports, and within each name the order of the raises is kept, so the expected rows follow the
// calls line by line.
TEST(SettingsAnalytics, TogglesReportTheirNewStateAndTheWindowTheyCameFrom) {
  services::testing::RecordedEvents sent;
  HomeSettings home;
  LevelSettings level;
  Languages languages;
  services::MetaSettingsTracker homeTracker(home, sent);
  services::CoreSettingsTracker levelTracker(level, sent);
  services::MetaLanguageSettingsTracker languageTracker(languages, sent);
  // The flag is the state after the toggle: false must be reported as "Disable" and true as
  // "Enable". Reporting the previous state would swap the two.
  home.OnToggleMusic.Raise(false);
  home.OnToggleMusic.Raise(true);
  home.OnToggleNotification.Raise(false);
  home.OnToggleSounds.Raise(true);
  level.OnToggleMusic.Raise(false);
  level.OnToggleSounds.Raise(true);
  languages.OnLanguageChanged.Raise("German");
  languages.OnLanguageChanged.Raise("German");

  struct Row {
    const char* type;
    const char* action;
    const char* window;
  };
  // The same toggle differs by its source window: the home window's rows say "Settings" and the
  // level window's rows say "Core". Music is switched off in both, so a mix-up of the two trackers
  // would show.
  const std::vector<Row> expected{{"Music", "Disable", "Settings"}, {"Music", "Enable", "Settings"},
                                  {"Push", "Disable", "Settings"},  {"Sounds", "Enable", "Settings"},
                                  {"Music", "Disable", "Core"},     {"Sounds", "Enable", "Core"}};
  const auto settings = sent.Named("Settings");
  ASSERT_EQ(settings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(settings[i].at("Type"), Text(expected[i].type)) << i;
    EXPECT_EQ(settings[i].at("Action"), Text(expected[i].action)) << i;
    EXPECT_EQ(settings[i].at("CurrentWindow"), Text(expected[i].window)) << i;
    EXPECT_EQ(settings[i].size(), 3u) << "no shared keys";
  }
  const auto languageReports = sent.Named("LanguageSettings");
  ASSERT_EQ(languageReports.size(), 2u) << "the language in use reports again";
  EXPECT_EQ(languageReports[1].at("Type"), Text("German"));
  EXPECT_EQ(languageReports[1].at("CurrentWindow"), Text("Settings"));

  // The focus part counts all events rather than filtering by name, so the settings and language
  // reports have to go first.
  sent.events.clear();
  services::testing::FixedCommonKeys common;
  services::MetaMinimizeTracker minimize(sent, common);
  minimize.OnApplicationFocus(true);
  minimize.OnApplicationFocus(false);
  ASSERT_EQ(sent.events.size(), 1u) << "regaining focus sends nothing";
  EXPECT_EQ(sent.events[0].first, "MetaMinimize");
  EXPECT_EQ(sent.events[0].second.size(), 2u) << "no chain run: the level keys only";
  // Two runs tied to different scenes are offered to the next tracker. The chain run covers both
  // its core and its meta scene, and the chest run covers the chest scene alone.
  services::testing::KnownChainRun chest({app::ESceneType::CoreChest});
  services::testing::KnownChainRun chain({app::ESceneType::CoreChain, app::ESceneType::MetaChain});
  services::MetaMinimizeTracker withRuns(sent, common, {&chest, &chain});
  withRuns.OnApplicationFocus(false);
  // The recorder was not cleared after the first tracker, so the new report is the second event,
  // at index 1.
  ASSERT_EQ(sent.events.size(), 2u);
  EXPECT_EQ(sent.events[1].second.at("ChainLevelNumber"), services::testing::Int(3)) << "the chain's run";
  // The two level keys seen without a run plus two added for the chain make four.
  EXPECT_EQ(sent.events[1].second.size(), 4u);
  homeTracker.Dispose();
  levelTracker.Dispose();
  languageTracker.Dispose();
}

// Id and Number differ on purpose for the check: the report's questId must be 12, which shows that
// it carries Number and not Id.
struct Quest : meta::IQuest {
  std::int32_t Id() const override { return 30; }
  std::int32_t Number() const override { return 12; }
  const meta::TaskList& Task() const override { return tasks; }
  const std::vector<meta::IQuest*>& AfterQuests() const override { return none; }
  const std::vector<meta::IQuest*>& BeforeQuests() const override { return none; }
  meta::TaskList tasks;
  // The two neighbour lists are returned by reference, so they need an object that outlives the
  // call. One empty member serves both.
  std::vector<meta::IQuest*> none;
};

struct Quests : meta::IQuestController {
  void DayStart() override {}
  void DayFinish() override {}
  void QuestFinish(std::int32_t) override {}
};

// The tracker listens to two stores. Slots changed in the overlay are reported when a quest
// finishes, while a confirmation in the permanent storage is reported by itself as a change.
TEST(QuestAnalytics, AFinishedQuestReportsOncePerChangedSlotAndAConfirmedChoiceReportsChange) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  services::testing::RunningEventKeys battlePass;
  economy::CurrencyStorage currencies;
  currencies.AddCurrency(economy::ECurrencyType::Star, 6);
  meta::BuildingsStateStorage buildings;
  // The overlay is built on top of the permanent storage and is handed a reference to it, so the
  // storage has to be declared first.
  meta::TemporaryBuildingStateStorage overlay(buildings);
  Quests quests;
  Quest quest;
  services::MetaQuestTracker tracker(sent, common, quests, overlay, buildings, currencies, {&battlePass});

  // With an untouched overlay the finish must still be reported once, as part 1 and without any
  // object keys, so a quest that changes no slot is not lost.
  quests.OnFinishQuest.Raise(quest);
  auto reported = sent.Named("quest");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].at("PartQuest"), Int(1));
  EXPECT_FALSE(reported[0].count("TypeObject")) << "no slot changed";
  EXPECT_EQ(reported[0].at("Star"), Int(6));
  EXPECT_EQ(reported[0].at("BattlePassPoints"), Text("40"));

  sent.events.clear();
  // Three slots are changed before one finish, so a single event must fan out into three reports
  // with PartQuest 1, 2 and 3. Variant 2 on Sink must come back as DesignType 2, and variant 0 on
  // Light covers the default design.
  overlay.SetBuildingVariant(meta::EBuildingId::Sink, 2, false, false);
  overlay.SetBuildingVariant(meta::EBuildingId::Bench, 1, true, false);
  overlay.SetBuildingVariant(meta::EBuildingId::Light, 0, false, false);
  quests.OnFinishQuest.Raise(quest);
  reported = sent.Named("quest");
  ASSERT_EQ(reported.size(), 3u);
  const char* slots[] = {"Sink", "Bench", "Light"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reported[i].at("Action"), Text("Done"));
    EXPECT_EQ(reported[i].at("questId"), Int(12));
    EXPECT_EQ(reported[i].at("PartQuest"), Int(static_cast<std::int64_t>(i + 1)));
    EXPECT_EQ(reported[i].at("TypeObject"), Text(slots[i]));
  }
  EXPECT_EQ(reported[0].at("DesignType"), Int(2));
  EXPECT_EQ(reported[0].at("DesignChoice"), AnalyticsValue(true));
  EXPECT_EQ(reported[2].at("DesignChoice"), AnalyticsValue(false)) << "the default design is no choice";

  sent.events.clear();
  // Both slots go through the same set and confirm steps with variant 1 and differ in the last two
  // flags. Sink is reported and Urn is not. One report for Sink also shows that setting and
  // confirming do not each send their own.
  buildings.SetBuildingVariant(meta::EBuildingId::Sink, 1, false, true);
  buildings.ConfirmBuildingVariant(meta::EBuildingId::Sink, 1);
  buildings.SetBuildingVariant(meta::EBuildingId::Urn, 1, true, false);
  buildings.ConfirmBuildingVariant(meta::EBuildingId::Urn, 1);
  reported = sent.Named("quest");
  ASSERT_EQ(reported.size(), 1u) << "a slot without a choice made reports nothing";
  EXPECT_EQ(reported[0].at("Action"), Text("Change"));
  EXPECT_EQ(reported[0].at("TypeObject"), Text("Sink"));
  EXPECT_EQ(reported[0].at("DesignChoice"), AnalyticsValue(true));
  tracker.Dispose();
}

struct DailyWindow : economy::IDailyRewardWindow {
  void SetData(std::shared_ptr<const economy::DailyRewardWindowData>,
               std::shared_ptr<const economy::RewardInfo>) override {}
};
struct RewardWindow : economy::IRewardWindow {
  void SetData(economy::RewardInfoPtr) override {}
};
// The answer is true throughout, yet the second daily reward must carry no ResetStreak key. A
// broken streak alone is thus not enough: the key appears for "DailyD1" and not for "DailyD2".
struct Daily : economy::IDailyRewardController {
  bool DailyRewardInterruptedRecently() const override { return true; }
};

// The visual type is Daily for every reward built here, also for those sent through the universal
// window, so the tests tell rewards apart by reason and by the window that raised them.
economy::RewardInfoPtr Reward(const char* reason, std::vector<economy::CurrencyItemData> items) {
  return std::make_shared<const economy::RewardInfo>(std::string(reason), economy::EVisualDataTypeId::Daily,
                                                     std::move(items));
}

TEST(RewardAnalytics, RewardsTakenReportTheirReasonAndAmountsButNotTheChestEventsOnes) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  DailyWindow daily;
  RewardWindow universal;
  Daily controller;
  services::MetaRewardTracker tracker(sent, common, daily, universal, controller);
  using economy::ECurrencyType;
  // The daily event takes the reward itself and the universal one takes the shared pointer.
  // Dereferencing the temporary works because it lives until the end of the full expression, which
  // includes the whole Raise call.
  daily.OnObtainRewards.Raise(*Reward("DailyD1", {{ECurrencyType::Coin, 50}}));
  daily.OnObtainRewards.Raise(*Reward("DailyD2", {{ECurrencyType::Coin, 60}}));
  universal.OnObtainReward.Raise(Reward("Quest", {{ECurrencyType::Coin, 100}, {ECurrencyType::Life, 2}}));
  // Five rewards are taken and this one is filtered out by its reason, so the Chest reward raised
  // after it lands at reported[3].
  universal.OnObtainReward.Raise(Reward("SandboxEvent", {{ECurrencyType::Coin, 5}}));
  // Two lines of the same currency are not added up: 5 and then 9 must be reported as 9, not 14.
  universal.OnObtainReward.Raise(Reward("Chest", {{ECurrencyType::Coin, 5}, {ECurrencyType::Coin, 9}}));

  const auto reported = sent.Named("Reward");
  ASSERT_EQ(reported.size(), 4u) << "the chest event reports its own rewards";
  EXPECT_EQ(reported[0].at("Reason"), Text("DailyD1"));
  EXPECT_EQ(reported[0].at("ResetStreak"), AnalyticsValue(true)) << "a new streak after a broken one";
  EXPECT_FALSE(reported[1].count("ResetStreak"));
  EXPECT_EQ(reported[2].at("Coin"), Int(100));
  EXPECT_EQ(reported[2].at("Life"), Int(2));
  EXPECT_EQ(reported[3].at("Coin"), Int(9)) << "the later line of a currency holds";
  for (const auto& report : reported) {
    EXPECT_TRUE(report.count("Cohort"));
    // This tracker was given no running event keys, unlike the quest and coin trackers, so battle
    // pass points must be absent.
    EXPECT_FALSE(report.count("BattlePassPoints"));
  }
  tracker.Dispose();
}

// A spend is reported when three things hold: the currency is coins, the spend succeeds, and
// purchase data comes with it. Each call below that stays silent breaks one of these, except the
// last, which comes after Dispose.
TEST(CoinSpendAnalytics, OnlyCoinSpendsThatSayWhatTheyBoughtAreReported) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  services::testing::RunningEventKeys battlePass;
  economy::CurrencyStorage currencies;
  // The balance is chosen so that the second spend fails: 1000 - 900 leaves 100, which is less
  // than 900. Then 10 and 60 leave 30, enough for the last 10, so that call can succeed.
  currencies.AddCurrency(economy::ECurrencyType::Coin, 1000);
  currencies.AddCurrency(economy::ECurrencyType::Star, 10);
  services::CoinSpendTracker reporter(sent, common, {&battlePass});
  services::MetaCoinSpendTracker home(currencies, reporter);
  using economy::ECurrencyType;
  const economy::AnalyticsSpendCoinsData lives{"Life", 900};
  const economy::AnalyticsSpendCoinsData moves{"MovesBought2", 60};
  EXPECT_TRUE(currencies.SpendCurrency(ECurrencyType::Coin, 900, &lives));
  EXPECT_FALSE(currencies.SpendCurrency(ECurrencyType::Coin, 900, &lives)) << "too few coins";
  EXPECT_TRUE(currencies.SpendCurrency(ECurrencyType::Coin, 10, nullptr));
  // The purchase data is present here and the currency is wrong, so this checks the currency
  // filter by itself.
  EXPECT_TRUE(currencies.SpendCurrency(ECurrencyType::Star, 5, &moves));
  EXPECT_TRUE(currencies.SpendCurrency(ECurrencyType::Coin, 60, &moves));
  home.Dispose();
  // The spend must still go through, since Dispose ends the reporting and not the currency
  // storage.
  EXPECT_TRUE(currencies.SpendCurrency(ECurrencyType::Coin, 10, &moves)) << "after the scene is gone";

  const auto reported = sent.Named("CoinSpend");
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].at("Target"), Text("Life"));
  EXPECT_EQ(reported[0].at("SpendAmount"), Int(900));
  EXPECT_EQ(reported[1].at("Target"), Text("MovesBought2"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : reported[1]) keys.push_back(key);
  // Comparing vectors checks the order as well as the set of keys: the spend's own keys first,
  // then the shared ones, then those of the running event. A key added anywhere changes this list.
  EXPECT_EQ(keys, (std::vector<std::string>{"SpendAmount", "Target", "Attempt", "Level_id", "LevelName", "Cohort",
                                            "BattlePassPoints"}));
}

}  // namespace

namespace {

struct Zones : meta::IMaskedZoneInputController {};
// Raycast leaves its output list alone, because the tests build the touch information themselves
// and raise OnTouch with it.
struct Touches : meta::IObjectTouchController {
  void Raycast(engine::Vec3,
               std::vector<std::pair<engine::GameObject*, meta::IInteractableObjectView*>>&) const override {}
};

// A masked touch is reported as MetaClose and an unmasked one as MetaOpen, with one report per
// collider hit. The flag raised with them selects the type: true gives ShortType and false gives
// LongTap.
TEST(HomeInterfaceAnalytics, TouchesReportTheZonesAndTheFirstBuildingSlotTheyHit) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  Zones zones;
  Touches touches;
  services::MetaUIMetaClickTracker tracker(common, sent, zones, touches);
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& terrace = scene.CreateObject("Terrace");
  auto& street = scene.CreateObject("Street");
  auto& slot = scene.CreateObject("SinkSlot");
  slot.AddComponent<meta::BuildingView>().SetBuildingType(meta::EBuildingId::Sink);
  // The cup is created under the slot and has no BuildingView of its own, so a touch on it must be
  // traced to its parent to be reported as "Sink". The lamp stands outside any slot.
  auto& cup = scene.CreateObject("Cup", &slot);
  auto& lamp = scene.CreateObject("Lamp");
  std::vector<engine::RayHit> masked(2);
  // Only the collider of each hit is filled in, and the id expected in the report is the name of
  // the object that owns the collider.
  masked[0].collider = &terrace.AddComponent<engine::BoxCollider>();
  masked[1].collider = &street.AddComponent<engine::BoxCollider>();
  zones.OnMaskedZoneTouch.Raise(masked, true);
  zones.OnNotMaskedZoneTouch.Raise({masked[1]}, false);
  meta::InteractionObjectTouchInfo touch;
  // The lamp comes first in the list but belongs to no slot, so the tracker must move on to the
  // cup instead of stopping at the first object.
  touch.TouchObjects = {{&lamp, nullptr}, {&cup, nullptr}};
  touches.OnTouch.Raise(false, touch);
  touch.TouchObjects = {{&lamp, nullptr}};
  touches.OnTouch.Raise(true, touch);

  const auto reported = sent.Named("UIMetaClick");
  ASSERT_EQ(reported.size(), 4u) << "a touch inside no slot or character reports nothing";
  struct Row {
    const char* ui;
    const char* id;
    const char* type;
  };
  const Row rows[] = {{"MetaClose", "Terrace", "ShortType"},
                      {"MetaClose", "Street", "ShortType"},
                      {"MetaOpen", "Street", "LongTap"},
                      {"Object", "Sink", "LongTap"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(reported[i].at("UI"), Text(rows[i].ui)) << i;
    EXPECT_EQ(reported[i].at("idButton"), Text(rows[i].id)) << i;
    EXPECT_EQ(reported[i].at("Type"), Text(rows[i].type)) << i;
    EXPECT_EQ(reported[i].at("Level_id"), Int(7));
  }
  tracker.Dispose();
}

struct TriggerScenes : meta::ITriggerSceneController {
  void TryStartScene(const meta::TriggerZoneData&, contracts::ICharacter&) override {}
  void BreakScene(contracts::ICharacter&) override {}
  void Reset() override {}
  bool AnySceneIsPlayedInGroup(const std::vector<contracts::ICharacter*>&) const override { return false; }
};
// Time moves when Pass is called and at no other moment, so the view lengths below are exact and
// do not depend on how fast the test runs.
struct ViewClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  void Pass(double seconds) { now = now + engine::TimeSpan::FromSeconds(seconds); }
  engine::DateTime now = engine::DateTime(2026, 3, 1, 10, 0, 0);
};
struct ViewCamera : meta::IMetaCameraController {
  engine::Vec3 TargetPosition() const override { return position; }
  engine::Vec3 Position() const override { return position; }
  float Zoom() const override { return 1; }
  void SetEnabled(bool) override {}
  void FocusCamera(float, engine::Vec3) override {}
  void SetPosition(engine::Vec3 p) override { position = p; }
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float) override {}
  engine::Vec3 WorldToScreenPoint(engine::Vec3 p) const override { return p; }
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}
  // These values are exact in binary, so the floats can be compared for equality with the double
  // literals in the test.
  engine::Vec3 position{1.5f, 10.0f, -4.25f};
};

// A view is what happened between two swipes: sent only past a second, its lists cut to
// ten, and each swipe starts the next view afresh.
TEST(HomeInterfaceAnalytics, ACameraViewReportsItsTimeTapsAndTriggersOnlyPastASecond) {
  services::testing::RecordedEvents sent;
  services::testing::FixedCommonKeys common;
  economy::CurrencyStorage currencies;
  currencies.AddCurrency(economy::ECurrencyType::Life, 3);
  Zones zones;
  Touches touches;
  TriggerScenes triggers;
  ViewClock clock;
  ViewCamera camera;
  services::MetaUIViewTracker tracker(common, sent, currencies, zones, touches, triggers, clock, camera);
  engine::FrameClock frames;
  engine::Scene scene(frames);
  auto& terrace = scene.CreateObject("Terrace");
  auto& slot = scene.CreateObject("SinkSlot");
  slot.AddComponent<meta::BuildingView>().SetBuildingType(meta::EBuildingId::Sink);
  auto& cup = scene.CreateObject("Cup", &slot);
  std::vector<engine::RayHit> masked(1);
  masked[0].collider = &terrace.AddComponent<engine::BoxCollider>();
  // Of the three characters, one is in view, one is disabled and one is removed. All three start a
  // trigger in the long view, and the list may name just the first one's.
  test_characters::FakeCharacter seen, hidden, gone;
  hidden.enabled = false;
  gone.removed = true;

  // A short view: nothing sent, and its taps are not carried into the next one.
  zones.OnMaskedZoneTouch.Raise(masked, true);
  // The short view must restart the timer as well as drop its tap. If it did not, the next report
  // would show 0.8 + 2.5 = 3.3 seconds instead of 2.5.
  clock.Pass(0.8);
  camera.OnFinishSwipe.Raise();
  EXPECT_TRUE(sent.Named("UIMetaView").empty());

  meta::InteractionObjectTouchInfo touch;
  touch.TouchObjects = {{&cup, nullptr}};
  touches.OnTouch.Raise(false, touch);
  zones.OnNotMaskedZoneTouch.Raise(masked, true);
  // With the slot touch and the unmasked touch before it, this makes twelve taps, two more than
  // the list may hold.
  for (int i = 0; i < 10; ++i) zones.OnMaskedZoneTouch.Raise(masked, true);
  triggers.OnStartPlayTrigger.Raise("Breakfast", seen);
  triggers.OnStartPlayTrigger.Raise("Offstage", hidden);
  triggers.OnStartPlayTrigger.Raise("Removed", gone);
  clock.Pass(2.5);
  camera.OnFinishSwipe.Raise();
  // An empty view past a second still reports, with empty lists.
  clock.Pass(1.5);
  camera.OnFinishSwipe.Raise();

  const auto views = sent.Named("UIMetaView");
  ASSERT_EQ(views.size(), 2u);
  const auto& view = views[0];
  EXPECT_EQ(view.at("CoordinateX"), AnalyticsValue(1.5));
  EXPECT_EQ(view.at("CoordinateY"), AnalyticsValue(10.0));
  EXPECT_EQ(view.at("CoordinateZ"), AnalyticsValue(-4.25));
  EXPECT_EQ(view.at("Timer"), AnalyticsValue(2.5));
  // Object touches and both kinds of zone touches go into one list in the order they happened.
  // Zone taps read the same whether masked or not, so after the slot's entry the nine that fit are
  // identical.
  contracts::AnalyticsList taps{"LongTap Sink", "ShortType Terrace"};
  for (int i = 0; i < 8; ++i) taps.push_back("ShortType Terrace");
  EXPECT_EQ(view.at("Taps"), AnalyticsValue(taps)) << "12 taps: the first 10";
  EXPECT_EQ(view.at("Triggers"), AnalyticsValue(contracts::AnalyticsList{"Breakfast"}));
  EXPECT_EQ(view.at("Life"), Int(3));
  for (const char* key : {"Attempt", "Level_id", "LevelName", "InfiniteLifes"}) EXPECT_TRUE(view.count(key)) << key;
  EXPECT_EQ(views[1].at("Taps"), AnalyticsValue(contracts::AnalyticsList{}));
  EXPECT_EQ(views[1].at("Triggers"), AnalyticsValue(contracts::AnalyticsList{}));
  EXPECT_EQ(views[1].at("Timer"), AnalyticsValue(1.5));

  tracker.Dispose();
  // Five seconds is well past the one-second limit, so the silence that follows comes from Dispose
  // and not from a view that was too short.
  clock.Pass(5);
  camera.OnFinishSwipe.Raise();
  EXPECT_EQ(sent.Named("UIMetaView").size(), 2u) << "nothing after Dispose";
}

}  // namespace
