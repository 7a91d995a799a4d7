#pragma once
// The room event's icon at home: the event's countdown, a marker when the tokens owned pay
// a task, and a tap that takes the player into the room.

#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/room/model/event_room_controllers.h"
#include "ui/windows/panel_base.h"

namespace app {
class IContextSwitcherController;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ICommonAudioController;
}
namespace economy {
class ICurrencyStorage;
}
namespace engine {
class GameObject;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IEventRoomStorage;
class IEventRoomQuestStorage;

// Children "TimerText" (UiText) and "Marker"; the panel's Button on the root.
class EventRoomPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimerText(const std::string& text);
  std::string TimerText() const;
  void SetMarker(bool visible);
  bool MarkerShown() const;
  // The icon's middle in the world, where its tutorial frames it.
  engine::Vec3 Position() const;
  // Heads the side column it joins, above the other events' icons: its tutorial's text,
  // at its fixed place, covers the column's second place, where it would hide the icon
  // and the arrow pointing at it.
  void SetParent(engine::GameObject* parent) override;

 private:
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _marker = nullptr;
  engine::Subscription _buttonClick;
};

class EventRoomPanel : public ui::AbstractPanel,
                       public ui::IClickablePanel,
                       public IEventRoomPanel,
                       public app::IUpdatable,
                       public engine::IDisposable {
 public:
  EventRoomPanel(EventRoomPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                 IEventRoomMetaController& eventRoomController, app::ITimeFormatter& timeFormatter,
                 contracts::ICommonAudioController& audio, app::IContextSwitcherController& contextSwitcher,
                 economy::ICurrencyStorage& currencies, IEventRoomQuestStorage& questStorage,
                 IStoryEventRoomQuestController& questController, IEventRoomStorage& storage);

  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomPanel; }
  // The launcher decides when the icon shows; the panel only reports it.
  bool CanShow() const override { return _isShow; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  engine::Vec3 Position() const override { return _view.Position(); }
  bool IsShow() const override { return _isShow; }
  void UpdateMarker(bool markerActive) override { _view.SetMarker(markerActive); }
  void CustomUpdate(float deltaTime) override;
  void OnBeforeDisposable() override { _viewClick.Reset(); }
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  // Once per visit: the marker does not follow tokens bought later in the same visit.
  void CheckShowMark();
  void OnViewClick();

  EventRoomPanelView& _view;
  IEventRoomMetaController& _eventRoomController;
  app::ITimeFormatter& _timeFormatter;
  contracts::ICommonAudioController& _audio;
  app::IContextSwitcherController& _contextSwitcher;
  economy::ICurrencyStorage& _currencies;
  IEventRoomQuestStorage& _questStorage;
  IStoryEventRoomQuestController& _questController;
  IEventRoomStorage& _storage;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _isShow = false;
  bool _isMarkChecked = false;
};

void RegisterEventRoomIconPanelComponents(engine::TemplateLibrary& library);

}  // namespace events
