#pragma once
// The game's sorting layers, bottom first. Templates name them; the game registers the
// table with its template library. Default is 0, where every renderable starts.

#include "engine/render/sorting_layers.h"

namespace ui {

struct SortingLayers {
  static constexpr int Background = -100;  // full-screen backdrops
  static constexpr int Frame = -10;        // the board's field and frame, under its blocks
  static constexpr int Default = 0;        // the scene's own objects
  static constexpr int Chips = 10;         // the board's block views
  static constexpr int Effects = 20;       // the board's effects, over its blocks
  static constexpr int Ui = 100;           // windows, panels, counters
  static constexpr int Curtains = 1000;    // scene-switch curtains and their tips, above everything

  static engine::SortingLayerTable Table() {
    return {{"Background", Background}, {"Frame", Frame}, {"Default", Default},  {"Chips", Chips},
            {"Effects", Effects},       {"Ui", Ui},       {"Curtains", Curtains}};
  }
};

}  // namespace ui
