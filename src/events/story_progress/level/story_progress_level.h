#pragma once
// The story-progress event in the story level. A win while a run is on is marked in the
// change that records the win; the end sequence's first step counts it (progress, the
// milestone it reached, the bound moved, all in one change) and animates the panel; the
// second step pays a reached milestone through the reward window before the level scene
// moves on. Whatever the level leaves undone stays marked for the home scene.

#include <cstdint>
#include <string>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "board/sequences/core_launchers.h"
#include "board/sequences/so_launcher.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_window.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "events/story_progress/presentation/story_progress_views.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"

namespace app {
class IDateTimeProvider;
class ITimeFormatter;
}  // namespace app
namespace board {
class ICoinsRewardProvider;
class ILevelRewardWindow;
class ICoreAudioController;
class IVictoryController;
}  // namespace board
namespace contracts {
class ICommonAudioController;
}
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IUiController;
}

namespace events {

// Keeps a milestone's reward in the reward memory from its window's start until it is
// obtained, so that a level scene left in between shows it again at home.
class EventStoryRewardMemoryController final : public economy::RewardMemoryController {
 public:
  using RewardMemoryController::RewardMemoryController;
};

class IEventDuckPanelController;
class IEventStoryProgressEnoughLevelsChecker;

class IEventStoryProgressPanel {
 public:
  virtual ~IEventStoryProgressPanel() = default;
  engine::Event<> OnClick;
  virtual bool IsEndShown() const = 0;
  virtual bool IsShow() const = 0;
  virtual void SetIsShow(bool value) = 0;
  virtual void ShowRewardIcon(const std::string& chestId) = 0;
  virtual void ShowRewardIcon(bool show) = 0;
  virtual void ShowFlyingRewardBox(bool show) = 0;
  virtual void ResetProgressWithAnimation() = 0;
  virtual void SetAnimatedProgressBarFill(float current, float next, std::function<void()> onFinish) = 0;
  virtual void SetProgressBarFill(float value) = 0;
  virtual void SetProgressBarText(std::int32_t current, std::int32_t next) = 0;
  virtual void SetRewardIconWithAnimation(const std::string& chestId) = 0;
  virtual void ShowMilestone(std::int32_t stage, std::int32_t lowerBoundIndex) = 0;
  virtual void UpdateTime(double timeLeft) = 0;
  virtual void ShineMilestone() = 0;
  // The world position of the chest's box.
  virtual engine::Vec3 GetRewardIconPosition() const = 0;
};

// The story level's universal reward window: the reward window of the other scenes,
// showing each milestone's own chest, which also announces the start of its reward's
// presentation and plays the chest's flight from the panel.
class IEventStoryProgressRewardWindow {
 public:
  virtual ~IEventStoryProgressRewardWindow() = default;
  engine::Event<economy::RewardInfoPtr> OnStartRewarding;
  // Plays the chest's flight sound. No box flies (the window shows the chest itself), so
  // `onFlyFinish` is not called.
  virtual void MakeRewardBoxFly(engine::Vec3 startPosition, std::function<void()> onFlyFinish) = 0;
};

class EventStoryProgressRewardWindow : public economy::RewardWindow, public IEventStoryProgressRewardWindow {
 public:
  // What a flight would take: its time, and its end, the screen's middle on the interface
  // canvas.
  static constexpr float BoxFlyTime = 0.5f;

  EventStoryProgressRewardWindow(ui::LazyView<economy::RewardWindowView>& view,
                                 economy::IRewardWindowViewBuilder& viewBuilder, app::IFiberManager& fiberManager,
                                 economy::IRewardVisualDataProvider& visualDataProvider,
                                 economy::ICurrencyObtainHandler& currencyObtainHandler,
                                 ui::IScreenTouchBlocker& screenTouchBlocker,
                                 contracts::ICommonAudioController& audioController, economy::IPetBuyController* pets,
                                 economy::IDecorBuyController* decors, storage::IStorageTransactions& transactions,
                                 ui::IUiController& uiController, board::ICoreAudioController* coreAudio);
  void MakeRewardBoxFly(engine::Vec3 startPosition, std::function<void()> onFlyFinish) override;
  void Dispose() override;

 protected:
  void OnPresentationStart(const economy::RewardInfoPtr& reward) override { OnStartRewarding.Raise(reward); }

