// A shipped block view stamped from its template and freed, as a level's pools make one at
// its start and a game's end frees it; the library is the game's, so its files are planned
// once and each instance reads no file.

#include <benchmark/benchmark.h>

#include <string>

#include "board/presentation/views/poolable_block_view.h"
#include "engine/anim/anim_templates.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "ui/sorting_layers.h"

namespace {

void BM_InstantiateShippedBlockView(benchmark::State& state) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  engine::TemplateLibrary library(std::string(DINER_CONTENT_DIR) + "/templates");
  library.SetSortingLayers(ui::SortingLayers::Table());
  engine::RegisterAnimComponents(library);
  board::RegisterBlockViewComponents(library, 0);
  engine::GameObject& pool = scene.CreateObject("Pool");
  for (auto _ : state) {
    library.Instantiate("board/blocks/chip_blue", pool).Destroy();
    scene.FlushDestroyed();
  }
}
BENCHMARK(BM_InstantiateShippedBlockView)->Unit(benchmark::kMicrosecond);

}  // namespace
