// Room content that does not read, met in the room scene: the scene logs the room and
// what of it failed, and leaves for home (no template) or shows the room without quests
// (no settings, no graph); nothing is opened, spent or saved.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_scene_controller.h"
#include "events/room/scene/room_settings.h"
#include "fakes/log_capture.h"
#include "meta/buildings/building_storage_proxy.h"
#include "room_quest_state_double.h"

namespace room_bad_content {

namespace fs = std::filesystem;

// Drops each request without calling back, so no design or effect ever arrives and what is checked
// comes from the room's content alone.
class NoDesigns : public meta::IBuildingFactory {
 public:
  void CreateBuildingVariant(meta::BuildingView&, std::int32_t, std::int32_t, VariantCallback) override {}
  void CreateBuildingEffect(meta::EBuildingId, std::int32_t, std::int32_t, EffectCallback) override {}
  void CreateBuildingPreviewVariant(meta::BuildingView&, std::int32_t, std::int32_t, VariantCallback) override {}
};

// A content folder of rooms each broken in one way, with the rooms' database over it.
struct BadRooms {
  // The process id in the name keeps test processes that run at the same time apart. Removing the
  // folder first clears what an earlier process with the same id may have left.
  BadRooms() : root(fs::temp_directory_path() / ("diner_bad_room_content_" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    // Three templates: one that parses but lacks the EventRoomLocationView component, one that has
    // it, and one whose JSON breaks off inside the components array.
    Write("templates/rooms/not_a_room.json", R"({"name": "NotARoom", "components": []})");
    Write("templates/rooms/room.json", R"({"name": "Room", "components": [{"type": "EventRoomLocationView"}]})");
    Write("templates/rooms/broken.json", R"({"name": "Broken", "components": [)");
    // The settings and their graph both parse; what is wrong is that two nodes carry Id 3, with
    // Numbers 0 and 1. This case therefore expects no error line, yet no quests either.
    Write("rooms/twice.json", R"({"_progressRewards": [{"_progress": 2}], "_questGraphAssets": "rooms/twice_graph"})");
    Write("rooms/twice_graph.json", R"({"nodes": [
      {"id": "a", "type": "QuestNode", "data": {"Id": 3, "Number": 0, "Task": [{"Price": 1, "Description": "T"}]}},
      {"id": "b", "type": "QuestNode", "data": {"Id": 3, "Number": 1, "Task": [{"Price": 1, "Description": "T"}]}}]})");
    // Here the settings are sound and the graph is not: Price holds the text "five" where the
    // other graph has a number, which is why the expected line names Task[0].Price.
    Write("rooms/bad_graph.json", R"({"_progressRewards": [{"_progress": 1}], "_questGraphAssets": "rooms/graph"})");
    Write("rooms/graph.json", R"({"nodes": [{"id": "q", "type": "QuestNode", "data": {"Id": 0, "Number": 0,
      "Task": [{"Price": "five", "Description": "T"}]}}]})");
    // Collects the entries of one JSON array. The comma goes before an entry and is left out while
    // the string is empty, so the first entry has none and no comma trails at the end.
    std::string rooms;
    for (const auto& [id, settings, blueprint] : std::vector<std::array<const char*, 3>>{
             {"NoTemplate", "rooms/twice", "rooms/absent"},
             {"NotARoom", "rooms/twice", "rooms/not_a_room"},
             {"BrokenTemplate", "rooms/twice", "rooms/broken"},
             {"NoSettings", "rooms/absent", "rooms/room"},
             {"TwiceQuest", "rooms/twice", "rooms/room"},
             {"BadGraph", "rooms/bad_graph", "rooms/room"},
         })
      rooms += std::string(rooms.empty() ? "" : ",") + R"({"_roomId": ")" + id + R"(", "_scriptableReference": ")" +
               settings + R"(", "_roomBlueprint": ")" + blueprint + R"(", "_roomBuildings": {}})";
    // EXPECT is used because gtest's ASSERT macros return from the function and do not compile in
    // a constructor. The check after it keeps a failed read from being dereferenced.
    auto read = events::ReadEventRoomSettingsDatabase(R"({"_roomSettingsAssets": [)" + rooms + "]}");
    EXPECT_TRUE(read) << read.Error().Text();
    if (read) database = std::move(*read);
  }
  ~BadRooms() { fs::remove_all(root); }
  void Write(const std::string& name, const std::string& text) {
    // An ofstream does not create missing folders, so the parents come first. The stream is a
    // temporary and closes at the end of its statement, so the file is complete before a reader
    // opens it.
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  }

  fs::path root;
  events::EventRoomSettingsDatabaseAssets database;
};

