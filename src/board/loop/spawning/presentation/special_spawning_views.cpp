/*
 * Turns the icon table's JSON into records, resolves icon kinds to sprites, and draws the board
 * generators of a level. Each draw throws away the old views, creates one per generator entry and
 * asks for its icon, which may arrive later through a callback. Spawn events reach a view through
 * a lookup by cell. The controller holds its views weakly in a list and by raw pointer in the cell
 * map, so the two are filled and cleared together. InitView has to come before StartDraw, or
 * nothing is drawn.
 */
#include "board/loop/spawning/presentation/special_spawning_views.h"

#include <nlohmann/json.hpp>

#include "board/loop/presentation/board_layer_views.h"
#include "board/loop/spawning/spawners.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/presentation/views/block_view_factory.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

using engine::LoadError;
using nlohmann::json;

}  // namespace

// Checks from the outside in and stops at the first fault, so the caller gets either a whole table
// or one error with its path, such as SpecialSpawningIconDatabaseAsset._icons[2].Type for a bad
// kind in the third row. An empty list is accepted.
engine::Result<SpecialSpawningIconDatabaseAsset> ParseSpecialSpawningIconDatabase(const std::string& text,
                                                                                  const std::string& source) {
  // The root, the record and the rows below are all references into this value, so it has to live
  // until the last row is read.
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
    // None is a known enum value but stands for no icon, so a row may not claim it.
    if (!type || !IsKnownIconType(*type) || *type == static_cast<std::int32_t>(EIconType::None))
      return LoadError{source, at + ".Type", "must be the number of an icon kind"};
    auto reference = row.find("IconReference");
    if (reference == row.end()) return LoadError{source, at + ".IconReference", "missing"};
    auto sprite = contracts::ReadAssetReferenceAtlasedSprite(*reference);
    // The nested reader knows only its own field, so its error gets the row's path and the source
    // added on the way out.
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
  // Assigning by key lets a repeated kind overwrite the earlier entry; the references are copied,
  // so lookups don't go back to the table.
  for (const IconData& icon : database.Icons()) _sprites[icon.Type] = icon.IconReference;
}

// The kinds come out in ascending enum order, as the map is sorted, and not in the order of the
// table's rows.
std::vector<EIconType> IconProvider::GetAllTypeIcon() const {
  std::vector<EIconType> types;
  for (const auto& [type, reference] : _sprites) types.push_back(type);
  return types;
}

// The loader calls back when it has the sprite, whereas a kind without an entry is answered before
// this call returns. Callers must cope with both timings.
void IconProvider::GetSpriteAsync(EIconType type, std::function<void(const std::string& sprite)> callback) {
  auto it = _sprites.find(type);
  if (it != _sprites.end()) {
    _atlased.Load(it->second, std::move(callback));
    return;
  }
  if (callback) callback({});
}

// Finds the parts on first use, since the children may not exist yet when the component is
// created. Every public action calls it first, so the order in which they are called doesn't
// matter.
void ChipGeneratorView::Resolve() {
  if (_resolved) return;
  // Set before the lookups, so a missing child is logged once and not searched for again at each
  // spawn.
  _resolved = true;
  engine::GameObject& root = Owner();
  const auto at = [&root](const std::string& path) -> engine::GameObject* {
    engine::GameObject* found = path.empty() ? &root : root.Find(path);
    if (!found) engine::Log::Error("ChipGeneratorView '" + root.Name() + "': no child '" + path + "'");
    return found;
  };
  if (auto* obj = at(_iconSpritePath)) _iconSprite = obj->GetComponent<engine::SpriteRenderer>();
  if (auto* obj = at(_animationPath)) _animation = obj->GetComponent<engine::SkeletonAnimation>();
  if (auto* obj = at(_particlePath)) _particle = obj->GetComponent<engine::ParticleSystem>();
  if (auto* obj = at(_animationAmbitPath)) _animationAmbit = obj->GetComponent<engine::ClipPlayer>();
  // The base class plays show and hide through this pointer, which is why Show and Hide resolve
  // the parts before they call it.
  viewAnimation = _animationAmbit;
}

void ChipGeneratorView::SetSptite(const std::string& image) {
  Resolve();
  if (_iconSprite) _iconSprite->SetSprite(image);
}

void ChipGeneratorView::PlaySpawnAnimation() {
  Resolve();
  // Counted before the parts are checked, so the count grows even for a view that has nothing to
  // play.
  ++_spawnCount;
  if (_animation && !_spawnName.empty()) _animation->State().SetAnimation(0, _spawnName, false);
  if (_particle) _particle->Play();
  if (_animationAmbit) {
    // Stopping first makes a spawn that comes during the previous clip start it anew. It also ends
    // a running show or hide clip, as they share this player.
    _animationAmbit->Stop();
    if (!_spawnNameAmbit.empty()) _animationAmbit->Play(_spawnNameAmbit);
  }
}

