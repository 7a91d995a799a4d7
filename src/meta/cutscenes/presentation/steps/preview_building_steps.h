#pragma once
// Steps that bracket a preview of a building design the player may not own: the preview
// shows a slot with a chosen design and stage in the cutscene's overlay only, and its
// reset takes it away again and puts the saved design back where the saved state shows
// the slot. Unlike the other building steps these two move the proxy themselves.

#include <cstdint>

#include "meta/buildings/building_id.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class IBuildingsStateStorage;
class IProxyBuildingStateStorage;
class ITemporaryBuildingStateStorage;

struct EnablePreviewBuildingStepData
    : SimpleStepData<contracts::ECutsceneStepType::EnablePreviewBuilding, EnablePreviewBuildingStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
  std::int32_t VariantIndex = 0;
  // Above 0: the previewed design is unlocked at this stage in the overlay.
  std::int32_t VariantProgress = 0;
};

struct ResetPreviewBuildingStepData
    : SimpleStepData<contracts::ECutsceneStepType::ResetPreviewBuilding, ResetPreviewBuildingStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
};

// Nodes "EnablePreviewBuildingNode", "ResetPreviewBuildingNode".
void AddPreviewBuildingStepKinds(CutsceneStepKinds& kinds);

class EnablePreviewBuildingStepExecutor : public InstantStepExecutor<EnablePreviewBuildingStepData> {
 public:
  EnablePreviewBuildingStepExecutor(IProxyBuildingStateStorage& proxy, ITemporaryBuildingStateStorage& temporary)
      : _proxy(proxy), _temporary(temporary) {}

 private:
  void Apply(EnablePreviewBuildingStepData& data, CutsceneInfo& cutsceneInfo) override;
  IProxyBuildingStateStorage& _proxy;
  ITemporaryBuildingStateStorage& _temporary;
};

// Points the proxy back at the saved store in every case: a proxy left on the overlay
// after a preview outside a quest cutscene would keep the player's later design choices
// in an overlay that only the next quest cutscene saves.
class ResetPreviewBuildingStepExecutor : public InstantStepExecutor<ResetPreviewBuildingStepData> {
 public:
  ResetPreviewBuildingStepExecutor(ITemporaryBuildingStateStorage& temporary, IProxyBuildingStateStorage& proxy,
                                   IBuildingsStateStorage& saved)
      : _temporary(temporary), _proxy(proxy), _saved(saved) {}

 private:
  void Apply(ResetPreviewBuildingStepData& data, CutsceneInfo& cutsceneInfo) override;
  ITemporaryBuildingStateStorage& _temporary;
  IProxyBuildingStateStorage& _proxy;
  IBuildingsStateStorage& _saved;
};

// The two executors, in the home scene.
void BindPreviewBuildingStepExecutors(engine::di::Scope& scope);

}  // namespace meta
