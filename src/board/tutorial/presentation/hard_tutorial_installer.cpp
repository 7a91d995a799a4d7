/*
 * Wires the scripted level tutorial into the app: the template components, the storage of its
 * state and two installers that are registered by name for scenes. The main installer reads the
 * text placements, then binds views, script builders, step executors and the controller into one
 * scope. Views are bound as lazy elements, and what uses them goes through thin wrappers, so a
 * view is made when it is first needed and not while the scope is being filled. Builders and
 * executors are bound one by one under a shared interface for each group.
 */
#include "board/tutorial/presentation/hard_tutorial_installer.h"

#include <stdexcept>

#include "app/fibers.h"
#include "app/initialization.h"
#include "board/goals/victory_controller.h"
#include "board/hints/block_tip_analyzer.h"
#include "board/hints/block_tip_visual_controller.h"
#include "board/input/tool_input.h"
#include "board/loop/interaction_context.h"
#include "board/loop/mechanic.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "board/ports/goal_panel.h"
#include "board/ports/level_view.h"
#include "board/sequences/so_launcher_context.h"
#include "board/tutorial/hard_tutorial_builders.h"
#include "board/tutorial/hard_tutorial_controller.h"
#include "board/tutorial/hard_tutorial_executors.h"
#include "board/tutorial/presentation/hard_tutorial_views.h"
#include "config/config_database.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/level_analytics.h"
#include "contracts/localization/localization.h"
#include "engine/app/input.h"
#include "engine/di/container.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

