/*
 * Wires a scene's taps into its scope: reading touches, finding the touched object, running what
 * it does, and tinting and blocking quest-locked zones. Three named installers are registered;
 * when one runs it loads its JSON content, and either logs the error and binds nothing or passes
 * the content to a function here that does the binding. Most objects come from factories that
 * resolve their dependencies when the object is made, so those may be bound later. Checks made
 * during installation, with HasBinding or TryResolve on the scope itself, see only what is bound
 * by then, so order matters there.
 */
#include "meta/interaction/presentation/touch_installer.h"

#include <memory>
#include <string>

#include "app/collision_layers.h"
#include "app/input_blockers.h"
#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/app/input.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/event_system.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_design_window.h"
#include "meta/buildings/presentation/location_objects.h"
#include "meta/camera/meta_camera.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/interaction/presentation/interaction_text.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/quests/quest_services.h"
#include "meta/speech/bubble_dialogs.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/ui_controller.h"

namespace meta {

using engine::di::All;
using engine::di::Scope;

namespace {

// Reads the touch settings the scope holds; the rules come from the scene's own installers.
void BindTouchController(Scope& scope) {
  // A scene without camera controls, which bring the input elsewhere.
  if (!scope.HasBinding<engine::IInput>()) scope.Bind<engine::Input>().As<engine::IInput>();
  scope.Bind<TouchController>().As<ITouchController, app::IUpdatable, app::ICameraBlocker>().FromFactory([](Scope& s) {
    // The event system is optional: without one, isOverUi stays an empty function and the
    // controller is made with that.
    engine::EventSystem* events = s.TryResolve<engine::EventSystem>();
    std::function<bool(engine::Vec2)> isOverUi;
    if (events) isOverUi = InterfaceHitTest(*events);
    return std::make_unique<TouchController>(s.Resolve<TouchControllerConfig>(),
                                             s.Resolve<ITouchControllerInputRules>(), s.Resolve<engine::IInput>(),
                                             s.Resolve<engine::Application>().Platform(), std::move(isOverUi));
  });
}

void BindObjectTouch(Scope& scope, engine::Scene* scene) {
  // The scene is captured as a plain pointer and used when the factory runs, after this function
  // has returned, so it has to outlive the scope's use of it.
  scope.Bind<ObjectTouchController>().As<IObjectTouchController, engine::IDisposable>().FromFactory([scene](Scope& s) {
    return std::make_unique<ObjectTouchController>(s.Resolve<IInteractableObjectViewStorage>(),
                                                   s.Resolve<ITouchController>(), s.Resolve<IMetaCameraView>(), *scene);
  });
  scope.Bind<ObjectTouchHandler>()
      .As<engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The executors are gathered when the handler is made, not here. The callers bind theirs
        // after this function returns, so making the handler during installation would leave them
        // out.
        return std::make_unique<ObjectTouchHandler>(
            s.ResolveAll<IObjectInteractionExecutor>(), s.Resolve<ObjectTouchHandlerConfig>(),
            s.Resolve<IObjectTouchController>(), s.Resolve<contracts::ICommonAudioController>());
      })
      .NonLazy();
}

// The storage starts with the tappable views the scene's location objects installer lists.
void BindInteractableObjectViewStorage(Scope& scope) {
  scope.Bind<InteractableObjectViewStorage>().As<IInteractableObjectViewStorage, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        // The list is optional: in a scene whose installers provide none, the storage starts
        // empty. Only pointers are copied; the views stay owned elsewhere.
        std::vector<IInteractableObjectView*> views;
        if (const auto* list = s.TryResolve<SceneObjectList<InteractableObjectView>>())
          views.assign(list->objects.begin(), list->objects.end());
        return std::make_unique<InteractableObjectViewStorage>(views);
      });
}

}  // namespace

// The returned function keeps a reference to the event system, so it must not be called after that
// is gone.
std::function<bool(engine::Vec2)> InterfaceHitTest(engine::EventSystem& events) {
  return [&events](engine::Vec2 at) { return events.IsPressOverUi(at); };
}

