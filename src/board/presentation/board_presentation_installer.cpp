/*
 * Builds the object graph that draws a level: block views, field and frame tiles, effects, chip
 * bursts and panel animation. Installers load their JSON catalogues at once and throw when one is
 * bad, then bind factories that resolve their dependencies only when an object is built. That
 * delay lets bindings refer to each other across installers and in either order, as the effect
 * factory does with a controller bound at the end of its installer. NonLazy marks the objects that
 * must exist with the scene, chiefly listeners that would otherwise miss early events. The feature
 * class registers the installers by name for the scene build.
 */
#include "board/presentation/board_presentation_installer.h"

#include <stdexcept>

#include "app/curtains.h"
#include "board/loop/match/block_match.h"
#include "board/model/block_damage_controller.h"
#include "board/model/goal_data_controller.h"
#include "board/model/level_model.h"
#include "board/ports/board_announcements.h"
#include "board/presentation/animation/block_animation_builder.h"
#include "board/presentation/animation/block_animation_clips.h"
#include "board/presentation/effects/announced_effects.h"
#include "board/presentation/effects/chip_visual_effects.h"
#include "board/presentation/effects/rainbow_effect_views.h"
#include "board/presentation/effects/rainbow_visual_effects.h"
#include "board/presentation/effects/visual_effects_controller.h"
#include "board/presentation/field/field_animation_controllers.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view_controller.h"
#include "board/presentation/views/announced_block_views.h"
#include "board/presentation/views/block_view_factory_with_pool.h"
#include "board/presentation/views/block_view_progress.h"
#include "board/presentation/views/layered_block_views.h"
#include "board/presentation/views/poolable_block_view.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/scene/template_library.h"

