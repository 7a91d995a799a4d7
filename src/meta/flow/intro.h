#pragma once
// The one intro of each home-scene start: the story's opening on the very first visit,
// the missed-day reward after an absence, or nothing special. Every intro but the
// opening one then replays a quest start cutscene left unfinished and starts the launch
// queue; nothing of the queue runs before an intro hands over to it.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/initialization.h"
#include "engine/core/event.h"

namespace app {
class ICurtainsController;
class IContextSwitcherController;
}  // namespace app
namespace storage {
class IPlayerProgressStorage;
}

namespace meta {

class IEventsLaunchController;
class IHardTutorialStateStorage;
class IMissedDayRewardController;
class IQuestBuilder;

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

// The quest cutscenes are not part of the game yet, so no unfinished one is ever
// found: the done action runs at once.
class NotEndedCutsceneShower : public INotEndedCutsceneShower {
 public:
  void Show(std::function<void()> onDone) override;
};

// The first visit of a new player: story level 1, never played, opening not skipped.
// The opening cutscene, which would end by switching straight to the first story
// level, is not part of the game yet; the intro does that switch itself once the
// curtains have opened on the home scene: it marks the level as played and activates
// the story level scene, without the play-level window and without the run record.
// Neither the unfinished-cutscene replay nor the launch queue follows it.
class FirstPlayIntroController : public IIntroController, public engine::IDisposable {
 public:
  FirstPlayIntroController(storage::IPlayerProgressStorage& playerProgressStorage,
                           IHardTutorialStateStorage& hardTutorialStateStorage,
                           app::IContextSwitcherController& contextSwitcherController,
                           app::ICurtainsController& curtainsController);

  EIntroDescendingPriority IntroPriority() const override { return EIntroDescendingPriority::FirstPlay; }
  bool IsReady() override;
  void Start() override;
  void Dispose() override { _curtainsFinish.Reset(); }

 private:
  void StartLevel();

  storage::IPlayerProgressStorage& _playerProgressStorage;
  IHardTutorialStateStorage& _hardTutorialStateStorage;
  app::IContextSwitcherController& _contextSwitcherController;
  bool _isCurtainsFinished = false;
  bool _isWaitingForCurtains = false;
  engine::Subscription _curtainsFinish;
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
