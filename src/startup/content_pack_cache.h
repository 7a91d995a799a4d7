#pragma once
// Downloaded content packs are cached in folders under the data folder; clearing a
// cache removes its folder (the next start downloads again).

#include <string>

#include "startup/content_cache.h"

namespace startup {

// "<persistentDataPath>/ContentCache": one folder per cache.
std::string ContentPackCacheRoot(const std::string& persistentDataPath);
// The folder of the cache downloads go to now ("<root>/current"), and the asset root of
// its unpacked packs, which the renderer looks in after the built-in content.
std::string CurrentContentPackCache(const std::string& cacheRoot);
std::string ContentPackAssetRoot(const std::string& cacheRoot);

class FolderContentPackCache : public IContentPackCache {
 public:
  // `root` holds one folder per cache; "current" is the one downloads go to.
  explicit FolderContentPackCache(std::string root) : _root(std::move(root)) {}
  bool ClearCurrentCache() override;
  bool ClearAllCaches() override;
  const std::string& Root() const { return _root; }

 private:
  std::string _root;
};

}  // namespace startup
