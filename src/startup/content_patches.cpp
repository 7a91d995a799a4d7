#include "startup/content_patches.h"

namespace startup {

// Results are ignored: a cache that stays only costs a download.
void ClearContentCache(startup::IContentPackCache& cache) {
  (void)cache.ClearCurrentCache();
  (void)cache.ClearAllCaches();
}

void Patch2040::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  ClearContentCache(_contentCache);
}

}  // namespace startup
