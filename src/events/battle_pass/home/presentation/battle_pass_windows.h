#pragma once
// What shows the battle pass: the season's begin and end windows, the main window with
// the free and premium tracks around the player's step, the home-screen panel that
// opens it (and opens it by itself when new progress waits).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/event.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/battle_pass_cutscenes.h"
#include "events/battle_pass/home/battle_pass_states.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass/model/battle_pass_rewards.h"
#include "events/battle_pass/model/battle_pass_season.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace app {
class ITimeFormatter;
}
namespace contracts {
class ILocalization;
}
namespace economy {
class IRewardBubbleController;
}

namespace events {

// Template component types of the views below and of the main window's strip.
void RegisterBattlePassComponents(engine::TemplateLibrary& library);

// The centre of a view's rectangle in world units, for a frame drawn on another canvas.
engine::Vec3 WorldCentreOf(const engine::GameObject* object);

// ---- begin and end windows ----

// Children "ButtonClose" (the close button) and "ButtonConfirm" (the continue button).
// Both do the same: they close the window.
class BattlePassSeasonWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClosed;
  void BindView(std::string_view templateName);
};

class BattlePassBeginWindowView : public BattlePassSeasonWindowView {};
class BattlePassEndWindowView : public BattlePassSeasonWindowView {};

// A season's window wears the view its season's content names, handed over before each
// opening; either button takes it back. The view stays with the factory that made it.
template <typename TView>
class BattlePassSeasonWindow : public ui::AbstractWindow {
 public:
  void HoldView(TView& view) { _seasonView = view.Owner().Weak(&view); }

 protected:
  // Its buttons answer from the start of the opening.
  void OnBeforeOpen() override {
    if (TView* view = _seasonView.Get()) {
      SetView(*view);
      _listening.Clear();
      _listening += view->OnClosed.Subscribe([this] { HandleClose(); });
    }
  }
  void OnBeforeClose() override {
    _listening.Clear();
    _seasonView = {};
  }
  TView* HeldView() const { return _seasonView.Get(); }

 private:
  void HandleClose() { Back(); }
  engine::WeakRef<TView> _seasonView;
  engine::SubscriptionBag _listening;
};

class BattlePassBeginWindow : public BattlePassSeasonWindow<BattlePassBeginWindowView>,
                              public IBattlePassBeginWindow,
                              public engine::IDisposable {
 public:
  ui::EWindowType Type() const override { return ui::EWindowType::BattlePassBegin; }
  void SetWindow(BattlePassBeginWindowView& window) override { HoldView(window); }
  void Dispose() override { OnBeforeClose(); }
};

class BattlePassEndWindow : public BattlePassSeasonWindow<BattlePassEndWindowView>,
                            public IBattlePassEndWindow,
                            public engine::IDisposable {
 public:
  ui::EWindowType Type() const override { return ui::EWindowType::BattlePassEnd; }
  void SetWindow(BattlePassEndWindowView& window) override { HoldView(window); }
  void Dispose() override { OnBeforeClose(); }
};

// Makes the views from the templates the season's content names, under the home
// scene's window root; what it made goes with the scene.
class BattlePassContentWindowFactory : public IBattlePassContentWindowFactory, public engine::IDisposable {
 public:
  BattlePassContentWindowFactory(IBattlePassContentDataProvider& seasonDataProvider, engine::TemplateLibrary& templates,
                                 engine::GameObject& root)
      : _seasonDataProvider(seasonDataProvider), _templates(templates), _root(root.Weak()) {}
  void CreateBeginViewAsync(const std::string& seasonId,
                            std::function<void(BattlePassBeginWindowView*)> callback) override;
  void CreateEndViewAsync(const std::string& seasonId, std::function<void(BattlePassEndWindowView*)> callback) override;
  void Dispose() override;

 private:
  template <typename View>
  View* Create(const std::string& seasonId, const std::string& templateName);

  IBattlePassContentDataProvider& _seasonDataProvider;
  engine::TemplateLibrary& _templates;
  engine::WeakRef<engine::GameObject> _root;
  std::vector<engine::WeakRef<engine::GameObject>> _handles;
};

// ---- main window ----

// One tap on a reward item.
struct BattlePassRewardClickData {
  EBattlePassStepState RewardState = EBattlePassStepState::Empty;
  engine::Vec3 RewardBubblePosition{};
  const BattlePassRewardData* RewardInfo = nullptr;
};

// What the bubble of a reward that is not ready says: a text key (empty for none) and
// whether it lists the reward's items.
struct BattlePassRewardBubble {
  std::string textKey;
  bool showItems = false;
  bool operator==(const BattlePassRewardBubble&) const = default;
};
BattlePassRewardBubble RewardBubbleFor(EBattlePassStepState state, const BattlePassRewardData& reward);

