/*
 * Runs the event's tutorials: the config provider says which are enabled, the controller picks the
 * behaviour and records its completion, and the tap-icon behaviour frames the event panel until
 * the player taps it. That tap stops the waiting fiber, opens the event's room and raises
 * OnComplete, which the controller turns into a saved completion. From then on IsTutorialAvailable
 * is false until the completions are cleared.
 */
#include "events/room/home/event_room_tutorial.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/scene_switching.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "config/config_database.h"
#include "contracts/localization/localization.h"
#include "events/room/model/event_room_storage.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"

namespace events {

namespace {

// A step may be named by word or by number; an unknown name gives nullopt and Initialize skips
// that step.
std::optional<EEventRoomTutorialType> TutorialTypeNamed(const std::string& name) {
  if (name == "TapIcon" || name == "1") return EEventRoomTutorialType::TapIcon;
  if (name == "None" || name == "0") return EEventRoomTutorialType::None;
  return std::nullopt;
}

}  // namespace

void EventRoomHardTutorialConfigProvider::Initialize() {
  // Cleared before the record is read, so a missing record leaves no steps and every tutorial
  // counts as disabled.
  _dataStepsDict.clear();
  auto record =
      _configDatabase.GetConfig<EventRoomHardTutorialConfigData>(config::EConfigType::Event2DLocationTutorial);
  if (!record) return;
  // A later step of the same type replaces the earlier one: after "TapIcon" and then "1", the
  // second one's settings hold.
  for (const auto& step : record->StepsList())
    if (const auto type = TutorialTypeNamed(step.Name)) _dataStepsDict[*type] = step;
}

bool EventRoomHardTutorialConfigProvider::CheckTutorialEnabled(EEventRoomTutorialType type) const {
  const auto it = _dataStepsDict.find(type);
  return it != _dataStepsDict.end() && it->second.Enabled;
}

std::string EventRoomHardTutorialConfigProvider::GetTutorialLocale(EEventRoomTutorialType type) const {
  const auto it = _dataStepsDict.find(type);
  return it == _dataStepsDict.end() ? std::string() : it->second.Description;
}

EventRoomTutorialController::EventRoomTutorialController(IEventRoomHardTutorialConfigProvider& configProvider,
                                                         IEventRoomStorage& storage,
                                                         std::vector<IEventRoomTutorialBehaviour*> behaviours)
    : _configProvider(configProvider), _eventRoomStorage(storage) {
  for (IEventRoomTutorialBehaviour* behaviour : behaviours) {
    if (!behaviour) continue;
    // For two behaviours of one type the last one is the one that runs, though the completions of
    // both are listened to.
    _behavioursDict[behaviour->BehaviourType()] = behaviour;
    _completions += behaviour->OnComplete.Subscribe([this](EEventRoomTutorialType type) {
      // The check keeps a type from being added twice when its completion is raised again.
      if (!_eventRoomStorage.CheckCompleteTutorial(type)) _eventRoomStorage.AddCompleteTutorial(type);
    });
  }
}

bool EventRoomTutorialController::IsTutorialAvailable(EEventRoomTutorialType type) {
  return _configProvider.CheckTutorialEnabled(type) && !_eventRoomStorage.CheckCompleteTutorial(type);
}

// Does nothing, without an error, when the type is disabled, already completed, has no behaviour
// or is not available right now. Callers need not check first.
void EventRoomTutorialController::TryRunTutorial(EEventRoomTutorialType type) {
  if (!IsTutorialAvailable(type)) return;
  const auto it = _behavioursDict.find(type);
  if (it != _behavioursDict.end() && it->second->CheckAvailable()) it->second->Run();
}

EventRoomTapIconTutorialBehavior::EventRoomTapIconTutorialBehavior(
    IEventRoomHardTutorialConfigProvider& configProvider, meta::IHardTutorialUIController& tutorialUi,
    engine::di::Lazy<board::IHardTutorialText> tutorialText, IEventRoomPanel& eventRoomPanel,
    contracts::ILocalization& localization, app::IFiberManager& fibers,
    app::IContextSwitcherController& contextSwitcher, IEventRoomStorage& storage)
    : _configProvider(configProvider),
      _tutorialUi(tutorialUi),
      _tutorialText(tutorialText),
      _eventRoomPanel(eventRoomPanel),
      _localization(localization),
      _fibers(fibers),
      _contextSwitcherController(contextSwitcher),
      _eventRoomStorage(storage) {
  // The outline serves other tutorials too: a tap counts only while this one shows.
  _outlineClick = _tutorialUi.OnOutlineClick.Subscribe([this] { OnOutlineClick(); });
}

EEventRoomTutorialType EventRoomTapIconTutorialBehavior::BehaviourType() const {
  return EEventRoomTutorialType::TapIcon;
}

void EventRoomTapIconTutorialBehavior::Run() {
  // Stays set until the outline is tapped, so a second Run cannot start another fiber beside the
  // first.
  if (_isShowing) return;
  _isShowing = true;
  _tutorialText->Hide();
  _tutorialUi.HideOutline();
  _routine = _fibers.StartFiber(ShowWhenPanelShows());
}

// The loop has no end of its own: it frames and unframes the icon each time the panel shows and
// hides, until OnOutlineClick or Dispose stops the fiber.
engine::Routine EventRoomTapIconTutorialBehavior::ShowWhenPanelShows() {
  _isBlockCamera = true;
  IEventRoomPanel* panel = &_eventRoomPanel;
  while (true) {
    co_await engine::WaitWhile([panel] { return !panel->IsShow(); });
    // The panel is placed at its attach point by the canvas's layout after it shows: the
    // frame reads its position once that has run.
    co_await engine::NextFrame{};
    // The panel may have hidden again during that frame; the loop then goes back to waiting and
    // nothing is framed.
    if (!panel->IsShow()) continue;
    Frame();
    // A window opened over the home screen (an offer queued behind the others) hides the
    // icon: the frame, its arrow and text go with it, so that they neither cover the
    // window nor catch its taps, and come back with the icon.
    co_await engine::WaitWhile([panel] { return panel->IsShow(); });
    Unframe();
  }
}

void EventRoomTapIconTutorialBehavior::Frame() {
  if (const std::string key = _configProvider.GetTutorialLocale(EEventRoomTutorialType::TapIcon); !key.empty())
    _tutorialText->Show(_localization.Get(key), TextAnchor, true);
  // Read once per framing: the outline and the arrow share this point and do not follow a panel
  // that moves while it is shown.
  const engine::Vec3 position = _eventRoomPanel.Position();
  _tutorialUi.ShowOutline(position, {MaskSize, MaskSize});
  _tutorialUi.PlaceArrow(position, meta::EArrowDirection::Left, ArrowOffset);
  _isFramed = true;
}

void EventRoomTapIconTutorialBehavior::Unframe() {
  // From here on OnOutlineClick ignores taps until the next Frame, although the tutorial itself is
  // still running.
  _isFramed = false;
  _tutorialText->HideAtOnce();
  _tutorialUi.HideOutline();
  _tutorialUi.RemoveAllArrows();
  _tutorialUi.SetInvisibleBlockerEnabled(false);
}

void EventRoomTapIconTutorialBehavior::OnOutlineClick() {
  if (!_isShowing || !_isFramed) return;
  _isShowing = false;
  // The fiber is stopped before the frame is removed; left running, it would frame the icon again
  // the next time the panel shows.
  if (_routine) _fibers.StopFiber(_routine);
  _routine = {};
  Unframe();
  // Set before the scene switch, as the start window's play button does, so that both ways in lead
  // to the same room.
  _eventRoomStorage.SetCurrentEventRoomId(_eventRoomStorage.EventRoomId());
  _contextSwitcherController.Activate(app::ESceneType::MetaRoom);
  _isBlockCamera = false;
  OnComplete.Raise(EEventRoomTutorialType::TapIcon);
}

void EventRoomTapIconTutorialBehavior::Dispose() {
  OnComplete.Clear();
  _outlineClick.Reset();
  // The fiber works on this object's members, so it must not outlive it.
  if (_routine) _fibers.StopFiber(_routine);
}

}  // namespace events
