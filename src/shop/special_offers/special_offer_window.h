#pragma once
// What the player sees of a special offer: its window (coins, goods, price, old price,
// discount, countdown), the side panel's icons with their countdowns, and the wiring
// from an icon to the window and from the window's buy button to the buying.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fibers.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/language_id.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/reward_ui/content_buy.h"
#include "engine/scene/scene.h"
#include "shop/catalogue/iap_controller.h"
#include "shop/special_offers/special_offers_scheduler.h"
#include "shop/window/shop_views.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace meta {
class IPetsDatabase;
}
namespace ui {
class IBackgroundTouch;
}

namespace shop {

// The old price an offer's discount implies, as the badge shows it: the price grossed up
// by the discount, rounded up, less 0.1 except in roubles. None without an ISO code, a
// store price, or for a discount of 100 or more (which implies no price).
std::optional<float> OfferOldPrice(const PriceModel& price, std::int32_t discount);
// In the currency format of a locale that pays in `isoCode` (the given locale when none
// does); plain digits with grouping and two decimals without a code.
std::string FormatOfferOldPrice(float value, const std::string& isoCode, const std::string& fallbackLocale);

// One language's title of the offer window, drawn for that language alone.
class ISpecialOfferWindowTitleView {
 public:
  virtual ~ISpecialOfferWindowTitleView() = default;
  virtual contracts::ELanguageId TargetLanguage() const = 0;
  virtual void SetVisible(bool isVisible) = 0;
};

class SpecialOfferWindowTitleView : public engine::Behaviour, public ISpecialOfferWindowTitleView {
 public:
  contracts::ELanguageId TargetLanguage() const override { return _targetLanguage; }
  void SetTargetLanguage(contracts::ELanguageId language) { _targetLanguage = language; }
  void SetVisible(bool isVisible) override { Owner().SetActive(isVisible); }

 private:
  contracts::ELanguageId _targetLanguage = contracts::ELanguageId::None;
};

// Children "ButtonClose", "ButtonBuy" with "ButtonBuy/PriceText", "ButtonDisabled" with
// "ButtonDisabled/Text", "CoinsText", "TimerText", "Discount" with "Discount/Text",
// "OldPrice" with "OldPrice/Text", "ItemGroups" (whose SpecialOfferItemGroupView children are
// the layouts), "EmptyItems" and at least one SpecialOfferWindowTitleView anywhere
// below; "PetText", "PetStage/PetIcon" and "ButtonPreview" are read when present.
class SpecialOfferWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnBack;
  engine::Event<> OnBuy;
  engine::Event<> OnPreview;
  engine::Event<> OnDisabledClick;

  void BindView(std::string_view templateName);
  void Update(float deltaTime) override;
  void OnDestroy() override;

  void SetPrice(bool canBuy, const std::string& localizedPrice);
  void SetOldPrice(bool isVisible, const std::string& text);
  void SetDiscount(std::int32_t amount);
  void SetCoins(std::int32_t amount);
  void SetItems(economy::ICurrencyIconProvider& currencyIconProvider, const std::vector<ShopItemTriple>& itemsData);
  void SetPetName(const std::string& name);
  // The pet's picture on templates that have "PetStage/PetIcon".
  void SetPetPicture(const std::string& sprite);
  void SetTimer(engine::DateTime finishDateTime, app::ITimeFormatter& timeFormatter,
                app::IDateTimeProvider& dateTimeProvider);
  // Only the title of `language` shown; a language no ELanguageId member names leaves
  // the titles as they are.
  void ShowTitles(const std::string& language);
  const std::vector<SpecialOfferWindowTitleView*>& Titles() const { return _titles; }

  // Read back by tests and the shots.
  std::string PriceText() const;
  std::string OldPriceText() const;
  bool IsOldPriceShown() const;
  std::string DiscountText() const;
  std::string CoinsText() const;
  std::string TimerText() const;
  bool IsBuyEnabled() const;
  std::string PetNameText() const;
  bool HasPreviewButton() const { return _previewButton != nullptr; }

