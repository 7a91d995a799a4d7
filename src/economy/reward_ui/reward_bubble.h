#pragma once
// The reward bubble: a small speech bubble that shows what a box holds, at the box,
// when the player taps a box that cannot be opened yet. It hides by itself after 3
// seconds and at once on a tap. A second variant also shows a text and, when the box
// holds a decor item or a pet, a preview button.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/reward_ui/content_buy.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace economy {

// The lists are parallel: slot i uses element i of each.
class IRewardBubbleView {
 public:
  virtual ~IRewardBubbleView() = default;
  engine::Event<> OnBubbleTap;
  virtual const std::vector<engine::GameObject*>& RewardObjects() const = 0;
  virtual const std::vector<engine::GameObject*>& RewardUnlimitedObjects() const = 0;
  virtual const std::vector<engine::UiImage*>& RewardImages() const = 0;
  virtual const std::vector<engine::UiText*>& RewardAmount() const = 0;
  virtual const std::vector<engine::UiText*>& RewardUnlimitedAmount() const = 0;
  virtual const std::vector<engine::GameObject*>& RewardBaseObjects() const = 0;
  // Parents the bubble with identity local rotation and scale 1.
  virtual void SetParent(engine::GameObject* parent) = 0;
  // Shows the bubble with its body at the world position.
  virtual void Show(engine::Vec3 position) = 0;
  virtual void Hide() = 0;
};

class IRewardBubbleWithTextView : public virtual IRewardBubbleView {
 public:
  engine::Event<const std::vector<CurrencyItemData>&> OnPreviewTap;
  virtual engine::GameObject* RewardBlockObject() const = 0;
  virtual engine::UiText* RewardText() const = 0;
  virtual const std::vector<CurrencyItemData>& Rewards() const = 0;
  virtual void SetRewards(std::vector<CurrencyItemData> rewards) = 0;
  virtual void EnablePreviewButton(bool isOn) = 0;
  // With neither items nor a preview, the body is only as tall as its text.
  virtual void FitToText(bool textOnly) = 0;
};

// The plain bubble. Children: "BackgroundButton" (a Button around the bubble), "Body"
// (placed at the requested point), and below "Body/Slots" one object per slot, each
// with "Icon" (image), "Base" and "Unlimited" (decorations), "Base/Amount" and
// "Unlimited/Amount" (texts).
class RewardBubbleView : public engine::Behaviour, public virtual IRewardBubbleView, public engine::IDisposable {
 public:
  // Binds the children, connects the background button and hides the bubble.
  virtual void BindView(std::string_view templateName);

  const std::vector<engine::GameObject*>& RewardObjects() const override { return _rewardObjects; }
  const std::vector<engine::GameObject*>& RewardUnlimitedObjects() const override { return _rewardUnlimitedObjects; }
  const std::vector<engine::UiImage*>& RewardImages() const override { return _rewardImages; }
  const std::vector<engine::UiText*>& RewardAmount() const override { return _rewardAmount; }
  const std::vector<engine::UiText*>& RewardUnlimitedAmount() const override { return _rewardUnlimitedAmount; }
  const std::vector<engine::GameObject*>& RewardBaseObjects() const override { return _rewardBaseObjects; }
  void SetParent(engine::GameObject* parent) override;
  void Show(engine::Vec3 position) override;
  void Hide() override;
  void Dispose() override;

  bool IsShown() const { return Owner().ActiveSelf(); }
  engine::GameObject* Body() const { return _rewardWindow; }
  engine::Button* BackgroundButton() const { return _backgroundButton; }

 protected:
  engine::GameObject* _rewardSlots = nullptr;

 private:
  std::vector<engine::GameObject*> _rewardObjects;
  std::vector<engine::UiImage*> _rewardImages;
  std::vector<engine::UiText*> _rewardAmount;
  engine::GameObject* _rewardWindow = nullptr;
  std::vector<engine::GameObject*> _rewardUnlimitedObjects;
  std::vector<engine::UiText*> _rewardUnlimitedAmount;
  std::vector<engine::GameObject*> _rewardBaseObjects;
  engine::Button* _backgroundButton = nullptr;
  engine::Subscription _backgroundClick;
};

