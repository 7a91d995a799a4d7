/*
 * Shows the player's event token balance and gives token rewards a place to fly to. The view finds
 * its children in BindView and passes button presses on as clicks; the panel joins that view to
 * the event storage and the currency storage. Its subscriptions live from OnBeforeShow until
 * Unsubscribe, which hiding and disposing both run. The two functions at the end make the view's
 * component known to the templates and bind the panel in a scene.
 */
#include "events/room/home/presentation/event_room_panels.h"

#include "economy/currencies/currency.h"
#include "economy/hud/hud_view_helpers.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/room/model/event_room_storage.h"
#include "ui/windows/template_view.h"

namespace events {

using economy::ECurrencyType;

void EventRoomValuePanelView::BindView(std::string_view templateName) {
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "Text", templateName);
  _icon = &engine::BindChildComponent<engine::RectTransform>(Owner(), "Icon", templateName);
  // The button is optional: without one on the root the panel still shows its balance, it just
  // raises no click from here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

engine::Vec3 EventRoomValuePanelView::IconPosition() const { return economy::hud_detail::WorldPositionOf(_icon); }

engine::GameObject* EventRoomValuePanelView::IconTransform() const { return _icon ? &_icon->Owner() : nullptr; }

engine::Vec2 EventRoomValuePanelView::IconSize() const { return economy::hud_detail::SizeOf(_icon); }

void EventRoomValuePanelView::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

const std::string& EventRoomValuePanelView::Text() const {
  // Static, because the method returns a reference, which must stay valid after the call when no
  // text is bound yet.
  static const std::string kNone;
  return _text ? _text->Text() : kNone;
}

EventRoomValuePanel::EventRoomValuePanel(EventRoomValuePanelView& view, ui::IUiController& uiController,
                                         economy::ICurrencyStorage& currencies, IEventRoomStorage& storage,
                                         ui::IPanelAttachSettingsProvider& attachSettings, bool opensTutor)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _uiController(uiController),
      _currencies(currencies),
      _storage(storage),
      _opensTutor(opensTutor) {}

bool EventRoomValuePanel::CanShow() const {
  return _storage.IsStarted() && _storage.EventRoomId() == _storage.CurrentEventRoomId();
}

void EventRoomValuePanel::OnBeforeShow() {
  // The callbacks hold this panel's bare pointer, so both subscriptions must be dropped before the
  // panel goes.
  _tap = _view.OnClick.Subscribe([this] {
    if (_opensTutor) _uiController.OpenSingle(ui::EWindowType::EventRoomTutor);
  });
  _balance = _currencies.OnChange.Subscribe([this](ECurrencyType currency, std::int32_t, std::int32_t balance) {
    if (currency == ECurrencyType::EventRoomToken) _view.SetText(std::to_string(balance));
  });
  // OnChange tells of changes only, and none is heard while the panel is hidden, so each show
  // reads the current balance once itself.
  _view.SetText(std::to_string(_currencies.GetCurrency(ECurrencyType::EventRoomToken)));
}

void EventRoomValuePanel::Unsubscribe() {
  _tap.Reset();
  _balance.Reset();
}

void RegisterEventRoomPanelComponents(engine::TemplateLibrary& templates) {
  // Several installers may register into the same library, so a repeated call returns early.
  if (templates.HasComponentType("EventRoomValuePanelView")) return;
  templates.RegisterComponent("EventRoomValuePanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventRoomValuePanelView>();
                              });
}

void BindEventRoomValuePanel(engine::di::Scope& scope, bool opensTutor) {
  scope.Bind<EventRoomValuePanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, economy::IRewardItemTargetPanel,
          IEventRoomValuePanel, engine::IDisposable>()
      .FromFactory([opensTutor](engine::di::Scope& s) {
        // The view is fetched here, when the panel is created, and the panel keeps a plain
        // reference to it.
        return std::make_unique<EventRoomValuePanel>(
            s.Resolve<ui::LazyView<EventRoomValuePanelView>>().Get(), s.Resolve<ui::IUiController>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IEventRoomStorage>(),
            s.Resolve<ui::IPanelAttachSettingsProvider>(), opensTutor);
      });
}

}  // namespace events
