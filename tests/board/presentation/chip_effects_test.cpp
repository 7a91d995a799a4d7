/*
 * Feeds damaged blocks to ChipVisualEffectController and checks which of them get a destroy clip
 * on their view and a burst in their colour. ChipWorld wires the controller to fakes; a test
 * spends a chip, hands it to HandleBlockDamaged, then reads the view's played clips and the
 * colours the burst factory was asked for. A match must be reported through HandleBlocksMatched
 * before its chips are damaged, because that call decides which hits stay silent.
 */
#include <gtest/gtest.h>

#include "board/fakes/board_view_fakes.h"
#include "board/fakes/goal_fakes.h"
#include "board/model/explosion_data.h"
#include "board/model/goal_data_controller.h"
#include "board/presentation/animation/block_animation_builder.h"
#include "board/presentation/effects/chip_visual_effects.h"
#include "presentation_test_support.h"

namespace {

using namespace presentation_test;

class Bursts : public IChipVisualEffectFactory {
 public:
  explicit Bursts(engine::Scene& scene) : _scene(scene) {}
  PoolableVisualEffect* CreateChipDestruction(EChipType chip) override {
    // The request is recorded before the PURPLE refusal, so colours lists each burst asked for and
    // made just those that exist.
    colours.push_back(chip);
    if (chip == EChipType::PURPLE) return nullptr;  // no template
    made.push_back(&_scene.CreateObject("Burst").AddComponent<PoolableVisualEffect>());
    return made.back();
  }
  std::vector<EChipType> colours;
  std::vector<PoolableVisualEffect*> made;

