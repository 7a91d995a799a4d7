#pragma once
// The level reward after the completion: the coin total and the stars of the won level,
// and the choice between going home and playing the next level. Either choice flies the
// coins and the stars to their counters; each landing credits its amount (and lowers
// the pending record), and the step is done once every flight has landed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "board/goals/level_reward.h"
#include "board/sequences/so_launcher.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class ClipPlayer;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class IViewAnimation;
}
namespace economy {
class ICoinsPanel;
class IRewardItemAnimator;
class IRewardItemTargetController;
}  // namespace economy

namespace board {

class ICoreAudioController;
class IRedorevBubbleController;
class ILevelContextProvider;
class ILevelDataProvider;

// ---- reward rows ----

// One reward row: "RewardText" (UiText) and "IconParent" (where the icon goes). The
// fade clips are played by the row's view animation, when it has one.
class RewardView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  void Show(bool show) { Owner().SetActive(show); }
  void SetText(const std::string& text);
  std::string Text() const;
  // With `first` the row becomes the parent's first child.
  void SetParent(engine::GameObject& parent, bool first);
  void AttachIcon(engine::GameObject* icon);
  void AnimateFading(bool fadeIn);
  void AnimationBegin() { _isAnimation = true; }
  void AnimationEnd() { _isAnimation = false; }

  engine::GameObject* IconTransform() const { return _icon.Get(); }
  bool IsAnimation() const { return _isAnimation; }
  engine::GameObject& RootTransform() { return Owner(); }
  void SetFadeAnimationNames(std::string fadeIn, std::string fadeOut);

 private:
  engine::UiText* _rewardText = nullptr;
  engine::GameObject* _iconParent = nullptr;
  engine::WeakRef<engine::GameObject> _icon;
  std::string fadeInAnimationName;
  std::string fadeOutAnimationName;
  bool _isAnimation = false;
};

// {"_icons": [{"CurrencyType": 5, "Icon": "ui/level_reward/icon_coin"}]}: the icon
// template of each currency a reward row can show.
struct RewardIconData {
  economy::ECurrencyType CurrencyType = economy::ECurrencyType::Coin;
  std::string Icon;
};
struct RewardIconDatabaseAsset {
  std::vector<RewardIconData> _icons;
  const std::vector<RewardIconData>& Icons() const { return _icons; }
};
engine::Result<RewardIconDatabaseAsset> ReadRewardIconDatabase(const std::string& text, const std::string& file);
engine::Result<RewardIconDatabaseAsset> LoadRewardIconDatabase(const std::string& path);

class IRewardIconDataProvider {
 public:
  virtual ~IRewardIconDataProvider() = default;
  // The icon template of the currency; empty for none.
  virtual std::string GetIcon(economy::ECurrencyType currencyType) const = 0;
};

class RewardIconDataProvider : public IRewardIconDataProvider {
 public:
  // A later entry of a currency replaces an earlier one.
  explicit RewardIconDataProvider(const RewardIconDatabaseAsset& database);
  std::string GetIcon(economy::ECurrencyType currencyType) const override;

 private:
  std::map<economy::ECurrencyType, std::string> _icons;
};

class IRewardIconFactory {
 public:
  virtual ~IRewardIconFactory() = default;
  // A new icon under `parent`, or nullptr when the currency has none.
  virtual engine::GameObject* CreateIcon(economy::ECurrencyType iconType, engine::GameObject& parent) = 0;
};

class RewardIconFactory : public IRewardIconFactory {
 public:
  RewardIconFactory(IRewardIconDataProvider& iconDataProvider, engine::TemplateLibrary& templates)
      : _iconDataProvider(iconDataProvider), _templates(templates) {}
  engine::GameObject* CreateIcon(economy::ECurrencyType iconType, engine::GameObject& parent) override;

 private:
  IRewardIconDataProvider& _iconDataProvider;
  engine::TemplateLibrary& _templates;
};

class IRewardViewFactory {
 public:
  virtual ~IRewardViewFactory() = default;
  // A new row under `parent`, with the currency's icon.
  virtual RewardView& CreateRewardView(economy::ECurrencyType currencyType, engine::GameObject& parent) = 0;
};

