#pragma once
// The preference store: text values under text keys, each write committed and on the
// device before the call returns.

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class IKeyValueStore {
 public:
  virtual ~IKeyValueStore() = default;
  // Empty text when the key is absent.
  virtual std::string GetString(const std::string& key) const = 0;
  // False (and a logged reason) when the write failed; the old value stays then.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  // Every write is already durable when it returns; kept for callers that flush
  // after writing, as the store's contract asks them to.
  virtual void Flush() = 0;
};

class SqliteKeyValueStore;

struct KeyValueStoreOpenResult {
  std::unique_ptr<SqliteKeyValueStore> store;  // null on failure
  std::string error;                           // names the file and the reason
  explicit operator bool() const { return store != nullptr; }
};

// One table (key TEXT PRIMARY KEY, value TEXT NOT NULL) in an SQLite file.
class SqliteKeyValueStore : public IKeyValueStore {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 1000;

  // Opens or creates the file. A file that is not a database, one locked by another
  // process (after waiting `busyTimeoutMs`), or one that cannot be created gives an
  // error; such a file is left exactly as it was.
  static KeyValueStoreOpenResult Open(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  // A private store that lives as long as the object (tests, headless tools).
  static std::unique_ptr<SqliteKeyValueStore> InMemory();

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::string GetString(const std::string& key) const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool DeleteKey(const std::string& key) override;
  void Flush() override {}

  const std::string& Path() const { return _path; }

 private:
  SqliteKeyValueStore(sqlite3* db, std::string path);
  bool Prepare(std::string& error);
  void LogError(const char* operation, const std::string& key) const;

  sqlite3* _db = nullptr;
  std::string _path;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _has = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _delete = nullptr;
};

}  // namespace engine
