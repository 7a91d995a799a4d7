#pragma once
// The engine's shared random source: one per run, for draws that need no fixed
// sequence across devices (reward rolls, chain choices). It is seedable, so a caller
// that wants a repeatable draw seeds it first; the board's seeded generator is a
// separate thing and is never touched by these draws.

#include <cstdint>

namespace engine {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // Restarts the sequence from `seed`; the same seed gives the same draws after it.
  virtual void InitState(std::int32_t seed) = 0;
  // A whole number with min <= n < max; min >= max gives min.
  virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
  // A number in [0, 1).
  virtual double Value() = 0;
};

// A seed for a generator of what the game shows rather than plays (idle animations, a
// curtain's skin, a window's pick), which needs no sequence of its own: fresh from the
// device in ordinary play; once FixLooseSeeds has been called, the next of a sequence
// begun from its seed, so a scripted run shows the same picture at each frame.
std::uint32_t LooseSeed();
void FixLooseSeeds(std::uint32_t seed);
// Whether FixLooseSeeds has been called: a generator that starts from the clock takes
// LooseSeed() in its place then.
bool LooseSeedsFixed();

// xorshift128 over a splitmix-expanded seed: small, fast and the same on every
// platform (library distributions are not).
class SharedRandom : public IRandomSource {
 public:
  explicit SharedRandom(std::int32_t seed = 0) { InitState(seed); }

  void InitState(std::int32_t seed) override;
  std::int32_t Range(std::int32_t min, std::int32_t max) override;
  double Value() override;

 private:
  std::uint32_t Next();

  std::uint32_t _x = 0, _y = 0, _z = 0, _w = 0;
};

// A process-wide generator of what the game shows, seeded from LooseSeed() at its first
// draw and again at the first draw after each FixLooseSeeds: every scripted run in one
// process (tests, a run of seeds) draws the same numbers from it, and it takes its seed at
// the same place of the sequence each time, so the seeds of the others do not shift.
class LooseRandom : public IRandomSource {
 public:
  void InitState(std::int32_t seed) override;
  std::int32_t Range(std::int32_t min, std::int32_t max) override;
  double Value() override;

 private:
  SharedRandom& Current();

  SharedRandom _random;
  std::uint64_t _generation = 0;
};

}  // namespace engine
