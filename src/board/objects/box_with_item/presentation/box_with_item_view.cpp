/*
 * Keeps the look of the crate in step with its layer's health, both when the view is set up and on
 * each hit. Setup and hits share SetView, which picks the object groups for the current health; a
 * hit also plays a clip on top.
 */
#include "board/objects/box_with_item/presentation/box_with_item_view.h"

#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"

namespace board {

// The argument is the health left after the hit, so one is added back: a hit leaving 2 plays
// "BoxWithItem_3HP", and the last one, leaving 0, plays "BoxWithItem_1HP".
std::string PoolableBoxWithItemView::DamageClipName(std::int32_t health) {
  return "BoxWithItem_" + std::to_string(health + 1) + "HP";
}

void PoolableBoxWithItemView::SetView() {
  SetGroupsByHealth(Owner(), _groupPaths, _spriteToSetActive, _additional, Health());
}

void PoolableBoxWithItemView::OnBlockViewInitialized() {
  // Restoring comes first so that the groups chosen for the current health are set last and stand.
  RestoreBakedLook();
  SetView();
}

void PoolableBoxWithItemView::OnModuleDamaged() {
  // Read once before the view may stop watching its layer, so the clip name rests on the health at
  // this hit.
  const std::int32_t health = Health();
  if (health <= 0) StopWatchingLayer();
  PlayDamageAnim(health);
}

void PoolableBoxWithItemView::PlayDamageAnim(std::int32_t health) {
  // A clip cut short by this hit must not leave the crate moved or shrunk.
  if (engine::GameObject* root = _childRootPath.empty() ? nullptr : Owner().Find(_childRootPath)) {
    root->GetTransform().localPosition = {};
    root->GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  }
  SetView();
  // Without a clip player the hit still shows through the group change above.
  if (engine::ClipPlayer* clip = ClipPlayerAt(_damageAnimation, _damageAnimationPath)) {
    clip->Stop();
    clip->Play(DamageClipName(health));
  }
}

void RegisterBoxWithItemViewComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("PoolableBoxWithItemView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& v = obj.AddComponent<PoolableBoxWithItemView>();
                                // Only paths and flags are stored here; the clip player pointer
                                // and the group objects are left unset.
                                v._damageAnimationPath = p.GetString("damageAnimation");
                                v._groupPaths = engine::SplitNames(p.GetString("groups"));
                                v._additional = p.GetBool("additional");
                                v._childRootPath = p.GetString("childRoot");
                                v._forgetDestructionEffect = p.GetBool("forgetDestructionEffect");
                                return v;
                              });
}

}  // namespace board
