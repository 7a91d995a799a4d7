#pragma once
// A content service the test completes by hand: sizes answer at once from a table (or
// stay pending), downloads and asset loads wait until the test ends them.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_service.h"

namespace library_fakes {

class ScriptedContentService : public engine::IContentService {
 public:
  struct Key {
    std::uint64_t bytes = 0;
    bool sizeFails = false;
  };

  std::shared_ptr<engine::ContentSizeOperation> GetDownloadSizeAsync(const std::string& key) override {
    auto operation = std::make_shared<engine::ContentSizeOperation>();
    sizes.emplace_back(key, operation);
    if (!sizesAtOnce) return operation;
    const auto it = keys.find(key);
    if (it == keys.end() || it->second.sizeFails) {
      Fail(*operation, "no pack holds " + key);
    } else {
      operation->SetBytes(it->second.bytes);
      operation->Succeed();
    }
    return operation;
  }
  std::shared_ptr<engine::ContentDownloadOperation> DownloadDependenciesAsync(const std::string& key) override {
    auto operation = std::make_shared<engine::ContentDownloadOperation>();
    operation->SetProgress([this] { return progress; });
    downloads.emplace_back(key, operation);
    if (completeAtOnce.count(key)) operation->Succeed();
    return operation;
  }
  std::shared_ptr<engine::ContentAssetOperation> LoadAssetAsync(const std::string& address) override {
    auto operation = std::make_shared<engine::ContentAssetOperation>();
    assets.emplace_back(address, operation);
    return operation;
  }
  bool IsValidKey(const std::string& key) const override { return keys.count(key) > 0; }
  void SetExceptionHandler(ExceptionHandler handler) override { this->handler = std::move(handler); }

  void Fail(engine::ContentOperation& operation, const std::string& error) {
    if (handler) handler(error);
    operation.Fail(error);
  }
  // Completes the asset load of `index` with a sprite name below the cache.
  void CompleteAsset(std::size_t index, const std::string& assetName) {
    assets[index].second->SetAsset("/cache/packs/" + assetName + ".png", assetName);
    assets[index].second->Succeed();
  }
  std::size_t DownloadsOf(const std::string& key) const {
    std::size_t count = 0;
    for (const auto& [k, op] : downloads) count += k == key;
    return count;
  }

  std::map<std::string, Key> keys;
  bool sizesAtOnce = true;
  std::set<std::string> completeAtOnce;  // downloads already complete when asked for
  float progress = 0;
  ExceptionHandler handler;
  std::vector<std::pair<std::string, std::shared_ptr<engine::ContentSizeOperation>>> sizes;
  std::vector<std::pair<std::string, std::shared_ptr<engine::ContentDownloadOperation>>> downloads;
  std::vector<std::pair<std::string, std::shared_ptr<engine::ContentAssetOperation>>> assets;
};

}  // namespace library_fakes
