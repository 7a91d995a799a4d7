/*
 * Reads the coffee settings, the liquid's view name and the block pools from one JSON file and
 * binds the coffee mechanic's parts in a level scene. The registered installer parses the file
 * first and binds only if that succeeds, so a bad file leaves no half-made set of coffee bindings.
 * Parsing fills a CoreBlockWaterInstallerData, which the installer then takes apart: the pools and
 * settings go to the scope, and the view name goes to the view controller's factory.
 */
#include "board/objects/coffee/coffee_installer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/activation/block_damage_controller.h"
#include "board/activation/block_state_damage_controller.h"
#include "board/engine/loop/interaction_context.h"
#include "board/goals/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/objects/coffee/coffee_views.h"
#include "board/objects/object_block_views.h"
#include "board/presentation/audio/core_audio.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::LoadError;
using engine::di::All;
using engine::di::Scope;

namespace {

// The valve of a broken machine opens with a hiss.
class CoffeeAudioHandler : public engine::IDisposable {
 public:
  // The handler keeps audio by reference inside the callback, so the audio controller must live
  // until Dispose or the handler's end drops the subscription.
  CoffeeAudioHandler(IBlockWaterController& water, ICoreAudioController& audio) {
    _onDestroy = water.OnDestroyBlock.Subscribe([&audio](IBlockModel& block) {
      if (block.CurrentType() == EBlockType::COFFEEMACHINE) audio.PlaySound(ECoreAudio::VALVE_OPEN);
    });
  }
  void Dispose() override { _onDestroy.Reset(); }

 private:
  engine::Subscription _onDestroy;
};

}  // namespace

engine::Result<CoreBlockWaterInstallerData> ParseBlockWaterInstallerData(const std::string& text,
                                                                         const std::string& source,
                                                                         engine::TemplateLibrary& templates) {
  // With exceptions off, malformed text yields a discarded value. That is not an object either, so
  // broken JSON and a top-level array give the same error.
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return LoadError{source, {}, "not a JSON object"};
  CoreBlockWaterInstallerData data;
  // The section is optional: without it the settings keep the defaults of their struct.
  if (const auto it = root.find("BlockCoffeeSettingDatabaseAsset"); it != root.end()) {
    if (!it->is_object()) return LoadError{source, "BlockCoffeeSettingDatabaseAsset", "not an object"};
    BlockCoffeeSettingDatabaseAsset& s = data._blockCoffeeSetting;
    // Pairs each key with the field it fills, so the three settings share one check and one error
    // format.
    for (auto [key, field] :
         {std::pair{"_changeCoffeeTime", &s._changeCoffeeTime}, std::pair{"_delayCoffeeTimeUP", &s._delayCoffeeTimeUP},
          std::pair{"_delayCoffeeTimeDown", &s._delayCoffeeTimeDown}}) {
      const auto v = it->find(key);
      // An absent key leaves its field at the default.
      if (v == it->end()) continue;
      // A move of no time would never land the liquid on its row.
      const bool move = std::string_view(key) == "_changeCoffeeTime";
      // The type is tested first because get<double> throws on a value that is not a number. A
      // value of 0 passes for the two delays but fails for _changeCoffeeTime, and -0.5 fails for
      // all three.
      if (!v->is_number() || v->get<double>() < 0.0 || (move && v->get<double>() <= 0.0))
        return LoadError{source, std::string("BlockCoffeeSettingDatabaseAsset.") + key,
                         move ? "not a number of seconds above 0" : "not a number of seconds (0 or more)"};
      *field = v->get<float>();
    }
  }
  if (const auto it = root.find("CoreBlockWaterInstaller"); it != root.end()) {
    const auto v = it->is_object() ? it->find("_coffeeView") : it->end();
    // The section's own type is tested first, so v is examined only when the section is an object.
    // A missing _coffeeView is accepted, but an empty name is an error.
    if (!it->is_object() || (v != it->end() && (!v->is_string() || v->get<std::string>().empty())))
      return LoadError{source, "CoreBlockWaterInstaller._coffeeView", "not a template name"};
    if (v != it->end()) data._coffeeView = v->get<std::string>();
  }
  // The pools are read from the same text, for these three block types.
  auto pools = ParseObjectBlockViews(text, source, templates,
                                     {EBlockType::COFFEEMACHINE, EBlockType::DONUT, EBlockType::MARSHMALLOW});
  // The pool parser's error is passed on unchanged.
  if (!pools) return std::move(pools.Error());
  data.pools = std::move(*pools);
  return data;
}

