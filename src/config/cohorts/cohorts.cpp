/*
 * Reads the cohort thresholds and purchase rules, and moves the stored cohort along two separate
 * paths. A check waits in a fiber until configuration has been read, computes a cohort from the
 * last purchase and stores it only if it is lower or none is stored. A purchase event looks up the
 * rule table and stores only a higher one. Both comparisons rely on ECohort rising from non-paying
 * to paying.
 */
#include "config/cohorts/cohorts.h"

#include "engine/core/record_codec.h"

namespace config {

engine::Result<void> ReadConfig(const std::string& text, CohortConfigData& out) {
  // The records are built from the inside out, since each list field takes the finished record of
  // its entries. They are created once and never deleted, so the references stay valid even during
  // program exit.
  static const auto& offer = *new auto(codec::Record<OfferToCohortData>(codec::Rules::Config)
                                           .Field("OfferType", &OfferToCohortData::OfferType)
                                           .Field("CohortType", &OfferToCohortData::CohortType));
  static const auto& cohortOffer =
      *new auto(codec::Record<CohortOfferData>(codec::Rules::Config)
                    .Field("CurrentCohort", &CohortOfferData::CurrentCohort)
                    .Field("OfferData", &CohortOfferData::OfferData, codec::ListOf<OfferToCohortData>(offer)));
  static const auto& codec = *new auto(
      codec::Record<CohortConfigData>(codec::Rules::Config)
          .Field("AverageToNonpayingDays", &CohortConfigData::AverageToNonpayingDays)
          .Field("PayingToAverageDays", &CohortConfigData::PayingToAverageDays)
          .Field("CohortOfferData", &CohortConfigData::CohortOfferData, codec::ListOf<CohortOfferData>(cohortOffer)));
  return codec.ReadTextInto(text, out);
}

void CohortConfigDataProvider::Initialize() {
  if (auto record = _configDatabase.GetConfig<CohortConfigData>(EConfigType::Cohorts)) {
    _data = std::move(*record);
    // Set after the data is in place, because waiting checks go ahead as soon as this is true.
    _inited = true;
  }
}

CohortController::CohortController(ICohortConfigDataProvider& config, app::IDateTimeProvider& dateTime,
                                   storage::IPlayerPurchaseHistoryStorage& purchaseHistory,
                                   storage::ICohortStorage& storage, app::IFiberManager& fibers)
    : _config(config), _dateTime(dateTime), _purchaseHistory(purchaseHistory), _storage(storage), _fibers(fibers) {
  // The callback holds this controller's address, so Dispose has to end the subscription before
  // the controller goes away.
  _purchaseSubscription = _purchaseHistory.OnChange.Subscribe([this] { OnPurchase(); });
}

void CohortController::Initialize() { StartCheck(); }

ECohort CohortController::GetCurrentCohort() {
  // Read before the check starts, so this call answers Nonpaying when nothing is stored, whatever
  // the check finds; a later call sees its result.
  const auto current = _storage.Current();
  if (!current) StartCheck();
  return current.value_or(ECohort::Nonpaying);
}

void CohortController::SetDebugCohort(ECohort cohort) {
  _storage.SetDebugState(true);
  _storage.SetCurrent(cohort);
}

void CohortController::ResetToCurrentCohort() { _storage.SetDebugState(false); }

void CohortController::Dispose() {
  _purchaseSubscription.Reset();
  // The waiting routine also uses this controller, so it must not outlive it.
  if (_pendingCheck.IsRunning()) _fibers.StopFiber(_pendingCheck);
  _pendingCheck = {};
}

ECohort CohortController::ComputeCohort() const {
  // While a cohort is forced the result equals the stored one, so a check leaves it unchanged.
  if (_storage.GetDebugState()) return _storage.Current().value_or(ECohort::Nonpaying);
  const storage::PurchaseHistoryItemData* last = _purchaseHistory.GetLastPurchase();
  if (last == nullptr) return ECohort::Nonpaying;

  // Whole days, truncated toward zero (1 day 23 hours is 1).
  const std::int64_t days = (_dateTime.GetCurrentTime().Ticks() - last->Time) / engine::TimeSpan::TicksPerDay;
  // A single purchase of a deep-discount offer does not make a paying player.
  const bool deepDiscount =
      last->OfferType == storage::EOfferType::Super || last->OfferType == storage::EOfferType::Holiday ||
      last->OfferType == storage::EOfferType::SSuper || last->OfferType == storage::EOfferType::SSSuper;
  // One Super purchase alone gives false; a second purchase of whatever kind makes it true.
  const bool normal = _purchaseHistory.GetPurchaseCount() > 1 || !deepDiscount;

  const CohortConfigData& config = _config.GetData();
  if (days < config.PayingToAverageDays && normal) return ECohort::Paying;
  // The two periods run one after the other. With PayingToAverageDays 30 and
  // AverageToNonpayingDays 60, a normal buyer is Paying at day 10, Average at day 45 and Nonpaying
  // from day 90; a single deep-discount buyer is Average up to day 59 and Nonpaying from day 60.
  // The sum is made in 64 bits so that large settings cannot overflow.
  const std::int64_t averageDays =
      static_cast<std::int64_t>(config.AverageToNonpayingDays) + (normal ? config.PayingToAverageDays : 0);
  if (days < averageDays) return ECohort::Average;
  return ECohort::Nonpaying;
}

void CohortController::CheckCohort() {
  _pendingCheck = {};
  const ECohort computed = ComputeCohort();
  const auto stored = _storage.Current();
  // A check never raises a cohort; only purchases do.
  if (!stored || computed < *stored) _storage.SetCurrent(computed);
}

void CohortController::StartCheck() {
  // Repeated calls while configuration is still awaited share one waiting fiber.
  if (_pendingCheck.IsRunning()) return;
  _pendingCheck = _fibers.StartFiber(CheckWhenConfigured());
}

engine::Routine CohortController::CheckWhenConfigured() {
  co_await engine::WaitWhile([this] { return !_config.Inited(); });
  CheckCohort();
}

void CohortController::OnPurchase() {
  const storage::PurchaseHistoryItemData* last = _purchaseHistory.GetLastPurchase();
  if (last == nullptr) return;
  const auto stored = _storage.Current();
  // With no stored cohort there is no table to pick; the next check works from the history, which
  // includes this purchase.
  if (!stored) return;
  for (const auto& rules : _config.GetData().CohortOfferData) {
    // The first table for the stored cohort decides, and within it the first rule for the offer
    // type; later duplicates are not reached. Before configuration is read the list is empty and
    // nothing changes.
    if (rules.CurrentCohort != *stored) continue;
    for (const auto& rule : rules.OfferData) {
      if (rule.OfferType != last->OfferType) continue;
      // A purchase never lowers a cohort.
      if (*stored < rule.CohortType) _storage.SetCurrent(rule.CohortType);
      return;
    }
    return;
  }
}

}  // namespace config
