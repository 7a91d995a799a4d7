#pragma once
// The day's progress bar in the journal: a bar of the quests passed today with reward
// boxes at given progress values. When the progress reaches a box and the journal is
// shown, the bar fills and that box pays through the reward window, once; a box still
// ahead shows its content in a bubble when tapped. The bar kit (proxy, builder, boxes)
// is shared with the events' progress bars.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "meta/quests/day_settings.h"
#include "meta/quests/journal_services.h"
#include "meta/quests/quest_controller.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class ClipPlayer;
class TemplateLibrary;
}  // namespace engine
namespace economy {
class IRewardBubbleController;
class IRewardMemoryStorage;
class IRewardsController;
class RewardInfo;
}  // namespace economy
namespace contracts {
class ICommonAudioController;
}

namespace meta {

class IMetaAudioController;

// The box templates, by the box's place in its day's list.
class IRewardProgressBoxItemBlueprintsDatabase {
 public:
  virtual ~IRewardProgressBoxItemBlueprintsDatabase() = default;
  // The template at `index`, else the first.
  virtual const std::string& Get(std::size_t index) const = 0;
};

// Designer data: {"_rewardProgressBoxItemViews": ["meta/ui/journal/reward_box"]}, at
// least one template.
class RewardProgressBoxItemBlueprintsDatabaseAssets : public IRewardProgressBoxItemBlueprintsDatabase {
 public:
  explicit RewardProgressBoxItemBlueprintsDatabaseAssets(std::vector<std::string> views)
      : _rewardProgressBoxItemViews(std::move(views)) {}
  const std::string& Get(std::size_t index) const override;

 private:
  std::vector<std::string> _rewardProgressBoxItemViews;
};

engine::Result<RewardProgressBoxItemBlueprintsDatabaseAssets> ReadRewardProgressBoxTemplates(const std::string& text);

// Template component "RewardProgressBoxItemView": "button" (child path of the Button;
// "" for the root) and "wiggle" (a clip of the ClipPlayer on the root, optional).
class RewardProgressBoxItemView : public engine::Component {
 public:
  void SetNames(std::string buttonPath, std::string wiggleClip);
  void BindView(std::string_view templateName);
  engine::Button* ButtonBox() const { return _buttonBox.Get(); }
  engine::ClipPlayer* WiggleAnimation() const { return _wiggleAnimation.Get(); }
  const std::string& WiggleClip() const { return _wiggleClip; }

 private:
  std::string _buttonPath;
  std::string _wiggleClip = "Wiggle";
  engine::WeakRef<engine::Button> _buttonBox;
  engine::WeakRef<engine::ClipPlayer> _wiggleAnimation;
};

class IRewardProgressBoxItem {
 public:
  virtual ~IRewardProgressBoxItem() = default;
  engine::Event<IRewardProgressBoxItem&> OnClick;
  virtual engine::Vec3 Position() const = 0;
  // Under `parent` at the local `position`.
  virtual void SetParent(engine::GameObject* parent, engine::Vec3 position) = 0;
  virtual void SetRotation(engine::Vec3 eulerAngles) = 0;
  // A press raises OnClick.
  virtual void Listen() = 0;
  virtual void UnListen() = 0;
  virtual void Destroy() = 0;
  virtual void Hide() = 0;
  virtual void PlayWiggle(std::function<void()> onDone) = 0;
};

class RewardProgressBoxItem : public IRewardProgressBoxItem, public engine::IDisposable {
 public:
  // Listens at once.
  RewardProgressBoxItem(RewardProgressBoxItemView& view, app::IFiberManager& fibers);
  engine::Vec3 Position() const override;
  void SetParent(engine::GameObject* parent, engine::Vec3 position) override;
  void SetRotation(engine::Vec3 eulerAngles) override;
  void Listen() override;
  void UnListen() override;
  void Destroy() override;
  void Hide() override;
  void PlayWiggle(std::function<void()> onDone) override;
  void Dispose() override { OnClick.Clear(); }

