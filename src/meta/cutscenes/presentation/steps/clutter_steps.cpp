/*
 * Registers, runs and binds the steps that show, hide and animate clutter objects. Showing and
 * hiding write visibility into whichever store the proxy currently points at, and a preview show
 * first points it at the overlay. The animation step writes the overlay directly and then drives
 * the object's view, so its order matters: visibility is recorded before the view is looked up,
 * and holds even when there is no view.
 */
#include "meta/cutscenes/presentation/steps/clutter_steps.h"

#include "engine/di/container.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/steps/step_kinds.h"

namespace meta {

void AddClutterStepKinds(CutsceneStepKinds& kinds) {
  static const auto& show = *new auto(codec::Record<ShowGarbageStepData>(codec::Rules::Content)
                                          .Field("IsPreview", &ShowGarbageStepData::IsPreview)
                                          .Field("Index", &ShowGarbageStepData::Index, codec::Text{}));
  static const auto& hide = *new auto(codec::Record<HideGarbageStepData>(codec::Rules::Content)
                                          .Field("IsPreview", &HideGarbageStepData::IsPreview)
                                          .Field("Index", &HideGarbageStepData::Index, codec::Text{}));
  static const auto& play = *new auto(codec::Record<PlayGarbageAnimStepData>(codec::Rules::Content)
                                          .Field("Index", &PlayGarbageAnimStepData::Index, codec::Text{})
                                          .Field("Animation", &PlayGarbageAnimStepData::Animation)
                                          .Field("Continue", &PlayGarbageAnimStepData::Continue));
  kinds.Add(step_kinds::Of("ShowGarbageNode", show));
  kinds.Add(step_kinds::Of("HideGarbageNode", hide));
  kinds.Add(step_kinds::Of("PlayGarbageAnimNode", play));
}

void ShowGarbageStepExecutor::Apply(ShowGarbageStepData& data, CutsceneInfo&) {
  // The proxy stays on the overlay until a quest cutscene ends or a preview reset.
  if (data.IsPreview) _proxy.SetCurrentBuildingStorage(_temporary);
  // Current() is read after the possible switch, so a preview writes the overlay. A step without
  // preview writes the store in use, which is still the overlay if an earlier preview left it
  // there.
  _proxy.Current().SetGarbageVisible(data.Index, true);
}

void HideGarbageStepExecutor::Apply(HideGarbageStepData& data, CutsceneInfo&) {
  const bool shownNow = _proxy.Current().GetGarbageVisible(data.Index, true);
  const bool shownWhenSaved = _saved.GetGarbageVisible(data.Index, true);
  // A preview hide is dropped only when both stores show the object. Shown now but hidden in the
  // saved state, as after a preview show, it is hidden again; without IsPreview it is hidden in
  // either case.
  if (data.IsPreview && shownNow && shownWhenSaved) return;
  _proxy.Current().SetGarbageVisible(data.Index, false);
}

void PlayGarbageAnimation::ShowInOverlay(const std::string& id) {
  // Writes only on a change, so an object already visible in the overlay causes no further write.
  if (!_temporary.GetGarbageVisible(id, true)) _temporary.SetGarbageVisible(id, true);
}

engine::Routine PlayGarbageAnimation::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<PlayGarbageAnimStepData*>(&stepData);
  if (!data) co_return;
  ShowInOverlay(data->Index);
  IBuildingGarbageView* view = _views.GetView(data->Index);
  if (!view) co_return;
  view->PlayAnimation(data->Animation, /*quickPlay=*/cutsceneInfo.Skip);
  // With Continue the step ends here, before the view's visibility is checked or forced.
  if (data->Continue) co_return;
  // The overlay need not be the proxy's current store, so the view is made visible directly;
  // otherwise the step could wait on an animation nobody sees.
  if (!view->IsVisible()) view->SetVisible(true, /*quick=*/true);
  co_await engine::WaitWhile([view] { return view->IsPlayingAnimation(); });
}

void PlayGarbageAnimation::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo&) {
  if (auto* data = dynamic_cast<PlayGarbageAnimStepData*>(&stepData)) ShowInOverlay(data->Index);
}

void BindClutterStepExecutors(engine::di::Scope& scope) {
  scope.Bind<ShowGarbageStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<HideGarbageStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<PlayGarbageAnimation>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
