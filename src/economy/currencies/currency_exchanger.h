#pragma once
// Buying a fixed pack of a tool or pre-level booster for coins in the tool-buy window.
// The pack and its price per unit are remote configuration; without enough coins the
// shop opens on top. The pack goes straight into the balance.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class UiImage;
class UiText;
class TemplateLibrary;
}  // namespace engine
namespace contracts {
class ILocalization;
class IShopAnalyticsHelper;
}  // namespace contracts

namespace storage {
class IStorageTransactions;
}

namespace economy {

// One offer of configuration record CurrencyInCoins: "Item" (the currency and the
// units of one pack), "PricePerUnit" (coins per unit).
struct CurrencyExchangerData {
  CurrencyItemData Item;
  std::int32_t PricePerUnit = 0;

  // Coins for the pack; nothing when it leaves the 32-bit range.
  std::optional<std::int32_t> Price() const;
};

// The list of offers, each line as written; only a line that does not read, or whose
// pack price leaves the 32-bit range, is logged and skipped. A currency offered again
// keeps its first line.
engine::Result<void> ReadConfig(const std::string& text, std::vector<CurrencyExchangerData>& out);

class ICurrencyExchangerDataProvider {
 public:
  virtual ~ICurrencyExchangerDataProvider() = default;
  // The offer of that currency, or nullptr.
  virtual const CurrencyExchangerData* GetData(ECurrencyType currencyType) = 0;
};

class CurrencyExchangerDataProvider : public ICurrencyExchangerDataProvider,
                                      public config::IAfterConfigDatabaseInitializable,
                                      public engine::IDisposable {
 public:
  explicit CurrencyExchangerDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}

  // Reads the offers; when configuration yields nothing, the table built before stays.
  void Initialize() override;
  // Reads the offers first when none have been read yet.
  const CurrencyExchangerData* GetData(ECurrencyType currencyType) override;
  void Dispose() override { _data.reset(); }

 private:
  config::IConfigDatabase& _configDatabase;
  std::optional<std::unordered_map<ECurrencyType, CurrencyExchangerData>> _data;
};

// What the builder fills in, in the window's order.
class ICurrencyExchangerWindowView {
 public:
  virtual ~ICurrencyExchangerWindowView() = default;
  engine::Event<> OnBuy;
  engine::Event<> OnClose;
  // The view shows "x" and `count`.
  virtual void SetCount(const std::string& count) = 0;
  virtual void SetDescription(const std::string& text) = 0;
  virtual void SetImage(const std::string& sprite) = 0;
  virtual void SetPrice(const std::string& amount) = 0;
  virtual void SetTitle(const std::string& text) = 0;
  // Makes the view object (if needed), hides it and hands it to the window.
  virtual void InitParent() = 0;
};

class ICurrencyExchangerWindow {
 public:
  virtual ~ICurrencyExchangerWindow() = default;
  engine::Event<> OnBuy;
  virtual void Close() = 0;
};

class ICurrencyExchangerWindowBuilder {
 public:
  virtual ~ICurrencyExchangerWindowBuilder() = default;
  virtual void Build(ECurrencyType currencyType, ICurrencyExchangerWindowView& view) = 0;
};

class ICurrencyExchangerController {
 public:
  virtual ~ICurrencyExchangerController() = default;
  // Remembers the offer and opens the window on top of the current one.
  virtual void Buy(ECurrencyType currencyType, ICurrencyExchangerWindow& currencyInCoinsBuyWindow,
                   ui::IUiController& uiController) = 0;
};

// The entry of the level's tool bar and of the play-level window's booster buttons.
class ICurrencyExchangerWindowProxy {
 public:
  virtual ~ICurrencyExchangerWindowProxy() = default;
  virtual void Buy(ECurrencyType currencyType) = 0;
};

class CurrencyExchangerWindowBuilder : public ICurrencyExchangerWindowBuilder {
 public:
  CurrencyExchangerWindowBuilder(contracts::ILocalization& localization,
                                 ICurrencyLocalizationDatabase& currencyLocalizationDatabase,
                                 ICurrencyIconProvider& currencyIconProvider,
                                 ICurrencyExchangerDataProvider& currencyExchangerDataProvider)
      : _localization(localization),
        _currencyLocalizationDatabase(currencyLocalizationDatabase),
        _currencyIconProvider(currencyIconProvider),
        _currencyExchangerDataProvider(currencyExchangerDataProvider) {}

  void Build(ECurrencyType currencyType, ICurrencyExchangerWindowView& view) override;

 private:
  contracts::ILocalization& _localization;
  ICurrencyLocalizationDatabase& _currencyLocalizationDatabase;
  ICurrencyIconProvider& _currencyIconProvider;
  ICurrencyExchangerDataProvider& _currencyExchangerDataProvider;
};

