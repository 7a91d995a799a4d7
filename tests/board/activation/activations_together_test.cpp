// Firing specials with the airplane and the rainbow of the level scene bound beside them: the
// tables take the other behaviours, the airplane is handed to its service and every firing
// settles.
#include <gtest/gtest.h>

#include "board/activation/activation_scene.h"
#include "board/core_board_installers.h"
#include "engine/core/random.h"

namespace {

using namespace activation_test;

// Builds a 5 by 5 board holding an airplane, a rocket, a rainbow and a small bomb, with the
// airplane and rainbow services added to the scene's scope through a callback. Each test fires
// through the single or the pair controller, then settles the scene before reading the outcome.
class Together : public ::testing::Test {
 protected:
  Together()
      : scene({"GRBYG", "RaGhB", "GBwRY", "YRGBs", "BGRYG"}, ContentExplosions(), nullptr,
              [this](engine::di::Scope& s) {
                s.BindInstance<engine::IRandomSource>(unseeded);
                CoreBlockMatchSearchInstaller(s);
                board_test::AirplaneRainbowInstallers(s, DINER_CONTENT_DIR);
              }) {}

  // Stays ahead of scene: members are constructed in order, and the scene's callback binds this
  // object.
  engine::SharedRandom unseeded{5};
  ActivationScene scene;
};

TEST_F(Together, AnAirplaneFliesThroughTheAirplaneServiceAndTheBoardSettles) {
  // A reference cast throws std::bad_cast if the resolved controller is not a state context
  // mechanic too.
  auto& airplanes = dynamic_cast<IStateContextMechanic&>(scene.scope.Resolve<IBlockAirplaneActivationController>());
  ASSERT_TRUE(scene.single->TryActivate(*scene.At({1, 3})));
  EXPECT_TRUE(airplanes.IsWorkContext());
  EXPECT_LT(scene.Settle(), 500);
  EXPECT_FALSE(airplanes.IsWorkContext());
}

TEST_F(Together, TheRainbowFiresAloneAndTheAirplaneWithARocketIsTheAirplanesPair) {
  // Holding a shared pointer keeps the block readable after the board lets go of it, so
  // Destroyed() can be asked at the end.
  auto rainbow = scene.At({2, 2})->shared_from_this();
  EXPECT_TRUE(scene.single->CanActivate(*rainbow)) << "the rainbow's behaviour is filed";
  ASSERT_TRUE(scene.single->TryActivate(*rainbow));
  EXPECT_LT(scene.Settle(), 1000);
  EXPECT_TRUE(rainbow->Destroyed());

  ActivationScene pair({"GGGGG", "GahGG", "GGGGG"}, ContentExplosions(), nullptr, [this](engine::di::Scope& s) {
    s.BindInstance<engine::IRandomSource>(unseeded);
    CoreBlockMatchSearchInstaller(s);
    board_test::AirplaneRainbowInstallers(s, DINER_CONTENT_DIR);
  });
  auto rocket = pair.At({2, 1})->shared_from_this();
  auto airplane = pair.At({1, 1})->shared_from_this();
  ASSERT_TRUE(pair.pairs->TryInteract(*rocket, *airplane));
  EXPECT_LT(pair.Settle(), 1000);
  EXPECT_TRUE(rocket->Destroyed());
  EXPECT_TRUE(airplane->Destroyed());
  EXPECT_FALSE(pair.Busy());
}

}  // namespace
