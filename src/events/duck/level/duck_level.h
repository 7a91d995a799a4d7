#pragma once
// The duck event in the level scenes: the level's outcome counted into the streak (a win
// inside the change that records the level's win), a loss held in reserve while a level
// under way is in the background so a level the system ends there counts as lost once, the
// streak dropped when the player quits the application mid-level, the briefing panel that
// reveals a new streak step after a win, its controller for the end steps, the bonus spawn
// at the level's start and the event window in the level.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/main_loop.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/redorev_bubble.h"
#include "board/loading/core_begin_launcher.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish.h"
#include "events/common/ports/duck_panel.h"
#include "events/duck/presentation/duck_window.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IFiberManager;
class ISeedRandom;
}  // namespace app
namespace engine {
class TemplateLibrary;
}
namespace board {
class ICoinsRewardProvider;
class ILevelGoalModel;
class IVictoryController;
}  // namespace board
namespace storage {
class IPlayerProgressStorage;
class IStorageTransactions;
}  // namespace storage
namespace ui {
class IPanelContainerController;
}

namespace events {

class IEventDuckStateStorage;
class IEventDuckAnalyticsHelper;

class EventDuckLevelFinishHandler : public app::IApplicationPauseListener,
                                    public board::ILevelLoadingStart,
                                    public engine::IDisposable {
 public:
  // Without a win record (a scene that pays no level reward) the win counts at the finish.
  EventDuckLevelFinishHandler(IEventDuckController& controller, board::ILevelFinishController& levelFinish,
                              board::ILevelGoalModel& goals, storage::IPlayerProgressStorage& playerProgress,
                              board::IVictoryController& victory, board::ICoinsRewardProvider* winRecord);
  void OnApplicationPause(bool isPaused) override;
  // Each attempt (a replay in the same scene too) counts once.
  void OnLevelLoadingStart() override { _counted = false; }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void OnBeforeLevelFinish(board::ELevelFinishCondition condition);
  bool LevelAtStake() const;
  void CountVictory();

  IEventDuckController& _controller;
  board::ILevelGoalModel& _goals;
  storage::IPlayerProgressStorage& _playerProgress;
  board::IVictoryController& _victory;
  engine::SubscriptionBag _subscriptions;
  bool _counted = false;
};

// The player quitting the application mid-level loses the whole streak; a level already
// won is not mid-level, and keeps the step it earned.
class CoreEventDuckController : public app::IApplicationQuitListener {
 public:
  CoreEventDuckController(board::ILevelGoalModel& goals, board::IVictoryController& victory,
                          IEventDuckStateStorage& storage, storage::IStorageTransactions& transactions)
      : _goals(goals), _victory(victory), _storage(storage), _transactions(transactions) {}
  void OnApplicationQuit() override;

 private:
  board::ILevelGoalModel& _goals;
  board::IVictoryController& _victory;
  IEventDuckStateStorage& _storage;
  storage::IStorageTransactions& _transactions;
};

// The duck's content of the host's bubble: the bonuses the player has and those a loss
// would leave.
class IEventDuckBubbleContentView : public board::IRedorevBubbleContent {
 public:
  virtual void SetBoosters(const EventDuckBoosterModels& newBoosters, const EventDuckBoosterModels& oldBoosters,
                           contracts::IFetchablesAtlasedController& atlased) = 0;
};

class EventDuckBubbleContent : public IEventDuckBubbleContentView {
 public:
  explicit EventDuckBubbleContent(EventDuckBubbleContentView& view) : _view(view.Owner().Weak(&view)) {}
  void SetParent(engine::GameObject& parent) override;
  void SetBoosters(const EventDuckBoosterModels& newBoosters, const EventDuckBoosterModels& oldBoosters,
                   contracts::IFetchablesAtlasedController& atlased) override;
  void Dispose() override;
  EventDuckBubbleContentView* View() const { return _view.Get(); }

 private:
  engine::WeakRef<EventDuckBubbleContentView> _view;
};

// Each call a new content from its template, owned by the caller.
class EventDuckBubbleContentViewFactory {
 public:
  EventDuckBubbleContentViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string view)
      : _templates(templates), _root(root), _view(std::move(view)) {}
  std::unique_ptr<EventDuckBubbleContent> Create();

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _view;
};

// Before a fail ends the level: the bonuses the streak gives now beside those left after.
class EventDuckLevelFailWarning : public board::ILevelFinishFailWarning {
 public:
  EventDuckLevelFailWarning(IEventDuckController& controller, EventDuckBubbleContentViewFactory& factory,
                            IEventDuckBoostersFactory& boosters, contracts::IFetchablesAtlasedController& atlased)
      : _controller(controller), _factory(factory), _boosters(boosters), _atlased(atlased) {}
  board::ELevelWarningType WarningType() const override { return board::ELevelWarningType::EventDuck; }
  bool CanShow() override;
  // The content lives here until the next warning replaces it.
  board::IRedorevBubbleContent* TryCreateWarning() override;
  EventDuckBubbleContent* Warning() const { return _warning.get(); }

 private:
  IEventDuckController& _controller;
  EventDuckBubbleContentViewFactory& _factory;
  IEventDuckBoostersFactory& _boosters;
  contracts::IFetchablesAtlasedController& _atlased;
  std::unique_ptr<EventDuckBubbleContent> _warning;
};

class IEventDuckBriefingPanel {
 public:
  virtual ~IEventDuckBriefingPanel() = default;
  virtual bool IsEndShown() const = 0;
  virtual void SetPreviousProgress() = 0;
  virtual void SetNextAnimatedProgress(std::function<void()> onFinish) = 0;
};

