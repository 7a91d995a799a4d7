/*
 * Connects the daily reward to the application: its saved state, its data and notifications, and
 * the window with its controller in a scene. DailyFeatureInstaller is the entry point and passes
 * the free functions on to the storage list and the scene registry. The scene part relies on
 * bindings made elsewhere, among them the icon provider, the behaviour model provider and the
 * obtain handler of the currency installers.
 */
#include "economy/daily/daily_installer.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include "app/fibers.h"
#include "app/game_time.h"
#include "config/conditions/conditions_checker.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/daily/daily_reward_window.h"
#include "economy/daily/daily_rewards.h"
#include "economy/rewards/reward_generator.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/change_scope.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace economy {

using engine::di::Scope;

void BindDailyRewardStateStorage(Scope& scope) {
  scope.Bind<DailyRewardStateStorage>().As<IDailyRewardStateStorage, storage::IDataStorage>();
  // Registers the record type under the same key that AddStorages uses for this storage, so both
  // follow if StorageKey changes.
  config::BindGameDataFieldType(scope, DailyRewardStateStorage::StorageKey, typeid(DailyRewardStorageData));
}

void GlobalDailyRewardInstaller(Scope& scope) {
  scope.Bind<DailyRewardDataProvider>().As<IDailyRewardDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<DailyRewardNotificationCollector>()
      .As<contracts::INotificationCollector, contracts::INotificationInitialazable>()
      .AsSelf();
}

// Reached both from RegisterComponents and from each run of DailyRewardsInstaller. The test makes
// repeated calls harmless, so neither caller depends on the other having gone first.
void RegisterDailyRewardComponents(engine::TemplateLibrary& library) {
  if (!library.HasComponentType("DailyRewardWindowView")) RegisterDailyRewardWindowComponents(library);
}

void DailyRewardsInstaller(Scope& scope, engine::GameObject& root, std::string dailyRewardProgressWindowView) {
  RegisterDailyRewardComponents(scope.Resolve<engine::TemplateLibrary>());
  // Binds the view that the window and its builder both resolve as a LazyView. The components are
  // registered one line earlier, because the template cannot be turned into a view without them.
  ui::BindSingleElement<DailyRewardWindowView>(scope, root, std::move(dailyRewardProgressWindowView));
  // The factory resolves from the scope it is handed, and only when it runs. That is why it can
  // ask for IDailyRewardWindowViewBuilder, which is bound further down.
  scope.Bind<DailyRewardWindow>().As<IDailyRewardWindow, ui::IWindow, ui::IAttachableUiElement>().FromFactory(
      [](Scope& s) {
        return std::make_unique<DailyRewardWindow>(
            s.Resolve<ui::LazyView<DailyRewardWindowView>>(), s.Resolve<IDailyRewardWindowViewBuilder>(),
            s.Resolve<ICurrencyObtainHandler>(), s.Resolve<storage::IStorageTransactions>());
      });
  // Created with the scene and not on first request, so the controller exists before the first
  // launch or window switch it listens for.
  scope.Bind<DailyRewardController>()
      .As<IDailyRewardController, app::IEventLauncher, app::ILauncher, ui::IAfterWindowSwitchListener>()
      .NonLazy();
  // The icon and behaviour model providers come from SharedCurrencyInstaller and
  // CommonSceneCurrencyInstaller, so a scene with the daily window needs those bindings too.
  scope.Bind<DailyRewardWindowViewBuilder>().As<IDailyRewardWindowViewBuilder>().FromFactory([](Scope& s) {
    return std::make_unique<DailyRewardWindowViewBuilder>(s.Resolve<ui::LazyView<DailyRewardWindowView>>(),
                                                          s.Resolve<ICurrencyIconProvider>(),
                                                          s.Resolve<ICurrencyBehaviourModelProvider>());
  });
}

void DailyFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterDailyRewardComponents(templates);
}

void DailyFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add(DailyRewardStateStorage::StorageKey, BindDailyRewardStateStorage);
  // The save layer's list carries the daily reward's data and its notifications too.
  storages.Add("DailyRewardDataProvider", GlobalDailyRewardInstaller);
}

void DailyFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  // The registry's callback brings just a scope and a root object, so the lambda supplies the
  // template path as the third argument.
  registry.Register("DailyRewardsInstaller", [](Scope& s, engine::GameObject& root) {
    DailyRewardsInstaller(s, root, "ui/windows/daily_reward_window");
  });
}

}  // namespace economy
