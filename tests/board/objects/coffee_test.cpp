// The coffee level: broken machines raise the liquid and dissolving donuts lower it, one row
// per animation of the liquid, only the first row of a series waiting for its start delay;
// requests beyond the board's rows or below an empty cup are dropped; blasts make donuts and
// marshmallows bob along each axis of the blast; the liquid's animator lands on its row.
#include <gtest/gtest.h>

#include <optional>

#include "board/fakes/coffee_roulette_fakes.h"
#include "board/fakes/template_views.h"
#include "board/layers/layers_test_support.h"
#include "board/model/explosion_data.h"
#include "board/objects/coffee/coffee_level.h"
#include "board/objects/coffee/coffee_level_data.h"
#include "board/objects/coffee/presentation/coffee_installer.h"
#include "board/objects/coffee/presentation/coffee_views.h"
#include "board/objects/donut/donut_level_data.h"
#include "board/ports/core_audio.h"
#include "board/presentation/views/announced_block_views.h"

namespace {

using namespace layers_test;
using board::testing::ScriptedClipWaits;
using board::testing::ScriptedCoffeeAnimator;
using Call = ScriptedCoffeeAnimator::Call;

class Coffee : public LayerScope {
 protected:
  void Install() override {
    // The two scripted parts are bound as updatables, so the steps of the scope drive them along
    // with the real classes.
    scope.BindInstance<app::IOrderUpdatable>(liquid);
    scope.BindInstance<app::IOrderUpdatable>(clipWaits);
    scope.Bind<CoffeeLevelController>().As<ICoffeeLevelController, ILevelLoadingEnd>().With<ILevelModel>();
    // Nothing in the fixture asks for this controller. `NonLazy` has it made all the same, so that
    // it is there to answer a blast.
    scope.Bind<BlockWaterController>()
        .As<IBlockWaterController>()
        .FromFactory([this](engine::di::Scope& s) {
          return std::make_unique<BlockWaterController>(s.Resolve<ILevelModel>(), s.Resolve<IBlockDamageController>(),
                                                        audio.announcements, s.Resolve<ICoffeeLevelController>());
        })
        .NonLazy();
    // The mechanic is the real one, but the animator and the clip waits it is given are scripted.
    // The tests can thus read which rows and clips it asked for, and in what order.
    scope.Bind<CoffeeMechanic>().As<IMechanic, IStateContextMechanic, ILevelLoadingEnd, IContextClient>().FromFactory(
        [this](engine::di::Scope& s) {
          return std::make_unique<CoffeeMechanic>(s.Resolve<ILevelModel>(), s.Resolve<ICoffeeLevelController>(),
                                                  s.Resolve<IBlockDamageController>(),
                                                  s.Resolve<IBlockStateDamageController>(), liquid,
                                                  s.Resolve<IInteractionContext>(), audio.announcements, clipWaits);
        });
    scope.Bind<CoffeeLevelModelBuilder>().As<ILevelModelBuilder>().FromFactory([this](engine::di::Scope& s) {
      return std::make_unique<CoffeeLevelModelBuilder>(s.Resolve<IBlockModelFactory>(),
                                                       std::vector<app::IPoolConfig*>{&pool}, &tutorials);
    });
  }
  // A board of chips with the liquid at `water` rows and coffee blocks where listed.
  void LoadCoffee(std::int32_t width, std::int32_t height, std::int32_t water, std::vector<WaterBlockData> blocks,
                  std::vector<Vector2Int> donuts = {}) {
    std::vector<Vector2Int> empty = donuts;
    // Cells of coffee blocks and donuts are kept free of chips. The positions are read here
    // because `blocks` is moved into the level data a few lines below.
    for (const auto& b : blocks) empty.push_back(b.Position);
    LevelData data = layers_test::ChipBoard(width, height, {}, empty);
    data.LevelCoffee = water;
    data.Of<CoffeeLevelData>().WaterBlocks = std::move(blocks);
    data.Of<DonutLevelData>().Bears = std::move(donuts);
    Load(data);
    // Cleared between loading and settling. Donuts in the liquid dissolve with no hit at all, so
    // the calls they cause while settling must stay on record.
    liquid.calls.clear();
    Settle();
  }
  ICoffeeLevelController& Level() { return scope.Resolve<ICoffeeLevelController>(); }
  int Played(ECoreAudio sound) const {
    return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), sound));
  }
  // Nothing for an empty cell.
  std::optional<EBlockType> At(Vector2Int cell) {
    // A destroyed block leaves its cell empty, so the tests compare with `nullopt` to see that it
    // has gone.
    IBlockModel* block = Model().GetBlockOrDefault(cell);
    return block ? std::optional<EBlockType>(block->CurrentType()) : std::nullopt;
  }

  ScriptedCoffeeAnimator liquid;
  ScriptedClipWaits clipWaits;
  app::PoolConfig pool{6};
  // Passes on what the controllers announce to the fake views, which is how a clip ends up in a
  // view's `played` list.
  AnnouncedBlockViews shownViews{&audio.announcements, view};
};

