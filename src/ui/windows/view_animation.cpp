/*
 * Plays named view animations and reports the end through a callback. One kind finishes at once
 * and records the name, one tweens scale and alpha on its object and children, and one hands the
 * name to a ClipPlayer. When a name cannot be played, the callback still runs, before Play
 * returns, so a caller waiting for it can go on.
 */
#include "ui/windows/view_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace ui {

namespace {
// The clamp keeps an easing value outside 0 to 1 from overflowing the byte. Halves round up: 255
// at factor 0.5 is 127.5 and gives 128.
std::uint8_t ScaleAlpha(std::uint8_t alpha, float factor) {
  const float a = std::clamp(factor, 0.0f, 1.0f) * static_cast<float>(alpha);
  return static_cast<std::uint8_t>(std::lround(a));
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void ImmediateViewAnimation::Play(const std::string& name, std::function<void()> onDone) {
  _played.push_back(name);
  if (onDone) onDone();
}

TweenViewAnimation::Clip TweenViewAnimation::PopIn() {
  Clip c;
  c.duration = 0.25f;
  // OutBack runs past its target before settling, so the scale briefly exceeds 1.
  c.scaleEase = engine::Ease::OutBack;
  c.fromScale = 0.6f;
  c.toScale = 1.0f;
  c.alphaEase = engine::Ease::OutQuad;
  c.fromAlpha = 0.0f;
  c.toAlpha = 1.0f;
  return c;
}

TweenViewAnimation::Clip TweenViewAnimation::FadeShrink() {
  Clip c;
  c.duration = 0.15f;
  c.scaleEase = engine::Ease::InQuad;
  c.fromScale = 1.0f;
  // Finish restores scale and colours before the callback, so the view is at full size and opacity
  // again when onDone runs.
  c.toScale = 0.85f;
  c.alphaEase = engine::Ease::Linear;
  c.fromAlpha = 1.0f;
  c.toAlpha = 0.0f;
  return c;
}

TweenViewAnimation::TweenViewAnimation() {
  _clips["Test_WindowOpen"] = PopIn();
  _clips["Test_WindowClose"] = FadeShrink();
}

void TweenViewAnimation::Play(const std::string& name, std::function<void()> onDone) {
  // Ending the running clip first restores the resting scale and colours, which are captured
  // below, and runs the earlier callback.
  if (_playing) Finish();
  auto it = _clips.find(name);
  if (it == _clips.end() || !IsActiveAndEnabled()) {
    if (onDone) onDone();
    return;
  }
  _current = it->second;
  _onDone = std::move(onDone);
  _baseScale = Owner().GetTransform().localScale;
  _tinted.clear();
  std::vector<engine::SpriteRenderer*> sprites;
  Owner().GetComponentsInChildren(sprites);
  // Each entry holds either a sprite or a text, with its colour at the start. Children added later
  // are not faded.
  for (auto* s : sprites) _tinted.push_back({s->Owner().Weak(s), {}, s->GetColor()});
  std::vector<engine::TextRenderer*> texts;
  Owner().GetComponentsInChildren(texts);
  for (auto* t : texts) _tinted.push_back({{}, t->Owner().Weak(t), t->GetColor()});
  _time = 0.0f;
  _playing = true;
  // Sets the starting pose now, without waiting for the first Update.
  Apply(0.0f);
}

void TweenViewAnimation::Update(float deltaTime) {
  if (!_playing) return;
  _time += deltaTime;
  if (_current.duration <= 0.0f || _time >= _current.duration) {
    Finish();
    return;
  }
  Apply(_time / _current.duration);
}

void TweenViewAnimation::OnDisable() {
  // Disabling the view mid-clip still restores it and runs the callback.
  if (_playing) Finish();
}

void TweenViewAnimation::Apply(float progress) {
  const float scale = Lerp(_current.fromScale, _current.toScale, engine::EaseValue(_current.scaleEase, progress));
  auto& t = Owner().GetTransform();
  t.localScale = {_baseScale.x * scale, _baseScale.y * scale, _baseScale.z};
  const float alpha = Lerp(_current.fromAlpha, _current.toAlpha, engine::EaseValue(_current.alphaEase, progress));
  for (auto& tinted : _tinted) {
    // Starts from the saved colour, since scaling the current one would compound the fade at each
    // step. Halfway through FadeShrink, a saved alpha of 255 becomes 128.
    engine::Color c = tinted.color;
    c.a = ScaleAlpha(c.a, alpha);
    if (tinted.sprite) tinted.sprite->SetColor(c);
    if (tinted.text) tinted.text->SetColor(c);
  }
}

void TweenViewAnimation::Finish() {
  _playing = false;
  Restore();
  // The callback is moved out and the member cleared before the call, so a callback that starts
  // another clip keeps its new _onDone.
  auto done = std::move(_onDone);
  _onDone = nullptr;
  if (done) done();
}

void TweenViewAnimation::Restore() {
  Owner().GetTransform().localScale = _baseScale;
  for (auto& tinted : _tinted) {
    if (tinted.sprite) tinted.sprite->SetColor(tinted.color);
    if (tinted.text) tinted.text->SetColor(tinted.color);
  }
  _tinted.clear();
}

engine::ClipPlayer* ClipViewAnimation::Player() const { return Owner().GetComponent<engine::ClipPlayer>(); }

bool ClipViewAnimation::HasClip(const std::string& name) const {
  engine::ClipPlayer* player = Player();
  return player && player->HasClip(name);
}

void ClipViewAnimation::Play(const std::string& name, std::function<void()> onDone) {
  engine::ClipPlayer* player = Player();
  if (!player || !player->HasClip(name) || !player->Play(name)) {
    if (onDone) onDone();
    return;
  }
  _playing = name;
  _onDone = std::move(onDone);
  _finished = player->OnFinished.Subscribe([this](const std::string& finished) {
    // The player may report other clips, so only the name started here counts.
    if (finished != _playing) return;
    _finished.Reset();
    auto done = std::move(_onDone);
    _onDone = nullptr;
    if (done) done();
  });
}

bool ClipViewAnimation::IsPlaying() const {
  engine::ClipPlayer* player = Player();
  // True for any clip the player is running, even one not started through Play here.
  return player && player->IsPlaying();
}

}  // namespace ui
