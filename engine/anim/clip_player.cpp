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
  // A view's clip file holds about a dozen clips: one allocation instead of a growth per doubling.
  if (clips_.empty()) {
    clips_.reserve(16);
    states_.reserve(16);
    names_.reserve(16);
  }
  const std::string_view name = clip->name;
  const std::size_t i = IndexOf(name);
  if (i != std::string_view::npos) {
    if (states_[i] && current_ == states_[i].get()) current_ = nullptr;
    // The entry views the new clip's name: the old text goes with the old clip.
    names_[i] = name;
    clips_[i] = std::move(clip);
    states_[i].reset();
    return;
  }
  names_.push_back(name);
  clips_.push_back(std::move(clip));
  states_.emplace_back();
}

std::vector<std::string> ClipPlayer::ClipNames() const { return {names_.begin(), names_.end()}; }

std::size_t ClipPlayer::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return i;
  return std::string_view::npos;
}

ClipState& ClipPlayer::StateAt(std::size_t i) const {
  if (!states_[i]) states_[i].reset(new ClipState(Owner(), clips_[i]));
  return *states_[i];
}

ClipState* ClipPlayer::Find(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  return i == std::string_view::npos ? nullptr : &StateAt(i);
}

bool ClipPlayer::Play(std::string_view name) {
  ClipState* state = Find(name);
  if (!state) {
    Log::Warning("ClipPlayer '" + Owner().Name() + "': no clip '" + std::string(name) + "'");
    return false;
  }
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
  // A clip never asked for has no state and does not play.
  const std::size_t i = IndexOf(name);
  if (i != std::string_view::npos && states_[i]) states_[i]->playing_ = false;
}

bool ClipPlayer::IsPlaying() const { return current_ && current_->playing_; }

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  return i != std::string_view::npos && states_[i] && states_[i]->playing_;
}

void ClipPlayer::Sample() {
  for (auto& s : states_)
    if (s && s->playing_) s->binding_.Sample(s->time_);
}

bool ClipPlayer::SampleAt(std::string_view name, float time) {
  ClipState* s = Find(name);
  if (!s) return false;
  s->binding_.Sample(time);
  return true;
}

std::vector<std::string> ClipPlayer::MissingPaths() {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < clips_.size(); ++i)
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