TEST_F(Coffee, BrokenMachinesRaiseTheLineOneRowPerAnimationOnlyTheFirstWaiting) {
  LoadCoffee(3, 5, 0, {{EBlockType::COFFEEMACHINE, {0, 4}, 1}, {EBlockType::COFFEEMACHINE, {2, 4}, 2}});
  EXPECT_EQ(Model().LevelWater(), 0);
  EXPECT_EQ(pool.Count(), 6) << "a level with coffee blocks keeps its views' pools";

  // Both machines break in one step: two rows, back to back.
  Damage().DealDamage(Model().GetBlockOrDefault({0, 4}), 1);
  // Two points break the second machine, whose health is 2. No frame is stepped between the hits,
  // so both requests are waiting when the first row starts.
  Damage().DealDamage(Model().GetBlockOrDefault({2, 4}), 2);
  EXPECT_EQ(Level().NeedUpdateLevel(), 2);
  Settle();
  // The line goes to row 1 with the start delay and on to row 2 without it, as one series.
  EXPECT_EQ(liquid.calls, (std::vector<Call>{{1, true}, {2, false}}));
  EXPECT_EQ(Model().LevelWater(), 2);
  EXPECT_EQ(Level().NeedUpdateLevel(), 0);
  EXPECT_EQ(Played(ECoreAudio::WATER_UP), 2);
  EXPECT_EQ(At({0, 4}), std::nullopt) << "the damage door removes the machine";

  // A machine that only cracks asks for nothing; the next series waits again.
  LoadCoffee(3, 5, 1, {{EBlockType::COFFEEMACHINE, {1, 4}, 2}});
  // Health 2 goes to 1: the machine still stands, so no row is requested.
  Damage().DealDamage(Model().GetBlockOrDefault({1, 4}), 1);
  Settle();
  EXPECT_TRUE(liquid.calls.empty());
  Damage().DealDamage(Model().GetBlockOrDefault({1, 4}), 1);
  Settle();
  // The line was loaded at 1, so the target is row 2. The flag is true again because the earlier
  // series had ended.
  EXPECT_EQ(liquid.calls, (std::vector<Call>{{2, true}}));
}

TEST_F(Coffee, ALevelLeftWhileTheLineMovesStartsTheNextFromRest) {
  LoadCoffee(3, 4, 0, {{EBlockType::COFFEEMACHINE, {1, 3}, 1}});
  Damage().DealDamage(Model().GetBlockOrDefault({1, 3}), 1);
  // One step is enough to start the row but not to land it, so the level is left in the middle of
  // a move.
  Step();
  ASSERT_EQ(liquid.calls, (std::vector<Call>{{1, true}}));
  // The level is replayed before the row lands; its callback never comes.
  LoadCoffee(3, 4, 0, {{EBlockType::COFFEEMACHINE, {1, 3}, 1}});
  Damage().DealDamage(Model().GetBlockOrDefault({1, 3}), 1);
  Settle();
  // If the abandoned move still counted as running, this row would not start or would come without
  // its delay.
  EXPECT_EQ(liquid.calls, (std::vector<Call>{{1, true}}));
  EXPECT_EQ(Model().LevelWater(), 1);
}

