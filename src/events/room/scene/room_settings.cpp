/*
 * Turns the rooms' JSON into records and serves them by room id. The database is read whole and
 * checked once; the provider then indexes it and, on request, fetches one room's settings or
 * builds its template through the two loaders. Settings go from a finished load into a cache and
 * out to the callers queued for that room, while templates are built anew for each request.
 * Completions arrive later, so they carry a shared or weak flag and test it before they touch the
 * object that started them. The provider keeps pointers into the database, which must therefore
 * outlive it and keep its list unchanged.
 */
#include "events/room/scene/room_settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/fibers.h"
#include "app/resource_provider.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/core/reused_assets.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/room/scene/room_location_view.h"

namespace events {

namespace {

// The room's default buildings are written as the home scene's building record is.
codec::Custom<meta::BuildingsStateStorageData> RoomBuildingsKind() {
  // Both directions pass through JSON text, because the record functions of the building state
  // work on strings: reading dumps the value for ReadRecord, writing parses what WriteRecord
  // returns.
  return {
      [](const nlohmann::json& value, meta::BuildingsStateStorageData& out,
         const codec::Context&) -> engine::Result<void> {
        if (!value.is_object()) return codec::Fail("must be a building state object");
        // Reads into a local first, so `out` keeps its former value when the record does not read.
        meta::BuildingsStateStorageData read;
        if (!meta::ReadRecord(value.dump(), read))
          return codec::Fail("does not read as a building state (Buildings, Garbage, BuildingVariants)");
        out = std::move(read);
        return {};
      },
      [](const meta::BuildingsStateStorageData& data) { return codec::ordered_json::parse(meta::WriteRecord(data)); }};
}

// Leaves the reading to the contracts reader and passes its error on unchanged; writing emits just
// the atlas and sprite names.
codec::Custom<contracts::AssetReferenceAtlasedSprite> RoomPreviewSpriteKind() {
  return {[](const nlohmann::json& value, contracts::AssetReferenceAtlasedSprite& out,
             const codec::Context&) -> engine::Result<void> {
            auto read = contracts::ReadAssetReferenceAtlasedSprite(value);
            if (!read) return std::move(read.Error());
            out = std::move(*read);
            return {};
          },
          [](const contracts::AssetReferenceAtlasedSprite& sprite) {
            return codec::ordered_json{{"AtlasName", sprite.AtlasName}, {"SpriteName", sprite.SpriteName}};
          }};
}

// Built on the first call and kept for the whole run: the codecs are allocated and deliberately
// not freed, so no destruction order at exit matters. Within a room's line the id and the two
// references are marked Required. `_designsOf` has no field here, since it is worked out after
// reading and a value in the file would not be the source of it.
const codec::Record<EventRoomSettingsDatabaseAssets>& RoomDatabaseCodec() {
  using codec::Presence;
  using Line = EventRoomSettingAssetData;
  static const auto& line =
      *new auto(codec::Record<Line>(codec::Rules::Content)
                    .Field("_roomId", &Line::_roomId, codec::Text{}, Presence::Required)
                    .Field("_roomName", &Line::_roomName)
                    .Field("_roomDescription", &Line::_roomDescription)
                    .Field("_startWindowTitle", &Line::_startWindowTitle)
                    .Field("_startWindowDesc", &Line::_startWindowDesc)
                    .Field("_previewWindowDesc", &Line::_previewWindowDesc)
                    .Field("_scriptableReference", &Line::_scriptableReference, codec::Text{}, Presence::Required)
                    .Field("_roomBlueprint", &Line::_roomBlueprint, codec::Text{}, Presence::Required)
                    .Field("_roomBuildings", &Line::_roomBuildings, RoomBuildingsKind())
                    .Field("_reusedBy", &Line::_reusedBy, codec::ListOf<std::string>(codec::Text{})));
  static const auto& codec =
      *new auto(codec::Record<EventRoomSettingsDatabaseAssets>(codec::Rules::Content)
                    .Field("_roomSettingsAssets", &EventRoomSettingsDatabaseAssets::_roomSettingsAssets,
                           codec::ListOf<Line>(line), Presence::Required));
  return codec;
}

// `_questGraphAssets` is read as a plain path; the graph behind it is opened later by
// BuiltinEventRoomSettingsLoader::Read, so this step needs no access to other content.
const codec::Record<EventRoomSettingsText>& RoomSettingsTextCodec() {
  using codec::Presence;
  static const auto& codec = *new auto(
      codec::Record<EventRoomSettingsText>(codec::Rules::Content)
          .Field("_progressRewards", &EventRoomSettingsText::_progressRewards,
                 codec::ListOf<meta::ProgressRewardItem>(meta::ProgressRewardItemCodec()), Presence::Required)
          .Field("_questGraphAssets", &EventRoomSettingsText::_questGraphAssets, codec::Text{}, Presence::Required)
          .Field("_roomPreviewSprite", &EventRoomSettingsText::_roomPreviewSprite, RoomPreviewSpriteKind()));
  return codec;
}

}  // namespace

// Works in three steps whose order matters: mark each written room as the source of its own
// designs, add the rooms named in `_reusedBy`, then check the ids of the enlarged list. A repeated
// room is thus checked against the written ones too.
engine::Result<EventRoomSettingsDatabaseAssets> ReadEventRoomSettingsDatabase(const std::string& text) {
  auto read = RoomDatabaseCodec().ReadText(text);
  if (!read) return std::move(read.Error());
  // Must come before the reused rooms are added, so that they take over the source's value. With
  // "Bakery" reused by "Bakery2", both end with `_designsOf` "Bakery", while their `_roomId`
  // differ.
  for (auto& room : read->_roomSettingsAssets) room._designsOf = room._roomId;
  engine::AddReusedAssets(read->_roomSettingsAssets, &EventRoomSettingAssetData::_roomId,
                          &EventRoomSettingAssetData::_reusedBy);
  const auto& lines = read->_roomSettingsAssets;
  // Compares each id with the ones before it, so a clash is reported at the later of the two:
  // equal ids at 0 and 2 name `_roomSettingsAssets[2]._roomId`. The index counts positions in the
  // list after the reused rooms were added.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string field = "_roomSettingsAssets[" + std::to_string(i) + "]._roomId";
    if (lines[i]._roomId.empty()) return engine::LoadError::At(field, "is empty");
    for (std::size_t j = 0; j < i; ++j)
      if (lines[j]._roomId == lines[i]._roomId)
        return engine::LoadError::At(field, "room '" + lines[i]._roomId + "' is listed twice");
  }
  return read;
}

