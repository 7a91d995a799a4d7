#pragma once
// The damage rules: per block type, the causes that may damage a block whose top layer has
// that type. Designer data (content/board/damage.json), read once per level scene.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/model/block_damage_info.h"
#include "board/model/block_type.h"
#include "engine/core/load_result.h"

namespace board {

class BlockDamageConfig {
 public:
  BlockDamageConfig() = default;
  BlockDamageConfig(EBlockType blockType, EBlockDamageCondition damageConditions)
      : _blockType(blockType), _damageConditions(damageConditions) {}
  EBlockType BlockType() const { return _blockType; }
  EBlockDamageCondition DamageConditions() const { return _damageConditions; }

  EBlockType _blockType = EBlockType::CHIP;
  EBlockDamageCondition _damageConditions = static_cast<EBlockDamageCondition>(0);
};

struct BlockDamageControllerConfig {
  // At most one row per type; the reader refuses a second.
  std::vector<BlockDamageConfig> _blockDamage;
  const std::vector<BlockDamageConfig>& BlockDamage() const { return _blockDamage; }
  std::vector<EBlockType> _damagesJellyOnDestroy;
  const std::vector<EBlockType>& DamagesJellyOnDestroy() const { return _damagesJellyOnDestroy; }
  std::vector<EBlockType> _damagesMarkOnDestroy;
  const std::vector<EBlockType>& DamagesMarkOnDestroy() const { return _damagesMarkOnDestroy; }
};

// Reads the rules; the error names the file, the row and the reason.
engine::Result<BlockDamageControllerConfig> LoadBlockDamageControllerConfig(const std::string& path);
// The same from a text; `source` is the file the error names.
engine::Result<BlockDamageControllerConfig> ParseBlockDamageControllerConfig(const std::string& text,
                                                                             const std::string& source);

class IBlockDamageConfigController {
 public:
  virtual ~IBlockDamageConfigController() = default;
  virtual const std::unordered_map<EBlockType, BlockDamageConfig>& Blocks() const = 0;
  virtual const std::unordered_set<EBlockType>& DamagesJellyOnDestroy() const = 0;
  virtual const std::unordered_set<EBlockType>& DamagesMarkOnDestroy() const = 0;
};

class BlockDamageConfigController : public IBlockDamageConfigController {
 public:
  explicit BlockDamageConfigController(const BlockDamageControllerConfig& data);

  const std::unordered_map<EBlockType, BlockDamageConfig>& Blocks() const override { return _blocks; }
  const std::unordered_set<EBlockType>& DamagesJellyOnDestroy() const override { return _damagesJelly; }
  const std::unordered_set<EBlockType>& DamagesMarkOnDestroy() const override { return _damagesMark; }

 private:
  std::unordered_map<EBlockType, BlockDamageConfig> _blocks;
  std::unordered_set<EBlockType> _damagesJelly;
  std::unordered_set<EBlockType> _damagesMark;
};

// The causes a block of `type` admits: none for a type without a row, so a type the rules
// forgot is immune to caused hits rather than hit by everything.
EBlockDamageCondition DamageConditionsOf(const IBlockDamageConfigController& rules, EBlockType type);

}  // namespace board
