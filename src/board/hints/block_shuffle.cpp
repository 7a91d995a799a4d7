/*
 * Lays the plain chips of a board out anew while keeping the number of chips of each colour.
 * TryShuffle starts the Shuffle fiber, which halts the move loop, plays the vanishing of the chips
 * and hands over to Generate. That takes stock once in SetUp, then repeats TryPlace, with TakeBack
 * after a failure, one attempt per frame until a layout offers a move or the tries run out.
 * Attempts put real but hidden chips on the level model, because the analyzer searches the board
 * itself and takes no grid.
 */
#include "board/hints/block_shuffle.h"

#include <algorithm>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_model.h"
#include "board/model/position_patterns.h"
#include "board/ports/board_announcements.h"

namespace board {

namespace {

// Coloured blocks that keep their cell and colour through a reshuffle.
bool StaysColoured(EBlockType type) {
  return type == EBlockType::ICE || type == EBlockType::CHAIN || type == EBlockType::MARK ||
         type == EBlockType::ICETIMEBOMB;
}

}  // namespace

BlockShuffleController::BlockShuffleController(ILevelModel& levelModel, IBlockModelFactory& blockModelFactory,
                                               BoardAnnouncements* announcements, IBlockTipAnalyzer& analyzer,
                                               ICanPositionController& canPositionController,
                                               IInteractionContext& interactionContext,
                                               IStateMechanicController& stateMechanicController,
                                               app::IFiberManager& fiberManager, app::ISeedRandom& seedRandom)
    : _levelModel(levelModel),
      _blockModelFactory(blockModelFactory),
      _announcements(announcements),
      _analyzer(analyzer),
      _canPositionController(canPositionController),
      _interactionContext(interactionContext),
      _stateMechanicController(stateMechanicController),
      _fiberManager(fiberManager),
      _seedRandom(seedRandom) {}

void BlockShuffleController::Dispose() {
  Stop();
  OnLevelRegenerated.Clear();
  OnNotRegenerated.Clear();
}

void BlockShuffleController::Stop() {
  if (_shuffle) _fiberManager.StopFiber(_shuffle);
  _shuffle = {};
}

void BlockShuffleController::TryShuffle() {
  // Only one run may be alive, since _plan, _result, _toPlace and _placed are shared by every run.
  Stop();
  _shuffle = _fiberManager.StartFiber(Shuffle());
}

void BlockShuffleController::PlayAnimation(IBlockModel& block, EBlockAnimationType animation) {
  if (_announcements != nullptr) _announcements->OnBlockMoment.Raise(block, animation, false);
}

engine::Routine BlockShuffleController::Shuffle() {
  _stateMechanicController.SetStateMechanicController(false, false);
  const RectInt size = _levelModel.Size();
  // Cells are counted from the rectangle's origin, not from zero: x = 2 with width 5 visits 2 to
  // 6.
  for (std::int32_t x = size.x; x < size.x + size.width; ++x)
    for (std::int32_t y = size.y; y < size.y + size.height; ++y) {
      IBlockModel* block = _levelModel.GetBlockOrDefault({x, y});
      if (block != nullptr && block->Chip() != EChipType::NONE && block->CurrentType() == EBlockType::CHIP)
        PlayAnimation(*block, EBlockAnimationType::ON_DESTROY_NO_MATCH);
    }
  co_await engine::WaitForSeconds{ClearTime};
  co_await Generate();
  // Reached after a give-up too, because the co_return in Generate ends only that inner routine.
  _stateMechanicController.SetStateMechanicController(true, false);
}

void BlockShuffleController::SetUp() {
  const RectInt size = _levelModel.Size();
  _width = size.width;
  _height = size.height;
  _colorCounts.clear();
  _placed.clear();
  // Cells without a block, without a colour, or with a coloured block of some other type keep
  // Empty, and TryPlace passes over them.
  _plan.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), EPlan::Empty);
  _result = BlockGrid(_width, _height);
  for (std::int32_t i = 0; i < _width; ++i)
    for (std::int32_t j = 0; j < _height; ++j) {
      const Vector2Int cell{size.x + i, size.y + j};
      _interactionContext.SetFrameState(cell, EModelState::Lock, this);
      IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
      if (block == nullptr) continue;
      const EChipType colour = block->Chip();
      if (colour == EChipType::NONE) continue;
      const EBlockType type = block->CurrentType();
      // Column by column: with height 9, cell (2, 3) has index 2 * 9 + 3 = 21. TryPlace has to
      // compute the index the same way.
      const auto plan = static_cast<std::size_t>(i) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(j);
      if (type == EBlockType::CHIP) {
        // Colours are listed in the order they are first met, and TryPlace refers to them by that
        // index in both _colorCounts and _toPlace.
        auto it = std::find_if(_colorCounts.begin(), _colorCounts.end(),
                               [colour](const auto& count) { return count.first == colour; });
        if (it == _colorCounts.end()) it = _colorCounts.insert(_colorCounts.end(), {colour, 0});
        ++it->second;
        _plan[plan] = EPlan::RandomColor;
      } else if (StaysColoured(type)) {
        _plan[plan] = EPlan::Fixed;
        // Stands in for the coloured block in the placement test only; never on the board.
        _result.At(i, j) = _blockModelFactory.CreateBlock(EBlockType::CHIP, cell, 1, colour, EBombType::NONE);
      }
    }
}

