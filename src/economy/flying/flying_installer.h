#pragma once
// The flying items' entry.

#include <string>

#include "app/feature_installer.h"

namespace engine::di {
class Scope;
}

namespace economy {

// A scene scope: the two data assets read from "<contentDir>/ui/flying/movement_types.json"
// and ".../movement_curves.json" as instances (a file that does not read is logged and
// leaves an empty list, with built-in default curves), MovementEffectCurveProvider,
// MovementEffectFactory and MovementEffectTypeProvider to their interfaces as single
// instances. Needs IUICamera and app::IAmbitEventMediator of the scene and
// engine::Application (for the screen size) from the project.
void CommonMovementEffectInstaller(engine::di::Scope& scope, const std::string& contentDir);

class FlyingFeatureInstaller : public app::FeatureInstaller {
 public:
  // "CommonMovementEffectInstaller".
  void RegisterSceneInstallers(app::InstallerRegistry& registry, const app::FeatureContext& context) override;
};

}  // namespace economy
