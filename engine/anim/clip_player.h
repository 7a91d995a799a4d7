#pragma once
// Plays named clips on the objects below its own: Play(name) starts a clip from its
// beginning (stopping the others), the frame update advances it by the scaled frame
// time times its speed and writes its curves. A clip that is not looped is written at
// its end, stops and raises OnFinished. A state can be frozen (speed 0) and moved by
// hand through its normalized time.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {

class ClipPlayer;

// The play state of one clip of a player.
class ClipState {
 public:
  const std::string& Name() const { return binding_.Clip().name; }
  const AnimationClip& Clip() const { return binding_.Clip(); }
  float Length() const { return length_; }
  // Seconds into the clip.
  float Time() const { return time_; }
  void SetTime(float time) { time_ = time; }
  // Time divided by length (0 for a clip of no length).
  float NormalizedTime() const { return length_ > 0.0f ? time_ / length_ : 0.0f; }
  void SetNormalizedTime(float t) { time_ = t * length_; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // True while the clip plays (also when frozen at speed 0).
  bool IsPlaying() const { return playing_; }

 private:
  friend class ClipPlayer;
  ClipState(GameObject& root, std::shared_ptr<const AnimationClip> clip);
  ClipBinding binding_;
  float length_ = 0.0f;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  bool eventsFromStart_ = false;  // events at the current time still to fire
};

class ClipPlayer : public Behaviour {
 public:
  ClipPlayer();
  ~ClipPlayer() override;

  // Name of the finished clip.
  Event<const std::string&> OnFinished;
  // Name of a clip event the playhead passed; receivers on this object hear it too.
  Event<const std::string&> OnClipEvent;

  // A clip of the same name replaces the earlier one.
  void AddClip(AnimationClip clip);
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  // Every clip of a shared list, in its order; the list is kept, not copied.
  void AddClips(std::shared_ptr<const ClipList> clips);
  bool HasClip(std::string_view name) const { return Find(name) != kNone; }
  std::vector<std::string> ClipNames() const;
  std::size_t ClipCount() const { return entries_.size(); }
  // The state of the clip of that name, or nullptr.
  ClipState* State(std::string_view name);

  // The clip Play() plays; the first clip added unless set.
  const std::string& DefaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  // Plays the default clip whenever the object becomes active.
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

  // Starts the clip at its beginning (its end for a negative speed), stops every other
  // clip and writes the first pose at once. False (and a warning) for an unknown clip.
  bool Play(std::string_view name);
  bool Play();
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Writes every playing clip at its current time now.
  void Sample();
  // Writes the clip at `time` without changing any state.
  bool SampleAt(std::string_view name, float time);
  // Paths animated by any clip that do not exist below this object.
  std::vector<std::string> MissingPaths();

  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // A clip the player holds. Its play state is made when the clip is first asked for:
  // a pooled view holds a dozen clips and plays two or three of them.
  struct Entry {
    std::string_view name;                                         // the clip's own
    const std::shared_ptr<const AnimationClip>* listed = nullptr;  // in one of lists_, or null
    std::shared_ptr<const AnimationClip> own;                      // a clip added alone
    std::unique_ptr<ClipState> state;
    const std::shared_ptr<const AnimationClip>& Clip() const { return listed ? *listed : own; }
  };

  std::size_t Find(std::string_view name) const;
  ClipState& StateAt(std::size_t index);
  Entry& Place(const std::shared_ptr<const AnimationClip>& clip);
  void Advance(ClipState& state, float deltaTime);
  void RaiseEvent(const std::string& name);

  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<const ClipList>> lists_;
  // Play stops every other clip, so at most this one plays: the frame update advances it
  // and a stop or the next play clears it without looking at the others.
  ClipState* current_ = nullptr;
  std::string defaultClip_;
  bool playAutomatically_ = false;
};

}  // namespace engine
