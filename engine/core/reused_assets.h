#pragma once
// A designer asset that further ids reuse as they stand: a schedule that runs the same
// season or room again each month names each run by an id of its own, so its saved
// progress starts afresh, and lists those ids on the asset it repeats instead of
// copying the asset.

#include <string>
#include <vector>

namespace engine {

// Appends, for every id in an asset's reuse list, a copy of the asset under that id
// (with an empty reuse list), after all the assets read.
template <typename Asset>
void AddReusedAssets(std::vector<Asset>& assets, std::string Asset::*id, std::vector<std::string> Asset::*reusedBy) {
  const std::size_t read = assets.size();
  for (std::size_t i = 0; i < read; ++i) {
    const std::vector<std::string> ids = assets[i].*reusedBy;
    assets[i].*reusedBy = {};
    for (const auto& other : ids) {
      Asset copy = assets[i];
      copy.*id = other;
      assets.push_back(std::move(copy));
    }
  }
}

}  // namespace engine
