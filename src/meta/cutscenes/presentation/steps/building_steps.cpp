/*
 * Describes the five building steps to the graph reader and carries them out. Hiding a building
 * and setting its variant go to the temporary state storage; the other steps write to the storage
 * the proxy holds as current. The forced build also plays an effect: the slot is hidden meanwhile,
 * the end state is written when the effect finishes, and the effect is taken away when a building
 * of that id is created. _viewWithEffect ties these calls together, with at most one effect per
 * building id.
 */
#include "meta/cutscenes/presentation/steps/building_steps.h"

#include <utility>

#include "engine/di/container.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/presentation/building_controller.h"
#include "meta/buildings/presentation/building_effects.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/steps/step_kinds.h"

namespace meta {

void AddBuildingStepKinds(CutsceneStepKinds& kinds) {
  using step_kinds::BuildingIdKind;
  // The descriptions are never deleted, so the references to them stay valid for the whole run of
  // the program.
  static const auto& disable = *new auto(codec::Record<DisableObjectStepData>(codec::Rules::Content)
                                             .Field("BuildSlot", &DisableObjectStepData::BuildSlot, BuildingIdKind()));
  static const auto& enable = *new auto(codec::Record<EnableObjectStepData>(codec::Rules::Content)
                                            .Field("BuildSlot", &EnableObjectStepData::BuildSlot, BuildingIdKind())
                                            .Field("VariantIndex", &EnableObjectStepData::VariantIndex)
                                            .Field("VariantProgress", &EnableObjectStepData::VariantProgress));
  static const auto& variant = *new auto(codec::Record<SetObjectVariantStepData>(codec::Rules::Content)
                                             .Field("BuildSlot", &SetObjectVariantStepData::BuildSlot, BuildingIdKind())
                                             .Field("Variant", &SetObjectVariantStepData::Variant));
  static const auto& unlock =
      *new auto(codec::Record<UnlockBuildingVariantStepData>(codec::Rules::Content)
                    .Field("BuildSlot", &UnlockBuildingVariantStepData::BuildSlot, BuildingIdKind())
                    .Field("Variant", &UnlockBuildingVariantStepData::Variant)
                    .Field("Progress", &UnlockBuildingVariantStepData::Progress));
  // This record names its building "BuildingId", where the other four use "BuildSlot".
  static const auto& build =
      *new auto(codec::Record<ForceVariantBuildStepData>(codec::Rules::Content)
                    .Field("BuildingId", &ForceVariantBuildStepData::BuildingId, BuildingIdKind())
                    .Field("Variant", &ForceVariantBuildStepData::Variant));
  kinds.Add(step_kinds::Of("DisableObjectNode", disable));
  kinds.Add(step_kinds::Of("EnableObjectNode", enable));
  kinds.Add(step_kinds::Of("SetObjectVariantNode", variant));
  kinds.Add(step_kinds::Of("UnlockBuildingVariantNode", unlock));
  kinds.Add(step_kinds::Of("ForceVariantBuildNode", build));
}

void DisableObjectStepExecutor::Apply(DisableObjectStepData& data, CutsceneInfo&) {
  _temporary.SetBuildingVisible(data.BuildSlot, false);
}

void EnableObjectStepExecutor::Apply(EnableObjectStepData& data, CutsceneInfo&) {
  // Unlocking is optional here. With VariantIndex 2 and VariantProgress 1, variant 2 is unlocked
  // and then the building is shown; with VariantProgress 0 the index is not used and the building
  // is only shown.
  if (data.VariantProgress > 0)
    _proxy.Current().UnlockBuildingVariant(data.BuildSlot, data.VariantIndex, data.VariantProgress);
  _proxy.Current().SetBuildingVisible(data.BuildSlot, true);
}

void SetObjectVariantStepExecutor::Apply(SetObjectVariantStepData& data, CutsceneInfo&) {
  // Not forced, and in the temporary storage; ApplyEndState, by contrast, forces the variant in
  // the current one.
  _temporary.SetBuildingVariant(data.BuildSlot, data.Variant, /*isForce=*/false, /*isManual=*/false);
}

void UnlockBuildingVariantExecutor::Apply(UnlockBuildingVariantStepData& data, CutsceneInfo&) {
  _proxy.Current().UnlockBuildingVariant(data.BuildSlot, data.Variant, data.Progress);
}

ForceVariantBuildExecutor::ForceVariantBuildExecutor(IProxyBuildingStateStorage& proxy,
                                                     IBuildingController& buildingController,
                                                     IBuildingFactory& buildingFactory)
    : _proxy(proxy), _buildingController(buildingController), _buildingFactory(buildingFactory) {
  // Only a building whose id has an effect is handled. The effect is dropped before the new view
  // is shown, so the two do not stand in the slot together.
  _onBuildingCreated = _buildingController.OnBuildingCreated.Subscribe([this](BuildingView& view) {
    const EBuildingId id = view.BuildingType();
    if (_viewWithEffect.count(id) == 0) return;
    DropEffect(id);
    view.SetVisible(true);
  });
}

ForceVariantBuildExecutor::~ForceVariantBuildExecutor() { Dispose(); }

// Ends _alive first, so a factory answer or a finish event that still arrives finds its watch
// ended and does nothing. The destructor calls this as well, so it has to bear a second call.
void ForceVariantBuildExecutor::Dispose() {
  _alive.End();
  _onBuildingCreated.Reset();
  _viewWithEffect.clear();
}

bool ForceVariantBuildExecutor::HasEffect(EBuildingId id) const { return _viewWithEffect.count(id) > 0; }

// Does nothing for an id without an effect. The entry leaves the map before the effect is
// disposed, so whatever that sets off no longer finds it. The finish subscription is reset first,
// so disposing cannot write the end state. The weak object is tested because the effect may
// already be gone, and its raw pointer must not be used then.
void ForceVariantBuildExecutor::DropEffect(EBuildingId id) {
  auto it = _viewWithEffect.find(id);
  if (it == _viewWithEffect.end()) return;
  PlayingEffect playing = std::move(it->second);
  _viewWithEffect.erase(it);
  playing.finish.Reset();
  if (playing.object.Get()) playing.effect->Dispose();
}

// Writes the state only. A caller that needs the view shown at once calls SetVisible on it as
// well.
void ForceVariantBuildExecutor::ApplyEndState(EBuildingId id, std::int32_t variant) {
  _proxy.Current().SetBuildingVariant(id, variant, /*isForce=*/true, /*isManual=*/false);
  _proxy.Current().SaveBuildingVisible(id, true);
}

// Takes the factory's answer. Null means there is no effect to wait for, so the end state is
// written at once; otherwise it is left to OnFinish.
void ForceVariantBuildExecutor::OnEffect(EBuildingId id, std::int32_t variant, IBuildingEffectView* effect) {
  if (!effect) {
    ApplyEndState(id, variant);
    // The record now shows the slot; without an effect over it nothing else would bring
    // back a slot that was hidden before.
    if (!HasEffect(id))
      if (BuildingView* view = _buildingController.FindView(id)) view->SetVisible(true);
    return;
  }
  // Drops an earlier effect without writing its end state: if variant 1 is still playing when the
  // effect for variant 2 arrives, only the finish of variant 2 counts.
  DropEffect(id);
  BuildingView* view = _buildingController.FindView(id);
  engine::GameObject& effectObject = effect->EffectObject();
  if (view) {
    // Beside the slot, where the slot's own effect template places itself (as a first
    // build's effect is placed).
    effectObject.SetParent(view->Owner().Parent(), false);
    view->SetVisible(false);
  }
  PlayingEffect playing;
  playing.effect = effect;
  playing.object = effectObject.Weak();
  // Finishing writes the state but leaves the entry in the map, so the created-building handler
  // can still find the effect and replace it with the new view.
  playing.finish = effect->OnFinish.Subscribe([this, id, variant, alive = _alive.Watch()] {
    if (alive) ApplyEndState(id, variant);
  });
  _viewWithEffect[id] = std::move(playing);
}

engine::Routine ForceVariantBuildExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<ForceVariantBuildStepData*>(&stepData);
  if (!data) co_return;
  const EBuildingId id = data->BuildingId;
  const std::int32_t variant = data->Variant;
  // Without a view there is no slot to rebuild, and the step only takes its frame. With one, the
  // step still does not wait for the effect; the callback holds copies of the id and variant, so
  // it can come after the record has gone.
  if (_buildingController.FindView(id)) {
    const std::int32_t progress = _proxy.Current().GetBuildingVariantProgress(id, variant);
    _buildingFactory.CreateBuildingEffect(id, variant, progress,
                                          [this, id, variant, alive = _alive.Watch()](IBuildingEffectView* effect) {
                                            if (alive) OnEffect(id, variant, effect);
                                          });
  }
  co_await engine::NextFrame{};
}

void ForceVariantBuildExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<ForceVariantBuildStepData*>(&stepData);
  if (!data) return;
  BuildingView* view = _buildingController.FindView(data->BuildingId);
  if (!view) return;
  // An effect left from an earlier step is dropped first, or its finish could later overwrite the
  // variant set here. OnEffect may also have hidden the view, so it is shown again at the end.
  DropEffect(data->BuildingId);
  ApplyEndState(data->BuildingId, data->Variant);
  view->SetVisible(true);
}

void BindBuildingStepExecutors(engine::di::Scope& scope) {
  scope.Bind<DisableObjectStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<EnableObjectStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<SetObjectVariantStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<UnlockBuildingVariantExecutor>().As<ICutsceneStepExecutor>();
  // Also bound as IDisposable, because it holds a subscription and playing effects that have to be
  // released.
  scope.Bind<ForceVariantBuildExecutor>().As<ICutsceneStepExecutor, engine::IDisposable>();
}

}  // namespace meta
