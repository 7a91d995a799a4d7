#pragma once
// The designer data of the event's rooms. One database lists every room by id with its
// texts, its default building state and two references: the room's settings (reward
// boxes, quest graph, preview picture), loaded on demand, and the template of the room
// itself. Each scene that reads rooms binds its own provider; loads and caches live as
// long as that scene.
//
// content/events/room/rooms.json:
//   {"_roomSettingsAssets": [{"_roomId": "Bakery", "_roomName": "EventRoom/Bakery_Name",
//     "_roomDescription": "...", "_startWindowTitle": "...", "_startWindowDesc": "...",
//     "_previewWindowDesc": "...", "_scriptableReference": "events/room/bakery/settings",
//     "_roomBlueprint": "events/room/bakery", "_roomBuildings": {"Buildings": [...],
//     "Garbage": [...], "BuildingVariants": [...]}}]}
// a room's settings (content/events/room/bakery/settings.json):
//   {"_progressRewards": [{"_progress": 3, "_boxDataId": "Bakery_Box1", "_rewards": [...]}],
//    "_questGraphAssets": "events/room/bakery/quests",
//    "_roomPreviewSprite": {"AtlasName": "events_room", "SpriteName": "bakery_preview"}}

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/quest_graph.h"

namespace app {
class IAmbitResourceProvider;
class IFiberManager;
struct TextAsset;
}  // namespace app