 private:
  engine::GameObject* _previewButton = nullptr;
  engine::UiImage* _petIcon = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::UiText* _disabledButtonText = nullptr;
  engine::GameObject* _activeButtonBuyPanel = nullptr;
  engine::GameObject* _disabledButtonBuyPanel = nullptr;
  engine::UiText* _coinsText = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _discount = nullptr;
  engine::UiText* _discountText = nullptr;
  engine::GameObject* _oldPricePanel = nullptr;
  engine::UiText* _oldPriceText = nullptr;
  engine::UiText* _petText = nullptr;
  engine::GameObject* _emptyItems = nullptr;
  std::vector<SpecialOfferItemGroupView*> _itemGroups;
  std::vector<SpecialOfferWindowTitleView*> _titles;
  engine::DateTime _finishDateTime;
  app::ITimeFormatter* _timeFormatter = nullptr;
  app::IDateTimeProvider* _dateTimeProvider = nullptr;
  engine::SubscriptionBag _buttons;
};

// Children "ButtonYes" and "ButtonNo".
class SpecialOfferAlertWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnClickYesButton;
  engine::Event<> OnClickNoButton;
  void BindView(std::string_view templateName);
  void OnDestroy() override;

 private:
  engine::SubscriptionBag _buttons;
};

// The closing alert of a block-close offer: yes releases the offer and closes the
// windows above the bottom one, no only the alert.
class ISpecialOfferAlertWindowController {
 public:
  virtual ~ISpecialOfferAlertWindowController() = default;
  engine::Event<> OnClickYesButton;
  engine::Event<> OnClickNoButton;
};

class SpecialOfferAlertWindowController : public ui::AbstractWindow,
                                          public ISpecialOfferAlertWindowController,
                                          public engine::IDisposable {
 public:
  SpecialOfferAlertWindowController(ui::LazyView<SpecialOfferAlertWindowView>& view,
                                    contracts::ICommonAudioController& audio, ui::IUiController& uiController)
      : _view(view), _audio(audio), _uiController(uiController) {}
  ui::EWindowType Type() const override { return ui::EWindowType::SpecialOfferAlert; }
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;

 private:
  ui::LazyView<SpecialOfferAlertWindowView>& _view;
  contracts::ICommonAudioController& _audio;
  ui::IUiController& _uiController;
  engine::SubscriptionBag _answers;
};

// The special offer window's source of content previews: the offer's first decor or pet
// item, reason "Offer" and the offer's id; the buy controllers of decor and pets answer.
class ISpecialOfferContentPreviewNotifier : public virtual economy::IContentPreviewNotifier {
 public:
  // Nothing for an offer without decor or pets, or when nobody listens.
  virtual void TryNotify(const SpecialOfferData& offerData, const std::function<void()>& callback) = 0;
};

class SpecialOfferContentPreviewNotifier : public ISpecialOfferContentPreviewNotifier, public engine::IDisposable {
 public:
  void TryNotify(const SpecialOfferData& offerData, const std::function<void()>& callback) override;
  void Dispose() override { OnContentPreview.Clear(); }
};

// Blueprint type -> window template, and the side panel's icons, found by sprite name
// (content/shop/special_offer_visuals.json).
struct SpecialOfferVisualDatabaseAsset {
  std::map<ESpecialOfferBlueprintType, std::string> BlueprintVariants;
  std::vector<contracts::AssetReferenceAtlasedSprite> IconVariant;
  std::string IconTemplate = "ui/special_offers/special_offer_icon";
};
SpecialOfferVisualDatabaseAsset LoadSpecialOfferVisuals(const std::string& path);

class ISpecialOfferVisualDataProvider {
 public:
  virtual ~ISpecialOfferVisualDataProvider() = default;
  // The window template of a blueprint type; nullptr when there is none.
  virtual const std::string* GetBlueprintVariant(ESpecialOfferBlueprintType type) const = 0;
  // The icon whose sprite name is `variantName`: the default sprite while it loads, and at
  // once when no icon has that name.
  virtual void GetIconVariant(const std::string& variantName,
                              std::function<void(const std::string& sprite)> onCallback) = 0;
};

