/*
 * Tells the container how to build the currency storages, services, exchange window and reward
 * services, one function per group of bindings. The storages and designer tables come first,
 * because the scene-level groups take them as dependencies. Most bindings only describe an object;
 * the tables are read during installation, and the sound handler is marked to be created without
 * being asked for. In the bindings of the currency services, the types in With follow the order of
 * the constructor parameters.
 */
#include "economy/currency_installers.h"

#include <memory>
#include <typeinfo>

#include "app/time_texts.h"
#include "config/config_database.h"
#include "config/patches/patch_installer.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currency_exchanger.h"
#include "economy/currency_granting.h"
#include "economy/currency_services.h"
#include "economy/currency_storage.h"
#include "economy/pending_reward.h"
#include "economy/reward_generator.h"
#include "economy/rewards.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace economy {

using engine::di::All;
using engine::di::Scope;

void BindCurrencyStorage(Scope& scope) {
  scope.Bind<CurrencyStorage>().As<ICurrencyStorage, storage::IDataStorage>();
  // The key and the record type are registered together, so a change to the type that
  // CurrencyStorage saves must be made here as well.
  config::BindGameDataFieldType(scope, CurrencyStorage::StorageKey, typeid(CurrencyData));
}

void BindSaveRewardStorage(Scope& scope) {
  scope.Bind<SaveRewardStorage>().As<ISaveRewardStorage, storage::IDataStorage>();
}

void GlobalCurrencyInstaller(Scope& scope, const std::string& contentDir) {
  // The directory is expected without a trailing slash: content gives
  // content/economy/currency_icons.json.
  const std::string folder = contentDir + "/economy/";
  // The file is read right here, while the scope is being set up, and the scope takes over the
  // finished table. CurrencyIconProvider asks for this instance in SharedCurrencyInstaller,
  // although nothing in this function uses it.
  scope.BindInstance(
      std::make_unique<CurrencyIconDatabaseAsset>(LoadCurrencyIconDatabase(folder + "currency_icons.json")));
  scope.BindInstance(std::make_unique<CurrencyUnlockLevelDatabaseAsset>(
      LoadCurrencyUnlockLevelDatabase(folder + "currency_unlock_levels.json")));
  scope.BindInstance(std::make_unique<CurrencyLocalizationDatabaseAsset>(
      LoadCurrencyLocalizationDatabase(folder + "currency_localization.json")));
  scope.Bind<CurrencyLocalizationDatabase>()
      .As<ICurrencyLocalizationDatabase>()
      .With<CurrencyLocalizationDatabaseAsset>();
  scope.Bind<CurrencyUnlockMediator>()
      .As<ICurrencyUnlockMediator>()
      .With<CurrencyUnlockLevelDatabaseAsset, storage::IPlayerProgressStorage>();
  scope.Bind<CurrencyAmountFormatter>().As<ICurrencyAmountFormatter>();
  // The handler offers no interface for others to ask for; its whole work is done by the
  // subscriptions made in its constructor. Without NonLazy nothing here would cause it to be
  // created, and balance changes would stay silent.
  scope.Bind<CurrencyAudioHandler>().AsSelf().With<ICurrencyStorage, contracts::ICommonAudioController>().NonLazy();
  scope.Bind<CurrencyToViewFormatter>().As<ICurrencyToViewFormatter>().With<app::ITimeFormatter>();
}

void SaveRewardInstaller(Scope& scope) {
  // All gathers the bound counters into one dependency, so a new ISaveRewardProgressCounter takes
  // part through its own binding, without a change here.
  scope.Bind<SaveRewardController>()
      .As<app::IOrderedInitializable, app::IInitializable>()
      .With<ISaveRewardStorage, ICurrencyStorage, storage::IPlayerProgressStorage, All<ISaveRewardProgressCounter>>();
}

void CommonSceneCurrencyInstaller(Scope& scope) {
  scope.Bind<CurrencyBehaviourModelProvider>()
      .As<ICurrencyBehaviourModelProvider>()
      .With<All<ICurrencyBehaviourModel>, ICurrencyToViewFormatter, ICurrencyStorage, ISaveRewardStorage>();
}

void SharedCurrencyInstaller(Scope& scope) {
  scope.Bind<CurrencyIconProvider>()
      .As<ICurrencyIconProvider>()
      .With<CurrencyIconDatabaseAsset, contracts::IFetchablesAtlasedController>();
  // ICurrencyExchangerDataProvider is named here but bound only further down. This works because
  // dependencies are looked up when the object is created, not when it is bound.
  scope.Bind<CurrencyExchangerController>()
      .As<ICurrencyExchangerController>()
      .With<ICurrencyExchangerDataProvider, ICurrencyStorage, contracts::IShopAnalyticsHelper>();
  scope.Bind<CurrencyExchangerDataProvider>()
      .As<ICurrencyExchangerDataProvider, config::IAfterConfigDatabaseInitializable>()
      .With<config::IConfigDatabase>();
  scope.Bind<CurrencyExchangerWindowBuilder>()
      .As<ICurrencyExchangerWindowBuilder>()
      .With<contracts::ILocalization, ICurrencyLocalizationDatabase, ICurrencyIconProvider,
            ICurrencyExchangerDataProvider>();
}

void CommonCurrencyExchangerInstaller(Scope& scope, engine::GameObject& root) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The library may already know the component from an earlier installation, so registration is
  // skipped then. It has to happen before the view is made from its template.
  if (!templates.HasComponentType("ToolBuyWindowView")) RegisterCurrencyExchangerComponents(templates);
  // The lambdas below run after this function has returned, so they hold copies of these pointers.
  // The library and the root object must therefore outlive the window.
  engine::TemplateLibrary* library = &templates;
  engine::GameObject* parent = &root;
  scope.Bind<CurrencyExchangerWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, ICurrencyExchangerWindow, ICurrencyExchangerWindowView>()
      .FromFactory([library, parent](Scope&) {
        // Two steps are nested here: the outer factory makes the window, while the inner one makes
        // the view only when the window calls it. Creating the window thus does not yet put
        // anything under the root object.
        return std::make_unique<CurrencyExchangerWindow>([library, parent]() -> ToolBuyWindowView& {
          return ui::InstantiateTemplateView<ToolBuyWindowView>(*library, "ui/windows/tool_buy_window", *parent);
        });
      });
  // The proxy receives CurrencyExchangerWindow through two of its interfaces, as the view and as
  // the window, so both have to stay in the list bound above.
  scope.Bind<CurrencyExchangerWindowProxy>()
      .As<ICurrencyExchangerWindowProxy>()
      .With<ICurrencyExchangerWindowView, ICurrencyExchangerWindow, ICurrencyExchangerWindowBuilder,
            ICurrencyExchangerController, ICurrencyExchangerDataProvider, ui::IUiController>();
}

void RewardsInstaller(Scope& scope) {
  scope.Bind<CurrencyObtainHandler>().As<ICurrencyObtainHandler>().With<ICurrencyBehaviourModelProvider>();
  scope.Bind<RewardsController>().As<IRewardsController>().With<ui::IUiController, IRewardWindow>();
  // The random source comes from the scope, so the scene or one of its parents must bind
  // engine::IRandomSource.
  scope.Bind<RewardGenerator>().As<IRewardGenerator>().With<engine::IRandomSource>();
}

}  // namespace economy
