#pragma once
// The drawing benchmarks' platform: the SDL software renderer on the dummy video driver
// (no window, no GPU), as tests and the headless player run it, with one plain texture
// "sprites/swatch" to draw, written by the renderer itself into a temporary folder.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace bench {

// The benchmarks' world: a 1080 x 1920 view.
inline constexpr engine::Vec2 kBenchReference{1080, 1920};

struct SwatchPlatformOptions {
  std::string folderName;  // under the temporary folder
  engine::Color swatchColor;
  engine::Vec2 swatchSize;
  std::optional<engine::Vec2> window;  // the platform's default size when empty
};

// nullptr when SDL cannot start.
inline std::unique_ptr<engine::SdlPlatform> MakeSwatchPlatform(const SwatchPlatformOptions& options) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const auto root = std::filesystem::temp_directory_path() / options.folderName;
  engine::SdlPlatformOptions o;
  if (options.window) {
    o.width = static_cast<int>(options.window->x);
    o.height = static_cast<int>(options.window->y);
  }
  o.forceSoftware = true;
  o.assetRoots = {root.string()};
  auto platform = engine::SdlPlatform::Create(o);
  if (!platform) return nullptr;
  engine::FrameClock clock;
  engine::Scene scene(clock);
  scene.SetDefaultView({kBenchReference});
  auto& s = scene.CreateObject("Swatch").AddComponent<engine::SpriteRenderer>();
  s.SetColor(options.swatchColor);
  s.SetSize(options.swatchSize);
  platform->RequestScreenshot((root / "sprites" / "swatch.png").string());
  platform->Render(scene);
  return platform;
}

}  // namespace bench
