/*
 * Shows and changes the state behind the shop offers. The setters parse typed text and the start
 * methods take a drop-down position; both check their input before they write, answer with a
 * message when they refuse, and otherwise make their changes while a ChangeScope is held. Maximum
 * and average checks are stored with a flag that tells a typed value from one copied from the
 * purchase history, and the sync and reset methods rely on it. The id lists and the start methods
 * read the same providers, so a position in a list fits the matching start method.
 */
#include "debug/meta/special_offers_tab.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/game_time.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/condition_parsing.h"
#include "config/conditions/conditions_storage.h"
#include "debug/tabs/debug_texts.h"
#include "engine/core/device_culture.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/combine_offers/combine_offers_timing.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "shop/special_offers/offer_condition_values.h"
#include "shop/special_offers/offer_selection.h"
#include "shop/special_offers/special_offer_records.h"
#include "shop/special_offers/special_offers_scheduler.h"
#include "shop/special_offers/special_offers_state.h"
#include "storage/change_scope.h"
#include "storage/purchase_history.h"
#include "ui/windows/ui_controller.h"

namespace debug {

namespace {

using storage::EOfferType;

// By position; "None" last, as its value sorts last read unsigned.
constexpr std::array<const char*, 9> kOfferTypeNames = {"Normal",  "First",       "Super",  "Holiday", "SSuper",
                                                        "SSSuper", "TriggerLose", "Extend", "None"};

// Must keep the order of kOfferTypeNames, since one position indexes both. It is one entry
// shorter: "None" at position 8 has no type here, and OfferTypeAvailableTime relies on that to
// treat it as out of range.
constexpr std::array<EOfferType, 8> kOfferTypes = {EOfferType::Normal,      EOfferType::First,  EOfferType::Super,
                                                   EOfferType::Holiday,     EOfferType::SSuper, EOfferType::SSSuper,
                                                   EOfferType::TriggerLose, EOfferType::Extend};

std::string NotAPrice(const std::string& text) { return "\"" + text + "\" is not a number"; }

// Keeps the order of the list and skips nothing, so an index into the result is also the position
// At expects for the same list.
template <typename TList, typename TId>
std::vector<std::string> Ids(const TList& list, TId id) {
  std::vector<std::string> ids;
  ids.reserve(list.size());
  for (const auto& entry : list) ids.push_back(id(entry));
  return ids;
}

// Answers null for a negative position, one past the end, or an empty list, which the start
// methods report as nothing configured. The pointer leads into the list itself, so it is good only
// while that list lives unchanged.
template <typename TList>
const typename TList::value_type* At(const TList& list, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(position)];
}

}  // namespace

// With 1 day, 2 hours, 5 minutes and 59 seconds left the text is "01.02:05".
std::string OfferTimeLeftText(engine::DateTime target, engine::DateTime now) {
  const std::int64_t ticks = target.Ticks() - now.Ticks();
  // Held at zero, as a target already past gives a negative difference and would put minus signs
  // into the text.
  const engine::TimeSpan left = engine::TimeSpan::FromTicks(ticks > 0 ? ticks : 0);
  char text[32];
  std::snprintf(text, sizeof text, DebugOfferLeftTimeFormat, left.Days(), left.Hours(), left.Minutes());
  return text;
}

