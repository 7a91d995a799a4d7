/*
 * Turns the designer's text into a list of rooms with their cutscene references, resolves a room
 * id to a loaded graph, and hands that graph's data to the scene's player. The list keeps what it
 * has loaded by reference; the controller asks it for the begin graphs and follows one current
 * cutscene. It recognises that cutscene by comparing data pointers, so the player's events about
 * other cutscenes are ignored.
 */
#include "events/room/home/event_room_cutscenes.h"

#include "engine/core/record_codec.h"
#include "engine/core/reused_assets.h"

namespace events {

engine::Result<EventRoomStartCutScenesAsset> ReadEventRoomStartCutScenes(const std::string& text) {
  using codec::ListOf;
  using codec::Presence;
  using codec::Record;
  using codec::Text;
  using codec::TextOrNull;
  using Entry = EventRoomStartCutSceneData;
  constexpr auto kContent = codec::Rules::Content;
  // Both codecs are built on the first read and never destroyed, so nothing here depends on the
  // order of static destruction at exit.
  static const auto& entry =
      *new auto(Record<Entry>(kContent)
                    .Field("_roomId", &Entry::_roomId, Text{}, Presence::Required)
                    .Field("_startCutsceneMeta", &Entry::_startCutsceneMeta, TextOrNull{})
                    .Field("_startCutsceneEventRoom", &Entry::_startCutsceneEventRoom, TextOrNull{})
                    .Field("_preFinishCutsceneEventRoom", &Entry::_preFinishCutsceneEventRoom, TextOrNull{})
                    .Field("_finishCutsceneEventRoom", &Entry::_finishCutsceneEventRoom, TextOrNull{})
                    .Field("_reusedBy", &Entry::_reusedBy, ListOf<std::string>(Text{})));
  static const auto& codec = *new auto(Record<EventRoomStartCutScenesAsset>(kContent).Field(
      "_eventRoomStartCutScenes", &EventRoomStartCutScenesAsset::_eventRoomStartCutScenes, ListOf<Entry>(entry)));
  auto read = codec.ReadText(text);
  // Graph compares the room id alone and never looks at _reusedBy, so the ids listed there must be
  // worked into the list here, once the read has succeeded.
  if (read) engine::AddReusedAssets(read->_eventRoomStartCutScenes, &Entry::_roomId, &Entry::_reusedBy);
  return read;
}

// ---- designer list ----

std::shared_ptr<const contracts::CutsceneGraph> EventRoomStartCutScenes::Graph(
    const std::string& roomId, const std::string& (EventRoomStartCutSceneData::*field)() const) const {
  // The first entry with the id decides: if its reference is empty the answer is null, and later
  // entries with the same id are not tried.
  for (const auto& entry : _asset._eventRoomStartCutScenes) {
    if (entry.RoomId() != roomId) continue;
    const std::string& reference = (entry.*field)();
    if (reference.empty() || !_loader) return nullptr;
    auto it = _loaded.find(reference);
    if (it == _loaded.end()) {
      std::shared_ptr<const contracts::CutsceneGraph> graph;
      // The callback fills a local, so this counts on Load answering before it returns.
      _loader->Load(reference, [&graph](const std::shared_ptr<contracts::CutsceneGraph>& loaded) { graph = loaded; });
      // A load that gave nothing is stored too, as null, so the loader is not asked for that
      // reference again. Rooms that name the same reference share one graph.
      it = _loaded.emplace(reference, std::move(graph)).first;
    }
    return it->second && it->second->Data ? it->second : nullptr;
  }
  return nullptr;
}

std::shared_ptr<const contracts::CutsceneGraph> EventRoomStartCutScenes::GetStartCutsceneMeta(
    const std::string& roomId) const {
  return Graph(roomId, &EventRoomStartCutSceneData::StartCutsceneMeta);
}

std::shared_ptr<const contracts::CutsceneGraph> EventRoomStartCutScenes::GetStartCutsceneEventRoom(
    const std::string& roomId) const {
  return Graph(roomId, &EventRoomStartCutSceneData::StartCutsceneEventRoom);
}

std::shared_ptr<const contracts::CutsceneGraph> EventRoomStartCutScenes::GetPreFinishCutsceneEventRoom(
    const std::string& roomId) const {
  return Graph(roomId, &EventRoomStartCutSceneData::PreFinishCutsceneEventRoom);
}

std::shared_ptr<const contracts::CutsceneGraph> EventRoomStartCutScenes::GetFinishCutsceneEventRoom(
    const std::string& roomId) const {
  return Graph(roomId, &EventRoomStartCutSceneData::FinishCutsceneEventRoom);
}

// ---- controller ----

bool EventRoomCutSceneController::TryPlayBeginMetaCutscene(const std::string& roomId) {
  // While a cutscene is current the answer is false with no OnCutsceneEnd; a missing graph also
  // answers false, but raises it first.
  if (_currentCutscene) return false;
  return TryPlayBegin(_startCutScenes.GetStartCutsceneMeta(roomId));
}

bool EventRoomCutSceneController::TryPlayBeginEventRoomCutscene(const std::string& roomId) {
  if (_currentCutscene) return false;
  return TryPlayBegin(_startCutScenes.GetStartCutsceneEventRoom(roomId));
}

bool EventRoomCutSceneController::TryPlayBegin(const std::shared_ptr<const contracts::CutsceneGraph>& graph) {
  if (!graph || !graph->Data) {
    OnCutsceneEnd.Raise();
    return false;
  }
  PlayCutscene(graph->Data);
  return true;
}

bool EventRoomCutSceneController::TryPlayCutScene(contracts::CutsceneDataPtr cutsceneData) {
  if (!cutsceneData) {
    OnCutsceneEnd.Raise();
    return false;
  }
  PlayCutscene(std::move(cutsceneData));
  return true;
}

void EventRoomCutSceneController::PlayCutscene(contracts::CutsceneDataPtr cutsceneData) {
  DropListeners();
  // The listeners and _currentCutscene are in place before StartCutscene, because an OnStart
  // raised from inside that call would otherwise be missed or fail the pointer comparison.
  _onStart = _cutscenes.OnStart.Subscribe([this](const contracts::CutsceneDataPtr& data) { OnCutsceneStart(data); });
  _onSkip = _cutscenes.OnSkip.Subscribe(
      [this](const contracts::CutsceneDataPtr& data, int stepIndex) { OnCutsceneSkipped(data, stepIndex); });
  _onFinish = _cutscenes.OnFinish.Subscribe([this](const contracts::CutsceneDataPtr& data) { OnCutsceneEnds(data); });
  _currentCutscene = cutsceneData;
  _cutscenes.StartCutscene(std::move(cutsceneData), true);
}

void EventRoomCutSceneController::OnCutsceneStart(const contracts::CutsceneDataPtr& data) {
  if (data && data == _currentCutscene) OnCutsceneBegan.Raise();
}

// A skip reports the end at once; the player's later finish of it is ignored.
void EventRoomCutSceneController::OnCutsceneSkipped(const contracts::CutsceneDataPtr& data, int) {
  OnCutsceneEnds(data);
}

void EventRoomCutSceneController::OnCutsceneEnds(const contracts::CutsceneDataPtr& data) {
  if (!data || data != _currentCutscene) return;
  // The state is cleared before the event goes out, so a handler of OnCutsceneEnd can begin the
  // next cutscene at once: _currentCutscene is already null, and the new listeners are not dropped
  // afterwards.
  DropListeners();
  _currentCutscene = nullptr;
  OnCutsceneEnd.Raise();
}

void EventRoomCutSceneController::DropListeners() {
  _onStart.Reset();
  _onSkip.Reset();
  _onFinish.Reset();
}

// Clears the outgoing events as well as the listeners, so subscribers hear nothing more from here.
// The player is not told to stop.
void EventRoomCutSceneController::Dispose() {
  DropListeners();
  OnCutsceneBegan.Clear();
  OnCutsceneEnd.Clear();
}

}  // namespace events
