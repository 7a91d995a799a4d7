#pragma once
// The journal tutorials of the launch queue: the journal hard tutorial walks a new
// player through the journal button, the first quest and its cutscene; the automatic
// opening shows the journal by itself after a level. One launcher runs the first that
// can start, holding the queue and the home camera until it is done.

#include <cstdint>
#include <vector>

#include "app/event_launcher.h"
#include "app/input_blockers.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace board {
class IHardTutorialText;
}
namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IPlayerProgressStorage;
class IQuitCoreContextStorage;
}  // namespace storage

namespace meta {

class IDayStateStorage;
class IHardTutorialAnalyticsController;
class IHardTutorialConfigProvider;
class IHardTutorialStateStorage;
class IHardTutorialUIController;
class IJournalItem;
class IJournalWindow;
class IQuestListController;
class IQuestPanel;
class ISoftTutorialController;

enum class EJournalHardTutorialState : std::int32_t {
  None = 0,
  WaitJournalPanelClicked = 1,
  WaitJournalWindowShowed = 2,
  WaitQuestButtonClicked = 3,
  WaitGameCycleWindowOpenClose = 4,
  WaitingFinish = 5,
};

class IHardTutorialJournalBehaviour {
 public:
  virtual ~IHardTutorialJournalBehaviour() = default;
  engine::Event<> OnDone;
  virtual bool CheckCanStart() = 0;
  virtual void Start() = 0;
};

// Its OnDone is the launch step's.
class IQuestTutorialLauncher : public virtual app::ILauncher {
 public:
  engine::Event<> OnStart;
};

class QuestTutorialLauncher : public app::IEventLauncher,
                              public IQuestTutorialLauncher,
                              public app::ICameraBlocker,
                              public engine::IDisposable {
 public:
  QuestTutorialLauncher(std::vector<IHardTutorialJournalBehaviour*> journalBehaviours,
                        std::vector<ISoftTutorialController*> softTutorials);
  app::ELauncherType LauncherType() const override { return app::ELauncherType::HardTutorial; }
  void Launch() override;
  bool IsBlockCamera() const override { return _isBlockCamera; }
  void Dispose() override;

 private:
  void OnBehaviourDone();

  std::vector<IHardTutorialJournalBehaviour*> _journalBehaviours;
  std::vector<ISoftTutorialController*> _softTutorials;
  engine::SubscriptionBag _behavioursDone;
  bool _isRunning = false;
  bool _isBlockCamera = false;
};

// Not saved: a tutorial left half-way starts over from its first screen next time.
class JournalHardTutorialBehaviour : public IHardTutorialJournalBehaviour,
                                     public ui::IAfterWindowSwitchListener,
                                     public engine::IDisposable {
 public:
  JournalHardTutorialBehaviour(IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
                               IHardTutorialStateStorage& stateStorage, IHardTutorialConfigProvider& configProvider,
                               IHardTutorialAnalyticsController& analytics, IDayStateStorage& dayStateStorage,
                               economy::ICurrencyStorage& currencyStorage,
                               storage::IPlayerProgressStorage& playerProgressStorage,
                               ui::IUiController& windowsController, IQuestPanel* questPanel,
                               IQuestListController* questListController);
  // Also false while the scene has no journal to walk through.
  bool CheckCanStart() override;
  void Start() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;
  EJournalHardTutorialState State() const { return _state; }

 private:
  void OnOutlineClick();
  void HideAll();

  IHardTutorialUIController& _uiController;
  board::IHardTutorialText* _tutorialText;
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  IHardTutorialAnalyticsController& _analytics;
  IDayStateStorage& _dayStateStorage;
  economy::ICurrencyStorage& _currencyStorage;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  ui::IUiController& _windowsController;
  IQuestPanel* _questPanel;
  IQuestListController* _questListController;
  EJournalHardTutorialState _state = EJournalHardTutorialState::None;
  bool _isFirstScreenShown = false;
  IJournalItem* _journalItem = nullptr;
  engine::Subscription _outlineClick;
};

// From story level 3 after a level: opens the journal while the level is below the
// configured bound; at the bound it ends for good.
class JournalOpenTutorialBehaviour : public IHardTutorialJournalBehaviour,
                                     public ui::IAfterWindowSwitchListener,
                                     public engine::IDisposable {
 public:
  JournalOpenTutorialBehaviour(IHardTutorialStateStorage& stateStorage, IHardTutorialConfigProvider& configProvider,
                               IHardTutorialAnalyticsController& analytics,
                               storage::IPlayerProgressStorage& playerProgressStorage,
                               storage::IQuitCoreContextStorage& quitCoreContextStorage,
                               ui::IUiController& windowsController, IJournalWindow* journalWindow);
  // Also false while the scene has no journal window to open.
  bool CheckCanStart() override;
  void Start() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { OnDone.Clear(); }

 private:
  IHardTutorialStateStorage& _stateStorage;
  IHardTutorialConfigProvider& _configProvider;
  IHardTutorialAnalyticsController& _analytics;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  storage::IQuitCoreContextStorage& _quitCoreContextStorage;
  ui::IUiController& _windowsController;
  IJournalWindow* _journalWindow;
  bool _isWaiting = false;
};

}  // namespace meta
