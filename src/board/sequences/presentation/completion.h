#pragma once
// The celebration of a won level: the "level complete" window, then every move left
// becomes a rocket and every special on the board is fired, each sending a coin to the
// coin counter that replaces the goals. A tap ends the show at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "board/goals/level_reward.h"
#include "board/model/level_enums.h"
#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class IInput;
class TemplateLibrary;
class UiText;
namespace di {
class Scope;
}
}  // namespace engine
namespace app {
class ISeedRandom;
}
namespace contracts {
class ILocalization;
}

namespace board {

class ILevelModel;
class ILevelGoalModel;
class IBoostSpawnerController;
class IBoostersActivationController;
class IInteractionContext;
class IVisualEffectsController;
class IFieldAnimationController;
class IBlockAnimatorMediator;
class ICoreLevelGoalsPanelViewMovesAnimator;
class IStateMechanicController;
class ICoreAudioController;

class ICompletionWindow {
 public:
  virtual ~ICompletionWindow() = default;
  // The window has shown long enough (or was skipped): the launcher goes on.
  engine::Event<> OnCloseSelect;
};

// One look of the completion window, for one difficulty.
struct DifficultyViewData {
  ELevelDifficulty _levelDifficulty = ELevelDifficulty::NORMAL;
  engine::GameObject* _panel = nullptr;
  ELevelDifficulty LevelDifficulty() const { return _levelDifficulty; }
  engine::GameObject* Panel() const { return _panel; }
};

// The completion window's view: "TitleText" (UiText), the difficulty panels
// "PanelNormal", "PanelHard" and "PanelExpert", and "SkipButton" (a Button over the
// whole screen). Its animation runs `animationTime` seconds (template property) from
// each showing; a tap skips it.
class PreWinView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnSkipped;
  engine::Event<> OnClosed;

  void BindView(std::string_view templateName);
  // A tap on the view.
  void Skip() { OnSkipped.Raise(); }
  // The end of the view's animation.
  void OnWindowClosed() { OnClosed.Raise(); }
  void SetTitle(const std::string& text);
  void SetDifficulty(ELevelDifficulty difficulty);
  void Dispose();

  void SetAnimationTime(float seconds) { _animationTime = seconds; }
  float AnimationTime() const { return _animationTime; }
  bool IsAnimationPlaying() const { return _preWinAnimPlaying; }
  std::string Title() const;
  const std::vector<DifficultyViewData>& DifficultyViews() const { return _difficultyViewData; }

  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  engine::UiText* _title = nullptr;
  std::vector<DifficultyViewData> _difficultyViewData;
  float _animationTime = 2.5f;
  float _animationElapsed = 0.0f;
  bool _preWinAnimPlaying = false;
  engine::Subscription _skipClick;
};

// The hint shown while the rockets are put and the specials fired: "SkipButton" over
// the whole screen.
class TapToContinueView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnSkip;
  void BindView(std::string_view templateName);
  void Dispose() { OnSkip.Clear(); }

 private:
  engine::Subscription _skipClick;
};

class CompletionWindow : public ui::AbstractWindow, public ICompletionWindow {
 public:
  // Seconds the window shows before the show goes on.
  static constexpr float ShowTime = 2.0f;

  CompletionWindow(ui::LazyView<PreWinView>& preVinView, ICoreCurrentLevelRewardProvider& levelRewardProvider,
                   ISOLauncherData& skipController, ICoreAudioController& audioController,
                   contracts::ILocalization& localization, ILevelModel& levelModel, app::IFiberManager& fiberManager);

  ui::EWindowType Type() const override { return ui::EWindowType::LevelCompletion; }
  bool IsAbleToSkip() const { return _isAbleToSkip; }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  // Once per opening, by the timer or the view's end, whichever comes first.
  void CloseHandling();
  void OnSkipped();

