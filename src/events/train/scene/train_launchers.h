#pragma once
// The train scene's start: every entry plays the same ordered steps, each one frame after
// the one before has finished. They show what happened since the last visit: the
// curtains open, the interface steps aside when a reward box is due, the first-visit
// tutorial, the newly won table served with its progress cutscene, the bar filling and
// the due box paid, the run closed once its last level is won, and the lives window when
// no life is left. What a step records is saved as it happens, so a visit cut short
// shows the rest on the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/initialization.h"
#include "app/launcher.h"
#include "contracts/cutscenes/cutscenes.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/train/home/event_train_home.h"
#include "events/train/model/event_train_state.h"
#include "events/train/scene/train_progress_bar.h"
#include "meta/flow/events_launch.h"
#include "ui/windows/ui_controller.h"

namespace app {
class ICurtainsController;
class IDateTimeProvider;
class IFiberManager;
}  // namespace app
namespace economy {
class IRewardMemoryStorage;
}
namespace storage {
class IStorageTransactions;
}
namespace ui {
class IScreenTouchBlocker;
}

namespace events {

class IEventTrainCutsceneProvider;
class IEventTrainSceneController;
class IEventTrainStorage;

enum class EMetaTrainLauncher : std::int32_t {
  TrainWaitCurtains = 0,
  TrainHideUI = 1,
  TrainAutoTutorial = 2,
  TrainTableChange = 3,
  TrainProgressCutscene = 4,
  TrainProgressBar = 5,
  TrainOpenRewardBox = 6,
  TrainTriggers = 7,
  TrainOver = 8,
  TrainHealthIsOver = 9,
};

class IMetaTrainLauncher : public app::ILauncher {
 public:
  virtual EMetaTrainLauncher LauncherType() const = 0;
};

// Sorts the steps by their place once (stable) and hands them to the runner one frame
// after the scope's common initialisation.
class MetaTrainLauncher : public app::ICommonInitializable {
 public:
  MetaTrainLauncher(app::ILauncherController& launcherController, std::vector<IMetaTrainLauncher*> launchers,
                    app::IFiberManager& fibers);
  void Initialize() override;
  const std::vector<IMetaTrainLauncher*>& OrderedLaunchers() const { return _orderedLaunchers; }

 private:
  app::ILauncherController& _launcherController;
  std::vector<IMetaTrainLauncher*> _orderedLaunchers;
  std::vector<app::ILauncher*> _queue;
  app::IFiberManager& _fibers;
  engine::LifetimeToken _lifetime;
};

// A step that finishes as it starts keeps its events only for the runner.
class TrainInstantLauncher : public IMetaTrainLauncher, public engine::IDisposable {
 public:
  void Dispose() override {
    OnDone.Clear();
    OnDoneAll.Clear();
  }
};

// Done once the curtains rest; touches are blocked while they move.
class TrainWaitCurtainsLauncher : public TrainInstantLauncher {
 public:
  TrainWaitCurtainsLauncher(app::ICurtainsController& curtains, ui::IScreenTouchBlocker& touchBlocker);
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainWaitCurtains; }
  void Launch() override { _wait.Launch(); }
  void Dispose() override;

 private:
  meta::WaitCurtainsLauncher _wait;
  engine::Subscription _done;
};

// With a box due at the progress the HUD gives way to the bar (window 150) until the
// reward window has come and gone.
class TrainHideUILauncher : public TrainInstantLauncher, public ui::IAfterWindowSwitchListener {
 public:
  TrainHideUILauncher(ui::IUiController& ui, meta::IRewardProgressBarController& bar, IEventTrainStorage& storage)
      : _ui(ui), _bar(bar), _storage(storage) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainHideUI; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  ui::IUiController& _ui;
  meta::IRewardProgressBarController& _bar;
  IEventTrainStorage& _storage;
  bool _isLaunchOpen = false;
};

// The first visit ever: the tutorial window, then the lives window.
class TrainAutoTutorialLauncher : public TrainInstantLauncher, public ui::IAfterWindowSwitchListener {
 public:
  TrainAutoTutorialLauncher(IEventTrainStorage& storage, ui::IUiController& ui) : _storage(storage), _ui(ui) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainAutoTutorial; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  IEventTrainStorage& _storage;
  ui::IUiController& _ui;
  bool _isAutoTutorial = false;
  bool _isAutoHealthWindow = false;
};

