/*
 * Gathers the texture names that the scene's live objects hold and has the renderer drop the
 * textures outside that set, either at once or through a job posted to the main thread queue.
 */
#include "engine/app/unused_assets.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_holder.h"

namespace engine {

namespace {

// Returning early skips the whole subtree, so children of an object being destroyed hold nothing
// either.
void CollectHeld(const GameObject& object, std::vector<std::string>& names) {
  if (object.IsDestroying()) return;
  for (const auto& c : object.Components())
    if (const auto* holder = dynamic_cast<const ITextureHolder*>(c.get())) holder->CollectTextures(names);
  for (const auto& child : object.Children()) CollectHeld(*child, names);
}

}  // namespace

struct UnusedAssetsReleaser::State {
  Application* application = nullptr;
  bool pending = false;
};

UnusedAssetsReleaser::UnusedAssetsReleaser(Application& application) : state_(std::make_shared<State>()) {
  state_->application = &application;
}

UnusedAssetsReleaser::~UnusedAssetsReleaser() = default;

void UnusedAssetsReleaser::Release() {
  // Repeated calls before the posted job runs collapse into one release.
  if (state_->pending) return;
  state_->pending = true;
  // A release still queued when this object goes does nothing.
  state_->application->MainThread().Post([this, weak = std::weak_ptr<State>(state_)] {
    // The job's raw this is used only once the lock succeeds, since state_ goes with its owner.
    auto state = weak.lock();
    if (!state) return;
    state->pending = false;
    ReleaseNow();
  });
}

std::size_t UnusedAssetsReleaser::ReleaseNow() {
  IRenderer* renderer = state_->application->Platform().GetRenderer();
  if (!renderer) return 0;
  std::vector<std::string> names;
  for (const auto& root : state_->application->GetScene().Roots()) CollectHeld(*root, names);
  // The set holds views into names, so names must stay alive and unchanged until ReleaseTextures
  // returns.
  std::unordered_set<std::string_view> held(names.begin(), names.end());
  const std::size_t released =
      renderer->ReleaseTextures([&held](std::string_view sprite) { return held.count(sprite) > 0; });
  if (released > 0) Log::Info("UnusedAssetsReleaser: released " + std::to_string(released) + " texture(s)");
  return released;
}

}  // namespace engine
