#pragma once
// Drawing the jam: corner tiles over every cell whose block holds a jam layer, laid when
// the block is put and taken away when the jam is cleared (after a designer's delay for
// one cause of damage, so the jam leaves with the blast that cleared it).

#include <cstdint>
#include <string>

#include "board/model/block_damage_info.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/corner_tile_map_view.h"
#include "board/presentation/level_view/level_view.h"
#include "engine/core/event.h"

namespace app {
class IFiberManager;
}

namespace board {

class IBlockDamageController;
class IBlockModel;
class IBlockViewFactory;
class IVisualEffectsFactory;

class JamView : public CornerTileMapView {
 public:
  static constexpr const char* LAYER_NAME = "Frame";
  static constexpr std::int32_t LAYER_ORDER = 22;
  JamView() : CornerTileMapView(ETilemapTileType::Jam, LAYER_NAME, LAYER_ORDER) {}
};

class IJamViewController {
 public:
  virtual ~IJamViewController() = default;
};

class JamViewController : public IJamViewController, public ILevelViewInitialize, public engine::IDisposable {
 public:
  JamViewController(IBlockViewFactory& backgroundViewFactory, ITileMapLayerFactory& tileMapLayerFactory,
                    ITilemapTileProvider& tileProvider, ILevelModel& level, app::IFiberManager& fiberManager,
                    IBlockDamageController& blockDamageController, IVisualEffectsFactory& visualEffectsFactory,
                    float destroyDelay, EBlockDamageCondition delayCondition, std::string frameView);
  void InitView(ILevelViewTransform& levelViewTransform) override;
  void StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) override;
  void Dispose() override { _subscriptions.Clear(); }

  JamView* View() const { return _foamView; }

 private:
  void OnBlockPut(const IBlockModel& block);
  void OnBlockDamage(const IBlockModel& block, const BlockDamageInfo& info);
  void SetView(Vector2Int cell);

  IBlockViewFactory& _backgroundViewFactory;
  ITileMapLayerFactory& _tileMapLayerFactory;
  ITilemapTileProvider& _tileProvider;
  ILevelModel& _level;
  app::IFiberManager& _fiberManager;
  IVisualEffectsFactory& _visualEffectsFactory;
  float _destroyDelay;
  EBlockDamageCondition _delayCondition;
  std::string _template;
  JamView* _foamView = nullptr;
  ILevelViewTransform* _levelViewTransform = nullptr;
  engine::SubscriptionBag _subscriptions;
};

// "JamView".
void RegisterJamComponents(engine::TemplateLibrary& templates);

}  // namespace board
