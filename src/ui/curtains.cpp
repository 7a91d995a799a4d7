/*
 * Slides two curtain halves between open, partly closed and closed. A state request picks one
 * animation from the current and target states; its routine waits its turn on _isPlaying, then
 * moves _closure frame by frame while ApplyClosure places the halves. The controller listens to
 * the view's events, mirrors the playing flag and raises events of its own. It holds the view
 * weakly, so a switch asked for after the view is gone only records the scenes.
 */
#include "ui/curtains.h"

#include <algorithm>

namespace ui {

const char* AnimationName(ECurtainsAnimationType type) {
  switch (type) {
    case ECurtainsAnimationType::Hide: return "Hide";
    case ECurtainsAnimationType::Pre_Hide: return "Pre_Hide";
    case ECurtainsAnimationType::Show: return "Show";
    case ECurtainsAnimationType::Show_Full: return "Show_Full";
    case ECurtainsAnimationType::Pre_Show: return "Pre_Show";
  }
  return "";
}

namespace {
constexpr float kPartialClosure = 0.38f;
constexpr float kHideDelay = 0.3f;

// The closure an animation ends at; its start is wherever the halves stand when it begins.
float TargetClosure(ECurtainsAnimationType type) {
  switch (type) {
    case ECurtainsAnimationType::Hide:
    case ECurtainsAnimationType::Pre_Hide: return 0.0f;
    case ECurtainsAnimationType::Show:
    case ECurtainsAnimationType::Show_Full: return 1.0f;
    case ECurtainsAnimationType::Pre_Show: return kPartialClosure;
  }
  return 0.0f;
}

bool Captures(ECurtainsAnimationType type) {
  return type == ECurtainsAnimationType::Hide || type == ECurtainsAnimationType::Show ||
         type == ECurtainsAnimationType::Show_Full;
}

// Eases in and out with zero speed at both ends: 0.25 gives 0.156, 0.5 gives 0.5. The clamp holds
// the start pose during a delay and the end pose after an overshoot.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

float CurtainsView::AnimationLength(ECurtainsAnimationType type) {
  switch (type) {
    case ECurtainsAnimationType::Hide: return 0.55f;
    case ECurtainsAnimationType::Pre_Hide: return 0.4f;
    case ECurtainsAnimationType::Show: return 0.45f;
    case ECurtainsAnimationType::Show_Full: return 0.6f;
    case ECurtainsAnimationType::Pre_Show: return 0.4f;
  }
  return 0.5f;
}

void CurtainsView::Awake() {
  // The open poses are read before ApplyClosure, which writes positions relative to them; the
  // other way round, both halves would jump to x 0. A missing half is skipped throughout.
  _left = Owner().Find("Left");
  _right = Owner().Find("Right");
  if (_left) _leftOpenX = _left->GetTransform().localPosition.x;
  if (_right) _rightOpenX = _right->GetTransform().localPosition.x;
  ApplyClosure();
  // Hidden until the first animation asks for it.
  Hide();
}

void CurtainsView::OnDestroy() {
  OnAnimationStart.Clear();
  OnAnimationAlmostFinish.Clear();
  OnTryShowTip.Clear();
  OnAnimationFinish.Clear();
}

void CurtainsView::Show() {
  if (_left) _left->SetActive(true);
  if (_right) _right->SetActive(true);
}

void CurtainsView::Hide() {
  if (_left) _left->SetActive(false);
  if (_right) _right->SetActive(false);
}

void CurtainsView::SetVariant(const std::string& skinName) {
  if (skinName.empty()) return;
  _skin = skinName;
}

void CurtainsView::ApplyClosure() {
  // A closure of 0.38 moves the left half 228 units right and the right half 228 units left.
  const float offset = _closure * kTravel;
  if (_left) _left->GetTransform().localPosition.x = _leftOpenX + offset;
  if (_right) _right->GetTransform().localPosition.x = _rightOpenX - offset;
}

void CurtainsView::SwitchState(ECurtainState target, ECurtainStatePriority priority) {
  // An equal priority passes: during a SceneSwitcher animation a Window request is dropped, but
  // another SceneSwitcher request is queued.
  if (_isPlaying && _priority > priority) return;
  _nextState = target;
  const bool known =
      target == ECurtainState::Open || target == ECurtainState::Close || target == ECurtainState::ClosePartial;
  if (known && target != _state) {
    ECurtainsAnimationType anim = ECurtainsAnimationType::Show_Full;
    switch (_state) {
      case ECurtainState::Open:
        anim = target == ECurtainState::Close ? ECurtainsAnimationType::Show_Full : ECurtainsAnimationType::Pre_Show;
        break;
      case ECurtainState::Close:
        anim = target == ECurtainState::Open ? ECurtainsAnimationType::Hide : ECurtainsAnimationType::Pre_Show;
        break;
      case ECurtainState::ClosePartial:
        anim = target == ECurtainState::Open ? ECurtainsAnimationType::Pre_Hide : ECurtainsAnimationType::Show;
        break;
    }
    PlayAnimation(anim);
    // The state changes on request, not on finish, so a further request picks its animation from
    // where the queue will end.
    _state = target;
  }
  _priority = priority;
}

void CurtainsView::PlayAnimation(ECurtainsAnimationType type) {
  Show();
  StartRoutine(AnimationRoutine(type));
}

engine::Routine CurtainsView::AnimationRoutine(ECurtainsAnimationType type) {
  // Queued animations play one after another, each to its end.
  co_await engine::WaitWhile{[this] { return _isPlaying; }};
  // Set with no suspension after the wait, so another queued routine that checks later keeps
  // waiting.
  _isPlaying = true;
  OnAnimationStart.Raise();
  const bool captures = Captures(type);
  if (captures) _touchTarget = true;

  const float delay = type == ECurtainsAnimationType::Hide ? kHideDelay : 0.0f;
  const float length = AnimationLength(type);
  // Read after the wait, so a queued animation continues from where the one before it stopped.
  const float from = _closure;
  const float to = TargetClosure(type);
  const auto& clock = Owner().GetScene().Clock();
  float elapsed = 0.0f;
  bool almost = false, tip = false;
  for (;;) {
    co_await engine::NextFrame{};
    elapsed += clock.deltaTime;
    // Hide has a play time of -0.3 at first, so the halves stand still for 0.3 s and the whole
    // animation takes 0.85 s.
    const float playTime = elapsed - delay;  // a start delay counts before play time
    _closure = from + (to - from) * Smooth(playTime / length);
    ApplyClosure();
    // The end is tested before the timed events, so a 0.4 s animation finishes without a tip
    // moment, which needs more than 0.4 s.
    if (playTime >= length) break;
    if (!almost && playTime > CurtainAlmostDoneTime) {
      almost = true;
      OnAnimationAlmostFinish.Raise();
    }
    if (!tip && playTime > CurtainShowTipTimeAfterStart) {
      tip = true;
      OnTryShowTip.Raise();
    }
  }
  _isPlaying = false;
  OnAnimationFinish.Raise();
  if (captures) {
    // The touch target outlives the finish event by one frame.
    co_await engine::NextFrame{};
    _touchTarget = false;
  }
}

CurtainsController::CurtainsController(CurtainsView& view) : _view(view.Owner().Weak(&view)) {
  _subs += view.OnAnimationStart.Subscribe([this] {
    // The flag changes before the event goes on, so a listener that asks IsPlaying gets the new
    // answer.
    _isPlaying = true;
    OnAnimationStart.Raise();
  });
  _subs += view.OnAnimationAlmostFinish.Subscribe([this] { OnAnimationAlmostFinish.Raise(); });
  _subs += view.OnAnimationFinish.Subscribe([this] {
    _isPlaying = false;
    OnAnimationFinish.Raise();
  });
}

void CurtainsController::SwitchState(ECurtainState target, ECurtainStatePriority priority, app::ESceneType currentScene,
                                     app::ESceneType nextScene) {
  _currentScene = currentScene;
  _nextScene = nextScene;
  if (auto* v = _view.Get()) v->SwitchState(target, priority);
}

void CurtainsController::SetVariant(EDifficultType difficulty) {
  // Skins arrive with the curtain art; until then every difficulty uses the one look.
  static const char* kSkins[] = {"normal", "hard", "expert"};
  const auto i = static_cast<std::int32_t>(difficulty);
  // A difficulty outside 0 to 2 takes the first skin.
  if (auto* v = _view.Get()) v->SetVariant(i >= 0 && i < 3 ? kSkins[i] : kSkins[0]);
}

void CurtainsController::Dispose() {
  // The handlers capture this, so they are taken off the view before the controller goes.
  _subs.Clear();
  OnAnimationStart.Clear();
  OnAnimationAlmostFinish.Clear();
  OnAnimationFinish.Clear();
}

}  // namespace ui
