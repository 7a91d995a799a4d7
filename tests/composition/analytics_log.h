#pragma once
// What the game sent to analytics, as its local log holds it: each event's name and
// parameters, in order.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "composition/game.h"
#include "composition/project_context.h"
#include "contracts/analytics/analytics.h"
#include "engine/files/files.h"
#include "services/analytics/analytics_backends.h"

namespace composition::testing {

// Each logged event: {"event": name, "parameters": {...}}; in order, the keys as the log
// lists them.
template <typename Json = nlohmann::json>
inline std::vector<Json> LoggedEvents(Game& game) {
  for (auto* wrapper : game.Project().Scope().ResolveAll<contracts::IAnalyticsWrapper>())
    if (auto* log = dynamic_cast<services::LocalAnalyticsLog*>(wrapper)) {
      std::vector<Json> events;
      const auto text = engine::Files::ReadText(log->FilePath()).value_or("");
      std::size_t start = 0;
      while (start < text.size()) {
        const auto end = text.find('\n', start);
        const auto line = Json::parse(text.substr(start, end - start));
        if (line.contains("event")) events.push_back(line);
        start = end + 1;
      }
      return events;
    }
  ADD_FAILURE() << "no local analytics log is bound";
  return {};
}

inline std::vector<nlohmann::ordered_json> LoggedEventsInOrder(Game& game) {
  return LoggedEvents<nlohmann::ordered_json>(game);
}

// The parameters of the events of that name.
inline std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
  std::vector<nlohmann::json> found;
  for (const auto& e : events)
    if (e["event"] == name) found.push_back(e["parameters"]);
  return found;
}

}  // namespace composition::testing
