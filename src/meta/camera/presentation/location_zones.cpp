/*
 * Follows objects through trigger volumes and switches the pose of those that are characters.
 * Collider callbacks reach LocationZoneView, which folds them into one counter and raises
 * CollisionEnter or CollisionExit; LocationZoneController listens to both, looks the object up as
 * a character and changes its animator state. From entry to exit the controller also listens to
 * that character's teleports, and then asks the zones about its position directly. The storage
 * holds plain pointers to views owned elsewhere, so the views must outlive their use through it.
 */
#include "meta/camera/presentation/location_zones.h"

#include <algorithm>
#include <memory>

#include "contracts/characters/characters.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "meta/buildings/presentation/location_objects.h"

namespace meta {

// Null colliders are skipped. The callbacks capture `this`, so the view has to keep its address
// for as long as it is subscribed.
LocationZoneView::LocationZoneView(std::unique_ptr<AbstractLocationZoneModel> locationZoneModel,
                                   std::vector<engine::Collider*> colliders)
    : _locationZoneModel(std::move(locationZoneModel)) {
  for (engine::Collider* c : colliders) {
    if (!c) continue;
    // A weak reference, so that a collider destroyed before the zone drops out of the inside test
    // instead of leaving a dangling pointer.
    _colliders.push_back(c->Owner().Weak(c));
    _subscriptions += c->OnTriggerEnter.Subscribe([this](engine::Collider& other) { HandleEnter(other.Owner()); });
    _subscriptions += c->OnTriggerExit.Subscribe([this](engine::Collider& other) { HandleExit(other.Owner()); });
  }
}

// Tests the bounds of each living volume; a zone with no volumes left contains nothing, so the
// answer is then false.
bool LocationZoneView::IsInside(engine::Vec3 position) const {
  return std::any_of(_colliders.begin(), _colliders.end(),
                     [&](const auto& c) { return c && c->WorldBounds().Contains(position); });
}

// With one object and overlapping volumes A and B, entering A raises the event and makes the count
// 1, and entering B makes it 2 in silence. Leaving A gives 1 with the object still inside B, so
// nothing is raised; leaving B gives 0 and raises CollisionExit.
void LocationZoneView::HandleEnter(engine::GameObject& other) {
  if (_triggerCounter == 0) CollisionEnter.Raise(*this, other);
  ++_triggerCounter;
}

void LocationZoneView::HandleExit(engine::GameObject& other) {
  --_triggerCounter;
  // Leaving one of two overlapping volumes while still inside the other keeps the zone.
  if (_triggerCounter != 0 && IsInside(engine::WorldPoint(other))) return;
  // The reset also covers an exit that comes when the count is already 0: with the object outside,
  // -1 goes back to 0, so the next entry counts as a first one again.
  _triggerCounter = 0;
  CollisionExit.Raise(*this, other);
}

// Clears the count without raising CollisionExit, so a caller that gets true has to do the exit
// handling itself, as CharacterTeleported does.
bool LocationZoneView::TryExitTrigger(engine::Vec3 position) {
  if (IsInside(position)) return false;
  _triggerCounter = 0;
  return true;
}

LocationZoneViewStorage::LocationZoneViewStorage(std::vector<ILocationZoneView*> sceneViews) {
  // Goes through AddView so that the scene's list gets the same filtering of nulls and duplicates
  // as later additions.
  for (ILocationZoneView* view : sceneViews) AddView(view);
}

void LocationZoneViewStorage::AddView(ILocationZoneView* view) {
  if (view && std::find(_views.begin(), _views.end(), view) == _views.end()) _views.push_back(view);
}

void LocationZoneViewStorage::RemoveView(ILocationZoneView* view) { std::erase(_views, view); }

LocationZoneController::LocationZoneController(ILocationZoneViewStorage& storage,
                                               contracts::ICharacterDatabase& characters)
    : _locationZoneViewStorage(storage), _characterDatabase(characters) {
  // Subscribes to the views the storage holds at this moment, so the storage has to be filled
  // before the controller is made.
  for (ILocationZoneView* view : _locationZoneViewStorage.Views()) {
    _zoneSubscriptions += view->CollisionEnter.Subscribe(
        [this](ILocationZoneView& zone, engine::GameObject& object) { HandleCollisionEnter(zone, object); });
    _zoneSubscriptions += view->CollisionExit.Subscribe(
        [this](ILocationZoneView& zone, engine::GameObject& object) { HandleCollisionExit(zone, object); });
  }
}

// Both sets of callbacks capture `this`, so the zone and the teleport subscriptions are let go
// together.
void LocationZoneController::Dispose() {
  _zoneSubscriptions.Clear();
  _zoneCharacters.clear();
}

// A character without an animator view is left as it is; the callers still keep their teleport
// bookkeeping for it.
void LocationZoneController::HandleCharacterState(contracts::ICharacter& character, ILocationZoneView& zone,
                                                  bool enter) {
  if (zone.LocationZoneModel().LocationType() != ELocationZoneType::Water) return;
  if (contracts::ICharacterAnimatorView* animator = character.CharacterAnimatorView())
    animator->ChangeState(enter ? contracts::EAnimStateName::Water : contracts::EAnimStateName::Stand);
}

void LocationZoneController::HandleCollisionEnter(ILocationZoneView& zone, engine::GameObject& object) {
  contracts::ICharacter* character = _characterDatabase.GetCharacter(&object);
  // Any object with a collider can set off a volume, so one that is no known character is ignored.
  if (!character) return;
  HandleCharacterState(*character, zone, true);
  // Keyed by character, so entering another zone replaces the entry and one teleport is handled
  // once, not once per zone entered.
  _zoneCharacters[character] =
      character->OnTeleport.Subscribe([this](contracts::ICharacter& c) { CharacterTeleported(c); });
}

void LocationZoneController::HandleCollisionExit(ILocationZoneView& zone, engine::GameObject& object) {
  if (contracts::ICharacter* character = _characterDatabase.GetCharacter(&object))
    HandleCollisionExit(zone, *character);
}

// Shared by the trigger and teleport paths. Erasing the entry ends the teleport subscription, and
// does nothing if the character has none.
void LocationZoneController::HandleCollisionExit(ILocationZoneView& zone, contracts::ICharacter& character) {
  HandleCharacterState(character, zone, false);
  _zoneCharacters.erase(&character);
}

void LocationZoneController::CharacterTeleported(contracts::ICharacter& character) {
  for (ILocationZoneView* view : _locationZoneViewStorage.Views()) {
    if (view->TryExitTrigger(character.Position())) {
      HandleCollisionExit(*view, character);
      return;
    }
  }
}

std::vector<std::unique_ptr<LocationZoneView>> MakeLocationZoneViews(engine::TemplateLibrary& templates,
                                                                     engine::GameObject& root) {
  std::vector<std::unique_ptr<LocationZoneView>> views;
  try {
    engine::GameObject& zones = templates.Instantiate(kLocationZonesTemplate, root);
    for (const auto& child : zones.Children()) {
      std::vector<engine::Collider*> colliders;
      child->GetComponentsInChildren(colliders);
      // Only the 2D colliders are dropped: a child with one 3D and one 2D collider still becomes a
      // zone, with a single volume.
      std::erase_if(colliders, [](engine::Collider* c) { return c->Is2D(); });
      if (colliders.empty()) {
        engine::Log::Error("MetaLocationZoneInstaller: zone '" + child->Name() + "' has no 3D trigger volume");
        continue;
      }
      // Each view is allocated on its own because its callbacks hold its address, which must not
      // change when the vector grows.
      views.push_back(std::make_unique<LocationZoneView>(std::make_unique<WaterLocationZoneModel>(), colliders));
    }
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("MetaLocationZoneInstaller: ") + e.what());
  }
  // After a template error this returns the views made before it, which is none when the template
  // itself could not be instantiated.
  return views;
}

void MetaLocationZoneInstaller(engine::di::Scope& scope) {
  scope.Bind<LocationZoneViewStorage>().As<ILocationZoneViewStorage>().FromFactory([](engine::di::Scope& s) {
    std::vector<ILocationZoneView*> views;
    // A scene that binds no list gets an empty storage, and the controller then has nothing to
    // subscribe to.
    if (const auto* list = s.TryResolve<SceneObjectList<LocationZoneView>>())
      views.assign(list->objects.begin(), list->objects.end());
    return std::make_unique<LocationZoneViewStorage>(std::move(views));
  });
  // The controller does its work through subscriptions made in its constructor and is bound only
  // as IDisposable, so NonLazy is what brings it to life without anyone asking for it.
  scope.Bind<LocationZoneController>().As<engine::IDisposable>().NonLazy();
}

}  // namespace meta
