#include "editor/model/level_data_factory.h"

#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"

namespace editor {

namespace {

constexpr std::int32_t kDefaultWidth = 11;
constexpr std::int32_t kDefaultHeight = 9;
constexpr std::int32_t kDefaultMoves = 99;

const std::vector<board::EChipType>& DefaultFillColors() {
  static const std::vector<board::EChipType> colours{board::EChipType::BLUE, board::EChipType::CYAN,
                                                     board::EChipType::GREEN};
  return colours;
}

}  // namespace

LevelDataFactory::LevelDataFactory(board::ICheckedLevelDataSerializer& checkedLevelDataSerializer)
    : _checkedLevelDataSerializer(checkedLevelDataSerializer) {}

std::shared_ptr<board::LevelData> LevelDataFactory::CreateLevel() {
  auto level = std::make_shared<board::LevelData>();
  level->Width = kDefaultWidth;
  level->Height = kDefaultHeight;
  level->Moves = kDefaultMoves;
  level->LevelCoffee = -1;
  level->LevelSeed = -1;
  level->Difficulty = board::ELevelDifficulty::NORMAL;
  level->Frame = level->IteratePositions();
  level->Of<board::ChipLevelData>().ChipFillColors = DefaultFillColors();
  level->Of<board::IceBombLevelData>().IceChipFillColors = DefaultFillColors();
  level->AutomatedGoals = board::GoalAutomationData{};
  return level;
}

engine::Result<std::shared_ptr<board::LevelData>> LevelDataFactory::CreateLevel(const std::string& text,
                                                                                const std::string& sourceName) {
  // The reader's own error, not the serializer's log line: the editor shows it.
  auto read = board::ReadLevelData(text, sourceName);
  if (!read) return std::move(read.Error());
  // Every list of the record, the generators' modifier lists too, reads as present (empty
  // when the file lacks it); the repair fills in what the kinds default.
  return _checkedLevelDataSerializer.CheckedLevelData(std::move(*read));
}

}  // namespace editor
