/*
 * Connects ribbon chains to a level scene and reads their settings from board/ribbon.json. The
 * registered installer loads that file twice, first for the line's template path and then for the
 * block view pools, and calls CoreRibbonInstaller once both have succeeded, so a failed read
 * throws before a ribbon binding is made. The bound objects then meet in one chain set: the
 * builder fills it, while the rule controller and the view controller listen to it.
 */
#include "board/objects/ribbon/presentation/ribbon_installer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/model/block_damage_controller.h"
#include "board/objects/ribbon/presentation/ribbon_views.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/ports/board_announcements.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Scope;

engine::Result<CoreRibbonInstallerData> ParseRibbonContent(const std::string& text) {
  // With exceptions off, a syntax error comes back as a discarded value, which the next line turns
  // into an ordinary load error.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return engine::LoadError::At({}, "not valid JSON");
  CoreRibbonInstallerData data;
  // A document without this key is accepted and keeps the default template path.
  if (const auto root = doc.find("CoreRibbonInstaller"); root != doc.end()) {
    auto view = codec::fields::Text(*root, "_ribbonChainView");
    if (!view) return std::move(view.Error()).Under("CoreRibbonInstaller");
    data._ribbonChainView = std::move(*view);
  }
  return data;
}

void CoreRibbonInstaller(Scope& scope, const CoreRibbonInstallerData& data, WichPoolsAssetObjectInstaller pools) {
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(pools));
  // The pools borrow from the heap object behind `owned`. Moving the unique_ptr into the scope
  // leaves that object at the same address, so what was borrowed here stays valid.
  owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  scope.Bind<LevelDataModel<IRibbonChainModel>>().As<ILevelDataModel<IRibbonChainModel>, ILevelLoaderClearData>();
  // Made at once: nothing asks for it, it works through its subscriptions.
  scope.Bind<RibbonController>().As<IRibbonController>().NonLazy();
  scope.Bind<RibbonChainLevelModelBuilder>().As<ILevelModelBuilder>();
  // A factory is used because the template path is a plain string and the layer controller is
  // optional. The lambda copies the path, as `data` is a reference that may be gone when the
  // factory runs.
  scope.Bind<RibbonViewController>().As<IRibbonViewController, ILevelViewInitialize>().FromFactory(
      [view = data._ribbonChainView](Scope& s) {
        return std::make_unique<RibbonViewController>(s.Resolve<ILevelDataModel<IRibbonChainModel>>(),
                                                      s.Resolve<IBlockViewFactory>(),
                                                      s.TryResolve<IAnimatedLayerController>(), view);
      });
}

void RibbonFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterRibbonComponents(templates);
}

void RibbonFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/ribbon.json";
  // The path is captured by value: the installer runs later, when `context` may no longer exist.
  registry.Register("CoreRibbonInstaller", [path](Scope& s, engine::GameObject&) {
    // A level scene cannot run without its rules: a bad file stops the scene's build, named.
    auto data = engine::LoadFile(path, ParseRibbonContent);
    if (!data) throw std::runtime_error("CoreRibbonInstaller: " + data.Error().Text());
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    auto pools = engine::LoadFile(path, [&](const std::string& text) {
      return ParseInstallerPools(text, {}, "CoreRibbonInstaller", {EBlockType::RIBBON}, templates);
    });
    if (!pools) throw std::runtime_error("CoreRibbonInstaller: " + pools.Error().Text());
    CoreRibbonInstaller(s, *data, std::move(*pools));
  });
}

}  // namespace board
