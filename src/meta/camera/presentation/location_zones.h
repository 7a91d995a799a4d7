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

class ILocationZoneModel {
 public:
  virtual ~ILocationZoneModel() = default;
  virtual ELocationZoneType LocationType() const = 0;
};

class AbstractLocationZoneModel : public ILocationZoneModel {};

class WaterLocationZoneModel : public AbstractLocationZoneModel {
 public:
  ELocationZoneType LocationType() const override { return ELocationZoneType::Water; }
};

class ILocationZoneView {
 public:
  virtual ~ILocationZoneView() = default;
  engine::Event<ILocationZoneView&, engine::GameObject&> CollisionEnter;
  engine::Event<ILocationZoneView&, engine::GameObject&> CollisionExit;
  virtual const ILocationZoneModel& LocationZoneModel() const = 0;
  // False while `position` lies inside a volume; otherwise the zone counts as empty.
  virtual bool TryExitTrigger(engine::Vec3 position) = 0;
};

class LocationZoneView : public ILocationZoneView {
 public:
  // `colliders`: the zone's trigger volumes (their bounds make the inside test).
  LocationZoneView(std::unique_ptr<AbstractLocationZoneModel> locationZoneModel,
                   std::vector<engine::Collider*> colliders);
  const ILocationZoneModel& LocationZoneModel() const override { return *_locationZoneModel; }
  bool TryExitTrigger(engine::Vec3 position) override;

  // What the volumes' trigger callbacks call.
  void HandleEnter(engine::GameObject& other);
  void HandleExit(engine::GameObject& other);

 private:
  bool IsInside(engine::Vec3 position) const;

  std::vector<engine::WeakRef<engine::Collider>> _colliders;
  std::unique_ptr<AbstractLocationZoneModel> _locationZoneModel;
  int _triggerCounter = 0;
  engine::SubscriptionBag _subscriptions;
};

class ILocationZoneViewStorage {
 public:
  virtual ~ILocationZoneViewStorage() = default;
  virtual const std::vector<ILocationZoneView*>& Views() const = 0;
  // None and a view already held are ignored.
  virtual void AddView(ILocationZoneView* view) = 0;
  virtual void RemoveView(ILocationZoneView* view) = 0;
};

class LocationZoneViewStorage : public ILocationZoneViewStorage {
 public:
  explicit LocationZoneViewStorage(std::vector<ILocationZoneView*> sceneViews = {});
  const std::vector<ILocationZoneView*>& Views() const override { return _views; }
  void AddView(ILocationZoneView* view) override;
  void RemoveView(ILocationZoneView* view) override;

 private:
  std::vector<ILocationZoneView*> _views;
};

class LocationZoneController : public engine::IDisposable {
 public:
  LocationZoneController(ILocationZoneViewStorage& storage, contracts::ICharacterDatabase& characters);
  void Dispose() override;

 private:
  void HandleCollisionEnter(ILocationZoneView& zone, engine::GameObject& object);
  void HandleCollisionExit(ILocationZoneView& zone, engine::GameObject& object);
  void HandleCollisionExit(ILocationZoneView& zone, contracts::ICharacter& character);
  void CharacterTeleported(contracts::ICharacter& character);
  static void HandleCharacterState(contracts::ICharacter& character, ILocationZoneView& zone, bool enter);

  ILocationZoneViewStorage& _locationZoneViewStorage;
  contracts::ICharacterDatabase& _characterDatabase;
  engine::SubscriptionBag _zoneSubscriptions;
  std::map<contracts::ICharacter*, engine::Subscription> _zoneCharacters;
};

inline constexpr const char* kLocationZonesTemplate = "meta/location_zones";

// The water zones of content/templates/meta/location_zones.json made under `root`: each
// child of its root is one zone, its 3D colliders the volumes. A zone without one is
// logged and left out.
std::vector<std::unique_ptr<LocationZoneView>> MakeLocationZoneViews(engine::TemplateLibrary& templates,
                                                                     engine::GameObject& root);
// LocationZoneViewStorage over the scene's zone views (the location objects installer's
// list, where the scene binds one) and LocationZoneController (made with the scene).
// Needs contracts::ICharacterDatabase.
void MetaLocationZoneInstaller(engine::di::Scope& scope);

}  // namespace meta
