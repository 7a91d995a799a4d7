/*
 * Turns board events into clips on block views. Initialize subscribes the handlers to swap, touch
 * and damage events, and from then on a handler picks a clip kind and plays it on the block's
 * view, while spawns and landings arrive as direct calls. Blast clips are chosen by reducing a
 * direction to a sign vector and looking it up in a nine-entry table. Destroyed layers go to the
 * waiting animator instead of straight to the view, and a block with no health left also gets a
 * timed lock on its cell, which this class holds as the context client.
 */
#include "board/presentation/animation/block_animation_builder.h"

#include <array>

#include "board/input/block_input.h"
#include "board/loop/movement/block_movement.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/board_kinds.h"
#include "board/model/goal_data_controller.h"
#include "board/ports/core_audio.h"
#include "board/ports/level_view.h"
#include "board/presentation/views/block_view.h"
#include "engine/anim/clip_player.h"

namespace board {

namespace {

using A = EBlockAnimationType;

// Gives -1, 0 or 1, so a distance of any length becomes one step: 7 gives 1 and -3 gives -1.
std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Indexed by (y + 1) * 3 + (x + 1) of the sign vector.
constexpr std::array<A, 9> kDestroyDirections = {
    A::ON_BOOST_DAMAGE_UP_RIGHT,   A::ON_BOOST_DAMAGE_UP,   A::ON_BOOST_DAMAGE_LEFT_UP,
    A::ON_BOOST_DAMAGE_RIGHT,      A::ON_DESTROY,           A::ON_BOOST_DAMAGE_LEFT,
    A::ON_BOOST_DAMAGE_RIGHT_DOWN, A::ON_BOOST_DAMAGE_DOWN, A::ON_BOOST_DAMAGE_DOWN_LEFT,
};
// Same indexing as the table above. The centre entry differs: a zero vector gives the upward nudge
// here, because the block is not destroyed and ON_DESTROY would be the wrong clip.
constexpr std::array<A, 9> kNearDestroyDirections = {
    A::ON_BOOST_DAMAGE_NEAR_UP_RIGHT,   A::ON_BOOST_DAMAGE_NEAR_UP,   A::ON_BOOST_DAMAGE_NEAR_LEFT_UP,
    A::ON_BOOST_DAMAGE_NEAR_RIGHT,      A::ON_BOOST_DAMAGE_NEAR_UP,   A::ON_BOOST_DAMAGE_NEAR_LEFT,
    A::ON_BOOST_DAMAGE_NEAR_RIGHT_DOWN, A::ON_BOOST_DAMAGE_NEAR_DOWN, A::ON_BOOST_DAMAGE_NEAR_DOWN_LEFT,
};

// An explicit direction wins. The origin is consulted for a zero direction alone, and then the
// vector points from the origin to the block: block (5,3) and origin (3,3) give (1,0).
Vector2Int GetDirection(Vector2Int position, Vector2Int explosionDirection, const IBlockModel* origin,
                        bool isInverted) {
  // With no origin and no direction this stays (0,0) and selects the table's centre entry.
  Vector2Int d = explosionDirection;
  if (origin != nullptr && d == Vector2Int{0, 0})
    d = {Sign(position.x - origin->Position().x), Sign(position.y - origin->Position().y)};
  // Applied last, so it reverses explicit directions as well as derived ones.
  if (isInverted) d = {-d.x, -d.y};
  return d;
}

// ON_DESTROY for a vector outside the table (an explicit direction longer than one step).
A Lookup(const std::array<A, 9>& table, Vector2Int d) {
  // Without this check (2,0) would compute index 6 and silently read the entry of (-1,1), and
  // larger values would leave the array.
  if (d.x < -1 || d.x > 1 || d.y < -1 || d.y > 1) return A::ON_DESTROY;
  // For (1,0) the index is (0 + 1) * 3 + (1 + 1) = 5, which is ON_BOOST_DAMAGE_LEFT in the destroy
  // table.
  return table[static_cast<std::size_t>((d.y + 1) * 3 + (d.x + 1))];
}

// Layers whose destruction clip is played and waited for here (unless a goal takes them).
bool HasOwnDestroyClip(EBlockType type) {
  // A type without a kind entry counts as having no clip of its own, so HandleDamage takes its
  // other branch for it.
  const BoardBlockKind* kind = FindBlockKind(type);
  return kind && kind->ownDestroyClip;
}

}  // namespace

// A linear search, so with a kind listed twice the earlier entry decides.
float ChipAnimationSpeedDatabaseAsset::GetAnimationSpeed(EBlockAnimationType blockAnimationType) const {
  for (const ChipAnimationSpeedData& data : _chipAnimationSpeedDatas)
    if (data.AnimationType() == blockAnimationType) return data.AnimationSpeed();
  return DefaultSpeed;
}

EBlockAnimationType BlockAnimationDirectionProvider::GetDirectionDestroyAnimation(Vector2Int position,
                                                                                  Vector2Int explosionDirection,
                                                                                  const IBlockModel* origin) const {
  // Never inverted, unlike the near variant: a block right of the origin gives (1,0) whatever kind
  // of bomb fired.
  return Lookup(kDestroyDirections, GetDirection(position, explosionDirection, origin, false));
}

EBlockAnimationType BlockAnimationDirectionProvider::GetDirectionNearDestroyAnimation(Vector2Int position,
                                                                                      Vector2Int explosionDirection,
                                                                                      const IBlockModel* origin) const {
  // Read from the origin's current state at the time of the call. A missing origin counts as no
  // rocket, so an explicit direction is then used as given.
  const bool rocket = origin != nullptr && (origin->Current().Bomb() == EBombType::VERTICAL ||
                                            origin->Current().Bomb() == EBombType::HORIZONTAL);
  // A rocket at (3,3) beside a block at (4,3) gives (1,0), inverted to (-1,0), index 3,
  // ON_BOOST_DAMAGE_NEAR_RIGHT. Any other bomb in that place gives ON_BOOST_DAMAGE_NEAR_LEFT.
  return Lookup(kNearDestroyDirections, GetDirection(position, explosionDirection, origin, rocket));
}

// Stores references and pointers without owning them, so the services must outlive this object.
// Nothing reacts to events until Initialize runs.
BlockAnimationBuilder::BlockAnimationBuilder(ILevelViewController& levelViewController, ICoreAudioController& audio,
                                             IGoalViewDataController* goalViewDataController,
                                             IBlockInputController& blockInputController,
                                             const ChipAnimationSpeedDatabaseAsset& chipAnimationSpeedDatabaseAsset,
                                             IBlockDamageController& blockDamageController,
                                             const IBlockAnimationDirectionProvider& blockAnimationDirectionProvider,
                                             IBlockWaiteAnimationAnimator& blockWaiteDestroyedAnimator,
                                             ISwapMovementController& swapMovementController,
                                             IInteractionContext& interactionContext,
                                             const BlockModelSettingsDatabaseAsset& blockModelSettingsDatabaseAsset,
                                             IGoalDataController* goalDataController)
    : _levelViewController(levelViewController),
      _audio(audio),
      _goalViewDataController(goalViewDataController),
      _blockInputController(blockInputController),
      _chipAnimationSpeedDatabaseAsset(chipAnimationSpeedDatabaseAsset),
      _blockDamageController(blockDamageController),
      _blockAnimationDirectionProvider(blockAnimationDirectionProvider),
      _blockWaiteDestroyedAnimator(blockWaiteDestroyedAnimator),
      _swapMovementController(swapMovementController),
      _interactionContext(interactionContext),
      _blockModelSettingsDatabaseAsset(blockModelSettingsDatabaseAsset),
      _goalDataController(goalDataController) {}

// The handlers capture this object, so Dispose has to clear the bag before the object goes away.
// Calling this twice would subscribe every handler a second time.
void BlockAnimationBuilder::Initialize() {
  _subscriptions += _swapMovementController.OnSwapAnimation.Subscribe(
      [this](IBlockModel& block, Vector2Int direction, bool isMajor) { HandleSwap(block, direction, isMajor); });
  _subscriptions += _blockInputController.OnTouchView.Subscribe([this](IBlockModel* block) { HandleTouch(block); });
  _subscriptions += _blockDamageController.OnFromMatchNearbyNotDamage.Subscribe(
      [this](IBlockModel& block) { Play(block, EBlockAnimationType::ON_FROMMATCHNEARBY); });
  _subscriptions += _blockDamageController.OnFromBoosterExplosionNearbyNotDamage.Subscribe(
      [this](IBlockModel& block, Vector2Int direction, const std::shared_ptr<StartExplosionData>& explosion,
             bool isCauseWave) { HandleNearExplosion(block, direction, explosion, isCauseWave); });
  _subscriptions += _blockDamageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { HandleDamage(block, info); });
}

