#include "editor/model/level_data_factory.h"

#include <nlohmann/json.hpp>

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

// A list the file names, written as null when empty as our own files write it.
bool HoldsList(const nlohmann::json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && (it->is_array() || it->is_null());
}

// The game reads a file without generators as one that spawns nothing, but a file the
// editor opens without them, or with a generator lacking its block list, is not one it
// wrote: it is refused before the repair would fill them in as empty.
std::optional<engine::LoadError> MissingGeneratorLists(const std::string& text, const std::string& sourceName) {
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return std::nullopt;  // the reader names what is wrong with it
  if (!HoldsList(root, "Generators"))
    return engine::LoadError{sourceName, "Generators", "the level has no list of generators"};
  const auto& generators = root["Generators"];
  if (generators.is_null()) return std::nullopt;
  for (std::size_t i = 0; i < generators.size(); ++i)
    if (!generators[i].is_object() || !HoldsList(generators[i], "Blocks"))
      return engine::LoadError{sourceName, "Generators[" + std::to_string(i) + "].Blocks",
                               "the generator has no list of blocks"};
  return std::nullopt;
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
  // The editor edits only boards whose objects stand on their Frame.
  if (auto onFrame = board::CheckLevelCellsOnFrame(**read, sourceName); !onFrame) return std::move(onFrame.Error());
  // The editor walks every cell of the canvas while it draws.
  if ((*read)->Width > board::kMaxBoardExtent || (*read)->Height > board::kMaxBoardExtent)
    return engine::LoadError{sourceName, "Width",
                             "the canvas " + std::to_string((*read)->Width) + " by " + std::to_string((*read)->Height) +
                                 " is larger than the editor draws (" + std::to_string(board::kMaxBoardExtent) +
                                 " a side)"};
  if (auto missing = MissingGeneratorLists(text, sourceName)) return std::move(*missing);
  // Every list of the record, the generators' modifier lists too, reads as present (empty
  // when the file lacks it); the repair fills in what the kinds default.
  return _checkedLevelDataSerializer.CheckedLevelData(std::move(*read));
}

}  // namespace editor
