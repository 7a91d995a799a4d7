#pragma once
// Sorting layers used across the game. Renderables draw in ascending layer, then
// ascending order inside a layer, then in tree order. Templates may name a layer
// ("Ui") instead of giving its number.

#include <optional>
#include <string_view>

namespace engine {

struct SortingLayers {
  static constexpr int Background = 0;   // full-screen backdrops
  static constexpr int Default = 10;     // the scene's own objects
  static constexpr int Ui = 100;         // windows, panels, counters
  static constexpr int Curtains = 1000;  // scene-switch curtains and their tips, above everything

  static std::optional<int> ByName(std::string_view name) {
    if (name == "Background") return Background;
    if (name == "Default") return Default;
    if (name == "Ui") return Ui;
    if (name == "Curtains") return Curtains;
    return std::nullopt;
  }
};

}  // namespace engine
