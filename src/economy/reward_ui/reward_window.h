#pragma once
// The universal reward window: an optional gift box that opens on the player's tap,
// then the reward's items with their icons and amounts; after the next tap everything
// is credited, the window reports the reward obtained and goes back.
//
// The item slot and group views below are shared with the confirm-purchase window.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fibers.h"
#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/content_buy.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/rewards/rewards.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/routines/routine.h"
#include "engine/scene/template_library.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/window_base.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts
namespace ui {
class IScreenTouchBlocker;
}

namespace economy {

// The title's letter effect: the text appears letter by letter ("lettersPerSecond").
class TextRevealAnimation : public engine::Behaviour {
 public:
  // Sets the whole text and starts revealing it from the first letter.
  void SetText(std::string text);
  // Restarts the reveal of the current text.
  void Refresh();
  void SetLettersPerSecond(float value) { _lettersPerSecond = value; }
  const std::string& FullText() const { return _text; }
  bool IsRevealing() const { return _shown < _letters; }
  void Update(float deltaTime) override;

 private:
  engine::UiText* Text() const;
  void Apply();

  std::string _text;
  std::size_t _letters = 0;
  std::size_t _shown = 0;
  float _elapsed = 0.0f;
  float _lettersPerSecond = 40.0f;
};

class IRewardWindowItemView {
 public:
  virtual ~IRewardWindowItemView() = default;
  virtual engine::Vec3 Position() const = 0;
  virtual engine::Vec2 Size() const = 0;
  virtual void SetIcon(const std::string& icon, bool isUnlimited) = 0;
  // The glow shows only with a sprite.
  virtual void SetShinyIcon(const std::string& icon) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetVisible(bool isVisible) = 0;
};

// One item slot. Children: "Icon" (image), "GlowIcon" (image, optional), "BaseSlot"
// and "UnlimitedSlot" (the two backgrounds, optional); every text at or below an
// object whose name begins with "Amount" shows the item's text.
class RewardWindowItemView : public engine::Behaviour, public IRewardWindowItemView {
 public:
  void BindChildren(std::string_view templateName);
  engine::Vec3 Position() const override;
  engine::Vec2 Size() const override;
  void SetIcon(const std::string& icon, bool isUnlimited) override;
  void SetShinyIcon(const std::string& icon) override;
  void SetText(const std::string& text) override;
  void SetVisible(bool isVisible) override;

  bool IsVisible() const { return Owner().ActiveSelf(); }
  const std::string& IconSprite() const;
  std::string Text() const;
  bool IsUnlimitedSlot() const;
  bool IsGlowShown() const;

 private:
  engine::UiImage* glowIcon = nullptr;
  engine::UiImage* _icon = nullptr;
  std::vector<engine::UiText*> _itemsText;
  engine::GameObject* _baseSlot = nullptr;
  engine::GameObject* _unlimitedSlot = nullptr;
};

// A row of slots for one count of items.
class RewardWindowItemGroupView : public engine::Behaviour {
 public:
  void BindChildren(std::string_view templateName);
  std::size_t GetMaxDisplayAmount() const { return _items.size(); }
  const std::vector<RewardWindowItemView*>& Items() const { return _items; }
  void SetVisible(bool visible) { Owner().SetActive(visible); }
  bool IsVisible() const { return Owner().ActiveSelf(); }
  // The k-th item that is neither decor nor a pet goes into slot k; each slot shows
  // once its icon answers (with or without a sprite).
  void SetItems(IRewardCurrencyIconProvider& iconProvider, ICurrencyBehaviourModelProvider& behaviourProvider,
                const std::vector<CurrencyItemData>& items);
  static bool IsCurrencyHasIcon(ECurrencyType currencyType);

 private:
  std::vector<RewardWindowItemView*> _items;
};

// The number of items a screen shows: those that are neither decor nor a pet.
std::size_t DisplayableItemCount(const std::vector<CurrencyItemData>& items);

// The view of the window. Children: "TitleText" (text, with an optional
// TextRevealAnimation), "DescriptionText", "TapText" (texts), "ItemsPanel",
// "ChestPanel", "Confetti"; an optional ClipPlayer on "Content" plays the content
// clips; the item groups are every RewardWindowItemGroupView below.
class RewardWindowView : public ui::AbstractWindowView {
 public:
  void BindView(std::string_view templateName);