void ChipGeneratorView::Show() {
  Resolve();
  AbstractAnimatedView::Show();
}

void ChipGeneratorView::Hide() {
  Resolve();
  AbstractAnimatedView::Hide();
}

void RegisterChipGeneratorComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("ChipGeneratorView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<ChipGeneratorView>();
                                view._spawnName = p.GetString("spawnName", view._spawnName);
                                // Only the icon has a named default child. The other paths default
                                // to empty and so look for their component on the object itself.
                                view._iconSpritePath = p.GetString("iconSprite", "Icon");
                                view._animationPath = p.GetString("animation");
                                view._particlePath = p.GetString("particle");
                                view._animationAmbitPath = p.GetString("animationAmbit");
                                view._spawnNameAmbit = p.GetString("spawnNameAmbit");
                                view.showAnimName = p.GetString("showAnimName");
                                view.hideAnimName = p.GetString("hideAnimName");
                                return view;
                              });
}

BlockSpecialSpawningViewController::BlockSpecialSpawningViewController(
    IBlockViewFactory& viewFactory, IIconProvider& iconProvider, IStateSpawnersController& stateSpawnersController,
    IAnimatedLayerController* animatedLayerController)
    : _viewFactory(viewFactory), _iconProvider(iconProvider), _animatedLayerController(animatedLayerController) {
  // The handler captures this, so the subscription must end before the controller does; Dispose
  // sees to that. Spawns on a cell without a generator view are ignored.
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

// A view may already have gone with its scene object; its weak reference then gives null and is
// skipped. The cell map holds raw pointers and must be emptied along with the objects.
void BlockSpecialSpawningViewController::DestroyViews() {
  for (const auto& view : _specialSpawning)
    if (ChipGeneratorView* live = view.Get()) live->Owner().Destroy();
  _specialSpawning.clear();
  _cashPostionSpawning.clear();
}

void BlockSpecialSpawningViewController::StartDraw(const ILevelModel& level, engine::Vec3) {
  // Renewed before anything else, so icons still loading for the previous draw find their token
  // ended and are dropped.
  _drawAlive.Renew();
  DestroyViews();
  _cashPostionSpawning.clear();
  const LevelData* data = level.CurrentData();
  // The old views are gone by now, so a level without data, or a draw before InitView, leaves no
  // generator views at all.
  if (data == nullptr || _levelViewTransform == nullptr || !_despawnersRoot) return;
  for (const SpecialSpawningData& generator : data->SpecialSpawning) {
    engine::GameObject* object = _viewFactory.CreateCustomView(ChipGeneratorView::Template, *_despawnersRoot);
    if (object == nullptr) continue;
    auto* view = object->GetComponent<ChipGeneratorView>();
    if (view == nullptr) {
      engine::Log::Error("BlockSpecialSpawningViewController: the template '" +
                         std::string(ChipGeneratorView::Template) + "' has no ChipGeneratorView");
      // The object was already created under the root, so it has to be removed or it would stay
      // there without being tracked.
      object->Destroy();
      continue;
    }
    const auto p = _levelViewTransform->TransformPosition(generator.Position);
    object->SetWorldPosition({p.x, p.y});
    _specialSpawning.push_back(object->Weak(view));
    // If two generators share a cell, both stay in the list and are drawn, but the later one takes
    // the map entry and alone gets the spawn feedback.
    _cashPostionSpawning[generator.Position] = view;
    // The icon may come later; a redraw meanwhile must not reach a view that is gone.
    _iconProvider.GetSpriteAsync(generator.Icon,
                                 [weak = object->Weak(view), alive = _drawAlive.Watch()](const std::string& sprite) {
                                   if (alive)
                                     if (ChipGeneratorView* shown = weak.Get()) shown->SetSptite(sprite);
                                 });
    if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
  }
}

ChipGeneratorView* BlockSpecialSpawningViewController::ViewAt(Vector2Int cell) const {
  auto it = _cashPostionSpawning.find(cell);
  return it == _cashPostionSpawning.end() ? nullptr : it->second;
}

void BlockSpecialSpawningViewController::Dispose() {
  // Events are cut off first, so no spawn can look up a view while the views are being destroyed.
  _subscriptions.Clear();
  _drawAlive.End();
  DestroyViews();
}

}  // namespace board
