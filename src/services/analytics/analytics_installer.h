#pragma once
// The project scope's analytics: the back ends, the mediator over them, the shared
// parameters, the session and error reporting and the device id.

#include <string>

#include "storage/player_records.h"

namespace app {
class StorageList;
}

namespace engine {
class GameObject;
namespace di {
class Scope;
}
}  // namespace engine

namespace services {

// Where crash reports wait for the next run, under the data folder.
inline constexpr const char* kCrashReportsFolder = "crash_reports";
// The installer's settings under the content folder.
inline constexpr const char* kAnalyticsSettingsFile = "settings/analytics.json";

// In binding order: in debug builds DebugAnaltyticController and DebugAnaltyticWrapper;
// LocalAnalyticsLog and CollectorAnalyticsWrapper as IAnalyticsWrapper;
// CommonAnalyticsMediator as IAnalyticsMediator over the scope's own back ends;
// CommonAnalyticsHelper; AnalyticsController; LocalDeviceIdProvider and AnalyticsDeviceIdHolder. Needs
// IKeyValueStore and the progress and cohort storages.
void CommonAnalyticsInstaller(engine::di::Scope& scope, const std::string& contentDir,
                              const std::string& persistentDataPath, bool isDebug);
// Project scope (a step of the plugin installer): AttributionInitializationController as
// ICommonInitializable, with the analytics settings' developer key, over the device id
// provider and the attribution service CommonAnalyticsInstaller binds.
void BindAttributionInitializationController(engine::di::Scope& scope, const std::string& contentDir);

// The project scope's trackers: the purchase keys' helper (following every window
// switch) and its order-id parser, the "Push", "LoadingTime", "PreloaderLoadConfigs" and
// "PreloaderLoadBundle" trackers.
void CommonTrackersInstaller(engine::di::Scope& scope);

// Every scene: its own shop analytics helper (IShopAnalyticsHelper, ShopAnalyticsHelper),
// lent to the run's purchase helper while the scene lives.
void CommonSceneAnalyticsInstaller(engine::di::Scope& scope);

// The home scene's: the interface (windows, buttons, first level, camera views),
// settings, language, minimize, quest, reward, coin-spend and purchase trackers, and the
// network trackers.
void MetaAnalyticsInstaller(engine::di::Scope& scope, engine::GameObject& root);

// The key windows' openings and closings ("UIWindow"), in the home scene and the train's.
void BindMetaUIWindowTracker(engine::di::Scope& scope);

// The start screen's: its first Play and legal links, the first start's language, and
// the network trackers.
void PreloaderAnalyticsInstaller(engine::di::Scope& scope, engine::GameObject& root);

// Download windows, the account connected or disconnected, the save kept in a conflict
// and the connection-lost window; the scene must bind the sync window and the
// connection-lost window.
void NetworkTrackersInstaller(engine::di::Scope& scope);
// Its two halves: the account's connect and save-rewrite trackers, then the download and
// lost-connection ones.
void BindSocialTrackers(engine::di::Scope& scope);
void BindDownloadAndConnectionTrackers(engine::di::Scope& scope);

// ShowOfferStorage as IShowOfferStorage and a saved storage, at its place in the list.
void AddShowOfferStorage(app::StorageList& storages);

// Story level scene: LevelAnalyticsHelper (Story) as the level's statistics, loading end
// and frame listener, ResourcePriceAnalyticsHelper, SpendResourcesAnalyticsHelper,
// BoosterAnalyticsHelper, the take-pre-boost, start, finish, continue and spent-resource
// trackers, ResourceAnalyticsHelper. Needs the scene's goal, level, finish, tool and buy-moves models,
// the level context and IToolCurrencyConverter; takes the exchanger, lives, pre-level
// boosters, archives, extra-moves tokens and coin reward where the scene binds them.
// Then the level's settings, coin-spend, purchase and connection-lost trackers.
void CoreStoryAnalyticsInstaller(engine::di::Scope& scope, engine::GameObject& root);
// A level scene's statistics (LevelAnalyticsHelper), the price, spend and booster
// helpers, its levels counted as `coreType`'s; `withBooster` false leaves the booster's
// helper to BindBoosterAnalyticsHelper, where the scene's list puts it later.
void BindLevelAnalyticsHelpers(engine::di::Scope& scope, storage::ECoreType coreType, bool withBooster = true);
void BindBoosterAnalyticsHelper(engine::di::Scope& scope);
// The connection-lost window's tracker of a scene that has no other network trackers.
void BindWindowNoInternetTracker(engine::di::Scope& scope);
// The chest level scene: the level statistics and helpers, its levels counted as the
// chest event's, the connection-lost and settings trackers; the chest event adds its own
// reports and the token balance after them (no common coin-spend or purchase report there).
void CoreEventChestAnalyticsInstaller(engine::di::Scope& scope, engine::GameObject& root);

}  // namespace services
