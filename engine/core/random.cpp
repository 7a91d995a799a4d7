/*
 * SharedRandom expands its seed through SplitMix into four state words and steps them on each
 * draw; LooseRandom wraps one and reseeds it on demand. FixLooseSeeds publishes a seed and a new
 * generation number, which LooseRandom compares at each draw, taking one LooseSeed() when it has
 * changed. The seed state is atomic, but the generators hold plain members, so threads that share
 * one must lock around it.
 */
#include "engine/core/random.h"

#include <atomic>
#include <random>

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::atomic<bool> gLooseSeedsFixed{false};
std::atomic<std::uint64_t> gLooseSeedState{0};
// 0 is "never seeded": each FixLooseSeeds starts a new generation.
std::atomic<std::uint64_t> gLooseSeedGeneration{1};
}  // namespace

std::uint32_t LooseSeed() {
  if (!gLooseSeedsFixed.load(std::memory_order_acquire)) return std::random_device{}();
  // fetch_add hands each caller its own step of the sequence; SplitMix then advances only the
  // local copy, so the seeds match successive SplitMix calls on one state.
  std::uint64_t state = gLooseSeedState.fetch_add(0x9E3779B97F4A7C15ull);
  return static_cast<std::uint32_t>(SplitMix(state));
}

bool LooseSeedsFixed() { return gLooseSeedsFixed.load(std::memory_order_acquire); }

void FixLooseSeeds(std::uint32_t seed) {
  gLooseSeedState.store(seed, std::memory_order_relaxed);
  gLooseSeedGeneration.fetch_add(1, std::memory_order_relaxed);
  // Stored last with release: a thread that sees the flag set also sees the seed and generation
  // written above.
  gLooseSeedsFixed.store(true, std::memory_order_release);
}

SharedRandom& LooseRandom::Current() {
  const std::uint64_t generation = gLooseSeedGeneration.load(std::memory_order_acquire);
  if (_generation != generation) {
    _generation = generation;
    _random.InitState(static_cast<std::int32_t>(LooseSeed()));
  }
  return _random;
}

void LooseRandom::InitState(std::int32_t seed) {
  // Marks the current generation as served, so the next draw keeps this explicit seed; a later
  // FixLooseSeeds still overrides it.
  _generation = gLooseSeedGeneration.load(std::memory_order_acquire);
  _random.InitState(seed);
}

std::int32_t LooseRandom::Range(std::int32_t min, std::int32_t max) { return Current().Range(min, max); }

double LooseRandom::Value() { return Current().Value(); }

void SharedRandom::InitState(std::int32_t seed) {
  std::uint64_t state = static_cast<std::uint32_t>(seed);
  const std::uint64_t a = SplitMix(state);
  const std::uint64_t b = SplitMix(state);
  _x = static_cast<std::uint32_t>(a);
  _y = static_cast<std::uint32_t>(a >> 32);
  _z = static_cast<std::uint32_t>(b);
  _w = static_cast<std::uint32_t>(b >> 32);
  if ((_x | _y | _z | _w) == 0) _w = 1;  // xorshift never leaves the all-zero state
}

std::uint32_t SharedRandom::Next() {
  const std::uint32_t t = _x ^ (_x << 11);
  _x = _y;
  _y = _z;
  _z = _w;
  _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
  return _w;
}

std::int32_t SharedRandom::Range(std::int32_t min, std::int32_t max) {
  if (min >= max) return min;
  // Widened first, since max - min can overflow 32 bits. For Range(5, 8) the span is 3, and a draw
  // of 2147483648 gives pick 1 and the result 6.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-high keeps every value of the span reachable without a modulo bias worth
  // noticing at these sizes.
  const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(pick));
}

// The largest draw, 4294967295, still lands below 1.
double SharedRandom::Value() { return Next() * (1.0 / 4294967296.0); }

}  // namespace engine
