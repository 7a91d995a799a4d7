#pragma once
// The level goals' entry (its least form: the moves).

#include "app/feature_installer.h"

namespace board {

// LevelGoalModel as ILevelGoalModel and a level initialisation step (it reads the moves
// of every level loaded). Needs nothing from other areas.
void CoreLevelGoalModelInstaller(engine::di::Scope& scope);

class LevelGoalFeatureInstaller : public app::FeatureInstaller {
 public:
  // The level scenes' "CoreLevelGoalModelInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace board
