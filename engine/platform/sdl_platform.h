#pragma once
// The desktop back end: an SDL2 window with an accelerated, vsynced renderer (software
// when no accelerated one can be made), its events as PlatformEvents, and the scene
// drawn through SdlRenderer. Under SDL_VIDEODRIVER=dummy it draws off screen, so tests
// can read frames back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/audio/audio.h"
#include "engine/render/asset_paths.h"
#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

struct SdlPlatformOptions {
  std::string title;
  int width = 640;
  int height = 480;
  bool resizable = true;
  bool vsync = true;
  bool forceSoftware = false;
  // Only frames with a screenshot asked are rasterised and presented; the others are
  // walked as drawn (layout, text measures) but not drawn. For unpaced shot runs, whose
  // window nobody watches: software GL spends most of such a run drawing.
  bool drawOnlyShotFrames = false;
  std::vector<std::string> assetRoots;      // looked up in order
  std::optional<DateTime> fixedClockStart;  // nothing: the machine's clock
};

class SdlPlatform final : public IPlatform {
 public:
  // nullptr when the window or its renderer cannot be made; the reason is logged and,
  // when `error` is given, written there.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options = {}, std::string* error = nullptr);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  double RealTimeSeconds() override;
  void PollEvents(std::vector<PlatformEvent>& out) override;
  void Render(Scene& scene) override;
  void RequestScreenshot(const std::string& path) override;
  std::string LastScreenshotError() const override;
  bool IsHeadless() const override { return false; }
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  IRenderer* GetRenderer() override;
  IAudioDevice& Audio() override { return *audio_; }
  IVideoDevice* Video() override { return &video_; }
  std::optional<DateTime> FixedClockStart() const override { return fixedClock_; }
  bool OpenUrl(const std::string& url) override;

  AssetPaths& Assets();
  IRenderer& Renderer();
  SdlRenderer& Sdl() { return *renderer_; }
  // "software", "opengl", ...
  const std::string& RendererName() const { return rendererName_; }
  // Draws the scene and reads the frame back without presenting it.
  Image CaptureFrame(Scene& scene);

 private:
  SdlPlatform() = default;
  bool ReadBack(Image& out);
  // Every screenshot asked for, from the frame drawn now.
  void WriteScreenshots();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<IAudioDevice> audio_;
  FfmpegVideoDevice video_;
  std::string rendererName_;
  std::optional<DateTime> fixedClock_;
  std::vector<std::string> pendingScreenshots_;
  std::string screenshotError_;  // of the last frame that wrote screenshots
  bool drawOnlyShotFrames_ = false;
  bool paused_ = false;
  bool subsystemsUp_ = false;
  bool ttfUp_ = false;
};

}  // namespace engine
