#pragma once
// Carpet: a floor layer that only grows. The level file lays the first cells; matched
// groups, specials and blasts that start on carpet lay it under the blocks they reach.
// Other floor layers repeat this layer's structure, so the cell store, the health rule and
// the ray key of a blast live here for all of them.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/mechanics/board_layer_models.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace board {

class IBlockActivationController;
class IBlockDamageController;
class IBlockMatchController;
class ILevelModel;
class StartExplosionData;
class BlockExplosionData;
class ExplosionWave;

// One laid cell of a floor layer.
template <typename IModel>
class FloorCellModel : public IModel {
 public:
  explicit FloorCellModel(Vector2Int position) : _position(position) {}
  Vector2Int Position() const override { return _position; }
  void SetPosition(Vector2Int position) override { _position = position; }
  // Nothing in the level flow destroys a laid cell; the contract is kept for its store.
  void Destroy() override {
    this->OnDestroy.Raise(*this);
    this->OnDestroy.Clear();
  }

 private:
  Vector2Int _position;
};

using CarpetModel = FloorCellModel<ICarpetModel>;

// The cells of a floor layer in the order they were laid, each at most once.
template <typename IModel>
class FloorCells {
 public:
  bool Has(Vector2Int cell) const { return _index.count(cell) != 0; }
  // The new model, or none when the cell is laid already.
  FloorCellModel<IModel>* Lay(Vector2Int cell) {
    if (!_index.insert(cell).second) return nullptr;
    _data.push_back(std::make_unique<FloorCellModel<IModel>>(cell));
    return _data.back().get();
  }
  void Clear() {
    _data.clear();
    _index.clear();
  }
  std::size_t Count() const { return _data.size(); }

 private:
  std::vector<std::unique_ptr<FloorCellModel<IModel>>> _data;
  // Rules and the airplane's target choice ask per cell many times a step.
  std::unordered_set<Vector2Int> _index;
};

class CarpetLevelDataModel : public ICarpetLevelDataModel, public ILevelLoaderClearData, public engine::IDisposable {
 public:
  bool GetCarpet(Vector2Int cell) const override { return _data.Has(cell); }
  void SetCarpet(Vector2Int cell, bool enabled) override;
  // Empties the layer before the next level is built, without events.
  void Clear() override { _data.Clear(); }
  void Dispose() override { OnCarpetChange.Clear(); }
  std::size_t Count() const { return _data.Count(); }

 private:
  FloorCells<ICarpetModel> _data;
};

// Lays the level file's carpet; adds no blocks.
class CarpetLevelModelBuilder : public ILevelModelBuilder {
 public:
  explicit CarpetLevelModelBuilder(ICarpetLevelDataModel& carpet) : _carpet(carpet) {}
  BlockList Build(const LevelData& data) override;

 private:
  ICarpetLevelDataModel& _carpet;
};

class ICarpetSettings {
 public:
  virtual ~ICarpetSettings() = default;
  virtual bool IsBlockIgnoredCarpet(EBlockType blockType) const = 0;
  // The block's top-layer kind is listed and its top layer still has more than 1 health.
  virtual bool IsBlockWithItemIgnoredCarpet(const IBlockModel& block) const = 0;
};

// The two kind lists of a floor layer's settings (every floor layer keeps the carpet's names).
struct FloorLayerKindLists {
  // Under these the spreader never lays the layer and a ray is never recorded; a blast
  // that hits one excludes its cell.
  std::vector<EBlockType> _blocksIgnoredCarpetAfterDestroy;
  // A blast that hits one while it is still too healthy excludes its cell.
  std::vector<EBlockType> _blocksWithItemsIgnoredCarpet;
};

class CarpetSettingsDatabase : public FloorLayerKindLists, public ICarpetSettings {
 public:
  CarpetSettingsDatabase() = default;
  explicit CarpetSettingsDatabase(FloorLayerKindLists lists) : FloorLayerKindLists(std::move(lists)) {}

  bool IsBlockIgnoredCarpet(EBlockType blockType) const override;
  bool IsBlockWithItemIgnoredCarpet(const IBlockModel& block) const override;
};

