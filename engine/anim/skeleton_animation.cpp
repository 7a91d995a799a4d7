/*
 * Plays named animations on numbered tracks, applies skins and restores the setup pose for the
 * objects below one owner. Each frame, Update moves the tracks on by scaled time and raises their
 * events, then Apply writes the resulting poses. The setup pose is captured once per data set, and
 * code that is about to write to the objects calls EnsureSetup first so the capture sees them
 * untouched. Tracks hold a current entry and a queue of entries, shared with callers through
 * pointers.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace engine {

// ---- SkeletonData ----

std::shared_ptr<const AnimationClip> SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a->name == name) return a;
  return nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

// The mix time depends only on the animation being started, not on the one it replaces.
float SkeletonData::MixFor(std::string_view animation) const {
  for (const auto& [name, mix] : mixes)
    if (name == animation) return mix;
  return defaultMix;
}

// ---- TrackEntry ----

float TrackEntry::AnimationTime() const {
  // Also keeps fmod from dividing by zero. With an end of 2, a track time of 5 gives 1 when looped
  // and 2 when not.
  if (end_ <= 0.0f) return 0.0f;
  if (loop_) return std::fmod(trackTime_, end_);
  return std::min(trackTime_, end_);
}

// ---- AnimationState ----

AnimationState::Track& AnimationState::TrackAt(int track) {
  // Negative track numbers land on track 0, and a track is created on first use. Growing tracks_
  // can move its elements, so a reference from here should not be held across event handlers.
  const auto index = static_cast<std::size_t>(std::max(0, track));
  if (tracks_.size() <= index) tracks_.resize(index + 1);
  return tracks_[index];
}

// Returns null after logging when there is no data or no such animation. A found clip implies data
// is set, which is why MixFor can be called on it unchecked.
TrackEntryPtr AnimationState::MakeEntry(int track, std::string_view name, bool loop) {
  const SkeletonData* data = skeleton_->Data();
  auto clip = data ? data->FindAnimation(name) : nullptr;
  if (!clip) {
    Log::Error("SkeletonAnimation '" + skeleton_->Owner().Name() + "': no animation '" + std::string(name) + "'");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->clip_ = clip;
  entry->binding_ = std::make_unique<ClipBinding>(skeleton_->Owner(), clip, "SkeletonAnimation");
  entry->track_ = std::max(0, track);
  entry->loop_ = loop;
  entry->end_ = clip->Length();
  entry->mixDuration_ = data->MixFor(name);
  return entry;
}

void AnimationState::Begin(const TrackEntryPtr& entry) {
  // The pose to blend from has to be read before Apply first writes the new entry.
  if (entry->mixDuration_ > 0.0f) entry->mixFrom_ = entry->binding_->ReadCurrent();
  entry->OnStart.Raise(*entry);
  OnStart.Raise(*entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  skeleton_->EnsureSetup();
  // Made before the track is touched, so an unknown name leaves the running animation and its
  // queue as they were.
  TrackEntryPtr entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  // The new entry is in place before OnEnd is raised, so a handler asking for the current entry
  // already gets it.
  TrackEntryPtr previous = std::exchange(t.current, entry);
  std::deque<TrackEntryPtr> dropped;
  // Emptied before handlers run: whatever a handler queues goes into the fresh queue and is not
  // dropped with the old one.
  dropped.swap(t.queue);
  if (previous) {
    previous->ended_ = true;
    previous->OnEnd.Raise(*previous);
    OnEnd.Raise(*previous);
  }
  // These never started, so they are marked as ended without an OnEnd.
  for (auto& d : dropped) d->ended_ = true;
  Begin(entry);
  return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  skeleton_->EnsureSetup();
  Track& t = TrackAt(track);
  // The new entry waits for the last one in line: the tail of the queue, or the current entry when
  // nothing is queued.
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  // With nothing to wait for, it starts at once and delay is not used.
  if (!last || last->ended_) return SetAnimation(track, name, loop);
  TrackEntryPtr entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  // It starts when the entry before it completes: for a looped one, at the end of the
  // loop running when this was queued.
  float complete = last->end_;
  // With an end of 2 and a track time of 5, the running loop ends at 6. An entry still in the
  // queue has track time 0, so it counts as one full loop.
  if (last->loop_ && last->end_ > 0.0f) complete = last->end_ * (std::floor(last->trackTime_ / last->end_) + 1.0f);
  // Measured on the track time of the entry before it, which is what Update compares it with.
  entry->startAfter_ = complete + std::max(0.0f, delay);
  t.queue.push_back(entry);
  return entry;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current;
}

// Stops the track without writing to the objects, so they keep their last pose. The track is
// already empty when OnEnd is raised, and queued entries end without an event.
void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  TrackEntryPtr previous = std::move(t.current);
  t.current.reset();
  for (auto& d : t.queue) d->ended_ = true;
  t.queue.clear();
  if (previous) {
    previous->ended_ = true;
    previous->OnEnd.Raise(*previous);
    OnEnd.Raise(*previous);
  }
}

void AnimationState::ClearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Update(float deltaTime) {
  struct Pending {
    TrackEntryPtr entry;
    enum Kind { Complete, End, Start } kind;
  };
  // Events wait until every track has moved. Handlers may then change tracks_ without disturbing
  // the loop, and the shared pointers keep the entries alive until their events are raised.
  std::vector<Pending> events;
  for (std::size_t ti = 0; ti < tracks_.size(); ++ti) {
    TrackEntryPtr entry = tracks_[ti].current;
    if (!entry) continue;
    float step = deltaTime * timeScale_ * entry->timeScale_;
    // The delay uses up time first: a delay of 0.3 and a step of 0.5 leave 0.2 for the animation.
    if (entry->delay_ > 0.0f) {
      const float used = std::min(entry->delay_, step);
      entry->delay_ -= used;
      step -= used;
    }
    const float before = entry->trackTime_;
    entry->trackTime_ += step;
    const float end = entry->end_;
    if (end <= 0.0f) {
      // A clip of no length completes once, on the first step that leaves time 0.
      if (before == 0.0f && step > 0.0f) events.push_back({entry, Pending::Complete});
    } else if (entry->loop_) {
      // One Complete for each loop end passed: with an end of 1, going from 0.8 to 3.1 raises
      // three.
      const auto was = static_cast<long>(std::floor(before / end));
      const auto now = static_cast<long>(std::floor(entry->trackTime_ / end));
      for (long i = was; i < now; ++i) events.push_back({entry, Pending::Complete});
    } else if (before < end && entry->trackTime_ >= end) {
      events.push_back({entry, Pending::Complete});
    }
    // Queued entries take over once their start time has come.
    auto& queue = tracks_[ti].queue;
    // A loop, because one long step can run past several short entries. Each is compared with the
    // track time of the entry directly before it.
    while (!queue.empty() && entry->trackTime_ >= queue.front()->startAfter_) {
      TrackEntryPtr next = queue.front();
      queue.pop_front();
      // Time past the start point carries over: a start at 2 reached at 2.3 begins the next entry
      // at 0.3, so a sequence does not lose time at frame borders.
      const float leftover = entry->trackTime_ - next->startAfter_;
      entry->ended_ = true;
      events.push_back({entry, Pending::End});
      tracks_[ti].current = next;
      // Apply has not run yet this frame, so this reads the pose left by the last one.
      if (next->mixDuration_ > 0.0f) next->mixFrom_ = next->binding_->ReadCurrent();
      next->trackTime_ = leftover;
      events.push_back({next, Pending::Start});
      entry = next;
    }
  }
  // Raised in the order collected, so a handover is heard as End of the old entry, then Start of
  // the next. An entry's own listeners hear each event before those of the whole state.
  for (auto& e : events) {
    TrackEntry& entry = *e.entry;
    switch (e.kind) {
      case Pending::Complete:
        entry.OnComplete.Raise(entry);
        OnComplete.Raise(entry);
        break;
      case Pending::End:
        entry.OnEnd.Raise(entry);
        OnEnd.Raise(entry);
        break;
      case Pending::Start:
        entry.OnStart.Raise(entry);
        OnStart.Raise(entry);
        break;
    }
  }
}

void AnimationState::Apply() {
  skeleton_->EnsureSetup();
  // Tracks are written in rising order, so a higher track writes after a lower one.
  for (auto& t : tracks_) {
    TrackEntryPtr entry = t.current;
    if (!entry) continue;
    const float time = entry->AnimationTime();
    // The blend ratio climbs from 0 to 1 over the mix time: 0.05 into a mix of 0.2 gives 0.25. A
    // zero mix time or an empty start pose goes straight to plain sampling.
    if (entry->mixDuration_ > 0.0f && entry->trackTime_ < entry->mixDuration_ && !entry->mixFrom_.empty())
      entry->binding_->SampleBlended(time, entry->mixFrom_, entry->trackTime_ / entry->mixDuration_);
    else
      entry->binding_->Sample(time);
  }
}

// ---- SkeletonAnimation ----

SkeletonAnimation::SkeletonAnimation() : state_(*this) {}
SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
  // Done first, so OnEnd handlers still see the old data.
  state_.ClearTracks();
  data_ = std::move(data);
  // The next EnsureSetup captures the objects again for the new data. started_ is untouched, so a
  // start animation that has already run is not repeated.
  setupTaken_ = false;
  setup_.clear();
  skin_ = data_ ? data_->defaultSkin : std::string();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return data_ && data_->FindAnimation(name); }

std::vector<std::string> SkeletonAnimation::AnimationNames() const {
  std::vector<std::string> out;
  if (data_)
    for (const auto& a : data_->animations) out.push_back(a->name);
  return out;
}

GameObject* SkeletonAnimation::Resolve(const std::string& path) const {
  return path.empty() ? &Owner() : Owner().Find(path);
}

// The setup pose is what the objects looked like when the skeleton first ran (after its
// template was built), before any animation or skin touched them.
void SkeletonAnimation::EnsureSetup() {
  // Without data nothing is marked as taken, so the capture can still happen once data arrives.
  if (setupTaken_ || !data_) return;
  setupTaken_ = true;
  std::vector<std::string> paths;
  // Many curves can share a path; each path is captured, or reported missing, only once.
  auto add = [&paths](const std::string& p) {
    if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
  };
  for (const auto& a : data_->animations)
    for (const auto& c : a->curves) add(c.path);
  for (const auto& s : data_->skins)
    for (const auto& at : s.attachments) add(at.slot);
  for (const auto& p : paths) {
    GameObject* o = Resolve(p);
    if (!o) {
      Log::Error("SkeletonAnimation '" + Owner().Name() + "': no bone or slot '" + p + "' below it");
      continue;
    }
    PoseEntry e;
    e.path = p;
    // Held weakly because the object may be destroyed later; the restoring methods skip entries
    // whose object is gone.
    e.object = o->Weak();
    e.transform = o->GetTransform();
    e.active = o->ActiveSelf();
    if (auto* s = o->GetComponent<SpriteRenderer>()) {
      e.hasSprite = true;
      e.sprite = s->Sprite();
      e.spriteColor = s->GetColor();
    }
    if (auto* t = o->GetComponent<TextRenderer>()) {
      e.hasText = true;
      e.textColor = t->GetColor();
    }
    setup_.push_back(std::move(e));
  }
  // An unknown default skin is reported once and cleared, leaving the objects unskinned.
  if (!skin_.empty() && !data_->FindSkin(skin_)) {
    Log::Error("SkeletonAnimation '" + Owner().Name() + "': no skin '" + skin_ + "'");
    skin_.clear();
  }
  // Comes after the capture, so setup_ holds the look without a skin.
  ApplySkin();
}

void SkeletonAnimation::ApplySkin() {
  if (!data_ || skin_.empty()) return;
  const Skin* skin = data_->FindSkin(skin_);
  if (!skin) return;
  for (const auto& at : skin->attachments) {
    GameObject* o = Resolve(at.slot);
    if (!o) continue;
    auto* s = o->GetComponent<SpriteRenderer>();
    if (!s) continue;
    // An empty sprite name means the attachment leaves the slot's sprite alone.
    if (!at.sprite.empty()) s->SetSprite(at.sprite);
    if (at.color) {
      // The tint is the skin's; the alpha stays the slot's own (animations fade it).
      Color c = *at.color;
      c.a = s->GetColor().a;
      s->SetColor(c);
    }
  }
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
  if (!data_ || !data_->FindSkin(name)) {
    Log::Error("SkeletonAnimation '" + Owner().Name() + "': no skin '" + std::string(name) + "'");
    return false;
  }
  // Must precede the change of skin, so the plain look is captured before the new skin is applied.
  EnsureSetup();
  skin_ = std::string(name);
  // Restores the captured look and then applies the new skin, so slots that only the old skin
  // changed do not keep its sprites or tint.
  SetSlotsToSetupPose();
  return true;
}

void SkeletonAnimation::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// Restores transforms and active flags only; sprites and colours belong to the slots.
void SkeletonAnimation::SetBonesToSetupPose() {
  EnsureSetup();
  for (auto& e : setup_) {
    GameObject* o = e.object.Get();
    if (!o) continue;
    o->GetTransform() = e.transform;
    o->SetActive(e.active);
  }
}

void SkeletonAnimation::SetSlotsToSetupPose() {
  EnsureSetup();
  for (auto& e : setup_) {
    GameObject* o = e.object.Get();
    if (!o) continue;
    if (e.hasSprite)
      if (auto* s = o->GetComponent<SpriteRenderer>()) {
        s->SetSprite(e.sprite);
        s->SetColor(e.spriteColor);
      }
    if (e.hasText)
      if (auto* t = o->GetComponent<TextRenderer>()) t->SetColor(e.textColor);
  }
  // The restore above removed the skin as well, so it is put back on top.
  ApplySkin();
}

// Looks the paths up afresh without logging or capturing anything, and lists each missing one
// once, in the order met.
std::vector<std::string> SkeletonAnimation::MissingPaths() {
  std::vector<std::string> out;
  if (!data_) return out;
  auto check = [&](const std::string& p) {
    if (!Resolve(p) && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  };
  for (const auto& a : data_->animations)
    for (const auto& c : a->curves) check(c.path);
  for (const auto& s : data_->skins)
    for (const auto& at : s.attachments) check(at.slot);
  return out;
}

void SkeletonAnimation::OnEnable() {
  EnsureSetup();
  // The start animation runs on the first enable only; enabling again leaves the tracks as they
  // stand.
  if (!started_) {
    started_ = true;
    if (!startAnimation_.empty()) state_.SetAnimation(0, startAnimation_, startLoop_);
  }
}

void SkeletonAnimation::CollectTextures(std::vector<std::string>& spriteNames) const {
  if (data_)
    for (const Skin& skin : data_->skins)
      for (const SkinAttachment& a : skin.attachments) spriteNames.push_back(a.sprite);
  // Captured sprites are included because a return to the setup pose shows them again. Names can
  // repeat, and an attachment without a sprite adds an empty one.
  for (const PoseEntry& e : setup_)
    if (e.hasSprite) spriteNames.push_back(e.sprite);
}

void SkeletonAnimation::Update(float deltaTime) {
  // The skeleton, state and entry time scales multiply. Handlers run inside this call, so an
  // animation they start is already written by Apply in the same frame.
  state_.Update(deltaTime * timeScale_);
  state_.Apply();
}

}  // namespace engine
