#pragma once
// The back light: the cells that specials hit glow for a moment. A tile goes under each hit
// cell and its colour runs once through the designer's gradient; the board itself is never
// touched. Lit from the damage door's waves, from rainbow orb hits and from pairs of specials.
//
// The tiles are pooled sprites of one template (one per glowing cell) under the view, which
// hangs under the board view's root.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/backlight/back_light_settings.h"
#include "board/activation/block_activation.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace board {

class IBackLightModel {
 public:
  virtual ~IBackLightModel() = default;
  virtual Vector2Int Position() const = 0;
  virtual void SetPosition(Vector2Int position) = 0;
  virtual float PassedTime() const = 0;
  virtual void SetPassedTime(float time) = 0;
};

class BackLightModel : public IBackLightModel {
 public:
  explicit BackLightModel(Vector2Int position) : _position(position) {}
  Vector2Int Position() const override { return _position; }
  void SetPosition(Vector2Int position) override { _position = position; }
  float PassedTime() const override { return _passedTime; }
  void SetPassedTime(float time) override { _passedTime = time; }

 private:
  Vector2Int _position;
  float _passedTime = 0.0f;
};

class IBlockBackLightProvider {
 public:
  virtual ~IBlockBackLightProvider() = default;
  // The gradient at time / LightTime; isEnd once that passes 1.
  virtual engine::Color GetColor(float time, bool& isEnd) const = 0;
  virtual bool IsAffected(EBlockType blockType) const = 0;
};

class BlockBackLightProvider : public IBlockBackLightProvider {
 public:
  explicit BlockBackLightProvider(const BlockBackLightDatabaseAsset& asset) : _asset(asset) {}
  engine::Color GetColor(float time, bool& isEnd) const override;
  bool IsAffected(EBlockType blockType) const override;

 private:
  const BlockBackLightDatabaseAsset& _asset;
};

// The template of the back light's view, bound as an instance by its installer: each
// board view set-up makes its own copy.
struct BlockBackLightViewTemplate {
  std::string Name;
};

// The tiles of glowing cells, cell (x, y) at the view's local (x, y).
class BlockBackLightView {
 public:
  BlockBackLightView(engine::GameObject& root, IBlockViewFactory& views, std::string tileTemplate)
      : _root(root.Weak()), _views(views), _tileTemplate(std::move(tileTemplate)) {}

  // Every tile back to the spares.
  void Clear();
  // Puts a tile on the cell.
  void Set(Vector2Int index);
  void SetTileColor(Vector2Int position, engine::Color color);
  engine::GameObject* Root() const { return _root.Get(); }
  // The tile on a cell, or none.
  engine::GameObject* TileAt(Vector2Int position) const;

 private:
  engine::WeakRef<engine::GameObject> _root;
  IBlockViewFactory& _views;
  std::string _tileTemplate;
  std::unordered_map<Vector2Int, engine::WeakRef<engine::GameObject>> _tiles;
  std::vector<engine::WeakRef<engine::GameObject>> _spare;
};

class IBlockBackLightViewController {
 public:
  virtual ~IBlockBackLightViewController() = default;
  // A pair of specials (no plain chip among them) lights each block of an affected type.
  virtual void OnDoubleActivation(IBlockModel& first, IBlockModel& second) = 0;
  virtual void OnRainbowMerged(IBlockModel& first, IBlockModel& second) = 0;
  virtual void OnMerged(const std::vector<IBlockModel*>& blocks) = 0;
};

class BlockBackLightViewController : public IBlockBackLightViewController,
                                     public app::IUpdatable,
                                     public ILevelViewInitialize,
                                     public engine::IDisposable {
 public:
  // The view factory is reached when the board view is set up.
  BlockBackLightViewController(IBlockDamageController& damage, engine::di::Lazy<IBlockViewFactory> views,
                               const IBlockBackLightProvider& provider, const ILevelModel& level,
                               const BlockBackLightDatabaseAsset& asset,
                               const BlockBackLightViewTemplate& viewTemplate);

  void OnDoubleActivation(IBlockModel& first, IBlockModel& second) override;
  void OnRainbowMerged(IBlockModel& first, IBlockModel& second) override;
  void OnMerged(const std::vector<IBlockModel*>& blocks) override;

  // The glow fades in frame time.
  void CustomUpdate(float deltaTime) override;
  void InitView(ILevelViewTransform& root) override;
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Dispose() override;

  const std::vector<BackLightModel>& LightTiles() const { return _lightTiles; }
  BlockBackLightView* View() const { return _blockBackLightView.get(); }

 private:
  void ShowOnPosition(Vector2Int position);
  void LightAffected(IBlockModel& block);

  engine::di::Lazy<IBlockViewFactory> _views;
  const IBlockBackLightProvider& _provider;
  const ILevelModel& _level;
  const BlockBackLightDatabaseAsset& _asset;
  const BlockBackLightViewTemplate& _viewTemplate;
  std::vector<BackLightModel> _lightTiles;
  std::unique_ptr<BlockBackLightView> _blockBackLightView;
  engine::SubscriptionBag _subscriptions;
};

// Hands the pairs of specials to the back light.
class IRainbowChipActivationBehaviour;

class BackLightActivationsHandler : public engine::IDisposable {
 public:
  // Without a rainbow-with-chip behaviour in the scene, its merges light nothing.
  BackLightActivationsHandler(IBlockDoubleActivationController& pairs, IBlockBackLightViewController& backLight,
                              IRainbowChipActivationBehaviour* rainbowChip = nullptr);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
