#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

ClipState::ClipState(GameObject& root, std::shared_ptr<const AnimationClip> clip)
    : binding_(root, std::move(clip), "ClipPlayer") {
  length_ = binding_.Clip().Length();
  loop_ = binding_.Clip().loop;
}

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

void ClipPlayer::AddClip(AnimationClip clip) { AddClip(std::make_shared<const AnimationClip>(std::move(clip))); }

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  if (defaultClip_.empty()) defaultClip_ = clip->name;
  Entry& entry = Place(clip);
  entry.listed = nullptr;
  entry.own = std::move(clip);
}

void ClipPlayer::AddClips(std::shared_ptr<const ClipList> clips) {
  if (!clips || clips->empty()) return;
  lists_.push_back(std::move(clips));
  const ClipList& list = *lists_.back();
  // A view's clip file holds about a dozen clips: one allocation instead of a growth per doubling.
  entries_.reserve(std::max<std::size_t>(16, entries_.size() + list.size()));
  for (const auto& clip : list) {
    if (!clip) continue;
    if (defaultClip_.empty()) defaultClip_ = clip->name;
    Entry& entry = Place(clip);
    // The kept list never changes, so its element stays where it is.
    entry.listed = &clip;
    entry.own.reset();
  }
}

ClipPlayer::Entry& ClipPlayer::Place(const std::shared_ptr<const AnimationClip>& clip) {
  const std::size_t found = Find(clip->name);
  if (found == kNone) {
    if (entries_.empty()) entries_.reserve(16);
    Entry& entry = entries_.emplace_back();
    entry.name = clip->name;
    return entry;
  }
  Entry& entry = entries_[found];
  if (entry.state && current_ == entry.state.get()) current_ = nullptr;
  // The entry views the new clip's name: the old text goes with the old clip.
  entry.state.reset();
  entry.name = clip->name;
  return entry;
}

std::vector<std::string> ClipPlayer::ClipNames() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.emplace_back(e.name);
  return out;
}

std::size_t ClipPlayer::Find(std::string_view name) const {
  // Lengths and last letters first: the names of a clip file mostly differ there
  // ("BlastNudgeUp", "BlastNudgeLeft"), so whole names are compared only where they agree.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string_view n = entries_[i].name;
    if (n.size() == name.size() && (n.empty() || n.back() == name.back()) && n == name) return i;
  }
  return kNone;
}

ClipState& ClipPlayer::StateAt(std::size_t index) {
  Entry& entry = entries_[index];
  if (!entry.state) entry.state.reset(new ClipState(Owner(), entry.Clip()));
  return *entry.state;
}

ClipState* ClipPlayer::State(std::string_view name) {
  const std::size_t i = Find(name);
  return i == kNone ? nullptr : &StateAt(i);
}

bool ClipPlayer::Play(std::string_view name) {
  const std::size_t i = Find(name);
  if (i == kNone) {
    Log::Warning("ClipPlayer '" + Owner().Name() + "': no clip '" + std::string(name) + "'");
    return false;
  }
  ClipState* state = &StateAt(i);
  if (current_ && current_ != state) current_->playing_ = false;
  state->playing_ = true;
  current_ = state;
  state->time_ = state->speed_ < 0.0f ? state->length_ : 0.0f;
  state->eventsFromStart_ = true;
  SetUpdateIdle(false);
  state->binding_.Sample(state->time_);
  return true;
}

bool ClipPlayer::Play() {
  if (defaultClip_.empty()) return false;
  return Play(defaultClip_);
}

void ClipPlayer::Stop() {
  if (current_) current_->playing_ = false;
  current_ = nullptr;
}

void ClipPlayer::Stop(std::string_view name) {
  const std::size_t i = Find(name);
  if (i != kNone && entries_[i].state) entries_[i].state->playing_ = false;
}

bool ClipPlayer::IsPlaying() const { return current_ && current_->playing_; }

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const std::size_t i = Find(name);
  return i != kNone && entries_[i].state && entries_[i].state->playing_;
}

void ClipPlayer::Sample() {
  for (auto& e : entries_)
    if (e.state && e.state->playing_) e.state->binding_.Sample(e.state->time_);
}

bool ClipPlayer::SampleAt(std::string_view name, float time) {
  ClipState* s = State(name);
  if (!s) return false;
  s->binding_.Sample(time);
  return true;
}

std::vector<std::string> ClipPlayer::MissingPaths() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    for (auto& p : StateAt(i).binding_.MissingPaths())
      if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  return out;
}

void ClipPlayer::OnEnable() {
  if (playAutomatically_) Play();
}

// A deactivated object's clips stop: nothing reports playing for an object that
// cannot advance.
void ClipPlayer::OnDisable() { Stop(); }

void ClipPlayer::RaiseEvent(const std::string& name) {
  OnClipEvent.Raise(name);
  for (auto* receiver : Owner().GetComponents<IClipEventReceiver>()) receiver->OnClipEvent(name);
}

void ClipPlayer::Advance(ClipState& s, float dt) {
  const float length = s.length_;
  const float step = dt * s.speed_;
  const bool fromStart = s.eventsFromStart_;
  s.eventsFromStart_ = false;
  std::vector<std::string> events;
  auto collect = [&events](const std::string& n) { events.push_back(n); };
  bool finished = false;
  float t = s.time_ + step;
  if (s.speed_ == 0.0f) {
    // Frozen: driven by hand through its time; it never finishes by itself.
  } else if (step >= 0.0f) {
    if (s.loop_ && length > 0.0f) {
      float from = s.time_;
      bool include = fromStart;
      while (t >= length) {
        ForEachClipEvent(s.Clip(), from, length, include, collect);
        t -= length;
        from = 0.0f;
        include = true;
      }
      ForEachClipEvent(s.Clip(), from, t, include, collect);
    } else {
      if (t >= length) {
        t = length;
        finished = true;
      }
      ForEachClipEvent(s.Clip(), s.time_, t, fromStart, collect);
    }
  } else {
    if (s.loop_ && length > 0.0f) {
      while (t < 0.0f) t += length;
    } else if (t <= 0.0f) {
      t = 0.0f;
      finished = true;
    }
  }
  s.time_ = t;
  s.binding_.Sample(t);
  if (finished) s.playing_ = false;
  // Handlers may play other clips or destroy things; the state stays valid (the player
  // owns it), and the names were copied.
  for (const auto& e : events) RaiseEvent(e);
  if (finished) OnFinished.Raise(s.Name());
}

void ClipPlayer::Update(float deltaTime) {
  // Most players of a board lie at rest; only Play sets one going again.
  if (current_ && current_->playing_)
    Advance(*current_, deltaTime);
  else
    SetUpdateIdle(true);
}

}  // namespace engine
