#pragma once
// The entry of the home scene's tutorials: their saved state, and in the home scene
// the overlay, the journal, window and soft tutorials with their configuration, text
// placements and analytics.

#include <string>

#include "app/feature_installer.h"

namespace meta {

// Project scope, at its place in the storage list: MetaHardTutorialStateStorage
// ("MetaHardTutorialStateStorageData") as IHardTutorialStateStorage and IDataStorage,
// and its field of the saved-state view.
void BindMetaHardTutorialStateStorage(engine::di::Scope& scope);

// Home scene, in this order (the window system calls the switch listeners among them
// in this order, and the tutorials rely on it): the text placements
// (content/meta/tutorials/hard_tutorial_settings.json) as board::IHardTutorialSettings,
// the outline and blocker views, QuestTutorialLauncher, HardTutorialUiController, the
// play-level window tutorials and their chooser, HardTutorialConfigProvider,
// HardTutorialAnalyticsController, SoftTutorialsLauncher with the two soft tutorials
// and their steps, the two journal behaviours, the arrow factory. The tutorial text box
// (board::IHardTutorialText), the journal's services, the play-level window's booster
// controller and view and the reward targets are taken where the scene binds them.
void MetaHardTutorialInstaller(engine::di::Scope& scope, engine::GameObject& root, const std::string& contentDir);

class TutorialsFeatureInstaller : public app::FeatureInstaller {
 public:
  // "HardTutorialUiOutlineView", "HardTutorialInvisibleBlockerView", "HardTutorialArrowView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The tutorials' state at its place ("MetaHardTutorialStateStorageData").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // "MetaHardTutorialInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace meta
