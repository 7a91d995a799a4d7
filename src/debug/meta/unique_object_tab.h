#pragma once
// The home scene's "Unique object" tab: every pet and unique decor item, split into
// those the player has and those he has not, with buttons that give the selected
// missing one, take the selected owned one away, or give everything missing. A decor
// item counts as owned while the clutter object it reveals is visible in the saved
// building state; a pet while the pets storage lists it.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contracts/characters/character_id.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "economy/currencies/currency.h"

namespace contracts {
class ICharactersManager;
}
namespace meta {
class IBuildingsStateStorage;
class ICharacterBlueprintDatabase;
class IDecorDatabase;
class IPetsStorage;
class IProxyBuildingStateStorage;
}  // namespace meta

namespace debug {

// The tables and what the buttons do, apart from the page.
class UniqueObjectDebugActions {
 public:
  // A name (a pet's member name, a decor item's id) with its kind, in listed order.
  using Table = std::vector<std::pair<std::string, economy::ECurrencyType>>;
  using RemovePetCharacter = std::function<void(contracts::ECharacterId)>;

  UniqueObjectDebugActions(meta::IPetsStorage& petsStorage, meta::IBuildingsStateStorage& buildingsState,
                           meta::ICharacterBlueprintDatabase& blueprints, contracts::ICharactersManager& characters,
                           meta::IProxyBuildingStateStorage& proxyBuildingState, meta::IDecorDatabase& decorDatabase,
                           RemovePetCharacter removePetCharacter);

  // Owned pets then owned decor; missing pets then missing decor.
  void Refresh();
  const Table& Available() const { return _availableUniqueObjects; }
  const Table& Unavailable() const { return _unavailableUniqueObjects; }
  // A name not in its table does nothing.
  void Give(const std::string& name);
  void Remove(const std::string& name);
  void GiveAll();

 private:
  void GivePet(const std::string& name);
  void GiveDecor(const std::string& name);

  meta::IPetsStorage& _petsStorage;
  meta::IBuildingsStateStorage& _buildingsState;
  meta::ICharacterBlueprintDatabase& _blueprints;
  contracts::ICharactersManager& _characters;
  meta::IProxyBuildingStateStorage& _proxyBuildingState;
  meta::IDecorDatabase& _decorDatabase;
  RemovePetCharacter _removePetCharacter;
  Table _availableUniqueObjects;
  Table _unavailableUniqueObjects;
};

// Lists "AvailableObject" and "UnavailableObject", buttons "TakeObject",
// "RemoveObject" and "TakeAllObjects".
class UniqueObjectDebugConsoleTabView : public AbstractDebugConsoleTabView {
 public:
  void BindView(std::string_view templateName);
  IDebugConsoleScrollBoxView& AvailableObject() const { return *_availableObject; }
  IDebugConsoleScrollBoxView& UnavailableObject() const { return *_unavailableObject; }
  IDebugConsoleButtonView& TakeObjectButton() const { return *_takeObjectButton; }
  IDebugConsoleButtonView& RemoveObjectButton() const { return *_removeObjectButton; }
  IDebugConsoleButtonView& TakeAllObjectsButton() const { return *_takeAllObjectsButton; }

 private:
  IDebugConsoleScrollBoxView* _availableObject = nullptr;
  IDebugConsoleScrollBoxView* _unavailableObject = nullptr;
  IDebugConsoleButtonView* _takeObjectButton = nullptr;
  IDebugConsoleButtonView* _removeObjectButton = nullptr;
  IDebugConsoleButtonView* _takeAllObjectsButton = nullptr;
};

class UniqueObjectDebugConsoleTab : public AbstractDebugConsoleTab, public engine::IDisposable {
 public:
  UniqueObjectDebugConsoleTab(UniqueObjectDebugConsoleTabView& view, UniqueObjectDebugActions& actions);
  std::string Name() const override { return "Unique object"; }
  void Dispose() override { _subscriptions.Clear(); }

 protected:
  void OnBeforeOpen() override { Refresh(); }

 private:
  void Refresh();

  UniqueObjectDebugConsoleTabView& _view;
  UniqueObjectDebugActions& _actions;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace debug
