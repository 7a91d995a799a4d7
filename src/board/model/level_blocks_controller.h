#pragma once
// Per-level block counters: how many blocks of each kind stand on the board now and how
// many have appeared in the level. Spawn generators read them to respect their caps.

#include <cstdint>
#include <unordered_map>

#include "board/model/block_damage_controller.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"

namespace board {

class ILevelBlocksController {
 public:
  virtual ~ILevelBlocksController() = default;
  // Blocks of the kind on the board now; 0 for a kind never seen.
  virtual std::int32_t GetCountAtLevel(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                                       std::int32_t Health) const = 0;
  // Blocks of the kind that have appeared in this level; 0 for a kind never seen.
  virtual std::int32_t GetCountFull(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                                    std::int32_t Health) const = 0;
};

// The kind under which one block is counted.
struct OneBlockType {
  EBlockType BlockType = EBlockType::CHIP;
  EChipType ChipType = EChipType::NONE;
  EBombType BombType = EBombType::NONE;
  std::int32_t Health = 0;
  std::int32_t lastHash = 0;
};

class LevelBlocksController : public ILevelBlocksController, public ILevelLoadingEnd, public engine::IDisposable {
 public:
  // The key of a kind, in wrapping 32-bit arithmetic; distinct kinds may share one.
  static std::int32_t Key(EBlockType BlockType, EChipType ChipType, EBombType BombType, std::int32_t Health);

  // Without a damage door (a scene that deals no damage) damage is not followed.
  LevelBlocksController(ILevelModel& level, IBlockDamageController* damageController);

  std::int32_t GetCountAtLevel(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                               std::int32_t Health) const override;
  std::int32_t GetCountFull(EBlockType BlockType, EChipType ChipType, EBombType BombType,
                            std::int32_t Health) const override;
  // Recounts the new board: the counts equal the blocks standing on it.
  void OnLevelLoadingEnd() override;
  void Dispose() override;

 private:
  void Count(IBlockModel& block);
  void HandleDamage(IBlockModel& block);
  void HandleDestroy(IBlockModel& block);

  ILevelModel& _level;
  IBlockDamageController* _damageController;
  std::unordered_map<std::int32_t, std::int32_t> _countAtLevel;
  std::unordered_map<std::int32_t, std::int32_t> _countGame;
  std::unordered_map<const IBlockModel*, OneBlockType> _blocks;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
