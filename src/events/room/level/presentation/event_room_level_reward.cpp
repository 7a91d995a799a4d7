/*
 * Turns the marks collected in a level into event tokens and warns of their loss when the level is
 * failed. A win records the marks as pending tokens; the reward window then shows them as a line,
 * and its reward run sends that line flying to the token target. _recordedTokens remembers what is
 * already pending, so marks arriving between the win and the window add only their difference. The
 * warning classes show the same count in a bubble that the failure window can take in.
 */
#include "events/room/level/presentation/event_room_level_reward.h"

#include <algorithm>
#include <string>

#include "board/goals/victory_controller.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/pending_reward.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "events/room/level/event_room_marks.h"
#include "events/room/level/presentation/event_room_mark_views.h"
#include "events/room/model/event_room_storage.h"
#include "storage/change_scope.h"
#include "ui/windows/template_view.h"

namespace events {

using economy::ECurrencyType;

EventRoomLevelRewardingController::EventRoomLevelRewardingController(
    board::ILevelRewardWindow& window, board::IRewardViewFactory& rewardViews, economy::IRewardItemAnimator& animator,
    economy::IRewardItemTargetController& targets, IEventRoomStorage& storage, IEventRoomMarkCounter& counter,
    app::IFiberManager& fibers, economy::ISaveRewardStorage& pending, economy::ICurrencyStorage& currencies,
    storage::IStorageTransactions& transactions, board::IVictoryController* victory, IEventRoomMarkGenerator* generator)
    : _window(window),
      _rewardViews(rewardViews),
      _animator(animator),
      _targets(targets),
      _storage(storage),
      _counter(counter),
      _fibers(fibers),
      _pending(pending),
      _currencies(currencies),
      _transactions(transactions) {
  // Victory controller and generator are optional. Without a generator the counter alone tells how
  // many marks there are.
  if (victory) _win = victory->OnWin.Subscribe([this] { RecordWonMarks(); });
  if (generator)
    _collect = generator->OnMarkDamaged.Subscribe([this](IEventRoomCoreMark&) {
      ++_collected;
      // A mark may still be hit after the win, so it is added at once instead of waiting for the
      // window.
      if (_isWon) AddPendingMarks();
    });
  _beforeOpened = _window.OnBeforeOpened.Subscribe([this] {
    // A frame later, so the window's own lines come first.
    const auto alive = _alive.Watch();
    // The watch guards the one-frame gap: once Dispose has ended _alive, the queued call does
    // nothing.
    _fibers.StartOnNextFrame([this, alive] {
      if (alive) TryShowMarksScores();
    });
  });
}

void EventRoomLevelRewardingController::OnLevelLoadingStart() {
  _collected = 0;
  _recordedTokens = 0;
  _isWon = false;
}

std::int32_t EventRoomLevelRewardingController::CollectedTokens() const {
  // The counter and the own count can differ, and the larger one wins: a counter of 3 and 5 marks
  // hit give 5, so marks not yet in the counter are paid too.
  const std::int32_t marks = std::max(_counter.Value(), _collected);
  return marks < 1 ? 0 : marks * EventRoomMarkCounter::Multiplier;
}

void EventRoomLevelRewardingController::AddPendingMarks() {
  // Adds only what is new: with 5 tokens collected and 3 recorded, 2 more become pending. A second
  // call without new marks changes nothing.
  const std::int32_t more = CollectedTokens() - _recordedTokens;
  if (more < 1) return;
  // The tokens are the win's from here on: pending until their flight lands, and the
  // event's mark total, in one change (the win's, when it is open).
  const storage::ChangeScope change = _transactions.Begin();
  _pending.SetRewardEventRoomToken(_pending.RewardEventRoomToken() + more);
  _storage.SetFullCountMarks(_storage.FullCountMarks() + more);
  _recordedTokens += more;
}

void EventRoomLevelRewardingController::RecordWonMarks() {
  // Set before the marks are added, so that every mark hit from now on goes straight to the
  // pending tokens.
  _isWon = true;
  _recordedTokens = 0;
  AddPendingMarks();
}

void EventRoomLevelRewardingController::TryShowMarksScores() {
  // Picks up marks that reached the counter since the last addition, so that the line shows the
  // full sum.
  AddPendingMarks();
  _isWon = false;
  // The sum is copied before the reset and kept in _lineTokens, because the flight starts only
  // when the window runs its rewards.
  const std::int32_t marks = _recordedTokens;
  _recordedTokens = 0;
  if (marks < 1) return;
  _lineTokens = marks;
  _runReward = _window.OnRunReward.Subscribe([this] { CoinAnimated(); });
  board::RewardView& line = _rewardViews.CreateRewardView(ECurrencyType::EventRoomToken, _window.RewardParent());
  line.SetParent(_window.RewardParent(), false);
  line.Show(true);
  line.SetText(std::to_string(marks));
  // Held weakly, since the line can be destroyed along with the window while the flight still
  // waits.
  _scoreRewardView = line.Owner().Weak(&line);
}

void EventRoomLevelRewardingController::CoinAnimated() {
  // Dropping the subscription first makes this happen once per line, even if the window raises the
  // event again.
  _runReward.Reset();
  _markFiber = _fibers.StartFiber(FlyTokens(_lineTokens));
}

engine::Routine EventRoomLevelRewardingController::FlyTokens(std::int32_t quantity) {
  board::RewardView* line = _scoreRewardView.Get();
  if (!line) co_return;
  line->AnimateFading(false);
  co_await engine::NextFrame{};
  // The wait's condition points at this local copy, which lives in the coroutine's frame and so
  // stays valid while the fiber is suspended.
  const engine::WeakRef<board::RewardView> watched = _scoreRewardView;
  const engine::WeakRef<board::RewardView>* ref = &watched;
  // Ends when the fade is over or the line is gone; without the null check a closed window would
  // leave a dead line to be asked.
  co_await engine::WaitWhile([ref] { return ref->Get() && ref->Get()->IsAnimation(); });
  line = watched.Get();
  economy::RewardItemAnimationData data;
  data.Type = ECurrencyType::EventRoomToken;
  data.Quantity = quantity;
  // The line may have vanished during the wait. The flight then starts from the default position,
  // but still carries the full quantity.
  if (line) {
    const engine::Vec2 p = line->RootTransform().WorldPosition();
    data.StartPosition = {p.x, p.y, 0.0f};
  }
  data.EndPosition = _targets.GetTargetPosition(ECurrencyType::EventRoomToken);
  data.StartSize = _targets.GetTargetSize(ECurrencyType::EventRoomToken);
  data.ReverseFly = false;
  _animator.Animate(data);
}

void EventRoomLevelRewardingController::Dispose() {
  _win.Reset();
  _collect.Reset();
  _beforeOpened.Reset();
  _runReward.Reset();
  // Ended before the fiber is stopped, so neither a queued frame call nor the flight goes on after
  // this object.
  _alive.End();
  if (_markFiber) _fibers.StopFiber(_markFiber);
  _markFiber = {};
  // A flight that never landed leaves with the scene: its tokens are the player's all the same.
  if (const std::int32_t left = _pending.RewardEventRoomToken(); left > 0) {
    // One change covers both steps, so the tokens are not saved as both paid and still pending.
    // With the pending amount at zero, a second Dispose pays nothing.
    const storage::ChangeScope change = _transactions.Begin();
    _currencies.AddCurrency(ECurrencyType::EventRoomToken, left);
    _pending.SetRewardEventRoomToken(0);
  }
}

void EventRoomBubbleWarningView::BindView(std::string_view templateName) {
  _scoreText = &engine::BindChildComponent<engine::UiText>(Owner(), "ScoreText", templateName);
}

void EventRoomBubbleWarningView::SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }

