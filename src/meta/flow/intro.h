#pragma once
// The one intro of each home-scene start: the story's opening on the very first visit,
// the missed-day reward after an absence, or nothing special. Every intro but the
// opening one then replays a quest start cutscene left unfinished and starts the launch
// queue; nothing of the queue runs before an intro hands over to it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"

namespace app {
class ICurtainsController;
class IContextSwitcherController;
}  // namespace app
namespace storage {
class IPlayerProgressStorage;
}

namespace meta {

class IEventsLaunchController;
class IHardTutorialConfigProvider;
class IHardTutorialStateStorage;
class IMissedDayRewardController;
class IQuestBuilder;
class IQuestCutscenesController;

// A higher value is asked first.
enum class EIntroDescendingPriority : std::int32_t { NoIntro = 0, DayStart = 1, FirstPlay = 2 };

class IIntroController {
 public:
  virtual ~IIntroController() = default;
  virtual EIntroDescendingPriority IntroPriority() const = 0;
  virtual bool IsReady() = 0;
  virtual void Start() = 0;
};

// Starts the first ready intro, highest priority first (equal priorities in binding
// order), once both the scope's initialisation is done and the day's quests are built,
// whichever comes second. A scene without a quest builder has its quests built from
// the start.
class IntroSelector : public engine::IDisposable {
 public:
  IntroSelector(std::vector<IIntroController*> introControllers, app::IInitializeMediator& initializeMediator,
                IQuestBuilder* questBuilder);
  void Dispose() override;

 private:
  void TryStart();

  std::vector<IIntroController*> _introControllers;
  bool _isQuestsBuilt = false;
  bool _isInitialized = false;
  bool _isStarted = false;
  engine::Subscription _onDone;
  engine::Subscription _onQuestsBuild;
};

// Replays the start cutscene of an open quest task that an earlier run left unfinished.
class INotEndedCutsceneShower {
 public:
  virtual ~INotEndedCutsceneShower() = default;
  // Calls onDone when the replay ends, or at once when there is none.
  virtual void Show(std::function<void()> onDone) = 0;
};

// Plays the due start cutscene of an open quest through the quest cutscenes, which mark
// it shown only when it ends, so one broken off by a quit plays again at the next start.
// Once it has replayed one, every quest cutscene that ends in this scene calls the done
// action again. Without quest cutscenes in the scene nothing is due.
class NotEndedCutsceneShower : public INotEndedCutsceneShower, public engine::IDisposable {
 public:
  explicit NotEndedCutsceneShower(IQuestCutscenesController* questCutscenesController)
      : _questCutscenesController(questCutscenesController) {}
  void Show(std::function<void()> onDone) override;
  void Dispose() override { _cutsceneFinish.Reset(); }

 private:
  IQuestCutscenesController* _questCutscenesController;
  std::function<void()> _onDone;
  engine::Subscription _cutsceneFinish;
};

// The designer list of opening cutscenes, by graph reference; the graph's asset name is
// the reference's last part. {"_introCutscenes": ["cutscenes/story/StartCutscene"]}.
struct IntroCutscenesAsset {
  std::vector<std::string> _introCutscenes;
};
engine::Result<IntroCutscenesAsset> ReadIntroCutscenesAsset(const std::string& text);

// The first visit of a new player: story level 1, never played, opening not skipped.
// Once the curtains have opened on the home scene it plays the opening cutscene named by
// the tutorial configuration (the list's first when none is named so), whose StartLevel
// step sends the player into the first story level. An opening that cannot be played (no
// list, no cutscenes in the scene, a graph that does not load) is logged and the intro
// makes that switch itself, so a new player always reaches the first level. Neither the
// unfinished-cutscene replay nor the launch queue follows it.
class FirstPlayIntroController : public IIntroController,
                                 public contracts::ICutsceneAnalyticsEventSender,
                                 public engine::IDisposable {
 public:
  FirstPlayIntroController(storage::IPlayerProgressStorage& playerProgressStorage,
                           IHardTutorialStateStorage& hardTutorialStateStorage,
                           IHardTutorialConfigProvider* hardTutorialConfig,
                           contracts::ICutscenesController* cutscenesController,
                           contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* cutsceneGraphs,
                           app::IContextSwitcherController& contextSwitcherController,
                           app::ICurtainsController& curtainsController, IntroCutscenesAsset introCutscenes);

  EIntroDescendingPriority IntroPriority() const override { return EIntroDescendingPriority::FirstPlay; }
  bool IsReady() override;
  void Start() override;
  void Dispose() override;
  const contracts::CutsceneDataPtr& RunningIntro() const { return _runningIntro; }

 private:
  void PlayOpening();
  // The reference of the configured opening, or null for an empty list.
  const std::string* ChooseOpening() const;
  void StartLevel();

  storage::IPlayerProgressStorage& _playerProgressStorage;
  IHardTutorialStateStorage& _hardTutorialStateStorage;
  IHardTutorialConfigProvider* _hardTutorialConfig;
  contracts::ICutscenesController* _cutscenesController;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* _cutsceneGraphs;
  app::IContextSwitcherController& _contextSwitcherController;
  std::vector<std::string> _introCutscenes;
  contracts::CutsceneDataPtr _runningIntro;
  bool _isCurtainsFinished = false;
  bool _isWaitingForCurtains = false;
  engine::Subscription _curtainsFinish;
  engine::Subscription _cutsceneFinish;
  engine::LifetimeToken _lifetime;
};

// After an absence: the missed-day reward, then the replay, then the launch queue.
// Never ready in a scene without the missed-day reward.
class DayStartIntroController : public IIntroController {
 public:
  DayStartIntroController(IMissedDayRewardController* missedDayRewardController,
                          IEventsLaunchController& eventsLaunchController,
                          INotEndedCutsceneShower& notEndedCutsceneShower)
      : _missedDayRewardController(missedDayRewardController),
        _eventsLaunchController(eventsLaunchController),
        _notEndedCutsceneShower(notEndedCutsceneShower) {}

  EIntroDescendingPriority IntroPriority() const override { return EIntroDescendingPriority::DayStart; }
  bool IsReady() override;
  void Start() override;

 private:
  IMissedDayRewardController* _missedDayRewardController;
  IEventsLaunchController& _eventsLaunchController;
  INotEndedCutsceneShower& _notEndedCutsceneShower;
};

// Every other start: the replay, then the launch queue.
class NoIntroController : public IIntroController {
 public:
  NoIntroController(IEventsLaunchController& eventsLaunchController, INotEndedCutsceneShower& notEndedCutsceneShower)
      : _eventsLaunchController(eventsLaunchController), _notEndedCutsceneShower(notEndedCutsceneShower) {}

  EIntroDescendingPriority IntroPriority() const override { return EIntroDescendingPriority::NoIntro; }
  bool IsReady() override { return true; }
  void Start() override;

 private:
  IEventsLaunchController& _eventsLaunchController;
  INotEndedCutsceneShower& _notEndedCutsceneShower;
};

}  // namespace meta
