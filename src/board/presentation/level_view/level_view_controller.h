#pragma once
// The board's presence in the scene: its two roots, the cell <-> world mapping, a view
// for every block the board receives, and the calls into every board view controller.

#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "board/model/level_loading.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace engine {
class Scene;
}

namespace board {

class IBlockViewFactory;

// Designer data: how blocks and tile layers sit against the board's centre.
struct LevelFieldSettingsAsset {
  // Moves the tile layers (x, y, z) and the blocks (x only).
  engine::Vec3 centerOffset;
  // Moves the blocks (x, y).
  engine::Vec3 contentOffset;
  engine::Vec3 CenterOffset() const { return centerOffset; }
  engine::Vec3 ContentOffset() const { return contentOffset; }
};

// {"LevelFieldSettingsAsset": {"centerOffset": [x, y, z], "contentOffset": [x, y, z]}}.
engine::Result<LevelFieldSettingsAsset> ParseLevelFieldSettings(const std::string& text, const std::string& source);

class LevelViewController : public ILevelViewController,
                            public ILevelLoadingEnd,
                            public app::IOrderedInitializable,
                            public IAnimatedViewController,
                            public engine::IDisposable {
 public:
  LevelViewController(ILevelModel& levelModel, IBlockViewFactory& blockViewFactory,
                      const LevelFieldSettingsAsset& levelFieldSettings,
                      std::vector<ILevelViewInitialize*> viewInitialize, engine::Scene& scene);

  engine::GameObject& ViewRoot() const override { return *_unloadedRoot; }
  engine::Vec3 PositionForTilemap() const override;
  engine::Vec3 TransformPosition(Vector2Int position) const override;
  Vector2Int InverseTransformPosition(engine::Vec3 worldPoint) const override;

  const std::unordered_map<const IBlockModel*, IBlockView*>& BlockViewCache() const { return _blockViewCache; }
  IBlockView* GetBlockView(const IBlockModel& model) const override;
  void SetVisible(bool visible);

  void OnLevelLoadingEnd() override;
  app::EInitializationOrder InitializationOrder() const override {
    return app::EInitializationOrder::LevelViewController;
  }
  void Initialize() override;
  void Show() override;
  void Hide() override;
  void Dispose() override;

  engine::GameObject& BlockRoot() const { return *_blockRoot; }

 private:
  // Clips the block views to the board's bounding box.
  void MaskBlocksToBoard();
  struct Centre {
    float x, y;
  };
  Centre BoardCentre() const;
  void OnBlockPut(IBlockModel& model);
  void Fade(bool out);

  ILevelModel& _level;
  IBlockViewFactory& _blockViewFactory;
  const LevelFieldSettingsAsset& _levelFieldSettings;
  std::vector<ILevelViewInitialize*> _viewInitialize;
  engine::Scene& _scene;
  std::unordered_map<const IBlockModel*, IBlockView*> _blockViewCache;
  std::unordered_map<const IBlockModel*, engine::Subscription> _destroySubscriptions;
  engine::GameObject* _unloadedRoot = nullptr;
  engine::GameObject* _blockRoot = nullptr;
  engine::Subscription _putSubscription;
};

}  // namespace board