namespace board {

using engine::di::Own;
using engine::di::Scope;

namespace {

// A level scene cannot run without its looks: a bad file stops the scene's build, named.
template <typename T, typename Parse>
T Load(const char* installer, const std::string& path, Parse&& parse) {
  // The parser gets the path along with the text so that its errors can name the file.
  auto read = engine::LoadFile(path, [&](const std::string& text) { return parse(text, path); });
  if (!read) throw std::runtime_error(std::string(installer) + ": " + read.Error().Text());
  // The result is a local whose value is reached through a reference, so without the move the
  // return would copy the whole catalogue.
  return std::move(*read);
}

// The templates the tile installer makes its views from.
struct TilemappingTemplates {
  // This type is local to this .cpp, and CoreTilemappingInstaller binds its one instance. The
  // field and frame controllers of CoreLevelViewInstaller resolve it too, so a scene that builds
  // them needs both installers.
  std::string _tilemapLayerView = "board/field/tilemap_layer";
  std::string _animTilemapLayerView = "board/field/animated_tilemap_layer";
  std::string _frameView = "board/field/frame_view";
  std::string _fieldView = "board/field/field_view";
};

// Records the scope owns, handed on as shared pool sizes without a second owner.
template <typename T>
std::vector<std::shared_ptr<T>> Borrowed(const std::vector<T*>& list) {
  // Each pointer is made with the aliasing constructor over an empty shared_ptr: get() returns the
  // record, use_count() is 0 and nothing is deleted at the end. The scope's records must therefore
  // outlive every holder of this list, which cannot keep them alive.
  std::vector<std::shared_ptr<T>> out;
  for (T* p : list) out.emplace_back(std::shared_ptr<T>(), p);
  return out;
}

}  // namespace

void CoreBlockViewInstaller(Scope& scope, engine::GameObject& sceneRoot, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The template library is resolved right here, not in a factory, because the parser takes it; it
  // must be bound before this installer runs.
  scope.BindInstance(std::make_unique<BlockViewDatabaseAsset>(
      Load<BlockViewDatabaseAsset>("CoreBlockViewInstaller", contentDir + "/board/views.json",
                                   [&](const std::string& text, const std::string& path) {
                                     return ParseBlockViewDatabase(text, path, templates);
                                   })));
  // The parent object is made during installation, and the factory below keeps a plain pointer to
  // it, so it has to remain in the scene until the pools manager is built.
  engine::GameObject* root = &sceneRoot.CreateChild("PoolableBlockView");
  scope.Bind<app::PoolsManager<PoolableBlockView>>()
      .As<app::IPoolsManager<PoolableBlockView>, app::IOrderedInitializable>()
      .FromFactory([root](Scope&) {
        // The manager starts with an empty pool list; the pool sizes go to
        // BlockViewFactoryWithPool instead, as the blueprint records it is given below.
        return std::make_unique<app::PoolsManager<PoolableBlockView>>(std::vector<app::IPool<PoolableBlockView>*>{},
                                                                      *root);
      });
  scope.Bind<BlockViewFactoryWithPool>().As<IBlockViewFactory, app::IOrderedInitializable>().FromFactory([](Scope& s) {
    // The blueprint records are gathered once, when this factory is built. Mechanic installers
    // that add theirs through InstallPoolsBindings have to run before that, or their views are not
    // in the list.
    return std::make_unique<BlockViewFactoryWithPool>(
        s.Resolve<BlockViewDatabaseAsset>(), Borrowed(s.ResolveOwn<BlockViewBlueprintData>()),
        s.Resolve<IBlockAnimationClipProvider>(), s.Resolve<IVisualEffectsFactory>(),
        s.Resolve<app::IPoolsManager<PoolableBlockView>>(), s.Resolve<engine::TemplateLibrary>());
  });
}

void CoreLevelFieldSettingsInstaller(Scope& scope, const std::string& contentDir) {
  scope.BindInstance(std::make_unique<LevelFieldSettingsAsset>(Load<LevelFieldSettingsAsset>(
      "CoreLevelFieldSettingsInstaller", contentDir + "/board/field_settings.json", ParseLevelFieldSettings)));
}

// LevelViewController takes its helpers as a list of ILevelViewInitialize, which the field and
// frame controllers bound further down supply. A new part that must be set up with the level view
// joins by binding itself under that interface.
void CoreLevelViewInstaller(Scope& scope) {
  // It makes the view of every block put from the first level build on.
  scope.Bind<LevelViewController>()
      .As<ILevelViewController, ILevelViewTransform, ILevelLoadingEnd, app::IOrderedInitializable,
          IAnimatedViewController>()
      .With<ILevelModel, IBlockViewFactory, LevelFieldSettingsAsset, Own<ILevelViewInitialize>, engine::Scene>()
      .NonLazy();
  scope.Bind<BlockViewProgress>().As<IBlockViewProgress>().FromFactory(
      [](Scope& s) { return std::make_unique<BlockViewProgress>(s.Resolve<ILevelViewController>()); });
  // It shows on the views what the rules announce of their blocks from the first move on.
  scope.Bind<AnnouncedBlockViews>()
      .FromFactory([](Scope& s) {
        // The announcements are optional here, and null is passed when the scene has none; the
        // level view is required.
        return std::make_unique<AnnouncedBlockViews>(s.TryResolve<BoardAnnouncements>(),
                                                     s.Resolve<ILevelViewController>());
      })
      .NonLazy();
  // The second interface is what puts this controller in LevelViewController's list; bound as
  // IFieldViewController alone it would not be handed over.
  scope.Bind<FieldViewController>().As<IFieldViewController, ILevelViewInitialize>().FromFactory([](Scope& s) {
    return std::make_unique<FieldViewController>(s.Resolve<IBlockViewFactory>(), s.Resolve<ITilemapTileProvider>(),
                                                 s.Resolve<ITileMapLayerFactory>(),
                                                 s.Resolve<TilemappingTemplates>()._fieldView);
  });
  // Takes the same block view factory, tile provider and layer factory as the field controller,
  // and differs in the template it is given.
  scope.Bind<FrameViewController>().As<IFrameViewController, ILevelViewInitialize>().FromFactory([](Scope& s) {
    return std::make_unique<FrameViewController>(s.Resolve<IBlockViewFactory>(), s.Resolve<ITilemapTileProvider>(),
                                                 s.Resolve<ITileMapLayerFactory>(),
                                                 s.Resolve<TilemappingTemplates>()._frameView);
  });
}

void CoreTilemappingInstaller(Scope& scope, const std::string& contentDir) {
  const std::string path = contentDir + "/board/tiles.json";
  // A tile file that fails to load or parse throws here, before any of the tile bindings below are
  // made.
  scope.BindInstance(std::make_unique<TilemapTileDatabaseAsset>(
      Load<TilemapTileDatabaseAsset>("CoreTilemappingInstaller", path, ParseTilemapTileDatabase)));
  scope.BindInstance(std::make_unique<TilemappingTemplates>());
  scope.Bind<TilemapTileProvider>().As<ITilemapTileProvider>();
  scope.Bind<TileMapLayerFactory>().As<ITileMapLayerFactory>().FromFactory([](Scope& s) {
    const auto& t = s.Resolve<TilemappingTemplates>();
    // IAnimatedLayerController comes from CoreFieldAnimationInstaller. It is looked up when the
    // factory is built, so the two installers may run in either order, and a scene without that
    // one passes null.
    return std::make_unique<TileMapLayerFactory>(s.Resolve<LayerFactory>(), s.TryResolve<IAnimatedLayerController>(),
                                                 t._tilemapLayerView, t._animTilemapLayerView);
  });
  // Bound under its own class, with no interface, because TileMapLayerFactory resolves it by that
  // class.
  scope.Bind<LayerFactory>();
  // Tiles are sprites: the scene's sprite loader serves them.
  scope.Bind<contracts::AssetReferenceLoadController<TileSprite>>()
      .As<TileAssetLoader, engine::IDisposable>()
      .FromFactory([](Scope& s) {
        // The loader is built even when the scene has no IFetchablesAtlasedController; TileSprites
        // then receives null.
        return std::make_unique<contracts::AssetReferenceLoadController<TileSprite>>(
            TileSprites(s.TryResolve<contracts::IFetchablesAtlasedController>()));
      });
}

void CoreFieldAnimationInstaller(Scope& scope) {
  scope.Bind<AnimatedLayerController>().As<IAnimatedLayerController>();
  // The controller receives its animated views as a list. In a scene with both installers these
  // include LevelViewController, bound under the same interface in CoreLevelViewInstaller, and the
  // PanelAnimationController below.
  scope.Bind<FieldAnimationController>()
      .As<IFieldAnimationController, ILevelLoadingEnd>()
      .With<IAnimatedLayerController, Own<IAnimatedViewController>>();
  // All three panels are optional, so a scene that lacks the curtains, the goals panel or the tool
  // panel still gets this controller, with null for the absent ones.
  scope.Bind<PanelAnimationController>().As<IAnimatedViewController>().FromFactory([](Scope& s) {
    return std::make_unique<PanelAnimationController>(s.TryResolve<app::ICurtainsController>(),
                                                      s.TryResolve<ICoreLevelGoalsPanelView>(),
                                                      s.TryResolve<ICoreToolPanelView>());
  });
}

void CoreVisualEffectsInstaller(Scope& scope, engine::GameObject& sceneRoot, const std::string& contentDir) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // Both catalogues come from effects.json, which is read once for each parser. A failure in
  // either parse throws and stops the scene's build, so an edit to the file has to satisfy both.
  scope.BindInstance(std::make_unique<VisualEffectDatabaseAsset>(
      Load<VisualEffectDatabaseAsset>("CoreVisualEffectsInstaller", contentDir + "/board/effects.json",
                                      [&](const std::string& text, const std::string& path) {
                                        return ParseVisualEffectDatabase(text, path, templates);
                                      })));
  scope.BindInstance(std::make_unique<ChipVisualEffectDatabaseAsset>(
      Load<ChipVisualEffectDatabaseAsset>("CoreVisualEffectsInstaller", contentDir + "/board/effects.json",
                                          [&](const std::string& text, const std::string& path) {
                                            return ParseChipVisualEffectDatabase(text, path, templates);
                                          })));
  engine::GameObject* root = &sceneRoot.CreateChild("PoolEffect");
  // Bound as IUpdatable as well as the pools interface, so the same instance that hands out
  // effects is also the one updated by the app.
  scope.Bind<app::PoolsManagerSceneBehaviour<PoolableVisualEffect>>()
      .As<app::IPoolsManager<PoolableVisualEffect>, app::IUpdatable>()
      .FromFactory(
          [root](Scope&) { return std::make_unique<app::PoolsManagerSceneBehaviour<PoolableVisualEffect>>(*root); });
  // IVisualEffectsController is bound only at the end of this function; that works because the
  // lambda resolves it when the factory is built. The VisualEffectData records are collected at
  // that moment too, so mechanic installers must have bound theirs by then.
  scope.Bind<VisualEffectFactory>().As<IVisualEffectsFactory, app::IOrderedInitializable>().FromFactory([](Scope& s) {
    return std::make_unique<VisualEffectFactory>(
        s.Resolve<VisualEffectDatabaseAsset>(), Borrowed(s.ResolveOwn<VisualEffectData>()),
        s.Resolve<IVisualEffectsController>(), s.Resolve<app::IPoolsManager<PoolableVisualEffect>>(),
        s.Resolve<engine::Scene>());
  });
  scope.Bind<ChipVisualEffectFactory>().As<IChipVisualEffectFactory, app::IOrderedInitializable>();
  // It listens to the damage door and the match controller from the start.
  scope.Bind<ChipVisualEffectController>()
      .As<IChipVisualEffectController>()
      .FromFactory([](Scope& s) {
        // Only the chip effect factory and the level view are required. The other five are passed
        // as null when unbound, which lets a scene without goals, matches or block damage still
        // build this controller.
        return std::make_unique<ChipVisualEffectController>(
            s.TryResolve<IGoalDataController>(), s.Resolve<IChipVisualEffectFactory>(),
            s.Resolve<ILevelViewController>(), s.TryResolve<IBlockAnimationDirectionProvider>(),
            s.TryResolve<IBlockMatchController>(), s.TryResolve<IGoalViewDataController>(),
            s.TryResolve<IBlockDamageController>());
      })
      .NonLazy();
  scope.Bind<VisualEffectAttacher>().As<IVisualEffectsAttacher, app::IUpdatable>();
  // This call already gives the scene its AnnouncedEffectsHandler. A second handler on the same
  // announcements would show the same cell effect again.
  AnnouncedEffectsInstaller(scope);
  scope.Bind<VisualEffectsController>().As<IVisualEffectsController, app::IUpdatable>();
}

