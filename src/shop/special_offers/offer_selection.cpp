/*
 * Answers questions about special offers by comparing the configured offers, the saved running
 * offers and the current time. Candidates pass the type cooldown and their conditions, then one is
 * drawn per priority; running offers are followed from their last show time to their finish time.
 * Results are worked out afresh on each call and not cached, so they follow the saved state at
 * once. The only saved value written here is the next show time of an offer type.
 */
#include "shop/special_offers/offer_selection.h"

#include <algorithm>

#include "engine/core/random.h"
#include "storage/purchase_history.h"

namespace shop {

engine::TimeSpan OfferTimeUnits(const ISpecialOffersDataProvider& dataProvider, std::int64_t units) {
  // With 3 units of 60 seconds this gives 180 seconds, then turned into ticks. The 64-bit units
  // operand comes first, so the whole product is computed in 64 bits.
  return engine::TimeSpan::FromTicks(units * dataProvider.SecondsPerTimeUnit() * engine::TimeSpan::TicksPerSecond);
}

void OfferTypeCooldownController::SetNextOfferTypeShowTime(EOfferType offerType) {
  const auto& cooldowns = _dataProvider.OfferTypesCooldown();
  const auto it = cooldowns.find(offerType);
  // Zero units store the current time itself. GetReadyToStartOffers asks for a time strictly
  // before now, so the type is free again as soon as the clock has moved on.
  const std::int32_t units = it == cooldowns.end() ? 0 : it->second;
  _stateStorage.SetNextOfferTypeShowTime(offerType,
                                         _dateTimeProvider.GetCurrentTime() + OfferTimeUnits(_dataProvider, units));
}

engine::DateTime OfferTypeCooldownController::GetNextOfferTypeShowTime(EOfferType offerType) const {
  return _stateStorage.GetNextOfferTypeShowTime(offerType);
}

std::vector<SpecialOfferData> SpecialOffersCurrentInfoProvider::GetOffersOrderedByDuration() const {
  // Sorts a copy, so the saved order, on which the other readers' list order depends, stays as it
  // is.
  std::vector<SpecialOfferData> offers = _stateStorage.GetStoredOffers();
  std::stable_sort(offers.begin(), offers.end(),
                   [](const SpecialOfferData& a, const SpecialOfferData& b) { return a.Duration < b.Duration; });
  return offers;
}

const SpecialOfferData* SpecialOffersCurrentInfoProvider::GetCurrentOffer(const std::string& offerID) const {
  // Returns the element's address and not a copy, so callers must not keep it across a change to
  // the stored offers.
  for (const auto& offer : _stateStorage.GetStoredOffers())
    if (offer.OfferID == offerID) return &offer;
  return nullptr;
}

bool SpecialOffersCurrentInfoProvider::IsBlockCloseOffer(EOfferType offerType) const {
  // Goes by the configured list of types, whereas IsContinueShow and GetFinishedBlockClosedOffer
  // read the flag on the running copy.
  const auto& types = _asset.BlockCloseOffers();
  return std::find(types.begin(), types.end(), offerType) != types.end();
}

bool SpecialOffersCurrentInfoProvider::IsOfferAbleToShow(const SpecialOfferData& offer) const {
  for (const auto& running : _stateStorage.GetStoredOffers())
    if (running.OfferID == offer.OfferID || running.Priority == offer.Priority) return false;
  return true;
}

bool SpecialOffersCurrentInfoProvider::IsOfferIgnoreSlotCoolDown(const SpecialOfferData& offer) const {
  const auto& kinds = _asset.IgnoreSlotCooldownOffers();
  // One matching rule is enough; an offer without rules never ignores the cooldown.
  for (const auto& rule : offer.ConditionDatas)
    if (std::find(kinds.begin(), kinds.end(), rule.Condition) != kinds.end()) return true;
  return false;
}

std::vector<SpecialOfferData> ReadyToStartOffersProvider::GetReadyToStartOffers(
    const std::vector<SpecialOfferData>& source) {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  std::vector<SpecialOfferData> ready;
  for (const auto& offer : source) {
    // Rules of an offer still in type cooldown are not evaluated.
    if (!(_typeCooldown.GetNextOfferTypeShowTime(offer.OfferType) < now)) continue;
    if (!_conditionsChecker.CheckConditions(offer.ConditionDatas)) continue;
    ready.push_back(offer);
  }
  // The grouping loop below compares neighbours only, so equal priorities must stand side by side.
  std::stable_sort(ready.begin(), ready.end(),
                   [](const SpecialOfferData& a, const SpecialOfferData& b) { return a.Priority > b.Priority; });
  std::vector<SpecialOfferData> picks;
  // Each pass takes one run of equal priority. Sorted priorities 9, 5, 5, 1 form the groups [0,1),
  // [1,3) and [3,4), which gives three picks.
  for (std::size_t begin = 0; begin < ready.size();) {
    std::size_t end = begin + 1;
    while (end < ready.size() && ready[end].Priority == ready[begin].Priority) ++end;
    // Relies on Range excluding its upper bound: a group of two must yield 0 or 1, or the index
    // would leave the group.
    const auto drawn = _random.Range(0, static_cast<std::int32_t>(end - begin));
    picks.push_back(ready[begin + static_cast<std::size_t>(drawn)]);
    begin = end;
  }
  return picks;
}

bool ReadyToStartOffersProvider::IsAnySpecialOfferReady() {
  for (const auto& offer : _dataProvider.AllOffers())
    if (_currentInfo.IsOfferAbleToShow(offer) && _conditionsChecker.CheckConditions(offer.ConditionDatas)) return true;
  return false;
}

engine::DateTime ContinueShowOffersProvider::GetFinishTime(const SpecialOfferData& offer) const {
  const engine::DateTime shown = _stateStorage.GetLastTimeOfferShown(offer.OfferID);
  // MinValue marks an offer never shown. Adding the duration to it would hide that mark behind an
  // ordinary early date.
  if (shown == engine::DateTime::MinValue) return engine::DateTime::MinValue;
  return shown + OfferTimeUnits(_dataProvider, offer.Duration);
}

bool ContinueShowOffersProvider::IsContinueShow(const SpecialOfferData& offer, engine::DateTime now) const {
  const engine::DateTime shown = _stateStorage.GetLastTimeOfferShown(offer.OfferID);
  if (shown == engine::DateTime::MinValue) return false;
  // Tested before time and purchase, so a block-close offer that was shown continues even after
  // its finish time or a purchase.
  if (offer.IsBlockClose) return true;
  if (!(GetFinishTime(offer) > now)) return false;
  // A clock set back leaves the start in the future: compare against a minute ago.
  const engine::DateTime reference = shown > now ? now - engine::TimeSpan::FromMinutes(1) : shown;
  // Only a purchase after the reference ends the offer. Shown at 10:00, a purchase at 10:05 ends
  // it and one from the day before does not. If the clock now reads 09:00, the reference is 08:59,
  // so a purchase made at 09:00 still counts.
  return !(_purchaseHistory.GetLastTimeBought(offer.OfferID) > reference);
}

std::vector<SpecialOfferData> ContinueShowOffersProvider::GetContinueShowOffers() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  std::vector<SpecialOfferData> offers;
  for (const auto& offer : _stateStorage.GetStoredOffers())
    if (IsContinueShow(offer, now)) offers.push_back(offer);
  return offers;
}