engine::Result<EventRoomSettingsText> ReadEventRoomSettingsText(const std::string& text) {
  auto read = RoomSettingsTextCodec().ReadText(text);
  if (!read) return std::move(read.Error());
  // This keeps the promise that loaded settings have at least one reward box; the codec's Required
  // asks for the field, and this check for something in it.
  if (read->_progressRewards.empty()) return engine::LoadError::At("_progressRewards", "holds no reward box");
  return read;
}

// `cutscenes` may be null; Read then leaves the tasks' cutscenes unloaded and still returns the
// settings.
BuiltinEventRoomSettingsLoader::BuiltinEventRoomSettingsLoader(
    app::IAmbitResourceProvider& resources,
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* cutscenes)
    : _resources(resources), _cutscenes(cutscenes) {}

// The completion copies `reference`, as the caller's string may be gone by then. A missing file
// comes in as null text and goes to Read, which logs it and yields null, so `done` still gets an
// answer.
void BuiltinEventRoomSettingsLoader::Load(const std::string& reference, Done done) {
  _resources.LoadAssetAsync<app::TextAsset>(reference,
                                            [this, alive = std::weak_ptr<bool>(_alive), reference,
                                             done = std::move(done)](std::shared_ptr<const app::TextAsset> text) {
                                              // `this` may dangle once the loader is destroyed, so
                                              // the weak flag is tested before any member is used;
                                              // in that case `done` is not called.
                                              if (alive.expired()) return;
                                              done(Read(reference, text.get()));
                                            });
}

