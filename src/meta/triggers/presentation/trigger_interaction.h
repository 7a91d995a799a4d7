#pragma once
// A tapped trigger object: its model names a zone, and the executor hands that zone to
// the trigger system, which sends the zone's character to play it at once.

#include <map>
#include <string>

#include "engine/scene/template_library.h"
#include "meta/interaction/object_interaction.h"
#include "meta/triggers/trigger_data.h"

namespace meta {

class ITriggerControllerFacade;

// The zones of the loaded trigger content by Description, the groups' and the tap zones;
// it keeps them alive.
class TriggerZoneDirectory {
 public:
  explicit TriggerZoneDirectory(TriggerGroups groups, TapTriggerZones tapZones = nullptr);
  // Nullptr for a name no zone has.
  const TriggerZoneData* Find(const std::string& description) const;
  // The home scene's groups, for the features that give characters sets of their own.
  const TriggerGroups& Groups() const { return _groups; }

 private:
  TriggerGroups _groups;
  TapTriggerZones _tapZones;
  std::map<std::string, const TriggerZoneData*> _zones;
};

class ITriggerInteractionModel {
 public:
  virtual ~ITriggerInteractionModel() = default;
  // The Description of the zone a tap calls a character to; empty when none is set.
  virtual const std::string& TriggerZone() const = 0;
};

// Template component "TriggerInteractionModel" {"zone": "<zone Description>"}.
class TriggerInteractionModel : public AbstractObjectInteractionModel, public ITriggerInteractionModel {
 public:
  explicit TriggerInteractionModel(std::string zone = {}) : _triggerZone(std::move(zone)) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::Trigger; }
  const std::string& TriggerZone() const override { return _triggerZone; }

 private:
  std::string _triggerZone;
};

class TriggerInteractionExecutor : public IObjectInteractionExecutor {
 public:
  TriggerInteractionExecutor(ITriggerControllerFacade& facade, const TriggerZoneDirectory& zones)
      : _facade(facade), _zones(zones) {}
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::Trigger; }
  // False for another model, a model without a zone or a zone the content does not have.
  bool TryExecute(IObjectInteractionModel& model, engine::Vec2 touchPosition, engine::GameObject& touchObject) override;

 private:
  ITriggerControllerFacade& _facade;
  const TriggerZoneDirectory& _zones;
};

// Template component "TriggerInteractionModel".
void RegisterTriggerInteractionComponents(engine::TemplateLibrary& library);

}  // namespace meta