TEST_F(Coffee, DonutsAtOrBelowTheLineDissolveAndLowerItUntilTheCupIsDry) {
  // The line row is 2: the donut on it and the one under the liquid dissolve, the one
  // above stays; two rows drain, the last leaving no liquid at all.
  LoadCoffee(3, 4, 2, {}, {{0, 0}, {1, 2}, {2, 3}});
  // Two donuts dissolve, so the line goes from 2 to 1 and then to 0, and only the first fall
  // waits. Draining to row 0 is stored as -1, the dry cup, although a level loaded with 0 keeps 0.
  EXPECT_EQ(liquid.calls, (std::vector<Call>{{1, true}, {0, false}}));
  EXPECT_EQ(Model().LevelWater(), -1);
  EXPECT_EQ(At({0, 0}), std::nullopt);
  EXPECT_EQ(At({1, 2}), std::nullopt);
  EXPECT_EQ(At({2, 3}), EBlockType::DONUT);
  EXPECT_EQ(Played(ECoreAudio::WATER_DOWN), 2);
  using W = ScriptedClipWaits::Call;
  // Both donuts finish their activation clips before either destroy clip is asked for, so they
  // dissolve together and not one after the other.
  EXPECT_EQ(clipWaits.calls, (std::vector<W>{{{0, 0}, EBlockAnimationType::ON_ACTIVATION},
                                             {{1, 2}, EBlockAnimationType::ON_ACTIVATION},
                                             {{0, 0}, EBlockAnimationType::ON_DESTROY},
                                             {{1, 2}, EBlockAnimationType::ON_DESTROY}}));

  // A dry cup rises again from empty.
  LoadCoffee(3, 4, -1, {{EBlockType::COFFEEMACHINE, {1, 3}, 1}});
  Damage().DealDamage(Model().GetBlockOrDefault({1, 3}), 1);
  Settle();
  EXPECT_EQ(Model().LevelWater(), 1);
}

TEST_F(Coffee, TwoDonutsOnTheLastRowDrainItOnceAndBothDissolve) {
  LoadCoffee(2, 3, 1, {}, {{0, 0}, {1, 1}});
  // Only one row is left for two donuts, so a single fall is played. The second donut dissolves
  // all the same, though it has no row to drain.
  EXPECT_EQ(liquid.calls, (std::vector<Call>{{0, true}}));
  EXPECT_EQ(Model().LevelWater(), -1);
  EXPECT_EQ(At({0, 0}), std::nullopt);
  EXPECT_EQ(At({1, 1}), std::nullopt);
}

TEST_F(Coffee, RequestsBeyondTheRowsOrBelowAnEmptyCupAreDropped) {
  struct Case {
    std::int32_t water;
    std::int32_t count;
    std::int32_t need;  // after the request
  };
  // The board has 3 rows. From 2 a rise to 3 is taken, but from 3 there is no row left. From 1 a
  // fall drains the last row, while at 0 and -1 there is nothing to drain. A change of 0 is no
  // request.
  const Case cases[] = {{-1, 1, 1}, {-1, -1, 0}, {0, -1, 0}, {1, -1, -1}, {3, 1, 0}, {2, 1, 1}, {2, 0, 0}};
  for (const Case& c : cases) {
    LoadCoffee(2, 3, c.water, {});
    int accepted = 0;
    // The token is held so that the handler is still subscribed when the request is made.
    auto token = Level().OnNeedUpdateLevel.Subscribe([&](std::int32_t) { ++accepted; });
    Level().ChangeLevelWater(c.count);
    EXPECT_EQ(Level().NeedUpdateLevel(), c.need) << "water " << c.water << " count " << c.count;
    // A dropped request raises no event either, so listeners hear only of changes that will be
    // carried out.
    EXPECT_EQ(accepted, c.need != 0 ? 1 : 0) << "water " << c.water << " count " << c.count;
  }
}

TEST_F(Coffee, ABlastMakesDonutsAndMarshmallowsBobAlongEachOfItsAxes) {
  LoadCoffee(3, 3, -1, {{EBlockType::MARSHMALLOW, {1, 1}, 1}}, {{2, 2}});
  IBlockModel& marshmallow = *Model().GetBlockOrDefault({1, 1});
  IBlockModel& donut = *Model().GetBlockOrDefault({2, 2});
  // The views are added before the blast, because clips are played on the views that are there
  // when it comes.
  auto& marshmallowView = view.AddView(marshmallow, {1, 1});
  auto& donutView = view.AddView(donut, {2, 2});
  auto blast = std::make_shared<StartExplosionData>(Vector2Int{0, 0}, nullptr);
  // The damage rules of both refuse blasts: only the clips play.
  Damage().DealBombExplosionDamage(
      blast,
      {{{0, 0}, {1, 1}, marshmallow.shared_from_this(), {1, 1}}, {{0, 0}, {2, 2}, donut.shared_from_this(), {-1, 0}}},
      false);
  // The direction {1, 1} has two axes and plays two clips, right before up. The donut's {-1, 0}
  // has one axis and plays left only.
  EXPECT_EQ(marshmallowView.played, (std::vector<EBlockAnimationType>{EBlockAnimationType::ON_DAMAGE_RIGHT,
                                                                      EBlockAnimationType::ON_DAMAGE_UP}));
  EXPECT_EQ(donutView.played, (std::vector<EBlockAnimationType>{EBlockAnimationType::ON_DAMAGE_LEFT}));
  EXPECT_EQ(At({1, 1}), EBlockType::MARSHMALLOW);
}

