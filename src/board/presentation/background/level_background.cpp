/*
 * Chooses, loads, shows and releases the picture behind a level. Content text becomes a database
 * of candidates per kind of scene; Initialize asks it for one that fits the player's progress,
 * loads it and hands the sprite to the view. BindView has to come before Initialize, or the view
 * has no canvas or image to act on. The controller holds the view weakly and the view's callback
 * checks that the controller is alive, so either may go first. A loaded flag keeps it to one
 * unload per load.
 */
#include "board/presentation/background/level_background.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/input/presentation/game_camera.h"
#include "contracts/fetchables/fetchables_json.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "storage/player_records.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"

namespace board {

namespace {

using contracts::AssetReferenceAtlasedSprite;
using engine::LoadError;
using engine::Result;
using nlohmann::json;

// Gathers the candidates whose range holds the level, both ends included, and draws one index.
// With ranges 1 to 15 and 10 to 20, level 12 has two candidates and level 16 one. If none fits,
// the fallback is returned without a draw. The index relies on Range leaving out its upper end.
AssetReferenceAtlasedSprite Pick(const std::vector<BackgroundData>& backgrounds,
                                 const AssetReferenceAtlasedSprite& fallback, std::int32_t level,
                                 engine::IRandomSource& random) {
  std::vector<const AssetReferenceAtlasedSprite*> candidates;
  for (const BackgroundData& data : backgrounds)
    if (data.MinLevel <= level && level <= data.MaxLevel) candidates.push_back(&data.Sprite);
  if (candidates.empty()) return fallback;
  return *candidates[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(candidates.size())))];
}

Result<AssetReferenceAtlasedSprite> ReadSprite(const json& value, const std::string& at) {
  auto sprite = contracts::ReadAssetReferenceAtlasedSprite(value);
  if (!sprite) return std::move(sprite.Error()).Under(at);
  return sprite;
}

// One bad entry refuses the whole list. The path is built up on the way, so a fault in the second
// core candidate is reported under _coreBackgrounds[1].
Result<std::vector<BackgroundData>> ReadList(const json& value, const std::string& at) {
  if (!value.is_array()) return LoadError::At(at, "must be a list");
  std::vector<BackgroundData> list;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string entry = at + "[" + std::to_string(i) + "]";
    const json& item = value[i];
    if (!item.is_object()) return LoadError::At(entry, "must be an object");
    BackgroundData data;
    bool hasSprite = false;
    // Walking the fields that are present, rather than asking for the expected ones, is what
    // catches a misspelt name instead of leaving its value at the default.
    for (const auto& [key, field] : item.items()) {
      if (key == "Sprite") {
        auto sprite = ReadSprite(field, entry + ".Sprite");
        if (!sprite) return std::move(sprite.Error());
        data.Sprite = std::move(*sprite);
        hasSprite = true;
      } else if (key == "MinLevel" || key == "MaxLevel") {
        // Whole looks the field up by key in the entry, so the error needs just the entry's path
        // added.
        auto level = codec::fields::Whole(item, key);
        if (!level) return std::move(level.Error()).Under(entry);
        (key == "MinLevel" ? data.MinLevel : data.MaxLevel) = *level;
      } else {
        return LoadError::At(entry + "." + key, "not a field of a background");
      }
    }
    // Tested after the loop, since the fields may come in any order.
    if (!hasSprite) return LoadError::At(entry + ".Sprite", "a candidate needs a sprite");
    // Both limits start at 0, so an entry giving just MinLevel 5 is refused here as 5 above 0,
    // while one giving just MaxLevel 15 covers 0 to 15.
    if (data.MinLevel > data.MaxLevel)
      return LoadError::At(entry, "MinLevel " + std::to_string(data.MinLevel) + " is above MaxLevel " +
                                      std::to_string(data.MaxLevel) + ": it could never appear");
    list.push_back(std::move(data));
  }
  return list;
}

}  // namespace

// ---- database ----

AssetReferenceAtlasedSprite CoreBackgroundDatabase::GetBackground(EBackgroundType type, std::int32_t level,
                                                                  engine::IRandomSource& random) const {
  // With no default label, a compiler that warns about enums can point out a new kind left without
  // a case.
  switch (type) {
    case EBackgroundType::Core: return GetCoreBackground(level, random);
    case EBackgroundType::EventChest: return GetEventChestBackground(level, random);
    case EBackgroundType::EventChain: return GetEventChainBackground(level, random);
    case EBackgroundType::EventTrain: return GetEventTrainBackground(level, random);
  }
  return _defaultCoreBackground;
}

AssetReferenceAtlasedSprite CoreBackgroundDatabase::GetCoreBackground(std::int32_t level,
                                                                      engine::IRandomSource& random) const {
  return Pick(_coreBackgrounds, _defaultCoreBackground, level, random);
}

