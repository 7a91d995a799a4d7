// The SQLite key-value store: one table of key and text, every write committed and
// synced before it returns.
//
// Sections:
//   sqlite helpers  errors in the player's terms, statements, the integrity check
//   salvage         reading what a damaged file still holds, row by row
//   opening         open, write test, salvage of a damaged file, in-memory stores
//   records         get, set, copy and delete of keys

#include "engine/storage/key_value_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/sqlite_failure.h"

namespace engine {

// ---- sqlite helpers ----

namespace {

// Durability: journal_mode=WAL with synchronous=FULL. Each write is its own
// transaction; FULL syncs the write-ahead log before the commit returns, so a stored
// value survives a crash or power loss. A commit appends to the log and costs one
// sync, where a DELETE journal creates, syncs and removes a journal file on every
// write. The price is the -wal and -shm files next to the database, fine for a
// local per-user folder.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY, value TEXT NOT NULL)";
// The write test at opening writes here, never among the records.
constexpr const char* kCreateProbe = "CREATE TABLE IF NOT EXISTS write_probe (n INTEGER)";

// `path`: the database file, to tell a write refused for room from other I/O errors.
std::string Describe(int rc, sqlite3* db, const std::string& path = {}) {
  const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB: return "the file is not a database (" + detail + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the database is locked by another process (" + detail + ")";
    case SQLITE_CANTOPEN: return "the file cannot be created or opened (" + detail + ")";
    case SQLITE_READONLY: return "the file is read-only (" + detail + ")";
    case SQLITE_CORRUPT: return "the database is damaged (" + detail + ")";
    case SQLITE_TOOBIG:
      return "the text is over the limit of " + std::to_string(SqliteKeyValueStore::kMaxValueBytes) + " bytes (" +
             detail + ")";
    default: return SqliteFailureText(rc, db, path);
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

using Records = std::vector<std::pair<std::string, std::string>>;

bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// "ok", or what the check found (first line), or the error that stopped it.
std::string QuickCheck(sqlite3* db, int& rc) {
  std::string answer;
  rc = ExecSingleRow(db, "PRAGMA quick_check(1)", &answer);
  return rc == SQLITE_OK ? answer : Describe(rc, db);
}

// ---- salvage ----

// Every record that can still be read, each row looked up by itself so a damaged page
// costs only the rows on it. `lost` counts the rows known to exist that could not be
// read: from the key index when it can be counted, else the failed look-ups.
Records ReadableRecords(sqlite3* db, std::size_t& lost) {
  Records records;
  lost = 0;
  sqlite3_int64 maxRowid = -1;
  {
    std::string text;
    if (ExecSingleRow(db, "SELECT max(rowid) FROM key_value", &text) == SQLITE_OK && !text.empty())
      maxRowid = std::strtoll(text.c_str(), nullptr, 10);
  }
  // Without the last row, the look-ups go on until a long run finds nothing.
  constexpr sqlite3_int64 kMaxRowsTried = 1'000'000;
  constexpr int kMissesBeforeGivingUp = 1000;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM key_value WHERE rowid = ?1", -1, &s, nullptr) != SQLITE_OK)
    return records;
  std::size_t failed = 0;
  int misses = 0;
  for (sqlite3_int64 rowid = 1; rowid <= kMaxRowsTried; ++rowid) {
    if (maxRowid >= 0 ? rowid > maxRowid : misses >= kMissesBeforeGivingUp) break;
    sqlite3_bind_int64(s, 1, rowid);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const auto* key = static_cast<const char*>(sqlite3_column_blob(s, 0));
      const int keySize = sqlite3_column_bytes(s, 0);
      const auto* value = static_cast<const char*>(sqlite3_column_blob(s, 1));
      const int valueSize = sqlite3_column_bytes(s, 1);
      records.emplace_back(key ? std::string(key, static_cast<std::size_t>(keySize)) : std::string(),
                           value ? std::string(value, static_cast<std::size_t>(valueSize)) : std::string());
      misses = 0;
    } else if (rc == SQLITE_DONE) {
      ++misses;
    } else {
      ++failed;
      misses = 0;
    }
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  std::string count;
  if (ExecSingleRow(db, "SELECT count(*) FROM key_value INDEXED BY sqlite_autoindex_key_value_1", &count) ==
      SQLITE_OK) {
    const auto known = static_cast<std::size_t>(std::strtoull(count.c_str(), nullptr, 10));
    lost = known > records.size() ? known - records.size() : 0;
  } else {
    lost = failed;
  }
  return records;
}

std::string DatedName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &parts);
  std::string name = path + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = path + ".damaged-" + stamp + "-" + std::to_string(n);
  return name;
}

// Why a store cannot be written, in the player's terms when the file or folder says so.
std::string NotWritable(const std::string& path, const std::string& detail) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const std::string folderText = folder.empty() ? "." : folder.string();
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
    return "the file is read-only (" + detail + ")";
  if (::access(folderText.c_str(), W_OK) != 0) return "the folder " + folderText + " is read-only (" + detail + ")";
  return "the file cannot be written (" + detail + ")";
}

