/*
 * Fills a scene's scope with the parts shared between scenes and with the title screen, and puts
 * both installers in the registry under the names that templates list. The title installer reads
 * the scene type from the tag on the scene's root and binds a factory, so the controller's
 * services are resolved when the factory runs, not at install time. The shared installer only
 * forwards the scope to the features' own installers.
 */
#include "composition/scene_installers.h"

#include <memory>
#include <stdexcept>

#include "app/app_installer.h"
#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/scene_switching.h"
#include "composition/scene_context_runner.h"
#include "composition/title_screen.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_installers.h"
#include "economy/rewards/rewards.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "events/money_box/money_box_installer.h"
#include "services/analytics/analytics_installer.h"
#include "services/services_installer.h"
#include "startup/content/library/content_library_installer.h"
#include "startup/preloader/preloader.h"
#include "startup/preloader_launch_controller.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/windows_installer.h"

namespace composition {

using engine::di::Scope;

void TitleSceneInstaller(Scope& scope, engine::GameObject& root) {
  const auto* tag = root.GetComponent<SceneTypeTag>();
  // A root without a tag gives None, which the controller handles like any scene other than the
  // preloader: backdrop and debug keys, no move onward.
  const auto type = tag ? tag->Type() : app::ESceneType::None;
  engine::GameObject* rootPtr = &root;
  // The lambda copies the pointer and the type, so nothing in it refers to this call's locals; the
  // root object itself must still exist when the factory runs. The four services fetched with
  // TryResolve may be unbound, and the controller tests each for null before using it.
  scope.Bind<TitleScreenController>().As<app::ICommonInitializable>().FromFactory([rootPtr, type](Scope& s) {
    return std::make_unique<TitleScreenController>(
        s.Resolve<engine::TemplateLibrary>(), *rootPtr, type, s.Resolve<app::IContextSwitcherController>(),
        s.Resolve<app::IFiberManager>(), s.Resolve<engine::Application>(), s.Resolve<contracts::ILocalization>(),
        s.Resolve<app::GlobalSettingsData>(), s.TryResolve<startup::PreloaderLaunchController>(),
        s.TryResolve<economy::IRewardsController>(), s.TryResolve<ui::IUiController>(),
        s.TryResolve<startup::IPreloader>());
  });
}

void SharedInstaller(Scope& scope, engine::GameObject&) {
  app::SharedFrameInstaller(scope);
  events::BindProgressController(scope);
  services::SharedLocalizationInstaller(scope);
  startup::SharedFetchablesAtlasedInstaller(scope);
  economy::SharedCurrencyInstaller(scope);
  app::SharedUnloadInstaller(scope);
  ui::WindowEventsInstaller(scope);
  startup::SharedAssetReferenceLoadInstaller(scope);
  // Every scene's shop analytics helper, with the scene's own services.
  services::CommonSceneAnalyticsInstaller(scope);
}

void RegisterSceneInstallers(app::InstallerRegistry& registry, const FeatureList& features,
                             const app::FeatureContext& context) {
  // The registry is filled here with names only; an installer does its work later, when a scene
  // context is run with this registry.
  for (const auto& feature : features) feature->RegisterSceneInstallers(registry, context);
  registry.Register("SharedInstaller", SharedInstaller);
  registry.Register("TitleSceneInstaller", TitleSceneInstaller);
}

}  // namespace composition
