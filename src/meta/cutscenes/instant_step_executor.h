#pragma once
// Most step kinds change the scene in one go. Played, such a step does its work and hands
// the run on a frame later, so the change is drawn before the next step begins; skipped,
// it does the same work with no frame. A record of another kind does nothing.

#include "engine/routines/routine.h"
#include "meta/cutscenes/cutscene_executor.h"

namespace meta {

template <typename TData>
class InstantStepExecutor : public ICutsceneStepExecutor {
 public:
  ECutsceneStepType StepType() const override { return TData::StepKind; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) final {
    auto* data = dynamic_cast<TData*>(&stepData);
    if (!data) co_return;
    Apply(*data, cutsceneInfo);
    co_await engine::NextFrame{};
  }
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) final {
    if (auto* data = dynamic_cast<TData*>(&stepData)) Apply(*data, cutsceneInfo);
  }
  void BreakExecution(ICutsceneStepData&) override {}

 protected:
  virtual void Apply(TData& data, CutsceneInfo& cutsceneInfo) = 0;
};

}  // namespace meta
