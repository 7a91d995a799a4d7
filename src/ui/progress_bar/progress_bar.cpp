/*
 * Fills progress bars, either at once or over time, and places rewards along them. ProgressBar and
 * RewardProgressBar turn a value and a maximum into a ratio from 0 to 1 and pass it to a view,
 * which they hold weakly, so the view may be destroyed first. The view finds its slider and texts
 * by path on first use, and Update moves the slider along a curve until it reaches the target,
 * then runs the callback. Factories create the logic objects, and the template functions at the
 * end configure the views.
 */
#include "ui/progress_bar/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace ui {

// The tolerance grows with the larger operand: 0.5 and 0.5000001 match, since they differ by about
// 1e-7 and 5e-7 is allowed, while 0 and 1e-6 do not. The tiny floor lets 0 match 0, which the
// strict comparison would otherwise reject.
bool Approximately(float a, float b) {
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

// lround takes halves away from zero, so 12.5 gives "13%".
std::string PercentText(float percent) { return std::to_string(std::lround(percent)) + "%"; }

// ---- ProgressBarView ----

ProgressBarView::ProgressBarView() : _progressCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

void ProgressBarView::SetProgressSlider(engine::Slider* slider) {
  _progressSlider = slider ? slider->Owner().Weak(slider) : engine::WeakRef<engine::Slider>{};
}
void ProgressBarView::SetTitleText(engine::UiText* text) {
  _textTitle = text ? text->Owner().Weak(text) : engine::WeakRef<engine::UiText>{};
}
void ProgressBarView::SetPercentText(engine::UiText* text) {
  _textPercent = text ? text->Owner().Weak(text) : engine::WeakRef<engine::UiText>{};
}
void ProgressBarView::SetChildPaths(std::string slider, std::string title, std::string percent) {
  _sliderPath = std::move(slider);
  _titlePath = std::move(title);
  _percentPath = std::move(percent);
  // Makes the next access look the children up again. A path left empty is skipped then, so a
  // reference given through a setter survives.
  _bound = false;
}

engine::GameObject* ProgressBarView::FindChild(const std::string& path) const {
  if (path.empty() || path == ".") return &Owner();
  engine::GameObject* found = Owner().Find(path);
  // A bare name may sit at any depth, while a path with a slash has to match from the owner down.
  if (!found && path.find('/') == std::string::npos) found = Owner().FindDeep(path);
  if (!found) engine::Log::Error("ProgressBarView '" + Owner().Name() + "': no child '" + path + "'");
  return found;
}

void ProgressBarView::BindChildren() {
  // Shared by the slider and the texts: the component type comes from the weak reference passed
  // in. A failed lookup is logged and leaves the reference as it was.
  auto bind = [this](const std::string& path, auto& ref, const char* what) {
    using T = std::remove_pointer_t<decltype(ref.Get())>;
    if (path.empty()) return;
    engine::GameObject* child = FindChild(path);
    if (!child) return;
    if (T* c = child->GetComponent<T>())
      ref = child->Weak(c);
    else
      engine::Log::Error("ProgressBarView '" + Owner().Name() + "': child '" + path + "' has no " + what);
  };
  bind(_sliderPath, _progressSlider, "Slider");
  bind(_titlePath, _textTitle, "UiText");
  bind(_percentPath, _textPercent, "UiText");
}

void ProgressBarView::EnsureBound() {
  if (_bound) return;
  // Set before the lookup, so a missing child is reported once per binding and not on every access
  // from Update.
  _bound = true;
  BindChildren();
}

void ProgressBarView::OnEnable() { EnsureBound(); }

engine::Slider* ProgressBarView::ProgressSlider() {
  EnsureBound();
  return _progressSlider.Get();
}
engine::UiText* ProgressBarView::TextTitle() {
  EnsureBound();
  return _textTitle.Get();
}
engine::UiText* ProgressBarView::TextPercent() {
  EnsureBound();
  return _textPercent.Get();
}

void ProgressBarView::WritePercent(float percent) {
  if (engine::UiText* text = TextPercent()) text->SetText(PercentText(percent));
}

void ProgressBarView::SetValue(float v) {
  // Only the first value is taken as it is; afterwards only 0 gets through. After SetValue(0.3), a
  // SetValue(0.6) is ignored and SetValue(0) empties the bar. Later changes go through
  // SetAnimateValue.
  if (v != 0.0f && _isInited) return;
  _isInited = true;
  if (engine::Slider* slider = ProgressSlider()) slider->SetValue(v);
  _percentValue = v * 100.0f;
  WritePercent(_percentValue);
}

void ProgressBarView::SetAnimateValue(float v, std::function<void()> onFinish) {
  _percentFinishValue = v * 100.0f;
  AnimateFill(v, std::move(onFinish));
}

// Starts from where the slider stands, so a call during a running fill continues from that point.
// The earlier callback is replaced without being run.
void ProgressBarView::AnimateFill(float v, std::function<void()> callback) {
  engine::Slider* slider = ProgressSlider();
  _timer = 0.0f;
  _finalValue = v;
  _startValue = slider ? slider->Value() : v;
  _difference = v - _startValue;
  _valueReachedCallback = std::move(callback);
  _animateFill = true;
}

void ProgressBarView::SetTitle(const std::string& title) {
  if (engine::UiText* text = TextTitle()) text->SetText(title);
}

void ProgressBarView::Update(float deltaTime) {
  if (!_animateFill) return;
  engine::Slider* slider = ProgressSlider();
  // Without a slider there is nothing to move: the fill arrives at once.
  const float current = slider ? slider->Value() : _finalValue;
  // The end is judged by the slider's value and not by the timer, so the progress curve has to
  // reach 1 for a moving fill to finish and call back.
  if (Approximately(current, _finalValue)) {
    WritePercent(_percentFinishValue);
    _percentValue = _percentFinishValue;
    _timer = _startValue = _difference = _finalValue = 0.0f;
    _animateFill = false;
    // Moved out after the fill state is reset, so that the callback may start another fill without
    // its target or callback being wiped here.
    auto callback = std::move(_valueReachedCallback);
    _valueReachedCallback = nullptr;
    if (callback) callback();
    return;
  }
  // A zero duration jumps to the curve's end in this frame; the callback follows on the next
  // Update, which finds the target reached.
  const float t = _duration > 0.0f ? _timer / _duration : 1.0f;
  _timeStep = t;
  // The slider cannot be null here: without one, `current` equals the target and the branch above
  // has returned.
  slider->SetValue(_startValue + _difference * _progressCurve.Evaluate(t));
  if (TextPercent()) {
    // The text advances evenly while the bar follows the curve. Going from 20 to 70 percent, t =
    // 0.5 writes 20 + 50 * 0.5 = 45%. The clamp stops a long last frame from writing past the
    // target.
    const float k = std::clamp(t, 0.0f, 1.0f);
    WritePercent(_percentValue + (_percentFinishValue - _percentValue) * k);
  }
  _timer += deltaTime;
}

// ---- RewardProgressBarView ----

void RewardProgressBarView::SetMarkers(engine::GameObject* positionLeft, engine::GameObject* positionRight,
                                       engine::GameObject* rewardParent) {
  _positionLeft = positionLeft ? positionLeft->Weak() : engine::WeakRef<engine::GameObject>{};
  _positionRight = positionRight ? positionRight->Weak() : engine::WeakRef<engine::GameObject>{};
  _rewardParent = rewardParent ? rewardParent->Weak() : engine::WeakRef<engine::GameObject>{};
}

// Does not ask for a new binding as SetChildPaths does, so the paths have to be set before the
// view is first enabled or read.
void RewardProgressBarView::SetMarkerPaths(std::string left, std::string right, std::string rewardParent) {
  _leftPath = std::move(left);
  _rightPath = std::move(right);
  _rewardParentPath = std::move(rewardParent);
}

// Adds the three markers to the base binding. An empty path is skipped, and a missing child is
// logged by FindChild.
void RewardProgressBarView::BindChildren() {
  ProgressBarView::BindChildren();
  auto bind = [this](const std::string& path, engine::WeakRef<engine::GameObject>& ref) {
    if (path.empty()) return;
    if (engine::GameObject* child = FindChild(path)) ref = child->Weak();
  };
  bind(_leftPath, _positionLeft);
  bind(_rightPath, _positionRight);
  bind(_rewardParentPath, _rewardParent);
}

engine::GameObject* RewardProgressBarView::PositionLeft() {
  EnsureBound();
  return _positionLeft.Get();
}
engine::GameObject* RewardProgressBarView::PositionRight() {
  EnsureBound();
  return _positionRight.Get();
}
engine::GameObject* RewardProgressBarView::RewardParent() {
  EnsureBound();
  return _rewardParent.Get();
}

// ---- logic objects ----

ProgressBar::ProgressBar(ProgressBarView& progressBarView)
    : _progressBarView(progressBarView.Owner().Weak(&progressBarView)) {}

float ProgressBar::Ratio(float value) const {
  // A bar without a positive maximum has no ratio: empty unless something was gained.
  if (!(_maxValue > 0.0f)) return value > 0.0f ? 1.0f : 0.0f;
  // With a maximum of 120, a value of 30 gives 0.25 and 150 is held at 1.
  return std::clamp(value / _maxValue, 0.0f, 1.0f);
}

bool ProgressBar::ViewActive() const {
  const ProgressBarView* view = _progressBarView.Get();
  return view && view->Owner().ActiveInHierarchy();
}

void ProgressBar::Initialize(float value, float maxValue) {
  // Has to come before SetValue, which divides by it through Ratio.
  _maxValue = maxValue;
  SetValue(value);
}

void ProgressBar::SetValue(float value) {
  if (ProgressBarView* view = _progressBarView.Get()) view->SetValue(Ratio(value));
}

void ProgressBar::SetAnimateValue(float value, std::function<void()> onFinish) {
  // A destroyed or inactive view plays no fill. The callback then runs before this call returns,
  // so callers waiting on it are not stuck, and the bar keeps its old value.
  if (!ViewActive()) {
    if (onFinish) onFinish();
    return;
  }
  _progressBarView->SetAnimateValue(Ratio(value), std::move(onFinish));
}

void ProgressBar::SetTitle(const std::string& title) {
  if (ProgressBarView* view = _progressBarView.Get()) view->SetTitle(title);
}

// Keeps a second weak reference with the derived type, because the base class only knows a
// ProgressBarView and cannot reach the markers.
RewardProgressBar::RewardProgressBar(RewardProgressBarView& view)
    : ProgressBar(view), _view(view.Owner().Weak(&view)) {}

engine::GameObject* RewardProgressBar::RewardParent() const {
  RewardProgressBarView* view = _view.Get();
  return view ? view->RewardParent() : nullptr;
}

// Interpolates between the markers' local positions: with x at 0 and 200, a ratio of 0.25 gives
// 50. The result is in the markers' parent space, so both need the same parent. A missing view or
// marker gives a default vector.
engine::Vec3 RewardProgressBar::GetPosition(float value) const {
  RewardProgressBarView* view = _view.Get();
  if (!view) return {};
  const engine::GameObject* left = view->PositionLeft();
  const engine::GameObject* right = view->PositionRight();
  if (!left || !right) return {};
  const engine::Vec3 a = left->GetTransform().localPosition, b = right->GetTransform().localPosition;
  return a + (b - a) * Ratio(value);
}

bool RewardProgressBar::ReadyToFill(float value) const {
  RewardProgressBarView* view = _view.Get();
  engine::Slider* slider = view ? view->ProgressSlider() : nullptr;
  if (!slider) return false;
  return !Approximately(slider->Value(), value / _maxValue);
}

// The caller owns the returned object, which does not keep the view alive.
std::unique_ptr<IProgressBar> ProgressBarFactory::Create(ProgressBarView& view) {
  return std::make_unique<ProgressBar>(view);
}

std::unique_ptr<IRewardProgressBar> RewardProgressBarFactory::Create(RewardProgressBarView& view) {
  return std::make_unique<RewardProgressBar>(view);
}

// ---- templates and bindings ----

namespace {

void ReadView(ProgressBarView& view, const engine::TemplateProperties& p) {
  view.SetChildPaths(p.GetString("slider"), p.GetString("title"), p.GetString("percent"));
  const float duration = p.GetFloat("duration", 1.0f);
  // Zero is allowed and means an immediate jump; a negative duration is reported against its
  // property.
  if (duration < 0.0f) p.Fail("duration", "must not be negative");
  view.SetDuration(duration);
  // One point would hold the bar still.
  if (p.Has("curve")) view.SetProgressCurve(engine::CurveProperty(p, "curve", engine::AnimationCurve{}, 2));
}

}  // namespace

// Both components only store their paths here. The children are looked up later, when the view is
// enabled or first read.
void RegisterProgressBarComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("ProgressBarView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<ProgressBarView>();
                              ReadView(view, p);
                              return view;
                            });
  library.RegisterComponent("RewardProgressBarView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<RewardProgressBarView>();
                              ReadView(view, p);
                              view.SetMarkerPaths(p.GetString("positionLeft"), p.GetString("positionRight"),
                                                  p.GetString("rewardParent"));
                              return view;
                            });
}

void ProgressBarInstaller(engine::di::Scope& scope) {
  scope.Bind<ProgressBarFactory>().As<IProgressBarFactory>();
  scope.Bind<RewardProgressBarFactory>().As<IRewardProgressBarFactory>();
}

}  // namespace ui
