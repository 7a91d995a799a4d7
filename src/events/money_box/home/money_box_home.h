#pragma once
// The money box in the home scene (and, with the room's own step and panel, in the room):
// its launch step, which starts cycles and opens the window at a cycle start and at each
// milestone reached; the window with its two-stage bar and buy button; the tutorial
// window; the HUD panel and the rules of when it shows; and the sprites by fill state.
//
// Sections:
//   sprites              the designers' sprites of the box and who serves them
//   the launch step      the controller the home scene and the room's step share
//   the window's bar     the bar's view and the two-stage fill it shows
//   the window           the window's children, its bar and the window
//   the tutorial window  the window that explains the box
//   the panel            the HUD panel and the rules of when it shows

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/event_launcher.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/format_indexed.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_cycle.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IFiberManager;
}
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace engine {
class GameObject;
class Slider;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace shop {
class IIAPController;
class IStoreService;
}  // namespace shop

namespace events {

class IAccumulatedEventMoneyBoxStorage;
class ICoinsMultiplierDataProvider;
class IEventMoneyBoxPurchaseController;
class IEventMoneyBoxStorage;
class IProgressController;

void RegisterMoneyBoxHomeComponents(engine::TemplateLibrary& library);

// ---- sprites ----

struct EventMoneyBoxIconData {
  EEventMoneyBoxType MoneyBoxType = EEventMoneyBoxType::NotReached;
  contracts::AssetReferenceAtlasedSprite SpriteReference;
};

// The designers' sprites of the box: large ones for the window, small ones for the panel.
struct EventMoneyBoxIconDatabaseAsset {
  std::vector<EventMoneyBoxIconData> _eventIcons;
  std::vector<EventMoneyBoxIconData> _panelIcons;
  // The window's large sprites and the panel's small ones.
  const std::vector<EventMoneyBoxIconData>& EventIcons() const { return _eventIcons; }
  const std::vector<EventMoneyBoxIconData>& PanelIcons() const { return _panelIcons; }
};

engine::Result<EventMoneyBoxIconDatabaseAsset> LoadEventMoneyBoxIconDatabase(const std::string& file);

class IEventMoneyBoxIconProvider {
 public:
  virtual ~IEventMoneyBoxIconProvider() = default;
  // Calls back with the first matching sprite, or an empty name when none matches.
  virtual void GetEventIcon(EEventMoneyBoxType type, const std::function<void(const std::string&)>& callback) = 0;
  virtual void GetPanelIcon(EEventMoneyBoxType type, const std::function<void(const std::string&)>& callback) = 0;
};

// The sprites come through the atlas loader; what this scene loaded it releases with the
// scene.
class EventMoneyBoxIconProvider : public IEventMoneyBoxIconProvider, public engine::IDisposable {
 public:
  EventMoneyBoxIconProvider(const EventMoneyBoxIconDatabaseAsset& icons,
                            contracts::IFetchablesAtlasedController& atlases)
      : _icons(icons), _loads(atlases) {}
  void GetEventIcon(EEventMoneyBoxType type, const std::function<void(const std::string&)>& callback) override;
  void GetPanelIcon(EEventMoneyBoxType type, const std::function<void(const std::string&)>& callback) override;
  void Dispose() override;

 private:
  void Load(const std::vector<EventMoneyBoxIconData>& icons, EEventMoneyBoxType type,
            const std::function<void(const std::string&)>& callback);

  const EventMoneyBoxIconDatabaseAsset& _icons;
  contracts::AtlasedSpriteLoads _loads;
};

// ---- the launch step ----

namespace Meta {

class IEventMoneyBoxController {
 public:
  virtual ~IEventMoneyBoxController() = default;
  engine::Event<> OnEventStarted;
  engine::Event<> OnEventFinished;
  engine::Event<> OnEventStartedFirstTime;
  engine::Event<> OnEventTimedOut;
  engine::Event<> OnMilestoneReached;
  // Sets a debug start and launches at once.
  virtual void ForceStartDebugEvent() = 0;
  virtual void ForceEndDebugEvent() = 0;
  // During a debug start: the shown progress back to the start and the box emptied.
  virtual void ClearMoneyBoxProgress() = 0;
  // The cycle's first-show date becomes now; the number is not used.
  virtual void SetEventTime(std::int32_t time) = 0;
};

// What the home controller and the room's step share: the debug operations, the
// clearing of a bought debug start, and the end that hides the panel.
class EventMoneyBoxControllerBase : public IEventMoneyBoxController,
                                    public app::IEventLauncher,
                                    public ui::IAfterWindowSwitchListener,
                                    public engine::IDisposable {
 public:
  EventMoneyBoxControllerBase(IEventMoneyBoxStorage& storage, EventMoneyBoxCycle& cycle, ui::IUiController& ui,
                              app::IDateTimeProvider& dateTimeProvider);
  app::ELauncherType LauncherType() const override { return app::ELauncherType::MoneyBox; }
  void ForceStartDebugEvent() override;
  void ForceEndDebugEvent() override;
  void ClearMoneyBoxProgress() override;
  void SetEventTime(std::int32_t time) override;
  void Dispose() override;

 protected:
  IEventMoneyBoxStorage& _storage;
  EventMoneyBoxCycle& _cycle;
  ui::IUiController& _ui;
  app::IDateTimeProvider& _dateTimeProvider;
  engine::Subscription _changed;
};

class EventMoneyBoxController : public EventMoneyBoxControllerBase {
 public:
  EventMoneyBoxController(IEventMoneyBoxStorage& storage, EventMoneyBoxCycle& cycle, ui::IUiController& ui,
                          app::IDateTimeProvider& dateTimeProvider, app::IFiberManager& fibers);
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  void OpenWindow();

  app::IFiberManager& _fibers;
  // This launch opened the window and the queue waits for it to close.
  bool _isLaunchOpen = false;
};

}  // namespace Meta

// ---- the window's bar ----

// Children "Slider", "Bar", "CenterCountText", "RightCountText", "CenterMarker",
// "CenterMarkerReached", "RightMarker", "RightMarkerReached".
class EventMoneyBoxProgressBarView {
 public:
  void Bind(engine::GameObject& root, std::string_view templateName);
  void SetCenterCountText(const std::string& text);
  void SetRightCountText(const std::string& text);
  void SetEnabled(bool shown);
  void SetValue(float normalizedValue);
  float Value() const;
  void SetCenterIsReached(bool reached);
  void SetRightIsReached(bool reached);

 private:
  engine::Slider* _slider = nullptr;
  engine::GameObject* _bar = nullptr;
  engine::UiText* _centerCount = nullptr;
  engine::UiText* _rightCount = nullptr;
  // The counts' glowing copies behind them.
  engine::UiText* _centerCountGlow = nullptr;
  engine::UiText* _rightCountGlow = nullptr;
  engine::GameObject* _centerMarker = nullptr;
  engine::GameObject* _centerReached = nullptr;
  engine::GameObject* _rightMarker = nullptr;
  engine::GameObject* _rightReached = nullptr;
};

class IEventMoneyBoxProgressBar {
 public:
  virtual ~IEventMoneyBoxProgressBar() = default;
  virtual void SetProgressValue(float from, float to, std::int32_t center, std::int32_t max) = 0;
};

// The money box as the home window and its report see it: one object for the saved state,
// the configuration, the progress bar and the sprites.
class IEventMoneyBoxFacade {
 public:
  virtual ~IEventMoneyBoxFacade() = default;
  virtual IEventMoneyBoxStorage& Storage() = 0;
  virtual IEventMoneyBoxDataProvider& DataProvider() = 0;
  virtual IEventMoneyBoxProgressBar& ProgressBar() = 0;
  virtual IEventMoneyBoxIconProvider& IconProvider() = 0;
};

class EventMoneyBoxFacade : public IEventMoneyBoxFacade {
 public:
  EventMoneyBoxFacade(IEventMoneyBoxStorage& storage, IEventMoneyBoxDataProvider& dataProvider,
                      IEventMoneyBoxProgressBar& progressBar, IEventMoneyBoxIconProvider& icons)
      : _storage(storage), _dataProvider(dataProvider), _progressBar(progressBar), _icons(icons) {}
  IEventMoneyBoxStorage& Storage() override { return _storage; }
  IEventMoneyBoxDataProvider& DataProvider() override { return _dataProvider; }
  IEventMoneyBoxProgressBar& ProgressBar() override { return _progressBar; }
  IEventMoneyBoxIconProvider& IconProvider() override { return _icons; }

 private:
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  IEventMoneyBoxProgressBar& _progressBar;
  IEventMoneyBoxIconProvider& _icons;
};

// ---- the window ----

namespace Meta {

// Children "ButtonClose", "ButtonBuy", "ButtonDisabled", "ButtonOffline", "ButtonInfo",
// "TitleText", "RulesText", "CoinsText", "Bubble", "BuyGlow", "Icon", "ProgressBar" (see
// EventMoneyBoxProgressBarView); each buy button has "PriceText" and "Label", the offline
// one "Label".
class EventMoneyBoxWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnBuy;
  engine::Event<> OnInfo;
  engine::Event<> OnDisabledClick;
  void BindView(std::string_view templateName);
  void SetTitle(const std::string& text);
  void SetRules(const std::string& text);
  void SetAccumulatedMoney(const std::string& text);
  void SetBubleEnabled(bool shown);
  void SetBuyIsGlow(bool glow);
  void SetPriceText(const std::string& text);
  void SetBuyText(const std::string& text);
  void SetOfflineText(const std::string& text);
  void SetOfflineButtonIsEnable(bool shown);
  void SetBuyButtonIsEnable(bool shown);
  void SetDisabledButtonIsEnable(bool shown);
  void SetMoneyBoxIcon(const std::string& sprite);
  EventMoneyBoxProgressBarView& ProgressBar() { return _progressBar; }
  std::string RulesText() const;
  std::string CoinsText() const;
  bool BuyButtonShown() const;
  bool DisabledButtonShown() const;
  bool OfflineButtonShown() const;

 private:
  engine::UiText* _title = nullptr;
  engine::UiText* _rules = nullptr;
  engine::UiText* _coins = nullptr;
  engine::UiText* _buyPrice = nullptr;
  engine::UiText* _buyLabel = nullptr;
  engine::UiText* _disabledPrice = nullptr;
  engine::UiText* _disabledLabel = nullptr;
  engine::UiText* _offlineLabel = nullptr;
  engine::GameObject* _buy = nullptr;
  engine::GameObject* _disabled = nullptr;
  engine::GameObject* _offline = nullptr;
  engine::GameObject* _bubble = nullptr;
  engine::GameObject* _glow = nullptr;
  engine::UiImage* _icon = nullptr;
  EventMoneyBoxProgressBarView _progressBar;
};

}  // namespace Meta

class EventMoneyBoxProgressBar : public IEventMoneyBoxProgressBar {
 public:
  EventMoneyBoxProgressBar(ui::LazyView<Meta::EventMoneyBoxWindowView>& view, IProgressController& progress)
      : _view(view), _progress(progress) {}
  void SetProgressValue(float from, float to, std::int32_t center, std::int32_t max) override;
  // Half the slider to Milestone1, the other half from it to Milestone2.
  float GetNormalizedValue(float value, std::int32_t centerValue, std::int32_t maxValue);

 private:
  void UpdateView(float normalizedValue);

  ui::LazyView<Meta::EventMoneyBoxWindowView>& _view;
  IProgressController& _progress;
  bool _centerReached = false;
  bool _endReached = false;
};

namespace Meta {

class EventMoneyBoxWindow : public ui::LazyViewWindow<EventMoneyBoxWindowView>, public engine::IDisposable {
 public:
  static constexpr const char* TitleText = "UI/MONEY_BOX_TITLE";
  static constexpr const char* RulesText = "UI/MONEY_BOX_RULES";
  static constexpr const char* FullRulesText = "UI/MONEY_BOX_RULES_FULL";
  static constexpr const char* OfflineText = "UI/MONEY_BOX_OFFLINE";
  static constexpr const char* NotAvailableText = "UI/NOT_AVAILABLE";
  static constexpr const char* BuyText = "UI/MONEY_BOX_BUY";

  EventMoneyBoxWindow(ui::LazyView<EventMoneyBoxWindowView>& view, IAccumulatedEventMoneyBoxStorage& accumulated,
                      ui::IUiController& ui, shop::IIAPController& iap, shop::IStoreService& store,
                      IEventMoneyBoxFacade& moneyBox, contracts::ILocalization& localization,
                      IEventMoneyBoxPurchaseController& purchase, contracts::ICommonAudioController& audio);
  ui::EWindowType Type() const override { return ui::EWindowType::MoneyBox; }
  void Dispose() override { _initialized.Reset(); }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  void UpdateProgressBar();
  void UpdateViewData();
  void UpdateLocalization();
  std::string GetRules() const;
  std::int32_t GetClosestMilestone() const;
  void SetUpPrice(const std::string& productId);
  void UpdateButtonState(bool canBuy);
  bool PurchaseIsAvailable() const;

  IAccumulatedEventMoneyBoxStorage& _accumulated;
  ui::IUiController& _ui;
  shop::IIAPController& _iap;
  shop::IStoreService& _store;
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  IEventMoneyBoxProgressBar& _progressBar;
  IEventMoneyBoxIconProvider& _icons;
  contracts::ILocalization& _localization;
  IEventMoneyBoxPurchaseController& _purchase;
  contracts::ICommonAudioController& _audio;
  engine::Subscription _initialized;
};

}  // namespace Meta

// ---- the tutorial window ----

// Children "ButtonClose", "PassLevelsText", "GetCoinsText", "BuyMoneyBoxText", "HeaderText",
// "DescriptionText", "TapToExitText", "MultiplierText".
class TutorialEventMoneyBoxWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
  void SetPassLevelsText(const std::string& text);
  void SetGetCoinsText(const std::string& text);
  void SetBuyMoneyBoxText(const std::string& text);
  void SetHeaderText(const std::string& text);
  void SetDescriptionText(const std::string& text);
  void SetTapToExitText(const std::string& text);
  // Shows "x" and the text.
  void SetMultiplierText(const std::string& text);
  std::string MultiplierText() const;
  std::string DescriptionText() const;

 private:
  engine::UiText* _passLevels = nullptr;
  engine::UiText* _getCoins = nullptr;
  engine::UiText* _buyMoneyBox = nullptr;
  engine::UiText* _header = nullptr;
  engine::UiText* _description = nullptr;
  engine::UiText* _tapToExit = nullptr;
  engine::UiText* _multiplier = nullptr;
};