AssetReferenceAtlasedSprite CoreBackgroundDatabase::GetEventChestBackground(std::int32_t level,
                                                                            engine::IRandomSource& random) const {
  // Each kind falls back to its own default, so a chest scene with no fitting candidate does not
  // borrow the core picture.
  return Pick(_chestBackgrounds, _defaultChestBackground, level, random);
}

AssetReferenceAtlasedSprite CoreBackgroundDatabase::GetEventChainBackground(std::int32_t level,
                                                                            engine::IRandomSource& random) const {
  return Pick(_chainBackgrounds, _defaultChainBackground, level, random);
}

AssetReferenceAtlasedSprite CoreBackgroundDatabase::GetEventTrainBackground(std::int32_t level,
                                                                            engine::IRandomSource& random) const {
  return Pick(_trainBackgrounds, _defaultTrainBackground, level, random);
}

Result<CoreBackgroundDatabase> ReadCoreBackgroundDatabase(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& root = *kept;
  // Tested before the object check so that broken text gets its own message.
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  if (!root.is_object()) return LoadError::At({}, "not a JSON object");
  CoreBackgroundDatabase database;
  // Ties a kind's two field names to the members they fill, so that one loop reads all the kinds.
  // A new kind needs a row here, or its fields are refused as unknown.
  struct Kind {
    const char* defaultName;
    AssetReferenceAtlasedSprite CoreBackgroundDatabase::*defaultMember;
    const char* listName;
    std::vector<BackgroundData> CoreBackgroundDatabase::*listMember;
  };
  static constexpr Kind kKinds[] = {
      {"_defaultCoreBackground", &CoreBackgroundDatabase::_defaultCoreBackground, "_coreBackgrounds",
       &CoreBackgroundDatabase::_coreBackgrounds},
      {"_defaultChestBackground", &CoreBackgroundDatabase::_defaultChestBackground, "_chestBackgrounds",
       &CoreBackgroundDatabase::_chestBackgrounds},
      {"_defaultChainBackground", &CoreBackgroundDatabase::_defaultChainBackground, "_chainBackgrounds",
       &CoreBackgroundDatabase::_chainBackgrounds},
      {"_defaultTrainBackground", &CoreBackgroundDatabase::_defaultTrainBackground, "_trainBackgrounds",
       &CoreBackgroundDatabase::_trainBackgrounds},
  };
  for (const auto& [key, value] : root.items()) {
    // Unknown keys are errors below, so a note in the content has to be let through by name.
    if (key == "_comment") continue;
    const Kind* kind = nullptr;
    bool isDefault = false;
    for (const Kind& k : kKinds) {
      // The names in the table all differ, so at most one row matches a key, and isDefault tells
      // which of the row's two members to fill.
      if (key == k.defaultName) kind = &k, isDefault = true;
      if (key == k.listName) kind = &k;
    }
    if (!kind) return LoadError::At(key, "not a field of the background database");
    if (isDefault) {
      // null leaves the kind without a default picture.
      if (value.is_null()) continue;
      auto sprite = ReadSprite(value, key);
      if (!sprite) return std::move(sprite.Error());
      database.*(kind->defaultMember) = std::move(*sprite);
    } else {
      // Unlike a default, a list may not be null: ReadList accepts nothing but an array.
      auto list = ReadList(value, key);
      if (!list) return std::move(list.Error());
      database.*(kind->listMember) = std::move(*list);
    }
  }
  return database;
}

// ---- progress ----

std::int32_t BackgroundStoryProgressProvider::Progress() const { return _playerProgressStorage.Level(); }

// ---- view ----

void LevelBackgroundView::BindView(std::string_view templateName) {
  // SetBackgroundPath has to be called first, as the image is looked up by that path. If the image
  // is missing, the canvas references are already set when this throws.
  const std::string name(templateName);
  auto* canvas = Owner().GetComponent<engine::Canvas>();
  if (!canvas)
    throw engine::TemplateError(
        name, Owner().Name(), "template '" + name + "': the background's root '" + Owner().Name() + "' needs a Canvas");
  _canvas = Owner().Weak(canvas);
  // Our canvas carries its own scaler while it scales with the screen.
  _canvasScaler =
      canvas->ScaleMode() == engine::CanvasScaleMode::ScaleWithScreenSize ? _canvas : engine::WeakRef<engine::Canvas>{};
  engine::GameObject* child = Owner().Find(_backgroundPath);
  engine::UiImage* image = child ? child->GetComponent<engine::UiImage>() : nullptr;
  if (!image)
    throw engine::TemplateError(name, _backgroundPath,
                                "template '" + name + "': missing child '" + _backgroundPath + "' with an Image");
  // The weak reference is taken from the child, which owns the image, not from the view's own
  // object.
  _background = child->Weak(image);
}

