/*
 * Keeps the drawn jam layer in step with the level. InitView creates the layer view, StartDraw
 * fills it from the whole level, and after that the events for put and damaged blocks set or clear
 * single cells. Each change to a cell is followed by a request to load tiles. Clearing also plays
 * the destroy effect, and may be put off for one chosen cause of damage.
 */
#include "board/layers/jam/presentation/jam_view.h"

#include <memory>

#include "app/fibers.h"
#include "board/model/block_damage_controller.h"
#include "board/model/level_model.h"
#include "board/ports/visual_effects.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// Walks from the outermost layer down through the children, so jam lying under another layer is
// found as well.
bool HoldsJam(const IBlockModel& block) {
  for (const IBlockModelBehaviour* layer = &block.Current(); layer != nullptr; layer = layer->Child())
    if (layer->CurrentType() == EBlockType::JAM) return true;
  return false;
}

}  // namespace

JamViewController::JamViewController(IBlockViewFactory& backgroundViewFactory,
                                     ITileMapLayerFactory& tileMapLayerFactory, ITilemapTileProvider& tileProvider,
                                     ILevelModel& level, app::IFiberManager& fiberManager,
                                     IBlockDamageController& blockDamageController,
                                     IVisualEffectsFactory& visualEffectsFactory, float destroyDelay,
                                     EBlockDamageCondition delayCondition, std::string frameView)
    : _backgroundViewFactory(backgroundViewFactory),
      _tileMapLayerFactory(tileMapLayerFactory),
      _tileProvider(tileProvider),
      _level(level),
      _fiberManager(fiberManager),
      _visualEffectsFactory(visualEffectsFactory),
      _destroyDelay(destroyDelay),
      _delayCondition(delayCondition),
      _template(std::move(frameView)) {
  // The events can arrive before InitView has made the view, which is why the handlers that draw
  // test `_foamView`.
  _subscriptions += level.OnBlockPut.Subscribe([this](IBlockModel& block) { OnBlockPut(block); });
  _subscriptions += blockDamageController.OnBlockDamage.Subscribe(
      [this](IBlockModel& block, const BlockDamageInfo& info) { OnBlockDamage(block, info); });
}

void JamViewController::InitView(ILevelViewTransform& levelViewTransform) {
  _levelViewTransform = &levelViewTransform;
  _foamView = CreateLayerView<JamView>(_backgroundViewFactory, _template, levelViewTransform.ViewRoot());
  // Without a view the controller stays quiet: later calls return early and draw nothing.
  if (!_foamView) return;
  _foamView->Initialize(_tileMapLayerFactory, _tileProvider);
  _foamView->SetFiberManager(&_fiberManager);
}

void JamViewController::StartDraw(const ILevelModel& level, engine::Vec3 positionForTilemap) {
  if (!_foamView) return;
  // Old cells go first, so drawing another level does not leave the previous jam behind.
  _foamView->Clear();
  _foamView->Transform().SetWorldPosition({positionForTilemap.x, positionForTilemap.y});
  // The world position is set from x and y alone, so depth is written separately, as a local
  // value.
  _foamView->Transform().GetTransform().localPosition.z = positionForTilemap.z;
  for (const IBlockModel* block : level.IterateLevel())
    if (block != nullptr) OnBlockPut(*block);
}

void JamViewController::OnBlockPut(const IBlockModel& block) {
  // A block without jam is ignored rather than clearing its cell; clearing is left to the damage
  // handler.
  if (!_foamView || !HoldsJam(block)) return;
  _foamView->Set(block.Position(), true);
  _foamView->StartLoadTiles();
}

void JamViewController::OnBlockDamage(const IBlockModel& block, const BlockDamageInfo& info) {
  // Acts only on damage that leaves the jam module at health 0, and only when jam is the outermost
  // type.
  if (block.CurrentType() != EBlockType::JAM || info.ModuleHealth != 0) return;
  const Vector2Int cell = block.Position();
  // With a delay of 0.2 and a condition of 4, damage of cause 4 leaves the cell drawn for 0.2
  // seconds, while any other cause clears it at once.
  if (info.BlockDamageCondition != _delayCondition) {
    SetView(cell);
    return;
  }
  // The controller lives as long as the scene's runner, which drops the wait with it.
  _fiberManager.StartAfterTimeout(_destroyDelay, [this, cell] {
    // Jam that grew back meanwhile stays drawn.
    if (const IBlockModel* now = _level.GetBlockOrDefault(cell); now != nullptr && HoldsJam(*now)) return;
    // The level is asked again after the wait because a new block may have been put in the cell
    // since the damage.
    SetView(cell);
  });
}

void JamViewController::SetView(Vector2Int cell) {
  if (!_foamView) return;
  _foamView->Set(cell, false);
  _foamView->StartLoadTiles();
  // The pool may give no effect, and the cell is cleared regardless. The position needs the
  // transform that InitView stored.
  if (PoolableVisualEffect* effect = _visualEffectsFactory.CreateFromPool(EVisualEffectType::JAM_DESTROY, true))
    if (_levelViewTransform) effect->SetPosition(_levelViewTransform->TransformPosition(cell));
}

void RegisterJamComponents(engine::TemplateLibrary& templates) {
  // The component takes nothing from its template properties; InitView supplies what it needs.
  templates.RegisterComponent("JamView",
                              [](engine::GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
                                return obj.AddComponent<JamView>();
                              });
}

}  // namespace board
