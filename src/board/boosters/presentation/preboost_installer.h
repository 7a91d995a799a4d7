#pragma once
// The pre-level boosters of the level scene and the take-a-pre-boost offer.

#include <string>
#include <vector>

#include "app/feature_installer.h"
#include "board/boosters/preboost.h"

namespace board {

// PreboostDatabase (IPreboostDatabase, over `preBoostData`), PreboostController
// (IPreboostController, ILevelLoadingStart) and PreboostCurrencyConverter
// (IPreboostCurrencyConverter). Needs app::ISeedRandom, ICurrencyStorage,
// IInfiniteBoosterTimeProvider, IAddBoostsOnFieldController, IPreBoostsVirtualStorage,
// IInteractionContext; takes IBlockAirplaneActivationController when bound.
void CorePreboostInstaller(engine::di::Scope& scope, std::vector<PreboostGameData> preBoostData);

// The begin step PreboostSpawnLauncher (ICoreBeginLauncher), ordered by the sequence list.
void PreboostSpawnLauncherInstaller(engine::di::Scope& scope);

// The offer's window (view from `templateName` under `root`), its text builder, the
// offer controller (made with the scene), the play-level window's selector and the two
// rule kinds of the offer. Needs the project's ITakePreboostVirtualStorage and
// ITakePreBoostDataProvider, IUiController, ICurrencyStorage, ICurrencyIconProvider,
// ILocalization, IShopAnalyticsHelper, and the scene's IConditionsChecker with its
// comparer (CommonConditionInstaller).
void CoreTakePreBoostInstaller(engine::di::Scope& scope, engine::GameObject& root,
                               std::string templateName = "ui/windows/take_preboost_window");

// Project scope: the offer's run-long counters, bound with the other in-memory records
// (storage::GlobalVirtualStoragesInstaller).
void BindTakePreboostVirtualStorage(engine::di::Scope& scope);
// Project scope: the offer's configuration reader.
void GlobalTakePreBoostInstaller(engine::di::Scope& scope);

class PreboostFeatureInstaller : public app::FeatureInstaller {
 public:
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // GlobalTakePreBoostInstaller at its place of the save layer's list ("TakePreBoostDataProvider").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  void AddVirtualStorages(app::StorageList& virtualStorages, const app::FeatureContext& context) override;
  // "CorePreboostInstaller" (rows from content/board/preboost.json),
  // "PreboostSpawnLauncherInstaller" and "CoreTakePreBoostInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