void LevelBackgroundView::SetCamera(engine::Camera* camera) {
  if (auto* canvas = _canvas.Get()) ui::RenderSettingsOf(*canvas).SetWorldCamera(camera);
}

void LevelBackgroundView::SetCanvasScalerMatch(float value) {
  // The reference is empty for a canvas that does not scale with the screen, and the value is then
  // dropped.
  if (auto* scaler = _canvasScaler.Get()) scaler->SetMatchWidthOrHeight(value);
}

void LevelBackgroundView::SetBackgroundImage(const std::string& sprite, std::function<void()> onDestroy) {
  // Stored before the image is checked, so the callback still runs at the end when there is no
  // image to fill. One set earlier is replaced without being run.
  _onDestroy = std::move(onDestroy);
  if (auto* image = _background.Get()) {
    image->SetSprite(sprite);
    // The template's colour is the plain backdrop shown without a picture.
    image->SetColor({});
  }
}

// Fits the picture anew each frame, so a change of the canvas size is followed without any event.
void LevelBackgroundView::LateUpdate(float) {
  auto* canvas = _canvas.Get();
  auto* image = _background.Get();
  // Written as a negated comparison so that a NaN aspect is turned away along with zero and
  // negatives.
  if (!canvas || !image || !(_pictureAspect > 0.0f)) return;
  auto* rect = image->Owner().GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec2 screen = canvas->Size();
  if (!(screen.x > 0.0f && screen.y > 0.0f)) return;
  // Cover: the side that would fall short decides, the other overhangs and is cropped.
  const float width = std::max(screen.x, screen.y * _pictureAspect);
  // With both anchors on the centre point, the size delta is the full size. A 1080 by 2400 canvas
  // with aspect 0.5625 needs 2400 * 0.5625 = 1350 across, so the picture is 1350 by 2400 and 270
  // of its width is cropped.
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({width, width / _pictureAspect});
}

void LevelBackgroundView::OnDestroy() {
  // The member is emptied before the callback runs, so a repeated call finds nothing to run. The
  // explicit null is needed because a moved-from std::function has no specified content.
  auto onDestroy = std::move(_onDestroy);
  _onDestroy = nullptr;
  if (onDestroy) onDestroy();
}

// ---- controller ----

LevelBackgroundController::LevelBackgroundController(
    LevelBackgroundView& view, IGameCamera* gameCamera, const ui::ICanvasMatch& canvasMatch,
    const CoreBackgroundDatabase& database, contracts::IFetchablesAtlasedController& fetchablesAtlasedController,
    const IBackgroundProgressProvider& progressProvider, engine::IRandomSource& random, EBackgroundType backgroundType)
    : _view(view.Owner().Weak(&view)),
      _gameCamera(gameCamera),
      _canvasMatch(canvasMatch),
      _database(database),
      _fetchablesAtlasedController(fetchablesAtlasedController),
      _progressProvider(progressProvider),
      _random(random),
      _backgroundType(backgroundType) {}

LevelBackgroundController::~LevelBackgroundController() = default;

void LevelBackgroundController::Initialize() {
  LevelBackgroundView* view = _view.Get();
  if (!view) return;
  if (_gameCamera)
    if (engine::Camera* source = _gameCamera->Source()) view->SetCamera(source);
  view->SetCanvasScalerMatch(_canvasMatch.GetCanvasScalerMatch(ui::ECanvasType::CoreBackground));
  // Progress is read once, here; a later change does not alter the picture.
  _reference = _database.GetBackground(_backgroundType, _progressProvider.Progress(), _random);
  // With no picture the flag stays false, so Release has nothing to unload and the template's
  // colour stays on show.
  if (_reference.IsEmpty()) return;
  // Set before Load because the callback might run inside that call, and Show ignores a sprite
  // while the flag is false. It also lets Dispose unload a picture that has not arrived yet.
  _loaded = true;
  _fetchablesAtlasedController.Load(_reference, [this, alive = _alive.Watch()](const std::string& sprite) {
    if (alive) Show(sprite);
  });
}

void LevelBackgroundController::Show(const std::string& sprite) {
  LevelBackgroundView* view = _view.Get();
  // A sprite arriving after Release is not shown, since its reference has already been unloaded.
  if (!view || !_loaded) return;
  view->SetBackgroundImage(sprite, [this, alive = _alive.Watch()] {
    if (alive) Release();
  });
}

// If the view went before the sprite arrived, no callback was ever handed to it, and the unload is
// left to Dispose.
void LevelBackgroundController::Release() {
  if (!_loaded) return;
  _loaded = false;
  _fetchablesAtlasedController.Unload(_reference);
}

void LevelBackgroundController::Dispose() {
  // Releasing comes first: destroying the view may lead back to Release through its callback,
  // which then finds the flag cleared and does nothing.
  Release();
  if (LevelBackgroundView* view = _view.Get()) view->Owner().Destroy();
}

}  // namespace board
