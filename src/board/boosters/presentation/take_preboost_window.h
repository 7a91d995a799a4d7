#pragma once
// The take-a-pre-boost offer's window: the advised booster's icon with Use (owned) or
// Buy with its coin price (not owned), and Close. Its buttons change the offer's state
// and tell the controller, which decides the next window.

#include <string>
#include <string_view>

#include "board/boosters/take_preboost.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace contracts {
class ILocalization;
}
namespace economy {
class ICurrencyIconProvider;
}
namespace engine {
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace storage {
class IStorageTransactions;
}

namespace board {

// Children "Icon" (UiImage), the buttons "ButtonClose", "ButtonBuy", "ButtonUse" and the
// texts "HeaderText", "DescriptionText", "BuyText", "UseText", "PriceText".
class TakePreBoostWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnBuy;
  engine::Event<> OnUse;

  void BindView(std::string_view templateName);
  void SetIcon(const std::string& sprite);
  void SetHeaderText(const std::string& text);
  void SetDescriptionText(const std::string& text);
  void SetBuyText(const std::string& text);
  void SetUseText(const std::string& text);
  void SetPrice(const std::string& text);
  void SetBuyIsActive(bool isActive);
  void SetUseIsActive(bool isActive);

  std::string Icon() const;
  std::string Price() const;
  std::string HeaderText() const;
  bool BuyIsActive() const;
  bool UseIsActive() const;

 private:
  engine::UiImage* _iconImage = nullptr;
  engine::GameObject* _buttonBuy = nullptr;
  engine::GameObject* _buttonUse = nullptr;
  engine::UiText* _headerText = nullptr;
  engine::UiText* _descriptionText = nullptr;
  engine::UiText* _buyText = nullptr;
  engine::UiText* _useText = nullptr;
  engine::UiText* _priceText = nullptr;
};

// Template component type "TakePreBoostWindowView".
void RegisterTakePreBoostWindowComponents(engine::TemplateLibrary& library);

class ITakePreBoostWindowViewBuilder {
 public:
  virtual ~ITakePreBoostWindowViewBuilder() = default;
  virtual void Build() = 0;
};

class TakePreBoostWindowViewBuilder : public ITakePreBoostWindowViewBuilder {
 public:
  static constexpr const char* HeaderText = "UI/PRE_BOOST_HEADER";
  static constexpr const char* DescriptionText = "UI/PRE_BOOST_DESCRIPTION";
  static constexpr const char* BuyText = "UI/PRE_BOOST_BUY";
  static constexpr const char* UseText = "UI/PRE_BOOST_USE";

  TakePreBoostWindowViewBuilder(ui::LazyView<TakePreBoostWindowView>& view, contracts::ILocalization& localization)
      : _view(view), _localization(localization) {}
  void Build() override;

 private:
  ui::LazyView<TakePreBoostWindowView>& _view;
  contracts::ILocalization& _localization;
};

class TakePreBoostWindow : public ui::LazyViewWindow<TakePreBoostWindowView>,
                           public ITakePreBoostWindow,
                           public engine::IDisposable {
 public:
  TakePreBoostWindow(ui::LazyView<TakePreBoostWindowView>& view, ITakePreboostVirtualStorage& virtualStorage,
                     economy::ICurrencyIconProvider& currencyIconProvider, ITakePreBoostDataProvider& dataProvider,
                     economy::ICurrencyStorage& currencyStorage, ITakePreBoostWindowViewBuilder& viewBuilder,
                     storage::IStorageTransactions& transactions)
      : LazyViewWindow(view),
        _virtualStorage(virtualStorage),
        _currencyIconProvider(currencyIconProvider),
        _dataProvider(dataProvider),
        _currencyStorage(currencyStorage),
        _viewBuilder(viewBuilder),
        _transactions(transactions) {}

  ui::EWindowType Type() const override { return ui::EWindowType::TakePreboost; }
  void Dispose() override;

 protected:
  // Runs again when the shop over the offer goes back: Buy or Use follow the new balance.
  void OnBeforeOpen() override;
  void Listen(TakePreBoostWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void OnBuy();
  void OnUse();
  void OnClose();

  ITakePreboostVirtualStorage& _virtualStorage;
  economy::ICurrencyIconProvider& _currencyIconProvider;
  ITakePreBoostDataProvider& _dataProvider;
  economy::ICurrencyStorage& _currencyStorage;
  ITakePreBoostWindowViewBuilder& _viewBuilder;
  storage::IStorageTransactions& _transactions;
  // A copy: the configuration may be read again while the window is open.
  std::optional<TakePreBoostItemData> _advisedPreBoost;
  // An icon that arrives after the window was built again is dropped.
  std::shared_ptr<std::uint64_t> _buildCount = std::make_shared<std::uint64_t>(0);
};

}  // namespace board
