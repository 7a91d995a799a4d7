#pragma once
// The ordered folders assets are looked up in. The executable lists the generated
// content (sprites drawn at build time) before the content folder.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetPaths {
 public:
  AssetPaths() = default;
  explicit AssetPaths(std::vector<std::string> roots) : roots_(std::move(roots)) {}

  void SetRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
  void AddRoot(std::string root) { roots_.push_back(std::move(root)); }
  const std::vector<std::string>& Roots() const { return roots_; }

  // Path of the first root holding `relative`, or nothing.
  std::optional<std::string> Resolve(std::string_view relative) const;

 private:
  std::vector<std::string> roots_;
};

}  // namespace engine
