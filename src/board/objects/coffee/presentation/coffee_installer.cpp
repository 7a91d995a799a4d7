/*
 * Reads the coffee settings from JSON and binds the coffee classes into a level scene.
 * RegisterSceneInstallers registers a callback that loads the file, has
 * ParseBlockWaterInstallerData check it, and hands the result to CoreBlockWaterInstaller. A parse
 * error travels back as a Result and becomes an exception only in that callback, before any coffee
 * binding is made. The bindings share single instances across their interfaces, so the classes
 * work on common state.
 */
#include "board/objects/coffee/presentation/coffee_installer.h"

#include <stdexcept>

#include "board/loop/interaction_context.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_state_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/objects/coffee/presentation/coffee_views.h"
#include "board/objects/presentation/object_block_views.h"
#include "board/ports/block_merge_animators.h"
#include "board/ports/block_waite_animation_animator.h"
#include "board/ports/board_announcements.h"
#include "board/ports/core_audio.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/record_codec.h"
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
  CoffeeAudioHandler(IBlockWaterController& water, ICoreAudioController& audio) {
    // The audio controller is captured by reference and must outlive the subscription, which
    // Dispose or the handler's end releases.
    _onDestroy = water.OnDestroyBlock.Subscribe([&audio](IBlockModel& block) {
      if (block.CurrentType() == EBlockType::COFFEEMACHINE) audio.PlaySound(ECoreAudio::VALVE_OPEN);
    });
  }
  void Dispose() override { _onDestroy.Reset(); }

 private:
  engine::Subscription _onDestroy;
};

}  // namespace

// Builds the data from defaults and overwrites only what the text supplies. The first bad value
// ends the parse with an error, so a caller never gets half-read data.
engine::Result<CoreBlockWaterInstallerData> ParseBlockWaterInstallerData(const std::string& text,
                                                                         const std::string& source,
                                                                         engine::TemplateLibrary& templates) {
  using Out = engine::Result<CoreBlockWaterInstallerData>;
  return codec::fields::ParseWith<CoreBlockWaterInstallerData>(text, source, [&](const codec::json& root) -> Out {
    if (!root.is_object()) return LoadError::At({}, "not a JSON object");
    CoreBlockWaterInstallerData data;
    BlockCoffeeSettingDatabaseAsset& s = data._blockCoffeeSetting;
    // The whole object may be absent; the moves then take 1 second a row, with a wait of 0 before
    // rising and 0.3 before falling.
    if (constexpr const char* key = "BlockCoffeeSettingDatabaseAsset"; root.contains(key)) {
      auto settings = codec::fields::Object(root, key);
      if (!settings) return std::move(settings.Error());
      // The current value is handed in as the fallback for an absent field: a file with only
      // "_changeCoffeeTime": 0.5 ends as 0.5, 0 and 0.3.
      auto change = codec::fields::Seconds(**settings, "_changeCoffeeTime", s._changeCoffeeTime);
      auto up = codec::fields::Seconds(**settings, "_delayCoffeeTimeUP", s._delayCoffeeTimeUP);
      auto down = codec::fields::Seconds(**settings, "_delayCoffeeTimeDown", s._delayCoffeeTimeDown);
      // The three reads are checked together, in this order, and the error is placed under the
      // object's key so that it names the full path of the field.
      for (auto* read : {&change, &up, &down})
        if (!*read) return std::move(read->Error()).Under(key);
      // A move of no time would never land the liquid on its row.
      if (!(*change > 0.0f))
        return LoadError::At(std::string(key) + "._changeCoffeeTime", "must be a number of seconds above 0");
      // Filled by position, so the order must match the fields of BlockCoffeeSettingDatabaseAsset.
      // The negated comparison above also rejects a NaN, which "<= 0" would let through.
      s = {*change, *up, *down};
    }
    if (constexpr const char* key = "CoreBlockWaterInstaller"; root.contains(key)) {
      auto installer = codec::fields::Object(root, key);
      if (!installer) return std::move(installer.Error());
      auto view = codec::fields::Text(**installer, "_coffeeView", data._coffeeView);
      if (!view) return std::move(view.Error()).Under(key);
      // An absent name keeps the default template; only a name written as empty is refused.
      if (view->empty()) return LoadError::At(std::string(key) + "._coffeeView", "must name a template");
      data._coffeeView = *view;
    }
    // Takes the whole text, not the parsed root, and runs even if both objects above are absent.
    // The three types are the ones IsCoffeeBlock knows in the level builder; a new coffee block
    // belongs in both places.
    auto pools = ParseObjectBlockViews(text, source, templates,
                                       {EBlockType::COFFEEMACHINE, EBlockType::DONUT, EBlockType::MARSHMALLOW});
    if (!pools) return std::move(pools.Error());
    data.pools = std::move(*pools);
    return data;
  });
}

