/*
 * Derives the cache paths from the data folder and clears a cache by deleting its folder with
 * everything in it.
 */
#include "startup/content_pack_cache.h"

#include <filesystem>
#include <system_error>

#include "engine/content/content_service.h"
#include "engine/core/log.h"

namespace startup {

namespace {
bool RemoveFolder(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form reports failure through ec instead of throwing. A folder that does not
  // exist is no error, so clearing twice returns true both times.
  std::filesystem::remove_all(path, ec);
  if (ec) {
    engine::Log::Error("FolderContentPackCache: cannot clear '" + path.string() + "': " + ec.message());
    return false;
  }
  return true;
}
}  // namespace

std::string ContentPackCacheRoot(const std::string& persistentDataPath) {
  return (std::filesystem::path(persistentDataPath) / "ContentCache").string();
}

std::string CurrentContentPackCache(const std::string& cacheRoot) {
  return (std::filesystem::path(cacheRoot) / "current").string();
}

std::string ContentPackAssetRoot(const std::string& cacheRoot) {
  return engine::ContentService::AssetRootOf(CurrentContentPackCache(cacheRoot));
}

bool FolderContentPackCache::ClearCurrentCache() { return RemoveFolder(CurrentContentPackCache(_root)); }

// The current cache lies under the root, so it goes as well.
bool FolderContentPackCache::ClearAllCaches() { return RemoveFolder(_root); }

}  // namespace startup
