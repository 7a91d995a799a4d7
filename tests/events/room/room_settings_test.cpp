// The rooms' designer data: the database by room id, the settings each room loads once
// per scene (requests during a load share it; a failed load is answered with none and
// loads again next time), and the texts that do not read.

#include "events/room/scene/room_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace room_settings_test {

using events::EventRoomSettingsAssets;
using events::IEventRoomSettings;

// Holds each load open until the test finishes it, so the test decides when, in what order and
// with what result a load ends.
class PendingSettingsLoader : public events::IEventRoomSettingsLoader {
 public:
  void Load(const std::string& reference, Done done) override {
    references.push_back(reference);
    pending.push_back(std::move(done));
  }
  // The index counts Load calls from 0. Finished entries stay in the list, so later indexes do not
  // shift, and an index without a load throws instead of passing unseen.
  void Finish(std::size_t index, std::shared_ptr<IEventRoomSettings> settings) {
    pending.at(index)(std::move(settings));
  }

  std::vector<std::string> references;
  std::vector<Done> pending;
};

// Leaves blueprint requests unanswered; the tests using it ask only for settings, texts and lists.
class NoBlueprints : public events::IEventRoomBlueprintLoader {
 public:
  void Load(const std::string&, engine::GameObject&, Done) override {}
};

// Builds settings with one box per threshold, in the order given. The quest graph is null, so the
// result is good for counting quests and not for walking them.
std::shared_ptr<EventRoomSettingsAssets> SettingsWithThresholds(std::vector<int> thresholds) {
  std::vector<meta::ProgressRewardItem> boxes;
  for (const int threshold : thresholds) boxes.push_back(meta::ProgressRewardItem{threshold, "Box", {}, {}});
  return std::make_shared<EventRoomSettingsAssets>(std::move(boxes), nullptr, contracts::AssetReferenceAtlasedSprite{});
}

// The rooms are listed as Bakery, then Attic, which is not alphabetical, so a provider that sorted
// them would fail the order check.
events::EventRoomSettingsDatabaseAssets TwoRooms() {
  events::EventRoomSettingsDatabaseAssets database;
  events::EventRoomSettingAssetData bakery;
  bakery._roomId = "Bakery";
  bakery._roomName = "EventRoom/Bakery_Name";
  bakery._scriptableReference = "rooms/bakery";
  bakery._roomBlueprint = "rooms/bakery_room";
  bakery._roomBuildings.Buildings.push_back(meta::BuildingStateData{});
  // Starts as a copy, so Attic keeps Bakery's blueprint reference and single building; only its
  // id, name and settings reference differ.
  events::EventRoomSettingAssetData attic = bakery;
  attic._roomId = "Attic";
  attic._roomName = "EventRoom/Attic_Name";
  attic._scriptableReference = "rooms/attic";
  database._roomSettingsAssets = {bakery, attic};
  return database;
}

TEST(EventRoomSettingsProvider, RequestsDuringALoadShareItAndLaterOnesAreAnsweredInsideTheCall) {
  const auto database = TwoRooms();
  PendingSettingsLoader loader;
  NoBlueprints blueprints;
  events::EventRoomSettingsProvider provider(database, loader, blueprints);

  std::vector<std::string> answers;
  // Makes a callback that writes its label and its result, such as "first:10" for settings with
  // ten quests or "first:none" for a failed load. One list then shows who was answered, with what
  // and in which order.
  const auto record = [&answers](const char* who) {
    return [&answers, who](const std::shared_ptr<IEventRoomSettings>& settings) {
      answers.push_back(std::string(who) + (settings ? ":" + std::to_string(settings->GetCountQuests()) : ":none"));
    };
  };
  provider.GetRoomSettings("Bakery", record("first"));
  provider.GetRoomSettings("Bakery", record("second"));
  // Two requests and one load: the second joined the load already under way, and neither is
  // answered yet.
  ASSERT_EQ(loader.references, std::vector<std::string>{"rooms/bakery"});
  EXPECT_TRUE(answers.empty());

  loader.Finish(0, SettingsWithThresholds({3, 6, 10}));
  // Both waiters are answered by the single Finish, in the order they asked. The 10 is the largest
  // of the three thresholds.
  EXPECT_EQ(answers, (std::vector<std::string>{"first:10", "second:10"}));

  provider.GetRoomSettings("Bakery", record("cached"));
  // Answered before GetRoomSettings returned, with no further Finish, so the settings were kept
  // from the first load.
  EXPECT_EQ(answers.back(), "cached:10");
  EXPECT_EQ(loader.references.size(), 1u);

  // A room the database does not list is never answered and loads nothing.
  provider.GetRoomSettings("Cellar", record("unknown"));
  // Still the three answers from before: first, second and cached.
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_EQ(loader.references.size(), 1u);
}

