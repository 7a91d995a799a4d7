#pragma once
// The rainbow's ball colours per chip colour, and the reading of content/board/rainbow.json
// (the effects' templates and timings, and the colours).

#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/block_type.h"
#include "board/ports/rainbow_visual_effects.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace board {

struct ChipColorData {
  EChipType _chipType = EChipType::NONE;
  engine::Color _chipColor;
  EChipType ChipType() const { return _chipType; }
  const engine::Color& ChipColor() const { return _chipColor; }
};

struct RainbowBallColorDatabaseAsset {
  std::vector<ChipColorData> _chipBasedColors;
  const std::vector<ChipColorData>& ChipBasedColors() const { return _chipBasedColors; }
};

class RainbowBallColorProvider : public IRainbowBallColorProvider {
 public:
  // A later row for the same colour replaces an earlier one.
  explicit RainbowBallColorProvider(const RainbowBallColorDatabaseAsset& database) {
    for (const auto& row : database.ChipBasedColors()) _chipBasedColors[row.ChipType()] = row.ChipColor();
  }
  engine::Color GetColor(EChipType chipType) const override {
    const auto it = _chipBasedColors.find(chipType);
    return it == _chipBasedColors.end() ? engine::Color{} : it->second;
  }

 private:
  std::unordered_map<EChipType, engine::Color> _chipBasedColors;
};

// content/board/rainbow.json holds both records.
struct RainbowVisualEffectsContent {
  RainbowVisualEffectDatabaseAsset effects;
  RainbowBallColorDatabaseAsset colors;
};

engine::Result<RainbowVisualEffectsContent> LoadRainbowVisualEffectsContent(const std::string& path);
engine::Result<RainbowVisualEffectsContent> ParseRainbowVisualEffectsContent(const std::string& text,
                                                                             const std::string& source);

}  // namespace board