TEST_F(Coffee, ALevelWithoutCoffeeBlocksEmptiesTheirPoolsAndAsksForNoTutorial) {
  LoadCoffee(2, 2, -1, {});
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_TRUE(tutorials.asked.empty());
  // There are still no coffee blocks, but one row of liquid is enough to ask for the tutorial.
  LoadCoffee(2, 2, 1, {});
  EXPECT_EQ(tutorials.asked, (std::vector<EMechanicaType>{EMechanicaType::Coffee}));
}

// ---- the liquid's animator over the real liquid view ----

class CoffeeLiquid : public LayerScope {
 protected:
  void SetUp() override {
    // Registered before the base set-up, so the library knows these components by the time the
    // scope is built.
    RegisterCoffeeComponents(factory.Library());
    LayerScope::SetUp();
  }
  void Install() override {
    CoreBlockWaterInstallerData data;
    // A row takes 1.0 s and a first fall waits 0.3 s. The times stepped in the tests below rest on
    // these two numbers.
    data._blockCoffeeSetting = {1.0f, 0.0f, 0.3f};
    CoreBlockWaterInstaller(scope, std::move(data));
  }
  void Frames(float seconds) {
    // Adding 0.5 rounds to the nearest whole number of steps. Without it a quotient such as 27.999
    // would be cut to 27 and the test would run a step short.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) Animator().CustomUpdate(kStep);
  }
  // The cast to a reference throws if another animator is bound, so a wrong binding cannot pass
  // unseen.
  CoffeeAnimator& Animator() { return dynamic_cast<CoffeeAnimator&>(scope.Resolve<ICoffeeAnimator>()); }
  float SurfaceY() {
    return scope.Resolve<ICoffeeViewController>().GetCoffeeView()->GetTransformCoffee().GetTransform().localPosition.y;
  }
};

TEST_F(CoffeeLiquid, AFirstFallWaitsItsDelayMovesEvenlyAndLandsOnTheRow) {
  LevelData data = layers_test::ChipBoard(3, 4);
  data.LevelCoffee = 3;
  Load(data);
  ICoffeeView& liquid = *scope.Resolve<ICoffeeViewController>().GetCoffeeView();
  EXPECT_TRUE(liquid.GetTransformCoffee().ActiveSelf());
  EXPECT_FLOAT_EQ(SurfaceY(), liquid.GetLocalPositionLevel(3).y) << "drawn at the top of the third row";

  auto& animator = Animator();
  int landed = 0;
  animator.Animate(2, true, [&] { ++landed; });
  // 0.28 s is just inside the 0.3 s delay.
  Frames(0.28f);
  EXPECT_FLOAT_EQ(SurfaceY(), liquid.GetLocalPositionLevel(3).y) << "still during the start delay";
  // 0.80 s in all: 0.3 s of delay and half of the 1.0 s row. An even movement must be midway
  // between the two rows here, give or take one step.
  Frames(0.52f);
  EXPECT_NEAR(SurfaceY(), (liquid.GetLocalPositionLevel(3).y + liquid.GetLocalPositionLevel(2).y) / 2.0f, 0.03f);
  // 1.28 s in all, just short of the 1.3 s at which the row lands.
  Frames(0.48f);
  EXPECT_EQ(landed, 0);
  Frames(0.06f);
  EXPECT_EQ(landed, 1) << "1.3 s: the delay and one row";
  EXPECT_FLOAT_EQ(SurfaceY(), liquid.GetLocalPositionLevel(2).y);

  // A move to where it stands keeps no callback; a new move replaces a running one.
  animator.Animate(2, false, [&] { landed += 10; });
  EXPECT_FALSE(animator.HaveAnimations());
  animator.Animate(1, false, [&] { landed += 100; });
  Frames(0.5f);
  animator.Animate(3, false, [&] { landed += 1000; });
  // One step far longer than the move must still stop exactly on the row and not run past it.
  Animator().CustomUpdate(5.0f);
  // 1 from the first landing and 1000 from the last move. The 10 for the move to the same row and
  // the 100 for the replaced move never arrive.
  EXPECT_EQ(landed, 1001);
  EXPECT_FLOAT_EQ(SurfaceY(), liquid.GetLocalPositionLevel(3).y);
}

