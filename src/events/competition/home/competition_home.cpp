// The competition in the home scene: the score player, the two rewardings, the briefings
// and the launch step that moves a run on through them.
//
// Sections:
//   score player    the points won in levels moved into each stage's balance
//   stage reward    the first stage's reward, paid once
//   final reward    the place's reward, then the end cutscene
//   briefings       a state's cutscene, each shown once, and the steps behind it
//   launcher        the step of the launch queue: the briefing due, then hand on

#include "events/competition/home/competition_home.h"

#include "config/conditions/condition_data.h"
#include "economy/currencies/currency.h"
#include "events/competition/home/competition_cutscenes.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "storage/change_scope.h"
#include "ui/windows/screen_blockers.h"

namespace events {

using S = EEventCompetitionState;

namespace {

// Clones the entry's items, so the config keeps its own. The reason tells the rewards apart:
// BoostStage1 for the stage, BoostPlace with the place added for the final one.
economy::RewardInfoPtr MakeReward(std::string reason, const EventCompetitionStageRewardData& entry) {
  std::vector<economy::CurrencyItemData> items;
  for (const auto& item : entry.Items()) items.push_back(item.Clone());
  return std::make_shared<const economy::RewardInfo>(std::move(reason), economy::EVisualDataTypeId::EventCompetition,
                                                     std::move(items), entry.ChestDataId());
}

}  // namespace

// ---- score player ----

EventCompetitionScorePlayerController::EventCompetitionScorePlayerController(
    ui::IScreenTouchBlocker& blocker, IEventCompetitionConfigProvider& config, IEventCompetitionStorage& storage,
    IEventCompetitionPanel& panel, IEventCompetitionRatingController& rating, economy::ICurrencyStorage& currency,
    storage::IStorageTransactions& transactions)
    : _blocker(blocker),
      _config(config),
      _storage(storage),
      _panel(panel),
      _rating(rating),
      _currency(currency),
      _transactions(transactions) {}

// The branch follows the stage in storage, where 0 is the first. True means the points are flying
// and OnScoreEnd comes when they land; false means there is nothing to wait for.
bool EventCompetitionScorePlayerController::TryScorePlayer(std::int32_t, EEventCompetitionState state) {
  _currentEventState = state;
  return _storage.CurrentStage() == 0 ? ScoreFirstStage() : ScoreSecondStage();
}

bool EventCompetitionScorePlayerController::ScoreFirstStage() {
  const std::int32_t received = _storage.ReceivedScores();
  if (received < 1) return false;
  // Read before the points are added, since the panel needs the old balance to count from. With 40
  // in the balance, 25 received and 60 required, the test is 65 >= 60, so a reward is expected and
  // the panel runs from 40 to 65.
  const std::int32_t current = _currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore);
  const std::int32_t required = _config.GetRequiredScoresForFirstStage();
  bool expectingReward = false;
  {
    const storage::ChangeScope change = _transactions.Begin();
    _currency.AddCurrency(economy::ECurrencyType::CompetitionEventScore, received);
    _storage.SetReceivedScores(0);
    expectingReward = current + received >= required;
    if (expectingReward) {
      _rating.PlaceChanged();
      // Held from before the briefing begins until the points have flown.
      _blocker.BlockInput(true);
    }
    // The step the points allow is part of the same change.
    OnScoreInit.Raise(_currentEventState);
  }
  const S state = _currentEventState;
  _panel.AnimateScores(received, current, current + received, required, [this, expectingReward, state] {
    // The same captured flag decides the block above and this release, so the two stay paired even
    // if the fields have changed by the time the points land.
    if (expectingReward) _blocker.BlockInput(false);
    OnScoreEnd.Raise(state);
  });
  return true;
}

