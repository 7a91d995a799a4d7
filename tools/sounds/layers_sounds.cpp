// The board layers' sounds: jelly giving way under a cleared chip (a soft, wet drop) and
// jam welling up onto a new cell (a slow bubble).

#include "sound_kit.h"

namespace sounds {
namespace {

Buffer JellyDamage() {
  Buffer b(0.35);
  Noise noise(41);
  Tone(b, 0, 0.22, Note(3), Note(-9), 0.55, 0.004, 0.09, {1, 0.35, 0.1});
  NoiseBand(b, noise, 0, 0.16, 1400, 500, 2.5, 0.35, 0.004, 0.06);
  Bell(b, 0.05, Note(15), 0.18, 0.06);
  return b;
}

Buffer FoamGrow() {
  Buffer b(0.5);
  Noise noise(42);
  // Two bubbles rising into each other.
  Tone(b, 0, 0.2, Note(-14), Note(-7), 0.5, 0.02, 0.08, {1, 0.4});
  Tone(b, 0.14, 0.24, Note(-10), Note(-2), 0.45, 0.02, 0.1, {1, 0.4});
  NoiseBand(b, noise, 0.05, 0.35, 300, 900, 3, 0.2, 0.05, 0.12);
  return b;
}

const bool kRegistered = Register({
    {"board/jelly_damage", JellyDamage},
    {"board/foam_grow", FoamGrow},
});

}  // namespace
}  // namespace sounds
