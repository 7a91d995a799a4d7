/*
 * Thin actions over four injected services, held by reference, so the services must outlive the
 * object. Nothing is cached: each text is read from its service at the moment of the call.
 */
#include "debug/meta/cohort_tab.h"

#include <array>

#include "config/ab_test.h"
#include "config/cohorts/cohorts.h"
#include "config/conditions/condition_parsing.h"
#include "debug/tabs/debug_texts.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "storage/purchase_history.h"

namespace debug {

CohortDebugActions::CohortDebugActions(config::ICohortController& cohortController,
                                       economy::IRewardedVideoStorage& rewardedVideoStorage,
                                       config::IABTestStorage& abTestStorage,
                                       storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage)
    : _cohortController(cohortController),
      _rewardedVideoStorage(rewardedVideoStorage),
      _abTestStorage(abTestStorage),
      _purchaseHistoryStorage(purchaseHistoryStorage) {}

std::string CohortDebugActions::CurrentCohortText() const { return CohortName(_cohortController.GetCurrentCohort()); }

std::string CohortDebugActions::SetCohort(const std::string& text) {
  // Text that does not parse skips the override, and the return below still reads the controller,
  // so a mistyped name gives back the current cohort's name.
  if (const auto cohort = ParseCohort(text)) _cohortController.SetDebugCohort(*cohort);
  return CurrentCohortText();
}

void CohortDebugActions::ClearCohort() { _cohortController.ResetToCurrentCohort(); }

void CohortDebugActions::ClearPurchases() { _purchaseHistoryStorage.ClearPurchases(); }

void CohortDebugActions::ClearAds() { _rewardedVideoStorage.ResetShowingCount(); }

std::optional<std::string> CohortDebugActions::AbTestText() const {
  const auto name = _abTestStorage.GetABTestName();
  // A missing name and an empty one both count as no test.
  if (!name || name->empty()) return std::nullopt;
  // A name "Offers" with group "B" gives "Offers (B)"; with no group stored it gives "Offers ()".
  return *name + " (" + _abTestStorage.GetABTestCohort().value_or("") + ")";
}

}  // namespace debug
