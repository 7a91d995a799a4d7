#pragma once
// The fan-out of analytics: one mediator hands every call, unchanged and in binding
// order, to each back end.

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "engine/core/event.h"

namespace services {

// The text form of a value wherever a back end needs text: a text unchanged, an integer
// in decimal, a float in general notation, a boolean as True or False, a missing value
// as the empty text, a list as its items joined by ",".
std::string AnalyticsValueText(const contracts::AnalyticsValue& value);

class CommonAnalyticsMediator : public contracts::IAnalyticsMediator, public engine::IDisposable {
 public:
  // Ready at once when every back end is (an empty list included); otherwise when the
  // last of them raises OnInited. Calls reach the back ends whether ready or not.
  explicit CommonAnalyticsMediator(std::vector<contracts::IAnalyticsWrapper*> analyticsWrapper);

  bool IsInitialized() const override { return _isInited; }
  void TrackSessionResume() override;
  void TrackSessionPause() override;
  void ReportError(const std::string& condition, const std::string& stackTrace) override;
  void ReportEvent(const std::string& message) override;
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override;
  // Drops OnInited's subscribers; the back ends belong to their scope.
  void Dispose() override;

 private:
  void CheckInited();

  std::vector<contracts::IAnalyticsWrapper*> _analyticsWrapper;
  std::vector<engine::Subscription> _subscriptions;
  std::int32_t _countInitedWrappers = 0;
  bool _isInited = false;
};

}  // namespace services
