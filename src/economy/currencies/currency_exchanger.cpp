/*
 * Sells fixed packs of a currency for coins, from reading the offers to crediting the balance. The
 * proxy checks that an offer exists, has the builder fill the window, then hands over to the
 * controller, which subscribes to the window and opens it. A tap travels from the button through
 * the view's OnBuy and the window's OnBuy to the controller, which either spends and credits or
 * queues the shop. The offer table is shared by proxy, builder and controller, and each looks its
 * offer up there by currency instead of passing it along.
 */
#include "economy/currencies/currency_exchanger.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "storage/change_scope.h"

namespace economy {

using nlohmann::json;

namespace {

// TextOf returns a reference, so its fallback has to be an object that outlives the call.
const std::string kEmpty;

void SetTextOf(engine::UiText* text, const std::string& value) {
  if (text) text->SetText(value);
}

const std::string& TextOf(const engine::UiText* text) { return text ? text->Text() : kEmpty; }

}  // namespace

// ---- configuration ----

std::optional<std::int32_t> CurrencyExchangerData::Price() const {
  // Widened before multiplying so that the range check sees the true product: 100000 units at
  // 50000 coins make 5000000000, which yields no price instead of a wrapped one.
  const std::int64_t price = static_cast<std::int64_t>(Item.IntField()) * PricePerUnit;
  if (price < std::numeric_limits<std::int32_t>::min() || price > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(price);
}

// Read by hand: a bad offer is logged and skipped, the others are kept.
engine::Result<void> ReadConfig(const std::string& text, std::vector<CurrencyExchangerData>& out) {
  const auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Text that fails to parse gives a discarded value, which is no array either, so both cases end
  // here with `out` untouched.
  if (!value.is_array()) return codec::Fail("expected a list of offers");
  out.clear();
  for (const auto& entry : value) {
    CurrencyExchangerData data;
    // Only an object may be searched by key. Any other entry gets end(), which stops the check
    // below before a member is read.
    const auto item = entry.is_object() ? entry.find("Item") : entry.end();
    const bool read = item != entry.end() && ReadCurrencyItemData(*item, data.Item) &&
                      codec::ReadMember(entry, "PricePerUnit", data.PricePerUnit);
    if (!read || !data.Price()) {
      engine::Log::Warning("CurrencyExchangerDataProvider: skipped offer " + entry.dump());
      continue;
    }
    out.push_back(std::move(data));
  }
  return {};
}

void CurrencyExchangerDataProvider::Initialize() {
  auto list = _configDatabase.GetConfig<std::vector<CurrencyExchangerData>>(config::EConfigType::CurrencyInCoins);
  if (!list) return;
  std::unordered_map<ECurrencyType, CurrencyExchangerData> table;
  for (auto& entry : *list) {
    // Copied out first, because emplace may already have moved from the entry even when it finds
    // the currency taken, and the warning still needs the type.
    const auto type = entry.Item.Type();
    if (!table.emplace(type, std::move(entry)).second)
      engine::Log::Warning("CurrencyExchangerDataProvider: " + std::string(CurrencyName(type)) +
                           " is offered twice; the first offer stays");
  }
  // Replaces the table only once the new one is complete. Pointers that GetData returned earlier
  // point into the old table and must not be used after this.
  _data = std::move(table);
}

const CurrencyExchangerData* CurrencyExchangerDataProvider::GetData(ECurrencyType currencyType) {
  // As long as configuration yields nothing the table stays unset, so each later call tries again.
  if (!_data) Initialize();
  if (!_data) return nullptr;
  const auto it = _data->find(currencyType);
  return it == _data->end() ? nullptr : &it->second;
}

// ---- builder ----

void CurrencyExchangerWindowBuilder::Build(ECurrencyType currencyType, ICurrencyExchangerWindowView& view) {
  view.SetTitle(_localization.Get(_currencyLocalizationDatabase.GetName(currencyType)));
  view.SetDescription(_localization.Get(_currencyLocalizationDatabase.GetDescription(currencyType)));
  // The callback holds the view's address, so the view must be alive whenever the provider calls
  // it.
  ICurrencyExchangerWindowView* target = &view;
  _currencyIconProvider.GetIcon(currencyType, [target](const std::string& sprite) {
    // No icon keeps the previous picture.
    if (!sprite.empty()) target->SetImage(sprite);
  });
  const auto* data = _currencyExchangerDataProvider.GetData(currencyType);
  if (!data) {
    // The window's view is reused between offers, so both texts are blanked lest an earlier
    // offer's numbers stay on show.
    view.SetPrice(std::string());
    view.SetCount(std::string());
    return;
  }
  view.SetPrice(std::to_string(data->Price().value_or(0)));
  view.SetCount(std::to_string(data->Item.IntField()));
}

// ---- purchase ----

void CurrencyExchangerController::Buy(ECurrencyType currencyType, ICurrencyExchangerWindow& currencyInCoinsBuyWindow,
                                      ui::IUiController& uiController) {
  // Only the currency is remembered, not the offer, and a later call replaces it along with the
  // window and the controller.
  _purchasedCurrency = currencyType;
  _window = &currencyInCoinsBuyWindow;
  _uiController = &uiController;
  // Exactly one subscription, whichever window the last offer came with.
  _windowBuy = currencyInCoinsBuyWindow.OnBuy.Subscribe([this] { OnWindowBuy(); });
  uiController.OpenEnqueue(ui::EWindowType::ToolBuy);
}

void CurrencyExchangerController::OnWindowBuy() {
  // Looked up afresh at the tap. Price and count are then copied, so nothing after the spend reads
  // through this pointer.
  const auto* data = _currencyExchangerDataProvider.GetData(_purchasedCurrency);
  const auto price = data ? data->Price() : std::nullopt;
  if (!data || !price) {
    engine::Log::Warning("CurrencyExchangerController: no offer of " + std::string(CurrencyName(_purchasedCurrency)));
    return;
  }
  const std::int32_t count = data->Item.IntField();
  const std::string name(CurrencyName(_purchasedCurrency));
  // A balance equal to the price is enough. With 3 units at 100 coins the price is 300: a player
  // with 450 coins keeps 150 and gains 3 units, one with 299 is sent to the shop.
  if (_currencyStorage.HaveCurrency(ECurrencyType::Coin, *price)) {
    const AnalyticsSpendCoinsData report{name, *price};
    {
      // Spend and credit share one change scope, and the inner braces end it before the window
      // closes.
      const storage::ChangeScope purchase = _transactions.Begin();
      // The spend checks the balance once more. If it refuses, nothing is credited and the window
      // stays open.
      if (!_currencyStorage.SpendCurrency(ECurrencyType::Coin, *price, &report)) return;
      _currencyStorage.AddCurrency(_purchasedCurrency, count);
    }
    if (_window) _window->Close();
    return;
  }
  // Set before the shop is queued, for example "BuyTool1". The buy window is not closed on this
  // path, and the subscription to it stays.
  _shopAnalyticsHelper.SetPreviousWindow("Buy" + name);
  if (_uiController) _uiController->OpenEnqueue(ui::EWindowType::Shop);
}

// ---- view ----

void ToolBuyWindowView::BindView(std::string_view templateName) {
  _buttonClose = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonClose", templateName);
  _buttonBuy = &engine::BindChildComponent<engine::Button>(Owner(), "ButtonBuy", templateName);
  _titleText = &engine::BindChildComponent<engine::UiText>(Owner(), "TitleText", templateName);
  _descriptionText = &engine::BindChildComponent<engine::UiText>(Owner(), "DescriptionText", templateName);
  _priceText = &engine::BindChildComponent<engine::UiText>(Owner(), "PriceText", templateName);
  _toolCountText = &engine::BindChildComponent<engine::UiText>(Owner(), "ToolCountText", templateName);
  _iconImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "IconImage", templateName);
  // Has to follow the binding above, since it goes through the button pointers. The view passes
  // taps on as its own events, so listeners never need the buttons.
  _buttons += _buttonClose->OnClick.Subscribe([this] { OnClose.Raise(); });
  _buttons += _buttonBuy->OnClick.Subscribe([this] { OnBuy.Raise(); });
}

void ToolBuyWindowView::SetTitle(const std::string& text) { SetTextOf(_titleText, text); }
void ToolBuyWindowView::SetDescription(const std::string& text) { SetTextOf(_descriptionText, text); }
void ToolBuyWindowView::SetPrice(const std::string& amount) { SetTextOf(_priceText, amount); }
void ToolBuyWindowView::SetCount(const std::string& count) {
  // "5" is shown as "x5", while an empty count stays empty instead of leaving a lone "x".
  SetTextOf(_toolCountText, count.empty() ? count : "x" + count);
}
void ToolBuyWindowView::SetImage(const std::string& sprite) {
  if (_iconImage) _iconImage->SetSprite(sprite);
}

const std::string& ToolBuyWindowView::TitleText() const { return TextOf(_titleText); }
const std::string& ToolBuyWindowView::DescriptionText() const { return TextOf(_descriptionText); }
const std::string& ToolBuyWindowView::PriceText() const { return TextOf(_priceText); }
const std::string& ToolBuyWindowView::ToolCountText() const { return TextOf(_toolCountText); }
std::string ToolBuyWindowView::IconSprite() const { return _iconImage ? _iconImage->Sprite() : std::string(); }

void ToolBuyWindowView::ClickClose() {
  // Raises the button's own event, so a scripted tap takes the same path as a real one; before
  // binding it does nothing.
  if (_buttonClose) _buttonClose->OnClick.Raise();
}
void ToolBuyWindowView::ClickBuy() {
  if (_buttonBuy) _buttonBuy->OnClick.Raise();
}

void ToolBuyWindowView::OnDestroy() {
  _buttons.Clear();
  OnClose.Clear();
  OnBuy.Clear();
}

void RegisterCurrencyExchangerComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("ToolBuyWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<ToolBuyWindowView>();
                            });
}

