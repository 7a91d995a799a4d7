#pragma once
// The board's seeded random numbers. A level file's seed must give the same choices on
// every device, so the generator is a fixed subtractive lagged-Fibonacci generator
// (Knuth's, in the 56-slot variant) with 32-bit wrapping arithmetic, not a library one.

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace engine {
class ITimeSource;
}  // namespace engine

namespace app {

class ISeedRandom {
 public:
  virtual ~ISeedRandom() = default;
  virtual std::int32_t Seed() const = 0;
  virtual void SetSeed(std::int32_t seed) = 0;
  // The next number in [0, 1).
  virtual double value() = 0;
  // The next whole number with min <= n < max; min == max gives min (and still draws).
  // min > max is logged as an error and gives min without a draw.
  virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
  // Appends a line to the step trace that compares two runs of the same seed.
  virtual void ShowStep(const std::string& info) = 0;
  // Takes a new seed from the generator itself and sets it.
  virtual void RandomSeed() = 0;
};

class SeedRandom : public ISeedRandom {
 public:
  // `timeSource` gives the times of the step trace. The first state comes from the
  // millisecond tick counter, so its draws differ from run to run; a scripted run that
  // fixed the loose seeds starts it from the next of them, so a level without a fixed
  // seed (whose seed RandomSeed draws from that state) plays the same in every run of
  // the same script.
  explicit SeedRandom(const engine::ITimeSource& timeSource);

  std::int32_t Seed() const override { return _seed; }
  // Restarts the sequence and the step count; the step log is kept.
  void SetSeed(std::int32_t seed) override;
  double value() override { return Sample(); }
  std::int32_t Range(std::int32_t min, std::int32_t max) override;
  void ShowStep(const std::string& info) override;
  void RandomSeed() override;

  // One raw draw, 0 <= r < 2147483647.
  std::int32_t Next() { return _random.Next(); }

 private:
  class State {
   public:
    explicit State(std::int32_t seed);
    std::int32_t Next();

   private:
    std::array<std::int32_t, 56> SeedArray{};
    int inext = 0;
    int inextp = 0;
  };

  double Sample();

  const engine::ITimeSource& _timeSource;
  std::int32_t _seed = 0;
  State _random;
  std::map<std::int32_t, std::string> _stepLog;
  std::int32_t _stepCount = 0;
};

}  // namespace app