namespace Core {

class EventDuckBriefingPanel : public ui::AbstractPanel,
                               public IEventDuckBriefingPanel,
                               public app::IUpdatable,
                               public ui::ISetSortAttachableUiElement,
                               public engine::IDisposable {
 public:
  EventDuckBriefingPanel(EventDuckBriefingPanelView& view, IEventDuckController& controller, ui::IUiController& ui,
                         app::ITimeFormatter& timeFormatter, IEventDuckBoostersFactory& boosters,
                         contracts::IFetchablesAtlasedController& atlased, IEventDuckAnalyticsHelper& analytics,
                         app::IFiberManager& fibers, ui::IPanelAttachSettingsProvider& attachSettings);

  ui::EPanelType Type() const override { return ui::EPanelType::DuckEventBriefing; }
  bool CanShow() const override;
  bool IsEndShown() const override { return _isEndShown; }
  void SetPreviousProgress() override;
  void SetNextAnimatedProgress(std::function<void()> onFinish) override;
  void CustomUpdate(float deltaTime) override;
  float GetOrder() const override;
  void SetSortIndex(int index) override;
  void Dispose() override;

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { _viewEvents.Clear(); }

 private:
  void StreakAnimated();

  EventDuckBriefingPanelView& _view;
  IEventDuckController& _controller;
  ui::IUiController& _ui;
  app::ITimeFormatter& _timeFormatter;
  IEventDuckBoostersFactory& _boosters;
  contracts::IFetchablesAtlasedController& _atlased;
  IEventDuckAnalyticsHelper& _analytics;
  app::IFiberManager& _fibers;
  engine::SubscriptionBag _viewEvents;
  std::function<void()> _pending;
  bool _updateEventTime = true;
  mutable bool _isEndShown = false;
  int _siblingIndex = -1;
};

}  // namespace Core

class EventDuckPanelController : public IEventDuckPanelController, public engine::IDisposable {
 public:
  EventDuckPanelController(Core::EventDuckBriefingPanel& panel, IEventDuckController& controller,
                           ui::IPanelContainerController& container);
  void TryShowPanel() override;
  void HidePanel() override { _panel.Hide(); }
  void HandleVictory(std::function<void()> onFinish) override;
  void Dispose() override;

 private:
  void Proceed();

  Core::EventDuckBriefingPanel& _panel;
  IEventDuckController& _controller;
  engine::Subscription _panelFaded;
  std::function<void()> _pending;
  bool _victoryPending = false;
  bool _faded = false;
};

class IEventDuckBonusSpawnWindow {
 public:
  virtual ~IEventDuckBonusSpawnWindow() = default;
  virtual void SetData(const EventDuckBonuses& bonuses) = 0;
};

// Open while the streak's boosters reach the board and its moves are counted up.
class EventDuckBonusSpawnWindow : public ui::LazyViewWindow<EventDuckBonusSpawnWindowView>,
                                  public IEventDuckBonusSpawnWindow,
                                  public app::IUpdatable {
 public:
  EventDuckBonusSpawnWindow(ui::LazyView<EventDuckBonusSpawnWindowView>& view, board::IBoostSpawnerController& spawner,
                            board::ILevelGoalModel& goals, app::ISeedRandom& random, IEventDuckConfigProvider& config)
      : LazyViewWindow(view), _spawner(spawner), _goals(goals), _random(random), _config(config) {}

  ui::EWindowType Type() const override { return ui::EWindowType::EventDuckBonusSpawn; }
  void SetData(const EventDuckBonuses& bonuses) override;
  void CustomUpdate(float deltaTime) override;
  const std::deque<board::BoostSpawnModel>& Queue() const { return _queue; }

 protected:
  void OnAfterOpen() override;
  void OnBeforeClose() override;

 private:
  void AddMove();
  // One placement of the queue; what finds no chip stays queued.
  void StartPass();

  board::IBoostSpawnerController& _spawner;
  board::ILevelGoalModel& _goals;
  app::ISeedRandom& _random;
  IEventDuckConfigProvider& _config;
  EventDuckBonuses _bonuses;
  std::deque<board::BoostSpawnModel> _queue;
  bool _running = false;
  bool _placed = false;
  float _elapsed = 0.0f;
  std::int32_t _moves = 0;
  std::int32_t _movesAdded = 0;
};

// The begin step that fixes the level's streak step and spawns its bonuses.
class EventDuckBonusSpawnLauncher : public board::ICoreBeginLauncher,
                                    public ui::IAfterWindowSwitchListener,
                                    public engine::IDisposable {
 public:
  EventDuckBonusSpawnLauncher(ui::IUiController& ui, IEventDuckController& controller, IEventDuckConfigProvider& config,
                              IEventDuckBonusSpawnWindow& window, IEventDuckBriefingPanel& panel,
                              IEventDuckStateStorage& storage, app::IFiberManager& fibers)
      : _ui(ui),
        _controller(controller),
        _config(config),
        _window(window),
        _panel(panel),
        _storage(storage),
        _fibers(fibers) {}

  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  // A request made during a window switch is refused, and the level would wait for a
  // window that never opens: the request waits for a quiet frame instead.
  void OpenWindow();

  ui::IUiController& _ui;
  IEventDuckController& _controller;
  IEventDuckConfigProvider& _config;
  IEventDuckBonusSpawnWindow& _window;
  IEventDuckBriefingPanel& _panel;
  IEventDuckStateStorage& _storage;
  app::IFiberManager& _fibers;
  std::int32_t _order = 0;
  bool _launched = false;
};

// The event window in the level: continue only closes it, and it closes at the run's end.
class CoreEventDuckWindow : public EventDuckWindowBase {
 public:
  using EventDuckWindowBase::EventDuckWindowBase;

 protected:
  void Continue() override { Back(); }
  bool ClosesAtEnd() const override { return true; }
};

}  // namespace events
