/*
 * Checks that seeded generators repeat their draws after reseeding and that Range takes its lower
 * bound in and leaves its upper bound out. LooseRandom streams are tied to the seed set by
 * FixLooseSeeds: fixing it again restarts them.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<std::int32_t> Draws(engine::SharedRandom& random, int count, std::int32_t min, std::int32_t max) {
  std::vector<std::int32_t> out;
  for (int n = 0; n < count; ++n) out.push_back(random.Range(min, max));
  return out;
}

TEST(SharedRandom, TheSameSeedRepeatsTheSequenceAndOtherSeedsDiffer) {
  engine::SharedRandom random(42);
  const auto first = Draws(random, 20, 0, 1000);
  random.InitState(42);
  EXPECT_EQ(Draws(random, 20, 0, 1000), first);
  random.InitState(43);
  EXPECT_NE(Draws(random, 20, 0, 1000), first);
}

TEST(SharedRandom, RangeStaysInsideItsBoundsAndReachesBothEnds) {
  struct Case {
    std::int32_t min, max;
  };
  for (const Case c : {Case{0, 2}, Case{-5, 5}, Case{INT32_MIN, INT32_MAX}, Case{7, 8}}) {
    engine::SharedRandom random(1);
    std::set<std::int32_t> seen;
    for (int n = 0; n < 4000; ++n) {
      const std::int32_t v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Widened to 64 bits because INT32_MAX - INT32_MIN overflows 32. Ranges of up to 10 values are
    // small enough for 4000 draws to hit each one.
    if (static_cast<std::int64_t>(c.max) - c.min <= 10) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
  }
  engine::SharedRandom random(1);
  // An empty or reversed range gives its lower argument back.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(9, 2), 9);
  for (int n = 0; n < 1000; ++n) {
    const double v = random.Value();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

TEST(SharedRandom, SeedZeroStillDraws) {
  engine::SharedRandom random(0);
  std::set<std::int32_t> seen;
  for (int n = 0; n < 50; ++n) seen.insert(random.Range(0, 1 << 30));
  // Fifty draws from 2^30 values hardly ever repeat, while a generator stuck on a zero state would
  // give a single value.
  EXPECT_GT(seen.size(), 40u);
}

}  // namespace

namespace {

// A presentation generator draws the same in every scripted run of one process and takes
// nothing from the loose seeds' sequence.
TEST(LooseRandom, EachScriptedRunDrawsTheSameAndTheLooseSeedsKeepTheirSequence) {
  engine::LooseRandom shown(0x51);
  // The generator is made once, outside, so equal runs show that FixLooseSeeds restarts an
  // existing stream. The loose seed is pushed last, so back() compares it whether or not the three
  // draws came first.
  auto run = [&shown](bool drawFromIt) {
    engine::FixLooseSeeds(99);
    std::vector<double> draws;
    if (drawFromIt)
      for (int i = 0; i < 3; ++i) draws.push_back(shown.Value());
    draws.push_back(static_cast<double>(engine::LooseSeed()));
    return draws;
  };
  const auto first = run(true);
  EXPECT_EQ(run(true), first);
  EXPECT_EQ(run(false).back(), first.back()) << "the sequence's next seed, drawn or not";
  engine::LooseRandom other(0x52);
  engine::FixLooseSeeds(99);
  EXPECT_NE(other.Value(), first.front()) << "another stream draws otherwise";
}

}  // namespace
