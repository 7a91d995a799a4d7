/*
 * Wires the room event into a level scene's container. CoreEventRoomInstaller registers the view
 * components, binds the scene's views, and then binds the panels, the mark logic, the flights, the
 * loss warning and the level reward that use them. Objects that work by listening are bound
 * NonLazy; the others are left to be created when something resolves them. The feature class at
 * the end registers the components and puts the two scene installers into the registry by name.
 */
#include "events/room/level/presentation/event_room_level_installer.h"

#include <memory>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/goals/presentation/goal_icon_provider.h"
#include "board/goals/presentation/goal_icons.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/sequences/level_finish.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/pending_reward.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/room/analytics/event_room_analytics.h"
#include "events/room/event_room_installer.h"
#include "events/room/home/presentation/event_room_panels.h"
#include "events/room/level/event_room_marks.h"
#include "events/room/level/presentation/event_room_level_reward.h"
#include "events/room/level/presentation/event_room_mark_panel.h"
#include "events/room/level/presentation/event_room_mark_views.h"
#include "events/room/model/event_room_config.h"
#include "events/room/model/event_room_storage.h"
#include "storage/change_scope.h"
#include "ui/canvas/ui_camera.h"
#include "ui/windows/template_view.h"

namespace events {

using engine::di::Scope;

namespace {

// The names of the templates the views are made from. The two panels are bound as single elements
// of the scene, while marks and warnings are made by factories as they are needed.
constexpr const char* kValuePanelView = "ui/event_room/value_panel";
constexpr const char* kMarksPanelView = "ui/event_room/marks_panel";
constexpr const char* kMarkView = "events/room/core_mark";
constexpr const char* kBubbleWarningView = "ui/event_room/bubble_warning";

template <typename View>
void RegisterViewComponent(engine::TemplateLibrary& templates, const char* type) {
  // Makes registering repeatable: the feature registers these components, and
  // CoreEventRoomInstaller does so again for every scene it installs.
  if (templates.HasComponentType(type)) return;
  engine::RegisterPlainComponent<View>(templates, type);
}

}  // namespace

void RegisterEventRoomLevelComponents(engine::TemplateLibrary& templates) {
  RegisterEventRoomPanelComponents(templates);
  RegisterViewComponent<EventRoomCoreMarksPanelView>(templates, "EventRoomCoreMarksPanelView");
  RegisterViewComponent<EventRoomCoreMarkView>(templates, "EventRoomCoreMarkView");
  RegisterViewComponent<EventRoomBubbleWarningView>(templates, "EventRoomBubbleWarningView");
}

// The scope must already offer the template library, which is resolved at once. What the factories
// below resolve is looked up later, when they run, so those bindings may be made in a different
// order.
void CoreEventRoomInstaller(Scope& scope, engine::GameObject& root, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  RegisterEventRoomLevelComponents(templates);
  // These bindings supply the LazyView objects from which the two panel factories take their
  // views.
  ui::BindSingleElement<EventRoomValuePanelView>(scope, root, kValuePanelView);
  ui::BindSingleElement<EventRoomCoreMarksPanelView>(scope, root, kMarksPanelView);

  // The level scene has no tutor window.
  BindEventRoomValuePanel(scope, false);
  scope.Bind<EventRoomCoreMarkPanel>()
      .As<ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, IEventRoomCoreMarkPanel, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The application and the UI camera are optional: the panel is given null for the platform
        // or the camera in a scope that lacks them.
        engine::Application* app = s.TryResolve<engine::Application>();
        return std::make_unique<EventRoomCoreMarkPanel>(
            s.Resolve<ui::LazyView<EventRoomCoreMarksPanelView>>().Get(), s.Resolve<IEventRoomStorage>(),
            s.Resolve<IEventRoomMarkCounter>(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.TryResolve<ui::IUICamera>(), app ? &app->Platform() : nullptr);
      });
  // NonLazy because the controller subscribes to the board in its constructor. Created only on
  // demand, it would miss the blocks put before that and leave them without marks.
  scope.Bind<EventRoomMarksController>()
      .As<EventRoomMarksController, ui::IAfterWindowSwitchListener, board::ILevelLoadingStart,
          board::ILevelLoaderClearData, board::ILevelLoadingEnd, engine::IDisposable>()
      .NonLazy();
  // The goals file is read once, during installation, and its animator settings are copied into
  // the factory below, so the marks fly with the same settings as the level's goals.
  board::GoalAnimatorConfig flights =
      engine::LoadOrDefault("CoreEventRoomInstaller", contentDir + "/board/goals.json", board::ReadGoalsContent)
          .AnimatorConfig;
  scope.Bind<EventRoomMarkGoalController>()
      .As<board::ILevelLoadingStart, engine::IDisposable>()
      .FromFactory([flights](Scope& s) {
        // The scene's own icon provider is preferred, with the built-in one as the fallback. The
        // built-in provider is resolved only when it is needed, but must be bound in any scope
        // without the other.
        board::IGoalIconProvider* icons = s.TryResolve<board::IGoalIconProvider>();
        return std::make_unique<EventRoomMarkGoalController>(
            s.Resolve<IEventRoomMarkGenerator>(), s.Resolve<IEventRoomMarkCounter>(),
            icons ? *icons : s.Resolve<board::BuiltinGoalIconProvider>(), s.Resolve<IEventRoomCoreMarkPanel>(),
            s.TryResolve<board::IGoalVisualEffectsFactory>(), s.TryResolve<ui::IUICamera>(), flights);
      })
      .NonLazy();
  // This is the mark set EventRoomMarksController puts into. It is also bound as
  // ILevelLoaderClearData, so that the level loader can empty it between boards.
  scope.Bind<board::LevelDataModel<IEventRoomMarkModel>>()
      .As<board::ILevelDataModel<IEventRoomMarkModel>, board::ILevelLoaderClearData, engine::IDisposable>();
  scope.Bind<EventRoomMarkGenerator>()
      .As<IEventRoomMarkGenerator, ui::IAfterWindowSwitchListener, board::ILevelLoadingStart, engine::IDisposable>()
      .NonLazy();

