// Tweens: timed changes of a value with easing, loops and callbacks, paths, sequences
// of tweens, and the per-scene runner that ticks them.
//
// Sections:
//   value tweens  a tween of one float or vector through a getter and a setter
//   Tween         the settings and clock every tween shares: delay, ease, loops, seek
//   PathTween     movement along waypoints
//   Sequence      tweens, intervals and callbacks placed on one timeline
//   TweenRunner   making tweens for objects and sprites, ticking and killing them

#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/math.h"

namespace engine {

// ---- value tweens ----

namespace {

// Stands for the length of a tween that repeats forever. Seek and Kill test for it with isinf,
// since such a tween has no end to clamp to or jump to.
constexpr float kInfinite = std::numeric_limits<float>::infinity();

// A value of up to three components between its start (taken at start-up) and its end.
class ValueTween : public Tween {
 public:
  ValueTween(float duration, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void Startup() override { start_ = get_(); }
  // The result depends on `eased` alone, so any seek, forward or back, gives the same value for
  // the same point. Values outside 0..1 extrapolate: from 10 to 20, an eased value of 1.1 sets 21.
  void Apply(float eased, float, bool) override { set_(start_ + (end_ - start_) * eased); }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 start_;
  Vec3 end_;
};

}  // namespace

// ---- Tween ----

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}
Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
// Drops a curve set earlier, because EaseOf prefers the curve whenever one is present and would
// ignore this ease.
Tween& Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  easeCurve_.reset();
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  easeCurve_ = std::move(curve);
  return *this;
}
// Normalises the count so other code can test `loops_ < 0` for endless: -5 becomes -1, 0 becomes
// 1, and 3 stays 3.
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  ignoreTimeScale_ = ignore;
  return *this;
}
// Keeps both a weak reference, which tells when the object is gone, and its plain address, which
// KillTweensOf matches against.
Tween& Tween::SetLink(const GameObject& object) {
  link_ = object.Weak();
  target_ = &object;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> c) {
  onStart_ = std::move(c);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> c) {
  onUpdate_ = std::move(c);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> c) {
  onStepComplete_ = std::move(c);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> c) {
  onComplete_ = std::move(c);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> c) {
  onKill_ = std::move(c);
  return *this;
}

// Leaves out the delay. An endless tween whose loop has no length counts as 0 rather than
// infinite, so Seek can finish it at once instead of dividing by zero.
float Tween::FullDuration() const {
  if (loops_ < 0) return LoopDuration() > 0.0f ? kInfinite : 0.0f;
  return LoopDuration() * static_cast<float>(loops_);
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? FullDuration() : LoopDuration(); }

float Tween::Elapsed(bool includeLoops) const {
  const float q = std::max(0.0f, position_ - delay_);
  if (includeLoops) return q;
  const float d = LoopDuration();
  if (d <= 0.0f) return 0.0f;
  // A finished tween reports the whole loop. Wrapping would give 0 instead: three loops of 0.5 s
  // end at 1.5, which is an exact multiple of 0.5.
  if (completed_) return d;
  return q - std::floor(q / d) * d;
}

float Tween::EaseOf(float t) const {
  if (easeCurve_) return easeCurve_->Evaluate(t);
  return EaseValue(ease_, t, overshoot_);
}

// A tween without a link is never broken.
bool Tween::LinkBroken() const { return link_ && !link_->Alive(); }

