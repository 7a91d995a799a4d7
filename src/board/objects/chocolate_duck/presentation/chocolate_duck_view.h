#pragma once
// The chocolate duck: one state object per health (a bite more out of it per lost point);
// a hit plays the clip of the health left, which also switches the states, and the last
// one crumbles it (NUT_DESTROY).

#include <cstdint>
#include <string>
#include <vector>

#include "board/presentation/views/layered_block_views.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class PoolableNutView : public BlockViewCompanion {
 public:
  std::vector<engine::GameObject*> _statesActorObject;
  std::vector<std::string> _statePaths;  // resolved when first shown
  engine::ClipPlayer* _animation = nullptr;
  std::string _animationPath;
  // By the health left after a hit; entry 0 is not used.
  std::vector<std::string> _clipsDamage;

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;

 private:
  void SetState(std::int32_t health);
};

// "PoolableNutView" ("states", "animation", "clipsDamage" from health 1 up); it records and restores its
// look with the ActorObjectStateBaker of its object.
void RegisterChocolateDuckViewComponents(engine::TemplateLibrary& templates);

}  // namespace board
