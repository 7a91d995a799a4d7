#pragma once
// The game's window drawn by SDL's software renderer over the built sprites, for tests
// that look at real frames, and the interface canvas the game's windows hang under.

#include <memory>
#include <string>

#include "engine/platform/sdl_platform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "fakes/game_view.h"

namespace fakes {

// nullptr, with the reason in `error`, when SDL cannot open it.
inline std::unique_ptr<engine::SdlPlatform> SoftwareGameWindow(std::string& error) {
  engine::SdlPlatformOptions options;
  options.width = GameSettings().windowWidth;
  options.height = GameSettings().windowHeight;
  options.forceSoftware = true;
  options.assetRoots = {DINER_GENERATED_CONTENT_DIR, DINER_CONTENT_DIR};
  return engine::SdlPlatform::Create(options, &error);
}

// Scaled with the screen from the 1080 x 1920 reference, width and height matched evenly.
inline engine::GameObject& AddGameCanvas(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  auto& c = canvas.AddComponent<engine::Canvas>();
  c.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  c.SetReferenceResolution({1080, 1920});
  c.SetMatchWidthOrHeight(0.5f);
  canvas.AddComponent<engine::RectTransform>();
  return canvas;
}

}  // namespace fakes
