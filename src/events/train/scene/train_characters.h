#pragma once
// The train scene's resident character and its ambient trigger zones: the character
// stands at the point named by the run's progress, and once the start sequence reaches
// its trigger step walks from one free zone to the next, playing the zone's scene in
// each. The home scene's zone models, idle behaviour and scene controller do the work;
// the train chooses the zones and casts its own characters.

#include <cstdint>
#include <functional>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "board/input/camera.h"
#include "contracts/characters/characters.h"
#include "engine/core/event.h"
#include "events/train/scene/presentation/event_train_camera_view.h"
#include "events/train/scene/train_launchers.h"
#include "meta/camera/meta_camera.h"
#include "meta/quests/quest_interval.h"
#include "meta/triggers/trigger_scenes.h"
#include "meta/triggers/trigger_zone_model.h"
#include "ui/canvas/ui_camera.h"

namespace engine {
class IRandomSource;
class Scene;
class WorldCamera;
}  // namespace engine
namespace meta {
class ICharacterFactory;
class ICharacterZoneController;
class ICutscenesPointDatabase;
class ITriggerBehaviour;
class ITriggerZoneModelProvider;
struct CharacterTriggersDatabaseAsset;
struct TriggerZoneData;
}  // namespace meta

namespace events {

class IEventTrainStorage;

// Creates a character the scene asks for on demand, at the point of the run's progress;
// the train's own character from the scene's start.
class EventTrainCharacterController : public contracts::ICharactersManager,
                                      public app::ICommonInitializable,
                                      public engine::IDisposable {
 public:
  static constexpr contracts::ECharacterId TrainCharacterId = contracts::ECharacterId::Lily;

  EventTrainCharacterController(meta::ICharacterFactory& characterFactory,
                                meta::ICutscenesPointDatabase& cutscenesPointDatabase,
                                IEventTrainStorage& eventTrainStorage, contracts::ICharacterDatabase& characterDatabase)
      : _characterFactory(characterFactory),
        _cutscenesPointDatabase(cutscenesPointDatabase),
        _eventTrainStorage(eventTrainStorage),
        _characterDatabase(characterDatabase) {}

  void Initialize() override { GetOrCreateCharacter(TrainCharacterId, nullptr, false); }
  void GetOrCreateCharacter(contracts::ECharacterId id, std::function<void(contracts::ICharacter&)> callback,
                            bool isCheckPet) override;
  void RemoveCharacter(contracts::ICharacter& character) override { _characterDatabase.Remove(character); }
  void Dispose() override { OnCreatedCharacter.Clear(); }

 private:
  meta::ICharacterFactory& _characterFactory;
  meta::ICutscenesPointDatabase& _cutscenesPointDatabase;
  IEventTrainStorage& _eventTrainStorage;
  contracts::ICharacterDatabase& _characterDatabase;
};

class IEventTrainZoneProvider {
 public:
  virtual ~IEventTrainZoneProvider() = default;
  // A zone whose cooldown has passed, each equally likely; nullptr when none is free.
  virtual const meta::TriggerZoneData* GetAvailableRandomZone() = 0;
};

// The zones of the scene's one trigger group, by cooldown only: the train asks no quest.
class EventTrainZoneProvider : public IEventTrainZoneProvider {
 public:
  EventTrainZoneProvider(const meta::CharacterTriggersDatabaseAsset& triggers, meta::ITriggerZoneModelProvider& models,
                         engine::IRandomSource& random)
      : _triggers(triggers), _models(models), _random(random) {}
  const meta::TriggerZoneData* GetAvailableRandomZone() override;

 private:
  const meta::CharacterTriggersDatabaseAsset& _triggers;
  meta::ITriggerZoneModelProvider& _models;
  engine::IRandomSource& _random;
};

class IEventTrainTriggerController {
 public:
  virtual ~IEventTrainTriggerController() = default;
  virtual void StartTriggers() = 0;
};

// Once started, looks every second for the scene's first character standing free and
// sends it to a free zone.
class EventTrainTriggerController : public IEventTrainTriggerController, public app::IUpdatable {
 public:
  static constexpr float UpdateRate = 1.0f;

