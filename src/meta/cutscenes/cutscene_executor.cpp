/*
 * Plays a cutscene's steps in order inside one routine, finding the executor for a step by its
 * kind. A step either plays as a routine of its own, which the run waits for, or is applied in
 * place when the run is skipped and the executor allows it. Both registries are keyed by the
 * address of the cutscene object: one holds the routine handles, the other the playing step with
 * its executor. Breaking a run off reads both, stopping the routines before the executor undoes
 * its step. A run that reaches its end empties both and then announces the finish.
 */
#include "meta/cutscenes/cutscene_executor.h"

#include <algorithm>

namespace meta {

CutsceneStepExecutorStorage::CutsceneStepExecutorStorage(const std::vector<ICutsceneStepExecutor*>& executors) {
  for (ICutsceneStepExecutor* executor : executors) {
    if (!executor) continue;
    const auto type = executor->StepType();
    auto it = std::find_if(_executors.begin(), _executors.end(), [type](const auto& e) { return e.first == type; });
    if (it != _executors.end())
      it->second = executor;
    else
      _executors.emplace_back(type, executor);
  }
}

// Null means that no executor has this kind; Run then passes the step over but still counts it.
ICutsceneStepExecutor* CutsceneStepExecutorStorage::GetCutsceneStepExecutor(ECutsceneStepType stepType) const {
  for (const auto& [type, executor] : _executors)
    if (type == stepType) return executor;
  return nullptr;
}

void CutsceneStepExecutorStorage::AddLaunched(const ICutsceneData& cutsceneData, ICutsceneStepData& stepData,
                                              ICutsceneStepExecutor& executor) {
  // The model refers to the step and the executor without owning them, so both must outlive the
  // entry.
  _launched.Get(&cutsceneData).push_back(std::make_shared<ExecutedStepModel>(stepData, &executor));
}

void CutsceneStepExecutorStorage::RemoveLaunched(const ICutsceneData& cutsceneData, const ICutsceneStepData& stepData) {
  auto* list = _launched.Find(&cutsceneData);
  if (!list) return;
  // Matched by the step's address, so another step with equal contents is not taken for it.
  const auto it = std::find_if(list->begin(), list->end(),
                               [&stepData](const auto& model) { return &model->CutsceneStepData() == &stepData; });
  if (it != list->end()) list->erase(it);
}

// Drops the lists without calling BreakExecution. The executors are not owned here, so they are
// not deleted.
void CutsceneStepExecutorStorage::Dispose() {
  _launched.Clear();
  _executors.clear();
}

void CutsceneModelStorage::Add(const ICutsceneData& cutsceneData, const engine::RoutineHandle& routine) {
  _launched.Get(&cutsceneData).push_back(routine);
}

void CutsceneModelStorage::Remove(const ICutsceneData& cutsceneData, const engine::RoutineHandle& routine) {
  auto* list = _launched.Find(&cutsceneData);
  if (!list) return;
  const auto it = std::find(list->begin(), list->end(), routine);
  if (it != list->end()) list->erase(it);
}

CutsceneExecutor::CutsceneExecutor(ICutsceneStepExecutorStorage& steps, app::IFiberManager& fibers,
                                   ICutsceneModelStorage& models, contracts::ICharactersManager& characters)
    : _steps(steps), _fibers(fibers), _models(models), _characters(&characters) {}

CutsceneExecutor::CutsceneExecutor(ICutsceneStepExecutorStorage& steps, app::IFiberManager& fibers,
                                   ICutsceneModelStorage& models)
    : _steps(steps), _fibers(fibers), _models(models), _characters(nullptr) {}

engine::RoutineHandle CutsceneExecutor::Execute(CutsceneDataPtr cutsceneData) {
  if (!cutsceneData) return {};
  // Taken before the pointer moves into the routine, and used below only if the run is still going
  // and so still holds the cutscene.
  const ICutsceneData& cutscene = *cutsceneData;
  engine::RoutineHandle run = _fibers.StartFiber(Run(std::move(cutsceneData)));
  _lastRun = run;
  // A run that ended inside the call has already cleared its registries.
  if (run.IsRunning()) _models.Add(cutscene, run);
  return run;
}

engine::Routine CutsceneExecutor::Run(CutsceneDataPtr cutscene) {
  CutsceneInfo info(/*skippable=*/true);
  bool skipReported = false;
  // Counts steps without an executor too, so it stays the position in the list: after a null first
  // step, the second is reported as 1.
  int index = 0;
  // The list is held for the run: a caller replacing the steps meanwhile changes no run.
  const contracts::CutsceneSteps steps = cutscene->Steps();
  for (const contracts::CutsceneStepPtr& step : steps) {
    ICutsceneStepExecutor* executor = step ? _steps.GetCutsceneStepExecutor(step->StepType()) : nullptr;
    if (!executor) {
      ++index;
      continue;
    }
    _isLastCutsceneSkip = info.Skip;
    // A step that cannot be skipped plays in full even in a skipped run.
    if (info.Skip && executor->IsCanSkip()) {
      executor->ExecuteSkipped(*step, info);
      co_await engine::NextFrame{};
    } else {
      engine::RoutineHandle handle = _fibers.StartFiber(executor->Execute(*step, info));
      _steps.AddLaunched(*cutscene, *step, *executor);
      _models.Add(*cutscene, handle);
      // Raised after the step has begun, and for played steps only: one applied by ExecuteSkipped
      // does not raise it.
      OnCurrentCutSceneStepChanged.Raise(cutscene, index, step->StepType());
      const engine::RoutineHandle& running = handle;
      co_await engine::WaitWhile([&running] { return running.IsRunning(); });
      _steps.RemoveLaunched(*cutscene, *step);
      _models.Remove(*cutscene, handle);
    }
    if (info.Skip && !skipReported) {
      skipReported = true;
      OnCurrentCutSceneSkipped.Raise(cutscene, index);
    }
    // Cleared before the event, so that one press is reported once. A press during step 0 is
    // reported as -1.
    if (info.Continue) {
      info.Continue = false;
      OnCurrentCutSceneContinue.Raise(cutscene, index - 1);
    }
    ++index;
  }
  for (const contracts::AnimateCharacterInfo& entry : info.AnimateCharacters) {
    if (!entry.ResetEnd || !_characters) continue;
    _characters->GetOrCreateCharacter(
        entry.Id,
        [](contracts::ICharacter& character) {
          if (auto* animator = character.CharacterAnimatorView()) animator->ResetAnimations();
        },
        /*isCheckPet=*/true);
  }
  // Cleared before the event: a listener that starts the same cutscene again would otherwise lose
  // its new entries.
  _models.RemoveCutscene(cutscene.get());
  _steps.RemoveCutscene(cutscene.get());
  OnCurrentCutSceneFinished.Raise(cutscene);
}

// Does nothing for a cutscene with no entries. The caller keeps cutsceneData alive throughout,
// since its address is still needed after the run's routine has been stopped.
void CutsceneExecutor::BreakeExecution(const ICutsceneData& cutsceneData) {
  if (const auto* entry = _models.LaunchedCutscenes().Find(&cutsceneData)) {
    // A copy: stopping may end routines that touch the registry.
    const std::vector<engine::RoutineHandle> handles = *entry;
    for (const auto& handle : handles) _fibers.StopFiber(handle);
    _models.RemoveCutscene(&cutsceneData);
  }
  if (const auto* launched = _steps.LaunchedExecutors().Find(&cutsceneData)) {
    const std::vector<std::shared_ptr<IExecutedStepModel>> models = *launched;
    for (const auto& model : models)
      if (model->Executor()) model->Executor()->BreakExecution(model->CutsceneStepData());
    _steps.RemoveCutscene(&cutsceneData);
  }
}

// Listeners go first, so nothing raised while the run is being stopped reaches them.
void CutsceneExecutor::Dispose() {
  OnCurrentCutSceneFinished.Clear();
  OnCurrentCutSceneSkipped.Clear();
  OnCurrentCutSceneContinue.Clear();
  OnCurrentCutSceneStepChanged.Clear();
  _fibers.StopFiber(_lastRun);
}

void CutsceneUtil::ReplaceCutsceneCharacter(const contracts::CutsceneSteps& steps,
                                            contracts::ECharacterId characterId) {
  for (const auto& step : steps)
    if (auto* withCharacter = dynamic_cast<contracts::ICutsceneStepDataWithCharacter*>(step.get()))
      withCharacter->SetDynamicCharacterId(characterId);
}

// Hands over the character object as well as its id. Null steps and steps without a character fail
// the cast and stay as they are.
void CutsceneUtil::ReplaceCutsceneCharacter(const contracts::CutsceneSteps& steps, contracts::ICharacter& character) {
  for (const auto& step : steps)
    if (auto* withCharacter = dynamic_cast<contracts::ICutsceneStepDataWithCharacter*>(step.get())) {
      withCharacter->SetDynamicCharacterId(character.CharacterId());
      withCharacter->SetDynamicCharacter(&character);
    }
}

}  // namespace meta