  ui::LazyView<PreWinView>& _preVinView;
  ICoreCurrentLevelRewardProvider& _levelRewardProvider;
  ISOLauncherData& _skipController;
  ICoreAudioController& _audioController;
  contracts::ILocalization& _localization;
  ILevelModel& _levelModel;
  app::IFiberManager& _fiberManager;
  app::RoutineHandle _hideWindowProcess;
  bool _isAbleToSkip = false;
  bool _closeHandled = false;
  engine::SubscriptionBag _viewEvents;
  engine::LifetimeToken _alive;
};

class TapToContinueWindow : public ui::AbstractWindow {
 public:
  TapToContinueWindow(ui::LazyView<TapToContinueView>& view, ISOLauncherData& skipController)
      : _view(view), _skipController(skipController) {}
  ui::EWindowType Type() const override { return ui::EWindowType::TapToContinue; }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override { _skip.Reset(); }

 private:
  ui::LazyView<TapToContinueView>& _view;
  ISOLauncherData& _skipController;
  engine::Subscription _skip;
};

class CompletionLauncher : public ICoreEndLauncher, public ui::IAfterWindowSwitchListener, public engine::IDisposable {
 public:
  // The show ends this long after the firing start when there is nothing to fire.
  static constexpr float NothingToFireTimeout = 4.0f;

  CompletionLauncher(ui::IUiController& uiController, ICoreCurrentLevelRewardProvider& rewardProvider,
                     ISOLauncherData& skipController, ILevelModel& levelModel, ILevelGoalModel& levelGoalModel,
                     IBoostSpawnerController& boostSpawnerController, IInteractionContext& interactionContext,
                     IVisualEffectsController& visualEffectsController,
                     IFieldAnimationController& fieldAnimationController, IBlockAnimatorMediator& blockAnimatorMediator,
                     IBoostersActivationController& boostersActivationController, ICompletionWindow& completionWindow,
                     app::IFiberManager& fiberManager, ICoreLevelGoalsPanelViewMovesAnimator* goalPanelAnimation,
                     IStateMechanicController& stateMechanicController, app::ISeedRandom& seedRandom,
                     engine::IInput& input);

  // Raised once at the end of the show with the reward, or nullptr without one.
  engine::Event<const RewardData*> OnCompleted;

  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  bool IsRunning() const { return _running; }

 private:
  void OnCloseSelect();
  void StartFiring(std::unique_ptr<RewardData> reward);
  void StartBoostersActivation();
  void End();
  void SkipFinish();
  void StopWatchers();
  void SetShake(bool active);
  void Finish(const RewardData* reward);
  engine::Routine WatchTap();

  ui::IUiController& _uiController;
  ICoreCurrentLevelRewardProvider& _rewardProvider;
  ISOLauncherData& _skipController;
  ILevelModel& _levelModel;
  ILevelGoalModel& _levelGoalModel;
  IBoostSpawnerController& _boostSpawnerController;
  IInteractionContext& _interactionContext;
  IVisualEffectsController& _visualEffectsController;
  IFieldAnimationController& _fieldAnimationController;
  IBlockAnimatorMediator& _blockAnimatorMediator;
  IBoostersActivationController& _boostersActivationController;
  ICompletionWindow& _completionWindow;
  app::IFiberManager& _fiberManager;
  ICoreLevelGoalsPanelViewMovesAnimator* _goalPanelAnimation;
  IStateMechanicController& _stateMechanicController;
  app::ISeedRandom& _seedRandom;
  engine::IInput& _input;

  std::int32_t _order = 0;
  // Between Launch and the step's end: window switches of other steps are not ours.
  bool _running = false;
  // The firing has begun: only a settle after that ends the show.
  bool _firing = false;
  app::RoutineHandle _skipWindowProcess;
  app::RoutineHandle _timeout;
  std::unique_ptr<RewardData> _endReward;
  engine::Subscription _closeSelect;
  engine::Subscription _onSpawn;
  engine::Subscription _onFreeMechanics;
  engine::LifetimeToken _alive;
};

}  // namespace board
