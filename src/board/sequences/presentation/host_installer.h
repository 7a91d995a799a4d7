#pragma once
// The host character, the targets shown at a level's start and the soft tutorials:
// their entry.

#include "app/feature_installer.h"

namespace board {

class HostFeatureInstaller : public app::FeatureInstaller {
 public:
  // "RedorevBubbleView", "SinewCharacterAnimation", "ShowTargetsWindowView",
  // "ShowTargetsWindowLevelVariantView", "SoftTutorialWindowView" (and the goal views
  // the targets reuse, when no one has registered them yet).
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The soft tutorials shown ("SoftHardTutorialStateStorage").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // Level scenes: "CoreRedorevBubbleInstaller", "ShowTargetsLauncherInstaller",
  // "CoreSoftTutorialInstaller" (content/board/soft_tutorials.json) and
  // "CoreSoftTutorialLauncherInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
