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

#include "board/model/level_enums.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "contracts/fetchables/fetchables.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"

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

// One generator's drawing, from the template "board/generator" with its "Icon" child.
class ChipGeneratorView {
 public:
  static constexpr const char* Template = "board/generator";

  explicit ChipGeneratorView(engine::GameObject& object, std::string spawnName = "Spawn");
  ~ChipGeneratorView();
  ChipGeneratorView(const ChipGeneratorView&) = delete;
  ChipGeneratorView& operator=(const ChipGeneratorView&) = delete;

  void SetSprite(const std::string& image);
  // Plays the template's spawn clip when it has one.
  void PlaySpawnAnimation();
  engine::GameObject* Object() const { return _object.Get(); }
  // How many times the spawn feedback was asked for (tests, the debug console).
  int SpawnCount() const { return _spawnCount; }

 private:
  engine::WeakRef<engine::GameObject> _object;
  std::string _spawnName;
  int _spawnCount = 0;
};

class BlockSpecialSpawningViewController : public ILevelViewInitialize, public engine::IDisposable {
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
  IBlockViewFactory& _viewFactory;
  IIconProvider& _iconProvider;
  IAnimatedLayerController* _animatedLayerController;
  ILevelViewTransform* _levelViewTransform = nullptr;
  engine::WeakRef<engine::GameObject> _despawnersRoot;
  std::vector<std::unique_ptr<ChipGeneratorView>> _specialSpawning;
  std::unordered_map<Vector2Int, ChipGeneratorView*> _cashPostionSpawning;
  // Lives as long as the views of the last draw; late icons check it.
  // Ends the icons still loading for the views of the last draw.
  engine::LifetimeToken _drawAlive{engine::LifetimeToken::NotStarted{}};
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