 private:
  board::ICoreAudioController* _coreAudio;
};

namespace Core {

class EventStoryProgressPanel : public ui::AbstractPanel,
                                public IEventStoryProgressPanel,
                                public app::IUpdatable,
                                public ui::ISetSortAttachableUiElement,
                                public engine::IDisposable {
 public:
  static constexpr float ProgressAnimationTime = 0.5f;
  static constexpr float ProgressBarFillAnimationTime = 1.2f;

  EventStoryProgressPanel(EventStoryProgressPanelView& view, IEventStoryProgressStorage& storage,
                          IEventStoryProgressConfigProvider& config, ui::IUiController& ui,
                          app::ITimeFormatter& timeFormatter, app::IDateTimeProvider& dateTimeProvider,
                          board::ICoreAudioController* audio, economy::IRewardBoxIconProvider& boxIcons,
                          ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings),
        _view(view),
        _storage(storage),
        _config(config),
        _ui(ui),
        _timeFormatter(timeFormatter),
        _dateTimeProvider(dateTimeProvider),
        _audio(audio),
        _boxIcons(boxIcons) {}

  ui::EPanelType Type() const override { return ui::EPanelType::EventStoryProgress; }
  bool CanShow() const override;
  bool IsEndShown() const override { return _isEndShown; }
  bool IsShow() const override { return _isShow; }
  void SetIsShow(bool value) override { _isShow = value; }
  void ShowRewardIcon(const std::string& chestId) override;
  void ShowRewardIcon(bool show) override { _view.ShowRewardBox(show); }
  void ShowFlyingRewardBox(bool show) override { _view.ShowFlyingRewardBox(show); }
  void ResetProgressWithAnimation() override;
  void SetAnimatedProgressBarFill(float current, float next, std::function<void()> onFinish) override;
  void SetProgressBarFill(float value) override { _view.SetProgressValue(value); }
  void SetProgressBarText(std::int32_t current, std::int32_t next) override { _view.SetProgress(current, next); }
  void SetRewardIconWithAnimation(const std::string& chestId) override;
  void ShowMilestone(std::int32_t stage, std::int32_t lowerBoundIndex) override {
    _view.ShowMilestone(stage, lowerBoundIndex);
  }
  void UpdateTime(double timeLeft) override;
  void ShineMilestone() override { _view.ShowShine(true); }
  engine::Vec3 GetRewardIconPosition() const override { return _view.RewardIconPosition(); }
  // The panels with a countdown stand in the order of their time left.
  float GetOrder() const override { return static_cast<float>(TimeLeft()); }
  void SetSortIndex(int index) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }

 private:
  double TimeLeft() const;

  EventStoryProgressPanelView& _view;
  IEventStoryProgressStorage& _storage;
  IEventStoryProgressConfigProvider& _config;
  ui::IUiController& _ui;
  app::ITimeFormatter& _timeFormatter;
  app::IDateTimeProvider& _dateTimeProvider;
  board::ICoreAudioController* _audio;
  economy::IRewardBoxIconProvider& _boxIcons;
  engine::Subscription _viewClick;
  mutable bool _isEndShown = false;
  bool _isShow = false;
  int _sortIndex = -1;
};

class IEventStoryProgressController {
 public:
  virtual ~IEventStoryProgressController() = default;
  engine::Event<> OnDoneRewarding;
  engine::Event<> OnHidePanel;
  engine::Event<const std::string&> OnEventShowWindows;
  virtual void SetShowWindow(const std::string& action) = 0;
  virtual void HandleVictory() = 0;
  virtual void ShowPanel() = 0;
  virtual void HidePanel() = 0;
  virtual bool CheckRewardPlayer() const = 0;
  virtual bool TryRewardPlayer() = 0;
  virtual double GetTimeLeft() const = 0;
};

class EventStoryProgressController : public IEventStoryProgressController,
                                     public app::IUpdatable,
                                     public engine::IDisposable {
 public:
  static constexpr std::int32_t MaxStage = 1;
  static constexpr float EventPanelHideTime = 0.75f;

  EventStoryProgressController(IEventStoryProgressStorage& storage, IEventStoryProgressConfigProvider& config,
                               board::IVictoryController& victory, board::ICoinsRewardProvider& coinsReward,
                               economy::IRewardsController& rewards, economy::IRewardWindow& rewardWindow,
                               IEventStoryProgressPanel& panel, ui::IPanel& panelView,
                               app::IDateTimeProvider& dateTimeProvider, app::IFiberManager& fibers,
                               IEventStoryProgressEnoughLevelsChecker& enoughLevels,
                               storage::IStorageTransactions& transactions,
                               IEventStoryProgressRewardWindow* storyRewardWindow = nullptr);

  void SetShowWindow(const std::string& action) override { OnEventShowWindows.Raise(action); }
  void HandleVictory() override;
  void ShowPanel() override;
  void HidePanel() override;
  bool CheckRewardPlayer() const override;
  bool TryRewardPlayer() override;
  double GetTimeLeft() const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 private:
  bool CanLaunchNextStage() const;
  void OnProgressBarFill();
  void OnFlyRewardDone();
  engine::Routine HideEventPanel(economy::RewardInfoPtr reward);

  IEventStoryProgressStorage& _storage;
  IEventStoryProgressConfigProvider& _config;
  board::IVictoryController& _victory;
  economy::IRewardsController& _rewards;
  IEventStoryProgressPanel& _panel;
  ui::IPanel& _panelView;
  app::IDateTimeProvider& _dateTimeProvider;
  app::IFiberManager& _fibers;
  IEventStoryProgressEnoughLevelsChecker& _enoughLevels;
  storage::IStorageTransactions& _transactions;
  IEventStoryProgressRewardWindow* _storyRewardWindow;
  engine::Subscription _winRecorded;
  engine::Subscription _obtainReward;
  engine::Subscription _panelClick;
  app::RoutineHandle _showReward;
  std::int32_t _stage = 0;
  std::int32_t _progressBoundLowerIndex = 0;
  bool _stageChanged = false;
  bool _eventRunning = true;
  bool _updateTime = true;
};

}  // namespace Core

