#pragma once
// The room's story cutscenes: the designer's list of each room's four cutscenes, and
// the controller that plays one of them through the scene's cutscene player and
// reports a single end, at once when there is nothing to play. Bound in the home scene
// and in the room scene.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "events/room/model/event_room_controllers.h"

namespace events {

// One room's entry; each field is a cutscene graph reference, empty for none.
struct EventRoomStartCutSceneData {
  std::string _roomId;
  std::string _startCutsceneMeta;
  std::string _startCutsceneEventRoom;
  std::string _preFinishCutsceneEventRoom;
  std::string _finishCutsceneEventRoom;
  // Rooms that play the same cutscenes under ids of their own.
  std::vector<std::string> _reusedBy;

  const std::string& RoomId() const { return _roomId; }
  const std::string& StartCutsceneMeta() const { return _startCutsceneMeta; }
  const std::string& StartCutsceneEventRoom() const { return _startCutsceneEventRoom; }
  const std::string& PreFinishCutsceneEventRoom() const { return _preFinishCutsceneEventRoom; }
  const std::string& FinishCutsceneEventRoom() const { return _finishCutsceneEventRoom; }
};

// Designer data: {"_eventRoomStartCutScenes": [{"_roomId": ..., "_startCutsceneMeta": ...}]}.
struct EventRoomStartCutScenesAsset {
  std::vector<EventRoomStartCutSceneData> _eventRoomStartCutScenes;
};

// An entry without a room id fails the read, naming the entry.
engine::Result<EventRoomStartCutScenesAsset> ReadEventRoomStartCutScenes(const std::string& text);

// Graphs are loaded by reference on first ask and kept; a reference that does not load
// answers none (the loader logs it).
class EventRoomStartCutScenes : public IEventRoomStartCutScenes {
 public:
  using GraphLoader = contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>;
  EventRoomStartCutScenes(EventRoomStartCutScenesAsset asset, GraphLoader* loader)
      : _asset(std::move(asset)), _loader(loader) {}

  std::shared_ptr<const contracts::CutsceneGraph> GetStartCutsceneMeta(const std::string& roomId) const override;
  std::shared_ptr<const contracts::CutsceneGraph> GetStartCutsceneEventRoom(const std::string& roomId) const override;
  std::shared_ptr<const contracts::CutsceneGraph> GetPreFinishCutsceneEventRoom(
      const std::string& roomId) const override;
  std::shared_ptr<const contracts::CutsceneGraph> GetFinishCutsceneEventRoom(const std::string& roomId) const override;

 private:
  std::shared_ptr<const contracts::CutsceneGraph> Graph(const std::string& roomId,
                                                        const std::string& (EventRoomStartCutSceneData::*field)()
                                                            const) const;

  EventRoomStartCutScenesAsset _asset;
  GraphLoader* _loader;
  mutable std::map<std::string, std::shared_ptr<const contracts::CutsceneGraph>> _loaded;
};

class EventRoomCutSceneController : public IEventRoomCutSceneController, public engine::IDisposable {
 public:
  EventRoomCutSceneController(contracts::ICutscenesController& cutscenes, IEventRoomStartCutScenes& startCutScenes)
      : _cutscenes(cutscenes), _startCutScenes(startCutScenes) {}

  bool TryPlayBeginMetaCutscene(const std::string& roomId) override;
  bool TryPlayBeginEventRoomCutscene(const std::string& roomId) override;
  bool TryPlayCutScene(contracts::CutsceneDataPtr cutsceneData) override;
  void Dispose() override;

 private:
  bool TryPlayBegin(const std::shared_ptr<const contracts::CutsceneGraph>& graph);
  void PlayCutscene(contracts::CutsceneDataPtr cutsceneData);
  void OnCutsceneStart(const contracts::CutsceneDataPtr& data);
  void OnCutsceneSkipped(const contracts::CutsceneDataPtr& data, int stepIndex);
  void OnCutsceneEnds(const contracts::CutsceneDataPtr& data);
  void DropListeners();

  contracts::ICutscenesController& _cutscenes;
  IEventRoomStartCutScenes& _startCutScenes;
  contracts::CutsceneDataPtr _currentCutscene;
  engine::Subscription _onStart, _onSkip, _onFinish;
};

}  // namespace events
