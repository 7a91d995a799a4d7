#pragma once
// The platform's caches of downloaded content packs.

namespace startup {

class IContentPackCache {
 public:
  virtual ~IContentPackCache() = default;
  // The cache downloads are written to now; true when it was cleared.
  virtual bool ClearCurrentCache() = 0;
  // Every cache; true when all were cleared.
  virtual bool ClearAllCaches() = 0;
};

}  // namespace startup
