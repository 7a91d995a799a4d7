/*
 * Turns the jam's designer data into a checked structure and binds the jam's classes into a level
 * scene with it. The registered installer reads the JSON when a scene is installed, ReadJam checks
 * it field by field, and the result travels by value into the view controller's factory. The first
 * bad field ends the reading with an error placed under the section's name. The other classes are
 * built from the scope alone.
 */
#include "board/layers/jam/presentation/jam_installer.h"

#include <nlohmann/json.hpp>

#include "app/fibers.h"
#include "app/seed_random.h"
#include "board/layers/jam/jam_mechanic.h"
#include "board/layers/jam/presentation/jam_view.h"
#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"

namespace board {

using engine::LoadError;
using engine::di::Scope;

namespace {

engine::Result<CoreBlockJamInstallerData> ReadJam(const nlohmann::json& root) {
  const char* const key = "CoreBlockJamInstaller";
  auto found = codec::fields::Root(root, key);
  if (!found) return std::move(found.Error());
  const nlohmann::json& j = **found;
  CoreBlockJamInstallerData data;
  // Tested for presence first, so that an absent name keeps the default while an empty one is an
  // error.
  if (j.contains("_frameView")) {
    auto frame = codec::fields::Text(j, "_frameView");
    if (!frame || frame->empty()) return LoadError::At(std::string(key) + "._frameView", "not a template name");
    data._frameView = std::move(*frame);
  }
  // The structure's present value is passed as the fallback for an absent field, so the defaults
  // are written in one place only.
  auto delay = codec::fields::Seconds(j, "_destroyDelay", data._destroyDelay);
  // The helper knows just the field, so the section name is added here.
  if (!delay) return std::move(delay.Error()).Under(key);
  data._destroyDelay = *delay;
  auto cause = codec::fields::Whole(j, "_delayCondition", static_cast<std::int32_t>(data._delayCondition));
  if (!cause) return std::move(cause.Error()).Under(key);
  // Checked before the cast, because an enum cast does not refuse a number by itself: 127 passes,
  // 128 is an error.
  if (*cause < 0 || *cause > 127)
    return LoadError::At(std::string(key) + "._delayCondition", "not a cause of damage (0 to 127)");
  data._delayCondition = static_cast<EBlockDamageCondition>(*cause);
  return data;
}

}  // namespace

engine::Result<CoreBlockJamInstallerData> ParseBlockJamInstallerData(const std::string& text) {
  // Malformed text does not throw here. It becomes a discarded value, which holds no object, and
  // goes on to the root check in ReadJam.
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  return ReadJam(root);
}

void CoreBlockJamInstaller(Scope& scope, const CoreBlockJamInstallerData& data) {
  // Both interfaces must reach the same object: growths started through IJamAnimator are the ones
  // HaveAnimations reports through IBlockAnimator.
  scope.Bind<JamAnimator>().As<IJamAnimator, IBlockAnimator>();
  scope.Bind<BlockJamMechanic>()
      .As<IMechanic, IStateContextMechanic, IBlockJamMechanic, ILevelLoadingEnd, IContextClient>();
  scope.Bind<JamLevelModelBuilder>().As<ILevelModelBuilder>();
  // The delay, its condition and the template name come from the data, not from the scope, so the
  // constructor call is written out. The lambda copies `data`, which does not outlive the
  // installer's call.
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
  // Built here and captured by value, so the lambda does not depend on `context` later.
  const std::string path = context.contentDir + "/board/jam.json";
  registry.Register("CoreBlockJamInstaller", [path](Scope& s, engine::GameObject&) {
    // Without its file the jam still plays, drawn from the default template and cleared at once.
    CoreBlockJamInstaller(s, engine::LoadOrDefault("CoreBlockJamInstaller", path, [](const std::string& text) {
                            return ParseBlockJamInstallerData(text);
                          }));
  });
}

}  // namespace board