class RewardViewFactory : public IRewardViewFactory {
 public:
  RewardViewFactory(engine::TemplateLibrary& templates, std::string blueprint, IRewardIconFactory& rewardIconFactory)
      : _templates(templates), _blueprint(std::move(blueprint)), _rewardIconFactory(rewardIconFactory) {}
  RewardView& CreateRewardView(economy::ECurrencyType currencyType, engine::GameObject& parent) override;

 private:
  engine::TemplateLibrary& _templates;
  std::string _blueprint;
  IRewardIconFactory& _rewardIconFactory;
};

// ---- views ----

// The play-next-level panel: one look per difficulty ("VariantNormal", "VariantHard",
// "VariantExpert"), "LevelText" (UiText) and the panel's own Button.
class PlayLevelPanelView : public engine::Behaviour {
 public:
  engine::Event<> OnClick;
  void BindView(std::string_view templateName);
  void SetVariant(std::int32_t difficulty);
  void SetLevel(const std::string& text);
  std::string LevelText() const;
  std::int32_t Variant() const { return _variant; }
  engine::Button* Button() const { return _button; }

 private:
  std::vector<engine::GameObject*> _variants;
  engine::UiText* _levelText = nullptr;
  engine::Button* _button = nullptr;
  std::int32_t _variant = 0;
  engine::Subscription _click;
};

// Children: "TapToContinueText" (UiText), "OneStarSet" with "Star", "TwoStarSet" with
// "Star1" and "Star2", "ButtonContinue" (Button), "RewardParent" and "PlayLevelPanel"
// (PlayLevelPanelView). The panel's fade-out is its view animation's clip
// `playLevelFadeout` (template property).
class LevelRewardWindowView : public ui::AbstractWindowView {
 public:
  static constexpr float NextStarWaitTime = 0.3f;

  engine::Event<> OnCoinAnimated;
  engine::Event<std::int32_t> OnStarAnimated;
  engine::Event<bool> OnContinue;

  void BindView(std::string_view templateName);
  void Build(const RewardData& reward, RewardView& coinRewardView);
  void BuildNextPlay(bool showNextPlay, std::int32_t variant, std::int32_t level);
  void PlayAnimation(std::int32_t starCount);
  void PlayHide();
  engine::Vec3 GetStarPositionInSet(std::int32_t starIndex) const;
  engine::Vec3 StartCoinPosition() const;
  // Forgets the coin row and destroys every row under the rewards parent.
  void ClearReward();
  engine::GameObject& RewardParent() const { return *_rewardParent; }

  void SetPlayLevelFadeout(std::string clip) { _playLevelfadeout = std::move(clip); }
  // What PlayHide plays ("" : nothing).
  engine::ClipPlayer* windowAnimation = nullptr;
  std::string hideTextAnimationName;
  engine::GameObject& OneStarSetParent() const { return *_oneStarSetParent; }
  engine::GameObject& TwoStarSetParent() const { return *_twoStarSetParent; }
  engine::GameObject& StarImage(std::int32_t count, std::int32_t index) const;
  PlayLevelPanelView& PlayLevelView() const { return *_playLevelView; }
  engine::Button& ButtonContinue() const { return *_buttonContinue; }
  bool TapToContinueShown() const;
  RewardView* CoinReward() const { return _coinReward.Get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine CoinRoutine();
  engine::Routine StarRoutine(std::int32_t count, std::int32_t index);

  engine::UiText* _tapToContinue = nullptr;
  engine::GameObject* _oneStarSetParent = nullptr;
  engine::GameObject* _twoStarSetParent = nullptr;
  engine::GameObject* _oneStarSet = nullptr;
  std::vector<engine::GameObject*> _twoStarSet;
  engine::Button* _buttonContinue = nullptr;
  engine::GameObject* _rewardParent = nullptr;
  PlayLevelPanelView* _playLevelView = nullptr;
  std::string _playLevelfadeout = "Test_WindowClose";
  engine::WeakRef<RewardView> _coinReward;
  std::int32_t _starsCount = 0;
  engine::SubscriptionBag _buttons;
};

// ---- window and step ----

class ILevelRewardWindow {
 public:
  virtual ~ILevelRewardWindow() = default;
  // About to show: listeners add their rows under RewardParent.
  engine::Event<> OnBeforeOpened;
  // The coin row faded out and the coins fly.
  engine::Event<> OnCoinAnimated;
  // Every flight landed and the rows are gone.
  engine::Event<> OnDone;
  // The player pressed one of the two buttons.
  engine::Event<> OnRunReward;
  virtual engine::GameObject& RewardParent() = 0;
  virtual void SetReward(const RewardData& rewardData) = 0;
  virtual void SetNextPlay(bool enable, std::int32_t difficulty, std::int32_t level) = 0;
};

class LevelRewardWindow : public ui::AbstractWindow, public ILevelRewardWindow, public engine::IDisposable {
 public:
  LevelRewardWindow(ui::LazyView<LevelRewardWindowView>& rewardView, ICoreAudioController& audioController,
                    IRedorevBubbleController* redorevBubbleController, ICoinsRewardProvider& coinsRewardProvider,
                    economy::ICoinsPanel* coinsPanel, economy::IRewardItemAnimator& rewardItemAnimator,
                    IRewardViewFactory& rewardViewFactory, economy::IRewardItemTargetController& rewardTargets,
                    app::IFiberManager& fiberManager, ISOLauncherData& launcherData);

