/*
 * Turns player actions in the home scene, and the settings toggles of the level scene, into named
 * analytics events. A tracker either subscribes to its sources in its constructor or is called as
 * a listener. It then fills a parameter map, in most cases adds the shared progress keys, and
 * hands the result to the mediator under a fixed event name. Reports go out at once, except in the
 * view tracker, which gathers taps and triggers until a camera swipe ends. Handlers capture their
 * tracker or the mediator, so both must stay alive and in place until Dispose drops the
 * subscriptions.
 */
#include "services/analytics/home_trackers.h"

#include <algorithm>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "board/ports/settings_window.h"
#include "economy/currencies/currency.h"
#include "economy/daily/daily_rewards.h"
#include "economy/rewards/rewards.h"
#include "engine/world/colliders.h"
#include "meta/buildings/building_id.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/presentation/character_move_view.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/flow/presentation/settings_window.h"
#include "meta/interaction/object_interaction.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_services.h"
#include "meta/triggers/trigger_scenes.h"
#include "services/analytics/scene_trackers.h"
#include "services/localization/language_select.h"
#include "storage/player_records.h"

namespace services {

namespace {

// Null means the window is not reported, and callers test for it. The returned words are report
// values kept apart from the enumerator names: Journal is sent as "TaskLog" and Health as "Life".
const char* TrackedWindowName(ui::EWindowType window) {
  switch (window) {
    case ui::EWindowType::Settings: return "Settings";
    case ui::EWindowType::Journal: return "TaskLog";
    case ui::EWindowType::PlayLevel: return "LevelStart";
    case ui::EWindowType::Health: return "Life";
    default: return nullptr;
  }
}

// Null drops the click without a report. As with the windows, the sent word can differ from the
// enumerator: Foodgram becomes "Collections" and Designs becomes "RoomEvent".
const char* JournalTabName(meta::EJournalWindowType tab) {
  switch (tab) {
    case meta::EJournalWindowType::Quests: return "Tasks";
    case meta::EJournalWindowType::Foodgram: return "Collections";
    case meta::EJournalWindowType::Mail: return "Mail";
    case meta::EJournalWindowType::Friends: return "Friends";
    case meta::EJournalWindowType::Designs: return "RoomEvent";
    default: return nullptr;
  }
}

// Both the touch reports and the tap list of the view report take their wording from here, so a
// change alters the two together.
const char* TouchTypeName(bool isQuickTouch) { return isQuickTouch ? "ShortType" : "LongTap"; }

// The first touched object inside a building slot ("Object", its slot's id) or a
// character ("Character", its object's name); nothing when none is.
bool FindTouchedThing(const meta::InteractionObjectTouchInfo& touchData, const char*& ui, std::string& name) {
  // The order of the touched objects decides, and within one object a building wins over a
  // character. A character parented under a building slot is therefore named as the building,
  // while a character in the first object beats a building in the second.
  for (const auto& [object, view] : touchData.TouchObjects) {
    // The walk starts at the object itself and climbs until there is no parent, so a touch on a
    // nested child still finds the slot above it. A null object simply skips both walks.
    for (const engine::GameObject* at = object; at; at = at->Parent()) {
      if (const auto* building = at->GetComponent<meta::BuildingView>()) {
        ui = "Object";
        name = meta::EBuildingIdName(building->BuildingType());
        return true;
      }
    }
    // Reached only when the whole parent chain holds no building. The name taken is that of the
    // ancestor with the move view, not of the child that was touched.
    for (const engine::GameObject* at = object; at; at = at->Parent())
      if (at->GetComponent<meta::CharacterMoveView>()) {
        ui = "Character";
        name = at->Name();
        return true;
      }
  }
  // Both outputs are left as the caller set them, so they may be read only after a true result.
  return false;
}

// At namespace scope the list's backing array lives as long as the list itself, so handlers can
// use it long after start-up.
constexpr std::initializer_list<contracts::ELiveEventKeys> kHomeInterfaceKeys = {
    contracts::ELiveEventKeys::Attempt, contracts::ELiveEventKeys::StoryLevel, contracts::ELiveEventKeys::LevelName};

}  // namespace

void WriteInterfaceKeys(contracts::ICommonAnalyticsHelper& common, economy::ICurrencyStorage& currencies,
                        contracts::AnalyticsParameters& data) {
  data["Life"] = static_cast<std::int64_t>(currencies.GetCurrency(economy::ECurrencyType::Life));
  // The empty braces mean that no event helpers take part. The quest and reward reports pass
  // theirs in the same place.
  contracts::WriteLiveEventKeys(common, {}, data, kHomeInterfaceKeys);
  common.WriteInifiniteLifesTime(data);
}

// The two tests are independent. Going from the settings to the journal sends "TaskLog" with
// "Open", then "Settings" with "Close"; with an untracked window on one side only the other half
// is sent, and with two untracked windows nothing is.
void MetaUIWindowTracker::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (const char* name = TrackedWindowName(newWindow)) SendReport(name, "Open");
  if (const char* name = TrackedWindowName(oldWindow)) SendReport(name, "Close");
}

