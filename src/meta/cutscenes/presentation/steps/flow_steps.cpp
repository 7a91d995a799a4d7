/*
 * Registers how six kinds of step are read from authored nodes and carries them out when a
 * cutscene reaches them. A node name picks a codec record, the record fills a step data struct,
 * and the matching executor casts that struct back to its own type, doing nothing on a mismatch.
 * Stopping the skip and starting the level act at once in Apply, while the others are routines
 * that may hold the cutscene over several frames. The title card is the one piece of state that
 * outlives a step: a show step leaves it in _view for a later hide step.
 */
#include "meta/cutscenes/presentation/steps/flow_steps.h"

#include <utility>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "engine/di/container.h"
#include "meta/cutscenes/steps/step_kinds.h"
#include "storage/player_records.h"
#include "ui/canvas/cinema_stripes.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using step_kinds::Of;

// Each record is built on the first call and never destroyed, so references to it stay good even
// during static destruction at exit.
void AddFlowStepKinds(CutsceneStepKinds& kinds) {
  static const auto& stop = *new auto(codec::Record<StopSkippingStepData>(codec::Rules::Content));
  static const auto& wait = *new auto(
      codec::Record<WaitForSecondsStepData>(codec::Rules::Content).Field("Delay", &WaitForSecondsStepData::Delay));
  static const auto& sound = *new auto(codec::Record<PlaySoundStepData>(codec::Rules::Content)
                                           .Field("SoundId", &PlaySoundStepData::SoundId, codec::Number<EMetaAudio>{}));
  static const auto& level = *new auto(
      codec::Record<StartLevelStepData>(codec::Rules::Content).Field("BuildSlot", &StartLevelStepData::BuildSlot));
  static const auto& blocker = *new auto(codec::Record<FrontScreenBlockerStepData>(codec::Rules::Content)
                                             .Field("IsBlockerShow", &FrontScreenBlockerStepData::IsBlockerShow)
                                             .Field("BlockerId", &FrontScreenBlockerStepData::BlockerId));
  kinds.Add(Of("StopSkippingNode", stop));
  kinds.Add(Of("WaitForSecondsNode", wait));
  kinds.Add(Of("PlaySoundNode", sound));
  kinds.Add(Of("StartLevelNode", level));
  static const auto& cinema = *new auto(
      codec::Record<CinemaViewStepData>(codec::Rules::Content).Field("isActive", &CinemaViewStepData::isActive));
  kinds.Add(Of("FrontScreenBlocker", blocker));
  kinds.Add(Of("CinemaViewNode", cinema));
}

// Skip belongs to the run, so clearing it affects the steps after this one: a later wait really
// waits again, and stripes can be shown again.
void StopSkippingStepExecutor::Apply(StopSkippingStepData&, CutsceneInfo& cutsceneInfo) { cutsceneInfo.Skip = false; }

engine::Routine WaitForSecondsStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* wait = dynamic_cast<WaitForSecondsStepData*>(&stepData);
  // Skip is read once, before the wait starts; this routine does not look at it again during the
  // delay.
  if (!wait || cutsceneInfo.Skip) co_return;
  // A delay of 0, or a negative one, still hands the frame back once.
  co_await engine::WaitForSeconds{wait->Delay};
}

engine::Routine PlaySoundStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* sound = dynamic_cast<PlaySoundStepData*>(&stepData);
  if (!sound) co_return;
  _audio.PlaySound(sound->SoundId);
  // The step lasts one frame whatever the length of the sound, which plays on under the following
  // steps.
  co_await engine::NextFrame{};
}

void StartLevelStepExecutor::Apply(StartLevelStepData&, CutsceneInfo&) {
  // The first-play intro is not offered again once the story has sent the player in.
  _progress.SetIsPlayedCore(true);
  _switcher.Activate(app::ESceneType::CoreStory);
}

engine::Routine FrontScreenBlockerExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo&) {
  auto* blocker = dynamic_cast<FrontScreenBlockerStepData*>(&stepData);
  if (!blocker) co_return;
  ui::IUiController* ui = &_ui;
  // Showing and hiding both hold until no window switch is in progress, so the card's animation
  // does not start in the middle of one.
  co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
  if (blocker->IsBlockerShow)
    co_await Show(blocker->BlockerId);
  else
    co_await Hide();
}

void FrontScreenBlockerExecutor::ExecuteSkipped(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  // Only reached if the kind were made skippable: the card still plays, unwaited.
  (void)_fibers.StartFiber(Execute(stepData, cutsceneInfo));
}

engine::Routine FrontScreenBlockerExecutor::Show(ui::EFrontScreenBlockerId id) {
  _view = _factory.CreateView(id);
  if (!_view) co_return;
  _builder.Build(*_view, id);
  _view->PlayShow();
  // The frame in between lets the animation get going; polled straight away, it could still report
  // that nothing is playing and end the wait at once.
  co_await engine::NextFrame{};
  // The wait polls the card this call created, even if another run replaces _view meanwhile.
  ui::IFrontScreenBlockerView* view = _view;
  co_await engine::WaitWhile([view] { return view->IsAnimationPlaying(); });
}

// With no card up there is nothing to hide, and the step ends at once.
engine::Routine FrontScreenBlockerExecutor::Hide() {
  if (!_view) co_return;
  ui::IFrontScreenBlockerView* view = _view;
  view->PlayHide();
  co_await engine::NextFrame{};
  co_await engine::WaitWhile([view] { return view->IsAnimationPlaying(); });
  view->DestroyView();
  // Another run may have shown a new card during the fade; _view is cleared only if it still
  // points to the card destroyed here, or the new one could no longer be hidden.
  if (_view == view) _view = nullptr;
}

namespace {

// Null both when the canvas has no stripes object and when that object lacks the view component;
// callers treat the two alike.
ui::CinemaStripesWindowView* FlowCinemaStripes(ui::ICanvasUIProvider& canvas) {
  engine::GameObject* object = canvas.CinemaStripesView();
  return object ? object->GetComponent<ui::CinemaStripesWindowView>() : nullptr;
}

}  // namespace

engine::Routine CinemaViewStepExecutor::Execute(ICutsceneStepData& stepData, CutsceneInfo& cutsceneInfo) {
  auto* cinema = dynamic_cast<CinemaViewStepData*>(&stepData);
  if (!cinema) co_return;
  if (cutsceneInfo.Skip) {
    ExecuteSkipped(stepData, cutsceneInfo);
    co_return;
  }
  if (auto* stripes = FlowCinemaStripes(_canvas)) {
    if (cinema->isActive)
      stripes->Show();
    else
      stripes->Hide();
  }
}

// isActive is not consulted: a skipped step that would have shown the stripes hides them too, so
// they do not stay up after a skip.
void CinemaViewStepExecutor::ExecuteSkipped(ICutsceneStepData&, CutsceneInfo&) {
  auto* stripes = FlowCinemaStripes(_canvas);
  if (stripes && stripes->IsOpened()) stripes->Hide();
}

// Readers and executors are registered apart: a new kind needs an entry here and one in
// AddFlowStepKinds.
void BindFlowStepExecutors(engine::di::Scope& scope) {
  scope.Bind<StopSkippingStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<WaitForSecondsStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<PlaySoundStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<StartLevelStepExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<FrontScreenBlockerExecutor>().As<ICutsceneStepExecutor>();
  scope.Bind<CinemaViewStepExecutor>().As<ICutsceneStepExecutor>();
}

}  // namespace meta
