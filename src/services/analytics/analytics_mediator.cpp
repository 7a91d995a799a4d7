/*
 * Turns analytics values into text and passes session, error and event calls on to a list of back
 * ends. The constructor counts the back ends that are already initialized and subscribes to the
 * rest of the news through OnInited; CheckInited compares that count with the list size and raises
 * the mediator's own OnInited once. Forwarding does not consult this state.
 */
#include "services/analytics/analytics_mediator.h"

#include <cstdio>

namespace services {

std::string AnalyticsValueText(const contracts::AnalyticsValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      char text[32];
      // Keeps six significant digits: 0.25 gives "0.25", 1234567.0 gives "1.23457e+06".
      std::snprintf(text, sizeof text, "%g", v);
      return text;
    }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const contracts::AnalyticsList& v) const {
      std::string joined;
      for (const auto& item : v) joined += (joined.empty() ? "" : ",") + item;
      return joined;
    }
  };
  return std::visit(Text{}, value);
}

CommonAnalyticsMediator::CommonAnalyticsMediator(std::vector<contracts::IAnalyticsWrapper*> analyticsWrapper)
    : _analyticsWrapper(std::move(analyticsWrapper)) {
  for (auto* wrapper : _analyticsWrapper) {
    if (wrapper->IsInitialized()) ++_countInitedWrappers;
    _subscriptions.push_back(wrapper->OnInited.Subscribe([this] {
      ++_countInitedWrappers;
      CheckInited();
    }));
  }
  // Covers an empty list and back ends that were all ready beforehand. Nobody can have subscribed
  // to this object's OnInited yet, so its creator must ask IsInitialized first.
  CheckInited();
}

void CommonAnalyticsMediator::CheckInited() {
  if (_isInited || _countInitedWrappers < static_cast<std::int32_t>(_analyticsWrapper.size())) return;
  _subscriptions.clear();
  // Set before raising, so a subscriber that asks IsInitialized gets true and a repeated
  // CheckInited returns early.
  _isInited = true;
  OnInited.Raise();
}

void CommonAnalyticsMediator::TrackSessionResume() {
  for (auto* wrapper : _analyticsWrapper) wrapper->TrackSessionResume();
}

void CommonAnalyticsMediator::TrackSessionPause() {
  for (auto* wrapper : _analyticsWrapper) wrapper->TrackSessionPause();
}

void CommonAnalyticsMediator::ReportError(const std::string& condition, const std::string& stackTrace) {
  for (auto* wrapper : _analyticsWrapper) wrapper->ReportError(condition, stackTrace);
}

void CommonAnalyticsMediator::ReportEvent(const std::string& message) {
  for (auto* wrapper : _analyticsWrapper) wrapper->ReportEvent(message);
}

void CommonAnalyticsMediator::ReportEvent(const std::string& message,
                                          const contracts::AnalyticsParameters& parameters) {
  for (auto* wrapper : _analyticsWrapper) wrapper->ReportEvent(message, parameters);
}

void CommonAnalyticsMediator::Dispose() { OnInited.Clear(); }

}  // namespace services
