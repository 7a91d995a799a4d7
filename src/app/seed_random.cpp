/*
 * Produces a repeatable number sequence from a seed and traces steps so that two runs can be
 * compared. State fills a table from the seed and each draw rewrites one slot, so results depend
 * on the number and order of draws as well as on the seed. Sample and Range build on those raw
 * draws, and setting a seed restarts both the sequence and the step count.
 */
#include "app/seed_random.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <string>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace app {
namespace {

constexpr std::int32_t kSeed = 161803398;
constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();
constexpr double kInverseModulus = 1.0 / kModulus;

// Two's complement wrap-around on purpose: the sequence of large seeds depends on it.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Milliseconds since the system started, wrapping like a 32-bit tick counter.
std::int32_t TickCount() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count())));
}

std::string TimeText(double seconds) {
  char buffer[32];
  // to_chars writes no terminator, so the returned end pointer sets the length.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return std::string(buffer, result.ptr);
}

}  // namespace

SeedRandom::State::State(std::int32_t seed) {
  // The smallest 32-bit value has no positive counterpart, so it is mapped to kModulus. Other
  // seeds lose their sign: 5 and -5 give the same sequence.
  const std::int32_t t = seed == std::numeric_limits<std::int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);
  std::int32_t mj = kSeed - t;
  SeedArray[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each slot from 1 to 54
    // once. Slot 0 stays unused.
    const int ii = (21 * i) % 55;
    SeedArray[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, kModulus);
    mj = SeedArray[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      // The partner lies 31 slots ahead, wrapping within 1 to 55: slot 1 uses 32, slot 25 uses 1.
      // From 25 on it reads values already changed in this pass, so the loop order matters.
      SeedArray[i] = WrapSub(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
      if (SeedArray[i] < 0) SeedArray[i] = WrapAdd(SeedArray[i], kModulus);
    }
  }
  inext = 0;
  // The first draw therefore pairs slots 1 and 22.
  inextp = 21;
}

std::int32_t SeedRandom::State::Next() {
  if (++inext >= 56) inext = 1;
  if (++inextp >= 56) inextp = 1;
  std::int32_t r = WrapSub(SeedArray[inext], SeedArray[inextp]);
  // Keeps Sample below 1 by lowering a result equal to the modulus. A negative one is folded back:
  // 3 - 5 = -2 becomes 2147483645.
  if (r == kModulus) {
    r = kModulus - 1;
  } else if (r < 0) {
    r = WrapAdd(r, kModulus);
  }
  SeedArray[inext] = r;
  return r;
}

SeedRandom::SeedRandom(const engine::ITimeSource& timeSource)
    : _timeSource(timeSource),
      _random(engine::LooseSeedsFixed() ? static_cast<std::int32_t>(engine::LooseSeed()) : TickCount()) {}

// One raw draw of the current state, so the new seed follows from the previous one.
void SeedRandom::RandomSeed() { SetSeed(Next()); }

void SeedRandom::SetSeed(std::int32_t seed) {
  _stepCount = 0;
  _seed = seed;
  _random = State(seed);
}

double SeedRandom::Sample() { return Next() * kInverseModulus; }

std::int32_t SeedRandom::Range(std::int32_t min, std::int32_t max) {
  if (min > max) {
    // A caller's fault, reported as the out-of-range argument it is, at the exception
    // level; not thrown, since no board caller would catch it. Refused without a draw, so
    // the board's sequence stays as it was.
    engine::Log::Exception("SeedRandom: Range(" + std::to_string(min) + ", " + std::to_string(max) +
                           "): min is greater than max");
    return min;
  }
  // Widened first, since the span can reach 4294967295.
  const std::int64_t range = static_cast<std::int64_t>(max) - min;
  if (range <= kModulus) {
    // Range(3, 7) with a sample of 0.6 gives 2.4, cut to 2, so 5.
    return WrapAdd(static_cast<std::int32_t>(Sample() * static_cast<double>(range)), min);
  }
  // One draw is too coarse for a wider span, so a second one picks the sign. This path uses up two
  // draws.
  std::int32_t r1 = Next();
  const std::int32_t r2 = Next();
  if (r2 % 2 == 0) r1 = -r1;
  // Shifts -2147483646..2147483646 to 0..4294967292, so the quotient stays below 1.
  const double d = (static_cast<double>(r1) + 2147483646.0) / 4294967293.0;
  const std::int64_t offset = static_cast<std::int64_t>(d * static_cast<double>(range));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(offset + min)));
}

void SeedRandom::ShowStep(const std::string& info) {
  // Keeps the text an earlier run stored for this step. A new step stores its own text and so
  // matches; a differing one is warned about and then replaces the old.
  auto [entry, inserted] = _stepLog.try_emplace(_stepCount, info);
  (void)inserted;
  const std::string time = TimeText(_timeSource.TimeSinceStart());
  const std::string step = std::to_string(_stepCount);
  if (entry->second == info) {
    engine::Log::Info(time + " ShowStep [" + step + "]  " + info);
  } else {
    engine::Log::Warning(time + " ShowStep [" + step + "] " + entry->second + " !=" + info);
    entry->second = info;
  }
  _stepCount = WrapAdd(_stepCount, 1);
}

}  // namespace app
