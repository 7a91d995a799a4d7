/*
 * Guides the player with arrows through two soft tutorials, one for the journal and one for
 * playing a level. A controller keeps its progress as a saved number and starts the steps whose
 * CheckAvailable() fits it; a step's OnDone reports a state, which can move the number on and
 * start the steps again. The steps follow window switches to place and remove their arrows and to
 * decide when they are done. One tutorial needs a Star and the other needs none, so the two cannot
 * both be startable at the same moment.
 */
#include "meta/tutorials/presentation/soft_tutorials.h"

#include <string>

#include "app/scene_switching.h"
#include "board/flow/presentation/play_level_window.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"

namespace meta {

using economy::ECurrencyType;
using ui::EWindowType;

namespace {

constexpr float kJournalButtonArrowOffset = 128.0f;
constexpr float kQuestArrowOffset = 128.0f;
constexpr float kPlayPanelArrowOffset = 100.0f;
constexpr float kPlayButtonArrowOffset = 250.0f;

bool HasStar(economy::ICurrencyStorage& currencyStorage) {
  return currencyStorage.HaveCurrency(ECurrencyType::Star, 1);
}

float DelayOf(const IHardTutorialConfigProvider& configProvider) {
  return static_cast<float>(configProvider.SoftTutorialStartDelaySec());
}

}  // namespace

// ---- launcher ----

void SoftTutorialsLauncher::Launch() {
  // Dropping the old subscriptions first keeps a second launch from handling the same OnDone
  // twice.
  _tutorialsDone.Clear();
  for (ISoftTutorialController* tutorial : _softTutorials) {
    _tutorialsDone += tutorial->OnDone.Subscribe([this] { OnTutorialDone(); });
    tutorial->Start();
  }
  // The launch step ends here without waiting for the player; the soft tutorials carry on after
  // it.
  OnDone.Raise();
}

// Starts at most one tutorial, the first in the list that is ready. The one that just finished is
// passed over, because OnStepDone() saves state 4 before it raises OnDone and both controllers
// below refuse to start in that state.
void SoftTutorialsLauncher::OnTutorialDone() {
  for (ISoftTutorialController* tutorial : _softTutorials) {
    if (!tutorial->CheckCanStart()) continue;
    tutorial->Start();
    return;
  }
}

void SoftTutorialsLauncher::Dispose() {
  _tutorialsDone.Clear();
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- controllers ----

SoftTutorialController::SoftTutorialController(ESoftTutorialType softTutorialType, EHardTutorialType tutorialType,
                                               std::string stateEnumName,
                                               std::vector<ISoftTutorialStepBehaviour*> steps,
                                               IHardTutorialStateStorage& stateStorage)
    : _stateStorage(stateStorage),
      _softTutorialType(softTutorialType),
      _tutorialType(tutorialType),
      _stateEnumName(std::move(stateEnumName)),
      _steps(std::move(steps)),
      _stepsDone(_steps.size()) {}

// A saved 0 becomes 1 even when CheckCanStart() then refuses and no step is started. Later calls
// find a number above 0 and keep the progress.
void SoftTutorialController::Start() {
  if (SavedState() == 0) _stateStorage.SetSoftTutorialState(_tutorialType, 1);
  if (CheckCanStart()) StartSteps();
}

// Listens just to the steps that fit the saved state; resetting each slot first silences a step of
// an earlier stage. OnStepDone() calls this while a step's OnDone is being raised, so the
// subscription reset here may belong to that very event.
void SoftTutorialController::StartSteps() {
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    _stepsDone[i].Reset();
    ISoftTutorialStepBehaviour* step = _steps[i];
    if (!step->CheckAvailable()) continue;
    // Start() comes before the subscription, so an OnDone raised inside it would not reach this
    // controller. A step has to report later, for example from a window switch.
    step->Start();
    _stepsDone[i] = step->OnDone.Subscribe([this](std::int32_t state) { OnStepDone(state); });
  }
}

// The argument is the state the step reports, not the number to save: 2 saves 3 and 3 saves 4,
// while 1 and 4 save nothing and just start the steps again. A reported 3 also sets the finished
// flag and ends the tutorial. Values outside 0 to 4 are logged and dropped.
void SoftTutorialController::OnStepDone(std::int32_t state) {
  if (state < 0 || state > 4) {
    engine::Log::Warning(_stateEnumName + " not have state " + std::to_string(state));
    return;
  }
  if (state == 0) _stateStorage.SetSoftTutorialState(_tutorialType, 1);
  if (state == 2 || state == 3) _stateStorage.SetSoftTutorialState(_tutorialType, state + 1);
  if (state == 3) {
    _stateStorage.SetTutorialState(_stateStorage.TutorialState() | _tutorialType);
    OnDone.Raise();
    return;
  }
  StartSteps();
}

// Saves the same end state as a reported 3 but raises no OnDone, so SoftTutorialsLauncher does not
// go on to another tutorial.
void SoftTutorialController::ForceComplete() {
  _stateStorage.SetSoftTutorialState(_tutorialType, 4);
  _stateStorage.SetTutorialState(_stateStorage.TutorialState() | _tutorialType);
}

void SoftTutorialController::Dispose() {
  OnDone.Clear();
  for (engine::Subscription& done : _stepsDone) done.Reset();
}

namespace {

// A vector of derived pointers does not convert to a vector of base pointers, so the pointers are
// copied one by one in the same order. The steps themselves are not copied.
template <typename TStep>
std::vector<ISoftTutorialStepBehaviour*> StepsOf(const std::vector<TStep*>& steps) {
  return {steps.begin(), steps.end()};
}

}  // namespace

MetaOpenJournalSoftTutorialController::MetaOpenJournalSoftTutorialController(
    std::vector<ISoftTutorialOpenJournalStep*> steps, IHardTutorialStateStorage& stateStorage,
    IHardTutorialConfigProvider& configProvider, IDayStateStorage& dayStateStorage,
    economy::ICurrencyStorage& currencyStorage)
    : SoftTutorialController(ESoftTutorialType::SoftJournal, EHardTutorialType::SoftJournal,
                             "EOpenJournalSoftTutorialState", StepsOf(steps), stateStorage),
      _configProvider(configProvider),
      _dayStateStorage(dayStateStorage),
      _currencyStorage(currencyStorage) {}

// Gives way to the hard tutorial: once the Journal flag is saved, this one can no longer start. It
// also needs day progress still at 0 and at least one Star.
bool MetaOpenJournalSoftTutorialController::CheckCanStart() {
  return _dayStateStorage.DayNumber() <= 1 && _dayStateStorage.DayProgress() <= 0 &&
         _configProvider.CheckTutorialEnabled(EHardTutorialType::SoftJournal) && !IsFinishedBit() &&
         !HasFlag(_stateStorage.TutorialState(), EHardTutorialType::Journal) && SavedState() != 4 &&
         HasStar(_currencyStorage);
}

MetaPlayLevelSoftTutorialController::MetaPlayLevelSoftTutorialController(std::vector<ISoftTutorialPlayLevelStep*> steps,
                                                                         IHardTutorialStateStorage& stateStorage,
                                                                         IHardTutorialConfigProvider& configProvider,
                                                                         IDayStateStorage& dayStateStorage,
                                                                         economy::ICurrencyStorage& currencyStorage)
    : SoftTutorialController(ESoftTutorialType::SoftPlayLevel, EHardTutorialType::SoftPlayLevel,
                             "EPlayLevelSoftTutorialState", StepsOf(steps), stateStorage),
      _configProvider(configProvider),
      _dayStateStorage(dayStateStorage),
      _currencyStorage(currencyStorage) {
  if (IsFinishedBit()) return;
  // The trigger is the Star balance reaching zero: going from 2 to 1 does nothing, going from 1 to
  // 0 calls Start(). CheckCanStart() then asks the storage again, so the new balance has to be in
  // place before OnChange is raised.
  _currencyChange = _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t, std::int32_t value) {
    if (type == ECurrencyType::Star && value == 0) Start();
  });
}

