/*
 * Puts a run's coin multiplier and remaining time on the shop panel. The panel reads the
 * controller and the config and pushes text into its view, which keeps pointers to two text
 * children. The multiplier is written before each showing, the countdown on every update while
 * State() holds. BindView must come before the view's other methods, which dereference pointers
 * that are null until then.
 */
#include "events/double_coins/home/presentation/double_coins_bank_panel.h"

#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "events/double_coins/home/double_coins_home.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_controller.h"

namespace events {

void RegisterEventDoubleCoinsPanelComponents(engine::TemplateLibrary& library) {
  // A second call on the same library finds the name and leaves the first registration in place.
  if (library.HasComponentType("EventDoubleCoinsBankPanelView")) return;
  library.RegisterComponent("EventDoubleCoinsBankPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventDoubleCoinsBankPanelView>();
                            });
}

void EventDoubleCoinsBankPanelView::BindView(std::string_view templateName) {
  _multiplierText = &engine::BindChildComponent<engine::UiText>(Owner(), "MultiplierText", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
}

void EventDoubleCoinsBankPanelView::SetCoinMultiplier(std::int32_t value) {
  _multiplierText->SetText(std::to_string(value));
}
void EventDoubleCoinsBankPanelView::SetTimerText(const std::string& text) { _timerText->SetText(text); }
std::string EventDoubleCoinsBankPanelView::MultiplierText() const { return _multiplierText->Text(); }
std::string EventDoubleCoinsBankPanelView::TimerText() const { return _timerText->Text(); }

// Remaining time is 0 both without a usable config and after the end, so one test covers both.
bool EventDoubleCoinsBankPanel::CanShow() const { return _controller.GetRemainingTime() > 0.0f; }

void EventDoubleCoinsBankPanel::OnBeforeShow() { _view.SetCoinMultiplier(_config.CoinMultiplier()); }

void EventDoubleCoinsBankPanel::CustomUpdate(float) {
  if (!State()) return;
  _view.SetTimerText(EventDoubleCoinsCountdown(_timeFormatter, _controller.GetRemainingTime()));
}

}  // namespace events
