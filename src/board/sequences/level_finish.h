#pragma once
// What follows the end of a level. The finish controller listens to the level's win
// and loss and to the player's quit requests, and runs the continuation of each way a
// level can end: the end sequence after a win, the buy-moves offer when the moves run
// out, the quit confirmation once moves were made, a replay through the play-level
// window, or the way home. Around each end it raises OnBeforeLevelFinish and
// OnAfterLevelFinish with the way the level ended.
//
// Before a fail becomes final the warning mediator may show one warning about event
// progress the player is about to lose; showing it holds the fail back once.

#include <cstdint>
#include <vector>

#include "app/initialization.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish_condition.h"
#include "engine/core/event.h"
#include "ui/windows/ui_controller.h"

namespace engine::di {
class Scope;
}

namespace board {

class IBuyMovesWindow;
class ICoreHealthController;
class ICoreQuitController;
class ILevelGoalModel;
class IVictoryController;
class ISettingsWindow;
class ICoreQuitWindow;
class ISOLauncherStorage;
class ISOLauncherSequenceExecutor;
class ILevelReplayController;
class ILevelAttemptController;
class IRedorevBubbleController;
class IRedorevBubbleContent;

// The kinds of progress-loss warning; warnings are asked from the highest value down.
enum class ELevelWarningType : std::int32_t {
  Undefined = 0,
  EventCompetition = 1,
  EventBattlePass = 2,
  EventDuck = 3,
  EventRoom = 4,
};

class ILevelFinishController {
 public:
  virtual ~ILevelFinishController() = default;
  engine::Event<ELevelFinishCondition> OnBeforeLevelFinish;
  engine::Event<ELevelFinishCondition> OnAfterLevelFinish;
  // Leaving now would count as a failed attempt: a move was made and the level is not won.
  virtual bool WillFailOnQuitNow() const = 0;
  // The player asks to leave (the settings' Quit, the platform's back): the quit
  // confirmation once a move was made, else the level is left at once.
  virtual void AskQuit() = 0;
};

// One event's warning, implemented by the level-scene parts of the events.
class ILevelFinishFailWarning {
 public:
  virtual ~ILevelFinishFailWarning() = default;
  virtual ELevelWarningType WarningType() const = 0;
  virtual bool CanShow() = 0;
  // The bubble's content, or nullptr when there is nothing to show.
  virtual IRedorevBubbleContent* TryCreateWarning() = 0;
};

class ILevelFinishFailWarningMediator {
 public:
  virtual ~ILevelFinishFailWarningMediator() = default;
  // True when a warning is now shown and the fail must wait.
  virtual bool TryDisplayWarning() = 0;
  virtual void ResetState() = 0;
};

class LevelFinishFailWarningMediator : public ILevelFinishFailWarningMediator, public ILevelLoadingEnd {
 public:
  // The warnings are sorted once here, by WarningType from the highest down (stable).
  LevelFinishFailWarningMediator(std::vector<ILevelFinishFailWarning*> warnings,
                                 IRedorevBubbleController& redorevBubbleController);

  // Shows the first warning that can show and has content, unless one has been shown
  // since the last reset.
  bool TryDisplayWarning() override;
  void ResetState() override { _activeBubbleType = ELevelWarningType::Undefined; }
  void OnLevelLoadingEnd() override { ResetState(); }

  ELevelWarningType ActiveBubbleType() const { return _activeBubbleType; }

 private:
  std::vector<ILevelFinishFailWarning*> _warnings;
  IRedorevBubbleController& _redorevBubbleController;
  ELevelWarningType _activeBubbleType = ELevelWarningType::Undefined;
};

class LevelFinishController : public ILevelFinishController,
                              public ui::IBeforeWindowSwitchListener,
                              public app::ICommonInitializable,
                              public engine::IDisposable {
 public:
  // Subscribes to the buy-moves window's OnCancel, the victory controller's OnWin and
  // OnLoose, the settings window's OnQuitClick and the quit window's OnQuitConfirm.
  LevelFinishController(IBuyMovesWindow& buyMovesWindow, ICoreHealthController& coreHealthController,
                        ICoreQuitController& coreQuitController, ILevelGoalModel& levelGoalModel,
                        IVictoryController& victoryController, ui::IUiController& uiController,
                        ISettingsWindow& settingsWindow, ICoreQuitWindow& coreQuitWindow,
                        ISOLauncherStorage& launcherStorage, ISOLauncherSequenceExecutor& sequenceExecutor,
                        ILevelFinishFailWarningMediator& failWarningMediator,
                        ILevelReplayController& levelReplayController, ILevelAttemptController& levelAttemptController);

  bool WillFailOnQuitNow() const override;
  void AskQuit() override;
  // Listens to the last end launcher's OnDone. A scene without end launchers is a
  // content fault: it is logged and the end of the whole sequence stands in for it, so
  // a win still finishes.
  void Initialize() override;
  // Re-arms the warnings before every window switch.
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void OnWin();
  void OnLoose();
  void OnEndSequenceDone();
  // A declined offer or a confirmed quit: a warning first if one can show, else the
  // fail ends the level and the player replays or goes home.
  void FinishFail(ELevelFinishCondition condition);

  IBuyMovesWindow& _buyMovesWindow;
  ICoreHealthController& _coreHealthController;
  ICoreQuitController& _coreQuitController;
  ILevelGoalModel& _levelGoalModel;
  IVictoryController& _victoryController;
  ui::IUiController& _uiController;
  ISettingsWindow& _settingsWindow;
  ICoreQuitWindow& _coreQuitWindow;
  ISOLauncherStorage& _launcherStorage;
  ISOLauncherSequenceExecutor& _sequenceExecutor;
  ILevelFinishFailWarningMediator& _failWarningMediator;
  ILevelReplayController& _levelReplayController;
  ILevelAttemptController& _levelAttemptController;
  engine::SubscriptionBag _subscriptions;
  engine::Subscription _endSequenceDone;
};

// Level scenes: the warning mediator over every bound ILevelFinishFailWarning and the
// finish controller, created at once. Needs IBuyMovesWindow, ICoreHealthController,
// ICoreQuitController, ILevelGoalModel, IVictoryController, IUiController,
// ISettingsWindow, ICoreQuitWindow, ISOLauncherStorage, ISOLauncherSequenceExecutor,
// IRedorevBubbleController, ILevelReplayController and ILevelAttemptController.
void CoreLevelFinishInstaller(engine::di::Scope& scope);

}  // namespace board
