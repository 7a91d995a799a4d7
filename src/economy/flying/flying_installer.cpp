#include "economy/flying/flying_installer.h"

#include <memory>

#include "economy/flying/movement_effects.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/files/files.h"

namespace economy {

namespace {

template <typename Asset, typename Reader>
std::unique_ptr<Asset> ReadAsset(const std::string& path, Reader read) {
  auto asset = std::make_unique<Asset>();
  std::string error;
  const auto text = engine::Files::ReadText(path);
  if (!text)
    engine::Log::Error("CommonMovementEffectInstaller: cannot read " + path);
  else if (!read(*text, *asset, error))
    engine::Log::Error("CommonMovementEffectInstaller: " + path + ": " + error);
  return asset;
}

}  // namespace

void CommonMovementEffectInstaller(engine::di::Scope& scope, const std::string& contentDir) {
  scope.BindInstance(ReadAsset<MovementEffectCurveDatabaseAsset>(contentDir + "/ui/flying/movement_curves.json",
                                                                 ReadMovementEffectCurveDatabaseAsset));
  scope.BindInstance(ReadAsset<MovementEffectDatabaseAsset>(contentDir + "/ui/flying/movement_types.json",
                                                            ReadMovementEffectDatabaseAsset));
  scope.Bind<MovementEffectCurveProvider>().As<IMovementEffectCurveProvider>().With<MovementEffectCurveDatabaseAsset>();
  scope.Bind<MovementEffectFactory>().As<IMovementEffectFactory>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<MovementEffectFactory>(
        s.Resolve<IMovementEffectTypeProvider>(), s.Resolve<ui::IUICamera>(), s.Resolve<app::IAmbitEventMediator>(),
        s.Resolve<IMovementEffectCurveProvider>(), s.Resolve<engine::Application>().Platform());
  });
  scope.Bind<MovementEffectTypeProvider>().As<IMovementEffectTypeProvider>().With<MovementEffectDatabaseAsset>();
}

void FlyingFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  const std::string contentDir = context.contentDir;
  registry.Register("CommonMovementEffectInstaller", [contentDir](engine::di::Scope& s, engine::GameObject&) {
    CommonMovementEffectInstaller(s, contentDir);
  });
}

}  // namespace economy
