#pragma once
// What the player does in the home scene's interface and story: key windows opened and
// closed ("UIWindow"), the Play and journal tab buttons ("UIClick"), each start of the
// first level ("StartLoad1LvlCore"), the settings toggles ("Settings"), a language chosen
// ("LanguageSettings"), the game losing focus ("MetaMinimize"), finished quests and
// confirmed designs ("quest") and rewards taken ("Reward"). The level scene's settings
// toggles report "Settings" too.

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
}  // namespace app
namespace board {
class ISettingsWindow;
}
namespace economy {
class ICurrencyStorage;
class IDailyRewardController;
class IDailyRewardWindow;
class IRewardWindow;
class RewardInfo;
}  // namespace economy
namespace meta {
class IBuildingsStateStorage;
class IMaskedZoneInputController;
class IMetaCameraController;
class IObjectTouchController;
class ITriggerSceneController;
struct InteractionObjectTouchInfo;
class IJournalWindow;
class IPlayLevelWindow;
class IQuestController;
class ISettingsWindow;
class ITemporaryBuildingStateStorage;
struct BuildingStateData;
}  // namespace meta
namespace storage {
class IPlayerProgressStorage;
}

namespace services {

class IChainRunAnalyticsKeys;

class ILanguageSelectWindow;

// The shared keys of the interface reports: "Life", then "Attempt", "Level_id",
// "LevelName" and "InfiniteLifes".
void WriteInterfaceKeys(contracts::ICommonAnalyticsHelper& common, economy::ICurrencyStorage& currencies,
                        contracts::AnalyticsParameters& data);

class MetaUIWindowTracker : public ui::IBeforeWindowSwitchListener {
 public:
  MetaUIWindowTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
                      economy::ICurrencyStorage& currencies)
      : _common(common), _mediator(mediator), _currencies(currencies) {}
  // "Open" of the new window first, then "Close" of the old, each only for the settings,
  // journal, play-level and lives windows.
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  void SendReport(const char* window, const char* action);

  contracts::ICommonAnalyticsHelper& _common;
  contracts::IAnalyticsMediator& _mediator;
  economy::ICurrencyStorage& _currencies;
};

class MetaUIClickTracker : public engine::IDisposable {
 public:
  MetaUIClickTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
                     economy::ICurrencyStorage& currencies, meta::IJournalWindow& journal,
                     meta::IPlayLevelWindow& playLevel);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // The play button of the level-start window.
  void LevelStartEvent() { SendReport("Start", "LevelStart"); }
  void SendReport(const char* idButton, const char* ui);

  contracts::ICommonAnalyticsHelper& _common;
  contracts::IAnalyticsMediator& _mediator;
  economy::ICurrencyStorage& _currencies;
  engine::SubscriptionBag _subscriptions;
};

// "UIMetaClick" per touch of a masked zone ("MetaClose"), an analytics tap zone
// ("MetaOpen"), a building slot ("Object") or a character ("Character"). No installer binds
// it: the standard home scene does not send "UIMetaClick".
class MetaUIMetaClickTracker : public engine::IDisposable {
 public:
  MetaUIMetaClickTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
                         meta::IMaskedZoneInputController& maskedZones, meta::IObjectTouchController& objectTouch);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendReport(const char* ui, const std::string& idButton, bool isQuickTouch);

  contracts::ICommonAnalyticsHelper& _common;
  contracts::IAnalyticsMediator& _mediator;
  engine::SubscriptionBag _subscriptions;
};

// What the player did while the camera rested: "UIMetaView" when a swipe ends more than a
// second after the last one (or the tracker's start), with the camera's position, the
// seconds of the view, its taps named as "UIMetaClick" names them ("ShortType Counter")
// and the trigger scenes that started with their character on screen, each list cut to
// its first 10.
class MetaUIViewTracker : public engine::IDisposable {
 public:
  static constexpr double kMinViewSeconds = 1.0;
  static constexpr std::size_t kMaxListEntries = 10;

  MetaUIViewTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
                    economy::ICurrencyStorage& currencies, meta::IMaskedZoneInputController& maskedZones,
                    meta::IObjectTouchController& objectTouch, meta::ITriggerSceneController& triggerScenes,
                    app::IDateTimeProvider& dateTime, meta::IMetaCameraController& camera);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void AddTapItem(const std::string& name, bool isQuickTouch);
  void OnFinishSwipeCamera();

  contracts::ICommonAnalyticsHelper& _common;
  contracts::IAnalyticsMediator& _mediator;
  economy::ICurrencyStorage& _currencies;
  app::IDateTimeProvider& _dateTime;
  meta::IMetaCameraController& _camera;
  engine::DateTime _startSwipeTime;
  contracts::AnalyticsList _taps;
  contracts::AnalyticsList _triggers;
  engine::SubscriptionBag _subscriptions;
};

