#pragma once
// What shows an ice bomb: the explosion's effect, which calls the freeze back once its
// start delay has passed, and the counter views that keep the number shown on every bomb
// current.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/main_loop.h"
#include "board/objects/ice_bomb/ice_bomb_explosion.h"
#include "board/ports/block_animator.h"
#include "board/presentation/views/layered_block_views.h"
#include "engine/core/event.h"

namespace engine {
class ITimeSource;
class TextRenderer;
}  // namespace engine

namespace board {

class IBlockView;
class ILevelViewController;
class PoolableVisualEffect;

class IceBombExplosionAnimator : public IIceBombAnimator,
                                 public app::IOrderUpdatable,
                                 public app::IUpdatable,
                                 public IBlockAnimator,
                                 public engine::IDisposable {
 public:
  IceBombExplosionAnimator(const IceBombDatabaseAsset& database, ILevelViewController& levelView,
                           IVisualEffectsFactory& effects, const engine::ITimeSource& clock)
      : _database(database), _levelView(levelView), _effects(effects), _clock(clock) {}

  // Declared for the animator family; the explosion never raises it.
  engine::Event<IBlockModel&> OnAnimationFinish;

  // Nothing for a bomb whose explosion runs already.
  void AnimateExplosion(IBlockModel& blockIceBomb, std::function<void()> actionFreez) override;
  std::int32_t Order() const override { return 4; }
  // Completes the explosions whose delay has run out.
  void CustomFixedUpdate(float deltaTime) override;
  void CustomUpdate(float deltaTime) override;
  bool HaveAnimations() const override { return !_animations.empty(); }
  bool IsAnimating(const IBlockModel& block) const override { return _hashBlockAnimation.count(&block) != 0; }
  // Drops every pending freeze without running it.
  void StopAllAnimations() override;
  void Dispose() override { OnAnimationFinish.Clear(); }

 private:
  struct BlockAnimation {
    std::function<void()> Action;
    std::shared_ptr<IBlockModel> Block;
    PoolableVisualEffect* Effect = nullptr;
    float StartDelay = 0.0f;
    float LastTime = 0.0f;
  };
  void UpdateAnimation(BlockAnimation& animation);

  const IceBombDatabaseAsset& _database;
  ILevelViewController& _levelView;
  IVisualEffectsFactory& _effects;
  const engine::ITimeSource& _clock;
  std::vector<BlockAnimation> _animations;
  std::unordered_set<const IBlockModel*> _hashBlockAnimation;
};

// The counter on a bomb's view: the number of moves left as text, and a short pulse each
// time it is written.
class PoolableIceBombView : public BlockViewCompanion {
 public:
  std::string _textPath = "Counter";
  std::string _counterClip;  // "" : no pulse
  engine::ClipPlayer* _counterAnimation = nullptr;
  std::string _counterAnimationPath;  // "" : the view's own object
  // A picture per chip colour, in the order of EChipType.
  std::vector<std::string> _colorSprites;

  void SetTime(std::int32_t time);
  // The number shown; "" before the first SetTime.
  std::string Text();

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override {}

 private:
  engine::TextRenderer* Counter();
  engine::TextRenderer* _text = nullptr;
  bool _textResolved = false;
};

// "PoolableIceBombView" ("text": the counter's child path, "counterAnimation": the child
// with the clip player, "counterClip": the pulse, "sprite": the picture's child path,
// "variants": a picture per chip colour).
void RegisterIceBombComponents(engine::TemplateLibrary& templates);

class IceBombViewController : public engine::IDisposable {
 public:
  IceBombViewController(ILevelViewController& levelView, ILevelModel& level, IIceBombLevelDataModel& iceBombs);

  void Dispose() override { _subscriptions.Clear(); }
  // The counter view shown for a block; none when the block has none.
  PoolableIceBombView* ViewOf(const IBlockModel& block) const;

 private:
  void OnBlockViewAdd(IBlockModel& block, IBlockView& view);

  IIceBombLevelDataModel& _iceBombs;
  std::unordered_map<const IBlockModel*, PoolableIceBombView*> _views;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
