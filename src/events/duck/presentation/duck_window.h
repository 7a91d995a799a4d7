#pragma once
// The duck event window, the same view at home and in the level: the bundle of the
// player's step selected, every step's bonuses, the continue label by where it was opened
// from, the countdown. Home and level differ in what continue does and when it closes.

#include <cstdint>

#include "app/main_loop.h"
#include "events/duck/presentation/duck_views.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ILocalization;
}

namespace events {

class IEventDuckConfigProvider;
class IEventDuckController;

class EventDuckWindowBase : public ui::LazyViewWindow<EventDuckWindowView>,
                            public app::IUpdatable,
                            public ui::IBeforeWindowSwitchListener {
 public:
  static constexpr const char* PlayText = "UI/DUCK_TALES_PLAY";
  static constexpr const char* ContinueText = "UI/DUCK_TILES_CONTINUE";

  EventDuckWindowBase(ui::LazyView<EventDuckWindowView>& view, IEventDuckController& controller,
                      contracts::ILocalization& localization, app::ITimeFormatter& timeFormatter,
                      IEventDuckConfigProvider& config, IEventDuckBoostersFactory& boosters,
                      contracts::IFetchablesAtlasedController& atlased)
      : LazyViewWindow(view),
        _controller(controller),
        _localization(localization),
        _timeFormatter(timeFormatter),
        _config(config),
        _boosters(boosters),
        _atlased(atlased) {}

  ui::EWindowType Type() const override { return ui::EWindowType::DuckEvent; }
  void OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) override {
    _sendToLevelBriefing = oldWindow != ui::EWindowType::PlayLevel;
  }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void Listen(EventDuckWindowView& view, engine::SubscriptionBag& bag) override;
  virtual void Continue() = 0;
  // The level's window closes itself once the time is over; the home one shows the end.
  virtual bool ClosesAtEnd() const = 0;

  IEventDuckController& _controller;
  bool _sendToLevelBriefing = false;

 private:
  contracts::ILocalization& _localization;
  app::ITimeFormatter& _timeFormatter;
  IEventDuckConfigProvider& _config;
  IEventDuckBoostersFactory& _boosters;
  contracts::IFetchablesAtlasedController& _atlased;
  bool _isOpen = false;
};

}  // namespace events
