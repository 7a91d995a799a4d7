#pragma once
// Lets go of loaded assets nothing holds any more: the renderer's sprite textures that
// no object of the scene names (ITextureHolder: sprites, images, a button's swap
// sprites, a skeleton's skins), inactive objects included. Objects being destroyed
// hold nothing. A texture released by mistake only loads again when it is next drawn.

#include <cstddef>
#include <memory>

namespace engine {

class Application;

class UnusedAssetsReleaser {
 public:
  explicit UnusedAssetsReleaser(Application& application);
  ~UnusedAssetsReleaser();
  UnusedAssetsReleaser(const UnusedAssetsReleaser&) = delete;
  UnusedAssetsReleaser& operator=(const UnusedAssetsReleaser&) = delete;

  // Starts the release; it runs at the start of the next frame, after this frame has
  // drawn and freed what it destroyed, and never inside this call.
  void Release();
  // The release now; returns how many textures went.
  std::size_t ReleaseNow();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
