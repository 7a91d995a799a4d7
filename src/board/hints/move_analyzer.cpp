#include "board/hints/move_analyzer.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace board {

// ---- filters ----

std::int32_t Match3PriorityFilter::GetPriority(const BlockTipData& tip) const {
  if (_goalDataController == nullptr || tip.MainBlock == nullptr) return 1;
  return _goalDataController->IsBlockToGoal(*tip.MainBlock, /*fullGoals=*/true) ? 0 : 1;
}

std::int32_t BombActivationPriorityFilter::GetPriority(const BlockTipData& tip) const {
  if (tip.MainBlock == nullptr) return 0;
  switch (tip.MainBlock->Bomb()) {
    case EBombType::BIG: return 0;
    case EBombType::HORIZONTAL:
    case EBombType::VERTICAL: return 1;
    case EBombType::SMALL: return 2;
    case EBombType::AIRPLANE: return 3;
    default: return 0;
  }
}

std::int32_t DynamiteComboPriorityFilter::GetPriority(const BlockTipData& tip) const {
  return std::numeric_limits<std::int32_t>::max() - static_cast<std::int32_t>(tip.SecondBlocks.size());
}

// ---- priority ----

BlockTipPriorityController::BlockTipPriorityController(engine::IRandomSource& random,
                                                       std::vector<EBlockTipType> tipPriority,
                                                       std::vector<IBlockTipPriorityFilter*> filters)
    : _random(random) {
  for (std::size_t i = 0; i < tipPriority.size(); ++i) _priority[tipPriority[i]] = static_cast<std::int32_t>(i);
  for (std::size_t kind = 0; kind < _rankOfKind.size(); ++kind) {
    const auto it = _priority.find(static_cast<EBlockTipType>(kind));
    _rankOfKind[kind] = it == _priority.end() ? 0 : it->second;
  }
  for (std::size_t kind = 0; kind < _rankOfKind.size(); ++kind) {
    _contenders[kind] = TipKindBit(static_cast<EBlockTipType>(kind));
    for (std::size_t other = 0; other < _rankOfKind.size(); ++other)
      if (_rankOfKind[other] < _rankOfKind[kind]) _contenders[kind] |= TipKindBit(static_cast<EBlockTipType>(other));
  }
  for (IBlockTipPriorityFilter* filter : filters)
    if (filter != nullptr) _filters[filter->TargetTip()] = filter;
  _kept.reserve(BlockTipDataPool::InitialPoolSize);
  _filtered.reserve(BlockTipDataPool::InitialPoolSize);
}

TipKinds BlockTipPriorityController::Contenders(EBlockTipType best) const {
  const auto kind = static_cast<std::size_t>(best);
  return kind < _contenders.size() ? _contenders[kind] : kEveryTipKind;
}

std::int32_t BlockTipPriorityController::PriorityOfOther(EBlockTipType type) const {
  const auto it = _priority.find(type);
  return it == _priority.end() ? 0 : it->second;
}

void BlockTipPriorityController::KeepBest(const BlockTipList& tips) {
  // The groups by type stand in the order their type first occurs, and a stable order by
  // rank keeps that among equal ranks: the best group is the first type met of the best rank.
  EBlockTipType bestType = tips.front()->TipType;
  std::int32_t bestRank = PriorityOf(bestType);
  for (const auto& tip : tips) {
    const std::int32_t rank = PriorityOf(tip->TipType);
    if (rank < bestRank) bestRank = rank, bestType = tip->TipType;
  }
  _kept.clear();
  for (const auto& tip : tips)
    if (tip->TipType == bestType) _kept.push_back(tip.get());
  const auto filter = _filters.find(bestType);
  if (filter == _filters.end()) return;
  std::int32_t best = std::numeric_limits<std::int32_t>::max();
  for (const BlockTipData* tip : _kept) best = std::min(best, filter->second->GetPriority(*tip));
  _filtered.clear();
  for (const BlockTipData* tip : _kept)
    if (filter->second->GetPriority(*tip) == best) _filtered.push_back(tip);
  _kept.swap(_filtered);
}

const BlockTipData& BlockTipPriorityController::FindMostPrioritizedTip(const BlockTipList& tips) {
  KeepBest(tips);
  const std::int32_t pick = _random.Range(0, static_cast<std::int32_t>(_kept.size()));
  return *_kept[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<std::int32_t>(_kept.size()) - 1))];
}