// Day progress is not tested here, unlike in the journal tutorial, so a first day already under
// way does not rule this one out. A single Star in hand does.
bool MetaPlayLevelSoftTutorialController::CheckCanStart() {
  return _dayStateStorage.DayNumber() <= 1 && _configProvider.CheckTutorialEnabled(EHardTutorialType::SoftPlayLevel) &&
         !IsFinishedBit() && SavedState() != 4 && !HasStar(_currencyStorage);
}

void MetaPlayLevelSoftTutorialController::Dispose() {
  // The currency handler calls Start(), which could subscribe to the steps again, so it goes
  // before the base class drops those subscriptions.
  _currencyChange.Reset();
  SoftTutorialController::Dispose();
}

// ---- pending show ----

void SoftTutorialPendingShow::Schedule(float seconds, std::function<void()> show) {
  // At most one show is pending per object: a new request replaces the old one and its delay
  // counts from the beginning.
  Cancel();
  _handle = _fiberManager.StartAfterTimeout(seconds, std::move(show));
}

void SoftTutorialPendingShow::Cancel() {
  // Can be called with nothing scheduled. The scheduled callbacks capture their step, which is why
  // the steps that own a pending show cancel it in Dispose().
  if (_handle.IsRunning()) _fiberManager.StopFiber(_handle);
  _handle = {};
}

