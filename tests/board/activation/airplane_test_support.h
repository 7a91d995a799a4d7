#pragma once
// The airplane's level scene composed by hand over a text board: the damage services, the
// game's explosion settings and shapes, target priority with a fixed seed, the airplane
// controller with recording stand-ins for its effects and flights. Step() is one fixed step
// in the scene's order: the interaction context (0), the airplane (4), the timers (5).

#include <memory>
#include <string>
#include <vector>

#include "app/seed_random.h"
#include "board/activation/activation_scene.h"
#include "board/activation/activation_test_support.h"
#include "board/activation/airplane/airplane_activation.h"
#include "board/activation/airplane/target_priority.h"
#include "board/activation/explosion/explosion_shapes.h"
#include "board/activation/presentation/airplane_show.h"
#include "board/fakes/airplane_rainbow_fakes.h"
#include "board/fakes/board_view_fakes.h"

namespace airplane_test {

using namespace activation_test;
using namespace board::testing;

inline const BlockPriorityDatabaseAsset& ContentPriority() {
  static const BlockPriorityDatabaseAsset database =
      LoadBlockPriorityDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/board/priority.json").Value();
  return database;
}

inline const AirplaneSettingsAsset& ContentAirplane() {
  static const AirplaneSettingsAsset settings =
      LoadAirplaneSettingsAsset(std::string(DINER_CONTENT_DIR) + "/board/airplane.json").Value();
  return settings;
}

constexpr std::int32_t kSeed = 7;
constexpr float kFlight = 0.1f;

// The explosion shapes and target priority over a damage scene.
class PriorityScene : public DamageScene {
 public:
  explicit PriorityScene(const std::vector<std::string>& rows, BlockPriorityLayers layers = {},
                         const BlockPriorityDatabaseAsset& database = ContentPriority())
      : DamageScene(rows),
        lines(board.model, {EBlockType::CUP}, holds),
        airStart(board.model),
        bomb(board.model),
        horizontal(lines, board.model),
        vertical(lines, board.model),
        landing(board.model),
        landing2(board.model),
        patterns({&airStart, &bomb, &horizontal, &vertical, &landing, &landing2}),
        targets(patterns),
        random(time),
        priority(board.model, layers, ignores, holds, context, targets, random, database) {
    random.SetSeed(kSeed);
  }

  // What the same seed draws for `n` candidates after `before` draws.
  static std::int32_t Draw(std::int32_t n, int before = 0) {
    board_test::FixedTime t;
    app::SeedRandom r(t);
    r.SetSeed(kSeed);
    for (int i = 0; i < before; ++i) r.value();
    return r.Range(0, n);
  }

  RocketExplosionPatternController lines;
  DynamiteExplosionPattern airStart;
  BombExplosionPattern bomb;
  HorizontalExplosionPattern horizontal;
  VerticalExplosionPattern vertical;
  AirplaneExplosionPattern landing;
  Airplane2ExplosionPattern landing2;
  BlockExplosionPatternProvider patterns;
  TargetBlockPriorityController targets;
  board_test::FixedTime time;
  app::SeedRandom random;
  BlockPriorityController priority;
};

class AirplaneScene : public PriorityScene {
 public:
  // Without views the airplanes are shown by nothing, as in a run without a level view.
  explicit AirplaneScene(const std::vector<std::string>& rows, bool withViews = true)
      : PriorityScene(rows),
        explosionData(ContentExplosions()),
        flights(kFlight),
        show(view, &effects, &flights),
        airplanes({view, withViews ? static_cast<IAirplaneShow&>(show) : noShow, nullptr, nullptr}, explosionData,
                  patterns, door, ignores, priority, targets, obstacles, context, board.model, timers,
                  board_test::ContentBlocks().settings, ContentAirplane()) {
    subs += context.OnBlocksExplodeStart.Subscribe([this](const std::shared_ptr<StartExplosionData>& e, bool start) {
      brackets.push_back((start ? "start " : "end ") + Cell(e->StartPosition));
    });
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      context.CustomFixedUpdate(kStep);
      airplanes.CustomFixedUpdate(kStep);
      timers.CustomFixedUpdate(kStep);
    }
  }

  // Steps until the airplane controller and every lock are done; false when it never ends.
  bool Settle(int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (!airplanes.IsWorkContext() && context.LockedFrames().empty()) return true;
      Step();
    }
    return false;
  }

  BlockExplosionDataProvider explosionData;
  FakeLevelView view;
  FakeEffects effects;
  FakeFlights flights;
  AirplaneShow show;
  NullAirplaneShow noShow;
  FakeObstacles obstacles;
  BlockAirplaneActivationController airplanes;
  std::vector<std::string> brackets;
};

}  // namespace airplane_test
