/*
 * Checks the level data behind the editor: the factory that makes a default level or reads one
 * from text, the serializer that writes it back, and the model that holds the open level and
 * announces changes. Most tests go round from text to record and back, or damage a valid text and
 * look at the error. Reading returns a result that holds either a level pointer or an error with
 * file and field, so a test must check it before using it, and two dereferences lead to the level
 * itself.
 */
#include "editor/model/level_editor_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "editor/model/level_data_factory.h"

namespace {

using board::EChipType;
using board::Vector2Int;

// Binary mode keeps line endings as they are on disk, which the byte comparison below depends on.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The serializer and the factory are both built from the one checked serializer, so it has to be
// declared before them.
struct EditorModelFixture : ::testing::Test {
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer{checked};
  editor::LevelDataFactory factory{checked};
};

TEST_F(EditorModelFixture, TheDefaultLevelIsAnElevenByNineBoardOfNinetyNineMoves) {
  const auto level = factory.CreateLevel();
  EXPECT_EQ(level->Width, 11);
  EXPECT_EQ(level->Height, 9);
  EXPECT_EQ(level->Moves, 99);
  EXPECT_EQ(level->LevelCoffee, -1);
  EXPECT_EQ(level->LevelSeed, -1);
  EXPECT_EQ(level->Difficulty, board::ELevelDifficulty::NORMAL);
  ASSERT_EQ(level->Frame.size(), 99u);
  // The frame runs column by column, y fastest: cell (x, y) is at x * 9 + y. So index 9 is (1, 0)
  // and index 98 is (10, 8), from 10 * 9 + 8.
  EXPECT_EQ(level->Frame[0], (Vector2Int{0, 0}));
  EXPECT_EQ(level->Frame[1], (Vector2Int{0, 1}));
  EXPECT_EQ(level->Frame[9], (Vector2Int{1, 0}));
  EXPECT_EQ(level->Frame[98], (Vector2Int{10, 8}));
  const std::vector<EChipType> colours{EChipType::BLUE, EChipType::CYAN, EChipType::GREEN};
  EXPECT_EQ(level->Of<board::ChipLevelData>().ChipFillColors, colours);
  EXPECT_EQ(level->Of<board::IceBombLevelData>().IceChipFillColors, colours);
  // The record of automated goals exists but is empty, unlike in a bare LevelData, where it is
  // absent.
  ASSERT_TRUE(level->AutomatedGoals);
  EXPECT_TRUE(level->AutomatedGoals->Level.empty());
  EXPECT_TRUE(level->AutomatedGoals->Plaids.empty());
  EXPECT_TRUE(level->Goals.empty());
  EXPECT_TRUE(level->Generators.empty());
}

// The default level is what a new file saves, so the game must read it back unchanged.
TEST_F(EditorModelFixture, TheDefaultLevelIsALevelFileOfItsOwn) {
  const auto level = factory.CreateLevel();
  const std::string text = serializer.Serialize(*level);
  const auto read = factory.CreateLevel(text, "new");
  ASSERT_TRUE(read) << read.Error().Text();
  // Compares the levels themselves, not the pointers. The text is compared as well, so a value
  // that reads back equal but is written differently would still fail.
  EXPECT_EQ(**read, *level);
  EXPECT_EQ(serializer.Serialize(**read), text);
}

// A file without its generators, or a generator without its blocks, is refused by name
// instead of opening as a board that spawns nothing.
TEST_F(EditorModelFixture, ALevelWithoutGeneratorsOrAGeneratorWithoutBlocksIsRefusedByField) {
  // A valid level as a JSON tree; the cases below each damage a copy of it, so one case's change
  // cannot reach the next.
  auto text = nlohmann::json::parse(serializer.Serialize(*factory.CreateLevel()));
  ASSERT_TRUE(text.contains("Generators"));
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"no generators", [](nlohmann::json& j) { j.erase("Generators"); }, "Generators"},
      {"a generator without blocks",
       [](nlohmann::json& j) { j["Generators"] = nlohmann::json::array({nlohmann::json::object()}); },
       "Generators[0].Blocks"},
  };
  for (const auto& c : cases) {
    auto changed = text;
    c.change(changed);
    const auto read = factory.CreateLevel(changed.dump(), "broken.json");
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.Error().file, "broken.json") << c.name;
    // The field is a path with indices, so the error points at the generator concerned and not
    // just at the list.
    EXPECT_EQ(read.Error().field, c.field) << c.name;
  }
  // An empty array and a JSON null both count as a list with nothing in it. What the reader
  // refuses above is the key being absent.
  for (auto list : {nlohmann::json::array(), nlohmann::json()}) {
    auto empty = text;
    empty["Generators"] = list;
    EXPECT_TRUE(factory.CreateLevel(empty.dump(), "empty.json")) << "an empty list is a list: " << list.dump();
  }
}

