#pragma once
// Named show and hide animations of an interface view. A window view's WindowAnimation
// plays a clip by name and waits while IsPlaying; the implementations differ in how a
// clip moves the view.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace ui {

class IViewAnimation {
 public:
  virtual ~IViewAnimation() = default;
  virtual bool HasClip(const std::string& name) const = 0;
  // Starts the clip; `onDone` runs when it ends (at once for an instant clip). An
  // unknown clip plays nothing and calls `onDone` at once. A clip cut short (its object
  // deactivated) ends there and still calls `onDone`.
  virtual void Play(const std::string& name, std::function<void()> onDone = {}) = 0;
  virtual bool IsPlaying() const = 0;
};

// Every clip ends the moment it starts: views without motion, and tests.
class ImmediateViewAnimation : public engine::Component, public IViewAnimation {
 public:
  bool HasClip(const std::string&) const override { return true; }
  void Play(const std::string& name, std::function<void()> onDone = {}) override;
  bool IsPlaying() const override { return false; }
  const std::vector<std::string>& Played() const { return _played; }

 private:
  std::vector<std::string> _played;
};

// Clips made of a scale and a fade of the view's object, eased over a duration. The
// fade tints every sprite and text below the object; their own colours come back when
// the clip ends.
class TweenViewAnimation : public engine::Behaviour, public IViewAnimation {
 public:
  struct Clip {
    float duration = 0.25f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    float fromScale = 1.0f;
    float toScale = 1.0f;
    engine::Ease alphaEase = engine::Ease::Linear;
    float fromAlpha = 1.0f;
    float toAlpha = 1.0f;
  };

  // The look of the game's windows: a 0.25 s pop-in with overshoot and a 0.15 s fade
  // and shrink.
  static Clip PopIn();
  static Clip FadeShrink();

  // Starts with "Test_WindowOpen" (pop-in) and "Test_WindowClose" (fade and shrink),
  // the names window views use unless their data names others.
  TweenViewAnimation();

  void SetClip(const std::string& name, Clip clip) { _clips[name] = clip; }
  bool HasClip(const std::string& name) const override { return _clips.count(name) > 0; }
  void Play(const std::string& name, std::function<void()> onDone = {}) override;
  bool IsPlaying() const override { return _playing; }
  void Update(float deltaTime) override;

 protected:
  void OnDisable() override;

 private:
  struct Tinted {
    engine::WeakRef<engine::SpriteRenderer> sprite;
    engine::WeakRef<engine::TextRenderer> text;
    engine::Color color;
  };
  void Apply(float progress);
  void Finish();
  void Restore();

  std::map<std::string, Clip> _clips;
  Clip _current;
  bool _playing = false;
  float _time = 0.0f;
  engine::Vec3 _baseScale{1.0f, 1.0f, 1.0f};
  std::vector<Tinted> _tinted;
  std::function<void()> _onDone;
};

// The designers' keyframed clips: plays the clips of the engine's ClipPlayer on the
// same object.
class ClipViewAnimation : public engine::Component, public IViewAnimation {
 public:
  bool HasClip(const std::string& name) const override;
  void Play(const std::string& name, std::function<void()> onDone = {}) override;
  bool IsPlaying() const override;

 private:
  engine::ClipPlayer* Player() const;
  std::string _playing;
  std::function<void()> _onDone;
  engine::Subscription _finished;
};

}  // namespace ui
