/*
 * Reads the roulettes' settings and binds their set, mechanic, builder and view controller in a
 * level scene. The registered installer reads roulette.json twice: an error in the block view
 * pools throws and stops the scene, while the settings go through LoadOrDefault and give no error
 * to check here. The bound parts share one set of roulette models, and the view controller has to
 * be listening to it before the first roulette is put.
 */
#include "board/objects/roulette/presentation/roulette_installer.h"

#include <stdexcept>

#include "app/main_loop.h"
#include "board/loop/block_ignore_damage_controller.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model_factory.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/objects/presentation/object_block_views.h"
#include "board/objects/roulette/presentation/roulette_views.h"
#include "board/objects/roulette/roulette.h"
#include "board/ports/board_announcements.h"
#include "board/ports/goal_animator.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::LoadError;
using engine::di::Scope;

engine::Result<CoreRouletteInstallerData> ParseRouletteInstallerData(const std::string& text) {
  const auto root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A failed parse gives a discarded value, which is not an object either, so this one test covers
  // bad syntax as well as a top-level array or number.
  if (!root.is_object()) return LoadError::At({}, "not a JSON object");
  CoreRouletteInstallerData data;
  constexpr const char* key = "CoreRouletteInstaller";
  // A missing section is valid and leaves the default template; a section that is present but
  // malformed is an error below.
  if (!root.contains(key)) return data;
  auto installer = codec::fields::Object(root, key);
  if (!installer) return std::move(installer.Error());
  // The default goes in as the fallback, so leaving out the field keeps the template path.
  auto view = codec::fields::Text(**installer, "_curtainView", data._curtainView);
  if (!view) return std::move(view.Error()).Under(key);
  // An empty string is valid text but cannot name a template, so it is refused here with its full
  // key, CoreRouletteInstaller._curtainView.
  if (view->empty()) return LoadError::At(std::string(key) + "._curtainView", "must name a template");
  data._curtainView = *view;
  return data;
}

void CoreRouletteInstaller(Scope& scope, const CoreRouletteInstallerData& data, WichPoolsAssetObjectInstaller pools) {
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(pools));
  // Done while `owned` still points to the entries. The later move hands over the pointer and not
  // the object, so the pools go on borrowing from the same address.
  owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  scope.Bind<LevelDataModel<IRouletteModel>>().As<ILevelDataModel<IRouletteModel>, ILevelLoaderClearData>();
  // One mechanic stands behind all five interfaces, so whichever of them a caller resolves, it
  // reaches the same state.
  scope.Bind<RouletteMechanic>()
      .As<IMechanic, IStateContextMechanic, ILevelLoadingStart, IContextClient, ITargetCustomPriorityController>();
  scope.Bind<RouletteLevelModelBuilder>().As<ILevelModelConvertBuilder>();
  // Made at once: it learns the roulettes only as they are put, from the first level on.
  scope.Bind<RouletteViewController>()
      .As<ILevelViewInitialize>()
      .FromFactory([view = data._curtainView](Scope& s) {
        // Resolve is used for what the view controller takes by reference. The layer controller is
        // taken by pointer and may be absent, hence TryResolve.
        return std::make_unique<RouletteViewController>(
            s.Resolve<ILevelDataModel<IRouletteModel>>(), s.Resolve<IBlockViewFactory>(),
            s.Resolve<IVisualEffectsFactory>(), s.Resolve<IGoalDataController>(), s.Resolve<IGoalViewController>(),
            s.TryResolve<IAnimatedLayerController>(), view);
      })
      .NonLazy();
}

void RouletteFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterRouletteComponents(templates);
}

void RouletteFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                       const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/roulette.json";
  // `path` is copied into the lambda because the installer outlives this call and the context
  // passed to it.
  registry.Register("CoreRouletteInstaller", [path](Scope& s, engine::GameObject&) {
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    auto pools = engine::LoadFile(path, [&](const std::string& text) {
      return ParseObjectBlockViews(text, path, templates, {EBlockType::ROULETTE});
    });
    // Without the cover's view the blocks under a tape would have no view at all.
    if (!pools) throw std::runtime_error("CoreRouletteInstaller: " + pools.Error().Text());
    // Reached once the pools are known to be good, so the result can be dereferenced and moved
    // from, and a pools error leaves no roulette binding behind.
    CoreRouletteInstaller(s, engine::LoadOrDefault("CoreRouletteInstaller", path, ParseRouletteInstallerData),
                          std::move(*pools));
  });
}

}  // namespace board
