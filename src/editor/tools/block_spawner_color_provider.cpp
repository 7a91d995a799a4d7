/*
 * Looks a generator's colour up by its list place in a fixed table, whose length is also what
 * MaxColors() reports.
 */
#include "editor/tools/block_spawner_color_provider.h"

#include <array>

namespace editor {

namespace {

constexpr std::array<engine::Color, 5> kColors{{
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 235, 4, 255},
    {255, 0, 255, 255},
}};

}  // namespace

std::int32_t BlockSpawnerColorProvider::MaxColors() const { return static_cast<std::int32_t>(kColors.size()); }

engine::Color BlockSpawnerColorProvider::GetColor(std::int32_t generatorID) const {
  // Tested before the cast below, which would turn a negative id into a huge index.
  if (generatorID < 0 || generatorID >= MaxColors()) return {255, 255, 255, 255};
  return kColors[static_cast<std::size_t>(generatorID)];
}

}  // namespace editor
