#pragma once
// The move analyzer: the search behaviours run over every block of the board, ten blocks
// per fixed step for the hint (ending in the best move or a deadlock), or all at once for
// the reshuffle's check and the autoplay; and the priority that picks the one move to show.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_search.h"
#include "engine/core/event.h"

namespace engine {
class IRandomSource;
}

namespace board {

class IGoalDataController;
class ILevelModel;

class IBlockTipPriorityFilter {
 public:
  virtual ~IBlockTipPriorityFilter() = default;
  virtual EBlockTipType TargetTip() const = 0;
  // Lower comes first.
  virtual std::int32_t GetPriority(const BlockTipData& tip) const = 0;
};

// A match whose moved chip still feeds an open goal first.
class Match3PriorityFilter : public IBlockTipPriorityFilter {
 public:
  // Without goals in the scene every match ranks alike.
  explicit Match3PriorityFilter(IGoalDataController* goalDataController) : _goalDataController(goalDataController) {}
  EBlockTipType TargetTip() const override { return EBlockTipType::Match3; }
  std::int32_t GetPriority(const BlockTipData& tip) const override;

 private:
  IGoalDataController* _goalDataController;
};

// The bigger special first: BIG, then rockets, then SMALL, then the airplane.
class BombActivationPriorityFilter : public IBlockTipPriorityFilter {
 public:
  EBlockTipType TargetTip() const override { return EBlockTipType::BombActivation; }
  std::int32_t GetPriority(const BlockTipData& tip) const override;
};

// More chips in the shape first.
class DynamiteComboPriorityFilter : public IBlockTipPriorityFilter {
 public:
  EBlockTipType TargetTip() const override { return EBlockTipType::DynamiteCombo; }
  std::int32_t GetPriority(const BlockTipData& tip) const override;
};

class IBlockTipPriorityController {
 public:
  virtual ~IBlockTipPriorityController() = default;
  // One of the best tips, drawn at random among equals; `tips` is not empty.
  virtual const BlockTipData& FindMostPrioritizedTip(const BlockTipList& tips) = 0;
  // The first of the best tips in list order (repeatable, for the autoplay).
  virtual const BlockTipData& FindFirstPrioritizedTip(const BlockTipList& tips) = 0;
  // The kinds of tip that may still be picked from a list whose best kind so far is `best`:
  // those ranked before it, and its own.
  virtual TipKinds Contenders(EBlockTipType best) const = 0;
};

class BlockTipPriorityController : public IBlockTipPriorityController {
 public:
  // Position i of `tipPriority` ranks its type i (a type listed twice keeps its last); a
  // type not listed ranks 0. A later filter of a type replaces an earlier one.
  BlockTipPriorityController(engine::IRandomSource& random, std::vector<EBlockTipType> tipPriority,
                             std::vector<IBlockTipPriorityFilter*> filters);
  const BlockTipData& FindMostPrioritizedTip(const BlockTipList& tips) override;
  const BlockTipData& FindFirstPrioritizedTip(const BlockTipList& tips) override;
  TipKinds Contenders(EBlockTipType best) const override;

 private:
  // The best tips, in list order, into _kept.
  void KeepBest(const BlockTipList& tips);
  std::int32_t PriorityOf(EBlockTipType type) const {
    const auto kind = static_cast<std::size_t>(type);
    return kind < _rankOfKind.size() ? _rankOfKind[kind] : PriorityOfOther(type);
  }
  std::int32_t PriorityOfOther(EBlockTipType type) const;

  engine::IRandomSource& _random;
  std::unordered_map<EBlockTipType, std::int32_t> _priority;
  // The same for the kinds of tip, None to RainbowCombo, read per tip.
  std::array<std::int32_t, kTipKindCount> _rankOfKind{};
  // Contenders per kind.
  std::array<TipKinds, kTipKindCount> _contenders{};
  std::unordered_map<EBlockTipType, IBlockTipPriorityFilter*> _filters;
  std::vector<const BlockTipData*> _kept;
  std::vector<const BlockTipData*> _filtered;
};

class BlockTipAnalyzer : public IBlockTipAnalyzer, public app::IFixedUpdatable, public engine::IDisposable {
 public:
  static constexpr std::int32_t COUNTCHECKBLOCK = 10;

  // The grid is the copy the behaviours read; the analyzer refreshes it before they run.
  BlockTipAnalyzer(ILevelModel& levelModel, BlockTipGrid& grid, IBlockTipDataPool& pool,
                   std::vector<IBlockTipSearchBehaviour*> behaviours, IBlockTipPriorityController& priorityController,
                   bool enableLogging);
  ~BlockTipAnalyzer() override;

  void SetEnable(bool enabled) override;
  void CheckPossibleCombines() override;
  void StopCheckPossibleCombines() override;
  bool CheckExistsPossibleCombines() override;
  std::optional<BlockTipData> FindBestMoveNow() override;

  void CustomFixedUpdate(float deltaTime) override;
  void Dispose() override;

  bool IsEnabled() const { return _enabled; }
  bool IsScanning() const { return !_pending.empty(); }

 private:
  // Every behaviour marks the cells whose blocks may yield a move into _origins; false when
  // one cannot tell.
  bool MarkOrigins();
  static std::uint8_t MarkOf(std::size_t behaviour);
  // After one block's search, whose tips are those of _scratch from `from` on: a kind ranked
  // before `best` becomes the best, and the tips that can no longer be picked go back to the
  // pool; `kinds` is what the next searches need look for.
  void KeepContenders(std::size_t from, std::optional<EBlockTipType>& best, TipKinds& kinds);
  void ClearBuffer(BlockTipList& buffer);
  // A tip naming a destroyed block is dropped from the buffer.
  void ForgetBlock(const IBlockModel& block);

  ILevelModel& _levelModel;
  BlockTipGrid& _grid;
  IBlockTipDataPool& _pool;
  std::vector<IBlockTipSearchBehaviour*> _behaviours;
  IBlockTipPriorityController& _priorityController;
  bool _enableLogging;
  bool _enabled = false;
  // Weak: a block may be destroyed while it waits.
  std::vector<std::weak_ptr<IBlockModel>> _pending;
  BlockTipList _buffer;
  BlockTipList _scratch;
  std::vector<std::uint8_t> _origins;
  engine::Subscription _onBlockDestroy;
};

}  // namespace board