TEST(EventRoomSettingsProvider, AFailedLoadAnswersEveryWaiterWithNoneAndTheNextRequestLoadsAgain) {
  const auto database = TwoRooms();
  PendingSettingsLoader loader;
  NoBlueprints blueprints;
  events::EventRoomSettingsProvider provider(database, loader, blueprints);

  int none = 0;
  // Adds 1 only for an empty answer, so a total of 2 means that both waiters were called and both
  // got nothing.
  const auto count = [&none](const std::shared_ptr<IEventRoomSettings>& settings) { none += settings ? 0 : 1; };
  provider.GetRoomSettings("Attic", count);
  provider.GetRoomSettings("Attic", count);
  loader.Finish(0, nullptr);
  EXPECT_EQ(none, 2);

  std::shared_ptr<IEventRoomSettings> loaded;
  provider.GetRoomSettings("Attic", [&loaded](const std::shared_ptr<IEventRoomSettings>& s) { loaded = s; });
  // The failure was not kept: asking again made a second load, which is finished below under index
  // 1.
  ASSERT_EQ(loader.references.size(), 2u);
  const auto settings = SettingsWithThresholds({2});
  loader.Finish(1, settings);
  // Compares pointers, so the caller must receive the very object that the loader delivered.
  EXPECT_EQ(loaded, settings);

  // After the scene's teardown a late completion touches nobody.
  bool answered = false;
  // Bakery has not been asked for in this test, so this is the third load, index 2. It is still
  // open when the provider is disposed.
  provider.GetRoomSettings("Bakery", [&answered](const std::shared_ptr<IEventRoomSettings>&) { answered = true; });
  provider.Dispose();
  loader.Finish(2, SettingsWithThresholds({1}));
  EXPECT_FALSE(answered);
}

TEST(EventRoomSettingsProvider, LooksUpTextsAndDefaultBuildingsByRoomIdInDatabaseOrder) {
  const auto database = TwoRooms();
  PendingSettingsLoader loader;
  NoBlueprints blueprints;
  events::EventRoomSettingsProvider provider(database, loader, blueprints);

  EXPECT_EQ(provider.GetRoomsId(), (std::vector<std::string>{"Bakery", "Attic"}));
  EXPECT_EQ(provider.GetRoomName("Attic"), "EventRoom/Attic_Name");
  // An unlisted room gives an empty text, or null for the lists below, and not an error, so
  // callers have to be ready for both.
  EXPECT_EQ(provider.GetRoomName("Cellar"), "");
  EXPECT_EQ(provider.GetStartWindowTitle("Cellar"), "");
  ASSERT_NE(provider.GetRoomBuildings("Bakery"), nullptr);
  // The database's own list, not a copy.
  EXPECT_EQ(provider.GetRoomBuildings("Bakery"), &database._roomSettingsAssets[0]._roomBuildings.Buildings);
  EXPECT_EQ(provider.GetRoomBuildings("Cellar"), nullptr);
  EXPECT_EQ(provider.GetRoomGarbage("Cellar"), nullptr);
  EXPECT_EQ(provider.GetRoomBuildingVariants("Cellar"), nullptr);
}

TEST(EventRoomSettings, CountsQuestsByTheLargestThresholdAndSavesAnEndedRoomFromTheFirst) {
  const auto settings = SettingsWithThresholds({3, 6, 10});
  EXPECT_EQ(settings->GetCountQuests(), 10);
  EXPECT_EQ(settings->GetCompletedQuestsForSaveRoom(), 3);
  // The larger threshold stands first here, so taking the last box instead of the largest would
  // give 2.
  EXPECT_EQ(SettingsWithThresholds({4, 2})->GetCountQuests(), 4);
}

