#pragma once
// Runs cutscenes step by step: each step goes to the executor of its kind, which plays it
// as a frame-resumed routine, or, while the run is skipped, applies it at once. Runs are
// reported through four events and kept in two registries so that a run can be broken
// off. Nothing here knows windows or input (the cutscenes controller adds those), so
// trigger scenes, the random shower and the events use it directly.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "contracts/characters/characters.h"
#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"

namespace meta {

using contracts::CutsceneDataPtr;
using contracts::CutsceneInfo;
using contracts::ECutsceneStepType;
using contracts::ICutsceneData;
using contracts::ICutsceneStepData;

// One per step kind, shared by every run.
class ICutsceneStepExecutor {
 public:
  virtual ~ICutsceneStepExecutor() = default;
  virtual ECutsceneStepType StepType() const = 0;
  // Whether the step may be applied at once while its run is skipped.
  virtual bool IsCanSkip() const = 0;
  // Plays the step; the run waits for the routine. A record of another kind ends at once.
  virtual engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) = 0;
  // Leaves behind what the step would have, at once.
  virtual void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) = 0;
  // Undoes what the step left running when its run is broken off during it.
  virtual void BreakExecution(ICutsceneStepData& stepData) = 0;
};

class IExecutedStepModel {
 public:
  virtual ~IExecutedStepModel() = default;
  virtual ICutsceneStepData& CutsceneStepData() const = 0;
  virtual ICutsceneStepExecutor* Executor() const = 0;
};

class ExecutedStepModel : public IExecutedStepModel {
 public:
  ExecutedStepModel(ICutsceneStepData& cutsceneStepData, ICutsceneStepExecutor* executor)
      : _stepData(cutsceneStepData), _executor(executor) {}
  ICutsceneStepData& CutsceneStepData() const override { return _stepData; }
  ICutsceneStepExecutor* Executor() const override { return _executor; }

 private:
  ICutsceneStepData& _stepData;
  ICutsceneStepExecutor* _executor;
};

// Registries keyed by the identity of the cutscene object, in the order runs began.
template <typename T>
class CutsceneRegistry {
 public:
  using Entry = std::pair<const ICutsceneData*, std::vector<T>>;
  const std::vector<Entry>& Entries() const { return _entries; }
  std::vector<T>* Find(const ICutsceneData* cutscene) {
    for (auto& entry : _entries)
      if (entry.first == cutscene) return &entry.second;
    return nullptr;
  }
  const std::vector<T>* Find(const ICutsceneData* cutscene) const {
    for (const auto& entry : _entries)
      if (entry.first == cutscene) return &entry.second;
    return nullptr;
  }
  std::vector<T>& Get(const ICutsceneData* cutscene) {
    if (auto* list = Find(cutscene)) return *list;
    return _entries.emplace_back(cutscene, std::vector<T>{}).second;
  }
  void Remove(const ICutsceneData* cutscene) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->first == cutscene) {
        _entries.erase(it);
        return;
      }
  }
  void Clear() { _entries.clear(); }

 private:
  std::vector<Entry> _entries;
};

class ICutsceneStepExecutorStorage {
 public:
  virtual ~ICutsceneStepExecutorStorage() = default;
  virtual ICutsceneStepExecutor* GetCutsceneStepExecutor(ECutsceneStepType stepType) const = 0;
  // Steps launched and not yet finished, per running cutscene.
  virtual const CutsceneRegistry<std::shared_ptr<IExecutedStepModel>>& LaunchedExecutors() const = 0;
  virtual void AddLaunched(const ICutsceneData& cutsceneData, ICutsceneStepData& stepData,
                           ICutsceneStepExecutor& executor) = 0;
  virtual void RemoveLaunched(const ICutsceneData& cutsceneData, const ICutsceneStepData& stepData) = 0;
  virtual void ClearLaunched() = 0;
  virtual void RemoveCutscene(const ICutsceneData* cutsceneData) = 0;
};

class CutsceneStepExecutorStorage : public ICutsceneStepExecutorStorage, public engine::IDisposable {
 public:
  // In list order; a later executor of a kind replaces an earlier one.
  explicit CutsceneStepExecutorStorage(const std::vector<ICutsceneStepExecutor*>& executors);

  ICutsceneStepExecutor* GetCutsceneStepExecutor(ECutsceneStepType stepType) const override;
  const CutsceneRegistry<std::shared_ptr<IExecutedStepModel>>& LaunchedExecutors() const override { return _launched; }
  void AddLaunched(const ICutsceneData& cutsceneData, ICutsceneStepData& stepData,
                   ICutsceneStepExecutor& executor) override;
  void RemoveLaunched(const ICutsceneData& cutsceneData, const ICutsceneStepData& stepData) override;
  void ClearLaunched() override { _launched.Clear(); }
  void RemoveCutscene(const ICutsceneData* cutsceneData) override { _launched.Remove(cutsceneData); }
  void Dispose() override;

