#pragma once
// The clips every block view falls back to, by animation kind, and the registry that
// answers for all of the level scene's animators at once.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/level_loading.h"
#include "board/ports/block_animation_type.h"
#include "board/ports/block_animator.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace engine {
struct AnimationClip;
class AnimationLibrary;
}  // namespace engine

namespace board {

struct BlockAnimationClipData {
  EBlockAnimationType _animationType = EBlockAnimationType::ON_SPAWNED;
  std::shared_ptr<const engine::AnimationClip> _animationClip;

  EBlockAnimationType AnimationType() const { return _animationType; }
  const std::shared_ptr<const engine::AnimationClip>& AnimationClip() const { return _animationClip; }
};

struct BlockAnimationClipDatabaseAsset {
  std::vector<BlockAnimationClipData> _animations;
  const std::vector<BlockAnimationClipData>& Animations() const { return _animations; }
};

class IBlockAnimationClipProvider {
 public:
  virtual ~IBlockAnimationClipProvider() = default;
  virtual const std::map<EBlockAnimationType, BlockAnimationClipData>& Clips() const = 0;
  // None when the shared list lacks the kind.
  virtual const BlockAnimationClipData* GetClip(EBlockAnimationType type) const = 0;
};

// Built once; a kind listed twice keeps the later clip.
class BlockAnimationClipProvider : public IBlockAnimationClipProvider {
 public:
  explicit BlockAnimationClipProvider(const BlockAnimationClipDatabaseAsset& database);
  const std::map<EBlockAnimationType, BlockAnimationClipData>& Clips() const override { return _clips; }
  const BlockAnimationClipData* GetClip(EBlockAnimationType type) const override;

 private:
  std::map<EBlockAnimationType, BlockAnimationClipData> _clips;
};

class BlockAnimatorMediator : public IBlockAnimatorMediator, public ILevelLoadingStart, public engine::IDisposable {
 public:
  explicit BlockAnimatorMediator(std::vector<IBlockAnimator*> animators) : _animators(std::move(animators)) {}
  bool HaveAnimations() const override;
  bool IsAnimating(const IBlockModel& block) const override;
  void StopAllAnimations() override;
  void OnLevelLoadingStart() override { StopAllAnimations(); }
  void Dispose() override { StopAllAnimations(); }

 private:
  std::vector<IBlockAnimator*> _animators;
};

// "ON_SPAWNED" ... "ON_CHIPSHAKE", or none.
std::optional<EBlockAnimationType> ParseBlockAnimationType(std::string_view name);

// The shared clip list: {"clips": "<clip file of the animations folder>", "_animations":
// [{"_animationType": "ON_SPAWNED", "_animationClip": "<clip name>"}, ...]} under the key
// "BlockAnimationClipDatabaseAsset".
engine::Result<BlockAnimationClipDatabaseAsset> ParseBlockAnimationClipDatabase(const std::string& text,
                                                                                const std::string& source,
                                                                                engine::AnimationLibrary& clips);
// The shared clip list of a content folder: board/views.json over its animations folder.
engine::Result<BlockAnimationClipDatabaseAsset> LoadBlockAnimationClipDatabase(const std::string& contentDir);

}  // namespace board
