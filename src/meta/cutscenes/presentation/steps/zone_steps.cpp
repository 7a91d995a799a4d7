/*
 * Reads two kinds of cutscene step from their node data and carries them out. AddZoneStepKinds
 * registers the record readers, and BindZoneStepExecutors binds the matching executors in the
 * scene as ICutsceneStepExecutor. The zone step waits for a callback from the zones' controller,
 * while the guest step is done as soon as its flag is passed on.
 */
#include "meta/cutscenes/presentation/steps/zone_steps.h"

#include <memory>

#include "engine/di/container.h"
#include "meta/cutscenes/steps/step_kinds.h"
#include "meta/guests/presentation/guests.h"
#include "meta/interaction/presentation/masked_zones.h"

namespace meta {

void AddZoneStepKinds(CutsceneStepKinds& kinds) {
  // Allocated once and never freed: the reader that Of builds keeps only a reference to this codec
  // and may run at any later time.
  static const auto& zone = *new auto(codec::Record<SwitchZoneStateStepData>(codec::Rules::Content)
                                          .Field("ZoneId", &SwitchZoneStateStepData::ZoneId, codec::Text{})
                                          .Field("Enable", &SwitchZoneStateStepData::Enable));
  static const auto& guests = *new auto(
      codec::Record<ShowGuestBehaviourData>(codec::Rules::Content).Field("Show", &ShowGuestBehaviourData::Show));
  kinds.Add(step_kinds::Of("SwitchZoneStateNode", zone));
  kinds.Add(step_kinds::Of("ShowGuestBehaviourNode", guests));
}

engine::Routine SwitchZoneStateExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* data = dynamic_cast<SwitchZoneStateStepData*>(&stepData);
  if (!data) co_return;
  // This run's own flag: the fade may end after the step was broken off.
  auto switching = std::make_shared<bool>(true);
  _zones.SwitchState(data->ZoneId, data->Enable, [switching] { *switching = false; });
  // The waiting lambda may hold a bare pointer because switching stays in this routine's frame for
  // the whole wait.
  const bool* flag = switching.get();
  co_await engine::WaitWhile([flag] { return *flag; });
}

void SwitchZoneStateExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo&) {
  if (auto* data = dynamic_cast<SwitchZoneStateStepData*>(&stepData))
    _zones.SwitchState(data->ZoneId, data->Enable, [] {});
}

void ShowGuestBehaviourStepExecutor::Apply(ShowGuestBehaviourData& data, CutsceneInfo&) {
  _guests.SetEnable(data.Show);
}

void BindZoneStepExecutors(engine::di::Scope& scope) {
  scope.Bind<SwitchZoneStateExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<ShowGuestBehaviourStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
