#include "meta/buildings/presentation/building_effects.h"

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace meta {

const std::vector<contracts::IFetchableSpriteMaskLoaderView*>& IBuildingEffectView::FetchableSpriteMaskLoaderViews() {
  if (!_fetchableSpriteMaskLoaderViews) {
    _fetchableSpriteMaskLoaderViews.emplace();
    EffectObject().GetComponentsInChildren(*_fetchableSpriteMaskLoaderViews);
  }
  return *_fetchableSpriteMaskLoaderViews;
}

void BuildingEffectView::Update(float) {
  if (_reportedEnd) return;
  const engine::ClipPlayer* animation = Owner().GetComponent<engine::ClipPlayer>();
  if (!animation) engine::Log::Error("BuildingEffectView: Animation on object '" + Owner().Name() + "' is missing.");
  if (!animation || !animation->IsPlaying()) FinishAnimation();
}

void BuildingEffectView::FinishAnimation() {
  _reportedEnd = true;
  OnFinish.Raise();
}

void BuildingEffectView::Dispose() {
  if (_disposed) return;
  _disposed = true;
  IBuildingEffectView::OnDestroy.Raise();
  IBuildingEffectView::OnDestroy.Clear();
  Owner().Destroy();
}

void RegisterBuildingEffectComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BuildingEffectView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<BuildingEffectView>();
                              });
}

}  // namespace meta
