/*
 * Chooses one of four display modes from the competition's stage and state, paints the view for
 * it, and plays score animations on request. Showing the panel and ForceUpdatePanel both lead to
 * ChooseAndApply, which sets the mode and fills in what that mode needs. The running countdown is
 * the exception: CustomUpdate rewrites it from the storage and the clock. The view must be bound
 * before the panel uses it, because its setters use the bound children without checking them.
 */
#include "events/competition/home/presentation/competition_panel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/time_texts.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "events/competition/home/presentation/competition_widgets.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_config.h"
#include "ui/windows/ui_controller.h"

namespace events {

using S = EEventCompetitionState;
using P = EEventCompetitionPanelState;

namespace {
// Share of the requirement, kept within 0 and 1: 30 of 120 gives 0.25, and 150 of 120 gives 1. A
// requirement of zero or less counts as met, which also avoids dividing by zero.
float Ratio(std::int32_t value, std::int32_t max) {
  return max > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 1.0f;
}
}  // namespace

// ---- view ----

void EventCompetitionPanelView::BindView(std::string_view templateName) {
  _progress = &engine::BindChildComponent<ProgressView>(Owner(), "Progress", templateName);
  _progress->BindView(templateName);
  _scores = &engine::BindChildComponent<ScoreView>(Owner(), "Scores", templateName);
  _scores->BindView(templateName);
  _universalText = &engine::BindChildComponent<engine::UiText>(Owner(), "UniversalText", templateName);
  _placeText = &engine::BindChildComponent<engine::UiText>(Owner(), "PlaceText", templateName);
  _sparkles = &engine::BindChild(Owner(), "Sparkles", templateName);
  _place = &engine::BindChild(Owner(), "Place", templateName);
  engine::GameObject& variants = engine::BindChild(Owner(), "Variants", templateName);
  // The order of the children becomes the index that SetVariant takes.
  for (const auto& child : variants.Children()) _variants.push_back(child.get());
  // The button is optional: without one on the root, the view still works but forwards no taps.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
  _scores->Show(false);
  _sparkles->SetActive(false);
}

// An index outside the list leaves the variants as they are, so a template with too few children
// keeps its earlier picture instead of going blank.
void EventCompetitionPanelView::SetVariant(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(_variants.size())) return;
  for (std::size_t i = 0; i < _variants.size(); ++i) _variants[i]->SetActive(static_cast<std::int32_t>(i) == index);
}

std::int32_t EventCompetitionPanelView::ActiveVariant() const {
  for (std::size_t i = 0; i < _variants.size(); ++i)
    if (_variants[i]->ActiveSelf()) return static_cast<std::int32_t>(i);
  return -1;
}

void EventCompetitionPanelView::ShowSparkles(bool show) { _sparkles->SetActive(show); }
void EventCompetitionPanelView::ShowPlace(bool show) { _place->SetActive(show); }
void EventCompetitionPanelView::SetPlace(std::int32_t place) { _placeText->SetText(std::to_string(place)); }
// The timer and the label share one text object, so whichever is written last is what the player
// sees.
void EventCompetitionPanelView::SetTimer(const std::string& text) { _universalText->SetText(text); }
void EventCompetitionPanelView::SetLabel(const std::string& text) { _universalText->SetText(text); }
void EventCompetitionPanelView::SetProgress(std::int32_t current, std::int32_t next) {
  _progress->SetProgress(current, next);
}
void EventCompetitionPanelView::SetProgressValue(float value) { _progress->SetProgressValue(value); }
void EventCompetitionPanelView::SetProgressAnimatedValue(float prev, float next, float time,
                                                         std::function<void()> onFinish) {
  _progress->SetProgressAnimatedValue(prev, next, time, std::move(onFinish));
}
void EventCompetitionPanelView::SetRewardBox(const std::string& sprite) { _progress->SetRewardBox(sprite); }
void EventCompetitionPanelView::FlyScores(std::int32_t scores, std::function<void()> onDone) {
  // BindView left the scores hidden, so they are shown before the flight starts.
  _scores->Show(true);
  _scores->Fly(scores, std::move(onDone));
}
std::string EventCompetitionPanelView::UniversalText() const { return _universalText->Text(); }
std::string EventCompetitionPanelView::PlaceText() const { return _placeText->Text(); }
bool EventCompetitionPanelView::PlaceShown() const { return _place->ActiveSelf(); }
bool EventCompetitionPanelView::SparklesShown() const { return _sparkles->ActiveSelf(); }

// ---- panel ----

EventCompetitionPanel::EventCompetitionPanel(EventCompetitionPanelView& view,
                                             ui::IPanelAttachSettingsProvider& attachSettings,
                                             EventCompetitionPanelServices services)
    : ui::AbstractPanel(&view, attachSettings), _view(view), _s(services) {}

// The range test relies on the numeric order of the state enum: a state inserted between the two
// bounds would also let the panel show. _allowShowing starts false, so AllowShowing(true) has to
// come first.
bool EventCompetitionPanel::CanShow() const {
  const S state = _s.storage.EventState();
  return _s.storage.EventRunning() && _allowShowing && state >= S::FirstStageScoring &&
         state <= S::SecondStageRewarding;
}

void EventCompetitionPanel::TryShow() {
  if (_s.ui.Current() == ui::EWindowType::MainWindow && CanShow()) Show();
}

void EventCompetitionPanel::OnBeforeShow() {
  // The subscription lasts from here to OnBeforeHide, so taps open a window only during that time.
  _viewClick = _view.OnClick.Subscribe([this] { _s.windowOpenning.TryOpenEventWindowOrLeaderboards(); });
  ChooseAndApply(_s.storage.CurrentStage(), _s.storage.EventState());
}