namespace {

constexpr const char* kOutlineView = "board/tutorial/hard_tutorial_outline";
constexpr const char* kHandView = "board/tutorial/hard_tutorial_hand";

// Each step kind has its own class, and all of them are bound to one interface. A new executor
// needs a line here to be among them. Some carry a second interface because they also act outside
// the script steps.
void BindExecutors(Scope& scope) {
  using Executor = IHardTutorialStepExecutor;
  scope.Bind<DisableAllBlockInputExecutor>().As<Executor>();
  scope.Bind<AllowBlockSwapExecutor>().As<Executor>();
  scope.Bind<AllowBlockDoubleTapExecutor>().As<Executor>();
  scope.Bind<EnableAllBlockInputExecutor>().As<Executor>();
  // The second interface lets this executor take part in tool input as well as in the script.
  scope.Bind<AllowToolUsageOverBlocks>().As<Executor, IToolInputBlocker>();
  scope.Bind<SetAllowedToolsToSelectExecutor>().As<Executor, app::ICommonInitializable>();
  scope.Bind<SetFreeToolsExecutor>().As<Executor>();
  scope.Bind<SetAutomaticTipsEnabledExecutor>().As<Executor>();
  scope.Bind<SetBlockTipExecutor>().As<Executor>();
  scope.Bind<OutlineBlocksExecutor>().As<Executor>();
  scope.Bind<OutlineUIElementExecutor>().As<Executor>();
  scope.Bind<RemoveHightlightExecutor>().As<Executor>();
  scope.Bind<SetHelpingTextExecutor>().As<Executor>();
  scope.Bind<RemoveHelpingTextExecutor>().As<Executor>();
  // The hand comes through HardTutorialLazy, so making this executor does not yet make the hand's
  // view.
  scope.Bind<ShowHandExecutor>().As<Executor>().With<ILevelViewController, HardTutorialLazy<IHardTutorialHandView>>();
  scope.Bind<RemoveHandExecutor>().As<Executor>();
  scope.Bind<WaitUntilToolSelectedExecutor>().As<Executor>();
  scope.Bind<WaitUntilToolUsedExecutor>().As<Executor>();
  scope.Bind<WaitUntilTouchDownExecutor>().As<Executor>();
  scope.Bind<WaitUntilToolTouchExecutor>().As<Executor, engine::IDisposable>();
  scope.Bind<SetUIElementsEnabledExecutor>().As<Executor>();
  scope.Bind<WaitUntilBlockActionExecutor>().As<Executor>();
}

// The scripts share IHardTutorialBuilder, while the helper has an interface of its own. A new
// script class has to be added here.
void BindBuilders(Scope& scope) {
  scope.Bind<HardTutorialBuildingHelper>().As<IHardTutorialBuildingHelper>();
  scope.Bind<TutorialBuilder_QZ_1>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_2>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_3>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_4>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_5>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_9>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_25>().As<IHardTutorialBuilder>();
  scope.Bind<TutorialBuilder_QZ_33>().As<IHardTutorialBuilder>();
}

void CoreHardTutorialInstaller(Scope& scope, engine::GameObject& root, const std::string& settingsPath) {
  // The placements are read before anything is bound: a file that cannot be loaded stops the
  // install with the loader's own message, and the scope is still untouched.
  auto settings = LoadHardTutorialSettings(settingsPath);
  if (!settings) throw std::runtime_error("CoreHardTutorialInstaller: " + settings.Error().Text());
  scope.BindInstance(std::make_unique<HardTutorialSettingsDatabase>(std::move(*settings)));

  // These calls provide the LazyView of each view, which the bindings below resolve.
  ui::BindSingleElement<HardTutorialTextView>(scope, root, kHardTutorialTextTemplate);
  ui::BindSingleElement<HardTutorialUIOutlineView>(scope, root, kOutlineView);
  ui::BindSingleElement<HardTutorialHandView>(scope, root, kHandView);
  // The outline is put on the canvas's window layer when first made.
  scope.Bind<IHardTutorialUIOutlineView>().FromFactory([](Scope& s) -> std::unique_ptr<IHardTutorialUIOutlineView> {
    // Stands between the tutorial and the lazy view: a request to outline makes the view if
    // needed, a request to hide does not.
    struct OnCanvas : IHardTutorialUIOutlineView {
      ui::LazyView<HardTutorialUIOutlineView>& view;
      // Null where the scope has no canvas provider; the view then stays under the parent it was
      // made with.
      ui::ICanvasUIProvider* canvas;
      OnCanvas(ui::LazyView<HardTutorialUIOutlineView>& v, ui::ICanvasUIProvider* c) : view(v), canvas(c) {}
      HardTutorialUIOutlineView& Get() {
        // Has to be read before Get(), which makes the view. Read afterwards it would be true even
        // the first time, and the view would not be moved to the window layer.
        const bool made = view.IsCreated();
        HardTutorialUIOutlineView& outline = view.Get();
        if (!made && canvas)
          if (engine::GameObject* windows = canvas->FindAttachPoint(ui::EAttachableUiElementType::Window))
            outline.Owner().SetParent(windows, false);
        return outline;
      }
      void OutlinePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) override {
        // Get() has already set the parent by the time the position is worked out, and the view's
        // conversion depends on that parent.
        Get().OutlinePosition(position, arrowAnchor);
      }
      void OutlineInterfacePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) override {
        Get().OutlineInterfacePosition(position, arrowAnchor);
      }
      void Hide() override {
        // With no view made yet there is nothing to hide, so none is created for it.
        if (auto* outline = view.TryGet()) outline->Hide();
      }
    };
    return std::make_unique<OnCanvas>(s.Resolve<ui::LazyView<HardTutorialUIOutlineView>>(),
                                      s.TryResolve<ui::ICanvasUIProvider>());
  });
  scope.Bind<HardTutorialText>()
      .As<IHardTutorialText, engine::IDisposable>()
      .With<ui::LazyView<HardTutorialTextView>, ui::ICanvasMatch, HardTutorialSettingsDatabase,
            contracts::ILocalization>();
  // The lambdas below run after this function has returned, so they hold a pointer to the scope
  // and not the local reference. The scope owns the wrappers that contain them.
  Scope* s = &scope;
  // Resolved at the call and not at install time, so the text's own dependencies may be bound in
  // any order around this line.
  scope.BindInstance(std::make_unique<HardTutorialLazy<IHardTutorialText>>(
      [s]() -> IHardTutorialText& { return s->Resolve<IHardTutorialText>(); }));
  // Unlike the text wrapper, this one ends in Get() and so makes the hand's view on first use.
  scope.BindInstance(std::make_unique<HardTutorialLazy<IHardTutorialHandView>>(
      [s]() -> IHardTutorialHandView& { return s->Resolve<ui::LazyView<HardTutorialHandView>>().Get(); }));

  // Bound as ILevelLoadingStart because the darkening layer is made in that callback.
  scope.Bind<HardTutorialBlockOutlineController>()
      .As<IHardTutorialBlockOutlineController, ILevelLoadingStart, engine::IDisposable>()
      .With<ITileMapLayerFactory, ITilemapTileProvider, ILevelModel, ILevelViewController>();
  scope.Bind<HardTutorialConfigProvider>().As<IHardTutorialConfigProvider, app::IDataInitializable>();
  scope.Bind<HardTutorialLevelNameParser>().As<IHardTutorialLevelNameParser>();
  BindBuilders(scope);
  scope.Bind<HardTutorialBuilderStorage>().As<IHardTutorialBuilderStorage>();
  BindExecutors(scope);
  scope.Bind<HardTutorialStepExecutorsStorage>().As<IHardTutorialStepExecutorsStorage>();
  scope.Bind<HardTutorialController>()
      .As<IHardTutorialController, IHardTutorialAwaitedAction, ILevelLoadingEnd, engine::IDisposable>()
      .FromFactory([](Scope& sc) {
        // Built by hand because the progress actions are a plain value from a function and not a
        // binding. IHardTutorialStateStorage is not bound by this installer either: it comes from
        // AddStorages.
        return std::make_unique<HardTutorialController>(
            sc.Resolve<app::IFibersController>(), sc.Resolve<IHardTutorialStepExecutorsStorage>(),
            DefaultHardTutorialProgressActions(), sc.Resolve<IHardTutorialStateStorage>(),
            sc.Resolve<IHardTutorialConfigProvider>(), sc.Resolve<IHardTutorialLevelNameParser>(),
            sc.Resolve<IHardTutorialBuilderStorage>(), sc.Resolve<IVictoryController>());
      });
  scope.Bind<HardTutorialBlocker>()
      .As<ISettingsPanelInteractionBlocker, IToolHintShowingBlocker, ILevelLoadingEnd, engine::IDisposable>();
  // Bound as IDisposable alone, so no class asks for it by a working interface; NonLazy is what
  // gets it made.
  scope.Bind<HardTutorialProgressAnalyticsTracker>().As<engine::IDisposable>().NonLazy();
}

