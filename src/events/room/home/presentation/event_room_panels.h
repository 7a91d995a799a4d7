#pragma once
// The room event's token balance panel, one in each of the home, level and room scenes:
// the balance of event tokens, the point that flying token icons head for, and in the room
// scene a tap opens the tutor window.

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace engine {
namespace di {
class Scope;
}
class RectTransform;
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace economy {
class ICurrencyStorage;
}

namespace events {

class IEventRoomStorage;

// Children "Text" (UiText, the balance) and "Icon" (RectTransform, the token icon); the
// panel's Button on the root.
class EventRoomValuePanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  engine::Vec3 IconPosition() const;
  engine::GameObject* IconTransform() const;
  engine::Vec2 IconSize() const;
  void SetText(const std::string& text);
  const std::string& Text() const;

 private:
  engine::UiText* _text = nullptr;
  engine::RectTransform* _icon = nullptr;
  engine::Subscription _buttonClick;
};

class IEventRoomValuePanel {
 public:
  virtual ~IEventRoomValuePanel() = default;
  // The leftover-token exchange hides the balance before it empties it.
  virtual void Hide() = 0;
};

class EventRoomValuePanel : public ui::AbstractPanel,
                            public economy::IRewardItemTargetPanel,
                            public IEventRoomValuePanel,
                            public engine::IDisposable {
 public:
  // `opensTutor`: the scene has the tutor window (the room scene); elsewhere a tap does nothing.
  EventRoomValuePanel(EventRoomValuePanelView& view, ui::IUiController& uiController,
                      economy::ICurrencyStorage& currencies, IEventRoomStorage& storage,
                      ui::IPanelAttachSettingsProvider& attachSettings, bool opensTutor);

  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomValue; }
  // While an event runs and its room is the current room.
  bool CanShow() const override;
  engine::Vec3 RewardTargetPosition() const override { return _view.IconPosition(); }
  engine::GameObject* RewardTargetTransform() const override { return _view.IconTransform(); }
  engine::Vec2 RewardTargetSize() const override { return _view.IconSize(); }
  void Show() override { ui::AbstractPanel::Show(); }
  void Hide() override { ui::AbstractPanel::Hide(); }
  void OnBeforeDisposable() override { Unsubscribe(); }
  void Dispose() override { Unsubscribe(); }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { Unsubscribe(); }

 private:
  void Unsubscribe();

  EventRoomValuePanelView& _view;
  ui::IUiController& _uiController;
  economy::ICurrencyStorage& _currencies;
  IEventRoomStorage& _storage;
  bool _opensTutor;
  engine::Subscription _balance;
  engine::Subscription _tap;
};

// "EventRoomValuePanelView".
void RegisterEventRoomPanelComponents(engine::TemplateLibrary& templates);

// The scene's balance panel over its view, which the scene binds first; `opensTutor` where the
// scene has a tutor window.
void BindEventRoomValuePanel(engine::di::Scope& scope, bool opensTutor);

}  // namespace events
