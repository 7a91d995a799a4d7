/*
 * Runs the level loader against an in-memory record store and hooks that write into one shared
 * journal, then compares the journal with the order a load must keep. A load goes from the start
 * hooks through the clear hooks, the steps by rank and the end hooks to the ready event, and the
 * tests also cover a missing record, a step that throws, a replay and a disposed loader. A second
 * group checks the generator's state after a load through the numbers drawn from it. The last test
 * leaves the loader aside and checks how the story context picks the next level's name.
 */
#include "board/loading/level_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/next_core_level.h"
#include "board/model/level_data.h"
#include "engine/app/application.h"
#include "engine/core/random.h"

namespace {

using namespace board;

// A clock that stands still, so a difference between two seeds or two draws cannot come from this
// time source.
struct FixedTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

class FakeLevelDataProvider : public ILevelDataProvider {
 public:
  std::map<std::string, LevelData> levels;
  // Hands out a new copy at each call, so nothing done to the loaded data reaches the stored
  // record. An unknown name gives null, which is how the tests play a level without a record.
  std::shared_ptr<LevelData> LoadData(const std::string& levelName) override {
    const auto it = levels.find(levelName);
    return it == levels.end() ? nullptr : std::make_shared<LevelData>(it->second);
  }
  ELevelDifficulty GetDifficulty(const std::string&) override { return ELevelDifficulty::NORMAL; }
  std::vector<GoalData> GetGoals(const std::string&) override { return {}; }
};

// One hook of every kind that writes what it sees into a shared journal.
struct Journal {
  std::vector<std::string> lines;
};

struct StartHook : ILevelLoadingStart {
  Journal& j;
  std::string name;
  // Keeps a reference to the journal, not a copy, so hooks of all kinds write into one list and
  // their relative order can be read from it. The journal has to outlive the hook.
  StartHook(Journal& j_, std::string n) : j(j_), name(std::move(n)) {}
  void OnLevelLoadingStart() override { j.lines.push_back("start " + name); }
};
struct ClearHook : ILevelLoaderClearData {
  Journal& j;
  std::string name;
  ClearHook(Journal& j_, std::string n) : j(j_), name(std::move(n)) {}
  void Clear() override { j.lines.push_back("clear " + name); }
};
struct Step : ILevelLoaderInitializationOrder {
  Journal& j;
  std::string name;
  ELevelLoaderInitializationOrder order;
  Step(Journal& j_, std::string n, ELevelLoaderInitializationOrder o) : j(j_), name(std::move(n)), order(o) {}
  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override { return order; }
  void InitializeLevel(const LevelData& data) override {
    // The move count is part of the line to show that the step got the record that was asked for,
    // not just that it ran.
    j.lines.push_back("init " + name + " moves " + std::to_string(data.Moves));
  }
};
struct EndHook : ILevelLoadingEnd {
  Journal& j;
  std::string name;
  EndHook(Journal& j_, std::string n) : j(j_), name(std::move(n)) {}
  void OnLevelLoadingEnd() override { j.lines.push_back("end " + name); }
};
// Ranks with the level model, which sorts ahead of the board builder, so a load that holds both
// reaches the throw first.
struct ThrowingStep : ILevelLoaderInitializationOrder {
  ELevelLoaderInitializationOrder LevelLoaderInitializationOrder() const override {
    return ELevelLoaderInitializationOrder::LevelModel;
  }
  void InitializeLevel(const LevelData&) override { throw std::runtime_error("broken step"); }
};

// A one-cell level in which just the seed and the move count vary. A seed of 1 or more is used as
// it is; 0 or less asks for a fresh one.
LevelData Level(std::int32_t seed, std::int32_t moves) {
  LevelData d;
  d.Frame = {{0, 0}};
  d.LevelSeed = seed;
  d.Moves = moves;
  return d;
}

using O = ELevelLoaderInitializationOrder;

class LevelLoaderTest : public ::testing::Test {
 protected:
  // The order of these members matters: the generator takes the clock and the hooks take the
  // journal by reference, so both must be declared ahead of their users.
  FixedTime time;
  app::SeedRandom random{time};
  FakeLevelDataProvider provider;
  Journal journal;
  StartHook start1{journal, "a"}, start2{journal, "b"};
  ClearHook clear1{journal, "board"}, clear2{journal, "stores"};
  Step builder{journal, "builder", O::LevelModelBuilderController};
  Step model{journal, "model", O::LevelModel};
  Step spawners{journal, "spawners", O::BlockSpawners};
  Step goals{journal, "goals", O::LevelGoalModel};
  Step specials{journal, "specials", O::BlockSpecialSpawners};
  EndHook end1{journal, "attempts"}, end2{journal, "counters"};

