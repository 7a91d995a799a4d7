/*
 * Shows the advised booster and turns the player's clicks into changes of the offer's stored
 * state. Opening the window fills the texts, reads the advised type from the virtual storage,
 * looks up its item and chooses between Use and Buy by the player's balance. A click travels from
 * the view's event to the window, which first updates storage and currency and then raises
 * OnClickBuy or OnClickClose for the controller. That order matters, because the controller's
 * handlers read the state the window has just written.
 */
#include "board/boosters/presentation/take_preboost_window.h"

#include "contracts/localization/localization.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "storage/change_scope.h"

namespace board {

namespace {

engine::UiText* BindText(engine::GameObject& root, std::string_view child, std::string_view templateName) {
  return &engine::BindChildComponent<engine::UiText>(root, child, templateName);
}

void SetTextOf(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string TextOf(const engine::UiText* text) { return text ? text->Text() : std::string{}; }

}  // namespace

// ---- view ----

void TakePreBoostWindowView::BindView(std::string_view templateName) {
  // The binding calls yield references, so the pointers are set once this method has run; the null
  // checks in the setters and getters cover use before that.
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonBuy", templateName, OnBuy);
  Connect("ButtonUse", templateName, OnUse);
  _buttonBuy = &engine::BindChild(Owner(), "ButtonBuy", templateName);
  _buttonUse = &engine::BindChild(Owner(), "ButtonUse", templateName);
  _iconImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "Icon", templateName);
  _headerText = BindText(Owner(), "HeaderText", templateName);
  _descriptionText = BindText(Owner(), "DescriptionText", templateName);
  _buyText = BindText(Owner(), "BuyText", templateName);
  _useText = BindText(Owner(), "UseText", templateName);
  _priceText = BindText(Owner(), "PriceText", templateName);
  HideWhenCreated();
}

void TakePreBoostWindowView::SetIcon(const std::string& sprite) {
  // An empty sprite name leaves the present picture in place.
  if (_iconImage && !sprite.empty()) _iconImage->SetSprite(sprite);
}
void TakePreBoostWindowView::SetHeaderText(const std::string& text) { SetTextOf(_headerText, text); }
void TakePreBoostWindowView::SetDescriptionText(const std::string& text) { SetTextOf(_descriptionText, text); }
void TakePreBoostWindowView::SetBuyText(const std::string& text) { SetTextOf(_buyText, text); }
void TakePreBoostWindowView::SetUseText(const std::string& text) { SetTextOf(_useText, text); }
void TakePreBoostWindowView::SetPrice(const std::string& text) { SetTextOf(_priceText, text); }
void TakePreBoostWindowView::SetBuyIsActive(bool isActive) {
  if (_buttonBuy) _buttonBuy->SetActive(isActive);
}
void TakePreBoostWindowView::SetUseIsActive(bool isActive) {
  if (_buttonUse) _buttonUse->SetActive(isActive);
}

std::string TakePreBoostWindowView::Icon() const { return _iconImage ? _iconImage->Sprite() : std::string{}; }
std::string TakePreBoostWindowView::Price() const { return TextOf(_priceText); }
std::string TakePreBoostWindowView::HeaderText() const { return TextOf(_headerText); }
bool TakePreBoostWindowView::BuyIsActive() const { return _buttonBuy && _buttonBuy->ActiveSelf(); }
bool TakePreBoostWindowView::UseIsActive() const { return _buttonUse && _buttonUse->ActiveSelf(); }

void RegisterTakePreBoostWindowComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("TakePreBoostWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<TakePreBoostWindowView>();
                            });
}

// ---- texts ----

void TakePreBoostWindowViewBuilder::Build() {
  TakePreBoostWindowView& view = _view.Get();
  view.SetHeaderText(_localization.Get(HeaderText));
  view.SetDescriptionText(_localization.Get(DescriptionText));
  view.SetBuyText(_localization.Get(BuyText));
  view.SetUseText(_localization.Get(UseText));
}

// ---- window ----

void TakePreBoostWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  _viewBuilder.Build();
  // Numbers this opening. It must grow before the icon is requested, so that a callback still
  // pending from an earlier opening no longer matches.
  ++*_buildCount;
  // Cleared before the early returns below, so that Buy and Use do nothing when there is no
  // advised item instead of acting on the one from an earlier opening.
  _advisedPreBoost.reset();
  const std::optional<economy::ECurrencyType> advised = _virtualStorage.GetAdvised();
  if (!advised) return;
  const TakePreBoostItemData* item = _dataProvider.GetPreBoostData(*advised);
  if (!item) {
    // The configuration changed under the offer: the window has nothing to sell.
    _lazyView.Get().SetBuyIsActive(false);
    _lazyView.Get().SetUseIsActive(false);
    return;
  }
  _advisedPreBoost = *item;
  // The weak pointer tells the callback whether the window still exists, since it is the window
  // that owns the counter. For example, an icon requested in build 1 that arrives after a second
  // opening finds 2 in the counter and is ignored; if the window is gone, the lock fails and
  // `this` is never touched.
  std::weak_ptr<std::uint64_t> build = _buildCount;
  const std::uint64_t thisBuild = *_buildCount;
  _currencyIconProvider.GetIcon(item->Name, [this, build, thisBuild](const std::string& sprite) {
    const auto count = build.lock();
    if (!count || *count != thisBuild) return;
    if (TakePreBoostWindowView* view = _lazyView.TryGet()) view->SetIcon(sprite);
  });
  // One owned piece is enough for Use, so exactly one of the two buttons is active. The price is
  // written just for Buy; an owned booster leaves the price text as it was.
  const bool owned = _currencyStorage.HaveCurrency(item->Name, 1);
  TakePreBoostWindowView& view = _lazyView.Get();
  view.SetBuyIsActive(!owned);
  view.SetUseIsActive(owned);
  if (!owned) view.SetPrice(std::to_string(item->Price));
}

void TakePreBoostWindow::Listen(TakePreBoostWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnClose.Subscribe([this] { OnClose(); });
  bag += view.OnBuy.Subscribe([this] { OnBuy(); });
  bag += view.OnUse.Subscribe([this] { OnUse(); });
}

void TakePreBoostWindow::OnBuy() {
  if (!_advisedPreBoost) return;
  // The price charged, the analytics report and the booster given all come from this one copy.
  const TakePreBoostItemData item = *_advisedPreBoost;
  const economy::AnalyticsSpendCoinsData report{std::string(economy::CurrencyName(item.Name)), item.Price};
  // Groups the payment, the counter reset and the grant into one storage change. The scope lives
  // until the method ends, so the OnClickBuy listeners also run inside it.
  const storage::ChangeScope purchase = _transactions.Begin();
  // The booster is added only after the coins were taken. If the payment fails, no counter changes
  // and the buy flag is set, which is how the controller tells the two outcomes apart when the
  // event arrives.
  if (_currencyStorage.SpendCurrency(economy::ECurrencyType::Coin, item.Price, &report)) {
    _virtualStorage.ResetFailCount();
    _currencyStorage.AddCurrency(item.Name, 1);
  } else {
    _virtualStorage.SetBuySelected(true);
  }
  OnClickBuy.Raise();
}

void TakePreBoostWindow::OnUse() {
  if (!_advisedPreBoost) return;
  // Takes nothing from the balance: the booster is just noted as selected for the play-level
  // window. The selection has to be stored before the event, because the controller opens that
  // window from its handler.
  _virtualStorage.ResetFailCount();
  _virtualStorage.AddSelected(_advisedPreBoost->Name);
  OnClickClose.Raise();
  Back();
}

void TakePreBoostWindow::OnClose() {
  // Counts a refusal and, unlike Use, leaves the fail count alone.
  _virtualStorage.AddClosingCount(1);
  OnClickClose.Raise();
  Back();
}

void TakePreBoostWindow::Dispose() {
  OnClickBuy.Clear();
  OnClickClose.Clear();
}

}  // namespace board
