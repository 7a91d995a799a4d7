/*
 * Runs the show after a won level with two windows and a launcher that drives them. Launch opens
 * the completion window; its timer, its view's animation end, a skip or a missing reward raises
 * OnCloseSelect, and the launcher then finishes, cuts the show short, or opens the tap hint and
 * starts putting rockets and firing specials. A settle after the firing began, a timeout with
 * nothing to fire, or a tap ends it. The windows and the launcher share the skip flag, and
 * _running keeps late events from ending the same show twice.
 */
#include "board/sequences/presentation/completion.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/level_data.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/block_animator.h"
#include "board/ports/core_audio.h"
#include "board/ports/field_animation_controller.h"
#include "board/ports/goal_panel.h"
#include "board/ports/visual_effects.h"
#include "contracts/localization/localization.h"
#include "engine/app/input.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace board {

// ---- views ----

void PreWinView::BindView(std::string_view templateName) {
  _title = &engine::BindChildComponent<engine::UiText>(Owner(), "TitleText", templateName);
  const std::pair<const char*, ELevelDifficulty> panels[] = {{"PanelNormal", ELevelDifficulty::NORMAL},
                                                             {"PanelHard", ELevelDifficulty::HARD},
                                                             {"PanelExpert", ELevelDifficulty::EXPERT}};
  // Appends without clearing, so the view expects to be bound once.
  for (const auto& [name, difficulty] : panels)
    _difficultyViewData.push_back({difficulty, &engine::BindChild(Owner(), name, templateName)});
  auto& skip = engine::BindChildComponent<engine::Button>(Owner(), "SkipButton", templateName);
  _skipClick = skip.OnClick.Subscribe([this] { Skip(); });
  HideQuick();
}

void PreWinView::SetTitle(const std::string& text) { _title->SetText(text); }

std::string PreWinView::Title() const { return _title ? _title->Text() : std::string(); }

void PreWinView::SetDifficulty(ELevelDifficulty difficulty) {
  // Every panel is set, not just the matching one, so the panel of an earlier level goes off; a
  // difficulty without a panel hides them all.
  for (const DifficultyViewData& data : _difficultyViewData)
    data.Panel()->SetActive(data.LevelDifficulty() == difficulty);
}

void PreWinView::OnEnable() {
  _animationElapsed = 0.0f;
  _preWinAnimPlaying = true;
}

void PreWinView::Update(float deltaTime) {
  if (!_preWinAnimPlaying) return;
  _animationElapsed += deltaTime;
  // The end falls on the first frame at or past the time: with 2.5 seconds and frames of 0.5, that
  // is the fifth.
  if (_animationElapsed < _animationTime) return;
  // Cleared before the event, so it comes once per showing and listeners already see the animation
  // as over.
  _preWinAnimPlaying = false;
  OnWindowClosed();
}

// Called each time the completion window has closed, not only at the end of the view's life. The
// window subscribes again on its next opening and OnEnable restarts the animation; _skipClick is
// kept because only BindView makes it.
void PreWinView::Dispose() {
  OnSkipped.Clear();
  OnClosed.Clear();
  _preWinAnimPlaying = false;
}

void TapToContinueView::BindView(std::string_view templateName) {
  auto& skip = engine::BindChildComponent<engine::Button>(Owner(), "SkipButton", templateName);
  _skipClick = skip.OnClick.Subscribe([this] { OnSkip.Raise(); });
  HideQuick();
}

// ---- completion window ----

CompletionWindow::CompletionWindow(ui::LazyView<PreWinView>& preVinView,
                                   ICoreCurrentLevelRewardProvider& levelRewardProvider,
                                   ISOLauncherData& skipController, ICoreAudioController& audioController,
                                   contracts::ILocalization& localization, ILevelModel& levelModel,
                                   app::IFiberManager& fiberManager)
    : _preVinView(preVinView),
      _levelRewardProvider(levelRewardProvider),
      _skipController(skipController),
      _audioController(audioController),
      _localization(localization),
      _levelModel(levelModel),
      _fiberManager(fiberManager) {}

