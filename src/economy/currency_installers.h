#pragma once
// Bindings of the currencies, their services and the reward services, per scope.
// Each names what it needs bound before it.

#include <string>

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// Project scope, with the other saved storages: CurrencyStorage as ICurrencyStorage,
// IDataStorage and itself, and its field of the saved-state view. Needs nothing.
void BindCurrencyStorage(engine::di::Scope& scope);
// Project scope: SaveRewardStorage as ISaveRewardStorage, IDataStorage and itself.
void BindSaveRewardStorage(engine::di::Scope& scope);

// Project scope, after the storages: the three designer tables read from
// "<contentDir>/economy/" (currency_icons.json, currency_unlock_levels.json,
// currency_localization.json) as instances, then CurrencyLocalizationDatabase,
// CurrencyUnlockMediator, CurrencyAmountFormatter, CurrencyAudioHandler (created at
// once) and CurrencyToViewFormatter. Needs ICurrencyStorage,
// storage::IPlayerProgressStorage, contracts::ICommonAudioController, app::ITimeFormatter.
void GlobalCurrencyInstaller(engine::di::Scope& scope, const std::string& contentDir);
// Project scope: SaveRewardController (rank 1). Needs ISaveRewardStorage,
// ICurrencyStorage, storage::IPlayerProgressStorage; takes every
// ISaveRewardProgressCounter bound.
void SaveRewardInstaller(engine::di::Scope& scope);

// Every scene scope: CurrencyBehaviourModelProvider over every ICurrencyBehaviourModel
// of the scene and its parents. Needs ICurrencyToViewFormatter, ICurrencyStorage,
// ISaveRewardStorage.
void CommonSceneCurrencyInstaller(engine::di::Scope& scope);
// Every scene scope (the shared scene bindings): CurrencyIconProvider,
// CurrencyExchangerController, CurrencyExchangerDataProvider,
// CurrencyExchangerWindowBuilder. Needs the icon table (GlobalCurrencyInstaller),
// contracts::IFetchablesAtlasedController, ICurrencyStorage, config::IConfigDatabase,
// contracts::ILocalization, ICurrencyLocalizationDatabase, contracts::IShopAnalyticsHelper.
void SharedCurrencyInstaller(engine::di::Scope& scope);
// Scenes that offer the exchange: CurrencyExchangerWindow (its ToolBuyWindowView made
// from the template "ui/windows/tool_buy_window" under `root` on first use) and
// CurrencyExchangerWindowProxy. Registers the view's template component when missing.
// Needs engine::TemplateLibrary, ui::IUiController and the shared bindings above.
void CommonCurrencyExchangerInstaller(engine::di::Scope& scope, engine::GameObject& root);
// Scenes that show rewards (the part of the reward services built here):
// CurrencyObtainHandler, RewardGenerator, RewardsController. Needs
// ICurrencyBehaviourModelProvider, app::ISeedRandom, ui::IUiController, IRewardWindow.
void RewardsInstaller(engine::di::Scope& scope);

}  // namespace economy
