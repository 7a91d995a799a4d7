/*
 * Turns camera settings and templates into bindings in a scene's scope. RegisterSceneInstallers
 * stores one callback per installer name; when a callback runs, it loads its data file, if it has
 * one, and passes the result to the matching free function. Those functions mostly bind factories,
 * which run later and resolve their collaborators from the scope handed to them, so whatever a
 * factory captures has to stay valid until then. A failed load or template is logged and returns
 * before the first binding.
 */
#include "meta/camera/presentation/camera_installer.h"

#include <memory>
#include <utility>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "board/input/presentation/game_camera.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/camera/camera_input_rules.h"
#include "meta/camera/camera_zooming.h"
#include "meta/camera/default_camera.h"
#include "meta/camera/meta_camera.h"
#include "meta/camera/presentation/location_zones.h"
#include "meta/camera/presentation/meta_camera_view.h"
#include "meta/camera/zoom_hiding.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "ui/canvas/ui_camera.h"

namespace meta {

using engine::di::All;
using engine::di::Scope;

void MetaCameraInstaller(Scope& scope, engine::GameObject& root, MetaCameraData data) {
  // Stays null when the template is made but holds no WorldCamera, which the check after the catch
  // tells apart from a template that could not be made.
  engine::WorldCamera* camera = nullptr;
  try {
    camera = scope.Resolve<engine::TemplateLibrary>()
                 .Instantiate(kHomeCameraTemplate, root)
                 .GetComponentInChildren<engine::WorldCamera>();
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("MetaCameraInstaller: ") + e.what());
    return;
  }
  if (!camera) {
    engine::Log::Error(std::string("MetaCameraInstaller: template '") + kHomeCameraTemplate +
                       "' has no WorldCamera component");
    return;
  }
  // The factory owns the data after the move and passes it on without moving it out, so it
  // outlives this call and stays whole if the factory runs again.
  scope.Bind<MetaCameraDataProvider>().As<IMetaCameraDataProvider>().FromFactory(
      [data = std::move(data)](Scope&) { return std::make_unique<MetaCameraDataProvider>(data); });
  // On adds the view component only when the camera object has none, so MetaCameraViewController,
  // which calls it again for this camera, gets the instance bound here.
  scope.BindInstance(MetaCameraView::On(*camera));
  scope.Bind<engine::Input>().As<engine::IInput>();
  scope.Bind<MetaDefaultCameraController>().As<IMetaDefaultCameraController>().NonLazy();
  // The factory below runs after this function has returned, so it copies a pointer to the scene,
  // which must still exist by then.
  const engine::Scene* scene = &root.GetScene();
  scope.Bind<MetaCameraController>().As<IMetaCameraController, ui::IUICamera, app::IUpdatable>().FromFactory(
      [scene](Scope& s) {
        return std::make_unique<MetaCameraController>(
            s.Resolve<IMetaCameraView>(), s.Resolve<IMetaCameraDataProvider>(), s.Resolve<app::IFiberManager>(),
            s.Resolve<engine::IInput>(), s.Resolve<engine::Application>().Clock(), scene);
      });
  scope.Bind<MetaCameraInputRules>().As<IMetaCameraInputRules, app::IUpdatable>();
  // The raw camera pointer is dereferenced when the factory runs, so the camera object must still
  // exist at that point; from then on the controller holds its view through a weak reference.
  scope.Bind<MetaCameraViewController>().As<IMetaCameraView, app::IUpdatable, engine::IDisposable>().FromFactory(
      [camera](Scope& s) {
        engine::IPlatform* platform = nullptr;
        // A scope without an Application leaves the platform null; the view controller then skips
        // its screen size updates and the camera keeps the size it has.
        if (auto* app = s.TryResolve<engine::Application>()) platform = &app->Platform();
        return std::make_unique<MetaCameraViewController>(*camera, platform);
      });
  scope.Bind<MetaCameraUIBlocker>().As<app::ICameraBlocker, ui::IBeforeWindowSwitchListener>();
}

void HideItemsRelativeToZoomSceneInstaller(Scope& scope) {
  scope.Bind<HideItemsRelativeToZoomController>()
      .As<IHideItemsRelativeToZoomController>()
      .FromFactory([](Scope& s) {
        // The zoom views placed in the home world, which is made by the time the scene builds.
        std::vector<IHideItemRelativeToZoomView*> hideItemRelativeToZoomView;
        // Without a LocationRoot, or with one whose object is null, the list stays empty and the
        // controller is still made.
        if (const auto* location = s.TryResolve<LocationRoot>(); location && location->object)
          location->object->GetComponentsInChildren(hideItemRelativeToZoomView);
        return std::make_unique<HideItemsRelativeToZoomController>(
            std::move(hideItemRelativeToZoomView), s.Resolve<app::IFiberManager>(), s.Resolve<IMetaCameraView>(),
            s.Resolve<engine::Application>().Clock());
      })
      .NonLazy();
}

void CommonCameraZoomingInstaller(Scope& scope, CameraZoomingConfig config) {
  scope.Bind<CameraZoomingController>().As<app::IUpdatable, app::IUnloaded>().FromFactory(
      [config = std::move(config)](Scope& s) {
        return std::make_unique<CameraZoomingController>(config, s.Resolve<board::IZoomableGameCamera>(),
                                                         s.Resolve<engine::Application>().Platform());
      });
}

void CameraFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  registry.Register("MetaLocationZoneInstaller", [](Scope& s, engine::GameObject&) { MetaLocationZoneInstaller(s); });
  // The callback copies this path instead of reaching into `context`, a reference that need not
  // live until a scene is installed.
  const std::string cameraFile = context.contentDir + "/meta/camera/meta_camera.json";
  registry.Register("MetaCameraInstaller", [cameraFile](Scope& s, engine::GameObject& root) {
    // Read on each run of the installer, not at registration, so a file that does not load affects
    // the installing scene and leaves the other registrations alone.
    auto data = engine::LoadFile(cameraFile, ReadMetaCameraData);
    if (!data) {
      engine::Log::Error("MetaCameraInstaller: " + data.Error().Text());
      return;
    }
    MetaCameraInstaller(s, root, std::move(*data));
  });
  registry.Register("HideItemsRelativeToZoomSceneInstaller",
                    [](Scope& s, engine::GameObject&) { HideItemsRelativeToZoomSceneInstaller(s); });
  const std::string zoomingFile = context.contentDir + "/meta/camera/camera_zooming.json";
  registry.Register("CommonCameraZoomingInstaller", [zoomingFile](Scope& s, engine::GameObject&) {
    auto config = engine::LoadFile(zoomingFile, ReadCameraZoomingConfig);
    if (!config) {
      engine::Log::Error("CommonCameraZoomingInstaller: " + config.Error().Text());
      return;
    }
    CommonCameraZoomingInstaller(s, std::move(*config));
  });
}

}  // namespace meta
