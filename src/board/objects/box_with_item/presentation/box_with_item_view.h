#pragma once
// The box over an item: one group of objects per health (the crate with fewer planks
// left), a "BoxWithItem_<health>HP" clip for each hit, named by the health the hit took
// away, and the look its clips change restored each time the view comes out of its pool.

#include <cstdint>
#include <string>
#include <vector>

#include "board/presentation/views/layered_block_views.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

class PoolableBoxWithItemView : public BlockViewCompanion {
 public:
  engine::ClipPlayer* _damageAnimation = nullptr;
  std::string _damageAnimationPath;
  std::vector<ActorObjectGroup> _spriteToSetActive;
  std::vector<std::string> _groupPaths;  // one object per group, resolved when first shown
  bool _additional = false;
  std::string _childRootPath;
  bool _forgetDestructionEffect = false;

  // The name of the clip a hit that leaves `health` plays.
  static std::string DamageClipName(std::int32_t health);

 protected:
  void OnBlockViewInitialized() override;
  void OnModuleDamaged() override;

 private:
  void SetView();
  void PlayDamageAnim(std::int32_t health);
};

// "PoolableBoxWithItemView" ("damageAnimation", "groups", "additional", "childRoot",
// "forgetDestructionEffect"); it records and restores its look with the
// ActorObjectStateBaker of its object.
void RegisterBoxWithItemViewComponents(engine::TemplateLibrary& templates);

}  // namespace board