// Every change of play time goes through here, from a runner, a sequence, Goto or Kill. It clamps
// the position, starts the tween if needed, works out the loop and the fraction within it, applies
// the value and then raises callbacks. Any callback may kill the tween, so `killed_` is tested
// again after them before more is done.
void Tween::Seek(float position) {
  if (killed_) return;
  const float full = FullDuration();
  const float previous = position_;
  position = std::max(0.0f, position);
  if (!std::isinf(full)) position = std::min(position, delay_ + full);
  position_ = position;
  if (position < delay_) {
    // Rewound into the delay (inside a sequence): back to the start state.
    if (started_ && previous >= delay_) {
      // With a delay of 1, seeking from 1.5 to 0.5 lands here. The loop counters are cleared so a
      // replay reports its loops and completion again, but `started_` stays set, so the start
      // value taken the first time is kept.
      Apply(EaseOf(0.0f), 0.0f, false);
      completed_ = false;
      completedLoops_ = 0;
      lastLoop_ = 0;
    }
    return;
  }
  if (!started_) {
    // Set before Startup and the callback run, so a seek made from inside them does not start the
    // tween a second time.
    started_ = true;
    Startup();
    if (onStart_) onStart_();
    if (killed_) return;
  }
  const float d = LoopDuration();
  const float q = position - delay_;
  int loop = 0;
  float t = 1.0f;
  bool done = false;
  // A loop without length jumps straight to its end. `t` stays 1 and the last loop's index is
  // used, so a Yoyo tween with two loops still finishes at its start value.
  if (d <= 0.0f) {
    done = true;
    loop = std::max(0, loops_ - 1);
  } else if (!std::isinf(full) && position >= delay_ + full) {
    // Compared where the position was clamped: (delay + full) - delay can round below
    // full, and the tween would then stop one rounding short of its end forever.
    done = true;
    // The end belongs to the last loop with `t` at 1. With three loops of 0.5 s, dividing 1.5 by
    // 0.5 would give loop 3 at fraction 0 and snap the value back to the start.
    loop = loops_ - 1;
  } else {
    // With loops of 0.5 s and 1.2 s played, this gives loop 2 and a fraction of 0.4.
    loop = static_cast<int>(std::floor(q / d));
    t = (q - static_cast<float>(loop) * d) / d;
  }
  // Odd loops run backwards. The fraction is flipped before easing, so the way back retraces the
  // same curve: 0.25 into loop 1 is eased as 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
  const bool newLoop = loop > lastLoop_;
  if (newLoop && d > 0.0f) {
    // Finish the loop that was running first, so what lies at its end (a sequence's
    // callbacks and completions, a path's last waypoint) is not skipped.
    const bool wasBackwards = loopType_ == LoopType::Yoyo && lastLoop_ % 2 == 1;
    // A backwards loop ends at the start value, so it is finished at 0 rather than at 1.
    Apply(EaseOf(wasBackwards ? 0.0f : 1.0f), wasBackwards ? 0.0f : d, false);
    if (killed_) return;
  }
  // Tells Apply to rewind its own state, such as a sequence's fired callbacks or a path's last
  // waypoint. Yoyo loops do not set it, because they run back through the same states instead.
  const bool restarted = loopType_ == LoopType::Restart && newLoop;
  lastLoop_ = loop;
  Apply(EaseOf(t), t * d, restarted);
  if (killed_) return;
  // Once done, all loops count; the `loop + 1` case is an endless tween without length, which
  // counts one. Otherwise the current loop index equals the number of loops already finished.
  const int completedNow = done ? (loops_ < 0 ? loop + 1 : loops_) : loop;
  // Seeking back lowers the count, so loops that are played again are reported again.
  if (completedNow < completedLoops_) completedLoops_ = completedNow;
  while (completedLoops_ < completedNow) {
    // Raised before the callback, so CompletedLoops() already includes the loop being reported. A
    // step from loop 0 to loop 2 of three reports twice; the last loop is left to OnComplete.
    ++completedLoops_;
    if (completedLoops_ < loops_ && onStepComplete_) onStepComplete_();
    if (killed_) return;
  }
  if (onUpdate_) onUpdate_();
  if (killed_) return;
  // `completed_` keeps repeated seeks to the end from raising OnComplete more than once. Moving
  // back off the end clears it, so reaching the end again raises it again.
  if (done && !completed_) {
    completed_ = true;
    if (onComplete_) onComplete_();
  } else if (!done) {
    completed_ = false;
  }
}

