/*
 * Loads sprites by atlas and name or by plain address, and remembers the resulting asset name
 * under one key per sprite. Requests for a key that is already loading join that load, and a
 * holder count decides when the key is forgotten. A FetchablesAtlasedSource has to exist before
 * the shared controller can be made from it. Requests with a position also need Initialize first;
 * they are gathered for a frame and started nearest to the camera first.
 */
#include "startup/content/library/atlased_sprites.h"

#include <algorithm>

#include "engine/content/content_service.h"
#include "startup/builtin_atlased_sprites.h"

namespace startup {

using contracts::AssetReferenceAtlasedSprite;

namespace {
// Does not own: it points to the controller created last and is cleared when that one is disposed
// or destroyed.
FetchablesAtlasedController* g_instance = nullptr;
// An instance Instance() made before a scene scope took it over.
std::unique_ptr<FetchablesAtlasedController> g_untaken;
FetchablesAtlasedSource* g_source = nullptr;
}  // namespace

FetchablesAtlasedSource::FetchablesAtlasedSource(engine::IContentService& contentService,
                                                 AtlasedSpritesSettings settings)
    : _contentService(contentService), _settings(std::move(settings)) {
  // The source made last becomes the current one.
  g_source = this;
}

void FetchablesAtlasedSource::Dispose() {
  // An older source that is disposed after a newer one took its place must not clear the newer
  // one.
  if (g_source != this) return;
  g_source = nullptr;
  // Nothing made from this source may outlive it.
  if (g_untaken) g_untaken->Dispose();
  g_untaken.reset();
}

FetchablesAtlasedSource* FetchablesAtlasedSource::Current() { return g_source; }

// Makes the controller on first use and owns it through g_untaken until TakeInstance. Returns
// nullptr when there is neither a controller nor a source.
FetchablesAtlasedController* FetchablesAtlasedController::Instance() {
  if (!g_instance && g_source) g_untaken = Create(g_source->ContentService(), g_source->Settings());
  return g_instance;
}

// Passes ownership to the caller. A controller that Instance() made earlier is handed over with
// its loaded sprites; one that was disposed meanwhile no longer equals g_instance, so it is
// dropped and a new one is made.
std::unique_ptr<FetchablesAtlasedController> FetchablesAtlasedController::TakeInstance() {
  if (g_untaken && g_untaken.get() == g_instance) return std::move(g_untaken);
  g_untaken.reset();
  if (!g_source) return nullptr;
  return Create(g_source->ContentService(), g_source->Settings());
}

std::unique_ptr<FetchablesAtlasedController> FetchablesAtlasedController::Create(
    engine::IContentService& contentService, AtlasedSpritesSettings settings) {
  std::unique_ptr<FetchablesAtlasedController> controller(
      new FetchablesAtlasedController(contentService, std::move(settings)));
  // Set before any caller stores the pointer, so a controller destroyed by that assignment sees
  // that it is no longer the instance and leaves g_instance alone.
  g_instance = controller.get();
  return controller;
}

FetchablesAtlasedController::FetchablesAtlasedController(engine::IContentService& contentService,
                                                         AtlasedSpritesSettings settings)
    : _contentService(contentService), _settings(std::move(settings)) {}

FetchablesAtlasedController::~FetchablesAtlasedController() {
  if (g_instance == this) g_instance = nullptr;
}

// Atlas and sprite name together: sprites of one name in two atlases are two sprites.
std::string FetchablesAtlasedController::KeyOf(const AssetReferenceAtlasedSprite& reference) {
  return reference.AtlasName + "/" + reference.SpriteName;
}

bool FetchablesAtlasedController::IsPackAtlas(const AssetReferenceAtlasedSprite& reference) const {
  return _settings.PackAtlases.count(reference.AtlasName) > 0;
}

bool FetchablesAtlasedController::IsLoaded(const AssetReferenceAtlasedSprite& reference) const {
  return _loaded.count(KeyOf(reference)) > 0;
}

// Returns true only when the caller must start the load: the key is neither loaded nor under way.
// The first requester gets the default sprite at once and the real one later, while one that joins
// a running load hears nothing until it ends.
bool FetchablesAtlasedController::TryAddToCurrentLoads(const AssetReferenceAtlasedSprite& reference,
                                                       const ModelCallback& callback) {
  if (reference.IsEmpty()) {
    if (callback) callback(DefaultSpriteModel());
    return false;
  }
  const std::string key = KeyOf(reference);
  // Counted before the outcome is known, so each request with a non-empty reference needs its own
  // Unload, even if it was answered at once.
  ++_holders[key];
  // Atlases outside the packs need no download: their path goes straight into _loaded, and the
  // lookup below answers the request.
  if (!IsPackAtlas(reference) && !_loaded.count(key))
    _loaded[key] = BuiltinAtlasedSpritesController::SpritePath(reference);
  if (const auto it = _loaded.find(key); it != _loaded.end()) {
    if (callback) callback({it->second, it->second == DefaultSprite});
    return false;
  }
  if (const auto it = _currentLoads.find(key); it != _currentLoads.end()) {
    it->second.push_back(callback);
    return false;
  }
  if (callback) callback(DefaultSpriteModel());
  _currentLoads[key].push_back(callback);
  return true;
}

void FetchablesAtlasedController::Load(const AssetReferenceAtlasedSprite& spriteReference, ModelCallback callback) {
  // Atlas "icons" with sprite "coin" has the key "icons/coin" and the address
  // "sprites/icons/coin.png".
  if (TryAddToCurrentLoads(spriteReference, callback))
    StartLoadSprite(KeyOf(spriteReference),
                    "sprites/" + spriteReference.AtlasName + "/" + spriteReference.SpriteName + ".png");
}

void FetchablesAtlasedController::Load(const AssetReferenceSprite& spriteReference, ModelCallback callback) {
  if (spriteReference.IsEmpty()) {
    if (callback) callback(DefaultSpriteModel());
    return;
  }
  // The address itself is the key here, so there is no atlas to check and no path to build.
  const std::string& key = spriteReference.Address;
  ++_holders[key];
  if (const auto it = _loaded.find(key); it != _loaded.end()) {
    if (callback) callback({it->second, it->second == DefaultSprite});
    return;
  }
  // A plain request gets the default at once, also when it joins a load under way.
  if (callback) callback(DefaultSpriteModel());
  if (const auto it = _currentLoads.find(key); it != _currentLoads.end()) {
    it->second.push_back(std::move(callback));
    return;
  }
  _currentLoads[key].push_back(std::move(callback));
  StartLoadSprite(key, spriteReference.Address);
}

// onLoaded can run twice, first with the default sprite and then with the loaded one; the flag
// that tells them apart is not passed on.
void FetchablesAtlasedController::Load(const AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) {
  Load(reference, ModelCallback([onLoaded = std::move(onLoaded)](const AssetReferenceSpriteModel& model) {
         if (onLoaded) onLoaded(model.Sprite);
       }));
}

void FetchablesAtlasedController::StartLoadSprite(const std::string& key, const std::string& address) {
  // A sprite whose pack is not downloaded keeps the default: the size is read at once.
  // A size not known yet (the manifest is still being read, as at the first load after a
  // start) is no reason to give up: the load itself waits for the manifest and fails
  // cleanly when the pack is not in the cache.
  const auto size = _contentService.GetDownloadSizeAsync(address);
  if (size->IsDone() && size->Succeeded() && size->Bytes() > 0) return;
  auto handle = _contentService.LoadAssetAsync(address);
  // Kept until the last holder lets go, which keeps the operation referenced while the sprite is
  // in use.
  _handles[key] = handle;
  auto alive = _alive.Watch();
  handle->OnCompleted([this, alive, key](const engine::ContentOperation& operation) {
    // The load may end after the controller is gone, so alive is tested first; only then may a
    // member such as _isDisposed be read.
    if (!alive || _isDisposed) return;
    const auto* asset = static_cast<const engine::ContentAssetOperation*>(&operation);
    if (operation.Succeeded() && !asset->AssetName().empty()) {
      // Stored before the callbacks run, so a callback that asks for the same sprite again is
      // answered from _loaded.
      _loaded[key] = asset->AssetName();
      OnSpriteLoaded(key, asset->AssetName());
    } else {
      // No sprite means the waiting callbacks get the default, and nothing is stored as loaded.
      OnSpriteLoaded(key, std::nullopt);
    }
  });
}

void FetchablesAtlasedController::OnSpriteLoaded(const std::string& key, const std::optional<std::string>& sprite) {
  const auto it = _currentLoads.find(key);
  if (it == _currentLoads.end()) return;  // unloaded meanwhile
  const bool isDefault = !sprite || *sprite == DefaultSprite;
  const AssetReferenceSpriteModel model{isDefault ? std::string(DefaultSprite) : *sprite, isDefault};
  // The list is moved out first because a callback may load or unload this same key, which would
  // change the list during the loop.
  auto callbacks = std::move(it->second);
  it->second.clear();
  for (const auto& callback : callbacks)
    if (callback) callback(model);
}

void FetchablesAtlasedController::LoadForPosition(const AssetReferenceAtlasedSprite& spriteReference,
                                                  engine::Vec3 position, ModelCallback callback) {
  // Before Initialize or after ReleaseRunner the request is dropped: no callback runs and no
  // holder is counted.
  if (!_runner) return;
  if (!TryAddToCurrentLoads(spriteReference, callback)) return;
  // The fiber is started by the first request only. It waits a frame before it reads the buffer,
  // so that request, added below, is still in time.
  if (!_isBufferStarted) {
    _isBufferStarted = true;
    _runner->StartFiber(LoadBuffer());
  }
  if (!_isWaitBuffer) {
    StartLoadSprite(KeyOf(spriteReference),
                    "sprites/" + spriteReference.AtlasName + "/" + spriteReference.SpriteName + ".png");
    return;
  }
  // A sprite unloaded and requested again within the wait would otherwise be listed twice; the
  // first position is kept.
  const bool known = std::any_of(_loadBuffer.begin(), _loadBuffer.end(),
                                 [&](const auto& entry) { return entry.first == spriteReference; });
  if (!known) _loadBuffer.emplace_back(spriteReference, position);
}

engine::Routine FetchablesAtlasedController::LoadBuffer() {
  co_await engine::NextFrame{};
  // From here on new requests skip the buffer and start at once.
  _isWaitBuffer = false;
  const engine::Vec3 camera = _getCameraPosition ? _getCameraPosition() : engine::Vec3{};
  // Works on a copy because the loop below pauses between frames, and UnloadAll may clear the
  // buffer meanwhile.
  auto ordered = _loadBuffer;
  const auto distance = [&camera](const engine::Vec3& p) {
    const engine::Vec3 d = p - camera;
    // The squared distance gives the same order without a root: 3 before 4 is 9 before 16.
    return d.x * d.x + d.y * d.y + d.z * d.z;
  };
  // Stable, so sprites at equal distance start in the order they were requested.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const auto& a, const auto& b) { return distance(a.second) < distance(b.second); });
  int count = 0;
  for (const auto& [reference, position] : ordered) {
    ++count;
    StartLoadSprite(KeyOf(reference), "sprites/" + reference.AtlasName + "/" + reference.SpriteName + ".png");
    // Spreads a long list over several frames so that the starts do not all fall into one.
    if (count > SpawnPack) {
      co_await engine::NextFrame{};
      count = 0;
    }
  }
}

void FetchablesAtlasedController::Unload(const AssetReferenceAtlasedSprite& reference) {
  if (reference.IsEmpty()) return;
  TryUnloadSprite(KeyOf(reference));
}

void FetchablesAtlasedController::Unload(const AssetReferenceSprite& spriteReference) {
  if (spriteReference.IsEmpty() || !_contentService.IsValidKey(spriteReference.Address)) return;
  TryUnloadSprite(spriteReference.Address);
}

void FetchablesAtlasedController::TryUnloadSprite(const std::string& key) {
  if (key.empty()) return;
  // With three holders the first two calls only lower the count to 2 and 1; the third reaches 0
  // and goes on to forget the key.
  if (const auto holders = _holders.find(key); holders != _holders.end() && --holders->second > 0) return;
  _holders.erase(key);
  _loaded.erase(key);
  // Drops the waiting callbacks too, so a load that ends later finds no entry and calls nobody.
  _currentLoads.erase(key);
  _handles.erase(key);
}

// Ignores the holder counts: everything is forgotten at once, whoever still uses it.
void FetchablesAtlasedController::UnloadAll() {
  _holders.clear();
  _handles.clear();
  _currentLoads.clear();
  _loaded.clear();
  _loadBuffer.clear();
}

void FetchablesAtlasedController::Initialize(app::IFiberManager& runner, GetPosition getPosition) {
  // Only a pointer is kept, so the runner has to be released through ReleaseRunner or Dispose
  // before it is destroyed.
  _runner = &runner;
  _getCameraPosition = std::move(getPosition);
}

void FetchablesAtlasedController::ReleaseRunner(const app::IFiberManager& runner) {
  // A late release from an earlier scene must not remove the runner that a newer scene has set.
  if (_runner != &runner) return;
  _runner = nullptr;
  _getCameraPosition = nullptr;
}

void FetchablesAtlasedController::Dispose() {
  _isDisposed = true;
  UnloadAll();
  _getCameraPosition = nullptr;
  _runner = nullptr;
  // Makes the completion handlers of loads still running return without touching this object.
  _alive.End();
  if (g_instance == this) g_instance = nullptr;
}

AtlasedControllerInitializator::AtlasedControllerInitializator(FetchablesAtlasedController& controller,
                                                               app::IFiberManager& runner,
                                                               FetchablesAtlasedController::GetPosition getPosition)
    : _controller(controller), _runner(runner) {
  // Initializing in the constructor means that making this object is enough for requests with a
  // position to work.
  _controller.Initialize(runner, std::move(getPosition));
}

}  // namespace startup