void BlockAnimationBuilder::Play(const IBlockModel& block, EBlockAnimationType animation, float speed) {
  // A block without a view is skipped silently, since the model can report events for blocks that
  // are not shown.
  if (IBlockView* view = _levelViewController.GetBlockView(block)) view->StopAndPlayAnimation(animation, speed, false);
}

void BlockAnimationBuilder::AnimateBlockSpawn(IBlockModel& block, bool gravitationUP) {
  const EBlockAnimationType kind = gravitationUP ? EBlockAnimationType::ON_SPAWNEDUP : EBlockAnimationType::ON_SPAWNED;
  // Spawn clips take their speed from the designer list, looked up by the same kind that is
  // played. The other clips started in this class run at speed 1.
  Play(block, kind, _chipAnimationSpeedDatabaseAsset.GetAnimationSpeed(kind));
}

void BlockAnimationBuilder::AnimateBlockGravityStop(IBlockModel& block) {
  // The sound does not depend on the view, so it is requested even when the block has none.
  _audio.PlaySound(ECoreAudio::DROP_DOWN);
  Play(block, EBlockAnimationType::ON_GRAVITY_FINISHED);
}

void BlockAnimationBuilder::HandleTouch(IBlockModel* block) {
  if (block == nullptr) return;
  // A block that can fire answers a tap by firing, not by a wiggle.
  if (!HasFlags(block->Current().State(), EBlockState::CAN_BE_ACTIVATED)) Play(*block, EBlockAnimationType::ON_TAP);
}

