#pragma once
// The room event's tutorial in the home scene: once per event run, the event's icon is
// framed with an arrow and an optional text, the camera held still, and a tap on the frame
// takes the player into the room. Which tutorials run, and their texts, is remote
// configuration ("Event2DLocationTutorial").

#include <map>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/input_blockers.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/di/container.h"
#include "events/common/tutorial_steps_record.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"

namespace app {
class IContextSwitcherController;
}
namespace board {
class IHardTutorialText;
}
namespace config {
class IConfigDatabase;
}
namespace contracts {
class ILocalization;
}
namespace meta {
class IHardTutorialUIController;
}

namespace events {

// The record has the battle pass tutorial's shape, and its reader.
using EventRoomHardTutorialStepData = BattlePassTutorialStepData;
using EventRoomHardTutorialConfigData = BattlePassTutorialConfigData;

class IEventRoomHardTutorialConfigProvider {
 public:
  virtual ~IEventRoomHardTutorialConfigProvider() = default;
  // False without an entry.
  virtual bool CheckTutorialEnabled(EEventRoomTutorialType type) const = 0;
  // The helping text's key; empty without an entry.
  virtual std::string GetTutorialLocale(EEventRoomTutorialType type) const = 0;
};

class EventRoomHardTutorialConfigProvider : public IEventRoomHardTutorialConfigProvider,
                                            public app::IDataInitializable {
 public:
  explicit EventRoomHardTutorialConfigProvider(config::IConfigDatabase& configDatabase)
      : _configDatabase(configDatabase) {}
  // A later entry of one kind replaces an earlier; a name that is no kind is passed over.
  void Initialize() override;
  bool CheckTutorialEnabled(EEventRoomTutorialType type) const override;
  std::string GetTutorialLocale(EEventRoomTutorialType type) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::map<EEventRoomTutorialType, EventRoomHardTutorialStepData> _dataStepsDict;
};

class IEventRoomTutorialBehaviour {
 public:
  virtual ~IEventRoomTutorialBehaviour() = default;
  virtual EEventRoomTutorialType BehaviourType() const = 0;
  engine::Event<EEventRoomTutorialType> OnComplete;
  virtual bool CheckAvailable() const = 0;
  virtual void Run() = 0;
};

class EventRoomTutorialController : public IEventRoomTutorialController, public engine::IDisposable {
 public:
  EventRoomTutorialController(IEventRoomHardTutorialConfigProvider& configProvider, IEventRoomStorage& storage,
                              std::vector<IEventRoomTutorialBehaviour*> behaviours);
  bool IsTutorialAvailable(EEventRoomTutorialType type) override;
  void TryRunTutorial(EEventRoomTutorialType type) override;
  void Dispose() override { _completions.Clear(); }

 private:
  IEventRoomHardTutorialConfigProvider& _configProvider;
  IEventRoomStorage& _eventRoomStorage;
  std::map<EEventRoomTutorialType, IEventRoomTutorialBehaviour*> _behavioursDict;
  engine::SubscriptionBag _completions;
};

// Frames the event's icon while it shows; a tap on the frame enters the room.
class EventRoomTapIconTutorialBehavior : public IEventRoomTutorialBehaviour,
                                         public app::ICameraBlocker,
                                         public engine::IDisposable {
 public:
  static constexpr float MaskSize = 200.0f;
  static constexpr float ArrowOffset = 195.0f;
  // Where the helping text's box is fixed on the screen, 0 to 1 from the bottom left.
  static constexpr engine::Vec2 TextAnchor{0.6f, 0.6f};

  EventRoomTapIconTutorialBehavior(IEventRoomHardTutorialConfigProvider& configProvider,
                                   meta::IHardTutorialUIController& tutorialUi,
                                   engine::di::Lazy<board::IHardTutorialText> tutorialText,
                                   IEventRoomPanel& eventRoomPanel, contracts::ILocalization& localization,
                                   app::IFiberManager& fibers, app::IContextSwitcherController& contextSwitcher,
                                   IEventRoomStorage& storage);

  EEventRoomTutorialType BehaviourType() const override;
  bool CheckAvailable() const override { return true; }
  void Run() override;
  bool IsBlockCamera() const override { return _isBlockCamera; }
  void Dispose() override;
  bool IsShowing() const { return _isShowing; }

 private:
  engine::Routine ShowWhenPanelShows();
  void Frame();
  void Unframe();
  void OnOutlineClick();

  IEventRoomHardTutorialConfigProvider& _configProvider;
  meta::IHardTutorialUIController& _tutorialUi;
  engine::di::Lazy<board::IHardTutorialText> _tutorialText;
  IEventRoomPanel& _eventRoomPanel;
  contracts::ILocalization& _localization;
  app::IFiberManager& _fibers;
  app::IContextSwitcherController& _contextSwitcherController;
  IEventRoomStorage& _eventRoomStorage;
  bool _isShowing = false;
  // The frame is up: only then is a tap on the shared outline this tutorial's.
  bool _isFramed = false;
  bool _isBlockCamera = false;
  app::RoutineHandle _routine;
  engine::Subscription _outlineClick;
};

}  // namespace events