TEST(EventRoomSettingsTexts, ATextThatDoesNotReadNamesTheField) {
  // The two references that a room entry has to have. Each broken text includes them, so the only
  // thing wrong with it is the field under test.
  const std::string line = R"("_scriptableReference": "rooms/a", "_roomBlueprint": "rooms/a_room")";
  struct Case {
    std::string text;
    std::string field;
  };
  // In order: the id is missing, is empty, repeats an earlier room's id, and a list is given as a
  // number. For the repeated id the error must name entry 1, the second one, and not the entry it
  // clashes with.
  for (const Case& c : std::vector<Case>{
           {R"({"_roomSettingsAssets": [{)" + line + "}]}", "_roomId"},
           {R"({"_roomSettingsAssets": [{"_roomId": "", )" + line + "}]}", "_roomSettingsAssets[0]._roomId"},
           {R"({"_roomSettingsAssets": [{"_roomId": "A", )" + line + R"(}, {"_roomId": "A", )" + line + "}]}",
            "_roomSettingsAssets[1]._roomId"},
           {R"({"_roomSettingsAssets": [{"_roomId": "A", "_roomBuildings": {"Buildings": 3}, )" + line + "}]}",
            "_roomBuildings"},
       }) {
    const auto read = events::ReadEventRoomSettingsDatabase(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.field), std::string::npos) << read.Error().Text();
  }
  // Only the garbage is given inside _roomBuildings, which shows that an entry may leave out its
  // Buildings list.
  const auto good = events::ReadEventRoomSettingsDatabase(
      R"({"_roomSettingsAssets": [{"_roomId": "A", "_roomBuildings": {"Garbage": [{"ID": "mop", "IsVisible": true}]}, )" +
      line + "}]}");
  ASSERT_TRUE(good) << good.Error().Text();
  EXPECT_EQ(good->_roomSettingsAssets[0]._roomBuildings.Garbage.at(0).ID, "mop");

  // In order: an empty list of boxes, a box without its threshold, and settings that name no quest
  // graph.
  for (const Case& c : std::vector<Case>{
           {R"({"_progressRewards": [], "_questGraphAssets": "g"})", "_progressRewards"},
           {R"({"_progressRewards": [{"_boxDataId": "b"}], "_questGraphAssets": "g"})", "_progress"},
           {R"({"_progressRewards": [{"_progress": 2}]})", "_questGraphAssets"},
       }) {
    const auto read = events::ReadEventRoomSettingsText(c.text);
    ASSERT_FALSE(read) << c.text;
    EXPECT_NE(read.Error().Text().find(c.field), std::string::npos) << read.Error().Text();
  }
}

}  // namespace room_settings_test

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "engine/core/log.h"
#include "meta/cutscenes/cutscenes_controller.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"