bool IsWriteRefusal(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH ||
         rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC;
}

}  // namespace

// ---- opening ----

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  for (sqlite3_stmt* s : {_get, _has, _set, _delete}) sqlite3_finalize(s);
  sqlite3_close_v2(_db);
}

// Moves the damaged file aside and builds a fresh store of what can still be read.
KeyValueStoreOpenResult SqliteKeyValueStore::Salvage(sqlite3* db, const std::string& path, int busyTimeoutMs,
                                                     const std::string& finding) {
  KeyValueStoreOpenResult result;
  KeyValueStoreSalvage salvage;
  const Records records = ReadableRecords(db, salvage.lost);
  salvage.kept = records.size();
  // Closed as it is: a checkpoint now would write the damaged pages into the file
  // that is kept aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(db);

  salvage.damagedCopy = DatedName(path);
  std::error_code ec;
  std::filesystem::rename(path, salvage.damagedCopy, ec);
  if (ec) {
    result.error = "SqliteKeyValueStore: cannot open " + path + ": the database is damaged (" + finding +
                   ") and cannot be moved aside: " + ec.message();
    Log::Error(result.error);
    return result;
  }
  // The log belongs to the damaged file; the shared-memory index is rebuilt anyway.
  std::filesystem::rename(path + "-wal", salvage.damagedCopy + "-wal", ec);
  std::filesystem::remove(path + "-shm", ec);

  result = OpenStore(path, busyTimeoutMs, false);
  if (!result) return result;
  std::size_t failed = 0;
  ExecSingleRow(result.store->_db, "BEGIN", nullptr);
  for (const auto& [key, value] : records)
    if (!result.store->SetString(key, value)) ++failed;
  if (ExecSingleRow(result.store->_db, "COMMIT", nullptr) != SQLITE_OK) failed = records.size();
  salvage.kept -= failed;
  salvage.lost += failed;
  Log::Error("SqliteKeyValueStore: " + path + ": the database is damaged (" + finding + "); it is kept as " +
             salvage.damagedCopy + ", " + std::to_string(salvage.kept) + " records were kept in a fresh store and " +
             std::to_string(salvage.lost) + " were lost");
  result.salvage = std::move(salvage);
  return result;
}