void CoreBlockWaterInstaller(Scope& scope, CoreBlockWaterInstallerData data) {
  // The entries move to the heap before the pools are installed, so their address stays the same
  // when ownership passes to the scope below. Installing from the parameter itself would leave the
  // pools borrowing from an object that ends with this call.
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(data.pools));
  const std::vector<app::IPoolConfig*> configs = owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  scope.BindInstance(std::make_unique<BlockCoffeeSettingDatabaseAsset>(data._blockCoffeeSetting));
  scope.Bind<CoffeeLevelController>().As<ICoffeeLevelController, ILevelLoadingEnd>().With<ILevelModel>();
  // The view name is copied into the factory, which can run after data is gone. The animated layer
  // controller is fetched with TryResolve, so a scene may do without it; the other three are
  // required.
  scope.Bind<CoffeeViewController>().As<ICoffeeViewController, ILevelViewInitialize>().FromFactory(
      [view = data._coffeeView](Scope& s) {
        return std::make_unique<CoffeeViewController>(s.Resolve<IBlockViewFactory>(), s.Resolve<ITilemapTileProvider>(),
                                                      s.TryResolve<IAnimatedLayerController>(),
                                                      s.Resolve<ITileMapLayerFactory>(), view);
      });
  scope.Bind<CoffeeAnimator>()
      .As<ICoffeeAnimator, app::IUpdatable, IBlockAnimator>()
      .With<ICoffeeViewController, ILevelModel, BlockCoffeeSettingDatabaseAsset>();
  scope.Bind<WaterActivationStorage>().As<IWaterActivationStorage>().With<All<IWaterActivation>>();
  // It hears every damage from the scene's start.
  scope.Bind<BlockWaterController>()
      .As<IBlockWaterController>()
      .With<ILevelModel, IBlockDamageController, ILevelViewController, ICoffeeLevelController>()
      .NonLazy();
  // Nothing else here asks for the handler, so without NonLazy it might never be made and the
  // valve would stay silent.
  scope.Bind<CoffeeAudioHandler>().AsSelf().With<IBlockWaterController, ICoreAudioController>().NonLazy();
  scope.Bind<CoffeeMechanic>()
      .As<IMechanic, IStateContextMechanic, ILevelLoadingEnd, IContextClient>()
      .With<ILevelModel, ICoffeeLevelController, IBlockDamageController, IBlockStateDamageController, ICoffeeAnimator,
            IInteractionContext, ICoreAudioController, IBlockWaiteAnimationAnimator>();
  // The builder gets the pool configs collected above, copied into the factory. The tutorial
  // controller is optional, again through TryResolve.
  scope.Bind<CoffeeLevelModelBuilder>().As<ILevelModelBuilder>().FromFactory([configs](Scope& s) {
    return std::make_unique<CoffeeLevelModelBuilder>(s.Resolve<IBlockModelFactory>(), configs,
                                                     s.TryResolve<ISoftTutorialDataController>());
  });
}

void CoffeeFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterCoffeeComponents(templates);
}

void CoffeeFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  // Only the path is fixed at registration; the file is read each time the installer runs.
  const std::string path = context.contentDir + "/board/coffee.json";
  registry.Register("CoreBlockWaterInstaller", [path](Scope& s, engine::GameObject&) {
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    // Capturing by reference is enough here, as the parser is used only to produce this result
    // while path and templates are still alive.
    auto data = engine::LoadFile(
        path, [&](const std::string& text) { return ParseBlockWaterInstallerData(text, path, templates); });
    // A level scene cannot draw its coffee from a bad file: its build stops, named.
    if (!data) throw std::runtime_error("CoreBlockWaterInstaller: " + data.Error().Text());
    // Reached only with parsed data, which is moved because the pools are handed over for good.
    CoreBlockWaterInstaller(s, std::move(*data));
  });
}

}  // namespace board
