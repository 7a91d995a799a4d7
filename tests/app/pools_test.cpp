/*
 * Checks how pools create objects from a prefab, hand them out and take them back, using a
 * headless application and a real scene. Components here count the hooks a pool calls on them, and
 * the cases read those counters together with each object's parent and active state. Plain pools
 * get an object back through the callback given to InitPool, while scene-behaviour pools notice
 * that a view went inactive and collect it in CustomUpdate. Destroyed objects leave the scene
 * during a frame, so cases call Step before they look for the result.
 */
#include "app/pools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/scene/template_library.h"
#include "fakes/log_capture.h"

namespace {

using engine::GameObject;

// A pooled component that returns itself when told.
class Chip : public engine::Component, public app::IPoolable<Chip> {
 public:
  // The pool's callback is the object's way back, so it is stored here. Calling ReturnToPool
  // before InitPool would invoke an empty std::function, which throws std::bad_function_call.
  void InitPool(std::function<void()> callback) override {
    ++inits;
    returnToPool = std::move(callback);
  }
  void OnLoadedFromPool() override { ++loads; }
  void OnSendInPool() override { ++sends; }
  void ReturnToPool() { returnToPool(); }

  std::function<void()> returnToPool;
  int inits = 0, loads = 0, sends = 0;
};

// Pooled and updatable at once, which the updatable manager needs: it registers the object with
// the mediator while it is handed out.
class Flight : public engine::Component, public app::IPoolable<Flight>, public app::IUpdatable {
 public:
  void InitPool(std::function<void()> callback) override { returnToPool = std::move(callback); }
  void OnLoadedFromPool() override {}
  void OnSendInPool() override {}
  void CustomUpdate(float) override {}
  std::function<void()> returnToPool;
};

class Sparkle : public app::BasePoolableView {};

class CountingMediator : public app::IAmbitEventMediator {
 public:
  void Register(app::IUpdatable& l) override { updatables.push_back(&l); }
  void Register(app::IFixedUpdatable&) override {}
  void Register(app::IApplicationPauseListener&) override {}
  // Removes every entry equal to the listener, so a double registration would be hidden here; the
  // check after Spawn, which expects exactly one entry, is what catches it.
  void UnRegister(app::IUpdatable& l) override {
    updatables.erase(std::remove(updatables.begin(), updatables.end(), &l), updatables.end());
  }
  void UnRegister(app::IFixedUpdatable&) override {}
  void UnRegister(app::IApplicationPauseListener&) override {}
  std::vector<app::IUpdatable*> updatables;
};

// Captures warning lines while alive.
struct WarningLog {
  WarningLog()
      : sub(engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
          if (level == engine::LogLevel::Warning) lines.push_back(line);
        })) {}
  std::vector<std::string> lines;
  // Declared after lines, so it is built last and destroyed first: the callback, which captures
  // this, has a live vector for as long as it is subscribed.
  engine::Subscription sub;
};

// Two calls with the same component and name still give two different prefabs, so a test must keep
// and pass the same one to reach its pool.
template <typename C>
engine::Prefab PrefabWith(const std::string& name) {
  return engine::Prefab::FromSetup(name, [](GameObject& root) { root.AddComponent<C>(); });
}

std::shared_ptr<app::IPoolConfig> Count(int n) { return std::make_shared<app::PoolConfig>(n); }

// The members depend on one another in declaration order: scene comes from app, and root and board
// come from scene. Reordering them would use a reference before it is bound.
class PoolsTest : public ::testing::Test {
 protected:
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::Scene& scene = app.GetScene();
  GameObject& root = scene.CreateObject("ChipPool");
  GameObject& board = scene.CreateObject("Board");
  engine::Prefab chip = PrefabWith<Chip>("Chip");
};

// Keeps child order, which the cases use as spare order: the last child is the top spare. Inactive
// children are included.
std::vector<Chip*> ChipsUnder(const GameObject& parent) {
  std::vector<Chip*> out;
  for (const auto& child : parent.Children())
    if (auto* c = child->GetComponent<Chip>()) out.push_back(c);
  return out;
}

