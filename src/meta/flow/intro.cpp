#include "meta/flow/intro.h"

#include <algorithm>
#include <utility>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/missed_day_reward.h"
#include "meta/quests/quest_services.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/player_records.h"

namespace meta {

// ---- selection ----

IntroSelector::IntroSelector(std::vector<IIntroController*> introControllers,
                             app::IInitializeMediator& initializeMediator, IQuestBuilder* questBuilder)
    : _introControllers(std::move(introControllers)) {
  std::erase(_introControllers, nullptr);
  _onDone = initializeMediator.OnDone.Subscribe([this] {
    _isInitialized = true;
    TryStart();
  });
  if (questBuilder) {
    _onQuestsBuild = questBuilder->OnInitialQuestsBuild.Subscribe([this] {
      _isQuestsBuilt = true;
      TryStart();
    });
  } else {
    _isQuestsBuilt = true;
  }
}

void IntroSelector::TryStart() {
  if (!_isInitialized || !_isQuestsBuilt || _isStarted) return;
  _isStarted = true;
  std::vector<IIntroController*> ordered = _introControllers;
  std::stable_sort(ordered.begin(), ordered.end(), [](const IIntroController* a, const IIntroController* b) {
    return a->IntroPriority() > b->IntroPriority();
  });
  for (IIntroController* intro : ordered) {
    if (!intro->IsReady()) continue;
    intro->Start();
    return;
  }
}

void IntroSelector::Dispose() {
  _onDone.Reset();
  _onQuestsBuild.Reset();
}

// ---- the replay of an unfinished cutscene ----

void NotEndedCutsceneShower::Show(std::function<void()> onDone) {
  if (onDone) onDone();
}

// ---- the first visit ----

FirstPlayIntroController::FirstPlayIntroController(storage::IPlayerProgressStorage& playerProgressStorage,
                                                   IHardTutorialStateStorage& hardTutorialStateStorage,
                                                   app::IContextSwitcherController& contextSwitcherController,
                                                   app::ICurtainsController& curtainsController)
    : _playerProgressStorage(playerProgressStorage),
      _hardTutorialStateStorage(hardTutorialStateStorage),
      _contextSwitcherController(contextSwitcherController) {
  _curtainsFinish = curtainsController.OnAnimationFinish.Subscribe([this] {
    _isCurtainsFinished = true;
    if (std::exchange(_isWaitingForCurtains, false)) StartLevel();
  });
}

bool FirstPlayIntroController::IsReady() {
  return _playerProgressStorage.Level() == 1 && !_playerProgressStorage.IsPlayedCore() &&
         !_hardTutorialStateStorage.IsSkipStartCS();
}

void FirstPlayIntroController::Start() {
  // A switch asked for before the curtains have opened on this scene would be lost.
  if (_isCurtainsFinished)
    StartLevel();
  else
    _isWaitingForCurtains = true;
}

void FirstPlayIntroController::StartLevel() {
  _playerProgressStorage.SetIsPlayedCore(true);
  _contextSwitcherController.Activate(app::ESceneType::CoreStory);
}

// ---- the day start and every other start ----

bool DayStartIntroController::IsReady() {
  return _missedDayRewardController && _missedDayRewardController->IsAvailable();
}

void DayStartIntroController::Start() {
  if (!_missedDayRewardController) return;
  _missedDayRewardController->Start(
      [this] { _notEndedCutsceneShower.Show([this] { _eventsLaunchController.StartLaunch(); }); });
}

void NoIntroController::Start() {
  _notEndedCutsceneShower.Show([this] { _eventsLaunchController.StartLaunch(); });
}

}  // namespace meta