// ---- window ----

ToolBuyWindowView& CurrencyExchangerWindow::GetView() {
  // The reference is weak, so a view that has been destroyed reads as null here and a new one is
  // made by the factory.
  if (auto* view = _view.Get()) return *view;
  ToolBuyWindowView& made = _viewFactory();
  _view = made.Owner().Weak(&made);
  // Hidden until the window opens.
  made.HideQuick();
  SetView(made);
  return made;
}

void CurrencyExchangerWindow::SetImage(const std::string& sprite) { GetView().SetImage(sprite); }

void CurrencyExchangerWindow::InitParent() {
  auto& view = GetView();
  // GetView hides only a view it has just made; one left from an earlier offer is hidden here.
  view.HideQuick();
  SetView(view);
}

void CurrencyExchangerWindow::OnBeforeOpen() {
  auto& view = GetView();
  view.ShowQuick();
  SetView(view);
}

void CurrencyExchangerWindow::OnAfterOpen() {
  auto& view = GetView();
  // OnBeforeClose empties this bag. Without that, a reopened window would hold two subscriptions
  // and one tap would buy twice.
  _listening += view.OnClose.Subscribe([this] { Back(); });
  // Both base interfaces have an OnBuy, so the name must be qualified; the controller listens to
  // this one.
  _listening += view.OnBuy.Subscribe([this] { ICurrencyExchangerWindow::OnBuy.Raise(); });
}

void CurrencyExchangerWindow::Dispose() {
  _listening.Clear();
  ICurrencyExchangerWindow::OnBuy.Clear();
  ICurrencyExchangerWindowView::OnBuy.Clear();
  ICurrencyExchangerWindowView::OnClose.Clear();
}

// ---- proxy ----

void CurrencyExchangerWindowProxy::Buy(ECurrencyType currencyType) {
  // Checked before the window is touched; the first call may also load the offers.
  if (!_dataProvider.GetData(currencyType)) {
    engine::Log::Warning("CurrencyExchangerWindowProxy: no offer of " + std::string(CurrencyName(currencyType)) +
                         "; the tool-buy window stays closed");
    return;
  }
  // The order matters: the view is made and hidden, then filled, and only then does the controller
  // open the window, so it appears with this offer's texts.
  _windowView.InitParent();
  _builder.Build(currencyType, _windowView);
  _controller.Buy(currencyType, _window, _uiController);
}

}  // namespace economy