// A spare is handed out only while at least two are there; with one left, a new object is made.
// For a count of 3, the spawns find 3, 2 and 1 spares, so two are reused and the third is new.
TEST_F(PoolsTest, ReuseStartsAtTwoSpares) {
  struct Case {
    int count;
    int spawns;
    int fromSpares;  // how many of the spawns are pre-warmed objects
  };
  for (const Case& cs : {Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 3, 2}}) {
    SCOPED_TRACE(cs.count);
    GameObject& poolRoot = scene.CreateObject("Pool");
    app::PoolsManager<Chip> manager({}, poolRoot);
    manager.AddPool(chip, Count(cs.count));
    manager.Initialize();
    const std::vector<Chip*> spares = ChipsUnder(poolRoot);
    ASSERT_EQ(spares.size(), static_cast<std::size_t>(cs.count));
    for (Chip* s : spares) {
      EXPECT_FALSE(s->Owner().ActiveSelf());
      // Pre-warming goes through the same hook as a return, so a spare has one send before it was
      // ever handed out.
      EXPECT_EQ(s->sends, 1);
    }

    int reused = 0;
    for (int i = 0; i < cs.spawns; ++i) {
      Chip* got = manager.Spawn(chip, {}, {}, &board);
      ASSERT_NE(got, nullptr);
      EXPECT_TRUE(got->Owner().ActiveInHierarchy());
      EXPECT_EQ(got->Owner().Parent(), &board);
      EXPECT_EQ(got->loads, 1);
      if (std::find(spares.begin(), spares.end(), got) != spares.end()) ++reused;
    }
    EXPECT_EQ(reused, cs.fromSpares);
    EXPECT_EQ(ChipsUnder(poolRoot).size(), 1u);  // one spare always stays
    manager.Dispose();
    // Lets the destruction started by Dispose take effect before the next case creates another
    // object named Pool.
    app.Step(1);
  }
}

// With a count of 0 both objects are made on demand, and sends is 1 after the return, so making an
// object for immediate use does not call OnSendInPool. Reuse calls OnLoadedFromPool again but not
// InitPool.
TEST_F(PoolsTest, ReturnedObjectBecomesSpareInactiveUnderRoot) {
  app::PoolsManager<Chip> manager({}, root);
  manager.AddPool(chip, Count(0));
  manager.Initialize();
  Chip* a = manager.Spawn(chip, {}, {}, &board);
  Chip* b = manager.Spawn(chip, {}, {}, &board);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(a->inits, 1);

  a->ReturnToPool();
  b->ReturnToPool();
  for (Chip* c : {a, b}) {
    EXPECT_FALSE(c->Owner().ActiveSelf());
    EXPECT_EQ(c->Owner().Parent(), &root);
    EXPECT_EQ(c->sends, 1);
  }
  // Two spares: the top (last returned) is handed out again.
  EXPECT_EQ(manager.Spawn(chip, {}, {}, nullptr), b);
  EXPECT_EQ(b->Owner().Parent(), nullptr);
  EXPECT_EQ(b->loads, 2);
  EXPECT_EQ(b->inits, 1);
}

// A null prefab or a repeated one is refused with a warning and leaves the existing pool as it
// was, so chip keeps its count of 2 and the later 5 is ignored. The two managers differ in their
// log prefix.
TEST_F(PoolsTest, RefusedBlueprintsLogTheirWarnings) {
  CountingMediator mediator;
  GameObject& otherRoot = scene.CreateObject("FlightPool");
  app::PoolsManager<Chip> manager({}, root);
  app::PoolsManagerUpdatable<Flight> updatable(mediator, {}, otherRoot);
  engine::Prefab flight = PrefabWith<Flight>("Flight");

  WarningLog log;
  manager.AddPool(engine::Prefab{}, Count(1));
  manager.AddPool(chip, Count(2));
  manager.AddPool(chip, Count(5));
  updatable.AddPool(engine::Prefab{}, Count(1));
  updatable.AddPool(flight, Count(1));
  updatable.AddPool(flight, Count(1));
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "[PoolsManager]  blueprint == null",
                           "[PoolsManager]  Chip has already been added",
                           "[PoolsManagerUpdatable]  blueprint == null",
                           "[PoolsManagerUpdatable]  Flight has already been added",
                       }));

  manager.Initialize();
  EXPECT_EQ(root.ChildCount(), 2u);  // the first pool's count
}

