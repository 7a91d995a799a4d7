#pragma once
// Tweens: values moved from where they are to an end value over a duration, with a
// start delay, an easing curve, loops and callbacks; sequences that play tweens one
// after another or together; path motion along the points of a Path.
//
//   auto& runner = engine::TweenRunner::ForScene(scene);
//   runner.Scale(window, {1, 1, 1}, 0.25f).SetEase(engine::Ease::OutBack).OnComplete([&] { opened = true; });
//   auto& seq = runner.CreateSequence();
//   seq.Append(runner.Move(icon, {0, 400, 0}, 0.5f)).Join(runner.Fade(sprite, 0.0f, 0.5f));
//
// A tween starts by itself: at its first step after the delay it takes its start value
// from the target (not when it is made). A runner steps its tweens once per frame with
// the scaled frame time (or the real one for tweens that ignore the time scale).
// Tweens made for an object are linked to it: when the object is destroyed the tween
// is killed without completing and never touches it again. Callbacks are single
// functions; setting one again replaces it. A tween handed to a sequence belongs to
// the sequence from then on.
//
// The runner owns its tweens: a reference it returns stays valid until the tween has
// ended (completed or killed) and the runner has stepped once more. To keep one longer,
// hold `tween.shared_from_this()`. The default ease is OutQuad.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/anim/easing.h"
#include "engine/anim/path.h"
#include "engine/scene/scene.h"

namespace engine {

class Sequence;
class SpriteRenderer;
class TextRenderer;
class TweenRunner;

enum class LoopType : int {
  Restart = 0,  // each loop starts over from the start value
  Yoyo = 1,     // every other loop runs backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // An easing curve over 0..1 (its value at 1 is where the tween ends).
  Tween& SetEase(AnimationCurve curve);
  // `loops` plays in all; -1 repeats forever (not inside a sequence).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // Killed (without completing) once the object is destroyed.
  Tween& SetLink(const GameObject& object);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // After each loop but the last.
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // When it ends for any reason: completed, killed, its object destroyed.
  Tween& OnKill(std::function<void()> callback);

  // Stops it; with `complete` it first jumps to its end and completes.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Takes the start values now and puts the target in its start state.
  void ForceInit();
  // Jumps to `elapsed` seconds after the delay.
  void Goto(float elapsed);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_; }
  bool IsComplete() const { return completed_; }
  bool IsStarted() const { return started_; }
  bool IsNested() const { return parent_ != nullptr; }

  float Delay() const { return delay_; }
  // One loop, or all loops (infinite when it repeats forever).
  float Duration(bool includeLoops = true) const;
  // Seconds since the delay ended.
  float Elapsed(bool includeLoops = true) const;
  int Loops() const { return loops_; }
  int CompletedLoops() const { return completedLoops_; }

 protected:
  explicit Tween(float duration);
  // Called once, when the tween first starts (after its delay): take start values.
  virtual void Startup() {}
  // Puts the target at `eased` (0..1, or beyond for overshooting eases) of the way;
  // `loopTime` is the seconds into the current loop; `restarted` is set when a new
  // Restart loop began since the previous call.
  virtual void Apply(float eased, float loopTime, bool restarted) = 0;
  virtual float LoopDuration() const { return duration_; }
  float RawDuration() const { return duration_; }

 private:
  friend class Sequence;
  friend class TweenRunner;
  float FullDuration() const;
  float EaseOf(float t) const;
  // `position` counts from the moment the tween was started, delay included.
  void Seek(float position);
  void Advance(float deltaTime);
  bool LinkBroken() const;

  float duration_ = 0.0f;
  float delay_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  std::optional<AnimationCurve> easeCurve_;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool ignoreTimeScale_ = false;
  std::optional<WeakRef<GameObject>> link_;
  const GameObject* target_ = nullptr;  // for KillTweensOf; compared, never dereferenced
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  float position_ = 0.0f;
  int lastLoop_ = 0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool paused_ = false;
  Sequence* parent_ = nullptr;
};

// A tween of the position along a path; the path starts at the target's position when
// the tween starts (waypoint 0), then passes the given points (waypoints 1, 2, ...).
class PathTween : public Tween {
 public:
  // Raised with each waypoint index reached, in order, 0 at the start.
  PathTween& OnWaypointChange(std::function<void(int)> callback);
  // The path once the tween has started, or nullptr.
  const Path* GetPath() const { return path_ ? &*path_ : nullptr; }

  PathTween(float duration, std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> points,
            PathType type, int resolution);

 protected:
  void Startup() override;
  void Apply(float eased, float loopTime, bool restarted) override;

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> points_;
  PathType type_;
  int resolution_;
  std::optional<Path> path_;
  std::function<void(int)> onWaypoint_;
  int lastWaypoint_ = -1;
};

// Tweens and callbacks on one timeline. Append puts a tween after everything so far,
// Join starts it with the last appended or joined one, Insert at a given time. A
// nested tween's own delay shifts it on the timeline; its loops play in full.
class Sequence : public Tween {
 public:
  Sequence();
  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float atTime, Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);
  std::size_t ItemCount() const { return items_.size(); }

 protected:
  void Apply(float eased, float loopTime, bool restarted) override;
  float LoopDuration() const override { return length_; }

 private:
  struct Item {
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    float start = 0.0f;
    bool fired = false;
  };
  bool Adopt(Tween& tween);
  float ItemLength(const Item& item) const;
  std::vector<Item> items_;
  float length_ = 0.0f;
  float lastStart_ = 0.0f;
  float lastTime_ = 0.0f;
};

struct PathOptions {
  PathType type = PathType::CatmullRom;
  int resolution = 10;
  // Local position (z kept) or world position (x and y).
  bool world = false;
};

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // A value through a getter and a setter.
  Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  Tween& To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  // Local position, local scale, local rotation (Euler degrees).
  Tween& Move(GameObject& object, Vec3 end, float duration);
  Tween& MoveWorld(GameObject& object, Vec2 end, float duration);
  Tween& Scale(GameObject& object, Vec3 end, float duration);
  Tween& Scale(GameObject& object, float end, float duration) { return Scale(object, Vec3{end, end, end}, duration); }
  Tween& Rotate(GameObject& object, Vec3 endEuler, float duration);
  // Colour alpha, 0..1.
  Tween& Fade(SpriteRenderer& sprite, float alpha, float duration);
  Tween& Fade(TextRenderer& text, float alpha, float duration);
  PathTween& Path(GameObject& object, std::vector<Vec3> points, float duration, PathOptions options = {});
  Sequence& CreateSequence();

  // Steps every running tween; called once per frame.
  void Tick(float deltaTime, float unscaledDeltaTime);
  void Tick(float deltaTime) { Tick(deltaTime, deltaTime); }
  // Running tweens (not counting those inside sequences).
  std::size_t ActiveCount() const;
  std::size_t KillAll(bool complete = false);
  // Kills the tweens made for `object` (its own, not its children's).
  std::size_t KillTweensOf(const GameObject& object, bool complete = false);

  // The runner of the scene: a hidden object "[Tweens]" at the top level whose frame
  // update ticks it, made on first use (and again if it was destroyed).
  static TweenRunner& ForScene(Scene& scene);

 private:
  template <typename T>
  T& Register(std::shared_ptr<T> tween);
  void Compact();

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;
  int ticking_ = 0;
};

// Ticks a runner in the frame update.
class TweenDriver : public Behaviour {
 public:
  TweenRunner& Runner() { return runner_; }
  void Update(float deltaTime) override;

 private:
  TweenRunner runner_;
};

}  // namespace engine
