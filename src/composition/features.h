#pragma once
// The game's features in the order of the libraries (src/layers.txt), each by its one
// entry. Every scope asks them in this order for its part: the template components, the
// saved storages, the project scope's bindings and the scene installers by name.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/feature_installer.h"

namespace board {
class PlayLevelRecord;
}

namespace composition {

using FeatureList = std::vector<std::unique_ptr<app::FeatureInstaller>>;

// With `playLevel` the story level scene plays that level (`diner --play-level`); with
// `editLevel` the editor scene opens that file (`diner --edit-level FILE`).
FeatureList GameFeatures(std::shared_ptr<board::PlayLevelRecord> playLevel = nullptr,
                         std::optional<std::string> editLevel = std::nullopt);

}  // namespace composition