// The runner's step for a top-level tween. Completion also kills it here, which lets Compact drop
// it. Sequences call Seek on their tweens directly, so a nested tween survives its completion and
// can be replayed when the sequence loops.
void Tween::Advance(float deltaTime) {
  Seek(position_ + deltaTime);
  if (completed_ && !killed_) {
    killed_ = true;
    if (onKill_) onKill_();
  }
}

// Does not move `position_`, so the delay still runs in full. When it is over, Seek finds the
// tween started and takes no new start value.
void Tween::ForceInit() {
  if (started_ || killed_) return;
  started_ = true;
  Startup();
  if (onStart_) onStart_();
  if (!killed_) Apply(EaseOf(0.0f), 0.0f, false);
}

void Tween::Goto(float elapsed) {
  // A nested tween's time is set by its sequence.
  if (parent_) return;
  Seek(delay_ + elapsed);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // Jumps to the end first, so the final value and the completion callbacks come before OnKill.
  // This is skipped for an endless tween, which has no end, and for one whose object is gone.
  if (complete && !completed_ && !std::isinf(FullDuration()) && !LinkBroken()) Seek(delay_ + FullDuration());
  if (killed_) return;
  // Set before the callback, so a Kill made from inside OnKill returns at once and the callback
  // runs once.
  killed_ = true;
  if (onKill_) onKill_();
}

// ---- PathTween ----

PathTween::PathTween(float duration, std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> points,
                     PathType type, int resolution)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      points_(std::move(points)),
      type_(type),
      resolution_(resolution) {}

PathTween& PathTween::OnWaypointChange(std::function<void(int)> callback) {
  onWaypoint_ = std::move(callback);
  return *this;
}

// Puts the target's current position in front of the given points. Path index 0 is therefore that
// position, and the first given point has index 1.
void PathTween::Startup() {
  std::vector<Vec3> points;
  points.reserve(points_.size() + 1);
  points.push_back(get_());
  points.insert(points.end(), points_.begin(), points_.end());
  path_.emplace(std::move(points), type_, resolution_);
}

void PathTween::Apply(float eased, float, bool restarted) {
  if (!path_) return;
  set_(path_->PointAt(eased));
  // Going back to -1 lets waypoint 0 be reported again in the new loop.
  if (restarted) lastWaypoint_ = -1;
  const int reached = static_cast<int>(path_->WaypointAt(eased));
  if (reached < lastWaypoint_) {
    lastWaypoint_ = reached;  // running backwards (yoyo): report forward passes only
    return;
  }
  // A long step reports each waypoint it passed: from 0 to 3 it raises 1, 2 and 3.
  while (lastWaypoint_ < reached) {
    ++lastWaypoint_;
    if (onWaypoint_) onWaypoint_(lastWaypoint_);
  }
}

// ---- Sequence ----

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

// Setting `parent_` hands over control: the runner stops stepping the tween and drops it at its
// next Compact, and the sequence's item keeps it alive. An endless tween is cut to one play
// because its infinite length would make the timeline infinite too.
bool Sequence::Adopt(Tween& tween) {
  if (&tween == this || tween.parent_ || tween.started_ || tween.killed_) {
    Log::Error("Sequence: a tween can join one sequence, before it has started");
    return false;
  }
  if (tween.loops_ < 0) {
    Log::Warning("Sequence: a nested tween cannot repeat forever; it plays once");
    tween.loops_ = 1;
  }
  tween.parent_ = this;
  return true;
}

float Sequence::ItemLength(const Item& item) const {
  return item.tween ? item.tween->delay_ + item.tween->FullDuration() : 0.0f;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
  if (!Adopt(tween)) return *this;
  Item item;
  item.tween = tween.shared_from_this();
  item.start = std::max(0.0f, atTime);
  lastStart_ = item.start;
  // The tween's length is taken into the timeline now, so its delay and loops should be set before
  // it is added. A start at 1 with a delay of 0.5 and two loops of 1 s ends at 3.5.
  length_ = std::max(length_, item.start + ItemLength(item));
  items_.push_back(std::move(item));
  return *this;
}

