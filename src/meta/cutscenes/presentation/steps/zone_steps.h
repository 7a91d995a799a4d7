#pragma once
// Steps on the surroundings of the story: lock or unlock a quest-locked zone with its
// one-second fade, and show or hide the diner's guests with their ambient behaviour.
// Neither is saved: the next start of the home scene sets the zones from quest progress
// and seats the guests afresh.

#include <string>

#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class IGuestBehaviourController;
class IMaskedZoneController;

struct SwitchZoneStateStepData
    : SimpleStepData<contracts::ECutsceneStepType::SwitchZoneState, SwitchZoneStateStepData> {
  std::string ZoneId;
  // true unlocks the zone, false locks it.
  bool Enable = false;
};

struct ShowGuestBehaviourData
    : SimpleStepData<contracts::ECutsceneStepType::ShowGuestBehaviour, ShowGuestBehaviourData> {
  bool Show = false;
};

// Nodes "SwitchZoneStateNode" (the zone id is required), "ShowGuestBehaviourNode".
void AddZoneStepKinds(CutsceneStepKinds& kinds);

// Lasts until the zone's fade has ended, at once for a zone the scene has no view of; a
// skipped step starts the fade and does not wait for it.
class SwitchZoneStateExecutor : public ICutsceneStepExecutor {
 public:
  explicit SwitchZoneStateExecutor(IMaskedZoneController& zones) : _zones(zones) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::SwitchZoneState; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  IMaskedZoneController& _zones;
};

class ShowGuestBehaviourStepExecutor : public InstantStepExecutor<ShowGuestBehaviourData> {
 public:
  explicit ShowGuestBehaviourStepExecutor(IGuestBehaviourController& guests) : _guests(guests) {}

 private:
  void Apply(ShowGuestBehaviourData& data, CutsceneInfo& cutsceneInfo) override;
  IGuestBehaviourController& _guests;
};

// The two executors, in the home scene.
void BindZoneStepExecutors(engine::di::Scope& scope);

}  // namespace meta