TEST_F(CoffeeLiquid, NoLiquidIsDrawnWithoutCoffee) {
  Load(layers_test::ChipBoard(3, 3));
  EXPECT_FALSE(scope.Resolve<ICoffeeViewController>().GetCoffeeView()->GetTransformCoffee().ActiveSelf());
}

}  // namespace

namespace {

using namespace layers_test;

TEST_F(CoffeeLiquid, TheShippedDataReadsAndBadDataIsRefusedByField) {
  // The parser works with this library, so the general block views are registered beside the
  // coffee components.
  RegisterBlockViewComponents(factory.Library(), 0);
  const std::string path = std::string(DINER_CONTENT_DIR) + "/board/coffee.json";
  auto shipped = engine::LoadFile(
      path, [&](const std::string& text) { return ParseBlockWaterInstallerData(text, path, factory.Library()); });
  ASSERT_TRUE(shipped) << shipped.Error().Text();
  EXPECT_EQ(shipped->pools._blockViewBlueprintData.size(), 3u);
  EXPECT_GT(shipped->_blockCoffeeSetting.ChangeCoffeeTime(), 0.0f);

  // Each text holds one bad value: a row time of 0, a negative delay, an empty view path, or a
  // block type that is no coffee block. The expected field is the full path to it, with the index
  // where it sits in a list.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"BlockCoffeeSettingDatabaseAsset": {"_changeCoffeeTime": 0}})",
       "BlockCoffeeSettingDatabaseAsset._changeCoffeeTime"},
      {R"({"BlockCoffeeSettingDatabaseAsset": {"_delayCoffeeTimeDown": -1}})",
       "BlockCoffeeSettingDatabaseAsset._delayCoffeeTimeDown"},
      {R"({"CoreBlockWaterInstaller": {"_coffeeView": ""}})", "CoreBlockWaterInstaller._coffeeView"},
      {R"({"BlockViewDatabaseAsset": {"_blockViews": [{"_blockType": "BOX", "_blockView": "board/blocks/box", "_count": 1}]}})",
       "BlockViewDatabaseAsset._blockViews[0]._blockType"},
  };
  for (const auto& [text, field] : cases) {
    auto read = ParseBlockWaterInstallerData(text, "coffee.json", factory.Library());
    // An assert, because an error can be read only from a parse that failed.
    ASSERT_FALSE(read) << text;
    EXPECT_EQ(read.Error().field, field) << read.Error().Text();
    // The name handed to the parser comes back in the error. No file is opened for these texts.
    EXPECT_EQ(read.Error().file, "coffee.json");
  }
}

}  // namespace

namespace {

// The coffee machine's view over its template, on real pools.
TEST(CoffeeMachineView, ItsDialAndCoffeeAreSetWhenMadeAndEachHitPlaysItsClipOnly) {
  presentation_test::World w;
  board::testing::TemplateViews templates{w.scene};
  // The components are registered before the template is turned into a prefab below, since the
  // template is built from them.
  engine::RegisterAnimComponents(templates.Library());
  RegisterBlockViewComponents(templates.Library(), 0);
  RegisterCoffeeComponents(templates.Library());
  auto machine = w.factory.CreateBlock(EBlockType::COFFEEMACHINE, {0, 0}, 3, EChipType::NONE, EBombType::NONE);
  auto& view = w.Bound(engine::Prefab::FromTemplate(templates.Library(), "board/objects/coffee_machine"), *machine,
                       machine->Current());
  // Looks the drips up anew at each call, so the same check can be made before and after a hit.
  auto shown = [&] {
    std::vector<bool> out;
    for (const char* drip : {"ViewRoot/Drip1", "ViewRoot/Drip2", "ViewRoot/Drip3"})
      out.push_back(view.Object().Find(drip)->ActiveSelf());
    return out;
  };
  auto dial = [&] { return view.Object().Find("ViewRoot/Dial")->GetTransform().localEulerAngles.z; };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true})) << "whole, only the last drip shows";
  EXPECT_FLOAT_EQ(dial(), -60.0f);
  // The hit's clip is the designer's whole answer: the code sets neither the drips nor the dial.
  machine->DealDamage(1);
  EXPECT_TRUE(view._blockAnimation->IsPlaying("MachineHit"));
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_FLOAT_EQ(dial(), -60.0f);
  w.Run(0.5f);
  // Health goes from 2 to 1 and the same clip is started again: the choice of clip does not depend
  // on the health left.
  machine->DealDamage(1);
  EXPECT_TRUE(view._blockAnimation->IsPlaying("MachineHit"));
}

}  // namespace
