#include "meta/triggers/trigger_zone_model.h"

#include <utility>
#include <vector>

#include "app/game_time.h"
#include "engine/core/random.h"
#include "meta/triggers/quest_interval.h"

namespace meta {

TriggerZoneModel::TriggerZoneModel(const TriggerGroupData* groupData, const TriggerZoneData& zoneData,
                                   const IQuestIntervalProvider& quests, const app::IDateTimeProvider& clock,
                                   engine::IRandomSource& random)
    : _groupData(groupData), _zoneData(zoneData), _quests(quests), _clock(clock), _random(random) {
  Refill();
}

void TriggerZoneModel::SetState(ETriggerZoneState state) {
  if (state == _state) return;
  _state = state;
  if (state == ETriggerZoneState::Cooldown) _cooldownStart = _clock.GetCurrentTime();
}

bool TriggerZoneModel::IsAvailable() const {
  if (_state == ETriggerZoneState::Available) return true;
  if (_state != ETriggerZoneState::Cooldown) return false;
  return (_clock.GetCurrentTime() - _cooldownStart).TotalSeconds() >= static_cast<double>(_zoneData.Cooldown);
}

std::optional<TriggerData> TriggerZoneModel::TakeNextScene() {
  if (_queue.empty()) return std::nullopt;
  TriggerData scene = std::move(_queue.front());
  _queue.pop_front();
  if (_queue.empty()) Refill();
  return scene;
}

void TriggerZoneModel::Refill() {
  _queue.clear();
  if (!_quests.IsInPreciseQuestInterval(_zoneData.QuestFrom, _zoneData.QuestTo)) return;
  std::vector<TriggerData> scenes;
  for (const auto& scene : _zoneData.Triggers)
    if (_quests.IsInPreciseQuestInterval(scene.QuestFrom, scene.QuestTo)) scenes.push_back(scene);
  // A uniform shuffle: each place takes a random one of those not yet placed.
  for (std::size_t i = scenes.size(); i > 1; --i)
    std::swap(scenes[i - 1], scenes[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(i)))]);
  _queue.assign(scenes.begin(), scenes.end());
}

TriggerZoneModelProvider::TriggerZoneModelProvider(const IQuestIntervalProvider& quests,
                                                   const app::IDateTimeProvider& clock, engine::IRandomSource& random)
    : _quests(quests), _clock(clock), _random(random) {}

ITriggerZoneModel& TriggerZoneModelProvider::GetOrCreateTriggerZone(const TriggerGroupData* groupData,
                                                                    const TriggerZoneData& zoneData) {
  auto& model = _models[zoneData.Description];
  if (!model) model = std::make_unique<TriggerZoneModel>(groupData, zoneData, _quests, _clock, _random);
  return *model;
}

ITriggerZoneModel* TriggerZoneModelProvider::Find(const std::string& description) const {
  const auto it = _models.find(description);
  return it == _models.end() ? nullptr : it->second.get();
}

}  // namespace meta
