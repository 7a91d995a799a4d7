#pragma once
// The chain event's home scene (MetaChain): its clock, which tells the scene once that
// the run has ended; the path of level buttons with a milestone box at every level that
// pays a reward and the duck at the current level; the collect of the milestone the last
// won level earned; the first visit's tutorial; and the HUD panels (home, information,
// countdown, play).
//
// Sections:
//   clock              the run's time left, and its end told once
//   the path           the level buttons, the boxes, the path and the duck on it
//   milestone collect  the box the last won level earned
//   launch steps       the collect step and the first visit's tutorial step
//   panels             the HUD panels and the chain level's pre-level window

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/event_launcher.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "contracts/characters/characters.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "events/chain/home/event_chain_home.h"
#include "events/chain/scene/event_chain_path.h"
#include "events/common/event_characters.h"
#include "meta/interaction/scene_rewards.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
class IDateTimeProvider;
class IFiberManager;
class ITimeFormatter;
}  // namespace app
namespace contracts {
class ILocalization;
}
namespace economy {
class IRewardBoxIconProvider;
class IRewardMemoryStorage;
class IRewardsController;
class RewardInfo;
}  // namespace economy
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace meta {
class ICharacterFactory;
class IInteractableObjectViewStorage;
class IMetaAudioController;
class IPlayLevelWindow;
class IPlayLevelWindowContextFactory;
}  // namespace meta
namespace storage {
class IStorageTransactions;
}
namespace ui {
class ICanvasUIProvider;
}

namespace events {

struct EventChainLaunchData;
class IEventChainConfigProvider;
class IEventChainHealthController;
class IEventChainStorage;

void RegisterEventChainSceneComponents(engine::TemplateLibrary& library);

// ---- clock ----

class IEventChainEventSceneController {
 public:
  virtual ~IEventChainEventSceneController() = default;
  // At most once a visit: the first check after the run's finish.
  engine::Event<> OnEventFinish;
  // Seconds to the saved finish; 0 before the saved start and after the finish.
  virtual double TimeLeft() const = 0;
  virtual const EventChainLaunchData* GetCurrentChainLaunchData() const = 0;
  // Debug: the run ends at the next check.
  virtual void ForceEndCurrentChain() = 0;
};

class EventChainEventSceneController : public IEventChainEventSceneController,
                                       public app::IUpdatable,
                                       public app::ICommonInitializable,
                                       public engine::IDisposable {
 public:
  static constexpr float CheckEventTimerFrequency = 1.0f;

  EventChainEventSceneController(IEventChainStorage& storage, IEventChainConfigProvider& config,
                                 app::IDateTimeProvider& timeProvider)
      : _storage(storage), _config(config), _timeProvider(timeProvider) {}

  double TimeLeft() const override;
  const EventChainLaunchData* GetCurrentChainLaunchData() const override;
  void ForceEndCurrentChain() override;
  // A visit that starts with no time left never reports the end.
  void Initialize() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { OnEventFinish.Clear(); }

 private:
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  app::IDateTimeProvider& _timeProvider;
  bool _checkEventTimer = false;
  float _currEventTimerCheck = 0.0f;
};

// Whether the run still has a level to play: time left and levels left.
bool CanPlayChain(const IEventChainStorage& storage, const IEventChainConfigProvider& config,
                  const IEventChainEventSceneController& clock);

// ---- the path ----

class ISceneLevelController {
 public:
  virtual ~ISceneLevelController() = default;
  // nullptr when the scene has no path.
  virtual ISceneLevelPointDataProvider* PointData() const = 0;
};

// Places the path at initialisation (its buttons by progress, the boxes open up to the
// last milestone paid, the duck at the current level) and follows the saved run. The
// duck is the home scene's duck, made by the scene's character factory; it stands in the
// world under its point of the path wherever the layout puts that point. A tap on a box
// or on the duck only makes its sound: the box's own, and the duck's through the scene's
// tap road (its scene-object model in the tappable views).
class SceneLevelController : public ISceneLevelController,
                             public app::ICommonInitializable,
                             public app::IUpdatable,
                             public engine::IDisposable {
 public:
  static constexpr const char* PathTemplate = "events/chain/path";
  static constexpr const char* ButtonTemplate = "ui/event_chain/level_button";
  static constexpr const char* BoxTemplate = "ui/event_chain/reward_box";
  static constexpr contracts::ECharacterId DuckId = contracts::ECharacterId::Duck;

  struct Path {
    ISceneButtonFactory& buttons;
    ISceneButtonStorage& buttonStorage;
    ISceneRewardFactory& rewards;
    ISceneRewardStorage& rewardStorage;
  };

  // Without a factory the path has no duck; without tappable views the duck is not
  // tappable; without the scene's sounds a box tap is silent.
  SceneLevelController(engine::TemplateLibrary& templates, ui::ICanvasUIProvider& canvas,
                       ISceneLevelPointDataProvider& points, IEventChainStorage& storage,
                       IEventChainConfigProvider& config, Path path, meta::ICharacterFactory* characterFactory,
                       contracts::ICharacterDatabase* characterDatabase, meta::IInteractableObjectViewStorage* tapViews,
                       meta::IMetaAudioController* audio);
  void Initialize() override;
  // The layout may move the duck's point (a new screen size): the world keeps to the
  // path's scale and the duck follows its point.
  void CustomUpdate(float deltaTime) override {
    _cameraFit.CustomUpdate(deltaTime);
    PlaceDuck();
  }
  void Dispose() override;
  ISceneLevelPointDataProvider* PointData() const override { return &_points; }
  // nullptr before the path is placed or when that level has no box.
  EventChainRewardBoxView* Box(std::int32_t level) const;
  std::vector<SceneButtonView*> Buttons() const;
  // The path's drawing the points stand on; nullptr before the path is placed.
  engine::GameObject* Layout() const { return _layout; }
  // nullptr until the factory has made it.
  contracts::ICharacter* Duck() const;
  // The path's point where the duck stands now.
  engine::Vec3 DuckPoint() const;

 private:
  void UpdateScene();
  void PlaceDuck();

  engine::TemplateLibrary& _templates;
  ui::ICanvasUIProvider& _canvas;
  ISceneLevelPointDataProvider& _points;
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  Path _path;
  meta::ICharacterFactory* _characterFactory;
  contracts::ICharacterDatabase* _characterDatabase;
  meta::IInteractableObjectViewStorage* _tapViews;
  meta::IMetaAudioController* _audio;
  engine::GameObject* _layout = nullptr;
  engine::Subscription _changed;
  engine::Subscription _duckMade;
  engine::SubscriptionBag _boxTaps;
  WorldCameraCanvasFit _cameraFit;
};

// ---- milestone collect ----

class ICollectRewardController {
 public:
  virtual ~ICollectRewardController() = default;
  engine::Event<std::shared_ptr<const economy::RewardInfo>> OnCollectReward;
  // Pays the milestone of the current progress once: the box opens and the reward
  // window shows the items.
  virtual void TryCollectReward() = 0;
};

class CollectRewardController : public ICollectRewardController, public engine::IDisposable {
 public:
  static constexpr const char* RewardReason = "EventChain";