void MetaUIWindowTracker::SendReport(const char* window, const char* action) {
  contracts::AnalyticsParameters data;
  // The explicit std::string gives the map its own copy of the text. It also keeps the value from
  // being taken as a bool, to which a bare char pointer converts implicitly.
  data["UI"] = std::string(window);
  data["Action"] = std::string(action);
  WriteInterfaceKeys(_common, _currencies, data);
  _mediator.ReportEvent("UIWindow", data);
}

MetaUIClickTracker::MetaUIClickTracker(contracts::ICommonAnalyticsHelper& common,
                                       contracts::IAnalyticsMediator& mediator, economy::ICurrencyStorage& currencies,
                                       meta::IJournalWindow& journal, meta::IPlayLevelWindow& playLevel)
    : _common(common), _mediator(mediator), _currencies(currencies) {
  // The handlers capture this, so the tracker must not be moved or copied while they are
  // subscribed.
  _subscriptions += playLevel.OnClickPlayButton.Subscribe([this] { LevelStartEvent(); });
  _subscriptions += journal.OnNavigationClick.Subscribe([this](meta::EJournalWindowType tab) {
    // The tab goes out as the button and "TaskLog" as its window, the same word the window tracker
    // uses for the journal. A click on the mail tab gives IdButton "Mail" and UI "TaskLog".
    if (const char* name = JournalTabName(tab)) SendReport(name, "TaskLog");
  });
}

void MetaUIClickTracker::SendReport(const char* idButton, const char* ui) {
  contracts::AnalyticsParameters data;
  data["IdButton"] = std::string(idButton);
  data["UI"] = std::string(ui);
  WriteInterfaceKeys(_common, _currencies, data);
  _mediator.ReportEvent("UIClick", data);
}

MetaUIMetaClickTracker::MetaUIMetaClickTracker(contracts::ICommonAnalyticsHelper& common,
                                               contracts::IAnalyticsMediator& mediator,
                                               meta::IMaskedZoneInputController& maskedZones,
                                               meta::IObjectTouchController& objectTouch)
    : _common(common), _mediator(mediator) {
  _subscriptions +=
      maskedZones.OnMaskedZoneTouch.Subscribe([this](const std::vector<engine::RayHit>& hits, bool isQuickTouch) {
        // One report per hit, so a touch whose ray meets three colliders sends three events. An
        // object touch, by contrast, sends at most one.
        for (const auto& hit : hits) SendReport("MetaClose", hit.Object().Name(), isQuickTouch);
      });
  _subscriptions +=
      maskedZones.OnNotMaskedZoneTouch.Subscribe([this](const std::vector<engine::RayHit>& hits, bool isQuickTouch) {
        for (const auto& hit : hits) SendReport("MetaOpen", hit.Object().Name(), isQuickTouch);
      });
  _subscriptions +=
      objectTouch.OnTouch.Subscribe([this](bool isQuickTouch, const meta::InteractionObjectTouchInfo& touchData) {
        const char* ui = nullptr;
        std::string name;
        // A touch that finds neither a building nor a character is dropped here, which also keeps
        // the null ui from reaching SendReport.
        if (FindTouchedThing(touchData, ui, name)) SendReport(ui, name, isQuickTouch);
      });
}

