/*
 * Binds what movement effects need into a scope: two databases read from JSON under the content
 * directory, then the curve provider, the effect factory and the type provider. The feature
 * installer registers this under a name, so the files are read when the scene installer runs, not
 * at registration.
 */
#include "economy/flying/flying_installer.h"

#include <memory>

#include "economy/flying/movement_effects.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"

namespace economy {

void CommonMovementEffectInstaller(engine::di::Scope& scope, const std::string& contentDir) {
  constexpr const char* kName = "CommonMovementEffectInstaller";
  scope.BindInstance(std::make_unique<MovementEffectCurveDatabaseAsset>(engine::LoadOrDefault(
      kName, contentDir + "/ui/flying/movement_curves.json", ReadMovementEffectCurveDatabaseAsset)));
  scope.BindInstance(std::make_unique<MovementEffectDatabaseAsset>(
      engine::LoadOrDefault(kName, contentDir + "/ui/flying/movement_types.json", ReadMovementEffectDatabaseAsset)));
  scope.Bind<MovementEffectCurveProvider>().As<IMovementEffectCurveProvider>();
  // Built by hand because the platform is a value asked of Application. The type provider is bound
  // after this, so the lambda must not run until the installer has finished.
  scope.Bind<MovementEffectFactory>().As<IMovementEffectFactory>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<MovementEffectFactory>(
        s.Resolve<IMovementEffectTypeProvider>(), s.Resolve<ui::IUICamera>(), s.Resolve<app::IAmbitEventMediator>(),
        s.Resolve<IMovementEffectCurveProvider>(), s.Resolve<engine::Application>().Platform());
  });
  scope.Bind<MovementEffectTypeProvider>().As<IMovementEffectTypeProvider>();
}

void FlyingFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  // Copied, and captured by value below, so the stored lambda does not depend on the context
  // staying alive.
  const std::string contentDir = context.contentDir;
  registry.Register("CommonMovementEffectInstaller", [contentDir](engine::di::Scope& s, engine::GameObject&) {
    CommonMovementEffectInstaller(s, contentDir);
  });
}

}  // namespace economy
