#pragma once
// The double-coins event at home: its step of the launch queue, which starts a run and
// opens the event's window at most once a day; the window with the multiplier, the
// countdown and a button to the shop; and the HUD panel with the countdown that opens
// the window again.

#include <string>
#include <string_view>

#include "app/event_launcher.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"

namespace app {
class IDateTimeProvider;
class ITimeFormatter;
}  // namespace app
namespace config {
class IConditionsChecker;
}
namespace contracts {
class ICommonAudioController;
class IShopAnalyticsHelper;
}  // namespace contracts
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IEventDoubleCoinsConfigProvider;
class IEventDoubleCoinsController;
class IEventDoubleCoinsStorage;

void RegisterEventDoubleCoinsHomeComponents(engine::TemplateLibrary& library);

// The countdown every view of the event shows.
std::string EventDoubleCoinsCountdown(app::ITimeFormatter& formatter, float seconds);

class IEventDoubleCoinsPanel {
 public:
  virtual ~IEventDoubleCoinsPanel() = default;
  // Shown from now on while the run has time.
  virtual void TryShowPanel() = 0;
};

// Children "ButtonUse", "TimerText" and "MultiplierText".
class EventDoubleCoinsWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClick;
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  void SetCoinMultiplierText(std::int32_t value);
  std::string TimerText() const;
  std::string MultiplierText() const;
  void OnDestroy() override { OnClick.Clear(); }

 private:
  engine::UiText* _timerText = nullptr;
  engine::UiText* _multiplierText = nullptr;
};

class IEventDoubleCoinsWindow {
 public:
  virtual ~IEventDoubleCoinsWindow() = default;
};

class EventDoubleCoinsWindow : public IEventDoubleCoinsWindow,
                               public ui::LazyViewWindow<EventDoubleCoinsWindowView>,
                               public app::IUpdatable {
 public:
  EventDoubleCoinsWindow(ui::LazyView<EventDoubleCoinsWindowView>& view, IEventDoubleCoinsController& controller,
                         app::ITimeFormatter& timeFormatter, IEventDoubleCoinsConfigProvider& config,
                         contracts::IShopAnalyticsHelper& shopAnalytics, contracts::ICommonAudioController& audio)
      : LazyViewWindow(view),
        _controller(controller),
        _timeFormatter(timeFormatter),
        _config(config),
        _shopAnalytics(shopAnalytics),
        _audio(audio) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventDoubleCoins; }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventDoubleCoinsWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  void ClickUseButton();

  IEventDoubleCoinsController& _controller;
  app::ITimeFormatter& _timeFormatter;
  IEventDoubleCoinsConfigProvider& _config;
  contracts::IShopAnalyticsHelper& _shopAnalytics;
  contracts::ICommonAudioController& _audio;
  bool _isOpen = false;
};

// Child "TimerText"; the panel's Button on the root.
class EventDoubleCoinsPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimerText(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
  engine::Subscription _buttonClick;
};

class EventDoubleCoinsPanel : public ui::AbstractPanel,
                              public ui::IClickablePanel,
                              public IEventDoubleCoinsPanel,
                              public app::IUpdatable,
                              public engine::IDisposable {
 public:
  EventDoubleCoinsPanel(EventDoubleCoinsPanelView& view, IEventDoubleCoinsController& controller,
                        app::ITimeFormatter& timeFormatter, contracts::ICommonAudioController& audio,
                        ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _controller(controller),
        _timeFormatter(timeFormatter),
        _audio(audio) {}

  ui::EPanelType Type() const override { return ui::EPanelType::EventDoubleCoinsPanel; }
  bool CanShow() const override { return _showable; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void TryShowPanel() override;
  void CustomUpdate(float deltaTime) override;
  void OnBeforeDisposable() override { _viewClick.Reset(); }
  void Dispose() override {
    _onClick.Clear();
    _viewClick.Reset();
  }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  void OnViewClick();

  EventDoubleCoinsPanelView& _view;
  IEventDoubleCoinsController& _controller;
  app::ITimeFormatter& _timeFormatter;
  contracts::ICommonAudioController& _audio;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
  bool _showable = false;
};

// The step EventDoubleCoins (26): starts a run when the rules allow, shows the panel
// while it has time and opens the window by itself at most once in 24 hours; done once
// the main window is in front again, or at once when nothing opened.
class EventDoubleCoinsLauncher : public app::IEventLauncher, public engine::IDisposable {
 public:
  EventDoubleCoinsLauncher(IEventDoubleCoinsStorage& storage, config::IConditionsChecker& conditions,
                           IEventDoubleCoinsConfigProvider& config, app::IDateTimeProvider& dateTimeProvider,
                           IEventDoubleCoinsController& controller, IEventDoubleCoinsPanel& panel);
  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventDoubleCoins; }
  void Launch() override;
  void Dispose() override;

 private:
  bool CheckAvailability();
  bool CheckShowWindow() const;
  bool CheckLaunchedToday() const;

  IEventDoubleCoinsStorage& _storage;
  config::IConditionsChecker& _conditions;
  IEventDoubleCoinsConfigProvider& _config;
  app::IDateTimeProvider& _dateTimeProvider;
  IEventDoubleCoinsController& _controller;
  IEventDoubleCoinsPanel& _panel;
  engine::Subscription _closeEvent;
};

}  // namespace events