class MetaStartLoadLvlCoreTracker : public engine::IDisposable {
 public:
  MetaStartLoadLvlCoreTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                              storage::IPlayerProgressStorage& progress,
                              app::IContextSwitcherController& contextSwitcher);
  void Dispose() override { _beforeSwitch.Reset(); }

 private:
  // Reports the first story level's load from the home scene.
  void OnStartSceneSwitched();

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  storage::IPlayerProgressStorage& _progress;
  app::IContextSwitcherController& _contextSwitcher;
  engine::Subscription _beforeSwitch;
};

// "Settings" with "Type", "Action" ("Enable"/"Disable") and the window it came from.
void SendSettingsReport(contracts::IAnalyticsMediator& mediator, const char* type, bool isEnabled,
                        const char* currentWindow);

class MetaSettingsTracker : public engine::IDisposable {
 public:
  MetaSettingsTracker(meta::ISettingsWindow& settingsWindow, contracts::IAnalyticsMediator& mediator);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendAnalytics(const char* action, bool isEnabled) {
    SendSettingsReport(_mediator, action, isEnabled, "Settings");
  }

  contracts::IAnalyticsMediator& _mediator;
  engine::SubscriptionBag _subscriptions;
};

class CoreSettingsTracker : public engine::IDisposable {
 public:
  CoreSettingsTracker(board::ISettingsWindow& settingsWindow, contracts::IAnalyticsMediator& mediator);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendAnalytics(const char* action, bool isEnabled) { SendSettingsReport(_mediator, action, isEnabled, "Core"); }

  contracts::IAnalyticsMediator& _mediator;
  engine::SubscriptionBag _subscriptions;
};

class MetaLanguageSettingsTracker : public engine::IDisposable {
 public:
  MetaLanguageSettingsTracker(ILanguageSelectWindow& languageWindow, contracts::IAnalyticsMediator& mediator);
  void Dispose() override { _languageChanged.Reset(); }

 private:
  engine::Subscription _languageChanged;
};

// "MetaMinimize": the story level's keys, and the chain event's run and next level when one is known.
class MetaMinimizeTracker : public app::IApplicationFocusListener {
 public:
  // `chainRuns`: the chain event's run is named when one is known.
  MetaMinimizeTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                      std::vector<IChainRunAnalyticsKeys*> chainRuns = {})
      : _mediator(mediator), _common(common), _chainRuns(std::move(chainRuns)) {}
  void OnApplicationFocus(bool focusStatus) override;

 private:
  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  std::vector<IChainRunAnalyticsKeys*> _chainRuns;
};

class MetaQuestTracker : public engine::IDisposable {
 public:
  MetaQuestTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                   meta::IQuestController& quests, meta::ITemporaryBuildingStateStorage& temporaryBuildings,
                   meta::IBuildingsStateStorage& buildings, economy::ICurrencyStorage& currencies,
                   std::vector<contracts::IEventProgressAnalyticsHelper*> events);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void SendReport(std::int32_t questNumber, std::int32_t partQuest, const meta::BuildingStateData* buildingData,
                  const char* action);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  meta::IBuildingsStateStorage& _buildings;
  economy::ICurrencyStorage& _currencies;
  std::vector<contracts::IEventProgressAnalyticsHelper*> _events;
  engine::SubscriptionBag _subscriptions;
};

// A window beside the economy's reward windows whose taken rewards "Reward" reports (the
// room event's token exchange), raised once its reward is granted.
class IRewardObtainAnalyticsSource {
 public:
  virtual ~IRewardObtainAnalyticsSource() = default;
  engine::Event<const economy::RewardInfo&> OnObtainReward;
};

class MetaRewardTracker : public engine::IDisposable {
 public:
  MetaRewardTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                    economy::IDailyRewardWindow& dailyRewardWindow, economy::IRewardWindow& rewardWindow,
                    economy::IDailyRewardController& dailyRewardController,
                    std::vector<IRewardObtainAnalyticsSource*> otherWindows = {},
                    contracts::EventProgressHelpers events = {});
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnGetReward(const economy::RewardInfo& rewardInfo);

  contracts::IAnalyticsMediator& _mediator;
  contracts::ICommonAnalyticsHelper& _common;
  economy::IDailyRewardController& _dailyRewardController;
  contracts::EventProgressHelpers _events;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace services
