#pragma once
// The competition in the home scene: its step in the launch queue, the briefings that
// move a run on (each takes its step when it begins and reports its end), the score
// player that moves the points won in levels into the balance, and the two rewardings
// (stage 1, and the place with the end cutscene), each paid once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "contracts/cutscenes/cutscenes.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "events/competition/model/competition_controller.h"
#include "ui/windows/ui_controller.h"

namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IScreenTouchBlocker;
}

namespace events {

class IEventCompetitionConfigProvider;
class IEventCompetitionCutsceneController;
class IEventCompetitionLeaderboardsOpenningBehaviour;
class IEventCompetitionPlayerIdentity;
class IEventCompetitionPlayersProvider;
class IEventCompetitionRatingController;

class IEventCompetitionScorePlayerController {
 public:
  virtual ~IEventCompetitionScorePlayerController() = default;
  engine::Event<EEventCompetitionState> OnScoreInit;
  engine::Event<EEventCompetitionState> OnScoreEnd;
  virtual bool TryScorePlayer(std::int32_t stage, EEventCompetitionState state) = 0;
};

// Moves the pending points into the CompetitionEventScore balance. The move and the
// step it allows are one change, so a kill neither loses the points nor leaves a
// reached goal without its reward.
class EventCompetitionScorePlayerController : public IEventCompetitionScorePlayerController {
 public:
  EventCompetitionScorePlayerController(ui::IScreenTouchBlocker& blocker, IEventCompetitionConfigProvider& config,
                                        IEventCompetitionStorage& storage, IEventCompetitionPanel& panel,
                                        IEventCompetitionRatingController& rating, economy::ICurrencyStorage& currency,
                                        storage::IStorageTransactions& transactions);
  bool TryScorePlayer(std::int32_t stage, EEventCompetitionState state) override;

 private:
  bool ScoreFirstStage();
  bool ScoreSecondStage();

