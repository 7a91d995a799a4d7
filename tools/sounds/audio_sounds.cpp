// The interface sounds and the home scene's music: wood taps, soft bells and coin
// clinks of a warm diner, and a light jazz loop with a walking bass, brushes and a
// vibraphone tune (sound_kit.h voices only).

#include "sound_kit.h"

namespace sounds {
namespace {

// A knock on a wooden counter: a short resonant thump under a dry click.
void WoodTap(Buffer& b, double start, std::uint32_t seed, double pitch, double amp) {
  Noise noise(seed);
  NoiseBand(b, noise, start, 0.06, 1800 * pitch, 1400 * pitch, 6, amp, 0.001, 0.012);
  Tone(b, start, 0.12, 420 * pitch, 330 * pitch, amp * 0.7, 0.002, 0.03, {1, 0.25});
}

// A coin: two bright inharmonic partials that ring briefly.
void Coin(Buffer& b, double start, double freq, double amp) {
  Bell(b, start, freq, amp, 0.05, {{1, 1}, {2.76, 0.5}, {5.4, 0.25}});
}

void Swoosh(Buffer& b, std::uint32_t seed, double seconds, double f0, double f1, double amp) {
  Noise noise(seed);
  NoiseBand(b, noise, 0, seconds, f0, f1, 1.2, amp, seconds * 0.45, seconds * 0.3);
}

Buffer Tap() {
  Buffer b(0.18);
  WoodTap(b, 0, 11, 1.0, 0.9);
  return b;
}

Buffer OpenWindow() {
  Buffer b(0.7);
  WoodTap(b, 0, 12, 1.2, 0.35);
  Bell(b, 0.01, Note(15), 0.5, 0.12);  // C6
  Bell(b, 0.08, Note(22), 0.4, 0.12);  // G6
  return b;
}

Buffer CloseWindow() {
  Buffer b(0.6);
  Bell(b, 0, Note(22), 0.35, 0.09);
  Bell(b, 0.07, Note(15), 0.3, 0.1);
  WoodTap(b, 0.07, 13, 0.9, 0.3);
  return b;
}

Buffer CurtainsOpen() {
  Buffer b(0.9);
  Swoosh(b, 14, 0.8, 300, 2400, 0.8);
  Bell(b, 0.55, Note(27), 0.12, 0.12);
  return b;
}

Buffer CurtainsClose() {
  Buffer b(0.9);
  Swoosh(b, 15, 0.7, 2400, 300, 0.8);
  WoodTap(b, 0.62, 16, 0.6, 0.6);
  return b;
}

Buffer GetCoins() {
  Buffer b(0.8);
  const int steps[] = {19, 24, 27, 31};
  for (int i = 0; i < 4; ++i) Coin(b, i * 0.06, Note(steps[i]), 0.5);
  return b;
}

Buffer SpentCoins() {
  Buffer b(0.7);
  const int steps[] = {27, 22, 19};
  for (int i = 0; i < 3; ++i) Coin(b, i * 0.07, Note(steps[i]), 0.45);
  WoodTap(b, 0.2, 17, 0.8, 0.3);
  return b;
}

Buffer GetStar() {
  Buffer b(1.0);
  Noise noise(18);
  const int chord[] = {15, 19, 22, 27};
  for (int i = 0; i < 4; ++i) Bell(b, i * 0.04, Note(chord[i]), 0.4, 0.15);
  NoiseBand(b, noise, 0, 0.5, 6000, 10000, 4, 0.08, 0.05, 0.15);
  return b;
}

Buffer SpentStar() {
  Buffer b(0.7);
  Swoosh(b, 19, 0.5, 800, 5000, 0.5);
  Bell(b, 0.05, Note(27), 0.3, 0.08);
  Bell(b, 0.15, Note(31), 0.25, 0.08);
  return b;
}

Buffer GetHealth() {
  Buffer b(0.7);
  // Two warm rounded notes, like a heartbeat that smiles.
  Tone(b, 0, 0.3, Note(3), Note(5), 0.6, 0.01, 0.09, {1, 0.3, 0.1});
  Tone(b, 0.14, 0.45, Note(10), Note(10), 0.6, 0.01, 0.14, {1, 0.3, 0.1});
  Bell(b, 0.14, Note(22), 0.15, 0.1);
  return b;
}

Buffer AppearReward() {
  Buffer b(1.2);
  Noise noise(20);
  const int arpeggio[] = {3, 7, 10, 15, 19};
  for (int i = 0; i < 5; ++i) Bell(b, i * 0.07, Note(arpeggio[i] + 12), 0.4, 0.13);
  NoiseBand(b, noise, 0.1, 0.8, 3000, 9000, 3, 0.08, 0.3, 0.25);
  return b;
}

Buffer OpenRewardChest() {
  Buffer b(1.2);
  Noise noise(21);
  // The lid: a creak, a wooden knock, then the sparkle of what is inside.
  NoiseBand(b, noise, 0, 0.25, 500, 900, 12, 0.3, 0.05, 0.08);
  WoodTap(b, 0.22, 22, 0.55, 0.9);
  const int burst[] = {22, 27, 31, 34};
  for (int i = 0; i < 4; ++i) Coin(b, 0.28 + i * 0.05, Note(burst[i]), 0.35);
  NoiseBand(b, noise, 0.28, 0.7, 5000, 11000, 4, 0.12, 0.02, 0.25);
  return b;
}

// The home scene's own sounds.
Buffer BubbleAppear() {
  Buffer b(0.3);
  Tone(b, 0, 0.12, 500, 1300, 0.7, 0.003, 0.04, {1, 0.2});
  return b;
}

Buffer AppearDialog() {
  Buffer b(0.6);
  Bell(b, 0, Note(10), 0.4, 0.1);
  Bell(b, 0.09, Note(17), 0.35, 0.1);
  return b;
}

Buffer QuestBarFill() {
  Buffer b(0.7);
  Tone(b, 0, 0.6, Note(3), Note(15), 0.4, 0.05, 0.3, {1, 0.3, 0.1});
  Bell(b, 0.5, Note(27), 0.2, 0.08);
  return b;
}

// A character's answer to a finger: a soft rising blip.
Buffer TapCharacter() {
  Buffer b(0.3);
  Tone(b, 0, 0.14, Note(7), Note(14), 0.45, 0.004, 0.07, {1, 0.3, 0.08});
  return b;
}

Buffer TapChest() {
  Buffer b(0.5);
  WoodTap(b, 0, 23, 0.7, 0.8);
  Coin(b, 0.05, Note(27), 0.3);
  return b;
}

// The story-progress panel rising into view: a quick upward sweep that lands on a chord.
Buffer StoryProgressPanelAppear() {
  Buffer b(0.8);
  Swoosh(b, 24, 0.35, 600, 4200, 0.35);
  const int chord[] = {10, 14, 17};
  for (int i = 0; i < 3; ++i) Bell(b, 0.22 + i * 0.05, Note(chord[i] + 12), 0.3, 0.14);
  return b;
}

// The jukebox's radio coming on: a burst of tuning static, then a short swung phrase.
Buffer Radio() {
  Buffer b(1.6);
  Noise noise(25);
  NoiseBand(b, noise, 0, 0.35, 1200, 3600, 2, 0.3, 0.02, 0.1);
  Tone(b, 0.05, 0.25, 900, 1700, 0.12, 0.01, 0.08, {1, 0.3});
  const int phrase[] = {3, 7, 10, 12, 10};
  const double at[] = {0.4, 0.58, 0.7, 0.88, 1.0};
  for (int i = 0; i < 5; ++i) Bell(b, at[i], Note(phrase[i]), 0.35, 0.16);
  for (int k = 0; k < 3; ++k)
    Tone(b, 0.4 + k * 0.3, 0.28, Note(-21 + 4 * k), Note(-21 + 4 * k), 0.4, 0.006, 0.12, {1, 0.4, 0.15});
  return b;
}

// Footsteps on the diner's tiles: four heel-and-toe knocks, each a little apart.
Buffer Steps() {
  Buffer b(1.3);
  for (int k = 0; k < 4; ++k) {
    const double t = k * 0.3;
    WoodTap(b, t, 26 + k, k % 2 ? 0.55 : 0.5, 0.7);
    WoodTap(b, t + 0.06, 30 + k, 0.75, 0.3);
  }
  return b;
}

// A soft electric-piano chord tone: a sine with a little bell on top.
void Keys(Buffer& b, double start, double seconds, int note, double amp) {
  Tone(b, start, seconds, Note(note), Note(note), amp, 0.01, seconds * 0.5, {1, 0.2, 0.06});
  Tone(b, start, 0.3, Note(note) * 4, Note(note) * 4, amp * 0.04, 0.002, 0.05);
}

// Sixteen bars at 112 beats a minute over Cmaj7, Am7, Dm7, G7, four times, swung eighths: the
// keys comp on beats 2 and 4, the bass walks in quarters, brushes sweep, and the
// vibraphone tune answers itself. The tail past the loop's end is folded onto its start.
Buffer MetaBackground() {
  constexpr double beat = 60.0 / 112;
  constexpr int bars = 16;
  const double loop = bars * 4 * beat;
  Buffer b(loop + 2.5);
  // Semitones from A4.
  const int chords[4][4] = {{-9, -5, -2, 2}, {-12, -9, -5, -2}, {-7, -4, 0, 3}, {-14, -10, -7, -4}};
  const int walk[4][4] = {{-21, -17, -14, -13}, {-24, -21, -17, -16}, {-19, -16, -12, -15}, {-26, -22, -19, -22}};
  // The second eight bars answer the first a little higher.
  const int tune[bars][3] = {{7, 10, 14},  {12, 7, 3},  {5, 8, 12},   {10, 7, 2},   {14, 12, 7}, {10, 12, 3},
                             {8, 5, 12},   {10, 14, 7}, {12, 14, 19}, {15, 12, 10}, {8, 12, 15}, {14, 10, 7},
                             {15, 19, 14}, {12, 10, 7}, {8, 12, 5},   {7, 3, 0}};
  const double swing = beat * 2.0 / 3.0;  // the late eighth of a swung pair
  for (int bar = 0; bar < bars; ++bar) {
    const int c = bar % 4;
    const double t0 = bar * 4 * beat;
    for (int k : {1, 3})
      for (int note : chords[c]) Keys(b, t0 + k * beat, beat * 1.2, note, 0.07);
    for (int k = 0; k < 4; ++k)
      Tone(b, t0 + k * beat, beat * 1.1, Note(walk[c][k]), Note(walk[c][k]), 0.5, 0.006, beat * 0.45, {1, 0.4, 0.15});
    Noise noise(300 + bar);
    for (int k = 0; k < 4; ++k) {
      // Brushes: a long sweep on every beat, a flick on the swung off-beat.
      NoiseBand(b, noise, t0 + k * beat, beat * 0.8, 5000, 3500, 0.9, 0.05, 0.05, beat * 0.3);
      NoiseBand(b, noise, t0 + k * beat + swing, 0.06, 7000, 7000, 1.5, 0.05, 0.003, 0.02);
    }
    // The tune: a pickup on the swung "and" of one, then beats 2 and 3.
    const double at[3] = {swing, beat * 1.0 + swing, beat * 2.5};
    for (int n = 0; n < 3; ++n) Bell(b, t0 + at[n], Note(tune[bar][n] + 12), 0.16, 0.22);
  }
  const std::size_t n = static_cast<std::size_t>(loop * kRate);
  for (std::size_t i = n; i < b.Size(); ++i) b.samples[i - n] += b.samples[i];
  b.samples.resize(n);
  return b;
}

const bool kRegistered = Register({
    {"ui/tap", Tap},
    {"ui/curtains_open", CurtainsOpen},
    {"ui/open_window", OpenWindow},
    {"ui/close_window", CloseWindow},
    {"ui/spent_coins", SpentCoins},
    {"ui/get_coins", GetCoins},
    {"ui/get_star", GetStar},
    {"ui/spent_star", SpentStar},
    {"ui/curtains_close", CurtainsClose},
    {"ui/get_health", GetHealth},
    {"ui/appear_reward", AppearReward},
    {"ui/open_reward_chest", OpenRewardChest},
    {"meta/bubble_appear", BubbleAppear},
    {"meta/appear_dialog", AppearDialog},
    {"meta/quest_bar_fill", QuestBarFill},
    {"meta/tap_character", TapCharacter},
    {"meta/tap_chest", TapChest},
    {"meta/story_progress_panel_appear", StoryProgressPanelAppear},
    {"meta/radio", Radio},
    {"meta/steps", Steps},
    {"meta/meta_background", MetaBackground, true},
});

}  // namespace
}  // namespace sounds
