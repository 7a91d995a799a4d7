#pragma once
// The room's preview while its event runs: a small panel in the room that opens a window
// with the room's picture and what it is about, both from the room's settings.

#include <string_view>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace contracts {
class IFetchablesAtlasedController;
class ILocalization;
}  // namespace contracts

namespace events {

class IEventRoomStorage;
class IEventRoomSettingsProvider;

void RegisterEventRoomPreviewComponents(engine::TemplateLibrary& templates);

// The room on screen is the running event's room.
bool IsEventRoomShown(const IEventRoomStorage& storage);

// The panel's Button on the root.
class EventRoomPreviewPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

 private:
  engine::Subscription _buttonClick;
};

// Offered only in the event's own room, as it stands when the room scene starts.
class EventRoomPreviewPanel : public ui::AbstractPanel, public app::ICommonInitializable {
 public:
  EventRoomPreviewPanel(EventRoomPreviewPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                        ui::IUiController& uiController, IEventRoomStorage& storage);
  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomPreviewPanel; }
  bool CanShow() const override;
  void Initialize() override;
  void OnBeforeDisposable() override { _tap.Reset(); }

 private:
  ui::IUiController& _uiController;
  IEventRoomStorage& _storage;
  engine::Subscription _tap;
};

// Children "RoomPreview" (image), "DescriptionText" and "ButtonClose".
class EventRoomPreviewWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  void SetDescriptionText(const std::string& text);
  void SetRoomPreviewSprite(const std::string& sprite);
  std::string DescriptionText() const;
  std::string RoomPreviewSprite() const;

 private:
  engine::UiImage* _roomPreviewImage = nullptr;
  engine::UiText* _descriptionText = nullptr;
};

// The picture comes when the room's settings and their atlas have loaded; the text at once.
class EventRoomPreviewWindow : public ui::LazyViewWindow<EventRoomPreviewWindowView>, public engine::IDisposable {
 public:
  EventRoomPreviewWindow(ui::LazyView<EventRoomPreviewWindowView>& view, IEventRoomStorage& storage,
                         IEventRoomSettingsProvider& settings, contracts::IFetchablesAtlasedController& sprites,
                         contracts::ILocalization& localization)
      : LazyViewWindow(view), _storage(storage), _settings(settings), _sprites(sprites), _localization(localization) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventRoomPreview; }
  void Dispose() override { StopListening(); }

 protected:
  void OnBeforeOpen() override;
  void Listen(EventRoomPreviewWindowView& view, engine::SubscriptionBag& bag) override { BackOn(bag, view.OnClose); }
  bool ListensFromOpening() const override { return true; }

 private:
  IEventRoomStorage& _storage;
  IEventRoomSettingsProvider& _settings;
  contracts::IFetchablesAtlasedController& _sprites;
  contracts::ILocalization& _localization;
  // The loads may answer after the scene is gone.
  engine::LifetimeToken _alive;
};

}  // namespace events