// Gives a scene touch reading alone, without object lookup or executors. The settings are bound as
// an instance because the controller's factory resolves them from the scope.
void BindTouchInput(Scope& scope, TouchControllerConfig config) {
  scope.BindInstance(std::make_unique<TouchControllerConfig>(std::move(config)));
  BindTouchController(scope);
}

void BindObjectInteraction(Scope& scope, TouchControllerConfig touchConfig, ObjectTouchHandlerConfig config,
                           engine::TemplateLibrary& templates, engine::GameObject& root) {
  engine::Scene* scene = &root.GetScene();
  scope.BindInstance(std::make_unique<TouchControllerConfig>(std::move(touchConfig)));
  scope.BindInstance(std::make_unique<ObjectTouchHandlerConfig>(std::move(config)));
  // The label is built during installation, as whether it exists decides what is bound below. If
  // its template fails, the error is logged and objects can still be tapped, but the label's
  // controller, the locked-area executor and the design hint are not bound.
  std::unique_ptr<IObjectInteractionTextView> textView;
  try {
    textView = std::make_unique<ObjectInteractionTextView>(templates.Instantiate(kInteractionTextTemplate, root));
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("MetaObjectInteractionInstaller: ") + e.what());
  }
  if (textView) scope.BindInstance(std::move(textView)).As<IObjectInteractionTextView>();
  BindTouchController(scope);
  BindObjectTouch(scope, scene);
  // Asks the scope because textView was moved into it above and is null by now, whether or not the
  // template loaded.
  if (scope.TryResolve<IObjectInteractionTextView>()) {
    scope.Bind<ObjectInteractionTextController>()
        .As<IObjectInteractionTextController, app::IUpdatable, app::ICommonInitializable, app::IUnloaded,
            ui::IBeforeWindowSwitchListener>()
        .FromFactory([scene](Scope& s) {
          // The canvas provider and the bubble storage may be absent, and the controller then gets
          // null for them; the view and the camera are required.
          return std::make_unique<ObjectInteractionTextController>(
              s.Resolve<IObjectInteractionTextView>(), s.TryResolve<ui::ICanvasUIProvider>(),
              s.Resolve<IMetaCameraView>(), s.TryResolve<IBubbleDialogStorage>(), scene);
        });
    scope.Bind<LockedAreaInteractionExecutor>().As<IObjectInteractionExecutor>();
    // Where the scene has buildings to redesign.
    if (scope.TryResolve<IBuildingsStateStorage>())
      scope.Bind<BuildingDesignTapHint>().As<engine::IDisposable>().NonLazy();
  }
  BindInteractableObjectViewStorage(scope);
  // Bound after the touch controller that needs it, which works because that controller's factory
  // resolves the rules only when it runs.
  scope.Bind<TouchControllerInputRules>().As<ITouchControllerInputRules>();
  if (scope.HasBinding<IBuildingWindow>())
    scope.Bind<TouchUiBlocker>().As<app::ITouchBlocker, ui::IBeforeWindowSwitchListener>();
  // The factory returns the chain its builder creates, and it needs the window controller only at
  // that point, not during installation.
  scope.Bind<CustomWindowInteractionHandler>().As<IOpenWindowInteractionHandler>().FromFactory(
      [](Scope& s) { return OpenWindowInteractionHandlerChainBuilder(s.Resolve<ui::IUiController>()).Create(); });
  scope.Bind<OpenWindowInteractionExecutor>().As<IObjectInteractionExecutor>();
}

// The smaller set: no label, no window opening and no input rules. ITouchControllerInputRules has
// to be bound by another installer of the scene, or the touch controller cannot be made.
void CommonObjectInteractionInstaller(Scope& scope, engine::GameObject& root, TouchControllerConfig touchConfig,
                                      ObjectTouchHandlerConfig handlerConfig) {
  scope.BindInstance(std::make_unique<TouchControllerConfig>(std::move(touchConfig)));
  scope.BindInstance(std::make_unique<ObjectTouchHandlerConfig>(std::move(handlerConfig)));
  BindTouchController(scope);
  BindObjectTouch(scope, &root.GetScene());
  BindInteractableObjectViewStorage(scope);
  scope.Bind<SceneObjectInteractionExecutor>().As<IObjectInteractionExecutor>();
}

