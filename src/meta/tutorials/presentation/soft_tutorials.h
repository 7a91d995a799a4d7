#pragma once
// The soft tutorials of the home scene: after a quiet moment on a screen an arrow points
// at what to press next, the journal while the player has a star on the first day, the
// play panel once no star is left. They force nothing; their progress is a saved state
// number that only grows.

#include <cstdint>
#include <string>
#include <vector>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "engine/core/event.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
}
namespace board {
class PlayLevelWindowView;
}
namespace economy {
class ICurrencyStorage;
class IRewardItemTargetController;
}  // namespace economy
namespace ui {
template <typename View>
class LazyView;
}

namespace meta {

class IDayStateStorage;
class IHardTutorialConfigProvider;
class IHardTutorialUIController;
class IJournalWindow;
class IQuestListController;
class IQuestPanel;

enum class ESoftTutorialType : std::int32_t { SoftJournal = 1, SoftPlayLevel = 2 };

class ISoftTutorialController {
 public:
  virtual ~ISoftTutorialController() = default;
  engine::Event<> OnDone;
  virtual ESoftTutorialType SoftTutorialType() const = 0;
  virtual bool CheckCanStart() = 0;
  virtual void Start() = 0;
  // Finished for good: state 4 and its bit. Starts and raises nothing.
  virtual void ForceComplete() = 0;
};

class ISoftTutorialStepBehaviour {
 public:
  virtual ~ISoftTutorialStepBehaviour() = default;
  // The state number the step completes.
  engine::Event<std::int32_t> OnDone;
  virtual bool CheckAvailable() = 0;
  virtual void Start() = 0;
};

class ISoftTutorialOpenJournalStep : public ISoftTutorialStepBehaviour {
 public:
  virtual EOpenJournalSoftTutorialState State() const = 0;
};

class ISoftTutorialPlayLevelStep : public ISoftTutorialStepBehaviour {
 public:
  virtual EPlayLevelSoftTutorialState State() const = 0;
};

class ISoftTutorialsLauncher {
 public:
  virtual ~ISoftTutorialsLauncher() = default;
};

// The launch queue's soft-tutorial step: starts both tutorials and lets the queue go on
// at once; whenever one finishes, the first that can start is started.
class SoftTutorialsLauncher : public app::IEventLauncher, public ISoftTutorialsLauncher, public engine::IDisposable {
 public:
  explicit SoftTutorialsLauncher(std::vector<ISoftTutorialController*> softTutorials)
      : _softTutorials(std::move(softTutorials)) {}
  app::ELauncherType LauncherType() const override { return app::ELauncherType::SoftTutorial; }
  void Launch() override;
  void Dispose() override;

 private:
  void OnTutorialDone();

  std::vector<ISoftTutorialController*> _softTutorials;
  engine::SubscriptionBag _tutorialsDone;
};

// What both soft tutorials share: the saved state, the steps that report to it and the
// bit that ends it.
class SoftTutorialController : public ISoftTutorialController, public engine::IDisposable {
 public:
  ESoftTutorialType SoftTutorialType() const override { return _softTutorialType; }
  // Moves a state that never started to Started, then starts the steps when it can.
  void Start() override;
  void ForceComplete() override;
  void Dispose() override;

 protected:
  SoftTutorialController(ESoftTutorialType softTutorialType, EHardTutorialType tutorialType, std::string stateEnumName,
                         std::vector<ISoftTutorialStepBehaviour*> steps, IHardTutorialStateStorage& stateStorage);
  std::int32_t SavedState() const { return _stateStorage.GetSoftTutorialState(_tutorialType); }
  bool IsFinishedBit() const { return HasFlag(_stateStorage.TutorialState(), _tutorialType); }

  IHardTutorialStateStorage& _stateStorage;

 private:
  void StartSteps();
  void OnStepDone(std::int32_t state);

  ESoftTutorialType _softTutorialType;
  EHardTutorialType _tutorialType;
  std::string _stateEnumName;
  std::vector<ISoftTutorialStepBehaviour*> _steps;
  std::vector<engine::Subscription> _stepsDone;
};

// Day 1, before any quest was passed, with a star.
class MetaOpenJournalSoftTutorialController : public SoftTutorialController {
 public:
  MetaOpenJournalSoftTutorialController(std::vector<ISoftTutorialOpenJournalStep*> steps,
                                        IHardTutorialStateStorage& stateStorage,
                                        IHardTutorialConfigProvider& configProvider, IDayStateStorage& dayStateStorage,
                                        economy::ICurrencyStorage& currencyStorage);
  bool CheckCanStart() override;

 private:
  IHardTutorialConfigProvider& _configProvider;
  IDayStateStorage& _dayStateStorage;
  economy::ICurrencyStorage& _currencyStorage;
};

// Day 1 with no star left; a star balance that falls to 0 starts it.
class MetaPlayLevelSoftTutorialController : public SoftTutorialController {
 public:
  MetaPlayLevelSoftTutorialController(std::vector<ISoftTutorialPlayLevelStep*> steps,
                                      IHardTutorialStateStorage& stateStorage,
                                      IHardTutorialConfigProvider& configProvider, IDayStateStorage& dayStateStorage,
                                      economy::ICurrencyStorage& currencyStorage);
  bool CheckCanStart() override;
  void Dispose() override;