// Every argument is kept as a reference and none is owned, so all of them must outlive this
// object.
SpecialOffersDebugActions::SpecialOffersDebugActions(
    shop::ISpecialOffersDebuggedDataProvider& debuggedData, config::IWinCounterStorage& winCounter,
    config::ILoseCounterStorage& loseCounter, config::ICohortController& cohortController,
    app::IDateTimeProvider& dateTimeProvider, shop::ISpecialOffersStateStorage& stateStorage,
    storage::IPlayerPurchaseHistoryStorage& purchaseHistory, shop::ISpecialOffersDataProvider& offersData,
    shop::ISpecialOffersController& offers, shop::ISpecialOffersTriggersDataProvider& triggersData,
    shop::ISpecialOffersCurrentInfoProvider& currentInfo, shop::IExtendOffersStateStorage& extendStorage,
    shop::IExtendOffersDataProvider& extendData, events::IBattlePassStorage& battlePassStorage,
    shop::ICombineOffersStorage& combineStorage, shop::ICombineOffersDataProvider& combineData,
    shop::ICombineOfferTimeController& combineTimer, ui::IUiController& uiController,
    storage::IStorageTransactions& transactions)
    : _debuggedData(debuggedData),
      _winCounter(winCounter),
      _loseCounter(loseCounter),
      _cohortController(cohortController),
      _dateTimeProvider(dateTimeProvider),
      _stateStorage(stateStorage),
      _purchaseHistory(purchaseHistory),
      _offersData(offersData),
      _offers(offers),
      _triggersData(triggersData),
      _currentInfo(currentInfo),
      _extendStorage(extendStorage),
      _extendData(extendData),
      _battlePassStorage(battlePassStorage),
      _combineStorage(combineStorage),
      _combineData(combineData),
      _combineTimer(combineTimer),
      _uiController(uiController),
      _transactions(transactions) {}

// The count comes from the same trigger setting that SyncOverridesWithHistory and ResetOverrides
// pass to the purchase history, so the value shown and the value they store rest on the same
// count. AvgCheck does likewise with its own setting.
float SpecialOffersDebugActions::MaxCheck() const {
  return _debuggedData.GetMaxCheck(_triggersData.TriggersData().MaxCheckCountPerBuy());
}

float SpecialOffersDebugActions::AvgCheck() const {
  return _debuggedData.GetAvgCheck(_triggersData.TriggersData().AvgCheckCountPerBuy());
}

std::string SpecialOffersDebugActions::CohortText() const { return CohortName(_cohortController.GetCurrentCohort()); }

std::int32_t SpecialOffersDebugActions::WinStreak() const { return _winCounter.GetWinCount(); }

std::int32_t SpecialOffersDebugActions::LoseStreak() const { return _loseCounter.GetLoseCount(); }

void SpecialOffersDebugActions::SyncOverridesWithHistory() {
  const auto& triggers = _triggersData.TriggersData();
  // A copy taken before the writes, so storing the maximum cannot alter the flag tested for the
  // average.
  const shop::DebugStateData state = _stateStorage.GetDebugState();
  // The scope must have a name: an unnamed one would be destroyed at the end of this statement,
  // before the writes below.
  const storage::ChangeScope change = _transactions.Begin();
  // The two flags are tested apart. With a typed maximum of 9.99 and no typed average, the 9.99
  // stays and only the average is taken from the history. Passing false keeps the stored value
  // marked as no override, so the next sync refreshes it again.
  if (!state.IsMaxDebugged)
    _stateStorage.SetDebugMaxCheck(_purchaseHistory.GetMaxPrice(triggers.MaxCheckCountPerBuy()), false);
  if (!state.IsAvgDebugged)
    _stateStorage.SetDebugAvgCheck(_purchaseHistory.GetAveragePrice(triggers.AvgCheckCountPerBuy()), false);
}

// The shared path of SetMaxCheck and SetAvgCheck, which differ only in the storage setter they
// pass as a member pointer. On a device with a decimal comma, "4,99" is first turned into "4.99"
// and then parsed.
std::optional<std::string> SpecialOffersDebugActions::SetCheck(const std::string& text,
                                                               void (shop::ISpecialOffersStateStorage::*set)(float,
                                                                                                             bool)) {
  // Typed in the device's culture: its decimal separator, its digit groups.
  const auto value = config::ParsePrice(engine::ToInvariantNumber(text, engine::GetDeviceCulture()));
  // An endless or undefined price would hold or fail every rule alike.
  if (!value || !std::isfinite(*value)) return NotAPrice(text);
  // Opened only after the text has passed, so refused text starts no change. The true below marks
  // the value as typed, which makes SyncOverridesWithHistory leave it alone until ResetOverrides.
  const storage::ChangeScope change = _transactions.Begin();
  (_stateStorage.*set)(*value, true);
  return std::nullopt;
}

std::optional<std::string> SpecialOffersDebugActions::SetMaxCheck(const std::string& text) {
  return SetCheck(text, &shop::ISpecialOffersStateStorage::SetDebugMaxCheck);
}