// ---- soft journal, step 1 ----

QuestSoftTutorialBehavior::QuestSoftTutorialBehavior(IHardTutorialUIController& uiController,
                                                     IHardTutorialStateStorage& stateStorage,
                                                     IHardTutorialConfigProvider& configProvider,
                                                     economy::ICurrencyStorage& currencyStorage,
                                                     ui::IUiController& windowsController,
                                                     app::IFiberManager& fiberManager, IQuestPanel* questPanel,
                                                     IJournalWindow* journalWindow)
    : _uiController(uiController),
      _stateStorage(stateStorage),
      _configProvider(configProvider),
      _currencyStorage(currencyStorage),
      _windowsController(windowsController),
      _questPanel(questPanel),
      _pendingShow(fiberManager) {
  // Without a journal window there are no tabs to follow. The handler does not look at the saved
  // state, so it shows or hides whatever arrow the UI controller has when the tab changes.
  if (journalWindow)
    _showContainer = journalWindow->OnShowContainer.Subscribe(
        [this](EJournalWindowType tab) { _uiController.SetArrowVisible(tab == EJournalWindowType::Quests); });
}

// An active outline holds this step back, so its arrow does not compete with a tutorial that uses
// the outline.
bool QuestSoftTutorialBehavior::CheckAvailable() {
  return !_uiController.IsOutlineActivated() && HasStar(_currencyStorage) &&
         _stateStorage.GetSoftTutorialState(EHardTutorialType::SoftJournal) <
             static_cast<std::int32_t>(EOpenJournalSoftTutorialState::OpenJournal);
}

void QuestSoftTutorialBehavior::Start() {
  _pendingShow.Schedule(DelayOf(_configProvider), [this] { Show(); });
}

void QuestSoftTutorialBehavior::Show() {
  // Time has passed since Start(), so everything is checked again: the Star may be spent, an
  // outline may be up or another window may be open. Then nothing is shown, and a later switch to
  // MainWindow schedules a new try if the step is still available.
  if (!CheckAvailable() || _windowsController.Current() != EWindowType::MainWindow) return;
  _uiController.HideOutline();
  if (_questPanel) _uiController.PlaceArrow(_questPanel->Position(), EArrowDirection::Down, kJournalButtonArrowOffset);
}

void QuestSoftTutorialBehavior::OnAfterWindowSwitch(EWindowType newWindow, EWindowType) {
  const bool available = CheckAvailable();
  // Arrows are cleared even when this step is not available; the other steps return before
  // touching them in that case.
  _uiController.RemoveAllArrows();
  if (available && newWindow == EWindowType::Journal) {
    OnDone.Raise(static_cast<std::int32_t>(State()));
    // Cancelled after the raise, so that a show scheduled by a handler restarting this step is
    // dropped too.
    _pendingShow.Cancel();
    return;
  }
  _pendingShow.Cancel();
  if (newWindow == EWindowType::MainWindow && available) Start();
}

void QuestSoftTutorialBehavior::Dispose() {
  OnDone.Clear();
  _pendingShow.Cancel();
  _showContainer.Reset();
}

// ---- soft journal, step 2 ----

