#pragma once
// What happens once a zone has been chosen for a character: the behaviour of the zone's
// kind records the zone, brings the character (or the group) to the zone's points and
// asks for the zone's scene; the character trigger controller offers zones to idle
// characters every frame, and the facade drives it, one second after it was made.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/main_loop.h"
#include "contracts/characters/characters.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "meta/triggers/trigger_controller_facade.h"
#include "meta/triggers/trigger_data.h"
#include "meta/triggers/trigger_scenes.h"

namespace app {
class IContextSwitcherController;
}

namespace meta {

class ICharacterZoneController;
class ICharacterZoneStorage;
class IProxyCharacterTriggerDatabase;
class ICharacterToNPCIdConverter;
class IQuestIntervalProvider;
class ITriggerZoneController;
class ITriggerZoneModel;
class ITriggerZoneModelProvider;
class ITriggersPointDatabase;

struct TriggerBehaviourInfo {
  // None for a tapped zone.
  const TriggerGroupData* GroupData = nullptr;
  const TriggerZoneData* ZoneData = nullptr;
  contracts::ICharacter* Character = nullptr;
};

class ITriggerBehaviour {
 public:
  virtual ~ITriggerBehaviour() = default;
  virtual ECharacterTriggerType TriggerType() const = 0;
  virtual void Execute(const TriggerBehaviourInfo* info) = 0;
};

class IdleTriggerBehaviour : public ITriggerBehaviour {
 public:
  IdleTriggerBehaviour(ITriggerSceneController& scenes, ITriggersPointDatabase& points,
                       ITriggerZoneModelProvider& models, ICharacterZoneController& zones)
      : _triggerSceneController(scenes),
        _triggersPointsDatabase(points),
        _triggerZoneModelProvider(models),
        _characterZoneController(zones) {}
  ECharacterTriggerType TriggerType() const override { return ECharacterTriggerType::Idle; }
  void Execute(const TriggerBehaviourInfo* info) override;

 private:
  ITriggerSceneController& _triggerSceneController;
  ITriggersPointDatabase& _triggersPointsDatabase;
  ITriggerZoneModelProvider& _triggerZoneModelProvider;
  ICharacterZoneController& _characterZoneController;
};

class InteractionTriggerBehaviour : public ITriggerBehaviour {
 public:
  InteractionTriggerBehaviour(ITriggerSceneController& scenes, ITriggerZoneModelProvider& models,
                              ICharacterZoneController& zones)
      : _triggerSceneController(scenes), _triggerZoneModelProvider(models), _characterZoneController(zones) {}
  ECharacterTriggerType TriggerType() const override { return ECharacterTriggerType::Interaction; }
  void Execute(const TriggerBehaviourInfo* info) override;

 private:
  ITriggerSceneController& _triggerSceneController;
  ITriggerZoneModelProvider& _triggerZoneModelProvider;
  ICharacterZoneController& _characterZoneController;
};

class GroupTriggerBehaviour : public ITriggerBehaviour, public engine::IDisposable {
 public:
  // `switcher` may be null (no scene switch to stop the walks for).
  GroupTriggerBehaviour(contracts::ICharacterDatabase& characters, ICharacterZoneController& zones,
                        ITriggerSceneController& scenes, ITriggersPointDatabase& points,
                        ITriggerZoneModelProvider& models, app::IContextSwitcherController* switcher);
  ECharacterTriggerType TriggerType() const override { return ECharacterTriggerType::Group; }
  void Execute(const TriggerBehaviourInfo* info) override;
  void Dispose() override { _beforeSwitch.Reset(); }

 private:
  contracts::ICharacterDatabase& _characterDatabase;
  ICharacterZoneController& _characterZoneController;
  ITriggerSceneController& _triggerSceneController;
  ITriggersPointDatabase& _triggersPointsDatabase;
  ITriggerZoneModelProvider& _triggerZoneModelProvider;
  engine::Subscription _beforeSwitch;
};

class ITriggerBehaviourController {
 public:
  virtual ~ITriggerBehaviourController() = default;
  // The behaviour of that type, else the idle one; nothing when none is bound.
  virtual void ObtainBehaviour(ECharacterTriggerType type, const TriggerBehaviourInfo& info) = 0;
};

class TriggerBehaviourController : public ITriggerBehaviourController {
 public:
  explicit TriggerBehaviourController(std::vector<ITriggerBehaviour*> behaviours);
  void ObtainBehaviour(ECharacterTriggerType type, const TriggerBehaviourInfo& info) override;

 private:
  std::map<ECharacterTriggerType, ITriggerBehaviour*> _behaviours;
};

// Offers zones to the spawned characters that are neither busy in a zone nor working.
class CharacterTriggerController : public engine::IDisposable {
 public:
  CharacterTriggerController(contracts::ICharacterDatabase& characters, ICharacterZoneController& zones,
                             IProxyCharacterTriggerDatabase& sets, ICharacterToNPCIdConverter& npcIds,
                             ITriggerZoneController& zoneController, ITriggerBehaviourController& behaviours,
                             ITriggerSceneController& scenes);

  // One pass over the registered characters, in registry order.
  void MoveCharacters();
  // Every held zone free and forgotten, then every trigger scene broken off.
  void Reset();
  // The tap path: the zone's named character comes to play it.
  void SendCharacterToZone(const TriggerZoneData& zoneData);
  void Dispose() override;

 private:
  void Offer(contracts::ICharacter& character);

  contracts::ICharacterDatabase& _characters;
  ICharacterZoneController& _zones;
  IProxyCharacterTriggerDatabase& _sets;
  ICharacterToNPCIdConverter& _npcIds;
  ITriggerZoneController& _zoneController;
  ITriggerBehaviourController& _behaviours;
  ITriggerSceneController& _scenes;
  // The character holding a blocked group, if any.
  const contracts::ICharacter* _blockedHolder = nullptr;
  engine::SubscriptionBag _subscriptions;
};

class TriggerControllerFacade : public ITriggerControllerFacade, public app::IUpdatable {
 public:
  static constexpr float StartDelay = 1.0f;

  explicit TriggerControllerFacade(CharacterTriggerController& controller) : _controller(controller) {}

  void SetEnabled(bool enabled) override;
  // Also while switched off: a tap is the player's own call.
  void ObtainInteraction(const TriggerZoneData& zoneData) override { _controller.SendCharacterToZone(zoneData); }
  void CustomUpdate(float deltaTime) override;
  bool Enabled() const { return _enabled; }

 private:
  CharacterTriggerController& _controller;
  bool _enabled = true;
  float _delay = StartDelay;
};

}  // namespace meta