void MaskedZoneSceneInstaller(Scope& scope, MaskedZonesContent content, engine::TemplateLibrary& templates,
                              engine::GameObject& root) {
  // Owns the views, while viewList holds plain pointers for the factories. Growing the vector or
  // moving it into the scope moves only the owning pointers, so the views keep their addresses.
  auto views = std::make_unique<std::vector<std::unique_ptr<MaskedZoneView>>>();
  std::vector<IMaskedZoneView*> viewList;
  // Stays null if the template fails. Each zone is then logged and left out by the loop, and the
  // classes below are still bound, with no views.
  engine::GameObject* shapes = nullptr;
  try {
    shapes = &templates.Instantiate(kMaskedZonesTemplate, root);
  } catch (const engine::TemplateError& e) {
    engine::Log::Error(std::string("MaskedZoneSceneInstaller: ") + e.what());
  }
  std::map<std::string, std::shared_ptr<MaskedMaterial>> materials;
  // One material per name for the whole scene: two zones that list the same name share one object,
  // and the last colour written shows in both. The map is local; afterwards the views keep the
  // materials alive.
  auto material = [&materials](const std::string& name) {
    auto& m = materials[name];
    if (!m) m = std::make_shared<MaskedMaterial>(name);
    return m;
  };
  for (MaskedZoneViewSettings& settings : content.views) {
    engine::GameObject* shape = shapes ? shapes->Find(settings._id) : nullptr;
    // A zone left out here has no view, so it neither tints nor blocks anything, and a SwitchState
    // for its id runs the callback at once. Its quest record stays in the database.
    if (!shape) {
      engine::Log::Error("MaskedZoneSceneInstaller: zone '" + settings._id + "' has no shape in '" +
                         kMaskedZonesTemplate + "'; left out");
      continue;
    }
    std::vector<std::shared_ptr<MaskedMaterial>> mask, shadow;
    for (const auto& name : settings._materialsForMask) mask.push_back(material(name));
    for (const auto& name : settings._materialsForShadow) shadow.push_back(material(name));
    std::vector<engine::SpriteRenderer*> quads;
    shape->GetComponentsInChildren(quads);
    // The ground quads join the first mask material only, taking its colour outright; sprites
    // reach the other materials by name through the provider. This must come before mask is moved
    // into the view.
    if (!mask.empty())
      for (engine::SpriteRenderer* quad : quads) mask.front()->AddRenderer(*quad);
    std::vector<engine::Collider*> colliders;
    shape->GetComponentsInChildren(colliders);
    // 2D colliders are left out, in keeping with HandleTouch, which discards 2D hits.
    std::erase_if(colliders, [](engine::Collider* c) { return c->Is2D(); });
    // The settings are moved into the view, so the lookup and the error text above must read the
    // id before this point.
    views->push_back(std::make_unique<MaskedZoneView>(std::move(settings), std::move(mask), std::move(shadow),
                                                      std::move(colliders)));
    viewList.push_back(views->back().get());
  }
  scope.BindInstance(std::move(views));
  // Held by the scope because the controller keeps a reference to the database rather than a copy.
  scope.BindInstance(std::make_unique<MaskedZoneIdDatabase>(std::move(content.zones)));
  scope.Bind<MaskedZoneController>()
      .As<IMaskedZoneController, app::IUpdatable, engine::IDisposable>()
      .FromFactory([viewList](Scope& s) {
        // Locked until the quests say otherwise, so nothing shows through before the first build.
        for (IMaskedZoneView* view : viewList) {
          // Sets look and layer only, not the controller's flags, so IsInLockedZone answers by
          // quest progress until the zones are set.
          view->SetNormalizedMaskedColor(1.0f);
          view->SetColliderLayer(app::CollisionLayers().ByName(app::kMaskedZoneCollisionLayer).value_or(0));
        }
        // Made after the loop on purpose: without a quest builder the constructor applies quest
        // progress at once, and locking the views afterwards would cover the zones it has just
        // opened.
        return std::make_unique<MaskedZoneController>(viewList, s.TryResolve<IQuestComplitedProvider>(),
                                                      s.TryResolve<IQuestBuilder>(), s.Resolve<MaskedZoneIdDatabase>());
      })
      .NonLazy();
  engine::Scene* scene = &root.GetScene();
  // Works by listening to touches, so it is made without waiting for anything to ask for it. The
  // tooltip is optional: where no label controller is bound, text is null and hits are still
  // reported.
  scope.Bind<MaskedZoneInputController>()
      .As<IMaskedZoneInputController, engine::IDisposable>()
      .FromFactory([scene](Scope& s) {
        return std::make_unique<MaskedZoneInputController>(s.Resolve<IMetaCameraView>(), s.Resolve<ITouchController>(),
                                                           s.TryResolve<IObjectInteractionTextController>(),
                                                           s.Resolve<contracts::ILocalization>(), *scene);
      })
      .NonLazy();
  // Captures its own copy of the list, since the factory may run after this function has ended.
  // The views it points to belong to the scope.
  scope.Bind<MaskedMaterialProvider>().As<IMaskedMaterialProvider>().FromFactory(
      [viewList](Scope&) { return std::make_unique<MaskedMaterialProvider>(viewList); });
}

void TouchFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterTapEffectComponents(templates);
  RegisterMaskedZoneComponents(templates);
}

void TouchFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  // The paths are put together now and captured by value, so the installers do not depend on
  // context later. The files are read whenever an installer runs, not at registration.
  const std::string file = context.contentDir + "/meta/camera/touch_input.json";
  const std::string handlerFile = context.contentDir + "/meta/interaction/object_touch_handler.json";
  registry.Register("MetaObjectInteractionInstaller", [file, handlerFile](Scope& s, engine::GameObject& root) {
    auto config = engine::LoadFile(file, ReadTouchControllerConfig);
    if (!config) {
      engine::Log::Error("MetaObjectInteractionInstaller: " + config.Error().Text());
      return;
    }
    // Both files must load before anything is bound, so a bad handler file also leaves the scope
    // without a touch controller.
    auto handler = engine::LoadFile(handlerFile, ReadObjectTouchHandlerConfig);
    if (!handler) {
      engine::Log::Error("MetaObjectInteractionInstaller: " + handler.Error().Text() + "; no object can be tapped");
      return;
    }
    BindObjectInteraction(s, std::move(*config), std::move(*handler), s.Resolve<engine::TemplateLibrary>(), root);
  });
  registry.Register("CommonObjectInteractionInstaller", [file, handlerFile](Scope& s, engine::GameObject& root) {
    auto touch = engine::LoadFile(file, ReadTouchControllerConfig);
    auto handler = engine::LoadFile(handlerFile, ReadObjectTouchHandlerConfig);
    // Both files are read before the check; if both fail, only the touch settings' error is
    // logged.
    if (!touch || !handler) {
      engine::Log::Error("CommonObjectInteractionInstaller: " + (!touch ? touch.Error() : handler.Error()).Text() +
                         "; no object can be tapped");
      return;
    }
    CommonObjectInteractionInstaller(s, root, *touch, std::move(*handler));
  });
  const std::string zonesFile = context.contentDir + "/meta/zones/masked_zones.json";
  registry.Register("MaskedZoneSceneInstaller", [zonesFile](Scope& s, engine::GameObject& root) {
    auto content = engine::LoadFile(zonesFile, ReadMaskedZonesContent);
    // On failure the function returns before the shapes are instantiated, so the scene gets
    // neither tints nor blocking colliders, and no zone controller is bound.
    if (!content) {
      engine::Log::Error("MaskedZoneSceneInstaller: " + content.Error().Text() + "; no zone is locked");
      return;
    }
    MaskedZoneSceneInstaller(s, std::move(*content), s.Resolve<engine::TemplateLibrary>(), root);
  });
}

}  // namespace meta