void CoreBlockWaterInstaller(Scope& scope, CoreBlockWaterInstallerData data) {
  // Placed on the heap first, so that its address stays the same when ownership passes to the
  // scope after the pools were bound. Only data.pools is moved from; the other fields of data are
  // still read below.
  auto owned = std::make_unique<WichPoolsAssetObjectInstaller>(std::move(data.pools));
  const std::vector<app::IPoolConfig*> configs = owned->InstallPoolsBindings(scope);
  // The scope keeps the entries its pools borrow.
  scope.BindInstance(std::move(owned));
  scope.BindInstance(std::make_unique<BlockCoffeeSettingDatabaseAsset>(data._blockCoffeeSetting));
  // One instance serves both interfaces, so the count cleared at the end of level loading is the
  // one CoffeeMechanic reads.
  scope.Bind<CoffeeLevelController>().As<ICoffeeLevelController, ILevelLoadingEnd>();
  // Built by hand because the template name comes from the data, not from the scope. The lambda
  // keeps its own copy of the name, as data is gone when this function returns.
  // IAnimatedLayerController is optional, hence TryResolve.
  scope.Bind<CoffeeViewController>().As<ICoffeeViewController, ILevelViewInitialize>().FromFactory(
      [view = data._coffeeView](Scope& s) {
        return std::make_unique<CoffeeViewController>(s.Resolve<IBlockViewFactory>(), s.Resolve<ITilemapTileProvider>(),
                                                      s.TryResolve<IAnimatedLayerController>(),
                                                      s.Resolve<ITileMapLayerFactory>(), view);
      });
  scope.Bind<CoffeeAnimator>().As<ICoffeeAnimator, app::IUpdatable, IBlockAnimator>();
  scope.Bind<WaterActivationStorage>().As<IWaterActivationStorage>();
  // It hears every damage from the scene's start.
  scope.Bind<BlockWaterController>().As<IBlockWaterController>().NonLazy();
  // The class is local to this file, so no other code can ask for it by type; without NonLazy it
  // would not be created and the valve would stay silent.
  scope.Bind<CoffeeAudioHandler>().AsSelf().NonLazy();
  // Must be one instance under all four interfaces: IsWorkContext reports the flags that Execute
  // and OnLevelLoadingEnd change.
  scope.Bind<CoffeeMechanic>().As<IMechanic, IStateContextMechanic, ILevelLoadingEnd, IContextClient>();
  // The captured pointers are the pool configs installed above; the builder sets their count to 0
  // for a level without coffee blocks. The tutorial controller may be missing from the scope and
  // is then null.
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
  // Built now and copied into the callback, which does not hold on to context. The file itself is
  // read only when the callback runs, so a missing or bad file does not show at registration.
  const std::string path = context.contentDir + "/board/coffee.json";
  registry.Register("CoreBlockWaterInstaller", [path](Scope& s, engine::GameObject&) {
    auto& templates = s.Resolve<engine::TemplateLibrary>();
    auto data = engine::LoadFile(
        path, [&](const std::string& text) { return ParseBlockWaterInstallerData(text, path, templates); });
    // A level scene cannot draw its coffee from a bad file: its build stops, named.
    if (!data) throw std::runtime_error("CoreBlockWaterInstaller: " + data.Error().Text());
    CoreBlockWaterInstaller(s, std::move(*data));
  });
}

}  // namespace board
