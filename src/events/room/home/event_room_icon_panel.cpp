/*
 * Shows the event's icon with its countdown and marker, and turns a tap into a switch to the room
 * scene. The view holds the widgets; the panel fills them from CustomUpdate while it is on, and
 * listens to the view's click between show and hide. The marker depends on a task price that may
 * arrive after the panel is disposed, so a shared flag guards that answer.
 */
#include "events/room/home/event_room_icon_panel.h"

#include <memory>

#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "economy/currencies/currency.h"
#include "economy/hud/hud_view_helpers.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/room/model/event_room_storage.h"

namespace events {

void RegisterEventRoomIconPanelComponents(engine::TemplateLibrary& library) {
  // Makes a repeated call harmless: the component type is registered once per library.
  if (library.HasComponentType("EventRoomPanelView")) return;
  library.RegisterComponent("EventRoomPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventRoomPanelView>();
                            });
}

void EventRoomPanelView::BindView(std::string_view templateName) {
  // The timer text is bound by reference and used unchecked later, while the marker and the root's
  // button may be absent from the template.
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  _marker = Owner().FindDeep("Marker");
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventRoomPanelView::SetParent(engine::GameObject* parent) {
  ui::AbstractClickablePanelView::SetParent(parent);
  // A null parent means there are no siblings to be ordered among; index 0 puts the icon first
  // under its new parent.
  if (parent) Owner().SetSiblingIndex(0);
}

void EventRoomPanelView::SetTimerText(const std::string& text) { _timerText->SetText(text); }
std::string EventRoomPanelView::TimerText() const { return _timerText->Text(); }
void EventRoomPanelView::SetMarker(bool visible) { engine::SetActiveIfPresent(_marker, visible); }
bool EventRoomPanelView::MarkerShown() const { return _marker && _marker->ActiveSelf(); }
engine::Vec3 EventRoomPanelView::Position() const {
  // The middle of the icon where the canvas places it: its pivot sits on the anchored
  // edge, and a canvas that has not drawn since the panel moved to its attach point (or
  // never draws, headless) has not placed it yet.
  const auto* rect = Owner().GetComponent<engine::RectTransform>();
  if (!rect) return {};
  if (engine::Canvas* canvas = engine::FindCanvas(Owner())) canvas->UpdateLayout();
  // The rectangle is relative to the pivot, so its centre is the offset to add: with the pivot on
  // the left edge of a 100-wide icon, the local centre is at x = 50, which the matrix then carries
  // into the world.
  const engine::Vec2 centre = Owner().WorldMatrix().Apply(rect->GetRect().Center());
  return {centre.x, centre.y, 0.0f};
}

EventRoomPanel::EventRoomPanel(EventRoomPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                               IEventRoomMetaController& eventRoomController, app::ITimeFormatter& timeFormatter,
                               contracts::ICommonAudioController& audio,
                               app::IContextSwitcherController& contextSwitcher, economy::ICurrencyStorage& currencies,
                               IEventRoomQuestStorage& questStorage, IStoryEventRoomQuestController& questController,
                               IEventRoomStorage& storage)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _eventRoomController(eventRoomController),
      _timeFormatter(timeFormatter),
      _audio(audio),
      _contextSwitcher(contextSwitcher),
      _currencies(currencies),
      _questStorage(questStorage),
      _questController(questController),
      _storage(storage) {}

void EventRoomPanel::OnBeforeShow() {
  _isShow = true;
  _viewClick = _view.OnClick.Subscribe([this] { OnViewClick(); });
}

void EventRoomPanel::OnBeforeHide() {
  _isShow = false;
  _viewClick.Reset();
}

// Clearing the shared flag makes a price answer that comes later return before it touches the
// panel or its view.
void EventRoomPanel::Dispose() {
  _onClick.Clear();
  _viewClick.Reset();
  *_alive = false;
}

void EventRoomPanel::CustomUpdate(float) {
  if (!State()) return;
  // The event can end while the icon is on screen; the rest of this update still runs after the
  // hide.
  if (!_storage.IsStarted()) Hide();
  if (!_isMarkChecked) CheckShowMark();
  _view.SetTimerText(
      _timeFormatter.GetColonFormattedTime(_eventRoomController.GetRemainingTime(), app::ETimeFormat::HMS, false));
}

void EventRoomPanel::CheckShowMark() {
  // Set before the price is asked for, or each frame until the answer comes would ask again.
  _isMarkChecked = true;
  // With no open quest the price search would answer -1, which the test below counts as payable,
  // so the marker is turned off here instead.
  if (!_storage.IsStarted() || _questStorage.GetOpenQuests().empty()) {
    _view.SetMarker(false);
    return;
  }
  // The price may come in a later frame, once the room's settings have loaded.
  _questController.GetMinTaskPrice([this, alive = _alive](std::int32_t price) {
    // The lambda holds its own share of the flag, so this test is valid even once the panel is
    // gone; it must precede any use of a member.
    if (!*alive) return;
    // At a price of 5, 4 tokens leave the marker off and 5 turn it on. A price of 0 or -1 shows it
    // whatever the balance; an unlisted room answers with the largest int32, which keeps it off
    // for any smaller balance.
    _view.SetMarker(price <= 0 || _currencies.GetCurrency(economy::ECurrencyType::EventRoomToken) >= price);
  });
}

void EventRoomPanel::OnViewClick() {
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  _onClick.Raise(*this);
  // A listener of the click raised above may have hidden the panel; the tap then goes no further.
  if (!_isShow) return;
  // The room and the finished tutorial step are stored before the switch, so the scene starts with
  // both already set.
  _storage.SetCurrentEventRoomId(_storage.EventRoomId());
  _storage.AddCompleteTutorial(EEventRoomTutorialType::TapIcon);
  _contextSwitcher.Activate(app::ESceneType::MetaRoom);
}

}  // namespace events
