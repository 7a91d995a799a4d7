#pragma once
// The room's progress bar: the quests passed out of the room's count, with the reward
// boxes still ahead standing on it at their progress. A tapped box shows what it holds;
// when a quest passes, the bar fills to the new progress once the player is back over
// the room, and the box standing exactly there is paid (room_rewards.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "events/room/scene/room_rewards.h"
#include "ui/windows/panel_base.h"

namespace app {
class IFiberManager;
}
namespace contracts {
class ICommonAudioController;
}
namespace economy {
class IRewardBubbleController;
}
namespace ui {
class IUiController;
class RewardProgressBarView;
}  // namespace ui

namespace events {

class IEventRoomSettingsProvider;
class IEventRoomQuestState;
class IEventRoomQuestController;
class IEventRoomQuestExecutor;

// Template component "EventRoomProgressBarView" on the panel's root; child "ProgressBar"
// holds the RewardProgressBarView.
class EventRoomProgressBarView : public ui::AbstractPanelView {
 public:
  void BindView(std::string_view templateName);
  ui::RewardProgressBarView& Bar() const { return *_bar; }

 private:
  ui::RewardProgressBarView* _bar = nullptr;
};

// Panel EventRoomProgressBarPanel: only over the running event's own room; the bar and
// its boxes are laid out the first time it shows.
class EventRoomProgressBar : public ui::AbstractPanel {
 public:
  EventRoomProgressBar(EventRoomProgressBarView& view, IEventRoomQuestState& state,
                       meta::IRewardProgressBarBuilder& builder, ui::IPanelAttachSettingsProvider& attachSettings);
  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomProgressBarPanel; }
  bool CanShow() const override;

 protected:
  void OnBeforeShow() override;

 private:
  EventRoomProgressBarView& _view;
  IEventRoomQuestState& _state;
  meta::IRewardProgressBarBuilder& _builder;
  bool _built = false;
};

class EventRoomProgressBarController : public meta::IRewardProgressBarController,
                                       public IEventRoomProgressBarController,
                                       public engine::IDisposable {
 public:
  EventRoomProgressBarController(IEventRoomSettingsProvider& settingsProvider, IEventRoomQuestState& state,
                                 ui::IRewardProgressBar& bar, meta::IRewardProgressBoxFactory& boxFactory,
                                 economy::IRewardBubbleController& rewardBubble,
                                 contracts::ICommonAudioController& audio, IEventRoomQuestController& questController,
                                 IEventRoomQuestExecutor& executor, ui::IUiController& uiController,
                                 app::IFiberManager& fibers);

  // The bar at the last progress it filled to, and a box for every reward above it.
  void Initialize() override;
  bool HaveRewardBox(std::int32_t) const override { return false; }
  bool TryRemoveRewardBox(std::int32_t index) override;
  void ResetProgresBar() override { _bar.SetValue(0.0f); }
  void AnimateProgress(float animatedValue, std::function<void()> onFinish) override;
  void LockRewards() override {}
  void UnlockRewards() override {}
  void HideRewards() override {}
  // At once without a box at that progress.
  void WiggleBox(std::int32_t index, std::function<void()> onDone) override;
  const meta::ProgressRewardItem* RewardAt(std::int32_t index) const override;
  void Dispose() override;

  std::size_t BoxCount() const { return _boxes.size(); }

 private:
  struct Box {
    std::shared_ptr<meta::IRewardProgressBoxItem> item;
    meta::ProgressRewardItem reward;
    engine::Subscription tap;
  };
  const Box* Find(std::int32_t progress) const;
  void ClearBoxes();
  void OnQuestFinished();

  IEventRoomSettingsProvider& _settingsProvider;
  IEventRoomQuestState& _state;
  ui::IRewardProgressBar& _bar;
  meta::IRewardProgressBoxFactory& _boxFactory;
  economy::IRewardBubbleController& _rewardBubble;
  contracts::ICommonAudioController& _audio;
  IEventRoomQuestExecutor& _executor;
  ui::IUiController& _uiController;
  app::IFiberManager& _fibers;
  std::vector<Box> _boxes;
  bool _fillPending = false;
  engine::Subscription _questFinished;
  engine::LifetimeToken _lifetime;
};

// "EventRoomProgressBarView".
void RegisterEventRoomProgressBarComponents(engine::TemplateLibrary& templates);

}  // namespace events
