#pragma once
// The double-coins event beside the shop, in every scene that has one: the multiplier and
// the countdown, shown by the panel system with the windows that list it while a run has
// time. It never hides itself: the next window switch does, once the run is over.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/main_loop.h"
#include "ui/windows/panel_base.h"

namespace app {
class ITimeFormatter;
}
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IEventDoubleCoinsConfigProvider;
class IEventDoubleCoinsController;

void RegisterEventDoubleCoinsPanelComponents(engine::TemplateLibrary& library);

// Children "MultiplierText" and "TimerText"; its click is not used.
class EventDoubleCoinsBankPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetCoinMultiplier(std::int32_t value);
  void SetTimerText(const std::string& text);
  std::string MultiplierText() const;
  std::string TimerText() const;

 private:
  engine::UiText* _multiplierText = nullptr;
  engine::UiText* _timerText = nullptr;
};

// The bank's multiplier and countdown panel.
class IEventDoubleCoinsBankPanel {
 public:
  virtual ~IEventDoubleCoinsBankPanel() = default;
};

class EventDoubleCoinsBankPanel : public IEventDoubleCoinsBankPanel, public ui::AbstractPanel, public app::IUpdatable {
 public:
  EventDoubleCoinsBankPanel(EventDoubleCoinsBankPanelView& view, IEventDoubleCoinsController& controller,
                            IEventDoubleCoinsConfigProvider& config, app::ITimeFormatter& timeFormatter,
                            ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _controller(controller),
        _config(config),
        _timeFormatter(timeFormatter) {}

  ui::EPanelType Type() const override { return ui::EPanelType::EventDoubleCoinsBankPanel; }
  bool CanShow() const override;
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeShow() override;

 private:
  EventDoubleCoinsBankPanelView& _view;
  IEventDoubleCoinsController& _controller;
  IEventDoubleCoinsConfigProvider& _config;
  app::ITimeFormatter& _timeFormatter;
};

}  // namespace events