// Initialize warms the pools known at that moment. A later pool starts empty, whatever its count,
// and Spawn makes its first object on demand, so the root still has 2 children after AddPool.
TEST_F(PoolsTest, PoolAddedAfterInitializeIsNotPrewarmed) {
  app::PoolsManager<Chip> manager({}, root);
  manager.AddPool(chip, Count(2));
  manager.Initialize();
  engine::Prefab late = PrefabWith<Chip>("LateChip");
  manager.AddPool(late, Count(3));
  EXPECT_EQ(root.ChildCount(), 2u);
  ASSERT_NE(manager.Spawn(late, {}, {}, &board), nullptr);
}

// AddPool merely records the pool; the objects appear in Initialize, whose rank places it among
// the other start-up steps.
TEST_F(PoolsTest, PrewarmHappensAtInitializeAtRankPools) {
  app::PoolsManager<Chip> manager({}, root);
  EXPECT_EQ(manager.InitializationOrder(), app::EInitializationOrder::Pools);
  manager.AddPool(chip, Count(2));
  EXPECT_EQ(root.ChildCount(), 0u);
  manager.Initialize();
  EXPECT_EQ(root.ChildCount(), 2u);
}

// A pool manager is its two operations: registering a template's pool and handing out
// from it. A manager written against them alone can stand in for the game's.
class TwoOperationPools : public app::IPoolsManager<Chip> {
 public:
  void AddPool(const engine::Prefab& prafab, std::shared_ptr<app::IPoolConfig>) override {
    added.push_back(prafab.Name());
  }
  Chip* Spawn(const engine::Prefab&, engine::Vec3, engine::Vec3, engine::GameObject*) override { return nullptr; }
  std::vector<std::string> added;
};

TEST_F(PoolsTest, AManagerNeedsOnlyAddPoolAndSpawn) {
  TwoOperationPools own;
  app::IPoolsManager<Chip>& manager = own;
  manager.AddPool(chip, Count(1));
  EXPECT_EQ(manager.Spawn(chip, {}, {}, &board), nullptr);
  EXPECT_EQ(own.added, std::vector<std::string>{"Chip"});
}

// The failure is logged as one error line and reported as a null result, not an exception, and no
// half-made object is left under the requested parent.
TEST_F(PoolsTest, SpawningAnUnregisteredBlueprintIsAnError) {
  app::PoolsManager<Chip> manager({}, root);
  fakes::ErrorLog errors;
  EXPECT_EQ(manager.Spawn(chip, {}, {}, &board), nullptr);
  EXPECT_TRUE(errors.OneLineWith({"[PoolsManager]", "no pool for"})) << errors.All();
  EXPECT_EQ(board.ChildCount(), 0u);
}

// The callback held by a chip can outlive its pool, because handed-out chips belong to the board.
// It must do nothing both after Dispose and after the manager's destructor, so sends stays 0 and
// the chip remains active where it was.
TEST_F(PoolsTest, ReturnAfterPoolDestroyedIsIgnored) {
  Chip* kept = nullptr;
  Chip* orphan = nullptr;
  {
    app::PoolsManager<Chip> manager({}, root);
    manager.AddPool(chip, Count(0));
    manager.Initialize();
    kept = manager.Spawn(chip, {}, {}, &board);
    orphan = manager.Spawn(chip, {}, {}, &board);
    manager.Dispose();
    kept->ReturnToPool();  // the pool is destroyed but still exists
    EXPECT_TRUE(kept->Owner().ActiveSelf());
    EXPECT_EQ(kept->Owner().Parent(), &board);
    EXPECT_EQ(kept->sends, 0);
  }
  orphan->ReturnToPool();  // the pool is gone altogether
  EXPECT_EQ(orphan->sends, 0);
  app.Step(1);
  EXPECT_EQ(scene.Find("ChipPool"), nullptr);  // disposal destroyed the root
  EXPECT_EQ(board.ChildCount(), 2u);           // handed-out objects stay with their owner
}