// The designer data of the floor layers (content/board/carpet.json) holds one section per
// layer, {"CarpetSettingsDatabase": {...}, ...}, each with the two kind lists by member
// name; an absent section has empty lists.
engine::Result<FloorLayerKindLists> ParseFloorLayerKindLists(const std::string& text, const char* section);

// The layer directly under the top is pancakes, a cup or an ice cream: nothing lies under it.
bool HasRefusingChild(const IBlockModel& block);
// Weak enough for carpet: a 1-health block, or a chip under 1 layer of ice, chain or ribbon.
bool CheckCarpetHealth(EBlockType currentType, std::int32_t totalHealth);
// Euclidean, in 32-bit floating point, as blasts measure their rays.
float CellDistance(Vector2Int a, Vector2Int b);

// Blocks under which carpet is to be laid.
class ICarpetInteractionController {
 public:
  virtual ~ICarpetInteractionController() = default;
  engine::Event<const std::vector<std::shared_ptr<IBlockModel>>&> OnBlockInteract;
};

// Notices matched groups touching carpet and specials fired from carpet.
class CarpetInteractionController : public ICarpetInteractionController, public engine::IDisposable {
 public:
  CarpetInteractionController(ICarpetLevelDataModel& carpetLevelModel, IBlockMatchController& blockMatchController,
                              std::vector<IBlockActivationController*> activationControllers);
  void Dispose() override;

 private:
  ICarpetLevelDataModel& _carpetLevelModel;
  engine::SubscriptionBag _subscriptions;
};

// The effect shown on a newly carpeted cell.
class ICarpetSpreaderViewController {
 public:
  virtual ~ICarpetSpreaderViewController() = default;
  virtual void Draw(Vector2Int position) = 0;
};

// A ray of a blast that crossed carpet: its key and how far from the origin it was met.
struct CarpetExplosionData {
  Vector2Int Position;
  float Offset = 0.0f;
};

// A row keeps its y and direction, a column its x and direction, a diagonal its cell.
Vector2Int CarpetRayKey(Vector2Int position, Vector2Int direction);

class CarpetSpreaderController : public ICarpetSpreaderController,
                                 public ILevelLoadingStart,
                                 public engine::IDisposable {
 public:
  CarpetSpreaderController(ILevelModel& levelModel, ICarpetLevelDataModel& carpetLevelDataModel,
                           ILevelDataModel<ISalverModel>* levelDataModel, ICarpetSpreaderViewController& blockVisual,
                           ICarpetInteractionController& blockInteraction,
                           IBlockDamageController& blockDamageController, const ICarpetSettings& carpetSettings);

  // A level's exclusions and rays say nothing about the next level in the same scene.
  void OnLevelLoadingStart() override;
  void Dispose() override;

  // Lays carpet under the block where the rules allow.
  void Spread(const IBlockModel& block);
  // Lays carpet on a blast's cell that had no block.
  void SpreadAtPosition(Vector2Int cell);

 private:
  void OnBlocksExplode(const std::shared_ptr<StartExplosionData>& explosion, const ExplosionWave& blocks);
  void SpreadOnWaveCell(const BlockExplosionData& cell);
  void Lay(Vector2Int cell);
  bool Excluded(Vector2Int cell) const { return _underBlockPositions.count(cell) != 0; }
  const BlockExplosionModel& OriginSnapshot(const std::shared_ptr<StartExplosionData>& explosion);

  ILevelModel& _levelModel;
  ICarpetLevelDataModel& _carpetLevelDataModel;
  ICarpetSpreaderViewController& _blockVisual;
  IBlockDamageController& _blockDamageController;
  const ICarpetSettings& _carpetSettings;

  std::unordered_set<Vector2Int> _underBlockPositions;
  std::unordered_map<Vector2Int, std::vector<CarpetExplosionData>> _bombThroughCarpet;
  // The activated block of each running blast as its first wave found it: later waves
  // judge the origin by the block before its own blast hurt it.
  struct OriginExplosion {
    std::weak_ptr<StartExplosionData> explosion;
    BlockExplosionModel block;
  };
  std::unordered_map<const StartExplosionData*, OriginExplosion> _originExplosionBlock;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
