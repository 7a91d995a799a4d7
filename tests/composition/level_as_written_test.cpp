// Levels the reader keeps as the file holds them, even where a value is odd (a health
// below 1, jelly of three points, a coffee line anywhere, objects sharing cells or off the
// Frame, crossing or broken roulettes, an ice bomb without a colour, indexes naming no
// generator, colours and weights past any table, objects of no cell), load into the level
// scene and play a few best moves to a settled board.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/loading/level_data_serializer.h"
#include "composition/play_level.h"
#include "engine/files/files.h"
#include "fakes/game_view.h"

namespace composition {
namespace {

// Runs a table of odd levels through one play session, so each case is loaded over whatever the
// previous one left. The session starts on a file from disk, and that file's JSON is also the base
// that each case patches. A patched level goes through the reader as text, replaces the running
// level by a reload, settles, and then takes up to four best moves with a settle after each.
// Nothing about the resulting board is compared: a case passes when reading, reloading, playing
// and settling all report success. The first failed assertion leaves the test, so the cases after
// it do not run.
TEST(LevelAsWritten, OddButReadableLevelsLoadAndPlay) {
  struct Case {
    // Serves three purposes: the label in failure traces, the second argument to the reader, and
    // the key that selects the widened board by its opening words. Rewording a name can therefore
    // change what its case tests.
    const char* name;
    // Must be a valid JSON object, since the parse throws on malformed text and that ends the
    // whole test. Keys left out keep the base level's values.
    const char* lists;  // merged into a 7 by 7 level of random chips
  };
  // Some numbers sit on purpose at the edge of 32 bits. -2147483648 is the lowest signed value,
  // and five weights of 2147483647 add up to 10737418235, past even the unsigned limit of
  // 4294967295. Smaller replacements would still load but would no longer exercise those sums and
  // positions.
  const Case cases[] = {
      {"a board of 72 columns", "{}"},
      {"healths below 1",
       R"({"Cocoses":[{"Position":{"x":1,"y":1},"Hp":0}],"Nut":[{"Position":{"x":2,"y":1},"Hp":-1}],
           "BoxWithItem":[{"Position":{"x":3,"y":1},"Hp":0}],"RubbishCups":[{"Health":0,"Position":{"x":4,"y":1}}]})"},
      {"jelly of three and of minus one points",
       R"({"Jelly":[{"Position":{"x":0,"y":0},"Hp":3},{"Position":{"x":1,"y":0},"Hp":-1}]})"},
      {"coffee line at the top of the board", R"({"LevelCoffee":7})"},
      {"coffee line below none", R"({"LevelCoffee":-5})"},
      {"coffee blocks on one cell without health",
       R"({"WaterBlocks":[{"Type":19,"Position":{"x":2,"y":2},"Hp":0},{"Type":20,"Position":{"x":2,"y":2},"Hp":1}]})"},
      {"two ribbons on a cell, one broken",
       R"({"RibbonChains":[{"Ribbons":[{"Position":{"x":1,"y":3},"Health":1}]},
           {"Ribbons":[{"Position":{"x":2,"y":3},"Health":0},{"Position":{"x":1,"y":3},"Health":2}]}]})"},
      {"mark generators sharing a cell, on a ribbon and under a mark",
       R"({"RibbonChains":[{"Ribbons":[{"Position":{"x":5,"y":5},"Health":1}]}],
           "MarkGenerators":[{"Parts":[{"x":4,"y":4},{"x":5,"y":4}],"GenerateCounter":2,"Amount":2},
                             {"Parts":[{"x":5,"y":4},{"x":5,"y":5}],"GenerateCounter":2,"Amount":1}],
           "Marks":[{"x":4,"y":4}]})"},
      {"a salver on a chip and two salvers on one cell",
       R"({"Chips":[{"Position":{"x":0,"y":5},"Color":1,"IsRandomColor":false}],
           "Salvers":[{"Health":2,"Parts":[{"x":0,"y":5},{"x":1,"y":5}]},{"Health":1,"Parts":[{"x":1,"y":5}]}]})"},
      {"crossing roulettes",
       R"({"Curtains":[{"Direct":{"x":1,"y":0},"Position":{"x":2,"y":4},"Positions":[{"x":3,"y":4}]},
           {"Direct":{"x":0,"y":1},"Position":{"x":3,"y":3},"Positions":[{"x":3,"y":4}]}]})"},
      {"an ice bomb without a colour",
       R"({"IceBombs":[{"Position":{"x":6,"y":0},"Color":-1,"Time":5,"Health":1,"IsRandomColor":false}]})"},
      {"numbers that name no bomb, goal, difficulty, layer or icon",
       R"({"Bombs":[{"Type":9,"Position":{"x":3,"y":3}}],"Goals":[{"Type":5,"Amount":40},{"Type":16,"Amount":2}],
           "Difficulty":5,"SpecialGenerators":[{"Blocks":[{"BlockType":0,"ChipType":1,"BombType":7,"Health":1}]}],
           "SpecialSpawning":[{"Icon":77,"Position":{"x":5,"y":6},"SpecialGeneratorID":0,"CountCircle":0}],
           "Generators":[{"Blocks":[{"ModifierData":[{"ModifierType":9,"Value":5}],"BlockType":0,"ChipType":-1,"BombType":-1,
                                     "Health":1,"RandomWeight":10}]}]})"},
      {"cells off the Frame and far off the grid",
       R"({"Bears":[{"x":20,"y":3},{"x":-3,"y":2}],"Chips":[{"Position":{"x":9,"y":9},"Color":1}],
           "Jelly":[{"Position":{"x":100000,"y":5},"Hp":1}],"Bombs":[{"Type":1,"Position":{"x":3,"y":2000000000}}],
           "Ice":[{"Position":{"x":-2147483648,"y":0},"Hp":1}],"Spawners":[{"Position":{"x":40,"y":-7},"GeneratorID":0}],
           "Portals":[{"PositionIn":{"x":2,"y":6},"PositionOut":{"x":30,"y":30}}],"Despawners":[{"x":50,"y":0}]})"},
      {"indexes naming no generator",
       R"({"Spawners":[{"Position":{"x":1,"y":6},"GeneratorID":5},{"Position":{"x":2,"y":6},"GeneratorID":-1}],
           "RandomChips":[{"Position":{"x":1,"y":1},"GeneratorID":7}],
           "SpecialSpawning":[{"Icon":0,"Position":{"x":4,"y":6},"SpecialGeneratorID":3,"CountCircle":0}]})"},
      {"fill colours past any table", R"({"ChipFillColors":[9,1,-7]})"},
      {"a chip of a colour past any table",
       R"({"Chips":[{"Position":{"x":0,"y":0},"Color":12,"IsRandomColor":false}]})"},
      {"an ice bomb of a colour past any table",
       R"({"IceBombs":[{"Position":{"x":6,"y":1},"Color":8,"Time":5,"Health":1,"IsRandomColor":false}]})"},
      {"spawned chips of a colour past any table",
       R"({"Generators":[{"Blocks":[{"BlockType":0,"ChipType":20,"BombType":-1,"Health":1,"RandomWeight":10},
                                    {"BlockType":0,"ChipType":1,"BombType":-1,"Health":1,"RandomWeight":10}]}]})"},
      {"weights whose sum passes 32 bits",
       R"({"Generators":[{"Blocks":[{"BlockType":0,"ChipType":0,"BombType":-1,"Health":1,"RandomWeight":2147483647,"ModifierData":[{"ModifierType":1,"Value":2147483647},{"ModifierType":0,"Value":2147483647}]},
                                    {"BlockType":0,"ChipType":1,"BombType":-1,"Health":1,"RandomWeight":2147483647},{"BlockType":0,"ChipType":2,"BombType":-1,"Health":1,"RandomWeight":2147483647},
                                    {"BlockType":0,"ChipType":3,"BombType":-1,"Health":1,"RandomWeight":2147483647},{"BlockType":0,"ChipType":4,"BombType":-1,"Health":1,"RandomWeight":2147483647}]}]})"},
      {"a canvas of any size and a coffee line above the board", R"({"Width":100000,"Height":-3,"LevelCoffee":50})"},
      {"roulettes of any step and broken tapes",
       R"({"Curtains":[{"Direct":{"x":1,"y":1},"Position":{"x":0,"y":0},"Positions":[{"x":1,"y":1}]},
           {"Direct":{"x":0,"y":0},"Position":{"x":4,"y":4},"Positions":[{"x":4,"y":4},{"x":6,"y":1}]},
           {"Direct":{"x":3,"y":0},"Position":{"x":2,"y":2},"Positions":[{"x":5,"y":2},{"x":5,"y":2}]}]})"},
      {"a portal into itself", R"({"Portals":[{"PositionIn":{"x":3,"y":5},"PositionOut":{"x":3,"y":5}}]})"},
      {"paths, salvers and plaids of no cell, a cell twice or a gap",
       R"({"Holes":[{"Segments":[]},{"Segments":[{"x":0,"y":2},{"x":2,"y":2},{"x":0,"y":2}]}],
           "Conveyors":[{"Segments":[]},{"Segments":[{"x":6,"y":3},{"x":6,"y":3},{"x":4,"y":0}]}],
           "Salvers":[{"Health":2,"Parts":[]},{"Health":2,"Parts":[{"x":5,"y":5},{"x":5,"y":5}]}],
           "Plaids":[{"Parts":[],"GoalType":5,"GoalAmount":3},{"Parts":[{"x":1,"y":4},{"x":1,"y":4},{"x":3,"y":0}],
                     "GoalType":5,"GoalAmount":2}]})"},
      {"tickets without cells and ribbon chains without ribbons",
       R"({"Tickets":[{"Parts":[]},{"Parts":[{"x":2,"y":1}]}],"RibbonChains":[{"Ribbons":[]}]})"},
  };
  const std::string file = std::string(DINER_TESTS_DIR) + "/composition/levels/won_in_one_move.json";
  // An unreadable file gives an empty object here instead of a parse exception, which leaves it to
  // the assertions below to report trouble.
  const auto base = nlohmann::json::parse(engine::Files::ReadText(file).value_or("{}"));
  PlayLevelOptions options;
  options.clock = fakes::GameClockStart();
  options.levelFile = file;
  // A constant seed keeps the run's input the same each time, so a failing case can be repeated.
  // It is given once, at the start, and not again per case.
  options.seed = 5;
  options.headless = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  // Handed to the start call for its reason, and printed only when no session comes back.
  std::string error;
  auto session = PlaySession::Start(options, error);
  ASSERT_TRUE(session) << error;
  // The starting level is brought to rest before the first reload replaces it.
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy per case, so that one case's lists never carry over into the next.
    nlohmann::json level = base;
    // Set before the patch so that a case can still bring its own goals, as the one with goal
    // types 5 and 16 does. The large amount leaves room for several moves before the level is
    // decided.
    level["Goals"] = nlohmann::json::parse(R"([{"Type":5,"Amount":40}])");
    // Well above the four moves played below, and no case overrides it.
    level["Moves"] = 20;
    // A merge patch replaces arrays whole and does not join them: a case with one entry in Chips
    // ends up with exactly that entry, whatever the base held there. Only objects are merged key
    // by key.
    level.merge_patch(nlohmann::json::parse(c.lists));
    // A search from the right limited to position 0 is a prefix test. Only the first case matches;
    // a new name beginning with the same words would be widened too. The loops add columns 7 to 71
    // over 7 rows, 65 * 7 = 455 cells.
    if (std::string(c.name).rfind("a board", 0) == 0) {
      // Wider than a phone's: the Frame runs on to the right of the chips.
      for (int x = 7; x < 72; ++x)
        for (int y = 0; y < 7; ++y) level["Frame"].push_back({{"x", x}, {"y", y}});
    }
    // The level is written back to text so that it passes through the real reader, which is where
    // odd values have to survive.
    auto read = board::ReadLevelData(level.dump(), c.name);
    ASSERT_TRUE(read) << read.Error().Text();
    ASSERT_TRUE(session->Reload(*read)) << session->Error();
    ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    // The decision is checked again after each settled move, so a level that ends early stops the
    // loop without failing the case.
    for (int move = 0; move < 4 && !session->LevelDecided(); ++move) {
      const auto best = session->BestMove();
      // A board that offers no move is accepted as well; it has already settled by this point.
      if (!best) break;
      ASSERT_TRUE(session->Play(*best)) << session->Error();
      // The next best move is asked for only once the board is at rest again.
      ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
    }
  }
}

}  // namespace
}  // namespace composition