bool EventCompetitionScorePlayerController::ScoreSecondStage() {
  const std::int32_t received = _storage.ReceivedScores();
  // Asked before the early exit, because the place can change without new points of the player's
  // own.
  const bool placeChanged = _rating.PlaceChanged();
  const S state = _currentEventState;
  // With no points to move, a changed place still gets its sparkles, and the init and end events
  // follow each other at once. The false then tells the launcher that no animation is running.
  if (received < 1) {
    if (!placeChanged) return false;
    OnScoreInit.Raise(state);
    _panel.ShowSparkles(true);
    OnScoreEnd.Raise(state);
    return false;
  }
  {
    const storage::ChangeScope change = _transactions.Begin();
    _currency.AddCurrency(economy::ECurrencyType::CompetitionEventScore, received);
    _storage.SetReceivedScores(0);
    OnScoreInit.Raise(state);
  }
  _panel.AnimateScores(received, [this, placeChanged, state] {
    if (placeChanged) _panel.ShowSparkles(true);
    OnScoreEnd.Raise(state);
  });
  return true;
}

// ---- stage reward ----

EventCompetitionRewardingController::EventCompetitionRewardingController(economy::ICurrencyStorage& currency,
                                                                         economy::IRewardsController& rewards,
                                                                         IEventCompetitionStorage& storage,
                                                                         IEventCompetitionConfigProvider& config,
                                                                         storage::IStorageTransactions& transactions)
    : _currency(currency), _rewards(rewards), _storage(storage), _config(config), _transactions(transactions) {}

bool EventCompetitionRewardingController::TryRewardPlayer(EEventCompetitionState state) {
  _currentEventState = state;
  // A balance equal to the goal is enough: 60 of 60 pays, 59 returns false and leaves the state as
  // it was.
  if (_currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore) < _config.GetRequiredScoresForFirstStage())
    return false;
  const auto* entry = _config.GetReward(_storage.CurrentStage(), -1);
  if (!entry) return false;
  {
    const storage::ChangeScope change = _transactions.Begin();
    _rewards.ShowRewardSingle(MakeReward(RewardReason, *entry));
    OnRewardingInit.Raise(_currentEventState);
  }
  // From here the closing of the reward window counts as the end of this rewarding; until the flag
  // is up, OnAfterWindowSwitch lets such a closing pass.
  _waitingReward = true;
  return true;
}

void EventCompetitionRewardingController::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  if (oldWindow != ui::EWindowType::RewardUniversal || !_waitingReward) return;
  // Taken down before the event is raised, as a listener may start the next briefing from inside
  // it.
  _waitingReward = false;
  OnRewardingEnd.Raise(_currentEventState);
}

// ---- final reward ----

EventCompetitionFinalRewardingController::EventCompetitionFinalRewardingController(
    IEventCompetitionStorage& storage, economy::IRewardsController& rewards, IEventCompetitionPlayersProvider& players,
    IEventCompetitionConfigProvider& config, IEventCompetitionPlayerIdentity& identity,
    storage::IStorageTransactions& transactions, IEventCompetitionLeaderboardsOpenningBehaviour& leaderboards,
    ui::IUiController& ui, contracts::ICutscenesController* cutscenes,
    std::shared_ptr<const contracts::CutsceneGraph> endCutscene)
    : _storage(storage),
      _rewards(rewards),
      _players(players),
      _config(config),
      _identity(identity),
      _transactions(transactions),
      _leaderboards(leaderboards),
      _ui(ui),
      _cutscenes(cutscenes),
      _endCutscene(std::move(endCutscene)) {}