void CoreHardTutorialLauncherInstaller(Scope& scope) {
  // The name passed here is the one this installer is registered under below.
  BindSOLauncher<HardTutorialLauncher>(scope, "CoreHardTutorialLauncherInstaller")
      .As<ICoreBeginLauncher, engine::IDisposable>();
}

}  // namespace

void HardTutorialFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterHardTutorialComponents(templates);
}

void HardTutorialFeatureInstaller::AddStorages(app::StorageList& storages, const app::FeatureContext&) {
  // One storage under two interfaces: the controller reads the tutorial state through the first,
  // and the second makes it a data storage of the app.
  storages.Add(CoreHardTutorialStateStorage::StorageKey, [](Scope& scope) {
    scope.Bind<CoreHardTutorialStateStorage>().As<IHardTutorialStateStorage, storage::IDataStorage>();
  });
}

void HardTutorialFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                           const app::FeatureContext& context) {
  // The path is built now and copied into the lambda, since the context is only a reference and
  // the installer runs later. A contentDir of "content" gives "content/board/hard_tutorial.json".
  // The file itself is read at each install.
  const std::string settings = context.contentDir + "/board/hard_tutorial.json";
  registry.Register("CoreHardTutorialInstaller",
                    [settings](Scope& s, engine::GameObject& root) { CoreHardTutorialInstaller(s, root, settings); });
  registry.Register("CoreHardTutorialLauncherInstaller",
                    [](Scope& s, engine::GameObject&) { CoreHardTutorialLauncherInstaller(s); });
}

}  // namespace board
