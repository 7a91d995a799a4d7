#pragma once
// Where the editor's levels come from: the default level of a new file, and a level text
// read for editing.

#include <memory>
#include <string>

#include "board/model/level_data.h"
#include "engine/core/load_result.h"

namespace board {
class ILevelDataSerializer;
class ICheckedLevelDataSerializer;
}  // namespace board

namespace editor {

class ILevelDataFactory {
 public:
  virtual ~ILevelDataFactory() = default;
  // A new 11 by 9 level, every cell playable, 99 moves, no goals and nothing placed.
  virtual std::shared_ptr<board::LevelData> CreateLevel() = 0;
  // The level of a level text, older files repaired; or the reader's error naming
  // `sourceName` (a path), which the caller shows.
  virtual engine::Result<std::shared_ptr<board::LevelData>> CreateLevel(const std::string& text,
                                                                        const std::string& sourceName) = 0;
};

class LevelDataFactory : public ILevelDataFactory {
 public:
  explicit LevelDataFactory(board::ICheckedLevelDataSerializer& checkedLevelDataSerializer);

  std::shared_ptr<board::LevelData> CreateLevel() override;
  engine::Result<std::shared_ptr<board::LevelData>> CreateLevel(const std::string& text,
                                                                const std::string& sourceName) override;

 private:
  board::ICheckedLevelDataSerializer& _checkedLevelDataSerializer;
};

}  // namespace editor