  const std::vector<RewardWindowItemGroupView*>& RewardGroups() const { return _rewardGroups; }
  void SetTitle(const std::string& text);
  void SetDescription(const std::string& text);
  void SetTapText(const std::string& text);
  void SetChestVisible(bool visible);
  void SetItemsVisible(bool visible);
  void SetConfettiVisible(bool visible);
  void AttachChestView(GiftBoxView& view);
  void PlayAnimation(bool show);
  void PlayTextAnimation(bool show);
  void PlayContentAppearAnimation();
  // Plays the attached box's open animation; returns the seconds the opening takes.
  float PlayChestOpen();
  void ResetView();

  // Designer values (template properties of the component).
  float _chestOpenTime = 1.0f;
  std::string showAnimName;
  std::string hideAnimName;
  std::string showTextAnimName;
  std::string hideTextAnimName;

  const std::string& Title() const;
  std::string Description() const;
  std::string TapText() const;
  bool IsChestVisible() const;
  bool IsItemsVisible() const;
  bool IsConfettiVisible() const;
  GiftBoxView* ChestView() const { return _chestView.Get(); }

 private:
  void PlayClip(const std::string& name);

  engine::UiText* _titleText = nullptr;
  TextRevealAnimation* _titleAnimation = nullptr;
  engine::UiText* _descriptionText = nullptr;
  engine::UiText* _tapText = nullptr;
  std::vector<RewardWindowItemGroupView*> _rewardGroups;
  engine::GameObject* _itemsPanel = nullptr;
  engine::GameObject* _chestPanel = nullptr;
  engine::GameObject* _confettiObject = nullptr;
  engine::ClipPlayer* _contentAnimation = nullptr;
  engine::WeakRef<GiftBoxView> _chestView;
};

class IRewardWindowViewBuilder {
 public:
  virtual ~IRewardWindowViewBuilder() = default;
  // The box screen with the default box.
  virtual void BuildChestScreen(const RewardVisualData& data) = 0;
  // The box screen with the box of that name (the default box for an unknown name).
  virtual void BuildChestScreen(const RewardVisualData& data, const std::string& chestId) = 0;
  virtual void BuildItemsScreen(const RewardVisualData& data, const std::vector<CurrencyItemData>& items) = 0;
};

class RewardWindowViewBuilder : public IRewardWindowViewBuilder {
 public:
  RewardWindowViewBuilder(ui::LazyView<RewardWindowView>& view, contracts::ILocalization& localization,
                          IRewardCurrencyIconProvider& iconProvider, IRewardBoxIconProvider& boxIconProvider,
                          ICurrencyBehaviourModelProvider& behaviourProvider,
                          GiftBoxView::GiftBoxViewFactory& giftBoxViewFactory)
      : _view(view),
        _localization(localization),
        _iconProvider(iconProvider),
        _boxIconProvider(boxIconProvider),
        _behaviourProvider(behaviourProvider),
        _giftBoxViewFactory(giftBoxViewFactory) {}

  void BuildChestScreen(const RewardVisualData& data) override;
  void BuildChestScreen(const RewardVisualData& data, const std::string& chestId) override;
  void BuildItemsScreen(const RewardVisualData& data, const std::vector<CurrencyItemData>& items) override;

 private:
  void BuildChest(const RewardVisualData& data, const std::string* blueprint);
  void SetViewText(const std::string& title, const std::string& description, const std::string& tapText);
  std::string Text(const std::string& key) const;

  ui::LazyView<RewardWindowView>& _view;
  contracts::ILocalization& _localization;
  IRewardCurrencyIconProvider& _iconProvider;
  IRewardBoxIconProvider& _boxIconProvider;
  ICurrencyBehaviourModelProvider& _behaviourProvider;
  GiftBoxView::GiftBoxViewFactory& _giftBoxViewFactory;
};

class RewardWindow : public ui::AbstractWindow, public IRewardWindow, public engine::IDisposable {
 public:
  // Seconds between the last tap and the crediting.
  static constexpr float RewardAnimationTime = 0.9f;
  // Seconds a screen shows before taps count.
  static constexpr float ScreenShowTime = 1.0f;

