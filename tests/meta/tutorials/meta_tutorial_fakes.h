/*
 * Replaces the interfaces the tutorials talk to with plain public fields. A test fills the input
 * fields, such as balances or enabled types, lets a tutorial run, then reads what was recorded:
 * arrows, outline, text, selected slots, reports. Signals travel back to the tutorials through the
 * events the interfaces carry and through SwitchWindow, which notifies a list of listeners.
 * Methods whose effect the tests do not observe have empty bodies or fixed answers.
 */
#pragma once
// Doubles of the home-scene tutorials' neighbours: configuration text, analytics, the
// window stack, the overlay, the text box, the journal's services, balances and the
// play-level window's boosters.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "config/text_config_database.h"
#include "contracts/analytics/analytics.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "meta/quests/journal_services.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_controller.h"

namespace meta::testing {

using MetaTutorialConfigTexts = config::testing::TextConfigDatabase;

// Holds copies of the name and the parameters, so a caller that reuses its parameter map after
// reporting leaves earlier entries unchanged.
struct MetaTutorialReport {
  std::string name;
  contracts::AnalyticsParameters parameters;
};

// Records every event; the common parameters are a fixed level 7 named "QZ_7".
class MetaTutorialAnalytics : public contracts::IAnalyticsMediator, public contracts::ICommonAnalyticsHelper {
 public:
  void ReportEvent(const std::string& name, const contracts::AnalyticsParameters& parameters) override {
    reports.push_back({name, parameters});
  }
  // The explicit std::int64_t here and std::string below fix which type the value is stored as; a
  // reader that uses std::get, as Actions does, has to name exactly that type.
  void WriteCurrentStoryLevel(contracts::AnalyticsParameters& data) override { data["Level_id"] = std::int64_t{7}; }
  void WriteCurrentStoryLevelName(contracts::AnalyticsParameters& data) override {
    data["LevelName"] = std::string("QZ_7");
  }
  void WritePlayerCohort(contracts::AnalyticsParameters&) override {}
  // "Action" of every report, in order.
  std::vector<std::string> Actions() const {
    std::vector<std::string> actions;
    // Strict on purpose of order and content: at() throws when a report has no "Action" and
    // std::get throws when it is not a string, so such a report stops the test instead of being
    // left out of the list.
    for (const auto& report : reports) actions.push_back(std::get<std::string>(report.parameters.at("Action")));
    return actions;
  }
  std::vector<MetaTutorialReport> reports;
};

class MetaTutorialConfig : public IHardTutorialConfigProvider {
 public:
  int GetAutoJournalMaxLevel() const override { return autoJournalMaxLevel; }
  bool CheckTutorialEnabled(contracts::EHardTutorialType type) const override {
    // The count test comes first because at() throws for a missing key. A type without an entry
    // therefore counts as switched off, and clearing the map switches off everything.
    return enabled.count(type) != 0 && enabled.at(type);
  }
  const std::string& StartCutsceneId() const override { return startCutscene; }
  bool IsStarsWindowEnabled() const override { return starsWindow; }
  int StartHardTutorJournalAfterCompleteLevels() const override { return journalFromLevel; }
  int SoftTutorialStartDelaySec() const override { return delaySeconds; }

