/*
 * Rows go through three states in one table: free (batch is NULL), assigned to a numbered batch,
 * and deleted. Enqueue adds free rows, NextBatch stamps the oldest ones with a batch number or
 * finds the batch stamped before, and Acknowledge deletes by that number. Counters and the queue's
 * id live in a second table, so they outlast the process along with the rows. The public calls
 * that touch the database take one mutex, which guards the connection, the prepared statements and
 * the cached row count. The private helpers take no lock and rely on their caller holding it, or
 * on Open not having handed the queue out yet.
 */
#include "engine/analytics/durable_event_queue.h"

#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/sqlite_failure.h"

namespace engine {

namespace {

// AUTOINCREMENT keeps the id of a deleted row from being given again and maintains the
// sqlite_sequence table that LastSequence reads. The meta value has no declared type because it
// holds both the text id and integer counters.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, batch INTEGER, payload TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_batch ON events(batch);"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value NOT NULL);";

std::string NewQueueId() {
  std::random_device device;
  // Two 32-bit draws make 64 bits, printed as 16 hex digits with leading zeros, so the id has a
  // fixed length; the 17th char is the terminator.
  const auto bits = (static_cast<unsigned long long>(device()) << 32) | device();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", bits);
  return text;
}

// Ends a statement's use whatever path the caller leaves by.
struct StatementReset {
  sqlite3_stmt* statement;
  // Resetting ends the statement's hold on the database and makes it ready for the next call.
  // Clearing the bindings drops pointers to the caller's text, which was bound with SQLITE_STATIC
  // and not copied.
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

std::unique_ptr<DurableEventQueue> DurableEventQueue::Open(const std::string& path, DurableEventQueueSettings settings,
                                                           std::string* error) {
  sqlite3* db = nullptr;
  // SQLite's own connection lock is turned off, so two threads must never use this handle at once;
  // _mutex sees to that.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    if (error) *error = "DurableEventQueue: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails. It carries the message, so it is
    // closed only after the text has been read.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the queue owns the handle, and a failed Prepare closes it through the destructor.
  std::unique_ptr<DurableEventQueue> queue(new DurableEventQueue(db, path, settings));
  std::string reason;
  if (!queue->Prepare(reason)) {
    if (error) *error = "DurableEventQueue: " + path + ": " + reason;
    return nullptr;
  }
  return queue;
}

DurableEventQueue::DurableEventQueue(sqlite3* db, std::string path, DurableEventQueueSettings settings)
    : _db(db), _path(std::move(path)), _settings(settings) {
  // With a cap of at least one, dropping old rows always makes room for the new one.
  if (_settings.maxEvents == 0) _settings.maxEvents = 1;
}

DurableEventQueue::~DurableEventQueue() {
  // Statements go before the connection, as sqlite3_close refuses to close while any are left.
  // Slots that Prepare never reached are null, which sqlite3_finalize accepts.
  for (sqlite3_stmt* s : {_insert, _dropOldest, _pendingBatch, _oldestFree, _assign, _batchRows, _deleteBatch})
    sqlite3_finalize(s);
  sqlite3_close(_db);
}

bool DurableEventQueue::Prepare(std::string& error) {
  // Another connection's lock is waited for up to five seconds before a call fails as busy.
  sqlite3_busy_timeout(_db, 5000);
  // WAL with normal syncing: a committed row survives the process being killed at any
  // moment (only a power cut may take the last few), and a write costs no disk flush.
  if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") || !Exec(kSchema)) {
    error = sqlite3_errmsg(_db);
    return false;
  }
  // Preparing checks the SQL against the tables, so the schema above has to exist by now.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&_insert, "INSERT INTO events (payload) VALUES (?1)"},
      {&_dropOldest, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)"},
      {&_pendingBatch, "SELECT MIN(batch) FROM events WHERE batch IS NOT NULL"},
      {&_oldestFree, "SELECT id, length(payload) FROM events WHERE batch IS NULL ORDER BY id LIMIT ?1"},
      {&_assign, "UPDATE events SET batch = ?1 WHERE batch IS NULL AND id <= ?2"},
      {&_batchRows, "SELECT id, payload FROM events WHERE batch = ?1 ORDER BY id"},
      {&_deleteBatch, "DELETE FROM events WHERE batch = ?1"},
  };
  for (const auto& [slot, sql] : statements)
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(_db);
      return false;
    }
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(_db, "SELECT value FROM meta WHERE key = 'queue_id'", -1, &read, nullptr);
  if (read && sqlite3_step(read) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(read, 0);
    if (text) _queueId = reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(read);
  // The id is made once and stored, so tokens keep the same prefix from run to run. Failing to
  // store it fails the opening, as the next run would otherwise pick another id and a resent batch
  // would carry a different token.
  if (_queueId.empty()) {
    _queueId = NewQueueId();
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('queue_id', ?1)", -1, &write, nullptr);
    sqlite3_bind_text(write, 1, _queueId.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = write ? sqlite3_step(write) : SQLITE_ERROR;
    sqlite3_finalize(write);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(_db);
      return false;
    }
  }
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(_db, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
  // The table is counted once here; afterwards _size follows each committed change, which spares
  // Enqueue a count per row.
  if (count && sqlite3_step(count) == SQLITE_ROW) _size = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
  sqlite3_finalize(count);
  return true;
}

bool DurableEventQueue::Exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

// Reads the connection's latest error, so it must run before any further call on the connection.
// That is why callers log first and roll back after.
void DurableEventQueue::LogError(const char* what) const {
  const std::string line = std::string("DurableEventQueue: ") + what + " failed in " + _path + ": " +
                           SqliteFailureText(sqlite3_extended_errcode(_db), _db, _path);
  // The log's listeners live on the thread that opened the queue; the sender's thread
  // writes to stderr alone.
  if (std::this_thread::get_id() == _owner)
    Log::Error(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

// A missing key and a failed read both give the fallback, so a counter needs no row until its
// first write.
std::int64_t DurableEventQueue::ReadMeta(const char* key, std::int64_t fallback) const {
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(_db, "SELECT value FROM meta WHERE key = ?1", -1, &read, nullptr);
  sqlite3_bind_text(read, 1, key, -1, SQLITE_STATIC);
  std::int64_t value = fallback;
  if (read && sqlite3_step(read) == SQLITE_ROW) value = sqlite3_column_int64(read, 0);
  sqlite3_finalize(read);
  return value;
}

bool DurableEventQueue::WriteMeta(const char* key, std::int64_t value) {
  sqlite3_stmt* write = nullptr;
  sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)", -1, &write, nullptr);
  sqlite3_bind_text(write, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_int64(write, 2, value);
  const int rc = write ? sqlite3_step(write) : SQLITE_ERROR;
  sqlite3_finalize(write);
  return rc == SQLITE_DONE;
}

bool DurableEventQueue::Enqueue(std::string_view jsonObject) {
  // Only the outer braces are checked, not the JSON between them. NextBatch depends on them when
  // it splices its own fields in after the first brace.
  if (jsonObject.size() < 2 || jsonObject.front() != '{' || jsonObject.back() != '}') {
    Log::Error("DurableEventQueue: a row must be one JSON object; refused");
    return false;
  }
  std::lock_guard lock(_mutex);
  if (_size < _settings.maxEvents) {
    // A single statement is its own transaction.
    StatementReset reset{_insert};
    sqlite3_bind_text(_insert, 1, jsonObject.data(), static_cast<int>(jsonObject.size()), SQLITE_STATIC);
    if (sqlite3_step(_insert) != SQLITE_DONE) {
      LogError("writing a row");
      return false;
    }
    ++_size;
    return true;
  }
  // The drop, its count and the new row commit together: a kill leaves all or none.
  if (!Exec("BEGIN IMMEDIATE")) {
    LogError("starting a write");
    return false;
  }
  bool ok = true;
  // Usually 1, but more when the file was filled under a higher cap: with 120 rows and a cap of
  // 100 it is 21, leaving 99 before the new row makes 100.
  const auto dropped = static_cast<std::int64_t>(_size - _settings.maxEvents + 1);
  {
    StatementReset reset{_dropOldest};
    sqlite3_bind_int64(_dropOldest, 1, dropped);
    ok = sqlite3_step(_dropOldest) == SQLITE_DONE;
    if (ok) ok = WriteMeta("dropped", ReadMeta("dropped", 0) + dropped);
  }
  if (ok) {
    StatementReset reset{_insert};
    sqlite3_bind_text(_insert, 1, jsonObject.data(), static_cast<int>(jsonObject.size()), SQLITE_STATIC);
    ok = sqlite3_step(_insert) == SQLITE_DONE;
  }
  if (!ok || !Exec("COMMIT")) {
    LogError("writing a row");
    Exec("ROLLBACK");
    return false;
  }
  {
    // The cached count changes only after the commit, so a rollback leaves it matching the table.
    _size -= static_cast<std::size_t>(dropped);
    // Once per thousand, so a long outage does not flood the log.
    const std::int64_t total = ReadMeta("dropped", 0);
    // True when the total crosses a multiple of 1000, as from 1999 to 2000 (1 against 2), and also
    // for the very first drop.
    if (total / 1000 != (total - dropped) / 1000 || total == dropped)
      Log::Warning("DurableEventQueue: the collector is away and the queue is full; " + std::to_string(total) +
                   " oldest rows dropped so far");
  }
  ++_size;
  return true;
}

std::optional<EventBatch> DurableEventQueue::NextBatch(std::size_t maxCount, std::size_t maxBytes) {
  std::lock_guard lock(_mutex);
  if (maxCount == 0) maxCount = 1;
  std::int64_t batch = 0;
  {
    StatementReset reset{_pendingBatch};
    // MIN over no rows still returns one row, holding NULL, so the type has to be checked. Batch 0
    // can stand for none because numbering starts at 1.
    if (sqlite3_step(_pendingBatch) == SQLITE_ROW && sqlite3_column_type(_pendingBatch, 0) != SQLITE_NULL)
      batch = sqlite3_column_int64(_pendingBatch, 0);
  }
  if (batch == 0) {
    std::int64_t lastId = 0;
    std::size_t bytes = 0;
    std::size_t taken = 0;
    {
      StatementReset reset{_oldestFree};
      sqlite3_bind_int64(_oldestFree, 1, static_cast<std::int64_t>(maxCount));
      while (sqlite3_step(_oldestFree) == SQLITE_ROW) {
        // The row's text, its two added fields and the line end.
        const auto rowBytes = static_cast<std::size_t>(sqlite3_column_int64(_oldestFree, 1)) + 64;
        // The first row is taken whatever its size, or a large one would block the queue for good.
        // With maxBytes 1000 and rows of length 300, each counts as 364: two make 728, the third
        // would make 1092 and stays. With a 16-digit id the added text needs at most 57 bytes,
        // within the 64 allowed.
        if (taken > 0 && bytes + rowBytes > maxBytes) break;
        bytes += rowBytes;
        ++taken;
        lastId = sqlite3_column_int64(_oldestFree, 0);
      }
    }
    if (taken == 0) return std::nullopt;
    if (!Exec("BEGIN IMMEDIATE")) {
      LogError("forming a batch");
      return std::nullopt;
    }
    // The counter moves in the same transaction that stamps the rows. A number is therefore not
    // used for two batches, even after the first is acknowledged and deleted.
    batch = ReadMeta("next_batch", 1);
    bool ok = WriteMeta("next_batch", batch + 1);
    if (ok) {
      StatementReset reset{_assign};
      sqlite3_bind_int64(_assign, 1, batch);
      // Rows were read in id order, so the free rows up to lastId are exactly the ones counted
      // above; the mutex keeps other threads' rows out in between.
      sqlite3_bind_int64(_assign, 2, lastId);
      ok = sqlite3_step(_assign) == SQLITE_DONE;
    }
    if (!ok || !Exec("COMMIT")) {
      LogError("forming a batch");
      Exec("ROLLBACK");
      return std::nullopt;
    }
  }
  EventBatch result;
  result.id = batch;
  result.token = _queueId + "-" + std::to_string(batch);
  StatementReset reset{_batchRows};
  // The body is built from the table for new and repeated batches alike, so a resend has the same
  // row order and the same numbers.
  sqlite3_bind_int64(_batchRows, 1, batch);
  const std::string head = "{\"queue_id\":\"" + _queueId + "\",\"seq\":";
  while (sqlite3_step(_batchRows) == SQLITE_ROW) {
    const auto* payload = reinterpret_cast<const char*>(sqlite3_column_text(_batchRows, 1));
    const auto length = static_cast<std::size_t>(sqlite3_column_bytes(_batchRows, 1));
    result.body += head;
    result.body += std::to_string(sqlite3_column_int64(_batchRows, 0));
    // The row's own fields follow ("{}" adds none).
    if (length > 2) result.body += ',';
    // The payload's opening brace is skipped and its closing one kept. Row 7 with {"a":1} becomes
    // {"queue_id":"...","seq":7,"a":1}, and with {} it ends right after the 7.
    result.body.append(payload + 1, length - 1);
    result.body += '\n';
    ++result.count;
  }
  if (result.count == 0) return std::nullopt;
  return result;
}

// A number that matches nothing deletes nothing and still answers true, so acknowledging twice
// does no harm. Free rows are out of reach, since NULL equals no number.
bool DurableEventQueue::Acknowledge(std::int64_t batchId) {
  std::lock_guard lock(_mutex);
  StatementReset reset{_deleteBatch};
  sqlite3_bind_int64(_deleteBatch, 1, batchId);
  if (sqlite3_step(_deleteBatch) != SQLITE_DONE) {
    LogError("removing a sent batch");
    return false;
  }
  const auto removed = static_cast<std::size_t>(sqlite3_changes(_db));
  // Clamped because the count is unsigned and would wrap to a huge value.
  _size = removed > _size ? 0 : _size - removed;
  return true;
}

std::size_t DurableEventQueue::Size() const {
  std::lock_guard lock(_mutex);
  return _size;
}

std::int64_t DurableEventQueue::Dropped() const {
  std::lock_guard lock(_mutex);
  return ReadMeta("dropped", 0);
}

std::int64_t DurableEventQueue::LastSequence() const {
  std::lock_guard lock(_mutex);
  sqlite3_stmt* read = nullptr;
  // SQLite keeps this number after the rows are deleted, so acknowledged and dropped rows still
  // count. Before the first insert there is no such row, and the answer is 0.
  sqlite3_prepare_v2(_db, "SELECT seq FROM sqlite_sequence WHERE name = 'events'", -1, &read, nullptr);
  std::int64_t value = 0;
  if (read && sqlite3_step(read) == SQLITE_ROW) value = sqlite3_column_int64(read, 0);
  sqlite3_finalize(read);
  return value;
}

}  // namespace engine
