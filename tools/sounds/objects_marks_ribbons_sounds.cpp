// The sounds of mark generators and ribbons: a stamp press taking a hit (a wooden knock
// with a small ping), the press charged full (a rising two-note chime), a ribbon pulled (a
// soft satin swish) and a ribbon chain snapping loose (a swish and a bright pluck).

#include "sound_kit.h"

namespace sounds {
namespace {

Buffer GeneratorPart() {
  Buffer b(0.3);
  Noise noise(51);
  Tone(b, 0, 0.12, Note(-17), Note(-22), 0.7, 0.002, 0.05, {1, 0.4, 0.15});
  NoiseBand(b, noise, 0, 0.08, 1200, 700, 2, 0.3, 0.002, 0.03);
  Bell(b, 0.03, Note(10), 0.22, 0.06);
  return b;
}

Buffer GeneratorFull() {
  Buffer b(0.6);
  Noise noise(52);
  Bell(b, 0, Note(7), 0.6, 0.12);
  Bell(b, 0.08, Note(14), 0.55, 0.14);
  NoiseBand(b, noise, 0.05, 0.35, 5000, 9000, 3, 0.06, 0.02, 0.15);
  return b;
}

Buffer RibbonDamage() {
  Buffer b(0.3);
  Noise noise(63);
  NoiseBand(b, noise, 0, 0.22, 900, 2800, 1.8, 0.6, 0.02, 0.08);
  Tone(b, 0.02, 0.1, Note(2), Note(5), 0.12, 0.01, 0.05);
  return b;
}

Buffer RibbonDestroy() {
  Buffer b(0.5);
  Noise noise(64);
  NoiseBand(b, noise, 0, 0.3, 700, 3600, 1.6, 0.7, 0.01, 0.12);
  Tone(b, 0.05, 0.3, Note(12), Note(10), 0.45, 0.002, 0.12, {1, 0.5, 0.25});
  Bell(b, 0.1, Note(19), 0.3, 0.1);
  return b;
}

const bool kRegistered = Register({
    {"board/mark_generator_part", GeneratorPart},
    {"board/mark_generator_full", GeneratorFull},
    {"board/ribbon_damage", RibbonDamage},
    {"board/ribbon_destroy", RibbonDestroy},
});

}  // namespace
}  // namespace sounds
