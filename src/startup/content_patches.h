#pragma once
// The save patch that clears the downloaded content packs, and the clearing the offer
// patches share.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/save_patches.h"
#include "startup/content_cache.h"

namespace startup {

// Clears the current and then every content-pack cache.
void ClearContentCache(IContentPackCache& cache);

// The content-pack cache is a platform facility; it is injected so the patch can be
// tested and run headless.
class Patch2040 : public config::VersionedPatch {
 public:
  explicit Patch2040(IContentPackCache& contentCache) : VersionedPatch("2.0.40"), _contentCache(contentCache) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;

 private:
  IContentPackCache& _contentCache;
};

}  // namespace startup