// `length_` includes intervals: after a 0.5 s tween and a 1 s interval, the next one starts at
// 1.5.
Sequence& Sequence::Append(Tween& tween) { return Insert(length_, tween); }
// Intervals and callbacks added at the end leave `lastStart_` alone, so a join still pairs with
// the last tween placed.
Sequence& Sequence::Join(Tween& tween) { return Insert(lastStart_, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  length_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  for (auto& item : items_) item.start += seconds;
  // Shifted along with the items, so a later Join still lines up with the same tween.
  lastStart_ += seconds;
  length_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(length_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  Item item;
  item.callback = std::move(callback);
  item.start = std::max(0.0f, atTime);
  // Extends the timeline when the callback lies past its end; otherwise the play time would stop
  // before reaching it.
  length_ = std::max(length_, item.start);
  items_.push_back(std::move(item));
  return *this;
}

void Sequence::Apply(float eased, float, bool restarted) {
  // The sequence's own ease bends the time of the whole timeline. The constructor sets it to
  // linear, so items play at their own speed unless that is changed.
  const float time = eased * length_;
  if (restarted) {
    // A new loop: everything back to its start, in reverse order, then forward again.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      it->fired = false;
      // Rewinding in reverse lets the earliest of several tweens on one target write last, which
      // leaves its start value in place. Tweens that have not started have nothing to undo.
      if (it->tween && it->tween->started_) it->tween->Seek(0.0f);
    }
    lastTime_ = 0.0f;
  }
  // Items may be appended by callbacks; walk by index over the current ones.
  const std::size_t n = items_.size();
  if (time >= lastTime_) {
    for (std::size_t i = 0; i < n && IsActive(); ++i) {
      Item& item = items_[i];
      // Skips rather than stops, because items are kept in the order they were added, not by start
      // time.
      if (item.start > time) continue;
      if (item.tween) {
        Tween& t = *item.tween;
        if (t.killed_) continue;
        // Clamped to the item's own length: at time 2, a tween of length 1 placed at 0.5 is taken
        // to 1.
        const float local = std::min(time - item.start, ItemLength(item));
        // A finished tween is not applied again on each step, so it does not overwrite values set
        // since it ended.
        if (t.completed_ && local >= ItemLength(item)) continue;
        t.Seek(local);
      } else if (!item.fired) {
        // Marked before the call, so the callback runs once per forward pass.
        item.fired = true;
        if (item.callback) item.callback();
      }
    }
  } else {
    // Going backwards undoes later items first. Callbacks are not run on the way back, only
    // re-armed: one placed at 1.0 becomes ready again when time goes from 1.4 to 0.8.
    for (std::size_t i = n; i-- > 0 && IsActive();) {
      Item& item = items_[i];
      if (item.start > time) item.fired = false;
      if (!item.tween || item.tween->killed_ || !item.tween->started_) continue;
      const float local = std::clamp(time - item.start, 0.0f, ItemLength(item));
      // Moves tweens back only. An item that starts after the current time has a local time of 0
      // and returns to its start.
      if (item.tween->position_ > local) item.tween->Seek(local);
    }
  }
  lastTime_ = time;
}

// ---- TweenRunner ----

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

template <typename T>
T& TweenRunner::Register(std::shared_ptr<T> tween) {
  // The reference is to the tween itself, so it stays good when the pointer moves into a list and
  // later from `added_` to `tweens_`.
  T& ref = *tween;
  (ticking_ > 0 ? added_ : tweens_).push_back(std::move(tween));
  return ref;
}

// Carries the single float in x of a vector, so one tween class serves both kinds of value.
Tween& TweenRunner::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return Register(std::make_shared<ValueTween>(
      duration,
      [get = std::move(get)] {
        return Vec3{get(), 0.0f, 0.0f};
      },
      [set = std::move(set)](Vec3 v) { set(v.x); }, Vec3{end, 0.0f, 0.0f}));
}

