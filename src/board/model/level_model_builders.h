#pragma once
// Building the board from the level record at every level load: chip builders fill a
// scratch grid (fixed colours first, then random colours that complete no match and, as far
// as five attempts allow, leave a move), block builders return the blocks of one kind each,
// overlay builders wrap built blocks in layers in stacking order; then every block is put
// on the board.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/block_grid.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/model/position_patterns.h"

namespace app {
class ISeedRandom;
}

namespace board {

using BlockList = std::vector<std::shared_ptr<IBlockModel>>;

class ILevelModelChipBuilder {
 public:
  virtual ~ILevelModelChipBuilder() = default;
  virtual void FillChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width, std::int32_t Height) = 0;
  virtual void FillRandomChipBuild(const LevelData& data, BlockGrid& fill, std::int32_t Width, std::int32_t Height) = 0;
};

class ILevelModelBuilder {
 public:
  virtual ~ILevelModelBuilder() = default;
  // New blocks of one kind listed in the record; empty when there is nothing to add.
  virtual BlockList Build(const LevelData& data) = 0;
};

class ILevelModelConvertBuilder {
 public:
  virtual ~ILevelModelConvertBuilder() = default;
  virtual EConvertBuilderOrder BuilderOrder() const = 0;
  // May replace the list by one of the same length and order.
  virtual void BuildConvert(const LevelData& data, BlockList& Blocks) = 0;
};

class LevelModelBuilderController : public ILevelLoaderInitializationOrder {
 public:
  // The lists come in registration order; overlay builders are sorted once by BuilderOrder
  // (stable).
  LevelModelBuilderController(std::vector<ILevelModelChipBuilder*> levelModelChipBuilders,
                              std::vector<ILevelModelBuilder*> levelModelBuilders,
                              std::vector<ILevelModelConvertBuilder*> levelModelConvertBuilders, ILevelModel& level);

  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::LevelModelBuilderController;
  }
  void InitializeLevel(const LevelData& data) override;

 private:
  std::vector<ILevelModelChipBuilder*> _levelModelChipBuilders;
  std::vector<ILevelModelBuilder*> _levelModelBuilders;
  std::vector<ILevelModelConvertBuilder*> _levelModelConvertBuilders;
  ILevelModel& _level;
};

// One block of `type` per entry, in list order, each with its entry's health.
BlockList HpBlocks(IBlockModelFactory& factory, const std::vector<HpBlockData>& entries, EBlockType type);
BlockList HpBlocks(IBlockModelFactory& factory, const std::vector<BoxData>& entries, EBlockType type);
// One block of `type` and one hit point per cell, in list order.
BlockList CellBlocks(IBlockModelFactory& factory, const std::vector<Vector2Int>& cells, EBlockType type);

// Block builders: one block per entry of their list, in list order.
class FactoryLevelModelBuilder : public ILevelModelBuilder {
 protected:
  explicit FactoryLevelModelBuilder(IBlockModelFactory& factory) : _factory(factory) {}
  IBlockModelFactory& _factory;
};

class DonutLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit DonutLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};
class BombLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit BombLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};
class BoxLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit BoxLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};
class CupLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit CupLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};
class IceCreamLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit IceCreamLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};
class ItemInBoxLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit ItemInBoxLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};
class RainbowLevelModelBuilder : public FactoryLevelModelBuilder {
 public:
  explicit RainbowLevelModelBuilder(IBlockModelFactory& factory) : FactoryLevelModelBuilder(factory) {}
  BlockList Build(const LevelData& data) override;
};

// Overlay builders: a layer with the Hp of the first entry naming the block's cell.
class HpOverlayLevelModelBuilder : public ILevelModelConvertBuilder {
 public:
  void BuildConvert(const LevelData& data, BlockList& Blocks) override;

 protected:
  HpOverlayLevelModelBuilder(IBlockModelFactory& factory, EBlockType layer) : _factory(factory), _layer(layer) {}
  virtual const std::vector<HpBlockData>& Entries(const LevelData& data) const = 0;

 private:
  IBlockModelFactory& _factory;
  EBlockType _layer;
};

class IceLevelModelBuilder : public HpOverlayLevelModelBuilder {
 public:
  explicit IceLevelModelBuilder(IBlockModelFactory& factory) : HpOverlayLevelModelBuilder(factory, EBlockType::ICE) {}
  EConvertBuilderOrder BuilderOrder() const override { return EConvertBuilderOrder::Ice; }

 protected:
  const std::vector<HpBlockData>& Entries(const LevelData& data) const override;
};
class ChainLevelModelBuilder : public HpOverlayLevelModelBuilder {
 public:
  explicit ChainLevelModelBuilder(IBlockModelFactory& factory)
      : HpOverlayLevelModelBuilder(factory, EBlockType::CHAIN) {}
  EConvertBuilderOrder BuilderOrder() const override { return EConvertBuilderOrder::Chain; }

 protected:
  const std::vector<HpBlockData>& Entries(const LevelData& data) const override;
};
class BoxWithItemLevelModelBuilder : public HpOverlayLevelModelBuilder {
 public:
  explicit BoxWithItemLevelModelBuilder(IBlockModelFactory& factory)
      : HpOverlayLevelModelBuilder(factory, EBlockType::BOX_WITH_ITEM) {}
  EConvertBuilderOrder BuilderOrder() const override { return EConvertBuilderOrder::BoxWithItem; }

 protected:
  const std::vector<HpBlockData>& Entries(const LevelData& data) const override;
};

}  // namespace board
