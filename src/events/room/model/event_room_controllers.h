#pragma once
// The rules of the room event that more than one scene uses: its start, clock and end
// in a scene (IMetaStoryEventRoomController), writing a new event into the save
// (IEventRoomStartController), its story cutscenes (IEventRoomCutSceneController), the
// completion of the running room (IEventRoomCompleteController, one per scene) and the
// exchange of leftover tokens. The home scene binds the implementations of
// events/room/home; the room scene binds the start, the rules and the cutscenes too,
// and its own completion.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "contracts/cutscenes/cutscenes.h"
#include "economy/rewards/rewards.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "events/room/model/event_room_storage.h"

namespace events {

// The time left of the running event, as the panels of a scene read it.
class IEventRoomMetaController {
 public:
  virtual ~IEventRoomMetaController() = default;
  // Seconds from now to the saved finish time, never below 0.
  virtual float GetRemainingTime() = 0;
};

class IMetaStoryEventRoomController : public IEventRoomMetaController {
 public:
  // The start window is due: at least MetaWindowExpireH hours remain, it was not shown
  // within CooldownShowWindowH hours, and no event was ever started or time remains.
  virtual bool CheckShowStartWindow() = 0;
  // Stores now as the window's last showing and opens window EventRoomStart.
  virtual void ShowStartEventWindow() = 0;
  // The saved finish time lies after now.
  virtual bool IsEventHaveTime() = 0;
  // Starts a new event in the room when no saved event still has time and at least
  // EventMinTimeH hours remain until its finish; true when it started one.
  virtual bool TryStartNewEvent(const std::string& roomId, bool forceTimeSpan, bool customFirstStart) = 0;
  // Clears the running event; the rooms, the times, the counters and the tokens stay.
  virtual void FinishEvent() = 0;
  // Starts the scene's clock towards the saved finish time while an event runs.
  virtual void TryStartEventTimer() = 0;
};

class IEventRoomStartController {
 public:
  virtual ~IEventRoomStartController() = default;
  // At the end of every StartNewEvent.
  engine::Event<> OnStartEventRoom;
  // A room the save does not hold yet becomes the running event, with the start
  // balance of tokens and the room's default items, in one save transaction; in every
  // case the start and finish times are written. forceTimeSpan / customFirstStart: the
  // event lasts EventTimeH hours from now even when events end at the configured date.
  virtual void StartNewEvent(const std::string& roomId, bool forceTimeSpan, bool customFirstStart) = 0;
};

// Designer data: the four story cutscenes of each room. The first entry of a room id
// (exact text) wins; none when no entry matches or its cutscene is empty or missing.
class IEventRoomStartCutScenes {
 public:
  virtual ~IEventRoomStartCutScenes() = default;
  // In the home scene, when the event has started.
  virtual std::shared_ptr<const contracts::CutsceneGraph> GetStartCutsceneMeta(const std::string& roomId) const = 0;
  // On the first visit of the room scene.
  virtual std::shared_ptr<const contracts::CutsceneGraph> GetStartCutsceneEventRoom(
      const std::string& roomId) const = 0;
  // In the home scene when time is over and the tokens still pay a task.
  virtual std::shared_ptr<const contracts::CutsceneGraph> GetPreFinishCutsceneEventRoom(
      const std::string& roomId) const = 0;
  // In the home scene at the end, before the token exchange.
  virtual std::shared_ptr<const contracts::CutsceneGraph> GetFinishCutsceneEventRoom(
      const std::string& roomId) const = 0;
};

// Plays the room's cutscenes through the scene's cutscene player and reports one end
// event, at once when there is nothing to play. Callers subscribe to OnCutsceneEnd
// before they call and unsubscribe in their handler.
class IEventRoomCutSceneController {
 public:
  virtual ~IEventRoomCutSceneController() = default;
  // The cutscene this controller started has begun.
  engine::Event<> OnCutsceneBegan;
  // The awaited cutscene ended or was skipped (at the skip), or there was none.
  engine::Event<> OnCutsceneEnd;
  // False and no event while a cutscene of this controller still runs (the caller is
  // served when that one ends); false with OnCutsceneEnd at once when the room has no
  // such cutscene; true when it started one.
  virtual bool TryPlayBeginMetaCutscene(const std::string& roomId) = 0;
  virtual bool TryPlayBeginEventRoomCutscene(const std::string& roomId) = 0;
  // No busy check: replaces the awaited cutscene. No data: OnCutsceneEnd at once.
  virtual bool TryPlayCutScene(contracts::CutsceneDataPtr cutsceneData) = 0;
};

// The member name is the "Action" of the completion's analytics.
enum class EEventRoomCompleteState : std::int32_t {
  End = 0,
  TimeOut = 1,
};

// Completion of the running room; each scene binds its own.
class IEventRoomCompleteController {
 public:
  virtual ~IEventRoomCompleteController() = default;
  engine::Event<EEventRoomCompleteState> OnCompleteEvent;
  // The debug console's force-end: the room saved as ended or disabled by its quests,
  // the event finished, no cutscene and no exchange.
  virtual void DebugCompleteEvent() = 0;
};

// The home scene's end sequence, run by the event's launcher at each home-scene start.
class IStoryEventRoomCompleteController : public IEventRoomCompleteController {
 public:
  // True when the end sequence has begun (the launch queue must leave the scene to it).
  virtual bool CheckCompleteEvent() = 0;
};

class IStoryEventRoomQuestController {
 public:
  virtual ~IStoryEventRoomQuestController() = default;
  // The price of the cheapest first task among the open quests of the running room,
  // -1 when no open quest is in the room's graph; answered once the room's settings
  // have loaded (possibly in a later frame).
  virtual void GetMinTaskPrice(std::function<void(std::int32_t)> callback) = 0;
};

// The exchange of leftover tokens at the end of an event.
class IEventRoomTokenConverter {
 public:
  virtual ~IEventRoomTokenConverter() = default;
  engine::Event<const economy::RewardInfoPtr&> OnStartRewarding;
  // No token: closes every front window. Below every tier: nothing, the tokens stay.
  // Otherwise takes the tokens for the reached tier's reward at once (in the caller's
  // change) and opens the exchange window with it.
  virtual void TryConvertTokens() = 0;
};

class IEventRoomConvertTokensWindow {
 public:
  virtual ~IEventRoomConvertTokensWindow() = default;
  // Once the tokens are taken for the reward.
  engine::Event<const economy::RewardInfoPtr&> OnStartRewarding;
  // After every item of the reward has been granted.
  engine::Event<const economy::RewardInfoPtr&> OnObtainReward;
  virtual void SetData(economy::RewardInfoPtr reward) = 0;
  // The whole token balance spent and the reward kept until it is granted, as one
  // change; a second call for the same reward does nothing.
  virtual void TakeTokens(const economy::RewardInfoPtr& reward) = 0;
};

// The tutorials of the event in the home scene (the launcher asks for the icon's).
class IEventRoomTutorialController {
 public:
  virtual ~IEventRoomTutorialController() = default;
  // Enabled by configuration and not yet done in this event.
  virtual bool IsTutorialAvailable(EEventRoomTutorialType tutorialType) = 0;
  virtual void TryRunTutorial(EEventRoomTutorialType tutorialType) = 0;
};

// The event's icon panel of the home scene, with its countdown.
class IEventRoomPanel {
 public:
  virtual ~IEventRoomPanel() = default;
  // World position of the icon (the tap tutorial points at it).
  virtual engine::Vec3 Position() const = 0;
  virtual bool IsShow() const = 0;
  virtual void UpdateMarker(bool markerActive) = 0;
};

}  // namespace events
