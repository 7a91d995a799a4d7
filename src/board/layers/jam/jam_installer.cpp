/*
 * Reads the jam's designer data from JSON and binds the jam's animator, mechanic, level builder
 * and view controller into a level scene. The registered installer loads the data when the scene
 * is installed and passes it straight to the binding function. Parsing stops at the first bad
 * field and returns an error that names it, so a half-filled result never comes back.
 */
#include "board/layers/jam/jam_installer.h"

#include <nlohmann/json.hpp>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/activation/block_damage_controller.h"
#include "board/engine/loop/interaction_context.h"
#include "board/layers/jam/jam_mechanic.h"
#include "board/layers/jam/jam_view.h"
#include "board/model/level_model.h"
#include "board/presentation/effects/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/di/container.h"

namespace board {

using engine::LoadError;
using engine::di::Scope;

engine::Result<CoreBlockJamInstallerData> ParseBlockJamInstallerData(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the error below.
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return LoadError::At({}, "not a JSON object");
  const auto it = root.find("CoreBlockJamInstaller");
  // The section itself is required, unlike the fields inside it: an empty object here is valid and
  // yields the defaults.
  if (it == root.end() || !it->is_object()) return LoadError::At("CoreBlockJamInstaller", "missing or not an object");
  const auto& j = *it;
  CoreBlockJamInstallerData data;
  if (const auto v = j.find("_frameView"); v != j.end()) {
    // The type is tested first because get<std::string>() throws on a value that is not a string.
    if (!v->is_string() || v->get<std::string>().empty())
      return LoadError::At("CoreBlockJamInstaller._frameView", "not a template name");
    data._frameView = v->get<std::string>();
  }
  if (const auto v = j.find("_destroyDelay"); v != j.end()) {
    if (!v->is_number() || v->get<double>() < 0.0)
      return LoadError::At("CoreBlockJamInstaller._destroyDelay", "not a number of seconds (0 or more)");
    data._destroyDelay = v->get<float>();
  }
  if (const auto v = j.find("_delayCondition"); v != j.end()) {
    // The range is tested on 64 bits before narrowing to 32. 4294967300 is refused here; narrowed
    // first, it would have become 4 and passed. A number written as 4.0 is refused too, as it is
    // not an integer in JSON terms.
    if (!v->is_number_integer() || v->get<std::int64_t>() < 0 || v->get<std::int64_t>() > 127)
      return LoadError::At("CoreBlockJamInstaller._delayCondition", "not a cause of damage (0 to 127)");
    data._delayCondition = static_cast<EBlockDamageCondition>(v->get<std::int32_t>());
  }
  return data;
}

void CoreBlockJamInstaller(Scope& scope, const CoreBlockJamInstallerData& data) {
  scope.Bind<JamAnimator>()
      .As<IJamAnimator, IBlockAnimator>()
      .With<app::IFiberManager, IVisualEffectsFactory, ILevelViewTransform>();
  scope.Bind<BlockJamMechanic>()
      .As<IMechanic, IStateContextMechanic, IBlockJamMechanic, ILevelLoadingEnd, IContextClient>()
      .With<ILevelModel, IBlockModelFactory, IJamAnimator, IInteractionContext, app::ISeedRandom>();
  scope.Bind<JamLevelModelBuilder>().As<ILevelModelBuilder>().With<IBlockModelFactory>();
  // The last three constructor arguments are designer data rather than bindings, hence the
  // factory. It keeps a copy of `data`, which is a temporary of the registered installer.
  scope.Bind<JamViewController>().As<IJamViewController, ILevelViewInitialize>().FromFactory([data](Scope& s) {
    return std::make_unique<JamViewController>(
        s.Resolve<IBlockViewFactory>(), s.Resolve<ITileMapLayerFactory>(), s.Resolve<ITilemapTileProvider>(),
        s.Resolve<ILevelModel>(), s.Resolve<app::IFiberManager>(), s.Resolve<IBlockDamageController>(),
        s.Resolve<IVisualEffectsFactory>(), data._destroyDelay, data._delayCondition, data._frameView);
  });
}

void JamFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) { RegisterJamComponents(templates); }

void JamFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                  const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/jam.json";
  registry.Register("CoreBlockJamInstaller", [path](Scope& s, engine::GameObject&) {
    // Without its file the jam still plays, drawn from the default template and cleared at once.
    CoreBlockJamInstaller(s, engine::LoadOrDefault("CoreBlockJamInstaller", path, [](const std::string& text) {
                            return ParseBlockJamInstallerData(text);
                          }));
  });
}

}  // namespace board
