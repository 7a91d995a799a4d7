#pragma once
// Plain file access for the game: texts, folders and the per-user data folder where
// saves live.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  Files() = delete;

  // A file or a folder.
  static bool Exists(const std::string& path);
  // The whole file as text, or nothing when it cannot be read.
  static std::optional<std::string> ReadText(const std::string& path);
  // Replaces the file atomically: a temporary file in the same folder is written,
  // synced and renamed over the target, so a crash leaves the old or the new text,
  // never a cut one. False (and a logged reason) on failure; the old file stays.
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
};

}  // namespace engine
