#pragma once
// The chain's progress on its pre-level window (the chain home's and the level scene's
// retry window alike): a bar of the levels won out of the run's chain with a box at each
// milestone, ticked once its reward has been collected on the path. A box's tap shows
// what it holds and grants nothing; the milestones are paid on the path.

#include <cstdint>
#include <map>
#include <memory>

#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/windows/ui_controller.h"

namespace board {
class PlayLevelWindowView;
}
namespace economy {
class IRewardBoxIconProvider;
}
namespace engine {
class TemplateLibrary;
}
namespace ui {
template <typename T>
class LazyView;
class RewardProgressBar;
}  // namespace ui

namespace events {

class EventChainRewardBoxView;
class IEventChainConfigProvider;
class IEventChainStorage;
struct EventChainLevelRewardData;

// The chain's progress bar under its pre-level window.
class IPlayCoreProgressController {
 public:
  virtual ~IPlayCoreProgressController() = default;
};

class PlayCoreProgressController : public IPlayCoreProgressController,
                                   public ui::IBeforeWindowSwitchListener,
                                   public engine::IDisposable {
 public:
  // Under the pre-level window: a RewardProgressBarView, its boxes from BoxTemplate
  // (an EventChainRewardBoxView: the box inside, the tick taken).
  static constexpr const char* BarTemplate = "ui/event_chain/progress_bar";
  static constexpr const char* BoxTemplate = "ui/event_chain/progress_box";

  PlayCoreProgressController(engine::TemplateLibrary& templates, ui::LazyView<board::PlayLevelWindowView>& window,
                             IEventChainStorage& storage, IEventChainConfigProvider& config,
                             economy::IRewardBubbleController& bubble, contracts::ICommonAudioController& audio,
                             economy::IRewardBoxIconProvider* boxIcons = nullptr);
  ~PlayCoreProgressController() override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _taps.Clear(); }

  // nullptr before the window first opened.
  const ui::RewardProgressBar* Bar() const { return _bar.get(); }
  // By the milestone's progress; empty before the window first opened.
  const std::map<std::int32_t, EventChainRewardBoxView*>& Boxes() const { return _boxes; }

 private:
  void UpdateView();

  engine::TemplateLibrary& _templates;
  ui::LazyView<board::PlayLevelWindowView>& _window;
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  economy::IRewardBubbleController& _bubble;
  contracts::ICommonAudioController& _audio;
  economy::IRewardBoxIconProvider* _boxIcons;
  engine::WeakRef<engine::GameObject> _barObject;
  std::unique_ptr<ui::RewardProgressBar> _bar;
  // One box per milestone for the window's life, made the first time it opens.
  std::map<std::int32_t, EventChainRewardBoxView*> _boxes;
  engine::SubscriptionBag _taps;
};

}  // namespace events
