#pragma once
// What a failed SQLite call says, for the logs of the stores built on it.

#include <string>

struct sqlite3;

namespace engine {

// SQLite's words for `rc` (an extended code is fine), a full disk named as such: SQLITE_FULL,
// or an I/O error on the database at `path` (or its journal) while the disk or the
// process's file-size limit leaves it no room, reads "the disk is full (...)" instead of
// "disk I/O error". SQLite keeps no reliable errno of its own, so the room is looked at.
std::string SqliteFailureText(int rc, sqlite3* db, const std::string& path);

}  // namespace engine
