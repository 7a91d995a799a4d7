// Tickets under the jelly: collected, once, by the jelly change that leaves none of their
// cells with jelly, with the flight of their picture; laid out over their cells.
#include <gtest/gtest.h>

#include "board/layers/jelly/jelly_level_data.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/explosion_data.h"
#include "board/ports/goal_animator.h"
#include "engine/render/sprite_renderer.h"
#include "layers_test_support.h"

namespace {

using namespace layers_test;

class Tickets : public LayerScope {
 protected:
  // The ticket controller comes from the scope that the base SetUp builds, so the subscription has
  // to follow it.
  void SetUp() override {
    LayerScope::SetUp();
    _obtained = scope.Resolve<ITicketController>().OnTicketObtained.Subscribe(
        [this](const GoalEffectData& e) { obtained.push_back(e); });
  }
  const ILevelDataModel<ITicketModel>& Collection() { return scope.Resolve<ILevelDataModel<ITicketModel>>(); }
  // Takes one point of jelly from the cell. Jelly is lost only when something on it is destroyed,
  // so an empty cell gets a chip first; a cell with two points needs two calls.
  void Clear(Vector2Int cell) {
    if (Model().GetBlockOrDefault(cell) == nullptr) Model().PutBlock(world.Chip(cell));
    Damage().DealDamage(Model().GetBlockOrDefault(cell), 1);
  }
  std::vector<GoalEffectData> obtained;
  engine::Subscription _obtained;
};

TEST_F(Tickets, ATicketIsCollectedOnceByTheChangeThatClearsItsLastJelly) {
  LevelData data = ChipBoard(3, 1);
  data.Of<JellyLevelData>().Jelly = {{{0, 0}, 1}, {{1, 0}, 2}};
  data.Of<TicketsLevelData>().Tickets = {{{{0, 0}, {1, 0}}}};
  Load(data);
  EXPECT_EQ(tutorials.asked, (std::vector<EMechanicaType>{EMechanicaType::Jelly, EMechanicaType::Ticket}));
  const ITicketModel* ticket = Collection().AllData().begin()->get();
  ITicketView* view = scope.Resolve<ITicketViewController>().GetTicketView(*ticket);
  ASSERT_NE(view, nullptr);
  engine::GameObject& picture = static_cast<TicketView*>(view)->Owner();
  EXPECT_EQ(animated.views.size(), 1u) << "it shows and hides with the field";

  // Cell (0, 0) goes from 1 to 0 and (1, 0) from 2 to 1. One point is left under the ticket, so
  // nothing is collected until the third call.
  Clear({0, 0});
  Clear({1, 0});
  EXPECT_TRUE(obtained.empty());
  EXPECT_EQ(Collection().AllData().size(), 1u);
  Clear({1, 0});
  ASSERT_EQ(obtained.size(), 1u);
  // The position is the middle of the ticket's cells: (0 + 1) / 2 = 0.5 across and 0 up.
  EXPECT_EQ(obtained[0].Position.x, 0.5f);
  EXPECT_EQ(obtained[0].Position.y, 0.0f);
  EXPECT_EQ(obtained[0].Rotation.z, 90.0f) << "lying wider than tall";
  EXPECT_EQ(obtained[0].StartScale.x, 1.0f);
  EXPECT_EQ(obtained[0].EndScale.x, 0.0f);
  EXPECT_EQ(obtained[0].Sprite, "sprites/board/ticket");
  EXPECT_EQ(obtained[0].Inverse, 0);
  EXPECT_TRUE(Collection().AllData().empty());
  EXPECT_TRUE(picture.IsDestroying());
  EXPECT_EQ(scope.Resolve<ITicketViewController>().GetTicketView(*ticket), nullptr);
  // Setting a bare cell to zero is still a jelly change and makes the tickets be tested again,
  // which is what could have collected this one twice.
  Jelly().SetJelly({2, 0}, 0, false);
  EXPECT_EQ(obtained.size(), 1u) << "a collected ticket is not collected again";
}

TEST_F(Tickets, EveryFreeTicketIsCollectedWhereverTheJellyWasCleared) {
  LevelData data = ChipBoard(4, 2);
  // The jelly on (3, 1) lies under neither ticket, so clearing it shows that a change anywhere
  // tests them all.
  data.Of<JellyLevelData>().Jelly = {{{0, 0}, 1}, {{1, 0}, 1}, {{3, 1}, 1}};
  // One under jelly, one on cells that never had any.
  data.Of<TicketsLevelData>().Tickets = {{{{0, 0}, {1, 0}}}, {{{2, 1}, {2, 0}}}};
  Load(data);
  Clear({3, 1});
  EXPECT_EQ(obtained.size(), 1u) << "the ticket without jelly goes with the first cell cleared";
  // This tells which ticket went: the one on (2, 1) and (2, 0) stands upright, while the other
  // lies flat and would give 90.
  EXPECT_EQ(obtained[0].Rotation.z, 0.0f) << "taller than wide";
  EXPECT_EQ(Collection().AllData().size(), 1u);

  // Both of the other's cells in one blast: the change of its last cell collects it.
  const auto blast = std::make_shared<StartExplosionData>(Vector2Int{0, 0}, nullptr);
  Context().CallOnBlocksExplodeStart(blast, true);
  std::vector<BlockExplosionData> wave;
  for (Vector2Int c : {Vector2Int{0, 0}, Vector2Int{1, 0}})
    wave.emplace_back(Vector2Int{0, 0}, c, Model().GetBlockOrDefault(c)->shared_from_this(), Vector2Int{0, 0});
  // The cells lose their points one after the other within the wave. After the first the ticket
  // still has jelly on its other cell, so it is collected once, by the second.
  Damage().DealBombExplosionDamage(blast, wave, false);
  Context().CallOnBlocksExplodeStart(blast, false);
  EXPECT_EQ(obtained.size(), 2u);
  EXPECT_TRUE(Collection().AllData().empty());
}

TEST_F(Tickets, AJellyEntryOfNoHealthTestsTheTicketsToo) {
  LevelData data = ChipBoard(2, 1);
  // An entry of zero health still sends a change while the level is laid, though it leaves no
  // jelly on the cell.
  data.Of<JellyLevelData>().Jelly = {{{0, 0}, 0}};
  data.Of<TicketsLevelData>().Tickets = {{{{0, 0}, {1, 0}}}};
  Load(data);
  // The builder's change came before the ticket was put; the next one collects it.
  EXPECT_TRUE(obtained.empty());
  // The health stays at zero, yet the call counts as a change, and this time the ticket is there
  // to be found.
  Jelly().SetJelly({0, 0}, 0, false);
  EXPECT_EQ(obtained.size(), 1u);
}

TEST_F(Tickets, APictureCoversItsCellsScaledByItsLengthAndTurnedByItsShape) {
  // `parts` are the ticket's cells; the rest is the expected middle, scale and turn of its
  // picture.
  struct Case {
    std::vector<Vector2Int> parts;
    float x, y, scale, rotation;
  };
  // The scale is the longer side in cells divided by two, and the turn is 90 only when the ticket
  // is wider than tall. Three cells upright have their middle at y = (0 + 1 + 2) / 3 = 1 and scale
  // 3 / 2 = 1.5; the square of four has scale 2 / 2 = 1 and no turn.
  const Case cases[] = {
      {{{0, 0}, {1, 0}}, 0.5f, 0.0f, 1.0f, 90.0f},
      {{{0, 0}, {0, 1}, {0, 2}}, 0.0f, 1.0f, 1.5f, 0.0f},
      {{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 1.5f, 1.5f, 1.0f, 0.0f},
      {{{2, 0}, {2, 1}}, 2.0f, 0.5f, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    LevelData data = ChipBoard(3, 3);
    // No jelly is laid, so no jelly change comes to collect the ticket before its picture is
    // measured.
    data.Of<TicketsLevelData>().Tickets = {{c.parts}};
    Load(data);
    // The first ticket is this case's own only because each Load drops the one from the level
    // before.
    const ITicketModel* ticket = Collection().AllData().begin()->get();
    ITicketView* view = scope.Resolve<ITicketViewController>().GetTicketView(*ticket);
    ASSERT_NE(view, nullptr);
    const engine::GameObject& node = static_cast<TicketView*>(view)->Owner();
    const auto& t = node.GetTransform();
    const auto at = node.WorldPosition();
    EXPECT_FLOAT_EQ(at.x, c.x) << c.parts.size();
    EXPECT_FLOAT_EQ(at.y, c.y) << c.parts.size();
    EXPECT_FLOAT_EQ(t.localScale.x, c.scale) << c.parts.size();
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, c.rotation) << c.parts.size();
  }
}

}  // namespace
