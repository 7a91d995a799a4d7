#include "engine/platform/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/renderable.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

std::unique_ptr<SdlPlatform> Fail(std::string reason, std::string* error) {
  Log::Error("SdlPlatform: " + reason);
  if (error) *error = std::move(reason);
  return nullptr;
}
}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string* error) {
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  if (SDL_InitSubSystem(kSubsystems) != 0)
    return Fail(std::string("cannot initialise SDL video: ") + SDL_GetError(), error);
  p->subsystemsUp_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    return Fail(std::string("cannot initialise SDL_image for PNG: ") + IMG_GetError(), error);
  if (TTF_Init() != 0) return Fail(std::string("cannot initialise SDL_ttf: ") + TTF_GetError(), error);
  p->ttfUp_ = true;

  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!p->window_) return Fail(std::string("cannot create the window: ") + SDL_GetError(), error);

  if (!options.forceSoftware) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    p->sdlRenderer_ = SDL_CreateRenderer(p->window_, -1, rflags);
    if (!p->sdlRenderer_)
      Log::Warning(std::string("SdlPlatform: no accelerated renderer (") + SDL_GetError() + "), using software");
  }
  if (!p->sdlRenderer_) p->sdlRenderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!p->sdlRenderer_) return Fail(std::string("cannot create a renderer: ") + SDL_GetError(), error);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(p->sdlRenderer_, &info) == 0 && info.name) p->rendererName_ = info.name;
  SDL_SetRenderDrawBlendMode(p->sdlRenderer_, SDL_BLENDMODE_BLEND);

  p->renderer_ = std::make_unique<SdlRenderer>(p->sdlRenderer_, AssetPaths(options.assetRoots));
  // A machine without sound still plays: silently, with the same timings.
  if (auto sound = SdlAudioDevice::Create(AssetPaths(options.assetRoots)))
    p->audio_ = std::move(sound);
  else
    p->audio_ = std::make_unique<NullAudioDevice>(AssetPaths(options.assetRoots));
  p->video_.Roots().SetRoots(options.assetRoots);
  Log::Info("SdlPlatform: window " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            ", renderer " + p->rendererName_);
  return p;
}

SdlPlatform::~SdlPlatform() {
  audio_.reset();
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfUp_) TTF_Quit();
  if (subsystemsUp_) SDL_QuitSubSystem(kSubsystems);
}

double SdlPlatform::RealTimeSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
  using T = PlatformEvent::Type;
  auto push = [&out](T type) -> PlatformEvent& {
    out.push_back(PlatformEvent{});
    out.back().type = type;
    return out.back();
  };
  auto pause = [&](bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    push(paused ? T::Pause : T::Resume);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: push(T::Quit); break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: pause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: pause(true); break;
          case SDL_WINDOWEVENT_RESTORED: pause(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: push(T::FocusGained); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: push(T::FocusLost); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            PlatformEvent& r = push(T::Resize);
            r.width = e.window.data1;
            r.height = e.window.data2;
            break;
          }
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Held keys repeat in SDL; the game wants one press per press.
        if (e.key.repeat) break;
        PlatformEvent& k = push(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
        k.key = static_cast<int>(e.key.keysym.sym);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        PlatformEvent& m = push(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp);
        m.key = e.button.button;
        m.x = static_cast<float>(e.button.x);
        m.y = static_cast<float>(e.button.y);
        break;
      }
      case SDL_MOUSEMOTION: {
        PlatformEvent& m = push(T::PointerMove);
        m.x = static_cast<float>(e.motion.x);
        m.y = static_cast<float>(e.motion.y);
        break;
      }
      default: break;
    }
  }
}

void SdlPlatform::Render(Scene& scene) {
  renderer_->BeginFrame();
  DrawScene(scene, *renderer_);
  if (pendingScreenshot_) {
    lastScreenshotOk_ = WriteScreenshot(*pendingScreenshot_);
    pendingScreenshot_.reset();
  }
  SDL_RenderPresent(sdlRenderer_);
}

Image SdlPlatform::CaptureFrame(Scene& scene) {
  renderer_->BeginFrame();
  DrawScene(scene, *renderer_);
  Image img;
  ReadBack(img);
  return img;
}

void SdlPlatform::RequestScreenshot(const std::string& path) {
  pendingScreenshot_ = path;
  lastScreenshotOk_ = false;
}

bool SdlPlatform::ReadBack(Image& out) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.argb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4) != 0) {
    Log::Error(std::string("SdlPlatform: cannot read the frame back: ") + SDL_GetError());
    out = Image{};
    return false;
  }
  return true;
}

bool SdlPlatform::WriteScreenshot(const std::string& path) {
  Image img;
  if (!ReadBack(img)) return false;
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32, img.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("SdlPlatform: cannot make the screenshot surface: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (ok)
    Log::Info("SdlPlatform: screenshot written to '" + path + "'");
  else
    Log::Error("SdlPlatform: cannot write the screenshot '" + path + "': " + IMG_GetError());
  return ok;
}

int SdlPlatform::ScreenWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlPlatform::ScreenHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

AssetPaths& SdlPlatform::Assets() { return renderer_->Assets(); }
IRenderer& SdlPlatform::Renderer() { return *renderer_; }
IRenderer* SdlPlatform::GetRenderer() { return renderer_.get(); }

}  // namespace engine