const BlockTipData& BlockTipPriorityController::FindFirstPrioritizedTip(const BlockTipList& tips) {
  KeepBest(tips);
  return *_kept.front();
}

// ---- analyzer ----

BlockTipAnalyzer::BlockTipAnalyzer(ILevelModel& levelModel, BlockTipGrid& grid, IBlockTipDataPool& pool,
                                   std::vector<IBlockTipSearchBehaviour*> behaviours,
                                   IBlockTipPriorityController& priorityController, bool enableLogging)
    : _levelModel(levelModel),
      _grid(grid),
      _pool(pool),
      _behaviours(std::move(behaviours)),
      _priorityController(priorityController),
      _enableLogging(enableLogging) {
  _onBlockDestroy = levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { ForgetBlock(block); });
  // Room for the moves of a board's first search.
  _scratch.reserve(BlockTipDataPool::InitialPoolSize);
}

BlockTipAnalyzer::~BlockTipAnalyzer() {
  ClearBuffer(_buffer);
  ClearBuffer(_scratch);
}

void BlockTipAnalyzer::Dispose() {
  _onBlockDestroy = {};
  _pending.clear();
  ClearBuffer(_buffer);
  OnTipFound.Clear();
  OnDeadlock.Clear();
}

void BlockTipAnalyzer::ClearBuffer(BlockTipList& buffer) {
  for (auto& tip : buffer) _pool.Return(std::move(tip));
  buffer.clear();
}

void BlockTipAnalyzer::ForgetBlock(const IBlockModel& block) {
  if (_buffer.empty()) return;
  const auto names = [&block](const std::unique_ptr<BlockTipData>& tip) {
    return tip->MainBlock == &block ||
           std::find(tip->SecondBlocks.begin(), tip->SecondBlocks.end(), &block) != tip->SecondBlocks.end();
  };
  auto keep = _buffer.begin();
  for (auto& tip : _buffer) {
    if (names(tip))
      _pool.Return(std::move(tip));
    else
      *keep++ = std::move(tip);
  }
  _buffer.erase(keep, _buffer.end());
}

void BlockTipAnalyzer::SetEnable(bool enabled) {
  _enabled = enabled;
  StopCheckPossibleCombines();
}

void BlockTipAnalyzer::StopCheckPossibleCombines() {
  _pending.clear();
  ClearBuffer(_buffer);
}

void BlockTipAnalyzer::CheckPossibleCombines() {
  if (!_enabled) return;
  StopCheckPossibleCombines();
  // Pushed lowest column first, lowest row first: popped from the highest column down and,
  // within a column, from the top row down.
  for (IBlockModel* block : _levelModel.IterateLevel())
    if (block != nullptr) _pending.push_back(block->weak_from_this());
}

void BlockTipAnalyzer::CustomFixedUpdate(float /*deltaTime*/) {
  if (!_enabled || _pending.empty()) return;
  _grid.Refresh();
  for (std::int32_t n = 0; n < COUNTCHECKBLOCK && !_pending.empty(); ++n) {
    const std::shared_ptr<IBlockModel> block = _pending.back().lock();
    _pending.pop_back();
    if (!block || block->Destroyed()) continue;
    for (IBlockTipSearchBehaviour* behaviour : _behaviours) behaviour->FindTips(*block, _buffer);
  }
  if (!_pending.empty()) return;
  if (_enableLogging)
    engine::Log::Info("BlockTipSearcher: Tips: " + std::to_string(_buffer.size()) +
                      "; Pool usage: " + std::to_string(_pool.RentCount()) + ";");
  _pool.SetRentCount(0);
  if (_buffer.empty()) {
    OnDeadlock.Raise();
    return;
  }
  const BlockTipData& pick = _priorityController.FindMostPrioritizedTip(_buffer);
  BlockTipData tip(pick.MainBlock, pick.SwipeDirection, pick.SecondBlocks);
  tip.TipType = pick.TipType;
  ClearBuffer(_buffer);
  OnTipFound.Raise(tip);
}

std::uint8_t BlockTipAnalyzer::MarkOf(std::size_t behaviour) {
  // Past eight behaviours a mark tells only that some behaviour may find a move.
  return behaviour < 8 ? static_cast<std::uint8_t>(1u << behaviour) : std::uint8_t{0xFF};
}

bool BlockTipAnalyzer::MarkOrigins() {
  const BoardCellView& view = _grid.View();
  _origins.assign(view.Cells(), 0);
  for (std::size_t b = 0; b < _behaviours.size(); ++b)
    if (!_behaviours[b]->MarkOrigins(_grid, _origins, MarkOf(b))) return false;
  return true;
}

