#pragma once
// Small scene components that designers put on templates to animate views without
// code: clips played after delays, objects switched by a clip event, an alpha or colour
// pushed to many renderers, a clip frozen at a progress, colour values per renderer, a
// sprite pulse driven by curves, skeletons started after a delay or at random, and a
// camera that leans with the device's tilt. Each runs on its own object's callbacks.
//
// Our renderer has no shaders: Colorize and Displacement keep their shader values in
// a per-renderer property block (readable by tests and tools) and show what a sprite
// can: Colorize recolours the renderer's own tint, Displacement drives scale and alpha.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/clip.h"
#include "engine/core/random.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class ClipPlayer;
class ClipState;
class SkeletonAnimation;
class TemplateLibrary;
}  // namespace engine

namespace ui {

// Binds the children a template names, once, when the component is first enabled or
// first updated (the template's tree is complete by then).
class TemplateBoundBehaviour : public engine::Behaviour {
 public:
  void SetBinder(std::function<void()> binder) { _binder = std::move(binder); }

 protected:
  void BindOnce();

 private:
  std::function<void()> _binder;
};

// Runs `bind` with the component once its object's tree is complete.
template <typename T>
void BindWhenBuilt(T& component, engine::GameObject& object, std::function<void(T&, engine::GameObject&)> bind) {
  engine::WeakRef<T> self = object.Weak(&component);
  component.SetBinder([self, bind = std::move(bind)] {
    if (T* me = self.Get()) bind(*me, me->Owner());
  });
}

// A part that a template names below `owner` ("." or empty: the owner itself; a bare name
// is also looked for deeper); an absent one is logged with `what` and the path.
engine::GameObject* FindTemplatePart(engine::GameObject& owner, const std::string& path, const std::string& what);
std::vector<engine::GameObject*> FindTemplateParts(engine::GameObject& owner, const std::vector<std::string>& paths,
                                                   const std::string& what);

// Plays clips of the object's clip player one after another, each at its delay after
// the object was enabled; at most one clip per frame.
class AnimationDelayedActivation : public TemplateBoundBehaviour {
 public:
  // nullptr: the clip player on the same object.
  void SetAnimation(engine::ClipPlayer* animation);
  // `delays` holds at least as many entries as `animationNames` (extra ones are unused).
  void SetSchedule(std::vector<float> delays, std::vector<std::string> animationNames);
  int CurrentAnimation() const { return _currentAnimation; }
  float ElapsedTime() const { return _elapsedTime; }
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  engine::ClipPlayer* Player() const;
  engine::WeakRef<engine::ClipPlayer> _animation;
  bool _animationSet = false;
  std::vector<float> _delays;
  std::vector<std::string> _animationNames;
  float _elapsedTime = 0.0f;
  int _currentAnimation = 0;
};

// Switches one object on and another off; clips call it with the event "Set".
class EnableAfterEnd : public TemplateBoundBehaviour, public engine::IClipEventReceiver {
 public:
  void SetTargets(engine::GameObject* goToActive, engine::GameObject* goToDisable);
  void Set();
  void OnClipEvent(std::string_view name) override;

 protected:
  void OnEnable() override { BindOnce(); }

 private:
  engine::WeakRef<engine::GameObject> goToActive;
  engine::WeakRef<engine::GameObject> goToDisable;
};

// Turns its renderers white with the alpha `_value` (set on the template or by a clip
// through the value "_value"), in frames where the value changed.
class MassChangeAlpha : public TemplateBoundBehaviour, public engine::IClipValueTarget {
 public:
  // `materials`: interface graphics (images, texts), our stand-in for shared materials.
  void SetTargets(std::vector<engine::GameObject*> materials, std::vector<engine::GameObject*> sprites);
  float Value() const { return _value; }
  void SetValue(float value) { _value = value; }
  bool SetClipValue(std::string_view name, float value) override;
  std::optional<float> GetClipValue(std::string_view name) const override;
  void Update(float deltaTime) override;

 private:
  std::vector<engine::WeakRef<engine::GameObject>> _materials;
  std::vector<engine::WeakRef<engine::GameObject>> _sprites;
  float _value = 1.0f;
  float _oldValue = -1.0f;
};

// Holds the default clip of the object's clip player frozen at a progress 0..1.
class NormalizedStateAnimation : public TemplateBoundBehaviour {
 public:
  void SetAnimation(engine::ClipPlayer* animation);
  // Clamped to 0..1; applied now when the clip is playing, else when enabled.
  void SetProgress(float progress);
  float NormalizedTime() const { return _normalizedTime; }
  engine::ClipState* AnimationState() const;

