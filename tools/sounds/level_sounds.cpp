// The rest of the level's sounds: first touches on obstacles, breaking layers, the ice
// cream's special, the tools, goals and the level's end, the travelling objects and the
// events' level panels. Each family shares one voice and differs in pitch and colour,
// so a board full of them still sounds like one game.

#include "sound_kit.h"

namespace sounds {
namespace {

// A touch: a short knock whose body (`pitch`) and brightness (`shine`) tell the material.
Buffer Touch(std::uint32_t seed, double pitch, double shine, double ring) {
  Buffer b(0.25 + ring);
  Noise noise(seed);
  NoiseBand(b, noise, 0, 0.06, 1600 * pitch, 1200 * pitch, 5, 0.8, 0.001, 0.012);
  Tone(b, 0, 0.14, 380 * pitch, 300 * pitch, 0.6, 0.002, 0.03, {1, 0.3});
  if (shine > 0) Bell(b, 0.005, 1800 * pitch, shine, 0.03 + ring * 0.2, {{1, 1}, {2.76, 0.4}});
  return b;
}

// A layer giving way: a crack of filtered noise over a falling knock, heavier as `size`
// grows (the last hit of a box or a bar of chocolate).
Buffer Break(std::uint32_t seed, double pitch, double size) {
  Buffer b(0.3 + 0.3 * size);
  Noise noise(seed);
  NoiseBand(b, noise, 0, 0.2 + 0.25 * size, 2400 * pitch, 600 * pitch, 3, 0.9, 0.001, 0.04 + 0.06 * size);
  Tone(b, 0, 0.2 + 0.2 * size, 260 * pitch, 140 * pitch, 0.5 + 0.3 * size, 0.002, 0.05 + 0.05 * size, {1, 0.4});
  NoiseBand(b, noise, 0.02, 0.05, 5000, 4000, 1, 0.2 * size, 0.001, 0.01);
  return b;
}

// Something soft and wet: a falling tone under a short bubble.
Buffer Soft(std::uint32_t seed, int from, int to, double seconds) {
  Buffer b(seconds + 0.1);
  Noise noise(seed);
  Tone(b, 0, seconds, Note(from), Note(to), 0.55, 0.01, seconds * 0.4, {1, 0.35, 0.1});
  NoiseBand(b, noise, 0, seconds * 0.7, 900, 400, 2.5, 0.3, 0.01, seconds * 0.3);
  return b;
}

// A rising or falling run of bells over `notes` (semitones from A4).
Buffer Run(std::vector<int> notes, double step, double amp, double decay) {
  Buffer b(step * notes.size() + decay * 5);
  for (std::size_t i = 0; i < notes.size(); ++i) Bell(b, step * i, Note(notes[i]), amp, decay);
  return b;
}

// A whoosh of noise gliding from `f0` to `f1`, with an optional tone riding it.
Buffer Whoosh(std::uint32_t seed, double seconds, double f0, double f1, double tone) {
  Buffer b(seconds + 0.05);
  Noise noise(seed);
  NoiseBand(b, noise, 0, seconds, f0, f1, 1.3, 0.9, seconds * 0.3, seconds * 0.35);
  if (tone > 0) Tone(b, 0, seconds, f0 * 0.3, f1 * 0.3, tone, seconds * 0.2, seconds * 0.4, {1, 0.3});
  return b;
}

// The ice cream's special: a cold shimmer, then what it sets off (`boom` 0 none, up to 1
// a big bomb; `ray` a beam's rising whine).
Buffer Frost(std::uint32_t seed, double seconds, double boom, double ray) {
  Buffer b(seconds);
  Noise noise(seed);
  for (int i = 0; i < 4; ++i) Bell(b, i * 0.04, Note(19 + 3 * i), 0.3, 0.06, {{1, 1}, {2.76, 0.5}, {5.4, 0.3}});
  NoiseBand(b, noise, 0, seconds * 0.8, 6000, 9000, 3, 0.25, 0.02, seconds * 0.3);
  if (ray > 0) Tone(b, 0.05, seconds * 0.7, 600, 2400, ray, 0.05, seconds * 0.3, {1, 0.2});
  if (boom > 0) {
    Tone(b, 0.1, 0.3 + 0.4 * boom, 140, 40, boom, 0.003, 0.1 + 0.15 * boom);
    NoiseBand(b, noise, 0.1, 0.2 + 0.4 * boom, 1800, 200, 0.8, 0.7 * boom, 0.002, 0.06 + 0.12 * boom);
  }
  return b;
}

// A tool's strike: a knock (`pitch`) with a metallic ring, or a scrape of noise.
Buffer Strike(std::uint32_t seed, double pitch, double ring, double scrape) {
  Buffer b(0.6);
  Noise noise(seed);
  Tone(b, 0, 0.25, 200 * pitch, 90 * pitch, 0.9, 0.002, 0.06, {1, 0.5, 0.2});
  NoiseBand(b, noise, 0, 0.08, 2200 * pitch, 1500 * pitch, 3, 0.7, 0.001, 0.02);
  if (ring > 0) Bell(b, 0.01, 900 * pitch, ring, 0.07, {{1, 1}, {2.4, 0.7}, {3.9, 0.4}});
  if (scrape > 0) NoiseBand(b, noise, 0.05, 0.35, 700, 2500, 2, scrape, 0.08, 0.12);
  return b;
}

// A coin or a star reaching its counter.
Buffer Clink(double freq, int count, double step) {
  Buffer b(0.4 + step * count);
  for (int i = 0; i < count; ++i)
    Bell(b, step * i, freq * (1 + 0.06 * i), 0.6, 0.06, {{1, 1}, {2.76, 0.5}, {5.4, 0.25}});
  return b;
}

// A short fanfare: a chord of bells under a climbing tune.
Buffer Fanfare(std::vector<int> tune, std::vector<int> chord, double step) {
  Buffer b(step * tune.size() + 1.2);
  for (std::size_t i = 0; i < tune.size(); ++i) Bell(b, step * i, Note(tune[i]), 0.55, 0.16);
  const double t = step * (tune.size() - 1);
  for (int note : chord) Tone(b, t, 1.1, Note(note), Note(note), 0.16, 0.02, 0.4, {1, 0.3, 0.1});
  return b;
}

// Water moving: a band of noise drifting up or down with a low swell.
Buffer Water(std::uint32_t seed, bool up) {
  Buffer b(0.9);
  Noise noise(seed);
  NoiseBand(b, noise, 0, 0.85, up ? 400 : 1400, up ? 1400 : 400, 2, 0.7, 0.15, 0.3);
  Tone(b, 0, 0.8, up ? 110 : 180, up ? 180 : 110, 0.35, 0.1, 0.3);
  return b;
}

// A wind-up of ticks: a mechanism turning (a belt, a roulette's tape, a collector).
Buffer Ratchet(std::uint32_t seed, int ticks, double step, double pitch) {
  Buffer b(step * ticks + 0.15);
  Noise noise(seed);
  for (int i = 0; i < ticks; ++i) {
    NoiseBand(b, noise, step * i, 0.03, 3000 * pitch, 2600 * pitch, 6, 0.6, 0.001, 0.006);
    Tone(b, step * i, 0.05, 600 * pitch, 500 * pitch, 0.25, 0.001, 0.012);
  }
  return b;
}

const bool kRegistered = Register({
    // Touches.
    {"board/candy_tap", [] { return Touch(301, 1.3, 0.25, 0.05); }},
    {"board/chain_tap", [] { return Touch(302, 1.0, 0.5, 0.15); }},
    {"board/ice_tap", [] { return Touch(303, 1.5, 0.6, 0.1); }},
    {"board/glass_tap", [] { return Touch(304, 1.7, 0.7, 0.2); }},
    {"board/bear_tap", [] { return Touch(305, 0.8, 0.0, 0.0); }},
    {"board/jam_tap", [] { return Soft(306, 2, -5, 0.2); }},
    {"board/cookie_tap", [] { return Touch(307, 1.1, 0.0, 0.0); }},
    {"board/cloth_tap", [] { return Whoosh(308, 0.15, 900, 500, 0); }},
    {"board/leaves_tap", [] { return Whoosh(309, 0.2, 3000, 5000, 0); }},
    {"board/vacuum_cleaner_tap", [] { return Touch(310, 0.7, 0.3, 0.1); }},
    {"board/coconut_umbrellas_tap", [] { return Touch(311, 0.9, 0.15, 0.05); }},
    {"board/ice_bomb_tap", [] { return Touch(312, 1.4, 0.5, 0.12); }},
    {"board/chocolate_tap", [] { return Touch(313, 0.95, 0.1, 0.0); }},
    // Layers giving way.
    {"board/box_with_item_damage", [] { return Break(320, 1.1, 0.4); }},
    {"board/cup_damage", [] { return Break(321, 1.6, 0.3); }},
    {"board/foam_damage", [] { return Soft(322, 5, -7, 0.3); }},
    {"board/box_break_1", [] { return Break(323, 1.0, 0.3); }},
    {"board/box_break_2", [] { return Break(324, 0.95, 0.6); }},
    {"board/box_break_3", [] { return Break(325, 0.9, 1.0); }},
    {"board/chocolate_break_1", [] { return Break(326, 1.2, 0.3); }},
    {"board/chocolate_break_2", [] { return Break(327, 1.15, 0.6); }},
    {"board/chocolate_break_3", [] { return Break(328, 1.1, 1.0); }},
    {"board/carpet_grow", [] { return Whoosh(329, 0.35, 500, 1200, 0.2); }},
    {"board/bear_drop",
     [] {
       return Run({10, 7, 3, -2}, 0.06, 0.5, 0.08);
     }},
    {"board/donut_dissolve", [] { return Soft(330, 7, -9, 0.45); }},
    {"board/marshmellow_gone", [] { return Soft(331, 12, 0, 0.35); }},
    {"board/marshmellow_drop",
     [] {
       return Run({15, 12, 8}, 0.07, 0.45, 0.08);
     }},
    {"board/valve_open", [] { return Whoosh(332, 0.5, 2000, 600, 0.3); }},
    {"board/water_down", [] { return Water(333, false); }},
    {"board/water_up", [] { return Water(334, true); }},
    // The ice cream's special and its combinations.
    {"board/icecream_act", [] { return Frost(340, 0.6, 0, 0); }},
    {"board/icecream_ray", [] { return Frost(341, 0.7, 0, 0.4); }},
    {"board/icecream_destroy", [] { return Frost(342, 0.6, 0.3, 0); }},
    {"board/icecream_rocket", [] { return Frost(343, 0.9, 0.4, 0.5); }},
    {"board/icecream_bomb", [] { return Frost(344, 1.0, 1.0, 0); }},
    {"board/icecream_icecream", [] { return Frost(345, 1.1, 0.7, 0.6); }},
    {"board/icecream_smallbomb", [] { return Frost(346, 0.8, 0.4, 0); }},
    {"board/icecream_booster", [] { return Frost(347, 0.8, 0, 0.3); }},
    {"board/ice_bomb_exp", [] { return Frost(348, 0.9, 0.8, 0); }},
    // Tools.
    {"board/tool_hammer", [] { return Strike(350, 1.0, 0.5, 0); }},
    {"board/tool_shovel", [] { return Strike(351, 0.8, 0.2, 0.5); }},
    {"board/tool_tongs", [] { return Strike(352, 1.4, 0.6, 0); }},
    // Goals, moves and the level's end.
    {"board/goal_counter", [] { return Clink(Note(19), 1, 0); }},
    {"board/goal_completed",
     [] {
       return Run({15, 19, 22, 27}, 0.06, 0.5, 0.1);
     }},
    {"board/moves_out",
     [] {
       return Run({3, -2, -5, -9}, 0.12, 0.5, 0.14);
     }},
    {"board/level_complete",
     [] {
       return Fanfare({3, 7, 10, 15, 19}, {3, 7, 10}, 0.1);
     }},
    {"board/star_app_big",
     [] {
       return Run({22, 27, 31}, 0.05, 0.5, 0.12);
     }},
    {"board/get_coin", [] { return Clink(Note(24), 2, 0.05); }},
    {"board/get_star", [] { return Clink(Note(27), 3, 0.04); }},
    {"board/victory",
     [] {
       return Fanfare({3, 7, 10, 15, 10, 15, 19}, {3, 7, 10, 15}, 0.12);
     }},
    {"board/fail",
     [] {
       return Fanfare({7, 5, 3, -2}, {-9, -5, -2}, 0.2);
     }},
    {"board/preboost_spawn",
     [] {
       return Run({10, 15, 22}, 0.05, 0.45, 0.08);
     }},
    {"board/level_targets",
     [] {
       return Run({3, 10, 15}, 0.09, 0.45, 0.12);
     }},
    {"board/block_tip", [] { return Run({22}, 0, 0.3, 0.08); }},
    // Marks, collectors, tickets, salvers, plaids, belts and roulettes.
    {"board/mark_goal", [] { return Clink(Note(22), 1, 0); }},
    {"board/mark_fly", [] { return Whoosh(360, 0.3, 1500, 4000, 0.15); }},
    {"board/collector_move", [] { return Ratchet(361, 3, 0.07, 0.8); }},
    {"board/collector_fail",
     [] {
       return Run({-2, -5}, 0.1, 0.45, 0.1);
     }},
    {"board/collector_disappear", [] { return Whoosh(362, 0.4, 800, 3000, 0.2); }},
    {"board/collector_carpet_disappear", [] { return Whoosh(363, 0.45, 600, 2200, 0.15); }},
    {"board/collector_move_charge", [] { return Ratchet(364, 5, 0.05, 1.0); }},
    {"board/ticket_goal",
     [] {
       return Run({15, 22}, 0.05, 0.45, 0.08);
     }},
    {"board/salver_coin_goal", [] { return Clink(Note(22), 2, 0.04); }},
    {"board/plaid_destroy", [] { return Whoosh(365, 0.4, 700, 300, 0.2); }},
    {"board/conveyor_move", [] { return Ratchet(366, 4, 0.08, 0.7); }},
    {"board/roulette_tape", [] { return Ratchet(367, 6, 0.05, 1.2); }},
    // The events' level panels.
    {"board/ev_story_prgs_pnl_appear", [] { return Whoosh(370, 0.3, 600, 1800, 0.2); }},
    {"board/ev_story_prgs_pnl_bar_fill",
     [] {
       return Run({3, 7, 10}, 0.06, 0.4, 0.06);
     }},
    {"board/ev_story_prgs_pnl_bar_full",
     [] {
       return Run({3, 7, 10, 15, 19}, 0.05, 0.45, 0.1);
     }},
    {"board/ev_story_prgs_chest_fly", [] { return Whoosh(371, 0.45, 800, 2600, 0.25); }},
    {"board/ev_money_box_add", [] { return Clink(Note(20), 1, 0); }},
    {"board/ev_money_box_full", [] { return Clink(Note(20), 4, 0.05); }},
});

}  // namespace
}  // namespace sounds
