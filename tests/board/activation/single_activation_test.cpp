// Firing one special alone: which blocks may fire, which behaviour fires them, and what a
// kind without settings or a scene without airplanes does.
#include "board/activation/single_activation.h"

#include <gtest/gtest.h>

#include "board/activation/activation_scene.h"

namespace {

using namespace activation_test;

// Stands in for the airplane service and keeps what ActivateTarget was given: fired grows by one
// per call, while the other fields hold only the latest arguments. EnablePreboost and Activate
// record nothing, so a launch through either of them would leave fired empty and fail the test
// that uses this class.
class RecordingAirplanes : public IBlockAirplaneActivationController {
 public:
  void EnablePreboost(bool) override {}
  void Activate(IBlockModel&) override {}
  void ActivateTarget(IBlockModel& airBomb, std::int32_t count, const ExplosionData* startdata, IBlockModel* endBomb,
                      const ExplosionData* enddata, const std::vector<Vector2Int>* lockPositions) override {
    fired.push_back(&airBomb);
    this->count = count;
    start = startdata;
    carried = endBomb;
    end = enddata;
    locks = lockPositions;
  }
  std::vector<IBlockModel*> fired;
  std::int32_t count = 0;
  const ExplosionData* start = nullptr;
  IBlockModel* carried = nullptr;
  const ExplosionData* end = nullptr;
  const std::vector<Vector2Int>* locks = nullptr;
};

TEST(SingleActivation, OnlyLiveActivatableSpecialsWithABehaviourFire) {
  struct Case {
    const char* what;
    char block;
    bool dropActivatable;
    bool destroyed;
    bool can;
    bool fires;
  };
  const Case cases[] = {
      {"a horizontal rocket", 'h', false, false, true, true},
      {"a small bomb", 's', false, false, true, true},
      {"a big bomb", 'b', false, false, true, true},
      {"an airplane (through the bomb type)", 'a', false, false, true, true},
      {"a rocket that may not be activated", 'h', true, false, false, false},
      {"a destroyed rocket", 'h', false, true, false, false},
      {"a chip", 'R', false, false, false, false},
      {"a box", 'X', false, false, false, false},
      {"a rainbow while no rainbow behaviour is bound", 'w', false, false, false, false},
  };
  for (const Case& c : cases) {
    ActivationScene scene({std::string(1, c.block)});
    // The shared pointer keeps the block alive once it is destroyed or fired, because CanActivate
    // and TryActivate are still called on it afterwards.
    auto block = scene.board.model.GetBlock({0, 0})->shared_from_this();
    // Clears this one flag and leaves the rest of the state as it was, so a refusal can only come
    // from the missing flag.
    if (c.dropActivatable) block->SetState(block->State() & ~EBlockState::CAN_BE_ACTIVATED);
    if (c.destroyed) block->Destroy();
    int announced = 0;
    auto sub = scene.single->OnSingleActivation.Subscribe([&](IBlockModel& b) {
      ++announced;
      EXPECT_FALSE(b.Destroyed()) << "announced while the block is still whole";
    });
    EXPECT_EQ(scene.single->CanActivate(*block), c.can) << c.what;
    EXPECT_EQ(scene.single->TryActivate(*block), c.fires) << c.what;
    EXPECT_EQ(announced, c.fires ? 1 : 0) << c.what;
  }
}

TEST(SingleActivation, ARocketFiresOnceAndIsGoneAtOnce) {
  ActivationScene scene({"GhG"});
  // Ownership is taken before firing: the cell is empty afterwards, yet the rocket is still read
  // and fired a second time.
  auto rocket = scene.At({1, 0})->shared_from_this();
  ASSERT_TRUE(scene.single->TryActivate(*rocket));
  EXPECT_TRUE(rocket->Destroyed());
  EXPECT_EQ(scene.At({1, 0}), nullptr);
  EXPECT_FALSE(scene.single->TryActivate(*rocket));
}

TEST(SingleActivation, AnAirplaneGoesToTheAirplaneServiceWithItsOwnSettings) {
  RecordingAirplanes airplanes;
  ActivationScene scene({"a"}, ContentExplosions(), &airplanes);
  IBlockModel& airplane = *scene.At({0, 0});
  ASSERT_TRUE(scene.single->TryActivate(airplane));
  ASSERT_EQ(airplanes.fired.size(), 1u);
  EXPECT_EQ(airplanes.fired[0], &airplane);
  EXPECT_EQ(airplanes.count, 1);
  // Compares addresses, so the service has to receive the very record the provider hands out for
  // AIRPLANE, not an equal copy.
  EXPECT_EQ(airplanes.start, scene.scope.Resolve<IBlockExplosionDataProvider>().GetExplosionData(EBombType::AIRPLANE));
  EXPECT_EQ(airplanes.carried, nullptr);
  EXPECT_EQ(airplanes.end, nullptr);
  EXPECT_EQ(airplanes.locks, nullptr);
}

TEST(SingleActivation, AKindWithoutSettingsIsAnnouncedStaysAndTheBoardSettles) {
  BlockExplosionDatabaseAsset noRockets = ContentExplosions();
  // Only the HORIZONTAL rows leave this local copy of the settings. The rocket still has a
  // behaviour to fire it, but that behaviour finds no explosion data.
  std::erase_if(noRockets._singleExplosions,
                [](const SingleExplosion& e) { return e.BombType == EBombType::HORIZONTAL; });
  ActivationScene scene({"GhG"}, noRockets);
  IBlockModel& rocket = *scene.At({1, 0});
  // True here means that a behaviour was found and invoked, not that something exploded: the
  // rocket stays in its cell and no hit is recorded.
  EXPECT_TRUE(scene.single->TryActivate(rocket));
  EXPECT_EQ(scene.At({1, 0}), &rocket);
  EXPECT_FALSE(rocket.Destroyed());
  EXPECT_TRUE(scene.hits.empty());
  scene.Step(3);
  EXPECT_FALSE(scene.Busy());
  EXPECT_EQ(scene.context->StateMechanic(), EStateMechanic::Not) << "nothing was left running";
}

// Stand-in behaviours, to see the storage's filing.
class Named : public IBlockSingleActivationBehaviour {
 public:
  Named(EBlockType block, EBombType bomb) : _block(block), _bomb(bomb) {}
  EBlockType TargetBlock() const override { return _block; }
  EBombType TargetBomb() const override { return _bomb; }
  // Only notes the block and leaves it whole, so the board is unchanged between the activations
  // below.
  void Invoke(IBlockModel& block, IBlockSingleActivationController&) override { invoked.push_back(&block); }
  std::vector<IBlockModel*> invoked;

