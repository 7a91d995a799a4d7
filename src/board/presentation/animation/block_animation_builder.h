#pragma once
// What makes block views play their clips for the board's everyday events (taps, swaps,
// spawns, landings, matches and blasts beside a block, destroyed layers), the playback
// speed per clip kind, the blast-direction clip kinds, and the timed lock that keeps a
// destroyed block's cell closed while its clip plays.

#include <cstdint>
#include <vector>

#include "app/initialization.h"
#include "board/loop/interaction_context.h"
#include "board/ports/block_animation_builder.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/presentation/animation/block_merge_animators.h"
#include "engine/core/event.h"

namespace board {

class ILevelViewController;
class ICoreAudioController;
class IGoalViewDataController;
class IGoalDataController;
class IBlockInputController;
class IBlockDamageController;
class ISwapMovementController;
struct BlockModelSettingsDatabaseAsset;
struct BlockDamageInfo;

struct ChipAnimationSpeedData {
  EBlockAnimationType _animationType = EBlockAnimationType::ON_SPAWNED;
  // 1 is the clip's own speed.
  float _animationSpeed = 1.0f;
  EBlockAnimationType AnimationType() const { return _animationType; }
  float AnimationSpeed() const { return _animationSpeed; }
};

struct ChipAnimationSpeedDatabaseAsset {
  static constexpr float DefaultSpeed = 1.0f;
  std::vector<ChipAnimationSpeedData> _chipAnimationSpeedDatas;
  // The first entry of the kind; DefaultSpeed without one.
  float GetAnimationSpeed(EBlockAnimationType blockAnimationType) const;
};

struct AnimationChipsDatabaseAsset {
  MergeAnimatorSetting _mergeAnimatorSetting;
  const MergeAnimatorSetting& GetMergeAnimatorSetting() const { return _mergeAnimatorSetting; }
};

class IBlockAnimationDirectionProvider {
 public:
  virtual ~IBlockAnimationDirectionProvider() = default;
  // The clip of a chip destroyed by a blast; `origin` is the block whose firing started it.
  virtual EBlockAnimationType GetDirectionDestroyAnimation(Vector2Int position, Vector2Int explosionDirection,
                                                           const IBlockModel* origin) const = 0;
  // The clip of a block beside a blast that does not hurt it.
  virtual EBlockAnimationType GetDirectionNearDestroyAnimation(Vector2Int position, Vector2Int explosionDirection,
                                                               const IBlockModel* origin) const = 0;
};

// A blast's direction, as a sign vector, to a clip kind. The clip names the side the blast
// pushes the block toward, so x maps against the name.
class BlockAnimationDirectionProvider : public IBlockAnimationDirectionProvider {
 public:
  EBlockAnimationType GetDirectionDestroyAnimation(Vector2Int position, Vector2Int explosionDirection,
                                                   const IBlockModel* origin) const override;
  // A rocket's blast is read the other way round.
  EBlockAnimationType GetDirectionNearDestroyAnimation(Vector2Int position, Vector2Int explosionDirection,
                                                       const IBlockModel* origin) const override;
};

class BlockAnimationBuilder : public IBlockAnimationBuilder,
                              public app::ICommonInitializable,
                              public IContextClient,
                              public engine::IDisposable {
 public:
  // The goal services may be none: then no block counts toward a goal.
  BlockAnimationBuilder(ILevelViewController& levelViewController, ICoreAudioController& audio,
                        IGoalViewDataController* goalViewDataController, IBlockInputController& blockInputController,
                        const ChipAnimationSpeedDatabaseAsset& chipAnimationSpeedDatabaseAsset,
                        IBlockDamageController& blockDamageController,
                        const IBlockAnimationDirectionProvider& blockAnimationDirectionProvider,
                        IBlockWaiteAnimationAnimator& blockWaiteDestroyedAnimator,
                        ISwapMovementController& swapMovementController, IInteractionContext& interactionContext,
                        const BlockModelSettingsDatabaseAsset& blockModelSettingsDatabaseAsset,
                        IGoalDataController* goalDataController);

  void AnimateBlockSpawn(IBlockModel& block, bool gravitationUP) override;
  void AnimateBlockGravityStop(IBlockModel& block) override;
  void Initialize() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Play(const IBlockModel& block, EBlockAnimationType animation, float speed = 1.0f);
  void HandleTouch(IBlockModel* block);
  void HandleSwap(IBlockModel& block, Vector2Int direction, bool isMajor);
  void HandleNearExplosion(IBlockModel& block, Vector2Int explosionDirection,
                           const std::shared_ptr<StartExplosionData>& explosion, bool isCauseWave);
  void HandleDamage(IBlockModel& block, const BlockDamageInfo& info);

  ILevelViewController& _levelViewController;
  ICoreAudioController& _audio;
  IGoalViewDataController* _goalViewDataController;
  IBlockInputController& _blockInputController;
  const ChipAnimationSpeedDatabaseAsset& _chipAnimationSpeedDatabaseAsset;
  IBlockDamageController& _blockDamageController;
  const IBlockAnimationDirectionProvider& _blockAnimationDirectionProvider;
  IBlockWaiteAnimationAnimator& _blockWaiteDestroyedAnimator;
  ISwapMovementController& _swapMovementController;
  IInteractionContext& _interactionContext;
  const BlockModelSettingsDatabaseAsset& _blockModelSettingsDatabaseAsset;
  IGoalDataController* _goalDataController;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
