/*
 * Works out which buildings and clutter objects show when the scene starts and writes the result
 * to the proxy store. The controller hands its chains to the executor, which runs one, waits for
 * its OnDone and goes on to the next. A chain fetches the default record, gathers pairs of id and
 * flag in a local list and writes that list in a single call at its end.
 */
#include "meta/buildings/item_visibility_chains.h"

#include <algorithm>
#include <any>
#include <optional>
#include <typeindex>
#include <utility>

#include "meta/buildings/building_quest_progress.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/decor_storage.h"
#include "storage/change_scope.h"
#include "storage/save_layer.h"

namespace meta {

namespace {

// The first rule that decides an id wins.
template <typename Key>
void AddForStorage(std::vector<std::pair<Key, bool>>& map, const Key& id, bool isVisible) {
  for (const auto& [known, visible] : map)
    if (known == id) return;
  map.emplace_back(id, isVisible);
}

}  // namespace

void ItemVisibilityChainExecutor::Execute(std::vector<IItemVisibilityChain*>& queue) {
  _queue = &queue;
  ExecuteNext();
}

// A chain raises OnDone inside its Execute, so the next chain starts nested in the previous one's
// call and the queue is used up when the first call returns. The loop only serves to step over
// null entries. The subscription must stand before chain->Execute(), or the signal would be
// missed.
void ItemVisibilityChainExecutor::ExecuteNext() {
  while (_queue && !_queue->empty()) {
    IItemVisibilityChain* chain = _queue->front();
    _queue->erase(_queue->begin());
    if (!chain) continue;
    _onDone = chain->OnDone.Subscribe([this] {
      _onDone.Reset();
      ExecuteNext();
    });
    chain->Execute();
    return;
  }
}

void ItemDefaultVisibilityController::SetDefault() {
  // The whole alignment is one change of the saved record.
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  // The executor empties the member list itself, which is why a second call finds nothing to run.
  _chainExecutor.Execute(_chainBehaviours);
}

void ItemVisibilityChainBase::Execute() {
  const std::any defaults = _dataStorageMediator.GetStorageDefaultObject(typeid(BuildingsStateStorageData));
  // The pointer form of any_cast gives null for an empty value or another type; the rule is then
  // skipped, but OnDone still goes out so that the queue moves on.
  if (const auto* record = std::any_cast<BuildingsStateStorageData>(&defaults)) Apply(*record);
  OnDone.Raise();
}

bool ItemVisibilityChainBase::IsQuestCompleted(std::int32_t questNumber, std::int32_t task) const {
  return _questComplitedProvider.IsQuestComplitedInAnyDays(questNumber, task);
}

void SimpleBuildingVisibilityChain::Apply(const BuildingsStateStorageData& defaults) {
  BuildingVisibilityList map;
  const auto& saved = _proxyBuildingStateStorage.Current().GetAllBuildings();
  for (const auto& entry : defaults.Buildings) {
    const bool stored = FindBuildingEntry(saved, entry.Type) != nullptr;
    const bool done = IsQuestCompleted(entry.QuestNumber, entry.QuestTask);
    if (stored) {
      // A passed gate adds nothing and so does not claim the id: a later entry of the same
      // building whose gate is not passed can still decide it.
      if (!done) AddForStorage(map, entry.Type, entry.IsVisible);
    } else {
      // Unequal acts as the flip: with the gate passed a default of true gives false and false
      // gives true; before that the default stands.
      AddForStorage(map, entry.Type, entry.IsVisible != done);
    }
  }
  const auto aloneTable = std::find_if(map.begin(), map.end(), [](const auto& p) { return p.first == AloneTableId; });
  if (aloneTable != map.end() && _questComplitedProvider.IsQuestCompletedPreviously(AloneTableLastQuest))
    aloneTable->second = false;
  _proxyBuildingStateStorage.Current().SetBuildingsVisible(map);
}

void SimpleGarbageVisibilityChain::Apply(const BuildingsStateStorageData& defaults) {
  GarbageVisibilityList map;
  // A copy: the store's list is read once, before anything is written.
  const std::vector<GarbageStateData> saved = _proxyBuildingStateStorage.Current().GetAllGarbage();
  for (const auto& entry : defaults.Garbage) {
    const bool stored = FindGarbageEntry(saved, entry.ID) != nullptr;
    const bool done = IsQuestCompleted(entry.QuestNumber, entry.QuestTask);
    if (stored) {
      if (!done) AddForStorage(map, entry.ID, entry.IsVisible);
    } else {
      AddForStorage(map, entry.ID, entry.IsVisible != done);
    }
  }
  _proxyBuildingStateStorage.Current().SetGarbagesVisible(map);
}

void EventGarbageVisibilityChain::Apply(const BuildingsStateStorageData& defaults) {
  GarbageVisibilityList map;
  const std::vector<GarbageStateData> saved = _proxyBuildingStateStorage.Current().GetAllGarbage();
  // A saved object whose decor item is not owned gets no pair, so this chain leaves its flag
  // alone.
  for (const auto& entry : defaults.EventGarbage) {
    if (!FindGarbageEntry(saved, entry.ID))
      AddForStorage(map, entry.ID, entry.IsVisible);
    else if (_decorStorage && _decorStorage->IsBuyingDecor(entry.ID))
      AddForStorage(map, entry.ID, true);
  }
  _proxyBuildingStateStorage.Current().SetGarbagesVisible(map);
}

}  // namespace meta
