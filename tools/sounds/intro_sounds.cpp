// The intro's music: a short, bright loop for the intro video, a music box over a soft
// pad in a major key with a gentle bass, lighter than the board's tune.

#include "sound_kit.h"

namespace sounds {
namespace {

Buffer IntroClip() {
  constexpr double beat = 0.5;
  constexpr int bars = 4;
  const double loop = bars * 4 * beat;
  Buffer b(loop + 2.0);
  // Semitones from A4: I - vi - IV - V in C major.
  const int chords[bars][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int roots[bars] = {-21, -24, -28, -26};
  const int melody[bars][8] = {{3, 7, 10, 15, 14, 10, 7, 10},
                               {12, 15, 12, 7, 3, 7, 12, 15},
                               {8, 12, 15, 20, 19, 15, 12, 8},
                               {10, 14, 17, 14, 10, 7, 5, 2}};
  for (int bar = 0; bar < bars; ++bar) {
    const double t0 = bar * 4 * beat;
    for (int note : chords[bar]) Tone(b, t0, 4 * beat + 0.5, Note(note), Note(note), 0.09, 0.35, 1.8, {1, 0.2, 0.06});
    for (int k = 0; k < 4; ++k)
      Tone(b, t0 + k * beat, 0.45, Note(roots[bar]), Note(roots[bar]), k % 2 == 0 ? 0.4 : 0.25, 0.004, 0.18,
           {1, 0.3, 0.1});
    // The music box: eighth notes, the last of every bar held as a breath.
    for (int k = 0; k < 8; ++k) {
      if (k == 7) continue;
      Bell(b, t0 + k * beat / 2, Note(melody[bar][k] + 12), k % 2 == 0 ? 0.16 : 0.11, 0.35);
    }
  }
  // The tails past the loop's end ring on into its start, so the loop has no seam.
  const std::size_t n = static_cast<std::size_t>(loop * kRate);
  for (std::size_t i = n; i < b.Size(); ++i) b.samples[i - n] += b.samples[i];
  b.samples.resize(n);
  return b;
}

const bool kRegistered = Register({
    {"intro/intro_clip", IntroClip, true},
});

}  // namespace
}  // namespace sounds