// Follows the chain from the settings text to the graph it names and joins both in one object. Any
// failure on the way ends in null, so callers never see settings with half their data.
std::shared_ptr<IEventRoomSettings> BuiltinEventRoomSettingsLoader::Read(const std::string& reference,
                                                                         const app::TextAsset* text) {
  // Names two things in the log: the file that failed, which may be the graph's, and the settings
  // reference that led to it.
  const auto fail = [&reference](const std::string& file, const std::string& reason) {
    engine::Log::Error("EventRoomSettingsLoader: " + file + ": " + reason + "; the room of '" + reference +
                       "' has no settings");
    return std::shared_ptr<IEventRoomSettings>();
  };
  if (!text) return fail(reference + ".json", "no such file in the content");
  auto read = ReadEventRoomSettingsText(text->text);
  if (!read) return fail(reference + ".json", read.Error().Text());
  // A reference into `read`, valid to the end of the function because the later moves take only
  // the rewards and the sprite out of it.
  const std::string& graphReference = read->_questGraphAssets;
  // Loaded synchronously, inside the completion of the settings file, so the caller gets one
  // answer with the graph already in place.
  const auto graphText = _resources.LoadAsset<app::TextAsset>(graphReference);
  if (!graphText) return fail(graphReference + ".json", "no such file in the content");
  // The graph is named by the last part of its path: "events/room/bakery/quests" has its last
  // slash at index 18, so substr(19) gives "quests". A reference without a slash is used whole.
  const auto slash = graphReference.find_last_of('/');
  auto graph = meta::ReadQuestGraph(graphText->text,
                                    slash == std::string::npos ? graphReference : graphReference.substr(slash + 1));
  if (!graph) return fail(graphReference + ".json", graph.Error().Text());
  auto settings = std::make_shared<EventRoomSettingsAssets>(std::move(read->_progressRewards), std::move(*graph),
                                                            std::move(read->_roomPreviewSprite));
  // Needs the finished settings object, which owns the graph that is passed. Its outcome is not
  // checked here, so the settings are returned whether or not cutscenes load.
  if (_cutscenes) meta::LoadTaskCutscenes(settings->Graph(), settings, *_cutscenes);
  return settings;
}

BuiltinEventRoomBlueprintLoader::BuiltinEventRoomBlueprintLoader(engine::TemplateLibrary& templates,
                                                                 app::IFiberManager& fibers)
    : _templates(templates), _fibers(fibers) {
  // The library may already know the room's component types from another registration, so they are
  // added only when the location view is unknown. Build relies on that type to find the room's
  // root view.
  if (!_templates.HasComponentType("EventRoomLocationView")) RegisterEventRoomLocationComponents(_templates);
}

// Holds the parent weakly, since it may be destroyed before the next frame. When the loader or the
// parent is gone by then, nothing is built and `done` is not called.
void BuiltinEventRoomBlueprintLoader::Load(const std::string& reference, engine::GameObject& parent, Done done) {
  _fibers.StartOnNextFrame(
      [this, alive = std::weak_ptr<bool>(_alive), reference, weakParent = parent.Weak(), done = std::move(done)] {
        if (alive.expired()) return;
        engine::GameObject* target = weakParent.Get();
        if (!target) return;
        done(Build(reference, *target));
      });
}