TEST_F(EditorModelFixture, EachDefaultLevelIsARecordOfItsOwn) {
  const auto a = factory.CreateLevel();
  const auto b = factory.CreateLevel();
  // Compares the pointers, while the next line compares the contents: equal levels in separate
  // records.
  ASSERT_NE(a, b);
  EXPECT_EQ(*a, *b);
  // Changes a plain number and a list, since a shared vector would show only through the second.
  a->Moves = 5;
  a->Frame.pop_back();
  EXPECT_EQ(b->Moves, 99);
  EXPECT_EQ(b->Frame.size(), 99u);
}

// Opening a level and saving it unchanged must not touch a byte: designers diff their files.
TEST_F(EditorModelFixture, EveryShippedLevelOpenedAndSavedKeepsItsBytes) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DINER_CONTENT_DIR) + "/levels")) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ReadWholeFile(entry.path());
    const auto level = factory.CreateLevel(text, entry.path().string());
    ASSERT_TRUE(level) << level.Error().Text();
    EXPECT_EQ(serializer.Serialize(**level), text) << entry.path();
    ++levels;
  }
  // Without a lower bound, a folder with no level files would pass, because the loop would compare
  // nothing.
  EXPECT_GE(levels, 100);
}

// Older files lack the generators' modifier lists and the later lists of the kinds.
TEST_F(EditorModelFixture, AnOlderLevelTextReadsWithItsMissingListsEmpty) {
  // One column of two cells with a single generator. Neither the generator nor its block has a
  // modifier list, and there is no list of chip fill colours.
  const std::string old = R"({"Goals":[{"Type":0,"Amount":5}],"Spawners":[{"Position":{"x":0,"y":1},"GeneratorID":0}],)"
                          R"("Generators":[{"Blocks":[{"BlockType":0,"ChipType":1,"RandomWeight":3}]}],"Moves":20,)"
                          R"("Width":1,"Height":2,"Frame":[{"x":0,"y":0},{"x":0,"y":1}]})";
  const auto level = factory.CreateLevel(old, "old.json");
  ASSERT_TRUE(level) << level.Error().Text();
  ASSERT_EQ((*level)->Generators.size(), 1u);
  EXPECT_TRUE((*level)->Generators[0].ModifierMaxDatas.empty());
  ASSERT_EQ((*level)->Generators[0].Blocks.size(), 1u);
  EXPECT_TRUE((*level)->Generators[0].Blocks[0].ModifierData.empty());
  // The chip fill colours are the exception to reading as empty: when the text lacks them, they
  // take the default colours.
  EXPECT_EQ((*level)->Of<board::ChipLevelData>().ChipFillColors, board::DefaultChipFillColors());
}

TEST_F(EditorModelFixture, ATextThatIsNoLevelGivesTheReadersErrorNamingTheFile) {
  // From no text at all to a well-formed level with a wrong content: an empty frame, then a chip
  // at (3, 3) when the frame holds just the cell (0, 0).
  for (const std::string text : {"", "not json", "[1,2]", R"({"Moves":10,"Frame":[]})",
                                 R"({"Moves":10,"Frame":[{"x":0,"y":0}],"Chips":[{"Position":{"x":3,"y":3}}]})"}) {
    const auto level = factory.CreateLevel(text, "/tmp/bad.json");
    ASSERT_FALSE(level) << text;
    EXPECT_NE(level.Error().Text().find("bad.json"), std::string::npos) << level.Error().Text();
  }
}

TEST(LevelEditorModel, EverySetRaisesItsEventAlsoWhenNothingChanged) {
  editor::LevelEditorModel model;
  EXPECT_TRUE(model.FileName().empty());
  EXPECT_EQ(model.IndexDataCash(), 0);
  EXPECT_TRUE(model.LevelDataCash().empty());
  int names = 0;
  int levels = 0;
  // The subscriptions are kept in variables so that they last for the whole test; the callbacks
  // count into the locals above.
  auto a = model.OnFileNameChanged.Subscribe([&](editor::ILevelEditorModel& m) {
    EXPECT_EQ(&m, &model);
    ++names;
  });
  auto b = model.OnLevelDataChanged.Subscribe([&](editor::ILevelEditorModel& m) {
    EXPECT_NE(m.LevelData(), nullptr);
    ++levels;
  });
  const auto level = std::make_shared<board::LevelData>();
  model.SetLevelData(level);
  // The same pointer again: the model does not compare with what it holds, so listeners are told
  // twice.
  model.SetLevelData(level);
  model.SetFileName("a.json");
  model.SetFileName("a.json");
  // These three setters raise neither of the two events, which is why both counts stay at 2.
  model.SetLevelDataJson("{}");
  model.SetIndexDataCash(-1);
  model.SetLevelDataCash({"x"});
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(names, 2);
  EXPECT_EQ(model.LevelData(), level);
}

}  // namespace