void CompletionWindow::OnBeforeOpen() {
  PreWinView& view = _preVinView.Get();
  SetView(view);
  view.SetTitle(_localization.Get("UI/CORE_LEVEL_COMPLETE"));
  // Without a level the panels stay as they were.
  if (const LevelData* data = _levelModel.CurrentData()) view.SetDifficulty(data->Difficulty);
  view.ShowQuick();
}

void CompletionWindow::OnAfterOpen() {
  _audioController.PlaySoundWithMusicMute(ECoreAudio::LEVEL_COMPLETE);
  // A skip from an earlier show would otherwise still be set when the launcher reads the flag in
  // OnCloseSelect, and the rockets would be left out.
  _skipController.SetIsSkipped(false);
  _isAbleToSkip = true;
  // Has to be reset before the branch below, or CloseHandling would return early on a second
  // opening and the launcher would never go on.
  _closeHandled = false;
  if (!_levelRewardProvider.TryGetReward()) {
    CloseHandling();
    // Without a reward the launcher opens no window in place of this one, so it has to close
    // itself.
    Back();
    return;
  }
  PreWinView& view = _preVinView.Get();
  _viewEvents += view.OnSkipped.Subscribe([this] { OnSkipped(); });
  _viewEvents += view.OnClosed.Subscribe([this] { CloseHandling(); });
  if (_hideWindowProcess.IsRunning()) return;
  // The timer is held by the fiber manager and may fire after this window is gone, so the callback
  // checks the token before it touches any member.
  auto alive = _alive.Watch();
  // The timer's 2 seconds race the view's animation, 2.5 by default; _closeHandled lets only the
  // first of them through.
  _hideWindowProcess = _fiberManager.StartAfterTimeout(ShowTime, [this, alive] {
    if (alive.Alive()) CloseHandling();
  });
}

void CompletionWindow::CloseHandling() {
  if (_closeHandled) return;
  // Set before the event, so a listener that leads back here does nothing. Clearing the view
  // events below also means that a later tap on this view no longer counts as a skip.
  _closeHandled = true;
  _viewEvents.Clear();
  if (_hideWindowProcess.IsRunning()) _fiberManager.StopFiber(_hideWindowProcess);
  _hideWindowProcess = {};
  // The window stays open: the next window takes its place.
  OnCloseSelect.Raise();
}

void CompletionWindow::OnSkipped() {
  // Skipping is possible from OnAfterOpen until OnBeforeClose; taps outside that span are dropped.
  if (!_isAbleToSkip) return;
  if (_hideWindowProcess.IsRunning()) _fiberManager.StopFiber(_hideWindowProcess);
  _hideWindowProcess = {};
  // Must come before CloseHandling, whose event makes the launcher read the flag to choose between
  // SkipFinish and the firing.
  _skipController.SetIsSkipped(true);
  CloseHandling();
  Back();
}

void CompletionWindow::OnBeforeClose() { _isAbleToSkip = false; }

void CompletionWindow::OnAfterClose() {
  if (PreWinView* view = _preVinView.TryGet()) view->Dispose();
}

// ---- tap to continue ----

void TapToContinueWindow::OnBeforeOpen() {
  TapToContinueView& view = _view.Get();
  SetView(view);
  view.ShowQuick();
  _skip = view.OnSkip.Subscribe([this] {
    // This sets the flag and closes the hint only. The launcher ends the show from WatchTap, which
    // sees the tap through the input by itself.
    _skipController.SetIsSkipped(true);
    Back();
  });
}

// ---- launcher ----

