#pragma once
// The chain's progress on its pre-level window (the chain home's and the level scene's
// retry window alike): a bar of the levels won out of the run's chain with a box at each
// milestone, ticked once its reward has been collected on the path. A box's tap shows
// what it holds and grants nothing; the milestones are paid on the path.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "events/chain/scene/event_chain_path.h"
#include "ui/windows/ui_controller.h"

namespace board {
class PlayLevelWindowView;
}
namespace economy {
class IRewardBoxIconProvider;
}
namespace engine {
class Button;
class TemplateLibrary;
}  // namespace engine
namespace ui {
template <typename T>
class LazyView;
class RewardProgressBar;
}  // namespace ui

namespace events {

class IEventChainConfigProvider;
class IEventChainStorage;
struct EventChainLevelRewardData;

// ---- the bar's boxes ----

// A milestone's box on the bar: "RewardInside" (the closed box) until its reward is paid
// on the path, "RewardTaken" (the tick) after; the Button on its root.
class RewardBoxWithTickView : public engine::Behaviour {
 public:
  // Makes a box from the template it is given, parked under the scene's root until it is
  // put on its bar.
  class RewardBoxWithTickViewFactory {
   public:
    RewardBoxWithTickViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root)
        : _templates(templates), _root(root) {}
    RewardBoxWithTickView& Create(const std::string& blueprint);

   private:
    engine::TemplateLibrary& _templates;
    engine::GameObject& _root;
  };

  void BindView(std::string_view templateName);
  engine::GameObject& Reward() const { return *_reward; }
  engine::GameObject& Tick() const { return *_tick; }
  // Under `parent` at `localPosition`, wherever the box stood before.
  void SetParent(engine::GameObject& parent, engine::Vec3 localPosition);
  void Listen(std::function<void()> action);
  void Unlisten() { _listeners.Clear(); }
  bool IsTaken() const { return _tick->ActiveSelf(); }

 private:
  engine::GameObject* _reward = nullptr;
  engine::GameObject* _tick = nullptr;
  engine::Button* _buttonBox = nullptr;
  engine::SubscriptionBag _listeners;
};

class IRewardWithTickController {
 public:
  virtual ~IRewardWithTickController() = default;
  engine::Event<IRewardWithTickController&> OnClick;
  virtual engine::Vec3 Position() const = 0;
  virtual void SetParent(engine::GameObject& parent, engine::Vec3 localPosition) = 0;
  virtual void SetTaken(bool taken) = 0;
  virtual RewardBoxWithTickView& View() const = 0;
};

class RewardWithTickController : public IRewardWithTickController {
 public:
  explicit RewardWithTickController(RewardBoxWithTickView& view);
  engine::Vec3 Position() const override;
  void SetParent(engine::GameObject& parent, engine::Vec3 localPosition) override {
    _view.SetParent(parent, localPosition);
  }
  void SetTaken(bool taken) override;
  RewardBoxWithTickView& View() const override { return _view; }

 private:
  RewardBoxWithTickView& _view;
};

using ProgressBarRewardBoxData = SceneRewardData;

class IProgressBarRewardBoxDatabaseAsset {
 public:
  virtual ~IProgressBarRewardBoxDatabaseAsset() = default;
  // The template of the first entry of kind `id`; nullptr when none is.
  virtual const std::string* GetViewBlueprint(const std::string& id) const = 0;
};

// The designers' bar box templates by kind (content/events/chain/progress_boxes.json),
// read as the path's table is.
class ProgressBarRewardBoxDatabaseAsset : public IProgressBarRewardBoxDatabaseAsset {
 public:
  ProgressBarRewardBoxDatabaseAsset() = default;
  explicit ProgressBarRewardBoxDatabaseAsset(std::vector<ProgressBarRewardBoxData> rewards)
      : _rewards(std::move(rewards)) {}
  const std::string* GetViewBlueprint(const std::string& id) const override { return FindViewBlueprint(_rewards, id); }

 private:
  std::vector<ProgressBarRewardBoxData> _rewards;
};

class IProgressBarRewardWithTickFactory {
 public:
  virtual ~IProgressBarRewardWithTickFactory() = default;
  // A new box of kind `id` (the reward table's box id).
  virtual std::unique_ptr<IRewardWithTickController> Create(const std::string& id) = 0;
};

// A kind the designers have not drawn is made from `defaultBlueprint`.
class ProgressBarRewardWithTickFactory : public IProgressBarRewardWithTickFactory {
 public:
  ProgressBarRewardWithTickFactory(IProgressBarRewardBoxDatabaseAsset& rewardDatabase,
                                   RewardBoxWithTickView::RewardBoxWithTickViewFactory& rewardBoxWithTickViewFactory,
                                   std::string defaultBlueprint, economy::IRewardBoxIconProvider* boxIcons)
      : _rewardDatabase(rewardDatabase),
        _rewardBoxWithTickViewFactory(rewardBoxWithTickViewFactory),
        _defaultBlueprint(std::move(defaultBlueprint)),
        _boxIcons(boxIcons) {}
  std::unique_ptr<IRewardWithTickController> Create(const std::string& id) override;

 private:
  IProgressBarRewardBoxDatabaseAsset& _rewardDatabase;
  RewardBoxWithTickView::RewardBoxWithTickViewFactory& _rewardBoxWithTickViewFactory;
  std::string _defaultBlueprint;
  economy::IRewardBoxIconProvider* _boxIcons;
};

// ---- the bar ----

// The chain's progress bar under its pre-level window.
class IPlayCoreProgressController {
 public:
  virtual ~IPlayCoreProgressController() = default;
};

class PlayCoreProgressController : public IPlayCoreProgressController,
                                   public ui::IBeforeWindowSwitchListener,
                                   public engine::IDisposable {
 public:
  // Under the pre-level window: a RewardProgressBarView; its boxes are made by the
  // factory, from BoxTemplate for a kind without a template of its own.
  static constexpr const char* BarTemplate = "ui/event_chain/progress_bar";
  static constexpr const char* BoxTemplate = "ui/event_chain/progress_box";

  PlayCoreProgressController(engine::TemplateLibrary& templates, ui::LazyView<board::PlayLevelWindowView>& window,
                             IProgressBarRewardWithTickFactory& rewardFactory, IEventChainStorage& storage,
                             IEventChainConfigProvider& config, economy::IRewardBubbleController& bubble,
                             contracts::ICommonAudioController& audio);
  ~PlayCoreProgressController() override;
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _taps.Clear(); }

  // nullptr before the window first opened.
  const ui::RewardProgressBar* Bar() const { return _bar.get(); }
  // By the milestone's progress; empty before the window first opened.
  std::map<std::int32_t, RewardBoxWithTickView*> Boxes() const;

 private:
  void UpdateView();

  engine::TemplateLibrary& _templates;
  ui::LazyView<board::PlayLevelWindowView>& _window;
  IProgressBarRewardWithTickFactory& _rewardFactory;
  IEventChainStorage& _storage;
  IEventChainConfigProvider& _config;
  economy::IRewardBubbleController& _bubble;
  contracts::ICommonAudioController& _audio;
  engine::WeakRef<engine::GameObject> _barObject;
  std::unique_ptr<ui::RewardProgressBar> _bar;
  // One box per milestone for the window's life, made the first time it opens.
  std::map<std::int32_t, std::unique_ptr<IRewardWithTickController>> _boxes;
  engine::SubscriptionBag _taps;
};

}  // namespace events
