#pragma once
// The room event's start window (EventRoomStart) of the home scene: the running room's
// title and text from its settings, the countdown of the event's clock, and a play
// button that takes the player into the room. Its closing ends the launcher's
// start-window step.

#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"

namespace app {
class IContextSwitcherController;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IEventRoomSettingsProvider;
class IEventRoomStorage;
class IEventRoomTimerController;

void RegisterEventRoomHomeComponents(engine::TemplateLibrary& library);

// Children "ButtonPlay", "ButtonClose", "HeaderText", "DescText" and "TimerText".
class EventRoomStartWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClickPlay;
  engine::Event<> OnClickClose;
  void BindView(std::string_view templateName);
  void SetHeaderText(const std::string& text);
  void SetDescriptionText(const std::string& text);
  void SetTimerText(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _headerText = nullptr;
  engine::UiText* _descText = nullptr;
  engine::UiText* _timerText = nullptr;
};

class EventRoomStartWindow : public ui::LazyViewWindow<EventRoomStartWindowView>, public engine::IDisposable {
 public:
  EventRoomStartWindow(ui::LazyView<EventRoomStartWindowView>& view, IEventRoomTimerController& timer,
                       app::ITimeFormatter& timeFormatter, contracts::ILocalization& localization,
                       app::IContextSwitcherController& contextSwitcher, IEventRoomSettingsProvider& settings,
                       IEventRoomStorage& storage, contracts::ICommonAudioController& audio)
      : LazyViewWindow(view),
        _timer(timer),
        _timeFormatter(timeFormatter),
        _localization(localization),
        _contextSwitcher(contextSwitcher),
        _settings(settings),
        _storage(storage),
        _audio(audio) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventRoomStart; }
  void Dispose() override {
    StopListening();
    _timeLeft.Reset();
  }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventRoomStartWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  void ShowTimeLeft(engine::TimeSpan timeLeft);
  // Into the event's room.
  void OnClickPlayButton();
  void OnClickCloseButton() { Back(); }

  IEventRoomTimerController& _timer;
  app::ITimeFormatter& _timeFormatter;
  contracts::ILocalization& _localization;
  app::IContextSwitcherController& _contextSwitcher;
  IEventRoomSettingsProvider& _settings;
  IEventRoomStorage& _storage;
  contracts::ICommonAudioController& _audio;
  engine::Subscription _timeLeft;
};

}  // namespace events