Tween& TweenRunner::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return Register(std::make_shared<ValueTween>(duration, std::move(get), std::move(set), end));
}

// The setter tests the weak reference itself because a sequence moves its tweens without checking
// their links. The same holds for the other makers below.
Tween& TweenRunner::Move(GameObject& object, Vec3 end, float duration) {
  auto ref = object.Weak();
  return To([ref] { return ref ? ref->GetTransform().localPosition : Vec3{}; },
            [ref](Vec3 v) {
              if (ref) ref->GetTransform().localPosition = v;
            },
            end, duration)
      .SetLink(object);
}

// Only x and y are written; z is a filler for the vector tween.
Tween& TweenRunner::MoveWorld(GameObject& object, Vec2 end, float duration) {
  auto ref = object.Weak();
  return To(
             [ref] {
               const Vec2 p = ref ? ref->WorldPosition() : Vec2{};
               return Vec3{p.x, p.y, 0.0f};
             },
             [ref](Vec3 v) {
               if (ref) ref->SetWorldPosition({v.x, v.y});
             },
             Vec3{end.x, end.y, 0.0f}, duration)
      .SetLink(object);
}

Tween& TweenRunner::Scale(GameObject& object, Vec3 end, float duration) {
  auto ref = object.Weak();
  return To(
             [ref] {
               return ref ? ref->GetTransform().localScale : Vec3{1.0f, 1.0f, 1.0f};
             },
             [ref](Vec3 v) {
               if (ref) ref->GetTransform().localScale = v;
             },
             end, duration)
      .SetLink(object);
}

// Each angle is interpolated as a plain number, with no search for the shorter turn: from 350 to
// 10 it passes through 180.
Tween& TweenRunner::Rotate(GameObject& object, Vec3 endEuler, float duration) {
  auto ref = object.Weak();
  return To([ref] { return ref ? ref->GetTransform().localEulerAngles : Vec3{}; },
            [ref](Vec3 v) {
              if (ref) ref->GetTransform().localEulerAngles = v;
            },
            endEuler, duration)
      .SetLink(object);
}

Tween& TweenRunner::Fade(SpriteRenderer& sprite, float alpha, float duration) {
  auto ref = sprite.Owner().Weak(&sprite);
  // Maps the alpha byte to 0..1, so 51 reads as 0.2.
  return To([ref] { return ref ? ref->GetColor().a / 255.0f : 0.0f; },
            [ref](float a) {
              if (!ref) return;
              // Reads the colour afresh at each step and replaces only its alpha, so red, green
              // and blue changed elsewhere during the fade are kept.
              Color c = ref->GetColor();
              c.a = ColorByte(a);
              ref->SetColor(c);
            },
            alpha, duration)
      .SetLink(sprite.Owner());
}

// Works like the sprite version. The weak reference is to the component while the link is to its
// owner, so KillTweensOf finds the fade through the object.
Tween& TweenRunner::Fade(TextRenderer& text, float alpha, float duration) {
  auto ref = text.Owner().Weak(&text);
  return To([ref] { return ref ? ref->GetColor().a / 255.0f : 0.0f; },
            [ref](float a) {
              if (!ref) return;
              Color c = ref->GetColor();
              c.a = ColorByte(a);
              ref->SetColor(c);
            },
            alpha, duration)
      .SetLink(text.Owner());
}

