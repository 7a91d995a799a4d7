#pragma once
// The chest event at home: the chest window (the chain's chests with the steps they
// open at, the next chest's items, Play into the next chain level, and the opening of
// a ready chest), its step of the launch queue (the window at home-scene start when a
// chest is ready), the HUD panel (end timer, the first start's arrow) and the lives
// check before the window opens from a tap.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/event_launcher.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/template_view.h"

namespace app {
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace economy {
class ICurrencyBehaviourModelProvider;
class ICurrencyIconProvider;
class ICurrencyObtainHandler;
class IHealthController;
class IRewardMemoryStorage;
class RewardBubbleView;
}  // namespace economy
namespace engine {
class ClipPlayer;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace meta {
class IPlayLevelWindow;
class IPlayLevelWindowContextFactory;
}  // namespace meta
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IScreenTouchBlocker;
}

namespace events {

class IEventChestConfigProvider;
class IEventChestController;
class IEventChestStorage;

void RegisterEventChestHomeComponents(engine::TemplateLibrary& library);

// Designer timings of a chest's opening.
struct EventChestRewardAnimationConfig {
  // Longest shaking before the chest opens; a tap opens it at once.
  float ChestOpenDelay = 1.2f;
  // Pause between the opened chest and its reward window.
  float ChestOpenDuration = 0.6f;
};

// One chest place of the window.
class IEventChestChestView {
 public:
  virtual ~IEventChestChestView() = default;
  virtual void SetVisible(bool visible) const = 0;
  virtual void SetRequiredProgress(const std::string& text) const = 0;
  virtual void SetRequiredProgressVisible(bool visible) const = 0;
  virtual void SetOpened(bool opened) const = 0;
  virtual void PlayShakingAnimation() const = 0;
};

// One place of the chain: "Closed", "Opened", "Required" with its "Required/Text".
struct EventChestChestView : IEventChestChestView {
  engine::GameObject* root = nullptr;
  engine::GameObject* closed = nullptr;
  engine::GameObject* opened = nullptr;
  engine::GameObject* required = nullptr;
  engine::UiText* requiredText = nullptr;
  // The closed chest's player of its one shaking clip.
  engine::ClipPlayer* shaking = nullptr;

  void SetVisible(bool visible) const override;
  void SetRequiredProgress(const std::string& text) const override;
  void SetRequiredProgressVisible(bool visible) const override;
  void SetOpened(bool opened) const override;
  void PlayShakingAnimation() const override;
};

// One item of the next chest's preview.
class IEventChestRewardItemView {
 public:
  virtual ~IEventChestRewardItemView() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetAmount(const std::string& text) = 0;
  // The item's sprite, in the frame of an amount or, `unlimited`, of a time.
  virtual void SetIcon(const std::string& sprite, bool unlimited) = 0;
};

// One slot of the preview bubble: its object, icon, amount texts and two frames.
struct EventChestRewardItemView : IEventChestRewardItemView {
  engine::GameObject* root = nullptr;
  engine::UiImage* iconImage = nullptr;
  std::vector<engine::UiText*> texts;
  engine::GameObject* baseSlot = nullptr;
  engine::GameObject* unlimitedSlot = nullptr;

  void SetVisible(bool visible) override;
  void SetAmount(const std::string& text) override;
  void SetIcon(const std::string& sprite, bool unlimited) override;
};

// The next chest's items, shown over that chest's place.
class IEventChestRewardContainerView {
 public:
  virtual ~IEventChestRewardContainerView() = default;
  virtual const std::vector<IEventChestRewardItemView*>& Items() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // Over chest place `anchorIndex`, as far as the window's edge lets it go.
  virtual void SetVisibleAnchor(std::int32_t anchorIndex) = 0;
  // The items from `itemCount` on are hidden.
  virtual void SetVisibleItemCount(std::int32_t itemCount) = 0;
};

// Over the window's reward bubble ("Reward", its "Body/Slots") and its chest places.
class EventChestRewardContainerView : public IEventChestRewardContainerView {
 public:
  void Bind(economy::RewardBubbleView& bubble, std::vector<engine::GameObject*> places);
  const std::vector<IEventChestRewardItemView*>& Items() const override { return _itemViews; }
  void SetVisible(bool visible) override;
  void SetVisibleAnchor(std::int32_t anchorIndex) override;
  void SetVisibleItemCount(std::int32_t itemCount) override;

 private:
  economy::RewardBubbleView* _bubble = nullptr;
  std::vector<engine::GameObject*> _places;
  std::vector<EventChestRewardItemView> _items;
  std::vector<IEventChestRewardItemView*> _itemViews;
};

// Children "ButtonClose", "ButtonPlay", "ButtonPlayDisabled", "ProgressText", the chest
// places "Chests/Chest0", "Chests/Chest1", ... and the next chest's items "Reward" (a
// reward bubble: its "Body/Slots").
class EventChestWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnPlay;
  void BindView(std::string_view templateName);
  const std::vector<EventChestChestView>& Chests() const { return _chests; }
  IEventChestRewardContainerView& Reward() { return _rewardContainer; }
  void SetProgress(const std::string& text);
  std::string ProgressText() const;
  void SetButtonPlayEnabled(bool enabled);
  bool IsButtonPlayEnabled() const;
  // The chest place `index` a little larger and back, as its shaking.
  void OnDestroy() override {
    OnClose.Clear();
    OnPlay.Clear();
  }

