/*
 * Places the train scene's character and keeps it occupied. Creation puts the character at the
 * point for the run's progress and adds it to the database, from which the trigger controller
 * later takes it. At intervals that controller checks whether the character is busy and, if not,
 * sends it to a random available zone. The camera class answers position, zoom and projection
 * queries through the scene's camera.
 */
#include "events/train/scene/train_characters.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/renderable.h"
#include "engine/world/world_camera.h"
#include "events/train/model/event_train_storage.h"
#include "meta/buildings/location_points.h"
#include "meta/characters/character_factory.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_behaviours.h"
#include "meta/triggers/trigger_data.h"
#include "meta/triggers/trigger_zone_model.h"

namespace events {

void EventTrainCharacterController::GetOrCreateCharacter(contracts::ECharacterId id,
                                                         std::function<void(contracts::ICharacter&)> callback, bool) {
  // A character already in the database is passed on at once, without being moved. Otherwise the
  // callback waits for the factory, and this controller must still exist when the factory
  // delivers.
  if (contracts::ICharacter* character = _characterDatabase.Get(id)) {
    if (callback) callback(*character);
    return;
  }
  _characterFactory.Create(
      id,
      [this, callback = std::move(callback)](contracts::ICharacter& character) {
        // The scene's points name where the character stands after that many won levels.
        const engine::Vec3 point = _cutscenesPointDatabase.GetPoint(std::to_string(_eventTrainStorage.Progress()));
        // The order matters: the character is moved, then listed, then announced, so listeners
        // find it in the database and already at its point. With Progress 3 that is the point
        // named "3".
        if (auto* move = character.CharacterMoveView()) move->Teleport(point);
        _characterDatabase.Add(&character);
        OnCreatedCharacter.Raise(character.CharacterId());
        if (callback) callback(character);
      },
      -1);
}

engine::Camera* EventTrainCamera::Source() { return engine::FindMainCamera(_scene); }

// With no camera found, this and the other queries return zeros, and SetZoom does nothing.
engine::Vec3 EventTrainCamera::Position() const {
  const engine::WorldCamera* camera = Camera();
  return camera ? camera->Position() : engine::Vec3{};
}

float EventTrainCamera::Zoom() const {
  const engine::WorldCamera* camera = Camera();
  return camera ? camera->OrthographicSize() : 0.0f;
}

void EventTrainCamera::SetZoom(float zoom) {
  if (engine::WorldCamera* camera = Camera()) camera->SetOrthographicSize(zoom);
}

engine::Vec3 EventTrainCamera::WorldToScreenPoint(engine::Vec3 position) const {
  const engine::WorldCamera* camera = Camera();
  return camera ? camera->WorldToScreen(position) : engine::Vec3{};
}

const meta::TriggerZoneData* EventTrainZoneProvider::GetAvailableRandomZone() {
  const meta::TriggerZoneData* chosen = nullptr;
  double lowest = std::numeric_limits<double>::infinity();
  for (const auto& zone : _triggers._triggerGroup.TriggerZones) {
    const meta::ITriggerZoneModel* model = _models.Find(zone.Description);
    // A zone without a model counts as available; only a model that says otherwise rules it out.
    if (model && !model->IsAvailable()) continue;
    // The lowest of uniform keys: every free zone is equally likely.
    const double key = _random.Value();
    // Keys of 0.7, 0.2 and 0.5 pick the second zone. One pass is enough, with no list of free
    // zones, and nullptr remains if none was free.
    if (key < lowest) {
      lowest = key;
      chosen = &zone;
    }
  }
  return chosen;
}

void EventTrainTriggerController::StartTriggers() {
  _isStarted = true;
  // The largest float makes the next CustomUpdate count the interval as over, so a character not
  // yet loaded now gets another try on the following update.
  _timePassed = std::numeric_limits<float>::max();
  UpdateTriggers();
}

void EventTrainTriggerController::CustomUpdate(float deltaTime) {
  if (!_isStarted) return;
  // The update that reaches the interval only adds its time; the check comes with the one after
  // it.
  if (_timePassed < UpdateRate) {
    _timePassed += deltaTime;
    return;
  }
  _timePassed = 0.0f;
  UpdateTriggers();
}

void EventTrainTriggerController::UpdateTriggers() {
  const std::vector<contracts::ICharacter*> characters = _characterDatabase.All();
  // The character may still be loading.
  if (characters.empty()) return;
  contracts::ICharacter& character = *characters.front();
  meta::ITriggerZoneModel* zone = nullptr;
  // Only the yes or no answer is used; the zone the call may fill in is not read.
  if (_characterZoneController.CharacterBusy(character, zone)) return;
  const meta::TriggerZoneData* free = _eventTrainZoneProvider.GetAvailableRandomZone();
  if (!free) return;
  meta::TriggerBehaviourInfo info;
  info.ZoneData = free;
  info.Character = &character;
  _triggerBehaviour.Execute(&info);
}

}  // namespace events
