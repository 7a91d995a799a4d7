// The chain reaction: a special hit on its own layer fires; a rocket hit along its own axis
// turns into the other direction first and fires when the turn is over.
#include <gtest/gtest.h>

#include "board/activation/activation_scene.h"
#include "board/activation/chain/bomb_damage_bomb.h"

namespace {

using namespace activation_test;

// The left rocket's line reaches the second rocket at (2, 1) along its own row. The turn puts a
// new block in the cell, so the old pointer no longer matches, and the new vertical rocket must
// clear column 2 while the first line goes on to x = 4.
TEST(ChainReaction, ARocketHitAlongItsAxisTurnsAndSweepsAcross) {
  ActivationScene scene({"GGGGG", "hGhGG", "GGGGG"}, OneWavePerStep());
  auto& rotation = scene.scope.Resolve<BombRotationController>();
  IBlockModel* hitRocket = scene.At({2, 1});
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({0, 1})));
  int steps = 0;
  // Waits for the replacement without fixing the step it happens in. The limit of 20 keeps a
  // rocket that never turns from looping forever.
  while (scene.KindAt({2, 1}) == 'h' && steps < 20) {
    scene.Step();
    ++steps;
  }
  ASSERT_EQ(scene.KindAt({2, 1}), 'v') << "replaced by a vertical rocket";
  EXPECT_NE(scene.At({2, 1}), hitRocket);
  EXPECT_TRUE(scene.Locked({2, 1}));
  EXPECT_TRUE(rotation.HaveAnimations());
  EXPECT_TRUE(rotation.IsAnimating(*scene.At({2, 1})));
  EXPECT_NE(scene.At({2, 2}), nullptr) << "its column is untouched while it turns";

  // Stops one step short of the turn's length, the last moment at which the cell must still be
  // locked and the column whole.
  scene.Step(static_cast<int>(BombRotationController::RotationTime / kStep) - 1);
  EXPECT_TRUE(scene.Locked({2, 1})) << "held for the whole turn";
  EXPECT_NE(scene.At({2, 2}), nullptr);
  scene.Settle();
  EXPECT_EQ(scene.At({2, 2}), nullptr) << "the turned rocket swept its column";
  EXPECT_EQ(scene.At({2, 0}), nullptr);
  EXPECT_EQ(scene.At({4, 1}), nullptr) << "the first line ran on past it";
  // This cell lies on neither line, in row 2 and column 1, so it must survive.
  EXPECT_NE(scene.At({1, 2}), nullptr);
  EXPECT_FALSE(rotation.HaveAnimations());
  EXPECT_FALSE(scene.Busy());
}

// A turn would help only a rocket already lying along the incoming line. In the other cases the
// special fires as it is.
TEST(ChainReaction, SpecialsHitAcrossTheirAxisOrByABurstFireAtOnceUnturned) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Vector2Int fire;
    Vector2Int hit;
  };
  const Case cases[] = {
      {"a horizontal rocket hit by a vertical line", {"v", "G", "h"}, {0, 2}, {0, 0}},
      {"a vertical rocket hit by a horizontal line", {"hGv"}, {0, 0}, {2, 0}},
      {"a vertical rocket in a bomb's diamond", {"GGG", "sGv", "GGG"}, {0, 1}, {2, 1}},
      {"a small bomb hit by a rocket's line", {"hGs"}, {0, 0}, {2, 0}},
  };
  for (const Case& c : cases) {
    ActivationScene scene(c.rows, OneWavePerStep());
    auto& rotation = scene.scope.Resolve<BombRotationController>();
    const char kind = scene.KindAt(c.hit);
    ASSERT_TRUE(scene.single->TryActivate(*scene.At(c.fire)));
    int fired = 0;
    // Filtered by cell, so other specials that fire don't count.
    auto sub = scene.single->OnSingleActivation.Subscribe([&](IBlockModel& b) {
      if (b.Position() == c.hit) ++fired;
    });
    // Stops at the first change of the cell. A turn would show the other rocket's letter there,
    // while firing at once leaves it empty.
    for (int i = 0; i < 20 && scene.KindAt(c.hit) == kind; ++i) scene.Step();
    EXPECT_EQ(scene.KindAt(c.hit), '.') << c.what << ": fired where it stood";
    EXPECT_EQ(fired, 1) << c.what;
    EXPECT_FALSE(rotation.HaveAnimations()) << c.what;
    scene.Settle();
  }
}

// The turn must be forgotten completely. If it ran on, it would fire a rocket into the new level
// or free a cell that level had locked.
TEST(ChainReaction, ALevelStartingToLoadDropsTurnsWithoutFiringOrFreeingCells) {
  ActivationScene scene({"hGhGG"}, OneWavePerStep());
  auto& rotation = scene.scope.Resolve<BombRotationController>();
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({0, 0})));
  for (int i = 0; i < 20 && !rotation.HaveAnimations(); ++i) scene.Step();
  ASSERT_TRUE(rotation.HaveAnimations());
  int fired = 0;
  // Subscribed once the turn is under way, so the first rocket's own activation is not counted.
  auto sub = scene.single->OnSingleActivation.Subscribe([&](IBlockModel&) { ++fired; });
  // Tells every service that listens for loading, as a real level change would, so the rest of the
  // first line is dropped too.
  for (auto* start : scene.scope.ResolveAll<ILevelLoadingStart>()) start->OnLevelLoadingStart();
  scene.context->SetFrameState({2, 0}, EModelState::Lock, nullptr);  // the new level's own lock
  // Goes two steps past the moment the turn would have ended, when a leftover timer would have
  // acted.
  scene.Step(static_cast<int>(BombRotationController::RotationTime / kStep) + 2);
  EXPECT_FALSE(rotation.HaveAnimations());
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(scene.Locked({2, 0})) << "a lock of the new level is left alone";
}

// The ice takes the hit in place of the rocket beneath it. With one layer of ice the hit uncovers
// the rocket, and the same hit must not carry on to it.
TEST(ChainReaction, AHitOnALayerOverASpecialDoesNotFireIt) {
  ActivationScene scene({"hGh"}, OneWavePerStep());
  auto& factory = scene.board.factory;
  // Adds the ice on top of the model already in the cell, so the rocket stays underneath as the
  // next layer.
  factory.CreateBlockWithModel(scene.At({2, 0})->shared_from_this(), EBlockType::ICE, 1);
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({0, 0})));
  scene.Settle();
  ASSERT_NE(scene.At({2, 0}), nullptr);
  EXPECT_EQ(scene.At({2, 0})->CurrentType(), EBlockType::BOMB) << "the ice broke, the rocket stayed";
}

}  // namespace