// Spawn without arguments leaves the object under the pool's root, so of the 3 children the 2
// spares go and 1 stays. After Destroy the pool neither makes objects nor takes them back.
TEST_F(PoolsTest, StandalonePoolDestroyFreesSparesAndMakesNothing) {
  app::Pool<Chip> pool(root, chip, Count(3));
  pool.Initialize();
  EXPECT_EQ(pool.SpareCount(), 3u);
  Chip* out = pool.Spawn();
  pool.Destroy();
  app.Step(1);
  EXPECT_EQ(root.ChildCount(), 1u);  // only the handed-out one
  EXPECT_EQ(pool.Spawn(), nullptr);
  out->ReturnToPool();
  EXPECT_EQ(pool.SpareCount(), 0u);
  EXPECT_TRUE(out->Owner().ActiveSelf());
}

// Three spares are needed: once the top one is destroyed, two remain, which is still enough for
// reuse, so the next one down is handed out. With one remaining, Spawn would make a new object and
// prove nothing.
TEST_F(PoolsTest, SpareDestroyedFromOutsideIsSkipped) {
  app::Pool<Chip> pool(root, chip, Count(3));
  pool.Initialize();
  std::vector<Chip*> spares = ChipsUnder(root);
  spares.back()->Owner().Destroy();  // the top spare
  app.Step(1);
  EXPECT_EQ(pool.SpareCount(), 2u);
  Chip* got = pool.Spawn();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got, spares[1]);
}

// Registration follows the hand-out: Spawn adds the object to the mediator and the return removes
// it, so spares get no updates. The count of 0 makes this hold for a newly made object too.
TEST_F(PoolsTest, UpdatablePoolRegistersWhileHandedOut) {
  CountingMediator mediator;
  engine::Prefab flight = PrefabWith<Flight>("Flight");
  app::PoolsManagerUpdatable<Flight> manager(mediator, {}, root);
  manager.AddPool(flight, Count(0));
  manager.Initialize();
  Flight* f = manager.Spawn(flight, {}, {}, &board);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(mediator.updatables, std::vector<app::IUpdatable*>{f});
  f->returnToPool();
  EXPECT_TRUE(mediator.updatables.empty());
  EXPECT_EQ(f->Owner().Parent(), &root);
  manager.Dispose();
  app.Step(1);
  EXPECT_EQ(scene.Find("ChipPool"), nullptr);
}

// ---- scene-behaviour pools ----

class ScenePoolsTest : public PoolsTest {
 protected:
  GameObject& viewRoot = scene.CreateObject("Effects");
  // Must follow viewRoot, which it takes as its root; building the manager also switches that
  // object off, as the first case below checks.
  app::PoolsManagerSceneBehaviour<Sparkle> manager{viewRoot};
  engine::Prefab sparkle = PrefabWith<Sparkle>("Sparkle");
  // Dereferences the lookup directly, so call it only after sparkle has been added with AddPool.
  app::PoolSceneBehaviour& Pool() { return *manager.FindPool(sparkle); }
};