bool BlockTipAnalyzer::CheckExistsPossibleCombines() {
  _grid.Refresh();
  const bool marked = MarkOrigins();
  const BoardCellView& view = _grid.View();
  for (IBlockModel* block : _levelModel.IterateLevel()) {
    if (block == nullptr) continue;
    if (marked && _origins[static_cast<std::size_t>(view.Index(block->Position()))] == 0) {
      // A block searched in vain ends with the rentals counted from 0.
      _pool.SetRentCount(0);
      continue;
    }
    for (IBlockTipSearchBehaviour* behaviour : _behaviours) {
      behaviour->FindTips(*block, _scratch);
      if (!_scratch.empty()) break;
    }
    _pool.SetRentCount(0);
    if (!_scratch.empty()) {
      ClearBuffer(_scratch);
      return true;
    }
  }
  return false;
}

void BlockTipAnalyzer::KeepContenders(std::size_t from, std::optional<EBlockTipType>& best, TipKinds& kinds) {
  // The priority takes the first kind met of the best rank, and a tip of its kind: the tips of
  // the kinds ranked after it, or met after it at its rank, are never picked.
  bool stray = false;
  for (std::size_t i = from; i < _scratch.size(); ++i) {
    const EBlockTipType kind = _scratch[i]->TipType;
    if (best == kind) continue;
    stray = true;
    if (TipKindBit(kind) == 0) {
      // A kind outside the enumeration ranks as the priority says: keep every tip from here.
      kinds = kEveryTipKind;
      best.reset();
      return;
    }
    if ((kinds & TipKindBit(kind)) == 0) continue;
    best = kind;
    kinds = _priorityController.Contenders(kind);
  }
  if (!stray) return;
  auto keep = _scratch.begin();
  for (auto& tip : _scratch) {
    if (tip->TipType == *best)
      *keep++ = std::move(tip);
    else
      _pool.Return(std::move(tip));
  }
  _scratch.erase(keep, _scratch.end());
}

std::optional<BlockTipData> BlockTipAnalyzer::FindBestMoveNow() {
  _grid.Refresh();
  const BoardCellView& view = _grid.View();
  // The rest of the board yields no move: only the marked blocks are searched.
  const bool marked = MarkOrigins();
  std::optional<EBlockTipType> best;
  TipKinds kinds = kEveryTipKind;
  // Once the search stops narrowing (a kind outside the enumeration), every tip is kept.
  bool narrowing = true;
  // The order of a scan: highest column first, top row first.
  for (std::int32_t x = view.Width() - 1; x >= 0; --x)
    for (std::int32_t y = view.Height() - 1; y >= 0; --y) {
      const std::int32_t i = view.LocalIndex(x, y);
      // Only the behaviours that marked the block; the others would find nothing. The mark
      // is read first: most cells have none, and their block need not be read.
      const std::uint8_t marks = marked ? _origins[static_cast<std::size_t>(i)] : std::uint8_t{0xFF};
      if (marks == 0) continue;
      IBlockModel* block = view.Block(i);
      if (block == nullptr) continue;
      const std::size_t from = _scratch.size();
      if (!marked) {
        for (IBlockTipSearchBehaviour* behaviour : _behaviours) behaviour->FindTipsOf(*block, _scratch, kinds);
      } else if (_behaviours.size() <= 8) {
        // One bit a behaviour: only the set bits are visited, in the behaviours' order.
        for (std::uint32_t m = marks; m != 0; m &= m - 1)
          _behaviours[std::countr_zero(m)]->FindTipsOf(*block, _scratch, kinds);
      } else {
        for (std::size_t b = 0; b < _behaviours.size(); ++b)
          if ((marks & MarkOf(b)) != 0) _behaviours[b]->FindTipsOf(*block, _scratch, kinds);
      }
      if (narrowing && _scratch.size() != from) {
        KeepContenders(from, best, kinds);
        narrowing = best.has_value();
      }
    }
  if (_scratch.empty()) return std::nullopt;
  const BlockTipData& pick = _priorityController.FindFirstPrioritizedTip(_scratch);
  BlockTipData tip(pick.MainBlock, pick.SwipeDirection, pick.SecondBlocks);
  tip.TipType = pick.TipType;
  ClearBuffer(_scratch);
  return tip;
}

}  // namespace board
