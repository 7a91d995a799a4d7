#include "events/room/scene/room_scene_installer.h"

#include <memory>

#include "app/fibers.h"
#include "app/game_time.h"
#include "contracts/cutscenes/cutscenes.h"
#include "economy/currencies/currency.h"
#include "engine/di/container.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_buildings.h"
#include "events/room/scene/room_completion.h"
#include "events/room/scene/room_cutscene_storage.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_settings.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_installer.h"
#include "storage/change_scope.h"
#include "ui/windows/ui_controller.h"

namespace events {

using engine::di::Scope;

void MetaEventRoomQuestsInstaller(Scope& scope) {
  EventRoomSettingsInstaller(scope);
  // Inside the room scene the building state is the room shown.
  scope.Bind<EventRoomBuildingsState>().As<meta::IBuildingsStateStorage>();
  scope.Bind<meta::ProxyBuildingStateStorage>().As<meta::IProxyBuildingStateStorage>();
  scope.Bind<EventRoomCutsceneStorageSwitch>()
      .As<meta::IBuildingStorageSwitchTrigger, IEventRoomCutsceneSettlement>()
      .FromFactory([](Scope& s) {
        return std::make_unique<EventRoomCutsceneStorageSwitch>(s.Resolve<contracts::ICutscenesController>(),
                                                                s.TryResolve<storage::IStorageTransactions>());
      });
  meta::MetaBuildingStorageInstaller(scope);
  scope.Bind<EventRoomQuestStateView>().As<IEventRoomQuestState>();
  scope.Bind<EventRoomQuestDatabase>().AsSelf();
  scope.Bind<EventRoomQuestBuilder>().As<IEventRoomQuestBuilder>();
  scope.Bind<EventRoomQuestController>().As<IEventRoomQuestController, app::IOrderedInitializable>();
  scope.Bind<EventRoomQuestExecutor>().As<IEventRoomQuestExecutor>();
  scope.Bind<MetaEventRoomCompleteController>()
      .As<IEventRoomCompleteController>()
      .FromFactory([](Scope& s) {
        return std::make_unique<MetaEventRoomCompleteController>(
            s.Resolve<IEventRoomStorage>(), s.Resolve<IEventRoomItemsStorage>(),
            s.Resolve<IEventRoomSettingsProvider>(), s.Resolve<app::IDateTimeProvider>(),
            s.Resolve<IEventRoomTimerController>(), s.Resolve<IEventRoomQuestController>(),
            s.TryResolve<IMetaStoryEventRoomController>());
      })
      .NonLazy();
}

}  // namespace events