  EventTrainTriggerController(IEventTrainZoneProvider& zones, meta::ITriggerBehaviour& triggerBehaviour,
                              contracts::ICharacterDatabase& characters, meta::ICharacterZoneController& characterZones)
      : _eventTrainZoneProvider(zones),
        _triggerBehaviour(triggerBehaviour),
        _characterDatabase(characters),
        _characterZoneController(characterZones) {}
  void StartTriggers() override;
  void CustomUpdate(float deltaTime) override;
  bool IsStarted() const { return _isStarted; }

 private:
  void UpdateTriggers();

  IEventTrainZoneProvider& _eventTrainZoneProvider;
  meta::ITriggerBehaviour& _triggerBehaviour;
  contracts::ICharacterDatabase& _characterDatabase;
  meta::ICharacterZoneController& _characterZoneController;
  bool _isStarted = false;
  float _timePassed = 0.0f;
};

// A group zone's scene starts with the first member to arrive; the train never breaks
// or resets its scenes.
class EventTrainTriggerSceneController : public meta::TriggerSceneController {
 public:
  using TriggerSceneController::TriggerSceneController;
  void TryStartScene(const meta::TriggerZoneData& zoneData, contracts::ICharacter& character) override {
    PlayScene(zoneData, character);
  }
  void BreakScene(contracts::ICharacter&) override {}
  void Reset() override {}
  bool AnySceneIsPlayedInGroup(const std::vector<contracts::ICharacter*>&) const override { return false; }
};

// The car's camera never moves: whatever a cutscene step asks of it, it stays where the
// scene's world camera stands. Its zoom follows the screen's shape. It is also the
// scene's interface camera.
class EventTrainCamera : public ui::IUICamera,
                         public meta::IMetaCameraController,
                         public board::IZoomableGameCamera,
                         public engine::IDisposable {
 public:
  // Without the view (the camera's template did not load) it answers the origin.
  EventTrainCamera(EventTrainCameraView* view, const engine::Scene& scene) : _view(view), _scene(scene) {}
  // The scene's main camera, as the home's controller answers it.
  engine::Camera* Source() override;
  engine::Vec3 TargetPosition() const override { return Position(); }
  engine::Vec3 Position() const override;
  float Zoom() const override;
  void SetEnabled(bool) override {}
  void FocusCamera(float, engine::Vec3) override {}
  void SetPosition(engine::Vec3) override {}
  void SetDefaultPosition(engine::Vec3) override {}
  void SetZoom(float zoom) override;
  engine::Vec3 WorldToScreenPoint(engine::Vec3 position) const override;
  void PlayMoveAnimation(engine::Vec3, float, float, std::function<float(float)>) override {}
  void Dispose() override { OnFinishSwipe.Clear(); }

 private:
  engine::WorldCamera* Camera() const { return _view ? _view->Camera() : nullptr; }

  EventTrainCameraView* _view;
  const engine::Scene& _scene;
};

// The train asks no quest: every quest range of the zones' triggers holds.
class EventTrainQuestComplitedProvider : public meta::IQuestIntervalProvider {
 public:
  bool IsInPreciseQuestInterval(std::int32_t, std::int32_t) const override { return true; }
};

// The zones' models, one per zone description: a plain cache, as no quest of the train
// ends to refill the zones' queues.
class EventTrainZoneModelRuntimeStorage final : public meta::ZoneModelRuntimeStorage {
 public:
  EventTrainZoneModelRuntimeStorage() : ZoneModelRuntimeStorage(nullptr) {}
};

// Step 7: the character starts visiting the zones.
class TrainTriggersLauncher : public TrainInstantLauncher {
 public:
  explicit TrainTriggersLauncher(IEventTrainTriggerController& triggers) : _triggers(triggers) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainTriggers; }
  void Launch() override {
    _triggers.StartTriggers();
    OnDone.Raise();
  }

 private:
  IEventTrainTriggerController& _triggers;
};

}  // namespace events