 private:
  engine::WeakRef<RewardProgressBoxItemView> _view;
  app::IFiberManager& _fibers;
  engine::Subscription _pressed;
};

class IRewardProgressBoxFactory {
 public:
  virtual ~IRewardProgressBoxFactory() = default;
  // A new box from the template of that index; nullptr when it cannot be made (logged).
  virtual std::shared_ptr<IRewardProgressBoxItem> Create(std::size_t index) = 0;
};

// A box's view from the template it is given, at the root of the scene.
class RewardProgressBoxItemViewFactory {
 public:
  RewardProgressBoxItemViewFactory(engine::TemplateLibrary& templates, engine::Scene& scene)
      : _templates(templates), _scene(scene) {}
  // Throws engine::TemplateError when the template is missing or makes no box.
  RewardProgressBoxItemView& Create(const std::string& templateName);

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
};

class RewardProgressBoxFactory : public IRewardProgressBoxFactory {
 public:
  RewardProgressBoxFactory(const IRewardProgressBoxItemBlueprintsDatabase& blueprints,
                           RewardProgressBoxItemViewFactory& viewFactory, app::IFiberManager& fibers)
      : _blueprints(blueprints), _viewFactory(viewFactory), _fibers(fibers) {}
  std::shared_ptr<IRewardProgressBoxItem> Create(std::size_t index) override;

 private:
  const IRewardProgressBoxItemBlueprintsDatabase& _blueprints;
  RewardProgressBoxItemViewFactory& _viewFactory;
  app::IFiberManager& _fibers;
};

class IRewardProgressBarProxy {
 public:
  virtual ~IRewardProgressBarProxy() = default;
  // Every call goes to this bar from now on.
  virtual void ReplaceProgressBar(std::unique_ptr<ui::IRewardProgressBar> progressBar) = 0;
};

// The bar of the window that is built last: the controller exists from the scene's
// start, the bar's view only once its window has been made.
class RewardProgressBarProxy : public ui::IRewardProgressBar, public IRewardProgressBarProxy {
 public:
  void ReplaceProgressBar(std::unique_ptr<ui::IRewardProgressBar> progressBar) override {
    _bar = std::move(progressBar);
  }
  // Without a bar: Initialize does nothing, RewardParent is none, and the others do
  // nothing (an animation reports its end at once).
  void Initialize(float value, float maxValue) override;
  void SetValue(float value) override;
  void SetAnimateValue(float value, std::function<void()> onFinish) override;
  void SetTitle(const std::string& title) override;
  engine::GameObject* RewardParent() const override;
  engine::Vec3 GetPosition(float value) const override;
  bool ReadyToFill(float value) const override;
  bool IsBarActive() const override;

 private:
  std::unique_ptr<ui::IRewardProgressBar> _bar;
};

class IRewardProgressBarController {
 public:
  virtual ~IRewardProgressBarController() = default;
  // Lays the bar and its boxes out for the current state.
  virtual void Initialize() = 0;
  virtual bool HaveRewardBox(std::int32_t index) const = 0;
  // Destroys and forgets the box at that progress; false when there is none.
  virtual bool TryRemoveRewardBox(std::int32_t index) = 0;
  virtual void ResetProgresBar() = 0;
  virtual void AnimateProgress(float animatedValue, std::function<void()> onFinish) = 0;
  virtual void LockRewards() = 0;
  virtual void UnlockRewards() = 0;
  virtual void HideRewards() = 0;
  // Nothing (and no onDone) without a box there.
  virtual void WiggleBox(std::int32_t index, std::function<void()> onDone) = 0;
  // The reward the box at that progress holds; nullptr when none stands there.
  virtual const ProgressRewardItem* RewardAt(std::int32_t index) const = 0;
};

class IRewardProgressBarBuilder {
 public:
  virtual ~IRewardProgressBarBuilder() = default;
  // A bar over the view, installed in the proxy, then laid out.
  virtual void Build(ui::RewardProgressBarView& view) = 0;
};

class RewardProgressBarBuilder : public IRewardProgressBarBuilder {
 public:
  RewardProgressBarBuilder(ui::IRewardProgressBarFactory& factory, IRewardProgressBarProxy& proxy,
                           IRewardProgressBarController& controller)
      : _factory(factory), _proxy(proxy), _controller(controller) {}
  void Build(ui::RewardProgressBarView& view) override;

 private:
  ui::IRewardProgressBarFactory& _factory;
  IRewardProgressBarProxy& _proxy;
  IRewardProgressBarController& _controller;
};

// The journal's day bar.
class RewardProgressBarController : public IRewardProgressBarController, public engine::IDisposable {
 public:
  RewardProgressBarController(IDaySettingsProvider& daySettingsDatabase, ui::IRewardProgressBar& rewardProgressBar,
                              IDayStateStorage& dayStateStorage, IRewardProgressBoxFactory& rewardProgressBoxFactory,
                              IQuestDatabase& questDatabase, IQuestStorage& questStorage,
                              economy::IRewardBubbleController& rewardBubbleController,
                              contracts::ICommonAudioController& audio, IMetaAudioController& metaAudioController);
  void Initialize() override;
  bool HaveRewardBox(std::int32_t index) const override { return _rewardBoxes.contains(index); }
  bool TryRemoveRewardBox(std::int32_t index) override;
  void ResetProgresBar() override;
  void AnimateProgress(float animatedValue, std::function<void()> onFinish) override;
  void LockRewards() override;
  void UnlockRewards() override;
  void HideRewards() override;
  void WiggleBox(std::int32_t index, std::function<void()> onDone) override;
  const ProgressRewardItem* RewardAt(std::int32_t index) const override;
  void Dispose() override;

