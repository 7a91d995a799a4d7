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
namespace engine {
class TemplateLibrary;
}

namespace composition {

using FeatureList = std::vector<std::unique_ptr<app::FeatureInstaller>>;

// With `playLevel` the story level scene plays that level (`diner --play-level`); with
// `editLevel` the editor scene opens that file (`diner --edit-level FILE`).
FeatureList GameFeatures(std::shared_ptr<board::PlayLevelRecord> playLevel = nullptr,
                         std::optional<std::string> editLevel = std::nullopt);

// Every component type a template may name: the engine's (UI, animation, world), the
// scenes' and each feature's. A program that instantiates the game's templates outside
// the game (a benchmark) registers them here too, so a new feature's type reaches it.
void RegisterGameComponents(engine::TemplateLibrary& templates, const FeatureList& features);

}  // namespace composition
