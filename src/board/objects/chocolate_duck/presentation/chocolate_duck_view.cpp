/*
 * Shows a duck's health by switching one state object on and the others off, and answers hits with
 * a clip or, at no health, the destroy effect. Registration only stores child paths and clip
 * names; the paths become objects on the first SetState call.
 */
#include "board/objects/chocolate_duck/presentation/chocolate_duck_view.h"

#include <algorithm>

#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"

namespace board {

void PoolableNutView::SetState(std::int32_t health) {
  // Clearing the paths makes this run once. A child that is not found keeps its slot as null, so
  // the later indices still match their health.
  if (!_statePaths.empty()) {
    for (const auto& path : _statePaths) _statesActorObject.push_back(Owner().Find(path));
    _statePaths.clear();
  }
  if (health < 1 || _statesActorObject.empty()) return;
  const auto last = static_cast<std::int32_t>(_statesActorObject.size()) - 1;
  // With three states, health 1 shows index 0 and health 5 is clamped from 4 to index 2, the
  // fullest look.
  const auto shown = static_cast<std::size_t>(std::clamp(health - 1, 0, last));
  for (std::size_t i = 0; i < _statesActorObject.size(); ++i)
    if (auto* obj = _statesActorObject[i]) obj->SetActive(i == shown);
}

void PoolableNutView::OnBlockViewInitialized() {
  // The restore comes first, or it could undo the state chosen for this block's health.
  RestoreBakedLook();
  SetState(Health());
}

void PoolableNutView::OnModuleDamaged() {
  const std::int32_t health = Health();
  if (health <= 0) {
    Spawn(EVisualEffectType::NUT_DESTROY);
    return;
  }
  // The states are the clip's to switch. A health past the last clip plays nothing.
  engine::ClipPlayer* clip = ClipPlayerAt(_animation, _animationPath);
  // Health is at least 1 here, so the cast cannot wrap and entry 0 is never played.
  const auto index = static_cast<std::size_t>(health);
  if (clip && index < _clipsDamage.size()) clip->Play(_clipsDamage[index]);
}

void RegisterChocolateDuckViewComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("PoolableNutView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& v = obj.AddComponent<PoolableNutView>();
                                v._statePaths = engine::SplitNames(p.GetString("states"));
                                v._animationPath = p.GetString("animation");
                                // Listed from health 1 up; entry 0 stays unused.
                                v._clipsDamage = {std::string()};
                                for (auto& name : engine::SplitNames(p.GetString("clipsDamage")))
                                  v._clipsDamage.push_back(std::move(name));
                                return v;
                              });
}

}  // namespace board