CompletionLauncher::CompletionLauncher(
    ui::IUiController& uiController, ICoreCurrentLevelRewardProvider& rewardProvider, ISOLauncherData& skipController,
    ILevelModel& levelModel, ILevelGoalModel& levelGoalModel, IBoostSpawnerController& boostSpawnerController,
    IInteractionContext& interactionContext, IVisualEffectsController& visualEffectsController,
    IFieldAnimationController& fieldAnimationController, IBlockAnimatorMediator& blockAnimatorMediator,
    IBoostersActivationController& boostersActivationController, ICompletionWindow& completionWindow,
    app::IFiberManager& fiberManager, ICoreLevelGoalsPanelViewMovesAnimator* goalPanelAnimation,
    IStateMechanicController& stateMechanicController, app::ISeedRandom& seedRandom, engine::IInput& input)
    : _uiController(uiController),
      _rewardProvider(rewardProvider),
      _skipController(skipController),
      _levelModel(levelModel),
      _levelGoalModel(levelGoalModel),
      _boostSpawnerController(boostSpawnerController),
      _interactionContext(interactionContext),
      _visualEffectsController(visualEffectsController),
      _fieldAnimationController(fieldAnimationController),
      _blockAnimatorMediator(blockAnimatorMediator),
      _boostersActivationController(boostersActivationController),
      _completionWindow(completionWindow),
      _fiberManager(fiberManager),
      _goalPanelAnimation(goalPanelAnimation),
      _stateMechanicController(stateMechanicController),
      _seedRandom(seedRandom),
      _input(input) {
  _closeSelect = _completionWindow.OnCloseSelect.Subscribe([this] { OnCloseSelect(); });
}

void CompletionLauncher::SetShake(bool active) {
  // The panel animation is optional; with null the show runs the same without it.
  if (_goalPanelAnimation) _goalPanelAnimation->SetActive(active);
}

void CompletionLauncher::Launch() {
  // Set before the window opens, because OnAfterWindowSwitch ignores switches while it is false,
  // and the switch to the completion window is where the rockets are prepared.
  _running = true;
  _firing = false;
  _endReward.reset();
  // The mechanics that act once after each move stay still during the show.
  _stateMechanicController.SetStateMechanicController(true, true);
  _uiController.OpenSingle(ui::EWindowType::LevelCompletion);
  // OnCloseSelect without a reward, End and SkipFinish each turn it on again.
  SetShake(false);
}

void CompletionLauncher::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  if (!_running) return;
  if (newWindow == ui::EWindowType::LevelCompletion) {
    if (!_rewardProvider.TryGetReward()) return;
    std::deque<BoostSpawnModel> rockets;
    // No more rockets than the board has cells can ever be placed, one to a chip: a level
    // file may give any number of moves.
    const LevelData* data = _levelModel.CurrentData();
    // Without a level this is 0, and so no rockets are made.
    const std::int64_t cells = data ? static_cast<std::int64_t>(data->Frame.size()) : 0;
    // On a board of 81 cells, 12 moves left give 12 rockets and 500 give 81.
    const std::int64_t count = std::min<std::int64_t>(_levelGoalModel.Moves(), cells);
    for (std::int64_t i = 0; i < count; ++i) {
      // One draw per rocket, so the rocket count decides how far the seeded random advances. A
      // value of 0.3 gives HORIZONTAL, 0.5 gives VERTICAL.
      const double value = _seedRandom.value();
      rockets.push_back({EBlockType::BOMB, value < 0.5 ? EBombType::HORIZONTAL : EBombType::VERTICAL});
    }
    // Only handed over here; the spawning starts in StartFiring, once the completion window has
    // let the launcher go on.
    _boostSpawnerController.SetFinishSpawn(std::move(rockets));
    return;
  }
  // Both windows are compared, so a tap hint opened from anywhere else starts no watcher.
  if (newWindow == ui::EWindowType::TapToContinue && oldWindow == ui::EWindowType::LevelCompletion) {
    if (_skipWindowProcess.IsRunning()) _fiberManager.StopFiber(_skipWindowProcess);
    _skipWindowProcess = _fiberManager.StartFiber(WatchTap());
  }
}

void CompletionLauncher::OnCloseSelect() {
  if (!_running) return;
  std::unique_ptr<RewardData> reward = _rewardProvider.TryGetReward();
  if (!reward) {
    SetShake(true);
    Finish(nullptr);
    return;
  }
  if (_skipController.IsSkipped()) {
    SkipFinish();
    return;
  }
  StartFiring(std::move(reward));
}

