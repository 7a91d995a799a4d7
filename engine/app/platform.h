#pragma once
// What the frame loop needs of the machine: a real-time clock, the window's events and
// drawing the scene. The SDL back end opens a window; the headless one has none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/date_time.h"
#include "engine/video/video.h"

namespace engine {

class IRenderer;
class Scene;

struct PlatformEvent {
  enum class Type {
    Quit,
    Pause,   // the application went to the background (minimised)
    Resume,  // it came back
    FocusGained,
    FocusLost,
    KeyDown,
    KeyUp,
    PointerDown,
    PointerUp,
    PointerMove,
    Resize,
    // One finger of a touch screen: `finger` tells the fingers apart, x and y in window
    // pixels. The first finger also moves the primary pointer (the platform sends it as
    // pointer events too).
    TouchDown,
    TouchUp,
    TouchMove,
    // The mouse wheel turned by y notches (positive: away from the user).
    Wheel,
  };
  Type type = Type::Quit;
  int key = 0;         // key code (SDL keycodes, also for the headless back end)
  float x = 0, y = 0;  // pointer position in window pixels
  int width = 0, height = 0;
  std::int64_t finger = 0;
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  // Monotonic seconds.
  virtual double RealTimeSeconds() = 0;
  virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
  // Draws the scene and presents the frame; a headless back end draws nothing.
  virtual void Render(Scene& scene) = 0;
  // The next rendered frame is also written as a PNG to `path` (read back before it
  // is presented); every path asked before one frame gets that frame.
  virtual void RequestScreenshot(const std::string& path) = 0;
  // Empty when the screenshots of the last frame that wrote some were all written
  // whole; else the first that was not, with its path and the reason. A request whose
  // frame has not been drawn yet is not written.
  virtual std::string LastScreenshotError() const = 0;
  bool LastScreenshotOk() const { return LastScreenshotError().empty(); }
  virtual bool IsHeadless() const = 0;
  // A script, not a person, gives the input: nothing may wait for a person's answer
  // (a desktop dialog would hold the run until killed).
  virtual bool IsScripted() const { return false; }
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The graphics back end, with its texture caches; nullptr when nothing is drawn.
  virtual IRenderer* GetRenderer() { return nullptr; }
  // Sounds and music; silent where the machine has no sound.
  virtual IAudioDevice& Audio() = 0;
  // Video clips; nullptr where the machine plays none.
  virtual IVideoDevice* Video() { return nullptr; }
  // Where a scripted run's wall clock starts; from there it runs with the frame loop's
  // real time, so the same frame shows the same date on every run. Nothing: the
  // machine's own clock.
  virtual std::optional<DateTime> FixedClockStart() const { return std::nullopt; }
  // Opens the address in the platform's browser; false when none opened it. A run
  // without a window, or a scripted one, opens none: nobody is there to read the page.
  virtual bool OpenUrl(const std::string& url) {
    (void)url;
    return false;
  }
};

// No window, no drawing, no sound; events come only from Inject (tests script them).
class HeadlessPlatform : public IPlatform {
 public:
  HeadlessPlatform(int width = 640, int height = 480) : width_(width), height_(height) {}
  double RealTimeSeconds() override { return time_; }
  void AdvanceTime(double seconds) { time_ += seconds; }
  void PollEvents(std::vector<PlatformEvent>& out) override {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
  void Inject(PlatformEvent e) { pending_.push_back(e); }
  void Render(Scene&) override {}
  void RequestScreenshot(const std::string& path) override;
  std::string LastScreenshotError() const override { return "no window to take a screenshot of"; }
  bool IsHeadless() const override { return true; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  // Silent; give it the asset folders so clips report their lengths.
  NullAudioDevice& Audio() override { return audio_; }
  // Keeps time without pictures; give it the asset folders so clips report their lengths.
  NullVideoDevice* Video() override { return &video_; }
  std::optional<DateTime> FixedClockStart() const override { return fixedClock_; }
  void SetFixedClockStart(std::optional<DateTime> start) { fixedClock_ = start; }

 private:
  std::optional<DateTime> fixedClock_;
  NullAudioDevice audio_;
  NullVideoDevice video_;
  double time_ = 0.0;
  std::vector<PlatformEvent> pending_;
  int width_, height_;
};

}  // namespace engine