// No Initialize call is needed here, unlike the plain manager. The spawns find 3, 2 and 1 spares,
// so the third view is new and one spare stays; each becomes visible because it moves from the
// inactive root to board.
TEST_F(ScenePoolsTest, PrewarmsInsideAddPoolUnderAnInactiveRoot) {
  EXPECT_FALSE(viewRoot.ActiveSelf());
  manager.AddPool(sparkle, Count(3));
  EXPECT_EQ(Pool().SpareCount(), 3u);
  EXPECT_EQ(viewRoot.ChildCount(), 3u);
  for (const auto& child : viewRoot.Children()) EXPECT_FALSE(child->ActiveSelf());

  std::vector<Sparkle*> handed;
  for (int i = 0; i < 3; ++i) handed.push_back(manager.Spawn(sparkle, {}, {}, &board));
  EXPECT_EQ(Pool().SpareCount(), 1u);
  EXPECT_EQ(viewRoot.ChildCount(), 1u);
  for (Sparkle* s : handed) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Owner().ActiveInHierarchy());
    EXPECT_EQ(s->Owner().Parent(), &board);
  }
}

// A designer's count is taken as written; below 1 nothing is made in advance, and a huge one
// stops at the cap rather than fill memory at the scene's load.
TEST_F(PoolsTest, PrefillTakesTheCountUpToTheCap) {
  struct Case {
    std::int32_t count;
    std::size_t made;
  };
  // -5 and 0 make nothing, 4 makes 4, and three above the cap stops at the cap. Both kinds of pool
  // are held to the same table.
  const Case cases[] = {{-5, 0}, {0, 0}, {4, 4}, {app::kMostPrefilled + 3, app::kMostPrefilled}};
  engine::Prefab sparkle = PrefabWith<Sparkle>("Sparkle");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    GameObject& viewRoot = scene.CreateObject("Effects");
    app::PoolsManagerSceneBehaviour<Sparkle> views{viewRoot};
    views.AddPool(sparkle, Count(c.count));
    EXPECT_EQ(views.FindPool(sparkle)->SpareCount(), c.made);
    GameObject& poolRoot = scene.CreateObject("Pool");
    app::Pool<Chip> pool(poolRoot, chip, Count(c.count));
    pool.Initialize();
    EXPECT_EQ(pool.SpareCount(), c.made);
    pool.Destroy();
    views.Dispose();
    app.Step(1);
  }
}

// Going inactive only reports the view; the move to the pool's root waits for CustomUpdate, so the
// spare count is still 0 in between. Switching off a parent counts as well, since the view is then
// inactive in the hierarchy.
TEST_F(ScenePoolsTest, InactiveViewIsBackOneUpdateLater) {
  manager.AddPool(sparkle, Count(0));
  GameObject& holder = board.CreateChild("Holder");
  Sparkle* self = manager.Spawn(sparkle, {}, {}, &board);
  Sparkle* child = manager.Spawn(sparkle, {}, {}, &holder);
  ASSERT_TRUE(self && child);

  self->Deactivate();       // by itself
  holder.SetActive(false);  // through its parent
  EXPECT_EQ(Pool().SpareCount(), 0u);
  manager.CustomUpdate(0.02f);
  EXPECT_EQ(Pool().SpareCount(), 2u);
  EXPECT_EQ(self->Owner().Parent(), &viewRoot);
  EXPECT_EQ(child->Owner().Parent(), &viewRoot);
  EXPECT_FALSE(self->Owner().ActiveInHierarchy());

  // With two spares the top one is handed out again and shows.
  Sparkle* again = manager.Spawn(sparkle, {}, {}, &board);
  EXPECT_EQ(again, child);
  EXPECT_TRUE(again->Owner().ActiveInHierarchy());
  // again is active, so this update must not collect it; the count stays at the one spare left.
  manager.CustomUpdate(0.02f);
  EXPECT_EQ(Pool().SpareCount(), 1u);
}

// Of 3 spares, one is destroyed and one handed out, which leaves 1. The handed-out view is then
// reported inactive and destroyed before the update, which must drop it rather than store a dead
// object. With a single spare left, the last Spawn makes a new view.
TEST_F(ScenePoolsTest, DestroyedViewsLeaveThePool) {
  manager.AddPool(sparkle, Count(3));
  viewRoot.Child(0)->Destroy();  // a spare
  Sparkle* out = manager.Spawn(sparkle, {}, {}, &board);
  out->Deactivate();
  out->Owner().Destroy();  // reported inactive, then destroyed before the update
  app.Step(1);
  EXPECT_EQ(Pool().SpareCount(), 1u);
  manager.CustomUpdate(0.02f);
  EXPECT_EQ(Pool().SpareCount(), 1u);
  EXPECT_EQ(manager.Spawn(sparkle, {}, {}, &board)->Owner().Parent(), &board);  // a new one
}

