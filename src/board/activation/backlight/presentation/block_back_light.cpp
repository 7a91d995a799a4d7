/*
 * Lights board cells for a moment when specials hit them and runs each cell's colour through a
 * gradient. Damage and activation events end in ShowOnPosition, which sets a tile and starts or
 * restarts that cell's timer; CustomUpdate then advances the timers, recolours the cells and drops
 * the finished entries. Timers live in the controller and tiles in the view, so without a view the
 * timing still runs and only the drawing is skipped. InitView has to succeed before StartDraw has
 * any effect.
 */
#include "board/activation/backlight/presentation/block_back_light.h"

#include <algorithm>
#include <cmath>

#include "board/activation/rainbow/rainbow_chip_activation.h"
#include "board/model/block_model.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

// Rounds to the nearest value instead of cutting off: 0 to 255 at t = 0.5 is 127.5 and becomes
// 128. A t within 0..1 keeps the result inside a byte.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

}  // namespace

engine::Color BlockBackLightDatabaseAsset::Evaluate(float position) const {
  // Without keys the result is a default-built colour; front() and back() below need at least one
  // key.
  if (_lightGradient.empty()) return {};
  if (position <= _lightGradient.front().time) return _lightGradient.front().color;
  for (std::size_t i = 1; i < _lightGradient.size(); ++i) {
    const BackLightGradientKey& a = _lightGradient[i - 1];
    const BackLightGradientKey& b = _lightGradient[i];
    // As the keys are sorted, the first key not before the position closes its segment. With keys
    // at 0, 0.5 and 1, position 0.75 skips the key at 0.5 and gets t = 0.25 / 0.5 = 0.5 in the
    // next segment.
    if (position > b.time) continue;
    const float t = b.time > a.time ? (position - a.time) / (b.time - a.time) : 1.0f;
    return {Mix(a.color.r, b.color.r, t), Mix(a.color.g, b.color.g, t), Mix(a.color.b, b.color.b, t),
            Mix(a.color.a, b.color.a, t)};
  }
  return _lightGradient.back().color;
}

engine::Color BlockBackLightProvider::GetColor(float time, bool& isEnd) const {
  // The division relies on a light time above 0. With 0.3 seconds, a time of 0.15 gives 0.5, while
  // 0.36 gives 1.2, which ends the glow and is coloured as 1.
  const float t = time / _asset.LightTime();
  isEnd = t > 1.0f;
  return _asset.Evaluate(std::min(t, 1.0f));
}

bool BlockBackLightProvider::IsAffected(EBlockType blockType) const {
  const auto& types = _asset.DamageModules();
  return std::find(types.begin(), types.end(), blockType) != types.end();
}

void BlockBackLightView::Initialize(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider) {
  _tilemapTileProvider = &tileProvider;
  _layer = layerFactory.CreateLayer();
  if (_layer) {
    _layer->Transform().SetParent(&Owner(), false);
    // A zero offset keeps the layer on the view's own origin, so moving the view in StartDraw
    // moves the tiles with it.
    _layer->Transform().GetTransform().localPosition = {};
    _layer->SetSortingLayer(_sortingLayer);
    _layer->SetSortingOrder(_sortingOrder);
  }
  // The tile may come in a later frame; cells lit before it get their colour only.
  tileProvider.GetTile(ETilemapTileType::BackLight, 0, [self = Owner().Weak(this)](const TileAsset* tile) {
    // The weak reference covers a view destroyed before the tile arrives. The tile is copied, so
    // the view keeps no pointer to the loaded one.
    if (self) self->_backLightTile = tile ? *tile : TileAsset{};
  });
}

void BlockBackLightView::Clear() {
  if (_layer) _layer->Clear();
}

void BlockBackLightView::Set(Vector2Int index, bool) {
  if (_layer) _layer->SetTile(index, _backLightTile);
}

void BlockBackLightView::SetTileColor(Vector2Int position, engine::Color color) {
  if (_layer) _layer->SetColor(position, color);
}

void RegisterBackLightComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("BlockBackLightView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<BlockBackLightView>();
                                // The field's current value is the fallback, so a template without
                                // the property keeps the default.
                                view._sortingLayer = p.GetString("sortingLayer", view._sortingLayer);
                                view._sortingOrder = p.GetInt("sortingOrder", view._sortingOrder);
                                return view;
                              });
}

BlockBackLightViewController::BlockBackLightViewController(
    IBlockDamageController& damage, engine::di::Lazy<IBlockViewFactory> views,
    engine::di::Lazy<ITileMapLayerFactory> layerFactory, engine::di::Lazy<ITilemapTileProvider> tileProvider,
    const IBlockBackLightProvider& provider, const ILevelModel& level, const BlockBackLightViewTemplate& viewTemplate)
    : _views(views),
      _layerFactory(layerFactory),
      _tileProvider(tileProvider),
      _provider(provider),
      _level(level),
      _viewTemplate(viewTemplate) {
  _subscriptions += damage.OnBlocksExplode.Subscribe(
      [this](const std::shared_ptr<StartExplosionData>&, const ExplosionWave& entries) {
        for (const BlockExplosionData& entry : entries)
          if (_level.HasFrameAt(entry.Position)) ShowOnPosition(entry.Position);
      });
  // A hit counts here only if its explosion names a rainbow as the activated block; damage without
  // an explosion or an activated block is passed over.
  _subscriptions += damage.OnBlockDamage.Subscribe([this](IBlockModel& block, const BlockDamageInfo& info) {
    if (info.Explosion && info.Explosion->Activeted &&
        info.Explosion->Activeted->CurrentType() == EBlockType::RAINBOW && _provider.IsAffected(EBlockType::RAINBOW))
      ShowOnPosition(block.Position());
  });
}

