#pragma once
// A stand-in for skeletal animation: the "bones" and "slots" are the objects below the
// component's own (found by path), an animation is a clip over them, a skin names the
// sprite (and tint) each slot shows. An animation state plays animations on numbered
// tracks: SetAnimation replaces what a track plays, AddAnimation queues one to follow
// it; each play is a TrackEntry with its delay, play time and completion. Higher tracks
// are applied after lower ones. An entry with a mix duration blends in from the pose
// the skeleton had when it started.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/event.h"
#include "engine/render/texture_holder.h"
#include "engine/scene/scene.h"

namespace engine {

struct SkinAttachment {
  std::string slot;            // path below the skeleton's object
  std::string sprite;          // empty: keep the setup sprite
  std::optional<Color> color;  // unset: keep the setup colour
};

struct Skin {
  std::string name;
  std::vector<SkinAttachment> attachments;
};

struct SkeletonData {
  std::vector<std::shared_ptr<const AnimationClip>> animations;
  // Mix durations of animations that blend in; others use defaultMix.
  std::vector<std::pair<std::string, float>> mixes;
  float defaultMix = 0.0f;
  std::vector<Skin> skins;
  std::string defaultSkin;

  std::shared_ptr<const AnimationClip> FindAnimation(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  float MixFor(std::string_view animation) const;
};

class AnimationState;
class SkeletonAnimation;

class TrackEntry {
 public:
  const std::string& AnimationName() const { return clip_->name; }
  int TrackIndex() const { return track_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds before the play time starts to advance.
  float Delay() const { return delay_; }
  void SetDelay(float seconds) { delay_ = seconds < 0.0f ? 0.0f : seconds; }
  // Seconds played since the delay ended.
  float TrackTime() const { return trackTime_; }
  void SetTrackTime(float time) { trackTime_ = time; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds; }
  // Length of the animation.
  float AnimationEnd() const { return end_; }
  // The animation's own time at the current play time (wrapped when looping).
  float AnimationTime() const;
  // True once the play time has reached the animation's length (for a looped entry:
  // after its first loop).
  bool IsComplete() const { return trackTime_ >= end_; }
  // True from the moment the entry is replaced, cleared or followed by a queued one.
  bool IsEnded() const { return ended_; }

  // Raised when the entry becomes current, at each completion (each loop when looped)
  // and when it stops being current.
  Event<TrackEntry&> OnStart;
  Event<TrackEntry&> OnComplete;
  Event<TrackEntry&> OnEnd;

 private:
  friend class AnimationState;
  std::shared_ptr<const AnimationClip> clip_;
  std::unique_ptr<ClipBinding> binding_;
  int track_ = 0;
  bool loop_ = false;
  float delay_ = 0.0f;
  float trackTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float mixDuration_ = 0.0f;
  float end_ = 0.0f;
  float startAfter_ = 0.0f;  // queued: previous entry's play time at which this one starts
  std::vector<float> mixFrom_;
  bool ended_ = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  explicit AnimationState(SkeletonAnimation& skeleton) : skeleton_(&skeleton) {}

  // Plays the animation on the track at once, in place of its current and queued
  // entries. nullptr (and an error) for an unknown animation.
  TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
  // Queues the animation to start `delay` seconds after the track's current entry
  // completes (at once when the track is empty).
  TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
  TrackEntryPtr GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  std::size_t TrackCount() const { return tracks_.size(); }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // Advances every track; raises entry events after the times are updated.
  void Update(float deltaTime);
  // Writes every track's pose to the skeleton.
  void Apply();

  // Raised for every entry, after the entry's own event.
  Event<TrackEntry&> OnStart;
  Event<TrackEntry&> OnComplete;
  Event<TrackEntry&> OnEnd;

 private:
  struct Track {
    TrackEntryPtr current;
    std::deque<TrackEntryPtr> queue;
  };
  TrackEntryPtr MakeEntry(int track, std::string_view name, bool loop);
  void Begin(const TrackEntryPtr& entry);
  Track& TrackAt(int track);

  SkeletonAnimation* skeleton_;
  std::vector<Track> tracks_;
  float timeScale_ = 1.0f;
};

class SkeletonAnimation : public Behaviour, public ITextureHolder {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  // The skeleton's animations and skins; applies the default skin.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* Data() const { return data_.get(); }
  bool HasAnimation(std::string_view name) const;
  std::vector<std::string> AnimationNames() const;

  AnimationState& State() { return state_; }

  // Swaps the slots' sprites and tints to the skin's; false (and an error) for an
  // unknown skin.
  bool SetSkin(std::string_view name);
  const std::string& SkinName() const { return skin_; }
  // The skin to show from the start, before the skeleton first runs (templates: the
  // objects below may not exist yet).
  void SetInitialSkin(std::string name) {
    if (setupTaken_)
      SetSkin(name);
    else
      skin_ = std::move(name);
  }
  // Back to the pose the objects had when the skeleton first ran: bones (transforms and
  // active flags), slots (sprites and colours, then the current skin).
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // Writes the current animation state now.
  void Apply() { state_.Apply(); }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // An animation started on track 0 when the object is first enabled (designer data).
  const std::string& AnimationName() const { return startAnimation_; }
  bool StartLoop() const { return startLoop_; }
  void SetStartingAnimation(std::string name, bool loop) {
    startAnimation_ = std::move(name);
    startLoop_ = loop;
  }
  // Paths named by animations or skins that do not exist below this object.
  std::vector<std::string> MissingPaths();

  void Update(float deltaTime) override;
  // Every skin's sprites and the setup pose's, so a skin change finds them loaded.
  void CollectTextures(std::vector<std::string>& spriteNames) const override;

 protected:
  void OnEnable() override;

 private:
  friend class AnimationState;
  struct PoseEntry {
    std::string path;
    WeakRef<GameObject> object;
    Transform transform;
    bool active = true;
    bool hasSprite = false;
    std::string sprite;
    Color spriteColor;
    bool hasText = false;
    Color textColor;
  };
  void EnsureSetup();
  void ApplySkin();
  GameObject* Resolve(const std::string& path) const;

  std::shared_ptr<const SkeletonData> data_;
  AnimationState state_;
  std::vector<PoseEntry> setup_;
  bool setupTaken_ = false;
  bool started_ = false;
  std::string skin_;
  float timeScale_ = 1.0f;
  std::string startAnimation_;
  bool startLoop_ = false;
};

}  // namespace engine