  // A factory is written out here because the constructor takes a template name, which the
  // container could not supply by type.
  scope.Bind<EventRoomCoreMarkViewFactory>().FromFactory([](Scope& s) {
    return std::make_unique<EventRoomCoreMarkViewFactory>(s.Resolve<engine::TemplateLibrary>(), kMarkView);
  });
  scope.Bind<EventRoomCoreMarkFactory>();

  // Bound under IDisposable alone, so nothing would ask for it by its task; NonLazy is what brings
  // it to life.
  scope.Bind<EventRoomMarkTipVisualController>().As<engine::IDisposable>().NonLazy();
  // The panel, the mark flights, the loss warning and the level reward meet in this counter, and
  // reach it through its interface.
  scope.Bind<EventRoomMarkCounter>().As<IEventRoomMarkCounter, engine::IDisposable>();
  scope.Bind<EventRoomLevelFailWarning>().As<board::ILevelFinishFailWarning>();
  // NonLazy, since it has to hear the win and the collected marks from the start of the level.
  // Created later, it would begin with a count of zero.
  scope.Bind<EventRoomLevelRewardingController>().As<board::ILevelLoadingStart, engine::IDisposable>().NonLazy();

  scope.Bind<EventRoomBubbleWarningFactory>();
  // The lambda outlives this call, so it copies a pointer to the root. The root must exist for as
  // long as warnings can be created.
  engine::GameObject* parent = &root;
  scope.Bind<EventRoomBubbleWarningViewFactory>().FromFactory([parent](Scope& s) {
    return std::make_unique<EventRoomBubbleWarningViewFactory>(s.Resolve<engine::TemplateLibrary>(), *parent,
                                                               kBubbleWarningView);
  });
}

void EventRoomCoreAnalyticsInstaller(Scope& scope) {
  BindEventRoomAnalyticsReporter(scope);
  // NonLazy for the same reason as the listeners above: the scene has no other use for the tracker
  // that would create it.
  scope.Bind<EventRoomCoreAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
}

void EventRoomLevelFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterEventRoomLevelComponents(templates);
}

void EventRoomLevelFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                             const app::FeatureContext& context) {
  // Copied because the installer runs later, when a scene is built, and the context is only
  // borrowed for this call.
  const std::string dir = context.contentDir;
  registry.Register("CoreEventRoomInstaller",
                    [dir](Scope& s, engine::GameObject& root) { CoreEventRoomInstaller(s, root, dir); });
  registry.Register("EventRoomCoreAnalyticsInstaller",
                    [](Scope& s, engine::GameObject&) { EventRoomCoreAnalyticsInstaller(s); });
}

}  // namespace events
