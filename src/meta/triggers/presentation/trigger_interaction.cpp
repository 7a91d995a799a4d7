/*
 * Turns a tap on a placed object into a call for a zone. The directory indexes the loaded zones by
 * Description and lends that index through the shared TriggerZoneAssets. The component factory
 * looks a template's zone name up there once, as the object is built, and the executor later
 * passes the found zone to the facade. The directory must therefore exist before such objects are
 * built.
 */
#include "meta/triggers/presentation/trigger_interaction.h"

#include "engine/core/log.h"
#include "meta/triggers/trigger_controller_facade.h"

namespace meta {

TriggerZoneDirectory::TriggerZoneDirectory(TriggerGroups groups, TapTriggerZones tapZones, TriggerZoneAssets* assets)
    : _groups(std::move(groups)), _tapZones(std::move(tapZones)), _lent(assets) {
  // The assets point at zones inside the groups, so the member _groups is walked, not the
  // moved-from parameter. emplace keeps the first entry: a tap zone sharing a Description with a
  // group's zone is not indexed.
  for (const auto& [name, group] : _groups)
    if (group)
      for (const auto& zone : group->_triggerGroup.TriggerZones)
        _assets.emplace(zone.Description, TriggerZoneDatabaseAsset{&zone});
  if (_tapZones)
    for (const auto& zone : *_tapZones) _assets.emplace(zone.Description, TriggerZoneDatabaseAsset{&zone});
  if (_lent) _lent->_directory = this;
}

TriggerZoneDirectory::~TriggerZoneDirectory() {
  // The next scene's directory may have taken the assets over already.
  if (_lent && _lent->_directory == this) _lent->_directory = nullptr;
}

const TriggerZoneDatabaseAsset* TriggerZoneDirectory::FindAsset(const std::string& name) const {
  const auto it = _assets.find(name);
  return it == _assets.end() ? nullptr : &it->second;
}

bool TriggerInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2, engine::GameObject&) {
  // A cross-cast to a sibling interface: it yields null for a model that does not implement it.
  const auto* trigger = dynamic_cast<const ITriggerInteractionModel*>(&model);
  if (!trigger) return false;
  const TriggerZoneDatabaseAsset* asset = trigger->TriggerZone();
  if (!asset || !asset->TriggerZoneData()) return false;
  _facade.ObtainInteraction(*asset->TriggerZoneData());
  return true;
}

void RegisterTriggerInteractionComponents(engine::TemplateLibrary& library,
                                          std::shared_ptr<const TriggerZoneAssets> assets) {
  library.RegisterComponent(
      "TriggerInteractionModel",
      [assets = std::move(assets)](engine::GameObject& object,
                                   const engine::TemplateProperties& p) -> engine::Component& {
        const std::string name = p.GetString("zone");
        const TriggerZoneDatabaseAsset* asset = nullptr;
        if (!name.empty()) {
          asset = assets->Find(name);
          // Only a name that is given but unknown is logged; an empty one quietly builds a model
          // without a zone.
          if (!asset) engine::Log::Error("TriggerInteractionModel: no trigger zone '" + name + "'; its taps pass on");
        }
        return object.AddComponent<TriggerInteractionModel>(asset);
      });
}

}  // namespace meta
