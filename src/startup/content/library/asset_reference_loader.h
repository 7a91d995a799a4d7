#pragma once
// One asset of downloadable content per asset address, loaded once through the content
// service and handed to every caller that asked for it, in the order they asked. A
// failed load calls back no one and is forgotten, so a later request tries again; the
// failure itself is the service's to report.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/fetchables/asset_reference.h"
#include "engine/content/content_service.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace startup {

template <typename T>
class AssetReferenceLoadController : public contracts::IAssetReferenceLoadController<T>, public engine::IDisposable {
 public:
  using Callback = typename contracts::IAssetReferenceLoadController<T>::Callback;
  // Makes the asset from its file in the cache; nullptr when the file does not read.
  using Read = std::function<std::shared_ptr<T>(const engine::ContentAssetOperation& asset)>;

  AssetReferenceLoadController(engine::IContentService& contentService, Read read)
      : _contentService(contentService), _read(std::move(read)) {}

  void Load(const std::string& assetReference, Callback callback) override {
    if (_isDisposed) return;
    if (const auto it = _handles.find(assetReference); it != _handles.end()) {
      if (callback) callback(it->second);
      return;
    }
    if (const auto it = _loadingWait.find(assetReference); it != _loadingWait.end()) {
      it->second.push_back(std::move(callback));
      return;
    }
    _loadingWait[assetReference].push_back(std::move(callback));
    auto alive = _alive.Watch();
    _contentService.LoadAssetAsync(assetReference)
        ->OnCompleted([this, alive, assetReference](const engine::ContentOperation& operation) {
          if (!alive.Alive() || _isDisposed) return;
          auto waiting = std::move(_loadingWait[assetReference]);
          _loadingWait.erase(assetReference);
          std::shared_ptr<T> asset;
          if (operation.Succeeded() && _read)
            asset = _read(static_cast<const engine::ContentAssetOperation&>(operation));
          if (!asset) return;
          _handles[assetReference] = asset;
          for (const auto& callback : waiting)
            if (callback) callback(asset);
        });
  }

  // Releases every asset and drops the waiting callers without a call.
  void Dispose() override {
    _isDisposed = true;
    _alive.End();
    _handles.clear();
    _loadingWait.clear();
  }

  bool IsLoaded(const std::string& assetReference) const { return _handles.count(assetReference) > 0; }

 private:
  engine::IContentService& _contentService;
  Read _read;
  std::map<std::string, std::shared_ptr<T>> _handles;
  std::map<std::string, std::vector<Callback>> _loadingWait;
  bool _isDisposed = false;
  engine::LifetimeToken _alive;
};

}  // namespace startup
