/*
 * Chooses and runs the one intro with which a home scene opens. IntroSelector waits for
 * initialization and the first quest build, then starts the ready controller of highest priority.
 * FirstPlayIntroController loads and plays an opening cutscene, or goes to the first level when
 * there is none to play. The other two meet in NotEndedCutsceneShower, which replays a pending
 * quest cutscene and then starts the launch queue; the day start puts the missed-day reward before
 * it.
 */
#include "meta/flow/intro.h"

#include <algorithm>
#include <utility>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "meta/flow/events_launch.h"
#include "meta/flow/missed_day_reward.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_task_execution.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "storage/player_records.h"

namespace meta {

// ---- selection ----

IntroSelector::IntroSelector(std::vector<IIntroController*> introControllers,
                             app::IInitializeMediator& initializeMediator, IQuestBuilder* questBuilder)
    : _introControllers(std::move(introControllers)) {
  // The sort and the loop in TryStart call through these pointers unchecked.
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
    // With no quest builder there is no build to wait for, and TryStart needs both flags.
    _isQuestsBuilt = true;
  }
}

void IntroSelector::TryStart() {
  if (!_isInitialized || !_isQuestsBuilt || _isStarted) return;
  // Set before an intro starts, so a repeated signal, or one raised during Start, cannot start a
  // second intro. It also stays set when no intro was ready.
  _isStarted = true;
  std::vector<IIntroController*> ordered = _introControllers;
  // Priorities 0, 10, 10 are tried as 10, 10, 0, the two equal ones in the order they were given.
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
  _onDone = std::move(onDone);
  contracts::CutsceneDataPtr cutscene =
      _questCutscenesController ? _questCutscenesController->GetNextCutsceneToLaunch() : nullptr;
  // Covers a scene without a quest cutscenes controller as well; past this check that controller
  // is known not to be null.
  if (!cutscene) {
    if (_onDone) _onDone();
    return;
  }
  // Kept until the scene goes: once a start has replayed a cutscene, every later quest
  // cutscene's end (a task paid with stars) runs the done action again, which starts the
  // launch queue over for what the task's cutscene may have brought.
  _cutsceneFinish = _questCutscenesController->OnCutSceneFinish.Subscribe([this] {
    if (_onDone) _onDone();
  });
  // Started after subscribing, so a cutscene that finishes within this call still runs the done
  // action.
  _questCutscenesController->LaunchCutscene(std::move(cutscene));
}

// ---- the first visit ----

engine::Result<IntroCutscenesAsset> ReadIntroCutscenesAsset(const std::string& text) {
  static const auto& codec = *new auto(codec::Record<IntroCutscenesAsset>(codec::Rules::Content)
                                           .Field("_introCutscenes", &IntroCutscenesAsset::_introCutscenes,
                                                  codec::ListOf<std::string>(), codec::Presence::Required));
  return codec.ReadText(text);
}

FirstPlayIntroController::FirstPlayIntroController(
    storage::IPlayerProgressStorage& playerProgressStorage, IHardTutorialStateStorage& hardTutorialStateStorage,
    IHardTutorialConfigProvider* hardTutorialConfig, contracts::ICutscenesController* cutscenesController,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* cutsceneGraphs,
    app::IContextSwitcherController& contextSwitcherController, app::ICurtainsController& curtainsController,
    IntroCutscenesAsset introCutscenes)
    : _playerProgressStorage(playerProgressStorage),
      _hardTutorialStateStorage(hardTutorialStateStorage),
      _hardTutorialConfig(hardTutorialConfig),
      _cutscenesController(cutscenesController),
      _cutsceneGraphs(cutsceneGraphs),
      _contextSwitcherController(contextSwitcherController),
      _introCutscenes(std::move(introCutscenes._introCutscenes)) {
  _curtainsFinish = curtainsController.OnAnimationFinish.Subscribe([this] {
    _isCurtainsFinished = true;
    // A level start that came too early is carried out here. The exchange clears the wish first,
    // so later curtain animations do not start the level again.
    if (std::exchange(_isWaitingForCurtains, false)) StartLevel();
  });
  if (_cutscenesController) {
    _cutsceneFinish = _cutscenesController->OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& data) {
      // The null test matters because _runningIntro is null while no opening runs, and a null
      // pointer would then compare equal.
      if (!data || data != _runningIntro) return;
      _runningIntro.reset();
      OnCutSceneFinish.Raise();
    });
  }
}

