#include "meta/triggers/presentation/trigger_interaction.h"

#include "engine/core/log.h"
#include "meta/triggers/trigger_controller_facade.h"

namespace meta {

TriggerZoneDirectory::TriggerZoneDirectory(TriggerGroups groups, TapTriggerZones tapZones)
    : _groups(std::move(groups)), _tapZones(std::move(tapZones)) {
  for (const auto& [name, group] : _groups)
    if (group)
      for (const auto& zone : group->_triggerGroup.TriggerZones) _zones.emplace(zone.Description, &zone);
  if (_tapZones)
    for (const auto& zone : *_tapZones) _zones.emplace(zone.Description, &zone);
}

const TriggerZoneData* TriggerZoneDirectory::Find(const std::string& description) const {
  const auto it = _zones.find(description);
  return it == _zones.end() ? nullptr : it->second;
}

bool TriggerInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) {
  const auto* trigger = dynamic_cast<const ITriggerInteractionModel*>(&model);
  if (!trigger || trigger->TriggerZone().empty()) return false;
  const TriggerZoneData* zone = _zones.Find(trigger->TriggerZone());
  if (!zone) {
    engine::Log::Error("TriggerInteractionExecutor: no trigger zone '" + trigger->TriggerZone() +
                       "'; the tap passes on");
    return false;
  }
  _facade.ObtainInteraction(*zone);
  return true;
}

void RegisterTriggerInteractionComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("TriggerInteractionModel",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              return object.AddComponent<TriggerInteractionModel>(p.GetString("zone"));
                            });
}

}  // namespace meta