namespace room_settings_test {

// Reads the real content through the real loaders, so a mistake in any listed room's settings,
// quest graph or cutscenes fails here with the room's name.
TEST(ShippedEventRooms, EveryRoomReadsWithItsQuestsCutscenesAndTexts) {
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  std::vector<std::string> errors;
  // Subscribed before anything is read, so an error logged at any stage is kept and fails the test
  // at its end, even if the value it concerns passes the other checks.
  auto logged = engine::Log::OnMessage().Subscribe([&errors](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  const auto text = resources.LoadAsset<app::TextAsset>("events/room/rooms");
  ASSERT_TRUE(text);
  const auto database = events::ReadEventRoomSettingsDatabase(text->text);
  ASSERT_TRUE(database) << database.Error().Text();
  // The graph loader is given the home scene's kinds of steps, so the rooms' cutscenes may use
  // only those.
  const meta::CutsceneStepKinds kinds = meta::HomeSceneCutsceneStepKinds();
  meta::BuiltinCutsceneGraphLoader cutscenes(resources, kinds);
  events::BuiltinEventRoomSettingsLoader loader(resources, &cutscenes);
  NoBlueprints blueprints;
  events::EventRoomSettingsProvider provider(*database, loader, blueprints);

  // The two rooms as written, then each month's repeat of one of them.
  ASSERT_GT(provider.GetRoomsId().size(), 2u);
  EXPECT_EQ(provider.GetRoomsId()[0], "Parlor");
  EXPECT_EQ(provider.GetRoomsId()[1], "Library");
  for (const std::string& room : provider.GetRoomsId()) {
    EXPECT_FALSE(provider.GetRoomName(room).empty()) << room;
    ASSERT_NE(provider.GetRoomBuildings(room), nullptr);
    EXPECT_FALSE(provider.GetRoomBuildings(room)->empty()) << room;
    std::shared_ptr<IEventRoomSettings> settings;
    // The callback writes to a local of this loop pass, so the answer has to come within the two
    // frames below; the assertion ends the test if it does not.
    provider.GetRoomSettings(room, [&settings](const std::shared_ptr<IEventRoomSettings>& s) { settings = s; });
    EXPECT_FALSE(settings) << "settings arrive in a later frame";
    fibers.Frame();
    fibers.Frame();
    ASSERT_TRUE(settings) << room;
    const auto& nodes = settings->QuestGraph().Nodes();
    // The largest box threshold must equal the number of quests: with a smaller one quests would
    // be left over after the last box, with a larger one that box could not be reached.
    EXPECT_EQ(static_cast<std::int32_t>(nodes.size()), settings->GetCountQuests()) << room;
    for (const meta::QuestNode& node : nodes) {
      EXPECT_FALSE(node.AnchorPointId.empty()) << room << " quest " << node.Id;
      // A task without scene data has a scene name whose cutscene did not load; the message gives
      // the room and that name.
      for (const meta::Task& task : *node.Task) EXPECT_TRUE(task.SceneData()) << room << " " << task.Scene;
    }
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace room_settings_test

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fakes/log_capture.h"

namespace room_settings_test {

// Writes a small content folder with one kind of mistake per reference and checks that each is
// answered with nothing and explained by a single log line.
TEST(ShippedEventRooms, ARoomWhoseSettingsOrGraphDoNotReadIsAnsweredWithNoneAndLoggedWithFileAndField) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folders; the removal below
  // clears what an earlier run with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("diner_bad_rooms_" + std::to_string(::getpid()));
  fs::remove_all(root);
  // Adds the .json ending because references are written without it. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before anything reads it.
  const auto write = [&root](const std::string& name, const std::string& text) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / (name + ".json")) << text;
  };
  // Valid in itself, but it points at a graph that is not written, so the error must name both the
  // missing file and the settings that asked for it.
  write("rooms/no_graph", R"({"_progressRewards": [{"_progress": 1}], "_questGraphAssets": "rooms/missing"})");
  write("rooms/no_boxes", R"({"_progressRewards": [], "_questGraphAssets": "rooms/graph"})");
  write("rooms/bad_graph", R"({"_progressRewards": [{"_progress": 1}], "_questGraphAssets": "rooms/graph"})");
  // Readable JSON with a negative price. It shows that the values in a graph are checked too and
  // that the error gives the path to the value, Task[0].Price.
  write("rooms/graph", R"({"nodes": [{"id": "q0", "type": "QuestNode", "data": {"Id": 0, "Number": 0,
        "Task": [{"Price": -2, "Description": "T"}]}}]})");

  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(root.string(), fibers);
  // No cutscene loader is given: these cases fail before any scene would be needed.
  events::BuiltinEventRoomSettingsLoader loader(resources, nullptr);
  fakes::ErrorLog errors;
  struct Case {
    const char* reference;
    std::vector<std::string> logged;
  };
  // The first reference has no file at all; the other three are the settings written above. Each
  // list holds the pieces that the log line must contain.
  for (const Case& c : std::vector<Case>{
           {"rooms/absent", {"rooms/absent.json", "no such file"}},
           {"rooms/no_graph", {"rooms/missing.json", "no such file", "rooms/no_graph"}},
           {"rooms/no_boxes", {"rooms/no_boxes.json", "_progressRewards"}},
           {"rooms/bad_graph", {"rooms/graph.json", "Task[0].Price"}},
       }) {
    // Cleared for each case, so the count of one below belongs to this reference alone.
    errors.lines.clear();
    // Kept apart from settings because an empty answer and no answer at all would both leave
    // settings null.
    bool answered = false;
    std::shared_ptr<IEventRoomSettings> settings;
    loader.Load(c.reference, [&](std::shared_ptr<IEventRoomSettings> loaded) {
      answered = true;
      settings = std::move(loaded);
    });
    fibers.Frame(2);
    EXPECT_TRUE(answered) << c.reference;
    EXPECT_FALSE(settings) << c.reference;
    std::vector<std::string> parts = c.logged;
    EXPECT_EQ(errors.lines.size(), 1u) << errors.All();
    for (const auto& part : parts) EXPECT_NE(errors.All().find(part), std::string::npos) << errors.All();
  }
  // Reached even when a case fails, since the loop uses only checks that let the test go on.
  fs::remove_all(root);
}

}  // namespace room_settings_test