PathTween& TweenRunner::Path(GameObject& object, std::vector<Vec3> points, float duration, PathOptions options) {
  auto ref = object.Weak();
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  if (options.world) {
    get = [ref] {
      const Vec2 p = ref ? ref->WorldPosition() : Vec2{};
      return Vec3{p.x, p.y, 0.0f};
    };
    set = [ref](Vec3 v) {
      if (ref) ref->SetWorldPosition({v.x, v.y});
    };
  } else {
    get = [ref] { return ref ? ref->GetTransform().localPosition : Vec3{}; };
    set = [ref](Vec3 v) {
      if (ref) ref->GetTransform().localPosition = v;
    };
  }
  auto& tween = Register(std::make_shared<PathTween>(duration, std::move(get), std::move(set), std::move(points),
                                                     options.type, options.resolution));
  // Called apart from the return because SetLink gives back a plain Tween, and callers need the
  // PathTween to set a waypoint callback.
  tween.SetLink(object);
  return tween;
}

Sequence& TweenRunner::CreateSequence() { return Register(std::make_shared<Sequence>()); }

// Callbacks may make or kill tweens during the pass. `ticking_` sends new ones to `added_`, so
// they are first stepped in a later tick, and holds back Compact until the outermost tick ends, so
// the indices stay valid.
void TweenRunner::Tick(float deltaTime, float unscaledDeltaTime) {
  ++ticking_;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];  // a callback may kill or drop it
    if (t->killed_ || t->parent_ || t->paused_) continue;
    try {
      // Tested before the step, so a tween whose object is gone ends without applying another
      // value.
      if (t->LinkBroken()) {
        t->Kill(false);
        continue;
      }
      t->Advance(t->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Tween callback: ") + e.what());
      // An exception ends this tween without raising OnKill, and the loop goes on to the others.
      t->killed_ = true;
    }
  }
  --ticking_;
  if (ticking_ == 0) Compact();
}

// Must not run during a tick, since it shifts the list being walked. Adopted tweens are dropped as
// well as killed ones, because their sequence holds them from then on.
void TweenRunner::Compact() {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->parent_; }),
                tweens_.end());
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

// Paused tweens count too, and so do those waiting in `added_`.
std::size_t TweenRunner::ActiveCount() const {
  std::size_t count = 0;
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (!t->killed_ && !t->parent_) ++count;
  return count;
}

std::size_t TweenRunner::KillAll(bool complete) {
  std::size_t count = 0;
  for (auto* list : {&tweens_, &added_}) {
    // Works on a copy, because callbacks raised by Kill can add tweens to the list or compact it.
    const auto snapshot = *list;
    for (const auto& t : snapshot) {
      if (t->killed_ || t->parent_) continue;
      t->Kill(complete);
      ++count;
    }
  }
  if (ticking_ == 0) Compact();
  return count;
}

std::size_t TweenRunner::KillTweensOf(const GameObject& object, bool complete) {
  std::size_t count = 0;
  for (auto* list : {&tweens_, &added_}) {
    const auto snapshot = *list;
    for (const auto& t : snapshot) {
      // A broken link is skipped because a new object may have been given the address of a
      // destroyed one. Nested tweens are left to their sequence, which matches only if it was
      // itself linked to the object.
      if (t->killed_ || t->parent_ || t->target_ != &object || t->LinkBroken()) continue;
      t->Kill(complete);
      ++count;
    }
  }
  if (ticking_ == 0) Compact();
  return count;
}

// An object with the right name but without a driver is passed over, as is one being destroyed.
// The runner is a member of the driver component, so the reference is good only as long as that
// component exists.
TweenRunner& TweenRunner::ForScene(Scene& scene) {
  static constexpr const char* kName = "[Tweens]";
  for (const auto& root : scene.Roots()) {
    if (root->Name() != kName || root->IsDestroying()) continue;
    if (auto* driver = root->GetComponent<TweenDriver>()) return driver->Runner();
  }
  GameObject& holder = scene.CreateObject(kName);
  holder.SetHideInHierarchy(true);
  holder.SetDontDestroy();
  return holder.AddComponent<TweenDriver>().Runner();
}

void TweenDriver::Update(float deltaTime) { runner_.Tick(deltaTime, Owner().GetScene().Clock().unscaledDeltaTime); }

}  // namespace engine