const SpecialOfferData* ContinueShowOffersProvider::GetFinishedBlockClosedOffer() const {
  const engine::DateTime now = _dateTimeProvider.GetCurrentTime();
  // The finish time itself already counts as run out. A block-close copy never shown has MinValue
  // as its finish time and therefore matches too.
  for (const auto& offer : _stateStorage.GetStoredOffers())
    if (offer.IsBlockClose && !(GetFinishTime(offer) > now)) return &offer;
  return nullptr;
}

bool ContinueShowOffersProvider::IsMustShowActualOffer(std::vector<SpecialOfferData>& actualOffers) const {
  // The caller's list is replaced even when the result is false, so it can be used either way.
  actualOffers = GetContinueShowOffers();
  return !actualOffers.empty() && !_showState.IsShowed();
}

bool SpecialOffersSlotController::IsSlotBusy(std::int32_t slot) const {
  // Any stored offer holds its slot, whether or not its time has run out; the slot is free only
  // once the copy has left the stored list.
  for (const auto& offer : _stateStorage.GetStoredOffers())
    if (offer.Slot == slot) return true;
  return false;
}

bool SpecialOffersSlotController::IsSlotCooldown(std::int32_t slot) const {
  // At exactly the stored time the slot is no longer cooling down.
  return _dateTimeProvider.GetCurrentTime() < _stateStorage.GetNextOfferShowTime(slot);
}

}  // namespace shop