  // Sets the entries of the listed types to true and touches nothing else: the delay, the level
  // limits and the cutscene keep their values, so a test that needs a delay sets delaySeconds
  // itself.
  void EnableAll() {
    for (auto type : {contracts::EHardTutorialType::Journal, contracts::EHardTutorialType::BuildingWindow,
                      contracts::EHardTutorialType::PlayLevelPreboost, contracts::EHardTutorialType::AutoOpenJournal,
                      contracts::EHardTutorialType::PlayLevelInfinitePreboost,
                      contracts::EHardTutorialType::SoftJournal, contracts::EHardTutorialType::SoftPlayLevel})
      enabled[type] = true;
  }
  std::map<contracts::EHardTutorialType, bool> enabled;
  int autoJournalMaxLevel = 0;
  std::string startCutscene;
  bool starsWindow = false;
  int journalFromLevel = 0;
  int delaySeconds = 0;
};

// Balances with change events. A test that writes to balances directly changes the amount
// silently; going through AddCurrency also tells the listeners, which is how a spent star can
// start a tutorial.
class MetaTutorialCurrencies : public economy::ICurrencyStorage {
 public:
  // operator[] inserts a zero for a type not seen before, so an unset currency reads as 0.
  std::int32_t GetCurrency(economy::ECurrencyType type) override { return balances[type]; }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override {
    // A zero change raises no event, so listeners are not called for a balance that stayed the
    // same.
    if (value == 0) return;
    const std::int32_t old = balances[type];
    // Stored before the event, so a listener that asks GetCurrency during the call already gets
    // the new amount. With a balance of 1 and a value of -1, 0 is stored and the event carries 1
    // and 0.
    balances[type] = old + value;
    OnChange.Raise(type, old, old + value);
  }
  std::map<economy::ECurrencyType, std::int32_t> balances;
};

// The current window and the windows asked for; the tests raise the switches.
class MetaTutorialWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  // Both ways of opening append to the same list and leave current as it is; a request becomes the
  // current window when the test calls SwitchWindow.
  void OpenEnqueue(ui::EWindowType type) override { opened.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  void BackOnce() override {}
  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
};

// Calls the listeners in their binding order, as the window stack's mediator does.
inline void SwitchWindow(MetaTutorialWindows& windows, const std::vector<ui::IAfterWindowSwitchListener*>& listeners,
                         ui::EWindowType newWindow) {
  const ui::EWindowType oldWindow = windows.current;
  // Updated before the listeners run, so one that asks Current() during the callback agrees with
  // the newWindow argument. The old window has to be read before this line.
  windows.current = newWindow;
  for (ui::IAfterWindowSwitchListener* listener : listeners) listener->OnAfterWindowSwitch(newWindow, oldWindow);
}

struct MetaTutorialArrow {
  engine::Vec3 position;
  EArrowDirection direction = EArrowDirection::Up;
  float offset = 0.0f;
  bool visible = true;
};

// The overlay as state: the outline, the arrows, the blocker.
class MetaTutorialOverlay : public IHardTutorialUIController {
 public:
  // Counts placed arrows whether visible or not: an arrow hidden through SetArrowVisible is still
  // active until RemoveAllArrows.
  bool IsArrowActive() const override { return !arrows.empty(); }
  bool IsOutlineActivated() const override { return outline.has_value(); }
  void ShowOutline(engine::Vec3 position, engine::Vec2 size) override { outline = std::pair{position, size}; }
  void HideOutline() override { outline.reset(); }
  void PlaceArrow(engine::Vec3 position, EArrowDirection direction, float offset) override {
    // Appends without replacing, so a tutorial that forgets to remove its earlier arrow shows up
    // as a count above 1. A new arrow starts visible even if the others were hidden before.
    arrows.push_back({position, direction, offset, true});
  }
  void RemoveAllArrows() override { arrows.clear(); }
  void SetInvisibleBlockerEnabled(bool enabled) override { blocker = enabled; }
  // Changes the arrows present at the time of the call and keeps them in the list, so their
  // position and direction can still be checked.
  void SetArrowVisible(bool visible) override {
    for (auto& arrow : arrows) arrow.visible = visible;
  }
  // Position first, size second. A second ShowOutline overwrites the first, and empty means no
  // frame.
  std::optional<std::pair<engine::Vec3, engine::Vec2>> outline;
  std::vector<MetaTutorialArrow> arrows;
  bool blocker = false;
};

class MetaTutorialText : public board::IHardTutorialText {
 public:
  void Show(const std::string&, engine::Vec2, bool) override {}
  // The one overload that is recorded. It keeps the latest type and step until Hide, while the
  // free-text overloads leave shown untouched.
  void Show(contracts::EHardTutorialType type, int step) override { shown = std::pair{type, step}; }
  void Hide() override { shown.reset(); }
  void ShowCoreTutorial(const std::string&, int) override {}
  std::optional<std::pair<contracts::EHardTutorialType, int>> shown;
};

class MetaTutorialQuestPanel : public IQuestPanel {
 public:
  engine::Vec3 Position() const override { return position; }
  engine::Vec3 position{-300.0f, -700.0f, 0.0f};
};

class MetaTutorialJournalItem : public IJournalItem {
 public:
  engine::Vec3 ButtonPosition() const override { return position; }
  void Activate() override { ++activated; }
  bool IsNewQuest() const override { return false; }
  bool IsCompliteQuest() const override { return false; }
  bool IsShow() const override { return true; }
  EQuestItemType QuestItemType() const override { return EQuestItemType::Quest; }
  void SetModel(const IQuestItemDataModel&) override {}
  void SetEnable(bool) override {}
  void Unsubscribe() override {}
  void SetParent(engine::GameObject*, std::int32_t) override {}
  void Show() override {}
  void Hide() override {}
  void PlayCompliteAnimation() override {}
  void PlayNewQuestAnimation() override {}
  engine::Vec3 position{200.0f, 400.0f, 0.0f};
  int activated = 0;
};

class MetaTutorialQuestList : public IQuestListController {
 public:
  // Points at the list's own item, which stays valid as long as the list does; with empty set, the
  // caller gets null and has no quest to point at.
  IJournalItem* GetFirstOrDefault() override { return empty ? nullptr : &item; }
  void Add(IJournalItem&, std::int32_t, bool) override {}
  bool IsAvailableToAdd() const override { return true; }
  void Clear() override {}
  void SetParent(engine::GameObject*) override {}
  void SetEnable(bool) override {}
  void Hide() override {}
  MetaTutorialJournalItem item;
  bool empty = false;
};

class MetaTutorialJournalWindow : public IJournalWindow {};

class MetaTutorialPreboosts : public board::IPlayLevelWindowPreboostController {
 public:
  void SetupLevelStartContext() override {}
  void SelectPreboost(std::int32_t index) override { selected.push_back(index); }
  engine::Vec2 GetPreboostPosition(std::int32_t index) override {
    // Spreads the slots along x so that a frame's x tells which slot it surrounds: index 0 gives
    // -300, 1 gives 0 and 2 gives 300, with y at -200 throughout.
    return {static_cast<float>(index) * 300.0f - 300.0f, -200.0f};
  }
  std::vector<std::int32_t> selected;
};

class MetaTutorialInfiniteBoosters : public economy::IInfiniteBoosterTimeProvider {
 public:
  bool IsAnyInfinite(std::map<economy::ECurrencyType, engine::TimeSpan>& infinitesNow) override {
    // Cleared first so that entries the caller passed in do not survive as running boosters.
    infinitesNow.clear();
    // The result is a map sorted by type, so the order in which a test lists the running boosters
    // is lost here. The times are default values; what counts is which keys are present.
    for (auto type : running) infinitesNow[type] = engine::TimeSpan{};
    return !running.empty();
  }
  bool TryGetInfinityFormattedTime(economy::ECurrencyType type, std::string& time) override {
    // Written before the search, so the text is filled in even when the answer is false; the
    // return value tells whether the type runs.
    time = "1h";
    for (auto r : running)
      if (r == type) return true;
    return false;
  }
  std::vector<economy::ECurrencyType> running;
};

class MetaTutorialUnlocks : public economy::ICurrencyUnlockMediator {
 public:
  // Looks at whether the key exists and does not read the mapped value; a type without an entry is
  // unlocked.
  bool CheckUnlocked(economy::ECurrencyType type) override { return locked.count(type) == 0; }
  std::int32_t GetRequiredLevel(economy::ECurrencyType) override { return 0; }
  std::map<economy::ECurrencyType, bool> locked;
};

// Activate announces the switch; the home scene is current.
struct MetaTutorialScenes : ui::test::FakeSceneSwitcher {
  // Set in the constructor so that a later Activate starts out from the home scene.
  MetaTutorialScenes() { current = app::ESceneType::MetaStory; }
};

}  // namespace meta::testing
