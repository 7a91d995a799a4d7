#pragma once
// The daily rewards' entry.

#include <string>

#include "app/feature_installer.h"

namespace engine {
class GameObject;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace economy {

// Project scope, among the saved storages: DailyRewardStateStorage
// ("DailyRewardStorageData") as IDailyRewardStateStorage and IDataStorage. Made
// without arguments.
void BindDailyRewardStateStorage(engine::di::Scope& scope);

// Project scope: DailyRewardDataProvider (IDailyRewardDataProvider,
// IAfterConfigDatabaseInitializable; needs IConfigDatabase) and
// DailyRewardNotificationCollector (INotificationCollector, INotificationInitialazable,
// itself; needs IDailyRewardStateStorage, ILocalization, INotificationDataProvider).
void GlobalDailyRewardInstaller(engine::di::Scope& scope);

// Registers the daily window's template components once per library.
void RegisterDailyRewardComponents(engine::TemplateLibrary& library);

// Home scene, after the window system: the window's view (made from
// `dailyRewardProgressWindowView` under `root` on first use), DailyRewardWindow
// (IDailyRewardWindow, IWindow, IAttachableUiElement; needs ICurrencyObtainHandler),
// DailyRewardWindowViewBuilder (needs ICurrencyIconProvider,
// ICurrencyBehaviourModelProvider) and DailyRewardController, created at once
// (IDailyRewardController, IEventLauncher, ILauncher, IAfterWindowSwitchListener; needs
// IRewardGenerator, IUiController, IDateTimeProvider, IFiberManager,
// IConditionsChecker).
void DailyRewardsInstaller(engine::di::Scope& scope, engine::GameObject& root,
                           std::string dailyRewardProgressWindowView = "ui/windows/daily_reward_window");

class DailyFeatureInstaller : public app::FeatureInstaller {
 public:
  // RegisterDailyRewardComponents.
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The daily reward state at its place ("DailyRewardStorageData"), and
  // GlobalDailyRewardInstaller at its own ("DailyRewardDataProvider").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "DailyRewardsInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
