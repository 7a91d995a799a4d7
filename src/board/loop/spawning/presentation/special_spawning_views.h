#pragma once
// Drawing the board generators: one view per generator on its cell, with the icon of what
// it emits (designer data, from the sprite atlases), which plays its spawn clip each time
// a block is spawned on that cell. Views are redrawn at every level draw.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/loop/movement/presentation/despawner_views.h"
#include "board/model/level_enums.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/field_animation.h"
#include "board/presentation/level_view/level_view.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
class SpriteRenderer;
class TemplateLibrary;
}  // namespace engine

namespace board {

class IAnimatedLayerController;
class IBlockViewFactory;
class IStateSpawnersController;

struct IconData {
  EIconType Type = EIconType::None;
  contracts::AssetReferenceAtlasedSprite IconReference;
};

struct SpecialSpawningIconDatabaseAsset {
  std::vector<IconData> _icons;
  const std::vector<IconData>& Icons() const { return _icons; }
};

// Reads content/board/special_spawning_icons.json; the error names the file, the row and
// the field.
engine::Result<SpecialSpawningIconDatabaseAsset> LoadSpecialSpawningIconDatabase(const std::string& path);
engine::Result<SpecialSpawningIconDatabaseAsset> ParseSpecialSpawningIconDatabase(const std::string& text,
                                                                                  const std::string& source);

class IIconProvider {
 public:
  virtual ~IIconProvider() = default;
  // Every kind that has an icon.
  virtual std::vector<EIconType> GetAllTypeIcon() const = 0;
  // Hands the icon's sprite to the callback; an empty sprite for a kind without an icon.
  virtual void GetSpriteAsync(EIconType type, std::function<void(const std::string& sprite)> callback) = 0;
};

class IconProvider : public IIconProvider {
 public:
  // A later row of the same kind replaces an earlier one.
  IconProvider(const SpecialSpawningIconDatabaseAsset& database, contracts::IFetchablesAtlasedController& atlased);
  std::vector<EIconType> GetAllTypeIcon() const override;
  void GetSpriteAsync(EIconType type, std::function<void(const std::string& sprite)> callback) override;

 private:
  std::map<EIconType, contracts::AssetReferenceAtlasedSprite> _sprites;
  contracts::IFetchablesAtlasedController& _atlased;
};

// One generator's drawing, the component of the template "board/generator": its icon, and
// on every block it spawns its skeletal clip, its particle burst and, when it has one, the
// clip of its clip player.
class ChipGeneratorView : public AbstractAnimatedView {
 public:
  static constexpr const char* Template = "board/generator";

  std::string _spawnName = "Spawn";
  engine::SpriteRenderer* _iconSprite = nullptr;
  engine::SkeletonAnimation* _animation = nullptr;
  engine::ParticleSystem* _particle = nullptr;
  engine::ClipPlayer* _animationAmbit = nullptr;  // may be absent
  std::string _spawnNameAmbit;

  // Child paths of the parts above ("" : the object itself), found once the whole view
  // exists.
  std::string _iconSpritePath, _animationPath, _particlePath, _animationAmbitPath;

  void SetSptite(const std::string& image);
  void PlaySpawnAnimation();
  void Show() override;
  void Hide() override;
  engine::GameObject* Object() { return &Owner(); }
  // How many times the spawn feedback was asked for (tests, the debug console).
  int SpawnCount() const { return _spawnCount; }
  void Resolve();

 private:
  int _spawnCount = 0;
  bool _resolved = false;
};

// "ChipGeneratorView": "spawnName", "iconSprite", "animation" (the skeletal animation),
// "particle", "animationAmbit" (child paths, "" : the object itself) and "spawnNameAmbit";
// "showAnimName" and "hideAnimName" play on the ambit's clip player with the field.
void RegisterChipGeneratorComponents(engine::TemplateLibrary& templates);

class BlockSpecialSpawningViewController : public ILevelViewInitialize,
                                           public IDespawnViewController,
                                           public engine::IDisposable {
 public:
  // Without an animated-layer registry the views do not follow the field's show and hide.
  BlockSpecialSpawningViewController(IBlockViewFactory& viewFactory, IIconProvider& iconProvider,
                                     IStateSpawnersController& stateSpawnersController,
                                     IAnimatedLayerController* animatedLayerController = nullptr);

  void InitView(ILevelViewTransform& levelViewTransform) override;
  // Replaces every view by one per generator of the level, in file order.
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Dispose() override;

  ChipGeneratorView* ViewAt(Vector2Int cell) const;
  std::size_t ViewCount() const { return _specialSpawning.size(); }

 private:
  void DestroyViews();

  IBlockViewFactory& _viewFactory;
  IIconProvider& _iconProvider;
  IAnimatedLayerController* _animatedLayerController;
  ILevelViewTransform* _levelViewTransform = nullptr;
  engine::WeakRef<engine::GameObject> _despawnersRoot;
  std::vector<engine::WeakRef<ChipGeneratorView>> _specialSpawning;
  std::unordered_map<Vector2Int, ChipGeneratorView*> _cashPostionSpawning;
  // Lives as long as the views of the last draw; late icons check it.
  // Ends the icons still loading for the views of the last draw.
  engine::LifetimeToken _drawAlive{engine::LifetimeToken::NotStarted{}};
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
