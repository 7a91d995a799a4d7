#pragma once
// The block factory: creates every block of the game from a block kind and the designer's
// per-kind capability flags, and pushes overlays onto existing blocks. Also the designer
// data that describes blocks (content/board/blocks.json) and the small records that travel
// with blocks.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/block_model.h"
#include "board/model/level_enums.h"
#include "engine/core/load_result.h"

namespace board {

// One kind of block and the flags a new block of that kind starts with.
struct BlockModelFactoryDatabase {
  EBlockType _module = EBlockType::CHIP;
  EBlockState _state = EBlockState::NONE;
};

struct BlockModelFactoryDatabaseAsset {
  std::vector<BlockModelFactoryDatabase> _itemBlockModelFactory;
  // Where the entries were read from, for error messages.
  std::string _source;
};

// Per block kind, a time in seconds.
struct BlockModelTimeData {
  EBlockType _blockType = EBlockType::CHIP;
  float _time = 0.0f;
  EBlockType BlockType() const { return _blockType; }
  float Time() const { return _time; }
};

// Per goal kind (despite the field name), a time in seconds.
struct GoalBlockModelTimeData {
  EGoalType _blockType = EGoalType::None;
  float _time = 0.0f;
  EGoalType BlockType() const { return _blockType; }
  float Time() const { return _time; }
};

// Timings of the board in seconds.
struct BlockModelSettingsDatabaseAsset {
  float _destroyTime = 0.0f;
  float _plaidTime = 0.0f;
  float PlaidTime() const { return _plaidTime; }
  float _bonusMatchTime = 0.0f;
  float _activeIceBombTime = 0.0f;
  float _activeRainbowTime = 0.0f;
  float _rouletteTime = 0.0f;
  std::vector<BlockModelTimeData> _lockPositionBlockModelTime;
  std::vector<GoalBlockModelTimeData> _goalBlockModelTime;
  float _goalTryMatchBlockTime = 0.0f;
  float _lockDamageTimeDefault = 0.0f;
  std::vector<BlockModelTimeData> _lockDamageBlockModelTime;
  float _lockDamageRoulette = 0.0f;
  float _afterDestroyTurtleTime = 0.0f;
  float _targetAfterMarmaladeTime = 0.0f;

  // How long a destroyed block's cell stays locked for its destroy animation.
  float DestroyTime() const { return _destroyTime; }
  // The delay between pancakes found beside honey and their destruction.
  float AfterDestroyTurtleTime() const { return _afterDestroyTurtleTime; }
};

struct BlockDatabases {
  BlockModelFactoryDatabaseAsset factory;
  BlockModelSettingsDatabaseAsset settings;
};

// Reads the designer data of blocks; the error names the file and, for a bad entry, the
// entry and its kind.
engine::Result<BlockDatabases> LoadBlockDatabases(const std::string& path);
// The same from a text; `source` is the file the error names.
engine::Result<BlockDatabases> ParseBlockDatabases(const std::string& text, const std::string& source);

// The member names of the enumerations, as written in designer data and messages.
const char* BlockTypeName(EBlockType type);
const char* BlockStateFlagName(EBlockState flag);

struct BlockModelFactoryData {
  BlockModelFactoryData() = default;
  BlockModelFactoryData(EBlockType blockType, Vector2Int position, std::int32_t health, EChipType chipType,
                        EBombType bombType)
      : BlockType(blockType), ChipType(chipType), BombType(bombType), Position(position), Health(health) {}

  EBlockType BlockType = EBlockType::CHIP;
  EChipType ChipType = EChipType::NONE;
  EBombType BombType = EBombType::NONE;
  Vector2Int Position;
  std::int32_t Health = 0;
};

// A copy of a block's answers taken when it explodes, judged after it is gone.
struct BlockExplosionModel {
  std::int32_t ModuleHealth = 0;
  std::int32_t TotalHealth = 0;
  EBlockType CurrentType = EBlockType::CHIP;
};

// The order in which the level editor steps through chip colours and lists them.
struct OrderData {
  static constexpr std::array<EChipType, 7> Chips = {EChipType::BLUE,   EChipType::GREEN, EChipType::RED,
                                                     EChipType::YELLOW, EChipType::CYAN,  EChipType::PURPLE,
                                                     EChipType::ORANGE};
};

// The designer's capability flags per block kind, as the block factory holds them.
class IBlockKindStates {
 public:
  virtual ~IBlockKindStates() = default;
  // Throws std::out_of_range naming "blockType" for a kind without an entry.
  virtual EBlockState StateOf(EBlockType blockType) const = 0;
};

class IBlockModelFactory {
 public:
  virtual ~IBlockModelFactory() = default;
  // A new block whose base layer has the kind's designer flags. Throws std::out_of_range
  // naming "blockType" for a kind without an entry.
  virtual std::shared_ptr<IBlockModel> CreateBlock(EBlockType blockType, Vector2Int position, std::int32_t health,
                                                   EChipType chipType, EBombType bombType) = 0;
  virtual std::shared_ptr<IBlockModel> CreateBlock(const BlockModelFactoryData& blockData) = 0;
  // Whether CreateBlock builds the kind: false for a kind without an entry.
  virtual bool Builds(EBlockType blockType) const = 0;
  // Pushes an overlay of the kind onto the block and returns the same block. Throws
  // std::out_of_range naming "blockType" for a kind that is not an overlay; nothing is pushed.
  // Without a block it logs and answers nullptr.
  virtual std::shared_ptr<IBlockModel> CreateBlockWithModel(const std::shared_ptr<IBlockModel>& model,
                                                            EBlockType blockType, std::int32_t health) = 0;
};

class BlockModelFactory : public IBlockModelFactory, public IBlockKindStates {
 public:
  // Indexes the entries by kind once; a kind listed twice is logged and its first entry kept
  // (the reader of the designer data already refuses such a file).
  explicit BlockModelFactory(const BlockModelFactoryDatabaseAsset& database);

  std::shared_ptr<IBlockModel> CreateBlock(EBlockType blockType, Vector2Int position, std::int32_t health,
                                           EChipType chipType, EBombType bombType) override;
  std::shared_ptr<IBlockModel> CreateBlock(const BlockModelFactoryData& blockData) override;
  bool Builds(EBlockType blockType) const override { return _states.count(blockType) != 0; }
  std::shared_ptr<IBlockModel> CreateBlockWithModel(const std::shared_ptr<IBlockModel>& model, EBlockType blockType,
                                                    std::int32_t health) override;

  EBlockState StateOf(EBlockType blockType) const override;

 private:
  std::string _source;
  std::unordered_map<EBlockType, EBlockState> _states;
};

}  // namespace board
