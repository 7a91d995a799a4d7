#pragma once
// What the player sees of an extend offer: its window (the days the season gains, the
// points multiplier and the store price with a buy button), built for each opening from
// the template its offer names, and the home scene's panel icon counting down to the
// season's end, which opens the window.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace app {
class IDateTimeProvider;
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ILocalization;
}  // namespace contracts
namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace shop {

class IIAPController;
class IExtendOfferBuyingController;
class IExtendableSeason;

// Blueprint id -> window template (content/shop/extend_offer_blueprints.json).
struct ExtendOfferBlueprintData {
  std::string BlueprintId;
  std::string Blueprint;
};
struct ExtendOfferBlueprintDatabaseAsset {
  std::vector<ExtendOfferBlueprintData> Data;
};
// No blueprint when the file is missing or does not read (logged).
ExtendOfferBlueprintDatabaseAsset LoadExtendOfferBlueprints(const std::string& path);

// The panel's icon and its template (content/shop/extend_offer_visuals.json).
struct ExtendOfferVisualDatabaseAsset {
  contracts::AssetReferenceAtlasedSprite Icon{"shop", "extend_icon"};
  std::string IconTemplate = "ui/extend_offers/extend_offer_icon";
};
// The defaults when the file is missing or does not read (logged).
ExtendOfferVisualDatabaseAsset LoadExtendOfferVisuals(const std::string& path);

// Children "ButtonClose", "ButtonBuy" (with "ButtonBuy/PriceText"), "ButtonDisabled",
// "CaptionText", "ExtendDaysAmountText", "ExtendDaysCaptionText", "BPModifierText"; the
// component's property "UIDescription" is the caption's localization key.
class ExtendOfferWindowView : public ui::AbstractWindowView {
 public:
  explicit ExtendOfferWindowView(std::string uiDescription) : _UIDescription(std::move(uiDescription)) {}

  engine::Event<> OnBuy;
  engine::Event<> OnClose;

  void BindView(std::string_view templateName);
  void OnDestroy() override;

  const std::string& UIDescription() const { return _UIDescription; }
  // Replaces "{0}" in the caption's text.
  void SetCaption(const std::string& text);
  void SetPrice(const std::string& price);
  void DisablePrice();
  void SetExtendDaysAmount(std::int32_t days);
  void SetExtendDaysCaption(const std::string& text);
  void SetBPModifierText(std::int32_t modifier);

  // Read back by tests and the shots.
  std::string CaptionText() const;
  std::string PriceText() const;
  bool IsBuyEnabled() const;
  std::string DaysAmountText() const;
  std::string DaysCaptionText() const;
  std::string ModifierText() const;
  engine::Button& BuyButton() const { return *_buttonBuy; }
  engine::Button& CloseButton() const { return *_buttonClose; }

 private:
  std::string _UIDescription;
  engine::Button* _buttonClose = nullptr;
  engine::Button* _buttonBuy = nullptr;
  engine::GameObject* _buttonDisabled = nullptr;
  engine::UiText* _captionText = nullptr;
  engine::UiText* _extendDaysAmountText = nullptr;
  engine::UiText* _extendDaysCaptionText = nullptr;
  engine::UiText* _extendBPModifierText = nullptr;
  engine::UiText* _priceText = nullptr;
  engine::SubscriptionBag _buttons;
};

class IExtendOfferWindow {
 public:
  virtual ~IExtendOfferWindow() = default;
  virtual void SetOffer(const ExtendOfferData& offer) = 0;
  // Fills the view for the current offer and makes it the window's view.
  virtual void SetBlueprint(ExtendOfferWindowView& view) = 0;
  virtual void SetCaption(const std::string& text) = 0;
};

class IExtendOfferWindowViewBuilder {
 public:
  virtual ~IExtendOfferWindowViewBuilder() = default;
  // Hands the offer to the window and gives it a new view from the offer's template;
  // false (logged) when no template matches, and the window keeps no view.
  virtual bool Create(const ExtendOfferData& offer) = 0;
};

class ExtendOfferWindow : public ui::AbstractWindow, public IExtendOfferWindow, public engine::IDisposable {
 public:
  // Goes back when an offer is bought and when the season's time runs out: nothing is
  // left to sell then.
  ExtendOfferWindow(IExtendOfferBuyingController& buying, IIAPController& iapController,
                    contracts::ILocalization& localization, ui::IUiController& uiController,
                    app::IFiberManager& fiberManager, IExtendableSeason& season);
  ui::EWindowType Type() const override { return ui::EWindowType::ExtendOffer; }
  void SetOffer(const ExtendOfferData& offer) override { _offer = offer; }
  void SetBlueprint(ExtendOfferWindowView& view) override;
  void SetCaption(const std::string& text) override;
  void Dispose() override;

  // The view of the opening in progress, for tests and the shots.
  ExtendOfferWindowView* CurrentView() const { return _view.Get(); }

 protected:
  void OnBeforeOpen() override;
  void OnAfterClose() override;

 private:
  // The store answers once its dialog has gone, while the stack opens this window again:
  // it goes back once that switch has ended.
  void BackWhenSettled();

  IExtendOfferBuyingController& _buying;
  IIAPController& _iapController;
  contracts::ILocalization& _localization;
  ui::IUiController& _uiController;
  app::IFiberManager& _fiberManager;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  ExtendOfferData _offer;
  engine::WeakRef<ExtendOfferWindowView> _view;
  engine::SubscriptionBag _viewEvents;
  engine::Subscription _bought;
  engine::Subscription _seasonEnded;
};

// Makes a window view from its template, under the scene's root.
class ExtendOfferWindowFactory {
 public:
  ExtendOfferWindowFactory(engine::TemplateLibrary& templates, engine::GameObject& root)
      : _templates(templates), _root(root) {}
  ExtendOfferWindowView& Create(const std::string& blueprint);

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
};

class ExtendOfferWindowViewBuilder : public IExtendOfferWindowViewBuilder {
 public:
  ExtendOfferWindowViewBuilder(IExtendOfferWindow& window, ExtendOfferBlueprintDatabaseAsset& blueprints,
                               ExtendOfferWindowFactory& factory)
      : _window(window), _blueprints(blueprints), _factory(factory) {}
  bool Create(const ExtendOfferData& offer) override;

 private:
  IExtendOfferWindow& _window;
  ExtendOfferBlueprintDatabaseAsset& _blueprints;
  ExtendOfferWindowFactory& _factory;
};

class IExtendOfferVisualDataProvider {
 public:
  virtual ~IExtendOfferVisualDataProvider() = default;
  virtual void GetIcon(const std::function<void(const std::string& sprite)>& onCallback) = 0;
};

// The panel's icon through the scene's sprite loader (the default picture while it loads).
class ExtendOfferVisualDataProvider : public IExtendOfferVisualDataProvider, public engine::IDisposable {
 public:
  ExtendOfferVisualDataProvider(ExtendOfferVisualDatabaseAsset& visuals,
                                contracts::IFetchablesAtlasedController& atlased)
      : _visuals(visuals), _loads(atlased) {}
  void GetIcon(const std::function<void(const std::string& sprite)>& onCallback) override;
  // Lets go of every load it asked for.
  void Dispose() override;

 private:
  ExtendOfferVisualDatabaseAsset& _visuals;
  contracts::AtlasedSpriteLoads _loads;
};

// The panel's icon with the countdown to the season's end; showing, parenting, input
// and taps are those of every panel view.
class IExtendOfferIconView {
 public:
  virtual ~IExtendOfferIconView() = default;
  virtual void SetIcon(const std::string& sprite) = 0;
  virtual void SetTimer(const std::string& value) = 0;
  virtual std::string TimerText() const = 0;
};

// Children "Icon" (image) and "TimerText"; the Button on the root opens the window.
class ExtendOfferIconView : public ui::AbstractClickablePanelView, public IExtendOfferIconView {
 public:
  void BindView(std::string_view templateName);
  void SetIcon(const std::string& sprite) override;
  void SetTimer(const std::string& value) override;
  std::string TimerText() const override;

 private:
  engine::UiImage* _icon = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::Subscription _buttonClick;
};

class IExtendOfferPanel {
 public:
  virtual ~IExtendOfferPanel() = default;
  virtual void HidePanel() = 0;
  // A running offer the player may still buy (a debug start: until its slot time).
  virtual bool IsCanShow() const = 0;
  engine::Event<> OnPanelClick;
};

// Hidden by the panels controller at every window switch (CanShow is false); shown
// again by the launcher on the main window and whenever the saved state changes while
// it may show; hides itself once the slot time has passed.
class ExtendOfferPanel : public ui::AbstractPanel,
                         public ui::IClickablePanel,
                         public IExtendOfferPanel,
                         public app::IUpdatable,
                         public engine::IDisposable {
 public:
  ExtendOfferPanel(ui::LazyView<ExtendOfferIconView>& view, IExtendOffersStateStorage& storage,
                   app::ITimeFormatter& timeFormatter, app::IDateTimeProvider& dateTimeProvider,
                   IExtendOfferVisualDataProvider& visuals, ui::IPanelAttachSettingsProvider& attachSettings);

  ui::EPanelType Type() const override { return ui::EPanelType::ExtendOffer; }
  bool CanShow() const override { return false; }
  void Show() override;
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void HidePanel() override { Hide(); }
  bool IsCanShow() const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  // The icon once made, for tests and the shots.
  ExtendOfferIconView* IconView() const { return _view.TryGet(); }

 protected:
  void OnBeforeShow() override;

 private:
  ui::LazyView<ExtendOfferIconView>& _view;
  IExtendOffersStateStorage& _storage;
  app::ITimeFormatter& _timeFormatter;
  app::IDateTimeProvider& _dateTimeProvider;
  IExtendOfferVisualDataProvider& _visuals;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _stateChanged;
  engine::Subscription _iconClick;
};

// Template component types "ExtendOfferWindowView" and "ExtendOfferIconView".
void RegisterExtendOfferComponents(engine::TemplateLibrary& library);

}  // namespace shop
