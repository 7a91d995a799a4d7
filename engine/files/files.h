#pragma once
// Plain file access for the game: texts, folders and the per-user data folder where
// saves live.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/load_result.h"

namespace engine {

class Files {
 public:
  Files() = delete;

  // Configuration and saved texts are far smaller; a larger file is refused unread.
  static constexpr std::uint64_t kMaxTextFileBytes = 16u << 20;

  // A file or a folder.
  static bool Exists(const std::string& path);
  // The whole file as text, or nothing when it cannot be read. A folder, a device or
  // a pipe is not read, nor a file over kMaxTextFileBytes (both logged).
  static std::optional<std::string> ReadText(const std::string& path);
  // Reads a regular file of at most `maxBytes`. The size is checked before reading
  // and the read stops at the limit, so a device, a growing or a sparse file never
  // costs more than `maxBytes` of memory. The error names the file and the reason ("is
  // a folder, not a file", "is 52428800 bytes, over the limit of 4194304 bytes", ...).
  static Result<std::string> ReadTextLimited(const std::string& path, std::uint64_t maxBytes);
  // Replaces the file atomically: a temporary file in the same folder is written,
  // synced and renamed over the target, so a crash or a full disk leaves the old or the
  // new bytes, never cut ones. A target that is a folder, a device, a pipe or a socket is
  // not replaced. On failure the old file stays and the error names the file and the
  // reason ("cannot be written: the disk is full", ...).
  static Result<void> WriteFile(const std::string& path, std::string_view bytes);
  // WriteFile, its failure logged.
  static bool WriteText(const std::string& path, std::string_view text);
  // The folder and its missing parents; true when the folder exists afterwards.
  static bool CreateDirectories(const std::string& path);

  // The names of the per-user data folder (the game's settings hand them in); they
  // count only until the folder is first asked for.
  static void SetDataFolderNames(std::string organization, std::string application);
  // The per-user data folder, without a trailing separator: the platform's
  // preference folder for the organization and application unless overridden.
  static std::string PersistentDataPath();
  // Overrides the data folder (--data-dir, tests) and creates it when missing. False
  // when it cannot be created; the previous folder stays in force then.
  static bool SetPersistentDataPath(const std::string& dir);

  // Why a write failed, from its errno: "the disk is full" where the disk, the user's
  // quota or the process's file-size limit (ulimit -f) left no room, else the system's
  // own words.
  static std::string WriteErrorText(int errnum);
  // Whether `file` has room to grow: EFBIG when it has reached the process's file-size
  // limit, ENOSPC when its folder's disk has no free block left, else 0 (a missing file
  // included).
  static int NoRoomLeft(const std::string& file);
  // From the call on, a write past the process's file-size limit fails with EFBIG (a
  // failed write, reported as the disk full) instead of SIGXFSZ ending the process.
  static void FailWritesPastTheSizeLimit();
};

}  // namespace engine