class TrainTableChangeLauncher : public TrainInstantLauncher {
 public:
  TrainTableChangeLauncher(IEventTrainSceneController& scene, IEventTrainStorage& storage)
      : _scene(scene), _storage(storage) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainTableChange; }
  void Launch() override;

 private:
  IEventTrainSceneController& _scene;
  IEventTrainStorage& _storage;
};

class TrainProgressCutsceneLauncher : public TrainInstantLauncher {
 public:
  TrainProgressCutsceneLauncher(contracts::ICutscenesController& cutscenes, IEventTrainCutsceneProvider& provider,
                                IEventTrainStorage& storage);
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainProgressCutscene; }
  void Launch() override;
  void Dispose() override;

 private:
  contracts::ICutscenesController& _cutscenes;
  IEventTrainCutsceneProvider& _provider;
  IEventTrainStorage& _storage;
  contracts::CutsceneDataPtr _launchedCutscene;
  engine::Subscription _finish;
};

// The bar fills from the progress last shown to the progress now, after the panels have
// come in; the progress shown is saved as the fill ends.
class TrainProgressBarLauncher : public TrainInstantLauncher {
 public:
  static constexpr float PanelsAppearTime = 0.7f;
  TrainProgressBarLauncher(meta::IRewardProgressBarController& bar, IEventTrainStorage& storage,
                           app::IFiberManager& fibers)
      : _bar(bar), _storage(storage), _fibers(fibers) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainProgressBar; }
  void Launch() override;
  void Dispose() override;

 private:
  meta::IRewardProgressBarController& _bar;
  IEventTrainStorage& _storage;
  app::IFiberManager& _fibers;
  engine::LifetimeToken _lifetime;
};

class IEventTrainCollectRewardNotifier {
 public:
  virtual ~IEventTrainCollectRewardNotifier() = default;
  engine::Event<const economy::RewardInfoPtr&> OnRewardCollected;
};

// The first box at the progress, when it lies above the last one paid: it wiggles, then
// the reward window pays it. The box is recorded as paid together with the reward kept
// for the window, so a kill at any moment neither loses nor repeats it.
class TrainOpenRewardBoxLauncher : public TrainInstantLauncher,
                                   public ui::IAfterWindowSwitchListener,
                                   public IEventTrainCollectRewardNotifier {
 public:
  TrainOpenRewardBoxLauncher(IEventTrainStorage& storage, meta::IRewardProgressBarController& bar,
                             economy::IRewardsController& rewards, economy::IRewardMemoryStorage* rewardMemory,
                             storage::IStorageTransactions* transactions)
      : _storage(storage), _bar(bar), _rewards(rewards), _rewardMemory(rewardMemory), _transactions(transactions) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainOpenRewardBox; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void Pay(std::int32_t progress, const std::vector<economy::CurrencyItemData>& items);

  IEventTrainStorage& _storage;
  meta::IRewardProgressBarController& _bar;
  economy::IRewardsController& _rewards;
  economy::IRewardMemoryStorage* _rewardMemory;
  storage::IStorageTransactions* _transactions;
  bool _isWaitReward = false;
  engine::LifetimeToken _lifetime;
};

// Closes the run once its last level is won (with Finish), when its time runs out while
// the player is here (quietly: the over notifier reports it) or on the debug end.
class TrainOverLauncher : public TrainInstantLauncher,
                          public IEventForceEndController,
                          public IEventTrainStateNotifier {
 public:
  TrainOverLauncher(IEventTrainStorage& storage, ui::IUiController& ui, IEventTrainTimerController& timer,
                    app::IDateTimeProvider& dateTimeProvider);
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainOver; }
  void Launch() override;
  void ForceEnd() override { SetOver(); }
  void Dispose() override;

 private:
  void SetOver();

  IEventTrainStorage& _storage;
  ui::IUiController& _ui;
  IEventTrainTimerController& _timer;
  app::IDateTimeProvider& _dateTimeProvider;
  bool _isOver = false;
  engine::Subscription _timeLeft;
};

class TrainHealthIsOverLauncher : public TrainInstantLauncher {
 public:
  TrainHealthIsOverLauncher(IEventTrainStorage& storage, ui::IUiController& ui) : _storage(storage), _ui(ui) {}
  EMetaTrainLauncher LauncherType() const override { return EMetaTrainLauncher::TrainHealthIsOver; }
  void Launch() override;

 private:
  IEventTrainStorage& _storage;
  ui::IUiController& _ui;
};

// The debug start does nothing here: a run starts only at home.
class MetaTrainForceStartStub : public IEventTrainForceStartController {
 public:
  void ForceStart() override {}
};

}  // namespace events
