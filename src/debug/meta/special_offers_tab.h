#pragma once
// What the home scene's "SpecialOffers" tab does: override the purchase values the
// offer rules compare, set the win and lose streaks, and start any special, extend or
// combined offer at once. Every start goes through the path the offers' own rules take,
// so the offer runs, shows and is saved as if they had started it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "storage/offer_type.h"

namespace app {
class IDateTimeProvider;
}
namespace config {
class ICohortController;
class ILoseCounterStorage;
class IWinCounterStorage;
}  // namespace config
namespace events {
class IBattlePassStorage;
}
namespace shop {
class ICombineOfferTimeController;
class ICombineOffersDataProvider;
class ICombineOffersStorage;
class IExtendOffersDataProvider;
class IExtendOffersStateStorage;
class ISpecialOffersController;
class ISpecialOffersCurrentInfoProvider;
class ISpecialOffersDataProvider;
class ISpecialOffersDebuggedDataProvider;
class ISpecialOffersStateStorage;
class ISpecialOffersTriggersDataProvider;
}  // namespace shop
namespace storage {
class IPlayerPurchaseHistoryStorage;
class IStorageTransactions;
}  // namespace storage
namespace ui {
class IUiController;
}

namespace debug {

// Whole days (two digits at least), a dot, hours, a colon and minutes; seconds are dropped.
inline constexpr const char* DebugOfferLeftTimeFormat = "%02d.%02d:%02d";

// The time left until `target` in DebugOfferLeftTimeFormat; a time past shows 00.00:00.
std::string OfferTimeLeftText(engine::DateTime target, engine::DateTime now);

class SpecialOffersDebugActions {
 public:
  // Special offers that may run at once.
  static constexpr std::size_t MaxActiveSlots = 2;

  SpecialOffersDebugActions(shop::ISpecialOffersDebuggedDataProvider& debuggedData,
                            config::IWinCounterStorage& winCounter, config::ILoseCounterStorage& loseCounter,
                            config::ICohortController& cohortController, app::IDateTimeProvider& dateTimeProvider,
                            shop::ISpecialOffersStateStorage& stateStorage,
                            storage::IPlayerPurchaseHistoryStorage& purchaseHistory,
                            shop::ISpecialOffersDataProvider& offersData, shop::ISpecialOffersController& offers,
                            shop::ISpecialOffersTriggersDataProvider& triggersData,
                            shop::ISpecialOffersCurrentInfoProvider& currentInfo,
                            shop::IExtendOffersStateStorage& extendStorage, shop::IExtendOffersDataProvider& extendData,
                            events::IBattlePassStorage& battlePassStorage, shop::ICombineOffersStorage& combineStorage,
                            shop::ICombineOffersDataProvider& combineData,
                            shop::ICombineOfferTimeController& combineTimer, ui::IUiController& uiController,
                            storage::IStorageTransactions& transactions);

  // The values the rules compare, overridden or not.
  float MaxCheck() const;
  float AvgCheck() const;
  std::string CohortText() const;
  std::int32_t WinStreak() const;
  std::int32_t LoseStreak() const;

  // Where no override is on, the override's value follows the purchase history again.
  void SyncOverridesWithHistory();
  // Each answers why the text was refused (the page shows no such reason); nothing
  // then changes.
  std::optional<std::string> SetMaxCheck(const std::string& text);
  std::optional<std::string> SetAvgCheck(const std::string& text);
  std::optional<std::string> SetWinStreak(const std::string& text);
  std::optional<std::string> SetLoseStreak(const std::string& text);
  // The maximum, average and activity overrides off, back to the history's values.
  void ResetOverrides();

  // The configured offers by position, as the drop-downs list them.
  std::vector<std::string> SpecialOfferIds() const;
  std::vector<std::string> ExtendOfferIds() const;
  std::vector<std::string> CombineOfferIds() const;
  // The offer types by position: 0 to 7 are the types of those values, the last names
  // none.
  static std::vector<std::string> OfferTypeNames();

  // Each answers why nothing started (the page shows no such reason).
  std::optional<std::string> StartSpecialOffer(int position);
  std::optional<std::string> StartExtendOffer(int position);
  std::optional<std::string> StartCombineOffer(int position);

  // The three offer slots: what runs (empty: nothing) and when each may show an offer
  // again.
  std::string SpecialSlotOfferId() const;
  std::string CombineSlotOfferId() const;
  std::string ExtendSlotOfferId() const;
  engine::DateTime SpecialSlotAvailableTime() const;
  engine::DateTime CombineSlotAvailableTime() const;
  engine::DateTime ExtendSlotAvailableTime() const;
  // When offers of the type at `position` may show again; the last position, none.
  engine::DateTime OfferTypeAvailableTime(int position) const;
  engine::DateTime Now() const;

 private:
  std::optional<std::string> SetCheck(const std::string& text,
                                      void (shop::ISpecialOffersStateStorage::*set)(float, bool));

  shop::ISpecialOffersDebuggedDataProvider& _debuggedData;
  config::IWinCounterStorage& _winCounter;
  config::ILoseCounterStorage& _loseCounter;
  config::ICohortController& _cohortController;
  app::IDateTimeProvider& _dateTimeProvider;
  shop::ISpecialOffersStateStorage& _stateStorage;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistory;
  shop::ISpecialOffersDataProvider& _offersData;
  shop::ISpecialOffersController& _offers;
  shop::ISpecialOffersTriggersDataProvider& _triggersData;
  shop::ISpecialOffersCurrentInfoProvider& _currentInfo;
  shop::IExtendOffersStateStorage& _extendStorage;
  shop::IExtendOffersDataProvider& _extendData;
  events::IBattlePassStorage& _battlePassStorage;
  shop::ICombineOffersStorage& _combineStorage;
  shop::ICombineOffersDataProvider& _combineData;
  shop::ICombineOfferTimeController& _combineTimer;
  ui::IUiController& _uiController;
  storage::IStorageTransactions& _transactions;
};

}  // namespace debug