  ui::IScreenTouchBlocker& _blocker;
  IEventCompetitionConfigProvider& _config;
  IEventCompetitionStorage& _storage;
  IEventCompetitionPanel& _panel;
  IEventCompetitionRatingController& _rating;
  economy::ICurrencyStorage& _currency;
  storage::IStorageTransactions& _transactions;
  EEventCompetitionState _currentEventState = EEventCompetitionState::FirstStageStart;
};

class IEventCompetitionRewardingController {
 public:
  virtual ~IEventCompetitionRewardingController() = default;
  engine::Event<EEventCompetitionState> OnRewardingInit;
  engine::Event<EEventCompetitionState> OnRewardingEnd;
  virtual bool TryRewardPlayer(EEventCompetitionState state) = 0;
};

// The reward by place: the same calls and events; true from TryRewardPlayer while a
// rewarding sequence runs, false once the reward is paid and the end cutscene shown.
class IEventCompetitionFinalRewardingController : public IEventCompetitionRewardingController {};

// The stage-1 reward ("BoostStage1"). The reward is remembered (the reward memory) and
// the state leaves FirstStageRewarding in one change: after a kill the remembered
// reward is shown again, never paid a second time.
class EventCompetitionRewardingController : public IEventCompetitionRewardingController,
                                            public ui::IAfterWindowSwitchListener {
 public:
  static constexpr const char* RewardReason = "BoostStage1";
  EventCompetitionRewardingController(economy::ICurrencyStorage& currency, economy::IRewardsController& rewards,
                                      IEventCompetitionStorage& storage, IEventCompetitionConfigProvider& config,
                                      storage::IStorageTransactions& transactions);
  bool TryRewardPlayer(EEventCompetitionState state) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  economy::ICurrencyStorage& _currency;
  economy::IRewardsController& _rewards;
  IEventCompetitionStorage& _storage;
  IEventCompetitionConfigProvider& _config;
  storage::IStorageTransactions& _transactions;
  bool _waitingReward = false;
  EEventCompetitionState _currentEventState = EEventCompetitionState::FirstStageRewarding;
};

// The reward by place ("BoostPlace" and the place), with the end cutscene. Online the
// leaderboard opens first and the reward follows once its list has scrolled in; back on
// the main window the end cutscene plays. Offline the cutscene plays first and the
// reward waits for a later attempt that finds the internet. FinalRewardReceived and the
// remembered reward are written in one change, FinalCutsceneShown and the run's end it
// allows in another, so a kill repeats neither and loses neither.
class EventCompetitionFinalRewardingController : public IEventCompetitionFinalRewardingController,
                                                 public ui::IAfterWindowSwitchListener,
                                                 public engine::IDisposable {
 public:
  static constexpr const char* RewardReason = "BoostPlace";
  // Without a cutscene service or an end cutscene the end counts as shown at once.
  EventCompetitionFinalRewardingController(IEventCompetitionStorage& storage, economy::IRewardsController& rewards,
                                           IEventCompetitionPlayersProvider& players,
                                           IEventCompetitionConfigProvider& config,
                                           IEventCompetitionPlayerIdentity& identity,
                                           storage::IStorageTransactions& transactions,
                                           IEventCompetitionLeaderboardsOpenningBehaviour& leaderboards,
                                           ui::IUiController& ui, contracts::ICutscenesController* cutscenes = nullptr,
                                           std::shared_ptr<const contracts::CutsceneGraph> endCutscene = nullptr);
  bool TryRewardPlayer(EEventCompetitionState state) override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void PayFinalReward();
  void StartEndCutscene();
  void OnEndCutsceneFinished();
  void ContinueAfterCutscene();
  void ContinueAfterReward();
  void OnLeaderboardsOpen();
  void ListenLeaderboards();
  bool OnMainWindow() const;

  IEventCompetitionStorage& _storage;
  economy::IRewardsController& _rewards;
  IEventCompetitionPlayersProvider& _players;
  IEventCompetitionConfigProvider& _config;
  IEventCompetitionPlayerIdentity& _identity;
  storage::IStorageTransactions& _transactions;
  IEventCompetitionLeaderboardsOpenningBehaviour& _leaderboards;
  ui::IUiController& _ui;
  contracts::ICutscenesController* _cutscenes;
  std::shared_ptr<const contracts::CutsceneGraph> _endCutscene;
  EEventCompetitionState _currentState = EEventCompetitionState::SecondStageRewarding;
  // The end cutscene went first and the reward is still to be paid after it.
  bool _attemptRewarding = false;
  bool _waitingLeaderboardsToReward = false;
  // Paid from the leaderboard: go on once the player is back on the main window.
  bool _waitingRewardingDoneAfterLeaderboards = false;
  bool _waitingCutsceneFinish = false;
  bool _waitingMainAfterCutscene = false;
  // Still offline after the cutscene: the rewarding ends when the leaderboard next opens.
  bool _waitLeaderboards = false;
  engine::Subscription _leaderboardsOpen;
  engine::Subscription _cutsceneFinish;
};

// The briefings, one per saved state. Without a cutscene controller (a scene that plays
// no cutscene) a cutscene briefing takes its step and ends on the next frame.
class EventCompetitionBriefingController : public IEventCompetitionBriefingController, public engine::IDisposable {
 public:
  EventCompetitionBriefingController(IEventCompetitionScorePlayerController& scorePlayer,
                                     IEventCompetitionRewardingController& rewarding,
                                     IEventCompetitionFinalRewardingController& finalRewarding,
                                     app::IFiberManager& fibers,
                                     IEventCompetitionCutsceneController* cutscenes = nullptr);
  bool CanShowCutscene(EEventCompetitionState state) const override;
  bool ShowCutscene(EEventCompetitionState state) override;
  bool TryScorePlayer(std::int32_t stage, EEventCompetitionState state) override;
  bool TryRewardPlayer(EEventCompetitionState state) override;
  bool TryReceiveFinalReward(EEventCompetitionState state) override;
  void Dispose() override;

 private:
  IEventCompetitionScorePlayerController& _scorePlayer;
  IEventCompetitionRewardingController& _rewarding;
  IEventCompetitionFinalRewardingController& _finalRewarding;
  app::IFiberManager& _fibers;
  IEventCompetitionCutsceneController* _cutscenes;
  engine::SubscriptionBag _subscriptions;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class IEventCompetitionLauncher {
 public:
  virtual ~IEventCompetitionLauncher() = default;
  virtual bool CutsceneIsScheduled() = 0;
};

// The step EventCompetition (21) of the home launch queue.
class EventCompetitionLauncher : public app::IEventLauncher,
                                 public IEventCompetitionLauncher,
                                 public ui::IAfterWindowSwitchListener,
                                 public engine::IDisposable {
 public:
  EventCompetitionLauncher(IEventCompetitionController& controller, IEventCompetitionTimeController& clock,
                           IEventCompetitionBriefingController& briefings, IEventCompetitionStorage& storage,
                           IEventCompetitionConfigProvider& config);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventCompetition; }
  void Launch() override;
  bool CutsceneIsScheduled() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void OnBriefingEnded(EEventCompetitionState state);
  void HandOn();

  IEventCompetitionController& _controller;
  IEventCompetitionTimeController& _clock;
  IEventCompetitionBriefingController& _briefings;
  IEventCompetitionStorage& _storage;
  IEventCompetitionConfigProvider& _config;
  engine::Subscription _briefingEnded;
  bool _handedOn = false;
};

}  // namespace events
