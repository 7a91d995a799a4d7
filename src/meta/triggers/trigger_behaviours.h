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

class ITriggerBehaviourProvider {
 public:
  virtual ~ITriggerBehaviourProvider() = default;
  // The behaviour registered for that type, or nullptr.
  virtual ITriggerBehaviour* GetBehaviour(ECharacterTriggerType triggerType) const = 0;
};

// The behaviours by their kind; a later one of a kind already held replaces it.
class TriggerBehaviourProvider : public ITriggerBehaviourProvider, public engine::IDisposable {
 public:
  explicit TriggerBehaviourProvider(std::vector<ITriggerBehaviour*> behaviours);
  ITriggerBehaviour* GetBehaviour(ECharacterTriggerType triggerType) const override;
  void Dispose() override { _triggerBehaviours.clear(); }

 private:
  std::map<ECharacterTriggerType, ITriggerBehaviour*> _triggerBehaviours;
};

class ITriggerBehaviourController {
 public:
  virtual ~ITriggerBehaviourController() = default;
  // The behaviour of that type, else the idle one; nothing when none is bound.
  virtual void ObtainBehaviour(ECharacterTriggerType type, const TriggerBehaviourInfo& info) = 0;
};

class TriggerBehaviourController : public ITriggerBehaviourController {
 public:
  explicit TriggerBehaviourController(ITriggerBehaviourProvider& behaviourProvider)
      : _behaviourProvider(behaviourProvider) {}
  void ObtainBehaviour(ECharacterTriggerType type, const TriggerBehaviourInfo& info) override;

 private:
  ITriggerBehaviourProvider& _behaviourProvider;
};

class ICharacterTriggerController {
 public:
  virtual ~ICharacterTriggerController() = default;
  // One pass over the registered characters, in registry order.
  virtual void MoveCharacters() = 0;
  // Every held zone free and forgotten, then every trigger scene broken off.
  virtual void Reset() = 0;
  // The tap path: the zone's named character comes to play it.
  virtual void SendCharacterToZone(const TriggerZoneData& zoneData) = 0;
};

// Offers zones to the spawned characters that are neither busy in a zone nor working.
class CharacterTriggerController : public ICharacterTriggerController, public engine::IDisposable {
 public:
  CharacterTriggerController(contracts::ICharacterDatabase& characters, ICharacterZoneController& zones,
                             IProxyCharacterTriggerDatabase& sets, ICharacterToNPCIdConverter& npcIds,
                             ITriggerZoneController& zoneController, ITriggerBehaviourController& behaviours,
                             ITriggerSceneController& scenes);

  void MoveCharacters() override;
  void Reset() override;
  void SendCharacterToZone(const TriggerZoneData& zoneData) override;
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

  explicit TriggerControllerFacade(ICharacterTriggerController& controller) : _controller(controller) {}

  void SetEnabled(bool enabled) override;
  // Also while switched off: a tap is the player's own call.
  void ObtainInteraction(const TriggerZoneData& zoneData) override { _controller.SendCharacterToZone(zoneData); }
  void CustomUpdate(float deltaTime) override;
  bool Enabled() const { return _enabled; }

 private:
  ICharacterTriggerController& _controller;
  bool _enabled = true;
  float _delay = StartDelay;
};

}  // namespace meta