// The end step that counts the won level (order before the level reward window's continue).
// With the duck event in the level, its panel shows beside the story panel and plays the
// won level's streak step first; the count follows it.
class DuckEventLauncher : public board::ICoreEndLauncher, public engine::IDisposable {
 public:
  DuckEventLauncher(Core::IEventStoryProgressController& controller, IEventStoryProgressStorage& storage,
                    IEventDuckPanelController* duckPanel = nullptr, board::ILevelRewardWindow* rewardWindow = nullptr);
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  void ShowPanels();

  Core::IEventStoryProgressController& _controller;
  IEventStoryProgressStorage& _storage;
  IEventDuckPanelController* _duckPanel;
  engine::SubscriptionBag _rewardWindow;
  std::int32_t _order = 0;
};

// The end step that pays a reached milestone and waits until the reward is obtained.
class DuckEventRewardingLauncher : public board::ICoreEndLauncher, public engine::IDisposable {
 public:
  explicit DuckEventRewardingLauncher(Core::IEventStoryProgressController& controller,
                                      IEventDuckPanelController* duckPanel = nullptr);
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  void HidePanels();

  Core::IEventStoryProgressController& _controller;
  IEventDuckPanelController* _duckPanel;
  engine::Subscription _doneRewarding;
  engine::Subscription _hidePanel;
  bool _waiting = false;
  std::int32_t _order = 0;
};

// The chests' step of a level's identified sequence: it has nothing of its own to do, and no
// scene binds it.
class DuckChestEventLauncher : public board::ICoreLauncher, public engine::IDisposable {
 public:
  board::ELauncherId Id() const override { return board::ELauncherId::DuckEvents; }
  void Launch() override;
  void Dispose() override;
};

// The event window in the level, opened from the level panel: its countdown is the level
// controller's, and its continue button only closes it.
class CoreEventStoryProgressWindow : public ui::LazyViewWindow<EventStoryProgressWindowView>, public app::IUpdatable {
 public:
  CoreEventStoryProgressWindow(ui::LazyView<EventStoryProgressWindowView>& view,
                               EventStoryProgressWindowPainter painter, Core::IEventStoryProgressController& controller,
                               app::ITimeFormatter& timeFormatter, contracts::ICommonAudioController& audio)
      : LazyViewWindow(view),
        _painter(std::move(painter)),
        _controller(controller),
        _timeFormatter(timeFormatter),
        _audio(audio) {}
  ui::EWindowType Type() const override { return ui::EWindowType::EventStoryProgress; }
  void CustomUpdate(float deltaTime) override;

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventStoryProgressWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  EventStoryProgressWindowPainter _painter;
  Core::IEventStoryProgressController& _controller;
  app::ITimeFormatter& _timeFormatter;
  contracts::ICommonAudioController& _audio;
  bool _updateTime = false;
};

}  // namespace events
