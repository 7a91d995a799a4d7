/*
 * Registers the two preview nodes with their content fields and carries out their steps by moving
 * the building proxy between two stores. The enable step turns the proxy to the temporary store
 * and writes the design through it; the reset step clears the slot there, turns the proxy back and
 * shows the saved design again.
 */
#include "meta/cutscenes/presentation/steps/preview_building_steps.h"

#include "engine/di/container.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/cutscenes/steps/step_kinds.h"

namespace meta {

void AddPreviewBuildingStepKinds(CutsceneStepKinds& kinds) {
  using step_kinds::BuildingIdKind;
  // Built on the first call and never destroyed, so references to the record stay valid until the
  // process ends.
  static const auto& enable =
      *new auto(codec::Record<EnablePreviewBuildingStepData>(codec::Rules::Content)
                    .Field("BuildSlot", &EnablePreviewBuildingStepData::BuildSlot, BuildingIdKind())
                    .Field("VariantIndex", &EnablePreviewBuildingStepData::VariantIndex)
                    .Field("VariantProgress", &EnablePreviewBuildingStepData::VariantProgress));
  static const auto& reset =
      *new auto(codec::Record<ResetPreviewBuildingStepData>(codec::Rules::Content)
                    .Field("BuildSlot", &ResetPreviewBuildingStepData::BuildSlot, BuildingIdKind()));
  kinds.Add(step_kinds::Of("EnablePreviewBuildingNode", enable));
  kinds.Add(step_kinds::Of("ResetPreviewBuildingNode", reset));
}

void EnablePreviewBuildingStepExecutor::Apply(EnablePreviewBuildingStepData& data, CutsceneInfo&) {
  // Has to come first: the Current() calls below then write to the temporary store and not to the
  // saved one.
  _proxy.SetCurrentBuildingStorage(_temporary);
  // With VariantIndex 2 and VariantProgress 0 nothing is unlocked, yet the slot is still shown and
  // design 2 chosen.
  if (data.VariantProgress > 0)
    _proxy.Current().UnlockBuildingVariant(data.BuildSlot, data.VariantIndex, data.VariantProgress);
  _proxy.Current().SetBuildingVisible(data.BuildSlot, true);
  _proxy.Current().SetBuildingVariant(data.BuildSlot, data.VariantIndex, /*isForce=*/false, /*isManual=*/true);
}

void ResetPreviewBuildingStepExecutor::Apply(ResetPreviewBuildingStepData& data, CutsceneInfo&) {
  const EBuildingId slot = data.BuildSlot;
  // Asked of the saved store itself, because the proxy may still point at the temporary one, where
  // the preview made the slot visible.
  const bool shownWhenSaved = _saved.IsBuildingVisibleInMeta(slot);
  _temporary.SetBuildingVisible(slot, false);
  _temporary.ResetBuilding(slot);
  _proxy.SetCurrentBuildingStorage(_saved);
  if (!shownWhenSaved) return;
  _proxy.Current().SetBuildingVariant(slot, _proxy.Current().GetBuildingVariant(slot), /*isForce=*/false,
                                      /*isManual=*/false);
  _proxy.Current().SetBuildingVisible(slot, true);
}

void BindPreviewBuildingStepExecutors(engine::di::Scope& scope) {
  scope.Bind<EnablePreviewBuildingStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<ResetPreviewBuildingStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
