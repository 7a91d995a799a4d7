#include "editor/tools/block_spawner_color_provider.h"

namespace editor {

engine::Color BlockSpawnerColorProvider::GetColor(std::int32_t generatorID) const {
  if (generatorID < 0 || generatorID >= MaxColors()) return {255, 255, 255, 255};
  return _colors[static_cast<std::size_t>(generatorID)];
}

std::vector<engine::Color> BlockSpawnerColorProvider::EditorColors() {
  return {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 235, 4, 255}, {255, 0, 255, 255}};
}

}  // namespace editor