 private:
  IHardTutorialConfigProvider& _configProvider;
  IDayStateStorage& _dayStateStorage;
  economy::ICurrencyStorage& _currencyStorage;
  engine::Subscription _currencyChange;
};

// A step's pending show: at most one waits, and every new scheduling cancels it.
class SoftTutorialPendingShow {
 public:
  explicit SoftTutorialPendingShow(app::IFiberManager& fiberManager) : _fiberManager(fiberManager) {}
  void Schedule(float seconds, std::function<void()> show);
  void Cancel();

 private:
  app::IFiberManager& _fiberManager;
  app::RoutineHandle _handle;
};

// Step 1 of the soft journal tutorial: after the quiet moment on the main window, an
// arrow at the journal button; opening the journal completes it.
class QuestSoftTutorialBehavior : public ISoftTutorialOpenJournalStep,
                                  public ui::IAfterWindowSwitchListener,
                                  public engine::IDisposable {
 public:
  QuestSoftTutorialBehavior(IHardTutorialUIController& uiController, IHardTutorialStateStorage& stateStorage,
                            IHardTutorialConfigProvider& configProvider, economy::ICurrencyStorage& currencyStorage,
                            ui::IUiController& windowsController, app::IFiberManager& fiberManager,
                            IQuestPanel* questPanel, IJournalWindow* journalWindow);
  EOpenJournalSoftTutorialState State() const override { return EOpenJournalSoftTutorialState::OpenJournal; }
  bool CheckAvailable() override;
  void Start() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void Show();

  IHardTutorialUIController& _uiController;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  economy::ICurrencyStorage& _currencyStorage;
  ui::IUiController& _windowsController;
  IQuestPanel* _questPanel;
  SoftTutorialPendingShow _pendingShow;
  engine::Subscription _showContainer;
};

// Step 2 of the soft journal tutorial: in the journal, an arrow at the first quest;
// leaving the journal by any way completes the tutorial.
class JournalSoftTutorialBehavior : public ISoftTutorialOpenJournalStep,
                                    public ui::IAfterWindowSwitchListener,
                                    public engine::IDisposable {
 public:
  JournalSoftTutorialBehavior(IHardTutorialUIController& uiController, IHardTutorialStateStorage& stateStorage,
                              IHardTutorialConfigProvider& configProvider, app::IFiberManager& fiberManager,
                              IQuestListController* questListController);
  EOpenJournalSoftTutorialState State() const override { return EOpenJournalSoftTutorialState::ExecuteQuest; }
  bool CheckAvailable() override;
  void Start() override { _isStarted = true; }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void Show();

  IHardTutorialUIController& _uiController;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  IQuestListController* _questListController;
  SoftTutorialPendingShow _pendingShow;
  bool _isStarted = false;
};

// Step 1 of the soft play-level tutorial: after the quiet moment, an arrow at the play
// panel; opening the play-level window completes it.
class OpenBriefingSoftTutorialBehaviour : public ISoftTutorialPlayLevelStep,
                                          public ui::IAfterWindowSwitchListener,
                                          public engine::IDisposable {
 public:
  OpenBriefingSoftTutorialBehaviour(IHardTutorialUIController& uiController, IHardTutorialStateStorage& stateStorage,
                                    IHardTutorialConfigProvider& configProvider,
                                    economy::ICurrencyStorage& currencyStorage, app::IFiberManager& fiberManager,
                                    economy::IRewardItemTargetController* rewardItemTargetController);
  EPlayLevelSoftTutorialState State() const override { return EPlayLevelSoftTutorialState::OpenBriefing; }
  bool CheckAvailable() override;
  void Start() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void Show();

  IHardTutorialUIController& _uiController;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  economy::ICurrencyStorage& _currencyStorage;
  economy::IRewardItemTargetController* _rewardItemTargetController;
  SoftTutorialPendingShow _pendingShow;
};

// Step 2 of the soft play-level tutorial: in the play-level window, an arrow at Play;
// closing the window or starting the story level completes the tutorial.
class PlayLevelSoftTutorialBehaviour : public ISoftTutorialPlayLevelStep,
                                       public ui::IAfterWindowSwitchListener,
                                       public engine::IDisposable {
 public:
  PlayLevelSoftTutorialBehaviour(IHardTutorialUIController& uiController, IHardTutorialStateStorage& stateStorage,
                                 app::IContextSwitcherController& contextSwitcher,
                                 ui::LazyView<board::PlayLevelWindowView>* playLevelWindowView);
  EPlayLevelSoftTutorialState State() const override { return EPlayLevelSoftTutorialState::PlayLevel; }
  bool CheckAvailable() override;
  void Start() override {}
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void OnBeforeSceneSwitch();

  IHardTutorialUIController& _uiController;
  IHardTutorialStateStorage& _stateStorage;
  app::IContextSwitcherController& _contextSwitcher;
  ui::LazyView<board::PlayLevelWindowView>* _playLevelWindowView;
  engine::Subscription _beforeSwitch;
};

}  // namespace meta
