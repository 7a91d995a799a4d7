#pragma once
// Runs a level's scripted tutorial: recognises it from the level's name, checks the
// configuration and the saved state, runs the chain its builder writes, reports
// progress, saves the completion and restores what the steps changed when the tutorial
// ends, the level is won or lost, or a level is loaded again.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "board/boosters/tool_controller.h"
#include "board/loading/core_begin_launcher.h"
#include "board/model/level_loading.h"
#include "board/ports/settings_panel_interaction_blocker.h"
#include "board/tutorial/hard_tutorial.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "engine/core/event.h"

namespace contracts {
class IAnalyticsMediator;
class ILevelAnalyticsHelper;
class ICommonAnalyticsHelper;
}  // namespace contracts

namespace board {

class IVictoryController;

// A later executor of the same type replaces an earlier one.
class HardTutorialStepExecutorsStorage : public IHardTutorialStepExecutorsStorage {
 public:
  explicit HardTutorialStepExecutorsStorage(const std::vector<IHardTutorialStepExecutor*>& executors);
  IHardTutorialStepExecutor* GetExecutor(EHardTutorialStepExecutorType type) const override;

 private:
  std::map<EHardTutorialStepExecutorType, IHardTutorialStepExecutor*> _executors;
};

// A later builder of the same name replaces an earlier one.
class HardTutorialBuilderStorage : public IHardTutorialBuilderStorage {
 public:
  explicit HardTutorialBuilderStorage(const std::vector<IHardTutorialBuilder*>& builders);
  IHardTutorialBuilder* GetBuilder(const std::string& builderName) const override;

 private:
  std::map<std::string, IHardTutorialBuilder*> _builders;
};

// The action reported after a step of each type; types missing report nothing.
using HardTutorialProgressActions = std::map<EHardTutorialStepExecutorType, std::string>;
HardTutorialProgressActions DefaultHardTutorialProgressActions();

class HardTutorialController : public IHardTutorialController,
                               public IHardTutorialAwaitedAction,
                               public ILevelLoadingEnd,
                               public engine::IDisposable {
 public:
  HardTutorialController(app::IFibersController& fibersController, IHardTutorialStepExecutorsStorage& executors,
                         HardTutorialProgressActions progressActions, IHardTutorialStateStorage& stateStorage,
                         IHardTutorialConfigProvider& configProvider, IHardTutorialLevelNameParser& levelNameParser,
                         IHardTutorialBuilderStorage& builderStorage, IVictoryController& victoryController);

  bool TryStartTutorial(const std::string& levelName) override;
  void OnLevelLoadingEnd() override { Stop(); }
  void Dispose() override;
  std::optional<HardTutorialAwaitedAction> AwaitedAction() const override;

  bool IsRunning() const { return _fiber != nullptr; }
  const IHardTutorialModel* Model() const { return _model.get(); }
  // Stops the chain without its finish and restores what the steps changed.
  void Stop();

 private:
  engine::Routine ExecuteChain(std::vector<HardTutorialStepData> chain);
  void ReportProgress(std::int32_t step, const std::string& action);
  void OnVictory();
  void SaveCompletion();
  void RunToEnd(EHardTutorialStepExecutorType type, std::shared_ptr<HardTutorialStepExecutorData> data);

  app::IFibersController& _fibersController;
  IHardTutorialStepExecutorsStorage& _executors;
  HardTutorialProgressActions _progressActions;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  IHardTutorialLevelNameParser& _levelNameParser;
  IHardTutorialBuilderStorage& _builderStorage;
  std::optional<HardTutorialConfig> _config;
  std::shared_ptr<app::IFiberHandle> _fiber;
  std::unique_ptr<HardTutorialModel> _model;
  engine::SubscriptionBag _subscriptions;
  engine::Subscription _fiberFinish;
  // What the chain last showed and now waits on, for AwaitedAction.
  std::optional<HardTutorialStepData> _waitingStep;
  std::optional<HardTutorialBlockTipData> _lastTip;
  std::optional<ETutorialTargetUIElementType> _lastElement;
  std::optional<Vector2Int> _lastHand;
};

// The begin step: keeps the level's begin waiting while the tutorial runs.
class HardTutorialLauncher : public ICoreBeginLauncher, public engine::IDisposable {
 public:
  HardTutorialLauncher(IHardTutorialController& controller, ILevelContextProvider& levelContextProvider);
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;
  bool IsWaiting() const { return _isWaiting; }

 private:
  IHardTutorialController& _controller;
  ILevelContextProvider& _levelContextProvider;
  std::int32_t _order = 0;
  bool _isWaiting = false;
  engine::Subscription _onFinish;
};

// While a tutorial runs the in-level settings panel and the tool explanations wait.
class HardTutorialBlocker : public ISettingsPanelInteractionBlocker,
                            public IToolHintShowingBlocker,
                            public ILevelLoadingEnd,
                            public engine::IDisposable {
 public:
  explicit HardTutorialBlocker(IHardTutorialController& controller);
  bool IsBlocking() const override { return _isBlocking; }
  void OnLevelLoadingEnd() override { Set(false); }
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void Set(bool blocking);
  bool _isBlocking = false;
  engine::SubscriptionBag _subscriptions;
};

// Sends each progress report as "CoreHardTutorial".
class HardTutorialProgressAnalyticsTracker : public engine::IDisposable {
 public:
  // The level's keys come from the level scene's statistics, else from the common
  // parameters; they are left out when the scene has neither.
  HardTutorialProgressAnalyticsTracker(IHardTutorialController& controller, contracts::IAnalyticsMediator& analytics,
                                       contracts::ILevelAnalyticsHelper* levelAnalyticsHelper,
                                       contracts::ICommonAnalyticsHelper* commonAnalyticsHelper);
  void Dispose() override { _subscription.Reset(); }

 private:
  engine::Subscription _subscription;
};

}  // namespace board
