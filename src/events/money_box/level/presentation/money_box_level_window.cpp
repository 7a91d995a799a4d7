/*
 * Shows the box after a won level and tells the end sequence when to go on. Launch plays the
 * filling's sound and opens the window; once open, the window starts a close timer and counts the
 * coins up side by side. The timer or the skip button raises the window's OnClosed, which the
 * launcher passes on as its own OnDone. The skipped flag in the shared launcher data links the
 * button to later launches.
 */
#include "events/money_box/level/presentation/money_box_level_window.h"

#include <cmath>

#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "events/money_box/model/money_box_filling.h"
#include "events/money_box/model/progress_controller.h"

namespace events {

void RegisterMoneyBoxLevelComponents(engine::TemplateLibrary& library) {
  // A repeated call leaves the first registration in place.
  if (library.HasComponentType("CoreEventMoneyBoxWindowView")) return;
  library.RegisterComponent("CoreEventMoneyBoxWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<MoneyBox::EventMoneyBoxWindowView>();
                              view._coinsChangeTime = p.GetFloat("coinsChangeTime", 1.0f);
                              view._delayBeforeClose = p.GetFloat("delayBeforeClose", 1.0f);
                              return view;
                            });
}

namespace MoneyBox {

void EventMoneyBoxWindowView::BindView(std::string_view templateName) {
  Connect("ButtonSkip", templateName, OnSkip);
  _coinsText = &engine::BindChildComponent<engine::UiText>(Owner(), "CoinsText", templateName);
  _coinsFull = &engine::BindChild(Owner(), "CoinsFull", templateName);
  HideWhenCreated();
}

void EventMoneyBoxWindowView::SetCoinsText(const std::string& text) { _coinsText->SetText(text); }
void EventMoneyBoxWindowView::SetActiveCoinsFullParticles(bool shown) { engine::SetActiveIfPresent(_coinsFull, shown); }
std::string EventMoneyBoxWindowView::CoinsText() const { return _coinsText ? _coinsText->Text() : std::string(); }
bool EventMoneyBoxWindowView::CoinsFullShown() const { return _coinsFull && _coinsFull->ActiveSelf(); }

void EventMoneyBoxWindow::Listen(EventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnSkip.Subscribe([this] {
    // Set before OnClosed is raised, so whatever the subscribers launch next already finds the
    // sequence skipped.
    _launcherData.SetIsSkipped(true);
    OnClosed.Raise();
  });
}

void EventMoneyBoxWindow::OnAfterOpen() {
  LazyViewWindow::OnAfterOpen();
  auto& view = _lazyView.Get();
  view.SetActiveCoinsFullParticles(_accumulated.MoneyBoxIsFull());
  _closeProcess = _fibers.StartAfterTimeout(view.DelayBeforeClose(), [this] {
    // The handle is dropped before the event: a subscriber that closes the window gets to
    // StopClosing, which would otherwise stop the very fiber it is called from.
    _closeProcess.reset();
    OnClosed.Raise();
  });
  const std::int32_t last = _accumulated.GetLastAddedMoney();
  // With nothing to count up the total is shown at once; the close timer above already runs.
  if (last < 1) {
    view.SetCoinsText(_accumulated.GetFormattedAccumulatedMoney());
    return;
  }
  const std::int32_t total = _accumulated.GetAccumulatedMoney();
  // With 150 in the box and 30 added last, the text counts from 120 to 150. Plain whole numbers
  // are shown on the way, and the storage's formatted text replaces them at the end.
  _progress.StartProgress(
      static_cast<float>(total - last), static_cast<float>(total), view.CoinsChangeTime(),
      [this](float value) {
        // Closing stops the timer but not the count, so each step looks the view up again instead
        // of keeping a reference.
        if (auto* shown = _lazyView.TryGet())
          shown->SetCoinsText(std::to_string(static_cast<std::int64_t>(std::nearbyint(value))));
      },
      [this] {
        if (auto* shown = _lazyView.TryGet()) shown->SetCoinsText(_accumulated.GetFormattedAccumulatedMoney());
      });
}

void EventMoneyBoxWindow::StopClosing() {
  if (_closeProcess) _fibers.StopFiber(*_closeProcess);
  _closeProcess.reset();
}

void EventMoneyBoxWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  // After a skip the timer can still be pending; stopped here, it cannot raise OnClosed a second
  // time.
  StopClosing();
}

void EventMoneyBoxWindow::Dispose() {
  StopClosing();
  _progress.Stop();
  OnClosed.Clear();
}

}  // namespace MoneyBox

MoneyBoxLauncher::MoneyBoxLauncher(ui::IUiController& ui, MoneyBox::IEventMoneyBoxController& controller,
                                   MoneyBox::IEventMoneyBoxWindow& window, board::ISOLauncherData& launcherData)
    : _ui(ui), _controller(controller), _launcherData(launcherData) {
  _closed = window.OnClosed.Subscribe([this] { OnDone.Raise(); });
}

void MoneyBoxLauncher::Launch() {
  if (!_controller.IsAvailable()) {
    OnDone.Raise();
    return;
  }
  // The box was filled when the win was recorded; the step shows it.
  _controller.PlayFilledSound();
  // Checked after the sound, so a skipped sequence still plays it but opens no window.
  if (_launcherData.IsSkipped()) {
    OnDone.Raise();
    return;
  }
  // OnDone follows later, when the window raises OnClosed.
  _ui.OpenSingle(ui::EWindowType::CoreMoneyBox);
}

void MoneyBoxLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _closed.Reset();
}

}  // namespace events
