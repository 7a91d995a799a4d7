/*
 * Sorts pet names and decor ids into an available and an unavailable table, and changes ownership
 * through the pets storage, the character manager and the building-state proxy. The tables are a
 * snapshot: Give, Remove and GiveAll choose their target from the last one, apply the change, then
 * rebuild both from the stores. The tab reads the selected name from a list, passes it to the
 * actions and refills both lists from the new tables. The view has to be bound before the tab is
 * constructed, because the constructor already uses the buttons and lists.
 */
#include "debug/meta/unique_object_tab.h"

#include <algorithm>
#include <set>

#include "contracts/characters/characters.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/characters/character_data.h"
#include "meta/collectibles/unique_content.h"

namespace debug {

namespace {

using economy::ECurrencyType;

// Compares names only, so a pet and a decor item with the same name count as one entry.
bool Listed(const UniqueObjectDebugActions::Table& table, const std::string& name) {
  return std::any_of(table.begin(), table.end(), [&name](const auto& entry) { return entry.first == name; });
}

std::vector<std::string> Names(const UniqueObjectDebugActions::Table& table) {
  std::vector<std::string> names;
  for (const auto& [name, kind] : table) names.push_back(name);
  return names;
}

// The pointer leads into the table itself and goes stale once Refresh clears it, so callers read
// the kind before they refresh.
const economy::ECurrencyType* KindOf(const UniqueObjectDebugActions::Table& table, const std::string& name) {
  for (const auto& entry : table)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace

UniqueObjectDebugActions::UniqueObjectDebugActions(meta::IPetsStorage& petsStorage,
                                                   meta::IBuildingsStateStorage& buildingsState,
                                                   meta::ICharacterBlueprintDatabase& blueprints,
                                                   contracts::ICharactersManager& characters,
                                                   meta::IProxyBuildingStateStorage& proxyBuildingState,
                                                   meta::IDecorDatabase& decorDatabase,
                                                   RemovePetCharacter removePetCharacter)
    : _petsStorage(petsStorage),
      _buildingsState(buildingsState),
      _blueprints(blueprints),
      _characters(characters),
      _proxyBuildingState(proxyBuildingState),
      _decorDatabase(decorDatabase),
      _removePetCharacter(std::move(removePetCharacter)) {}

void UniqueObjectDebugActions::Refresh() {
  _availableUniqueObjects.clear();
  _unavailableUniqueObjects.clear();
  std::vector<std::string> allPets;
  const auto& byType = _blueprints.CharactersByType();
  // Without a Pets group in the blueprints no pet is listed as missing; owned pets still appear,
  // as they come from the storage.
  if (const auto pets = byType.find(contracts::ECharacterType::Pets); pets != byType.end())
    for (const contracts::ECharacterId id : pets->second.Characters)
      allPets.emplace_back(contracts::CharacterIdName(id));
  std::set<std::string> visibleClutter;
  // Several decor items may point at the same clutter object, so visibility is gathered by clutter
  // ID and looked up for each item.
  for (const auto& garbage : _buildingsState.GetAllGarbage())
    if (garbage.IsVisible) visibleClutter.insert(garbage.ID);
  const auto& decors = _decorDatabase.DebugGetDecors();
  // Repeated names are dropped here and the first one keeps its place and kind.
  const auto add = [](Table& table, const std::string& name, ECurrencyType kind) {
    if (!Listed(table, name)) table.emplace_back(name, kind);
  };
  for (const std::string& pet : _petsStorage.GetDebugAll()) add(_availableUniqueObjects, pet, ECurrencyType::Pet);
  for (const auto& decor : decors)
    if (visibleClutter.count(decor.GarbageNameID)) add(_availableUniqueObjects, decor.DecorId, ECurrencyType::Decor);
  // The available table must be complete by now, since whatever is absent from it counts as
  // missing.
  for (const std::string& pet : allPets)
    if (!Listed(_availableUniqueObjects, pet)) add(_unavailableUniqueObjects, pet, ECurrencyType::Pet);
  for (const auto& decor : decors)
    if (!Listed(_availableUniqueObjects, decor.DecorId))
      add(_unavailableUniqueObjects, decor.DecorId, ECurrencyType::Decor);
}

// A name that maps to no character id changes nothing.
void UniqueObjectDebugActions::GivePet(const std::string& name) {
  const auto id = contracts::CharacterIdFromName(name);
  if (!id) return;
  // In the scene at once, bought or not.
  _characters.GetOrCreateCharacter(*id, nullptr, false);
  _petsStorage.AddPet(*id);
}

// The write goes through the proxy while Refresh reads the building state storage, so the item
// moves between tables only once that storage shows the clutter as visible.
void UniqueObjectDebugActions::GiveDecor(const std::string& name) {
  if (const auto* decor = _decorDatabase.GetDecorData(name))
    _proxyBuildingState.Current().SetGarbageVisible(decor->GarbageNameID, true);
}

void UniqueObjectDebugActions::Give(const std::string& name) {
  const ECurrencyType* kind = KindOf(_unavailableUniqueObjects, name);
  if (!kind) return;
  if (*kind == ECurrencyType::Pet)
    GivePet(name);
  else
    GiveDecor(name);
  Refresh();
}

void UniqueObjectDebugActions::Remove(const std::string& name) {
  const ECurrencyType* kind = KindOf(_availableUniqueObjects, name);
  if (!kind) return;
  if (*kind == ECurrencyType::Pet) {
    // The character callback is optional and runs before the storage forgets the pet. With no
    // callback set, only the storage entry goes.
    if (const auto id = contracts::CharacterIdFromName(name)) {
      if (_removePetCharacter) _removePetCharacter(*id);
      _petsStorage.DebugRemovePet(*id);
    }
  } else if (const auto* decor = _decorDatabase.GetDecorData(name)) {
    // Hiding the clutter is the whole removal, so other decor items sharing that clutter object
    // become unavailable with this one.
    _proxyBuildingState.Current().SetGarbageVisible(decor->GarbageNameID, false);
  }
  Refresh();
}

void UniqueObjectDebugActions::GiveAll() {
  // Each gift refreshes the tables: the first missing entry is always the next one. A
  // gift that does not take (the proxy on a cutscene's overlay) leaves it first, so
  // the walk is bounded by the count at the start.
  const std::size_t count = _unavailableUniqueObjects.size();
  // One gift can move several entries: with three missing items, two of them decor on the same
  // clutter, the table may be empty after two passes. The empty check then keeps front() from
  // being called on an empty table.
  for (std::size_t i = 0; i < count && !_unavailableUniqueObjects.empty(); ++i) {
    // The entry is copied, so the name does not depend on a table that Refresh rebuilds.
    const auto [name, kind] = _unavailableUniqueObjects.front();
    if (kind == ECurrencyType::Decor)
      GiveDecor(name);
    else
      GivePet(name);
    Refresh();
  }
  Refresh();
}

// The accessors dereference these pointers, which are null until this has run.
void UniqueObjectDebugConsoleTabView::BindView(std::string_view templateName) {
  _availableObject = &Widget<DebugConsoleScrollBoxView>("AvailableObject", templateName);
  _unavailableObject = &Widget<DebugConsoleScrollBoxView>("UnavailableObject", templateName);
  _takeObjectButton = &Widget<DebugConsoleButtonView>("TakeObject", templateName);
  _removeObjectButton = &Widget<DebugConsoleButtonView>("RemoveObject", templateName);
  _takeAllObjectsButton = &Widget<DebugConsoleButtonView>("TakeAllObjects", templateName);
}

UniqueObjectDebugConsoleTab::UniqueObjectDebugConsoleTab(UniqueObjectDebugConsoleTabView& view,
                                                         UniqueObjectDebugActions& actions)
    : AbstractDebugConsoleTab(view), _view(view), _actions(actions) {
  // The handlers capture this, so Dispose has to clear the subscriptions before the tab goes away
  // while the buttons live on.
  _subscriptions += view.RemoveObjectButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    // With nothing selected the click only refreshes the lists.
    if (const auto name = _view.AvailableObject().CurrentItem()) _actions.Remove(*name);
    Refresh();
  });
  _subscriptions += view.TakeObjectButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    if (const auto name = _view.UnavailableObject().CurrentItem()) _actions.Give(*name);
    Refresh();
  });
  _subscriptions += view.TakeAllObjectsButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) {
    _actions.GiveAll();
    Refresh();
  });
  Refresh();
}

// The actions rebuild their tables first, otherwise the lists would show the names from before the
// change. This also runs before the page opens, which picks up changes made elsewhere.
void UniqueObjectDebugConsoleTab::Refresh() {
  _actions.Refresh();
  _view.AvailableObject().SetList(Names(_actions.Available()));
  _view.UnavailableObject().SetList(Names(_actions.Unavailable()));
}

}  // namespace debug