namespace contracts {
template <typename T>
class IAssetReferenceLoadController;
struct CutsceneGraph;
}  // namespace contracts

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace events {

// The root component of a room's template (its buildings, clutter, tappable objects and
// quest anchors); defined with the room scene.
class EventRoomLocationView;

// One room's loaded settings.
class IEventRoomSettings {
 public:
  virtual ~IEventRoomSettings() = default;
  // In the order of the boxes on the room's progress bar; never empty.
  virtual const std::vector<meta::ProgressRewardItem>& ProgressRewards() const = 0;
  virtual const contracts::AssetReferenceAtlasedSprite& RoomPreviewSprite() const = 0;
  // Its nodes are the room's quests; task prices are in event tokens.
  virtual const meta::IQuestGraph& QuestGraph() const = 0;
  // The room's quest count: the last box sits at the full count.
  virtual std::int32_t GetCountQuests() const = 0;
  // Passed quests from which a room that runs out of time still counts as ended rather
  // than disabled: the first box's threshold.
  virtual std::int32_t GetCompletedQuestsForSaveRoom() const = 0;
};

class EventRoomSettingsAssets : public IEventRoomSettings {
 public:
  EventRoomSettingsAssets(std::vector<meta::ProgressRewardItem> progressRewards,
                          std::shared_ptr<meta::QuestGraphAssets> questGraph,
                          contracts::AssetReferenceAtlasedSprite roomPreviewSprite);
  const std::vector<meta::ProgressRewardItem>& ProgressRewards() const override { return _progressRewards; }
  const contracts::AssetReferenceAtlasedSprite& RoomPreviewSprite() const override { return _roomPreviewSprite; }
  const meta::IQuestGraph& QuestGraph() const override { return *_questGraphAssets; }
  std::int32_t GetCountQuests() const override;
  std::int32_t GetCompletedQuestsForSaveRoom() const override;
  meta::QuestGraphAssets& Graph() { return *_questGraphAssets; }

 private:
  std::vector<meta::ProgressRewardItem> _progressRewards;
  std::shared_ptr<meta::QuestGraphAssets> _questGraphAssets;
  contracts::AssetReferenceAtlasedSprite _roomPreviewSprite;
};

// One room of the database.
struct EventRoomSettingAssetData {
  std::string _roomId;
  std::string _roomName;
  std::string _roomDescription;
  std::string _startWindowTitle;
  std::string _startWindowDesc;
  std::string _previewWindowDesc;
  std::string _scriptableReference;
  std::string _roomBlueprint;
  // Buildings, Garbage and BuildingVariants are served; EventGarbage is not read.
  meta::BuildingsStateStorageData _roomBuildings;
  // Rooms that repeat this one under ids of their own: each has its own saved record.
  std::vector<std::string> _reusedBy;
  // The room whose designs (content/events/room/buildings/<room>) this one shows: its
  // own id, or the id of the room it repeats.
  std::string _designsOf;

  const std::string& RoomId() const { return _roomId; }
  const std::string& RoomName() const { return _roomName; }
  const std::string& RoomDescription() const { return _roomDescription; }
  const std::string& StartWindowTitle() const { return _startWindowTitle; }
  const std::string& StartWindowDesc() const { return _startWindowDesc; }
  const std::string& PreviewWindowDesc() const { return _previewWindowDesc; }
  const std::string& ScriptableReference() const { return _scriptableReference; }
  const std::string& RoomBlueprintReference() const { return _roomBlueprint; }
  const meta::BuildingsStateStorageData& RoomItems() const { return _roomBuildings; }
};

struct EventRoomSettingsDatabaseAssets {
  std::vector<EventRoomSettingAssetData> _roomSettingsAssets;
  const std::vector<EventRoomSettingAssetData>& RoomSettingsAssets() const { return _roomSettingsAssets; }
  // The designs' room of a listed room; an unlisted id stands for itself.
  const std::string& DesignsOf(const std::string& roomId) const {
    for (const auto& room : _roomSettingsAssets)
      if (room._roomId == roomId) return room._designsOf;
    return roomId;
  }
};

// A room listed twice, an empty id or a line of the wrong shape fails naming the line
// and field.
engine::Result<EventRoomSettingsDatabaseAssets> ReadEventRoomSettingsDatabase(const std::string& text);

// A room's settings text, its graph not yet read (`_questGraphAssets` is its reference).
// No reward boxes, or a box without a threshold, fails naming the field.
struct EventRoomSettingsText {
  std::vector<meta::ProgressRewardItem> _progressRewards;
  std::string _questGraphAssets;
  contracts::AssetReferenceAtlasedSprite _roomPreviewSprite;
};
engine::Result<EventRoomSettingsText> ReadEventRoomSettingsText(const std::string& text);

class IEventRoomSettingsProvider {
 public:
  using SettingsCallback = std::function<void(const std::shared_ptr<IEventRoomSettings>&)>;
  using BlueprintCallback = std::function<void(EventRoomLocationView*)>;
  virtual ~IEventRoomSettingsProvider() = default;
  // Inside the call when the room is loaded already; otherwise once its load ends, with
  // every request made meanwhile, in request order; with none when the load fails (the
  // next request loads again). Never for a room the database does not list.
  virtual void GetRoomSettings(const std::string& roomId, SettingsCallback eventRoomCallback) = 0;
  // Builds the room's template under `parent` (in a later frame) and calls back with its
  // root's location view, or with none when it does not build; a room the database does
  // not list is answered with none at once. Not cached: the room scene asks once per visit.
  virtual void GetRoomBlueprint(const std::string& roomId, engine::GameObject& parent,
                                BlueprintCallback eventRoomCallback) = 0;
  // Localization keys; empty for a room the database does not list.
  virtual std::string GetRoomName(const std::string& roomId) const = 0;
  virtual std::string GetRoomDescription(const std::string& roomId) const = 0;
  virtual std::string GetStartWindowTitle(const std::string& roomId) const = 0;
  virtual std::string GetStartWindowDesc(const std::string& roomId) const = 0;
  virtual std::string GetPreviewWindowDesc(const std::string& roomId) const = 0;
  // The room's default building state, the database's own lists; null for a room the
  // database does not list.
  virtual const std::vector<meta::BuildingStateData>* GetRoomBuildings(const std::string& roomId) const = 0;
  virtual const std::vector<meta::BuildingStateVariantData>* GetRoomBuildingVariants(
      const std::string& roomId) const = 0;
  virtual const std::vector<meta::GarbageStateData>* GetRoomGarbage(const std::string& roomId) const = 0;
  // In database order.
  virtual std::vector<std::string> GetRoomsId() const = 0;
};

// How a room's settings are fetched by reference: `done` is called once, never inside
// the call, with the settings or with none when they do not load.
class IEventRoomSettingsLoader {
 public:
  using Done = std::function<void(std::shared_ptr<IEventRoomSettings>)>;
  virtual ~IEventRoomSettingsLoader() = default;
  virtual void Load(const std::string& reference, Done done) = 0;
};

// How a room's template is built by reference under a parent: `done` is called once,
// never inside the call, with the template root's location view or none.
class IEventRoomBlueprintLoader {
 public:
  using Done = std::function<void(EventRoomLocationView*)>;
  virtual ~IEventRoomBlueprintLoader() = default;
  virtual void Load(const std::string& reference, engine::GameObject& parent, Done done) = 0;
};

// The shipped settings: a reference is the path of the room's settings file under the
// content folder without extension. The file is read in a later frame, its graph with
// it; the tasks' cutscenes follow through the scene's cutscene loader when it has one.
// A file that does not read is logged naming file, field and room.
class BuiltinEventRoomSettingsLoader : public IEventRoomSettingsLoader {
 public:
  BuiltinEventRoomSettingsLoader(app::IAmbitResourceProvider& resources,
                                 contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* cutscenes);
  void Load(const std::string& reference, Done done) override;

 private:
  std::shared_ptr<IEventRoomSettings> Read(const std::string& reference, const app::TextAsset* text);

  app::IAmbitResourceProvider& _resources;
  contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* _cutscenes;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The shipped templates: a reference is a template name; the room is built in the next
// frame, once the scene has finished its own set-up. A template that does not build,
// or whose root is no location, is logged and answered with none.
class BuiltinEventRoomBlueprintLoader : public IEventRoomBlueprintLoader {
 public:
  BuiltinEventRoomBlueprintLoader(engine::TemplateLibrary& templates, app::IFiberManager& fibers);
  void Load(const std::string& reference, engine::GameObject& parent, Done done) override;

 private:
  EventRoomLocationView* Build(const std::string& reference, engine::GameObject& parent);

  engine::TemplateLibrary& _templates;
  app::IFiberManager& _fibers;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class EventRoomSettingsProvider : public IEventRoomSettingsProvider, public engine::IDisposable {
 public:
  EventRoomSettingsProvider(const EventRoomSettingsDatabaseAssets& eventRoomSettingsDatabase,
                            IEventRoomSettingsLoader& settingsLoader, IEventRoomBlueprintLoader& blueprintLoader);
  ~EventRoomSettingsProvider() override;
  void GetRoomSettings(const std::string& roomId, SettingsCallback eventRoomCallback) override;
  void GetRoomBlueprint(const std::string& roomId, engine::GameObject& parent,
                        BlueprintCallback eventRoomCallback) override;
  std::string GetRoomName(const std::string& roomId) const override;
  std::string GetRoomDescription(const std::string& roomId) const override;
  std::string GetStartWindowTitle(const std::string& roomId) const override;
  std::string GetStartWindowDesc(const std::string& roomId) const override;
  std::string GetPreviewWindowDesc(const std::string& roomId) const override;
  const std::vector<meta::BuildingStateData>* GetRoomBuildings(const std::string& roomId) const override;
  const std::vector<meta::BuildingStateVariantData>* GetRoomBuildingVariants(const std::string& roomId) const override;
  const std::vector<meta::GarbageStateData>* GetRoomGarbage(const std::string& roomId) const override;
  std::vector<std::string> GetRoomsId() const override;
  // Later completions are ignored; the cache stays.
  void Dispose() override;

 private:
  const EventRoomSettingAssetData* FindRoom(const std::string& roomId) const;
  void AnswerQueue(const std::string& roomId, const std::shared_ptr<IEventRoomSettings>& settings);

  const EventRoomSettingsDatabaseAssets& _eventRoomSettingsDatabase;
  IEventRoomSettingsLoader& _settingsLoader;
  IEventRoomBlueprintLoader& _blueprintLoader;
  std::map<std::string, std::string> _roomsReferences;
  std::map<std::string, std::string> _roomBlueprintsReferences;
  std::map<std::string, const meta::BuildingsStateStorageData*> _roomItems;
  std::map<std::string, std::shared_ptr<IEventRoomSettings>> _loadedRooms;
  std::map<std::string, std::vector<SettingsCallback>> _roomsLoadingCache;
  // Shared with pending completions, which check it before touching the provider.
  std::shared_ptr<bool> _isDisposed = std::make_shared<bool>(false);
};

// Binds the database (read from `databasePath` under the content; a file that does not
// read is logged naming file and field and leaves no rooms), the shipped loaders and the
// provider, as one single instance per scene scope.
void EventRoomSettingsInstaller(engine::di::Scope& scope, std::string databasePath = "events/room/rooms");
// Its two halves, for a scene whose list puts other bindings between them: the rooms'
// database, then the provider with its loaders.
void BindEventRoomSettingsDatabase(engine::di::Scope& scope, std::string databasePath = "events/room/rooms");
void BindEventRoomSettingsProvider(engine::di::Scope& scope);

}  // namespace events