// A tap on a reward item: a Ready reward is claimed; any other shows a bubble over the
// item that tells why it cannot be claimed, with what a chest holds. `onDone` is called
// before the call returns, also when a claim goes on after it.
class IBattlePassRewardClickController {
 public:
  virtual ~IBattlePassRewardClickController() = default;
  virtual void ObtainRewardClick(const BattlePassRewardClickData& clickData, const std::function<void()>& onDone) = 0;
  // The golden-pass button of the final reward: the offer, reached from that reward.
  virtual void ObtainGetFinalRewardClick() = 0;
};

class BattlePassRewardClickController : public IBattlePassRewardClickController {
 public:
  static constexpr const char* REWARD_OPENED_TEXT = "UI/BATTLEPASS_REWARD_CLOSED_BUBBLE";
  static constexpr const char* REWARD_LOCKED_TEXT = "UI/BATTLEPASS_REWARD_CLOSED_TICKET_BUBBLE";
  static constexpr const char* REWARD_COMPLETE_TEXT = "UI/BATTLEPASS_REWARD_RECEIVED_BUBBLE";
  static constexpr const char* REWARD_FINAL_TEXT = "UI/BATTLEPASS_MAIN_WINDOW_FIN_REWARD_BUBBLE";

  // A ready reward holding decor or pets goes to `content`, which plays their cutscenes;
  // any other to the reward window of `currency`.
  BattlePassRewardClickController(IBattlePassCurrencyRewardController& currency,
                                  IBattlePassContentRewardController& content,
                                  economy::IRewardBubbleController& rewardBubbleController,
                                  contracts::ILocalization& localization,
                                  IEventBattlePassAnalyticsHelper& battlePassAnalyticsHelper,
                                  ui::IUiController& uiController)
      : _currency(currency),
        _content(content),
        _rewardBubbleController(rewardBubbleController),
        _localization(localization),
        _battlePassAnalyticsHelper(battlePassAnalyticsHelper),
        _uiController(uiController) {}
  void ObtainRewardClick(const BattlePassRewardClickData& clickData, const std::function<void()>& onDone) override;
  void ObtainGetFinalRewardClick() override;

 private:
  IBattlePassCurrencyRewardController& _currency;
  IBattlePassContentRewardController& _content;
  economy::IRewardBubbleController& _rewardBubbleController;
  contracts::ILocalization& _localization;
  IEventBattlePassAnalyticsHelper& _battlePassAnalyticsHelper;
  ui::IUiController& _uiController;
};

// ---- golden pass offer ----

// Children "ButtonClose", "ButtonBuy" with "PriceText", "ButtonInfo" and "ButtonPreview".
class IBattlePassBuyPremiumWindowView {
 public:
  virtual ~IBattlePassBuyPremiumWindowView() = default;
  // The preview button, which the preview tutorial frames.
  virtual engine::GameObject* PreviewTransform() const = 0;
};

class BattlePassBuyPremiumWindowView : public ui::ButtonsWindowView, public IBattlePassBuyPremiumWindowView {
 public:
  engine::Event<> OnClosed;
  engine::Event<> OnBuyButtonClick;
  engine::Event<> OnInfoClick;
  engine::Event<> OnPreviewClick;
  void BindView(std::string_view templateName);
  void SetPrice(const std::string& text);
  void SetEnablePreviewButton(bool isOn);
  void SetBuyShown(bool isOn);
  std::string PriceText() const;
  bool PreviewButtonShown() const;
  bool BuyButtonShown() const;
  engine::GameObject* PreviewTransform() const override { return _previewButton; }

 private:
  engine::UiText* _priceText = nullptr;
  engine::GameObject* _previewButton = nullptr;
  engine::GameObject* _buyButton = nullptr;
};

