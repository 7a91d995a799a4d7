#pragma once
// Input played into a running game at chosen frames: a key press, a tap, a swipe, a
// two-finger pinch or a long press, as if the player did it. The game's --press, --tap,
// --swipe, --pinch and --hold options use it to drive a window under
// Xvfb for screenshots and smoke tests; it wraps the real platform and changes nothing
// else.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/platform.h"

namespace engine {

struct ScriptedInputStep {
  int frame = 0;  // 0-based count of polls (one per frame)
  std::vector<PlatformEvent> events;
};

// The last frame a scripted run may name (--frames, --shot and every scripted input):
// 19 days at 60 frames a second, far from where frame arithmetic would overflow.
inline constexpr int kMaxScriptedFrame = 100000000;
// "120" -> 120: a whole number from `lowest` to kMaxScriptedFrame, nothing else.
std::optional<int> ParseFrameNumber(std::string_view text, int lowest = 0);
// "<what>@<frame>" split at its last '@', the frame as ParseFrameNumber reads it. False
// with `error` set ("'x@y' does not end with @<frame number from 0 to 100000000>").
bool SplitAtFrame(const std::string& text, std::string& what, int& frame, std::string& error);

// A pointer move, press or lift at a window pixel (the left button, a finger).
PlatformEvent PointerEvent(PlatformEvent::Type type, float x, float y);

// "n@120" (a letter or digit, or escape/space/enter/backspace/tab) -> a key down and
// up at frame 120. Nullopt with `error` set for anything else.
std::optional<ScriptedInputStep> ParseKeyPress(const std::string& text, std::string& error);
// "540,300@200" (window pixels) -> a pointer move, down and up at frame 200.
std::optional<ScriptedInputStep> ParseTap(const std::string& text, std::string& error);
// Frames a scripted swipe moves the finger between its press and its lift.
inline constexpr int kSwipeMoveFrames = 4;
// "270,600,270,700@300" (window pixels) -> a finger pressed at the first point at frame
// 300, moved in even steps over the next kSwipeMoveFrames frames to the second and
// lifted there the frame after: a drag as slow as a finger's, which the board reads as
// a swipe.
std::optional<std::vector<ScriptedInputStep>> ParseSwipe(const std::string& text, std::string& error);
// Frames a scripted pinch moves its two fingers between their press and their lift.
inline constexpr int kPinchMoveFrames = 6;
// The finger ids of a scripted pinch.
inline constexpr std::int64_t kPinchFirstFinger = 1, kPinchSecondFinger = 2;
// "400,300,200,80@120" (window pixels) -> two fingers pressed at frame 120 on a level line
// through 400,300, 200 pixels apart, brought in even steps over the next
// kPinchMoveFrames frames to 80 pixels apart and lifted there the frame after. Both
// distances are whole pixels from 1 to 100000.
std::optional<std::vector<ScriptedInputStep>> ParsePinch(const std::string& text, std::string& error);
// A scripted run steps by a fixed 1/60 s, so a held time is counted in these frames.
inline constexpr int kScriptedFramesPerSecond = 60;
// The longest scripted hold, in seconds.
inline constexpr float kMaxHoldSeconds = 600.0f;
// "540,300,1.5@200" -> a pointer pressed at window pixel 540,300 at frame 200 and lifted
// there after 1.5 s (at 60 frames a second, the lift at frame 290; a hold lasts at least
// one frame). The seconds are a decimal number above 0 and at most kMaxHoldSeconds.
std::optional<std::vector<ScriptedInputStep>> ParseHold(const std::string& text, std::string& error);

class ScriptedInputPlatform : public IPlatform {
 public:
  ScriptedInputPlatform(std::unique_ptr<IPlatform> inner, std::vector<ScriptedInputStep> steps);

  double RealTimeSeconds() override { return inner_->RealTimeSeconds(); }
  void PollEvents(std::vector<PlatformEvent>& out) override;
  void Render(Scene& scene) override { inner_->Render(scene); }
  void RequestScreenshot(const std::string& path) override { inner_->RequestScreenshot(path); }
  std::string LastScreenshotError() const override { return inner_->LastScreenshotError(); }
  bool IsHeadless() const override { return inner_->IsHeadless(); }
  bool IsScripted() const override { return true; }
  int ScreenWidth() const override { return inner_->ScreenWidth(); }
  int ScreenHeight() const override { return inner_->ScreenHeight(); }
  IRenderer* GetRenderer() override { return inner_->GetRenderer(); }
  IAudioDevice& Audio() override { return inner_->Audio(); }
  IVideoDevice* Video() override { return inner_->Video(); }
  std::optional<DateTime> FixedClockStart() const override { return inner_->FixedClockStart(); }

 private:
  std::unique_ptr<IPlatform> inner_;
  std::vector<ScriptedInputStep> steps_;
  int polls_ = 0;
};

}  // namespace engine