bool FirstPlayIntroController::IsReady() {
  return _playerProgressStorage.Level() == 1 && !_playerProgressStorage.IsPlayedCore() &&
         !_hardTutorialStateStorage.IsSkipStartCS();
}

void FirstPlayIntroController::Start() {
  OnCutSceneStart.Raise();
  PlayOpening();
}

void FirstPlayIntroController::Dispose() {
  // From here on a graph that is still loading finds its watch dead and returns before touching
  // this object.
  _lifetime.End();
  _curtainsFinish.Reset();
  _cutsceneFinish.Reset();
  OnCutSceneStart.Clear();
  OnCutSceneFinish.Clear();
}

const std::string* FirstPlayIntroController::ChooseOpening() const {
  if (_introCutscenes.empty()) return nullptr;
  const std::string wanted = _hardTutorialConfig ? _hardTutorialConfig->StartCutsceneId() : std::string();
  for (const std::string& reference : _introCutscenes) {
    // Compares only the part after the last slash: a reference Intro/Opening matches the wanted
    // name Opening. With no match the first reference is used.
    const auto slash = reference.find_last_of('/');
    if ((slash == std::string::npos ? reference : reference.substr(slash + 1)) == wanted) return &reference;
  }
  return &_introCutscenes.front();
}

void FirstPlayIntroController::PlayOpening() {
  const std::string* reference = ChooseOpening();
  if (!reference || !_cutscenesController || !_cutsceneGraphs) {
    engine::Log::Error("FirstPlayIntroController: no opening cutscene to play; straight into the first level");
    StartLevel();
    return;
  }
  const std::string name = *reference;
  _cutsceneGraphs->Load(
      name, [this, name, alive = _lifetime.Watch()](const std::shared_ptr<contracts::CutsceneGraph>& graph) {
        if (!alive) return;
        if (!graph || !graph->Data) {
          engine::Log::Error("FirstPlayIntroController: the opening cutscene '" + name +
                             "' did not load; straight into the first level");
          StartLevel();
          return;
        }
        // Stored before the start, so the finish handler recognises the opening even if it ends
        // within StartCutscene.
        _runningIntro = graph->Data;
        _cutscenesController->StartCutscene(_runningIntro, true);
      });
}

void FirstPlayIntroController::StartLevel() {
  // A switch asked for while the curtains still open on this scene would be dropped,
  // leaving a new player at home with nothing to start: it waits for them.
  if (!_isCurtainsFinished) {
    _isWaitingForCurtains = true;
    return;
  }
  // With this mark set IsReady is false, so the opening is not chosen again.
  _playerProgressStorage.SetIsPlayedCore(true);
  _contextSwitcherController.Activate(app::ESceneType::CoreStory);
}

// ---- the day start and every other start ----

bool DayStartIntroController::IsReady() {
  return _missedDayRewardController && _missedDayRewardController->IsAvailable();
}

void DayStartIntroController::Start() {
  if (!_missedDayRewardController) return;
  // Each stage starts from the done callback of the one before it: reward, pending cutscene,
  // launch queue.
  _missedDayRewardController->Start(
      [this] { _notEndedCutsceneShower.Show([this] { _eventsLaunchController.StartLaunch(); }); });
}

void NoIntroController::Start() {
  _notEndedCutsceneShower.Show([this] { _eventsLaunchController.StartLaunch(); });
}

}  // namespace meta
