/*
 * Carries a missed-day reward from the check that it is due to the callback that lets the intro go
 * on. The check and the start pick the entry from the same cohort list and days away, and the
 * start stores the reward before anything is shown. The cutscene needs both the start and a
 * created character, in either order, and TryReward lets it through once. Where there is nothing
 * to play, control goes straight to Done; otherwise the finish of the awaited cutscene leads
 * there. The notification collector works apart from this and turns the same entries into messages
 * planned ahead.
 */
#include "meta/flow/missed_day_reward_controller.h"

#include <algorithm>
#include <utility>

#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/characters/characters.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/localization/localization.h"
#include "economy/reward_state/reward_memory.h"
#include "meta/flow/events_launch.h"
#include "storage/cohort_storage.h"
#include "storage/debug_console_storage.h"

namespace meta {

// With counts 3, 7 and 14: 2 days give nullptr, 3 to 6 the first entry, 7 to 13 the second, and 14
// or more the last. The loop stops at the first count above the days and steps back one, so a list
// out of order would give a wrong entry.
const MissDayRewardItemData* ChooseMissDayRewardItem(const std::vector<MissDayRewardItemData>& items,
                                                     std::int32_t days) {
  if (items.empty() || days < items.front().MissDayCount) return nullptr;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (days < items[i].MissDayCount) return &items[i - 1];
    if (days == items[i].MissDayCount) return &items[i];
  }
  return &items.back();
}

// ---- the cutscene ----

MissDayCutsceneController::MissDayCutsceneController(contracts::ICutscenesController* cutscenesController)
    : _cutscenesController(cutscenesController) {
  if (!_cutscenesController) return;
  // The cutscenes controller reports other cutscenes here too, so only the one held in _cutscene
  // is passed on. It is cleared before the raise, which lets a handler start the next cutscene
  // without losing it.
  _finish = _cutscenesController->OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& cutscene) {
    if (!cutscene || cutscene != _cutscene) return;
    _cutscene.reset();
    OnFinish.Raise(cutscene);
  });
}

void MissDayCutsceneController::StartCutscene(contracts::CutsceneDataPtr cutscene) {
  if (!cutscene) return;
  // Here OnFinish is raised inside the call, so a caller must have subscribed before it starts the
  // cutscene.
  if (!_cutscenesController) {
    OnFinish.Raise(cutscene);
    return;
  }
  // Kept before the start, so that a finish raised during the call below is still recognised.
  _cutscene = cutscene;
  _cutscenesController->StartCutscene(std::move(cutscene), /*isCloseCutSceneWindow=*/true);
}

void MissDayCutsceneController::Dispose() {
  _finish.Reset();
  OnFinish.Clear();
}

// ---- the reward ----

MissDayRewardController::MissDayRewardController(
    IMissDayRewardsDataProvider& dataProvider, IMissDayCutsceneDatabase& cutsceneDatabase,
    IGameInfoController& gameInfoController, IMissDayCutsceneController& cutsceneController,
    config::ICohortController& cohortController, config::IConditionsChecker& conditionsChecker,
    economy::IRewardMemoryStorage& rewardMemoryStorage, contracts::ICharactersManager* charactersManager,
    IEventsLaunchDataProvider& eventsLaunchDataProvider,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* cutsceneLoader,
    storage::IDebugConsoleStorage& debugConsoleStorage)
    : _dataProvider(dataProvider),
      _cutsceneDatabase(cutsceneDatabase),
      _gameInfoController(gameInfoController),
      _cutsceneController(cutsceneController),
      _cohortController(cohortController),
      _conditionsChecker(conditionsChecker),
      _rewardMemoryStorage(rewardMemoryStorage),
      _eventsLaunchDataProvider(eventsLaunchDataProvider),
      _debugConsoleStorage(debugConsoleStorage),
      _cutsceneLoader(cutsceneLoader) {
  // A scene without characters has none to wait for.
  _isCharacterCreated = charactersManager == nullptr;
  if (charactersManager) {
    _createdCharacter = charactersManager->OnCreatedCharacter.Subscribe([this](contracts::ECharacterId) {
      _isCharacterCreated = true;
      TryReward();
    });
  }
}

// The time since the last launch is measured once and stored, so the check and the start work from
// the same number.
std::int32_t MissDayRewardController::DaysAway() const { return _gameInfoController.GetTimeSinceLastLaunch().Days(); }

bool MissDayRewardController::IsAvailable() {
  const auto& launchData = _eventsLaunchDataProvider.GetLaunchData();
  const auto entry = std::find_if(launchData.begin(), launchData.end(), [](const LaunchData& data) {
    return data.LauncherType == app::ELauncherType::DayMissedRewards;
  });
  if (entry == launchData.end()) return false;
  // The debug console can stand in for a disabled entry, but not for one absent from the launch
  // list.
  if (!entry->Enable && !_debugConsoleStorage.IsEnabledEventLaunch(app::ELauncherType::DayMissedRewards)) return false;
  const MissDayRewardData* record = _dataProvider.MissDayRewardDatas();
  if (!record) return false;
  // A record without conditions passes.
  if (record->_conditionDatas && !_conditionsChecker.CheckConditions(*record->_conditionDatas)) return false;
  if (record->_missDayRewardItems.empty()) return false;
  const auto* items = _dataProvider.GetRewardItemData(_cohortController.GetCurrentCohort());
  // The same choice as in Start, so the intro is ready only when there is an entry to give.
  return items && ChooseMissDayRewardItem(*items, DaysAway()) != nullptr;
}