JournalSoftTutorialBehavior::JournalSoftTutorialBehavior(IHardTutorialUIController& uiController,
                                                         IHardTutorialStateStorage& stateStorage,
                                                         IHardTutorialConfigProvider& configProvider,
                                                         app::IFiberManager& fiberManager,
                                                         IQuestListController* questListController)
    : _uiController(uiController),
      _stateStorage(stateStorage),
      _configProvider(configProvider),
      _questListController(questListController),
      _pendingShow(fiberManager) {}

// Needs exactly ExecuteQuest, so both earlier and later states keep this step quiet, even though
// window switches still reach it.
bool JournalSoftTutorialBehavior::CheckAvailable() {
  return _stateStorage.GetSoftTutorialState(EHardTutorialType::SoftJournal) ==
         static_cast<std::int32_t>(EOpenJournalSoftTutorialState::ExecuteQuest);
}

void JournalSoftTutorialBehavior::Show() {
  _uiController.HideOutline();
  IJournalItem* item = _questListController ? _questListController->GetFirstOrDefault() : nullptr;
  // With no quest to point at, no arrow is placed and the blocker is left as it was.
  if (!item) return;
  _uiController.PlaceArrow(item->ButtonPosition(), EArrowDirection::Left, kQuestArrowOffset);
  _uiController.SetInvisibleBlockerEnabled(false);
}

void JournalSoftTutorialBehavior::OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) {
  if (!CheckAvailable()) return;
  if (newWindow == EWindowType::Journal) {
    // A tutorial just moved on by opening the journal points at once; otherwise the
    // player gets the quiet moment first.
    _pendingShow.Schedule(_isStarted ? 0.0f : DelayOf(_configProvider), [this] { Show(); });
    return;
  }
  // Any window other than Journal ends the wait and resets _isStarted, so the next visit gets the
  // full delay. Leaving the Journal reports the step done whichever window follows. The arrows go
  // before the raise, because it can start the next tutorial, whose own arrow must not be removed.
  _pendingShow.Cancel();
  _isStarted = false;
  _uiController.RemoveAllArrows();
  if (oldWindow == EWindowType::Journal) OnDone.Raise(static_cast<std::int32_t>(State()));
}

void JournalSoftTutorialBehavior::Dispose() {
  OnDone.Clear();
  _pendingShow.Cancel();
}

// ---- soft play-level, step 1 ----

OpenBriefingSoftTutorialBehaviour::OpenBriefingSoftTutorialBehaviour(
    IHardTutorialUIController& uiController, IHardTutorialStateStorage& stateStorage,
    IHardTutorialConfigProvider& configProvider, economy::ICurrencyStorage& currencyStorage,
    app::IFiberManager& fiberManager, economy::IRewardItemTargetController* rewardItemTargetController)
    : _uiController(uiController),
      _stateStorage(stateStorage),
      _configProvider(configProvider),
      _currencyStorage(currencyStorage),
      _rewardItemTargetController(rewardItemTargetController),
      _pendingShow(fiberManager) {}

// Repeats the tutorial's enabled, finished and Star tests, because a window switch can reach this
// step without the controller having checked them first.
bool OpenBriefingSoftTutorialBehaviour::CheckAvailable() {
  const std::int32_t state = _stateStorage.GetSoftTutorialState(EHardTutorialType::SoftPlayLevel);
  return _configProvider.CheckTutorialEnabled(EHardTutorialType::SoftPlayLevel) &&
         !HasFlag(_stateStorage.TutorialState(), EHardTutorialType::SoftPlayLevel) &&
         state <= static_cast<std::int32_t>(EPlayLevelSoftTutorialState::Started) && !HasStar(_currencyStorage);
}

void OpenBriefingSoftTutorialBehaviour::Start() {
  _pendingShow.Schedule(DelayOf(_configProvider), [this] { Show(); });
}

void OpenBriefingSoftTutorialBehaviour::Show() {
  // Checked again after the delay, as a Star may have been earned meanwhile. A null target
  // controller or a missing PlayLevel panel also means no arrow.
  if (!CheckAvailable() || !_rewardItemTargetController) return;
  economy::IRewardItemTargetPanel* panel = _rewardItemTargetController->GetPanelFromType(ui::EPanelType::PlayLevel);
  if (!panel) return;
  _uiController.PlaceArrow(panel->RewardTargetPosition(), EArrowDirection::Right, kPlayPanelArrowOffset);
  _uiController.SetInvisibleBlockerEnabled(false);
}