// Picks the part of the ending still due from two saved marks, so a restart resumes where the run
// stood. With neither mark the leaderboard opens if it can, otherwise the end cutscene plays. With
// the reward alone the cutscene follows; with the cutscene alone the leaderboard is tried for the
// reward. With both marks nothing is left and the answer is false.
bool EventCompetitionFinalRewardingController::TryRewardPlayer(EEventCompetitionState state) {
  _currentState = state;
  if (_storage.FinalRewardReceived() && _storage.FinalCutsceneShown()) {
    // Both steps done, the run not closed (a save from before they were one change):
    // the step closes it.
    if (_storage.EventRunning()) OnRewardingInit.Raise(_currentState);
    return false;
  }
  // Asked again while the end cutscene plays (a tap on the panel): it is already on its way.
  if (_waitingCutsceneFinish) return true;
  if (_storage.FinalRewardReceived()) {
    StartEndCutscene();
    return true;
  }
  if (_leaderboards.CanShowLeaderboards()) {
    // The flag and the subscription come before the opening call, so a leaderboard that reports
    // itself open during that call is not missed.
    _waitingLeaderboardsToReward = true;
    ListenLeaderboards();
    _leaderboards.TryOpenLeaderboardsOrOther();
    return true;
  }
  if (!_storage.FinalCutsceneShown()) {
    // Offline: the end cutscene first, the reward when the leaderboard can show.
    _attemptRewarding = true;
    StartEndCutscene();
    return true;
  }
  // Offline with the cutscene seen: the no-internet window says why nothing comes; the
  // reward waits for the next attempt.
  _leaderboards.TryOpenLeaderboardsOrOther();
  return true;
}

void EventCompetitionFinalRewardingController::ListenLeaderboards() {
  _leaderboardsOpen = _leaderboards.OnLeaderboardsOpen.Subscribe([this] { OnLeaderboardsOpen(); });
}

void EventCompetitionFinalRewardingController::OnLeaderboardsOpen() {
  // One subscription serves one opening; each later attempt listens anew.
  _leaderboardsOpen.Reset();
  if (_waitingLeaderboardsToReward) {
    _waitingLeaderboardsToReward = false;
    // Raised before the payment, so the return to the main window goes on to ContinueAfterReward
    // even when PayFinalReward finds the reward already received and leaves early.
    _waitingRewardingDoneAfterLeaderboards = true;
    PayFinalReward();
  }
  // The other reason to listen: after the cutscene the leaderboard still could not show. This
  // branch ends the sequence and pays nothing; the reward mark stays as it was, so a later
  // TryRewardPlayer finds the reward still due.
  if (_waitLeaderboards) {
    _waitLeaderboards = false;
    OnRewardingEnd.Raise(_currentState);
  }
}

void EventCompetitionFinalRewardingController::PayFinalReward() {
  // A second delivery (an earlier request still waiting) pays nothing more.
  if (_storage.FinalRewardReceived()) return;
  // The player's place counts from 0 and the reward's from 1: a player at 0 looks up place 1 and
  // gets the reason BoostPlace1.
  const std::int32_t place = _players.GetPlayerPlace(_identity.PlayerId(), nullptr) + 1;
  const auto* entry = _config.GetReward(_storage.CurrentStage(), place);
  {
    const storage::ChangeScope change = _transactions.Begin();
    // A place without an entry shows no reward, yet the mark below is set all the same; otherwise
    // the run would ask for this reward at every attempt and could not close.
    if (entry) _rewards.ShowRewardSingle(MakeReward(RewardReason + std::to_string(place), *entry));
    _storage.SetFinalRewardReceived(true);
    OnRewardingInit.Raise(_currentState);
  }
}

void EventCompetitionFinalRewardingController::StartEndCutscene() {
  // Up before anything starts, so a repeated TryRewardPlayer does not begin a second cutscene.
  // When the service, the graph or its Data is absent, the finish handler runs directly, and the
  // run can still reach its end.
  _waitingCutsceneFinish = true;
  if (!_cutscenes || !_endCutscene || !_endCutscene->Data) {
    OnEndCutsceneFinished();
    return;
  }
  const contracts::CutsceneDataPtr data = _endCutscene->Data;
  // The service reports the finish of other cutscenes too, hence the comparison. Subscribing
  // before StartCutscene catches a finish raised inside that call.
  _cutsceneFinish = _cutscenes->OnFinish.Subscribe([this, data](const contracts::CutsceneDataPtr& finished) {
    if (finished == data) OnEndCutsceneFinished();
  });
  _cutscenes->StartCutscene(data, true);
}

