#pragma once
// The stand-ins every cut-down level scene of the board tests binds: a seeded random, the
// scene, a settable clock, movement settings, recorded clips, a level view that hands out
// stand-in views, recorded sounds and recorded effects. A fixture derives from it beside
// ::testing::Test, binds them with BindSceneServices and adds its own area.

#include <algorithm>
#include <vector>

#include "app/seed_random.h"
#include "board/board_test_support.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/loop/spawning_test_support.h"
#include "board/model/chip/chip_level_data.h"
#include "board/presentation/effects/announced_effects.h"
#include "board/presentation/presentation_test_support.h"
#include "engine/di/container.h"

namespace board_test {

struct SceneServices {
  void BindSceneServices(engine::di::Scope& scope) {
    random.SetSeed(5);
    scope.BindInstance<app::ISeedRandom>(random);
    scope.BindInstance(scene);
    scope.BindInstance<engine::ITimeSource>(time);
    scope.BindInstance(settings);
    scope.BindInstance<board::IBlockAnimationBuilder>(clips);
    scope.BindInstance<board::ILevelViewController>(view);
    scope.BindInstance<board::ILevelViewTransform>(view);
    scope.BindInstance<board::IBlockViewProgress>(view.Progress());
    scope.BindInstance<board::ICoreAudioController>(audio);
    scope.BindInstance<board::BoardAnnouncements>(audio.announcements);
    scope.BindInstance<board::IVisualEffectsFactory>(effects);
  }

  presentation_test::World world;
  engine::Scene& scene = world.scene;
  FixedTime seedTime;
  app::SeedRandom random{seedTime};
  spawning_test::SettableTime time;
  board::BlockMovementSettingDatabaseAsset settings;
  spawning_test::RecordingClips clips;
  board::testing::FakeLevelView view;
  board::testing::RecordingAudio audio;
  board::testing::NoEffects effects;
  // The rules announce their effects; shown here on the stand-in effects, as the level does.
  board::AnnouncedEffectsHandler shownEffects{audio.announcements, effects, view};
};

// A board of `width` by `height` cells from (0, 0), each holding a chip of three colours
// in turn (so that no three in a row match), except the cells listed.
inline board::LevelData ChipBoard(std::int32_t width, std::int32_t height,
                                  std::vector<board::Vector2Int> without = {}) {
  board::LevelData data = spawning_test::Board(width, height);
  const board::EChipType colours[] = {board::EChipType::RED, board::EChipType::BLUE, board::EChipType::GREEN};
  for (const board::Vector2Int c : data.Frame) {
    if (std::count(without.begin(), without.end(), c)) continue;
    data.Of<board::ChipLevelData>().Chips.push_back({c, colours[(c.x + 2 * c.y) % 3], false});
  }
  return data;
}

}  // namespace board_test