bool BlockShuffleController::TryPlace() {
  _toPlace.clear();
  // Each attempt needs a fresh copy, as a failed one has used up part of it. The counts add up to
  // the number of RandomColor cells, so a full pass uses every chip exactly once.
  for (const auto& count : _colorCounts) _toPlace.push_back(count.second);
  const auto n = static_cast<std::int32_t>(_colorCounts.size());
  const RectInt size = _levelModel.Size();
  for (std::int32_t i = 0; i < _width; ++i)
    for (std::int32_t j = 0; j < _height; ++j) {
      if (_plan[static_cast<std::size_t>(i) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(j)] !=
          EPlan::RandomColor)
        continue;
      // A random start followed by the others in a circle tries each colour at most once per cell:
      // n = 4 and start = 2 give 2, 3, 0, 1. Here n is at least 1, because a RandomColor cell has
      // put its own colour into the counts.
      const std::int32_t start = _seedRandom.Range(0, n);
      std::int32_t chosen = -1;
      for (std::int32_t k = 0; k < n && chosen < 0; ++k) {
        const std::int32_t c = (start + k) % n;
        if (_toPlace[static_cast<std::size_t>(c)] > 0 &&
            _canPositionController.CanPosition(_result, _width - 1, _height - 1,
                                               _colorCounts[static_cast<std::size_t>(c)].first, i, j))
          chosen = c;
      }
      // There is no stepping back to an earlier cell: one dead end fails the whole attempt, and
      // the chips laid so far wait in _placed for TakeBack.
      if (chosen < 0) return false;
      const Vector2Int cell{size.x + i, size.y + j};
      std::shared_ptr<IBlockModel> chip = _blockModelFactory.CreateBlock(
          EBlockType::CHIP, cell, 1, _colorCounts[static_cast<std::size_t>(chosen)].first, EBombType::NONE);
      _result.At(i, j) = chip;
      _placed.push_back(chip);
      _levelModel.PutBlock(chip);
      if (_announcements != nullptr) _announcements->OnBlockHidden.Raise(*chip, true);
      --_toPlace[static_cast<std::size_t>(chosen)];
    }
  return true;
}

void BlockShuffleController::TakeBack() {
  const RectInt size = _levelModel.Size();
  for (const auto& chip : _placed) {
    const Vector2Int cell = chip->Position();
    _result.At(cell.x - size.x, cell.y - size.y).reset();
    chip->Destroy();
  }
  _placed.clear();
}

engine::Routine BlockShuffleController::Generate() {
  SetUp();
  co_await engine::NextFrame{};
  _failCount = 0;
  for (;;) {
    // The order matters: the analyzer judges the board that TryPlace has just filled, and is not
    // asked about an incomplete layout.
    const bool success = TryPlace() && _analyzer.CheckExistsPossibleCombines();
    if (!success) {
      ++_failCount;
      TakeBack();
    }
    co_await engine::NextFrame{};
    if (success) break;
    // With MAX_TRIES at 17, the 17th failure still leads to another attempt and the 18th gives up.
    if (_failCount >= MAX_TRIES + 1) {
      co_await engine::WaitForSeconds{ClearTime};
      OnNotRegenerated.Raise();
      co_return;
    }
  }
  const RectInt size = _levelModel.Size();
  // Frees the cells under the same client that locked them in SetUp, and before
  // OnLevelRegenerated, so its listeners find them unlocked.
  for (std::int32_t x = size.x; x < size.x + size.width; ++x)
    for (std::int32_t y = size.y; y < size.y + size.height; ++y)
      _interactionContext.SetFrameState({x, y}, EModelState::Free, this);
  // Chips of failed attempts never get here, so the player sees only the layout that passed.
  for (const auto& chip : _placed) {
    if (_announcements == nullptr) break;
    _announcements->OnBlockHidden.Raise(*chip, false);
    PlayAnimation(*chip, EBlockAnimationType::ON_SPAWN_NO_MATCH);
  }
  _placed.clear();
  OnLevelRegenerated.Raise();
}

// ---- window ----

// ---- give-up ----

}  // namespace board
