#pragma once
// Sends a DurableEventQueue to a collector over HTTP on a thread of its own: each batch
// is POSTed as newline-delimited JSON (the JSON-each-row insert that column stores take
// over HTTP) with its token as "insert_deduplication_token", so a batch that arrives
// twice is stored once. A batch leaves the queue only after a 2xx answer; any other
// outcome keeps it and retries after a growing pause.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class DurableEventQueue;

struct CollectorSenderSettings {
  // The collector's insert address (query included); empty: nothing is sent.
  std::string url;
  std::size_t maxBatchEvents = 500;
  std::size_t maxBatchBytes = 1u << 20;
  // Pause after a failed send, doubled on each further failure up to the longest.
  double firstRetrySeconds = 1.0;
  double longestRetrySeconds = 300.0;
  // Pause after sending a batch that was not full, so rows travel in batches.
  double sendIntervalSeconds = 5.0;
  double timeoutSeconds = 15.0;
};

class CollectorSender {
 public:
  // `queue` must outlive this object. Starts sending at once.
  CollectorSender(DurableEventQueue& queue, CollectorSenderSettings settings);
  // Stops the thread; a transfer in flight is cut, its batch stays in the queue.
  ~CollectorSender();
  CollectorSender(const CollectorSender&) = delete;
  CollectorSender& operator=(const CollectorSender&) = delete;

  // New rows are waiting: ends the pause after a non-full batch (not a retry pause).
  void Notify();

  std::int64_t SentBatches() const { return _sentBatches.load(); }
  std::int64_t FailedSends() const { return _failedSends.load(); }

 private:
  void Run();
  // True on a 2xx answer.
  bool Post(const std::string& token, const std::string& body, std::string& failure);
  // Waits up to `seconds`; returns early on stop, and on Notify when `wakeOnNotify`.
  void Pause(double seconds, bool wakeOnNotify);

  DurableEventQueue& _queue;
  CollectorSenderSettings _settings;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _notified = false;
  std::atomic<bool> _stop{false};
  std::atomic<std::int64_t> _sentBatches{0};
  std::atomic<std::int64_t> _failedSends{0};
  std::thread _thread;
};

}  // namespace engine
