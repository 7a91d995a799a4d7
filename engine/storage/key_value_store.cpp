#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Durability: journal_mode=WAL with synchronous=FULL. Each write is its own
// transaction; FULL syncs the write-ahead log before the commit returns, so a stored
// value survives a crash or power loss. A commit appends to the log and costs one
// sync, where a DELETE journal creates, syncs and removes a journal file on every
// write. The price is the -wal and -shm files next to the database, fine for a
// local per-user folder.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY, value TEXT NOT NULL)";

std::string Describe(int rc, sqlite3* db) {
  const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB: return "the file is not a database (" + detail + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the database is locked by another process (" + detail + ")";
    case SQLITE_CANTOPEN: return "the file cannot be created or opened (" + detail + ")";
    case SQLITE_READONLY: return "the file is read-only (" + detail + ")";
    case SQLITE_CORRUPT: return "the database is damaged (" + detail + ")";
    case SQLITE_FULL: return "the disk is full (" + detail + ")";
    default: return detail;
  }
}

// Resets the statement when a call ends, whichever way it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : _s(s) {}
  ~StatementUse() {
    sqlite3_reset(_s);
    sqlite3_clear_bindings(_s);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  bool Bind(int index, const std::string& text) {
    return sqlite3_bind_text64(_s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
  }
  int Step() { return sqlite3_step(_s); }

 private:
  sqlite3_stmt* _s;
};

int ExecSingleRow(sqlite3* db, const char* sql, std::string* firstColumn) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (firstColumn) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      *firstColumn = text ? text : "";
    }
    while (rc == SQLITE_ROW) rc = sqlite3_step(s);
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  for (sqlite3_stmt* s : {_get, _has, _set, _delete}) sqlite3_finalize(s);
  sqlite3_close_v2(_db);
}

KeyValueStoreOpenResult SqliteKeyValueStore::Open(const std::string& path, int busyTimeoutMs) {
  KeyValueStoreOpenResult result;
  auto fail = [&](const std::string& reason) {
    result.store.reset();
    result.error = "SqliteKeyValueStore: cannot open " + path + ": " + reason;
    Log::Error(result.error);
    return std::move(result);
  };

  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = Describe(rc, db);
    sqlite3_close_v2(db);
    return fail(reason);
  }
  // Owned from here: an early return closes the connection and touches nothing else.
  result.store.reset(new SqliteKeyValueStore(db, path));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);

  // Reads the header first, so a file that is not a database is refused before any
  // statement could write to it.
  if ((rc = ExecSingleRow(db, "SELECT count(*) FROM sqlite_master", nullptr)) != SQLITE_OK)
    return fail(Describe(rc, db));
  std::string mode;
  if ((rc = ExecSingleRow(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(Describe(rc, db));
  if (mode != "wal" && mode != "memory")
    Log::Warning("SqliteKeyValueStore: " + path + " keeps journal mode '" + mode + "' (no write-ahead log here)");
  if ((rc = ExecSingleRow(db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return fail(Describe(rc, db));
  if ((rc = ExecSingleRow(db, kCreateTable, nullptr)) != SQLITE_OK) return fail(Describe(rc, db));
  // Every change is written at once, so a store we cannot write to is no store:
  // taking the write lock tells a database held by another process.
  if ((rc = ExecSingleRow(db, "BEGIN IMMEDIATE", nullptr)) != SQLITE_OK) return fail(Describe(rc, db));
  if ((rc = ExecSingleRow(db, "COMMIT", nullptr)) != SQLITE_OK) return fail(Describe(rc, db));

  std::string error;
  if (!result.store->Prepare(error)) return fail(error);
  return result;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::InMemory() {
  auto result = Open(":memory:");
  return std::move(result.store);
}

bool SqliteKeyValueStore::Prepare(std::string& error) {
  struct {
    sqlite3_stmt** target;
    const char* sql;
  } const statements[] = {
      {&_get, "SELECT value FROM key_value WHERE key = ?1"},
      {&_has, "SELECT 1 FROM key_value WHERE key = ?1"},
      {&_set,
       "INSERT INTO key_value (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&_delete, "DELETE FROM key_value WHERE key = ?1"},
  };
  for (const auto& s : statements) {
    const int rc = sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
    if (rc != SQLITE_OK) {
      error = "unexpected table layout (" + Describe(rc, _db) + ")";
      return false;
    }
  }
  return true;
}

void SqliteKeyValueStore::LogError(const char* operation, const std::string& key) const {
  Log::Error(std::string("SqliteKeyValueStore: ") + operation + " '" + key + "' failed in " + _path + ": " +
             Describe(sqlite3_extended_errcode(_db), _db));
}

std::string SqliteKeyValueStore::GetString(const std::string& key) const {
  StatementUse use(_get);
  if (!use.Bind(1, key)) {
    LogError("reading", key);
    return {};
  }
  const int rc = use.Step();
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(_get, 0));
    const int size = sqlite3_column_bytes(_get, 0);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
  }
  if (rc != SQLITE_DONE) LogError("reading", key);
  return {};
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
  StatementUse use(_has);
  if (!use.Bind(1, key)) {
    LogError("looking up", key);
    return false;
  }
  const int rc = use.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogError("looking up", key);
  return rc == SQLITE_ROW;
}

bool SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
  StatementUse use(_set);
  if (!use.Bind(1, key) || !use.Bind(2, value) || use.Step() != SQLITE_DONE) {
    LogError("writing", key);
    return false;
  }
  return true;
}

bool SqliteKeyValueStore::DeleteKey(const std::string& key) {
  StatementUse use(_delete);
  if (!use.Bind(1, key) || use.Step() != SQLITE_DONE) {
    LogError("deleting", key);
    return false;
  }
  return true;
}

}  // namespace engine