class EventTutorialMoneyBoxWindow : public ui::LazyViewWindow<TutorialEventMoneyBoxWindowView> {
 public:
  EventTutorialMoneyBoxWindow(ui::LazyView<TutorialEventMoneyBoxWindowView>& view,
                              contracts::ILocalization& localization, IEventMoneyBoxDataProvider& dataProvider,
                              ICoinsMultiplierDataProvider& multiplier)
      : LazyViewWindow(view), _localization(localization), _dataProvider(dataProvider), _multiplier(multiplier) {}
  ui::EWindowType Type() const override { return ui::EWindowType::TutorialMoneyBox; }

 protected:
  void OnBeforeOpen() override;
  void Listen(TutorialEventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  contracts::ILocalization& _localization;
  IEventMoneyBoxDataProvider& _dataProvider;
  ICoinsMultiplierDataProvider& _multiplier;
};

// ---- the panel ----

// Children "BubbleText", "Bubble", "Icon", "Full", "Count"; the panel's Button on the root.
class EventMoneyBoxPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetBubleText(const std::string& text);
  void SetBubleEnabled(bool shown);
  void SetFull(bool isFull);
  void SetMoneyBoxIcon(const std::string& sprite);
  std::string BubbleText() const;
  bool BubbleShown() const;
  bool FullShown() const;

