#pragma once
// "CoinsBonus" on the report of a purchase whose coins a live-ops event multiplied: the
// purchase reports of the services ask it, the double-coins event answers.

#include <string>

#include "contracts/analytics/analytics.h"

namespace contracts {

class IPurchaseCoinsBonusAnalyticsHelper {
 public:
  virtual ~IPurchaseCoinsBonusAnalyticsHelper() = default;
  virtual void WriteCoinsBonus(const std::string& purchaseId, AnalyticsParameters& data) = 0;
};

}  // namespace contracts
