/*
 * Runs the state and scene queue of each trigger zone. The provider looks a zone up in the storage
 * by description and, on a miss, has the factory build a model, fills its queue and stores it.
 * GetCutscene then takes scenes from the front of that queue and resolves each through the graph
 * loader, going through the group loader first when the scene names only a group. A finished quest
 * rebuilds the queues of all stored models.
 */
#include "meta/triggers/trigger_zone_model.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "engine/core/random.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_interval.h"

namespace meta {

// The queue starts empty, so HasTriggers is false until the first refill.
TriggerZoneModel::TriggerZoneModel(const TriggerGroupData* groupData, const TriggerZoneData& zoneData,
                                   const IQuestIntervalProvider& quests, const app::IDateTimeProvider& clock,
                                   engine::IRandomSource& random, CutsceneGraphLoader* graphs,
                                   CutSceneGroupLoader* groups)
    : _groupData(groupData),
      _zoneData(zoneData),
      _quests(quests),
      _clock(clock),
      _random(random),
      _graphs(graphs),
      _groups(groups) {}

// Setting Cooldown on a zone already in Cooldown keeps the old start time; the state has to change
// in between for a new stamp.
void TriggerZoneModel::SetState(ETriggerZoneState state) {
  if (state == _state) return;
  _state = state;
  if (state == ETriggerZoneState::Cooldown) _cooldownStart = _clock.GetCurrentTime();
}

// Expiry is worked out on each call and _state stays Cooldown. With a Cooldown of 30 stamped at
// 12:00:00, the answer is false at 12:00:29 and true from 12:00:30.
bool TriggerZoneModel::IsAvailable() const {
  if (_state == ETriggerZoneState::Available) return true;
  if (_state != ETriggerZoneState::Cooldown) return false;
  return (_clock.GetCurrentTime() - _cooldownStart).TotalSeconds() >= static_cast<double>(_zoneData.Cooldown);
}

// The zone's own quest range is checked before those of its scenes. A forced refill outside that
// range leaves the queue empty, dropping scenes queued earlier.
void TriggerZoneModel::Refill(bool force) {
  if (!_queue.empty() && !force) return;
  _queue.clear();
  if (!_quests.IsInPreciseQuestInterval(_zoneData.QuestFrom, _zoneData.QuestTo)) return;
  std::vector<std::pair<double, const TriggerData*>> keyed;
  for (const auto& scene : _zoneData.Triggers)
    if (_quests.IsInPreciseQuestInterval(scene.QuestFrom, scene.QuestTo)) keyed.emplace_back(_random.Value(), &scene);
  // One random key per scene; equal keys keep the authored order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Keys 0.7, 0.2 and 0.5 for scenes A, B and C queue them as B, C, A. Copies are queued, so
  // taking one leaves the zone's record whole.
  for (const auto& [key, scene] : keyed) _queue.push_back(*scene);
}

void TriggerZoneModel::DeliverGraph(const std::string& reference,
                                    const std::function<void(contracts::CutsceneDataPtr)>& callback) {
  if (!_graphs) {
    callback(nullptr);
    return;
  }
  // The callback is captured by value because the load may answer after this call has returned.
  // Nothing of the model is captured, so this step needs no lifetime check.
  _graphs->Load(reference, [callback](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
    callback(graph ? graph->Data : nullptr);
  });
}

void TriggerZoneModel::GetCutscene(std::function<void(contracts::CutsceneDataPtr)> callback) {
  if (!callback) callback = [](contracts::CutsceneDataPtr) {};
  std::optional<TriggerData> trigger;
  // An empty queue yields none for this call even if the refill below finds scenes; those serve
  // the next call.
  if (!_queue.empty()) {
    trigger = std::move(_queue.front());
    _queue.pop_front();
  }
  // The last scene of a cycle is followed at once by a freshly shuffled cycle.
  TryRefillQueue();
  if (!trigger) {
    callback(nullptr);
    return;
  }
  if (!trigger->CutScene.empty()) {
    DeliverGraph(trigger->CutScene, callback);
    return;
  }
  if (trigger->CutSceneGroupReference.empty()) return;
  if (!_groups) {
    callback(nullptr);
    return;
  }
  // The answer uses _random and DeliverGraph, hence the watch on the model's lifetime; once that
  // has ended, the callback is dropped uncalled.
  _groups->Load(trigger->CutSceneGroupReference, [this, alive = _lifetime.Watch(),
                                                  callback](const std::shared_ptr<CutSceneGroupDatabaseAsset>& group) {
    if (!alive) return;
    if (!group || group->CutScenes().empty()) {
      callback(nullptr);
      return;
    }
    const auto& scenes = group->CutScenes();
    const auto pick = static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(scenes.size())));
    DeliverGraph(scenes[pick], callback);
  });
}

std::unique_ptr<ITriggerZoneModel> TriggerZoneModelFactory::Create(const TriggerGroupData* groupData,
                                                                   const TriggerZoneData& data) {
  return std::make_unique<TriggerZoneModel>(groupData, data, _quests, _clock, _random, _graphs, _groups);
}

ZoneModelRuntimeStorage::ZoneModelRuntimeStorage(IQuestController* questController) {
  if (questController)
    _onFinishQuest = questController->OnFinishQuest.Subscribe([this](IQuest&) { ShuffleTriggers(); });
}

void ZoneModelRuntimeStorage::Add(std::unique_ptr<ITriggerZoneModel> model) {
  if (!model) return;
  // Copied before the model is moved into the map. If the key is taken, the held model stays,
  // keeping pointers to it valid, and the new one is destroyed on return.
  const std::string description = model->ZoneData().Description;
  _allZones.try_emplace(description, std::move(model));
}

ITriggerZoneModel* ZoneModelRuntimeStorage::GetZone(const std::string& description) const {
  const auto it = _allZones.find(description);
  return it == _allZones.end() ? nullptr : it->second.get();
}

void ZoneModelRuntimeStorage::ShuffleTriggers() {
  // TriggerZoneModel ignores the quest number and refills by force.
  for (auto& [description, model] : _allZones) model->ShuffleTriggers(-1);
}

// Destroys the models, so pointers obtained from GetZone end here.
void ZoneModelRuntimeStorage::Dispose() {
  _onFinishQuest.Reset();
  _allZones.clear();
}

ITriggerZoneModel& TriggerZoneModelProvider::GetOrCreateTriggerZone(const TriggerGroupData* groupData,
                                                                    const TriggerZoneData& zoneData) {
  if (ITriggerZoneModel* model = _zoneModelRuntimeStorage.GetZone(zoneData)) return *model;
  auto created = _triggerZoneModelFactory.Create(groupData, zoneData);
  created->TryRefillQueue();
  // Taken before ownership moves. It stays valid because the lookup above found no model under
  // this description, so Add keeps this one.
  ITriggerZoneModel& model = *created;
  _zoneModelRuntimeStorage.Add(std::move(created));
  return model;
}

}  // namespace meta
