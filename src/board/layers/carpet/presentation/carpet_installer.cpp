/*
 * Wires the carpet layer into a level scene and registers its view component. At registration only
 * the path of the settings file is fixed; the file is read when the scene installer runs, which
 * fills the view template's name and the kind lists and then binds the classes. The container
 * connects them through their interfaces, and only the spreader is created without being asked
 * for.
 */
#include "board/layers/carpet/presentation/carpet_installer.h"

#include <stdexcept>

#include "board/activation/block_activation.h"
#include "board/layers/carpet/presentation/carpet_view.h"
#include "board/loop/interaction_context.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "board/presentation/views/view_blueprints.h"
#include "engine/di/container.h"
#include "engine/scene/prefab.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

void CoreCarpetInstaller(Scope& scope, const CarpetViewTemplate& view, const FloorLayerKindLists& settings) {
  // Both instances are copies owned by the scope, so the caller's arguments may be locals.
  scope.BindInstance(std::make_unique<CarpetViewTemplate>(view));
  scope.BindInstance(std::make_unique<CarpetSettingsDatabase>(settings)).As<CarpetSettingsDatabase, ICarpetSettings>();
  // One object serves both interfaces, so clearing between levels empties the very store the rules
  // read.
  scope.Bind<CarpetLevelDataModel>().As<ICarpetLevelDataModel, ILevelLoaderClearData>();
  scope.Bind<CarpetLevelModelBuilder>().As<ILevelModelBuilder>();
  // Every spreading rule hangs on its subscriptions: it lives from the scene's start.
  scope.Bind<CarpetSpreaderController>().As<ICarpetSpreaderController, ILevelLoadingStart>().NonLazy();
  scope.Bind<CarpetSpreaderView>()
      .As<ICarpetSpreaderViewController>()
      .With<ILevelViewController, IVisualEffectsFactory>();
  // Needs no NonLazy: the spreader's constructor takes this interface, so it is created along with
  // the spreader.
  scope.Bind<CarpetInteractionController>().As<ICarpetInteractionController>();
  scope.Bind<CarpetViewController>().As<ILevelViewInitialize>();
}

void FloorLayersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCarpetComponents(templates);
}

FloorLayerKindLists LoadFloorLayerSettings(const char* installer, const std::string& path, const char* section) {
  // Reading and parsing share one result, so the check below covers both a file that cannot be
  // loaded and a section that cannot be parsed.
  auto read =
      engine::LoadFile(path, [section](const std::string& text) { return ParseFloorLayerKindLists(text, section); });
  if (!read) throw std::runtime_error(std::string(installer) + ": " + read.Error().Text());
  return std::move(*read);
}

void FloorLayersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext& context) {
  // With contentDir "content" this gives "content/board/carpet.json". The installer below captures
  // the string by value, because it runs after this call has returned.
  const std::string path = context.contentDir + "/board/carpet.json";
  registry.Register("CoreCarpetInstaller", [path](Scope& s, engine::GameObject&) {
    CarpetViewTemplate view;
    // Writes the name through the pointer to view.Name, so it must come before CoreCarpetInstaller
    // copies the view.
    LoadBlueprints("CoreCarpetInstaller", path, "CoreCarpetInstaller", {{"_carpetView", &view.Name}});
    CoreCarpetInstaller(s, view, LoadFloorLayerSettings("CoreCarpetInstaller", path, "CarpetSettingsDatabase"));
  });
}

}  // namespace board