void MissDayRewardController::Start(std::function<void()> onDone) {
  // A second call changes nothing, and its onDone is dropped without being called.
  if (_isStarted) return;
  _onDone = std::move(onDone);
  _isStarted = true;
  // Recorded at once, not after the wait for a character: the start of the home scene
  // that measured the days away is still being written, and the reward goes with it.
  const auto* items = _dataProvider.GetRewardItemData(_cohortController.GetCurrentCohort());
  const MissDayRewardItemData* chosen = items ? ChooseMissDayRewardItem(*items, DaysAway()) : nullptr;
  if (chosen) {
    // A copy, since the cutscene key is needed later, when the wait for a character is over.
    _rewardItemData = *chosen;
    std::vector<economy::CurrencyItemData> rewardItems;
    for (const economy::CurrencyItemData& item : _rewardItemData->Items)
      if (item.IntField() > 0) rewardItems.push_back(item.Clone());
    // The reward is added even when no item had a positive amount; it then carries just the reason
    // and the visual type.
    _rewardMemoryStorage.AddReward(std::make_shared<const economy::RewardInfo>(
        kMissDayRewardReason, _rewardItemData->VisualDataTypeId, std::move(rewardItems)));
  }
  TryReward();
}

void MissDayRewardController::TryReward() {
  // Called by Start and by each created character; the later of the two conditions gets through.
  // If the character comes first, that call stops at _isStarted and Start goes on at once.
  // _isCutsceneAsked turns away the characters created afterwards.
  if (!_isStarted || _isCutsceneAsked || !_isCharacterCreated) return;
  _isCutsceneAsked = true;
  _awaitedCutscene.reset();
  if (!_rewardItemData) {
    Done();
    return;
  }

  const auto& references = _cutsceneDatabase.AllReferences();
  const auto reference = references.find(_rewardItemData->CutsceneKey);
  if (reference == references.end() || !_cutsceneLoader) {
    Done();
    return;
  }
  _cutsceneLoader->Load(reference->second,
                        [this, alive = _alive.Watch()](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
                          // The token is captured by value, so this test reads nothing of the
                          // controller, which may be gone when the load ends.
                          if (!alive.Alive()) return;
                          OnGraphLoaded(graph);
                        });
}

void MissDayRewardController::OnGraphLoaded(const std::shared_ptr<contracts::CutsceneGraph>& graph) {
  // The cutscene controller ignores a missing cutscene: waiting for it would hold the
  // intro, and the launch queue behind it, for the rest of the scene.
  if (!graph || !graph->Data) {
    Done();
    return;
  }
  _awaitedCutscene = graph->Data;
  // Both the awaited cutscene and the subscription must be in place before the start: without a
  // cutscenes controller the finish comes back inside StartCutscene, and a later subscription
  // would miss it and leave the intro waiting.
  _cutsceneFinish = _cutsceneController.OnFinish.Subscribe(
      [this](const contracts::CutsceneDataPtr& cutscene) { OnCutsceneFinish(cutscene); });
  _cutsceneController.StartCutscene(_awaitedCutscene);
}

void MissDayRewardController::OnCutsceneFinish(const contracts::CutsceneDataPtr& cutscene) {
  if (!_awaitedCutscene || cutscene != _awaitedCutscene) return;
  _awaitedCutscene.reset();
  _cutsceneFinish.Reset();
  Done();
}

void MissDayRewardController::Done() {
  // The callback is taken out before it runs, so it is called at most once, even if it leads back
  // here.
  if (auto onDone = std::exchange(_onDone, {})) onDone();
}

// Ending the token makes a graph still loading arrive without effect. The pending onDone is not
// called.
void MissDayRewardController::Dispose() {
  _createdCharacter.Reset();
  _cutsceneFinish.Reset();
  _alive.End();
}

// ---- notifications ----

std::vector<contracts::NotificationInfo> MissDayRewardNotificationCollector::Collect(
    const contracts::NotificationAvailability& getNotificationAvailability) {
  if (!getNotificationAvailability || !getNotificationAvailability(contracts::ENotificationType::MissDayReward))
    return {};
  const auto* items = _dataProvider.GetRewardItemData(_cohortStorage.Current().value_or(storage::ECohort::Nonpaying));
  if (!items) return {};
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  std::vector<contracts::NotificationInfo> notifications;
  // Each entry gets its own notification, whatever the days away now: counts 3 and 7 planned on
  // the 10th fire on the 13th and the 17th, at the present time of day.
  for (const MissDayRewardItemData& item : *items) {
    contracts::NotificationInfo info;
    info.NotificationType = contracts::ENotificationType::MissDayReward;
    info.EstimatedFireTime = now.AddDays(item.MissDayCount);
    info.ExpireTime = engine::DateTime::MaxValue;
    std::string text = _localization.Get(item.NotificationText);
    // A result that is just the key between # marks counts as not found: for "day3", "#day3#" is
    // replaced by "day3" itself.
    info.Text = text == "#" + item.NotificationText + "#" ? item.NotificationText : std::move(text);
    notifications.push_back(std::move(info));
  }
  return notifications;
}

}  // namespace meta
