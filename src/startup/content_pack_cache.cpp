#include "startup/content_pack_cache.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace startup {

namespace {
bool RemoveFolder(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (ec) {
    engine::Log::Error("FolderContentPackCache: cannot clear '" + path.string() + "': " + ec.message());
    return false;
  }
  return true;
}
}  // namespace

bool FolderContentPackCache::ClearCurrentCache() { return RemoveFolder(std::filesystem::path(_root) / "current"); }

bool FolderContentPackCache::ClearAllCaches() { return RemoveFolder(_root); }

}  // namespace startup
