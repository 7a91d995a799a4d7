#pragma once
// Assets built into the application: files under the content folder, addressed by
// their path relative to that folder without extension ("levels/level_12").
// Each asset type has its own loader, which knows the file extensions it reads.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/fibers.h"

namespace app {

// A text file (".json" or ".txt"): its name without extension and its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

class IAmbitResourceProvider {
 public:
  virtual ~IAmbitResourceProvider() = default;

  // The asset of type T at that path, or nullptr.
  template <typename T>
  std::shared_ptr<const T> LoadAsset(const std::string& assetPath) {
    return std::static_pointer_cast<const T>(LoadAssetOfType(typeid(T), assetPath));
  }
  // Every asset of type T directly in that folder, by file name; empty when none.
  template <typename T>
  std::vector<std::shared_ptr<const T>> LoadAssets(const std::string& assetsPath) {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& asset : LoadAssetsOfType(typeid(T), assetsPath)) out.push_back(std::static_pointer_cast<const T>(asset));
    return out;
  }
  // Loads in the next frame, on the main thread; `onLoaded` is called once, then, with
  // the asset or with nullptr when the path holds no asset of type T.
  template <typename T>
  void LoadAssetAsync(const std::string& assetPath, std::function<void(std::shared_ptr<const T>)> onLoaded) {
    std::function<void(std::shared_ptr<const void>)> erased;
    if (onLoaded)
      erased = [onLoaded = std::move(onLoaded)](std::shared_ptr<const void> asset) {
        onLoaded(std::static_pointer_cast<const T>(std::move(asset)));
      };
    LoadAssetAsyncOfType(typeid(T), assetPath, std::move(erased));
  }

 protected:
  virtual std::shared_ptr<const void> LoadAssetOfType(std::type_index type, const std::string& assetPath) = 0;
  virtual std::vector<std::shared_ptr<const void>> LoadAssetsOfType(std::type_index type,
                                                                    const std::string& assetsPath) = 0;
  virtual void LoadAssetAsyncOfType(std::type_index type, const std::string& assetPath,
                                    std::function<void(std::shared_ptr<const void>)> onLoaded) = 0;
};

class AmbitResourceProvider : public IAmbitResourceProvider {
 public:
  // Reads one file into an asset of type T; nullptr when the file is not one.
  template <typename T>
  using Loader = std::function<std::shared_ptr<const T>(const std::filesystem::path& file, const std::string& name)>;

  // Text assets are known from the start.
  AmbitResourceProvider(std::filesystem::path contentRoot, IFiberProjectManager& fiberManager);

  // Adds (or replaces) the loader of asset type T; it reads the file it is given.
  template <typename T>
  void AddLoader(std::vector<std::string> extensions, Loader<T> load) {
    TypeLoader erased;
    erased.extensions = std::move(extensions);
    erased.load = [load = std::move(load)](const std::filesystem::path& file,
                                           const std::string& name) -> std::shared_ptr<const void> {
      return load(file, name);
    };
    _loaders[std::type_index(typeid(T))] = std::move(erased);
  }

  const std::filesystem::path& ContentRoot() const { return _contentRoot; }

 protected:
  std::shared_ptr<const void> LoadAssetOfType(std::type_index type, const std::string& assetPath) override;
  std::vector<std::shared_ptr<const void>> LoadAssetsOfType(std::type_index type,
                                                            const std::string& assetsPath) override;
  void LoadAssetAsyncOfType(std::type_index type, const std::string& assetPath,
                            std::function<void(std::shared_ptr<const void>)> onLoaded) override;

 private:
  struct TypeLoader {
    std::vector<std::string> extensions;  // in order of preference, with the dot
    std::function<std::shared_ptr<const void>(const std::filesystem::path&, const std::string&)> load;
  };
  const TypeLoader* FindLoader(std::type_index type) const;

  std::filesystem::path _contentRoot;
  IFiberProjectManager& _fiberManager;
  std::unordered_map<std::type_index, TypeLoader> _loaders;
};

}  // namespace app
