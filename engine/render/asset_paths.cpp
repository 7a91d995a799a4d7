/*
 * Tries the roots in order and returns the first regular file, so an earlier root shadows a later
 * one.
 */
#include "engine/render/asset_paths.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::optional<std::string> AssetPaths::Resolve(std::string_view relative) const {
  for (const auto& root : roots_) {
    std::filesystem::path p = std::filesystem::path(root) / std::filesystem::path(relative);
    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of an exception, and the
    // search goes on.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

}  // namespace engine
