#pragma once
// Stand-ins for the floor layers' tests: a board to put blocks on and read blast waves
// off, a spawn-effect view that records its cells, a
// salver set whose destruction the test raises, a damage door that really deals its plain
// hits (a block left without health is destroyed), and an activation controller whose
// reach the test raises.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/activation/activation_test_support.h"
#include "board/activation/block_activation.h"
#include "board/fakes/damage_fakes.h"
#include "board/layers/carpet/carpet_model.h"
#include "board/layers/honey/honey_model.h"
#include "board/model/block_model.h"
#include "board/model/level_data_model.h"

namespace board::testing {

// A board of empty cells drawn as text (the top row first), the blocks a test puts on it,
// and blast waves read off it.
struct LayerBoard {
  using Block = std::shared_ptr<IBlockModel>;
  explicit LayerBoard(const std::vector<std::string>& rows) : board(rows) {}

  Block Put(Block block) {
    board.model.PutBlock(block);
    return block;
  }
  Block Chip(Vector2Int p) {
    return Put(board.factory.CreateBlock(EBlockType::CHIP, p, 1, EChipType::RED, EBombType::NONE));
  }
  Block Kind(EBlockType type, Vector2Int p, std::int32_t health = 1, EBombType bomb = EBombType::NONE) {
    return Put(board.factory.CreateBlock(type, p, health, EChipType::NONE, bomb));
  }
  Block Over(Block base, EBlockType layer, std::int32_t health) {
    return board.factory.CreateBlockWithModel(base, layer, health);
  }
  // A wave of cells on one ray (or, with direction (0, 0), of an area), as the board holds them.
  std::vector<BlockExplosionData> Wave(const std::vector<Vector2Int>& cells, Vector2Int direction) const {
    std::vector<BlockExplosionData> wave;
    for (const Vector2Int c : cells) {
      IBlockModel* block = board.At(c);
      wave.emplace_back(c, c, block ? block->shared_from_this() : nullptr, direction);
    }
    return wave;
  }

  activation_test::TextBoard board;
};

class RecordingSpawnView : public ICarpetSpreaderViewController, public IHoneySpreaderView {
 public:
  void Draw(Vector2Int position) override { drawn.push_back(position); }
  std::vector<Vector2Int> drawn;
};

class FakeSalver : public ISalverModel {
 public:
  explicit FakeSalver(std::vector<Vector2Int> parts) : _parts(std::move(parts)) {}
  std::int32_t Health() const override { return 1; }
  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  void Destroy() override {}

 private:
  std::vector<Vector2Int> _parts;
};

class FakeSalvers : public ILevelDataModel<ISalverModel> {
 public:
  void Put(std::shared_ptr<ISalverModel> model) override { _data.insert(std::move(model)); }
  const std::unordered_set<std::shared_ptr<ISalverModel>>& AllData() const override { return _data; }

 private:
  std::unordered_set<std::shared_ptr<ISalverModel>> _data;
};

// DealDamage hits the top layer, reports it and destroys a block left without health.
struct HittingDamageController : board_fakes::SilentDamageController {
  void DealDamage(IBlockModel* block, std::int32_t amount) override {
    if (block == nullptr || block->Destroyed()) return;
    const BlockDamageInfo info = block->DealDamage(amount);
    OnBlockDamage.Raise(*block, info);
    if (block->TotalHealth() <= 0) block->Destroy();
  }
  bool IsLockDamage(const IBlockModel& block) const override { return locked.count(&block) != 0; }
  std::unordered_set<const IBlockModel*> locked;
};

// Its OnInteracted is raised by the test, as an activation reaching a block would.
class FakeActivation : public IBlockActivationController {};

}  // namespace board::testing
