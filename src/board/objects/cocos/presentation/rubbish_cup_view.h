#pragma once
// The rubbish cup's view: fuller the more health it has left (one group of objects per
// health), a "Hit<health left>" clip on each hit that leaves it standing, and a splash of
// litter when the block is destroyed.

#include <cstdint>
#include <string>
#include <vector>

#include "board/presentation/views/layered_block_views.h"
#include "board/presentation/views/poolable_block_view.h"
#include "engine/core/event.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class RubbishCup : public PoolableBlockView {
 public:
  // Group i is the look of health i + 1.
  std::vector<ActorObjectGroup> _spriteToSetActive;
  std::vector<std::string> _groupPaths;  // one object per group, resolved when first shown
  engine::ClipPlayer* _animation = nullptr;
  std::string _animationPath;  // the child whose player holds the hit clips ("" : none)
  // Shown only while a hit clip plays (the clips switch them on).
  std::vector<engine::GameObject*> _damagEffectObjects;
  std::vector<std::string> _damagEffectObjectPaths;

  void Initialize(IBlockModel& model, IBlockModelBehaviour& behaviour, const IBlockAnimationClipProvider& animations,
                  IVisualEffectsFactory& effects) override;
  engine::ClipPlayer* StopAndPlayAnimation(EBlockAnimationType anim, float animationSpeed, bool waitDestroy) override;
  void SetView();
  // The destroy effect while it plays, else none.
  PoolableVisualEffect* DestroyEffect() const { return _effectDestory; }

 private:
  void OnModuleDamaged();
  engine::ClipPlayer* Animation();
  void ForgetDestroyEffect();

  PoolableVisualEffect* _effectDestory = nullptr;
  engine::Subscription _effectDestoryEnd;
  engine::Subscription _damaged;
  bool _baked = false;
  bool _resolved = false;
};

// "RubbishCup": the block view's properties and "groups" (one child path per health),
// "hitAnimation" (the child with the hit clips), "damageEffects" (child paths); it records
// and restores its look with the ActorObjectStateBaker of its object.
void RegisterRubbishCupComponents(engine::TemplateLibrary& templates);

}  // namespace board
