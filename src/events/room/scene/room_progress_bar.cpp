/*
 * Fills the room's progress bar and keeps a box on it for each reward still ahead. The panel asks
 * its builder for the bar on the first show, and the controller's Initialize fetches the room's
 * settings, sets the bar to the last animated progress and makes the boxes. When a quest finishes,
 * a fiber waits until the player is back over the room, animates the bar and then raises
 * OnUpdatedProgress. Boxes are looked up by the progress of their reward, not by their place in
 * the list. Answers that come late check a handle from _lifetime, which Dispose ends.
 */
#include "events/room/scene/room_progress_bar.h"

#include <algorithm>

#include "app/fibers.h"
#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/routines/routine.h"
#include "engine/scene/template_library.h"
#include "events/room/scene/room_quests.h"
#include "events/room/scene/room_settings.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/ui_controller.h"

namespace events {

void EventRoomProgressBarView::BindView(std::string_view templateName) {
  _bar = &engine::BindChildComponent<ui::RewardProgressBarView>(Owner(), "ProgressBar", templateName);
}

EventRoomProgressBar::EventRoomProgressBar(EventRoomProgressBarView& view, IEventRoomQuestState& state,
                                           meta::IRewardProgressBarBuilder& builder,
                                           ui::IPanelAttachSettingsProvider& attachSettings)
    : ui::AbstractPanel(&view, attachSettings), _view(view), _state(state), _builder(builder) {
  // Another room, or the event over: the panel never shows, so it starts hidden.
  if (!CanShow()) view.Owner().SetActive(false);
}

// The ids are compared only once the event has started. The constructor calls this too, so it may
// use nothing but _state.
bool EventRoomProgressBar::CanShow() const {
  return _state.IsStarted() && _state.EventRoomId() == _state.CurrentEventRoomId();
}

void EventRoomProgressBar::OnBeforeShow() {
  // The flag is set before the build, so a show arriving during Build does not start a second one.
  if (_built) return;
  _built = true;
  _builder.Build(_view.Bar());
}

EventRoomProgressBarController::EventRoomProgressBarController(
    IEventRoomSettingsProvider& settingsProvider, IEventRoomQuestState& state, ui::IRewardProgressBar& bar,
    meta::IRewardProgressBoxFactory& boxFactory, economy::IRewardBubbleController& rewardBubble,
    contracts::ICommonAudioController& audio, IEventRoomQuestController& questController,
    IEventRoomQuestExecutor& executor, ui::IUiController& uiController, app::IFiberManager& fibers)
    : _settingsProvider(settingsProvider),
      _state(state),
      _bar(bar),
      _boxFactory(boxFactory),
      _rewardBubble(rewardBubble),
      _audio(audio),
      _executor(executor),
      _uiController(uiController),
      _fibers(fibers) {
  _questFinished = questController.OnFinishQuest.Subscribe([this](const IEventRoomQuest*) { OnQuestFinished(); });
}

void EventRoomProgressBarController::Initialize() {
  _settingsProvider.GetRoomSettings(
      _state.CurrentEventRoomId(),
      [this, alive = _lifetime.Watch()](const std::shared_ptr<IEventRoomSettings>& settings) {
        if (!alive || !settings) return;
        // A repeated Initialize would otherwise put a second set of boxes over the first.
        ClearBoxes();
        const std::int32_t shown = _state.LastAnimatedProgress();
        // With 3 last animated and 4 passed of 10 quests, the bar starts at 3 of 10, leaving the
        // step to 4 to be animated.
        _bar.Initialize(static_cast<float>(shown), static_cast<float>(settings->GetCountQuests()));
        const auto& rewards = settings->ProgressRewards();
        for (std::size_t i = 0; i < rewards.size(); ++i) {
          // Boxes the bar has passed were paid when it passed them.
          if (rewards[i].Progress() <= shown) continue;
          // The factory takes the place in the full list, skipped rewards included: with rewards
          // at 2, 5 and 8 and the bar at 2, it gets 1 and 2.
          std::shared_ptr<meta::IRewardProgressBoxItem> item = _boxFactory.Create(i);
          if (!item) continue;
          if (engine::GameObject* parent = _bar.RewardParent())
            item->SetParent(parent, _bar.GetPosition(static_cast<float>(rewards[i].Progress())));
          Box box{item, rewards[i], {}};
          const std::vector<economy::CurrencyItemData> content = rewards[i].Rewards();
          // The handler holds its own copy of the content, since the Box moves into _boxes and may
          // move again as that grows.
          box.tap = item->OnClick.Subscribe([this, content](meta::IRewardProgressBoxItem& tapped) {
            _audio.PlaySound(contracts::ECommonAudio::TAP);
            _rewardBubble.ShowBubble(content, tapped.Position());
          });
          _boxes.push_back(std::move(box));
        }
      });
}

// The pointer leads into _boxes and holds only until a box is added or removed; RewardAt hands out
// the same kind.
const EventRoomProgressBarController::Box* EventRoomProgressBarController::Find(std::int32_t progress) const {
  const auto it = std::find_if(_boxes.begin(), _boxes.end(),
                               [progress](const Box& box) { return box.reward.Progress() == progress; });
  return it == _boxes.end() ? nullptr : &*it;
}

bool EventRoomProgressBarController::TryRemoveRewardBox(std::int32_t index) {
  const auto it =
      std::find_if(_boxes.begin(), _boxes.end(), [index](const Box& box) { return box.reward.Progress() == index; });
  if (it == _boxes.end()) return false;
  // Keeps the item alive past the erase, so that it can be destroyed once _boxes no longer lists
  // it.
  std::shared_ptr<meta::IRewardProgressBoxItem> item = it->item;
  _boxes.erase(it);
  item->Destroy();
  return true;
}

void EventRoomProgressBarController::AnimateProgress(float animatedValue, std::function<void()> onFinish) {
  _bar.SetAnimateValue(animatedValue, std::move(onFinish));
}

void EventRoomProgressBarController::WiggleBox(std::int32_t index, std::function<void()> onDone) {
  if (const Box* box = Find(index)) {
    box->item->PlayWiggle(std::move(onDone));
    return;
  }
  if (onDone) onDone();
}

const meta::ProgressRewardItem* EventRoomProgressBarController::RewardAt(std::int32_t index) const {
  const Box* box = Find(index);
  return box ? &box->reward : nullptr;
}

void EventRoomProgressBarController::OnQuestFinished() {
  // Quests finishing during the wait share one fill, as the progress is read after it: from 3,
  // quests reaching 4 and then 5 give a single run to 5.
  if (_state.LastAnimatedProgress() == _state.Progress() || _fillPending) return;
  _fillPending = true;
  // The quest passes as its cutscene ends, under the cutscene's window: the bar fills,
  // and its box opens the reward window, once the player is back over the room.
  (void)_fibers.StartFiber([](EventRoomProgressBarController* self, engine::LifetimeToken::Handle alive) -> engine::Routine {
    // Points at the coroutine's own parameter, which lives in its frame across the wait.
    const engine::LifetimeToken::Handle* watched = &alive;
    co_await engine::WaitWhile([self, watched] {
      const bool alive = static_cast<bool>(*watched);
      // The handle is tested first, so the wait ends without touching self once the controller is
      // disposed.
      return alive && (self->_executor.IsShowCutscene() || self->_uiController.IsWindowSwitching() ||
                       self->_uiController.Current() != ui::EWindowType::MainWindow);
    });
    if (!alive) co_return;
    // Cleared before the animation, so a quest that finishes while the bar moves can queue another
    // fill.
    self->_fillPending = false;
    // The reward boxes' payment records the progress the bar has caught up with.
    self->AnimateProgress(static_cast<float>(self->_state.Progress()), [self, alive] {
      if (alive) self->OnUpdatedProgress.Raise();
    });
  }(this, _lifetime.Watch()));
}

void EventRoomProgressBarController::ClearBoxes() {
  for (Box& box : _boxes) {
    box.tap.Reset();
    box.item->Destroy();
  }
  _boxes.clear();
}

void EventRoomProgressBarController::Dispose() {
  // Ended first, so a pending settings answer, fill or animation callback does nothing from here
  // on.
  _lifetime.End();
  _questFinished.Reset();
  for (Box& box : _boxes) box.tap.Reset();
  _boxes.clear();
  OnUpdatedProgress.Clear();
}

void RegisterEventRoomProgressBarComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("EventRoomProgressBarView")) return;
  templates.RegisterComponent("EventRoomProgressBarView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventRoomProgressBarView>();
                              });
}

}  // namespace events
