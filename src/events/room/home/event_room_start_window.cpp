/*
 * Fills the start window from the settings of the saved event room, keeps its countdown in step
 * with the event timer and switches to the room scene on play. Opening subscribes to the timer and
 * closing drops that subscription, so the view is updated only in between.
 */
#include "events/room/home/event_room_start_window.h"

#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "events/room/home/event_room_exchange.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_settings.h"

namespace events {

void RegisterEventRoomHomeComponents(engine::TemplateLibrary& library) {
  // This one check covers both registrations below, so a repeated call adds neither view a second
  // time.
  if (library.HasComponentType("EventRoomStartWindowView")) return;
  library.RegisterComponent("EventRoomStartWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventRoomStartWindowView>();
                            });
  economy::RegisterRewardWindowViewKind<EventRoomConvertTokensWindowView>(library, "EventRoomConvertTokensWindowView");
}

// Must run before the text setters and TimerText, which use the three child pointers without a
// null check.
void EventRoomStartWindowView::BindView(std::string_view templateName) {
  Connect("ButtonPlay", templateName, OnClickPlay);
  Connect("ButtonClose", templateName, OnClickClose);
  _headerText = &engine::BindChildComponent<engine::UiText>(Owner(), "HeaderText", templateName);
  _descText = &engine::BindChildComponent<engine::UiText>(Owner(), "DescText", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  HideWhenCreated();
}

void EventRoomStartWindowView::SetHeaderText(const std::string& text) { _headerText->SetText(text); }
void EventRoomStartWindowView::SetDescriptionText(const std::string& text) { _descText->SetText(text); }
void EventRoomStartWindowView::SetTimerText(const std::string& text) { _timerText->SetText(text); }
std::string EventRoomStartWindowView::TimerText() const { return _timerText->Text(); }

void EventRoomStartWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  const std::string& roomId = _storage.EventRoomId();
  // The settings return localization keys, not texts, so each goes through the localization before
  // it is shown.
  view.SetHeaderText(_localization.Get(_settings.GetStartWindowTitle(roomId)));
  view.SetDescriptionText(_localization.Get(_settings.GetStartWindowDesc(roomId)));
  // Subscribed before the timer is started below, so that even a tick raised from within Start
  // reaches the view.
  _timeLeft = _timer.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) { ShowTimeLeft(timeLeft); });
  if (!_storage.IsStarted()) {
    // With no started event there is no finish time to count to: the text is set to zero and the
    // timer is not started from here.
    ShowTimeLeft(engine::TimeSpan::Zero);
    return;
  }
  _timer.Start(_storage.EventFinishTime());
}

void EventRoomStartWindow::ShowTimeLeft(engine::TimeSpan timeLeft) {
  _lazyView.Get().SetTimerText(_timeFormatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false));
}

void EventRoomStartWindow::Listen(EventRoomStartWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClickClose.Subscribe([this] { OnClickCloseButton(); });
  bag += view.OnClickPlay.Subscribe([this] { OnClickPlayButton(); });
}

void EventRoomStartWindow::OnClickPlayButton() {
  _audio.PlaySound(contracts::ECommonAudio::TAP);
  const std::string roomId = _storage.EventRoomId();
  // The room is stored before the scene switch, so that it is already in place when the room scene
  // comes up.
  _storage.SetCurrentEventRoomId(roomId);
  _contextSwitcher.Activate(app::ESceneType::MetaRoom);
}

// The next opening subscribes again in OnBeforeOpen.
void EventRoomStartWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _timeLeft.Reset();  // the clock keeps running
}

}  // namespace events