// Gives back the view on success and null otherwise. Only engine::TemplateError is turned into a
// logged null; other exceptions pass through to the caller.
EventRoomLocationView* BuiltinEventRoomBlueprintLoader::Build(const std::string& reference,
                                                              engine::GameObject& parent) {
  try {
    engine::GameObject& root = _templates.Instantiate(reference, parent);
    if (auto* view = root.GetComponent<EventRoomLocationView>()) return view;
    engine::Log::Error("EventRoomBlueprintLoader: " + reference + ": the root has no EventRoomLocationView");
    // The template did build, so its objects are removed again; otherwise they would stay under
    // the parent with nobody holding them.
    root.Destroy();
  } catch (const engine::TemplateError& error) {
    engine::Log::Error("EventRoomBlueprintLoader: " + reference + ": " + error.what());
  }
  return nullptr;
}

// A null graph is replaced by an empty one, which lets QuestGraph() and Graph() dereference the
// pointer without a check.
EventRoomSettingsAssets::EventRoomSettingsAssets(std::vector<meta::ProgressRewardItem> progressRewards,
                                                 std::shared_ptr<meta::QuestGraphAssets> questGraph,
                                                 contracts::AssetReferenceAtlasedSprite roomPreviewSprite)
    : _progressRewards(std::move(progressRewards)),
      _questGraphAssets(questGraph ? std::move(questGraph)
                                   : std::make_shared<meta::QuestGraphAssets>("", std::vector<meta::QuestNode>{})),
      _roomPreviewSprite(std::move(roomPreviewSprite)) {}

// Takes the highest threshold, whatever the order of the boxes: 3, 7 and 12 give 12. Without boxes
// the result is 0.
std::int32_t EventRoomSettingsAssets::GetCountQuests() const {
  std::int32_t count = 0;
  for (const auto& item : _progressRewards) count = std::max(count, item.Progress());
  return count;
}

// Uses the first box in list order, not the lowest threshold: 3, 7 and 12 give 3. The empty check
// is needed because front() on an empty vector is undefined.
std::int32_t EventRoomSettingsAssets::GetCompletedQuestsForSaveRoom() const {
  return _progressRewards.empty() ? 0 : _progressRewards.front().Progress();
}

// Builds the lookup maps once, so rooms added to the database later would not be found in them.
// emplace keeps the first entry if an id came twice.
EventRoomSettingsProvider::EventRoomSettingsProvider(const EventRoomSettingsDatabaseAssets& eventRoomSettingsDatabase,
                                                     IEventRoomSettingsLoader& settingsLoader,
                                                     IEventRoomBlueprintLoader& blueprintLoader)
    : _eventRoomSettingsDatabase(eventRoomSettingsDatabase),
      _settingsLoader(settingsLoader),
      _blueprintLoader(blueprintLoader) {
  for (const EventRoomSettingAssetData& room : _eventRoomSettingsDatabase.RoomSettingsAssets()) {
    _roomsReferences.emplace(room.RoomId(), room.ScriptableReference());
    _roomBlueprintsReferences.emplace(room.RoomId(), room.RoomBlueprintReference());
    // Stores the address of the database's own record, not a copy; growing or reordering the room
    // list would leave it dangling.
    _roomItems.emplace(room.RoomId(), &room.RoomItems());
  }
}

// Pending completions own a share of this flag, so they can still read it after the provider is
// gone.
EventRoomSettingsProvider::~EventRoomSettingsProvider() { *_isDisposed = true; }