 private:
  EBlockType _block;
  EBombType _bomb;
};

TEST(SingleActivation, KindWinsOverTypeTheLastOfAKeyWinsAndOnlyTypeFiledOnesRelayInteractions) {
  // A behaviour whose bomb is NONE is filed under its block type; one that names a bomb is filed
  // under that kind.
  Named bombs{EBlockType::BOMB, EBombType::NONE};
  Named rainbow{EBlockType::RAINBOW, EBombType::NONE};
  Named airplaneFirst{EBlockType::BOMB, EBombType::AIRPLANE};
  Named airplane{EBlockType::BOMB, EBombType::AIRPLANE};
  Named bombsAgain{EBlockType::BOMB, EBombType::NONE};
  BlockSingleActivationBehaviourStorage storage({&bombs, &rainbow, &airplaneFirst, &airplane, &bombsAgain});
  // All holds only the type-filed behaviours: bombsAgain has taken the place of bombs, and neither
  // airplane entry appears.
  EXPECT_EQ(storage.All(), (std::vector<IBlockSingleActivationBehaviour*>{&bombsAgain, &rainbow}));
  BlockSingleActivationController controller(storage);

  TextBoard board({"ah"});
  // The airplane at 0,0 has a behaviour for its own kind, so that one runs. The rocket at 1,0 has
  // none for its kind and falls back to the BOMB type.
  EXPECT_TRUE(controller.TryActivate(*board.At({0, 0})));
  EXPECT_TRUE(controller.TryActivate(*board.At({1, 0})));
  EXPECT_EQ(airplane.invoked.size(), 1u);
  EXPECT_TRUE(airplaneFirst.invoked.empty());
  EXPECT_EQ(bombsAgain.invoked, std::vector<IBlockModel*>{board.At({1, 0})});
  EXPECT_TRUE(bombs.invoked.empty());

  int relayed = 0;
  auto sub = controller.OnInteracted.Subscribe([&](IBlockModel&, IBlockModel&) { ++relayed; });
  // Both behaviours raise the event, but the controller passes on only the one from rainbow, which
  // is in All, so the count ends at 1 and not 2.
  rainbow.OnInteracted.Raise(*board.At({0, 0}), *board.At({1, 0}));
  airplane.OnInteracted.Raise(*board.At({0, 0}), *board.At({1, 0}));
  EXPECT_EQ(relayed, 1);
}

}  // namespace
