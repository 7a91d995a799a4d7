#pragma once
// The colour the editor shows a spawn generator in: a generator is known only by its
// place in LevelData::Generators, so the tools' panels and the drawing of the spawners
// name it by the same colour.

#include <cstdint>

#include "engine/scene/math.h"

namespace editor {

class IBlockSpawnerColorProvider {
 public:
  virtual ~IBlockSpawnerColorProvider() = default;
  // How many generators have a colour of their own.
  virtual std::int32_t MaxColors() const = 0;
  virtual engine::Color GetColor(std::int32_t generatorID) const = 0;
};

// Red, green, blue, yellow and magenta for generators 0 to 4; white for any other id.
class BlockSpawnerColorProvider : public IBlockSpawnerColorProvider {
 public:
  std::int32_t MaxColors() const override;
  engine::Color GetColor(std::int32_t generatorID) const override;
};

}  // namespace editor