void EventCompetitionFinalRewardingController::OnEndCutsceneFinished() {
  _cutsceneFinish.Reset();
  _waitingCutsceneFinish = false;
  // Set before the main window is checked. If the player is there already the flag comes down a
  // few steps below, otherwise at the next switch to that window, so the sequence goes on once per
  // cutscene.
  _waitingMainAfterCutscene = true;
  {
    // The mark and the run's end it allows are one change: a kill between them would
    // leave a run that nothing closes.
    const storage::ChangeScope change = _transactions.Begin();
    _storage.SetFinalCutsceneShown(true);
    OnRewardingInit.Raise(_currentState);
  }
  // The cutscene's window may have closed to the main window already.
  if (OnMainWindow()) {
    _waitingMainAfterCutscene = false;
    ContinueAfterCutscene();
  }
}

bool EventCompetitionFinalRewardingController::OnMainWindow() const {
  // A switch still in progress counts as not being there; OnAfterWindowSwitch carries the sequence
  // on when it completes.
  return _ui.Current() == ui::EWindowType::MainWindow && !_ui.IsWindowSwitching();
}

// With the reward already paid the cutscene was the last part, and the sequence ends here.
// Otherwise it was played ahead of the reward, and the leaderboard is tried now.
void EventCompetitionFinalRewardingController::ContinueAfterCutscene() {
  if (_storage.FinalRewardReceived()) {
    OnRewardingEnd.Raise(_currentState);
    return;
  }
  if (!_attemptRewarding) return;
  _attemptRewarding = false;
  // Asked afresh, as the connection may have returned during the cutscene. The answer decides what
  // the next opening does: pay the reward, or merely end the sequence.
  if (_leaderboards.CanShowLeaderboards())
    _waitingLeaderboardsToReward = true;
  else
    _waitLeaderboards = true;
  ListenLeaderboards();
  _leaderboards.TryOpenLeaderboardsOrOther();
}

// Runs on the main window once the reward has been handled. The cutscene follows unless the
// offline order has already shown it; then the reward was the last part.
void EventCompetitionFinalRewardingController::ContinueAfterReward() {
  if (!_storage.FinalCutsceneShown()) {
    StartEndCutscene();
    return;
  }
  OnRewardingEnd.Raise(_currentState);
}

void EventCompetitionFinalRewardingController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::MainWindow) return;
  // One switch settles one wait. The flag comes down before its continuation runs, since that may
  // set up a new wait, as ContinueAfterReward does when it starts the end cutscene.
  if (_waitingMainAfterCutscene) {
    _waitingMainAfterCutscene = false;
    ContinueAfterCutscene();
  } else if (_waitingRewardingDoneAfterLeaderboards) {
    _waitingRewardingDoneAfterLeaderboards = false;
    ContinueAfterReward();
  }
}

void EventCompetitionFinalRewardingController::Dispose() {
  _leaderboardsOpen.Reset();
  _cutsceneFinish.Reset();
  OnRewardingInit.Clear();
  OnRewardingEnd.Clear();
}

// ---- briefings ----

EventCompetitionBriefingController::EventCompetitionBriefingController(
    IEventCompetitionScorePlayerController& scorePlayer, IEventCompetitionRewardingController& rewarding,
    IEventCompetitionFinalRewardingController& finalRewarding, app::IFiberManager& fibers,
    IEventCompetitionCutsceneController* cutscenes)
    : _scorePlayer(scorePlayer),
      _rewarding(rewarding),
      _finalRewarding(finalRewarding),
      _fibers(fibers),
      _cutscenes(cutscenes) {
  // The init and end events of the cutscenes, the scoring and both rewardings are passed on as one
  // pair, so a listener need not know which kind of briefing ran. Without a cutscene controller
  // ShowCutscene raises that pair itself.
  if (_cutscenes) {
    _subscriptions += _cutscenes->OnCutsceneInit.Subscribe([this](S state) { OnBriefingInit.Raise(state); });
    _subscriptions += _cutscenes->OnCutsceneEnd.Subscribe([this](S state) { OnBriefingEnd.Raise(state); });
  }
  _subscriptions += _scorePlayer.OnScoreInit.Subscribe([this](S state) { OnBriefingInit.Raise(state); });
  _subscriptions += _scorePlayer.OnScoreEnd.Subscribe([this](S state) { OnBriefingEnd.Raise(state); });
  _subscriptions += _rewarding.OnRewardingInit.Subscribe([this](S state) { OnBriefingInit.Raise(state); });
  _subscriptions += _rewarding.OnRewardingEnd.Subscribe([this](S state) { OnBriefingEnd.Raise(state); });
  _subscriptions += _finalRewarding.OnRewardingInit.Subscribe([this](S state) { OnBriefingInit.Raise(state); });
  _subscriptions += _finalRewarding.OnRewardingEnd.Subscribe([this](S state) { OnBriefingEnd.Raise(state); });
}

