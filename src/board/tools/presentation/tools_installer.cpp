/*
 * Wires the level's tools into a scene's scope. The feature registers the component types and a
 * named scene installer; when that installer runs it loads the tools' settings from JSON and hands
 * them to CoreToolsInstaller. That function preloads the figures, keeps its own copy of the
 * settings, creates the panel's view and then binds the objects around it. The factories run later
 * and read the settings through a pointer to that copy.
 */
#include "board/tools/presentation/tools_installer.h"

#include <stdexcept>

#include "app/fibers.h"
#include "app/initialization.h"
#include "app/main_loop.h"
#include "board/activation/explosion/rocket_lines.h"
#include "board/goals/victory_controller.h"
#include "board/input/camera.h"
#include "board/input/tool_input.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/tools/hammer_and_shovel.h"
#include "board/tools/presentation/tool_effects.h"
#include "board/tools/presentation/tool_figures.h"
#include "board/tools/presentation/tool_panel.h"
#include "board/tools/presentation/tool_panel_view.h"
#include "board/tools/tongs.h"
#include "board/tools/tool_announcements.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/windows/template_view.h"

namespace board {

using engine::di::Own;
using engine::di::Scope;

// The steps up to the view are carried out at once, so the template library must already be in the
// scope. Preloading comes before the first binding, so a failure there leaves nothing of the tools
// bound.
void CoreToolsInstaller(Scope& scope, engine::GameObject& root, const ToolsDatabaseAsset& data) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // A missing figure stops the scene's build, named, rather than a tool's use later.
  for (const std::string* figure :
       {&data._toolVisualEffectsFactoryData._hammer, &data._toolVisualEffectsFactoryData._tongs,
        &data._toolVisualEffectsFactoryData._shovel})
    templates.Preload(*figure);
  // The caller's data may end with this call, while the factories below and ToolSpritesProvider's
  // reference go on using the settings; the scope therefore owns a copy. The raw pointer is taken
  // before the move, which empties the unique_ptr but leaves the object at the same address.
  auto owned = std::make_unique<ToolsDatabaseAsset>(data);
  const ToolsDatabaseAsset* settings = owned.get();
  scope.BindInstance(std::move(owned));

  // The panel's view is one copy of its template for the scene's life.
  ui::BindSingleElement<CoreToolPanelView>(scope, root, data._coreToolPanelView);
  // Taken out of its lazy holder here so that the same view can be bound by reference under its
  // three types; ToolController gets it as IToolPanelButtons.
  CoreToolPanelView& view = scope.Resolve<ui::LazyView<CoreToolPanelView>>().Get();
  scope.BindInstance(view).As<CoreToolPanelView, ICoreToolPanelView, IToolPanelButtons>();