class SpecialOfferVisualDataProvider : public ISpecialOfferVisualDataProvider, public engine::IDisposable {
 public:
  SpecialOfferVisualDataProvider(const SpecialOfferVisualDatabaseAsset& visuals,
                                 contracts::IFetchablesAtlasedController& atlased)
      : _visuals(visuals), _loads(atlased) {}
  const std::string* GetBlueprintVariant(ESpecialOfferBlueprintType type) const override;
  void GetIconVariant(const std::string& variantName,
                      std::function<void(const std::string& sprite)> onCallback) override;
  // Lets go of every icon it loaded.
  void Dispose() override;

 private:
  const SpecialOfferVisualDatabaseAsset& _visuals;
  contracts::AtlasedSpriteLoads _loads;
};

// Builds a filled view for an offer from its blueprint's template.
// Makes a window view from its template, under the scene's root.
class SpecialOfferWindowViewFactory {
 public:
  SpecialOfferWindowViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root)
      : _templates(templates), _root(root) {}
  SpecialOfferWindowView& Create(const std::string& blueprint);

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
};

class ISpecialOfferWindowViewBuilder {
 public:
  virtual ~ISpecialOfferWindowViewBuilder() = default;
  // Nothing when the visuals have no template for the offer's blueprint.
  virtual SpecialOfferWindowView* Build(const SpecialOfferData& offer) = 0;
  // The title of the player's language; again at each opening of a built view, as the
  // language may have changed since.
  virtual void ShowTitles(SpecialOfferWindowView& view) const = 0;
};

class SpecialOfferWindowViewBuilder : public ISpecialOfferWindowViewBuilder {
 public:
  SpecialOfferWindowViewBuilder(SpecialOfferWindowViewFactory& viewFactory, ISpecialOfferVisualDataProvider& visuals,
                                IIAPController& iapController, ISpecialOffersDataProvider& dataProvider,
                                ISpecialOffersStateStorage& stateStorage, app::IDateTimeProvider& dateTimeProvider,
                                app::ITimeFormatter& timeFormatter,
                                economy::ICurrencyIconProvider& currencyIconProvider,
                                economy::ICurrencyBehaviourModelProvider& behaviourProvider, std::string oldPriceLocale,
                                contracts::ILocalization* localization = nullptr,
                                const meta::IPetsDatabase* petsDatabase = nullptr);
  SpecialOfferWindowView* Build(const SpecialOfferData& offer) override;
  void ShowTitles(SpecialOfferWindowView& view) const override;

 private:
  SpecialOfferWindowViewFactory& _viewFactory;
  ISpecialOfferVisualDataProvider& _visuals;
  IIAPController& _iapController;
  ISpecialOffersDataProvider& _dataProvider;
  ISpecialOffersStateStorage& _stateStorage;
  app::IDateTimeProvider& _dateTimeProvider;
  app::ITimeFormatter& _timeFormatter;
  economy::ICurrencyIconProvider& _currencyIconProvider;
  economy::ICurrencyBehaviourModelProvider& _behaviourProvider;
  std::string _oldPriceLocale;
  contracts::ILocalization* _localization;
  const meta::IPetsDatabase* _petsDatabase;
};

// Seconds the offer has left by its last show: Duration x unit - (now - shown).
double OfferSecondsLeft(const SpecialOfferData& offer, const ISpecialOffersDataProvider& dataProvider,
                        const ISpecialOffersStateStorage& stateStorage, engine::DateTime now);

class SpecialOfferWindow : public ui::AbstractWindow, public ISpecialOfferWindow, public engine::IDisposable {
 public:
  SpecialOfferWindow(ISpecialOfferWindowViewBuilder& builder, contracts::ICommonAudioController& audio,
                     ui::IUiController& uiController, ISpecialOffersDataProvider& dataProvider,
                     app::IDateTimeProvider& dateTimeProvider, ISpecialOffersStateStorage& stateStorage,
                     ISpecialOffersCurrentInfoProvider& currentInfo, ISpecialOfferAlertWindowController& alert,
                     app::IFiberManager& fiberManager, ISpecialOfferContentPreviewNotifier& previewNotifier,
                     ui::IBackgroundTouch* backgroundTouch = nullptr);
  ui::EWindowType Type() const override { return ui::EWindowType::SpecialOffer; }
  void SetOffer(const SpecialOfferData& offer) override;
  void SetShowWindowOpen(const std::string& placement) override { _placement = placement; }
  // At once when this window is in front; else it goes when it comes back for that
  // offer: a content item's cutscene that the purchase started may stand above it, and
  // going back then would close that instead.
  void CloseWindow(const SpecialOfferData& offer) override;
  void Dispose() override;

