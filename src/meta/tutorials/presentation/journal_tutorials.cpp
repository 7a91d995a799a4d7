/*
 * Runs the journal tutorials one at a time. The launcher asks its behaviours in list order, starts
 * the first that can run and blocks the camera until that behaviour raises OnDone. The hard
 * tutorial is a state machine driven by outline clicks and window switches; its steps live in
 * memory and just the finished flag is saved. The automatic opening waits for a single window
 * switch. Since the launcher holds the camera, a started behaviour has to raise OnDone however it
 * ends.
 */
#include "meta/tutorials/presentation/journal_tutorials.h"

#include "board/tutorial/hard_tutorial_text.h"
#include "economy/currencies/currency.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_config.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "meta/tutorials/presentation/soft_tutorials.h"
#include "storage/player_records.h"

namespace meta {

using ui::EWindowType;

namespace {

constexpr engine::Vec2 kJournalButtonFrame{256.0f, 256.0f};
constexpr engine::Vec2 kQuestItemFrame{392.0f, 137.0f};
constexpr float kJournalTutorialArrowOffset = 128.0f;
// Compared with >=, so level 3 itself qualifies and level 2 does not.
constexpr std::int32_t kAutoOpenFirstLevel = 3;

}  // namespace

// ---- launcher ----

QuestTutorialLauncher::QuestTutorialLauncher(std::vector<IHardTutorialJournalBehaviour*> journalBehaviours,
                                             std::vector<ISoftTutorialController*> softTutorials)
    : _journalBehaviours(std::move(journalBehaviours)), _softTutorials(std::move(softTutorials)) {
  // Subscribes to the behaviours that are not chosen as well; the _isRunning test in
  // OnBehaviourDone() drops an OnDone that comes outside a launch.
  for (IHardTutorialJournalBehaviour* behaviour : _journalBehaviours)
    _behavioursDone += behaviour->OnDone.Subscribe([this] { OnBehaviourDone(); });
}

// The order of the behaviour list is the priority: when two are ready, the second is not even
// asked and has to wait for a later launch.
void QuestTutorialLauncher::Launch() {
  IHardTutorialJournalBehaviour* chosen = nullptr;
  for (IHardTutorialJournalBehaviour* behaviour : _journalBehaviours)
    if (behaviour->CheckCanStart()) {
      chosen = behaviour;
      break;
    }
  // With nothing to run OnDone is still raised, or the launch step would not report its end. The
  // camera stays free on this path.
  if (!chosen) {
    OnDone.Raise();
    return;
  }
  // Whichever journal tutorial runs, the soft one that points at the journal is over.
  for (ISoftTutorialController* soft : _softTutorials)
    if (soft->SoftTutorialType() == ESoftTutorialType::SoftJournal) {
      soft->ForceComplete();
      break;
    }
  // Both flags are set before Start(), because a behaviour may finish inside it, as
  // JournalOpenTutorialBehaviour does at its level bound. Set afterwards, they would let
  // OnBehaviourDone() drop that event and then leave the camera blocked.
  _isRunning = true;
  _isBlockCamera = true;
  OnStart.Raise();
  chosen->Start();
}

void QuestTutorialLauncher::OnBehaviourDone() {
  // Lets through one OnDone per launch. The hard tutorial can raise two, on leaving Rename and on
  // reaching MainWindow, and the second must not end the launch step again.
  if (!_isRunning) return;
  _isRunning = false;
  _isBlockCamera = false;
  OnDone.Raise();
}

void QuestTutorialLauncher::Dispose() {
  _behavioursDone.Clear();
  OnDone.Clear();
  OnDoneAll.Clear();
  OnStart.Clear();
}

// ---- journal hard tutorial ----

JournalHardTutorialBehaviour::JournalHardTutorialBehaviour(
    IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
    IHardTutorialStateStorage& stateStorage, IHardTutorialConfigProvider& configProvider,
    IHardTutorialAnalyticsController& analytics, IDayStateStorage& dayStateStorage,
    economy::ICurrencyStorage& currencyStorage, storage::IPlayerProgressStorage& playerProgressStorage,
    ui::IUiController& windowsController, IQuestPanel* questPanel, IQuestListController* questListController)
    : _uiController(uiController),
      _tutorialText(tutorialText),
      _stateStorage(stateStorage),
      _configProvider(configProvider),
      _analytics(analytics),
      _dayStateStorage(dayStateStorage),
      _currencyStorage(currencyStorage),
      _playerProgressStorage(playerProgressStorage),
      _windowsController(windowsController),
      _questPanel(questPanel),
      _questListController(questListController) {
  // The subscription is not tied to a run, so clicks can arrive in any state; OnOutlineClick()
  // acts in two of them and ignores the rest.
  _outlineClick = _uiController.OnOutlineClick.Subscribe([this] { OnOutlineClick(); });
}

bool JournalHardTutorialBehaviour::CheckCanStart() {
  // The pointers are tested first because either may be null. Of the day values, day 1 with
  // progress 0 passes, while day 1 with progress 1 or day 2 does not.
  return _questPanel && _questListController && _dayStateStorage.DayNumber() <= 1 &&
         _dayStateStorage.DayProgress() <= 0 && _configProvider.CheckTutorialEnabled(EHardTutorialType::Journal) &&
         !HasFlag(_stateStorage.TutorialState(), EHardTutorialType::Journal) &&
         _currencyStorage.HaveCurrency(economy::ECurrencyType::Star, 1) &&
         _playerProgressStorage.Level() >= _configProvider.StartHardTutorJournalAfterCompleteLevels();
}

void JournalHardTutorialBehaviour::Start() {
  _state = EJournalHardTutorialState::WaitJournalPanelClicked;
  if (_isFirstScreenShown) return;
  _isFirstScreenShown = true;
  // The text is optional: with a null _tutorialText the outline and the arrow still lead the
  // player.
  if (_tutorialText) _tutorialText->Hide();
  _uiController.HideOutline();
  if (_tutorialText) _tutorialText->Show(EHardTutorialType::Journal, 0);
  if (_questPanel) {
    const engine::Vec3 at = _questPanel->Position();
    _uiController.ShowOutline(at, kJournalButtonFrame);
    _uiController.PlaceArrow(at, EArrowDirection::Down, kJournalTutorialArrowOffset);
  }
  _analytics.ReportStart(EHardTutorialType::Journal);
}

void JournalHardTutorialBehaviour::HideAll() {
  if (_tutorialText) _tutorialText->Hide();
  _uiController.HideOutline();
  _uiController.RemoveAllArrows();
}

void JournalHardTutorialBehaviour::OnOutlineClick() {
  if (_state == EJournalHardTutorialState::WaitJournalPanelClicked) {
    HideAll();
    // The blocker stays on until OnAfterWindowSwitch() sees the Journal, which turns it off
    // whether or not a quest is found.
    _uiController.SetInvisibleBlockerEnabled(true);
    _windowsController.OpenSingle(EWindowType::Journal);
    _analytics.ReportAction(EHardTutorialType::Journal, "JournalOpen");
    _state = EJournalHardTutorialState::WaitJournalWindowShowed;
  } else if (_state == EJournalHardTutorialState::WaitQuestButtonClicked) {
    HideAll();
    // The item is copied and the state moved on before Activate(), which may switch windows at
    // once. In the old state, a switch from Journal to a window other than Cutscene would count as
    // leaving and end the tutorial.
    IJournalItem* item = _journalItem;
    _journalItem = nullptr;
    _state = EJournalHardTutorialState::WaitGameCycleWindowOpenClose;
    if (item) item->Activate();
    _analytics.ReportAction(EHardTutorialType::Journal, "QuestStart");
  }
}

void JournalHardTutorialBehaviour::OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) {
  if (_state == EJournalHardTutorialState::WaitJournalWindowShowed && newWindow == EWindowType::Journal) {
    _journalItem = _questListController ? _questListController->GetFirstOrDefault() : nullptr;
    _uiController.SetInvisibleBlockerEnabled(false);
    if (!_journalItem) {
      // Nothing to point at: give the journal back to the player and release the queue
      // and the camera; the tutorial is due again next time.
      _state = EJournalHardTutorialState::None;
      OnDone.Raise();
      return;
    }
    const engine::Vec3 at = _journalItem->ButtonPosition();
    _uiController.ShowOutline(at, kQuestItemFrame);
    _uiController.PlaceArrow(at, EArrowDirection::Left, kJournalTutorialArrowOffset);
    _state = EJournalHardTutorialState::WaitQuestButtonClicked;
    return;
  }
  if (_state == EJournalHardTutorialState::WaitQuestButtonClicked && oldWindow == EWindowType::Journal &&
      newWindow != EWindowType::Journal) {
    // The journal left without a press on the frame: the player paid the task with its own
    // button, or closed the journal. A frame nobody can reach again would hold the launch
    // queue for the rest of the scene.
    HideAll();
    _journalItem = nullptr;
    // A Cutscene is taken as the paid task's, so the run goes on. Journal to MainWindow ends it
    // instead with the flag unsaved, and CheckCanStart() may pass again later.
    if (newWindow == EWindowType::Cutscene) {
      _state = EJournalHardTutorialState::WaitGameCycleWindowOpenClose;
      return;
    }
    _state = EJournalHardTutorialState::None;
    OnDone.Raise();
    return;
  }
  if (_state != EJournalHardTutorialState::WaitGameCycleWindowOpenClose) return;
  // Tests the window being left, so the flag is saved once the name entry closes. A single switch
  // from Rename to MainWindow runs this block and the next; from Rename to another window, the
  // state keeps waiting for MainWindow.
  if (oldWindow == EWindowType::Rename) {
    _stateStorage.SetTutorialState(_stateStorage.TutorialState() | EHardTutorialType::Journal);
    _analytics.ReportFinish(EHardTutorialType::Journal);
    OnDone.Raise();
  }
  if (newWindow == EWindowType::MainWindow) {
    if (_configProvider.IsStarsWindowEnabled()) _windowsController.OpenSingle(EWindowType::GameCycle);
    _state = EJournalHardTutorialState::None;
    // Back on the main screen without the name entry the tutorial did not finish; the
    // queue and the camera are released all the same (a second OnDone reaches no one).
    OnDone.Raise();
  }
}