// The handed-out view survives because it was moved under board, while the spares go with the
// root.
TEST_F(ScenePoolsTest, DisposeDestroysSparesAndRoot) {
  manager.AddPool(sparkle, Count(3));
  Sparkle* out = manager.Spawn(sparkle, {}, {}, &board);
  manager.Dispose();
  app.Step(1);
  EXPECT_EQ(scene.Find("Effects"), nullptr);
  EXPECT_EQ(board.ChildCount(), 1u);
  out->Deactivate();  // no pool hears it any more
  app.Step(1);
}

// Destroying an active object raises off before destroy, so a listener hears both. The address
// check puts a question mark before the word if the event names another view.
TEST(BasePoolableView, RaisesActivationAndDestroy) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  GameObject& obj = app.GetScene().CreateObject("View");
  auto& view = obj.AddComponent<Sparkle>();
  std::vector<std::string> seen;
  auto a = view.OnEffectActivation.Subscribe([&](app::BasePoolableView& v, bool on) {
    seen.push_back((&v == &view ? "" : "?") + std::string(on ? "on" : "off"));
  });
  auto d = view.OnEffectDestroy.Subscribe([&](app::BasePoolableView&) { seen.push_back("destroy"); });
  view.Deactivate();
  obj.SetActive(true);
  obj.Destroy();
  app.Step(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "on", "off", "destroy"}));
}

}  // namespace

namespace {

// Equal names and setups do not make prefabs equal; only copies of one prefab are. Copies must
// also hash alike, or a lookup keyed by prefab would miss them. Two null prefabs compare equal.
TEST(Prefab, ComparesByIdentityAndKeepsItsName) {
  engine::Prefab a = PrefabWith<Chip>("Chip");
  engine::Prefab alike = PrefabWith<Chip>("Chip");
  engine::Prefab copy = a;
  EXPECT_EQ(a, copy);
  EXPECT_FALSE(a == alike);
  EXPECT_EQ(std::hash<engine::Prefab>{}(a), std::hash<engine::Prefab>{}(copy));
  EXPECT_EQ(a.Name(), "Chip");
  EXPECT_TRUE(engine::Prefab{}.IsNull());
  EXPECT_EQ(engine::Prefab{}, engine::Prefab{});
}

TEST(Prefab, TemplateFromTheLibraryServesAPool) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("diner_prefab_" + std::to_string(::getpid()));
  fs::create_directories(folder / "effects");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the library reads it.
  std::ofstream(folder / "effects" / "sparkle.json")
      << R"({ "name": "Sparkle", "components": [ { "type": "Sparkle" } ], "children": [ { "name": "Glow" } ] })";

  engine::TemplateLibrary library(folder.string());
  library.RegisterComponent("Sparkle", [](GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
    return obj.AddComponent<Sparkle>();
  });
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  GameObject& board = app.GetScene().CreateObject("Board");
  app::PoolsManagerSceneBehaviour<Sparkle> manager(app.GetScene().CreateObject("Effects"));
  engine::Prefab sparkle = engine::Prefab::FromTemplate(library, "effects/sparkle");
  // The prefab is named after its template path, whereas the object it makes takes its name from
  // the JSON, as the check on the spawned view shows.
  EXPECT_EQ(sparkle.Name(), "effects/sparkle");

  manager.AddPool(sparkle, Count(2));
  Sparkle* view = manager.Spawn(sparkle, {}, {}, &board);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Owner().Name(), "Sparkle");
  EXPECT_NE(view->Owner().Find("Glow"), nullptr);
  fs::remove_all(folder);
}

}  // namespace
