/*
 * Pins the exact numbers SeedRandom produces, so that a change to its arithmetic or to the count
 * of draws per call is noticed. Most tests seed a fresh generator, draw, and compare with known
 * values or with a second generator. The draws of seed 0 recur throughout: 1559595546, 1755192844,
 * 1649316166. Checking which of them comes next shows how many draws an earlier call used.
 */
#include "app/seed_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "fakes/log_capture.h"

namespace {
using app::SeedRandom;

// A clock set by hand. The step trace prints its time, so the tests can state whole log lines.
struct FixedTime : engine::ITimeSource {
  double time = 0.0;
  double TimeSinceStart() const override { return time; }
  double RealTimeSinceStart() const override { return time; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

// Takes the generator by reference and moves it on, so a second call continues the sequence.
std::vector<std::int32_t> Draws(SeedRandom& random, int count) {
  std::vector<std::int32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.Next());
  return draws;
}

struct SeedRandomTest : ::testing::Test {
  FixedTime time;
  SeedRandom random{time};
  // Gives a generator of its own, independent of the fixture's random, which shares only the
  // clock.
  SeedRandom Seeded(std::int32_t seed) {
    SeedRandom r(time);
    r.SetSeed(seed);
    return r;
  }
};

TEST_F(SeedRandomTest, ReferenceDraws) {
  auto zero = Seeded(0);
  EXPECT_EQ(Draws(zero, 3), (std::vector<std::int32_t>{1559595546, 1755192844, 1649316166}));
  auto one = Seeded(1);
  EXPECT_EQ(Draws(one, 3), (std::vector<std::int32_t>{534011718, 237820880, 1002897798}));
  auto fortyTwo = Seeded(42);
  EXPECT_EQ(fortyTwo.Next(), 1434747710);

  auto ranges = Seeded(0);
  std::vector<std::int32_t> values;
  for (int i = 0; i < 5; ++i) values.push_back(ranges.Range(0, 100));
  // The first value is 1559595546 / 2147483647 = 0.726, times 100, cut to 72.
  EXPECT_EQ(values, (std::vector<std::int32_t>{72, 81, 76, 55, 20}));
}

TEST_F(SeedRandomTest, ValueIsTheRawDrawScaledIntoTheUnitInterval) {
  auto a = Seeded(0);
  const double first = a.value();
  // The comparison is exact, so the factor is written as a reciprocal. Dividing the draw directly
  // may round the last bit differently.
  EXPECT_EQ(first, 1559595546 * (1.0 / 2147483647));
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 1.0);
}

TEST_F(SeedRandomTest, NegatedSeedGivesTheSameSequenceAndMinBehavesAsMax) {
  auto plus = Seeded(5);
  auto minus = Seeded(-5);
  EXPECT_EQ(Draws(plus, 20), Draws(minus, 20));

  // INT_MIN has no positive counterpart in 32 bits, so it cannot simply be negated like -5. It
  // shares the sequence of INT_MAX, while Seed still reports the value that was set.
  auto smallest = Seeded(INT_MIN);
  auto largest = Seeded(INT_MAX);
  EXPECT_EQ(Draws(smallest, 20), Draws(largest, 20));
  EXPECT_EQ(smallest.Seed(), INT_MIN);

  auto zero = Seeded(0);
  auto one = Seeded(1);
  EXPECT_NE(Draws(zero, 5), Draws(one, 5));
}

TEST_F(SeedRandomTest, SettingTheSameSeedRestartsTheSequence) {
  random.SetSeed(1234);
  const auto first = Draws(random, 60);  // more than one turn of the table
  random.SetSeed(1234);
  EXPECT_EQ(Draws(random, 60), first);
  EXPECT_EQ(random.Seed(), 1234);
}

TEST_F(SeedRandomTest, EmptyRangeReturnsMinAndStillDraws) {
  auto a = Seeded(0);
  // The result is known without a draw, but one is used all the same. Skipping it would shift the
  // numbers that follow in a seeded run.
  EXPECT_EQ(a.Range(3, 3), 3);
  EXPECT_EQ(a.Next(), 1755192844) << "the first draw was consumed";
  fakes::ErrorLog errors;
  std::vector<engine::LogLevel> levels;
  auto sub =
      engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string&) { levels.push_back(level); });
  // A maximum below the minimum returns the minimum and logs an error. Unlike the empty range it
  // leaves the sequence where it was.
  EXPECT_EQ(a.Range(4, 3), 4);
  EXPECT_TRUE(errors.OneLineWith({"SeedRandom", "Range(4, 3)"})) << errors.All();
  EXPECT_EQ(levels, std::vector<engine::LogLevel>{engine::LogLevel::Exception}) << "an out-of-range argument";
  EXPECT_EQ(a.Next(), 1649316166) << "the refused range drew nothing";
}