std::optional<std::string> SpecialOffersDebugActions::SetAvgCheck(const std::string& text) {
  return SetCheck(text, &shop::ISpecialOffersStateStorage::SetDebugAvgCheck);
}

// Writes the counter that WinStreak reads back, not a separate override, so ResetOverrides does
// not bring the earlier streak back.
std::optional<std::string> SpecialOffersDebugActions::SetWinStreak(const std::string& text) {
  const auto count = config::ParseInt32(text);
  // The parse is tested before the value is read, as there is no value to read when it failed.
  // "abc" and "-1" get the same answer, while "0" is accepted.
  if (!count || *count < 0) return "\"" + text + "\" is no streak: a whole number, 0 or more";
  const storage::ChangeScope change = _transactions.Begin();
  _winCounter.SetWinCount(*count);
  return std::nullopt;
}

// Follows the rules of SetWinStreak on the other counter; the win streak is not touched here.
std::optional<std::string> SpecialOffersDebugActions::SetLoseStreak(const std::string& text) {
  const auto count = config::ParseInt32(text);
  if (!count || *count < 0) return "\"" + text + "\" is no streak: a whole number, 0 or more";
  const storage::ChangeScope change = _transactions.Begin();
  _loseCounter.SetLoseCount(*count);
  return std::nullopt;
}

void SpecialOffersDebugActions::ResetOverrides() {
  const auto& triggers = _triggersData.TriggersData();
  const storage::ChangeScope change = _transactions.Begin();
  // Comes before the refill, so that the reset cannot wipe the values written after it. Unlike
  // SyncOverridesWithHistory, the refill tests no flags: typed values are replaced too.
  _stateStorage.ResetDebugState();
  _stateStorage.SetDebugMaxCheck(_purchaseHistory.GetMaxPrice(triggers.MaxCheckCountPerBuy()), false);
  _stateStorage.SetDebugAvgCheck(_purchaseHistory.GetAveragePrice(triggers.AvgCheckCountPerBuy()), false);
  _stateStorage.SetDebugActivityInMinutes(0, false);
}

std::vector<std::string> SpecialOffersDebugActions::SpecialOfferIds() const {
  return Ids(_offersData.AllOffers(), [](const shop::SpecialOfferData& o) { return o.OfferID; });
}

std::vector<std::string> SpecialOffersDebugActions::ExtendOfferIds() const {
  return Ids(_extendData.AllOffers(), [](const shop::ExtendOfferData& o) { return o.OfferID; });
}

std::vector<std::string> SpecialOffersDebugActions::CombineOfferIds() const {
  return Ids(_combineData.GetData().CombineOffers(), [](const shop::CombineOfferData& o) { return o._combineOfferID; });
}

std::vector<std::string> SpecialOffersDebugActions::OfferTypeNames() {
  return {kOfferTypeNames.begin(), kOfferTypeNames.end()};
}

std::optional<std::string> SpecialOffersDebugActions::StartSpecialOffer(int position) {
  // Tested before the position, so with two offers stored even a valid choice is refused; with one
  // stored, the start goes on.
  if (_stateStorage.GetStoredOffers().size() >= MaxActiveSlots) return "Two special offers run already";
  const shop::SpecialOfferData* configured = At(_offersData.AllOffers(), position);
  if (!configured) return "No special offer is configured";
  // The start writes the flag into the catalogue's record, so later starts block their close too.
  shop::SpecialOfferData offer = *configured;
  // The flag is only ever raised: an offer configured with IsBlockClose keeps it even when its
  // type is not blocked at the moment.
  if (_currentInfo.IsBlockCloseOffer(offer.OfferType)) offer.IsBlockClose = true;
  const storage::ChangeScope change = _transactions.Begin();
  _offers.RunSpecialOffer(offer, 0, true);
  return std::nullopt;
}