 private:
  engine::UiText* _bubbleText = nullptr;
  engine::GameObject* _bubble = nullptr;
  engine::GameObject* _full = nullptr;
  engine::GameObject* _count = nullptr;
  engine::UiImage* _icon = nullptr;
  engine::Subscription _buttonClick;
};

class IEventMoneyBoxPanel {
 public:
  virtual ~IEventMoneyBoxPanel() = default;
  virtual bool IsShow() const = 0;
  virtual void SetIsShow(bool value) = 0;
};

class EventMoneyBoxPanel : public ui::AbstractPanel,
                           public ui::IClickablePanel,
                           public IEventMoneyBoxPanel,
                           public engine::IDisposable {
 public:
  EventMoneyBoxPanel(EventMoneyBoxPanelView& view, IEventMoneyBoxStorage& storage,
                     IAccumulatedEventMoneyBoxStorage& accumulated, IEventMoneyBoxIconProvider& icons,
                     IEventMoneyBoxDataProvider& dataProvider, ui::IUiController& ui,
                     ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::MoneyBox; }
  bool CanShow() const override { return _isShow; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  bool IsShow() const override { return _isShow; }
  void SetIsShow(bool value) override { _isShow = value; }
  void OnBeforeDisposable() override;
  void Dispose() override;
  void OnMoneyBoxChange();

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override;

 private:
  void OnViewClick();

  EventMoneyBoxPanelView& _view;
  IEventMoneyBoxStorage& _storage;
  IAccumulatedEventMoneyBoxStorage& _accumulated;
  IEventMoneyBoxIconProvider& _icons;
  IEventMoneyBoxDataProvider& _dataProvider;
  ui::IUiController& _ui;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _changed;
  engine::Subscription _viewClick;
  bool _isShow = false;
};

// Lets the panel show while a cycle runs and the box is not yet bought.
class EventMoneyBoxPanelStateController : public engine::IDisposable {
 public:
  EventMoneyBoxPanelStateController(Meta::IEventMoneyBoxController& controller, IEventMoneyBoxStorage& storage,
                                    ui::IUiController& ui, IEventMoneyBoxPanel& panel);
  void Dispose() override;

 private:
  void OnEventStarted();
  void OnMoneyBoxChange();
  void OnEventFinished();

  IEventMoneyBoxStorage& _storage;
  ui::IUiController& _ui;
  IEventMoneyBoxPanel& _panel;
  engine::Subscription _started;
  engine::Subscription _finished;
  engine::Subscription _changed;
};

}  // namespace events