TEST_F(SeedRandomTest, WideRangeTakesTwoDraws) {
  auto a = Seeded(0);
  // Draws one and two: 1755192844 is even, so 1559595546 is negated, giving
  // (-1559595546 + 2147483646) / 4294967293 * 4294967295 + INT_MIN.
  EXPECT_EQ(a.Range(INT_MIN, INT_MAX), -1559595548);
  EXPECT_EQ(a.Next(), 1649316166) << "exactly two draws were consumed";

  // The widest range that still takes one draw.
  auto b = Seeded(0);
  // The width equals the divisor of a raw draw, so scaling gives the draw itself back.
  EXPECT_EQ(b.Range(0, INT_MAX), 1559595546);
}

TEST_F(SeedRandomTest, WideRangeStaysWithinBounds) {
  random.SetSeed(99);
  for (int i = 0; i < 1000; ++i) {
    // The width of 4,000,000,000 does not fit in 31 bits, so these calls go through the two-draw
    // path, negative values included.
    const std::int32_t n = random.Range(-2'000'000'000, 2'000'000'000);
    EXPECT_GE(n, -2'000'000'000);
    EXPECT_LT(n, 2'000'000'000);
  }
}

TEST_F(SeedRandomTest, RandomSeedSetsADrawAsTheSeedAndRepeats) {
  auto a = Seeded(0);
  a.RandomSeed();
  EXPECT_EQ(a.Seed(), 1559595546);
  const auto after = Draws(a, 10);
  // Setting the seed the generator already reports restarts it, which shows that RandomSeed leaves
  // the state just as SetSeed would.
  a.SetSeed(a.Seed());
  EXPECT_EQ(Draws(a, 10), after);
}

// Every fresh seed is a raw draw of the generator's own state, so it follows from the
// previous seed.
TEST_F(SeedRandomTest, RandomSeedDrawsFromItsOwnState) {
  SeedRandom a(time);
  a.SetSeed(0);
  a.RandomSeed();
  EXPECT_EQ(a.Seed(), 1559595546) << "the first raw draw of a state seeded with 0";
  a.RandomSeed();
  // The second fresh seed is the first draw of a generator seeded with the first one, so a whole
  // chain of seeds follows from the starting 0.
  EXPECT_EQ(a.Seed(), Seeded(1559595546).Next());
}

// A scripted run fixes the loose seeds before it makes anything: a generator made then
// starts from the script's seed, so a level without a seed of its own repeats.
TEST_F(SeedRandomTest, AGeneratorMadeInAScriptedRunStartsFromTheScriptsSeed) {
  engine::FixLooseSeeds(41);
  SeedRandom first(time);
  // Fixed again so that the second generator starts from the same point as the first.
  engine::FixLooseSeeds(41);
  SeedRandom second(time);
  EXPECT_EQ(Draws(first, 10), Draws(second, 10));
}

TEST_F(SeedRandomTest, NewGeneratorReadsSeedZeroButIsNotSeededWithIt) {
  EXPECT_EQ(random.Seed(), 0);
  auto zero = Seeded(0);
  EXPECT_NE(Draws(random, 5), Draws(zero, 5)) << "the state starts from the clock, not from the seed it reads";
}

TEST_F(SeedRandomTest, StepTraceReportsDifferencesBetweenRunsOfOneSeed) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  auto sub = engine::Log::OnMessage().Subscribe(
      [&](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
  // Keeps the expected trace lines off the error output. The subscriber above still receives them.
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);

  // Setting the seed begins a run: step numbers count from 0 again, and texts are compared by
  // number with those stored earlier.
  random.SetSeed(7);
  time.time = 1.5;
  random.ShowStep("spawn red");
  random.ShowStep("spawn blue");
  random.SetSeed(7);  // second run: the log is kept, the step count restarts
  time.time = 2.0;
  random.ShowStep("spawn red");
  random.ShowStep("spawn green");
  random.ShowStep("spawn green");  // step 2 was never seen: stored and reported as equal
  engine::Log::SetStderrLevel(engine::LogLevel::Info);

  // A step that differs from the stored text is raised to a warning that names the stored text
  // first and the new one second.
  const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
      {engine::LogLevel::Info, "1.5 ShowStep [0]  spawn red"},
      {engine::LogLevel::Info, "1.5 ShowStep [1]  spawn blue"},
      {engine::LogLevel::Info, "2 ShowStep [0]  spawn red"},
      {engine::LogLevel::Warning, "2 ShowStep [1] spawn blue !=spawn green"},
      {engine::LogLevel::Info, "2 ShowStep [2]  spawn green"},
  };
  EXPECT_EQ(lines, expected);

  // The differing text replaced the stored one.
  lines.clear();
  engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  random.SetSeed(7);
  random.ShowStep("spawn red");
  random.ShowStep("spawn green");
  engine::Log::SetStderrLevel(engine::LogLevel::Info);
  // Step 1 now compares "spawn green" with the text stored by the second run, so it is reported as
  // equal.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].first, engine::LogLevel::Info);
}

}  // namespace