// Has four outcomes: a loaded room is answered at once, a room being loaded gets the callback
// added to its queue, a listed room starts a load, and an unlisted one returns without calling
// back. Callers must not wait on an unlisted id.
void EventRoomSettingsProvider::GetRoomSettings(const std::string& roomId, SettingsCallback eventRoomCallback) {
  if (const auto loaded = _loadedRooms.find(roomId); loaded != _loadedRooms.end()) {
    if (eventRoomCallback) eventRoomCallback(loaded->second);
    return;
  }
  if (const auto queue = _roomsLoadingCache.find(roomId); queue != _roomsLoadingCache.end()) {
    queue->second.push_back(std::move(eventRoomCallback));
    return;
  }
  const auto reference = _roomsReferences.find(roomId);
  if (reference == _roomsReferences.end()) return;
  // The queue entry doubles as the mark that a load is running, so it is made before Load starts.
  // Two requests in a row therefore lead to one load and two callbacks.
  _roomsLoadingCache[roomId].push_back(std::move(eventRoomCallback));
  _settingsLoader.Load(reference->second,
                       [this, disposed = _isDisposed, roomId](std::shared_ptr<IEventRoomSettings> settings) {
                         if (*disposed) return;
                         // Stored before the queue is answered, so a callback that asks for the
                         // same room is served from the cache. A failed load stores nothing, which
                         // leaves the room open to another try.
                         if (settings) _loadedRooms[roomId] = settings;
                         AnswerQueue(roomId, settings);
                       });
}

// Hands one result, possibly null, to every waiting callback in the order they were queued,
// stopping if the provider is disposed on the way.
void EventRoomSettingsProvider::AnswerQueue(const std::string& roomId,
                                            const std::shared_ptr<IEventRoomSettings>& settings) {
  const auto queue = _roomsLoadingCache.find(roomId);
  if (queue == _roomsLoadingCache.end()) return;
  // Taken out first: a callback may ask for the room again.
  std::vector<SettingsCallback> callbacks = std::move(queue->second);
  // With the entry gone, a request made inside a callback after a failed load starts a new load
  // instead of joining a queue that is already being answered.
  _roomsLoadingCache.erase(queue);
  // A local share of the flag: a callback may destroy the provider, and reading the member after
  // that would touch freed memory.
  const std::shared_ptr<bool> disposed = _isDisposed;
  for (const SettingsCallback& callback : callbacks) {
    if (*disposed) return;
    if (callback) callback(settings);
  }
}

void EventRoomSettingsProvider::GetRoomBlueprint(const std::string& roomId, engine::GameObject& parent,
                                                 BlueprintCallback eventRoomCallback) {
  const auto reference = _roomBlueprintsReferences.find(roomId);
  if (reference == _roomBlueprintsReferences.end()) {
    // Answered, so that the scene does not wait for a room the content lacks.
    engine::Log::Error("EventRoomSettingsProvider: room '" + roomId + "' is not in the rooms' settings; no template");
    if (eventRoomCallback) eventRoomCallback(nullptr);
    return;
  }
  // The completion captures the flag and the callback but not `this`, so it needs nothing from the
  // provider. After disposal the built view is dropped without a call.
  _blueprintLoader.Load(reference->second, parent,
                        [disposed = _isDisposed, callback = std::move(eventRoomCallback)](EventRoomLocationView* view) {
                          if (*disposed) return;
                          if (callback) callback(view);
                        });
}

// Walks the list and returns a pointer into the database, null for an unlisted id. The text
// getters below build on it and turn that null into an empty string.
const EventRoomSettingAssetData* EventRoomSettingsProvider::FindRoom(const std::string& roomId) const {
  for (const EventRoomSettingAssetData& room : _eventRoomSettingsDatabase.RoomSettingsAssets())
    if (room.RoomId() == roomId) return &room;
  return nullptr;
}

std::string EventRoomSettingsProvider::GetRoomName(const std::string& roomId) const {
  const auto* room = FindRoom(roomId);
  return room ? room->RoomName() : std::string();
}

std::string EventRoomSettingsProvider::GetRoomDescription(const std::string& roomId) const {
  const auto* room = FindRoom(roomId);
  return room ? room->RoomDescription() : std::string();
}

std::string EventRoomSettingsProvider::GetStartWindowTitle(const std::string& roomId) const {
  const auto* room = FindRoom(roomId);
  return room ? room->StartWindowTitle() : std::string();
}

std::string EventRoomSettingsProvider::GetStartWindowDesc(const std::string& roomId) const {
  const auto* room = FindRoom(roomId);
  return room ? room->StartWindowDesc() : std::string();
}

