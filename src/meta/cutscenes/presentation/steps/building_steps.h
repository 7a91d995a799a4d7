#pragma once
// Steps that change the building slots while a cutscene plays: hide a slot, show one
// (unlocking a design on the way), switch its design, unlock a design at a stage, and
// build a design with its effect. They write building state only; the building
// controller shows what the proxy's current store says. Hiding and switching write the
// cutscene's overlay directly, so outside a quest cutscene they change nothing on screen
// until the next one merges the overlay.

#include <cstdint>
#include <map>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/buildings/building_id.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class IBuildingController;
class IBuildingEffectView;
class IBuildingFactory;
class IProxyBuildingStateStorage;
class ITemporaryBuildingStateStorage;

struct DisableObjectStepData : SimpleStepData<contracts::ECutsceneStepType::DisableObject, DisableObjectStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
};

struct EnableObjectStepData : SimpleStepData<contracts::ECutsceneStepType::EnableObject, EnableObjectStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
  std::int32_t VariantIndex = 0;
  // Above 0: the variant is unlocked at this stage first.
  std::int32_t VariantProgress = 0;
};

struct SetObjectVariantStepData
    : SimpleStepData<contracts::ECutsceneStepType::SetObjectVariant, SetObjectVariantStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
  std::int32_t Variant = 0;
};

struct UnlockBuildingVariantStepData
    : SimpleStepData<contracts::ECutsceneStepType::UnlockBuildingVariant, UnlockBuildingVariantStepData> {
  EBuildingId BuildSlot = EBuildingId::None;
  std::int32_t Variant = 0;
  std::int32_t Progress = 0;
};

struct ForceVariantBuildStepData
    : SimpleStepData<contracts::ECutsceneStepType::ForceVariantBuild, ForceVariantBuildStepData> {
  EBuildingId BuildingId = EBuildingId::None;
  std::int32_t Variant = 0;
};

// Nodes "<Kind>Node"; slots by name or number, variants and stages not below 0.
void AddBuildingStepKinds(CutsceneStepKinds& kinds);

class DisableObjectStepExecutor : public InstantStepExecutor<DisableObjectStepData> {
 public:
  explicit DisableObjectStepExecutor(ITemporaryBuildingStateStorage& temporary) : _temporary(temporary) {}

 private:
  void Apply(DisableObjectStepData& data, CutsceneInfo& cutsceneInfo) override;
  ITemporaryBuildingStateStorage& _temporary;
};

class EnableObjectStepExecutor : public InstantStepExecutor<EnableObjectStepData> {
 public:
  explicit EnableObjectStepExecutor(IProxyBuildingStateStorage& proxy) : _proxy(proxy) {}

 private:
  void Apply(EnableObjectStepData& data, CutsceneInfo& cutsceneInfo) override;
  IProxyBuildingStateStorage& _proxy;
};

class SetObjectVariantStepExecutor : public InstantStepExecutor<SetObjectVariantStepData> {
 public:
  explicit SetObjectVariantStepExecutor(ITemporaryBuildingStateStorage& temporary) : _temporary(temporary) {}

 private:
  void Apply(SetObjectVariantStepData& data, CutsceneInfo& cutsceneInfo) override;
  ITemporaryBuildingStateStorage& _temporary;
};

class UnlockBuildingVariantExecutor : public InstantStepExecutor<UnlockBuildingVariantStepData> {
 public:
  explicit UnlockBuildingVariantExecutor(IProxyBuildingStateStorage& proxy) : _proxy(proxy) {}

 private:
  void Apply(UnlockBuildingVariantStepData& data, CutsceneInfo& cutsceneInfo) override;
  IProxyBuildingStateStorage& _proxy;
};

// The slot hides, its build effect plays in its place, and when the effect ends the
// design is recorded (forced) and shown; the step itself lasts one frame. The slot shows
// again once its new design exists. Effects of one slot replace each other. A skipped
// step records the design at once, without an effect.
class ForceVariantBuildExecutor : public ICutsceneStepExecutor, public engine::IDisposable {
 public:
  ForceVariantBuildExecutor(IProxyBuildingStateStorage& proxy, IBuildingController& buildingController,
                            IBuildingFactory& buildingFactory);
  ~ForceVariantBuildExecutor() override;
  ECutsceneStepType StepType() const override { return ECutsceneStepType::ForceVariantBuild; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}
  void Dispose() override;

  // Whether an effect plays over the slot now.
  bool HasEffect(EBuildingId id) const;

 private:
  struct PlayingEffect {
    IBuildingEffectView* effect = nullptr;
    // The effect's object: an effect destroyed with the scene is not touched again.
    engine::WeakRef<engine::GameObject> object;
    engine::Subscription finish;
  };
  void OnEffect(EBuildingId id, std::int32_t variant, IBuildingEffectView* effect);
  void ApplyEndState(EBuildingId id, std::int32_t variant);
  void DropEffect(EBuildingId id);

  IProxyBuildingStateStorage& _proxy;
  IBuildingController& _buildingController;
  IBuildingFactory& _buildingFactory;
  std::map<EBuildingId, PlayingEffect> _viewWithEffect;
  engine::Subscription _onBuildingCreated;
  engine::LifetimeToken _alive;
};

// The five executors, in the home scene; the build one also as disposable.
void BindBuildingStepExecutors(engine::di::Scope& scope);

}  // namespace meta