void MetaUIMetaClickTracker::SendReport(const char* ui, const std::string& idButton, bool isQuickTouch) {
  contracts::AnalyticsParameters data;
  data["UI"] = std::string(ui);
  data["idButton"] = idButton;
  data["Type"] = std::string(TouchTypeName(isQuickTouch));
  // Writes the progress keys directly instead of through WriteInterfaceKeys, so this event carries
  // no "Life" or infinite lives value and the tracker needs no currency storage.
  contracts::WriteLiveEventKeys(_common, {}, data, kHomeInterfaceKeys);
  _mediator.ReportEvent("UIMetaClick", data);
}

// The subscription bag is the last member declared, so it is destroyed first, before the lists its
// handlers append to.
MetaUIViewTracker::MetaUIViewTracker(contracts::ICommonAnalyticsHelper& common, contracts::IAnalyticsMediator& mediator,
                                     economy::ICurrencyStorage& currencies,
                                     meta::IMaskedZoneInputController& maskedZones,
                                     meta::IObjectTouchController& objectTouch,
                                     meta::ITriggerSceneController& triggerScenes, app::IDateTimeProvider& dateTime,
                                     meta::IMetaCameraController& camera)
    : _common(common),
      _mediator(mediator),
      _currencies(currencies),
      _dateTime(dateTime),
      _camera(camera),
      _startSwipeTime(dateTime.GetCurrentTime()) {
  // Shared by both zone events, so the tap list does not tell masked zones from open ones. It
  // captures only this and nothing local to the constructor.
  const auto addHits = [this](const std::vector<engine::RayHit>& hits, bool isQuickTouch) {
    for (const auto& hit : hits) AddTapItem(hit.Object().Name(), isQuickTouch);
  };
  _subscriptions += maskedZones.OnMaskedZoneTouch.Subscribe(addHits);
  _subscriptions += maskedZones.OnNotMaskedZoneTouch.Subscribe(addHits);
  _subscriptions +=
      objectTouch.OnTouch.Subscribe([this](bool isQuickTouch, const meta::InteractionObjectTouchInfo& touchData) {
        const char* ui = nullptr;
        std::string name;
        if (FindTouchedThing(touchData, ui, name)) AddTapItem(name, isQuickTouch);
      });
  _subscriptions += triggerScenes.OnStartPlayTrigger.Subscribe(
      [this](const std::string& nameTrigger, contracts::ICharacter& character) {
        // The check is made once, as the trigger starts: a character who walks into view later
        // does not add it. Visibility is asked only when the character has a move view.
        if (character.CharacterMoveView() && character.IsVisibleOnCamera()) _triggers.push_back(nameTrigger);
      });
  _subscriptions += camera.OnFinishSwipe.Subscribe([this] { OnFinishSwipeCamera(); });
}

void MetaUIViewTracker::AddTapItem(const std::string& name, bool isQuickTouch) {
  // The list is not capped while it grows. The cut happens when the report is built and keeps the
  // earliest taps.
  _taps.push_back(std::string(TouchTypeName(isQuickTouch)) + " " + name);
}