 private:
  engine::Scene& _scene;
};

class Goals : public board::testing::GoalDataControllerStub {
 public:
  bool IsBlockToGoal(EBlockType, EChipType chip, EBombType, bool) const override { return chip == needed; }
  bool IsBlockToGoal(const IBlockModelBehaviour&, bool) const override { return false; }
  // NONE matches no coloured chip, but it does match a colourless block. The box below is hit
  // while this is YELLOW, so its silence comes from its missing colour and not from a goal.
  EChipType needed = EChipType::NONE;
};

// Every blast comes from the right.
class Directions : public IBlockAnimationDirectionProvider {
 public:
  EBlockAnimationType GetDirectionDestroyAnimation(Vector2Int, Vector2Int direction,
                                                   const IBlockModel*) const override {
    asked.push_back(direction);
    return EBlockAnimationType::ON_BOOST_DAMAGE_LEFT;
  }
  EBlockAnimationType GetDirectionNearDestroyAnimation(Vector2Int, Vector2Int, const IBlockModel*) const override {
    return EBlockAnimationType::ON_BOOST_DAMAGE_NEAR_LEFT;
  }
  mutable std::vector<Vector2Int> asked;
};

// Members are built in declaration order: bursts needs the scene inside w, and controller comes
// last because it is handed the fakes above it.
struct ChipWorld {
  ChipWorld() : bursts(w.scene), controller(&goals, bursts, levelView, &directions, nullptr, nullptr, nullptr) {}
  // A chip on the board with its view, spent by the hit.
  std::shared_ptr<IBlockModel> Spent(Vector2Int at, EChipType colour = EChipType::RED) {
    auto chip = w.Chip(at, colour);
    levelView.AddView(*chip, at);
    // The health is taken before the controller is told, since the controller judges a block by
    // what the hit left of it.
    chip->DealDamage(1);
    return chip;
  }
  World w;
  Bursts bursts;
  Goals goals;
  board::testing::FakeLevelView levelView;
  Directions directions;
  ChipVisualEffectController controller;
};

TEST(ChipVisualEffectController, ASpentChipPlaysTheBlowsClipAndBurstsInItsColourOnItsView) {
  ChipWorld c;
  auto chip = c.Spent({2, 3});
  BlockDamageInfo blow;
  blow.ExplosionDirection = {1, 0};
  c.controller.HandleBlockDamaged(*chip, blow);
  auto* view = c.levelView.View(*chip);
  EXPECT_EQ(view->played, (std::vector<EBlockAnimationType>{EBlockAnimationType::ON_BOOST_DAMAGE_LEFT}));
  EXPECT_EQ(c.directions.asked, (std::vector<Vector2Int>{{1, 0}}));
  ASSERT_EQ(c.bursts.made.size(), 1u);
  EXPECT_EQ(c.bursts.made[0]->Position().x, 2.0f);
  EXPECT_EQ(c.bursts.made[0]->Position().y, 3.0f);

  // A rainbow's strike is not directed: the plain destroy clip.
  auto struck = c.Spent({0, 0}, EChipType::BLUE);
  BlockDamageInfo rainbow;
  rainbow.Explosion = std::make_shared<StartExplosionData>(Vector2Int{0, 0}, nullptr);
  // With this flag the expected clip is ON_DESTROY, although the direction fake would have
  // answered ON_BOOST_DAMAGE_LEFT.
  rainbow.Explosion->IsNotExplosionDirect = true;
  c.controller.HandleBlockDamaged(*struck, rainbow);
  EXPECT_EQ(c.levelView.View(*struck)->played, (std::vector<EBlockAnimationType>{EBlockAnimationType::ON_DESTROY}));
  EXPECT_EQ(c.bursts.colours.back(), EChipType::BLUE);

  // A colour without a burst still plays its clip; a block without a view bursts nowhere in particular.
  auto plain = c.Spent({1, 1}, EChipType::PURPLE);
  c.controller.HandleBlockDamaged(*plain, blow);
  EXPECT_EQ(c.levelView.View(*plain)->played.size(), 1u);
  auto viewless = c.w.Chip({5, 5}, EChipType::GREEN);
  viewless->DealDamage(1);
  c.controller.HandleBlockDamaged(*viewless, blow);
  // Taken from the model's cell, x would be 5; without a view the burst stays at 0.
  EXPECT_EQ(c.bursts.made.back()->Position().x, 0.0f);
}

TEST(ChipVisualEffectController, LeavesAloneBlocksOthersDraw) {
  ChipWorld c;
  BlockDamageInfo blow;
  // Health left: an iced chip whose ice broke.
  auto iced = c.w.Chip({0, 0});
  c.w.factory.CreateBlockWithModel(iced, EBlockType::ICE, 1);
  c.levelView.AddView(*iced, {0, 0});
  // The ice absorbs this point, so the chip under it keeps its health and must neither play nor
  // burst.
  iced->DealDamage(1);
  c.controller.HandleBlockDamaged(*iced, blow);
  // Merging into a special: the four chips of the match are cached.
  std::vector<std::shared_ptr<IBlockModel>> four;
  for (int x = 1; x <= 4; ++x) four.push_back(c.Spent({x, 1}));
  c.controller.HandleBlocksMatched(four);
  for (auto& chip : four) c.controller.HandleBlockDamaged(*chip, blow);
  // Still needed by a goal.
  c.goals.needed = EChipType::YELLOW;
  auto needed = c.Spent({0, 2}, EChipType::YELLOW);
  c.controller.HandleBlockDamaged(*needed, blow);
  // No colour.
  auto box = c.w.factory.CreateBlock(EBlockType::BOX, {0, 3}, 1, EChipType::NONE, EBombType::NONE);
  box->DealDamage(1);
  c.controller.HandleBlockDamaged(*box, blow);
  // One check covers all seven hits above: the iced chip, the four merged ones, the goal's chip
  // and the box. Even a refused burst would have left a colour here.
  EXPECT_TRUE(c.bursts.colours.empty());
  EXPECT_TRUE(c.levelView.View(*four[0])->played.empty());

  // A match of three creates nothing and is not cached; a finished goal lets the colour burst.
  std::vector<std::shared_ptr<IBlockModel>> three{c.Spent({1, 4}), c.Spent({2, 4}), c.Spent({3, 4})};
  c.controller.HandleBlocksMatched(three);
  c.controller.HandleBlockDamaged(*three[0], blow);
  // This chip was silent as part of the four. After the match of three is reported it bursts when
  // hit again, giving the second RED below.
  c.controller.HandleBlockDamaged(*four[0], blow);
  c.goals.needed = EChipType::NONE;
  auto next = c.Spent({0, 5}, EChipType::YELLOW);
  c.controller.HandleBlockDamaged(*next, blow);
  EXPECT_EQ(c.bursts.colours, (std::vector<EChipType>{EChipType::RED, EChipType::RED, EChipType::YELLOW}));
}

}  // namespace
