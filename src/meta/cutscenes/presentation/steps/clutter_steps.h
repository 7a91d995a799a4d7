#pragma once
// Steps on the clutter objects of the home scene (garbage in every name): show one, hide
// one, play one of its animations. Showing and hiding write the proxy's current store,
// which the building controller follows; a preview shows an object in the cutscene's
// overlay only, and a preview's hide keeps an object the saved state shows.

#include <string>

#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class IBuildingGarbageViewStorage;
class IBuildingsStateStorage;
class IProxyBuildingStateStorage;
class ITemporaryBuildingStateStorage;

struct ShowGarbageStepData : SimpleStepData<contracts::ECutsceneStepType::ShowGarbage, ShowGarbageStepData> {
  bool IsPreview = false;
  // The clutter object's id.
  std::string Index;
};

struct HideGarbageStepData : SimpleStepData<contracts::ECutsceneStepType::HideGarbage, HideGarbageStepData> {
  bool IsPreview = false;
  std::string Index;
};

struct PlayGarbageAnimStepData
    : SimpleStepData<contracts::ECutsceneStepType::PlayGarbageAnim, PlayGarbageAnimStepData> {
  std::string Index;
  // The name of the animation on the clutter object's view.
  std::string Animation;
  // The step ends at once; the animation plays on by itself.
  bool Continue = false;
};

// Nodes "ShowGarbageNode", "HideGarbageNode", "PlayGarbageAnimNode"; the id is required.
void AddClutterStepKinds(CutsceneStepKinds& kinds);

class ShowGarbageStepExecutor : public InstantStepExecutor<ShowGarbageStepData> {
 public:
  ShowGarbageStepExecutor(ITemporaryBuildingStateStorage& temporary, IProxyBuildingStateStorage& proxy)
      : _temporary(temporary), _proxy(proxy) {}

 private:
  void Apply(ShowGarbageStepData& data, CutsceneInfo& cutsceneInfo) override;
  ITemporaryBuildingStateStorage& _temporary;
  IProxyBuildingStateStorage& _proxy;
};

class HideGarbageStepExecutor : public InstantStepExecutor<HideGarbageStepData> {
 public:
  HideGarbageStepExecutor(IProxyBuildingStateStorage& proxy, IBuildingsStateStorage& saved)
      : _proxy(proxy), _saved(saved) {}

 private:
  void Apply(HideGarbageStepData& data, CutsceneInfo& cutsceneInfo) override;
  IProxyBuildingStateStorage& _proxy;
  IBuildingsStateStorage& _saved;
};

// Lasts as long as the animation unless told to go on; a skipped step only shows the
// object in the overlay.
class PlayGarbageAnimation : public ICutsceneStepExecutor {
 public:
  PlayGarbageAnimation(IBuildingGarbageViewStorage& views, ITemporaryBuildingStateStorage& temporary)
      : _views(views), _temporary(temporary) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::PlayGarbageAnim; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  void ShowInOverlay(const std::string& id);
  IBuildingGarbageViewStorage& _views;
  ITemporaryBuildingStateStorage& _temporary;
};

// The three executors, in the home scene.
void BindClutterStepExecutors(engine::di::Scope& scope);

}  // namespace meta
