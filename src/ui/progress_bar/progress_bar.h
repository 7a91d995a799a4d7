#pragma once
// Progress bars: a slider with an optional title and percent text, given a value and a
// maximum in the feature's own units. The bar shows the ratio at once or fills towards
// it along the view's easing curve and calls back when it has arrived. The reward
// variant adds a parent for reward boxes and the position along the bar of a value.
//
//   auto bar = factory.Create(view);
//   bar->Initialize(10, 30);                       // a third, "33%"
//   bar->SetAnimateValue(20, [&] { PlaySound(); });
//
// The logic objects are cheap and made anew whenever a feature builds its bar; the view
// keeps its slider, percent and first-value state across them.

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"

namespace engine {
class Slider;
class UiText;
class TemplateLibrary;
namespace di {
class Scope;
}
}  // namespace engine

namespace ui {

// Equal within the float tolerance: the difference is below the larger of 1e-6 times
// the larger magnitude and 8 times the smallest positive float.
bool Approximately(float a, float b);
// "26%" for 25.6: the nearest whole number and a percent sign.
std::string PercentText(float percent);

class ProgressBarView : public engine::Behaviour {
 public:
  ProgressBarView();

  // Template fields. Children named by path are bound when the view is first enabled
  // or first used.
  void SetProgressSlider(engine::Slider* slider);
  void SetTitleText(engine::UiText* text);
  void SetPercentText(engine::UiText* text);
  void SetChildPaths(std::string slider, std::string title, std::string percent);
  void SetProgressCurve(engine::AnimationCurve curve) { _progressCurve = std::move(curve); }
  void SetDuration(float seconds) { _duration = seconds; }
  float Duration() const { return _duration; }

  engine::Slider* ProgressSlider();
  engine::UiText* TextTitle();
  engine::UiText* TextPercent();

  // `v` is a ratio 0..1. Only the first value and 0 are applied; later non-zero values
  // are ignored (a bar moves through fills after its first value).
  void SetValue(float v);
  void SetAnimateValue(float v, std::function<void()> onFinish);
  // Starts a fill from wherever the slider is; a running fill is replaced and its
  // callback dropped.
  void AnimateFill(float v, std::function<void()> callback);
  void SetTitle(const std::string& title);
  void SetPercentFinishValue(float percent) { _percentFinishValue = percent; }

  bool IsFilling() const { return _animateFill; }
  float PercentValue() const { return _percentValue; }
  float TimeStep() const { return _timeStep; }

  void Update(float deltaTime) override;

 protected:
  void OnEnable() override;
  virtual void BindChildren();
  void EnsureBound();
  engine::GameObject* FindChild(const std::string& path) const;

 private:
  void WritePercent(float percent);

  engine::WeakRef<engine::Slider> _progressSlider;
  engine::AnimationCurve _progressCurve;
  float _duration = 1.0f;
  engine::WeakRef<engine::UiText> _textTitle;
  engine::WeakRef<engine::UiText> _textPercent;
  std::string _sliderPath, _titlePath, _percentPath;
  bool _bound = false;

  float _finalValue = 0.0f;
  float _startValue = 0.0f;
  float _difference = 0.0f;
  std::function<void()> _valueReachedCallback;
  bool _animateFill = false;
  float _timer = 0.0f;
  float _percentValue = 0.0f;
  float _percentFinishValue = 0.0f;
  float _timeStep = 0.0f;
  bool _isInited = false;
};

class RewardProgressBarView : public ProgressBarView {
 public:
  void SetMarkers(engine::GameObject* positionLeft, engine::GameObject* positionRight,
                  engine::GameObject* rewardParent);
  void SetMarkerPaths(std::string left, std::string right, std::string rewardParent);
  engine::GameObject* PositionLeft();
  engine::GameObject* PositionRight();
  engine::GameObject* RewardParent();

 protected:
  void BindChildren() override;

 private:
  engine::WeakRef<engine::GameObject> _positionLeft, _positionRight, _rewardParent;
  std::string _leftPath, _rightPath, _rewardParentPath;
};

class IProgressBar {
 public:
  virtual ~IProgressBar() = default;
  virtual void Initialize(float value, float maxValue) = 0;
  virtual void SetValue(float value) = 0;
  virtual void SetAnimateValue(float value, std::function<void()> onFinish) = 0;
  virtual void SetTitle(const std::string& title) = 0;
};

class IRewardProgressBar : public virtual IProgressBar {
 public:
  virtual engine::GameObject* RewardParent() const = 0;
  // The local position (in the markers' parent space) of `value` along the bar.
  virtual engine::Vec3 GetPosition(float value) const = 0;
  // Whether a fill to `value` would move the bar.
  virtual bool ReadyToFill(float value) const = 0;
  virtual bool IsBarActive() const = 0;
};

class ProgressBar : public virtual IProgressBar {
 public:
  explicit ProgressBar(ProgressBarView& progressBarView);
  void Initialize(float value, float maxValue) override;
  void SetValue(float value) override;
  // On an inactive view: calls back at once and changes nothing.
  void SetAnimateValue(float value, std::function<void()> onFinish) override;
  void SetTitle(const std::string& title) override;

 protected:
  float Ratio(float value) const;
  bool ViewActive() const;
  engine::WeakRef<ProgressBarView> _progressBarView;
  float _maxValue = 0.0f;
};

class RewardProgressBar : public ProgressBar, public IRewardProgressBar {
 public:
  explicit RewardProgressBar(RewardProgressBarView& view);
  engine::GameObject* RewardParent() const override;
  engine::Vec3 GetPosition(float value) const override;
  bool ReadyToFill(float value) const override;
  bool IsBarActive() const override { return ViewActive(); }

 private:
  engine::WeakRef<RewardProgressBarView> _view;
};

class IProgressBarFactory {
 public:
  virtual ~IProgressBarFactory() = default;
  virtual std::unique_ptr<IProgressBar> Create(ProgressBarView& view) = 0;
};

class IRewardProgressBarFactory {
 public:
  virtual ~IRewardProgressBarFactory() = default;
  virtual std::unique_ptr<IRewardProgressBar> Create(RewardProgressBarView& view) = 0;
};

class ProgressBarFactory : public IProgressBarFactory {
 public:
  std::unique_ptr<IProgressBar> Create(ProgressBarView& view) override;
};

class RewardProgressBarFactory : public IRewardProgressBarFactory {
 public:
  std::unique_ptr<IRewardProgressBar> Create(RewardProgressBarView& view) override;
};

// Template component types "ProgressBarView" and "RewardProgressBarView":
//   { "type": "ProgressBarView", "slider": "Slider", "title": "Title", "percent": "Percent",
//     "duration": 1, "curve": [0, 0, 1, 1] }
// "curve" is a flat list of time, value pairs with smooth tangents (default: ease in
// and out from 0 to 1 over 0..1). The reward view adds "positionLeft", "positionRight"
// and "rewardParent". Registering again replaces.
void RegisterProgressBarComponents(engine::TemplateLibrary& library);

// ProgressBarFactory and RewardProgressBarFactory to their interfaces, single instances;
// needs nothing bound. Any scope (the project scope serves every scene).
void ProgressBarInstaller(engine::di::Scope& scope);

}  // namespace ui
