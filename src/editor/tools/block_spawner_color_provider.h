#pragma once
// The colour the editor shows a spawn generator in: a generator is known only by its
// place in LevelData::Generators, so the tools' panels and the drawing of the spawners
// name it by the same colour.

#include <cstdint>
#include <vector>

#include "engine/scene/math.h"

namespace editor {

class IBlockSpawnerColorProvider {
 public:
  virtual ~IBlockSpawnerColorProvider() = default;
  // How many generators have a colour of their own.
  virtual std::int32_t MaxColors() const = 0;
  virtual engine::Color GetColor(std::int32_t generatorID) const = 0;
};

// White for a generator past the colours.
class BlockSpawnerColorProvider : public IBlockSpawnerColorProvider {
 public:
  explicit BlockSpawnerColorProvider(std::vector<engine::Color> colors) : _colors(std::move(colors)) {}
  std::int32_t MaxColors() const override { return static_cast<std::int32_t>(_colors.size()); }
  engine::Color GetColor(std::int32_t generatorID) const override;

  // Red, green, blue, yellow (255, 235, 4), magenta: the editor's five.
  static std::vector<engine::Color> EditorColors();

 private:
  std::vector<engine::Color> _colors;
};

}  // namespace editor
