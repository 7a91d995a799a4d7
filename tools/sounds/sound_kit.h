#pragma once
// What every sound synthesis shares: a mono float buffer at one rate, tones, bells,
// filtered noise, a seeded noise source, the peak normaliser, the WAV writer and the
// list the sounds register themselves in. sound_gen writes them all at build time.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sounds {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

struct Buffer {
  explicit Buffer(double seconds) : samples(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
  std::vector<float> samples;
  std::size_t Size() const { return samples.size(); }
  // Adds `value` at second `t` when it falls inside.
  void Add(double t, double value) {
    const auto i = static_cast<std::int64_t>(t * kRate);
    if (i >= 0 && i < static_cast<std::int64_t>(samples.size())) samples[static_cast<std::size_t>(i)] += float(value);
  }
};

// Seeded, so every build writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed * 2654435761u + 1) {}
  double Next() {
    _state = _state * 1664525u + 1013904223u;
    return (_state >> 8) / double(1 << 24) * 2.0 - 1.0;
  }

 private:
  std::uint32_t _state;
};

// A quick attack then an exponential fall; `decay` is the time to fall to 1/e.
inline double Env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone whose pitch glides exponentially from `f0` to `f1` over `seconds`, with
// `harmonics` (amplitude per overtone, the first being the fundamental).
inline void Tone(Buffer& b, double start, double seconds, double f0, double f1, double amp, double attack, double decay,
                 std::vector<double> harmonics = {1.0}) {
  double phase = 0;
  const int n = static_cast<int>(seconds * kRate);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double f = f0 * std::pow(f1 / f0, t / seconds);
    phase += 2 * kPi * f / kRate;
    double v = 0;
    for (std::size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(phase * double(h + 1));
    // A short fade at the end keeps a cut tone from clicking.
    const double tail = std::min(1.0, (seconds - t) / 0.004);
    b.Add(start + t, v * amp * Env(t, attack, decay) * tail);
  }
}

// A bell: inharmonic partials, the higher ones dying sooner.
inline void Bell(Buffer& b, double start, double freq, double amp, double decay,
                 std::vector<std::pair<double, double>> partials = {{1, 1}, {2.0, 0.45}, {3.01, 0.2}, {4.17, 0.1}}) {
  for (const auto& [ratio, level] : partials)
    Tone(b, start, decay * 5, freq * ratio, freq * ratio, amp * level, 0.002, decay / std::sqrt(ratio));
}

// Noise through a resonant band-pass whose centre glides from `f0` to `f1`.
inline void NoiseBand(Buffer& b, Noise& noise, double start, double seconds, double f0, double f1, double q, double amp,
                      double attack, double decay) {
  double low = 0, band = 0;
  const int n = static_cast<int>(seconds * kRate);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double f = f0 * std::pow(f1 / f0, t / seconds);
    const double k = 2 * std::sin(kPi * std::min(f, kRate / 6.0) / kRate);
    const double high = noise.Next() - low - band / q;
    band += k * high;
    low += k * band;
    const double tail = std::min(1.0, (seconds - t) / 0.004);
    b.Add(start + t, band * amp * Env(t, attack, decay) * tail);
  }
}

// Scales to `peak` (below full scale, so nothing clips) and, unless the sound loops
// (its end runs on into its start), fades the last few milliseconds.
inline void Normalize(Buffer& b, bool loops, double peak = 0.89) {
  float top = 0;
  for (float s : b.samples) top = std::max(top, std::fabs(s));
  if (top <= 0) return;
  const float k = float(peak / top);
  for (float& s : b.samples) s *= k;
  if (loops) return;
  const std::size_t fade = std::min<std::size_t>(b.Size(), kRate / 200);
  for (std::size_t i = 0; i < fade; ++i) b.samples[b.Size() - 1 - i] *= float(i) / fade;
}

inline double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

struct SoundDef {
  std::string name;  // under sounds/, without ".wav"
  std::function<Buffer()> make;
  bool loops = false;
};

inline std::vector<SoundDef>& Registry() {
  static std::vector<SoundDef> list;
  return list;
}

inline bool Register(std::vector<SoundDef> defs) {
  for (auto& d : defs) Registry().push_back(std::move(d));
  return true;
}

}  // namespace sounds