 protected:
  void OnEnable() override;

 private:
  engine::ClipPlayer* Player() const;
  engine::WeakRef<engine::ClipPlayer> _animation;
  bool _animationSet = false;
  engine::ClipState* _animationState = nullptr;
  float _normalizedTime = 0.0f;
};

// Shader values written per renderer, by name.
struct MaterialPropertyBlock {
  std::map<std::string, float> values;
  void SetFloat(const std::string& name, float value) { values[name] = value; }
  std::optional<float> GetFloat(const std::string& name) const;
};

// The colour of a sprite or interface graphic on an object (nullopt without one).
std::optional<engine::Color> RendererColor(const engine::GameObject& object);
void SetRendererColor(engine::GameObject& object, engine::Color color);

// Hue (degrees), brightness (added), contrast and saturation (factors) of the object's
// renderer. The defaults change nothing.
class Colorize : public engine::Behaviour, public engine::IClipValueTarget {
 public:
  float Hue = 0.0f;
  float Brightness = 0.0f;
  float Contrast = 1.0f;
  float Saturation = 1.0f;

  const MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }
  bool SetClipValue(std::string_view name, float value) override;
  std::optional<float> GetClipValue(std::string_view name) const override;
  void Update(float deltaTime) override;

  // The colour `base` recoloured by the four values (alpha kept).
  static engine::Color Apply(engine::Color base, float hue, float brightness, float contrast, float saturation);

 private:
  engine::WeakRef<engine::GameObject> _renderer;
  bool _started = false;
  engine::Color _baseColor;
  MaterialPropertyBlock _propertyBlock;
};

// Pushes its four values to every assigned Colorize each frame.
class MassChangeColorize : public TemplateBoundBehaviour, public engine::IClipValueTarget {
 public:
  float Hue = 0.0f;
  float Brightness = 0.0f;
  float Contrast = 1.0f;
  float Saturation = 1.0f;

  void SetColorizeObjects(std::vector<Colorize*> objects);
  bool SetClipValue(std::string_view name, float value) override;
  std::optional<float> GetClipValue(std::string_view name) const override;
  void Update(float deltaTime) override;

 private:
  std::vector<engine::WeakRef<Colorize>> _colorizeObjects;
};

// A pulse of the object's sprite over Duration seconds: scale, displacement power and
// alpha follow curves over 0..1; Looped starts over.
class Displacement : public engine::Behaviour {
 public:
  bool Looped = false;
  float Duration = 1.0f;
  engine::AnimationCurve ScaleProgress = engine::AnimationCurve::Constant(1.0f);
  engine::Vec3 ScalePower{1.0f, 1.0f, 1.0f};
  engine::AnimationCurve PropertyProgress = engine::AnimationCurve::Constant(0.0f);
  float PropertyPower = 0.0f;
  engine::AnimationCurve AlphaProgress = engine::AnimationCurve::Constant(1.0f);

  const MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }
  float ElapsedTime() const { return _elapsedTime; }
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override { _elapsedTime = 0.0f; }

 private:
  float _elapsedTime = 0.0f;
  engine::WeakRef<engine::GameObject> _renderer;
  bool _started = false;
  MaterialPropertyBlock _propertyBlock;
};

// Every `_delay` seconds tries to start one skeleton, drawn at random, that has not
// played in the current cycle; a cycle ends when each has played once.
class SinewAnimRandomStart : public TemplateBoundBehaviour {
 public:
  void SetDelay(float seconds) { _delay = seconds; }
  void SetSkeletonAnimations(std::vector<engine::SkeletonAnimation*> skeletons);
  // The visual random numbers; tests seed them.
  void SetSeed(std::uint32_t seed) { _random.seed(seed); }
  const std::vector<int>& PlayedAnimNumbers() const { return _playedAnimNumbers; }
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  int Draw();
  void Play(int index);
  float _delay = 0.0f;
  std::vector<engine::WeakRef<engine::SkeletonAnimation>> _skeletonAnimations;
  std::vector<int> _playedAnimNumbers;
  int _animationsCount = 0;
  int _randomAnimNumber = 0;
  int _currentPlayedAnimNumber = 0;
  float _timer = 0.0f;
  std::mt19937 _random{engine::LooseSeed()};
};

