/*
 * Wires the currencies into the dependency container, scope by scope. CurrenciesFeatureInstaller
 * is the feature's entry: it lists the balance storage, fills the project scope through
 * CurrencyInstaller and registers the scene installers by name. The project scope comes first,
 * since the scene bindings use the storage, the formatter and the tables bound there.
 * BindCurrencyStorage is shared by the storage list and the project installer, so both bind the
 * balances in the same way.
 */
#include "economy/currencies/currency_installers.h"

#include <memory>
#include <typeinfo>

#include "app/time_texts.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency_conditions.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_services.h"
#include "economy/currencies/currency_storage.h"
#include "economy/rewards/pending_reward.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/change_scope.h"
#include "storage/player_records.h"
#include "storage/storage_defaults.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace economy {

using engine::di::All;
using engine::di::Scope;

void BindCurrencyStorage(Scope& scope) {
  scope.Bind<CurrencyStorage>().As<ICurrencyStorage, storage::IDataStorage>();
  // The field type is registered under the same StorageKey that AddStorages lists, so a changed
  // key reaches both places.
  config::BindGameDataFieldType(scope, CurrencyStorage::StorageKey, typeid(CurrencyData));
  storage::BindDefaultRecordSource(scope, CurrencyDefaultRecordSource());
}

// The three tables are loaded while this function runs and bound as ready instances. With
// contentDir "data" the icons come from "data/economy/currency_icons.json"; the slash is added
// here, so the caller passes none.
void CurrencyInstaller(Scope& scope, const std::string& contentDir) {
  const std::string folder = contentDir + "/economy/";
  scope.BindInstance(
      std::make_unique<CurrencyIconDatabaseAsset>(LoadCurrencyIconDatabase(folder + "currency_icons.json")));
  scope.BindInstance(std::make_unique<CurrencyUnlockLevelDatabaseAsset>(
      LoadCurrencyUnlockLevelDatabase(folder + "currency_unlock_levels.json")));
  scope.BindInstance(std::make_unique<CurrencyLocalizationDatabaseAsset>(
      LoadCurrencyLocalizationDatabase(folder + "currency_localization.json")));
  BindCurrencyStorage(scope);
  scope.Bind<CurrencyLocalizationDatabase>().As<ICurrencyLocalizationDatabase>();
  scope.Bind<CurrencyUnlockMediator>().As<ICurrencyUnlockMediator>();
  scope.Bind<CurrencyAmountFormatter>().As<ICurrencyAmountFormatter>();
  // Made with the project and disposed with it, so its mark survives scene switches.
  scope.Bind<CurrencyAudioHandler>().As<engine::IDisposable>().NonLazy();
  scope.Bind<CurrencyToViewFormatter>().As<ICurrencyToViewFormatter>();
}

// The provider's constructor throws on two different behaviours for one currency, so a scene
// cannot override a behaviour its parent scope already binds.
void CommonSceneCurrencyInstaller(Scope& scope) {
  scope.Bind<CurrencyBehaviourModelProvider>().As<ICurrencyBehaviourModelProvider>();
}

// RegisterSceneInstallers gives this one no name, so it has to be called directly.
void SharedCurrencyInstaller(Scope& scope) {
  scope.Bind<CurrencyIconProvider>().As<ICurrencyIconProvider>();
  scope.Bind<CurrencyExchangerController>().As<ICurrencyExchangerController>();
  scope.Bind<CurrencyExchangerDataProvider>()
      .As<ICurrencyExchangerDataProvider, config::IAfterConfigDatabaseInitializable>();
  scope.Bind<CurrencyExchangerWindowBuilder>().As<ICurrencyExchangerWindowBuilder>();
}

void CommonCurrencyExchangerInstaller(Scope& scope, engine::GameObject& root) {
  // Resolved during installation, not on first use, so the template library must already be bound
  // when this runs.
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The library may already know the component, for example after an earlier run of this installer
  // on the same library; the check keeps it from being registered twice.
  if (!templates.HasComponentType("ToolBuyWindowView")) RegisterCurrencyExchangerComponents(templates);
  // Both lambdas copy these pointers and may run after this function has returned, so the library
  // and the root object must outlive the window's use of them.
  engine::TemplateLibrary* library = &templates;
  engine::GameObject* parent = &root;
  scope.Bind<CurrencyExchangerWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, ICurrencyExchangerWindow, ICurrencyExchangerWindowView>()
      .FromFactory([library, parent](Scope&) {
        // The window receives a function that makes the view, not the view itself, so building the
        // window instantiates no template.
        return std::make_unique<CurrencyExchangerWindow>([library, parent]() -> ToolBuyWindowView& {
          return ui::InstantiateTemplateView<ToolBuyWindowView>(*library, "ui/windows/tool_buy_window", *parent);
        });
      });
  scope.Bind<CurrencyExchangerWindowProxy>().As<ICurrencyExchangerWindowProxy>();
}

void CurrenciesFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // CurrencyInstaller binds it after the three assets.
  storages.AddBoundByInstaller(CurrencyStorage::StorageKey, BindCurrencyStorage);
}

void CurrenciesFeatureInstaller::InstallProject(Scope& scope, const app::FeatureContext& context) {
  CurrencyInstaller(scope, context.contentDir);
}

// The strings are the keys the installers are found by, so renaming a function leaves them alone.
// The last key differs from its function: "MetaConditionInstaller" runs
// CurrencyConditionsInstaller. Only the exchanger needs the root object; the other lambdas ignore
// it.
void CurrenciesFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext&) {
  registry.Register("CommonSceneCurrencyInstaller",
                    [](Scope& s, engine::GameObject&) { CommonSceneCurrencyInstaller(s); });
  registry.Register("CommonCurrencyExchangerInstaller",
                    [](Scope& s, engine::GameObject& root) { CommonCurrencyExchangerInstaller(s, root); });
  registry.Register("MetaConditionInstaller", [](Scope& s, engine::GameObject&) { CurrencyConditionsInstaller(s); });
}

}  // namespace economy
