#include "board/loop/spawning/presentation/special_spawning_views.h"

#include <nlohmann/json.hpp>

#include "board/loop/presentation/board_layer_views.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/views/block_view_factory.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/anim/clip_player.h"
#include "engine/core/record_codec.h"
#include "engine/render/sprite_renderer.h"

namespace board {

namespace {

using engine::LoadError;
using nlohmann::json;

}  // namespace

engine::Result<SpecialSpawningIconDatabaseAsset> ParseSpecialSpawningIconDatabase(const std::string& text,
                                                                                  const std::string& source) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const nlohmann::json& root = *kept;
  if (root.is_discarded()) return LoadError{source, {}, "not valid JSON"};
  const char* const kRecord = "SpecialSpawningIconDatabaseAsset";
  if (!root.is_object() || !root.contains(kRecord) || !root[kRecord].is_object())
    return LoadError{source, kRecord, "missing"};
  const json& record = root[kRecord];
  auto icons = record.find("_icons");
  if (icons == record.end() || !icons->is_array())
    return LoadError{source, std::string(kRecord) + "._icons", "must be a list"};
  SpecialSpawningIconDatabaseAsset database;
  for (std::size_t i = 0; i < icons->size(); ++i) {
    const json& row = (*icons)[i];
    const std::string at = std::string(kRecord) + "._icons[" + std::to_string(i) + "]";
    if (!row.is_object()) return LoadError{source, at, "must be an object"};
    const auto type = codec::fields::Whole(row, "Type");
    if (!type || !IsKnownIconType(*type) || *type == static_cast<std::int32_t>(EIconType::None))
      return LoadError{source, at + ".Type", "must be the number of an icon kind"};
    auto reference = row.find("IconReference");
    if (reference == row.end()) return LoadError{source, at + ".IconReference", "missing"};
    auto sprite = contracts::ReadAssetReferenceAtlasedSprite(*reference);
    if (!sprite) return std::move(sprite.Error()).Under(at + ".IconReference").InFile(source);
    IconData icon;
    icon.Type = static_cast<EIconType>(*type);
    icon.IconReference = std::move(*sprite);
    database._icons.push_back(std::move(icon));
  }
  return database;
}

engine::Result<SpecialSpawningIconDatabaseAsset> LoadSpecialSpawningIconDatabase(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseSpecialSpawningIconDatabase(text, path); });
}

IconProvider::IconProvider(const SpecialSpawningIconDatabaseAsset& database,
                           contracts::IFetchablesAtlasedController& atlased)
    : _atlased(atlased) {
  for (const IconData& icon : database.Icons()) _sprites[icon.Type] = icon.IconReference;
}

std::vector<EIconType> IconProvider::GetAllTypeIcon() const {
  std::vector<EIconType> types;
  for (const auto& [type, reference] : _sprites) types.push_back(type);
  return types;
}

void IconProvider::GetSpriteAsync(EIconType type, std::function<void(const std::string& sprite)> callback) {
  auto it = _sprites.find(type);
  if (it != _sprites.end()) {
    _atlased.Load(it->second, std::move(callback));
    return;
  }
  if (callback) callback({});
}

ChipGeneratorView::ChipGeneratorView(engine::GameObject& object, std::string spawnName)
    : _object(object.Weak()), _spawnName(std::move(spawnName)) {}

ChipGeneratorView::~ChipGeneratorView() {
  if (_object) _object->Destroy();
}

void ChipGeneratorView::SetSprite(const std::string& image) {
  if (!_object) return;
  if (engine::GameObject* icon = _object->Find("Icon"))
    if (auto* sprite = icon->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(image);
}

void ChipGeneratorView::PlaySpawnAnimation() {
  ++_spawnCount;
  if (!_object) return;
  if (auto* clips = _object->GetComponentInChildren<engine::ClipPlayer>();
      clips != nullptr && clips->HasClip(_spawnName))
    clips->Play(_spawnName);
}

BlockSpecialSpawningViewController::BlockSpecialSpawningViewController(
    IBlockViewFactory& viewFactory, IIconProvider& iconProvider, IStateSpawnersController& stateSpawnersController,
    IAnimatedLayerController* animatedLayerController)
    : _viewFactory(viewFactory), _iconProvider(iconProvider), _animatedLayerController(animatedLayerController) {
  _subscriptions += stateSpawnersController.OnSpawnPostion.Subscribe([this](Vector2Int cell) {
    if (ChipGeneratorView* view = ViewAt(cell)) view->PlaySpawnAnimation();
  });
}

void BlockSpecialSpawningViewController::InitView(ILevelViewTransform& levelViewTransform) {
  _levelViewTransform = &levelViewTransform;
  _despawnersRoot = levelViewTransform.ViewRoot().CreateChild("_SpecialSpawning").Weak();
  _specialSpawning.clear();
  _cashPostionSpawning.clear();
}

void BlockSpecialSpawningViewController::StartDraw(const ILevelModel& level, engine::Vec3) {
  _drawAlive.Renew();
  _specialSpawning.clear();
  _cashPostionSpawning.clear();
  const LevelData* data = level.CurrentData();
  if (data == nullptr || _levelViewTransform == nullptr || !_despawnersRoot) return;
  for (const SpecialSpawningData& generator : data->SpecialSpawning) {
    engine::GameObject* object = _viewFactory.CreateCustomView(ChipGeneratorView::Template, *_despawnersRoot);
    if (object == nullptr) continue;
    const auto p = _levelViewTransform->TransformPosition(generator.Position);
    object->SetWorldPosition({p.x, p.y});
    ShowWithField(*object, _animatedLayerController);
    auto view = std::make_unique<ChipGeneratorView>(*object);
    ChipGeneratorView* raw = view.get();
    _specialSpawning.push_back(std::move(view));
    _cashPostionSpawning[generator.Position] = raw;
    // The icon may come later; a redraw meanwhile must not reach a view that is gone.
    _iconProvider.GetSpriteAsync(generator.Icon, [raw, alive = _drawAlive.Watch()](const std::string& sprite) {
      if (alive) raw->SetSprite(sprite);
    });
  }
}

ChipGeneratorView* BlockSpecialSpawningViewController::ViewAt(Vector2Int cell) const {
  auto it = _cashPostionSpawning.find(cell);
  return it == _cashPostionSpawning.end() ? nullptr : it->second;
}

void BlockSpecialSpawningViewController::Dispose() {
  _subscriptions.Clear();
  _drawAlive.End();
  _cashPostionSpawning.clear();
  _specialSpawning.clear();
}

}  // namespace board