void EventCompetitionPanel::OnBeforeHide() {
  _viewClick.Reset();
  _view.ShowSparkles(false);
}

// Stage and state come from the caller, not the storage, so the panel can be painted for a state
// other than the stored one. CustomUpdate still goes by the stored state.
void EventCompetitionPanel::ForceUpdatePanel(std::int32_t stage, EEventCompetitionState state) {
  ChooseAndApply(stage, state);
}

// Stage 0 selects the first-stage mode whatever the state is. In a later stage, a state not named
// here keeps the previous mode, and the view is painted again for it.
void EventCompetitionPanel::ChooseAndApply(std::int32_t stage, EEventCompetitionState state) {
  if (stage == 0)
    _panelState = P::FirstStage;
  else if (state == S::SecondStageStart || state == S::SecondStageScoring)
    _panelState = P::SecondStage;
  else if (state == S::SecondStageCalculatingScores)
    _panelState = P::CalculatingScores;
  else if (state == S::SecondStageRewarding)
    _panelState = P::Rewarding;

  _view.SetVariant(static_cast<std::int32_t>(_panelState));
  const bool showPlace = _panelState == P::SecondStage && CompetitionOnline(_s.internet, _s.storage);
  _view.ShowPlace(showPlace);
  // The provider's place counts from 0 and the shown one from 1, so 0 appears as 1.
  if (showPlace) _view.SetPlace(_s.players.GetPlayerPlace(_s.identity.PlayerId(), nullptr) + 1);

  switch (_panelState) {
    case P::FirstStage: {
      const std::int32_t current = _s.currency.GetCurrency(economy::ECurrencyType::CompetitionEventScore);
      const std::int32_t next = _s.config.GetRequiredScoresForFirstStage();
      _view.SetProgress(current, next);
      _view.SetProgressValue(Ratio(current, next));
      // With no reward configured, the box keeps the sprite it had.
      if (const auto* reward = _s.config.GetReward(stage, -1))
        _s.rewardBoxIcons.GetRewardIcon(economy::EBoxIconType::SmallWithOutline, reward->ChestDataId(),
                                        [this, alive = _alive](const economy::AssetReferenceSpriteModel* model) {
                                          // The icon may arrive after the panel is disposed. The
                                          // callback shares ownership of the flag, so it can test
                                          // it before touching the panel.
                                          if (*alive && model) _view.SetRewardBox(model->Sprite);
                                        });
      break;
    }
    case P::CalculatingScores: _view.SetLabel(_s.localization.Get(ResultsTitle)); break;
    case P::Rewarding: _view.SetLabel(_s.localization.Get(EndTitle)); break;
    // Nothing to paint here: the place was set above, and CustomUpdate writes the time.
    case P::SecondStage: break;
  }
}

void EventCompetitionPanel::CustomUpdate(float) {
  if (!State()) return;
  const S state = _s.storage.EventState();
  // Leaving in other states keeps the countdown from overwriting a title in the shared text.
  if (state != S::SecondStageStart && state != S::SecondStageScoring) return;
  _view.SetTimer(_s.timeFormatter.GetColonFormattedTime(_s.clock.GetStateTimeLeft(_s.storage.CurrentStage(), state),
                                                        app::ETimeFormat::HMS, false));
}

// Runs the flight and the bar together and calls onFinish once, after both have ended, in
// whichever order that happens.
void EventCompetitionPanel::AnimateScores(std::int32_t received, std::int32_t current, std::int32_t total,
                                          std::int32_t required, std::function<void()> onFinish) {
  // Both halves share one record of who is still running; the later one finishes.
  struct Halves {
    // Both flags start true before either animation begins, so a flight that ends at once still
    // waits for the bar.
    bool waitingFly = true;
    bool waitingBar = true;
    std::function<void()> onFinish;
  };
  auto halves = std::make_shared<Halves>();
  halves->onFinish = std::move(onFinish);
  _view.FlyScores(received, [halves] {
    halves->waitingFly = false;
    // The exchange empties the stored callback before calling it, so a repeated end signal cannot
    // run it twice.
    if (!halves->waitingBar && halves->onFinish) std::exchange(halves->onFinish, nullptr)();
  });
  _view.SetProgress(total, required);
  // With current 40, total 50 and required 100, the bar moves from 0.4 to 0.5.
  _view.SetProgressAnimatedValue(Ratio(current, required), Ratio(total, required), BarAnimationTime, [halves] {
    halves->waitingBar = false;
    if (!halves->waitingFly && halves->onFinish) std::exchange(halves->onFinish, nullptr)();
  });
}

// With no bar to wait for, the end of the flight alone reports completion.
void EventCompetitionPanel::AnimateScores(std::int32_t received, std::function<void()> onFinish) {
  _view.FlyScores(received, std::move(onFinish));
}

void EventCompetitionPanel::ShowSparkles(bool show) { _view.ShowSparkles(show); }

void EventCompetitionPanel::Dispose() {
  _viewClick.Reset();
  *_alive = false;
}

void RegisterCompetitionPanelComponents(engine::TemplateLibrary& library) {
  // The widgets come first because the panel's view binds their components on its children.
  RegisterCompetitionWidgetComponents(library);
  // Makes a second call harmless for this type.
  if (library.HasComponentType("EventCompetitionPanelView")) return;
  library.RegisterComponent("EventCompetitionPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventCompetitionPanelView>();
                            });
}

}  // namespace events