 private:
  void LayOut(const IDaySettings& settings);
  void OnRewardBoxClick(IRewardProgressBoxItem& box);

  IDaySettingsProvider& _daySettingsDatabase;
  ui::IRewardProgressBar& _rewardProgressBar;
  IDayStateStorage& _dayStateStorage;
  IRewardProgressBoxFactory& _rewardProgressBoxFactory;
  IQuestDatabase& _questDatabase;
  IQuestStorage& _questStorage;
  economy::IRewardBubbleController& _rewardBubbleController;
  contracts::ICommonAudioController& _audio;
  IMetaAudioController& _metaAudioController;
  std::map<std::int32_t, std::shared_ptr<IRewardProgressBoxItem>> _rewardBoxes;
  std::map<const IRewardProgressBoxItem*, ProgressRewardItem> _itemsByBoxes;
  std::map<const IRewardProgressBoxItem*, engine::Subscription> _clicks;
  engine::LifetimeToken _lifetime;
};

class IQuestProgressBarBehaviour {
 public:
  virtual ~IQuestProgressBarBehaviour() = default;
  // Whether a box waits at the day's progress; answered when the day's settings are in.
  virtual void IsHaveReward(std::function<void(bool)> callback) = 0;
  virtual void UpdateProgressBar() = 0;
  virtual void LockProgressBar() = 0;
  virtual void UnLockProgressBar() = 0;
  // Fills the bar, then pays the box at the day's progress through the reward window.
  virtual void ShowRewards() = 0;
  virtual void HideAllRewards() = 0;
};

class QuestProgressBarBehaviour : public IQuestProgressBarBehaviour,
                                  public ui::IAfterWindowSwitchListener,
                                  public engine::IDisposable {
 public:
  // `questListController`: the journal's list, absent while the scene has none.
  // `rewardMemory`: where a reached box waits until it is paid, saved with the quest
  // that reached it, so leaving the scene or a kill before the journal pays it loses
  // nothing (the memory's launcher pays it at the next start); absent, a box is paid
  // only by the journal.
  QuestProgressBarBehaviour(IDayStateStorage& dayStateStorage, IDaySettingsProvider& daySettingsDatabase,
                            IRewardProgressBarController& rewardProgressBarController,
                            economy::IRewardsController& rewardsController, IQuestListController* questListController,
                            IQuestController& questController, economy::IRewardMemoryStorage* rewardMemory = nullptr);
  void IsHaveReward(std::function<void(bool)> callback) override;
  void UpdateProgressBar() override;
  void LockProgressBar() override { _rewardProgressBarController.LockRewards(); }
  void UnLockProgressBar() override { _rewardProgressBarController.UnlockRewards(); }
  void ShowRewards() override;
  void HideAllRewards() override { _rewardProgressBarController.HideRewards(); }
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

 private:
  void EnableList();
  // Through the reward window, the box at the day's progress, when one stands there.
  void PayBoxAtProgress();
  void RememberReachedBox(std::int32_t questNumber, std::int32_t reached);

  IDayStateStorage& _dayStateStorage;
  IDaySettingsProvider& _daySettingsDatabase;
  IRewardProgressBarController& _rewardProgressBarController;
  economy::IRewardsController& _rewardsController;
  IQuestListController* _questListController;
  IQuestController& _questController;
  economy::IRewardMemoryStorage* _rewardMemory;
  // The remembered reward of each box reached in this scene, by its progress.
  std::map<std::int32_t, std::shared_ptr<const economy::RewardInfo>> _reachedBoxes;
  std::int32_t _lastFinishedQuestIndex = 0;
  bool _isWaitRewarding = false;
  // A fill that pays a box is on its way.
  bool _fillPending = false;
  engine::Subscription _finishQuest;
  engine::LifetimeToken _lifetime;
};

// Template component "RewardProgressBoxItemView".
void RegisterRewardProgressBoxComponents(engine::TemplateLibrary& library);

}  // namespace meta