std::string EventRoomSettingsProvider::GetPreviewWindowDesc(const std::string& roomId) const {
  const auto* room = FindRoom(roomId);
  return room ? room->PreviewWindowDesc() : std::string();
}

// Null means the room is not listed; a listed room without buildings gives a valid pointer to an
// empty list. The same holds for the variants and the garbage.
const std::vector<meta::BuildingStateData>* EventRoomSettingsProvider::GetRoomBuildings(
    const std::string& roomId) const {
  const auto it = _roomItems.find(roomId);
  return it == _roomItems.end() ? nullptr : &it->second->Buildings;
}

const std::vector<meta::BuildingStateVariantData>* EventRoomSettingsProvider::GetRoomBuildingVariants(
    const std::string& roomId) const {
  const auto it = _roomItems.find(roomId);
  return it == _roomItems.end() ? nullptr : &it->second->BuildingVariants;
}

const std::vector<meta::GarbageStateData>* EventRoomSettingsProvider::GetRoomGarbage(const std::string& roomId) const {
  const auto it = _roomItems.find(roomId);
  return it == _roomItems.end() ? nullptr : &it->second->Garbage;
}

// Includes the rooms added through `_reusedBy`, since the database was enlarged when it was read.
std::vector<std::string> EventRoomSettingsProvider::GetRoomsId() const {
  std::vector<std::string> ids;
  for (const EventRoomSettingAssetData& room : _eventRoomSettingsDatabase.RoomSettingsAssets())
    ids.push_back(room.RoomId());
  return ids;
}

// Sets the same flag as the destructor, so callbacks still queued are not called. Rooms already in
// the cache are still answered.
void EventRoomSettingsProvider::Dispose() { *_isDisposed = true; }

void EventRoomSettingsInstaller(engine::di::Scope& scope, std::string databasePath) {
  BindEventRoomSettingsDatabase(scope, std::move(databasePath));
  BindEventRoomSettingsProvider(scope);
}

// A missing or unreadable file gives an empty database instead of an exception, so the scene can
// still be built; each room id then counts as unlisted.
void BindEventRoomSettingsDatabase(engine::di::Scope& scope, std::string databasePath) {
  scope.Bind<EventRoomSettingsDatabaseAssets>().FromFactory([path = std::move(databasePath)](engine::di::Scope& s) {
    auto database = std::make_unique<EventRoomSettingsDatabaseAssets>();
    const auto asset = s.Resolve<app::IAmbitResourceProvider>().LoadAsset<app::TextAsset>(path);
    if (!asset) {
      engine::Log::Error("EventRoomSettingsInstaller: " + path + ".json: missing; the event has no rooms");
      return database;
    }
    auto read = ReadEventRoomSettingsDatabase(asset->text);
    if (!read) {
      engine::Log::Error("EventRoomSettingsInstaller: " + read.Error().InFile(path + ".json").Text() +
                         "; the event has no rooms");
      return database;
    }
    *database = std::move(*read);
    return database;
  });
}

// The provider has no factory, so the container must supply its constructor arguments: the two
// loaders bound here and the database, which has to be bound separately.
void BindEventRoomSettingsProvider(engine::di::Scope& scope) {
  scope.Bind<BuiltinEventRoomSettingsLoader>().As<IEventRoomSettingsLoader>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<BuiltinEventRoomSettingsLoader>(
        s.Resolve<app::IAmbitResourceProvider>(),
        s.TryResolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>());
  });
  scope.Bind<BuiltinEventRoomBlueprintLoader>().As<IEventRoomBlueprintLoader>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<BuiltinEventRoomBlueprintLoader>(s.Resolve<engine::TemplateLibrary>(),
                                                             s.Resolve<app::IFiberManager>());
  });
  scope.Bind<EventRoomSettingsProvider>().As<IEventRoomSettingsProvider, engine::IDisposable>();
}

}  // namespace events