void JournalHardTutorialBehaviour::Dispose() {
  _outlineClick.Reset();
  OnDone.Clear();
}

// ---- automatic opening ----

JournalOpenTutorialBehaviour::JournalOpenTutorialBehaviour(IHardTutorialStateStorage& stateStorage,
                                                           IHardTutorialConfigProvider& configProvider,
                                                           IHardTutorialAnalyticsController& analytics,
                                                           storage::IPlayerProgressStorage& playerProgressStorage,
                                                           storage::IQuitCoreContextStorage& quitCoreContextStorage,
                                                           ui::IUiController& windowsController,
                                                           IJournalWindow* journalWindow)
    : _stateStorage(stateStorage),
      _configProvider(configProvider),
      _analytics(analytics),
      _playerProgressStorage(playerProgressStorage),
      _quitCoreContextStorage(quitCoreContextStorage),
      _windowsController(windowsController),
      _journalWindow(journalWindow) {}

bool JournalOpenTutorialBehaviour::CheckCanStart() {
  return _journalWindow && _playerProgressStorage.Level() >= kAutoOpenFirstLevel &&
         _configProvider.CheckTutorialEnabled(EHardTutorialType::AutoOpenJournal) &&
         !HasFlag(_stateStorage.TutorialState(), EHardTutorialType::AutoOpenJournal) &&
         _quitCoreContextStorage.QuittedCore();
}

// The bound is exclusive: if it is 6, levels 3 to 5 open the journal, while level 6 saves the flag
// and finishes at once without a window. The flag then keeps CheckCanStart() false.
void JournalOpenTutorialBehaviour::Start() {
  if (_playerProgressStorage.Level() < _configProvider.GetAutoJournalMaxLevel()) {
    // Set before OpenSingle(), so a switch reported from inside that call is not missed.
    _isWaiting = true;
    _windowsController.OpenSingle(EWindowType::Journal);
    _analytics.ReportAction(EHardTutorialType::AutoOpenJournal, "JournalShowAfterCore");
    return;
  }
  _stateStorage.SetTutorialState(_stateStorage.TutorialState() | EHardTutorialType::AutoOpenJournal);
  OnDone.Raise();
}

// The run ends when the Journal appears, not when it closes. Clearing _isWaiting keeps later
// openings by the player from raising OnDone.
void JournalOpenTutorialBehaviour::OnAfterWindowSwitch(EWindowType newWindow, EWindowType) {
  if (!_isWaiting || newWindow != EWindowType::Journal) return;
  _isWaiting = false;
  OnDone.Raise();
}

}  // namespace meta
