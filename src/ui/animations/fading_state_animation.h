#pragma once
// Fades an element in or out by driving one clip of a clip player by hand: the clip
// runs from hidden (its start) to shown (its end). A fade starts from wherever the
// previous one stopped, so a reversal mid-way takes only the part of the time left.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/windows/panel_base.h"

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace ui {

class FadingStateAnimation : public engine::Behaviour, public IFadingStateAnimation {
 public:
  engine::Event<>& OnFadeStart() override { return _onFadeStart; }
  engine::Event<>& OnFadeFinish() override { return _onFadeFinish; }

  // A request for the direction already taken is ignored, except the first one after
  // creation or ResetState. A non-positive speed plays at the designed pace.
  void SetState(bool appear, float speed) override;
  // Runs the fade a cancelled first request left pending.
  void TryForceState() override;
  // Back to "first request pending, shown, clip time 0"; stops a running fade quietly.
  void ResetState() override;
  // The clip's length while a fade runs, else 0.
  float GetAnimationLength() const;

  // Designer values.
  void SetFadeInDuration(float seconds) { _fadeInDuration = seconds; }
  void SetFadeOutDuration(float seconds) { _fadeOutDuration = seconds; }
  void SetDisableObjectWhenFadedOut(bool disable) { _disableObjectWhenFadedOut = disable; }
  void SetCancelFirstAnimation(bool cancel) { _cancelFirstAnimation = cancel; }
  // The clip player: its object's path below this one ("" or "." is this object).
  void SetAnimationPath(std::string path) { _animationPath = std::move(path); }
  void SetAnimation(engine::ClipPlayer* player);

  bool IsAppear() const { return _appear; }
  bool IsAnimating() const { return _animating; }
  float NormalizedTime() const { return _normalizedTime; }

  void Update(float deltaTime) override;

 protected:
  void OnDestroy() override;

 private:
  engine::ClipPlayer* Player();
  void LaunchFade();

  engine::Event<> _onFadeStart;
  engine::Event<> _onFadeFinish;

  float _fadeInDuration = 1.0f;
  float _fadeOutDuration = 1.0f;
  std::string _animationPath;
  engine::WeakRef<engine::ClipPlayer> _animation;
  bool _animationResolved = false;
  bool _disableObjectWhenFadedOut = true;
  bool _cancelFirstAnimation = false;

  bool _firstAppear = true;
  bool _appear = true;
  bool _animating = false;
  float _duration = 0.0f;  // signed: negative while fading out
  float _unclampedTime = 0.0f;
  float _normalizedTime = 0.0f;
  std::string _clipName;  // the clip of the running fade (its play state lives in the player)
};

}  // namespace ui