  // The view shown now, for tests and the shots.
  SpecialOfferWindowView* CurrentView() const { return _currentView; }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  void OnClickClose();
  void OnClickPreview();
  // Opens the window again for the previewed offer, once the main window is current.
  void BackFromPreview(const SpecialOfferData& offer, const std::string& placement);
  void OnAlertYes();
  void BackWhenSettled();

  ISpecialOfferWindowViewBuilder& _builder;
  contracts::ICommonAudioController& _audio;
  ui::IUiController& _uiController;
  ISpecialOffersDataProvider& _dataProvider;
  app::IDateTimeProvider& _dateTimeProvider;
  ISpecialOffersStateStorage& _stateStorage;
  ISpecialOffersCurrentInfoProvider& _currentInfo;
  // A view per run of an offer (its id and the time that run was shown): a run's price,
  // goods and finish time are set once, and an offer run again gets a view of its own.
  std::map<std::pair<std::string, std::int64_t>, engine::WeakRef<SpecialOfferWindowView>> _createdViews;
  SpecialOfferData _currentOffer;
  std::string _placement;
  SpecialOfferWindowView* _currentView = nullptr;
  // Openings so far: a wait to go back belongs to the opening it started in.
  std::uint32_t _openings = 0;
  engine::SubscriptionBag _viewEvents;
  app::IFiberManager& _fiberManager;
  ISpecialOfferContentPreviewNotifier& _previewNotifier;
  ui::IBackgroundTouch* _backgroundTouch;
  engine::SubscriptionBag _alertAnswers;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Children "Icon" (image), "TimerText" and the button on the root; an optional
// FadingStateAnimation on the root fades it in and out (without one it shows and hides
// at once).
// One running offer's icon on the side panel.
class ISpecialOfferIconView {
 public:
  virtual ~ISpecialOfferIconView() = default;
  // Raised with the icon itself when it is tapped.
  engine::Event<ISpecialOfferIconView&> OnClick;
  virtual engine::GameObject& Transform() = 0;
  virtual void SetIcon(const std::string& sprite) = 0;
  virtual void SetTimer(const std::string& value) = 0;
  virtual void SetVisible(bool isVisible) = 0;
  virtual void LockInput(bool lockInput) = 0;
  // Replays an appear the fade still owes.
  virtual void TryForceShow() = 0;
  virtual std::string TimerText() const = 0;
};

class SpecialOfferIconView : public engine::Behaviour, public ISpecialOfferIconView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& Transform() override { return Owner(); }
  void SetIcon(const std::string& sprite) override;
  void SetTimer(const std::string& value) override;
  void SetVisible(bool isVisible) override;
  void LockInput(bool lockInput) override;
  void TryForceShow() override;
  std::string TimerText() const override;

 private:
  engine::UiImage* _icon = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::Button* _button = nullptr;
  ui::IFadingStateAnimation* _animation = nullptr;
  engine::Subscription _click;
};

class ISpecialOffersUiFactory {
 public:
  virtual ~ISpecialOffersUiFactory() = default;
  // A new icon from the template; nullptr (logged) when the template does not make one.
  virtual ISpecialOfferIconView* CreatePanelIcon() = 0;
};

// Icons from the visuals' icon template, made under `root` until the panel places them.
class SpecialOfferUiFactory : public ISpecialOffersUiFactory {
 public:
  SpecialOfferUiFactory(engine::TemplateLibrary& templates, const SpecialOfferVisualDatabaseAsset& visuals,
                        engine::GameObject& root)
      : _templates(templates), _visuals(visuals), _root(root.Weak()) {}
  ISpecialOfferIconView* CreatePanelIcon() override;

