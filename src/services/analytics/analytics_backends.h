#pragma once
// The analytics back ends of this game: the local JSON-lines log under the data folder
// (always on, rotated by size) and the collector back end, which writes every event to a
// durable queue that a worker thread sends to the collector address of the settings.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "contracts/analytics/analytics.h"
#include "engine/core/load_result.h"

namespace engine {
class DurableEventQueue;
class CollectorSender;
}  // namespace engine

namespace services {

// Designer data of the analytics installer ("content/settings/analytics.json").
struct AnalyticsSettings {
  // Where batches are POSTed (a JSON-each-row insert address); empty: the collector
  // back end is off and only the local log is written.
  std::string collectorUrl;
  std::int64_t maxQueuedEvents = 50000;
  std::int64_t maxBatchEvents = 500;
  std::int64_t maxBatchBytes = 1 << 20;
  double firstRetrySeconds = 2.0;
  double longestRetrySeconds = 300.0;
  double sendIntervalSeconds = 10.0;
  // The local log moves aside (to "<file>.1", replacing an older one) past this size.
  std::int64_t localLogMaxBytes = 4 << 20;
  bool enableLocationTracking = false;
  bool reportExceptions = true;
  bool reportErrors = true;
  bool reportCrashes = true;
  // The currencies whose balances the common parameters write, by member name.
  std::vector<std::string> balanceCurrency;
  // The attribution service's developer key.
  std::string attributionDeveloperKey;

  static engine::Result<AnalyticsSettings> FromJson(const std::string& text);
  // A missing file gives the defaults; a malformed one is an error naming the file.
  static engine::Result<AnalyticsSettings> Load(const std::string& path);
};

// Each call appended as one JSON line: {"event": name, "parameters": {...}}; errors as
// {"error": condition, "stackTrace": text}; session changes as {"session": "Resume"}.
class LocalAnalyticsLog : public contracts::IAnalyticsWrapper {
 public:
  static constexpr const char* FileName = "analytics_events.jsonl";

  // `filePath`: the file the lines are appended to; its folder must exist.
  explicit LocalAnalyticsLog(std::string filePath, std::int64_t maxBytes = 4 << 20);
  void TrackSessionResume() override;
  void TrackSessionPause() override;
  void ReportError(const std::string& condition, const std::string& stackTrace) override;
  // A failed write is logged as a warning (an error would be reported again).
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override;

  const std::string& FilePath() const { return _filePath; }

  // The line written for one event (null for an absent value, an array for a list).
  static std::string EventLine(const std::string& message, const contracts::AnalyticsParameters& parameters);

 private:
  void Append(const std::string& line);

  std::string _filePath;
  std::int64_t _maxBytes;
  std::int64_t _size = -1;
  // Kept open between lines: opening the file for each one cost more than the frame
  // that reported it.
  std::ofstream _file;
};

// The rows the collector receives: {"time": UTC ISO 8601, "device_id", "kind": "event",
// "error" or "session", "name", "parameters": {...}}; the queue adds "queue_id" and
// "seq", which name the row uniquely.
class CollectorAnalyticsWrapper : public contracts::IAnalyticsWrapper {
 public:
  static constexpr const char* QueueFileName = "analytics_queue.db";

  // Opens the queue at `queuePath` and starts sending when the settings name a
  // collector. A queue that cannot be opened is logged and the back end does nothing.
  CollectorAnalyticsWrapper(const AnalyticsSettings& settings, const std::string& queuePath, std::string deviceId);
  ~CollectorAnalyticsWrapper() override;

  void TrackSessionResume() override;
  void TrackSessionPause() override;
  void ReportError(const std::string& condition, const std::string& stackTrace) override;
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override;

  engine::DurableEventQueue* Queue() { return _queue.get(); }

  // The row text of one call, without the queue's fields.
  static std::string RowText(const std::string& kind, const std::string& name,
                             const contracts::AnalyticsParameters* parameters, const std::string& deviceId,
                             const std::string& stackTrace = {});

 private:
  void Enqueue(const std::string& row);

  std::string _deviceId;
  std::unique_ptr<engine::DurableEventQueue> _queue;
  std::unique_ptr<engine::CollectorSender> _sender;
};

}  // namespace services