  CollectRewardController(IEventChainStorage& storage, IEventChainConfigProvider& config,
                          economy::IRewardsController& rewards, ISceneLevelController& path, ISceneRewardStorage& boxes,
                          economy::IRewardMemoryStorage* rewardMemory, storage::IStorageTransactions* transactions)
      : _storage(storage),
        _config(config),
        _rewards(rewards),
        _path(path),
        _boxes(boxes),
        _rewardMemory(rewardMemory),
        _transactions(transactions) {}
  void TryCollectReward() override;
  void Dispose() override { OnCollectReward.Clear(); }

 private:
  bool IsAvailable() const;

  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  economy::IRewardsController& _rewards;
  ISceneLevelController& _path;
  ISceneRewardStorage& _boxes;
  economy::IRewardMemoryStorage* _rewardMemory;
  storage::IStorageTransactions* _transactions;
};

// ---- launch steps ----

// Step EventChain (15): the collect, once a visit, once the main window shows.
class EventChainSceneLauncher : public app::IEventLauncher,
                                public ui::IBeforeWindowSwitchListener,
                                public engine::IDisposable {
 public:
  explicit EventChainSceneLauncher(ICollectRewardController& rewardController) : _rewardController(rewardController) {}
  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventChain; }
  void Launch() override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void TryDone();

  ICollectRewardController& _rewardController;
  bool _isLaunched = false;
  bool _mainWindowShow = false;
  bool _rewardChecked = false;
};

// Step EventChainWindowTutorial (17): on the first visit the information window, then
// the lives window; seen once the lives window is left.
class EventChainWindowTutorialLauncher : public app::IEventLauncher,
                                         public ui::IAfterWindowSwitchListener,
                                         public engine::IDisposable {
 public:
  EventChainWindowTutorialLauncher(IEventChainStorage& storage, ui::IUiController& ui, app::IFiberManager& fibers)
      : _storage(storage), _ui(ui), _fibers(fibers) {}
  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventChainWindowTutorial; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  IEventChainStorage& _storage;
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  bool _infoShown = false;
  bool _healthShown = false;
  engine::LifetimeToken _lifetime;
};

// ---- panels ----

// The two tap panels' views: a button each, nothing of their own.
class GoHomePanelView : public EventChainButtonPanelView {};
class InfoPanelView : public EventChainButtonPanelView {};

// A panel that raises OnClick on a tap of its view and then acts.
class EventChainTapPanel : public ui::AbstractPanel, public ui::IClickablePanel, public engine::IDisposable {
 public:
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  void Dispose() override;

