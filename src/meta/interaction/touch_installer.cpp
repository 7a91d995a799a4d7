/*
 * Binds the gesture detector and its blocker rules into a scope, and registers the scene installer
 * that loads the thresholds and calls that binding.
 */
#include "meta/interaction/touch_installer.h"

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/di/container.h"
#include "engine/ui/event_system.h"

namespace meta {

using engine::di::All;
using engine::di::Scope;

void BindTouchInput(Scope& scope, TouchControllerConfig config) {
  scope.Bind<TouchControllerInputRules>().As<ITouchControllerInputRules>().With<All<app::ITouchBlocker>>();
  // The factory defers these lookups until the controller is made, so the input and the
  // application need not be bound before this call.
  scope.Bind<TouchController>().As<ITouchController, app::IUpdatable, app::ICameraBlocker>().FromFactory(
      [config](Scope& s) {
        engine::EventSystem* events = s.TryResolve<engine::EventSystem>();
        std::function<bool(engine::Vec2)> isOverUi;
        // Without an event system the function stays empty, and the controller then treats no
        // press as over the interface. The captured pointer requires the event system to outlive
        // the controller.
        if (events) isOverUi = [events](engine::Vec2 at) { return events->IsPointerOverUi(at); };
        return std::make_unique<TouchController>(config, s.Resolve<ITouchControllerInputRules>(),
                                                 s.Resolve<engine::IInput>(),
                                                 s.Resolve<engine::Application>().Platform(), std::move(isOverUi));
      });
}

void TouchFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  const std::string file = context.contentDir + "/meta/camera/touch_input.json";
  // The path is captured by value because the callback runs after this function returns; the file
  // is read on each run.
  registry.Register("MetaObjectInteractionInstaller", [file](Scope& s, engine::GameObject&) {
    auto config = engine::LoadFile(file, ReadTouchControllerConfig);
    if (!config) {
      engine::Log::Error("MetaObjectInteractionInstaller: " + config.Error().Text());
      return;
    }
    BindTouchInput(s, *config);
  });
}

}  // namespace meta