 private:
  std::vector<EventChestChestView> _chests;
  economy::RewardBubbleView* _reward = nullptr;
  EventChestRewardContainerView _rewardContainer;
  engine::UiText* _progressText = nullptr;
  engine::GameObject* _buttonPlay = nullptr;
  engine::GameObject* _buttonPlayDisabled = nullptr;
};

class IEventChestWindowViewBuilder {
 public:
  virtual ~IEventChestWindowViewBuilder() = default;
  // Fills the view from the event's state.
  virtual void Build() = 0;
};

// The chests with the steps they open at and which are opened, the count, and the next
// chest's items over its place.
class EventChestWindowViewBuilder : public IEventChestWindowViewBuilder {
 public:
  EventChestWindowViewBuilder(ui::LazyView<EventChestWindowView>& view, IEventChestConfigProvider& config,
                              IEventChestStorage& storage, IEventChestController& controller,
                              economy::ICurrencyIconProvider& icons,
                              economy::ICurrencyBehaviourModelProvider& behaviours)
      : _view(view),
        _config(config),
        _storage(storage),
        _controller(controller),
        _icons(icons),
        _behaviours(behaviours) {}
  void Build() override;

 private:
  ui::LazyView<EventChestWindowView>& _view;
  IEventChestConfigProvider& _config;
  IEventChestStorage& _storage;
  IEventChestController& _controller;
  economy::ICurrencyIconProvider& _icons;
  economy::ICurrencyBehaviourModelProvider& _behaviours;
};

class IEventChestWindow {
 public:
  virtual ~IEventChestWindow() = default;
  // A chest's reward, just before its reward window is asked for.
  engine::Event<const economy::RewardInfoPtr&> OnBeforeRewardGiven;
  // Whether a chest opened at the next opening may show its reward over this window.
  virtual void SetData(bool allowRewardEnqueue) = 0;
  // Opens a ready chest without any window (the debug console).
  virtual void DebugCheckReward() = 0;
};

class EventChestWindow : public ui::LazyViewWindow<EventChestWindowView>,
                         public IEventChestWindow,
                         public app::IUpdatable,
                         public engine::IDisposable {
 public:
  EventChestWindow(ui::LazyView<EventChestWindowView>& view, ui::IUiController& uiController,
                   meta::IPlayLevelWindow& playLevelWindow, meta::IPlayLevelWindowContextFactory& contextFactory,
                   IEventChestController& controller, IEventChestStorage& storage,
                   IEventChestWindowViewBuilder& builder, ui::IScreenTouchBlocker& touchBlocker,
                   economy::IRewardsController& rewards, economy::ICurrencyObtainHandler& obtainHandler,
                   economy::IRewardMemoryStorage& rewardMemory, storage::IStorageTransactions& transactions,
                   EventChestRewardAnimationConfig timings = {});

  ui::EWindowType Type() const override { return ui::EWindowType::SandboxEvent; }
  void SetData(bool allowRewardEnqueue) override { _allowRewardEnqueue = allowRewardEnqueue; }
  void DebugCheckReward() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  bool IsRewarding() const { return _rewarding; }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override;
  void Listen(EventChestWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  enum class EPhase { Idle, Shaking, Pause };
  void Play();
  void ShowReward();

  ui::IUiController& _uiController;
  meta::IPlayLevelWindow& _playLevelWindow;
  meta::IPlayLevelWindowContextFactory& _contextFactory;
  IEventChestController& _controller;
  IEventChestStorage& _storage;
  IEventChestWindowViewBuilder& _builder;
  ui::IScreenTouchBlocker& _touchBlocker;
  economy::IRewardsController& _rewards;
  economy::ICurrencyObtainHandler& _obtainHandler;
  economy::IRewardMemoryStorage& _rewardMemory;
  storage::IStorageTransactions& _transactions;
  EventChestRewardAnimationConfig _timings;
  engine::Subscription _finished;
  engine::Subscription _touch;
  bool _rewarding = false;
  bool _blockerTouched = false;
  bool _allowRewardEnqueue = false;
  bool _firstFrame = true;
  EPhase _phase = EPhase::Idle;
  std::int32_t _chestIndex = -1;
  float _left = 0.0f;
};

// The step SanboxEvent (14): with a chest ready, the chest window opens and the step is
// done a frame after the chest's reward window has closed; at once otherwise.
class EventChestLauncher : public app::IEventLauncher,
                           public ui::IAfterWindowSwitchListener,
                           public engine::IDisposable {
 public:
  EventChestLauncher(IEventChestController& controller, IEventChestWindow& window, ui::IUiController& uiController,
                     app::IFiberManager& fibers)
      : _controller(controller), _window(window), _uiController(uiController), _fibers(fibers) {}
  app::ELauncherType LauncherType() const override { return app::ELauncherType::SanboxEvent; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  IEventChestController& _controller;
  IEventChestWindow& _window;
  ui::IUiController& _uiController;
  app::IFiberManager& _fibers;
  bool _waiting = false;
};

// The chest window from a tap: at once with a life (or infinite lives), else through
// the lives window, and then only if a life came back.
class IPlayChestWindowOpenningBehaviour {
 public:
  virtual ~IPlayChestWindowOpenningBehaviour() = default;
  // `onPlay` runs just before the chest window opens.
  virtual void Play(std::function<void()> onPlay) = 0;
};

class PlayChestWindowOpenningBehaviour : public IPlayChestWindowOpenningBehaviour,
                                         public ui::IAfterWindowSwitchListener {
 public:
  PlayChestWindowOpenningBehaviour(economy::IHealthController& health, ui::IUiController& uiController)
      : _health(health), _uiController(uiController) {}
  void Play(std::function<void()> onPlay) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  void OpenWindow();

  economy::IHealthController& _health;
  ui::IUiController& _uiController;
  std::function<void()> _onPlay;
  bool _waitingForLives = false;
};

// Children "TimerPanel" (with "TimerPanel/TimerText") and "Arrow"; the panel's Button on
// the root.
class EventChestPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);
  void SetArrowVisible(bool visible);
  void SetTimerPanelVisible(bool visible);
  void SetTimer(const std::string& text);
  bool IsArrowVisible() const;
  bool IsTimerPanelVisible() const;
  std::string TimerText() const;

 private:
  engine::GameObject* _timerPanel = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _arrow = nullptr;
  engine::Subscription _buttonClick;
};

// The panel's timer and arrow, shared by the home panel and the room's copy of it.
class EventChestPanelLogic {
 public:
  EventChestPanelLogic(IEventChestController& controller, IEventChestStorage& storage,
                       IEventChestConfigProvider& config, app::ITimeFormatter& timeFormatter)
      : _controller(controller), _storage(storage), _config(config), _timeFormatter(timeFormatter) {}
  // The arrow's time at a start of the event.
  void OnEventStart();
  // One frame of the shown or hidden panel.
  void Update(EventChestPanelView& view, bool shown, float deltaTime);
  // The tap that opens the window ends the arrow for good.
  void EndArrow(EventChestPanelView& view);

