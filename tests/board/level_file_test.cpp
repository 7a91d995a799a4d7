/*
 * Holds the level file format to its contract: WriteLevelData turns a LevelData into compact JSON,
 * ReadLevelData turns text back into a record or an error, and the two must undo each other.
 * FullRecord feeds the writer tests, while the built-in levels and the tests' own level files feed
 * the reader with real texts. Beside the full parse stand two quick scans over raw text, which
 * must agree with it on the built-in files, and the serializer, which repairs older files and logs
 * failures. The long table near the end fixes what the reader refuses and what it passes on
 * unjudged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/layers/carpet/carpet_level_data.h"
#include "board/layers/honey/honey_level_data.h"
#include "board/layers/jam/jam_level_data.h"
#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/play_level_file.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/level_data.h"
#include "board/model/portal_level_data.h"
#include "board/objects/box/box_level_data.h"
#include "board/objects/box_with_item/box_with_item_level_data.h"
#include "board/objects/chain/chain_level_data.h"
#include "board/objects/chocolate_duck/chocolate_duck_level_data.h"
#include "board/objects/cocos/cocos_level_data.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/collector/collector_level_data.h"
#include "board/objects/cup/cup_level_data.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/objects/ice/ice_level_data.h"
#include "board/objects/ice_bomb/ice_bomb_level_data.h"
#include "board/objects/ice_cream/ice_cream_level_data.h"
#include "board/objects/item_in_box/item_in_box_level_data.h"
#include "board/objects/mark_generator/mark_generator_level_data.h"
#include "board/objects/plaid/plaid_level_data.h"
#include "board/objects/ribbon/ribbon_level_data.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/objects/salver/salver_level_data.h"
#include "board/objects/specials/specials_level_data.h"
#include "engine/core/log.h"

namespace {

using namespace board;

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparisons with writer
// text rely on. A file that cannot be opened gives an empty string, which the reader then refuses
// as not a JSON text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lists the .json files directly in the levels folder, without going into subfolders. The
// iteration order of a directory is unspecified, so sorting gives failures the same order on every
// machine. A missing folder makes directory_iterator throw, which fails the calling test.
std::vector<std::filesystem::path> BuiltInLevels() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DINER_CONTENT_DIR) + "/levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Counts exception lines of the log while alive.
struct LogCounter {
  int exceptions = 0;
  std::string last;
  // The callback holds this, so a LogCounter must stay where it was built and not be copied. sub
  // is declared after the counters: they exist before the first message can arrive and outlive the
  // subscription on the way out.
  engine::Subscription sub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Exception) {
      ++exceptions;
      last = m;
    }
  });
};

// A record with every list and field holding something, so that the writer and the
// reader meet every key.
LevelData FullRecord() {
  // A new list in the format needs an entry here and a name in the key order test below; a list
  // left empty would be written as null and the form of its entries would go untested.
  LevelData d;
  d.Goals = {{EGoalType::Box, 12}, {EGoalType::ChipRed, 30}};
  // The second value is a generator index: 0 and 1 name the two entries of Generators below.
  d.Spawners = {{{0, 8}, 0, false}, {{1, 8}, 1, true}};
  BlockSpawningData spawn;
  spawn.ModifierData = {{EModifierType::Ice1, 3}, {EModifierType::None, 7}};
  spawn.BlockType = EBlockType::CHIP;
  spawn.ChipType = EChipType::RED;
  spawn.Health = 1;
  spawn.RandomWeight = 10;
  spawn.RequiredAmount = 2;
  spawn.CountInGame = 5;
  // The first generator has one block and a modifier cap, the second two blocks and no caps, so
  // the round trip meets an empty list inside a record as well as filled ones.
  d.Generators = {{{spawn}, {{EModifierType::Chain, 4}}}, {{spawn, spawn}, {}}};
  d.Moves = 25;
  d.Width = 9;
  d.Height = 9;
  d.LevelCoffee = 2;
  d.LevelSeed = 77;
  d.Difficulty = ELevelDifficulty::EXPERT;
  // The cells the spawners, generators, collector path, belt, layers and objects use are on
  // the board, and no object shares its cell with another block.
  d.Frame = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 8}, {0, 8}, {1, 8}, {7, 0}, {7, 1}, {7, 6}, {7, 7}, {1, 7}, {3, 0},
             {3, 1}, {3, 2}, {6, 1}, {2, 7}, {4, 0}, {6, 0}, {8, 0}, {8, 2}, {3, 3}, {3, 4}, {5, 0}, {5, 1}, {6, 2},
             {2, 2}, {2, 3}, {4, 4}, {4, 5}, {8, 1}, {8, 3}, {8, 4}, {8, 5}, {2, 5}, {2, 0}, {0, 7}};
  // Of<T>() returns the part of the record that belongs to one kind of object, and repeated calls
  // for one kind reach the same part: Bombs here and Rainbows further down both go into
  // SpecialsLevelData. Assigning through it changes d itself.
  d.Of<JellyLevelData>().Jelly = {{{0, 0}, 2}};
  d.Of<IceLevelData>().Ice = {{{0, 1}, 1}};
  d.Of<BoxWithItemLevelData>().BoxWithItem = {{{1, 0}, 1}};
  d.Of<ChainLevelData>().Chain = {{{1, 1}, 2}};
  d.Of<ChipLevelData>().Chips = {{{0, 0}, EChipType::BLUE, false}, {{0, 1}, EChipType::NONE, true}};
  d.Of<BoxLevelData>().Boxes = {{3, {1, 0}}};
  d.Of<CupLevelData>().Cups = {{2, {1, 1}}};
  d.Of<IceCreamLevelData>().RubbishCups = {{1, {4, 0}}};
  d.Of<SpecialsLevelData>().Bombs = {{EBombType::AIRPLANE, {0, 0}}};
  d.Of<SalverLevelData>().Salvers = {{5, {{2, 2}, {2, 3}}}};
  d.Of<RibbonLevelData>().RibbonChains = {{{{{3, 3}, 1}, {{3, 4}, 2}}}};
  d.Of<PlaidLevelData>().Plaids = {{{{4, 4}, {4, 5}}, EGoalType::Jelly, 6}};
  d.Of<PortalLevelData>().Portals = {{{0, 1}, {1, 1}}};
  d.Conveyors = {{{{7, 7}, {7, 6}}}};
  d.Of<TicketsLevelData>().Tickets = {{{{6, 1}}}};
  d.Of<SpecialsLevelData>().Rainbows = {{2, 0}};
  // This list is optional, unlike IceChipFillColors below: unset and empty are two different
  // states, and the writer keeps them apart.
  d.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{EChipType::PURPLE, EChipType::YELLOW};
  d.Of<ChipLevelData>().RandomChips = {{{1, 1}, EChipType::NONE, 1}};
  d.Of<IceBombLevelData>().IceChipFillColors = {EChipType::ORANGE};
  d.Of<DonutLevelData>().Bears = {{0, 7}};
  d.Of<JamLevelData>().Foam = {{1, 7}};
  d.Of<ItemInBoxLevelData>().ItemInBox = {{2, 7}};
  d.Despawners = {{0, 0}};
  d.DespawnersUP = {{0, 8}};
  d.Of<CarpetLevelData>().Carpet = {{3, 0}};
  d.Of<HoneyLevelData>().TurtleDough = {{3, 1}};
  d.Of<HoneyLevelData>().Turtles = {{3, 2}};
  d.Of<MarkGeneratorLevelData>().MarkGenerators = {{{{5, 0}, {5, 1}}, 4, 3}};
  d.Of<CocosLevelData>().Cocoses = {{{6, 0}, 3}};
  d.Of<MarkGeneratorLevelData>().Marks = {{6, 2}};
  // Also optional, so it has to be set for its inner lists to be written at all; unset, the whole
  // key becomes null.
  d.AutomatedGoals = GoalAutomationData{{EGoalType::Box, EGoalType::Ice}, {{4, 4}}};
  d.Of<CollectorLevelData>().Holes = {{{{7, 0}, {7, 1}}}};
  d.Of<ChocolateDuckLevelData>().Nut = {{{8, 0}, 2}};
  d.Of<CoffeeLevelData>().WaterBlocks = {{EBlockType::MARSHMALLOW, {8, 1}, 1}};
  d.Of<IceBombLevelData>().IceBombs = {{{8, 2}, EChipType::GREEN, 12, 1, true}};
  d.Of<RouletteLevelData>().Curtains = {{{0, 1}, {8, 3}, {{8, 4}, {8, 5}}}};
  d.BoostersSpawning = {{{2, 5}, true}};
  d.SpecialSpawning = {{EIconType::Donut, {0, 8}, 0, 3, true}};
  d.SpecialGenerators = {{{{EBlockType::DONUT, EChipType::NONE, EBombType::NONE, 1}}}};
  return d;
}

TEST(LevelFile, WriterTextReadsBackToTheSameRecordAndTheSameBytes) {
  const LevelData record = FullRecord();
  const std::string text = WriteLevelData(record);
  auto read = ReadLevelData(text, "full");
  ASSERT_TRUE(read) << read.Error().Text();
  // Two checks with different reach: comparing records shows that no value changed on the way,
  // comparing texts shows that a record read from a file is written with the same bytes as the one
  // it came from. ReadLevelData yields a result that holds a pointer, hence the two stars.
  EXPECT_EQ(**read, record);
  EXPECT_EQ(WriteLevelData(**read), text);
}

TEST(LevelFile, EveryLoadOfALevelFileIsARecordOfItsOwnAndAnEditIsReadAgain) {
  const auto file = std::filesystem::temp_directory_path() / "level_file_test_loads.json";
  // Opening the stream anew truncates the file, so each write replaces the whole text, and the
  // temporary stream closes at the end of the statement, before the next load reads the file.
  auto write = [&](const LevelData& record) { std::ofstream(file, std::ios::binary) << WriteLevelData(record); };
  LevelData record = FullRecord();
  write(record);
  auto first = LoadLevelFile(file.string());
  ASSERT_TRUE(first) << first.Error().Text();
  (*first)->Moves = 999;
  // The first record now says 999 moves. If loads shared a record, this one would show 999 instead
  // of the 25 in the file.
  auto second = LoadLevelFile(file.string());
  ASSERT_TRUE(second) << second.Error().Text();
  EXPECT_NE(second->get(), first->get());
  EXPECT_EQ((*second)->Moves, record.Moves);
  // The file goes from 25 to 26 moves under the same path; a text or record kept from an earlier
  // load would still give 25.
  record.Moves += 1;
  write(record);
  auto edited = LoadLevelFile(file.string());
  ASSERT_TRUE(edited) << edited.Error().Text();
  EXPECT_EQ((*edited)->Moves, record.Moves);
  std::filesystem::remove(file);
}

TEST(LevelFile, WriterKeepsTheKeyOrderAndCompactForm) {
  const std::string text = WriteLevelData(FullRecord());
  // The record holds numbers and flags and its keys have no spaces, so a blank or line break
  // anywhere would have to be formatting.
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Order matters here: built-in files are compared byte for byte with writer text, so moving a
  // key means writing those files anew.
  const std::vector<std::string> keys = {"Goals",
                                         "Spawners",
                                         "Generators",
                                         "Moves",
                                         "Width",
                                         "Height",
                                         "LevelCoffee",
                                         "LevelSeed",
                                         "Difficulty",
                                         "Frame",
                                         "Jelly",
                                         "Ice",
                                         "BoxWithItem",
                                         "Chain",
                                         "Chips",
                                         "Boxes",
                                         "Cups",
                                         "RubbishCups",
                                         "Bombs",
                                         "Salvers",
                                         "RibbonChains",
                                         "Plaids",
                                         "Portals",
                                         "Conveyors",
                                         "Tickets",
                                         "Rainbows",
                                         "ChipFillColors",
                                         "RandomChips",
                                         "IceChipFillColors",
                                         "Bears",
                                         "Foam",
                                         "ItemInBox",
                                         "Despawners",
                                         "DespawnersUP",
                                         "Carpet",
                                         "TurtleDough",
                                         "Turtles",
                                         "MarkGenerators",
                                         "Cocoses",
                                         "Marks",
                                         "AutomatedGoals",
                                         "Holes",
                                         "Nut",
                                         "WaterBlocks",
                                         "IceBombs",
                                         "Curtains",
                                         "BoostersSpawning",
                                         "SpecialSpawning",
                                         "SpecialGenerators"};
  // Top-level keys follow a '{' or a ',' at depth 1.
  std::vector<std::string> found;
  // Counts open brackets of both sorts, so the root object is depth 1 and the content of lists and
  // nested objects lies at 2 or deeper. The scan does not track strings, which works because no
  // key or value in this text contains a bracket.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets are counted before the test below: the root '{' is therefore seen at depth 1, and
    // so is the comma after a finished list, while the '{' of an entry in Goals is already at
    // depth 3.
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (depth == 1 && (c == '{' || c == ',') && text[i + 1] == '"') {
      // i + 2 skips the bracket or comma and the opening quote. For the start {"Goals" i is 0, the
      // name begins at 2, the closing quote is at 7 and the length is 7 - 0 - 2 = 5.
      const auto end = text.find('"', i + 2);
      found.push_back(text.substr(i + 2, end - i - 2));
    }
  }
  EXPECT_EQ(found, keys);
  // Enums are written as numbers, Box as 7 and EXPERT as 2, and a cell as an object with x and y:
  // the box {3, {1, 0}} of FullRecord gives Health 3 at x 1, y 0.
  EXPECT_NE(text.find("{\"Type\":7,\"Amount\":12}"), std::string::npos);
  EXPECT_NE(text.find("{\"Health\":3,\"Position\":{\"x\":1,\"y\":0}}"), std::string::npos);
  EXPECT_NE(text.find("\"Difficulty\":2,"), std::string::npos);
}

TEST(LevelFile, EmptyListsAreWrittenAsNullAndReadBackEmpty) {
  LevelData record;
  record.Moves = 1;
  // One Frame cell is the least the reader accepts; without it the text would not read back at
  // all.
  record.Frame = {{0, 0}};
  record.Of<ChipLevelData>().ChipFillColors = std::vector<EChipType>{};
  const std::string text = WriteLevelData(record);
  EXPECT_NE(text.find("\"Goals\":null"), std::string::npos);
  EXPECT_NE(text.find("\"AutomatedGoals\":null"), std::string::npos);
  // Empty chip colours mean "no colours", which differs from absent.
  EXPECT_NE(text.find("\"ChipFillColors\":[]"), std::string::npos);
  auto read = ReadLevelData(text, "empty");
  ASSERT_TRUE(read);
  EXPECT_EQ(**read, record);
  EXPECT_EQ(WriteLevelData(**read), text);
}

TEST(LevelFile, EveryBuiltInLevelIsWriterTextAndReads) {
  const auto files = BuiltInLevels();
  // Without a lower bound the loop below would pass on an empty folder.
  ASSERT_GE(files.size(), 20u);
  CheckedLevelDataSerializer checked;
  LevelDataSerializer serializer(checked);
  for (const auto& file : files) {
    const std::string text = ReadFile(file);
    auto level = serializer.Deserialize(text, file.filename().string());
    ASSERT_TRUE(level) << file;
    // Each file has to be exactly what the writer produces, so an editor that adds a line break at
    // the end or changes the key order breaks this test. Deserialize also repairs: a file that
    // left out ChipFillColors would gain the default colours and no longer match its text.
    EXPECT_EQ(serializer.Serialize(*level), text) << file;
    EXPECT_FALSE(level->Goals.empty()) << file;
    EXPECT_GT(level->Moves, 0) << file;
  }
}

// The levels the tests play from files are held to the same reader as the game's.
TEST(LevelFile, EveryLevelFileOfTheTestsReads) {
  int levels = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DINER_TESTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ReadFile(entry.path());
    // The raw search for the quoted key sorts out other JSON files without parsing them, so a
    // level file with broken JSON still reaches the reader and fails there, as long as the key is
    // in it.
    if (text.find("\"Frame\"") == std::string::npos) continue;  // not a level
    const auto read = ReadLevelData(text, entry.path().string());
    EXPECT_TRUE(read) << read.Error().Text();
    ++levels;
  }
  EXPECT_GE(levels, 2);
}

// The tests' level files are hand written, so not writer text: the writer keeps every
// value they hold, and what it writes reads back to the same record.
TEST(LevelFile, EveryLevelFileOfTheTestsRoundTripsThroughTheWriter) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DINER_TESTS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ReadFile(entry.path());
    if (text.find("\"Frame\"") == std::string::npos) continue;  // not a level
    const auto read = ReadLevelData(text, entry.path().string());
    ASSERT_TRUE(read) << read.Error().Text();
    const std::string written = WriteLevelData(**read);
    // Both texts are parsed as plain JSON, so spacing and key order no longer matter and a value
    // the reader dropped shows up, which comparing two records could not reveal.
    const auto source = nlohmann::json::parse(text);
    const auto output = nlohmann::json::parse(written);
    for (const auto& [key, value] : source.items()) {
      // The writer puts null where a hand-written file may say [], so empty lists are left out of
      // the comparison.
      if (value.is_null() || value == nlohmann::json::array()) continue;
      // A key absent from the output counts as null and fails against the source value. Values are
      // compared whole: an entry must carry the same inner keys as the writer gives it, and an
      // unknown top-level key with content would fail, since the reader ignores it.
      EXPECT_EQ(output.value(key, nlohmann::json()), value) << entry.path() << " " << key;
    }
    const auto again = ReadLevelData(written, entry.path().string());
    ASSERT_TRUE(again) << again.Error().Text();
    EXPECT_EQ(**again, **read) << entry.path();
    // Both sides are writer text by now, so the byte comparison applies that the hand-written
    // source could not meet.
    EXPECT_EQ(WriteLevelData(**again), written) << entry.path();
  }
}

TEST(LevelFile, QuickScanAgreesWithTheFullParseOnEveryBuiltInLevel) {
  for (const auto& file : BuiltInLevels()) {
    const std::string text = ReadFile(file);
    auto read = ReadLevelData(text, file.string());
    ASSERT_TRUE(read) << read.Error().Text();
    // The scans match patterns in the text and rest on the compact form without spaces; the full
    // parse is the reference. A built-in file saved in a spaced layout would make them miss values
    // and fall back to NORMAL or to no goals.
    EXPECT_EQ(ScanLevelDifficulty(text), read.Value()->Difficulty) << file;
    EXPECT_EQ(ScanLevelGoals(text), read.Value()->Goals) << file;
  }
}

TEST(LevelFile, BuiltInLevelsSpreadDifficultiesSeedsGoalsAndSizes) {
  std::set<ELevelDifficulty> difficulties;
  std::set<EGoalType> goals;
  std::set<std::int32_t> heights;
  // The conditional in the loop picks which counter to raise: a seed of 1 or more counts as
  // seeded, anything lower, such as the -1 of a file without a seed, as unseeded.
  int seeded = 0, unseeded = 0;
  for (const auto& file : BuiltInLevels()) {
    auto read = ReadLevelData(ReadFile(file), file.string());
    ASSERT_TRUE(read) << read.Error().Text();
    const auto& level = *read;
    difficulties.insert(level->Difficulty);
    for (const auto& g : level->Goals) goals.insert(g.Type);
    heights.insert(level->Height);
    (level->LevelSeed >= 1 ? seeded : unseeded)++;
  }
  // Sets keep one copy of each value, so the sizes count different values, not levels. The levels
  // must show exactly three difficulties, while goals and heights only have a lower bound.
  EXPECT_EQ(difficulties.size(), 3u);
  EXPECT_GE(goals.size(), 8u);
  EXPECT_GE(heights.size(), 3u);
  EXPECT_GT(seeded, 0);
  EXPECT_GT(unseeded, 0);
}

TEST(LevelFile, QuickScanFollowsTheCompactForm) {
  // The pattern has no leading quote, so a key ending in Difficulty counts, first wins.
  EXPECT_EQ(ScanLevelDifficulty(R"({"LevelDifficulty":2,"Difficulty":1})"), ELevelDifficulty::EXPERT);
  // The scan expects the compact form: with a space after the colon the answer is the fallback
  // NORMAL, as for an empty text.
  EXPECT_EQ(ScanLevelDifficulty(R"({"Difficulty": 1})"), ELevelDifficulty::NORMAL);
  EXPECT_EQ(ScanLevelDifficulty(""), ELevelDifficulty::NORMAL);
  EXPECT_EQ(static_cast<int>(ScanLevelDifficulty(R"({"Difficulty":7})")), 7);  // unchecked
  EXPECT_TRUE(ScanLevelGoals(R"({"Goals":[{"Type": 7,"Amount":3}]})").empty());
  // Type and Amount have to be the whole object: the middle entry ends in a further key X and is
  // left out, so 7 and 3 give Box with 3, and 5 and 40 give ChipRed with 40.
  EXPECT_EQ(ScanLevelGoals(R"([{"Type":7,"Amount":3},{"Type":1,"Amount":9,"X":1},{"Type":5,"Amount":40}])"),
            (std::vector<GoalData>{{EGoalType::Box, 3}, {EGoalType::ChipRed, 40}}));
  // 99999999999 does not fit 32 bits; the goal is dropped, neither clamped nor wrapped around.
  EXPECT_TRUE(ScanLevelGoals(R"({"Type":7,"Amount":99999999999})").empty());
}

TEST(LevelFile, OlderFilesAreRepaired) {
  CheckedLevelDataSerializer checked;
  LevelDataSerializer serializer(checked);
  // The shared part has no braces, so each case below can add its own keys behind it. It holds the
  // one Frame cell the reader insists on.
  const std::string frame = R"("Moves":20,"Frame":[{"x":0,"y":0}])";

  auto old = serializer.Deserialize("{" + frame + "}");
  ASSERT_TRUE(old);
  // The order of the checks matters: first that a record came, then that the optional is set, and
  // only then the dereference. A file without the key gets blue, cyan and green as its colours.
  ASSERT_TRUE(old->Of<ChipLevelData>().ChipFillColors);
  EXPECT_EQ(*old->Of<ChipLevelData>().ChipFillColors,
            (std::vector<EChipType>{EChipType::BLUE, EChipType::CYAN, EChipType::GREEN}));
  // Missing numbers do not all read as 0: the seed and the coffee become -1, while missing moves
  // give 0 further down.
  EXPECT_EQ(old->LevelSeed, -1);
  EXPECT_EQ(old->LevelCoffee, -1);
  EXPECT_EQ(old->Difficulty, ELevelDifficulty::NORMAL);
  EXPECT_TRUE(old->Of<RouletteLevelData>().Curtains.empty());
  EXPECT_TRUE(old->Of<JellyLevelData>().Jelly.empty());
  EXPECT_FALSE(old->AutomatedGoals);

  // A file without moves reads 0; goals, weights and shared cells stay as written.
  auto kept = serializer.Deserialize(
      R"({"Frame":[{"x":0,"y":0}],"Goals":[{"Type":5,"Amount":-2}],"Generators":[{"Blocks":[{"RandomWeight":-1}]}],)"
      R"("Chips":[{"Position":{"x":0,"y":0}}],"Boxes":[{"Health":1,"Position":{"x":0,"y":0}}],)"
      R"("Ice":[{"Position":{"x":0,"y":0},"Hp":2},{"Position":{"x":0,"y":0},"Hp":1}]})");
  // Reading must not judge content: the negative goal amount, the weight of -1 and the two Ice
  // entries on one cell all come through, and the chip stays although a box lies on its cell.
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Moves, 0);
  EXPECT_EQ(kept->Goals.at(0).Amount, -2);
  EXPECT_EQ(kept->Generators.at(0).Blocks.at(0).RandomWeight, -1);
  EXPECT_EQ(kept->Of<ChipLevelData>().Chips.size(), 1u);
  EXPECT_EQ(kept->Of<IceLevelData>().Ice.size(), 2u);

  auto nullColours = serializer.Deserialize("{" + frame + R"(,"ChipFillColors":null})");
  // null is treated like a missing key and gets the three default colours.
  ASSERT_TRUE(nullColours && nullColours->Of<ChipLevelData>().ChipFillColors);
  EXPECT_EQ(nullColours->Of<ChipLevelData>().ChipFillColors->size(), 3u);

  auto noColours = serializer.Deserialize("{" + frame + R"(,"ChipFillColors":[]})");
  // An empty list is a choice of its own and stays empty; filling it in would change a level that
  // asks for no colours.
  ASSERT_TRUE(noColours && noColours->Of<ChipLevelData>().ChipFillColors);
  EXPECT_TRUE(noColours->Of<ChipLevelData>().ChipFillColors->empty());

  // A null record passes straight through the repair step instead of being dereferenced.
  EXPECT_EQ(checked.CheckedLevelData(nullptr), nullptr);
}

// Every list reads the same whether it is null, absent or [].
TEST(LevelFile, NullAbsentAndEmptyListsReadAlike) {
  // ChipFillColors is left out because its [] differs from null, Frame because it needs a cell,
  // and AutomatedGoals because it is a record and not a list. A new list of the format belongs
  // here too.
  const std::vector<std::string> lists = {"Goals",
                                          "Spawners",
                                          "Generators",
                                          "Jelly",
                                          "Ice",
                                          "BoxWithItem",
                                          "Chain",
                                          "Chips",
                                          "Boxes",
                                          "Cups",
                                          "RubbishCups",
                                          "Bombs",
                                          "Salvers",
                                          "RibbonChains",
                                          "Plaids",
                                          "Portals",
                                          "Conveyors",
                                          "Tickets",
                                          "Rainbows",
                                          "RandomChips",
                                          "IceChipFillColors",
                                          "Bears",
                                          "Foam",
                                          "ItemInBox",
                                          "Despawners",
                                          "DespawnersUP",
                                          "Carpet",
                                          "TurtleDough",
                                          "Turtles",
                                          "MarkGenerators",
                                          "Cocoses",
                                          "Marks",
                                          "Holes",
                                          "Nut",
                                          "WaterBlocks",
                                          "IceBombs",
                                          "Curtains",
                                          "BoostersSpawning",
                                          "SpecialSpawning",
                                          "SpecialGenerators"};
  const std::string frame = R"("Moves":20,"Frame":[{"x":0,"y":0}])";
  // The absent case is the yardstick for both others. ReadLevelData is used directly, so no
  // repaired colours enter the comparison.
  const auto absent = ReadLevelData("{" + frame + "}", "absent");
  ASSERT_TRUE(absent);
  for (const auto& key : lists) {
    for (const std::string value : {"null", "[]"}) {
      // For Ice and null this builds the shared part followed by ,"Ice":null and a closing brace;
      // the key also serves as the file name, so an error names the list.
      const auto read = ReadLevelData("{" + frame + ",\"" + key + "\":" + value + "}", key);
      // The message after << is built only when the check fails, so Error() is not asked of a
      // successful read.
      ASSERT_TRUE(read) << key << " " << value << ": " << read.Error().Text();
      EXPECT_EQ(**read, **absent) << key << " " << value;
    }
  }
  // Lists inside records too.
  const auto nested = ReadLevelData(
      "{" + frame +
          R"(,"Generators":[{"Blocks":null,"ModifierMaxDatas":[]},{}],"Salvers":[{"Health":1,"Parts":null}],)"
          R"("Curtains":[{"Positions":[]}],"AutomatedGoals":{"Level":null}})",
      "nested");
  ASSERT_TRUE(nested) << nested.Error().Text();
  ASSERT_EQ(nested.Value()->Generators.size(), 2u);
  // In the first generator Blocks is null and ModifierMaxDatas is []; the second is written as {},
  // so its lists are absent.
  EXPECT_TRUE(nested.Value()->Generators[0].Blocks.empty());
  EXPECT_TRUE(nested.Value()->Generators[1].ModifierMaxDatas.empty());
  EXPECT_TRUE(nested.Value()->Of<SalverLevelData>().Salvers[0].Parts.empty());
  EXPECT_TRUE(nested.Value()->Of<RouletteLevelData>().Curtains[0].Positions.empty());
  // An object with nothing but a null list still makes the optional present; null in place of the
  // object, or no key, leaves it unset.
  ASSERT_TRUE(nested.Value()->AutomatedGoals);
  EXPECT_TRUE(nested.Value()->AutomatedGoals->Level.empty());
}

TEST(LevelFile, UnknownKeysAreIgnoredAndCellKeysDefault) {
  const auto read = ReadLevelData(R"({"Frame":[{"x":2}],"Editor":{"a":[1,2]},"Moves":5})", "extra");
  ASSERT_TRUE(read) << read.Error().Text();
  // The cell {"x":2} has no y and becomes (2, 0); Editor is unknown to the reader and disappears
  // without an error.
  EXPECT_EQ(read.Value()->Frame, (std::vector<Vector2Int>{{2, 0}}));
  EXPECT_EQ(read.Value()->Moves, 5);
}

// One row of the table below: a label for the output, a text and what should come of it. problem
// is matched as a substring, so a row can give the telling part of a message and leave the rest
// open.
struct BadInput {
  std::string name;
  std::string text;
  std::optional<std::string> problem;  // part of the message; none: the text reads
};

// An entry of the list `key` naming the cell (5, 5) at its '@', on a one-cell board: the
// cells of layers and objects are read as written, on the Frame or off it.
BadInput OffTheBoard(const std::string& key, std::string entry, const std::string& more = "") {
  // Only the first '@' is replaced, and each entry must have one: without it find returns npos and
  // replace throws. For Ice the entry {"Position":@,"Hp":1} becomes
  // {"Position":{"x":5,"y":5},"Hp":1}.
  entry.replace(entry.find('@'), 1, R"({"x":5,"y":5})");
  // more goes in before the key and brings its own leading comma; RandomChips uses it to add a
  // generator. No problem is set, as the reader must take these texts.
  return {key + " off the board", R"({"Moves":20,"Frame":[{"x":0,"y":0}])" + more + ",\"" + key + "\":[" + entry + "]}",
          std::nullopt};
}

TEST(LevelFile, BadInputGivesAClearErrorNamingTheFileAndTheProblem) {
  // cell leaves Moves out, so that the rows about moves can write the key themselves without
  // naming it twice.
  const std::string cell = R"("Frame":[{"x":0,"y":0}])";
  const std::string frame = R"("Moves":20,)" + cell;
  // Three cells side by side, for rows where an object covers several cells or two objects meet on
  // one.
  const std::string frame3 = R"("Moves":20,"Frame":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}])";
  // Refused are texts that are no JSON object, a missing or empty Frame, Frame cells with a
  // negative coordinate or beyond the bound, values of the wrong type or over 32 bits, and block
  // types that name a layer or nothing. Content that only bears on play is passed on: (256, 0)
  // fails as a Frame cell but reads as an Ice cell, and a weight of -1 reads. The size row is a
  // valid text plus 4194304 spaces, so it exceeds the limit by just the length of that text.
  const std::vector<BadInput> cases = {
      {"empty text", "", "not a JSON text"},
      {"over the size limit", "{" + frame + "}" + std::string(board::kMaxLevelFileBytes, ' '),
       "bytes, over the limit of 4194304 bytes"},
      {"not JSON", "Frame: 3", "not a JSON text"},
      {"truncated", R"({"Frame":[{"x":0,"y":0})", "not a JSON text"},
      {"trailing text", "{" + frame + "} x", "not a JSON text"},
      {"null text", "null", "expected a level object, found null"},
      {"array", "[1,2]", "expected a level object, found array"},
      {"no Frame", R"({"Moves":20})", "no Frame cell"},
      {"empty Frame", R"({"Frame":[]})", "no Frame cell"},
      {"null Frame", R"({"Frame":null})", "no Frame cell"},
      {"Frame not a list", R"({"Frame":{"x":0,"y":0}})", "Frame: expected a list, found object"},
      {"cell not an object", R"({"Frame":[[0,0]]})", "Frame[0]: expected a cell"},
      {"coordinate a string", R"({"Frame":[{"x":"0","y":0}]})", "Frame[0].x: expected an integer, found string"},
      {"coordinate a fraction", R"({"Frame":[{"x":0.5,"y":0}]})", "Frame[0].x: expected an integer, found number"},
      {"far cell", R"({"Frame":[{"x":0,"y":2000000000}]})", "lies outside any board"},
      {"far cell in another list", "{" + frame + R"(,"Bears":[{"x":-5000,"y":0}]})", std::nullopt},
      {"wide board", R"({"Frame":[{"x":0,"y":0},{"x":200,"y":0}]})", std::nullopt},
      {"cells far off the grid in other lists",
       "{" + frame + R"(,"Bears":[{"x":2147483647,"y":-2147483648}],"Ice":[{"Position":{"x":256,"y":0},"Hp":1}]})",
       std::nullopt},
      {"negative frame cell", R"({"Frame":[{"x":0,"y":0},{"x":-1,"y":3}]})",
       "Frame[1]: the cell (-1, 3) has a negative"},
      {"cell just beyond the bound", R"({"Frame":[{"x":256,"y":0}]})", "Frame[0]: the cell (256, 0) lies outside"},
      {"huge canvas", "{" + frame + R"(,"Width":100000,"Height":100000})", std::nullopt},
      {"beyond 32 bits", "{" + cell + R"(,"Moves":4294967296})", "Moves: the number does not fit 32 bits"},
      {"moves a bool", "{" + cell + R"(,"Moves":true})", "Moves: expected an integer, found boolean"},
      {"moves null", "{" + cell + R"(,"Moves":null})", "Moves: expected an integer, found null"},
      // A level without moves never ends; every move left at a win becomes a rocket.
      // What the file holds is kept: a level without moves is lost once its board settles.
      {"no moves", "{" + cell + "}", std::nullopt},
      {"negative moves", "{" + cell + R"(,"Moves":-3})", std::nullopt},
      {"one move", "{" + cell + R"(,"Moves":1})", std::nullopt},
      {"most moves", "{" + cell + R"(,"Moves":999})", std::nullopt},
      {"too many moves", "{" + cell + R"(,"Moves":1000})", std::nullopt},
      {"a hundred million moves", "{" + cell + R"(,"Moves":100000000})", std::nullopt},
      // The weights of one table add up within a draw; a weight of 0 is never drawn.
      {"weights at their bound",
       "{" + frame + R"(,"Generators":[{"Blocks":[{"RandomWeight":999999},{"RandomWeight":1},{"RandomWeight":0}]}]})",
       std::nullopt},
      {"negative weight", "{" + frame + R"(,"Generators":[{"Blocks":[{"RandomWeight":5},{"RandomWeight":-1}]}]})",
       std::nullopt},
      {"most negative weight", "{" + frame + R"(,"Generators":[{"Blocks":[{"RandomWeight":-2147483648}]}]})",
       std::nullopt},
      {"every weight 0", "{" + frame + R"(,"Generators":[{},{"Blocks":[{"RandomWeight":0},{}]}]})", std::nullopt},
      {"negative canvas width", "{" + frame + R"(,"Width":-1,"Height":5})", std::nullopt},
      {"negative canvas height", "{" + frame + R"(,"Width":5,"Height":-7})", std::nullopt},
      {"empty canvas", "{" + frame + R"(,"Width":0,"Height":0})", std::nullopt},
      // One cell over 20 moves and the start gives at most 21.
      {"goal the board can just give", "{" + frame + R"(,"Goals":[{"Type":5,"Amount":21}]})", std::nullopt},
      {"goal above what the board gives", "{" + frame + R"(,"Goals":[{"Type":5,"Amount":22}]})", std::nullopt},
      {"goal of the largest number", "{" + frame + R"(,"Goals":[{"Type":5,"Amount":2147483647}]})", std::nullopt},
      {"one huge weight",
       "{" + frame + R"(,"Generators":[{"Blocks":[{"RandomWeight":2147483647},{"RandomWeight":1}]}]})", std::nullopt},
      {"weights over their bound together",
       "{" + frame + R"(,"Generators":[{},{"Blocks":[{"RandomWeight":600000},{"RandomWeight":600000}]}]})",
       std::nullopt},
      {"huge overlay weight",
       "{" + frame +
           R"(,"Generators":[{"Blocks":[{"RandomWeight":5,"ModifierData":[{"ModifierType":0,"Value":1},{"ModifierType":1,"Value":2147483000}]}]}]})",
       std::nullopt},
      {"huge overlay cap",
       "{" + frame + R"(,"Generators":[{"ModifierMaxDatas":[{"ModifierType":1,"Value":2147483647}]}]})", std::nullopt},
      // Cells off the Frame, indexes naming nothing, any moves, weights or colours, objects of
      // odd shapes: the file is read as written, the board guards each where it uses it.
      OffTheBoard("Ice", R"({"Position":@,"Hp":1})"),
      OffTheBoard("Chain", R"({"Position":@,"Hp":1})"),
      OffTheBoard("BoxWithItem", R"({"Position":@,"Hp":1})"),
      OffTheBoard("Chips", R"({"Position":{"x":0,"y":0}},{"Position":@})"),
      OffTheBoard("Boxes", R"({"Health":1,"Position":@})"),
      OffTheBoard("Cups", R"({"Health":1,"Position":@})"),
      OffTheBoard("RubbishCups", R"({"Health":1,"Position":@})"),
      OffTheBoard("Bombs", R"({"Type":1,"Position":@})"),
      OffTheBoard("Rainbows", "@"),
      OffTheBoard("RandomChips", R"({"Position":@})", R"(,"Generators":[{}])"),
      OffTheBoard("Bears", "@"),
      OffTheBoard("ItemInBox", "@"),
      OffTheBoard("Despawners", "@"),
      OffTheBoard("DespawnersUP", "@"),
      OffTheBoard("Cocoses", R"({"Position":@,"Hp":1})"),
      OffTheBoard("Nut", R"({"Position":@,"Hp":1})"),
      OffTheBoard("IceBombs", R"({"Position":@,"Color":1})"),
      OffTheBoard("Curtains", R"({"Direct":{"x":1,"y":0},"Position":@})"),
      OffTheBoard("BoostersSpawning", R"({"Position":@})"),
      // A roulette's Direct is a step and the editor's goal bookkeeping names no cell of the game.
      {"roulette step off the board", "{" + frame + R"(,"Curtains":[{"Direct":{"x":0,"y":-1}}]})", std::nullopt},
      {"editor cells off the board", "{" + frame + R"(,"AutomatedGoals":{"Level":[5],"Plaids":[{"x":9,"y":9}]}})",
       std::nullopt},
      {"flag a number", "{" + frame + R"(,"Chips":[{"IsRandomColor":1}]})",
       "Chips[0].IsRandomColor: expected true or false"},
      {"goal not an object", "{" + frame + R"(,"Goals":[7]})", "Goals[0]: expected an object, found number"},
      {"goal null", "{" + frame + R"(,"Goals":[null]})", "Goals[0]: expected an object, found null"},
      {"unknown colour", "{" + frame + R"(,"ChipFillColors":[9]})", std::nullopt},
      {"unused goal kind", "{" + frame + R"(,"Goals":[{"Type":16,"Amount":1}]})", std::nullopt},
      {"unknown difficulty", "{" + frame + R"(,"Difficulty":5})", std::nullopt},
      {"unknown bomb", "{" + frame + R"(,"Bombs":[{"Type":9,"Position":{"x":0,"y":0}}]})", std::nullopt},
      {"unknown block", "{" + frame + R"(,"WaterBlocks":[{"Type":30}]})", "WaterBlocks[0].Type"},
      {"record a string", "{" + frame + R"(,"AutomatedGoals":"x"})", "AutomatedGoals: expected an object"},
      {"nested bad", "{" + frame + R"(,"Generators":[{"Blocks":[{"ModifierData":[{"Value":"x"}]}]}]})",
       "Generators[0].Blocks[0].ModifierData[0].Value: expected an integer"},
      {"spawner without generator", "{" + frame + R"(,"Spawners":[{"GeneratorID":0}]})", std::nullopt},
      {"random chip bad generator", "{" + frame + R"(,"Generators":[{}],"RandomChips":[{"GeneratorID":3}]})",
       std::nullopt},
      {"special spawner bad generator", "{" + frame + R"(,"SpecialSpawning":[{"SpecialGeneratorID":-1}]})",
       std::nullopt},
      {"spawner off the board", "{" + frame + R"(,"Generators":[{}],"Spawners":[{"Position":{"x":0,"y":1}}]})",
       std::nullopt},
      {"spawner of an overlay", "{" + frame + R"(,"Generators":[{"Blocks":[{},{"BlockType":5}]}]})",
       "Generators[0].Blocks[1].BlockType: ICE is a layer no spawner can create"},
      {"unknown spawn kind", "{" + frame + R"(,"Generators":[{"Blocks":[{"BlockType":99}]}]})",
       "Generators[0].Blocks[0].BlockType: the number 99 names no member"},
      {"generator off the board",
       "{" + frame + R"(,"SpecialGenerators":[{}],"SpecialSpawning":[{"Position":{"x":4,"y":4}}]})", std::nullopt},
      {"generator of an overlay", "{" + frame + R"(,"SpecialGenerators":[{"Blocks":[{"BlockType":6}]}]})",
       "SpecialGenerators[0].Blocks[0].BlockType: CHAIN is a layer"},
      {"empty collector path", "{" + frame + R"(,"Holes":[{"Segments":[]}]})", std::nullopt},
      {"collector path off the board", "{" + frame + R"(,"Holes":[{"Segments":[{"x":0,"y":0},{"x":0,"y":1}]}]})",
       std::nullopt},
      {"collector path broken", "{" + frame3 + R"(,"Holes":[{"Segments":[{"x":0,"y":0},{"x":2,"y":0}]}]})",
       std::nullopt},
      {"collector path doubled",
       "{" + frame3 + R"(,"Holes":[{"Segments":[{"x":0,"y":0},{"x":1,"y":0},{"x":0,"y":0}]}]})", std::nullopt},
      {"belt off the board", "{" + frame + R"(,"Conveyors":[{"Segments":[{"x":0,"y":0},{"x":9,"y":9}]}]})",
       std::nullopt},
      {"belt doubled", "{" + frame3 + R"(,"Conveyors":[{"Segments":[{"x":0,"y":0},{"x":2,"y":0},{"x":0,"y":0}]}]})",
       std::nullopt},
      {"empty belt", "{" + frame + R"(,"Conveyors":[{}]})", std::nullopt},
      {"portal entry off the frame",
       "{" + frame + R"(,"Portals":[{"PositionIn":{"x":5,"y":5},"PositionOut":{"x":0,"y":0}}]})", std::nullopt},
      {"portal exit off the board",
       "{" + frame + R"(,"Portals":[{"PositionIn":{"x":0,"y":0},"PositionOut":{"x":0,"y":-1}}]})", std::nullopt},
      {"portal into itself", "{" + frame + R"(,"Portals":[{"PositionIn":{"x":0,"y":0},"PositionOut":{"x":0,"y":0}}]})",
       std::nullopt},
      {"negative goal amount", "{" + frame + R"(,"Goals":[{"Type":5,"Amount":-2}]})", std::nullopt},
      {"jelly off the board", "{" + frame + R"(,"Jelly":[{"Position":{"x":3,"y":0},"Hp":1}]})", std::nullopt},
      {"jam off the board", "{" + frame + R"(,"Foam":[{"x":0,"y":7}]})", std::nullopt},
      {"carpet off the board", "{" + frame + R"(,"Carpet":[{"x":0,"y":0},{"x":1,"y":1}]})", std::nullopt},
      {"honey off the board", "{" + frame + R"(,"TurtleDough":[{"x":-1,"y":0}]})", std::nullopt},
      {"pancakes off the board", "{" + frame + R"(,"Turtles":[{"x":2,"y":2}]})", std::nullopt},
      {"ticket without cells", "{" + frame + R"(,"Tickets":[{"Parts":[]}]})", std::nullopt},
      {"ticket off the board", "{" + frame + R"(,"Tickets":[{"Parts":[{"x":0,"y":0},{"x":0,"y":4}]}]})", std::nullopt},
      {"ribbon chain without ribbons", "{" + frame + R"(,"RibbonChains":[{"Ribbons":[]}]})", std::nullopt},
      {"ribbon off the board",
       "{" + frame + R"(,"RibbonChains":[{"Ribbons":[{"Position":{"x":0,"y":2},"Health":1}]}]})", std::nullopt},
      {"two ribbons on a cell",
       "{" + frame3 +
           R"(,"RibbonChains":[{"Ribbons":[{"Position":{"x":1,"y":0},"Health":1}]},{"Ribbons":[{"Position":{"x":2,"y":0},"Health":1},{"Position":{"x":1,"y":0},"Health":2}]}]})",
       std::nullopt},
      {"ribbon already broken",
       "{" + frame + R"(,"RibbonChains":[{"Ribbons":[{"Position":{"x":0,"y":0},"Health":0}]}]})", std::nullopt},
      {"mark generator off the board",
       "{" + frame + R"(,"MarkGenerators":[{"Parts":[{"x":0,"y":0},{"x":1,"y":0}],"GenerateCounter":3,"Amount":2}]})",
       std::nullopt},
      {"two mark generators on a cell",
       "{" + frame3 + R"(,"MarkGenerators":[{"Parts":[{"x":0,"y":0},{"x":1,"y":0}]},{"Parts":[{"x":1,"y":0}]}]})",
       std::nullopt},
      {"mark generator on a ribbon",
       "{" + frame3 +
           R"(,"RibbonChains":[{"Ribbons":[{"Position":{"x":2,"y":0},"Health":1}]}],"MarkGenerators":[{"Parts":[{"x":2,"y":0}]}]})",
       std::nullopt},
      {"mark off the board", "{" + frame + R"(,"Marks":[{"x":0,"y":0},{"x":4,"y":0}]})", std::nullopt},
      {"mark on a mark generator",
       "{" + frame3 + R"(,"MarkGenerators":[{"Parts":[{"x":1,"y":0}]}],"Marks":[{"x":1,"y":0}]})", std::nullopt},
      {"salver off the board", "{" + frame + R"(,"Salvers":[{"Health":2,"Parts":[{"x":0,"y":0},{"x":0,"y":5}]}]})",
       std::nullopt},
      {"salver cell twice", "{" + frame + R"(,"Salvers":[{"Health":2,"Parts":[{"x":0,"y":0},{"x":0,"y":0}]}]})",
       std::nullopt},
      {"salver on a chip",
       "{" + frame + R"(,"Chips":[{"Position":{"x":0,"y":0}}],"Salvers":[{"Health":2,"Parts":[{"x":0,"y":0}]}]})",
       std::nullopt},
      {"salvers on one cell",
       "{" + frame + R"(,"Salvers":[{"Health":1,"Parts":[{"x":0,"y":0}]},{"Health":1,"Parts":[{"x":0,"y":0}]}]})",
       std::nullopt},
      {"plaid off the board", "{" + frame + R"(,"Plaids":[{"Parts":[{"x":9,"y":9}],"GoalType":5,"GoalAmount":3}]})",
       std::nullopt},
      {"jelly of three points", "{" + frame + R"(,"Jelly":[{"Position":{"x":0,"y":0},"Hp":3}]})", std::nullopt},
      {"jelly of negative points", "{" + frame + R"(,"Jelly":[{"Position":{"x":0,"y":0},"Hp":-1}]})", std::nullopt},
      {"coffee above the board", "{" + frame3 + R"(,"LevelCoffee":2})", std::nullopt},
      {"coffee below none", "{" + frame + R"(,"LevelCoffee":-2})", std::nullopt},
      {"coffee machine off the board", "{" + frame + R"(,"WaterBlocks":[{"Type":19,"Position":{"x":0,"y":2},"Hp":2}]})",
       std::nullopt},
      {"coffee blocks on one cell", "{" + frame3 + R"(,"WaterBlocks":[{"Type":19,"Hp":1},{"Type":20,"Hp":1}]})",
       std::nullopt},
      {"coffee block of a layer", "{" + frame + R"(,"WaterBlocks":[{"Type":5,"Hp":1}]})",
       "WaterBlocks[0].Type: ICE is a layer"},
      {"coffee block of a roulette", "{" + frame + R"(,"WaterBlocks":[{"Type":29,"Hp":1}]})", std::nullopt},
      {"coffee machine without health", "{" + frame + R"(,"WaterBlocks":[{"Type":19,"Hp":0}]})", std::nullopt},
      {"roulette turned diagonally",
       "{" + frame3 + R"(,"Curtains":[{"Direct":{"x":1,"y":1},"Positions":[{"x":1,"y":0}]}]})", std::nullopt},
      {"roulette tape broken", "{" + frame3 + R"(,"Curtains":[{"Direct":{"x":1,"y":0},"Positions":[{"x":2,"y":0}]}]})",
       std::nullopt},
      {"roulette tape off the board",
       "{" + frame3 + R"(,"Curtains":[{"Direct":{"x":-1,"y":0},"Positions":[{"x":-1,"y":0}]}]})", std::nullopt},
      {"roulettes crossing",
       "{" + frame3 + R"(,"Curtains":[{"Direct":{"x":1,"y":0},"Positions":[{"x":1,"y":0}]},)" +
           R"({"Direct":{"x":-1,"y":0},"Position":{"x":2,"y":0},"Positions":[{"x":1,"y":0}]}]})",
       std::nullopt},
      {"invalid UTF-8", "{\"Fr\xff\":1," + frame + "}", "not a JSON text"},
      // Deep but well-formed JSON under an unknown key is ignored, without a crash.
      {"deep nesting", "{" + frame + ",\"X\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
       std::nullopt},
  };
  for (const auto& c : cases) {
    // Each text is read under the same file name, which has to come back in the error, so whoever
    // sees the message knows which level to open.
    const auto read = ReadLevelData(c.text, "levels/QZ_9.json");
    // A row without a problem ends here: reading is enough, and the values that came out are not
    // checked.
    if (!c.problem) {
      EXPECT_TRUE(read) << c.name << ": " << read.Error().Text();
      continue;
    }
    // ASSERT and not EXPECT, since Error() below makes sense only for a failed read; a wrongly
    // accepted text therefore ends the test and the rows after it do not run.
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.Error().file, "levels/QZ_9.json") << c.name;
    EXPECT_NE(read.Error().Text().find(*c.problem), std::string::npos) << c.name << ": " << read.Error().Text();
  }
}

TEST(LevelFile, DeserializeLogsOneExceptionAndReturnsNull) {
  CheckedLevelDataSerializer checked;
  LevelDataSerializer serializer(checked);
  {
    // Each block has a counter of its own, so the second starts from 0 and the first no longer
    // listens.
    LogCounter log;
    EXPECT_EQ(serializer.Deserialize("not json", "QZ_3"), nullptr);
    EXPECT_EQ(log.exceptions, 1);
    EXPECT_NE(log.last.find("QZ_3: not a JSON text"), std::string::npos) << log.last;
  }
  {
    LogCounter log;
    // null is valid JSON but no level object; it ends like a broken text, with one log line and a
    // null result.
    EXPECT_EQ(serializer.Deserialize("null"), nullptr);
    EXPECT_EQ(log.exceptions, 1);
  }
}

TEST(LevelFile, IteratePositionsWalksTheCanvasColumnByColumn) {
  LevelData level;
  level.Width = 2;
  level.Height = 3;
  // x runs outside and y inside, so a canvas 2 wide and 3 high gives x 0 with y 0 to 2 first, then
  // x 1: 2 * 3 = 6 cells. Width and Height decide; the empty Frame of this record plays no part.
  EXPECT_EQ(level.IteratePositions(), (std::vector<Vector2Int>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  level.Width = 0;
  EXPECT_TRUE(level.IteratePositions().empty());
  level.Width = 4;
  // With a width of 4 the walk over y still has to stop at once for a height of -1; a size taken
  // as an unsigned number would instead become huge.
  level.Height = -1;
  EXPECT_TRUE(level.IteratePositions().empty());
}

// A kind's own lists travel with the record: a copy owns them, and emptied lists equal a
// record that never held any.
TEST(LevelFile, AKindsListsCopyWithTheRecordAndCountForItsEquality) {
  LevelData a;
  a.Of<RouletteLevelData>().Curtains = {{{1, 0}, {0, 0}, {}}};
  LevelData b = a;
  EXPECT_EQ(b, a);
  // Clearing b tells a real copy from a shared one: with shared lists a would lose its entry as
  // well and the two would still be equal.
  b.Of<RouletteLevelData>().Curtains.clear();
  EXPECT_NE(b, a);
  EXPECT_EQ(a.Of<RouletteLevelData>().Curtains.size(), 1u);
  // b once held a roulette and now holds an empty list, while LevelData{} never had Of called on
  // it. Equality has to look at the content of the lists, not at which parts were ever touched.
  EXPECT_EQ(b, LevelData{});
}

}  // namespace