  ui::EWindowType Type() const override { return ui::EWindowType::LevelReward; }
  engine::GameObject& RewardParent() override { return _rewardView.Get().RewardParent(); }
  void SetReward(const RewardData& rewardData) override { _reward = rewardData; }
  void SetNextPlay(bool enable, std::int32_t difficulty, std::int32_t level) override;
  void Dispose() override;

  // One of the two buttons: `next` plays the next level.
  void OnContinue(bool next);
  bool AnimationPlaying() const { return _animationPlaying; }
  const RewardData& Reward() const { return _reward; }

  // Seconds between the last landing and OnDone.
  static constexpr float EndWaitTime = 0.5f;

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnAfterClose() override;

 private:
  void OnViewCoinAnimated();
  void OnViewStarAnimated(std::int32_t starIndex);
  void OnItemAnimationFinish(economy::ECurrencyType currency);

  ui::LazyView<LevelRewardWindowView>& _rewardView;
  ICoreAudioController& _audioController;
  IRedorevBubbleController* _redorevBubbleController;
  ICoinsRewardProvider& _coinsRewardProvider;
  economy::ICoinsPanel* _coinsPanel;
  economy::IRewardItemAnimator& _rewardItemAnimator;
  IRewardViewFactory& _rewardViewFactory;
  economy::IRewardItemTargetController& _rewardTargets;
  app::IFiberManager& _fiberManager;
  ISOLauncherData& _launcherData;

  RewardData _reward;
  bool _showNextPlay = false;
  std::int32_t _difficultyNextPlay = 0;
  std::int32_t _levelNextPlay = 0;
  bool _animationPlaying = false;
  std::int32_t _currencyToWaitFly = 0;
  engine::SubscriptionBag _viewAnimations;
  engine::Subscription _viewContinue;
  engine::Subscription _itemAnimationFinish;
  engine::LifetimeToken _alive;
};

class LevelRewardLauncher : public ICoreEndLauncher, public engine::IDisposable {
 public:
  LevelRewardLauncher(ui::IUiController& uiController, ILevelRewardWindow& levelRewardWindow,
                      ICoreCurrentLevelRewardProvider& coreCurrentLevelReward, app::IFiberManager& fiberManager,
                      ILevelContextProvider& levelContext, ILevelDataProvider& levelDataProvider);

  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Launch() override;
  void Dispose() override;

 private:
  engine::Routine OpenWhenSwitched();

  ui::IUiController& _uiController;
  ILevelRewardWindow& _levelRewardWindow;
  ICoreCurrentLevelRewardProvider& _coreCurrentLevelReward;
  app::IFiberManager& _fiberManager;
  ILevelContextProvider& _levelContext;
  ILevelDataProvider& _levelDataProvider;
  std::int32_t _order = 0;
  bool _isLaunchOpened = false;
  engine::Subscription _windowDone;
  engine::LifetimeToken _alive;
};

}  // namespace board