 private:
  IEventChestController& _controller;
  IEventChestStorage& _storage;
  IEventChestConfigProvider& _config;
  app::ITimeFormatter& _timeFormatter;
};

class EventChestPanel : public ui::AbstractPanel,
                        public ui::IClickablePanel,
                        public app::IUpdatable,
                        public app::IUnloaded,
                        public engine::IDisposable {
 public:
  EventChestPanel(EventChestPanelView& view, ui::IUiController& uiController, IEventChestController& controller,
                  IEventChestStorage& storage, IEventChestConfigProvider& config, app::ITimeFormatter& timeFormatter,
                  IEventChestWindow& window, IPlayChestWindowOpenningBehaviour& openingBehaviour,
                  ui::IPanelAttachSettingsProvider& attachSettings);

  ui::EPanelType Type() const override { return ui::EPanelType::SandboxEvent; }
  bool CanShow() const override { return _isEventActive; }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void CustomUpdate(float deltaTime) override;
  // No frame work once the scene switch has begun.
  void Unload() override { _isUnload = true; }
  void OnBeforeDisposable() override { _viewClick.Reset(); }
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewClick.Reset(); }
  // Whether the scene lets the panel show at all, whatever the event's state.
  virtual bool SceneAllows() const { return true; }
  // The event's state changed (CanShow already follows it): with the main window in
  // front the panel follows it; over another window it waits for the panels' next switch
  // to the main window.
  virtual void OnEventStateChanged();

  EventChestPanelView& _view;
  ui::IUiController& _uiController;

 private:
  void OnViewClick();

  IEventChestController& _controller;
  IEventChestWindow& _window;
  IPlayChestWindowOpenningBehaviour& _openingBehaviour;
  EventChestPanelLogic _logic;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::SubscriptionBag _controllerEvents;
  engine::Subscription _viewClick;
  bool _isEventActive = false;
  bool _isUnload = false;
  bool _viewMade = false;
};

class IEventRoomTimerController;

// The chest panel of the room scene: only while the room shown is the running room
// event's and that event has time left; hidden as the room's clock runs out, and
// whenever the chest event's state changes over another window than the main one.
class EventRoomChestPanel : public EventChestPanel {
 public:
  EventRoomChestPanel(EventChestPanelView& view, ui::IUiController& uiController,
                      IEventRoomTimerController& eventRoomTimerController, IEventChestController& controller,
                      IEventChestStorage& storage, IEventChestConfigProvider& config,
                      app::ITimeFormatter& timeFormatter, IEventChestWindow& window,
                      IPlayChestWindowOpenningBehaviour& openingBehaviour,
                      ui::IPanelAttachSettingsProvider& attachSettings);
  void Dispose() override;

 protected:
  bool SceneAllows() const override;
  void OnEventStateChanged() override;

 private:
  IEventRoomTimerController& _eventRoomTimerController;
  engine::Subscription _timeLeft;
};

}  // namespace events
