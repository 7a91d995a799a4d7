#pragma once
// Assets loaded on demand by reference, once each, and handed to every caller.

#include <functional>
#include <memory>
#include <string>

namespace contracts {

template <typename T>
class IAssetReferenceLoadController {
 public:
  using Callback = std::function<void(const std::shared_ptr<T>&)>;
  virtual ~IAssetReferenceLoadController() = default;
  // A loaded asset is handed over during the call; otherwise the callback waits with
  // every other caller of the same reference for the load. A failed load calls back
  // no one.
  virtual void Load(const std::string& reference, Callback callback) = 0;
};

}  // namespace contracts
