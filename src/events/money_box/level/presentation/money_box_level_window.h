#pragma once
// The level's money box window, which counts the won level's coins up and lets the end
// sequence go on after a while (or at once when skipped), and the end sequence's step that
// shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/fibers.h"
#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "events/money_box/level/money_box_level.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class GameObject;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IAccumulatedEventMoneyBoxStorage;
class IProgressController;

void RegisterMoneyBoxLevelComponents(engine::TemplateLibrary& library);

namespace MoneyBox {

// Children "CoinsText", "CoinsFull", "ButtonSkip"; the template's component may set
// "coinsChangeTime" and "delayBeforeClose" (seconds, 1 when not set).
class EventMoneyBoxWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnSkip;
  float _coinsChangeTime = 1.0f;
  float _delayBeforeClose = 1.0f;
  void BindView(std::string_view templateName);
  void SetCoinsText(const std::string& text);
  void SetActiveCoinsFullParticles(bool shown);
  float CoinsChangeTime() const { return _coinsChangeTime; }
  float DelayBeforeClose() const { return _delayBeforeClose; }
  std::string CoinsText() const;
  bool CoinsFullShown() const;

 private:
  engine::UiText* _coinsText = nullptr;
  engine::GameObject* _coinsFull = nullptr;
};

class IEventMoneyBoxWindow {
 public:
  virtual ~IEventMoneyBoxWindow() = default;
  // The window has done its part; it does not close itself.
  engine::Event<> OnClosed;
};

class EventMoneyBoxWindow : public ui::LazyViewWindow<EventMoneyBoxWindowView>,
                            public IEventMoneyBoxWindow,
                            public engine::IDisposable {
 public:
  EventMoneyBoxWindow(ui::LazyView<EventMoneyBoxWindowView>& view, IProgressController& progress,
                      IAccumulatedEventMoneyBoxStorage& accumulated, app::IFiberManager& fibers,
                      board::ISOLauncherData& launcherData)
      : LazyViewWindow(view),
        _progress(progress),
        _accumulated(accumulated),
        _fibers(fibers),
        _launcherData(launcherData) {}
  ui::EWindowType Type() const override { return ui::EWindowType::CoreMoneyBox; }
  void Dispose() override;

 protected:
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void Listen(EventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  void StopClosing();

  IProgressController& _progress;
  IAccumulatedEventMoneyBoxStorage& _accumulated;
  app::IFiberManager& _fibers;
  board::ISOLauncherData& _launcherData;
  std::optional<app::RoutineHandle> _closeProcess;
};

}  // namespace MoneyBox

// The end sequence's step: shows the level's filling while the box runs.
class MoneyBoxLauncher : public board::ICoreEndLauncher, public engine::IDisposable {
 public:
  MoneyBoxLauncher(ui::IUiController& ui, MoneyBox::IEventMoneyBoxController& controller,
                   MoneyBox::IEventMoneyBoxWindow& window, board::ISOLauncherData& launcherData);
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  ui::IUiController& _ui;
  MoneyBox::IEventMoneyBoxController& _controller;
  board::ISOLauncherData& _launcherData;
  engine::Subscription _closed;
  std::int32_t _order = 0;
};

}  // namespace events