std::optional<std::string> SpecialOffersDebugActions::StartExtendOffer(int position) {
  const shop::ExtendOfferData* offer = At(_extendData.AllOffers(), position);
  if (!offer) return "No extend offer is configured";
  // Read once, so the offer's start and its cooldown count from the same moment. If the season
  // ended an hour ago and CooldownNonBuy is 24, the slot's time is 24 hours from now; at exactly
  // passEnd, passEnd is still used.
  const engine::DateTime now = Now();
  const engine::DateTime passEnd = _battlePassStorage.FinishDate();
  const storage::ChangeScope change = _transactions.Begin();
  _extendStorage.SetIsOfferBought(false);
  _extendStorage.SetIsStartDebug(true);
  _extendStorage.SetOffer(*offer, now);
  // It times out with the season, or, with no season left, as an unbought offer would.
  _extendStorage.SetSlotCooldown(now > passEnd ? now.AddHours(offer->CooldownNonBuy) : passEnd);
  return std::nullopt;
}

std::optional<std::string> SpecialOffersDebugActions::StartCombineOffer(int position) {
  if (_combineStorage.IsCurrentOfferExist()) return "A combined offer runs already";
  const shop::CombineOfferData* offer = At(_combineData.GetData().CombineOffers(), position);
  if (!offer) return "No combined offer is configured";
  {
    // The inner block ends this scope before the window is opened, so the window opens after the
    // change and not in the middle of it.
    const storage::ChangeScope change = _transactions.Begin();
    _combineStorage.ClearCurrentOffer();
    // The shop:: is needed: without it the name would find this class's own StartCombineOffer,
    // which takes a position.
    shop::StartCombineOffer(_combineStorage, _combineTimer, *offer, Now());
  }
  _uiController.OpenSingle(ui::EWindowType::CombineOffers);
  return std::nullopt;
}

// Up to MaxActiveSlots offers may be stored, but only the first is named here; a second one
// running does not show.
std::string SpecialOffersDebugActions::SpecialSlotOfferId() const {
  const auto& running = _stateStorage.GetStoredOffers();
  return running.empty() ? std::string() : running.front().OfferID;
}

// Both tests are needed before the id is read: the storage must report a current offer, and the
// offer it holds must be there to dereference.
std::string SpecialOffersDebugActions::CombineSlotOfferId() const {
  const auto& current = _combineStorage.CurrentOffer();
  return _combineStorage.IsCurrentOfferExist() && current ? current->_combineOfferID : std::string();
}

std::string SpecialOffersDebugActions::ExtendSlotOfferId() const {
  const shop::ExtendOfferData* active = _extendStorage.GetActiveOffer();
  return active ? active->OfferID : std::string();
}

engine::DateTime SpecialOffersDebugActions::SpecialSlotAvailableTime() const {
  // Slot 0's time, else slot 1's: the first of the two that has one.
  const auto& cooldowns = _stateStorage.GetDebugSlotCooldown();
  // The slots form the outer loop, so the order of the entries does not matter: with slot 1 listed
  // before slot 0, slot 0's time is still the answer.
  for (const std::int32_t slot : {0, 1})
    for (const auto& entry : cooldowns)
      if (entry.Slot == slot) return engine::DateTime::FromTicks(entry.NextOfferShowTime);
  // Neither slot has an entry. As this time lies in the past, OfferTimeLeftText shows it as
  // 00.00:00.
  return engine::DateTime::MinValue;
}

engine::DateTime SpecialOffersDebugActions::CombineSlotAvailableTime() const {
  return _combineStorage.SlotAvailableTime();
}

engine::DateTime SpecialOffersDebugActions::ExtendSlotAvailableTime() const { return _extendStorage.GetSlotCooldown(); }

// Position 7 asks for Extend; position 8, the "None" entry, and anything else outside the table
// answer MinValue without asking the storage.
engine::DateTime SpecialOffersDebugActions::OfferTypeAvailableTime(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= kOfferTypes.size()) return engine::DateTime::MinValue;
  return _stateStorage.GetNextOfferTypeShowTime(kOfferTypes[static_cast<std::size_t>(position)]);
}

// The start methods take their time from here too, so the times they store and the current time
// shown come from one clock.
engine::DateTime SpecialOffersDebugActions::Now() const { return _dateTimeProvider.GetCurrentTime(); }

}  // namespace debug
