#pragma once
// The preference store: text values under text keys, each write committed and on the
// device before the call returns.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;
  // Empty text when the key is absent.
  virtual std::string GetString(const std::string& key) const = 0;
  // As GetString, but nothing (logged) for a text that is there and cannot be read: one
  // over the store's size limit, or on a damaged page.
  virtual std::optional<std::string> TryGetString(const std::string& key) const = 0;
  // The text under `from` copied to `to` inside the store, whatever its size, so a text
  // that cannot be read can still be kept aside. False (logged) when there is no such
  // key or the copy failed.
  virtual bool CopyValue(const std::string& from, const std::string& to) = 0;
  // False (and a logged reason) when the write failed; the old value stays then.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  // Every entry in one transaction: all of them are on the device when it returns true;
  // on false (logged) none is and every old value stays.
  virtual bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  // Every entry at once; false (logged) when the store kept them.
  virtual bool DeleteAll() = 0;
  // Every write is already durable when it returns; kept for callers that flush
  // after writing, as the store's contract asks them to.
  virtual void Flush() = 0;
};

class SqliteKeyValueStore;

// A damaged store that was rebuilt at opening: the damaged file kept aside, every
// record that could still be read copied into a fresh one.
struct KeyValueStoreSalvage {
  std::string damagedCopy;  // where the damaged file now lies
  std::size_t kept = 0;
  std::size_t lost = 0;
};

struct KeyValueStoreOpenResult {
  std::unique_ptr<SqliteKeyValueStore> store;  // null on failure
  std::string error;                           // names the file and the reason
  // The file or its folder cannot be written: a write test at opening failed.
  bool readOnly = false;
  std::optional<KeyValueStoreSalvage> salvage;
  explicit operator bool() const { return store != nullptr; }
};

// One table (key TEXT PRIMARY KEY, value TEXT NOT NULL) in an SQLite file.
class SqliteKeyValueStore : public IKeyValueStore {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 1000;
  // Saved texts are far smaller; SQLite itself refuses a longer value, read or written.
  static constexpr int kMaxValueBytes = 16 << 20;

  // Opens or creates the file. A file that is not a database, one locked by another
  // process (after waiting `busyTimeoutMs`), one that cannot be created, or one that
  // cannot be written (a real write is tried; `readOnly` is set then) gives an error;
  // such a file is left exactly as it was. A database that fails its integrity check
  // is moved aside under "<path>.damaged-YYYYMMDD-HHMMSS" and replaced by a fresh one
  // holding every record still readable; `salvage` tells how it went.
  static KeyValueStoreOpenResult Open(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  // A private store that lives as long as the object (tests, headless tools).
  static std::unique_ptr<SqliteKeyValueStore> InMemory();
  // The records of the file copied into a private store, the file opened read-only
  // (for a store that cannot be written: the player sees the progress, nothing is
  // saved). Null, with `error`, when the file cannot be read either.
  static std::unique_ptr<SqliteKeyValueStore> InMemoryCopyOf(const std::string& path, std::string* error = nullptr);

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::string GetString(const std::string& key) const override;
  std::optional<std::string> TryGetString(const std::string& key) const override;
  bool CopyValue(const std::string& from, const std::string& to) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) override;
  bool HasKey(const std::string& key) const override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  void Flush() override {}

  const std::string& Path() const { return _path; }

  // Test seam: called with the key and the new text (empty for a delete) before each row
  // is written or deleted, inside a transaction too, so a test can stop the process at
  // any write.
  using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;
  void SetWriteObserver(WriteObserver observer) { _writeObserver = std::move(observer); }

 private:
  SqliteKeyValueStore(sqlite3* db, std::string path);
  static KeyValueStoreOpenResult OpenStore(const std::string& path, int busyTimeoutMs, bool salvageDamage);
  static KeyValueStoreOpenResult Salvage(sqlite3* db, const std::string& path, int busyTimeoutMs,
                                         const std::string& finding);
  bool Prepare(std::string& error);
  void LogError(const char* operation, const std::string& key) const;
  bool WriteRow(const std::string& key, const std::string& value);

  sqlite3* _db = nullptr;
  std::string _path;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _has = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _delete = nullptr;
  WriteObserver _writeObserver;
};

}  // namespace engine
