/*
 * Checks that LevelDataModel announces the models put into it, follows their own destruction and
 * lets go of them on Clear. Store and model talk through events: a model's Destroy raises
 * OnDestroy, and the store answers by dropping it and raising its own.
 */
#include "board/model/level_data_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace board;

struct Conveyor : IOnDestroy<Conveyor> {
  int destroyed = 0;
  // Raising the event is what tells the store; without it a destroyed model would stay listed.
  void Destroy() override {
    ++destroyed;
    OnDestroy.Raise(*this);
  }
};

TEST(LevelDataModel, PutRaisesAndAModelThatDestroysItselfLeaves) {
  LevelDataModel<Conveyor> store;
  int put = 0, gone = 0;
  auto s1 = store.OnPut.Subscribe([&](Conveyor&) { ++put; });
  auto s2 = store.OnDestroy.Subscribe([&](Conveyor&) { ++gone; });
  auto a = std::make_shared<Conveyor>();
  store.Put(a);
  EXPECT_EQ(put, 1);
  EXPECT_EQ(store.AllData().size(), 1u);
  a->Destroy();
  EXPECT_EQ(gone, 1);
  EXPECT_TRUE(store.AllData().empty());
  a->Destroy();  // no longer in the store
  EXPECT_EQ(gone, 1);
}

TEST(LevelDataModel, ClearDestroysEveryModelOnceAndForgetsThem) {
  LevelDataModel<Conveyor> store;
  int gone = 0;
  auto sub = store.OnDestroy.Subscribe([&](Conveyor&) { ++gone; });
  // The test keeps its own references, so both models can still be inspected after the store drops
  // them.
  auto a = std::make_shared<Conveyor>(), b = std::make_shared<Conveyor>();
  store.Put(a);
  store.Put(b);
  store.Clear();
  EXPECT_EQ(gone, 2);  // the models' own destruction events do not come back
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(b->destroyed, 1);
  EXPECT_TRUE(store.AllData().empty());
  a->Destroy();
  EXPECT_EQ(gone, 2);
}

TEST(LevelDataModel, DisposeDropsListeners) {
  LevelDataModel<Conveyor> store;
  int put = 0;
  auto sub = store.OnPut.Subscribe([&](Conveyor&) { ++put; });
  store.Dispose();
  store.Put(std::make_shared<Conveyor>());
  EXPECT_EQ(put, 0);
}

}  // namespace
