/*
 * Judges the cells touched with a tool that exchanges two adjacent blocks, and carries the
 * exchange out. CheckPosition accepts a first cell only if Neighbours finds a partner for it, and
 * a second only if the pair may change places; both paths rest on CanPosition and
 * CheckSwapElementUP, so the marked cells and the accepted ones follow the same swap rules.
 * RunUseTool then schedules two callbacks on the fixed update: one locks the cells and swaps the
 * blocks, the later one frees the cells, runs the match check and reports the end.
 */
#include "board/tools/tongs.h"

#include <algorithm>
#include <cmath>

#include "app/main_loop.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/tools/tool_announcements.h"

namespace board {

namespace {

constexpr Vector2Int kUp{0, 1}, kDown{0, -1}, kRight{1, 0}, kLeft{-1, 0};

}  // namespace

ToolTongsBehaviour::ToolTongsBehaviour(ILevelModel& levelModel, IBlockMatchController& blockMatchController,
                                       IInteractionContext& interactionContext,
                                       app::IAmbitEventFixedUpdate& eventFixedUpdate, ToolAnnouncements& tools)
    : _levelModel(levelModel),
      _blockMatchController(blockMatchController),
      _interactionContext(interactionContext),
      _eventFixedUpdate(eventFixedUpdate),
      _tools(tools) {}

bool ToolTongsBehaviour::CanPosition(Vector2Int position) const {
  if (!_levelModel.CheckBounds(position)) return false;
  const IBlockModel* block = _levelModel.GetBlockOrDefault(position);
  return block && HasFlags(block->State(), EBlockState::CAN_BE_SWAPPED);
}

void ToolTongsBehaviour::TryAdd(std::vector<Vector2Int>& result, Vector2Int position) const {
  if (CanPosition(position)) result.push_back(position);
}

// A marshmallow just under the liquid line cannot be lifted out of it.
bool ToolTongsBehaviour::CheckSwapElementUP(Vector2Int position) const {
  // With PositionYWater() at 5, a marshmallow at y 4 is refused and one at y 3 may still rise to
  // 4. An empty or outside cell also answers false.
  if (!_levelModel.CheckBounds(position)) return false;
  const IBlockModel* block = _levelModel.GetBlockOrDefault(position);
  if (!block) return false;
  return !(block->CurrentType() == EBlockType::MARSHMALLOW && position.y == _levelModel.PositionYWater() - 1);
}

// The lower block of a vertical pair must be allowed to move up.
bool ToolTongsBehaviour::CheckSwapElement(Vector2Int positionA, Vector2Int positionB) const {
  if (positionB.y > positionA.y) return CheckSwapElementUP(positionA);
  if (positionB.y == positionA.y) return true;
  return CheckSwapElementUP(positionB);
}

std::vector<Vector2Int> ToolTongsBehaviour::Neighbours(Vector2Int a) const {
  std::vector<Vector2Int> result;
  // Going up, the block at a is the one that rises; going down, it is the block below a that rises
  // into a. Hence the two different cells asked here, while a sideways swap lifts nothing and
  // skips the question.
  if (CheckSwapElementUP(a)) TryAdd(result, a + kUp);
  if (CheckSwapElementUP(a + kDown)) TryAdd(result, a + kDown);
  TryAdd(result, a + kRight);
  TryAdd(result, a + kLeft);
  return result;
}

ECheckToolType ToolTongsBehaviour::CheckPosition(const std::vector<Vector2Int>& positions) {
  if (positions.size() == 1) {
    const Vector2Int a = positions[0];
    const bool selectable =
        _levelModel.CheckBounds(a) && _levelModel.HasFrameAt(a) && CanPosition(a) && !Neighbours(a).empty();
    return selectable ? ECheckToolType::NEED_MORE : ECheckToolType::IGNORE;
  }
  if (positions.size() != 2) return ECheckToolType::IGNORE;
  const Vector2Int a = positions[0];
  const Vector2Int b = positions[1];
  if (!_levelModel.CheckBounds(b) || !_levelModel.HasFrameAt(b)) return ECheckToolType::IGNORE;
  const float dx = static_cast<float>(b.x - a.x);
  const float dy = static_cast<float>(b.y - a.y);
  // A side neighbour is at distance 1 and passes; a diagonal one is at about 1.41 and does not.
  // The same cell touched twice is at distance 0, so it needs the check that follows.
  if (std::sqrt(dx * dx + dy * dy) > 1.0f) return ECheckToolType::IGNORE;
  if (a == b) return ECheckToolType::IGNORE;
  if (!CanPosition(b) || !CanPosition(a)) return ECheckToolType::IGNORE;
  if (!CheckSwapElement(a, b)) return ECheckToolType::IGNORE;
  return ECheckToolType::START;
}

std::optional<std::vector<Vector2Int>> ToolTongsBehaviour::GetElementsForSelection(
    const std::vector<Vector2Int>& positions) {
  if (positions.size() != 1) return std::nullopt;
  return Neighbours(positions[0]);
}

void ToolTongsBehaviour::RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) {
  if (positions.size() < 2) {
    if (OnFinish) OnFinish();
    return;
  }
  const Vector2Int a = positions[0];
  const Vector2Int b = positions[1];
  // Shared ownership keeps both blocks alive until the delayed callbacks run, even if the board
  // drops them in between.
  auto held = [this](Vector2Int cell) -> std::shared_ptr<IBlockModel> {
    IBlockModel* block = _levelModel.GetBlockOrDefault(cell);
    return block ? block->shared_from_this() : nullptr;
  };
  std::shared_ptr<IBlockModel> blockA = held(a);
  std::shared_ptr<IBlockModel> blockB = held(b);
  _eventFixedUpdate.StartAfterTimeout(0.0f, [this, a, b, blockA, blockB] {
    _interactionContext.SetFrameState(a, EModelState::Lock, nullptr);
    _interactionContext.SetFrameState(b, EModelState::Lock, nullptr);
    // Only two blocks still standing where they were touched change places.
    if (blockA && blockB && !blockA->Destroyed() && !blockB->Destroyed() && blockA->Position() == a &&
        blockB->Position() == b)
      _levelModel.SwapBlocks(*blockA, *blockB);
  });
  // The cells are freed even when the swap was skipped, so each lock has its release. Destroyed is
  // asked again just before each block's turn, because the first match may have taken the second
  // block. The finish callback comes last, after both match checks were asked for.
  _eventFixedUpdate.StartAfterTimeout(RELEASE_DELAY, [this, a, b, blockA, blockB, finish = std::move(OnFinish)] {
    _interactionContext.SetFrameState(a, EModelState::Free, nullptr);
    _interactionContext.SetFrameState(b, EModelState::Free, nullptr);
    for (const auto& block : {blockA, blockB})
      if (block && !block->Destroyed()) _blockMatchController.TryMatch(*block, nullptr);
    if (finish) finish();
  });
  // The figure plays the sound as it shows, a frame later.
  _tools.OnToolUse.Raise(ToolUse{EToolType::TONGS, a, b});
}

}  // namespace board
