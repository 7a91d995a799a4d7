// Portals and despawners on the movement stand: passages with both cells held until the
// block has grown back at the exit, the markers of both, and despawners taking donuts and
// marshmallows through the damage door.
#include <gtest/gtest.h>

#include <string>

#include "board/fakes/announced_sounds.h"
#include "board/fakes/movement_fakes.h"
#include "board/loop/movement/despawners.h"
#include "board/loop/movement/presentation/despawner_views.h"
#include "board/loop/movement/presentation/movement_installer.h"
#include "board/model/block_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/portal_level_data.h"
#include "board/objects/portal/portals.h"
#include "board/objects/portal/presentation/portal_installer.h"
#include "board/objects/portal/presentation/portal_views.h"
#include "board/ports/core_audio.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "ui/sorting_layers.h"

namespace board {
namespace {

using testing::MovementStand;
using Rows = std::vector<std::string>;

// Markers that write their flashes into one log ("in 0", "out 0" for the first portal).
class FakePortalView : public IBlockPortalView {
 public:
  FakePortalView(engine::GameObject& object, std::vector<std::string>& log, std::string name)
      : _object(object), _log(log), _name(std::move(name)) {}
  engine::GameObject& Object() const override { return _object; }
  // Writes only its name, so the shared log shows which markers flashed and in what order across
  // the portals.
  void Activate() override { _log.push_back(_name); }
  void Dispose() override {}

 private:
  engine::GameObject& _object;
  std::vector<std::string>& _log;
  std::string _name;
};

class FakePortalViews : public IPortalViewController {
 public:
  FakePortalViews(const ILevelModel& level, engine::GameObject& object) {
    // The entries are keyed by the address of each portal in the level's own list. The level must
    // be loaded before this object is built, and the list must not change afterwards.
    const auto& portals = level.CurrentData()->Of<PortalLevelData>().Portals;
    for (std::size_t i = 0; i < portals.size(); ++i)
      _views.emplace(&portals[i],
                     std::pair{std::make_unique<FakePortalView>(object, flashes, "in " + std::to_string(i)),
                               std::make_unique<FakePortalView>(object, flashes, "out " + std::to_string(i))});
  }
  std::pair<IBlockPortalView*, IBlockPortalView*> GetPortalViews(const BlockPortalData& portal) const override {
    // `at` throws for a portal that is not an element of that list, and this includes an equal
    // copy of one.
    const auto& pair = _views.at(&portal);
    return {pair.first.get(), pair.second.get()};
  }
  std::vector<std::string> flashes;

 private:
  std::unordered_map<const BlockPortalData*,
                     std::pair<std::unique_ptr<FakePortalView>, std::unique_ptr<FakePortalView>>>
      _views;
};

struct PortalStand {
  PortalStand(const Rows& rows, std::function<void(LevelData&)> edit) : stand(rows, std::move(edit)) {
    // The constructor body runs after the members below are complete, so the stand receives
    // pointers to finished objects. Those pointers go into this very instance, so a PortalStand
    // must not be copied or moved.
    stand.mechanics.push_back(&mechanic);
    stand.animators.push_back(&animator);
    stand.busy.push_back(&mechanic);
    stand.loadingEnds.push_back(&mechanic);
  }
  const BlockPortalData& Portal(std::size_t i) const {
    return stand.level.CurrentData()->Of<PortalLevelData>().Portals[i];
  }