void MetaUIViewTracker::OnFinishSwipeCamera() {
  // Read once and used both as the end of this view and the start of the next, so consecutive
  // views leave no gap and do not overlap.
  const engine::DateTime now = _dateTime.GetCurrentTime();
  const double seconds = (now - _startSwipeTime).TotalSeconds();
  // The comparison is strict: a view of exactly 1.0 second is not reported.
  if (seconds > kMinViewSeconds) {
    const auto firstEntries = [](const contracts::AnalyticsList& list) {
      // The minimum keeps the end iterator inside a short list: 4 entries give 4, and 14 give the
      // first 10. The source list itself is not changed.
      return contracts::AnalyticsList(
          list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), kMaxListEntries)));
    };
    const engine::Vec3 position = _camera.Position();
    contracts::AnalyticsParameters data;
    data["CoordinateX"] = static_cast<double>(position.x);
    data["CoordinateY"] = static_cast<double>(position.y);
    data["CoordinateZ"] = static_cast<double>(position.z);
    data["Timer"] = seconds;
    data["Taps"] = firstEntries(_taps);
    data["Triggers"] = firstEntries(_triggers);
    WriteInterfaceKeys(_common, _currencies, data);
    _mediator.ReportEvent("UIMetaView", data);
  }
  // The reset runs for short views too, so their taps do not leak into the next report. With
  // swipes ending at 10.0, 10.6 and 13.0 seconds, the 0.6 second view is dropped with its taps,
  // and the 2.4 second view is sent with only its own.
  _triggers.clear();
  _taps.clear();
  _startSwipeTime = now;
}

MetaStartLoadLvlCoreTracker::MetaStartLoadLvlCoreTracker(contracts::IAnalyticsMediator& mediator,
                                                         contracts::ICommonAnalyticsHelper& common,
                                                         storage::IPlayerProgressStorage& progress,
                                                         app::IContextSwitcherController& contextSwitcher)
    : _mediator(mediator), _common(common), _progress(progress), _contextSwitcher(contextSwitcher) {
  _beforeSwitch = contextSwitcher.OnBeforeSwitch.Subscribe([this] { OnStartSceneSwitched(); });
}

void MetaStartLoadLvlCoreTracker::OnStartSceneSwitched() {
  // This relies on running before the switch, while the current scene is still the home and the
  // next one is already known. All three conditions must hold. No flag marks the event as sent, so
  // leaving home for level 1 again reports again.
  if (_contextSwitcher.CurrentScene() != app::ESceneType::MetaStory ||
      _contextSwitcher.NextScene() != app::ESceneType::CoreStory || _progress.Level() != 1)
    return;
  contracts::AnalyticsParameters data;
  contracts::WriteLiveEventKeys(_common, {}, data,
                                {contracts::ELiveEventKeys::StoryLevel, contracts::ELiveEventKeys::LevelName});
  _mediator.ReportEvent("StartLoad1LvlCore", data);
}

// Shared by both settings trackers so their events have the same shape and differ in
// "CurrentWindow". Music turned off in a level gives Type "Music", Action "Disable" and
// CurrentWindow "Core".
void SendSettingsReport(contracts::IAnalyticsMediator& mediator, const char* type, bool isEnabled,
                        const char* currentWindow) {
  mediator.ReportEvent("Settings", {{"Type", std::string(type)},
                                    {"Action", std::string(isEnabled ? "Enable" : "Disable")},
                                    {"CurrentWindow", std::string(currentWindow)}});
}

MetaSettingsTracker::MetaSettingsTracker(meta::ISettingsWindow& settingsWindow, contracts::IAnalyticsMediator& mediator)
    : _mediator(mediator) {
  // Each toggle passes its new state, which becomes "Enable" or "Disable". The notification toggle
  // is sent under the type "Push".
  _subscriptions += settingsWindow.OnToggleSounds.Subscribe([this](bool on) { SendAnalytics("Sounds", on); });
  _subscriptions += settingsWindow.OnToggleMusic.Subscribe([this](bool on) { SendAnalytics("Music", on); });
  _subscriptions += settingsWindow.OnToggleNotification.Subscribe([this](bool on) { SendAnalytics("Push", on); });
}

