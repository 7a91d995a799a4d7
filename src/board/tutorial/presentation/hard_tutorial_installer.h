#pragma once
// The scripted tutorial of the story levels: its entry.

#include "app/feature_installer.h"

namespace board {

class HardTutorialFeatureInstaller : public app::FeatureInstaller {
 public:
  // "HardTutorialUIOutlineView", "HardTutorialHandView", "HardTutorialTextView".
  void RegisterComponents(engine::TemplateLibrary& templates) override;
  // The completed tutorials ("CoreHardTutorialStateStorage").
  void AddStorages(app::StorageList& storages, const app::FeatureContext& context) override;
  // Level scenes: "CoreHardTutorialInstaller" (the controller, the executors, the
  // scripts, the views; content/board/hard_tutorial.json for the text placements) and
  // "CoreHardTutorialLauncherInstaller" (the begin step).
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
