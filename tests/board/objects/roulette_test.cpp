// Roulettes: each counted hit pulls one cell of tape back from the far end and uncovers
// what lies there (held and protected for a while); the hit that takes the last cell takes
// the head too; one explosion pulls one cell however many cells it reaches, and a roulette
// just hit counts nothing more for a while; an airplane aimed at the tape reserves all of
// it. The view eases the tape in, stretching a running move, and flies the goal icon once
// the head's goal clip has ended.
#include "board/objects/roulette/roulette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "board/activation/explosion/explosion_pattern.h"
#include "board/fakes/coffee_roulette_fakes.h"
#include "board/layers/layers_test_support.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/explosion_data.h"
#include "board/objects/roulette/presentation/roulette_installer.h"
#include "board/objects/roulette/presentation/roulette_views.h"
#include "board/objects/roulette/roulette_level_data.h"
#include "board/ports/core_audio.h"

namespace {

using namespace layers_test;

class Roulette : public LayerScope {
 protected:
  void SetUp() override {
    RegisterRouletteComponents(factory.Library());
    LayerScope::SetUp();
  }
  void Install() override {
    scope.BindInstance<IGoalDataController>(goals);
    scope.BindInstance<IGoalViewController>(icons);
    scope.Bind<TargetBlockPriorityController>()
        .As<ITargetBlockPriorityController>()
        .With<IBlockExplosionPatternProvider>();
    CoreRouletteInstaller(scope);
  }
  // A row of `width` cells with a roulette whose head is at (0, 0) and whose tape runs
  // right over the next `tape` cells; chips everywhere but `empty`.
  void LoadRow(std::int32_t width, std::int32_t tape, std::vector<Vector2Int> empty = {}) {
    LevelData data = layers_test::ChipBoard(width, 1, {}, std::move(empty));
    ListBlockData roulette{{1, 0}, {0, 0}, {}};
    for (std::int32_t i = 1; i <= tape; ++i) roulette.Positions.push_back({i, 0});
    data.Of<RouletteLevelData>().Curtains = {roulette, ListBlockData{{1, 0}, {width - 1, 0}, {}}};
    Load(data);
  }
  ILevelDataModel<IRouletteModel>& Roulettes() { return scope.Resolve<ILevelDataModel<IRouletteModel>>(); }
  IRouletteModel* First() { return Roulettes().AllData().empty() ? nullptr : Roulettes().AllData().begin()->get(); }
  std::optional<EBlockType> At(Vector2Int cell) {
    IBlockModel* block = Model().GetBlockOrDefault(cell);
    return block ? std::optional<EBlockType>(block->CurrentType()) : std::nullopt;
  }
  void Blast(const std::shared_ptr<StartExplosionData>& explosion, std::vector<Vector2Int> cells) {
    std::vector<BlockExplosionData> hits;
    for (const Vector2Int c : cells)
      if (IBlockModel* b = Model().GetBlockOrDefault(c)) hits.push_back({{0, 0}, c, b->shared_from_this(), {1, 0}});
    Damage().DealBombExplosionDamage(explosion, hits, false);
  }
  static std::shared_ptr<StartExplosionData> NewExplosion() {
    return std::make_shared<StartExplosionData>(Vector2Int{0, 0}, nullptr);
  }
  // Steps with the views' own scene running too (the level view's stand-in keeps its own).
  void Frames(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      Step();
      view.ViewRoot().GetScene().Update(kStep);
      view.ViewRoot().GetScene().FlushDestroyed();
    }
  }
  float LockDamage() { return scope.Resolve<BlockModelSettingsDatabaseAsset>()._lockDamageRoulette; }

  board::testing::RouletteGoalData goals;
  board::testing::RecordingGoalIcons icons;
};

