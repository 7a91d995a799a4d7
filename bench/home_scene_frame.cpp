// One frame of the home scene with every building, character and guest in it: the
// diner's world as the game ships it (ground, every building slot with its finished
// first design made by the game's building factory, clutter), the characters made from
// their rig templates by the game's factory, walking between the diner's points on its
// navigation mesh and playing their animators, the guests seated at every seat, all seen
// by the world camera; each frame updates the scene and draws it through the SDL
// software renderer on the dummy video driver (no window, no GPU), with the real sprites.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/resource_provider.h"
#include "composition/features.h"
#include "engine/core/frame_clock.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_camera.h"
#include "meta/buildings/presentation/building_factory.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/characters/character_data.h"
#include "meta/characters/home_navigation.h"
#include "meta/characters/presentation/character_factory.h"
#include "meta/guests/presentation/guests.h"
#include "meta/quests/quest_interval.h"
#include "support/swatch_platform.h"
#include "ui/sorting_layers.h"

namespace {

constexpr float kHomeFrame = 1.0f / 60.0f;

struct HomeBenchQuests : meta::IQuestIntervalProvider {
  bool IsInPreciseQuestInterval(std::int32_t, std::int32_t) const override { return true; }
};

engine::SdlPlatform* HomePlatform() {
  static const auto platform = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::SdlPlatformOptions options;
    options.width = 540;
    options.height = 960;
    options.forceSoftware = true;
    options.assetRoots = {DINER_GENERATED_CONTENT_DIR, DINER_CONTENT_DIR};
    return engine::SdlPlatform::Create(options);
  }();
  return platform.get();
}

