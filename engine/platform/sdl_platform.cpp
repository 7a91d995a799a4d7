/*
 * Runs the game's window on SDL 2: it sets up the window, renderer and sound, turns SDL events
 * into the engine's own, draws scenes and saves frames as PNG files. Create works in steps and
 * records each one, so the destructor can undo a setup that stopped halfway. Screenshot requests
 * are only queued; the next Render draws the frame, writes it to every queued path and then
 * presents it. LastScreenshotError tells how that went.
 */
#include "engine/platform/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/files.h"
#include "engine/render/renderable.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

namespace {
// The same mask goes to SDL_InitSubSystem and SDL_QuitSubSystem. SDL counts uses per subsystem, so
// the two calls have to match.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;

std::unique_ptr<SdlPlatform> Fail(std::string reason, std::string* error) {
  Log::Error("SdlPlatform: " + reason);
  if (error) *error = std::move(reason);
  return nullptr;
}

// SDL_image writes through an SDL_RWops; this one grows a byte string, so the PNG is
// whole in memory before a byte reaches the disk.
size_t ScreenshotPngAppend(SDL_RWops* context, const void* data, size_t size, size_t count) {
  auto* bytes = static_cast<std::string*>(context->hidden.unknown.data1);
  bytes->append(static_cast<const char*>(data), size * count);
  // SDL expects the number of items, not bytes: 10 items of size 4 append 40 bytes and return 10.
  return count;
}

int ScreenshotPngClose(SDL_RWops* context) {
  // Frees the stream alone; the string it filled belongs to ScreenshotPng.
  SDL_FreeRW(context);
  return 0;
}

// The frame as PNG bytes; empty with `error` set when it cannot be encoded.
std::string ScreenshotPng(Image& img, std::string& error) {
  // The surface borrows the image's pixels without copying them, so `img` has to outlive it. A row
  // takes four bytes per pixel: 7680 for a width of 1920.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32, img.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make the screenshot surface: ") + SDL_GetError();
    return {};
  }
  std::string bytes;
  SDL_RWops* out = SDL_AllocRW();
  if (!out) {
    SDL_FreeSurface(surface);
    error = std::string("cannot encode the PNG: ") + SDL_GetError();
    return {};
  }
  out->type = SDL_RWOPS_UNKNOWN;
  // The stream can only be appended to: size and seek answer -1 for unsupported, and read yields
  // nothing.
  out->size = [](SDL_RWops*) -> Sint64 { return -1; };
  out->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = ScreenshotPngAppend;
  out->close = ScreenshotPngClose;
  out->hidden.unknown.data1 = &bytes;
  // With freedst set, SDL_image closes the stream through ScreenshotPngClose, so `out` must not be
  // used after this call.
  const bool ok = IMG_SavePNG_RW(surface, out, /*freedst=*/1) == 0;
  SDL_FreeSurface(surface);
  if (!ok || bytes.empty()) {
    error = std::string("cannot encode the PNG: ") + IMG_GetError();
    return {};
  }
  return bytes;
}
}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, std::string* error) {
  // Owned from the start, so each failing return below also runs the destructor on what has been
  // set up so far.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  if (SDL_InitSubSystem(kSubsystems) != 0)
    return Fail(std::string("cannot initialise SDL video: ") + SDL_GetError(), error);
  p->subsystemsUp_ = true;
  // IMG_Init returns the set of formats that are ready, so the PNG bit is tested instead of
  // comparing with zero.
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
  // Reached with no renderer either because software was asked for or because the accelerated one
  // failed; only a failure here is final.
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
  p->fixedClock_ = options.fixedClockStart;
  p->drawOnlyShotFrames_ = options.drawOnlyShotFrames;
  Log::Info("SdlPlatform: window " + std::to_string(options.width) + "x" + std::to_string(options.height) +
            ", renderer " + p->rendererName_);
  return p;
}

// Goes from dependents to what they rest on: the engine's renderer, the SDL renderer, the window,
// then the libraries. Each SDL step checks its own pointer or flag, since Create may have stopped
// before it.
SdlPlatform::~SdlPlatform() {
  audio_.reset();
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ttfUp_) TTF_Quit();
  if (subsystemsUp_) SDL_QuitSubSystem(kSubsystems);
}