 private:
  std::vector<std::pair<ECutsceneStepType, ICutsceneStepExecutor*>> _executors;
  CutsceneRegistry<std::shared_ptr<IExecutedStepModel>> _launched;
};

class ICutsceneModelStorage {
 public:
  virtual ~ICutsceneModelStorage() = default;
  // The routines running for a cutscene: its run and its running steps.
  virtual const CutsceneRegistry<engine::RoutineHandle>& LaunchedCutscenes() const = 0;
  virtual void Add(const ICutsceneData& cutsceneData, const engine::RoutineHandle& routine) = 0;
  virtual void Remove(const ICutsceneData& cutsceneData, const engine::RoutineHandle& routine) = 0;
  virtual void Clear() = 0;
  virtual void RemoveCutscene(const ICutsceneData* cutsceneData) = 0;
};

class CutsceneModelStorage : public ICutsceneModelStorage, public engine::IDisposable {
 public:
  const CutsceneRegistry<engine::RoutineHandle>& LaunchedCutscenes() const override { return _launched; }
  void Add(const ICutsceneData& cutsceneData, const engine::RoutineHandle& routine) override;
  void Remove(const ICutsceneData& cutsceneData, const engine::RoutineHandle& routine) override;
  void Clear() override { _launched.Clear(); }
  void RemoveCutscene(const ICutsceneData* cutsceneData) override { _launched.Remove(cutsceneData); }
  void Dispose() override { _launched.Clear(); }

 private:
  CutsceneRegistry<engine::RoutineHandle> _launched;
};

class ICutsceneExecutor {
 public:
  virtual ~ICutsceneExecutor() = default;
  // The run's skip flag when the most recent step with an executor began, in any run.
  virtual bool IsLastCutsceneSkip() const = 0;
  // Starts the run; its first step begins (and a cutscene with nothing to play ends)
  // inside the call.
  virtual engine::RoutineHandle Execute(CutsceneDataPtr cutsceneData) = 0;
  // Stops the run and its running step, which undoes what it left running; no event.
  virtual void BreakeExecution(const ICutsceneData& cutsceneData) = 0;

  engine::Event<CutsceneDataPtr> OnCurrentCutSceneFinished;
  // At most once a run, after the step during which the skip was first seen.
  engine::Event<CutsceneDataPtr, int> OnCurrentCutSceneSkipped;
  // One less than the index of the step during which continue was pressed.
  engine::Event<CutsceneDataPtr, int> OnCurrentCutSceneContinue;
  engine::Event<CutsceneDataPtr, int, ECutsceneStepType> OnCurrentCutSceneStepChanged;
};

class CutsceneExecutor : public ICutsceneExecutor, public engine::IDisposable {
 public:
  CutsceneExecutor(ICutsceneStepExecutorStorage& steps, app::IFiberManager& fibers, ICutsceneModelStorage& models,
                   contracts::ICharactersManager& characters);

  bool IsLastCutsceneSkip() const override { return _isLastCutsceneSkip; }
  engine::RoutineHandle Execute(CutsceneDataPtr cutsceneData) override;
  void BreakeExecution(const ICutsceneData& cutsceneData) override;
  void Dispose() override;

 protected:
  // For a scene without characters: a run's end resets no animations.
  CutsceneExecutor(ICutsceneStepExecutorStorage& steps, app::IFiberManager& fibers, ICutsceneModelStorage& models);

 private:
  engine::Routine Run(CutsceneDataPtr cutscene);

  ICutsceneStepExecutorStorage& _steps;
  app::IFiberManager& _fibers;
  ICutsceneModelStorage& _models;
  contracts::ICharactersManager* _characters;
  bool _isLastCutsceneSkip = false;
  engine::RoutineHandle _lastRun;
};

// Re-casting the steps of a cutscene onto a character, in place: callers re-cast a clone.
class ICutsceneUtil {
 public:
  virtual ~ICutsceneUtil() = default;
  virtual void ReplaceCutsceneCharacter(const contracts::CutsceneSteps& steps, contracts::ECharacterId characterId) = 0;
  virtual void ReplaceCutsceneCharacter(const contracts::CutsceneSteps& steps, contracts::ICharacter& character) = 0;
};

class CutsceneUtil : public ICutsceneUtil {
 public:
  void ReplaceCutsceneCharacter(const contracts::CutsceneSteps& steps, contracts::ECharacterId characterId) override;
  void ReplaceCutsceneCharacter(const contracts::CutsceneSteps& steps, contracts::ICharacter& character) override;
};

}  // namespace meta