struct HomeBenchScene {
  HomeBenchScene()
      : templates(std::string(DINER_CONTENT_DIR) + "/templates"),
        scene(clock),
        navigation(meta::LoadHomeNavigation(std::string(DINER_CONTENT_DIR) + "/meta/navigation/home.json")) {
    scene.SetDefaultView({bench::kBenchReference});
    templates.SetSortingLayers(ui::SortingLayers::Table());
    // Every type the game's templates may name, as the game registers them: the world's
    // art names touch and zone components too.
    composition::RegisterGameComponents(templates, composition::GameFeatures());
    auto& camera = scene.CreateObject("Camera").AddComponent<engine::WorldCamera>();
    camera.SetTilt(35.0f);
    camera.SetOrthographicSize(12.0f);
    camera.SetPosition({0.0f, 0.0f, 1.0f});

    // The world and every slot's finished first design.
    engine::GameObject& world = templates.Instantiate("meta/home_world", scene);
    buildingFactory =
        std::make_unique<meta::BuildingFactory>(meta::LoadBuildingDatabase(resources), blueprintFactory);
    std::vector<meta::BuildingView*> slots;
    world.GetComponentsInChildren(slots);
    for (auto* slot : slots)
      buildingFactory->CreateBuildingVariant(*slot, 0, 1,
                                             [this](meta::BuildingVariantView* variant, meta::BuildingView& view) {
                                               if (!variant) return;
                                               view.AttachVariant(variant);
                                               ++buildings;
                                             });

    auto content = meta::LoadCharacterContent(std::string(DINER_CONTENT_DIR) + "/meta/characters");
    blueprints = std::make_unique<meta::CharacterBlueprintDatabase>(
        content ? content->blueprints : meta::CharacterBlueprintDatabaseAsset{}, random);
    factory = std::make_unique<meta::CharacterFactory>(templates, scene, *blueprints,
                                                       std::string(DINER_CONTENT_DIR) + "/meta/characters/animators",
                                                       navigation.get(), nullptr);
    for (const auto& [type, list] : blueprints->CharactersByType())
      for (auto id : list.Characters)
        factory->Create(
            id, [this](contracts::ICharacter& c) { characters.push_back(&c); }, -1);
    for (std::size_t i = 0; i < characters.size(); ++i) characters[i]->CharacterMoveView()->Teleport(Stop(i));
    arrived.assign(characters.size(), true);

    auto guests = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/guests/guests.json", meta::ReadGuestContent);
    if (guests) guestContent = std::move(*guests);
    guestContent._minGuests = guestContent._maxGuestBorder = 100;
    guestTemplates = std::make_unique<meta::GuestDataProvider>(guestContent);
    auto seatsAsset = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/meta/points/guest_seats.json",
                                       meta::ReadLocationPointsDatabaseAsset);
    seats =
        std::make_unique<meta::GuestPointDataProvider>(seatsAsset ? *seatsAsset : meta::LocationPointsDatabaseAsset{});
    guestFactory = std::make_unique<meta::GuestFactory>(templates, scene, guestContent, random, nullptr);
    foodEntities = meta::BehaviourEntityDatabaseAsset{guestContent.Food};
    foodFactory = std::make_unique<meta::BehaviourEntityFactory>(templates, scene, fibers);
    behaviour = std::make_unique<meta::GuestBehaviourController>(guestStorage, *seats, guestAnimations, guestContent,
                                                                 foodEntities, *foodFactory, foodStorage, random);
    meta::GuestSpawnController(*guestFactory, guestContent, *guestTemplates, *seats, guestStorage, *behaviour, &quests,
                               random)
        .SpawnGuests();
    behaviour->SetEnable(true);
  }

  // The points the characters walk between, round the hall, the counter and the terrace.
  static engine::Vec3 Stop(std::size_t i) {
    static const engine::Vec3 stops[] = {{1.5f, 0, -4.0f}, {3.0f, 0, 1.0f}, {-2.0f, 0, 2.0f}, {6.8f, 0, 0.0f},
                                         {-5.0f, 0, 6.6f}, {5.0f, 0, 6.6f}, {0.0f, 0, 7.4f},  {-4.0f, 0, 0.5f}};
    return stops[i % (sizeof(stops) / sizeof(stops[0]))];
  }

  void Frame() {
    // A character that has arrived sets off for the next point.
    for (std::size_t i = 0; i < characters.size(); ++i) {
      auto* move = characters[i]->CharacterMoveView();
      if (!move || !arrived[i]) continue;
      arrived[i] = false;
      move->Move(
          Stop(i + ++legs), [this, i] { arrived[i] = true; }, 3.0f, {}, false);
    }
    clock.frame++;
    clock.time += kHomeFrame;
    scene.Update(kHomeFrame);
    behaviour->Tick(kHomeFrame);
    fibers.Frame(1, kHomeFrame);
    scene.LateUpdate(kHomeFrame);
  }

  engine::FrameClock clock;
  engine::TemplateLibrary templates;
  engine::Scene scene;
  engine::SharedRandom random{5};
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources{DINER_CONTENT_DIR, fibers};
  meta::LocalBlueprintFactory blueprintFactory{templates, scene};
  std::unique_ptr<meta::BuildingFactory> buildingFactory;
  int buildings = 0;
  std::unique_ptr<meta::HomeNavigation> navigation;
  std::unique_ptr<meta::CharacterBlueprintDatabase> blueprints;
  std::unique_ptr<meta::CharacterFactory> factory;
  std::vector<contracts::ICharacter*> characters;
  meta::GuestContent guestContent;
  std::unique_ptr<meta::GuestPointDataProvider> seats;
  std::unique_ptr<meta::GuestFactory> guestFactory;
  meta::GuestStorage guestStorage;
  std::unique_ptr<meta::GuestDataProvider> guestTemplates;
  meta::GuestBehaviourAnimationStorage guestAnimations;
  meta::BehaviourEntityDatabaseAsset foodEntities;
  std::unique_ptr<meta::BehaviourEntityFactory> foodFactory;
  meta::BehaviourEntityStorage foodStorage;
  std::unique_ptr<meta::GuestBehaviourController> behaviour;
  HomeBenchQuests quests;
  std::vector<bool> arrived;
  std::size_t legs = 0;
};

void BM_HomeSceneFrame(benchmark::State& state) {
  engine::SdlPlatform* platform = HomePlatform();
  if (!platform) {
    state.SkipWithError("no SDL platform");
    return;
  }
  HomeBenchScene home;
  // The first frames load the textures and enter the animators' states.
  for (int i = 0; i < 10; ++i) {
    home.Frame();
    platform->Render(home.scene);
  }
  for (auto _ : state) {
    home.Frame();
    platform->Render(home.scene);
  }
  int walking = 0;
  for (auto* c : home.characters) walking += c->IsMoving() ? 1 : 0;
  state.counters["buildings"] = home.buildings;
  state.counters["characters"] = static_cast<double>(home.characters.size());
  state.counters["walking"] = walking;
  state.counters["guests"] = static_cast<double>(home.guestStorage.AllGuests().size());
}
BENCHMARK(BM_HomeSceneFrame)->Unit(benchmark::kMillisecond);

// The same frame without the draw: the game's own share of it.
void BM_HomeSceneUpdate(benchmark::State& state) {
  if (!HomePlatform()) {
    state.SkipWithError("no SDL platform");
    return;
  }
  HomeBenchScene home;
  for (int i = 0; i < 10; ++i) home.Frame();
  for (auto _ : state) home.Frame();
}
BENCHMARK(BM_HomeSceneUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
