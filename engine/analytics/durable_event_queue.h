#pragma once
// Analytics rows waiting for the collector, kept in an SQLite file so that a row written
// survives a killed process and a failed send. Rows leave in batches: a batch, once
// formed, keeps its rows and its token until the collector acknowledges it, so a batch
// sent again after a kill or a lost answer is the same batch and the collector can drop
// the repeat by its token. Safe to use from several threads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct DurableEventQueueSettings {
  // Rows kept at most; past it the oldest rows are dropped and counted.
  std::size_t maxEvents = 50000;
};

struct EventBatch {
  std::int64_t id = 0;
  // Unique across installs and runs: the queue's own id and the batch number.
  std::string token;
  // One JSON object a line, each with "queue_id" and "seq" added in front.
  std::string body;
  std::size_t count = 0;
};

class DurableEventQueue {
 public:
  // Opens or creates the file; null with `error` (naming the file) when it cannot be.
  static std::unique_ptr<DurableEventQueue> Open(const std::string& path, DurableEventQueueSettings settings,
                                                 std::string* error = nullptr);
  ~DurableEventQueue();
  DurableEventQueue(const DurableEventQueue&) = delete;
  DurableEventQueue& operator=(const DurableEventQueue&) = delete;

  // `jsonObject` is one JSON object's text ("{...}"). It is on disk when this returns
  // true; false (logged) when it is not an object or the write failed.
  bool Enqueue(std::string_view jsonObject);

  // The batch to send: the one formed earlier and not yet acknowledged, else a new one
  // of the oldest rows, at most `maxCount` rows and `maxBytes` of body (a single larger
  // row still goes alone). Nothing when the queue is empty.
  std::optional<EventBatch> NextBatch(std::size_t maxCount, std::size_t maxBytes);
  // The collector took the batch: its rows leave the queue.
  bool Acknowledge(std::int64_t batchId);

  std::size_t Size() const;
  // Rows dropped for the cap over the queue's whole life.
  std::int64_t Dropped() const;
  // The highest row number ever given (0 for a new queue): row n was written for
  // good exactly when LastSequence() >= n.
  std::int64_t LastSequence() const;
  const std::string& QueueId() const { return _queueId; }
  const std::string& Path() const { return _path; }

 private:
  DurableEventQueue(sqlite3* db, std::string path, DurableEventQueueSettings settings);
  bool Prepare(std::string& error);
  bool Exec(const char* sql);
  std::int64_t ReadMeta(const char* key, std::int64_t fallback) const;
  bool WriteMeta(const char* key, std::int64_t value);
  void LogError(const char* what) const;

  mutable std::mutex _mutex;
  sqlite3* _db = nullptr;
  std::string _path;
  DurableEventQueueSettings _settings;
  std::string _queueId;
  std::size_t _size = 0;
  std::thread::id _owner = std::this_thread::get_id();
  sqlite3_stmt* _insert = nullptr;
  sqlite3_stmt* _dropOldest = nullptr;
  sqlite3_stmt* _pendingBatch = nullptr;
  sqlite3_stmt* _oldestFree = nullptr;
  sqlite3_stmt* _assign = nullptr;
  sqlite3_stmt* _batchRows = nullptr;
  sqlite3_stmt* _deleteBatch = nullptr;
};

}  // namespace engine