void BlockAnimationBuilder::HandleSwap(IBlockModel& block, Vector2Int direction, bool isMajor) {
  IBlockView* view = _levelViewController.GetBlockView(block);
  if (view == nullptr) return;
  // The swiped block is drawn over its partner.
  view->SetDopOrder(isMajor ? 200 : -200, true);
  EBlockAnimationType kind;
  // Any horizontal component selects the horizontal clips, and the sign of the direction plays no
  // part: (1,0) and (-1,0) give the same kind.
  if (direction.x != 0)
    kind = isMajor ? EBlockAnimationType::ON_SWIPE_HORIZONTAL_MAJOR : EBlockAnimationType::ON_SWIPE_HORIZONTAL_MINOR;
  else
    kind = isMajor ? EBlockAnimationType::ON_SWIPE_VERTICAL_MAJOR : EBlockAnimationType::ON_SWIPE_VERTICAL_MINOR;
  view->StopAndPlayAnimation(kind, 1.0f, false);
}

void BlockAnimationBuilder::HandleNearExplosion(IBlockModel& block, Vector2Int explosionDirection,
                                                const std::shared_ptr<StartExplosionData>& explosion,
                                                bool isCauseWave) {
  // Reports not flagged as causing a wave leave the block still.
  if (!isCauseWave) return;
  IBlockView* view = _levelViewController.GetBlockView(block);
  if (view == nullptr) return;
  // A clip already playing is not cut short by a second blast.
  if (engine::ClipPlayer* clip = view->LastRunAnimation(); clip != nullptr && clip->IsPlaying()) return;
  // Both the explosion data and its activated block may be missing. The provider accepts a null
  // origin and then relies on the explicit direction.
  const IBlockModel* origin = explosion ? explosion->Activeted.get() : nullptr;
  view->StopAndPlayAnimation(
      _blockAnimationDirectionProvider.GetDirectionNearDestroyAnimation(block.Position(), explosionDirection, origin),
      1.0f, false);
}

// Chooses who animates a destroyed layer, then closes the cell if the whole block is gone. The two
// decisions are separate: a layer may be destroyed while the block below it still has health, and
// then the clip plays without a lock from here.
void BlockAnimationBuilder::HandleDamage(IBlockModel& block, const BlockDamageInfo& info) {
  // Health left on the damaged layer means it survived the hit, so there is nothing to destroy or
  // to lock.
  if (info.ModuleHealth != 0) return;
  const Vector2Int cell = block.Position();
  // A block held by the goal view skips the plain ON_DESTROY path even if its layer has its own
  // clip, and goes to the overload below that names no clip kind.
  const bool takenByGoal = _goalViewDataController != nullptr && _goalViewDataController->IsViewBlock(block);
  if (!takenByGoal && HasOwnDestroyClip(info.DamagedModule)) {
    // A goal block plays its before-goal clip instead (the goals start it).
    const bool toGoal = _goalDataController != nullptr && _goalDataController->IsBlockToGoal(block, false);
    // When the block is bound for a goal no clip is started here, yet the code still goes on to
    // the lock below.
    if (!toGoal) _blockWaiteDestroyedAnimator.Animate(block, EBlockAnimationType::ON_DESTROY, true, nullptr);
  } else {
    // A rainbow spent in a busy cell belongs to the activation that holds the cell.
    if (info.DamagedModule == EBlockType::RAINBOW && _interactionContext.GetFrameState(cell) != EModelState::Free)
      return;
    _blockWaiteDestroyedAnimator.Animate(block, nullptr);
  }
  // Total health covers the whole block, not just the damaged layer. The check for an existing
  // timed lock keeps a second damage report on the same cell from stacking another one. The early
  // return for a rainbow above skips this step too, leaving the cell to its activation.
  if (block.TotalHealth() == 0 && !_interactionContext.IsLockFrameOnTime(cell))
    _interactionContext.LockFrameOnTime(cell, _blockModelSettingsDatabaseAsset.DestroyTime(), this);
}

}  // namespace board