// Buys through the store (the golden rewards window follows a purchase). Opens the
// general info, and plays the season's preview of the golden designs where there is one.
// Opened from the shop, it brings the shop back when it closes, also after a preview
// or the main window in between.
class BattlePassBuyPremiumWindow : public ui::LazyViewWindow<BattlePassBuyPremiumWindowView>,
                                   public IBattlePassBuyPremiumWindow,
                                   public ui::IAfterWindowSwitchListener,
                                   public engine::IDisposable {
 public:
  BattlePassBuyPremiumWindow(ui::LazyView<BattlePassBuyPremiumWindowView>& view, IBattlePassBuyingController& buying,
                             IBattlePassPreviewController& preview, ui::IUiController& uiController,
                             app::IContextSwitcherController& scenes);
  ui::EWindowType Type() const override { return ui::EWindowType::BattlePassBuyPremium; }
  void Dispose() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void ShowPreview() override;
  bool IsOpenAfterBank() const { return _isOpenAfterBank; }
  bool IsPreview() const { return _isPreview; }

 protected:
  // The buttons work from the start of the opening, not once it has played.
  void OnBeforeOpen() override;
  void OnAfterOpen() override {}
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  void Listen(BattlePassBuyPremiumWindowView& view, engine::SubscriptionBag& bag) override;
  engine::SubscriptionBag _buttons;
  IBattlePassBuyingController& _buying;
  IBattlePassPreviewController& _preview;
  ui::IUiController& _uiController;
  app::IContextSwitcherController& _scenes;
  bool _isOpenAfterBank = false;
  bool _isPreview = false;
};

// ---- info pages ----

// Designed pages of explanation; child "ButtonClose".
class BattlePassInfoWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  void BindView(std::string_view templateName);
};

class BattlePassGeneralInfoWindowView : public BattlePassInfoWindowView {};
class BattlePassProgressInfoWindowView : public BattlePassInfoWindowView {};

template <typename View, ui::EWindowType Kind>
class BattlePassInfoWindow : public ui::LazyViewWindow<View> {
 public:
  using ui::LazyViewWindow<View>::LazyViewWindow;
  ui::EWindowType Type() const override { return Kind; }

 protected:
  void Listen(View& view, engine::SubscriptionBag& bag) override { this->BackOn(bag, view.OnClose); }
};

// How the pass works: opened from the main window and the golden-pass offer.
using BattlePassGeneralInfoWindow =
    BattlePassInfoWindow<BattlePassGeneralInfoWindowView, ui::EWindowType::BattlePassInfoGeneralScreen>;
// How points are earned: opened from the main window's points bar.
using BattlePassProgressInfoWindow =
    BattlePassInfoWindow<BattlePassProgressInfoWindowView, ui::EWindowType::BattlePassInfoProgressScreen>;

// ---- home panel ----

// Children "TimerText" and "Marker"; the root's Button opens the main window.
class BattlePassPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimerText(const std::string& text);
  std::string TimerText() const;
  void SetActiveMarker(bool active);
  bool MarkerShown() const;

 private:
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _marker = nullptr;
  engine::Subscription _buttonClick;
};

// Shows the season's countdown while it runs; at 0 the panel hides until shown again.
class BattlePassPanel : public ui::AbstractPanel,
                        public ui::IClickablePanel,
                        public IBattlePassPanel,
                        public app::IUpdatable,
                        public app::IUnloaded {
 public:
  BattlePassPanel(BattlePassPanelView& view, ui::IUiController& uiController,
                  ui::IPanelAttachSettingsProvider& attachSettings, IEventBattlePassAnalyticsHelper& analytics,
                  IBattlePassTimeController& time, app::ITimeFormatter& formatter);
  ui::EPanelType Type() const override { return ui::EPanelType::BattlePassPanel; }
  // Only while the season shows.
  bool CanShow() const override { return _seasonShown; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void OnBeforeDisposable() override { _viewClick.Reset(); }

  void ShowPanel() override;
  void HidePanel() override;
  void UpdateMarker(bool rewardReady) override;
  void CustomUpdate(float deltaTime) override;
  void Unload() override { _isUnloaded = true; }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  BattlePassPanelView& _view;
  ui::IUiController& _uiController;
  IEventBattlePassAnalyticsHelper& _analytics;
  IBattlePassTimeController& _time;
  app::ITimeFormatter& _formatter;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _viewClick;
  bool _seasonShown = false;
  bool _canShowMarker = false;
  bool _isUnloaded = false;
};

// Opens the main window by itself when the player reached a new step since it last
// showed; once the season is complete, at most once a run (a golden pass bought allows
// once more).
class BattlePassOpenAutoController : public IBattlePassAutoOpenController,
                                     public ui::IBeforeWindowSwitchListener,
                                     public engine::IDisposable {
 public:
  BattlePassOpenAutoController(IBattlePassStorage& storage, IBattlePassProgressController& progress,
                               ui::IUiController& uiController, IBattlePassVirtualStorage& virtualStorage);
  bool TryOpenWindow() override;
  // Any opening of the main window sees the progress.
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _progressChanged.Reset(); }

 private:
  IBattlePassStorage& _storage;
  ui::IUiController& _uiController;
  IBattlePassVirtualStorage& _virtualStorage;
  engine::Subscription _progressChanged;
};

}  // namespace events
