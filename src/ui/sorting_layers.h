#pragma once
// The game's sorting layers, bottom first. Templates name them; the game registers the
// table with its template library. Default is 0, where every renderable starts.

#include "engine/render/sorting_layers.h"

namespace ui {

struct SortingLayers {
  static constexpr int Background = -100;  // full-screen backdrops
  // The board, bottom up: its field and frame, its block views, a block sliding
  // diagonally over its neighbours, its effects. All below Default, where a view is lifted
  // above the whole board (the rainbow's shake).
  static constexpr int Frame = -40;
  static constexpr int Chips = -30;
  static constexpr int DiagonalMove = -20;
  static constexpr int Effects = -10;
  static constexpr int Default = 0;      // the scene's own objects
  static constexpr int UIEffects = 50;   // over the board, under the interface: the tutorial's darkening
  static constexpr int Ui = 100;         // windows, panels, counters
  static constexpr int Curtains = 1000;  // scene-switch curtains and their tips, above everything

  static engine::SortingLayerTable Table() {
    return {{"Background", Background}, {"Frame", Frame},     {"Chips", Chips}, {"DiagonalMove", DiagonalMove},
            {"Effects", Effects},       {"Default", Default}, {"UIEffects", UIEffects}, {"Ui", Ui},       {"Curtains", Curtains}};
  }
};

}  // namespace ui
