/*
 * Reads and runs the steps that give a character a job or a prop. Job steps go straight to the job
 * controller, while both prop steps build the same request and hand it to the character through
 * step_characters::Obtain. The two prop kinds share one codec and differ in the request's Save
 * flag and in how they treat a skipped run.
 */
#include "meta/cutscenes/presentation/steps/job_steps.h"

#include <memory>

#include "engine/di/container.h"
#include "meta/characters/character_jobs.h"
#include "meta/cutscenes/steps/step_characters.h"
#include "meta/cutscenes/steps/step_kinds.h"

namespace meta {

namespace {

using contracts::ICharacter;

// The fields are inherited, so &T::CharacterId by itself has the type of a pointer to a member of
// the base class that declares it. The return type converts it to a pointer to a member of T, the
// class the Record is built for; the three helpers below do the same.
template <typename T>
contracts::ECharacterId T::*PropStepCharacterId() {
  return &T::CharacterId;
}
template <typename T>
contracts::ECharacterProbType T::*PropStepProbs() {
  return &T::Probs;
}
template <typename T>
bool T::*PropStepActive() {
  return &T::Active;
}
template <typename T>
bool T::*PropStepImmediately() {
  return &T::Immediately;
}

// One field list serves both prop kinds, so a field added to PropStepData needs adding only once
// here.
template <typename T>
codec::Record<T> PropStepCodec() {
  return codec::Record<T>(codec::Rules::Content)
      .Field("CharacterId", PropStepCharacterId<T>(), step_kinds::CharacterIdKind())
      .Field("Probs", PropStepProbs<T>(), step_kinds::ProbKind())
      .Field("Active", PropStepActive<T>())
      .Field("Immediately", PropStepImmediately<T>());
}

// Save does not come from the authored step: the executor chooses it, false for a temporary prop
// and true for a cached one.
contracts::CharacterProbsNodeData PropRequest(contracts::ECharacterProbType probs, bool active, bool immediately,
                                              bool save) {
  contracts::CharacterProbsNodeData request;
  request.Probs = probs;
  request.Active = active;
  request.Immediately = immediately;
  request.Save = save;
  return request;
}

}  // namespace

void AddJobStepKinds(CutsceneStepKinds& kinds) {
  static const auto& job = *new auto(
      codec::Record<JobStepData>(codec::Rules::Content)
          .Field("CharacterId", &JobStepData::CharacterId, step_kinds::CharacterIdKind())
          .Field("PointId", &JobStepData::PointId)
          .Field("WatchPointId", &JobStepData::WatchPointId)
          .Field("Active", &JobStepData::Active)
          .Field("AnimList", &JobStepData::AnimList, codec::ListOf<contracts::EAnimName>(step_kinds::AnimNameKind())));
  static const auto& probs = *new auto(PropStepCodec<ProbsStepData>());
  static const auto& cached = *new auto(PropStepCodec<CachedProbsStepData>());
  kinds.Add(step_kinds::Of("JobNode", job));
  kinds.Add(step_kinds::Of("ProbsNode", probs));
  kinds.Add(step_kinds::Of("CachedProbsNode", cached));
}

// Taking a job away needs only the character; the points and the animation list are then ignored.
void JobStepExecutor::Apply(JobStepData& data, CutsceneInfo&) {
  if (data.Active)
    _jobs.CreateJob(data.CharacterId, data.PointId, data.WatchPointId, data.AnimList);
  else
    _jobs.RemoveJob(data.CharacterId);
}

engine::Routine ProbsStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  const step_characters::StepRunGuard guard(cutsceneInfo);
  if (auto* data = dynamic_cast<ProbsStepData*>(&stepData)) {
    const auto request = PropRequest(data->Probs, data->Active, data->Immediately, /*save=*/false);
    // The request is captured by value and Skip is asked for when the callback runs, not when the
    // step starts. If the run is being skipped by then, a request with Active true is dropped,
    // while one with Active false still takes the prop away.
    step_characters::Obtain(*data, _characters, [run = guard.Run(), request](ICharacter& character) {
      if (run->Skip() && request.Active) return;
      character.SetProbActive(request);
    });
  }
  // The step takes a frame even when the data is of another kind and nothing was requested.
  co_await engine::NextFrame{};
  guard.Remember();
}

void ProbsStepExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* data = dynamic_cast<ProbsStepData*>(&stepData);
  if (!data) return;
  // Here Skip is copied once at the call, unlike in Execute, where the callback asks the run
  // itself.
  const bool skip = cutsceneInfo.Skip;
  const auto request = PropRequest(data->Probs, data->Active, data->Immediately, /*save=*/false);
  step_characters::Obtain(*data, _characters, [skip, request](ICharacter& character) {
    if (skip && request.Active) return;
    character.SetProbActive(request);
  });
}

// The run's Skip is not tested, so an active prop is handed out here where ProbsStepExecutor would
// hold it back.
void CachedProbsStepExecutor::Apply(CachedProbsStepData& data, CutsceneInfo&) {
  const auto request = PropRequest(data.Probs, data.Active, data.Immediately, /*save=*/true);
  step_characters::Obtain(data, _characters, [request](ICharacter& character) { character.SetProbActive(request); });
}

void BindJobStepExecutors(engine::di::Scope& scope) {
  scope.Bind<JobStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<ProbsStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<CachedProbsStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
