/*
 * Binds the frame's services into the dependency container, once for the project scope and again
 * for each scene scope. The installers mostly record bindings; factories resolve what they need
 * from the scope they are given when an object is made, so a service may be bound after the one
 * that uses it. Values a factory needs from the context are copied out first. Project and scene
 * each get an initialisation mediator, and `Own` lists keep a scope from handling its parent's
 * objects again.
 */
#include "app/app_installer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/global_settings.h"
#include "app/initialization.h"
#include "app/input_blockers.h"
#include "app/internet_check.h"
#include "app/launcher.h"
#include "app/main_loop.h"
#include "app/resource_provider.h"
#include "app/scene_switching.h"
#include "app/shared_components.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/app/unused_assets.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/web/web_requests.h"

namespace app {

using engine::di::All;
using engine::di::Optional;
using engine::di::Own;
using engine::di::Scope;

namespace {

// The engine's release of textures nothing holds, behind the switcher's interface.
class EngineUnusedAssetsReleaser : public IUnusedAssetsReleaser {
 public:
  explicit EngineUnusedAssetsReleaser(engine::Application& application) : _releaser(application) {}
  void ReleaseUnusedAssets() override { _releaser.Release(); }

 private:
  engine::UnusedAssetsReleaser _releaser;
};

}  // namespace

void ProjectFrameInstaller(Scope& scope, const FeatureContext& context) {
  // One shared random source for the run; draws that must repeat seed it first.
  scope.Bind<engine::SharedRandom>().As<engine::IRandomSource>().FromFactory([](Scope&) {
    // The clock's tick count, narrowed to 32 bits, is the seed, so draws differ from run to run
    // unless they are seeded again.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::make_unique<engine::SharedRandom>(static_cast<std::int32_t>(ticks));
  });

  scope.Bind<AmbitEventProjectMediator>().NonLazy();
  // NonLazy creates the mediator without anyone asking for it. SharedFrameInstaller binds the same
  // type for each scene; the `Own` lists here hold the project's initialisables. The saved-change
  // runner is optional, so a scope without one still works.
  scope.Bind<InitializeMediator>()
      .As<IInitializeMediator>()
      .With<Own<ICommonInitializable>, Own<IOrderedInitializable>, Own<IDataInitializable>,
            Optional<ISavedChangeRunner>>()
      .NonLazy();
  scope.Bind<FiberProjectManager>().As<IFiberProjectManager>();
  // The factory keeps the pointer and not the `context` reference, which need not live until the
  // factory runs. It dereferences the pointer, so the application must be set and must outlive the
  // releaser.
  engine::Application* application = context.application;
  scope.Bind<EngineUnusedAssetsReleaser>().As<IUnusedAssetsReleaser>().FromFactory(
      [application](Scope&) { return std::make_unique<EngineUnusedAssetsReleaser>(*application); });
  // Bound under the two listener interfaces as well, so that a dispatcher collecting listeners
  // finds it.
  scope.Bind<CheckInternetConnection>()
      .As<ICheckInternetConnection, IApplicationPauseListener, IApplicationFocusListener>();
}

void ProjectResourceInstaller(Scope& scope, const FeatureContext& context) {
  // Copied so that the factory holds its own string, whatever becomes of `context`.
  const std::string content = context.contentDir;
  scope.Bind<AmbitResourceProvider>().As<IAmbitResourceProvider>().FromFactory([content](Scope& s) {
    return std::make_unique<AmbitResourceProvider>(content, s.Resolve<IFiberProjectManager>());
  });
}

namespace {

void GlobalDateTimeInstaller(Scope& scope, const FeatureContext& context) {
  const engine::Application* application = context.application;
  // Bound as ICommonInitializable too, which puts it among the objects the project's
  // initialisation mediator collects. The clock is passed as a function, so every reading asks the
  // application anew instead of keeping the time of creation.
  scope.Bind<DateTimeProvider>().As<IDateTimeProvider, ICommonInitializable>().FromFactory([application](Scope& s) {
    return std::make_unique<DateTimeProvider>(s.Resolve<IDateTimeProviderStorage>(),
                                              [application] { return application->WallClockNow(); });
  });
  // The save layer adds the storage's binder; the record is its own.
  context.storages.BindPlace(IDateTimeProviderStorage::StorageKey, scope);
  scope.Bind<TimeFormatter>().As<ITimeFormatter>();
  scope.Bind<TimeParser>().As<ITimeParser>();
  scope.Bind<TimeFacade>().As<ITimeFacade>();
}

void GlobalLauncherInstaller(Scope& scope) { scope.Bind<LauncherController>().As<ILauncherController>(); }

void ContextSwitcherSceneInstaller(Scope& scope, const FeatureContext& context) {
  // This and the following locals are copies for the factory below, which may run after `context`
  // is gone.
  auto scenes = context.scenes;
  const bool debugDelay = context.isSceneDebugDelay;
  // A scene root that is already given turns on the direct flag; a null root leaves it off. Flag
  // and root are passed on together and must agree.
  const bool direct = context.firstSceneRoot != nullptr;
  const auto first = context.firstScene;
  engine::GameObject* firstRoot = context.firstSceneRoot;
  scope.Bind<GlobalContextSwitcherController>()
      .As<IContextSwitcherController, ICommonInitializable, ICameraBlocker, ITouchBlocker>()
      .FromFactory([scenes, debugDelay, direct, first, firstRoot](Scope& s) {
        // Everything resolved here must be bound by the time the switcher is made. The routine
        // manager and the releaser of unused assets come from ProjectFrameInstaller, the date and
        // time provider from GlobalDateTimeInstaller.
        return std::make_unique<GlobalContextSwitcherController>(
            s.Resolve<ICurtainsController>(), s.Resolve<contracts::ICommonAudioController>(),
            s.Resolve<IFiberProjectManager>(), ContextSwitcherCtorModel(scenes, debugDelay, direct, first, firstRoot),
            s.Resolve<IDateTimeProvider>(), s.Resolve<engine::Scene>(), s.Resolve<ISceneContextRunner>(),
            &s.Resolve<IUnusedAssetsReleaser>());
      });
}

}  // namespace

void SharedFrameInstaller(Scope& scope) {
  scope.Bind<FiberManager>().As<IFiberManager>();
  // The scene's own initialisables only: the project's ran once, when the game started.
  scope.Bind<InitializeMediator>()
      .As<IInitializeMediator>()
      .With<Own<ICommonInitializable>, Own<IOrderedInitializable>, Own<IDataInitializable>,
            Optional<ISavedChangeRunner>>()
      .NonLazy();
  // Its updatable, fixed-step and pause interfaces are among the lists the scene dispatcher below
  // takes, so it is driven by that dispatcher like any other listener of the scene.
  scope.Bind<AmbitEventRegisterMediator>()
      .As<IAmbitEventMediator, IUpdatable, IFixedUpdatable, IApplicationPauseListener>();
  // The scene's own listeners only: the project's are called by the project dispatcher.
  scope.Bind<AmbitEventSceneMediator>()
      .With<engine::Scene, Own<IOrderUpdatable>, Own<IUpdatable>, Own<ILateUpdatable>, Own<IFixedUpdatable>,
            Own<IApplicationPauseListener>, Own<IApplicationFocusListener>, Own<IApplicationQuitListener>>()
      .NonLazy();
  // Reaches the dispatcher through its IOrderUpdatable list.
  scope.Bind<AmbitEventFixedUpdate>().As<IAmbitEventFixedUpdate, IOrderUpdatable>();
}

void SharedUnloadInstaller(Scope& scope) { scope.Bind<UnloadController>().NonLazy(); }

void BindGlobalSettingsData(Scope& scope, const FeatureContext& context) {
  // The scope owns an object built from the pointed-to settings, so `context.settings` must not be
  // null here.
  scope.BindInstance(std::make_unique<GlobalSettingsData>(*context.settings));
}

void FrameFeatureInstaller::InstallProject(Scope& scope, const FeatureContext& context) {
  GlobalDateTimeInstaller(scope, context);
  GlobalLauncherInstaller(scope);
  ContextSwitcherSceneInstaller(scope, context);
}

void FrameFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterSharedComponents(templates);
}

}  // namespace app