CoreSettingsTracker::CoreSettingsTracker(board::ISettingsWindow& settingsWindow,
                                         contracts::IAnalyticsMediator& mediator)
    : _mediator(mediator) {
  _subscriptions += settingsWindow.OnToggleMusic.Subscribe([this](bool on) { SendAnalytics("Music", on); });
  _subscriptions += settingsWindow.OnToggleSounds.Subscribe([this](bool on) { SendAnalytics("Sounds", on); });
}

MetaLanguageSettingsTracker::MetaLanguageSettingsTracker(ILanguageSelectWindow& languageWindow,
                                                         contracts::IAnalyticsMediator& mediator) {
  // Captures the mediator itself rather than this, because the tracker stores nothing but the
  // subscription. The mediator must therefore outlive that subscription.
  _languageChanged = languageWindow.OnLanguageChanged.Subscribe([&mediator](const std::string& language) {
    mediator.ReportEvent("LanguageSettings", {{"Type", language}, {"CurrentWindow", std::string("Settings")}});
  });
}

void MetaMinimizeTracker::OnApplicationFocus(bool focusStatus) {
  // Regaining focus is ignored, so one trip away from the game and back gives one report.
  if (focusStatus) return;
  contracts::AnalyticsParameters data;
  contracts::WriteLiveEventKeys(_common, {}, data,
                                {contracts::ELiveEventKeys::StoryLevel, contracts::ELiveEventKeys::LevelName});
  // The chain event's run: the one whose scenes include the chain's home.
  for (auto* run : _chainRuns)
    if (run && run->IsEventScene(app::ESceneType::MetaChain)) run->TryWriteChainRun(data);
  // Sent whether or not a chain run added its keys. Null entries in the list are skipped, and
  // every matching run writes into this same map.
  _mediator.ReportEvent("MetaMinimize", data);
}

MetaQuestTracker::MetaQuestTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                   meta::IQuestController& quests,
                                   meta::ITemporaryBuildingStateStorage& temporaryBuildings,
                                   meta::IBuildingsStateStorage& buildings, economy::ICurrencyStorage& currencies,
                                   std::vector<contracts::IEventProgressAnalyticsHelper*> events)
    : _mediator(mediator), _common(common), _buildings(buildings), _currencies(currencies), _events(std::move(events)) {
  // A finished quest sends one event per changed building, numbered from 1. Quest 12 with three
  // changed buildings gives PartQuest 1, 2 and 3, all with questId 12. The temporary storage is
  // captured by reference and must outlive the subscription.
  _subscriptions += quests.OnFinishQuest.Subscribe([this, &temporaryBuildings](meta::IQuest& quest) {
    // Copied: a report's listeners must not see the overlay change under the loop.
    const std::vector<meta::BuildingStateData> changed = temporaryBuildings.Buildings();
    // A quest that changed no building still counts as finished: it sends a single part 1, and the
    // null building leaves the design keys out.
    if (changed.empty()) {
      SendReport(quest.Number(), 1, nullptr, "Done");
      return;
    }
    std::int32_t part = 1;
    for (const auto& building : changed) SendReport(quest.Number(), part++, &building, "Done");
  });
  _subscriptions += buildings.OnBuildingVariantConfirm.Subscribe([this](const meta::ChangedBuildingModel& model) {
    const auto* data = _buildings.GetBuildingData(model.BuildingType);
    // A confirmation is reported only when the building has stored data and its design choice has
    // been made.
    if (!data || !data->ChoiceMade) return;
    // Copied because SendReport takes a pointer and the original record belongs to the storage,
    // which may change while the report is handled.
    const meta::BuildingStateData building = *data;
    SendReport(building.QuestNumber, 1, &building, "Change");
  });
}

