/*
 * Reads the mark generator content file and binds the feature's services into a level scene's
 * scope. The feature class registers the template components and a named scene installer; when a
 * scene runs that installer, the file is loaded once for curves and view name and once for the
 * block view pools. Only then does CoreMarkGeneratorInstaller make the bindings.
 */
#include "board/objects/mark_generator/presentation/mark_generator_installer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/seed_random.h"
#include "board/loop/interaction_context.h"
#include "board/objects/mark_generator/mark_generator_activation.h"
#include "board/objects/mark_generator/mark_generator_mechanic.h"
#include "board/objects/mark_generator/presentation/mark_generator_views.h"
#include "board/ports/board_announcements.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/app/platform.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "ui/canvas/ui_camera.h"

namespace board {

using engine::di::Optional;
using engine::di::Scope;

// The curves are required and read first, so their error is the one reported when both sections
// are bad.
engine::Result<CoreMarkGeneratorInstallerData> ParseMarkGeneratorContent(const std::string& text) {
  auto curves = ParseMarkFlyCurveDatabase(text);
  if (!curves) return std::move(curves.Error());
  CoreMarkGeneratorInstallerData data;
  data._markFlyCurves = std::move(*curves);
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  // This section is optional: without it the default template name in the data struct stays.
  if (const auto root = doc.find("CoreMarkGeneratorInstaller"); root != doc.end()) {
    auto view = codec::fields::Text(*root, "_markGeneratorView");
    if (!view) return std::move(view.Error()).Under("CoreMarkGeneratorInstaller");
    data._markGeneratorView = std::move(*view);
  }
  return data;
}

void CoreMarkGeneratorInstaller(Scope& scope, const CoreMarkGeneratorInstallerData& data,
                                WichPoolsAssetObjectInstaller pools) {
  // The pools go on the heap before they are installed, so what the bindings borrow keeps its
  // address when ownership passes to the scope.
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(pools));
  owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  // The curve provider holds only a reference to this asset, so the scope owns a copy; the
  // caller's data may end right after the install.
  scope.BindInstance(std::make_unique<MarkFlyCurveDatabaseAsset>(data._markFlyCurves));
  scope.Bind<LevelDataModel<IMarkGeneratorModel>>().As<ILevelDataModel<IMarkGeneratorModel>, ILevelLoaderClearData>();
  // Made at once: it learns the generators only as they are put, from the first level on.
  scope.Bind<MarkGeneratorMechanic>().As<IMechanic, IStateContextMechanic, IMarkGeneratorController>().NonLazy();
  scope.Bind<MarkGeneratorIdleController>().As<IMarkGeneratorIdleController, app::IUpdatable>();
  scope.Bind<MarkFlyController>().As<IMarkFlyController>();
  scope.Bind<MarkFlyCurveDataProvider>().As<IMarkFlyCurveDataProvider>();
  scope.Bind<MarkGeneratorActivationAnimator>().As<IMarkGeneratorActivationAnimator, IBlockAnimator>();
  scope.Bind<MarkGeneratorLevelModelBuilder>().As<ILevelModelBuilder, ILevelModelConvertBuilder>();
  // Made at once: it draws each generator as it is put.
  scope.Bind<MarkGeneratorViewController>()
      .As<IMarkGeneratorViewController, ILevelViewInitialize>()
      .FromFactory([view = data._markGeneratorView](Scope& s) {
        // The view name is captured by value, so the factory does not depend on the caller's data.
        // The layer controller is the one optional dependency here, and may be null.
        return std::make_unique<MarkGeneratorViewController>(
            s.Resolve<ILevelDataModel<IMarkGeneratorModel>>(), s.Resolve<IBlockViewFactory>(),
            s.Resolve<IVisualEffectsFactory>(), s.TryResolve<IAnimatedLayerController>(), view);
      })
      .NonLazy();
}

// Both sets are needed: the generator view looks for MarkFlyView components on the children its
// template names.
void MarkGeneratorFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterMarkGeneratorComponents(templates);
  RegisterMarkFlyComponents(templates);
}

// Registration only stores the path; the file is read when a scene runs the installer, so a bad
// file shows up then and not here.
void MarkGeneratorFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                            const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/mark_generator.json";
  registry.Register("CoreMarkGeneratorInstaller", [path](Scope& s, engine::GameObject&) {
    // A level scene cannot run without its rules: a bad file stops the scene's build, named.
    auto data = engine::LoadFile(path, ParseMarkGeneratorContent);
    if (!data) throw std::runtime_error("CoreMarkGeneratorInstaller: " + data.Error().Text());
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    auto pools = engine::LoadFile(path, [&](const std::string& text) {
      return ParseInstallerPools(text, {}, "CoreMarkGeneratorInstaller", {EBlockType::MARK, EBlockType::MARK_GENERATOR},
                                 templates);
    });
    // Both loads are checked before anything is bound, so a failure leaves none of this feature's
    // bindings in the scope.
    if (!pools) throw std::runtime_error("CoreMarkGeneratorInstaller: " + pools.Error().Text());
    CoreMarkGeneratorInstaller(s, *data, std::move(*pools));
  });
}

}  // namespace board
