#pragma once
// One asset per reference, loaded once from its source and handed to every caller that
// asked for it, in the order they asked, then kept until Dispose, which gives every load
// back to the source. A source may answer within the call (an asset built with the game)
// or in a later frame (one of a content pack), so a caller is answered either way. A
// failed load calls back no one and is forgotten, so a later request tries again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"

namespace contracts {

template <typename T>
class AssetReferenceLoadController : public IAssetReferenceLoadController<T>, public engine::IDisposable {
 public:
  using Callback = typename IAssetReferenceLoadController<T>::Callback;
  // Called once with the asset, or with none when the load failed.
  using Done = std::function<void(std::shared_ptr<T>)>;
  struct Source {
    std::function<void(const std::string& reference, Done done)> load;
    // Gives a load back (may be empty).
    std::function<void(const std::string& reference)> release;
  };

  explicit AssetReferenceLoadController(Source source) : _source(std::move(source)) {}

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
    _started.push_back(assetReference);
    auto alive = _alive.Watch();
    _source.load(assetReference, [this, alive, assetReference](std::shared_ptr<T> asset) {
      if (!alive.Alive() || _isDisposed) return;
      auto waiting = std::move(_loadingWait[assetReference]);
      _loadingWait.erase(assetReference);
      if (!asset) return;
      _handles[assetReference] = asset;
      for (const auto& waiter : waiting)
        if (waiter) waiter(asset);
    });
  }

  // Releases every asset and drops the waiting callers without a call.
  void Dispose() override {
    if (_isDisposed) return;
    _isDisposed = true;
    _alive.End();
    _handles.clear();
    _loadingWait.clear();
    auto started = std::move(_started);
    _started.clear();
    if (_source.release)
      for (const auto& reference : started) _source.release(reference);
  }

  bool IsLoaded(const std::string& assetReference) const { return _handles.count(assetReference) > 0; }

 private:
  Source _source;
  std::map<std::string, std::shared_ptr<T>> _handles;
  std::map<std::string, std::vector<Callback>> _loadingWait;
  // Every load asked of the source, each given back once at Dispose.
  std::vector<std::string> _started;
  bool _isDisposed = false;
  engine::LifetimeToken _alive;
};

}  // namespace contracts
