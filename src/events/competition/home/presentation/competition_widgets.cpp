/*
 * Drives two widgets from their per-frame Update: a score label that rises and fades, and a bar
 * that fills towards a target. Both follow one pattern: BindView caches child components, a start
 * call stores the end callback, sets a flag and wakes the updates, and Update advances until the
 * end, clears the flag and runs the callback once. The callback is moved out of its field before
 * it runs, so it may start the next animation itself. Registration at the end makes the widgets
 * available to templates by name.
 */
#include "events/competition/home/presentation/competition_widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/common/ui_position.h"
#include "ui/progress_bar/progress_bar.h"

namespace events {

namespace {
// How far the label rises over a fly, in canvas units: from its rest over the panel's
// middle it stays on the panel's own plate, since the side column stacks other counters
// right above it.
constexpr float kFlyRise = 36.0f;
}  // namespace

std::string ProgressText(std::int32_t current, std::int32_t next) {
  return std::to_string(current) + "/" + std::to_string(next);
}

void ScoreView::BindView(std::string_view templateName) {
  _scores = &engine::BindChildComponent<engine::UiText>(Owner(), "Scores", templateName);
  // The bound position is the base of each flight and the place Finish returns the label to, so
  // binding has to happen before the first Fly.
  if (auto* rect = _scores->Owner().GetComponent<engine::RectTransform>()) _restPosition = rect->AnchoredPosition();
}

void ScoreView::Show(bool show) { Owner().SetActive(show); }

std::string ScoreView::Text() const { return _scores ? _scores->Text() : std::string(); }

// Starts the flight but does not switch the object on; that is Show's part. A call during a flight
// restarts the clock and replaces the waiting callback without running it.
void ScoreView::Fly(std::int32_t scores, std::function<void()> onDone) {
  if (_scores) _scores->SetText(std::to_string(scores));
  _onDoneFly = std::move(onDone);
  _elapsed = 0.0f;
  _flying = true;
  SetUpdateIdle(false);
}

void ScoreView::Update(float deltaTime) {
  if (!_flying) return;
  _elapsed += deltaTime;
  // With FlyTime 2.9, 1.45 s gives t = 0.5 and a rise of 18 units. At t = 0.85 the alpha below is
  // 1 - 0.15 / 0.3 = 0.5.
  const float t = std::clamp(_elapsed / FlyTime, 0.0f, 1.0f);
  if (_scores) {
    if (auto* rect = _scores->Owner().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({_restPosition.x, _restPosition.y + kFlyRise * t});
    // Full for most of the flight, then gone by its end.
    const float alpha = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
    _scores->SetColor(engine::WithAlpha(_scores->GetColor(), alpha));
  }
  if (_elapsed >= FlyTime) Finish();
}

void ScoreView::OnDisable() {
  if (_flying) Finish();
}

void ScoreView::Finish() {
  // Cleared first, because hiding the object further down can lead back into OnDisable, which
  // would otherwise finish the same flight again.
  _flying = false;
  if (_scores) {
    if (auto* rect = _scores->Owner().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(_restPosition);
    _scores->SetColor(engine::WithAlpha(_scores->GetColor(), 1.0f));
  }
  auto done = std::exchange(_onDoneFly, nullptr);
  if (done) done();
  // A flight the callback began keeps its label.
  if (!_flying && Owner().ActiveSelf()) Show(false);
}

void ProgressView::BindView(std::string_view templateName) {
  _progressText = &engine::BindChildComponent<engine::UiText>(Owner(), "ProgressText", templateName);
  _progress = &engine::BindChildComponent<engine::Slider>(Owner(), "Slider", templateName);
  _reward = &engine::BindChildComponent<engine::UiImage>(Owner(), "Reward", templateName);
  if (auto* boost = Owner().FindDeep("Boost")) _boost = boost->GetComponent<engine::UiImage>();
  // The button is optional. The stored subscription ties the click to this view, which passes it
  // on as its own event.
  if (auto* button = Owner().FindDeep("RewardButton"))
    if (auto* b = button->GetComponent<engine::Button>())
      _rewardClick = b->OnClick.Subscribe([this] { OnRewardBoxClick.Raise(); });
}

void ProgressView::SetProgress(std::int32_t currentProgress, std::int32_t nextProgress) {
  // The namespace is spelled out because the member ProgressText() hides the free function here.
  if (_progressText) _progressText->SetText(events::ProgressText(currentProgress, nextProgress));
}

void ProgressView::SetProgressValue(float value) {
  if (_progress) _progress->SetNormalizedValue(std::clamp(value, 0.0f, 1.0f));
}

void ProgressView::SetRewardBox(const std::string& sprite) {
  // An empty name keeps the picture already shown.
  if (_reward && !sprite.empty()) _reward->SetSprite(sprite);
}

void ProgressView::SetBoost(const std::string& sprite) {
  if (_boost && !sprite.empty()) _boost->SetSprite(sprite);
}

void ProgressView::ShowProgress(bool show) { Owner().SetActive(show); }

void ProgressView::SetProgressAnimatedValue(float prevValue, float nextValue, float animationTime,
                                            std::function<void()> onFinish) {
  SetProgressValue(prevValue);
  // Speed in bar lengths per second: 0.2 to 0.8 in 2 s gives 0.3.
  _barFillRate = animationTime > 0.0f ? std::fabs(nextValue - prevValue) / animationTime : 0.0f;
  AnimateFill(nextValue, std::move(onFinish));
}

// Uses whatever rate the last SetProgressAnimatedValue left; before any such call it is 0 and the
// bar jumps.
void ProgressView::AnimateFill(float value, std::function<void()> callback) {
  _finalValue = std::clamp(value, 0.0f, 1.0f);
  _valueReachedCallback = std::move(callback);
  _animateFill = true;
  SetUpdateIdle(false);
}

void ProgressView::Update(float deltaTime) {
  if (!_animateFill) return;
  const float value = Value();
  if (!ui::Approximately(value, _finalValue)) {
    // A rate of 0 (no time given) jumps to the end.
    const float step = _barFillRate > 0.0f ? _barFillRate * deltaTime : std::fabs(_finalValue - value);
    // The min and max stop the last step at the target: at 0.79 with a step of 0.03 and a target
    // of 0.8, the bar lands on 0.8. The callback waits for the following Update.
    const float next = value < _finalValue ? std::min(value + step, _finalValue) : std::max(value - step, _finalValue);
    SetProgressValue(next);
    return;
  }
  _animateFill = false;
  if (auto callback = std::exchange(_valueReachedCallback, nullptr)) callback();
}

engine::Vec3 ProgressView::RewardBoxPosition() const {
  // Without a reward picture the bar's own centre serves as the anchor.
  return _reward ? UiWorldCentre(_reward->Owner()) : UiWorldCentre(Owner());
}

float ProgressView::Value() const { return _progress ? _progress->NormalizedValue() : 0.0f; }
std::string ProgressView::ProgressText() const { return _progressText ? _progressText->Text() : std::string(); }
const std::string& ProgressView::RewardSprite() const {
  static const std::string none;
  return _reward ? _reward->Sprite() : none;
}
const std::string& ProgressView::BoostSprite() const {
  static const std::string none;
  return _boost ? _boost->Sprite() : none;
}

void RegisterCompetitionWidgetComponents(engine::TemplateLibrary& library) {
  // One name stands for all three registrations, so they must stay together.
  if (library.HasComponentType("CompetitionScoreView")) return;
  library.RegisterComponent("CompetitionScoreView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ScoreView>();
                            });
  library.RegisterComponent("CompetitionProgressView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ProgressView>();
                            });
  engine::RegisterPlainComponent<EventProgressBarInWindowView>(library, "EventProgressBarInWindowView");
}

}  // namespace events
