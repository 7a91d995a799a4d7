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
#include "board/presentation/views/poolable_block_view.h"
#include "engine/core/event.h"

namespace engine {
class ITimeSource;
class ParticleSystem;
class SpriteRenderer;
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

// Flies a freeze to a block: after the start delay the freeze effect travels from its
// start to the block's view, the chip's freeze shows where it lands, and the end is told
// once the last hold has passed. Its flights run on its own frame updates.
class IceBombActivationAnimator : public IIceBombActivationAnimator, public app::IUpdatable {
 public:
  IceBombActivationAnimator(const IceBombDatabaseAsset& database, ILevelViewController& levelView,
                            IVisualEffectsFactory& effects)
      : _database(database), _levelView(levelView), _effects(effects) {}

  void AnimateMovement(engine::Vec3 posStart, IBlockModel& block, std::function<void(IBlockModel&)> onEnd) override;
  void CustomUpdate(float deltaTime) override;
  bool HaveAnimations() const { return !_flights.empty(); }

 private:
  struct Flight {
    std::shared_ptr<IBlockModel> Block;
    std::function<void(IBlockModel&)> OnEnd;
    engine::Vec3 Start;
    PoolableVisualEffect* Effect = nullptr;
    float StartDelay = 0.0f;
    float Duration = 0.0f;  // set when the flight leaves
    float Elapsed = 0.0f;
    bool Flying = false;
    bool Landed = false;
    float LastDelay = 0.0f;
  };
  engine::Vec3 TargetOf(IBlockModel& block) const;
  // True once the flight is over.
  bool Advance(Flight& flight, float deltaTime);

  const IceBombDatabaseAsset& _database;
  ILevelViewController& _levelView;
  IVisualEffectsFactory& _effects;
  std::vector<Flight> _flights;
};

// A bomb's view: its picture and burst in its chip's colour, the moves left as text with
// a short pulse each time it is written, its own effects on activation, destruction and
// touch, and its idle held back until a fade-in has had time to end.
class PoolableIceBombView : public PoolableBlockView {
 public:
  std::string _spriteRendererPath = "ViewRoot";
  // A picture and a colour per chip colour, in the order of EChipType.
  std::vector<std::string> _spriteVariants;
  std::vector<engine::Color> _colorVariants;
  // Switched on, and off, whenever the view is bound.
  std::vector<std::string> _resetEnableStatePaths;
  std::vector<std::string> _resetDisableStatePaths;
  std::string _destroyParticlePath;  // "" : none
  std::string _textPath = "Counter";
  std::string _animTextPath;  // the counter's clip player ("" : none); its default clip pulses
  // The counter's scale recorded at the first binding; (0, 0, 1): not yet.
  engine::Vec3 scaleAnimText{0.0f, 0.0f, 1.0f};
  // Seconds until the idle starts after a fade-in; -1: off.
  float rimeRunIdle = -1.0f;

  void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour, const IBlockAnimationClipProvider& animations,
                  IVisualEffectsFactory& effects) override;
  engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed, bool waitDestroy) override;
  void Update(float deltaTime) override;
  void SetTime(std::int32_t time);
  // The number shown; "" before the first SetTime.
  std::string Text();
  engine::ParticleSystem* DestroyParticle();

 protected:
  // The counter fades with the bomb, so a merge that fades the bomb out takes its number too.
  void OnOpacity(std::uint8_t alpha) override;

 private:
  void ResetState();
  void Resolve();
  void SpawnHere(EVisualEffectType kind);

  bool _resolved = false;
  // The counter's own opacity, from its template: a fade scales it.
  std::uint8_t _textAlpha = 255;
  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::TextRenderer* _textMesh = nullptr;
  engine::ClipPlayer* _animText = nullptr;
  engine::ParticleSystem* _destroyParticle = nullptr;
  std::vector<engine::GameObject*> _resetEnableState;
  std::vector<engine::GameObject*> _resetDisableState;
};

// "PoolableIceBombView": the block view's properties and "sprite" (the picture's child
// path), "variants" and "colors" (a picture and a colour per chip colour), "resetEnable"
// and "resetDisable" (child paths), "destroyParticle", "text" and "animText" (child paths).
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