void AnnouncedEffectsInstaller(Scope& scope) {
  // It hears the rules' effects from the start.
  scope.Bind<AnnouncedEffectsHandler>()
      .FromFactory([](Scope& s) {
        // BoardAnnouncements is required here, unlike in AnnouncedBlockViews, so a scene with this
        // handler must bind it. Only the attacher may be absent; the handler then leaves block
        // effects alone.
        return std::make_unique<AnnouncedEffectsHandler>(
            s.Resolve<BoardAnnouncements>(), s.Resolve<IVisualEffectsFactory>(), s.Resolve<ILevelViewController>(),
            s.TryResolve<IVisualEffectsAttacher>());
      })
      .NonLazy();
}

void CoreRainbowVisualEffectsInstaller(Scope& scope, RainbowVisualEffectsContent content) {
  // The content is taken by value and its two halves are moved into separate instances, so each
  // can be resolved by its own type.
  scope.BindInstance(std::make_unique<RainbowVisualEffectDatabaseAsset>(std::move(content.effects)));
  scope.BindInstance(std::make_unique<RainbowBallColorDatabaseAsset>(std::move(content.colors)));
  // Its spawn bursts' pool is made when it is built, with the scene.
  scope.Bind<RainbowVisualEffectFactory>().As<IRainbowVisualEffectFactory>().NonLazy();
  scope.Bind<RainbowBallColorProvider>().As<IRainbowBallColorProvider>();
}