// PlayLevel completes the step and MainWindow starts the delay afresh. Other windows just cancel
// the pending show and clear the arrows, so nothing points at a panel behind them.
void OpenBriefingSoftTutorialBehaviour::OnAfterWindowSwitch(EWindowType newWindow, EWindowType) {
  if (!CheckAvailable()) return;
  if (newWindow == EWindowType::PlayLevel) {
    _uiController.RemoveAllArrows();
    _pendingShow.Cancel();
    OnDone.Raise(static_cast<std::int32_t>(State()));
    return;
  }
  _pendingShow.Cancel();
  _uiController.RemoveAllArrows();
  if (newWindow == EWindowType::MainWindow) Start();
}

void OpenBriefingSoftTutorialBehaviour::Dispose() {
  OnDone.Clear();
  _pendingShow.Cancel();
}

// ---- soft play-level, step 2 ----

PlayLevelSoftTutorialBehaviour::PlayLevelSoftTutorialBehaviour(
    IHardTutorialUIController& uiController, IHardTutorialStateStorage& stateStorage,
    app::IContextSwitcherController& contextSwitcher, ui::LazyView<board::PlayLevelWindowView>* playLevelWindowView)
    : _uiController(uiController),
      _stateStorage(stateStorage),
      _contextSwitcher(contextSwitcher),
      _playLevelWindowView(playLevelWindowView) {
  // The scene switch is a second way to finish this step, for a level that starts without a window
  // switch away from PlayLevel being reported first.
  _beforeSwitch = _contextSwitcher.OnBeforeSwitch.Subscribe([this] { OnBeforeSceneSwitch(); });
}

bool PlayLevelSoftTutorialBehaviour::CheckAvailable() {
  return _stateStorage.GetSoftTutorialState(EHardTutorialType::SoftPlayLevel) ==
         static_cast<std::int32_t>(EPlayLevelSoftTutorialState::PlayLevel);
}

void PlayLevelSoftTutorialBehaviour::OnAfterWindowSwitch(EWindowType newWindow, EWindowType oldWindow) {
  if (!CheckAvailable()) return;
  if (newWindow == EWindowType::PlayLevel) {
    board::PlayLevelWindowView* view = _playLevelWindowView ? _playLevelWindowView->TryGet() : nullptr;
    // The variant count is tested before CurrentVariant() is called, so a view without variants
    // gives a null button, just like a missing view, and no arrow is placed.
    engine::Button* play = view && view->VariantCount() > 0 ? view->CurrentVariant().ButtonPlay() : nullptr;
    if (!play) return;
    const engine::Vec2 at = play->Owner().WorldPosition();
    _uiController.PlaceArrow({at.x, at.y, 0.0f}, EArrowDirection::Right, kPlayButtonArrowOffset);
    _uiController.SetInvisibleBlockerEnabled(false);
    return;
  }
  _uiController.RemoveAllArrows();
  // Closing the window counts as done, whether or not the level was started. Once the saved state
  // has moved past PlayLevel, CheckAvailable() turns false and OnBeforeSceneSwitch() does not
  // report the step again.
  if (oldWindow == EWindowType::PlayLevel) OnDone.Raise(static_cast<std::int32_t>(State()));
}

// Just the switch from MetaStory to CoreStory counts; other scene changes leave the step open, so
// it can be shown again later.
void PlayLevelSoftTutorialBehaviour::OnBeforeSceneSwitch() {
  if (_contextSwitcher.CurrentScene() != app::ESceneType::MetaStory ||
      _contextSwitcher.NextScene() != app::ESceneType::CoreStory || !CheckAvailable())
    return;
  _uiController.RemoveAllArrows();
  OnDone.Raise(static_cast<std::int32_t>(State()));
}

// The scene-switch handler captures this, so it has to be released before the object goes away.
void PlayLevelSoftTutorialBehaviour::Dispose() {
  OnDone.Clear();
  _beforeSwitch.Reset();
}

}  // namespace meta
