/*
 * Shows the event room's preview: a panel whose tap opens a window with the room's picture and
 * description. The panel is offered only while the started event's room is the one on screen, a
 * test the play-level panel shares. On opening, the window sets the text at once, while the
 * picture goes through two callbacks, first the room's settings and then its sprite.
 */
#include "events/room/scene/room_preview.h"

#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"

namespace events {

void RegisterEventRoomPreviewComponents(engine::TemplateLibrary& templates) {
  // The window view is registered last, so finding it means an earlier call has registered the
  // panel view as well.
  if (templates.HasComponentType("EventRoomPreviewWindowView")) return;
  templates.RegisterComponent("EventRoomPreviewPanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventRoomPreviewPanelView>();
                              });
  templates.RegisterComponent("EventRoomPreviewWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventRoomPreviewWindowView>();
                              });
}

// Both parts are needed: a matching room id does not count until the event has started, and a
// started event does not count in another room.
bool IsEventRoomShown(const IEventRoomStorage& storage) {
  return storage.IsStarted() && storage.EventRoomId() == storage.CurrentEventRoomId();
}

void EventRoomPreviewPanelView::BindView(std::string_view) {
  // The button is optional: without one on the object the panel still binds, but no tap comes from
  // here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

EventRoomPreviewPanel::EventRoomPreviewPanel(EventRoomPreviewPanelView& view,
                                             ui::IPanelAttachSettingsProvider& attachSettings,
                                             ui::IUiController& uiController, IEventRoomStorage& storage)
    : ui::AbstractPanel(&view, attachSettings), _uiController(uiController), _storage(storage) {
  _tap = view.OnClick.Subscribe([this] { _uiController.OpenSingle(ui::EWindowType::EventRoomPreview); });
}

bool EventRoomPreviewPanel::CanShow() const { return ui::AbstractPanel::CanShow() && IsEventRoomShown(_storage); }

// CanShow only answers when asked, so a panel that does not belong to this room is hidden
// explicitly at the start.
void EventRoomPreviewPanel::Initialize() {
  if (!IsEventRoomShown(_storage)) Hide();
}

// Has to run before any setter or getter below, as they use the image and text pointers without a
// check.
void EventRoomPreviewWindowView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  _roomPreviewImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "RoomPreview", templateName);
  _descriptionText = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
  HideWhenCreated();
}

void EventRoomPreviewWindowView::SetDescriptionText(const std::string& text) { _descriptionText->SetText(text); }
void EventRoomPreviewWindowView::SetRoomPreviewSprite(const std::string& sprite) {
  _roomPreviewImage->SetSprite(sprite);
}
std::string EventRoomPreviewWindowView::DescriptionText() const { return _descriptionText->Text(); }
std::string EventRoomPreviewWindowView::RoomPreviewSprite() const { return _roomPreviewImage->Sprite(); }

void EventRoomPreviewWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  const std::string& roomId = _storage.CurrentEventRoomId();
  // Either callback may come after the window is gone, so each tests the token before using
  // anything captured. The view is held by reference under the window's token and must therefore
  // live at least as long as the window.
  _settings.GetRoomSettings(roomId,
                            [this, &view, alive = _alive.Watch()](const std::shared_ptr<IEventRoomSettings>& settings) {
                              if (!alive || !settings) return;
                              _sprites.Load(settings->RoomPreviewSprite(), [&view, alive](const std::string& sprite) {
                                // An empty sprite name leaves the picture as it was; so do null
                                // settings, which end the chain one step earlier.
                                if (alive && !sprite.empty()) view.SetRoomPreviewSprite(sprite);
                              });
                            });
  // Needs only the room id, so the description appears even if the settings or the sprite fail to
  // arrive.
  view.SetDescriptionText(_localization.Get(_settings.GetPreviewWindowDesc(roomId)));
}

}  // namespace events
