#pragma once
// A tapped trigger object: its model holds a zone's asset, and the executor hands that
// zone to the trigger system, which sends the zone's character to play it at once.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/template_library.h"
#include "meta/interaction/object_interaction.h"
#include "meta/triggers/trigger_data.h"

namespace meta {

class ITriggerControllerFacade;

// The asset of one zone, the way a tap target refers to it.
struct TriggerZoneDatabaseAsset {
  const meta::TriggerZoneData* _triggerZone = nullptr;
  const meta::TriggerZoneData* TriggerZoneData() const { return _triggerZone; }
};

class TriggerZoneAssets;

// The zones of the loaded trigger content, the groups' and the tap zones, each with its
// asset under the zone's Description; it keeps them alive. Made with `assets`, it lends
// them its assets while it lives.
class TriggerZoneDirectory {
 public:
  explicit TriggerZoneDirectory(TriggerGroups groups, TapTriggerZones tapZones = nullptr,
                                TriggerZoneAssets* assets = nullptr);
  ~TriggerZoneDirectory();
  TriggerZoneDirectory(const TriggerZoneDirectory&) = delete;
  TriggerZoneDirectory& operator=(const TriggerZoneDirectory&) = delete;
  // Nullptr for a name no zone has.
  const TriggerZoneDatabaseAsset* FindAsset(const std::string& name) const;
  // The home scene's groups, for the features that give characters sets of their own.
  const TriggerGroups& Groups() const { return _groups; }

 private:
  TriggerGroups _groups;
  TapTriggerZones _tapZones;
  std::map<std::string, TriggerZoneDatabaseAsset> _assets;
  TriggerZoneAssets* _lent = nullptr;
};

// The zone assets the tap templates name, those of the running scene's directory.
class TriggerZoneAssets {
 public:
  const TriggerZoneDatabaseAsset* Find(const std::string& name) const {
    return _directory ? _directory->FindAsset(name) : nullptr;
  }

 private:
  friend class TriggerZoneDirectory;
  const TriggerZoneDirectory* _directory = nullptr;
};

class ITriggerInteractionModel {
 public:
  virtual ~ITriggerInteractionModel() = default;
  // The asset of the zone a tap calls a character to; nullptr when none is set.
  virtual const TriggerZoneDatabaseAsset* TriggerZone() const = 0;
};

// Template component "TriggerInteractionModel" {"zone": "<zone asset's name>"}.
class TriggerInteractionModel : public AbstractObjectInteractionModel, public ITriggerInteractionModel {
 public:
  explicit TriggerInteractionModel(const TriggerZoneDatabaseAsset* zone = nullptr) : _triggerZone(zone) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::Trigger; }
  const TriggerZoneDatabaseAsset* TriggerZone() const override { return _triggerZone; }

 private:
  const TriggerZoneDatabaseAsset* _triggerZone;
};

class TriggerInteractionExecutor : public IObjectInteractionExecutor {
 public:
  explicit TriggerInteractionExecutor(ITriggerControllerFacade& facade) : _facade(facade) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::Trigger; }
  // False for another model or a model whose zone asset is missing or holds no zone.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition, engine::GameObject& touchObject) override;

 private:
  ITriggerControllerFacade& _facade;
};

// Template component "TriggerInteractionModel": its zone's asset is looked up by name in
// `assets` as the object is built; a name no asset has is logged and leaves the model
// without a zone.
// The library keeps the assets alive as long as it can build the component.
void RegisterTriggerInteractionComponents(engine::TemplateLibrary& library,
                                          std::shared_ptr<const TriggerZoneAssets> assets);

}  // namespace meta
