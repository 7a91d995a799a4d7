/*
 * Wires the two floor layers, carpet and honey, into a scene's scope and reads the pancake view
 * pools from JSON. RegisterSceneInstallers only stores two callbacks; the content file is opened
 * when a scene runs one of them. Each callback parses first and binds afterwards, so a bad file
 * throws before its installer has bound anything. The parsing helpers report failures as LoadError
 * values carrying the path of the field, and these become exceptions headed by the installer's
 * name.
 */
#include "board/layers/carpet/carpet_installer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/activation/block_activation.h"
#include "board/activation/block_damage_controller.h"
#include "board/engine/loop/interaction_context.h"
#include "board/engine/match/block_match.h"
#include "board/layers/carpet/carpet_view.h"
#include "board/layers/honey/honey_view.h"
#include "board/model/level_model.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "engine/di/container.h"
#include "engine/scene/prefab.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::All;
using engine::di::Optional;
using engine::di::Scope;

// The parts meet through interfaces: CarpetInteractionController reports touched blocks,
// CarpetSpreaderController decides and lays, and CarpetSpreaderView draws for it. The spreader's
// salver data is optional; without a binding it gets a null pointer and skips that subscription.
void CoreCarpetInstaller(Scope& scope, const FloorLayerKindLists& settings) {
  scope.BindInstance(std::make_unique<CarpetSettingsDatabase>(settings)).As<ICarpetSettings>();
  scope.Bind<CarpetLevelDataModel>().As<ICarpetLevelDataModel, ILevelLoaderClearData>();
  scope.Bind<CarpetLevelModelBuilder>().As<ILevelModelBuilder>().With<ICarpetLevelDataModel>();
  // Every spreading rule hangs on its subscriptions: it lives from the scene's start.
  scope.Bind<CarpetSpreaderController>()
      .As<ICarpetSpreaderController, ILevelLoadingStart>()
      .With<ILevelModel, ICarpetLevelDataModel, Optional<ILevelDataModel<ISalverModel>>, ICarpetSpreaderViewController,
            ICarpetInteractionController, IBlockDamageController, ICarpetSettings>()
      .NonLazy();
  scope.Bind<CarpetSpreaderView>()
      .As<ICarpetSpreaderViewController>()
      .With<ILevelViewController, IVisualEffectsFactory>();
  scope.Bind<CarpetInteractionController>()
      .As<ICarpetInteractionController>()
      .With<ICarpetLevelDataModel, IBlockMatchController, All<IBlockActivationController>>();
  scope.Bind<CarpetViewController>()
      .As<ILevelViewInitialize>()
      .With<app::IFiberManager, IBlockViewFactory, ITileMapLayerFactory, ITilemapTileProvider, ICarpetLevelDataModel>();
}

void CorePancakesInstaller(Scope& scope, const FloorLayerKindLists& settings, WichPoolsAssetObjectInstaller pools) {
  // Moved to the heap before the pools are bound, because configs holds raw pointers obtained from
  // this object; handing the unique_ptr to the scope afterwards leaves the object where it is.
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(pools));
  const std::vector<app::IPoolConfig*> configs = owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  scope.BindInstance(std::make_unique<PancakesHoneySettingsDatabase>(settings)).As<IPancakesHoneySettings>();
  scope.Bind<HoneyLevelDataModel>().As<IHoneyLevelDataModel, ILevelLoaderClearData>();
  scope.Bind<HoneyLevelModelBuilder>().As<ILevelModelBuilder>().With<IHoneyLevelDataModel>();
  // A factory is used since configs is a local list, not a binding the scope could resolve; the
  // lambda copies the pointers because it may run after this function has returned.
  scope.Bind<PancakesLevelModelBuilder>().As<ILevelModelBuilder>().FromFactory([configs](Scope& s) {
    return std::make_unique<PancakesLevelModelBuilder>(s.Resolve<IBlockModelFactory>(), configs);
  });
  scope.Bind<PancakesHoneySpreaderMechanic>()
      .As<IMechanic, IStateContextMechanic>()
      .With<ILevelModel, IHoneyLevelDataModel, Optional<ILevelDataModel<ISalverModel>>, IHoneySpreaderView,
            IPancakesHoneyInteractionController, IBlockDamageController, IPancakesHoneySettings, IInteractionContext,
            BlockModelSettingsDatabaseAsset, app::IFiberManager>()
      .NonLazy();
  scope.Bind<HoneySpreaderView>().As<IHoneySpreaderView>().With<ILevelViewController, IVisualEffectsFactory>();
  scope.Bind<HoneyViewController>()
      .As<ILevelViewInitialize>()
      .With<app::IFiberManager, IBlockViewFactory, ITileMapLayerFactory, ITilemapTileProvider, IHoneyLevelDataModel>();
  scope.Bind<PancakesHoneyInteractionController>()
      .As<IPancakesHoneyInteractionController>()
      .With<IHoneyLevelDataModel, IBlockMatchController, All<IBlockActivationController>, IInteractionContext>();
}

