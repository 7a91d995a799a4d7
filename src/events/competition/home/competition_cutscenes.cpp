/*
 * Plays the cutscene that briefs a competition state and turns the cutscene service's start, skip
 * and finish into the briefing's own events. ShowCutscene keeps the state and the graph's data,
 * and each service callback is checked against that data, so other cutscenes pass unheeded. For
 * the first two states the end event waits until a competition window gives way to the main
 * window; a second class opens that window on the init event.
 */
#include "events/competition/home/competition_cutscenes.h"

#include <utility>

#include "engine/routines/routine.h"

namespace events {

using S = EEventCompetitionState;

EventCompetitionCutscenes LoadEventCompetitionCutscenes(
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* loader) {
  EventCompetitionCutscenes out;
  // Without a loader the three graphs stay null, which CutsceneOf reports as nothing to show.
  if (!loader) return out;
  // The built-in loader answers during the call; a graph that does not read stays absent.
  loader->Load("cutscenes/competition/start", [&out](const auto& graph) { out._startCutscene = graph; });
  loader->Load("cutscenes/competition/mid", [&out](const auto& graph) { out._midCutscene = graph; });
  loader->Load("cutscenes/competition/end", [&out](const auto& graph) { out._endCutscene = graph; });
  return out;
}

const contracts::CutsceneGraph* EventCompetitionCutsceneController::CutsceneOf(S state) const {
  const std::shared_ptr<const contracts::CutsceneGraph>* graph = nullptr;
  switch (state) {
    case S::FirstStageStart: graph = &_cutscenes._startCutscene; break;
    case S::SecondStageStart: graph = &_cutscenes._midCutscene; break;
    case S::FirstStageEventEnded: graph = &_cutscenes._endCutscene; break;
    default: return nullptr;
  }
  // Null stands alike for a graph that did not load and one without Data. The raw pointer is
  // borrowed: _cutscenes keeps the graph alive.
  return *graph && (*graph)->Data ? graph->get() : nullptr;
}

bool EventCompetitionCutsceneController::CanShowCutscene(S state) const { return CutsceneOf(state) != nullptr; }

bool EventCompetitionCutsceneController::ShowCutscene(S state) {
  _currentEventState = state;
  const contracts::CutsceneGraph* graph = CutsceneOf(state);
  if (!graph) return false;
  _waitingCutscene = true;
  // Listeners of an earlier call go first, or one cutscene would raise the storage switch twice.
  _serviceEvents.Clear();
  _serviceEvents += _service.OnStart.Subscribe([this](const contracts::CutsceneDataPtr& data) {
    if (data == _currentCutscene) OnStorageSwitch.Raise(true);
  });
  // A skip ends the briefing at once; the service then plays the rest in skipped form.
  _serviceEvents +=
      _service.OnSkip.Subscribe([this](const contracts::CutsceneDataPtr& data, int) { OnCutsceneOver(data); });
  _serviceEvents +=
      _service.OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& data) { OnCutsceneOver(data); });
  // Set before StartCutscene, so an OnStart raised inside the call already matches.
  _currentCutscene = graph->Data;
  _service.StartCutscene(graph->Data, true);
  return true;
}

void EventCompetitionCutsceneController::OnCutsceneOver(const contracts::CutsceneDataPtr& data) {
  if (!data || data != _currentCutscene) return;
  // A skipped cutscene can still report its finish; dropping the listeners at the first of the two
  // makes the ending run once.
  _serviceEvents.Clear();
  // The buildings are saved before the state machine moves on.
  OnStorageSwitch.Raise(false);
  const S state = _currentEventState;
  OnCutsceneInit.Raise(state);
  // The end cutscene has no window after it to close: its end ends the briefing, so the
  // launch queue goes on instead of waiting for a window that cannot open any more.
  if (state != S::FirstStageStart && state != S::SecondStageStart && _waitingCutscene) {
    _waitingCutscene = false;
    OnCutsceneEnd.Raise(state);
  }
}

void EventCompetitionCutsceneController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::EventCompetition && oldWindow != ui::EWindowType::EventCompetitionLeaderboards)
    return;
  // Going from the leaderboards back to the competition page keeps the wait; reaching the main
  // window ends it.
  if (newWindow != ui::EWindowType::MainWindow || !_waitingCutscene) return;
  _waitingCutscene = false;
  OnCutsceneEnd.Raise(_currentEventState);
}

void EventCompetitionCutsceneController::Dispose() {
  _serviceEvents.Clear();
  OnCutsceneInit.Clear();
  OnCutsceneEnd.Clear();
  OnStorageSwitch.Clear();
}

EventCompetitionCutsceneWindowController::EventCompetitionCutsceneWindowController(
    ui::IUiController& ui, IEventCompetitionCutsceneController& cutscenes, app::IFiberManager& fibers)
    : _ui(ui), _fibers(fibers) {
  _cutsceneInit = cutscenes.OnCutsceneInit.Subscribe([this](S state) {
    if (state != S::FirstStageStart && state != S::SecondStageStart) return;
    if (_routine) _fibers.StopFiber(_routine);
    // The lambda captures nothing and takes the pointer as a parameter, because a coroutine's
    // frame keeps its parameters while captures would die with the temporary lambda.
    _routine = _fibers.StartFiber([](ui::IUiController* ui) -> engine::Routine {
      co_await engine::WaitWhile([ui] { return ui->IsWindowSwitching(); });
      ui->OpenSingle(ui::EWindowType::EventCompetition);
    }(&_ui));
  });
}

void EventCompetitionCutsceneWindowController::Dispose() {
  _cutsceneInit.Reset();
  if (_routine) _fibers.StopFiber(_routine);
  _routine = {};
}

}  // namespace events
