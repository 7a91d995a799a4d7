#pragma once
// Two small widgets of the competition's panel and window: the flying number of points
// just earned, and the bar of the first stage (its "current/next" text, a slider that
// fills at a constant rate, the reward box at its end and, in the window, the scoring
// booster's picture).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/scene.h"

namespace engine {
class Slider;
class UiImage;
class UiText;
class TemplateLibrary;
}  // namespace engine

namespace events {

// Child "Scores" (UiText). The label rises and fades while it flies; the fly is done
// after FlyTime whatever the look does.
class ScoreView : public engine::Behaviour {
 public:
  static constexpr float FlyTime = 2.9f;

  void BindView(std::string_view templateName);
  void Show(bool show);
  void Fly(std::int32_t scores, std::function<void()> onDone);
  bool IsFlying() const { return static_cast<bool>(_onDoneFly) || _flying; }
  std::string Text() const;
  void Update(float deltaTime) override;

 protected:
  // A label switched off mid-flight still reports, so the briefing that waits on it ends.
  void OnDisable() override;

 private:
  void Finish();

  engine::UiText* _scores = nullptr;
  engine::Vec2 _restPosition{};
  std::function<void()> _onDoneFly;
  float _elapsed = 0.0f;
  bool _flying = false;
};

// Children "ProgressText" (UiText), "Slider" and "Reward" (UiImage); "Boost"
// (UiImage) and "RewardButton" (Button) where the template has them.
class ProgressView : public engine::Behaviour {
 public:
  engine::Event<> OnRewardBoxClick;

  void BindView(std::string_view templateName);
  void SetProgress(std::int32_t currentProgress, std::int32_t nextProgress);
  void SetProgressValue(float value);
  void SetRewardBox(const std::string& sprite);
  void SetBoost(const std::string& sprite);
  void ShowProgress(bool show);
  void SetProgressAnimatedValue(float prevValue, float nextValue, float animationTime, std::function<void()> onFinish);
  void AnimateFill(float value, std::function<void()> callback);
  engine::Vec3 RewardBoxPosition() const;
  float Value() const;
  std::string ProgressText() const;
  const std::string& RewardSprite() const;
  const std::string& BoostSprite() const;
  void Update(float deltaTime) override;

 private:
  engine::UiText* _progressText = nullptr;
  engine::Slider* _progress = nullptr;
  engine::UiImage* _reward = nullptr;
  engine::UiImage* _boost = nullptr;
  engine::Subscription _rewardClick;
  float _barFillRate = 0.0f;
  bool _animateFill = false;
  float _finalValue = 0.0f;
  std::function<void()> _valueReachedCallback;
};

// The competition window's bar (the panel shows the plain kind).
class EventProgressBarInWindowView : public ProgressView {};

// "current/next", as both widgets and the window write it.
std::string ProgressText(std::int32_t current, std::int32_t next);

void RegisterCompetitionWidgetComponents(engine::TemplateLibrary& library);

}  // namespace events