double SdlPlatform::RealTimeSeconds() {
  // The counter starts at an arbitrary point, so only differences between two readings carry
  // meaning. At a frequency of 1,000,000 a rise of 500,000 is half a second.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
  using T = PlatformEvent::Type;
  // The reference returned is good only until the next push, which may move the vector's storage;
  // callers fill in the event at once.
  auto push = [&out](T type) -> PlatformEvent& {
    out.push_back(PlatformEvent{});
    out.back().type = type;
    return out.back();
  };
  auto pause = [&](bool paused) {
    // Several SDL events can announce one change, such as the two for entering the background; the
    // game gets a single Pause. Restoring a maximised window likewise sends no Resume, as nothing
    // was paused.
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
          // SDL sends this for size changes made by the program as well as by the user, whereas
          // its RESIZED event covers outside changes only.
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
        // For pointer events `key` holds the SDL button number, not a key code.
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
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // SDL gives fingers in fractions of the window; the game counts window pixels.
        // The first finger reaches the primary pointer through SDL's mouse events.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        PlatformEvent& f = push(e.type == SDL_FINGERDOWN ? T::TouchDown
                                : e.type == SDL_FINGERUP ? T::TouchUp
                                                         : T::TouchMove);
        f.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
        // In a 1280 by 720 window a finger at (0.5, 0.25) lands at (640, 180).
        f.x = e.tfinger.x * static_cast<float>(w);
        f.y = e.tfinger.y * static_cast<float>(h);
        break;
      }
      case SDL_MOUSEWHEEL: {
        PlatformEvent& m = push(T::Wheel);
        // SDL reverses the values under flipped ("natural") scrolling; the sign undoes that, so
        // -1.5 flipped arrives as 1.5.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        m.y = e.wheel.preciseY * flip;
        break;
      }
      default: break;
    }
  }
}

void SdlPlatform::Render(Scene& scene) {
  renderer_->BeginFrame();
  // With no screenshot due in this mode, the scene is walked without rasterising and nothing is
  // presented.
  if (drawOnlyShotFrames_ && pendingScreenshots_.empty()) {
    renderer_->SetRasterising(false);
    DrawScene(scene, *renderer_);
    // Switched back on here because CaptureFrame and the screenshot path draw without setting it
    // themselves.
    renderer_->SetRasterising(true);
    return;
  }
  DrawScene(scene, *renderer_);
  // Has to come before presenting: SDL leaves the back buffer's content undefined afterwards.
  if (!pendingScreenshots_.empty()) WriteScreenshots();
  SDL_RenderPresent(sdlRenderer_);
}

// Draws a frame of its own that is not presented, and leaves pending screenshots waiting. If the
// frame cannot be read back, the image returned is empty.
Image SdlPlatform::CaptureFrame(Scene& scene) {
  renderer_->BeginFrame();
  DrawScene(scene, *renderer_);
  Image img;
  ReadBack(img);
  return img;
}

void SdlPlatform::RequestScreenshot(const std::string& path) {
  // The first request after a drawn frame begins the next frame's set.
  if (pendingScreenshots_.empty()) screenshotError_.clear();
  pendingScreenshots_.push_back(path);
}

std::string SdlPlatform::LastScreenshotError() const {
  // A request still waiting also gives a non-empty text, so an empty answer means that nothing is
  // pending and the last set had no failure.
  if (!pendingScreenshots_.empty()) return "the screenshot '" + pendingScreenshots_.front() + "' waits for its frame";
  return screenshotError_;
}

bool SdlPlatform::ReadBack(Image& out) {
  int w = 0, h = 0;
  // Counts the renderer's pixels, which can differ from the window size that ScreenWidth reports.
  if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.argb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4) != 0) {
    Log::Error(std::string("SdlPlatform: cannot read the frame back: ") + SDL_GetError());
    // Clears the size and buffer set above, so a failed read does not pass for a black frame.
    out = Image{};
    return false;
  }
  return true;
}

void SdlPlatform::WriteScreenshots() {
  const std::vector<std::string> paths = std::move(pendingScreenshots_);
  // A moved-from vector has no guaranteed content; clearing makes the queue surely empty. Requests
  // are thus used up even when writing fails, and are not tried again.
  pendingScreenshots_.clear();
  std::string problem;
  Image img;
  std::string png;
  // The frame is read and encoded once for all paths, so a problem here is reported for each of
  // them.
  if (!ReadBack(img))
    problem = "the frame cannot be read back";
  else
    png = ScreenshotPng(img, problem);
  if (!problem.empty()) problem = "is not written: " + problem;
  for (const std::string& path : paths) {
    std::string error = problem;
    if (error.empty()) {
      std::error_code ec;
      const auto parent = std::filesystem::path(path).parent_path();
      // The error code keeps this from throwing and is not examined: if the folder is missing, the
      // write below fails and gives the reason. A bare file name has no parent and skips this
      // step.
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      if (const auto written = Files::WriteFile(path, png); !written) error = written.Error().reason;
    }
    if (error.empty()) {
      Log::Info("SdlPlatform: screenshot written to '" + path + "'");
      continue;
    }
    const std::string line = "the screenshot '" + path + "' " + error;
    Log::Error("SdlPlatform: " + line);
    // Keeps the first failure of the set; later ones appear in the log alone.
    if (screenshotError_.empty()) screenshotError_ = line;
  }
}

int SdlPlatform::ScreenWidth() const {
  int w = 0, h = 0;
  // Window units, the same that mouse and scaled finger positions use.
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

bool SdlPlatform::OpenUrl(const std::string& url) {
  // Zero means the system accepted the request, not that a page has loaded.
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("SdlPlatform: no browser opened " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace engine
