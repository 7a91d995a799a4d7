#pragma once
// The back light: the cells that specials hit glow for a moment. A tile goes under each hit
// cell and its colour runs once through the designer's gradient; the board itself is never
// touched. Lit from the damage door's waves, from rainbow orb hits and from pairs of specials.
//
// The glow is a plain tile layer under the view, which hangs under the board view's root:
// each glowing cell holds the tile set's back light tile, tinted cell by cell.

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "board/activation/backlight/back_light_settings.h"
#include "board/activation/block_activation.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/level_view/level_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/core/load_result.h"
#include "engine/di/container.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}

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

// The tile layer of the glowing cells: board cell p is tile p of the layer. Its sorting
// comes from its template ("sortingLayer", "sortingOrder").
class BlockBackLightView : public engine::Behaviour, public IBoolMapView {
 public:
  std::string _sortingLayer = "Frame";
  std::int32_t _sortingOrder = 10;

  engine::GameObject& Transform() const override { return Owner(); }
  void Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) override;
  void Clear() override;
  // Puts the back light tile on the cell, whatever `value` says.
  void Set(Vector2Int index, bool value) override;
  void SetTileColor(Vector2Int position, engine::Color color);
  // The layer's own colour stays as it is.
  void SetColor(engine::Color) override {}
  ITilemapLayerView* Layer() const { return _layer; }

 private:
  ITilemapLayerView* _layer = nullptr;
  ITilemapTileProvider* _tilemapTileProvider = nullptr;
  // Empty until it has loaded.
  TileAsset _backLightTile;
};

// "BlockBackLightView", with its layer's "sortingLayer" and "sortingOrder".
void RegisterBackLightComponents(engine::TemplateLibrary& templates);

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
  // The view factory and the tiles are reached when the board view is set up.
  BlockBackLightViewController(IBlockDamageController& damage, engine::di::Lazy<IBlockViewFactory> views,
                               engine::di::Lazy<ITileMapLayerFactory> layerFactory,
                               engine::di::Lazy<ITilemapTileProvider> tileProvider,
                               const IBlockBackLightProvider& provider, const ILevelModel& level,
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
  BlockBackLightView* View() const { return _blockBackLightView.Get(); }

 private:
  void ShowOnPosition(Vector2Int position);
  void LightAffected(IBlockModel& block);

  engine::di::Lazy<IBlockViewFactory> _views;
  engine::di::Lazy<ITileMapLayerFactory> _layerFactory;
  engine::di::Lazy<ITilemapTileProvider> _tileProvider;
  const IBlockBackLightProvider& _provider;
  const ILevelModel& _level;
  const BlockBackLightViewTemplate& _viewTemplate;
  std::vector<BackLightModel> _lightTiles;
  engine::WeakRef<BlockBackLightView> _blockBackLightView;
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