  // The steps are passed on in the order given, unsorted, so a test can tell sorting by rank from
  // plain list order. The other hooks are the same for all tests that use this helper.
  LevelLoaderMediator MakeLoader(std::vector<ILevelLoaderInitializationOrder*> steps) {
    return LevelLoaderMediator(provider, random, {&start1, &start2}, {&clear1, &clear2}, std::move(steps),
                               {&end1, &end2});
  }
};

TEST_F(LevelLoaderTest, HooksRunInTheirOrderAndStepsByRank) {
  provider.levels["QZ_1"] = Level(-1, 20);
  // The builder stands first in the list but has to run last, and the goals have to overtake the
  // spawners, so list order alone could not pass.
  auto loader = MakeLoader({&builder, &model, &spawners, &goals, &specials});
  int ready = 0;
  std::vector<std::string> atReady;
  auto sub = loader.OnLevelReady.Subscribe([&] {
    ++ready;
    // A copy taken at the moment of the event. The final journal could not show whether a hook
    // still ran after ready was raised.
    atReady = journal.lines;
  });
  loader.LoadLevel("QZ_1");
  const std::vector<std::string> expected = {"start a",
                                             "start b",
                                             "clear board",
                                             "clear stores",
                                             "init model moves 20",
                                             "init goals moves 20",
                                             "init spawners moves 20",
                                             "init specials moves 20",
                                             "init builder moves 20",
                                             "end attempts",
                                             "end counters"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(atReady, expected);  // ready comes after every hook
  ASSERT_TRUE(loader.CurrentLevelData());
  EXPECT_EQ(loader.CurrentLevelData()->Moves, 20);
}

TEST_F(LevelLoaderTest, StepsOfEqualRankKeepListOrder) {
  provider.levels["QZ_1"] = Level(-1, 1);
  Step first{journal, "first", O::LevelGoalModel}, second{journal, "second", O::LevelGoalModel};
  auto loader = MakeLoader({&second, &model, &first});
  loader.LoadLevel("QZ_1");
  // Two start lines and two clear lines fill indices 0 to 3, so the three steps are at 4, 5 and 6.
  // The model moves to the front by its lower rank, while the two equal steps stay as listed,
  // second before first.
  EXPECT_EQ(std::vector<std::string>(journal.lines.begin() + 4, journal.lines.begin() + 7),
            (std::vector<std::string>{"init model moves 1", "init second moves 1", "init first moves 1"}));
}

TEST_F(LevelLoaderTest, ALevelWithoutRecordRunsNoHookAndRaisesNothing) {
  provider.levels["QZ_1"] = Level(-1, 1);
  auto loader = MakeLoader({&model});
  // A good load comes first so that the loader holds data. The null check at the end then shows
  // that a failed load drops the earlier level's data instead of keeping it.
  loader.LoadLevel("QZ_1");
  journal.lines.clear();
  int ready = 0;
  auto sub = loader.OnLevelReady.Subscribe([&] { ++ready; });
  loader.LoadLevel("QZ_404");
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(loader.CurrentLevelData(), nullptr);
}

TEST_F(LevelLoaderTest, ReplayRunsStartHooksBeforeTheClearAndIsReadyOncePerLoad) {
  provider.levels["QZ_1"] = Level(-1, 1);
  auto loader = MakeLoader({&model});
  int ready = 0;
  auto sub = loader.OnLevelReady.Subscribe([&] { ++ready; });
  loader.LoadLevel("QZ_1");
  journal.lines.clear();
  loader.LoadLevel("QZ_1");
  EXPECT_EQ(journal.lines.front(), "start a");
  // Indices 0 and 1 belong to the two start hooks, so the first clear line is at 2 on a replay
  // too.
  EXPECT_EQ(journal.lines[2], "clear board");
  EXPECT_EQ(ready, 2);
}

TEST_F(LevelLoaderTest, AThrowingHookEndsTheLoadWithoutReady) {
  provider.levels["QZ_1"] = Level(-1, 1);
  ThrowingStep broken;
  auto loader = MakeLoader({&broken, &builder});
  int ready = 0;
  auto sub = loader.OnLevelReady.Subscribe([&] { ++ready; });
  // The exception must reach the caller of the load. Neither the ready event nor the end hooks may
  // follow it, or listeners would take a half-built level for a finished one.
  EXPECT_THROW(loader.LoadLevel("QZ_1"), std::runtime_error);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "end attempts"), 0);
}

// Draws a few numbers right after the load, as the board builder would.
std::vector<std::int32_t> DrawsAfterLoad(LevelLoaderMediator& loader, app::SeedRandom& random,
                                         const std::string& name) {
  // The load sets the seed, so the draws must come after it and from the same generator the loader
  // was given.
  loader.LoadLevel(name);
  std::vector<std::int32_t> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(random.Range(0, 1000000));
  return draws;
}