 private:
  engine::TemplateLibrary& _templates;
  const SpecialOfferVisualDatabaseAsset& _visuals;
  engine::WeakRef<engine::GameObject> _root;
};

// One icon per running offer in the right-hand panel container, each counting down.
class SpecialOffersPanel : public ISpecialOffersPanel,
                           public virtual ui::IClickablePanel,
                           public virtual ui::IAttachableUiElement,
                           public ui::IAppearablePanel,
                           public engine::IDisposable {
 public:
  static constexpr const char* OfferEndSoonKey = "UI/SPECIAL_OFFERS_ENDSOON";
  SpecialOffersPanel(ISpecialOffersUiFactory& factory, ISpecialOfferVisualDataProvider& visuals,
                     ISpecialOfferTimeController& timeController, contracts::ILocalization& localization,
                     app::ITimeFormatter& timeFormatter);
  ui::EPanelType Type() const override { return ui::EPanelType::SpecialOffer; }
  ui::EAttachableUiElementType AttachOptions() const override {
    return ui::EAttachableUiElementType::RightContainerPanel;
  }
  engine::Event<ui::IPanel&, bool>& OnPanelStateChanged() override { return _onPanelStateChanged; }
  engine::Event<ui::IPanel&, bool>& OnPanelBeforeFading() override { return _onPanelBeforeFading; }
  // Its icons fade, not the panel: these two are never raised.
  engine::Event<ui::IPanel&>& OnPanelStartFading() override { return _onPanelStartFading; }
  engine::Event<ui::IPanel&>& OnPanelFinishFading() override { return _onPanelFinishFading; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void SetParent(engine::GameObject* parent) override;
  bool State() const override { return _state; }
  // Shown only when the launcher asks: the panels controller hides it on every switch.
  bool CanShow() const override { return false; }
  void Show() override;
  void Hide() override;
  void LookInput(bool lockInput) override;
  void OnBeforeDisposable() override {}
  void TryAppear() override;
  void Dispose() override;

  // The icons in the order they were made, for tests and the shots.
  std::vector<ISpecialOfferIconView*> Icons() const;

 private:
  void OnTimeLeft(const SpecialOfferData& offer, engine::TimeSpan timeLeft);
  void OnRemoved(const SpecialOfferData& offer);
  void OnIconClick(ISpecialOfferIconView& icon);

  struct Entry {
    std::string offerID;
    SpecialOfferData offer;
    engine::WeakRef<ISpecialOfferIconView> icon;
  };
  ISpecialOffersUiFactory& _factory;
  ISpecialOfferVisualDataProvider& _visuals;
  contracts::ILocalization& _localization;
  app::ITimeFormatter& _timeFormatter;
  engine::WeakRef<engine::GameObject> _parent;
  bool _state = false;
  bool _lockInput = false;
  std::vector<Entry> _dataViews;
  engine::Event<ui::IPanel&, bool> _onPanelStateChanged;
  engine::Event<ui::IPanel&, bool> _onPanelBeforeFading;
  engine::Event<ui::IPanel&> _onPanelStartFading;
  engine::Event<ui::IPanel&> _onPanelFinishFading;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::SubscriptionBag _subscriptions;
};

// Icon click -> the window ("manually"); the window's buy button -> the buying.
class ShopOffersBuilder : public app::ICommonInitializable, public engine::IDisposable {
 public:
  ShopOffersBuilder(ISpecialOfferWindow& window, ISpecialOffersPanel& panel, IOfferBuyingController& buying,
                    ui::IUiController& uiController)
      : _window(window), _panel(panel), _buying(buying), _uiController(uiController) {}
  void Initialize() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // An icon's tap opens its offer's window, "manually".
  void SpecialOfferWindowOpen(const SpecialOfferData& offer);

  ISpecialOfferWindow& _window;
  ISpecialOffersPanel& _panel;
  IOfferBuyingController& _buying;
  ui::IUiController& _uiController;
  engine::SubscriptionBag _subscriptions;
};

void RegisterSpecialOfferComponents(engine::TemplateLibrary& library);

}  // namespace shop
