#pragma once
// The daily reward window: one pack per streak day in a row, the days already claimed
// shown as taken, today's pack playing its opening, then a confirm button. Closing it,
// whichever way, grants today's items and tells the launch step, which records the
// claim: the items and the claim are one change, written together.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/daily/daily_rewards.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/math.h"
#include "ui/windows/template_view.h"
#include "ui/windows/window_base.h"

namespace engine {
class Button;
class ClipPlayer;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace economy {

enum class EDailyRewardWindowItemPackState : std::int32_t {
  Closed = 0,
  Opened = 1,
  Taken = 2,
};

class IDailyRewardWindowItemView {
 public:
  virtual ~IDailyRewardWindowItemView() = default;
  virtual engine::Vec2 Position() const = 0;
  virtual engine::Vec2 Size() const = 0;
  virtual void SetIcon(const std::string& icon, bool isUnlimited) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// One item slot. Children: "Icon" (image), "BaseSlot" and "UnlimitedSlot" (the two
// backgrounds), "Taken" (the slot's taken mark); every text below an object named
// "Amount" shows the amount.
class DailyRewardWindowItemView : public engine::Behaviour, public IDailyRewardWindowItemView {
 public:
  void BindChildren(std::string_view templateName);
  engine::Vec2 Position() const override;
  engine::Vec2 Size() const override;
  void SetIcon(const std::string& icon, bool isUnlimited) override;
  void SetText(const std::string& text) override;
  void SetVisible(bool visible) override;
  void EnableTaken(bool value);
  void EnableText(bool value);

  const std::string& IconSprite() const;
  bool IsTaken() const;
  bool IsUnlimitedSlot() const;
  std::string Text() const;

 private:
  engine::UiImage* _icon = nullptr;
  std::vector<engine::UiText*> _texts;
  engine::GameObject* _baseSlot = nullptr;
  engine::GameObject* _unlimitedSlot = nullptr;
  engine::GameObject* _taken = nullptr;
};

class IDailyRewardWindowItemPackView {
 public:
  virtual ~IDailyRewardWindowItemPackView() = default;
  virtual std::vector<IDailyRewardWindowItemView*> Items() const = 0;
  virtual EDailyRewardWindowItemPackState State() const = 0;
  virtual void PlayOpeningAnimation(std::function<void()> onFinish) = 0;
  virtual void SetState(EDailyRewardWindowItemPackState state) = 0;
};

// One streak day. Children: "Closed", "Opening", "Taken" (direct children), the item
// views below it; a ClipPlayer on the pack plays the opening clip "DailyPackOpen", an
// optional one on "Particles" the burst.
class DailyRewardWindowItemPackView : public engine::Behaviour, public IDailyRewardWindowItemPackView {
 public:
  static constexpr const char* OpenClip = "DailyPackOpen";
  static constexpr const char* ParticlesClip = "DailyPackParticles";

  void BindChildren(std::string_view templateName);
  std::vector<IDailyRewardWindowItemView*> Items() const override;
  const std::vector<DailyRewardWindowItemView*>& ItemViews() const { return _items; }
  EDailyRewardWindowItemPackState State() const override { return _state; }
  void PlayOpeningAnimation(std::function<void()> onFinish) override;
  void SetState(EDailyRewardWindowItemPackState state) override;
  bool IsTakenMarkShown() const;
  bool IsOpeningShown() const;

 private:
  void ShowLook(bool taken, bool opening);
  engine::Routine Opening();

  std::vector<DailyRewardWindowItemView*> _items;
  engine::ClipPlayer* _animation = nullptr;
  engine::GameObject* _taken = nullptr;
  engine::GameObject* _opening = nullptr;
  engine::GameObject* _closed = nullptr;
  engine::ClipPlayer* _showParticleAnimation = nullptr;
  std::function<void()> _onFinish;
  float _normalizedTime = 0.0f;
  EDailyRewardWindowItemPackState _state = EDailyRewardWindowItemPackState::Closed;
};

// The window's view: "ButtonConfirm" and the packs below it in day order.
class DailyRewardWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnConfirm;

  void BindView(std::string_view templateName);
  std::vector<IDailyRewardWindowItemPackView*> ItemPacks() const;
  const std::vector<DailyRewardWindowItemPackView*>& PackViews() const { return _itemPacks; }
  void SetConfirmButtonVisible(bool visible);
  bool IsConfirmButtonVisible() const;
  engine::Button* ButtonConfirm() const { return _buttonConfirm; }

 private:
  engine::Button* _buttonConfirm = nullptr;
  std::vector<DailyRewardWindowItemPackView*> _itemPacks;
  engine::Subscription _confirm;
};

// Template component types "DailyRewardWindowView", "DailyRewardWindowItemPackView"
// and "DailyRewardWindowItemView".
void RegisterDailyRewardWindowComponents(engine::TemplateLibrary& library);

class IDailyRewardWindowViewBuilder {
 public:
  virtual ~IDailyRewardWindowViewBuilder() = default;
  virtual void Build(const DailyRewardWindowData* data) = 0;
};

class DailyRewardWindowViewBuilder : public IDailyRewardWindowViewBuilder {
 public:
  DailyRewardWindowViewBuilder(ui::LazyView<DailyRewardWindowView>& view, ICurrencyIconProvider& iconProvider,
                               ICurrencyBehaviourModelProvider& behaviourModelProvider)
      : _view(view), _iconProvider(iconProvider), _behaviourModelProvider(behaviourModelProvider) {}

  // Every pack closed, the claimed days taken with their items, today's pack opened.
  void Build(const DailyRewardWindowData* data) override;

 private:
  void Fill(DailyRewardWindowItemPackView& pack, const std::vector<CurrencyItemData>& items);

  ui::LazyView<DailyRewardWindowView>& _view;
  ICurrencyIconProvider& _iconProvider;
  ICurrencyBehaviourModelProvider& _behaviourModelProvider;
};

class DailyRewardWindow : public ui::AbstractWindow, public IDailyRewardWindow, public engine::IDisposable {
 public:
  DailyRewardWindow(ui::LazyView<DailyRewardWindowView>& view, IDailyRewardWindowViewBuilder& viewBuilder,
                    ICurrencyObtainHandler& currencyObtainHandler, storage::IStorageTransactions& transactions)
      : _view(view),
        _viewBuilder(viewBuilder),
        _currencyObtainHandler(currencyObtainHandler),
        _transactions(transactions) {}

  ui::EWindowType Type() const override { return ui::EWindowType::DailyReward; }
  void SetData(std::shared_ptr<const DailyRewardWindowData> data,
               std::shared_ptr<const RewardInfo> rewardInfo) override;
  void Dispose() override { OnObtainRewards.Clear(); }

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  // Grants today's items (once) whichever way the window closes; OnObtainRewards is
  // raised inside the same change.
  void OnBeforeClose() override;

 private:
  ui::LazyView<DailyRewardWindowView>& _view;
  IDailyRewardWindowViewBuilder& _viewBuilder;
  ICurrencyObtainHandler& _currencyObtainHandler;
  storage::IStorageTransactions& _transactions;
  std::shared_ptr<const DailyRewardWindowData> _data;
  std::shared_ptr<const RewardInfo> _rewardInfo;
  engine::Subscription _confirm;
  engine::LifetimeToken _alive;
};

}  // namespace economy
