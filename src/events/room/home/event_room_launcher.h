#pragma once
// The room event in the home scene's launch queue: each home-scene start decides
// whether an event runs, starts the first configured room whose rules hold, hands an
// event whose time is over to its end sequence, and leads the player through the start
// cutscene, the icon tutorial or the start window. Also the end sequence itself: the
// pre-finish and finish cutscenes, the leftover-token exchange and the room's final
// state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/event_launcher.h"
#include "app/fibers.h"
#include "engine/core/event.h"
#include "events/room/model/event_room_controllers.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IContextSwitcherController;
}
namespace config {
class IConditionsChecker;
}
namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IStorageTransactions;
}

namespace events {

class IEventRoomConfigProvider;
class IEventRoomSettings;
class IEventRoomSettingsProvider;
class IEventRoomTimerController;

// The step EventRoom (31) of the home launch queue.
class EventRoomLauncher : public app::IEventLauncher,
                          public ui::IAfterWindowSwitchListener,
                          public engine::IDisposable {
 public:
  EventRoomLauncher(config::IConditionsChecker& conditions, IEventRoomConfigProvider& config,
                    IMetaStoryEventRoomController& controller, IEventRoomTutorialController& tutorial,
                    IEventRoomStorage& storage, IEventRoomCutSceneController& cutscenes,
                    ui::IUiController& uiController, IStoryEventRoomCompleteController& completeController,
                    app::IFiberManager& fiberManager);

  app::ELauncherType LauncherType() const override { return app::ELauncherType::EventRoom; }
  void Launch() override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  bool CheckAvailability();
  void OnEventRoomCutSceneFinished();
  engine::Routine WaitCutsceneStartTutorial();
  void Done(bool all);

  config::IConditionsChecker& _conditions;
  IEventRoomConfigProvider& _config;
  IMetaStoryEventRoomController& _controller;
  IEventRoomTutorialController& _tutorial;
  IEventRoomStorage& _storage;
  IEventRoomCutSceneController& _cutscenes;
  ui::IUiController& _uiController;
  IStoryEventRoomCompleteController& _completeController;
  app::IFiberManager& _fiberManager;
  engine::Subscription _cutsceneEnd;
  app::RoutineHandle _routine;
  bool _isDone = false;
};

class StoryEventRoomQuestController : public IStoryEventRoomQuestController {
 public:
  StoryEventRoomQuestController(IEventRoomQuestStorage& questStorage, IEventRoomStorage& storage,
                                IEventRoomSettingsProvider& settings)
      : _questStorage(questStorage), _storage(storage), _settings(settings) {}
  // A room the settings do not list, or whose settings do not load, answers the
  // largest price: no task is payable, so no marker and no return to the room.
  void GetMinTaskPrice(std::function<void(std::int32_t)> callback) override;

 private:
  IEventRoomQuestStorage& _questStorage;
  IEventRoomStorage& _storage;
  IEventRoomSettingsProvider& _settings;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class StoryEventRoomCompleteController : public IStoryEventRoomCompleteController, public engine::IDisposable {
 public:
  StoryEventRoomCompleteController(IEventRoomStorage& storage, IEventRoomQuestStorage& questStorage,
                                   IEventRoomItemsStorage& itemsStorage, IEventRoomSettingsProvider& settings,
                                   economy::ICurrencyStorage& currencyStorage, IEventRoomCutSceneController& cutscenes,
                                   IEventRoomStartCutScenes& startCutScenes, IMetaStoryEventRoomController& controller,
                                   app::IContextSwitcherController& contextSwitcher,
                                   IStoryEventRoomQuestController& questController, IEventRoomTimerController& timer,
                                   IEventRoomTokenConverter& tokenConverter,
                                   storage::IStorageTransactions& transactions);

  bool CheckCompleteEvent() override;
  void DebugCompleteEvent() override;
  void Dispose() override;

 private:
  void PlayFinish();
  void PlayPreFinish();
  void OnPreFinishCutsceneEnd();
  void OnFinishCutsceneEnd();
  // Asks the room's settings and saves the room's outcome; a room the settings do not
  // list (or whose settings do not load) ends the event with the room's state as it is.
  void SaveOutcome();
  void EndEvent(const IEventRoomSettings* roomSettings);
  void OnCompleteEventRoom(const IEventRoomSettings& roomSettings);

  IEventRoomStorage& _storage;
  IEventRoomQuestStorage& _questStorage;
  IEventRoomItemsStorage& _itemsStorage;
  IEventRoomSettingsProvider& _settings;
  economy::ICurrencyStorage& _currencyStorage;
  IEventRoomCutSceneController& _cutscenes;
  IEventRoomStartCutScenes& _startCutScenes;
  IMetaStoryEventRoomController& _controller;
  app::IContextSwitcherController& _contextSwitcher;
  IStoryEventRoomQuestController& _questController;
  IEventRoomTimerController& _timer;
  IEventRoomTokenConverter& _tokenConverter;
  storage::IStorageTransactions& _transactions;
  engine::Subscription _timeLeft;
  engine::Subscription _cutsceneEnd;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace events
