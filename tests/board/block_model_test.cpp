/*
 * Exercises a board block as a stack of layers: a base layer set by the constructor, with ice,
 * chain or plaid added on top. Type, colour, state and damage go through the current layer, the
 * topmost one not yet peeled, and a covering layer can answer from the one below it. A covering
 * layer that runs out of health stays in the list while the current layer moves down;
 * RemoveBehaviour is what takes it out. The event tests subscribe, act on the block and compare
 * counters, because how often an event is raised is part of the contract.
 */
#include "board/model/block_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "board/model/block_layers.h"
#include "board/model/block_model_factory.h"
#include "board_test_support.h"

namespace {

using namespace board;

// The ice state test depends on this mix: of these four flags only USES_GRAVITY still shows
// through a layer of ice.
constexpr EBlockState kChipFlags = EBlockState::ALLOW_SELECTION_FROM_INPUT | EBlockState::CAN_BE_SWAPPED |
                                   EBlockState::USES_GRAVITY | EBlockState::CAN_BE_FREEZE;

// The position test relies on the fixed cell (2, 3): it sets the same cell again and expects no
// event.
std::shared_ptr<BlockModel> Chip(EChipType color = EChipType::RED, std::int32_t health = 1) {
  return std::make_shared<BlockModel>(EBlockType::CHIP, kChipFlags, color, Vector2Int{2, 3}, EBombType::NONE, health);
}

TEST(BlockModel, ConstructorSetsBaseLayerAndPositionWithoutEvents) {
  BlockModel block(EBlockType::BOMB, EBlockState::CAN_BE_ACTIVATED, EChipType::BLUE, {4, 5}, EBombType::BIG, 1);
  EXPECT_EQ(block.CurrentType(), EBlockType::BOMB);
  EXPECT_EQ(block.Bomb(), EBombType::BIG);
  EXPECT_EQ(block.Chip(), EChipType::BLUE);
  EXPECT_EQ(block.State(), EBlockState::CAN_BE_ACTIVATED);
  EXPECT_EQ(block.Position(), (Vector2Int{4, 5}));
  EXPECT_EQ(block.Order(), EConvertBuilderOrder::None);
  ASSERT_EQ(block.Behaviours().size(), 1u);
  EXPECT_EQ(&block.Current(), block.Behaviours().front().get());
  EXPECT_EQ(block.Child(), nullptr);
}

TEST(BlockModel, ChipDamagedByOneEmptiesBaseAndRaisesBothEvents) {
  auto block = Chip();
  int layerEvents = 0, blockEvents = 0;
  IBlockModelBehaviour* blockArg = nullptr;
  auto s1 = block->Current().OnModuleDamaged.Subscribe([&](IBlockModelBehaviour&) { ++layerEvents; });
  auto s2 = block->OnModuleDamaged.Subscribe([&](IBlockModelBehaviour& b) {
    ++blockEvents;
    blockArg = &b;
  });
  // The base layer is not peeled at zero health: it stays current, so the address taken here must
  // still match after the damage.
  IBlockModelBehaviour* before = &block->Current();
  const BlockDamageInfo info = block->DealDamage(1);
  EXPECT_EQ(info.DamagedModule, EBlockType::CHIP);
  EXPECT_EQ(info.ModuleHealth, 0);
  EXPECT_FALSE(info.HasSubmodule);
  EXPECT_EQ(info.Explosion, nullptr);
  EXPECT_EQ(static_cast<int>(info.BlockDamageCondition), 0);
  EXPECT_EQ(layerEvents, 1);
  EXPECT_EQ(blockEvents, 1);
  // The block raises its own event with itself as the argument, not with the layer that was hit.
  EXPECT_EQ(blockArg, block.get());
  EXPECT_EQ(&block->Current(), before);
  EXPECT_EQ(block->TotalHealth(), 0);
}

TEST(BlockModel, BaseLayerHealthNeverNegativeAndEmptyLayerRaisesNothing) {
  auto block = Chip(EChipType::RED, 2);
  int layerEvents = 0, blockEvents = 0;
  auto s1 = block->Current().OnModuleDamaged.Subscribe([&](IBlockModelBehaviour&) { ++layerEvents; });
  auto s2 = block->OnModuleDamaged.Subscribe([&](IBlockModelBehaviour&) { ++blockEvents; });
  // Health 2 less damage 5 stops at 0 instead of reaching -3.
  EXPECT_EQ(block->DealDamage(5).ModuleHealth, 0);
  EXPECT_EQ(block->DealDamage(1).ModuleHealth, 0);
  EXPECT_EQ(layerEvents, 1);  // the empty layer is not hit again
  EXPECT_EQ(blockEvents, 2);  // the block reports every call
}

TEST(BlockModel, HugeDamageOnHugeHealthDoesNotOverflow) {
  auto block = Chip(EChipType::RED, std::numeric_limits<std::int32_t>::max());
  // Subtracting the lowest int32 would give 2147483647 + 2147483648, which does not fit in 32
  // bits. The result must stay at the maximum, and the next call then brings exactly that value
  // down to 0.
  EXPECT_EQ(block->DealDamage(std::numeric_limits<std::int32_t>::min()).ModuleHealth,
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(block->DealDamage(std::numeric_limits<std::int32_t>::max()).ModuleHealth, 0);
}

TEST(BlockModel, IceTakesDamageFirstThenPeels) {
  auto block = Chip(EChipType::GREEN);
  block->AddBehaviour(std::make_unique<BlockModelIceBehaviour>(2));
  EXPECT_EQ(block->CurrentType(), EBlockType::ICE);
  EXPECT_EQ(block->Chip(), EChipType::GREEN);  // ice shows the colour below
  // The total adds up the layers: 2 for the ice and 1 for the chip.
  EXPECT_EQ(block->TotalHealth(), 3);

  BlockDamageInfo info = block->DealDamage(1);
  EXPECT_EQ(info.DamagedModule, EBlockType::ICE);
  EXPECT_EQ(info.ModuleHealth, 1);
  EXPECT_TRUE(info.HasSubmodule);
  EXPECT_EQ(block->CurrentType(), EBlockType::ICE);
  EXPECT_EQ(block->Behaviours().front()->ModuleHealth(), 1);  // the chip is untouched

  info = block->DealDamage(1);
  EXPECT_EQ(info.DamagedModule, EBlockType::ICE);
  EXPECT_EQ(info.ModuleHealth, 0);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(block->Chip(), EChipType::GREEN);
  // The peeled ice still counts as a layer in the list, so code that walks Behaviours() has to
  // expect layers with no health left.
  EXPECT_EQ(block->Behaviours().size(), 2u);
  EXPECT_EQ(block->State(), kChipFlags);
}

TEST(BlockModel, OneCallPeelsAtMostOneLayer) {
  auto block = Chip();
  block->AddBehaviour(std::make_unique<BlockModelIceBehaviour>(1));
  block->AddBehaviour(std::make_unique<BlockModelChainBehaviour>(1));
  // Damage beyond the chain's health of 1 is lost: the other 9 points reach neither the ice nor
  // the chip, which still has its full health after the second call.
  EXPECT_EQ(block->DealDamage(10).DamagedModule, EBlockType::CHAIN);
  EXPECT_EQ(block->CurrentType(), EBlockType::ICE);
  EXPECT_EQ(block->DealDamage(10).DamagedModule, EBlockType::ICE);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(block->ModuleHealth(), 1);
}

TEST(BlockModel, SettingStateGoesToTheCurrentLayer) {
  auto block = Chip();
  block->SetState(EBlockState::NONE);
  EXPECT_EQ(block->State(), EBlockState::NONE);
  block->AddBehaviour(std::make_unique<BlockModelIceBehaviour>(1));
  block->SetState(kChipFlags | EBlockState::FROM_MATCH_NEARBY);  // the ice passes it down
  EXPECT_EQ(block->Behaviours().front()->State(), kChipFlags | EBlockState::FROM_MATCH_NEARBY);
  // The chip below stores the full value, but reading through the ice hides selection, swapping
  // and freezing. Reading the state and writing it back through ice would therefore lose those
  // flags.
  EXPECT_EQ(block->State(), EBlockState::USES_GRAVITY | EBlockState::FROM_MATCH_NEARBY);
}

TEST(BlockModel, SettingChildIsRefused) {
  auto block = Chip();
  // Even a null child throws, so this call cannot be used to clear a link either.
  EXPECT_THROW(block->SetChild(nullptr), std::logic_error);
}

TEST(BlockModel, PositionChangeReportsTheCellLeft) {
  auto block = Chip();
  int calls = 0;
  Vector2Int seenOld, seenNew;
  // The handler gets the old cell as an argument because Position() already returns the new one
  // when the event is raised.
  auto s = block->OnPositionChanged.Subscribe([&](IBlockModel& b, Vector2Int old) {
    ++calls;
    seenOld = old;
    seenNew = b.Position();
  });
  block->SetPosition({2, 3});
  EXPECT_EQ(calls, 0);
  block->SetPosition({2, 2});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenOld, (Vector2Int{2, 3}));
  EXPECT_EQ(seenNew, (Vector2Int{2, 2}));
}

TEST(BlockModel, DestroyRaisesThenDropsListeners) {
  auto block = Chip();
  int destroyed = 0, moved = 0, damaged = 0, removed = 0;
  auto s1 = block->OnDestroy.Subscribe([&](IBlockModel& b) {
    ++destroyed;
    EXPECT_FALSE(b.Destroyed());  // raised first, then marked
  });
  auto s2 = block->OnPositionChanged.Subscribe([&](IBlockModel&, Vector2Int) { ++moved; });
  auto s3 = block->OnModuleDamaged.Subscribe([&](IBlockModelBehaviour&) { ++damaged; });
  auto s4 = block->OnRemovedBehaviour.Subscribe([&](IBlockModelBehaviour&) { ++removed; });
  block->Destroy();
  EXPECT_TRUE(block->Destroyed());
  EXPECT_EQ(destroyed, 1);
  // The same calls that raised events on a live block must now reach no listener, and a second
  // Destroy() must not announce the end again.
  block->SetPosition({0, 0});
  block->DealDamage(1);
  block->Destroy();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(damaged, 0);
  // Listeners of removed layers stay.
  block->AddBehaviour(std::make_unique<BlockModelIceBehaviour>(1));
  // The current layer is the ice just added, so the removal is allowed even on a destroyed block,
  // and its event still arrives.
  block->RemoveBehaviour(block->Current());
  EXPECT_EQ(removed, 1);
}

TEST(BlockModel, DestroyKeepsTheBlockAliveWhileListenersDropTheLastOwner) {
  // The outer pointer lets the listener drop the only owner while Destroy() is still running. The
  // block has to hold itself until the call is over, because it is marked destroyed after the
  // listeners have run.
  auto owner = std::make_shared<std::shared_ptr<BlockModel>>(Chip());
  std::weak_ptr<BlockModel> weak = *owner;
  auto s = (*owner)->OnDestroy.Subscribe([&](IBlockModel&) { owner->reset(); });
  BlockModel* raw = owner->get();
  raw->Destroy();  // under the address sanitizer a freed block would be reported here
  // The hold must end with the call; a reference kept any longer would leak the block.
  EXPECT_TRUE(weak.expired());
}

TEST(BlockModel, RemoveCurrentLayerUncoversTheOneBelowAndHandsItBack) {
  auto block = Chip(EChipType::BLUE);
  block->AddBehaviour(std::make_unique<BlockModelPlaidBehaviour>());
  IBlockModelBehaviour* plaid = &block->Current();
  IBlockModelBehaviour* removedArg = nullptr;
  auto s = block->OnRemovedBehaviour.Subscribe([&](IBlockModelBehaviour& l) { removedArg = &l; });
  std::unique_ptr<IBlockModelBehaviour> taken = block->RemoveBehaviour(*plaid);
  ASSERT_EQ(taken.get(), plaid);
  EXPECT_EQ(removedArg, plaid);
  // The link to the old block's chip is cut before the layer is handed over; otherwise the layer
  // would still point into a block that may be gone by the time it is used again.
  EXPECT_EQ(taken->Child(), nullptr);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
  EXPECT_EQ(block->Behaviours().size(), 1u);

  // The conveyor puts it on the next block.
  auto next = Chip(EChipType::RED);
  next->AddBehaviour(std::move(taken));
  EXPECT_EQ(next->CurrentType(), EBlockType::PLAID);
  EXPECT_EQ(next->Behaviours().size(), 2u);
}

TEST(BlockModel, BaseLayerAndForeignLayersCannotBeRemoved) {
  auto block = Chip();
  BlockModelIceBehaviour foreign(1);
  // A refused removal returns null and leaves the stack as it was, so callers must check the
  // result before passing it on.
  EXPECT_EQ(block->RemoveBehaviour(block->Current()), nullptr);
  EXPECT_EQ(block->RemoveBehaviour(foreign), nullptr);
  EXPECT_EQ(block->Behaviours().size(), 1u);
  EXPECT_EQ(block->CurrentType(), EBlockType::CHIP);
}

TEST(BlockModel, RemovingALayerUnderAPeeledOneRelinksIt) {
  auto block = Chip(EChipType::YELLOW);
  block->AddBehaviour(std::make_unique<BlockModelIceBehaviour>(1));
  block->AddBehaviour(std::make_unique<BlockModelChainBehaviour>(1));
  block->DealDamage(1);  // the chain peels; ice is current
  // The list runs from the base up: 0 is the chip, 1 the ice, 2 the peeled chain, whose child is
  // still the ice.
  IBlockModelBehaviour* chain = block->Behaviours()[2].get();
  IBlockModelBehaviour* ice = &block->Current();
  // The returned owner is discarded, so the ice is freed here. Without relinking, the chain would
  // keep a dangling child and the colour read below would go through it.
  block->RemoveBehaviour(*ice);
  EXPECT_EQ(chain->Child(), block->Behaviours().front().get());
  EXPECT_EQ(chain->Chip(), EChipType::YELLOW);
}

}  // namespace
