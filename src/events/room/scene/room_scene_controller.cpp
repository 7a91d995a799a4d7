/*
 * Builds the current room under the scene root and feeds its item views from the saved state and
 * then from the proxy. Initialize asks for the blueprint; its callback either sends the player
 * away or indexes the views by id, applies what was saved and only then subscribes to the proxy.
 * Saved, default, confirmed and cancelled designs go through CreateBuildingVariant, which
 * announces their tappable objects, while previews take a shorter way that announces nothing.
 * Blueprint and designs arrive through callbacks, which check the lifetime watch before they touch
 * a view.
 */
#include "events/room/scene/room_scene_controller.h"

#include "engine/core/log.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_location_view.h"
#include "events/room/scene/room_settings.h"
#include "meta/buildings/presentation/building_controller.h"

namespace events {

EventRoomSceneController::EventRoomSceneController(
    EventRoomSceneView& view, IEventRoomSettingsProvider& settingsProvider, meta::IBuildingFactory& buildingFactory,
    IEventRoomItemsStorage& eventRoomStorage, meta::IProxyBuildingStateStorage& proxyBuildingStateStorage,
    std::function<void()> leaveRoom, meta::IBuildingWindow* buildingWindow)
    : _sceneRoot(view.RootTransform().Weak()),
      _settingsProvider(settingsProvider),
      _buildingFactory(buildingFactory),
      _eventRoomStorage(eventRoomStorage),
      _proxy(proxyBuildingStateStorage),
      _leaveRoom(std::move(leaveRoom)),
      _buildingWindow(buildingWindow) {}

// The raw view pointer is kept even after the room's object is gone, so the weak reference decides
// whether it may still be handed out.
EventRoomLocationView* EventRoomSceneController::CurrentRoom() const {
  return _currentRoomObject.Get() ? _currentRoomView : nullptr;
}

void EventRoomSceneController::Initialize() {
  engine::GameObject* root = _sceneRoot.Get();
  // With the scene root already gone no room is requested, and leaveRoom is not called either.
  if (!root) return;
  const std::string room = _eventRoomStorage.CurrentEventRoomId();
  _settingsProvider.GetRoomBlueprint(room, *root, [this, alive = _lifetime.Watch()](EventRoomLocationView* view) {
    if (!alive) return;
    if (!view) {
      // Nothing is spent or changed in a room that does not show: the player goes back home.
      if (_leaveRoom) _leaveRoom();
      return;
    }
    OnLoadedRoomBlueprint(view);
  });
}

meta::BuildingView* EventRoomSceneController::FindView(meta::EBuildingId id) const {
  // A lookup with find does not add a null entry for an id the room has no view for, as the index
  // operator would; callers take null as nothing to do.
  const auto it = _buildingViews.find(id);
  return it == _buildingViews.end() ? nullptr : it->second;
}

void EventRoomSceneController::OnLoadedRoomBlueprint(EventRoomLocationView* room) {
  _currentRoomView = room;
  _currentRoomObject = room->Owner().Weak();
  const std::string roomId = _eventRoomStorage.CurrentEventRoomId();
  for (meta::BuildingGarbageView* garbage : room->LocationRoomData().BuildingGarbages()) {
    _garbages[garbage->ID()] = garbage;
    garbage->SetVisible(_eventRoomStorage.GetGarbageVisible(roomId, garbage->ID(), true), /*quick=*/true);
  }
  for (meta::BuildingView* building : room->LocationRoomData().Buildings()) {
    const meta::EBuildingId id = building->BuildingType();
    _buildingViews[id] = building;
    const bool visible = _eventRoomStorage.GetBuildingVisible(roomId, id);
    building->SetVisible(visible);
    // A hidden item gets no design here. The visibility event below only toggles the view, and a
    // design comes with one of the proxy's variant events.
    if (!visible) continue;
    const std::int32_t variant = _eventRoomStorage.GetBuildingVariant(roomId, id);
    CreateBuildingVariant(*building, variant, _eventRoomStorage.GetBuildingVariantProgress(roomId, id, variant));
  }
  OnRoomLoaded.Raise();
  const auto recreate = [this](const meta::ChangedBuildingModel& m) {
    if (meta::BuildingView* view = FindView(m.BuildingType)) CreateBuildingVariant(*view, m.Variant, m.Progress);
  };
  // A preview is attached and made visible directly, so its objects raise neither
  // OnBuildingCreated nor OnBuildingDestroyed; the settled design comes through recreate on
  // confirm or cancel.
  _subscriptions += _proxy.OnBuildingVariantChange.Subscribe([this](const meta::ChangedBuildingModel& m) {
    meta::BuildingView* view = FindView(m.BuildingType);
    if (!view) return;
    _buildingFactory.CreateBuildingPreviewVariant(
        *view, m.Variant, m.Progress,
        [alive = _lifetime.Watch()](meta::BuildingVariantView* variant, meta::BuildingView& slot) {
          if (!alive || !variant) return;
          slot.AttachVariant(variant);
          variant->SetVisible();
        });
  });
  _subscriptions += _proxy.OnBuildingDefaultVariant.Subscribe(recreate);
  _subscriptions += _proxy.OnBuildingVariantConfirm.Subscribe(recreate);
  _subscriptions += _proxy.OnBuildingVariantCancel.Subscribe(recreate);
  _subscriptions += _proxy.OnBuildingVisibilityChange.Subscribe([this](meta::EBuildingId id, bool visible) {
    if (meta::BuildingView* view = FindView(id)) view->SetVisible(visible);
  });
  _subscriptions += _proxy.OnBuildingRemoved.Subscribe([this](meta::EBuildingId id) {
    if (meta::BuildingView* view = FindView(id)) view->DetachVariant();
  });
  _subscriptions += _proxy.OnGarbageChange.Subscribe([this](const std::string& id) {
    const auto it = _garbages.find(id);
    if (it != _garbages.end()) it->second->SetVisible(_proxy.Current().GetGarbageVisible(id, true), /*quick=*/false);
  });
  if (_buildingWindow)
    _subscriptions += _buildingWindow->OnBuildingEditedFirstTime.Subscribe(
        [this](meta::EBuildingId id) { OnBuildingEditedFirstTime(id); });
}

void EventRoomSceneController::OnBuildingEditedFirstTime(meta::EBuildingId id) {
  meta::BuildingView* view = FindView(id);
  if (!view) return;
  // The design as the proxy has it: during a cutscene the one just chosen in the overlay.
  const std::int32_t variant = _proxy.Current().GetBuildingVariant(id);
  meta::PlayFirstEditEffect(_buildingFactory, *view, variant, _proxy.Current().GetBuildingVariantProgress(id, variant));
}

void EventRoomSceneController::CreateBuildingVariant(meta::BuildingView& view, std::int32_t variant,
                                                     std::int32_t progress) {
  _buildingFactory.CreateBuildingVariant(
      view, variant, progress,
      [this, alive = _lifetime.Watch()](meta::BuildingVariantView* created, meta::BuildingView& slot) {
        if (!alive || !created) return;
        BuildingVariantCreated(created, slot);
      });
}

void EventRoomSceneController::BuildingVariantCreated(meta::BuildingVariantView* variant, meta::BuildingView& view) {
  // The objects are announced before the design is attached to its slot, so a listener cannot
  // count on the attachment yet.
  for (meta::IInteractableObjectView* object : variant->InteractableObjects()) OnBuildingCreated.Raise(*object);
  _variantSubscriptions[variant] = variant->OnDestroyVariant.Subscribe([this](meta::BuildingVariantView& destroyed) {
    for (meta::IInteractableObjectView* object : destroyed.InteractableObjects()) OnBuildingDestroyed.Raise(*object);
    // This drops the subscription whose handler is running, so it stays the last statement:
    // nothing captured may be used after it.
    _variantSubscriptions.erase(&destroyed);
  });
  view.AttachVariant(variant);
}

void EventRoomSceneController::Dispose() {
  // The lifetime ends first so that late factory answers are ignored. With the variant
  // subscriptions gone as well, a design destroyed afterwards no longer raises
  // OnBuildingDestroyed.
  _lifetime.End();
  _subscriptions.Clear();
  _variantSubscriptions.clear();
  OnRoomLoaded.Clear();
  OnBuildingCreated.Clear();
  OnBuildingDestroyed.Clear();
}

}  // namespace events
