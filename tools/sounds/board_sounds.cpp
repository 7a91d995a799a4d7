// The board's sounds: swaps, the rising chimes of a cascade, special blocks and their
// combinations, landings, obstacle hits and the level's music loop. Short and bright,
// every one made of the same few voices (sound_kit.h).

#include "sound_kit.h"

namespace sounds {
namespace {

// Semitones from A4 of the major pentatonic on C5, which the cascade climbs.
constexpr int kCascade[] = {3, 5, 7, 10, 12};

Buffer Chime(int step) {
  Buffer b(0.6);
  Noise noise(100 + step);
  const double root = Note(kCascade[step] + 12);
  Bell(b, 0, root, 0.8, 0.09);
  Bell(b, 0.045, root * 1.5, 0.55, 0.08);
  // Each step of the cascade sparkles a little more.
  NoiseBand(b, noise, 0.0, 0.3, 7000, 9000, 3, 0.05 + 0.02 * step, 0.005, 0.05);
  return b;
}

Buffer Swipe() {
  Buffer b(0.2);
  Noise noise(1);
  NoiseBand(b, noise, 0, 0.18, 500, 2600, 2, 0.9, 0.04, 0.05);
  Tone(b, 0, 0.12, 520, 820, 0.25, 0.01, 0.04);
  return b;
}

Buffer WrongSwipe() {
  Buffer b(0.32);
  Tone(b, 0, 0.1, Note(-2), Note(-3), 0.6, 0.005, 0.05, {1, 0.3, 0.1});
  Tone(b, 0.11, 0.2, Note(-5), Note(-6), 0.6, 0.005, 0.07, {1, 0.3, 0.1});
  return b;
}

Buffer ComboSpawn() {
  Buffer b(0.8);
  Noise noise(2);
  const int arpeggio[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i) Bell(b, i * 0.05, Note(arpeggio[i] + 12), 0.6, 0.1);
  NoiseBand(b, noise, 0, 0.5, 2000, 9000, 4, 0.12, 0.15, 0.15);
  return b;
}

void RocketLayer(Buffer& b, double start, std::uint32_t seed, double lift) {
  Noise noise(seed);
  NoiseBand(b, noise, start, 0.55, 300 * lift, 3200 * lift, 1.5, 0.9, 0.02, 0.22);
  Tone(b, start, 0.35, 220 * lift, 900 * lift, 0.2, 0.01, 0.12, {1, 0.5, 0.3});
}

void BoomLayer(Buffer& b, double start, std::uint32_t seed, double size) {
  Noise noise(seed);
  Tone(b, start, 0.3 + 0.5 * size, 150 / (0.6 + size * 0.4), 40, 1.0, 0.003, 0.1 + 0.15 * size);
  NoiseBand(b, noise, start, 0.2 + 0.5 * size, 1800, 200, 0.8, 0.7, 0.002, 0.06 + 0.14 * size);
  NoiseBand(b, noise, start + 0.02, 0.3 + 0.4 * size, 4500, 3000, 1.2, 0.15, 0.01, 0.1 + 0.2 * size);
}

// One layer of an explosion sound: a rocket's whoosh (`size` lifts its pitch) or a
// bomb's boom (`size` from a small bomb's 0.3 to a big one's 1).
struct Layer {
  bool rocket;
  double start;
  std::uint32_t seed;
  double size;
};

Buffer Explosion(double seconds, std::vector<Layer> layers) {
  Buffer b(seconds);
  for (const Layer& l : layers) {
    if (l.rocket)
      RocketLayer(b, l.start, l.seed, l.size);
    else
      BoomLayer(b, l.start, l.seed, l.size);
  }
  return b;
}

// A soft wooden tap as a block lands.
Buffer DropDown() {
  Buffer b(0.12);
  Noise noise(18);
  Tone(b, 0, 0.1, 900, 620, 0.5, 0.001, 0.015);
  NoiseBand(b, noise, 0, 0.05, 2500, 2000, 3, 0.3, 0.001, 0.01);
  return b;
}

Buffer BoxDamage() {
  Buffer b(0.3);
  Noise noise(19);
  NoiseBand(b, noise, 0, 0.25, 420, 300, 6, 1.0, 0.001, 0.045);
  Tone(b, 0, 0.2, 190, 150, 0.5, 0.001, 0.04, {1, 0.4});
  NoiseBand(b, noise, 0, 0.03, 3000, 2500, 1, 0.3, 0.001, 0.006);
  return b;
}

Buffer IceDamage() {
  Buffer b(0.45);
  Noise noise(20);
  Bell(b, 0, 2200, 0.6, 0.07, {{1, 1}, {2.76, 0.5}, {5.4, 0.3}});
  Bell(b, 0.025, 2900, 0.35, 0.05, {{1, 1}, {2.76, 0.4}});
  NoiseBand(b, noise, 0, 0.08, 6000, 5000, 2, 0.4, 0.001, 0.02);
  return b;
}

Buffer ChainsDamage() {
  Buffer b(0.45);
  const std::vector<std::pair<double, double>> metal = {{1, 1}, {2.4, 0.7}, {3.9, 0.5}, {5.3, 0.3}};
  Bell(b, 0, 700, 0.7, 0.06, metal);
  Bell(b, 0.035, 1040, 0.5, 0.05, metal);
  return b;
}

// An 8-bar loop at 100 beats a minute over C, Am, F, G, twice: a soft pad, a plucked bass
// and a bell melody. The tail past the loop's end is folded onto its start, so it loops
// without a seam.
Buffer Background() {
  constexpr double beat = 0.6;
  constexpr int bars = 8;
  const double loop = bars * 4 * beat;
  Buffer b(loop + 2.0);
  // Semitones from A4: the chord's notes, low.
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int roots[4] = {-21, -24, -28, -26};
  const int melody[bars][4] = {{3, 7, 10, 7},   {12, 10, 7, 5}, {3, 5, 8, 12},  {10, 7, 5, 2},
                               {7, 10, 15, 12}, {12, 10, 7, 3}, {5, 8, 12, 15}, {14, 10, 7, 5}};
  for (int bar = 0; bar < bars; ++bar) {
    const int c = bar % 4;
    const double t0 = bar * 4 * beat;
    for (int note : chords[c]) Tone(b, t0, 4 * beat + 0.4, Note(note), Note(note), 0.12, 0.25, 1.6, {1, 0.12, 0.05});
    for (int k = 0; k < 2; ++k)
      Tone(b, t0 + k * 2 * beat, 1.4, Note(roots[c]), Note(roots[c]), 0.45, 0.005, 0.3, {1, 0.35, 0.15});
    for (int k = 0; k < 4; ++k) {
      // A rest on the last beat of every other bar lets the tune breathe.
      if (bar % 2 == 1 && k == 3) continue;
      Bell(b, t0 + k * beat + (k % 2) * 0.05, Note(melody[bar][k]), 0.18, 0.16);
    }
    // A light shaker on the off-beats.
    Noise noise(200 + bar);
    for (int k = 0; k < 4; ++k) NoiseBand(b, noise, t0 + (k + 0.5) * beat, 0.08, 8000, 7000, 1.5, 0.05, 0.005, 0.02);
  }
  const std::size_t n = static_cast<std::size_t>(loop * kRate);
  for (std::size_t i = n; i < b.Size(); ++i) b.samples[i - n] += b.samples[i];
  b.samples.resize(n);
  return b;
}

const bool kRegistered = Register({
    {"board/match_3", [] { return Chime(0); }},
    {"board/automatch_1", [] { return Chime(1); }},
    {"board/automatch_2", [] { return Chime(2); }},
    {"board/automatch_3", [] { return Chime(3); }},
    {"board/automatch_4", [] { return Chime(4); }},
    {"board/swipe", Swipe},
    {"board/wrong_swipe", WrongSwipe},
    {"board/booster_combo_spawn", ComboSpawn},
    {"board/rocket",
     [] {
       return Explosion(0.6, {{true, 0, 3, 1.0}});
     }},
    {"board/small_bomb",
     [] {
       return Explosion(0.5, {{false, 0, 4, 0.3}});
     }},
    {"board/bomb",
     [] {
       return Explosion(0.85, {{false, 0, 5, 1.0}});
     }},
    {"board/double_rocket",
     [] {
       return Explosion(0.7, {{true, 0, 6, 1.0}, {true, 0.06, 7, 1.25}});
     }},
    {"board/rocket_bomb",
     [] {
       return Explosion(0.9, {{true, 0, 8, 1.0}, {false, 0.05, 9, 0.9}});
     }},
    {"board/double_bomb",
     [] {
       return Explosion(1.0, {{false, 0, 10, 1.0}, {false, 0.09, 11, 1.0}});
     }},
    {"board/double_small_bomb",
     [] {
       return Explosion(0.6, {{false, 0, 12, 0.3}, {false, 0.08, 13, 0.35}});
     }},
    {"board/small_bomb_and_rocket",
     [] {
       return Explosion(0.7, {{true, 0, 14, 1.1}, {false, 0.04, 15, 0.35}});
     }},
    {"board/double_big_small",
     [] {
       return Explosion(0.9, {{false, 0, 16, 1.0}, {false, 0.07, 17, 0.3}});
     }},
    {"board/drop_down", DropDown},
    {"board/box_damage", BoxDamage},
    {"board/ice_damage", IceDamage},
    {"board/chains_damage", ChainsDamage},
    {"board/core_background", Background, true},
});

}  // namespace
}  // namespace sounds
