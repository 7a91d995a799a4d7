#pragma once
// Where an airplane flies: every playable cell gets a priority from the designer table per
// block type, the open goals, the layer mechanics and the cell locks; one of the best cells
// is drawn with the level's seeded random. The target registry remembers the cells that
// airplanes in flight head for and the areas of running start explosions, so a later
// choice avoids them.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "board/activation/explosion/explosion_settings.h"
#include "board/model/block_type.h"
#include "board/model/level_data_model.h"
#include "board/model/vector2_int.h"
#include "engine/core/load_result.h"

namespace app {
class ISeedRandom;
}

namespace board {

class IBlockModel;
class IBlockModelBehaviour;
class ILevelModel;
class IInteractionContext;
class IBlockIgnoreDamageController;
class IBlockStateDamageController;
class IBlockExplosionPatternProvider;
class IGoalDataController;
class ICarpetLevelDataModel;
class IHoneyLevelDataModel;
class IJellyLevelDataModel;
class ISalverModel;
class ITicketModel;

using CellSet = std::unordered_set<Vector2Int>;

// The extra rule of a block type.
enum class EPriorityType : std::int32_t {
  Not = 0,
  // Lower by DopPriority for each hit point beyond the first.
  MinusPerLayer = 1,
  // Falls (DopPriority < 0) or floats (> 0) DopPriority rows a step; its path is worth hitting.
  Graviration = 2,
  // Never preferred; stops a falling object's path.
  LockPriority = 3,
  Roll = 4,
  // The layers beneath are not counted.
  Roulette = 5,
};

struct BlockPriorityData {
  EBlockType Type = EBlockType::CHIP;
  std::int32_t Priority = 0;
  EPriorityType DopPriorityType = EPriorityType::Not;
  std::int32_t DopPriority = 0;
};

struct BlockPriorityDatabaseAsset {
  std::int32_t _levelGoalPriority = 0;
  std::int32_t _plaidGoalPriority = 0;
  std::vector<BlockPriorityData> _blockPriorityDatas;
  BlockPriorityData _defoultBlockPriorityData;
};

// Reads content/board/priority.json; a type named twice is refused.
engine::Result<BlockPriorityDatabaseAsset> LoadBlockPriorityDatabaseAsset(const std::string& path);
engine::Result<BlockPriorityDatabaseAsset> ParseBlockPriorityDatabaseAsset(const std::string& text,
                                                                           const std::string& source);

class IBlockPriorityController {
 public:
  virtual ~IBlockPriorityController() = default;
  // One of the best cells' block, drawn with the seeded random; none when no cell has a
  // non-zero priority. isBomb: the airplane carries another special.
  virtual IBlockModel* GetPriorityBlock(const CellSet* ignorPosition, Vector2Int start, bool isBomb) = 0;
  // Up to `count` blocks, best first, without a draw.
  virtual std::vector<IBlockModel*> GetPriorityBlocks(const CellSet* ignorPosition, std::int32_t count,
                                                      Vector2Int start, bool isBomb) = 0;
  // A playable cell drawn at random (x first, then y, until it is a frame cell).
  virtual Vector2Int GetRandomPosition() = 0;
  // Immune, locked or held.
  virtual bool IsLockBlockPosition(const IBlockModel& block) const = 0;
};

// A mechanic spanning several cells widens a target to all of them.
class ITargetCustomPriorityController {
 public:
  virtual ~ITargetCustomPriorityController() = default;
  // Every cell that belongs with `target`, or nothing when the provider has no part in it.
  virtual std::optional<std::vector<Vector2Int>> GetFullTarget(Vector2Int target) = 0;
};

class ITargetBlockPriorityController {
 public:
  virtual ~ITargetBlockPriorityController() = default;
  virtual void Register(ITargetCustomPriorityController& priorityController) = 0;
  virtual void AddTarget(Vector2Int target) = 0;
  virtual void RemoveTarget(Vector2Int target) = 0;
  virtual void AddIgnoreTarget(const CellSet& targets) = 0;
  // None does nothing.
  virtual void RemoveIgnoreTarget(const CellSet* targets) = 0;
  // The cells with a block that an explosion of that shape centred on `bomb` covers, and the
  // bomb's own cell.
  virtual CellSet GetIgnoreExplosion(EBlockExplosionPatternType ExplosionPattern, const IBlockModel& bomb) const = 0;
  // Every ignored cell, then every target cell, as the registry stands now.
  virtual std::vector<Vector2Int> GetIgnoreTargetAll() const = 0;
  // The providers stay registered.
  virtual void Clear() = 0;
};

class TargetBlockPriorityController : public ITargetBlockPriorityController {
 public:
  explicit TargetBlockPriorityController(const IBlockExplosionPatternProvider& patterns) : _patterns(patterns) {}

  void Register(ITargetCustomPriorityController& priorityController) override;
  void AddTarget(Vector2Int target) override;
  void RemoveTarget(Vector2Int target) override;
  void AddIgnoreTarget(const CellSet& targets) override;
  void RemoveIgnoreTarget(const CellSet* targets) override;
  CellSet GetIgnoreExplosion(EBlockExplosionPatternType ExplosionPattern, const IBlockModel& bomb) const override;
  std::vector<Vector2Int> GetIgnoreTargetAll() const override;
  void Clear() override;

