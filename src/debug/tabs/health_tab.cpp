/*
 * Links three text boxes to the life balance, the refill delay and the time of infinite lives. An
 * edit is parsed and checked; a refused one puts the current value back into its box, and an
 * accepted one goes to the storage, the configuration or the controller. In the other direction,
 * the life count follows the storage's change event, while the infinite minutes are polled, as
 * they run down with time. Boxes show minutes, but the services work in seconds.
 */
#include "debug/tabs/health_tab.h"

#include <cmath>
#include <limits>

#include "debug/console/tab_input.h"
#include "economy/lives/health.h"
#include "economy/lives/health_config.h"
#include "engine/app/application.h"
#include "storage/change_scope.h"

namespace debug {

using economy::ECurrencyType;

void DebugConsoleHealthTabView::BindView(std::string_view templateName) {
  _livesTextBox = &Row<DebugConsoleTextBoxView>("LivesTextBox", templateName);
  _livesRestorationTextBox = &Row<DebugConsoleTextBoxView>("LivesRestorationTextBox", templateName);
  _livesInfiniteTextBox = &Row<DebugConsoleTextBoxView>("LivesInfiniteTextBox", templateName);
  BindMessage(templateName);
}

DebugConsoleHealthTab::DebugConsoleHealthTab(DebugConsoleHealthTabView& view,
                                             economy::ICurrencyStorage& currencyStorage,
                                             economy::IHealthConfigProvider& healthConfigProvider,
                                             economy::IHealthController& healthController, engine::ITimeSource& time,
                                             storage::IStorageTransactions& transactions)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _currencyStorage(currencyStorage),
      _healthConfigProvider(healthConfigProvider),
      _healthController(healthController),
      _time(time),
      _transactions(transactions) {
  _subscriptions += _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t, std::int32_t) {
    // A focused box is left alone so that a change from the game does not overwrite what is being
    // typed.
    if (type == ECurrencyType::Life && !_view.LivesTextBox().IsFocused()) _view.LivesTextBox().SetText(Lives());
  });
  _subscriptions +=
      _view.LivesTextBox().OnTextModified.Subscribe([this](IDebugConsoleTextBoxView&) { OnLivesTextBoxModified(); });
  _subscriptions += _view.LivesRestorationTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxView&) { OnLivesRestorationTextModified(); });
  _subscriptions += _view.LivesInfiniteTextBox().OnTextModified.Subscribe(
      [this](IDebugConsoleTextBoxView&) { OnLivesInfiniteTextBoxModified(); });
}

std::string DebugConsoleHealthTab::Lives() const {
  return std::to_string(_currencyStorage.GetCurrency(ECurrencyType::Life));
}
std::string DebugConsoleHealthTab::RestorationMinutes() const {
  // Whole-number division drops the rest: a delay of 90 seconds shows as 1 minute.
  return std::to_string(_healthConfigProvider.RestorationDelay() / 60);
}
std::string DebugConsoleHealthTab::InfiniteMinutesLeft() const {
  // Rounded up, so 61 seconds show as 2 and a last single second still as 1; 0 appears only once
  // the time is over.
  return std::to_string(static_cast<long long>(std::ceil(_healthController.InfiniteLifesSecondsLeft() / 60.0)));
}

void DebugConsoleHealthTab::Initialize() {
  _view.LivesTextBox().SetText(Lives());
  _view.LivesRestorationTextBox().SetText(RestorationMinutes());
  _view.LivesInfiniteTextBox().SetText(InfiniteMinutesLeft());
}

void DebugConsoleHealthTab::OnLivesTextBoxModified() {
  auto& box = _view.LivesTextBox();
  const auto lives = ReadWholeNumber(box.Text());
  if (!lives || *lives < 0) {
    box.SetText(Lives());
    return;
  }
  // No cap at the maximum: testers try what more lives do.
  const storage::ChangeScope change = _transactions.Begin();
  _currencyStorage.SetCurrency(ECurrencyType::Life, *lives);
}

void DebugConsoleHealthTab::OnLivesRestorationTextModified() {
  auto& box = _view.LivesRestorationTextBox();
  const auto minutes = ReadWholeNumber(box.Text());
  // The upper bound keeps the multiplication by 60 within 32 bits: 35791394 minutes give
  // 2147483640 seconds, and one minute more would overflow. Zero is refused here, unlike in the
  // other two boxes.
  if (!minutes || *minutes <= 0 || *minutes > std::numeric_limits<std::int32_t>::max() / 60) {
    box.SetText(RestorationMinutes());
    return;
  }
  // Until the health configuration is read again.
  _healthConfigProvider.SetRestorationDelay(*minutes * 60);
}

void DebugConsoleHealthTab::OnLivesInfiniteTextBoxModified() {
  auto& box = _view.LivesInfiniteTextBox();
  const auto minutes = ReadWholeNumber(box.Text());
  if (!minutes || *minutes < 0) {
    box.SetText(InfiniteMinutesLeft());
    return;
  }
  // Held in a named variable so that the scope lasts until the method returns and covers the call
  // below.
  const storage::ChangeScope change = _transactions.Begin();
  _healthController.SetInfiniteLifesSecondsLeft(static_cast<float>(*minutes) * 60.0f);
}

void DebugConsoleHealthTab::CustomUpdate(float /*deltaTime*/) {
  auto& box = _view.LivesInfiniteTextBox();
  // Checked before the clock is read, so typing does not move _lastUpdateTime; once focus leaves,
  // the next update can refresh the box if over a second has passed.
  if (box.IsFocused()) return;
  const double now = _time.TimeSinceStart();
  if (now - _lastUpdateTime <= 1.0) return;
  _lastUpdateTime = now;
  box.SetText(InfiniteMinutesLeft());
}

}  // namespace debug