bool EventCompetitionBriefingController::CanShowCutscene(EEventCompetitionState state) const {
  // Without a controller each state answers true, in line with ShowCutscene, which then runs a
  // briefing with no picture and also returns true.
  return !_cutscenes || _cutscenes->CanShowCutscene(state);
}

bool EventCompetitionBriefingController::ShowCutscene(EEventCompetitionState state) {
  if (_cutscenes) return _cutscenes->ShowCutscene(state);
  OnBriefingInit.Raise(state);
  // The delayed call holds a weak pointer: once Dispose or the destructor has dropped _alive, lock
  // gives null and the object is not touched. Waiting a frame also lets the caller receive its
  // true before the end event arrives.
  std::weak_ptr<bool> alive = _alive;
  _fibers.StartOnNextFrame([this, alive, state] {
    if (alive.lock()) OnBriefingEnd.Raise(state);
  });
  return true;
}

bool EventCompetitionBriefingController::TryScorePlayer(std::int32_t stage, EEventCompetitionState state) {
  return _scorePlayer.TryScorePlayer(stage, state);
}

bool EventCompetitionBriefingController::TryRewardPlayer(EEventCompetitionState state) {
  return _rewarding.TryRewardPlayer(state);
}

bool EventCompetitionBriefingController::TryReceiveFinalReward(EEventCompetitionState state) {
  return _finalRewarding.TryRewardPlayer(state);
}

void EventCompetitionBriefingController::Dispose() {
  _alive.reset();
  _subscriptions.Clear();
  OnBriefingInit.Clear();
  OnBriefingEnd.Clear();
}

// ---- launcher ----

EventCompetitionLauncher::EventCompetitionLauncher(IEventCompetitionController& controller,
                                                   IEventCompetitionTimeController& clock,
                                                   IEventCompetitionBriefingController& briefings,
                                                   IEventCompetitionStorage& storage,
                                                   IEventCompetitionConfigProvider& config)
    : _controller(controller), _clock(clock), _briefings(briefings), _storage(storage), _config(config) {
  // Held until HandOn or Dispose, so a briefing that ends after the queue has moved on starts
  // nothing more from here.
  _briefingEnded = _controller.OnEventBriefingEnded.Subscribe([this](S state) { OnBriefingEnded(state); });
}

