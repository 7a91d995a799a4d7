#pragma once
// Steps that steer a cutscene's flow and the screen around it: stop skipping, wait,
// play a home sound, leave for the story level, the full-screen title cards and the
// letterbox stripes.

#include <string>

#include "meta/audio/meta_audio.h"
#include "meta/buildings/building_id.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/instant_step_executor.h"
#include "meta/cutscenes/steps/step_data.h"
#include "ui/front_blockers/front_screen_blockers.h"

namespace app {
class IContextSwitcherController;
class IFiberManager;
}  // namespace app
namespace storage {
class IPlayerProgressStorage;
}
namespace ui {
class ICanvasUIProvider;
class IUiController;
}  // namespace ui
namespace engine::di {
class Scope;
}

namespace meta {

// Authored records, one per kind; their nodes are "<Kind>Node" ("FrontScreenBlocker" for
// the title card).
struct StopSkippingStepData : SimpleStepData<contracts::ECutsceneStepType::StopSkipping, StopSkippingStepData> {};

struct WaitForSecondsStepData : SimpleStepData<contracts::ECutsceneStepType::WaitForSeconds, WaitForSecondsStepData> {
  float Delay = 0.0f;
};

struct PlaySoundStepData : SimpleStepData<contracts::ECutsceneStepType::PlaySound, PlaySoundStepData> {
  EMetaAudio SoundId = static_cast<EMetaAudio>(0);
};

struct StartLevelStepData : SimpleStepData<contracts::ECutsceneStepType::StartLevel, StartLevelStepData> {
  // Carried with the record; the level started is always the story's next.
  EBuildingId BuildSlot = EBuildingId::None;
};

struct FrontScreenBlockerStepData
    : SimpleStepData<contracts::ECutsceneStepType::FrontScreenBlocker, FrontScreenBlockerStepData> {
  bool IsBlockerShow = false;
  ui::EFrontScreenBlockerId BlockerId = ui::EFrontScreenBlockerId::NewDay;
};

struct CinemaViewStepData : SimpleStepData<contracts::ECutsceneStepType::CinemaView, CinemaViewStepData> {
  // Show the letterbox stripes, or hide them.
  bool isActive = false;
};

// The node classes and record readers of the six kinds.
void AddFlowStepKinds(CutsceneStepKinds& kinds);

class StopSkippingStepExecutor : public InstantStepExecutor<StopSkippingStepData> {
 private:
  void Apply(StopSkippingStepData& data, CutsceneInfo& cutsceneInfo) override;
};

class WaitForSecondsStepExecutor : public ICutsceneStepExecutor {
 public:
  ECutsceneStepType StepType() const override { return ECutsceneStepType::WaitForSeconds; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}
};

class PlaySoundStepExecutor : public ICutsceneStepExecutor {
 public:
  explicit PlaySoundStepExecutor(IMetaAudioController& audio) : _audio(audio) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::PlaySound; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  // No sound while skipping.
  void ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) override {}
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  IMetaAudioController& _audio;
};

// The level starts while skipping too.
class StartLevelStepExecutor : public InstantStepExecutor<StartLevelStepData> {
 public:
  StartLevelStepExecutor(storage::IPlayerProgressStorage& progress, app::IContextSwitcherController& switcher)
      : _progress(progress), _switcher(switcher) {}

 private:
  void Apply(StartLevelStepData& data, CutsceneInfo& cutsceneInfo) override;
  storage::IPlayerProgressStorage& _progress;
  app::IContextSwitcherController& _switcher;
};

// Never skipped: a title card shows and hides in full. The card of the last show stays
// until a hide step takes it away; it is shared by every run.
class FrontScreenBlockerExecutor : public ICutsceneStepExecutor {
 public:
  FrontScreenBlockerExecutor(ui::IFrontScreenBlockerViewFactory& factory, ui::IFrontScreenBlockerViewBuilder& builder,
                             ui::IUiController& ui, app::IFiberManager& fibers)
      : _factory(factory), _builder(builder), _ui(ui), _fibers(fibers) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::FrontScreenBlocker; }
  bool IsCanSkip() const override { return false; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  engine::Routine Show(ui::EFrontScreenBlockerId id);
  engine::Routine Hide();
  ui::IFrontScreenBlockerViewFactory& _factory;
  ui::IFrontScreenBlockerViewBuilder& _builder;
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  ui::IFrontScreenBlockerView* _view = nullptr;
};

// The letterbox stripes of the scene canvas; a canvas without them shows none. Ends at
// once, without waiting for the fade. A skipped run hides shown stripes and shows none.
class CinemaViewStepExecutor : public ICutsceneStepExecutor {
 public:
  explicit CinemaViewStepExecutor(ui::ICanvasUIProvider& canvas) : _canvas(canvas) {}
  ECutsceneStepType StepType() const override { return ECutsceneStepType::CinemaView; }
  bool IsCanSkip() const override { return true; }
  engine::Routine Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) override;
  void BreakExecution(ICutsceneStepData&) override {}

 private:
  ui::ICanvasUIProvider& _canvas;
};

// The six executors, in the home scene.
void BindFlowStepExecutors(engine::di::Scope& scope);

}  // namespace meta