  MovementStand stand;
  // The members from here on are built from `stand` and from one another, so their order of
  // declaration is also the order in which they must be constructed.
  FakePortalViews views{stand.level, stand.view.ViewRoot()};
  BlockPortalAnimator animator{stand.level, stand.view, views, stand.clock};
  BlockPortalMechanic mechanic{stand.level, stand.context, animator, stand.hold};
};

TEST(Portals, ABlockAtRestInTheEntryPassesWithBothCellsHeldUntilItHasGrownBack) {
  // R rests on a box in the entry (0, 1); the exit (1, 1) tops an empty column.
  PortalStand portal({"R.", "X."}, [](LevelData& d) { d.Of<PortalLevelData>().Portals.push_back({{0, 1}, {1, 1}}); });
  MovementStand& s = portal.stand;
  IBlockModel& red = *s.At({0, 1});
  s.Start();
  s.Step();
  // Filed in the exit at once while its view still stands at the entry.
  EXPECT_EQ(red.Position(), (Vector2Int{1, 1}));
  EXPECT_EQ(s.ViewOf(red), (engine::Vec3{0.0f, 1.0f, 0.0f}));
  EXPECT_TRUE(portal.animator.IsAnimating(red));
  int steps = 0;
  // The passage is watched step by step, with the locks checked before each step, so releasing
  // either cell before the block has fully grown back fails the test. The limit of 50 only stops
  // an endless passage.
  for (; portal.animator.IsAnimating(red) && steps < 50; ++steps) {
    EXPECT_EQ(s.context.GetFrameState({0, 1}), EModelState::Lock);
    EXPECT_EQ(s.context.GetFrameState({1, 1}), EModelState::Lock);
    // The entry marker's flash divides the two halves. Before it the view shrinks at the entry,
    // and from then on it grows at the exit; no step may show it in between.
    if (portal.views.flashes.empty()) {
      EXPECT_EQ(s.ViewOf(red), (engine::Vec3{0.0f, 1.0f, 0.0f}));
    } else {
      EXPECT_EQ(s.ViewOf(red), (engine::Vec3{1.0f, 1.0f, 0.0f}));
    }
    s.Step();
  }
  // Each half takes 0.7 x sqrt(3) / 20 s, about three steps of 0.02 s.
  EXPECT_LE(steps, 10);
  EXPECT_EQ(portal.views.flashes, (std::vector<std::string>{"in 0", "out 0"}));
  // The shrinking must be undone completely, or the block would go on at a reduced size.
  EXPECT_EQ(s.view.View(red)->Scale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
  ASSERT_TRUE(s.Settle());
  // Gravity carries it on from the exit.
  EXPECT_EQ(s.Rows(), (Rows{"..", "XR"}));
}

TEST(Portals, APortalWaitsOrRefusesByWhatStandsInItsCells) {
  struct Case {
    const char* name;
    Rows board;
    std::int32_t water;
    bool passes;
  };
  // Entry (0, 1) on a box, exit (1, 1) on a box.
  const Case cases[] = {
      {"a chip passes", {"R.", "XX"}, -1, true},
      {"a block without gravity never passes", {"X.", "XX"}, -1, false},
      {"a taken exit makes it wait", {"RG", "XX"}, -1, false},
      {"water at height 0 leaves every portal working", {"R.", "XX"}, 0, true},
      {"a portal under the water line does nothing", {"R.", "XX"}, 2, false},
  };
  for (const Case& c : cases) {
    PortalStand portal(c.board, [&](LevelData& d) {
      d.Of<PortalLevelData>().Portals.push_back({{0, 1}, {1, 1}});
      d.LevelCoffee = c.water;
    });
    const IBlockModel* entering = portal.stand.At({0, 1});
    portal.stand.Start();
    ASSERT_TRUE(portal.stand.Settle()) << c.name;
    // Compares the block itself and not merely whether the cell is taken: in the taken exit case
    // (1, 1) holds G, which must not count as a passage.
    EXPECT_EQ(portal.stand.At({1, 1}) == entering, c.passes) << c.name;
  }
}

TEST(Portals, AWaitingBlockPassesOnceTheExitEmpties) {
  PortalStand portal({"RG", "XX"}, [](LevelData& d) { d.Of<PortalLevelData>().Portals.push_back({{0, 1}, {1, 1}}); });
  MovementStand& s = portal.stand;
  IBlockModel& red = *s.At({0, 1});
  s.Start();
  // The board settles although R is still waiting in the entry, so a blocked portal does not count
  // as running work.
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(red.Position(), (Vector2Int{0, 1}));
  // A destroyed block's cell stays locked for its clip, as the damage door leaves it.
  s.context.LockFrameOnTime({1, 1}, 0.1f, nullptr);
  s.At({1, 1})->Destroy();
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(red.Position(), (Vector2Int{1, 1}));
}

TEST(Portals, TwoPortalsTakeTheirBlocksInOnePassInTheirListOrder) {
  PortalStand portal({"R.G.", "XXXX"}, [](LevelData& d) {
    // The portal on the right is listed first, so its index is 0 although its cells lie further
    // along the row; the log names go by this index and not by position.
    d.Of<PortalLevelData>().Portals.push_back({{2, 1}, {3, 1}});
    d.Of<PortalLevelData>().Portals.push_back({{0, 1}, {1, 1}});
  });
  MovementStand& s = portal.stand;
  s.Start();
  s.Step();
  EXPECT_EQ(s.Rows(), (Rows{".R.G", "XXXX"}));
  ASSERT_TRUE(s.Settle());
  // The passages start in list order, 0 and then 1, but those ending a half in the same step are
  // reported newest first. Portal 1 therefore leads in both halves.
  EXPECT_EQ(portal.views.flashes, (std::vector<std::string>{"in 1", "in 0", "out 1", "out 0"}));
}

TEST(Portals, ABlockDestroyedWhileShrinkingEndsItsPassageAndFreesBothCells) {
  PortalStand portal({"R.", "XX"}, [](LevelData& d) { d.Of<PortalLevelData>().Portals.push_back({{0, 1}, {1, 1}}); });
  MovementStand& s = portal.stand;
  IBlockModel& red = *s.At({0, 1});
  s.Start();
  // Two steps are 0.04 s, short of the 0.061 s that one half takes, so the block is still
  // shrinking and no marker has flashed.
  s.Step(2);
  ASSERT_TRUE(portal.animator.IsAnimating(red));
  // Nothing reads `red` after this call, because the board gives up its hold on a destroyed block.
  // Both cells must be free at once, without another step.
  red.Destroy();
  EXPECT_FALSE(portal.animator.HaveAnimations());
  EXPECT_EQ(s.context.GetFrameState({0, 1}), EModelState::Free);
  EXPECT_EQ(s.context.GetFrameState({1, 1}), EModelState::Free);
  EXPECT_TRUE(portal.views.flashes.empty());
}

class FakeSoftTutorial : public ISoftTutorialDataController {
 public:
  void SetTutorialMechanica(EMechanicaType mechanica) override { asked.push_back(mechanica); }
  // Keeps each request, so the test can tell one request for a level with two portals from one
  // request per portal.
  std::vector<EMechanicaType> asked;
};

// The list shows which views are subscribed at the moment, so it also reveals markers that were
// removed from the scene without being unsubscribed.
class FakeAnimatedLayers : public IAnimatedLayerController {
 public:
  void SubscribeView(AbstractAnimatedView& view) override { views.push_back(&view); }
  void UnsubscribeView(AbstractAnimatedView& view) override { std::erase(views, &view); }
  std::vector<AbstractAnimatedView*> GetViews() const override { return views; }
  void Clear() override { views.clear(); }
  void CheckNulls() override {}
  std::vector<AbstractAnimatedView*> views;
};

// The game's templates with the render, clip and marker components.
struct Templates {
  // The component types are registered before a test creates its first marker, since the marker
  // templates use render, clip and marker components that the library has to know by then.
  Templates() {
    library.SetSortingLayers(ui::SortingLayers::Table());
    engine::RegisterRenderComponents(library);
    engine::RegisterAnimComponents(library);
    BoardMovementFeatureInstaller().RegisterComponents(library);
    PortalFeatureInstaller().RegisterComponents(library);
  }
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
};

// Children already marked for destruction can still hang under their parent, so they are left out.
// A missing holder gives the same empty result as one without live children.
std::vector<engine::GameObject*> LiveChildren(engine::GameObject& root, std::string_view name) {
  std::vector<engine::GameObject*> out;
  if (engine::GameObject* holder = root.Find(name))
    for (const auto& child : holder->Children())
      if (!child->IsDestroying()) out.push_back(child.get());
  return out;
}

TEST(PortalViews, EachPortalGetsAnEntryAndAnExitMarkerOnItsCellsAndALevelAsksForItsTutorialOnce) {
  Templates templates;
  MovementStand stand({"....", "...."}, [](LevelData& d) {
    d.Of<PortalLevelData>().Portals.push_back({{0, 1}, {2, 0}});
    d.Of<PortalLevelData>().Portals.push_back({{3, 1}, {1, 0}});
  });
  engine::Scene& scene = stand.view.ViewRoot().GetScene();
  BlockPortalViewFactory factory(templates.library, scene, "board/portal_in", "board/portal_out");
  FakeAnimatedLayers layers;
  PortalViewController controller(factory, &layers);
  // The controller needs the level view before it can draw, as the markers go under that view's
  // root.
  controller.InitView(stand.view);
  controller.StartDraw(stand.level, {});

  const auto markers = LiveChildren(stand.view.ViewRoot(), "_Portals");
  ASSERT_EQ(markers.size(), 4u);
  EXPECT_EQ(layers.views.size(), 4u);
  const auto& portals = stand.level.CurrentData()->Of<PortalLevelData>().Portals;
  for (const BlockPortalData& portal : portals) {
    const auto [entry, exit] = controller.GetPortalViews(portal);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(entry->Object().Name(), "PortalIn");
    EXPECT_EQ(exit->Object().Name(), "PortalOut");
    // One cell is one world unit, so the marker of cell (3, 1) stands at x = 3, y = 1.
    EXPECT_EQ(entry->Object().WorldPosition().x, static_cast<float>(portal.PositionIn.x));
    EXPECT_EQ(entry->Object().WorldPosition().y, static_cast<float>(portal.PositionIn.y));
    EXPECT_EQ(exit->Object().WorldPosition().x, static_cast<float>(portal.PositionOut.x));
    EXPECT_EQ(exit->Object().WorldPosition().y, static_cast<float>(portal.PositionOut.y));
    // The flash restarts the marker's effect.
    engine::GameObject* effect = entry->Object().Find("Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    entry->Activate();
    EXPECT_TRUE(effect->ActiveSelf());
  }

  FakeSoftTutorial tutorial;
  PortalLevelModelBuilder builder(&tutorial);
  // The builder adds no models for portals; its one visible effect here is the tutorial request.
  EXPECT_TRUE(builder.Build(*stand.level.CurrentData()).empty());
  EXPECT_EQ(tutorial.asked, (std::vector<EMechanicaType>{EMechanicaType::Portal}));
  // A level without portals must not ask, so the count stays at 1.
  builder.Build(LevelData{});
  EXPECT_EQ(tutorial.asked.size(), 1u);

  // The next level's markers replace every earlier one.
  LevelData next;
  next.Frame = {{0, 0}};
  stand.level.InitializeLevel(next);
  // Drawing a level without portals has to clear both the scene and the layer subscriptions, or
  // the old markers would remain.
  controller.StartDraw(stand.level, {});
  EXPECT_TRUE(LiveChildren(stand.view.ViewRoot(), "_Portals").empty());
  EXPECT_TRUE(layers.views.empty());
}

TEST(DespawnerViews, EachDespawnerCellGetsAMarkerTheUpwardOnesTurnedOver) {
  Templates templates;
  MovementStand stand({"...", "..."}, [](LevelData& d) {
    d.Despawners = {{0, 0}, {2, 0}};
    d.DespawnersUP = {{1, 1}};
  });
  BlockDespawnerViewFactory factory(templates.library, stand.view.ViewRoot().GetScene(), "board/despawner");
  FakeAnimatedLayers layers;
  DespawnViewController controller(factory, &layers);
  controller.InitView(stand.view);
  controller.StartDraw(stand.level, {});
  const auto markers = LiveChildren(stand.view.ViewRoot(), "_Despawners");
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(layers.views.size(), 3u);
  // Each entry is x, y and the turn about z. The downward markers come first in their list order,
  // then the upward one turned by 180 degrees, so the test depends on that drawing order too.
  const std::vector<std::tuple<float, float, float>> expected{{0, 0, 0}, {2, 0, 0}, {1, 1, 180}};
  for (std::size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(markers[i]->WorldPosition().x, std::get<0>(expected[i]));
    EXPECT_EQ(markers[i]->WorldPosition().y, std::get<1>(expected[i]));
    EXPECT_EQ(markers[i]->GetTransform().localEulerAngles.z, std::get<2>(expected[i]));
  }
  LevelData next;
  next.Frame = {{0, 0}};
  stand.level.InitializeLevel(next);
  controller.StartDraw(stand.level, {});
  EXPECT_TRUE(LiveChildren(stand.view.ViewRoot(), "_Despawners").empty());
}

// Damage without rules or holds: one point off the top layer, destroyed at none left.
class FakeDamageDoor : public IBlockDamageController {
 public:
  void ActivationDamage(const std::shared_ptr<StartExplosionData>&, IBlockModel&) override {}
  void DealDestroy(IBlockModel*) override {}
  void DealDamage(IBlockModel* block, std::int32_t amount) override {
    // The hit is recorded before the damage, because the damage may destroy the block. The
    // recorded pointers are only compared later, never followed.
    hits.push_back(block);
    block->DealDamage(amount);
    // With health 1 the first hit of 1 leaves 0 and destroys the block; with health 2 it leaves 1
    // and a second hit is needed.
    if (block->TotalHealth() <= 0) block->Destroy();
  }
  void DealRainbowOrbDamage(IBlockModel*, std::int32_t, const std::shared_ptr<StartExplosionData>&) override {}
  void DealBombExplosionDamage(const std::shared_ptr<StartExplosionData>&, const ExplosionWave&, bool) override {}
  void DealMatchDamage(const std::vector<IBlockModel*>&) override {}
  void WillBeDealMatchDamage(const std::vector<IBlockModel*>&) override {}
  bool IsLockDamage(const IBlockModel&) const override { return false; }
  std::vector<const IBlockModel*> hits;
};

class DespawnerAudio : public testing::HearsAnnouncedSounds {
 public:
  // Both kinds of playback go into one list, so the tests check which sounds were asked for but
  // not whether the music was muted.
  void PlaySound(ECoreAudio audio) override { played.push_back(audio); }
  void PlaySoundWithMusicMute(ECoreAudio audio) override { played.push_back(audio); }
  std::vector<ECoreAudio> played;
};

struct DespawnStand {
  DespawnStand(const Rows& rows, std::function<void(LevelData&)> edit, std::int32_t health = 1)
      : stand(rows, std::move(edit)) {
    // Put at the head of the list, whereas the portal mechanic joins at the end of its stand's
    // list.
    stand.mechanics.insert(stand.mechanics.begin(), &mechanic);
    stand.busy.push_back(&mechanic);
    stand.loadingEnds.push_back(&mechanic);
    for (IBlockModel* b : stand.level.IterateLevel())
      if (b != nullptr && b->CurrentType() != EBlockType::CHIP && health > 1) {
        // Health sits in the block's behaviour modules, and the first behaviour has to be a
        // BlockModelBehaviour for this to work. Chips are left out, and a health of 1 needs no
        // change.
        auto* base = dynamic_cast<BlockModelBehaviour*>(b->Behaviours().front().get());
        base->SetModuleHealth(health);
      }
  }
  MovementStand stand;
  FakeDamageDoor door;
  DespawnerAudio audio;
  BlockDespawnMechanic mechanic{stand.level, door, stand.context, audio.announcements, stand.hold};
};

TEST(Despawners, ADonutThatFallsOntoADespawnerIsDamagedOnceItRestsWithTheDropSound) {
  DespawnStand despawn({"D", ".", "."}, [](LevelData& d) { d.Despawners = {{0, 0}}; });
  MovementStand& s = despawn.stand;
  // Held here: the board lets go of a destroyed block.
  const auto held = s.At({0, 2})->shared_from_this();
  IBlockModel& donut = *held;
  s.Start();
  s.Step();
  // The donut starts two cells above the despawner, so a hit after the first step would mean it
  // was taken on its way instead of at rest.
  EXPECT_TRUE(despawn.door.hits.empty());
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(despawn.door.hits, (std::vector<const IBlockModel*>{&donut}));
  EXPECT_EQ(despawn.audio.played, (std::vector<ECoreAudio>{ECoreAudio::BEAR_DROP}));
  EXPECT_TRUE(donut.Destroyed());
}

TEST(Despawners, AStrongerDonutIsHitAgainInTheNextPassAfterItsHoldEnds) {
  // The board is a single cell, so the donut rests on the despawner from the start and no fall is
  // involved.
  DespawnStand despawn(
      {"D"},
      [](LevelData& d) {
        d.Despawners = {{0, 0}};
      },
      2);
  MovementStand& s = despawn.stand;
  const auto held = s.At({0, 0})->shared_from_this();
  IBlockModel& donut = *held;
  s.Start();
  ASSERT_TRUE(s.Settle());
  // The board comes to rest with one hit dealt and one point of health left: the mechanic does not
  // strike again by itself, or it would hit in every pass.
  EXPECT_EQ(despawn.door.hits.size(), 1u);
  EXPECT_FALSE(donut.Destroyed());
  // The damage fake sets no holds, so the test raises the end of the hold itself. This event is
  // what lets the mechanic look at the cell again.
  s.hold.OnRemoveBlockStateDamage.Raise(donut);
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(despawn.door.hits.size(), 2u);
  EXPECT_TRUE(donut.Destroyed());
}

TEST(Despawners, TakeOnlyTheirKindOfBlockAndOnlyFromAFreeCell) {
  struct Case {
    const char* name;
    Rows board;
    std::function<void(LevelData&)> edit;
    bool locked;
    std::vector<ECoreAudio> sounds;
    bool hit;
  };
  const auto down = [](LevelData& d) { d.Despawners = {{0, 0}}; };
  const auto up = [](LevelData& d) { d.DespawnersUP = {{0, 0}}; };
  // Each despawner list goes with one kind of block: the plain list takes donuts and the upward
  // list marshmallows. The first case is the only one that hits, and it stays silent, unlike a
  // donut's drop.
  const Case cases[] = {
      {"a marshmallow on an upward despawner, without a sound", {"M"}, up, false, {}, true},
      {"a donut on an upward despawner", {"D"}, up, false, {}, false},
      {"a marshmallow on a despawner", {"M"}, down, false, {}, false},
      {"a chip on a despawner", {"R"}, down, false, {}, false},
      {"a donut in a locked cell", {"D"}, down, true, {}, false},
  };
  for (const Case& c : cases) {
    DespawnStand despawn(c.board, c.edit);
    // Locked before the start, so even the first pass finds the cell taken.
    if (c.locked) despawn.stand.context.SetFrameState({0, 0}, EModelState::Lock, nullptr);
    despawn.stand.Start();
    // One step is enough, since the blocks already rest in the despawner's cell.
    despawn.stand.Step();
    EXPECT_EQ(!despawn.door.hits.empty(), c.hit) << c.name;
    EXPECT_EQ(despawn.audio.played, c.sounds) << c.name;
  }
}

}  // namespace
}  // namespace board