TEST_F(Roulette, EachCountedHitPullsInTheFarEndAndTheLastTakesTheHead) {
  // Tape over a chip at (1, 0) and an empty cell at (2, 0); a record without tape lays nothing.
  LoadRow(4, 2, {{2, 0}});
  ASSERT_EQ(Roulettes().AllData().size(), 1u);
  IRouletteModel& roulette = *First();
  EXPECT_EQ(At({1, 0}), EBlockType::ROULETTE);
  EXPECT_EQ(At({2, 0}), EBlockType::ROULETTE) << "a bare roulette block covers the empty cell";
  EXPECT_EQ(At({3, 0}), EBlockType::CHIP);

  std::vector<std::int32_t> lengths;
  auto onChange = roulette.OnChange.Subscribe([&](IRouletteModel& r) { lengths.push_back(r.Length()); });
  int headGone = 0;
  auto onEnd = roulette.OnDamageDestroy.Subscribe([&](IRouletteModel&) { ++headGone; });

  Damage().DealDamage(Model().GetBlockOrDefault({1, 0}), 1);  // the hit lands on the tape's near cell
  Step();
  EXPECT_EQ(roulette.Parts(), (std::vector<Vector2Int>{{1, 0}}));
  EXPECT_EQ(At({2, 0}), std::nullopt) << "the far end goes first; the bare block with it";
  EXPECT_EQ(Context().GetFrameState({2, 0}), EModelState::Lock);
  Run(LockDamage() + 0.1f);

  Damage().DealDamage(Model().GetBlockOrDefault({0, 0}), 1);  // a hit on the head counts the same
  Step();
  EXPECT_EQ(lengths, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(headGone, 1);
  EXPECT_TRUE(Roulettes().AllData().empty());
  EXPECT_EQ(At({1, 0}), EBlockType::CHIP) << "the chip under the tape is playable again";
  EXPECT_EQ(At({0, 0}), EBlockType::CHIP) << "the head's cover comes off the chip below it";
  EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), ECoreAudio::ROULETTE_TAPE), 2);

  // The uncovered chip sits out the rest of the blast, and its cell stays locked a moment.
  IBlockModel* chip = Model().GetBlockOrDefault({1, 0});
  EXPECT_TRUE(scope.Resolve<IBlockIgnoreDamageController>().IsIgnore(chip));
  EXPECT_EQ(Context().GetFrameState({1, 0}), EModelState::Lock);
  Settle();
  Run(LockDamage());
  EXPECT_FALSE(scope.Resolve<IBlockIgnoreDamageController>().IsIgnore(chip));
  EXPECT_EQ(Context().GetFrameState({1, 0}), EModelState::Free);
}

TEST_F(Roulette, OneExplosionPullsOneCellAndAJustHitRouletteCountsNothingForAWhile) {
  LoadRow(5, 3);
  IRouletteModel& roulette = *First();
  const auto first = NewExplosion();
  Blast(first, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});  // the whole roulette in one wave
  Step();
  EXPECT_EQ(roulette.Length(), 2);

  // A second explosion within the roulette's lock (once the door lets its cells be hit
  // again) counts nothing, and is marked so that its later waves count nothing either.
  Run(0.2f);
  const auto second = NewExplosion();
  Blast(second, {{1, 0}});
  Run(LockDamage());
  Blast(first, {{1, 0}});
  Blast(second, {{2, 0}});
  Step();
  EXPECT_EQ(roulette.Length(), 2);

  // Damage of no explosion counts once per lock.
  Damage().DealDamage(Model().GetBlockOrDefault({1, 0}), 1);
  Damage().DealDamage(Model().GetBlockOrDefault({2, 0}), 1);
  Step();
  EXPECT_EQ(roulette.Length(), 1);
}

