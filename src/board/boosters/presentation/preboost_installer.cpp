/*
 * Wires the pre-level boosters and the take-a-pre-boost offer into the container, in two scopes.
 * The storage lists receive the offer's counters and its configuration reader, while the scene
 * registry receives named installers that run against a scene's scope. The offer's window, text
 * builder, controller and selector then share those project objects, so an offer decided in one
 * scene can still be read in the next. Booster rows come from a JSON file read when the scene
 * installer runs, and a file that fails to load stops that installer.
 */
#include "board/boosters/presentation/preboost_installer.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/seed_random.h"
#include "board/activation/airplane/block_airplane_activation.h"
#include "board/boosters/presentation/take_preboost_window.h"
#include "board/boosters/take_preboost.h"
#include "board/boosters/take_preboost_conditions.h"
#include "board/boosters/tool_controller.h"
#include "board/loop/interaction_context.h"
#include "board/sequences/so_launcher_context.h"
#include "config/conditions/conditions_checker.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/di/container.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

// The rows sit behind a shared pointer because the factory moves them out: a vector captured by
// value would be const inside this lambda, and the move would turn into a copy. The first call
// empties the vector, so the factory can serve one PreboostDatabase per install; another call
// would build it with no rows.
void CorePreboostInstaller(Scope& scope, std::vector<PreboostGameData> preBoostData) {
  auto rows = std::make_shared<std::vector<PreboostGameData>>(std::move(preBoostData));
  scope.Bind<PreboostDatabase>().As<IPreboostDatabase>().FromFactory(
      [rows](Scope& s) { return std::make_unique<PreboostDatabase>(std::move(*rows), s.Resolve<app::ISeedRandom>()); });
  scope.Bind<PreboostController>().As<IPreboostController, ILevelLoadingStart>();
  scope.Bind<PreboostCurrencyConverter>().As<IPreboostCurrencyConverter>();
}

void PreboostSpawnLauncherInstaller(Scope& scope) {
  BindSOLauncher<PreboostSpawnLauncher>(scope, "PreboostSpawnLauncherInstaller").As<ICoreBeginLauncher>();
}

void CoreTakePreBoostInstaller(Scope& scope, engine::GameObject& root, std::string templateName) {
  ui::BindSingleElement<TakePreBoostWindowView>(scope, root, std::move(templateName));
  scope.Bind<TakePreBoostWindow>().As<ui::IWindow, ui::IAttachableUiElement, ITakePreBoostWindow>();
  scope.Bind<TakePreBoostWindowViewBuilder>().As<ITakePreBoostWindowViewBuilder>();
  // The controller subscribes to the window's events in its constructor. NonLazy makes it exist
  // with the scene; otherwise Buy and Close would have no listener until something else resolved
  // the controller.
  scope.Bind<TakePreBoostController>().As<ITakePreBoostController, ui::IAfterWindowSwitchListener>().NonLazy();
  scope.Bind<TakePreboostPlayWindowPreboostSelector>().As<IPlayLevelWindowPreboostSelector>();
  TakePreBoostConditionInstaller(scope);
}

void BindTakePreboostVirtualStorage(Scope& scope) {
  scope.Bind<TakePreboostVirtualStorage>().As<ITakePreboostVirtualStorage>();
}

void GlobalTakePreBoostInstaller(Scope& scope) {
  // Binding the second interface is what gets Initialize called once configuration is read.
  // Without it the provider would stay empty and no booster would ever be available to the offer.
  scope.Bind<TakePreBoostDataProvider>().As<ITakePreBoostDataProvider, config::IAfterConfigDatabaseInitializable>();
}

void PreboostFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterTakePreBoostWindowComponents(templates);
}

void PreboostFeatureInstaller::AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext&) {
  virtualStorages.Add("TakePreboostVirtualStorage", BindTakePreboostVirtualStorage);
}

void PreboostFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  storages.Add("TakePreBoostDataProvider", GlobalTakePreBoostInstaller);
}

void PreboostFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                       const app::FeatureContext& context) {
  // The path is built now and captured by value, so the installer keeps no reference to the
  // context.
  const std::string dataFile = context.contentDir + "/board/preboost.json";
  registry.Register("CorePreboostInstaller", [dataFile](Scope& s, engine::GameObject&) {
    auto rows = LoadPreboostGameData(dataFile);
    // Checked before anything is bound, so a failed load leaves none of the three pre-boost
    // bindings in the scope.
    if (!rows) throw std::runtime_error("CorePreboostInstaller: " + rows.Error().Text());
    CorePreboostInstaller(s, std::move(*rows));
  });
  registry.Register("PreboostSpawnLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { PreboostSpawnLauncherInstaller(s); });
  registry.Register("CoreTakePreBoostInstaller",
                    [](Scope& s, engine::GameObject& root) { CoreTakePreBoostInstaller(s, root); });
}

}  // namespace board
