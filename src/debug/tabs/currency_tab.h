/*
 * Declares a page view that pairs text boxes with currencies, and a tab that keeps such pairs as
 * lookups in both directions, so that an edit can be led from a box to its currency and a change
 * from a currency to its box. Plain balances and infinite pre-boosters go through separate maps.
 * The tab holds the view, the storages and the controllers by reference without owning them, so
 * they must outlive it. Its event subscriptions sit in one bag, which Dispose empties.
 */
#pragma once
// The "Currency" tab: the player's balances of the currencies its page lists, the
// minutes left of the infinite pre-level boosters, the tools and boosters filled at
// once, and everything cleared at once. Its page decides which currencies show: each
// box under "Balances" and "InfinitePreboosts" is named by its currency's member name.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"

namespace app {
class IDateTimeProvider;
}
namespace economy {
class IHealthController;
class IInfinitePreBoostStorage;
}  // namespace economy
namespace storage {
class IStorageTransactions;
}

namespace debug {

// A default-made pair has a null box but already names Coin, so only the pointer tells whether the
// pair was filled.
struct CurrencyTextBoxData {
  IDebugConsoleTextBoxView* TextBoxView = nullptr;
  economy::ECurrencyType Currency = economy::ECurrencyType::Coin;
};

class DebugConsoleCurrencyTabView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  const std::vector<CurrencyTextBoxData>& CurrencyBoxes() const { return _currencyBoxes; }
  const std::vector<CurrencyTextBoxData>& InfinitePreboostsBoxes() const { return _infinitePreboostsBoxes; }
  // Dereferences a pointer that starts out null, so the button must be bound before the first
  // call; the same holds for AddAllButton.
  IDebugConsoleButtonView& ClearAllButton() { return *_clearAllButton; }
  IDebugConsoleButtonView& AddAllButton() { return *_addAllButton; }

 private:
  std::vector<CurrencyTextBoxData> Boxes(std::string_view listName, std::string_view templateName);

  std::vector<CurrencyTextBoxData> _currencyBoxes;
  std::vector<CurrencyTextBoxData> _infinitePreboostsBoxes;
  DebugConsoleButtonView* _clearAllButton = nullptr;
  DebugConsoleButtonView* _addAllButton = nullptr;
};

class DebugConsoleCurrencyTab : public AbstractDebugConsoleTab,
                                public app::ICommonInitializable,
                                public app::IUpdatable,
                                public engine::IDisposable {
 public:
  static constexpr std::int32_t CurrencyMaxCount = 99;
  // The size is part of the type: a seventh entry needs the 6 raised, while removing one without
  // lowering it would leave a zero-valued currency at the end.
  static constexpr std::array<economy::ECurrencyType, 6> _currencyTypesToMassAdd{
      economy::ECurrencyType::Tool1,     economy::ECurrencyType::Tool2,     economy::ECurrencyType::Tool3,
      economy::ECurrencyType::PreBoost1, economy::ECurrencyType::PreBoost2, economy::ECurrencyType::PreBoost3};

  DebugConsoleCurrencyTab(DebugConsoleCurrencyTabView& view, economy::ICurrencyStorage& currencyStorage,
                          economy::IHealthController& healthController, app::IDateTimeProvider& dateTimeProvider,
                          economy::IInfinitePreBoostStorage& infinitePreBoostStorage,
                          storage::IStorageTransactions& transactions);
  std::string Name() const override { return "Currency"; }
  void Initialize() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnBoxTextModified(IDebugConsoleTextBoxView& box);
  void OnInfPreboostTextModified(IDebugConsoleTextBoxView& box);
  // The page need not have a box for the type, so a lookup in _currencyToBox may find nothing.
  void OnCurrencyChange(economy::ECurrencyType type, std::int32_t newValue);
  void OnClickAddAllButton();
  void OnClickClearAllButton();
  // Banker's rounding of the minutes left; an ended booster shows 0.
  std::string MinutesLeft(economy::ECurrencyType preboost) const;

  DebugConsoleCurrencyTabView& _view;
  economy::ICurrencyStorage& _currencyStorage;
  economy::IHealthController& _healthController;
  app::IDateTimeProvider& _dateTimeProvider;
  economy::IInfinitePreBoostStorage& _infinitePreBoostStorage;
  storage::IStorageTransactions& _transactions;
  std::map<economy::ECurrencyType, IDebugConsoleTextBoxView*> _currencyToBox;
  // Keyed by the box's address, so a box must neither move nor be destroyed while it is listed
  // here.
  std::map<IDebugConsoleTextBoxView*, economy::ECurrencyType> _boxToCurrency;
  // Kept apart from the balance maps because one pre-booster can have two boxes, one for its count
  // and one for its minutes.
  std::map<economy::ECurrencyType, IDebugConsoleTextBoxView*> _preboostToBox;
  std::map<IDebugConsoleTextBoxView*, economy::ECurrencyType> _boxToInfinitePreboost;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace debug
