/*
 * Turns a content path and a requested type into a loaded asset by looking up the loader
 * registered for that type and trying its extensions on disk. Single loads, immediate or deferred,
 * share one file search, while folder loads scan the directory themselves and call the same
 * loader. Assets travel as untyped pointers, so the type key used at registration must match the
 * type the caller casts back to. A missing loader, file or folder gives a null or empty result.
 */
#include "app/resource_provider.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace app {

namespace {

std::shared_ptr<const void> LoadFile(
    const std::filesystem::path& root, const std::string& assetPath, const std::vector<std::string>& extensions,
    const std::function<std::shared_ptr<const void>(const std::filesystem::path&, const std::string&)>& load) {
  const std::filesystem::path base = root / assetPath;
  const std::string name = base.filename().string();
  for (const std::string& ext : extensions) {
    std::filesystem::path file = base;
    // Appends instead of replacing an extension, so a dotted name survives: "levels/v1.2" becomes
    // "levels/v1.2.json", not "levels/v1.json".
    file += ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // A loader that rejects its file does not end the search; the next extension still gets its
    // turn.
    if (auto asset = load(file, name)) return asset;
  }
  return nullptr;
}

std::shared_ptr<const TextAsset> LoadText(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream text;
  text << in.rdbuf();
  return std::make_shared<const TextAsset>(TextAsset{name, text.str()});
}

}  // namespace

AmbitResourceProvider::AmbitResourceProvider(std::filesystem::path contentRoot, IFiberProjectManager& fiberManager)
    : _contentRoot(std::move(contentRoot)), _fiberManager(fiberManager) {
  // The order decides ties: with both level_12.json and level_12.txt present, a single load
  // returns the .json one unless its loader yields null.
  AddLoader<TextAsset>({".json", ".txt"}, &LoadText);
}

const AmbitResourceProvider::TypeLoader* AmbitResourceProvider::FindLoader(std::type_index type) const {
  auto it = _loaders.find(type);
  return it == _loaders.end() ? nullptr : &it->second;
}

std::shared_ptr<const void> AmbitResourceProvider::LoadAssetOfType(std::type_index type, const std::string& assetPath) {
  const TypeLoader* loader = FindLoader(type);
  if (!loader) return nullptr;
  return LoadFile(_contentRoot, assetPath, loader->extensions, loader->load);
}

std::vector<std::shared_ptr<const void>> AmbitResourceProvider::LoadAssetsOfType(std::type_index type,
                                                                                 const std::string& assetsPath) {
  std::vector<std::shared_ptr<const void>> out;
  const TypeLoader* loader = FindLoader(type);
  if (!loader) return out;
  const std::filesystem::path folder = _contentRoot / assetsPath;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return out;

  // Sorted by file name, so the order does not depend on the file system.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string ext = file.extension().string();
    if (std::find(loader->extensions.begin(), loader->extensions.end(), ext) == loader->extensions.end()) continue;
    // Each matching file counts here, so level_12.json and level_12.txt give two assets, both
    // named "level_12".
    if (auto asset = loader->load(file, file.stem().string())) out.push_back(std::move(asset));
  }
  return out;
}

void AmbitResourceProvider::LoadAssetAsyncOfType(std::type_index type, const std::string& assetPath,
                                                 std::function<void(std::shared_ptr<const void>)> onLoaded) {
  // A local file is read on the main thread in the next frame, never inside this call;
  // no thread is started. On the project runner, so a scene switch does not stop it.
  const TypeLoader* loader = FindLoader(type);
  // Copied because the pointer leads into the loader map, where AddLoader may replace the entry
  // before the next frame.
  std::optional<TypeLoader> found;
  if (loader) found = *loader;
  _fiberManager.StartOnNextFrame(
      [root = _contentRoot, assetPath, found = std::move(found), onLoaded = std::move(onLoaded)] {
        std::shared_ptr<const void> asset = found ? LoadFile(root, assetPath, found->extensions, found->load) : nullptr;
        if (onLoaded) onLoaded(std::move(asset));
      });
}

}  // namespace app