 private:
  const IBlockExplosionPatternProvider& _patterns;
  CellSet _hashTargets;
  CellSet _hashIgnoreTargets;
  std::vector<ITargetCustomPriorityController*> _customPriorityController;
  std::unordered_map<Vector2Int, std::vector<Vector2Int>> _cashCustom;
};

class BlockPriorityController;

// A kind's part in one request of the priority map, for a rule that depends on where the
// airplane starts and on what it carries.
class ITargetRequestRule {
 public:
  virtual ~ITargetRequestRule() = default;
  virtual void Begin(const BlockPriorityController& priority, Vector2Int start, bool isBomb) = 0;
  // The worth of a cell whose block and layers make it worth `worth` (> 0).
  virtual std::int32_t Adjust(const BlockPriorityController& priority, Vector2Int cell, std::int32_t worth) const = 0;
};

// The readers of the layer mechanics, the goals and the multi-cell objects are optional:
// a level scene without them counts no such layer and no goal.
struct BlockPriorityLayers {
  const ICarpetLevelDataModel* carpet = nullptr;
  const IHoneyLevelDataModel* honey = nullptr;
  const IJellyLevelDataModel* jelly = nullptr;
  const IGoalDataController* goals = nullptr;
  const ILevelDataModel<ISalverModel>* salvers = nullptr;
  const ILevelDataModel<ITicketModel>* tickets = nullptr;
};

class BlockPriorityController : public IBlockPriorityController {
 public:
  static constexpr std::int32_t LockPriority = std::numeric_limits<std::int32_t>::min();

  BlockPriorityController(const ILevelModel& levelModel, BlockPriorityLayers layers,
                          const IBlockIgnoreDamageController& ignores, const IBlockStateDamageController& holds,
                          const IInteractionContext& context, const ITargetBlockPriorityController& targets,
                          app::ISeedRandom& random, const BlockPriorityDatabaseAsset& database);

  IBlockModel* GetPriorityBlock(const CellSet* ignorPosition, Vector2Int start, bool isBomb) override;
  std::vector<IBlockModel*> GetPriorityBlocks(const CellSet* ignorPosition, std::int32_t count, Vector2Int start,
                                              bool isBomb) override;
  Vector2Int GetRandomPosition() override;
  bool IsLockBlockPosition(const IBlockModel& block) const override;

  // The last request's table in the order cells were first written (removed cells left
  // out), for tests and the debug view.
  std::vector<std::pair<Vector2Int, std::int32_t>> LevelPriority() const;

  // What the kinds' own target rules read.
  const ILevelModel& Level() const { return _levelModel; }
  const BlockPriorityLayers& Layers() const { return _layers; }
  std::int32_t LevelGoalPriority() const { return _database._levelGoalPriority; }
  const BlockPriorityData& Record(EBlockType type) const;
  // Whether an open goal, the plaids' own counted, takes blocks of this type.
  bool GoalNeeds(EBlockType type) const;
  std::int32_t GoalBonus(EBlockType type) const;

 private:
  void RefrashLevelPriority(const CellSet* ignorPostion, Vector2Int start, bool isBomb);
  // The table's entries, best first; equal priorities keep the order they were written in.
  std::vector<std::pair<Vector2Int, std::int32_t>> SortedEntries() const;
  void SetPriorityPostion(Vector2Int cell);
  std::int32_t PriorityBlockBeheviour(Vector2Int cell, const IBlockModelBehaviour& layer) const;
  bool CheckAndSetGravitation(const IBlockModel& block, std::int32_t priority);
  void SetGravitationPostion(std::int32_t priority, Vector2Int cell, EBlockType type);
  // The cell one step back from the exit of the first portal entered at `cell`, if any.
  std::optional<Vector2Int> PortalStepBack(Vector2Int cell, std::int32_t step) const;

  std::int32_t GoalBonus(const IBlockModelBehaviour& layer) const;
  bool Has(Vector2Int cell) const { return _index.count(cell) != 0; }
  std::int32_t Get(Vector2Int cell) const;
  void Write(Vector2Int cell, std::int32_t priority);

  const ILevelModel& _levelModel;
  BlockPriorityLayers _layers;
  const IBlockIgnoreDamageController& _ignores;
  const IBlockStateDamageController& _holds;
  const IInteractionContext& _context;
  const ITargetBlockPriorityController& _targets;
  app::ISeedRandom& _random;
  const BlockPriorityDatabaseAsset& _database;

  std::unordered_map<EBlockType, BlockPriorityData> _blockPriorityDatas;
  // The priority table: entries in the order cells were first written, an index by cell,
  // and removed entries marked rather than erased so the order holds.
  std::vector<std::pair<Vector2Int, std::int32_t>> _levelPriority;
  std::vector<bool> _removed;
  std::unordered_map<Vector2Int, std::size_t> _index;
  std::vector<std::unique_ptr<ITargetRequestRule>> _requestRules;
};

}  // namespace board
