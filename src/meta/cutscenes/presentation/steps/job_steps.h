#pragma once
// Steps that change what a character does and holds beyond the cutscene: a job at a
// point (saved, played again after every cutscene), a prop for the time of the
// cutscene, and a prop for good (its state saved).

#include <string>
#include <vector>

#include "contracts/characters/characters.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"

namespace engine::di {
class Scope;
}

namespace meta {

class ICharacterJobController;

// Names its character by id alone: a job takes no part in re-casting.
struct JobStepData : SimpleStepData<contracts::ECutsceneStepType::Job, JobStepData> {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  std::string PointId;
  std::string WatchPointId;
  // Give the job, or take it away.
  bool Active = false;
  // Played one after another in a loop.
  std::vector<contracts::EAnimName> AnimList;
};

template <contracts::ECutsceneStepType Kind, typename Self>
struct PropStepData : CharacterStepData<Kind, Self> {
  contracts::ECharacterProbType Probs = contracts::ECharacterProbType::HOTDOG;
  bool Active = false;
  // Show at once rather than at the prop moment of the character's animation.
  bool Immediately = false;
};

struct ProbsStepData : PropStepData<contracts::ECutsceneStepType::Probs, ProbsStepData> {};
struct CachedProbsStepData : PropStepData<contracts::ECutsceneStepType::CachedProbs, CachedProbsStepData> {};

// Nodes "JobNode", "ProbsNode", "CachedProbsNode".
void AddJobStepKinds(CutsceneStepKinds& kinds);

class JobStepExecutor : public InstantStepExecutor<JobStepData> {
 public:
  explicit JobStepExecutor(ICharacterJobController& characterJobController) : _jobs(characterJobController) {}

 private:
  void Apply(JobStepData& data, CutsceneInfo& cutsceneInfo) override;
  ICharacterJobController& _jobs;
};

// A skipped run takes props away but never hands a temporary one out.
class ProbsStepExecutor : public ICutsceneStepExecutor {
 public:
  explicit ProbsStepExecutor(contracts::ICharactersManager& charactersController) : _characters(charactersController) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::Probs; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  contracts::ICharactersManager& _characters;
};

// Played or skipped alike: the saved prop state is written either way.
class CachedProbsStepExecutor : public InstantStepExecutor<CachedProbsStepData> {
 public:
  explicit CachedProbsStepExecutor(contracts::ICharactersManager& charactersController)
      : _characters(charactersController) {}

 private:
  void Apply(CachedProbsStepData& data, CutsceneInfo& cutsceneInfo) override;
  contracts::ICharactersManager& _characters;
};

// The three executors, in the home scene.
void BindJobStepExecutors(engine::di::Scope& scope);

}  // namespace meta