TEST_F(LevelLoaderTest, ASeedOfOneOrMoreGivesTheSameDrawsOnEveryPlay) {
  // The smallest accepted seed, an ordinary one and the largest 32-bit signed value.
  for (const std::int32_t seed : {1, 42, 2147483647}) {
    provider.levels["QZ_1"] = Level(seed, 1);
    auto loader = MakeLoader({});
    const auto first = DrawsAfterLoad(loader, random, "QZ_1");
    EXPECT_EQ(random.Seed(), seed);
    const auto second = DrawsAfterLoad(loader, random, "QZ_1");
    EXPECT_EQ(first, second) << seed;
    // Seeding by hand must give the same eight numbers. With no steps in the loader, this shows
    // that the load itself takes no draw after it has set the seed.
    random.SetSeed(seed);
    std::vector<std::int32_t> direct;
    for (int i = 0; i < 8; ++i) direct.push_back(random.Range(0, 1000000));
    EXPECT_EQ(first, direct) << seed;
  }
}

TEST_F(LevelLoaderTest, ASeedBelowOneDrawsAFreshSeedForEveryPlay) {
  // Zero is on the fresh side of the limit, together with the negative values.
  for (const std::int32_t seed : {0, -1, -7}) {
    provider.levels["QZ_1"] = Level(seed, 1);
    auto loader = MakeLoader({});
    // Starts each pass from the same seed, whatever the pass before left in the generator.
    random.SetSeed(5);
    const auto first = DrawsAfterLoad(loader, random, "QZ_1");
    const auto firstSeed = random.Seed();
    const auto second = DrawsAfterLoad(loader, random, "QZ_1");
    EXPECT_NE(first, second) << seed;
    EXPECT_NE(firstSeed, random.Seed()) << seed;
  }
}

TEST_F(LevelLoaderTest, ASeedBelowOneComesFromTheScriptsSeedSoTheSameScriptPlaysTheSameBoard) {
  provider.levels["QZ_3"] = Level(-1, 1);
  // Two runs, each with its own board generator, the loose seeds fixed alike as a
  // scripted run fixes them.
  auto play = [&] {
    // Repeated at the head of each run. Fresh seeds differ from play to play even when fixed, so
    // the second run can match the first only by starting again from the same point.
    engine::FixLooseSeeds(1);
    app::SeedRandom board(time);
    LevelLoaderMediator loader(provider, board, {}, {}, {}, {});
    return std::vector<std::vector<std::int32_t>>{DrawsAfterLoad(loader, board, "QZ_3"),
                                                  DrawsAfterLoad(loader, board, "QZ_3")};
  };
  const auto first = play();
  const auto second = play();
  EXPECT_EQ(first, second);
  EXPECT_NE(first[0], first[1]) << "each play of the run still draws a fresh seed";
}

TEST_F(LevelLoaderTest, DisposeDropsReadyListeners) {
  provider.levels["QZ_1"] = Level(-1, 1);
  auto loader = MakeLoader({});
  int ready = 0;
  auto sub = loader.OnLevelReady.Subscribe([&] { ++ready; });
  // Loading after disposal still has to work without a throw here; it just finds no listener to
  // tell.
  loader.Dispose();
  loader.LoadLevel("QZ_1");
  EXPECT_EQ(ready, 0);
}

class FakeNameProvider : public IMainStoryLevelNameProvider {
 public:
  std::int32_t level = 5;
  std::vector<std::int32_t> asked;
  storage::ECoreType CoreType() const override { return storage::ECoreType::Story; }
  std::string GetName() const override { return "Story"; }
  std::int32_t GetLevelNumber() override { return level; }
  std::string GetLevelName() override { return "QZ_" + std::to_string(level); }
  // Notes each request and adds a suffix, so a name obtained by level number can be told from the
  // current level's name: QZ_6_b against QZ_5.
  std::string GetLevelNameByLevel(std::int32_t l) override {
    asked.push_back(l);
    return "QZ_" + std::to_string(l) + "_b";
  }
  std::string PeekLevelName() override { return GetLevelName(); }
};

class FakeNextLevel : public INextCoreLevelDataProvider {
 public:
  std::int32_t last = 20;
  bool Enable() const override { return true; }
  // Level 20 is the last one allowed: 6 passes, while 21, asked for when the player is at 20, is
  // refused.
  bool IsNextLevel(std::int32_t level) const override { return level <= last; }
};

TEST(StoryLevelContext, NamesTheNextLevelOnlyWhenItMayBePlayedOn) {
  FakeNameProvider names;
  FakeNextLevel next;
  StoryLevelContextProvider context(names, next);
  EXPECT_EQ(context.CoreType(), storage::ECoreType::Story);
  EXPECT_EQ(context.GetLevelNumber(), 5);
  EXPECT_EQ(context.GetLevelName(), "QZ_5");
  EXPECT_EQ(context.GetNextCoreLevel(), std::optional<std::string>("QZ_6_b"));
  EXPECT_TRUE(context.IsNextCoreLevel());
  names.level = 20;
  // The first half of the test has already asked for level 6, so the list is emptied before
  // checking that a refused level asks for nothing.
  names.asked.clear();
  EXPECT_EQ(context.GetNextCoreLevel(), std::nullopt);
  EXPECT_FALSE(context.IsNextCoreLevel());
  EXPECT_TRUE(names.asked.empty());  // a refused level draws no variant
}

}  // namespace
