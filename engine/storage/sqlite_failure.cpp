/*
 * Words a failed SQLite call for a log, looking at the disk itself when the code alone can't tell.
 */
#include "engine/storage/sqlite_failure.h"

#include <sqlite3.h>

#include "engine/files/files.h"

namespace engine {

std::string SqliteFailureText(int rc, sqlite3* db, const std::string& path) {
  const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // Extended codes keep the primary code in the low byte: SQLITE_IOERR_WRITE, 778, masks to 10,
  // SQLITE_IOERR.
  if ((rc & 0xff) == SQLITE_FULL) return "the disk is full (" + detail + ")";
  if ((rc & 0xff) == SQLITE_IOERR && !path.empty()) {
    for (const std::string& file : {path, path + "-wal", path + "-journal"})
      if (const int error = Files::NoRoomLeft(file); error != 0)
        return Files::WriteErrorText(error) + " (" + detail + ")";
  }
  return detail;
}

}  // namespace engine
