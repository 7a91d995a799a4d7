#include "config/patches/patch_installer.h"

#include <memory>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/scene_switching.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch.h"
#include "config/patches/patch_window.h"
#include "config/patches/save_patches.h"
#include "economy/currency.h"
#include "engine/di/container.h"
#include "events/battle_pass/battle_pass_storage.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers_data_provider.h"
#include "shop/special_offers_slot_controller.h"
#include "shop/special_offers_state_storage.h"
#include "startup/content_cache.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "storage/save_layer.h"
#include "ui/windows/ui_controller.h"

namespace config {

using engine::di::All;
using engine::di::Lazy;
using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

namespace {

void BindPatchController(Scope& scope) {
  scope.Bind<PatchController>()
      .As<IPatchController, app::IOrderedInitializable>()
      .With<Own<IPatch>, IPatchStorage, IInstalledApplicationVersion>();
}

}  // namespace

void BindPatchStorage(Scope& scope) { scope.Bind<PatchStorage>().As<IPatchStorage, storage::IDataStorage>(); }

void BindInstalledApplicationVersion(Scope& scope, std::string version) {
  scope.BindInstance(std::make_unique<InstalledApplicationVersion>(std::move(version)))
      .As<IInstalledApplicationVersion>();
}

void PreloaderPatchInstaller(Scope& scope) {
  scope.Bind<PreloaderPatchLauncher>()
      .As<app::IOrderedLauncher, app::IPreloaderLauncher, app::ILauncher>()
      .With<Optional<IPatchController>>();
  BindPatchController(scope);
  scope.Bind<Patch2040>().As<IPatch>().With<startup::IContentPackCache>();
  scope.Bind<Patch2041>().As<IPatch>().With<shop::ISpecialOffersStateStorage, startup::IContentPackCache>();
  scope.Bind<Patch2043>().As<IPatch>().With<meta::IBuildingsStateStorage, shop::ISpecialOffersStateStorage>();
  scope.Bind<Patch2044>().As<IPatch>().With<shop::ISpecialOffersStateStorage, startup::IContentPackCache>();
  scope.Bind<Patch2045>().As<IPatch>().With<meta::IBuildingsStateStorage>();
}

void PatchInstaller(Scope& scope) {
  BindPatchController(scope);
  scope.Bind<PatchWindow>().As<IPatchWindow>().FromFactory([](Scope& s) {
    Lazy<IPatchView> view(s);
    return std::make_unique<PatchWindow>([view]() -> IPatchView& { return view.Get(); },
                                         s.ResolveOwn<IPatchWindowShow>(), s.Resolve<app::IContextSwitcherController>(),
                                         s.Resolve<ui::IUiController>());
  });
  scope.Bind<PatchWindowLauncher>()
      .As<app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>()
      .With<Own<IPatchWindowShow>, ui::IUiController, app::IFiberManager, economy::ICurrencyStorage>();
  scope.Bind<Patch209>().As<IPatch, IPatchWindowShow>();
  scope.Bind<Patch2023>().As<IPatch>().With<shop::ISpecialOffersStateStorage, shop::ISpecialOffersSlotController>();
  scope.Bind<Path2024>().As<IPatch>().With<meta::IBuildingsStateStorage>();
  scope.Bind<Patch2026>()
      .As<IPatch, IPatchWindowShow>()
      .With<meta::IQuestStorage, meta::IDayStateStorage, meta::IQuestChangeController, meta::IQuestBuilder,
            storage::IPlayerProgressStorage, meta::IQuestDatabase>();
  scope.Bind<Patch2035>()
      .As<IPatch>()
      .With<meta::IBuildingsStateStorage, shop::ISpecialOffersStateStorage, shop::ISpecialOffersDataProvider,
            shop::ISpecialOffersSlotController>();
  scope.Bind<Patch20351>()
      .As<IPatch>()
      .With<shop::ISpecialOffersStateStorage, storage::IPlayerPurchaseHistoryStorage,
            shop::ISpecialOffersDataProvider>();
  scope.Bind<Patch2036>().As<IPatch>().With<shop::ISpecialOffersStateStorage>();
  scope.Bind<Patch20361>().As<IPatch>().With<events::IBattlePassStorage, app::IDateTimeProvider>();
  scope.Bind<Patch2037>()
      .As<IPatch>()
      .With<shop::ISpecialOffersStateStorage, meta::IHardTutorialStateStorage, meta::IDayStateStorage>();
  scope.Bind<Patch2038>()
      .As<IPatch, IForceBuildingPatch>()
      .With<meta::IBuildingsStateStorage, meta::IBuildingDataProvider>();
  scope.Bind<Patch2045>().As<IPatch>().With<meta::IBuildingsStateStorage>();
}

void GameDataMonitorInstaller(Scope& scope) {
  scope.Bind<GameDataShowerAsset>();
  scope.Bind<GameDataMonitor>()
      .As<app::ICommonInitializable>()
      .With<GameDataShowerAsset, storage::IDataStorageMediator, All<storage::IDataStorage>>()
      .NonLazy();
}

}  // namespace config
