/*
 * Shows the event's points in a bubble before a fail and as an extra line in the reward window.
 * The warning takes the live sum from the scoring controller and puts it into a fresh template
 * copy; the reward line waits for the window to open and reads the stored number instead. Scene
 * objects are held by weak references and looked up before use, since the scene may destroy them
 * first.
 */
#include "events/competition/level/presentation/competition_level_views.h"

#include "app/fibers.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "economy/currencies/currency.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "events/competition/level/competition_level.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_storage.h"
#include "ui/windows/template_view.h"

namespace events {

// ---- the bubble's content ----

void EventCompetitionBubbleContentView::BindView(std::string_view templateName) {
  // Must run before SetScores or ScoreText, which use _scoreText without a null check.
  _scoreText = &engine::BindChildComponent<engine::UiText>(Owner(), "ScoreText", templateName);
}

void EventCompetitionBubbleContentView::SetScores(std::int32_t scores) { _scoreText->SetText(std::to_string(scores)); }

const std::string& EventCompetitionBubbleContentView::ScoreText() const { return _scoreText->Text(); }

void EventCompetitionBubbleContent::SetScores(std::int32_t scores) {
  if (auto* view = _view.Get()) view->SetScores(scores);
}

void EventCompetitionBubbleContent::SetParent(engine::GameObject& parent) {
  if (auto* view = _view.Get()) view->SetParent(parent);
}

void EventCompetitionBubbleContent::Dispose() {
  // Skips an object whose destruction is already under way; once it is gone the weak reference is
  // null and a further call does nothing.
  if (auto* view = _view.Get(); view && !view->Owner().IsDestroying()) view->Owner().Destroy();
}

// The returned object refers to its view only weakly, so it is Dispose that removes the copy from
// the scene.
std::unique_ptr<EventCompetitionBubbleContent> EventCompetitionBubbleContentFactory::Create() {
  return std::make_unique<EventCompetitionBubbleContent>(
      ui::InstantiateTemplateView<EventCompetitionBubbleContentView>(_templates, _view, _root));
}

// ---- the warning ----

bool EventCompetitionLevelFailWarning::CanShow() {
  // Strictly more: with a minimum of 10, 10 points give no warning and 11 do.
  return _scores.CollectedScores() > _config.GetMinCoinsWarningCount();
}

// _warning keeps ownership, so the caller must not delete the result. The number is set once;
// points collected later do not change it.
board::IRedorevBubbleContent* EventCompetitionLevelFailWarning::TryCreateWarning() {
  _warning = _factory.Create();
  _warning->SetScores(_scores.CollectedScores());
  return _warning.get();
}

// ---- the reward window's line ----

EventCompetitionLevelRewardingController::EventCompetitionLevelRewardingController(
    board::ILevelRewardWindow& window, board::IRewardViewFactory& rewardViews, IEventCompetitionStorage& storage,
    app::IFiberManager& fibers)
    : _window(window), _rewardViews(rewardViews), _storage(storage), _fibers(fibers) {
  _beforeOpened = _window.OnBeforeOpened.Subscribe([this] {
    // A frame later: the window clears its rows and builds its own after announcing itself.
    const auto alive = _alive.Watch();
    // The token is captured by value and tested before `this` is used, because the controller may
    // be disposed during the frame in between.
    _fibers.StartOnNextFrame([this, alive] {
      if (alive) TryShowScores();
    });
  });
}

void EventCompetitionLevelRewardingController::TryShowScores() {
  const std::int32_t scores = _storage.ScoresReceivedInCurrentLevel();
  // Without points there is no line, and the coin event is not subscribed either.
  if (scores < 1) return;
  _coinAnimated = _window.OnCoinAnimated.Subscribe([this] { CoinAnimated(); });
  board::RewardView& line =
      _rewardViews.CreateRewardView(economy::ECurrencyType::CompetitionEventScore, _window.RewardParent());
  line.SetParent(_window.RewardParent(), false);
  line.Show(true);
  line.SetText(std::to_string(scores));
  _scoreRewardView = line.Owner().Weak(&line);
}

void EventCompetitionLevelRewardingController::CoinAnimated() {
  // Dropped at the first coin, so later ones do not start the fade again.
  _coinAnimated.Reset();
  if (auto* line = _scoreRewardView.Get()) line->AnimateFading(false);
}

void EventCompetitionLevelRewardingController::Dispose() {
  _beforeOpened.Reset();
  _coinAnimated.Reset();
  // Stops a TryShowScores already queued for the next frame, which resetting the subscriptions
  // does not cancel.
  _alive.End();
}

}  // namespace events