  // Dependencies are resolved from the scope passed to the factory when it runs, so they may be
  // bound further down.
  scope.Bind<ToolSpritesProvider>().As<IToolSpritesProvider>().FromFactory([settings](Scope& s) {
    return std::make_unique<ToolSpritesProvider>(settings->_toolSpritesAsset,
                                                 s.Resolve<contracts::IFetchablesAtlasedController>());
  });
  scope.Bind<ToolSettingsDatabase>().As<IToolSettingsDatabase>().FromFactory(
      [settings](Scope&) { return std::make_unique<ToolSettingsDatabase>(settings->_toolSettings); });
  scope.Bind<ToolBehaviourDatabase>().As<IToolBehaviourDatabase>().With<Own<IToolBehaviour>>();
  scope.Bind<ToolVisualEffectsFactory>().As<IToolVisualEffectFactory>().FromFactory([settings](Scope& s) {
    return std::make_unique<ToolVisualEffectsFactory>(s.Resolve<engine::TemplateLibrary>(),
                                                      s.Resolve<ILevelViewTransform>(),
                                                      settings->_toolVisualEffectsFactoryData);
  });
  scope.Bind<ToolAnnouncements>();
  // It shows every use the tools announce, from the start.
  const std::int32_t effectLayer = templates.SortingLayers().ByName(data._effectSortingLayer).value_or(0);
  // A sorting layer name the library does not know gives layer 0. The number is captured by value,
  // so the factory does not depend on the caller's data.
  scope.Bind<ToolFigures>()
      .FromFactory([effectLayer](Scope& s) {
        // This object is built without being asked for, so the level, its view and the loops are
        // passed as lazy handles instead of being resolved during its construction. The two
        // announcement objects are resolved directly.
        return std::make_unique<ToolFigures>(
            s.Resolve<ToolAnnouncements>(), s.Resolve<BoardAnnouncements>(),
            engine::di::Lazy<IToolVisualEffectFactory>(s), engine::di::Lazy<ILevelModel>(s),
            engine::di::Lazy<ILevelViewController>(s), engine::di::Lazy<app::IAmbitEventFixedUpdate>(s),
            engine::di::Lazy<app::IFibersController>(s), effectLayer);
      })
      .NonLazy();
  scope.Bind<ToolHammerExplosionPattern>().As<ToolHammerExplosionPattern, IBlockExplosionPattern>();
  // One instance has to stand behind all seven interfaces: the selected tool and the playing flag
  // live in it, and a second binding would give the panel and the board loop separate states.
  scope.Bind<ToolController>()
      .As<IToolController, ui::IPanel, ui::IAttachableUiElement, ui::IAppearablePanel, ILevelLoadingEnd,
          app::ICommonInitializable, IStateContextMechanic>()
      .FromFactory([](Scope& s) {
        // TryResolve is kept for the two dependencies the constructor takes as pointers; a scene
        // without an outcome passes null there. The others are references and must be bound.
        return std::make_unique<ToolController>(
            s.Resolve<IToolPanelButtons>(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<IToolInputController>(), s.Resolve<IToolBehaviourDatabase>(), s.Resolve<IToolCurrencyConverter>(),
            s.Resolve<IToolSpritesProvider>(), s.Resolve<economy::ICurrencyStorage>(),
            s.Resolve<economy::ICurrencyUnlockMediator>(), s.Resolve<economy::ICurrencyExchangerWindowProxy>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<IInteractionContext>(), s.Resolve<ILevelModel>(),
            s.Resolve<ILevelViewTransform>(), s.Resolve<IVisualEffectsFactory>(), s.TryResolve<IVictoryController>(),
            s.TryResolve<ILevelGoalModel>());
      });
  scope.Bind<ToolInputController>().As<IToolInputController, app::IUpdatable>();
  scope.Bind<ToolCurrencyConverter>().As<IToolCurrencyConverter>();
  scope.Bind<ToolTongsBehaviour>().As<IToolBehaviour>();
  // The list of interfaces differs by tool: the hammer is also bound for initialization and
  // ordered updates, the shovel for initialization, the tongs for neither.
  scope.Bind<ToolHammerBehaviour>().As<IToolBehaviour, app::ICommonInitializable, app::IOrderUpdatable>();
  scope.Bind<ToolShovelBehaviour>().As<IToolBehaviour, app::ICommonInitializable>();
}

void ToolsFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterToolPanelComponents(templates);
  RegisterToolEffectComponents(templates);
}

void ToolsFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                    const app::FeatureContext& context) {
  // The directory is copied into the lambda, because the installer runs after this call, when the
  // context may be gone.
  registry.Register("CoreToolsInstaller", [dir = context.contentDir](Scope& s, engine::GameObject& root) {
    const std::string path = dir + "/board/tools.json";
    auto data = engine::LoadFile(path, [&](const std::string& text) { return ParseToolsDatabaseAsset(text, path); });
    // A load or parse failure becomes an exception carrying the installer's name, thrown before
    // anything is bound.
    if (!data) throw std::runtime_error("CoreToolsInstaller: " + data.Error().Text());
    CoreToolsInstaller(s, root, *data);
  });
}

}  // namespace board