// Starts one skeleton animation when enabled (`_runTime` 0) or `_runTime` seconds later
// (a countdown still running when enabled again goes on); a negative time never.
class SinewRun : public TemplateBoundBehaviour {
 public:
  void SetSkeletonAnimation(engine::SkeletonAnimation* skeleton);
  void SetAnimation(std::string animationName, bool isLoop) {
    _animationName = std::move(animationName);
    _isLoop = isLoop;
  }
  void SetRunTime(float seconds) { _runTime = seconds; }
  float Time() const { return _time; }
  void RunAnimation();
  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;

 private:
  engine::WeakRef<engine::SkeletonAnimation> _skeletonAnimation;
  std::string _animationName;
  bool _isLoop = false;
  float _runTime = -1.0f;
  float _time = -1.0f;
};

// The same for a skeleton drawn as an interface graphic; our skeletal stand-in serves
// both, so it differs only in name.
class SinewSkeletonGraphicRun : public SinewRun {};

// The device's acceleration, in units of gravity.
class IAccelerationSource {
 public:
  virtual ~IAccelerationSource() = default;
  virtual engine::Vec3 Acceleration() const = 0;
};

// A desktop held still.
class ZeroAccelerationSource : public IAccelerationSource {
 public:
  engine::Vec3 Acceleration() const override { return {}; }
  static ZeroAccelerationSource& Instance();
};

// Leans its camera between limits as the device tilts.
class CameraAccelerometerRotation : public engine::Behaviour {
 public:
  void SetAccelerationSource(IAccelerationSource& source) { _source = &source; }
  engine::Vec3 TempAngle() const { return tempAngle; }
  engine::Vec3 CurrentAngle() const { return currentAngle; }
  void SetLimits(float minX, float maxX, float minY, float maxY);
  void SetIntensity(float intensivity, float threshold) {
    _intensivity = intensivity;
    _threshold = threshold;
  }
  void Update(float deltaTime) override;

  // Unity-style Euler angles (degrees, applied z, then x, then y) blended through
  // quaternions: the normalised linear blend of `from` and `to` with weight t (0..1).
  static engine::Vec3 BlendRotation(engine::Vec3 fromEuler, engine::Vec3 toEuler, float t);
  // Turns direction along the great circle by t of the angle between them; the length
  // moves linearly.
  static engine::Vec3 Slerp(engine::Vec3 a, engine::Vec3 b, float t);

 private:
  IAccelerationSource* _source = &ZeroAccelerationSource::Instance();
  bool _started = false;
  float _intensivity = 7.0f;
  float _threshold = 0.05f;
  engine::Vec3 currentAngle, tempAngle, inputAngle;
  float _minX = 34.5f;
  float _maxX = 35.55f;
  float _minY = 44.5f;
  float _maxY = 45.4f;
};

// Template component types named as the classes above. Child references are paths
// below the component's object; lists of them are comma separated:
//   { "type": "AnimationDelayedActivation", "delays": [0.5, 1.0], "animations": "Pop, Shine" }
//   { "type": "EnableAfterEnd", "goToActive": "Open", "goToDisable": "Closed" }
//   { "type": "MassChangeAlpha", "value": 0.5, "materials": "Icon, Label", "sprites": "Glow" }
//   { "type": "NormalizedStateAnimation", "normalizedTime": 0.3 }
//   { "type": "Colorize", "hue": 0, "brightness": 0, "contrast": 1, "saturation": 1 }
//   { "type": "MassChangeColorize", "objects": "A, B", "hue": 30 }
//   { "type": "Displacement", "looped": true, "duration": 0.6, "scaleProgress": [0, 1, 0.5, 1.2, 1, 1],
//     "scalePower": [1, 1, 1], "propertyProgress": [0, 0, 1, 1], "propertyPower": 1,
//     "alphaProgress": [0, 1, 1, 0] }
//   { "type": "SinewAnimRandomStart", "delay": 3, "skeletons": "Cat, Dog" }
//   { "type": "SinewRun", "skeleton": ".", "animationName": "Idle", "loop": true, "runTime": 0 }
//   { "type": "CameraAccelerometrRotation", "intensivity": 7, "threshold": 0.05 }
// Curves are flat lists of time, value pairs with smooth tangents. Registering again
// replaces.
void RegisterViewAnimationComponents(engine::TemplateLibrary& library);

}  // namespace ui