// Null entries are skipped both in the scope and in the result, so positions in the result need
// not match those in the two vectors. With effects {A, null} and views {B, C} it binds three
// records and returns A, B, C. The returned pointers are borrowed as well: they last only as long
// as the installer or another shared owner keeps the records.
std::vector<app::IPoolConfig*> WichPoolsAssetObjectInstaller::InstallPoolsBindings(Scope& scope) {
  std::vector<app::IPoolConfig*> configs;
  // The installer keeps its records; the scope borrows them.
  for (const auto& entry : _visualEffectData)
    if (entry) {
      scope.BindInstance(*entry);
      configs.push_back(entry.get());
    }
  for (const auto& entry : _blockViewBlueprintData)
    if (entry) {
      scope.BindInstance(*entry);
      configs.push_back(entry.get());
    }
  return configs;
}

void RegisterBoardPresentationComponents(engine::TemplateLibrary& templates) {
  // The block views get the sorting layer named "Default", or 0 when the library has no layer of
  // that name.
  RegisterBlockViewComponents(templates, templates.SortingLayers().ByName("Default").value_or(0));
  RegisterLayeredBlockViewComponents(templates);
  RegisterTilemapComponents(templates);
  RegisterFieldComponents(templates);
  RegisterEffectComponents(templates);
  RegisterRainbowEffectComponents(templates);
}

void BoardPresentationFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                                const app::FeatureContext& context) {
  // A local copy that the lambdas copy in turn: they run when a scene is built, after this
  // function has returned, so they must not hold a reference to context.
  const std::string dir = context.contentDir;
  registry.Register("CoreBlockCommonInstaller",
                    [dir](Scope& s, engine::GameObject& root) { CoreBlockViewInstaller(s, root, dir); });
  registry.Register("CoreLevelFieldSettingsInstaller",
                    [dir](Scope& s, engine::GameObject&) { CoreLevelFieldSettingsInstaller(s, dir); });
  registry.Register("CoreLevelViewInstaller", [](Scope& s, engine::GameObject&) { CoreLevelViewInstaller(s); });
  registry.Register("CoreTilemappingInstaller",
                    [dir](Scope& s, engine::GameObject&) { CoreTilemappingInstaller(s, dir); });
  registry.Register("CoreFieldAnimationInstaller",
                    [](Scope& s, engine::GameObject&) { CoreFieldAnimationInstaller(s); });
  registry.Register("CoreVisualEffectsInstaller",
                    [dir](Scope& s, engine::GameObject& root) { CoreVisualEffectsInstaller(s, root, dir); });
  registry.Register("CoreRainbowVisualEffectsInstaller", [dir](Scope& s, engine::GameObject&) {
    // The file is read each time the installer runs, not at registration, so a bad rainbow.json
    // stops the scene's build and not the registering of features.
    auto content = LoadRainbowVisualEffectsContent(dir + "/board/rainbow.json");
    // A level scene cannot run without the rainbow's effect.
    if (!content) throw std::runtime_error("CoreRainbowVisualEffectsInstaller: " + content.Error().Text());
    CoreRainbowVisualEffectsInstaller(s, std::move(*content));
  });
}

}  // namespace board
