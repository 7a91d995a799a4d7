#pragma once
// Assets of downloadable content by address, loaded through the content service: the
// game's one reference loader (contracts/fetchables/asset_reference_loader.h) with the
// packs as its source. The failure itself is the service's to report.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "contracts/fetchables/asset_reference_loader.h"
#include "engine/content/content_service.h"

namespace startup {

template <typename T>
class AssetReferenceLoadController : public contracts::AssetReferenceLoadController<T> {
 public:
  using Base = contracts::AssetReferenceLoadController<T>;
  // Makes the asset from its file in the cache; nullptr when the file does not read.
  using Read = std::function<std::shared_ptr<T>(const engine::ContentAssetOperation& asset)>;

  AssetReferenceLoadController(engine::IContentService& contentService, Read read)
      : Base(typename Base::Source{
            [&contentService, read = std::move(read)](const std::string& reference, typename Base::Done done) {
              contentService.LoadAssetAsync(reference)->OnCompleted(
                  [read, done = std::move(done)](const engine::ContentOperation& operation) {
                    std::shared_ptr<T> asset;
                    if (operation.Succeeded() && read)
                      asset = read(static_cast<const engine::ContentAssetOperation&>(operation));
                    done(std::move(asset));
                  });
            },
            {}}) {}
};

}  // namespace startup
