/*
 * Passes building-state calls on to the room's item store and raises that store's seven events
 * again as its own, so code written for the shared contract can work on a room. It keeps no
 * building data, only the subscriptions, so each answer is the store's at the moment of the call.
 * Most methods forward their arguments as they are; the exceptions are a dropped flag, a progress
 * write that goes through the store's add, and two clear calls that are refused. The item store
 * has to outlive this object.
 */
#include "events/room/scene/room_buildings.h"

#include "engine/core/log.h"
#include "events/room/model/event_room_storage.h"

namespace events {

using meta::EBuildingId;

// One slot of `_relays` for each event: a further event needs a larger array as well. The lambdas
// hold `this`, so the subscriptions must not outlive the object. The writing methods below raise
// nothing themselves: a removal, for example, is heard here only when the store raises
// OnBuildingRemoved and slot 6 repeats it. Raising it in the method too would tell listeners
// twice.
EventRoomBuildingsState::EventRoomBuildingsState(IEventRoomItemsStorage& items) : _items(items) {
  _relays[0] = _items.OnBuildingVariantChange.Subscribe(
      [this](const meta::ChangedBuildingModel& m) { OnBuildingVariantChange.Raise(m); });
  _relays[1] = _items.OnBuildingDefaultVariant.Subscribe(
      [this](const meta::ChangedBuildingModel& m) { OnBuildingDefaultVariant.Raise(m); });
  _relays[2] = _items.OnBuildingVariantConfirm.Subscribe(
      [this](const meta::ChangedBuildingModel& m) { OnBuildingVariantConfirm.Raise(m); });
  _relays[3] = _items.OnBuildingVariantCancel.Subscribe(
      [this](const meta::ChangedBuildingModel& m) { OnBuildingVariantCancel.Raise(m); });
  _relays[4] = _items.OnGarbageChange.Subscribe([this](const std::string& id) { OnGarbageChange.Raise(id); });
  _relays[5] = _items.OnBuildingVisibilityChange.Subscribe(
      [this](EBuildingId id, bool visible) { OnBuildingVisibilityChange.Raise(id, visible); });
  _relays[6] = _items.OnBuildingRemoved.Subscribe([this](EBuildingId id) { OnBuildingRemoved.Raise(id); });
}

std::int32_t EventRoomBuildingsState::GetBuildingVariant(EBuildingId buildingType) {
  return _items.GetBuildingVariant(buildingType);
}
void EventRoomBuildingsState::SetBuildingDefault(EBuildingId buildingType) { _items.SetBuildingDefault(buildingType); }
// `isManual` is not passed on: a call with (id, 2, true, false) and one with (id, 2, true, true)
// both reach the store as (id, 2, true).
void EventRoomBuildingsState::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce,
                                                 bool /*isManual*/) {
  _items.SetBuildingVariant(buildingType, variant, isForce);
}
void EventRoomBuildingsState::ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  _items.ConfirmBuildingVariant(buildingType, variant);
}
void EventRoomBuildingsState::CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  _items.CancelBuildingVariant(buildingType, variant);
}
bool EventRoomBuildingsState::GetBuildingVisible(EBuildingId buildingId) {
  return _items.GetBuildingVisible(buildingId);
}
void EventRoomBuildingsState::SetBuildingVisible(EBuildingId buildingId, bool isEnabled) {
  _items.SetBuildingVisible(buildingId, isEnabled);
}
bool EventRoomBuildingsState::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  return _items.GetGarbageVisible(garbageID, defaultVisibility);
}
void EventRoomBuildingsState::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  _items.SetGarbageVisible(garbageID, isVisible);
}
void EventRoomBuildingsState::SetGarbagesVisible(const meta::GarbageVisibilityList& garbages) {
  _items.SetGarbagesVisible(garbages);
}
void EventRoomBuildingsState::SetBuildingsVisible(const meta::BuildingVisibilityList& buildings) {
  _items.SetBuildingsVisible(buildings);
}
void EventRoomBuildingsState::UpdateBuildings(const std::vector<meta::BuildingStateData>& buildings) {
  _items.UpdateBuildings(buildings);
}
void EventRoomBuildingsState::UpdateGarbage(const std::vector<meta::GarbageStateData>& garbage) {
  _items.UpdateGarbage(garbage);
}
// The pointer comes straight from the store, unchecked and not copied, so it should not be kept
// across a change to the buildings.
const meta::BuildingStateData* EventRoomBuildingsState::GetBuildingData(EBuildingId buildingId) const {
  return _items.GetBuildingData(buildingId);
}
const meta::GarbageStateData* EventRoomBuildingsState::GetGarbageData(const std::string& garbageId) const {
  return _items.GetGarbageData(garbageId);
}
void EventRoomBuildingsState::RemoveBuilding(EBuildingId buildingId) { _items.RemoveBuilding(buildingId); }
// A reference to what the store returns, with no copy made here, as in GetAllBuildings. A loop
// that also changes items or garbage through this class should walk its own copy, since the list
// may change under it.
const std::vector<meta::GarbageStateData>& EventRoomBuildingsState::GetAllGarbage() const {
  return _items.GetAllGarbage();
}
const std::vector<meta::BuildingStateData>& EventRoomBuildingsState::GetAllBuildings() const {
  return _items.GetAllBuildings();
}
// Goes through to the store, unlike the two clear methods further down.
void EventRoomBuildingsState::FullResetBuildings() { _items.FullResetBuildings(); }
std::map<EBuildingId, bool> EventRoomBuildingsState::GetBuildingsVisible(const std::vector<EBuildingId>& buildingsId) {
  return _items.GetBuildingsVisible(buildingsId);
}
std::int32_t EventRoomBuildingsState::GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const {
  return _items.GetBuildingVariantProgress(buildingId, variant);
}
std::int32_t EventRoomBuildingsState::GetBuildingVariantCount(EBuildingId buildingId) const {
  return _items.GetBuildingVariantCount(buildingId);
}
void EventRoomBuildingsState::AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex,
                                                 std::int32_t progress) {
  _items.AddBuildingVariant(buildingId, variantIndex, progress);
}
const std::vector<meta::BuildingStateVariantProgressData>* EventRoomBuildingsState::GetBuildingVariants(
    EBuildingId buildingId) const {
  return _items.GetBuildingVariants(buildingId);
}
void EventRoomBuildingsState::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant,
                                                    std::int32_t progress) {
  _items.UnlockBuildingVariant(buildingType, variant, progress);
}
void EventRoomBuildingsState::UpdateVariants(const std::vector<meta::BuildingStateVariantData>& variants) {
  _items.UpdateVariants(variants);
}
bool EventRoomBuildingsState::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  return _items.IsBuildingVisibleInMeta(buildingId);
}
void EventRoomBuildingsState::SaveBuildingVisible(EBuildingId buildingId, bool isVisible) {
  _items.SaveBuildingVisible(buildingId, isVisible);
}
// Makes the same store call as AddBuildingVariant: (id, 2, 5) arrives as an add of design 2 with
// progress 5. What happens to a design the item already has is therefore decided by the store's
// add.
void EventRoomBuildingsState::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant,
                                                         std::int32_t progress) {
  _items.AddBuildingVariant(buildingId, variant, progress);
}
// Refused with a log line and no exception, so a shared step that calls it carries on. It must not
// count on the designs being gone: the store is not touched, and GetBuildingVariantCount answers
// as before.
void EventRoomBuildingsState::ClearBuildingVariants() {
  engine::Log::Error("EventRoomBuildingsState: a room's designs are not cleared; nothing changes");
}
// The item is logged by the number of its id: index 2 of the item numbered 7 reads "design 2 of
// item 7".
void EventRoomBuildingsState::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  engine::Log::Error("EventRoomBuildingsState: design " + std::to_string(index) + " of item " +
                     std::to_string(static_cast<int>(buildingId)) + " is not cleared in a room; nothing changes");
}

// Ends the relays only. Listeners of this object stay subscribed but hear no more of the store's
// events, while calls are still forwarded.
void EventRoomBuildingsState::Dispose() {
  for (auto& relay : _relays) relay.Reset();
}

}  // namespace events