void CompletionLauncher::StartFiring(std::unique_ptr<RewardData> reward) {
  _uiController.OpenSingle(ui::EWindowType::TapToContinue);
  _levelGoalModel.SetGoals({GoalData{EGoalType::Coin, reward->Coins}});
  // Kept in a member because the show ends long after this method returns, and End passes the
  // reward on from there.
  _endReward = std::move(reward);
  // Each rocket put uses up a move. The subscription precedes FinishSpawn so that the first rocket
  // is counted too.
  _onSpawn = _boostSpawnerController.OnSpawn.Subscribe([this] { _levelGoalModel.MakeMove(); });
  _onFreeMechanics = _interactionContext.OnFreeMechanics.Subscribe([this](bool) {
    // A settle while the rockets are still being put is not the end of the show.
    if (_firing) End();
  });
  if (!_boostSpawnerController.BoostsToSpawn().empty()) {
    auto alive = _alive.Watch();
    // The spawner may call back after the launcher is disposed, hence the token.
    _boostSpawnerController.FinishSpawn([this, alive] {
      if (alive.Alive()) StartBoostersActivation();
    });
    return;
  }
  StartBoostersActivation();
}

void CompletionLauncher::StartBoostersActivation() {
  // Set before the activation, so that a settle raised during the call already counts as the end.
  _firing = true;
  if (_boostersActivationController.ActivateBoosters()) return;
  // Nothing to fire (also when no rocket found a chip): no settle will come.
  auto alive = _alive.Watch();
  _timeout = _fiberManager.StartAfterTimeout(NothingToFireTimeout, [this, alive] {
    if (alive.Alive()) End();
  });
}

// Cancels the settle, the tap and the timeout together, so that whichever ended the show, the
// others cannot reach it or the next one.
void CompletionLauncher::StopWatchers() {
  _onSpawn.Reset();
  _onFreeMechanics.Reset();
  if (_skipWindowProcess.IsRunning()) _fiberManager.StopFiber(_skipWindowProcess);
  _skipWindowProcess = {};
  if (_timeout.IsRunning()) _fiberManager.StopFiber(_timeout);
  _timeout = {};
}

void CompletionLauncher::End() {
  if (!_running) return;
  StopWatchers();
  _fieldAnimationController.AnimatedHide();
  SetShake(true);
  if (_stateMechanicController.IsRun()) _stateMechanicController.SetStateMechanicController(false, false);
  // The launcher still owns the reward; it stays valid until the next Launch resets it, so a
  // listener must copy what it keeps for longer.
  Finish(_endReward.get());
}

// Reached from a skip of the completion window, before any firing, or from a tap while rockets are
// put or specials fired.
void CompletionLauncher::SkipFinish() {
  if (!_running) return;
  StopWatchers();
  if (_stateMechanicController.IsRun()) _stateMechanicController.SetStateMechanicController(false, false);
  SetShake(true);
  _boostSpawnerController.Dispose();
  // Asked for anew, because _endReward is still empty when the skip comes from the completion
  // window. This one lives only until the method returns.
  const std::unique_ptr<RewardData> reward = _rewardProvider.TryGetReward();
  // Cleared before the events and forced finishes below, so nothing they set off can end the show
  // again.
  _running = false;
  OnCompleted.Raise(reward.get());
  _visualEffectsController.ForceFinishAll();
  _fieldAnimationController.AnimatedHide();
  _blockAnimatorMediator.StopAllAnimations();
  // Raised last, after effects and block animations were told to stop, so the next step does not
  // start in the middle of them.
  OnDone.Raise();
}

void CompletionLauncher::Finish(const RewardData* reward) {
  _running = false;
  _firing = false;
  // The reward is reported before the step is done, so its listeners run before the sequence moves
  // on.
  OnCompleted.Raise(reward);
  OnDone.Raise();
}

engine::Routine CompletionLauncher::WatchTap() {
  while (!_input.GetPointerUp()) co_await engine::NextFrame{};
  // This fiber is the one the handle names. Dropping the handle first keeps StopWatchers, called
  // through SkipFinish, from stopping the fiber it runs on.
  _skipWindowProcess = {};
  _onSpawn.Reset();
  _onFreeMechanics.Reset();
  SkipFinish();
}

void CompletionLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  OnCompleted.Clear();
  _closeSelect.Reset();
  StopWatchers();
  // Timer and spawner callbacks that are still pending find the token ended and do nothing.
  _alive.End();
}

}  // namespace board
