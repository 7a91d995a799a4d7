/*
 * Loads the trigger entries and acts on those whose conditions hold. The provider keeps the
 * entries; the launcher, the design listener and the camera controller each test them with the
 * conditions checker. The launcher and the listener then fetch the trigger by type and execute it,
 * which resets its counter and shows a cutscene. The provider must be initialized before the
 * others ask it, since until then its list is empty.
 */
#include "meta/flow/single_triggers.h"

#include <set>
#include <utility>

#include "config/conditions/condition_json.h"
#include "config/conditions/conditions_checker.h"
#include "config/conditions/conditions_storage.h"
#include "config/config_database.h"
#include "contracts/characters/characters.h"
#include "meta/buildings/building_window.h"
#include "meta/camera/meta_camera.h"

namespace meta {

// ---- the record ----

engine::Result<void> ReadConfig(const std::string& text, std::vector<SingleTriggersData>& out) {
  // Built on the first call and reused after that; it is never deleted, so no destructor runs for
  // it at program exit.
  static const auto& triggers = *new auto(codec::ListOf<SingleTriggersData>(
      codec::Record<SingleTriggersData>(codec::Rules::Config)
          .Field("Trigger", &SingleTriggersData::Trigger)
          .Field("CutSceneKeys", &SingleTriggersData::CutSceneKeys, codec::ListOf<std::string>())
          .Field("ConditionDatas", &SingleTriggersData::ConditionDatas,
                 codec::ListOf<config::ConditionData>(config::ConditionDataRecord()))));
  return codec::ReadValueText(text, out, triggers, codec::Rules::Config);
}

void SingleTriggersDataProvider::Initialize() {
  // Clearing first keeps a repeated call from adding to old entries, and leaves the list empty
  // when there is no record.
  _data.clear();
  auto record = _configDatabase.GetConfig<std::vector<SingleTriggersData>>(config::EConfigType::SingleTriggers);
  if (!record) return;
  std::set<ESingleTriggerType> listed;
  for (SingleTriggersData& data : *record) {
    // The first entry of a type wins: types 1, 2, 1 leave the first two.
    if (listed.insert(data.Trigger).second) _data.push_back(std::move(data));
  }
}

// The pointer leads into the provider's own list, so another Initialize invalidates it.
const SingleTriggersData* SingleTriggersDataProvider::GetData(ESingleTriggerType triggerType) const {
  for (const SingleTriggersData& data : _data)
    if (data.Trigger == triggerType) return &data;
  return nullptr;
}

// ---- the triggers ----

void SingleTrigger::Execute(const SingleTriggersData& singleTriggersData, std::function<void()> onDone) {
  // The reset comes before the early exit, so the counter returns to zero even when there is
  // nothing to show.
  ResetCounter();
  if (!_randomCutSceneShower || singleTriggersData.CutSceneKeys.empty()) {
    if (onDone) onDone();
    return;
  }
  _randomCutSceneShower->Show(_cutsceneDatabase, singleTriggersData.CutSceneKeys, [onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

void WinStreakTrigger::ResetCounter() { _winCounterStorage.SetWinCount(0); }
void LoseStreakTrigger::ResetCounter() { _loseCounterStorage.SetLoseCount(0); }
void DesignChangeTrigger::ResetCounter() { _designChangeCounterStorage.SetDesignChangeCount(0); }

TriggersStorage::TriggersStorage(std::vector<ISingleTrigger*> triggers) {
  for (ISingleTrigger* trigger : triggers)
    if (trigger) _triggers.emplace(trigger->TriggerType(), trigger);
}

ISingleTrigger* TriggersStorage::GetTrigger(ESingleTriggerType triggerType) {
  const auto it = _triggers.find(triggerType);
  return it == _triggers.end() ? nullptr : it->second;
}

// ---- the launch step ----

void MetaSingleTriggersLauncher::Launch() {
  // All conditions are checked before the first trigger runs, so a counter reset by one trigger
  // cannot remove another from the list. An empty result still fills the optional, and later
  // launches do not check again.
  if (!_readyTriggersData) {
    _readyTriggersData.emplace();
    for (const SingleTriggersData& data : _dataProvider.GetData())
      if (_conditionsChecker.CheckConditions(data.ConditionDatas)) _readyTriggersData->push_back(data);
  }
  if (!_isExecuting) ExecuteTriggers();
  OnDone.Raise();
}

// Starts one trigger and returns; its completion callback calls this again for the next. With
// WinStreak and LoseStreak due in that order, LoseStreak plays first, then WinStreak, and the
// third call finds the list empty and leaves the flag false.
void MetaSingleTriggersLauncher::ExecuteTriggers() {
  _isExecuting = false;
  while (!_readyTriggersData->empty()) {
    const SingleTriggersData data = std::move(_readyTriggersData->back());
    // The entry leaves the list before Execute, because a trigger without a cutscene calls back
    // inside Execute and re-enters this method. For the same reason the flag is set before the
    // call: set afterwards, it would stay true once the chain had ended.
    _readyTriggersData->pop_back();
    ISingleTrigger* trigger = _triggersStorage.GetTrigger(data.Trigger);
    if (!trigger) continue;
    _isExecuting = true;
    trigger->Execute(data, [this, alive = _alive.Watch()] {
      // A cutscene may finish after Dispose; the token then keeps the callback from touching this
      // object.
      if (alive.Alive()) ExecuteTriggers();
    });
    return;
  }
}

void MetaSingleTriggersLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _alive.End();
}

// ---- confirmed designs ----

BuildingChangeDesignListener::BuildingChangeDesignListener(
    IBuildingWindow* buildingWindow, config::IDesignChangeCounterStorage& designChangeCounterStorage,
    ISingleTriggersDataProvider& dataProvider, config::IConditionsChecker& conditionsChecker,
    ITriggersStorage& triggersStorage)
    : _designChangeCounterStorage(designChangeCounterStorage),
      _dataProvider(dataProvider),
      _conditionsChecker(conditionsChecker),
      _triggersStorage(triggersStorage) {
  if (buildingWindow) _designChanged = buildingWindow->OnDesignChanged.Subscribe([this] { OnDesignChanged(); });
}

void BuildingChangeDesignListener::OnDesignChanged() {
  // Counted before the check, so the design just confirmed is included: a rule asking for three
  // designs holds at the third. The count goes back to zero only if the trigger executes.
  _designChangeCounterStorage.AddDesignChangeCount(1);
  const SingleTriggersData* data = _dataProvider.GetData(ESingleTriggerType::DesignChange);
  if (!data || !_conditionsChecker.CheckConditions(data->ConditionDatas)) return;
  if (ISingleTrigger* trigger = _triggersStorage.GetTrigger(data->Trigger)) trigger->Execute(*data, {});
}

// ---- the camera ----

SingleTriggersCameraController::SingleTriggersCameraController(ISingleTriggersDataProvider& dataProvider,
                                                               config::IConditionsChecker& conditionsChecker,
                                                               contracts::ICharactersManager* charactersManager,
                                                               IMetaCameraController* metaCameraController,
                                                               contracts::ICharacterDatabase* characterDatabase)
    : _dataProvider(dataProvider),
      _conditionsChecker(conditionsChecker),
      _metaCameraController(metaCameraController),
      _characterDatabase(characterDatabase) {
  if (!charactersManager) return;
  _createdCharacter = charactersManager->OnCreatedCharacter.Subscribe([this](contracts::ECharacterId id) {
    // Other characters are ignored, and so is the host unless an earlier move found it missing.
    if (id == contracts::ECharacterId::Redorev && _runMoveCamera) MoveCamera();
  });
}

bool SingleTriggersCameraController::IsDue(ESingleTriggerType triggerType) {
  const SingleTriggersData* data = _dataProvider.GetData(triggerType);
  return data && _conditionsChecker.CheckConditions(data->ConditionDatas);
}

void SingleTriggersCameraController::Initialize() {
  // A wait left from an earlier call is dropped before the streaks are checked anew.
  _runMoveCamera = false;
  if (IsDue(ESingleTriggerType::WinStreak) || IsDue(ESingleTriggerType::LoseStreak)) MoveCamera();
}

void SingleTriggersCameraController::MoveCamera() {
  contracts::ICharacter* host =
      _characterDatabase ? _characterDatabase->Get(contracts::ECharacterId::Redorev) : nullptr;
  if (!host) {
    // Without a host the move is only remembered, and the creation event tries again. A successful
    // try clears the flag, so a host created later does not move the camera a second time.
    _runMoveCamera = true;
    return;
  }
  if (_metaCameraController) _metaCameraController->SetPosition(host->Position());
  _runMoveCamera = false;
}

}  // namespace meta