// The bubble with a text. Further children: "Body/Text" (text), "Body/PreviewButton"
// (a Button, optional); "Body/Slots" is the item row.
class RewardBubbleWithTextView : public RewardBubbleView, public IRewardBubbleWithTextView {
 public:
  void BindView(std::string_view templateName) override;
  engine::GameObject* RewardBlockObject() const override { return _rewardBlockObject; }
  engine::UiText* RewardText() const override { return _rewardText; }
  const std::vector<CurrencyItemData>& Rewards() const override { return _rewards; }
  void SetRewards(std::vector<CurrencyItemData> rewards) override { _rewards = std::move(rewards); }
  void EnablePreviewButton(bool isOn) override;
  void FitToText(bool textOnly) override;
  void Dispose() override;

  engine::Button* PreviewButton() const { return _previewButton; }

 private:
  engine::UiText* _rewardText = nullptr;
  // The body's height as designed, for items.
  float _bodyHeight = 0.0f;
  engine::GameObject* _rewardBlockObject = nullptr;
  engine::Button* _previewButton = nullptr;
  std::vector<CurrencyItemData> _rewards;
  engine::Subscription _previewClick;
};

class IRewardBubbleContentPreviewNotifier : public IContentPreviewNotifier {
 public:
  // Raises OnContentPreview(contentId, reason, none, callback) when anyone listens.
  virtual void TryNotify(const std::string& contentId, const std::string& reason, std::function<void()> callback) = 0;
};

class RewardBubbleContentPreviewNotifier : public IRewardBubbleContentPreviewNotifier, public engine::IDisposable {
 public:
  void TryNotify(const std::string& contentId, const std::string& reason, std::function<void()> callback) override;
  void Dispose() override { OnContentPreview.Clear(); }
};

// Slot i shows item i (its icon, and its amount or duration in the frame its kind
// uses); slots past the items are hidden, items past the slots are not shown.
void FillRewardSlots(IRewardBubbleView& view, const std::vector<CurrencyItemData>& rewards,
                     ICurrencyBehaviourModelProvider& behaviours, ICurrencyIconProvider& icons);

class IRewardBubbleController {
 public:
  virtual ~IRewardBubbleController() = default;
  virtual void ShowBubble(const std::vector<CurrencyItemData>& rewards, engine::Vec3 position) = 0;
  // `rewards` nullptr: the text alone. `reason` goes with a content preview.
  virtual void ShowBubbleWithText(const std::vector<CurrencyItemData>* rewards, engine::Vec3 position,
                                  const std::string& text, const std::string& reason) = 0;
};

class RewardBubbleController : public IRewardBubbleController,
                               public app::IUpdatable,
                               public engine::IDisposable,
                               public ui::IAttachableUiElement {
 public:
  static constexpr float AppearTime = 3.0f;

  RewardBubbleController(IRewardBubbleView& bubbleView, IRewardBubbleWithTextView& bubbleTextView,
                         ICurrencyBehaviourModelProvider& currencyBehaviourModelProvider,
                         ui::IUiController& uiController, ICurrencyIconProvider& currencyIconProvider,
                         IRewardBubbleContentPreviewNotifier& contentPreviewNotifier);

  void ShowBubble(const std::vector<CurrencyItemData>& rewards, engine::Vec3 position) override;
  void ShowBubbleWithText(const std::vector<CurrencyItemData>* rewards, engine::Vec3 position, const std::string& text,
                          const std::string& reason) override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;
  ui::EAttachableUiElementType AttachOptions() const override { return ui::EAttachableUiElementType::Bubble; }
  void SetParent(engine::GameObject* parent) override;

  bool IsAnimating() const { return _isAnimating; }

 private:
  void FillSlots(IRewardBubbleView& view, const std::vector<CurrencyItemData>& rewards);
  void Disappear();
  void OnBubblePreviewTap(const std::vector<CurrencyItemData>& rewards);
  void BackAfterPreview();

  IRewardBubbleView& _bubbleView;
  IRewardBubbleWithTextView& _bubbleTextView;
  ICurrencyBehaviourModelProvider& _currencyBehaviourModelProvider;
  ui::IUiController& _uiController;
  ICurrencyIconProvider& _currencyIconProvider;
  IRewardBubbleContentPreviewNotifier& _contentPreviewNotifier;
  bool _isAnimating = false;
  float _currAppearTime = 0.0f;
  std::string _showBubbleReason;
  engine::Subscription _plainTap;
  engine::Subscription _textTap;
  engine::Subscription _previewTap;
  engine::LifetimeToken _alive;
};

// Template component types "RewardBubbleView" and "RewardBubbleWithTextView".
void RegisterRewardBubbleComponents(engine::TemplateLibrary& library);

}  // namespace economy
