#pragma once
// Downloaded content packs are cached in folders under the data folder; clearing a
// cache removes its folder (the next start downloads again).

#include <string>

#include "startup/content_cache.h"

namespace startup {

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