void MetaQuestTracker::SendReport(std::int32_t questNumber, std::int32_t partQuest,
                                  const meta::BuildingStateData* buildingData, const char* action) {
  contracts::AnalyticsParameters data;
  data["Action"] = std::string(action);
  data["questId"] = static_cast<std::int64_t>(questNumber);
  data["PartQuest"] = static_cast<std::int64_t>(partQuest);
  // The three design keys are absent, not blank, when there is no building.
  if (buildingData) {
    data["TypeObject"] = std::string(meta::EBuildingIdName(buildingData->Type));
    data["DesignType"] = static_cast<std::int64_t>(buildingData->Variant);
    data["DesignChoice"] = buildingData->ChoiceMade;
  }
  // The star balance is read for each report at the moment it is built, so it is the balance after
  // whatever the quest has already spent or granted by then.
  data["Star"] = static_cast<std::int64_t>(_currencies.GetCurrency(economy::ECurrencyType::Star));
  using QuestKeys = contracts::ELiveEventKeys;
  // Unlike the interface reports, this one passes the event helpers, which the event-related keys
  // in the list need.
  contracts::WriteLiveEventKeys(_common, _events, data,
                                {QuestKeys::StoryLevel, QuestKeys::LevelName, QuestKeys::Cohort, QuestKeys::Attempt,
                                 QuestKeys::StoryProgress, QuestKeys::Competition, QuestKeys::WinStreak,
                                 QuestKeys::DuckChainName, QuestKeys::SandboxChainName, QuestKeys::BattlePass});
  _mediator.ReportEvent("quest", data);
}

MetaRewardTracker::MetaRewardTracker(contracts::IAnalyticsMediator& mediator, contracts::ICommonAnalyticsHelper& common,
                                     economy::IDailyRewardWindow& dailyRewardWindow,
                                     economy::IRewardWindow& rewardWindow,
                                     economy::IDailyRewardController& dailyRewardController,
                                     std::vector<IRewardObtainAnalyticsSource*> otherWindows,
                                     contracts::EventProgressHelpers events)
    : _mediator(mediator), _common(common), _dailyRewardController(dailyRewardController), _events(std::move(events)) {
  // Rewards from three kinds of source all end in OnGetReward, so its filter and keys apply alike.
  // Null windows in the list are skipped.
  for (auto* window : otherWindows)
    if (window)
      _subscriptions +=
          window->OnObtainReward.Subscribe([this](const economy::RewardInfo& reward) { OnGetReward(reward); });
  _subscriptions +=
      dailyRewardWindow.OnObtainRewards.Subscribe([this](const economy::RewardInfo& reward) { OnGetReward(reward); });
  _subscriptions += rewardWindow.OnObtainReward.Subscribe([this](economy::RewardInfoPtr reward) {
    // This event hands over a pointer that may be null, while the other sources pass a reference.
    if (reward) OnGetReward(*reward);
  });
}

void MetaRewardTracker::OnGetReward(const economy::RewardInfo& rewardInfo) {
  // A reward without a reason is still reported, with an empty text under "Reason".
  const std::string reason = rewardInfo.Reason().value_or(std::string());
  // The chest event reports its own rewards.
  if (reason == "SandboxEvent") return;
  contracts::AnalyticsParameters data;
  data["Reason"] = reason;
  // The item list may be missing, in which case only the reason and shared keys are sent.
  // Otherwise each item adds a key named after its currency, so the set of keys varies from reward
  // to reward.
  if (const auto* items = rewardInfo.Items())
    for (const auto& item : *items)
      data[std::string(economy::CurrencyName(item.Type()))] = static_cast<std::int64_t>(item.IntField());
  // The key exists only for the first daily reward, where it tells a streak that was broken from
  // one that is starting without an interruption.
  if (reason == "DailyD1") data["ResetStreak"] = _dailyRewardController.DailyRewardInterruptedRecently();
  using RewardKeys = contracts::ELiveEventKeys;
  contracts::WriteLiveEventKeys(_common, _events, data,
                                {RewardKeys::Attempt, RewardKeys::StoryLevel, RewardKeys::LevelName, RewardKeys::Cohort,
                                 RewardKeys::StoryProgress, RewardKeys::Competition, RewardKeys::WinStreak,
                                 RewardKeys::DuckChainName, RewardKeys::SandboxChainName});
  _mediator.ReportEvent("Reward", data);
}

}  // namespace services
