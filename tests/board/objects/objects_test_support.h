#pragma once
// A level scene cut down to the board objects: the real board model, damage door, cell
// locks and move loop, the ice bomb, item-in-box, chocolate duck and coconut installers
// (without pooled views), a level view that hands out stand-in views, and a goal table
// whose open amounts the test sets, driven by BoardLoopDriver.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "app/seed_random.h"
#include "board/board_loop_driver.h"
#include "board/board_test_support.h"
#include "board/core_board_installers.h"
#include "board/fakes/goal_fakes.h"
#include "board/fakes/scene_service_fakes.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic_controller.h"
#include "board/loop/spawning_test_support.h"
#include "board/model/block_damage_controller.h"
#include "board/model/board_model_installer.h"
#include "board/objects/chocolate_duck/presentation/chocolate_duck_installer.h"
#include "board/objects/cocos/presentation/cocos_installer.h"
#include "board/objects/ice_bomb/presentation/ice_bomb_installer.h"
#include "board/objects/item_in_box/presentation/item_in_box_installer.h"
#include "board/presentation/presentation_test_support.h"
#include "board/scene_services_fixture.h"
#include "engine/di/container.h"

namespace objects_test {

using namespace board;

// Open goal amounts by kind; every other question answers nothing.
class ObjectGoalAmounts : public board::testing::GoalDataControllerStub {
 public:
  std::int32_t GetGoalAmount(EGoalType goal, bool) const override {
    const auto it = open.find(goal);
    return it == open.end() ? 0 : it->second;
  }
  std::map<EGoalType, std::int32_t> open;
};

class ObjectScope : public ::testing::Test, public board_test::SceneServices {
 protected:
  void SetUp() override {
    loop.onTime = [this](float step) { time.now += step; };
    BindSceneServices(scope);
    scope.BindInstance<ILevelGoalModel>(moves);
    scope.BindInstance<IGoalDataController>(goals);
    board_test::BoardLoopDriver::BindLoop(scope);
    CoreBoardModelInstaller(scope, DINER_CONTENT_DIR);
    board_test::BombActivationInstallers(scope, DINER_CONTENT_DIR);
    CoreIceBombInstaller(scope, iceBombData, {});
    CoreItemInBoxInstaller(scope, {});
    ChocolateDuckInstaller(scope, {});
    CoreCocosInstaller(scope, {});
    scope.Build();
  }
  void TearDown() override { scope.Dispose(); }

  void Load(const LevelData& data) {
    loop.Load(data);
    loop.StartLoop();
  }
  void Step() { loop.Step(); }
  void Run(float seconds) { loop.Run(seconds); }
  void Settle() { loop.Settle(); }
  template <typename F>
  void Move(F&& during, bool counted = true) {
    loop.Move(std::forward<F>(during), counted);
  }
  void Move(bool counted = true) { loop.Move(counted); }

  ILevelModel& Model() { return scope.Resolve<ILevelModel>(); }
  IInteractionContext& Context() { return scope.Resolve<IInteractionContext>(); }
  IBlockDamageController& Damage() { return scope.Resolve<IBlockDamageController>(); }
  IIceBombLevelDataModel& IceBombs() { return scope.Resolve<IIceBombLevelDataModel>(); }
  IBlockModel* At(Vector2Int cell) { return Model().GetBlockOrDefault(cell); }
  // The counter of the bomb at the cell; -1 when none is registered there.
  std::int32_t TimeAt(Vector2Int cell) {
    IBlockModel* block = At(cell);
    IIceBombModel* record = block ? IceBombs().GetIceBombModel(*block) : nullptr;
    return record ? record->Time() : -1;
  }

  static constexpr Vector2Int kHeld = board_test::BoardLoopDriver::kHeld;

  board::testing::CountedMoves moves;
  ObjectGoalAmounts goals;
  IceBombDatabaseAsset iceBombData;
  engine::di::Scope scope{"CoreLevel"};
  board_test::BoardLoopDriver loop{scope, world};
};

using board_test::ChipBoard;

}  // namespace objects_test
