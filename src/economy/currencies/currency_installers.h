#pragma once
// The currencies' entry: their saved balances, their services, the exchanger and the
// rules over the balances, per scope. Each names what it needs bound before it.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// CurrencyStorage as ICurrencyStorage and IDataStorage, its field of the saved-state view
// and its default record: CurrencyInstaller binds it in the project scope; the saved-data
// view binds it from the storage list. Needs nothing.
void BindCurrencyStorage(engine::di::Scope& scope);
// Project scope, after the storages: the three designer tables read from
// "<contentDir>/economy/" (currency_icons.json, currency_unlock_levels.json,
// currency_localization.json) as instances, then CurrencyStorage (BindCurrencyStorage),
// CurrencyLocalizationDatabase, CurrencyUnlockMediator, CurrencyAmountFormatter,
// CurrencyAudioHandler (as engine::IDisposable, created at once) and CurrencyToViewFormatter. Needs
// storage::IPlayerProgressStorage, contracts::ICommonAudioController, app::ITimeFormatter.
void CurrencyInstaller(engine::di::Scope& scope, const std::string& contentDir);
// Every scene scope: CurrencyBehaviourModelProvider over every ICurrencyBehaviourModel
// of the scene and its parents. Needs ICurrencyToViewFormatter, ICurrencyStorage,
// ISaveRewardStorage.
void CommonSceneCurrencyInstaller(engine::di::Scope& scope);
// Every scene scope (the shared scene bindings): CurrencyIconProvider,
// CurrencyExchangerController, CurrencyExchangerDataProvider,
// CurrencyExchangerWindowBuilder. Needs the icon table (CurrencyInstaller),
// contracts::IFetchablesAtlasedController, ICurrencyStorage, config::IConfigDatabase,
// contracts::ILocalization, ICurrencyLocalizationDatabase, contracts::IShopAnalyticsHelper.
void SharedCurrencyInstaller(engine::di::Scope& scope);
// Scenes that offer the exchange: CurrencyExchangerWindow (its ToolBuyWindowView made
// from the template "ui/windows/tool_buy_window" under `root` on first use) and
// CurrencyExchangerWindowProxy. Registers the view's template component when missing.
// Needs engine::TemplateLibrary, ui::IUiController and the shared bindings above.
void CommonCurrencyExchangerInstaller(engine::di::Scope& scope, engine::GameObject& root);

class CurrenciesFeatureInstaller : public app::FeatureInstaller {
 public:
  // The balances at their place ("CurrencyData"), with a fresh player's record.
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // CurrencyInstaller.
  void InstallProject(engine::di::Scope& scope, const app::FeatureContext& context) override;
  // "CommonSceneCurrencyInstaller",
  // "CommonCurrencyExchangerInstaller", and the currency rules in
  // "MetaConditionInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