namespace {

using nlohmann::json;

// The range is tested on the 64-bit value, so the cast to 32 bits cannot cut anything off: 0 and
// 1000 pass, while -1, 1001 and 2.5 are refused. find gives end for an entry that is not an
// object, so that case ends in the same error.
engine::Result<std::int32_t> ReadCount(const json& e, const std::string& at) {
  const auto it = e.find("_count");
  if (it == e.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000)
    return engine::LoadError::At(at + "._count", "expected a pool size from 0 to 1000");
  return static_cast<std::int32_t>(it->get<std::int64_t>());
}

// Preloading here makes an unusable template name fail while the file is read, with the field's
// path in the error. Only TemplateError is translated; another exception passes through.
engine::Result<engine::Prefab> ReadTemplate(const json& e, const std::string& at, const char* key,
                                            engine::TemplateLibrary& templates) {
  const auto it = e.find(key);
  if (it == e.end() || !it->is_string()) return engine::LoadError::At(at + "." + key, "expected a template name");
  const std::string name = it->get<std::string>();
  try {
    templates.Preload(name);
  } catch (const engine::TemplateError& error) {
    return engine::LoadError::At(at + "." + key, error.what());
  }
  return engine::Prefab::FromTemplate(templates, name);
}

// Null covers both a missing key and a value that is not an array; the caller treats either as no
// views.
const json* List(const json& root, const char* key) {
  const auto it = root.find(key);
  return it == root.end() || !it->is_array() ? nullptr : &*it;
}

}  // namespace

// {"CorePancakesInstaller": {"_blockViews": [{"_blockType", "_blockView", "_count"}]}}.
engine::Result<WichPoolsAssetObjectInstaller> ParsePancakesPools(const std::string& text,
                                                                 engine::TemplateLibrary& templates) {
  const auto doc = json::parse(text, nullptr, false);
  WichPoolsAssetObjectInstaller out;
  if (doc.is_discarded() || !doc.is_object()) return engine::LoadError::At("", "the text is not a JSON object");
  const auto root = doc.find("CorePancakesInstaller");
  // A document without this section is valid and yields no entries, unlike text that is not an
  // object.
  if (root == doc.end()) return out;
  if (const json* views = List(*root, "_blockViews")) {
    for (std::size_t i = 0; i < views->size(); ++i) {
      const json& e = (*views)[i];
      // The index goes into the path, so a bad count in the third entry is reported at
      // CorePancakesInstaller._blockViews[2]._count.
      const std::string at = "CorePancakesInstaller._blockViews[" + std::to_string(i) + "]";
      const auto kind = e.find("_blockType");
      if (kind == e.end() || !kind->is_string() || kind->get<std::string>() != BlockTypeName(EBlockType::PANCAKES))
        return engine::LoadError::At(at + "._blockType", "expected PANCAKES, the only view these pools hold");
      auto view = ReadTemplate(e, at, "_blockView", templates);
      // The first bad entry ends the parse, and entries read before it are dropped with out.
      if (!view) return std::move(view.Error());
      auto count = ReadCount(e, at);
      if (!count) return std::move(count.Error());
      auto entry = std::make_shared<BlockViewBlueprintData>();
      entry->_blockType = EBlockType::PANCAKES;
      entry->_blockView = *view;
      entry->_count = *count;
      out._blockViewBlueprintData.push_back(std::move(entry));
    }
  }
  return out;
}

void FloorLayersFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCarpetComponents(templates);
  RegisterHoneyComponents(templates);
}

namespace {

// A level scene cannot run without its rules: a bad file stops the scene's build, named.
FloorLayerContent Settings(const char* installer, const std::string& path) {
  auto read = engine::LoadFile(path, ParseFloorLayerContent);
  if (!read) throw std::runtime_error(std::string(installer) + ": " + read.Error().Text());
  return std::move(*read);
}

}  // namespace

void FloorLayersFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                          const app::FeatureContext& context) {
  // Built now and copied into both lambdas, since they run later and context is only borrowed for
  // this call.
  const std::string path = context.contentDir + "/board/carpet.json";
  registry.Register("CoreCarpetInstaller", [path](Scope& s, engine::GameObject&) {
    CoreCarpetInstaller(s, Settings("CoreCarpetInstaller", path).carpet);
  });
  registry.Register("CorePancakesInstaller", [path](Scope& s, engine::GameObject&) {
    // The library is resolved before the file is read because ParsePancakesPools preloads
    // templates through it. The same file is then read a second time for the kind lists.
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    auto pools = engine::LoadFile(path, [&](const std::string& text) { return ParsePancakesPools(text, templates); });
    if (!pools) throw std::runtime_error("CorePancakesInstaller: " + pools.Error().Text());
    CorePancakesInstaller(s, Settings("CorePancakesInstaller", path).honey, std::move(*pools));
  });
}

}  // namespace board
