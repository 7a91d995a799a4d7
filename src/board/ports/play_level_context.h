#pragma once
// The level a play-level window offers, as the scene that opens it describes it.

#include <cstdint>
#include <vector>

#include "app/scene_type.h"
#include "board/model/level_data.h"

namespace board {

// What the home scene's play-level window shows.
struct PlayLevelWindowContext {
  app::ESceneType CoreScene = app::ESceneType::None;
  std::int32_t LevelNumber = 0;
  ELevelDifficulty LevelDifficulty = ELevelDifficulty::NORMAL;
  std::vector<GoalData> Goals;
};

}  // namespace board
