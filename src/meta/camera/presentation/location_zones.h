#pragma once
// Areas that change how a character looks while inside: in a water zone a character
// takes the Water pose set, and Stand again when it leaves or is teleported out. A zone
// counts the entries into its trigger volumes, shared over every object, and reports the
// first entry and the exit that leaves it empty.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/world/colliders.h"

namespace contracts {
class ICharacter;
class ICharacterDatabase;
}  // namespace contracts
namespace engine {
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace meta {

enum class ELocationZoneType : std::int32_t { Water = 0 };

class ILocationZoneView {
 public:
  virtual ~ILocationZoneView() = default;
  engine::Event<ILocationZoneView&, engine::GameObject&> CollisionEnter;
  engine::Event<ILocationZoneView&, engine::GameObject&> CollisionExit;
  virtual ELocationZoneType LocationType() const = 0;
  // False while `position` lies inside a volume; otherwise the zone counts as empty.
  virtual bool TryExitTrigger(engine::Vec3 position) = 0;
};

class LocationZoneView : public ILocationZoneView {
 public:
  // `colliders`: the zone's trigger volumes (their bounds make the inside test).
  LocationZoneView(ELocationZoneType type, std::vector<engine::Collider*> colliders);
  ELocationZoneType LocationType() const override { return _type; }
  bool TryExitTrigger(engine::Vec3 position) override;

  // What the volumes' trigger callbacks call.
  void HandleEnter(engine::GameObject& other);
  void HandleExit(engine::GameObject& other);

 private:
  bool IsInside(engine::Vec3 position) const;

  ELocationZoneType _type;
  std::vector<engine::WeakRef<engine::Collider>> _colliders;
  int _triggerCounter = 0;
  engine::SubscriptionBag _subscriptions;
};

class LocationZoneViewStorage {
 public:
  explicit LocationZoneViewStorage(std::vector<ILocationZoneView*> sceneViews = {});
  const std::vector<ILocationZoneView*>& Views() const { return _views; }
  void AddView(ILocationZoneView* view);
  void RemoveView(ILocationZoneView* view);

 private:
  std::vector<ILocationZoneView*> _views;
};

class LocationZoneController : public engine::IDisposable {
 public:
  LocationZoneController(LocationZoneViewStorage& storage, contracts::ICharacterDatabase& characters);
  void Dispose() override;

 private:
  void Enter(ILocationZoneView& zone, engine::GameObject& object);
  void Exit(ILocationZoneView& zone, contracts::ICharacter& character);
  void Teleported(contracts::ICharacter& character);
  static void SwitchPose(contracts::ICharacter& character, ILocationZoneView& zone, bool enter);

  LocationZoneViewStorage& _storage;
  contracts::ICharacterDatabase& _characters;
  engine::SubscriptionBag _zoneSubscriptions;
  std::map<contracts::ICharacter*, engine::Subscription> _zoneCharacters;
};

inline constexpr const char* kLocationZonesTemplate = "meta/location_zones";

// The water zones of content/templates/meta/location_zones.json (each child of its root is
// one zone, its 3D colliders the volumes), their storage and LocationZoneController (made
// with the scene). Needs contracts::ICharacterDatabase.
void MetaLocationZoneInstaller(engine::di::Scope& scope, engine::TemplateLibrary& templates, engine::GameObject& root);

}  // namespace meta