KeyValueStoreOpenResult SqliteKeyValueStore::OpenStore(const std::string& path, int busyTimeoutMs, bool salvageDamage) {
  KeyValueStoreOpenResult result;
  auto fail = [&](const std::string& reason) {
    result.store.reset();
    result.error = "SqliteKeyValueStore: cannot open " + path + ": " + reason;
    Log::Error(result.error);
    return std::move(result);
  };
  auto refused = [&](int rc, sqlite3* handle) {
    if (!IsWriteRefusal(rc)) return fail(Describe(rc, handle));
    result.readOnly = true;
    return fail(NotWritable(path, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
  };

  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = Describe(rc, db);
    sqlite3_close_v2(db);
    return fail(reason);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, SqliteKeyValueStore::kMaxValueBytes);

  // Reads the header first, so a file that is not a database is refused before any
  // statement could write to it.
  rc = ExecSingleRow(db, "SELECT count(*) FROM sqlite_master", nullptr);
  if ((rc & 0xff) == SQLITE_CORRUPT && salvageDamage) return Salvage(db, path, busyTimeoutMs, Describe(rc, db));
  if (rc != SQLITE_OK) {
    const std::string reason = Describe(rc, db);
    const std::string detail = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    if (!IsWriteRefusal(rc)) return fail(reason);
    result.readOnly = true;
    return fail(NotWritable(path, detail));
  }
  if (salvageDamage) {
    const std::string finding = QuickCheck(db, rc);
    if (IsDamage(rc) || (rc == SQLITE_OK && finding != "ok")) return Salvage(db, path, busyTimeoutMs, finding);
    if (rc != SQLITE_OK) {
      const std::string reason = finding;
      sqlite3_close_v2(db);
      return fail(reason);
    }
  }
  // Owned from here: an early return closes the connection and touches nothing else.
  result.store.reset(new SqliteKeyValueStore(db, path));
  if (sqlite3_db_readonly(db, "main") == 1) {
    result.readOnly = true;
    return fail(NotWritable(path, "opened read-only"));
  }

  std::string mode;
  if ((rc = ExecSingleRow(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return refused(rc, db);
  if (mode != "wal" && mode != "memory")
    Log::Warning("SqliteKeyValueStore: " + path + " keeps journal mode '" + mode + "' (no write-ahead log here)");
  if ((rc = ExecSingleRow(db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return refused(rc, db);
  if ((rc = ExecSingleRow(db, kCreateTable, nullptr)) != SQLITE_OK) return refused(rc, db);
  // Every change is written at once, so a store we cannot write to is no store. A
  // real write, committed: taking the write lock tells a database held by another
  // process, and the commit tells a file or folder that refuses writes.
  if ((rc = ExecSingleRow(db, "BEGIN IMMEDIATE", nullptr)) != SQLITE_OK) return refused(rc, db);
  if ((rc = ExecSingleRow(db, kCreateProbe, nullptr)) != SQLITE_OK ||
      (rc = ExecSingleRow(db, "INSERT INTO write_probe VALUES (1)", nullptr)) != SQLITE_OK ||
      (rc = ExecSingleRow(db, "DELETE FROM write_probe", nullptr)) != SQLITE_OK ||
      (rc = ExecSingleRow(db, "COMMIT", nullptr)) != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return refused(rc, db);
  }

  std::string error;
  if (!result.store->Prepare(error)) return fail(error);
  return result;
}

KeyValueStoreOpenResult SqliteKeyValueStore::Open(const std::string& path, int busyTimeoutMs) {
  return OpenStore(path, busyTimeoutMs, true);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::InMemoryCopyOf(const std::string& path, std::string* error) {
  // Read-only first; a folder that refuses even the shared-memory index needs the
  // file opened as immutable (the write-ahead log is then not read).
  sqlite3* db = nullptr;
  int rc = SQLITE_CANTOPEN;
  for (const char* mode : {"mode=ro", "immutable=1"}) {
    sqlite3_close_v2(db);
    db = nullptr;
    const std::string uri = "file:" + path + "?" + mode;
    rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = ExecSingleRow(db, "SELECT count(*) FROM key_value", nullptr);
    if (rc == SQLITE_OK) break;
  }
  if (rc != SQLITE_OK) {
    if (error) *error = "SqliteKeyValueStore: cannot read " + path + ": " + Describe(rc, db);
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::size_t lost = 0;
  const Records records = ReadableRecords(db, lost);
  sqlite3_close_v2(db);
  auto copy = InMemory();
  for (const auto& [key, value] : records) copy->SetString(key, value);
  return copy;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::InMemory() {
  auto result = Open(":memory:");
  return std::move(result.store);
}

// ---- records ----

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
             Describe(sqlite3_extended_errcode(_db), _db, _path));
}

std::string SqliteKeyValueStore::GetString(const std::string& key) const { return TryGetString(key).value_or(""); }

std::optional<std::string> SqliteKeyValueStore::TryGetString(const std::string& key) const {
  StatementUse use(_get);
  if (!use.Bind(1, key)) {
    LogError("reading", key);
    return std::nullopt;
  }
  const int rc = use.Step();
  if (rc == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(_get, 0));
    const int size = sqlite3_column_bytes(_get, 0);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
  }
  if (rc == SQLITE_DONE) return std::string();
  LogError("reading", key);
  return std::nullopt;
}

bool SqliteKeyValueStore::CopyValue(const std::string& from, const std::string& to) {
  if (_writeObserver) _writeObserver(to, {});
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(_db,
                              "INSERT INTO key_value (key, value) SELECT ?2, value FROM key_value WHERE key = ?1 "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                              -1, &s, nullptr);
  // The text stays inside SQLite: the length limit, there to keep huge texts out of
  // the game, is lifted for this one statement only.
  const int limit = sqlite3_limit(_db, SQLITE_LIMIT_LENGTH, std::numeric_limits<int>::max());
  if (rc == SQLITE_OK) {
    StatementUse use(s);
    rc = use.Bind(1, from) && use.Bind(2, to) ? use.Step() : sqlite3_errcode(_db);
  }
  const bool copied = rc == SQLITE_DONE && sqlite3_changes(_db) > 0;
  if (!copied)
    Log::Error(
        "SqliteKeyValueStore: keeping '" + from + "' as '" + to + "' failed in " + _path + ": " +
        (rc == SQLITE_DONE ? std::string("there is no such key") : Describe(sqlite3_extended_errcode(_db), _db)));
  sqlite3_limit(_db, SQLITE_LIMIT_LENGTH, limit);
  sqlite3_finalize(s);
  return copied;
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

bool SqliteKeyValueStore::WriteRow(const std::string& key, const std::string& value) {
  if (_writeObserver) _writeObserver(key, value);
  StatementUse use(_set);
  if (!use.Bind(1, key) || !use.Bind(2, value) || use.Step() != SQLITE_DONE) {
    LogError("writing", key);
    return false;
  }
  return true;
}

bool SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) { return WriteRow(key, value); }

bool SqliteKeyValueStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (entries.empty()) return true;
  // One row commits by itself, at the price of one write.
  if (entries.size() == 1) return WriteRow(entries.front().first, entries.front().second);
  const auto keyList = [&entries] {
    std::string keys;
    for (const auto& entry : entries) keys += (keys.empty() ? "'" : ", '") + entry.first + "'";
    return keys;
  };
  // IMMEDIATE takes the write lock first, so a busy database fails before any row.
  int rc = ExecSingleRow(_db, "BEGIN IMMEDIATE", nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("SqliteKeyValueStore: writing " + keyList() + " failed in " + _path + ": " + Describe(rc, _db, _path));
    return false;
  }
  bool written = true;
  for (const auto& [key, value] : entries)
    if (!(written = WriteRow(key, value))) break;
  if (written && (rc = ExecSingleRow(_db, "COMMIT", nullptr)) == SQLITE_OK) return true;
  const std::string reason = written ? Describe(rc, _db, _path) : std::string("a row failed");
  // A failed COMMIT may leave the transaction open; a failed row always does.
  if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  Log::Error("SqliteKeyValueStore: writing " + keyList() + " together failed in " + _path + " (" + reason +
             "); none of them was written");
  return false;
}

bool SqliteKeyValueStore::DeleteKey(const std::string& key) {
  if (_writeObserver) _writeObserver(key, {});
  StatementUse use(_delete);
  if (!use.Bind(1, key) || use.Step() != SQLITE_DONE) {
    LogError("deleting", key);
    return false;
  }
  return true;
}

bool SqliteKeyValueStore::DeleteAll() {
  if (sqlite3_exec(_db, "DELETE FROM key_value", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError("deleting", "every key");
    return false;
  }
  return true;
}

}  // namespace engine
