// The salvers' and plaids' sounds: a coin knocked off a tray (a bright clink), an emptied
// tray (a ringing silver rattle), and a plaid counting a goal (a soft woollen pluck).

#include "sound_kit.h"

namespace sounds {
namespace {

Buffer SalverCoinDamage() {
  Buffer b(0.4);
  Noise noise(61);
  Bell(b, 0, Note(22), 0.55, 0.07);
  Bell(b, 0.03, Note(29), 0.35, 0.06);
  NoiseBand(b, noise, 0, 0.06, 6000, 8000, 3, 0.15, 0.002, 0.02);
  return b;
}

Buffer SalverDestroy() {
  Buffer b(0.7);
  Noise noise(62);
  const int rattle[] = {19, 24, 22, 27};
  for (int i = 0; i < 4; ++i) Bell(b, i * 0.045, Note(rattle[i]), 0.45, 0.12);
  NoiseBand(b, noise, 0, 0.4, 5000, 9000, 2, 0.12, 0.01, 0.15);
  return b;
}

Buffer PlaidItemGoal() {
  Buffer b(0.3);
  Tone(b, 0, 0.18, Note(7), Note(5), 0.5, 0.004, 0.07, {1, 0.5, 0.2});
  Bell(b, 0.02, Note(19), 0.2, 0.05);
  return b;
}

const bool kRegistered = Register({
    {"board/salver_coin_damage", SalverCoinDamage},
    {"board/salver_destroy", SalverDestroy},
    {"board/plaid_item_goal", PlaidItemGoal},
});

}  // namespace
}  // namespace sounds