TEST_F(Roulette, AnAirplaneAimedAtTheTapeReservesTheHeadAndTheWholeTape) {
  LoadRow(5, 3);
  auto& targets = scope.Resolve<ITargetBlockPriorityController>();
  targets.AddTarget({2, 0});
  auto reserved = targets.GetIgnoreTargetAll();
  std::sort(reserved.begin(), reserved.end(), [](Vector2Int a, Vector2Int b) { return a.x < b.x; });
  EXPECT_EQ(reserved, (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  targets.Clear();
  targets.AddTarget({4, 0});
  EXPECT_EQ(targets.GetIgnoreTargetAll(), (std::vector<Vector2Int>{{4, 0}})) << "a plain chip stands alone";
}

TEST_F(Roulette, TheViewStretchesARunningMoveAndEndsAtTheNewestLength) {
  LoadRow(6, 4);
  IRouletteModel& roulette = *First();
  auto* controller = dynamic_cast<RouletteViewController*>(scope.ResolveAll<ILevelViewInitialize>().back());
  ASSERT_NE(controller, nullptr);
  RouletteView* view = controller->GetView(roulette);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Variant(), 2) << "a tape running right";
  EXPECT_FLOAT_EQ(view->ShownLength(), 4.0f);

  // Three cells in quick succession: one move of 0.3 + 2 x 0.15 s to length 1.
  for (int i = 0; i < 3; ++i) {
    roulette.DecreaseLength();
    Frames(0.1f);
  }
  EXPECT_TRUE(view->Moving());
  Frames(0.16f);
  EXPECT_TRUE(view->Moving()) << "0.46 s of a 0.6 s move";
  EXPECT_GT(view->ShownLength(), 1.0f);
  Frames(0.2f);
  EXPECT_FALSE(view->Moving());
  EXPECT_FLOAT_EQ(view->ShownLength(), 1.0f);
  // The end sits at the far end and, like the tape, reaches back to the head.
  const RouletteViewData& shown = view->Shown();
  ASSERT_NE(shown.Hole, nullptr);
  ASSERT_NE(shown.Scale, nullptr);
  const float reach = shown.offset + 1.0f;
  EXPECT_FLOAT_EQ(shown.Hole->Owner().GetTransform().localPosition.y, -reach);
  EXPECT_FLOAT_EQ(shown.Hole->Size()->y, reach);
  EXPECT_FLOAT_EQ(shown.Scale->Size()->y, reach);
}

TEST_F(Roulette, TheViewPacesAMoveByItsCurve) {
  LoadRow(6, 4);
  IRouletteModel& roulette = *First();
  auto* controller = dynamic_cast<RouletteViewController*>(scope.ResolveAll<ILevelViewInitialize>().back());
  ASSERT_NE(controller, nullptr);
  RouletteView* view = controller->GetView(roulette);
  ASSERT_NE(view, nullptr);
  // The template leaves the curve at its default, which eases out: three quarters of the
  // way at half the time.
  roulette.DecreaseLength();
  Frames(0.14f);
  EXPECT_NEAR(view->ShownLength(), 4.0f - 0.75f, 0.05f);
  Frames(0.2f);
  ASSERT_FALSE(view->Moving());
  // A straight curve moves the tape evenly.
  view->_curvePosition = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  roulette.DecreaseLength();
  Frames(0.14f);
  EXPECT_NEAR(view->ShownLength(), 3.0f - 0.5f, 0.05f);
  Frames(0.2f);
  EXPECT_FALSE(view->Moving());
  EXPECT_FLOAT_EQ(view->ShownLength(), 2.0f);
}

TEST_F(Roulette, TheHeadsGoalClipEndsBeforeItsIconFliesAndWithoutAGoalNoIconFlies) {
  for (const std::int32_t goalLeft : {1, 0}) {
    goals.left = goalLeft;
    icons.flights.clear();
    LoadRow(3, 1);
    auto* controller = dynamic_cast<RouletteViewController*>(scope.ResolveAll<ILevelViewInitialize>().back());
    engine::WeakRef<RouletteView> view = controller->GetView(*First())->Owner().Weak(controller->GetView(*First()));
    Damage().DealDamage(Model().GetBlockOrDefault({1, 0}), 1);
    Frames(0.04f);
    EXPECT_TRUE(Roulettes().AllData().empty());
    EXPECT_TRUE(view) << "the final clip plays on";
    EXPECT_TRUE(icons.flights.empty());
    Frames(1.0f);
    EXPECT_FALSE(view) << "gone once its clip has ended";
    ASSERT_EQ(icons.flights.size(), goalLeft == 1 ? 1u : 0u);
    if (goalLeft == 1) {
      EXPECT_EQ(icons.flights[0].second, EGoalType::Roulette);
      EXPECT_FLOAT_EQ(icons.flights[0].first.x, 0.0f) << "from the head's cell";
      EXPECT_FLOAT_EQ(icons.flights[0].first.y, 0.0f);
    }
  }
}

TEST_F(Roulette, ALevelResetTakesEveryViewAwayAtOnce) {
  LoadRow(3, 1);
  auto* controller = dynamic_cast<RouletteViewController*>(scope.ResolveAll<ILevelViewInitialize>().back());
  engine::WeakRef<RouletteView> view = controller->GetView(*First())->Owner().Weak(controller->GetView(*First()));
  Load(layers_test::ChipBoard(3, 1));
  Frames(0.02f);
  EXPECT_FALSE(view);
  EXPECT_TRUE(Roulettes().AllData().empty());
}

}  // namespace