void EventRoomBubbleWarningView::SetScores(std::int32_t scores) { _scoreText->SetText(std::to_string(scores)); }

const std::string& EventRoomBubbleWarningView::ScoreText() const { return _scoreText->Text(); }

EventRoomBubbleWarningView& EventRoomBubbleWarningViewFactory::Create() {
  return ui::InstantiateTemplateView<EventRoomBubbleWarningView>(_templates, _view, _root);
}

EventRoomBubbleWarning::EventRoomBubbleWarning(EventRoomBubbleWarningViewFactory& views) {
  EventRoomBubbleWarningView& view = views.Create();
  // The scene owns the view, so it is held weakly and each method checks that it still exists.
  _view = view.Owner().Weak(&view);
}

void EventRoomBubbleWarning::SetScores(std::int32_t scores) {
  if (auto* view = _view.Get()) view->SetScores(scores);
}

void EventRoomBubbleWarning::SetParent(engine::GameObject& parent) {
  if (auto* view = _view.Get()) view->SetParent(parent);
}

void EventRoomBubbleWarning::Dispose() {
  // A view already being destroyed with its parent must not be destroyed a second time.
  if (auto* view = _view.Get(); view && !view->Owner().IsDestroying()) view->Owner().Destroy();
}

bool EventRoomLevelFailWarning::CanShow() { return _storage.IsStarted() && _counter.Value() > 0; }

board::IRedorevBubbleContent* EventRoomLevelFailWarning::TryCreateWarning() {
  if (_counter.Value() < 1) return nullptr;
  _warning = _factory.Create();
  _warning->SetScores(_counter.ValueWithMultiplier());
  // The warning stays owned here and the caller only borrows it; the next call replaces it.
  return _warning.get();
}

}  // namespace events
