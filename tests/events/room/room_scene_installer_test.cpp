// The room scene's rules bound as the scene binds them: the shipped room's quests open
// once its settings have loaded, and the building state the scene's shared code reads is
// the room shown.

#include "events/room/scene/room_scene_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/resource_provider.h"
#include "economy/currencies/currency_storage.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "meta/buildings/building_storage_proxy.h"
#include "ui/windows/ui_controller.h"

namespace {

class QuietUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void BackOnce() override {}
};

class NoCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr, bool) override {}
};

class StillTimer : public events::IEventRoomTimerController {
 public:
  void Start(engine::DateTime) override {}
  void Stop() override {}
};

class Now : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return {}; }
  void SetTimeOffset(std::int64_t) override {}
};

TEST(EventRoomSceneComposition, TheShippedRoomsQuestsOpenOnceItsSettingsLoadAndItsItemsAreTheSceneBuildings) {
  events::EventRoomStorage rooms;
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{meta::EBuildingId::ROOM_SOFA, 2, 0, true});
  economy::CurrencyStorage currency;
  Now now;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  QuietUi ui;
  NoCutscenes cutscenes;
  StillTimer timer;

  engine::di::Scope project("Project");
  project.BindInstance(rooms)
      .As<events::IEventRoomStorage, events::IEventRoomStateStorage, events::IEventRoomQuestStorage,
          events::IEventRoomItemsStorage>();
  project.BindInstance(currency).As<economy::ICurrencyStorage>();
  project.BindInstance(now).As<app::IDateTimeProvider>();
  engine::di::Scope scene("MetaRoom", &project);
  scene.BindInstance(fibers).As<app::IFiberManager>();
  scene.BindInstance(resources).As<app::IAmbitResourceProvider>();
  scene.BindInstance(templates).AsSelf();
  scene.BindInstance(ui).As<ui::IUiController>();
  scene.BindInstance(cutscenes).As<contracts::ICutscenesController>();
  scene.BindInstance(timer).As<events::IEventRoomTimerController>();
  events::MetaEventRoomQuestsInstaller(scene);
  scene.Build();

  for (app::IOrderedInitializable* initializable : scene.ResolveAll<app::IOrderedInitializable>())
    initializable->Initialize();
  EXPECT_TRUE(rooms.OpenQuests().empty()) << "the settings load in a later frame";
  fibers.Frame(2);
  ASSERT_EQ(rooms.OpenQuests().size(), 1u);
  EXPECT_EQ(rooms.OpenQuests()[0].Id, 0);
  EXPECT_NE(scene.TryResolve<events::IEventRoomQuestExecutor>(), nullptr);

  auto& proxy = scene.Resolve<meta::IProxyBuildingStateStorage>();
  EXPECT_EQ(proxy.GetBuildingVariant(meta::EBuildingId::ROOM_SOFA), 2);
  scene.Dispose();
}

}  // namespace