void BlockBackLightViewController::OnDoubleActivation(IBlockModel& first, IBlockModel& second) {
  // One plain chip rules out the whole pair, including the special beside it.
  if (first.CurrentType() == EBlockType::CHIP || second.CurrentType() == EBlockType::CHIP) return;
  LightAffected(first);
  LightAffected(second);
}

void BlockBackLightViewController::OnRainbowMerged(IBlockModel& first, IBlockModel& second) {
  LightAffected(first);
  LightAffected(second);
}

// Merged blocks light up whatever their type; the affected list is not consulted.
void BlockBackLightViewController::OnMerged(const std::vector<IBlockModel*>& blocks) {
  for (IBlockModel* block : blocks)
    if (block != nullptr) ShowOnPosition(block->Position());
}

void BlockBackLightViewController::LightAffected(IBlockModel& block) {
  if (_provider.IsAffected(block.CurrentType())) ShowOnPosition(block.Position());
}

void BlockBackLightViewController::ShowOnPosition(Vector2Int position) {
  if (_blockBackLightView) _blockBackLightView->Set(position, true);
  auto it = std::find_if(_lightTiles.begin(), _lightTiles.end(),
                         [&](const BackLightModel& m) { return m.Position() == position; });
  // Each cell has at most one entry, so a second hit restarts its glow instead of stacking
  // another.
  if (it == _lightTiles.end()) {
    _lightTiles.emplace_back(position);
    // Adding an entry may move the vector's storage, so the iterator is taken afresh.
    it = _lightTiles.end() - 1;
  }
  it->SetPassedTime(0.0f);
  bool isEnd = false;
  // Colouring at once keeps the cell from showing the end colour of an earlier glow until the next
  // update.
  const engine::Color color = _provider.GetColor(it->PassedTime(), isEnd);
  if (_blockBackLightView) _blockBackLightView->SetTileColor(position, color);
}

void BlockBackLightViewController::CustomUpdate(float deltaTime) {
  // Walking backwards lets an erase shift only entries already updated this frame.
  for (std::size_t i = _lightTiles.size(); i-- > 0;) {
    BackLightModel& model = _lightTiles[i];
    model.SetPassedTime(model.PassedTime() + deltaTime);
    bool isEnd = false;
    const engine::Color color = _provider.GetColor(model.PassedTime(), isEnd);
    // The colour is written before the entry goes, so the cell ends on the gradient's last colour.
    // The tile itself stays on the layer.
    if (_blockBackLightView) _blockBackLightView->SetTileColor(model.Position(), color);
    if (isEnd) _lightTiles.erase(_lightTiles.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void BlockBackLightViewController::InitView(ILevelViewTransform& root) {
  // A template that fails to load is logged by the factory; the board then plays without the glow.
  engine::GameObject* object = _views->CreateCustomView(_viewTemplate.Name, root.ViewRoot());
  BlockBackLightView* view = object ? object->GetComponent<BlockBackLightView>() : nullptr;
  if (view == nullptr) return;
  view->Initialize(*_layerFactory, *_tileProvider);
  _blockBackLightView = object->Weak(view);
}

void BlockBackLightViewController::StartDraw(const ILevelModel&, engine::Vec3 positionForTilemap) {
  if (!_blockBackLightView) return;
  _blockBackLightView->Clear();
  _blockBackLightView->Transform().GetTransform().localPosition = positionForTilemap;
}

void BlockBackLightViewController::Dispose() {
  _lightTiles.clear();
  _blockBackLightView = {};
  _subscriptions.Clear();
}

BackLightActivationsHandler::BackLightActivationsHandler(IBlockDoubleActivationController& pairs,
                                                         IBlockBackLightViewController& backLight,
                                                         IRainbowChipActivationBehaviour* rainbowChip) {
  _subscriptions += pairs.OnDoubleActivation.Subscribe(
      [&backLight](IBlockModel& first, IBlockModel& second) { backLight.OnDoubleActivation(first, second); });
  // The rainbow behaviour is optional; the pair subscription above is already in place by then.
  if (rainbowChip == nullptr) return;
  _subscriptions += rainbowChip->OnRainbowMergedDamage.Subscribe(
      [&backLight](const std::vector<std::shared_ptr<IBlockModel>>& blocks) {
        // The raw pointers serve only this call, during which the event's shared pointers keep the
        // blocks alive.
        std::vector<IBlockModel*> merged;
        merged.reserve(blocks.size());
        for (const auto& block : blocks)
          if (block) merged.push_back(block.get());
        backLight.OnMerged(merged);
      });
}

}  // namespace board
