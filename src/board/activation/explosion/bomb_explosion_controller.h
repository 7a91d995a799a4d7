#pragma once
// The executor of rocket and bomb explosions (alone or as a pair): after its start delay an
// explosion walks its shape one wave per iteration delay and deals each wave through the
// damage door. A wave's cells stay locked until the next wave with cells, so the move engine
// leaves them alone meanwhile; the board counts as busy while any explosion runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/block_activation.h"
#include "board/activation/explosion/explosion_pattern.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_loading.h"
#include "board/ports/block_animator.h"
#include "board/ports/board_announcements.h"
namespace board {

enum class StateAnimData : std::int32_t {
  Start = 0,
  Foreach = 1,
  Finish = 2,
};

class BombExplosionController : public IBombExplosionController,
                                public app::IOrderUpdatable,
                                public ILevelLoadingStart,
                                public IBlockAnimator,
                                public IStateContextMechanic,
                                public IContextClient,
                                public engine::IDisposable {
 public:
  static constexpr std::int32_t kOrder = 4;

  BombExplosionController(IBlockDamageController& damage, BoardAnnouncements& announcements,
                          const IBlockExplosionPatternProvider& patterns, IInteractionContext& context,
                          const BlockModelSettingsDatabaseAsset& settings)
      : _damage(damage),
        _announcements(announcements),
        _patterns(patterns),
        _context(context),
        _settings(settings) {}

  void ActivateBombExplosion(IBlockModel& bomb, IBlockModel* bombB, const ExplosionData& data,
                             std::function<void()> action) override;

  std::int32_t Order() const override { return kOrder; }
  void CustomFixedUpdate(float deltaTime) override;
  void OnLevelLoadingStart() override { StopAllAnimations(); }

  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel&) const override { return false; }
  // Drops every explosion without its end, its callback or freeing its cells.
  void StopAllAnimations() override;
  bool IsWorkContext() const override { return !_animations.empty(); }
  void Dispose() override {}

 private:
  struct AnimData {
    std::function<void()> Action;
    StateAnimData State = StateAnimData::Start;
    std::shared_ptr<IBlockModel> Bomb;
    std::shared_ptr<IBlockModel> BombB;
    const ExplosionData* Data = nullptr;
    float Time = 0.0f;
    std::vector<Vector2Int> UnlockList;
    std::shared_ptr<StartExplosionData> Explosion;
    // Cells are read from the block at the start: it is destroyed by then.
    Vector2Int Center;
    std::optional<ExplosionWaves> Enumerator;
  };

  void Advance(AnimData& anim, float deltaTime);
  // Frees the cells of the last wave, leaving a timed lock to its timer.
  void Unlock(AnimData& anim);

  IBlockDamageController& _damage;
  BoardAnnouncements& _announcements;
  const IBlockExplosionPatternProvider& _patterns;
  IInteractionContext& _context;
  const BlockModelSettingsDatabaseAsset& _settings;
  // Pointers stay valid while an explosion started by a wave is appended.
  std::vector<std::unique_ptr<AnimData>> _animations;
  // Explosions dropped while a pass may still be walking them; freed at the next pass.
  std::vector<std::unique_ptr<AnimData>> _dropped;
  std::uint32_t _generation = 0;
};

}  // namespace board
