#pragma once
// What the home scene's "Cohort" tab does: force the payer cohort, clear what the
// cohort and the offers are computed from, and name the A/B test the player is in.

#include <optional>
#include <string>

#include "storage/cohort_storage.h"

namespace config {
class IABTestStorage;
class ICohortController;
}  // namespace config
namespace economy {
class IRewardedVideoStorage;
}
namespace storage {
class IPlayerPurchaseHistoryStorage;
}

namespace debug {

class CohortDebugActions {
 public:
  CohortDebugActions(config::ICohortController& cohortController, economy::IRewardedVideoStorage& rewardedVideoStorage,
                     config::IABTestStorage& abTestStorage,
                     storage::IPlayerPurchaseHistoryStorage& purchaseHistoryStorage);

  std::string CurrentCohortText() const;
  // Forces the named cohort; anything else changes nothing. Either way the answer is the
  // cohort in force, for the field.
  std::string SetCohort(const std::string& text);
  void ClearCohort();
  void ClearPurchases();
  void ClearAds();
  // "Test (Group)", or none while no test is stored.
  std::optional<std::string> AbTestText() const;

 private:
  config::ICohortController& _cohortController;
  economy::IRewardedVideoStorage& _rewardedVideoStorage;
  config::IABTestStorage& _abTestStorage;
  storage::IPlayerPurchaseHistoryStorage& _purchaseHistoryStorage;
};

}  // namespace debug
