#pragma once
// Puts the visited room into the room scene and keeps it in step with the room's
// building state: once the room's template has been built, every item and clutter
// object shows as the saved room records it, and from then on follows the proxy store,
// so a cutscene's overlay shows at once. The diner's building views and factory make
// the items' designs.

#include <functional>
#include <map>
#include <string>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/building_window.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"

namespace events {

class EventRoomLocationView;
class IEventRoomItemsStorage;
class IEventRoomSettingsProvider;

// The scene template's component under which the room is placed ("EventRoomSceneView").
class EventRoomSceneView : public engine::Component {
 public:
  engine::GameObject& RootTransform() const { return Owner(); }
};

class IEventRoomSceneController {
 public:
  virtual ~IEventRoomSceneController() = default;
  // The room is placed and its saved state applied (designs may still be loading).
  engine::Event<> OnRoomLoaded;
  // Each tappable object of a design just attached, and of one being destroyed.
  engine::Event<meta::IInteractableObjectView&> OnBuildingCreated;
  engine::Event<meta::IInteractableObjectView&> OnBuildingDestroyed;
  // None until the room is placed.
  virtual EventRoomLocationView* CurrentRoom() const = 0;
};

class EventRoomSceneController : public IEventRoomSceneController,
                                 public app::ICommonInitializable,
                                 public engine::IDisposable {
 public:
  // `view`: where the room's template is built. A room whose template does not build
  // sends the player home through `leaveRoom`. An item whose design the player confirms
  // for the first time in `buildingWindow` plays its build effect.
  EventRoomSceneController(EventRoomSceneView& view, IEventRoomSettingsProvider& settingsProvider,
                           meta::IBuildingFactory& buildingFactory, IEventRoomItemsStorage& eventRoomStorage,
                           meta::IProxyBuildingStateStorage& proxyBuildingStateStorage,
                           std::function<void()> leaveRoom = nullptr, meta::IBuildingWindow* buildingWindow = nullptr);
  EventRoomLocationView* CurrentRoom() const override;
  void Initialize() override;
  void Dispose() override;

 private:
  void OnLoadedRoomBlueprint(EventRoomLocationView* room);
  void CreateBuildingVariant(meta::BuildingView& view, std::int32_t variant, std::int32_t progress);
  void BuildingVariantCreated(meta::BuildingVariantView* variant, meta::BuildingView& view);
  meta::BuildingView* FindView(meta::EBuildingId id) const;
  void OnBuildingEditedFirstTime(meta::EBuildingId id);

  engine::WeakRef<engine::GameObject> _sceneRoot;
  IEventRoomSettingsProvider& _settingsProvider;
  meta::IBuildingFactory& _buildingFactory;
  IEventRoomItemsStorage& _eventRoomStorage;
  meta::IProxyBuildingStateStorage& _proxy;
  std::function<void()> _leaveRoom;
  meta::IBuildingWindow* _buildingWindow;
  engine::WeakRef<engine::GameObject> _currentRoomObject;
  EventRoomLocationView* _currentRoomView = nullptr;
  std::map<meta::EBuildingId, meta::BuildingView*> _buildingViews;
  std::map<std::string, meta::BuildingGarbageView*> _garbages;
  std::map<meta::BuildingVariantView*, engine::Subscription> _variantSubscriptions;
  engine::SubscriptionBag _subscriptions;
  engine::LifetimeToken _lifetime;
};

}  // namespace events