  // The buy controllers may be null while the decor and pet features are not bound:
  // their items then count as given at once.
  RewardWindow(ui::LazyView<RewardWindowView>& view, IRewardWindowViewBuilder& viewBuilder,
               app::IFiberManager& fiberManager, IRewardVisualDataProvider& visualDataProvider,
               ICurrencyObtainHandler& currencyObtainHandler, ui::IScreenTouchBlocker& screenTouchBlocker,
               contracts::ICommonAudioController& audioController, IPetBuyController* petBuyController,
               IDecorBuyController* decorBuyController, storage::IStorageTransactions& transactions,
               ui::IUiController& uiController);

  ui::EWindowType Type() const override { return ui::EWindowType::RewardUniversal; }
  // A box laid out before the window opened is laid out again for the new reward.
  void SetData(RewardInfoPtr rewardInfo) override {
    _rewardInfo = std::move(rewardInfo);
    _chestScreenBuilt = false;
    _itemsScreenBuilt = {};
    _leaveOnReopen = false;
  }
  void Dispose() override;

  bool IsPresenting() const { return _presentation.IsRunning(); }
  // The chest screen shows the reward's own chest, by its id, rather than the kind's box
  // (the story level's window, where each milestone has its chest).
  void ShowRewardChest(bool value) { _rewardChest = value; }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;
  // Just before the items screen shows: a window that pays for its reward pays here.
  virtual void OnItemsScreen(const RewardInfoPtr&) {}
  // When the presentation of the reward begins, before its first screen.
  virtual void OnPresentationStart(const RewardInfoPtr&) {}

 private:
  engine::Routine Presentation();
  void BuildChestScreen(const RewardVisualData& data, const RewardInfoPtr& reward);
  engine::Routine Obtain(RewardInfoPtr reward, std::vector<CurrencyItemData> items);
  void Finish(const RewardInfoPtr& reward);
  // Out of the cutscene window a design's buy flow left open over this window, then out
  // of this one.
  engine::Routine LeaveCutscene();

  ui::LazyView<RewardWindowView>& _view;
  IRewardWindowViewBuilder& _viewBuilder;
  app::IFiberManager& _fiberManager;
  IRewardVisualDataProvider& _visualDataProvider;
  ICurrencyObtainHandler& _currencyObtainHandler;
  ui::IScreenTouchBlocker& _screenTouchBlocker;
  contracts::ICommonAudioController& _audioController;
  IPetBuyController* _petBuyController;
  IDecorBuyController* _decorBuyController;
  storage::IStorageTransactions& _transactions;
  ui::IUiController& _uiController;
  bool _screenTouched = false;
  // Reopened under the cutscene window it has left: the reward is given, the window goes
  // back at once rather than present it again.
  bool _leaveOnReopen = false;
  bool _inputBlocked = false;
  bool _rewardChest = false;
  // Laid out as the window opens; the presentation then starts on it.
  bool _chestScreenBuilt = false;
  // The reward whose items screen, without a box before it, was laid out as the window
  // opened.
  RewardInfoPtr _itemsScreenBuilt;
  RewardInfoPtr _rewardInfo;
  engine::RoutineHandle _presentation;
  engine::Subscription _touch;
  engine::LifetimeToken _alive;
};

// A kind of the reward window's view under a component type of its own, read from the
// same properties as "RewardWindowView".
template <typename View>
void RegisterRewardWindowViewKind(engine::TemplateLibrary& library, const std::string& type) {
  library.RegisterComponent(type,
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = object.AddComponent<View>();
                              view._chestOpenTime = p.GetFloat("chestOpenTime", 1.0f);
                              view.showAnimName = p.GetString("showAnimName");
                              view.hideAnimName = p.GetString("hideAnimName");
                              view.showTextAnimName = p.GetString("showTextAnimName");
                              view.hideTextAnimName = p.GetString("hideTextAnimName");
                              return view;
                            });
}

// Template component types "RewardWindowView" (properties "chestOpenTime",
// "showAnimName", "hideAnimName", "showTextAnimName", "hideTextAnimName"),
// "RewardWindowItemGroupView", "RewardWindowItemView", "TextRevealAnimation"
// ("lettersPerSecond"), "GiftBoxView", "SceneRewardView" and "RewardParticleLifetime"
// ("seconds").
void RegisterRewardWindowComponents(engine::TemplateLibrary& library);

// The reward lines that may be shown and credited; the others (an unknown currency, a
// negative amount) are logged under `context` and left out.
std::vector<CurrencyItemData> GrantableItems(const RewardInfo* reward, const char* context);

}  // namespace economy
