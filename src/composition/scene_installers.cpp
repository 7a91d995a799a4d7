#include "composition/scene_installers.h"

#include <memory>

#include "app/fibers.h"
#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "composition/scene_context_runner.h"
#include "composition/title_screen.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "services/localization.h"

namespace composition {

using engine::di::All;
using engine::di::Own;
using engine::di::Scope;

void SharedInstaller(Scope& scope, engine::GameObject&) {
  scope.Bind<app::FiberManager>().As<app::IFiberManager>().With<engine::Scene>();
  scope.Bind<app::InitializeMediator>()
      .As<app::IInitializeMediator>()
      .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>()
      .NonLazy();
  scope.Bind<app::AmbitEventRegisterMediator>()
      .As<app::IAmbitEventMediator, app::IUpdatable, app::IFixedUpdatable, app::IApplicationPauseListener>();
  // The scene's own listeners only: the project's are called by the project dispatcher.
  scope.Bind<app::AmbitEventSceneMediator>()
      .With<engine::Scene, Own<app::IOrderUpdatable>, Own<app::IUpdatable>, Own<app::ILateUpdatable>,
            Own<app::IFixedUpdatable>, Own<app::IApplicationPauseListener>, Own<app::IApplicationFocusListener>,
            Own<app::IApplicationQuitListener>>()
      .NonLazy();
  scope.Bind<app::AmbitEventFixedUpdate>().As<app::IAmbitEventFixedUpdate, app::IOrderUpdatable>();
  scope.Bind<app::UnloadController>().With<All<app::IUnloaded>, app::IContextSwitcherController>().NonLazy();
}

void TitleSceneInstaller(Scope& scope, engine::GameObject& root) {
  const auto* tag = root.GetComponent<SceneTypeTag>();
  const auto type = tag ? tag->Type() : app::ESceneType::None;
  engine::GameObject* rootPtr = &root;
  scope.Bind<TitleScreenController>().As<app::ICommonInitializable>().FromFactory([rootPtr, type](Scope& s) {
    return std::make_unique<TitleScreenController>(
        s.Resolve<engine::TemplateLibrary>(), *rootPtr, type, s.Resolve<app::IContextSwitcherController>(),
        s.Resolve<app::IFiberManager>(), s.Resolve<engine::Application>(), s.Resolve<services::ILocalization>(),
        s.Resolve<app::GlobalSettingsData>());
  });
}

void RegisterSceneInstallers(app::InstallerRegistry& registry) {
  registry.Register("SharedInstaller", SharedInstaller);
  registry.Register("TitleSceneInstaller", TitleSceneInstaller);
}

}  // namespace composition
