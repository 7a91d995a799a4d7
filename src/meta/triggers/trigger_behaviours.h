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
class TriggerSceneStorage;

struct TriggerBehaviourInfo {
  // None for a tapped zone.
  const TriggerGroupData* GroupData = nullptr;
  const TriggerZoneData* ZoneData = nullptr;
  contracts::ICharacter* Character = nullptr;
};

// Plays a trigger scene for the characters holding its zone, and calls `onFinished`
// when it has ended (not after Stop). The cutscene player implements it; without one a
// scene ends as soon as it starts.
class ITriggerScenePlayer {
 public:
  virtual ~ITriggerScenePlayer() = default;
  virtual void Play(const TriggerData& scene, const std::vector<contracts::ICharacter*>& characters,
                    std::function<void()> onFinished) = 0;
  virtual void Stop(const std::vector<contracts::ICharacter*>& characters) = 0;
};

class ITriggerSceneController {
 public:
  virtual ~ITriggerSceneController() = default;
  // An ordinary zone plays at once; a group zone once every member stands on its point.
  // Nothing when the character holds no zone of that data.
  virtual void TryStartScene(const TriggerZoneData& zoneData, contracts::ICharacter& character) = 0;
  // Stops the scene the character plays in, if any; its zone keeps its holders.
  virtual void BreakScene(contracts::ICharacter& character) = 0;
  // Every playing scene broken and forgotten.
  virtual void BreakAll() = 0;
};

// A scene that ends frees its zone: the holders are released and reset, and the zone
// cools down (an interaction zone is Available at once).
class TriggerSceneController : public ITriggerSceneController {
 public:
  TriggerSceneController(ICharacterZoneController& zones, ICharacterZoneStorage& zoneStorage,
                         TriggerSceneStorage& sceneStorage, ITriggersPointDatabase& points,
                         ITriggerScenePlayer* player);

  void TryStartScene(const TriggerZoneData& zoneData, contracts::ICharacter& character) override;
  void BreakScene(contracts::ICharacter& character) override;
  void BreakAll() override;

 private:
  struct Playing {
    ITriggerZoneModel* zone = nullptr;
    std::vector<contracts::ICharacter*> characters;
    std::shared_ptr<bool> alive;
  };
  std::vector<contracts::ICharacter*> HoldersOf(const ITriggerZoneModel& zone) const;
  bool MemberArrived(const TriggerZoneData& zoneData, contracts::ICharacter& member) const;
  void Finish(std::shared_ptr<bool> alive);
  std::vector<Playing>::iterator Find(const contracts::ICharacter& character);

  ICharacterZoneController& _zones;
  ICharacterZoneStorage& _zoneStorage;
  TriggerSceneStorage& _sceneStorage;
  ITriggersPointDatabase& _points;
  ITriggerScenePlayer* _player;
  std::vector<Playing> _playing;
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
      : _triggerSceneController(scenes), _triggersPointsDatabase(points), _triggerZoneModelProvider(models),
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
                             IQuestIntervalProvider& quests, ITriggerZoneController& zoneController,
                             ITriggerBehaviourController& behaviours, TriggerSceneStorage& sceneStorage,
                             engine::IRandomSource& random);

  void OfferZones();
  void ObtainInteraction(const TriggerZoneData& zoneData);
  void Dispose() override;

 private:
  void Offer(contracts::ICharacter& character);

  contracts::ICharacterDatabase& _characters;
  ICharacterZoneController& _zones;
  IProxyCharacterTriggerDatabase& _sets;
  ICharacterToNPCIdConverter& _npcIds;
  IQuestIntervalProvider& _quests;
  ITriggerZoneController& _zoneController;
  ITriggerBehaviourController& _behaviours;
  TriggerSceneStorage& _sceneStorage;
  engine::IRandomSource& _random;
  // The character holding a blocked group, if any.
  const contracts::ICharacter* _blockedHolder = nullptr;
  engine::SubscriptionBag _subscriptions;
};

class TriggerControllerFacade : public ITriggerControllerFacade, public app::IUpdatable {
 public:
  static constexpr float StartDelay = 1.0f;

  TriggerControllerFacade(CharacterTriggerController& controller, ICharacterZoneController& zones,
                          ITriggerSceneController& scenes)
      : _controller(controller), _zones(zones), _scenes(scenes) {}

  void SetEnabled(bool enabled) override;
  void ObtainInteraction(const TriggerZoneData& zoneData) override { _controller.ObtainInteraction(zoneData); }
  void CustomUpdate(float deltaTime) override;
  bool Enabled() const { return _enabled; }

 private:
  CharacterTriggerController& _controller;
  ICharacterZoneController& _zones;
  ITriggerSceneController& _scenes;
  bool _enabled = true;
  float _delay = StartDelay;
};

}  // namespace meta
