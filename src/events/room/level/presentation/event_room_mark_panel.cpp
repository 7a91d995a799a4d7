/*
 * Shows the number of collected marks on a level panel and flies an icon there when the generator
 * reports a mark. Control runs from OnMarkDamaged through an asynchronous sprite request and a
 * flight to Landed, which writes the shared counter; the counter's change event then redraws the
 * panel. While icons are on their way, _goalMarks is ahead of the counter. The panel also tells
 * the controller where a flight ends.
 */
#include "events/room/level/presentation/event_room_mark_panel.h"

#include <string>

#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/presentation/goal_panel_view.h"
#include "board/ports/goal_animator.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "events/room/level/event_room_marks.h"
#include "events/room/level/presentation/event_room_mark_views.h"
#include "events/room/model/event_room_storage.h"
#include "ui/canvas/ui_camera.h"

namespace events {

// Must run before the other methods of the view, which use both pointers without a null check.
void EventRoomCoreMarksPanelView::BindView(std::string_view templateName) {
  _marksValueText = &engine::BindChildComponent<engine::UiText>(Owner(), "MarksValueText", templateName);
  _markIcon = &engine::BindChildComponent<engine::RectTransform>(Owner(), "MarkIcon", templateName);
}

engine::GameObject& EventRoomCoreMarksPanelView::IconTransform() const { return _markIcon->Owner(); }

void EventRoomCoreMarksPanelView::SetValue(const std::string& text) { _marksValueText->SetText(text); }

const std::string& EventRoomCoreMarksPanelView::ValueText() const { return _marksValueText->Text(); }

EventRoomCoreMarkPanel::EventRoomCoreMarkPanel(EventRoomCoreMarksPanelView& view, IEventRoomStorage& storage,
                                               IEventRoomMarkCounter& counter,
                                               ui::IPanelAttachSettingsProvider& attachSettings, ui::IUICamera* camera,
                                               const engine::IPlatform* screen)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _storage(storage),
      _counter(counter),
      _camera(camera),
      _screen(screen) {
  _counterChange = _counter.OnValueChanged.Subscribe([this] { Redraw(); });
}

bool EventRoomCoreMarkPanel::CanShow() const { return _storage.IsStarted(); }

void EventRoomCoreMarkPanel::Redraw() { _view.SetValue(std::to_string(_counter.Value())); }

void EventRoomCoreMarkPanel::OnBeforeShow() { Redraw(); }

// Without a RectTransform the centre stays at 0,0, so the flight aims at the icon object's own
// origin.
engine::Vec3 EventRoomCoreMarkPanel::GetMarkIconPosition() const {
  engine::GameObject& icon = _view.IconTransform();
  engine::Vec2 centre{};
  if (const auto* rect = icon.GetComponent<engine::RectTransform>()) {
    // Asked before the canvas placed it, the icon would answer its template's rectangle.
    if (!rect->HasLayout())
      if (engine::Canvas* canvas = engine::FindCanvas(icon)) canvas->UpdateLayout();
    centre = rect->GetRect().Center();
  }
  return board::PanelPointToWorld(icon, centre, _camera, _screen);
}

EventRoomMarkGoalController::EventRoomMarkGoalController(IEventRoomMarkGenerator& generator,
                                                         IEventRoomMarkCounter& counter,
                                                         board::IGoalIconProvider& icons,
                                                         IEventRoomCoreMarkPanel& panel,
                                                         board::IGoalVisualEffectsFactory* flights,
                                                         ui::IUICamera* camera, board::GoalAnimatorConfig config)
    : _counter(counter), _icons(icons), _panel(panel), _flights(flights), _camera(camera), _config(std::move(config)) {
  _damaged = generator.OnMarkDamaged.Subscribe([this](IEventRoomCoreMark& mark) { OnMarkDamaged(mark); });
}

// The count goes to zero with the counter, so an icon still flying from the previous run lands
// with the new run's count, not the old one.
void EventRoomMarkGoalController::OnLevelLoadingStart() {
  _goalMarks = 0;
  _counter.SetValue(0);
}

void EventRoomMarkGoalController::OnMarkDamaged(IEventRoomCoreMark& mark) {
  ++_goalMarks;
  board::GoalEffectData data;
  // Read now: the mark's view goes right after this event.
  data.Position = mark.Position();
  data.GoalIndex = 0;
  data.Inverse = 0;
  // Sprite and landing callbacks may come after Dispose; they test this watch before touching
  // `this`. `data` is captured by value because the mark may be gone by then.
  const auto alive = _alive.Watch();
  _icons.GetSpriteAsync(board::EGoalType::EventRoomMark, [this, alive, data](const std::string& sprite) mutable {
    if (!alive) return;
    data.SetSprite(sprite);
    Fly(data);
  });
}

void EventRoomMarkGoalController::Fly(const board::GoalEffectData& data) {
  board::GoalVisualEffectView* view = _flights ? _flights->CreateMovement(board::EGoalType::EventRoomMark) : nullptr;
  // Nothing to fly with: the icon lands where it starts.
  if (!view) {
    Landed();
    return;
  }
  // The arrived view is deactivated even when the controller has ended, so a late flight leaves no
  // icon showing.
  const auto alive = _alive.Watch();
  view->Initialize(data, _panel.GetMarkIconPosition(), 0.0f, _config.MovementSpeed(), false, false,
                   _camera ? _camera->Source() : nullptr, 0, [this, alive](board::GoalVisualEffectView& arrived) {
                     if (alive) Landed();
                     arrived.Deactivate();
                   });
}

// Writes the whole count instead of adding one: with two marks collected before the first landing,
// that landing sets 2 and the second sets 2 again.
void EventRoomMarkGoalController::Landed() { _counter.SetValue(_goalMarks); }

// Resetting the subscription stops new flights; ending the token silences the callbacks already
// under way.
void EventRoomMarkGoalController::Dispose() {
  _damaged.Reset();
  _alive.End();
}

}  // namespace events
