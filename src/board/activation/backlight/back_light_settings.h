#pragma once
// The back light's tuning (content/board/back_light.json): the glow's gradient and length,
// and the block kinds whose hits light their cells.

#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace board {

// One key of the glow's gradient: the colour (with its alpha) at a position of 0..1.
struct BackLightGradientKey {
  float time = 0.0f;
  engine::Color color;
};

struct BlockBackLightDatabaseAsset {
  // Sorted by position; evaluated linearly between keys and held beyond the ends.
  std::vector<BackLightGradientKey> _lightGradient;
  // Seconds one glow lasts; above 0.
  float _lightTime = 0.3f;
  std::vector<EBlockType> _damageModules;

  const std::vector<BackLightGradientKey>& LightGradient() const { return _lightGradient; }
  float LightTime() const { return _lightTime; }
  const std::vector<EBlockType>& DamageModules() const { return _damageModules; }
  engine::Color Evaluate(float position) const;
};

// Reads content/board/back_light.json; the error names the file, the field and the reason.
engine::Result<BlockBackLightDatabaseAsset> LoadBlockBackLightDatabaseAsset(const std::string& path);
engine::Result<BlockBackLightDatabaseAsset> ParseBlockBackLightDatabaseAsset(const std::string& text,
                                                                             const std::string& source);

}  // namespace board