// Starts the one briefing due for the saved state or hands on at once. When a briefing starts, the
// queue stays with this step until OnBriefingEnded or the closing of the no-internet window leads
// to HandOn.
void EventCompetitionLauncher::Launch() {
  if (!_storage.IsDebugStarted()) {
    // The groups are searched, not evaluated: one HardEventFinish line with the value 1 in any
    // group stops the competition and hands on. A run started for debugging skips the search.
    for (const auto& group : _config.GetConditions()) {
      for (const auto& line : group) {
        if (line.Condition != config::EConditionType::HardEventFinish || line.Value0 != 1) continue;
        const S state = _storage.EventState();
        // Whether or not a run is in progress: the stop counts the current state's time up.
        if (state != S::SecondStageRewarding && state != S::FirstStageEventEnded) _controller.ForceEventStateEnd();
        HandOn();
        return;
      }
    }
  }
  if (!_storage.EventRunning()) _controller.TryStartNewEvent();
  // Asked again instead of using the result above, because the saved flag is what the following
  // steps rely on.
  if (!_storage.EventRunning()) {
    HandOn();
    return;
  }
  // Comes before the state is read, since bringing the timer up to date may move the run on, and
  // the briefing must fit the state after that.
  _clock.ForceUpdateTimerOnce();
  // Read once, ahead of the briefing: a briefing moves the saved state on as it begins, and the
  // switch must go by the state that was due.
  const S state = _storage.EventState();
  const std::int32_t stage = _storage.CurrentStage();
  _controller.LaunchBriefing();
  bool started = false;
  switch (state) {
    case S::FirstStageStart:
    case S::SecondStageStart:
    case S::FirstStageEventEnded: started = _briefings.ShowCutscene(state); break;
    case S::FirstStageScoring:
    case S::SecondStageScoring: started = _briefings.TryScorePlayer(stage, state); break;
    case S::FirstStageRewarding: started = _briefings.TryRewardPlayer(state); break;
    // Nothing is shown while the scores are calculated; started stays false and the queue goes on.
    case S::SecondStageCalculatingScores: break;
    case S::SecondStageRewarding: started = _briefings.TryReceiveFinalReward(state); break;
  }
  // A run over without an end cutscene to show must not hold up the rest of the queue.
  if (!started) HandOn();
}

bool EventCompetitionLauncher::CutsceneIsScheduled() {
  // The question itself may start a run, since the state to ask about exists only within one. A
  // later Launch then finds that run in progress and goes straight to its briefing.
  if (!_storage.EventRunning()) _controller.TryStartNewEvent();
  return _storage.EventRunning() && _briefings.CanShowCutscene(_storage.EventState());
}

// Chains briefings that follow directly on one another. If the points carried the run to
// FirstStageRewarding, the end of the scoring starts the reward here, and the end of the reward
// can start the second stage's cutscene in the same way. Any other state hands on and waits for a
// later launch.
void EventCompetitionLauncher::OnBriefingEnded(EEventCompetitionState) {
  if (_handedOn) return;
  if (_storage.EventRunning()) {
    const S state = _storage.EventState();
    bool started = false;
    if (state == S::FirstStageRewarding)
      started = _briefings.TryRewardPlayer(state);
    else if (state == S::SecondStageStart || state == S::FirstStageEventEnded)
      started = _briefings.ShowCutscene(state);
    if (!started) HandOn();
    return;
  }
  // The run is over. If another can begin, Launch goes through its checks again and shows the new
  // run's first briefing within this same step of the queue.
  if (_controller.TryStartNewEvent()) {
    Launch();
    return;
  }
  HandOn();
}

void EventCompetitionLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // This window opens when the final reward cannot be reached, and no briefing end follows it, so
  // its closing is what releases the queue. BriefingComplete is called even after the hand-on,
  // because the reward can be asked for again later.
  if (oldWindow == ui::EWindowType::EventCompetitionNoInternet) {
    _controller.BriefingComplete();
    if (!_handedOn) HandOn();
  }
}

void EventCompetitionLauncher::HandOn() {
  // Several paths meet here, some of them nested: a second-stage scoring without points raises its
  // end inside TryScorePlayer and then returns false, which asks for the hand-on twice. The flag
  // goes up before any call out, so OnDone is raised once.
  if (_handedOn) return;
  _handedOn = true;
  // Comes before OnDone, so the next step of the queue starts with this briefing already reported
  // complete.
  _controller.BriefingComplete();
  _briefingEnded.Reset();
  OnDone.Raise();
}

void EventCompetitionLauncher::Dispose() {
  // Dropped first, so a late briefing end cannot start another briefing during the teardown.
  _briefingEnded.Reset();
  OnDone.Clear();
  OnDoneAll.Clear();
}

}  // namespace events