class CurrencyExchangerController : public ICurrencyExchangerController, public engine::IDisposable {
 public:
  CurrencyExchangerController(ICurrencyExchangerDataProvider& currencyExchangerDataProvider,
                              ICurrencyStorage& currencyStorage, contracts::IShopAnalyticsHelper& shopAnalyticsHelper,
                              storage::IStorageTransactions& transactions)
      : _currencyExchangerDataProvider(currencyExchangerDataProvider),
        _currencyStorage(currencyStorage),
        _shopAnalyticsHelper(shopAnalyticsHelper),
        _transactions(transactions) {}

  void Buy(ECurrencyType currencyType, ICurrencyExchangerWindow& currencyInCoinsBuyWindow,
           ui::IUiController& uiController) override;
  void Dispose() override { _windowBuy.Reset(); }

 private:
  void OnWindowBuy();

  ICurrencyExchangerDataProvider& _currencyExchangerDataProvider;
  ICurrencyStorage& _currencyStorage;
  contracts::IShopAnalyticsHelper& _shopAnalyticsHelper;
  storage::IStorageTransactions& _transactions;
  ICurrencyExchangerWindow* _window = nullptr;
  ui::IUiController* _uiController = nullptr;
  ECurrencyType _purchasedCurrency = ECurrencyType::Hard;
  engine::Subscription _windowBuy;
};

// Children "ButtonClose", "ButtonBuy" (Button), "TitleText", "DescriptionText",
// "PriceText", "ToolCountText" (UiText), "IconImage" (UiImage).
class ToolBuyWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnBuy;

  void BindView(std::string_view templateName);
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);
  void SetPrice(const std::string& amount);
  void SetCount(const std::string& count);
  void SetImage(const std::string& sprite);

  const std::string& TitleText() const;
  const std::string& DescriptionText() const;
  const std::string& PriceText() const;
  const std::string& ToolCountText() const;
  std::string IconSprite() const;

  // The view's buttons as a player taps them (tests, scripted input).
  void ClickClose();
  void ClickBuy();

  void OnDestroy() override;

 private:
  engine::Button* _buttonClose = nullptr;
  engine::Button* _buttonBuy = nullptr;
  engine::UiText* _titleText = nullptr;
  engine::UiText* _descriptionText = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::UiText* _toolCountText = nullptr;
  engine::UiImage* _iconImage = nullptr;
  engine::SubscriptionBag _buttons;
};

// Registers "ToolBuyWindowView" with the template library (again replaces).
void RegisterCurrencyExchangerComponents(engine::TemplateLibrary& library);

// The window of type ToolBuy. Its view is made from the template on first use.
class CurrencyExchangerWindow : public ui::AbstractWindow,
                                public ICurrencyExchangerWindow,
                                public ICurrencyExchangerWindowView,
                                public engine::IDisposable {
 public:
  using ViewFactory = std::function<ToolBuyWindowView&()>;
  explicit CurrencyExchangerWindow(ViewFactory viewFactory) : _viewFactory(std::move(viewFactory)) {}

  ui::EWindowType Type() const override { return ui::EWindowType::ToolBuy; }

  void SetCount(const std::string& count) override { GetView().SetCount(count); }
  void SetDescription(const std::string& text) override { GetView().SetDescription(text); }
  void SetImage(const std::string& sprite) override;
  void SetPrice(const std::string& amount) override { GetView().SetPrice(amount); }
  void SetTitle(const std::string& text) override { GetView().SetTitle(text); }
  void InitParent() override;
  void Close() override { Back(); }
  void Dispose() override;

  // The view if it has been made.
  ToolBuyWindowView* ViewIfCreated() const { return _view.Get(); }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override { _listening.Clear(); }

 private:
  ToolBuyWindowView& GetView();

  ViewFactory _viewFactory;
  engine::WeakRef<ToolBuyWindowView> _view;
  engine::SubscriptionBag _listening;
};

class CurrencyExchangerWindowProxy : public ICurrencyExchangerWindowProxy {
 public:
  CurrencyExchangerWindowProxy(ICurrencyExchangerWindowView& windowView, ICurrencyExchangerWindow& window,
                               ICurrencyExchangerWindowBuilder& builder, ICurrencyExchangerController& controller,
                               ICurrencyExchangerDataProvider& dataProvider, ui::IUiController& uiController)
      : _windowView(windowView),
        _window(window),
        _builder(builder),
        _controller(controller),
        _dataProvider(dataProvider),
        _uiController(uiController) {}

  // A currency without an offer opens nothing (logged).
  void Buy(ECurrencyType currencyType) override;

 private:
  ICurrencyExchangerWindowView& _windowView;
  ICurrencyExchangerWindow& _window;
  ICurrencyExchangerWindowBuilder& _builder;
  ICurrencyExchangerController& _controller;
  ICurrencyExchangerDataProvider& _dataProvider;
  ui::IUiController& _uiController;
};

}  // namespace economy
