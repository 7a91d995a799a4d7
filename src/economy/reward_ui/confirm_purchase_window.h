#pragma once
// The confirm-purchase window: after a bought product has been credited, shows what
// the player received (title, description, tap hint, the items with icons and
// amounts); a tap anywhere after the first second closes it. It grants nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/reward_ui/reward_window.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class ClipPlayer;
class UiText;
}  // namespace engine
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace ui {
class IScreenTouchBlocker;
}

namespace economy {

// Children: "TitleText" (text, with an optional TextRevealAnimation),
// "DescriptionText", "TapText", "ItemsPanel"; the rows are the
// RewardWindowItemGroupViews below, the row for n items at position n; an optional
// ClipPlayer on "Content" plays the appear clip; an optional SceneRewardView below.
class ConfirmPurchaseWindowView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view templateName);

  const std::vector<RewardWindowItemGroupView*>& RewardGroupItems() const { return _rewardGroupItems; }
  const std::vector<RewardWindowItemView*>& RewardItems() const { return _rewardItems; }
  SceneRewardView* GetSceneRewardView() const { return _sceneRewardView; }
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);
  void SetTapText(const std::string& text);
  void SetItemsVisible(bool visible);
  void PlayContentAppearAnimation();
  void ResetView();

  const std::string& Title() const;
  std::string Description() const;
  std::string TapText() const;
  bool IsItemsVisible() const;

 private:
  engine::UiText* _titleText = nullptr;
  TextRevealAnimation* _titleAnimation = nullptr;
  engine::UiText* _descriptionText = nullptr;
  engine::UiText* _tapText = nullptr;
  std::vector<RewardWindowItemView*> _rewardItems;
  std::vector<RewardWindowItemGroupView*> _rewardGroupItems;
  engine::GameObject* _itemsPanel = nullptr;
  engine::ClipPlayer* _contentAnimation = nullptr;
  SceneRewardView* _sceneRewardView = nullptr;
};

class IConfirmPurchaseWindowController {
 public:
  virtual ~IConfirmPurchaseWindowController() = default;
  // The reward the next presentation shows.
  virtual void SetData(RewardInfoPtr rewardInfo) = 0;
};

class IConfirmPurchaseController {
 public:
  virtual ~IConfirmPurchaseController() = default;
  // Replaces the current window.
  virtual void ShowRewardSingle(RewardInfoPtr reward) = 0;
  // Replaces the current window when there is one, else opens alone.
  virtual void ShowRewardSingleShop(RewardInfoPtr reward) = 0;
};

class ConfirmPurchaseWindowController : public ui::AbstractWindow,
                                        public IConfirmPurchaseWindowController,
                                        public engine::IDisposable {
 public:
  static constexpr float ShowTime = 1.0f;

  ConfirmPurchaseWindowController(ui::LazyView<ConfirmPurchaseWindowView>& view, app::IFiberManager& fiberManager,
                                  IRewardVisualDataProvider& visualDataProvider,
                                  ui::IScreenTouchBlocker& screenTouchBlocker, contracts::ILocalization& localization,
                                  IRewardCurrencyIconProvider& iconProvider,
                                  ICurrencyBehaviourModelProvider& behaviourProvider,
                                  contracts::ICommonAudioController& audioController);

  ui::EWindowType Type() const override { return ui::EWindowType::ConfirmPurchase; }
  void SetData(RewardInfoPtr rewardInfo) override { _rewardInfo = std::move(rewardInfo); }
  void Dispose() override;

  bool IsPresenting() const { return _presentation.IsRunning(); }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  engine::Routine Presentation(RewardInfoPtr reward);
  void BuildItemsScreen(const RewardVisualData& data, const std::vector<CurrencyItemData>& items);
  std::string Text(const std::string& key) const;

  ui::LazyView<ConfirmPurchaseWindowView>& _view;
  app::IFiberManager& _fiberManager;
  IRewardVisualDataProvider& _visualDataProvider;
  ui::IScreenTouchBlocker& _screenTouchBlocker;
  contracts::ILocalization& _localization;
  IRewardCurrencyIconProvider& _iconProvider;
  ICurrencyBehaviourModelProvider& _behaviourProvider;
  contracts::ICommonAudioController& _audioController;
  RewardInfoPtr _rewardInfo;
  engine::RoutineHandle _presentation;
  bool _windowShowed = false;
  bool _windowTouched = false;
  bool _inputBlocked = false;
  engine::Subscription _touch;
};

class ConfirmPurchaseController : public IConfirmPurchaseController {
 public:
  ConfirmPurchaseController(ui::IUiController& uiController, IConfirmPurchaseWindowController& window,
                            app::IFiberManager& fiberManager)
      : _uiController(uiController), _window(window), _fiberManager(fiberManager) {}

  void ShowRewardSingle(RewardInfoPtr reward) override;
  void ShowRewardSingleShop(RewardInfoPtr reward) override;

 private:
  engine::Routine Open(bool replace);

  ui::IUiController& _uiController;
  IConfirmPurchaseWindowController& _window;
  app::IFiberManager& _fiberManager;
};

// Template component type "ConfirmPurchaseWindowView".
void RegisterConfirmPurchaseComponents(engine::TemplateLibrary& library);

}  // namespace economy