 protected:
  EventChainTapPanel(EventChainButtonPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings)
      : ui::AbstractPanel(&view, attachSettings), _view(view) {}
  void OnBeforeShow() override;
  void OnBeforeHide() override { _tap.Reset(); }
  virtual void OnTap() = 0;

 private:
  EventChainButtonPanelView& _view;
  engine::Event<ui::IClickablePanel&> _onClick;
  engine::Subscription _tap;
};

// Back to the story home scene.
class GoHomePanel : public EventChainTapPanel {
 public:
  GoHomePanel(GoHomePanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
              app::IContextSwitcherController& switcher)
      : EventChainTapPanel(view, attachSettings), _switcher(switcher) {}
  ui::EPanelType Type() const override { return ui::EPanelType::GoHome; }

 protected:
  void OnTap() override;

 private:
  app::IContextSwitcherController& _switcher;
};

// Opens the information window.
class InfoPanel : public EventChainTapPanel {
 public:
  InfoPanel(InfoPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings, ui::IUiController& ui)
      : EventChainTapPanel(view, attachSettings), _ui(ui) {}
  ui::EPanelType Type() const override { return ui::EPanelType::Info; }

 protected:
  void OnTap() override { _ui.OpenSingle(ui::EWindowType::GameCycle); }

 private:
  ui::IUiController& _ui;
};

// Child "TimerText".
class EventChainTimerPanelView : public ui::AbstractPanelView {
 public:
  void BindView(std::string_view templateName);
  void SetTimer(const std::string& text);
  std::string TimerText() const;

 private:
  engine::UiText* _timerText = nullptr;
};

// The run's countdown, while a level is left to play.
class EventChainTimerPanel : public ui::AbstractPanel, public app::IUpdatable, public engine::IDisposable {
 public:
  EventChainTimerPanel(EventChainTimerPanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                       IEventChainStorage& storage, app::ITimeFormatter& timeFormatter,
                       IEventChainEventSceneController& clock, IEventChainConfigProvider& config,
                       app::IDateTimeProvider& timeProvider);
  ui::EPanelType Type() const override { return ui::EPanelType::EventTimer; }
  bool CanShow() const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  // Hidden once the chain's last level is won.
  void TryHide();

  EventChainTimerPanelView& _view;
  IEventChainStorage& _storage;
  app::ITimeFormatter& _timeFormatter;
  IEventChainEventSceneController& _clock;
  IEventChainConfigProvider& _config;
  app::IDateTimeProvider& _timeProvider;
  engine::SubscriptionBag _subscriptions;
};

// Children "LevelText" (the next level) and "EndText" (the chain is over), one shown.
class PlayCorePanelView : public EventChainButtonPanelView {
 public:
  void BindView(std::string_view templateName);
  // 0: the level's number ("LevelText"); 1: the chain's end ("EndText").
  void SetViewVariant(std::int32_t variant, const std::string& text);
  bool IsPlayable() const { return _playable; }
  std::string Text() const;

 private:
  engine::UiText* _levelText = nullptr;
  engine::UiText* _endText = nullptr;
  bool _playable = true;
};

// The next level's number; a tap opens its pre-level window, or the lives window with
// no life, or goes home once nothing is left to play. Reward icons sent to the play panel
// land on its button.
class PlayCorePanel : public EventChainTapPanel,
                      public app::ICommonInitializable,
                      public economy::IRewardItemTargetPanel {
 public:
  static constexpr const char* EndKey = "UI/EVENT_CHAINS_END_LVL";
  static constexpr std::int32_t PlayViewVariant = 0;
  static constexpr std::int32_t LockedViewVariant = 1;

  PlayCorePanel(PlayCorePanelView& view, ui::IPanelAttachSettingsProvider& attachSettings, ui::IUiController& ui,
                meta::IPlayLevelWindowContextFactory& contexts, meta::IPlayLevelWindow& playLevelWindow,
                IEventChainStorage& storage, IEventChainConfigProvider& config, contracts::ILocalization& localization,
                IEventChainEventSceneController& clock, IEventChainHealthController& health,
                app::IContextSwitcherController& switcher);
  ui::EPanelType Type() const override { return ui::EPanelType::PlayLevel; }
  void Initialize() override;
  void Dispose() override;
  engine::Vec3 RewardTargetPosition() const override;
  engine::GameObject* RewardTargetTransform() const override;
  engine::Vec2 RewardTargetSize() const override;
  void Show() override { ui::AbstractPanel::Show(); }

 protected:
  void OnTap() override;

 private:
  void UpdateView();
  bool CanPlay() const;

  PlayCorePanelView& _view;
  ui::IUiController& _ui;
  meta::IPlayLevelWindowContextFactory& _contexts;
  meta::IPlayLevelWindow& _playLevelWindow;
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  contracts::ILocalization& _localization;
  IEventChainEventSceneController& _clock;
  IEventChainHealthController& _health;
  app::IContextSwitcherController& _switcher;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