TEST(EventRoomBadContent, ARoomWhoseTemplateSettingsOrGraphDoNotReadIsLoggedByItsLoaderAloneAndOpensOrSpendsNothing) {
  BadRooms content;
  struct Case {
    const char* room;
    std::vector<std::string> fault;  // what failed where, in one error line of its loader; none: no line
    bool leavesForHome;
  };
  for (const Case& c : std::vector<Case>{
           {"NoTemplate", {"rooms/absent", "not found"}, true},
           {"NotARoom", {"rooms/not_a_room", "EventRoomLocationView"}, true},
           {"BrokenTemplate", {"rooms/broken", "malformed"}, true},
           {"NoSettings", {"rooms/absent.json", "no such file"}, false},
           {"TwiceQuest", {}, false},  // a graph that reads, with one Id twice: no quests
           {"BadGraph", {"rooms/graph.json", "Task[0].Price"}, false},
       }) {
    SCOPED_TRACE(c.room);
    // The world is built anew for each room, so no quest, log line or leave count carries over.
    // The content folder alone is shared.
    app::testing::FiberTestDouble fibers;
    // The two loaders look under different roots: settings under the content folder, templates
    // under its "templates" folder. So "rooms/absent" can stand for a missing settings file in one
    // case and a missing template in another.
    app::AmbitResourceProvider resources(content.root.string(), fibers);
    engine::TemplateLibrary templates((content.root / "templates").string());
    events::BuiltinEventRoomSettingsLoader settingsLoader(resources, nullptr);
    events::BuiltinEventRoomBlueprintLoader blueprintLoader(templates, fibers);
    events::EventRoomSettingsProvider provider(content.database, settingsLoader, blueprintLoader);

    events::EventRoomStorage rooms;
    rooms.SetIsStarted(true);
    rooms.SetEventRoomId(c.room);
    rooms.TryAddRoom(c.room);
    room_testing::QuestStateDouble state;
    state.eventRoom = state.currentRoom = c.room;
    auto& saved = rooms;
    meta::ProxyBuildingStateStorage proxy(saved);
    NoDesigns designs;
    engine::FrameClock clock;
    engine::Scene scene(clock);
    engine::GameObject& root = scene.CreateObject("SceneView");
    int leaves = 0;
    events::EventRoomSceneController controller(root.AddComponent<events::EventRoomSceneView>(), provider, designs,
                                                rooms, proxy, [&leaves] { ++leaves; });
    events::EventRoomQuestDatabase database;
    events::EventRoomQuestBuilder builder(provider, state, database);
    events::EventRoomQuestController quests(builder, database, state);

    // Created just before Initialize, so the lines it holds come from the scene and the quests
    // starting up.
    fakes::ErrorLog errors;
    controller.Initialize();
    quests.Initialize();
    // Both loaders work over these fibers, which move on when the test runs them. The checks have
    // to wait until after these frames.
    fibers.Frame(3);

    // An exact count, so leaving twice for one failure is caught as well.
    EXPECT_EQ(leaves, c.leavesForHome ? 1 : 0);
    // True when a single line holds all the parts; parts spread over two lines do not match. An
    // empty list would match whatever line comes first, so rooms without an expected fault are
    // checked for an empty log instead.
    const auto logged = [&errors](const std::vector<std::string>& parts) {
      for (const std::string& line : errors.lines) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
      }
      return false;
    };
    if (c.fault.empty())
      EXPECT_TRUE(errors.lines.empty()) << errors.All();
    else
      EXPECT_TRUE(logged(c.fault)) << errors.All();
    // The scene and the quests add no line of their own.
    EXPECT_FALSE(logged({std::string("'") + c.room + "'"})) << errors.All();
    // Checked for the rooms that stay on screen: there the missing quests must show as nothing
    // opened, nothing in the quest database and no save.
    if (!c.leavesForHome) {
      EXPECT_TRUE(state.open.empty());
      EXPECT_TRUE(database.Quests().empty());
      EXPECT_EQ(state.saves, 0);
    }
    // Both are disposed while the provider, the storages and the scene they were given still
    // exist.
    controller.Dispose();
    builder.Dispose();
  }
}

}  // namespace room_bad_content
