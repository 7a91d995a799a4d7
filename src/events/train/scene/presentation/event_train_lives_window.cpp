/*
 * Connects the train's lives to the widgets that show and sell them. Views find their children by
 * name in BindView, which has to run before their other calls, and raise events on clicks. The
 * hearts panel and the lives window subscribe to those events and push numbers and states from the
 * health controller and the saved run back into the views. A purchase changes coins and lives
 * together, then runs the stored behaviour. Separately, the start of a refill countdown resets the
 * run's progress.
 */
#include "events/train/scene/presentation/event_train_lives_window.h"

#include <optional>

#include "app/time_texts.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency.h"
#include "economy/lives/health.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/train/model/event_train_config.h"
#include "events/train/model/event_train_lives.h"
#include "events/train/model/event_train_state.h"
#include "events/train/model/event_train_storage.h"
#include "storage/change_scope.h"

namespace events {

namespace {

// Without transactions the result is empty and the caller's writes are not grouped. Otherwise the
// change lasts as long as the returned object, so the caller keeps it in a named local: an ignored
// result would end the change before the first write.
std::optional<storage::ChangeScope> BeginChange(storage::IStorageTransactions* transactions) {
  std::optional<storage::ChangeScope> change;
  if (transactions) change.emplace(transactions->Begin());
  return change;
}

}  // namespace

// The callback holds a reference to the storage and a copy of the transactions pointer, so both
// must outlive the subscription. After four won levels, a Progress and LastAnimatedProgress of 4
// both become 0, while LastRewardedProgress keeps its value.
EventTrainResetController::EventTrainResetController(IEventTrainHealthRestoreController& restore,
                                                     IEventTrainStorage& storage,
                                                     storage::IStorageTransactions* transactions) {
  _timerStarted = restore.OnTimerStarted.Subscribe([&storage, transactions] {
    const auto change = BeginChange(transactions);
    storage.SetProgress(0);
    storage.SetLastAnimatedProgress(0);
  });
}

void EventTrainHealthPurchaseController::Purchase() {
  const std::int32_t price = _storage.HealthRestorationPrice();
  // Declared outside the block because the steps after it must wait for the change to end: the
  // behaviour or the shop starts only when coins and lives are no longer in an open change.
  bool spent = false;
  {
    // The coins and the lives they buy go together.
    const auto change = BeginChange(_transactions);
    const economy::AnalyticsSpendCoinsData report{
        economy::CoinAnalyticsTargetName(economy::ECoinAnalyticsTarget::LifeChain), price};
    spent = _currency.SpendCurrency(economy::ECurrencyType::Coin, price, &report);
    // Lives are set to the configured maximum, not added to what is left. SetLives raises
    // OnliveChanged if the number differs, so its listeners run while the change is still open.
    if (spent) _storage.SetLives(_data.GetData().MaxHealth());
  }
  if (spent) {
    _afterPurchase.Execute();
    return;
  }
  // The window's name is handed over before the shop opens, so it is already in place when the
  // shop starts up.
  _shopAnalytics.SetPreviousWindow("EventTrainLivesWindow");
  _ui.OpenSingle(ui::EWindowType::Shop);
}

// ---- hearts panel ----

void EventTrainHeartsPanelView::BindView(std::string_view templateName) {
  _countText = &engine::BindChildComponent<engine::UiText>(Owner(), "CountText", templateName);
  // The Button is optional: without one the count still works and no click is subscribed to here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

void EventTrainHeartsPanelView::SetCount(const std::string& text) { _countText->SetText(text); }
std::string EventTrainHeartsPanelView::CountText() const { return _countText->Text(); }

EventTrainHeartsPanel::EventTrainHeartsPanel(EventTrainHeartsPanelView& view, ui::IUiController& ui,
                                             IEventTrainTimerController& timer, economy::IHealthController& health,
                                             IEventTrainStorage& storage,
                                             IEventTrainAfterPurchaseController& afterPurchase,
                                             ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings), _view(view), _health(health), _storage(storage) {
  _click = _view.OnClick.Subscribe([&ui, &afterPurchase] {
    // The controller keeps a behaviour until it is replaced, so one set earlier elsewhere would
    // also run after a purchase begun from this panel. Clearing it first prevents that.
    afterPurchase.SetBehaviour(nullptr);
    ui.OpenSingle(ui::EWindowType::Health);
  });
  // The time left is ignored; the tick only serves as a regular moment to read the lives again. A
  // changed count therefore shows up with the next tick, not at the moment of the change.
  _timeLeft =
      timer.OnTimeLeft.Subscribe([this](engine::TimeSpan) { _view.SetCount(std::to_string(_health.CurrentLifes())); });
  // The first count is set here, since a tick comes only while the timer is started.
  _view.SetCount(std::to_string(_health.CurrentLifes()));
}

bool EventTrainHeartsPanel::CanShow() const { return ui::AbstractPanel::CanShow() && _storage.IsStarted(); }

void EventTrainHeartsPanel::Dispose() {
  _click.Reset();
  _timeLeft.Reset();
}

// ---- lives window ----

void EventTrainLivesWindowView::BindView(std::string_view templateName) {
  // Emptied first, so binding again does not list the same hearts twice.
  _hearts.clear();
  // Hearts are numbered from 1 without gaps. With Life1, Life2 and Life4 in the template the list
  // holds two, because the search ends at the first missing name, or at the first object without
  // an EventTrainLifeView.
  for (int i = 1;; ++i) {
    engine::GameObject* heart = Owner().FindDeep("Life" + std::to_string(i));
    if (!heart) break;
    auto* life = heart->GetComponent<EventTrainLifeView>();
    if (!life) break;
    life->BindView(templateName);
    _hearts.push_back(life);
  }
  _timerPanel = &engine::BindChild(Owner(), "TimerPanel", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(*_timerPanel, "TimerText", templateName);
  _buttonBuy = &engine::BindChild(Owner(), "ButtonBuy", templateName);
  _healthPriceText = &engine::BindChildComponent<engine::UiText>(*_buttonBuy, "PriceText", templateName);
  _buttonPlay = &engine::BindChild(Owner(), "ButtonPlay", templateName);
  _emptyHealthTexts = &engine::BindChild(Owner(), "EmptyHealthTexts", templateName);
  _fullHealthTexts = &engine::BindChild(Owner(), "FullHealthTexts", templateName);
  Connect("ButtonBuy", templateName, OnBuy);
  Connect("ButtonPlay", templateName, OnPlay);
  Connect("ButtonClose", templateName, OnClose);
  HideWhenCreated();
}

void EventTrainLifeView::BindView(std::string_view templateName) {
  _live = &engine::BindChild(Owner(), "Live", templateName);
  _noLive = &engine::BindChild(Owner(), "NoLive", templateName);
  _cross = &engine::BindChild(Owner(), "Cross", templateName);
}

void EventTrainLifeView::SetState(bool isActive) {
  _live->SetActive(isActive);
  _noLive->SetActive(!isActive);
  _cross->SetActive(!isActive);
}

void EventTrainLivesWindowView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventTrainLivesWindowView::TimerText() const { return _timerText->Text(); }
void EventTrainLivesWindowView::SetTimerVisible(bool visible) { _timerPanel->SetActive(visible); }
void EventTrainLivesWindowView::SetButtonBuyVisible(bool visible) { _buttonBuy->SetActive(visible); }
void EventTrainLivesWindowView::SetButtonPlayVisible(bool visible) { _buttonPlay->SetActive(visible); }
bool EventTrainLivesWindowView::ButtonBuyVisible() const { return _buttonBuy->ActiveSelf(); }
bool EventTrainLivesWindowView::ButtonPlayVisible() const { return _buttonPlay->ActiveSelf(); }

void EventTrainLivesWindowView::SetTextsState(bool isZeroHealth) {
  _emptyHealthTexts->SetActive(isZeroHealth);
  _fullHealthTexts->SetActive(!isZeroHealth);
}

void EventTrainLivesWindowView::SetHealthPrice(const std::string& text) { _healthPriceText->SetText(text); }

void EventTrainLivesWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  EventTrainLivesWindowView& view = _lazyView.Get();
  // Subscribed anew at each opening and dropped in OnBeforeClose, so a closed window's text is not
  // updated.
  _timeLeft = _restore.OnTimeLeft.Subscribe([this](engine::TimeSpan timeLeft) {
    _lazyView.Get().SetTimer(_timeFormatter.GetColonFormattedTime(timeLeft, app::ETimeFormat::HMS, false));
  });
  const int current = _health.CurrentLifes();
  int i = 0;
  // With six hearts in the template, a maximum of 5 and 2 lives left, the first two are full, the
  // next three crossed out and the sixth hidden.
  for (EventTrainLifeView* heart : view.Hearts()) {
    // A heart past the maximum is hidden; a visible one is full or crossed out.
    heart->SetVisible(i < _health.MaxLifes());
    heart->SetState(i < current);
    ++i;
  }
  // Zero lives shows the countdown, the buy button and the texts for empty lives; one life or more
  // shows the play button and the other texts. The two conditions are exact opposites for whole
  // numbers, so one of the two buttons is shown, never both.
  view.SetTimerVisible(current < 1);
  view.SetButtonBuyVisible(current < 1);
  view.SetButtonPlayVisible(current > 0);
  view.SetTextsState(current < 1);
  view.SetHealthPrice(std::to_string(_storage.HealthRestorationPrice()));
}

void EventTrainLivesWindow::Listen(EventTrainLivesWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose, view.OnPlay);
  bag += view.OnBuy.Subscribe([this] {
    // Purchase finishes first, including the stored behaviour or the opening of the shop. Back
    // then follows whether or not the coins were enough.
    _purchase.Purchase();
    Back();
  });
}

void EventTrainLivesWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  _timeLeft.Reset();
}

void RegisterEventTrainLivesComponents(engine::TemplateLibrary& templates) {
  // The first name stands for all three types: they are registered together, so finding it means
  // this function has already run for these templates.
  if (templates.HasComponentType("EventTrainHeartsPanelView")) return;
  templates.RegisterComponent("EventTrainHeartsPanelView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainHeartsPanelView>();
                              });
  engine::RegisterPlainComponent<EventTrainLifeView>(templates, "EventTrainLifeView");
  templates.RegisterComponent("EventTrainLivesWindowView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainLivesWindowView>();
                              });
}

}  // namespace events
