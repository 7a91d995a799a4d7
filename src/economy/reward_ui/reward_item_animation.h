#pragma once
// Flying reward icons: a copy of a currency's icon with a particle tail flies from a
// point of the screen to the HUD panel of that currency (or, reversed, from the panel
// to a point), bursts on arrival and reports the currency and amount, which the
// rewards builder then credits. So for the screens that fly their items, an amount
// reaches the balance when its icon lands.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/initialization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/flying/movement_effect.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "ui/windows/window_type.h"

namespace engine {
class RectTransform;
class TemplateLibrary;
class UiImage;
}  // namespace engine
namespace ui {
class ICanvasUIProvider;
}

namespace economy {

// One flight, filled by the caller.
struct RewardItemAnimationData {
  engine::Vec3 StartPosition;
  // The currency's target position for a normal flight, the destination of a reverse one.
  engine::Vec3 EndPosition;
  engine::Vec2 StartSize;
  ECurrencyType Type = ECurrencyType::Coin;
  // Reported when the flight ends; 0 for flights that only show a spend.
  std::int32_t Quantity = 0;
  bool ReverseFly = false;
  // Control points of a curved path, start first and end last; empty for none.
  std::vector<engine::Vec3> BezierPoints;
};

class IRewardItemAnimator {
 public:
  virtual ~IRewardItemAnimator() = default;
  // (currency, amount): once per Animate, when its icon has arrived.
  engine::Event<ECurrencyType, std::int32_t> OnItemAnimationFinish;
  // Starts one flight and returns at once.
  virtual void Animate(const RewardItemAnimationData& data) = 0;
};

// ---- designer data ----

// {"_itemTargets": [{"Currency": 5, "Panel": 1}], "TipDisplayDelay": 0.5,
//  "ItemAnimationDuration": 0.8, "DefaultSpeed": 1400}
struct RewardWindowConfigAsset {
  struct CurrencyPanel {
    ECurrencyType Currency = ECurrencyType::Coin;
    ui::EPanelType Panel = ui::EPanelType::Stars;
  };
  std::vector<CurrencyPanel> _itemTargets;
  float TipDisplayDelay = 0.0f;
  float ItemAnimationDuration = 0.8f;
  float DefaultSpeed = 1400.0f;
};

engine::Result<RewardWindowConfigAsset> ReadRewardWindowConfig(const std::string& text);
// A missing or unreadable file is logged and gives the defaults without targets.
RewardWindowConfigAsset LoadRewardWindowConfig(const std::string& path);

class IRewardWindowConfigProvider {
 public:
  virtual ~IRewardWindowConfigProvider() = default;
  virtual float TipDisplayDelay() const = 0;
  virtual float ItemAnimationDuration() const = 0;
  virtual float DefaultSpeed() const = 0;
  // The mapped panel; Stars for a currency the asset does not list.
  virtual ui::EPanelType GetTargetForItem(ECurrencyType currency) const = 0;
};

class RewardWindowConfigProvider : public IRewardWindowConfigProvider {
 public:
  // A later row of the same currency replaces an earlier one.
  explicit RewardWindowConfigProvider(const RewardWindowConfigAsset& asset);
  float TipDisplayDelay() const override { return _tipDisplayDelay; }
  float ItemAnimationDuration() const override { return _itemAnimationDuration; }
  float DefaultSpeed() const override { return _defaultSpeed; }
  ui::EPanelType GetTargetForItem(ECurrencyType currency) const override;

 private:
  float _tipDisplayDelay = 0.0f;
  float _itemAnimationDuration = 0.0f;
  float _defaultSpeed = 0.0f;
  std::unordered_map<ECurrencyType, ui::EPanelType> _currencyToPanel;
};

// ---- where icons land ----

class IRewardItemTargetController {
 public:
  virtual ~IRewardItemTargetController() = default;
  virtual void MakeTargetVisible(ECurrencyType currency) = 0;
  // (1, 1) when the currency has no panel.
  virtual engine::Vec2 GetTargetSize(ECurrencyType currency) const = 0;
  // The zero vector when the currency has no panel.
  virtual engine::Vec3 GetTargetPosition(ECurrencyType currency) const = 0;
  virtual engine::GameObject* GetTargetTransform(ECurrencyType currency) const = 0;
  virtual IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType panelType) const = 0;
};

class RewardItemTargetController : public IRewardItemTargetController {
 public:
  // `panels`: every target panel of the scene; a later panel of a type replaces an
  // earlier one.
  RewardItemTargetController(std::vector<IRewardItemTargetPanel*> panels, IRewardWindowConfigProvider& config);

  void MakeTargetVisible(ECurrencyType currency) override;
  engine::Vec2 GetTargetSize(ECurrencyType currency) const override;
  engine::Vec3 GetTargetPosition(ECurrencyType currency) const override;
  engine::GameObject* GetTargetTransform(ECurrencyType currency) const override;
  IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType panelType) const override;

 private:
  IRewardItemTargetPanel* PanelOf(ECurrencyType currency) const;

  std::unordered_map<ui::EPanelType, IRewardItemTargetPanel*> _panels;
  IRewardWindowConfigProvider& _config;
};

// ---- the flying icon ----

class IAnimatableRewardItemView {
 public:
  virtual ~IAnimatableRewardItemView() = default;
  // What the movement effect moves.
  virtual engine::RectTransform& ItemTransform() = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  // Hides the image until a tail is attached.
  virtual void SetIcon(const std::string& icon) = 0;
  // Puts the tail behind the icon and shows the image.
  virtual void SetTail(engine::GameObject* tail) = 0;
  virtual void SetSize(engine::Vec2 size) = 0;
  virtual void SetParent(engine::GameObject* parent) = 0;
  // Destroys the icon with its tail.
  virtual void Dispose() = 0;
  // False once the icon's object is gone.
  virtual bool IsAlive() const = 0;
};

// The flying icon's template root: a rectangle with the image on its child "Icon".
class AnimatableRewardItemView : public engine::Behaviour, public IAnimatableRewardItemView {
 public:
  engine::RectTransform& ItemTransform() override;
  void SetPosition(engine::Vec3 position) override;
  void SetIcon(const std::string& icon) override;
  void SetTail(engine::GameObject* tail) override;
  void SetSize(engine::Vec2 size) override;
  void SetParent(engine::GameObject* parent) override;
  void Dispose() override;
  bool IsAlive() const override { return _self.Alive(); }

  engine::UiImage* Icon();

 protected:
  void Awake() override { _self = Owner().Weak(); }

 private:
  engine::WeakRef<engine::GameObject> _self;
};

class IRewardUIFactory {
 public:
  virtual ~IRewardUIFactory() = default;
  // A new flying icon, or nullptr (logged) when its template cannot be built.
  virtual IAnimatableRewardItemView* CreateAnimatableItem() = 0;
};

class RewardUIFactory : public IRewardUIFactory {
 public:
  RewardUIFactory(engine::TemplateLibrary& templates, engine::Scene& scene, std::string itemTemplate)
      : _templates(templates), _scene(scene), _itemTemplate(std::move(itemTemplate)) {}
  IAnimatableRewardItemView* CreateAnimatableItem() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  std::string _itemTemplate;
};

// ---- the animator ----

class RewardItemAnimator : public IRewardItemAnimator, public engine::IDisposable {
 public:
  RewardItemAnimator(IRewardUIFactory& uiFactory, ui::ICanvasUIProvider& canvasProvider,
                     IMovementEffectFactory& rewardMovementEffectFactory, ICurrencyIconProvider& currencyIconProvider,
                     IRewardItemTargetController& rewardTargets, IRewardWindowConfigProvider& config,
                     IRewardParticleFactory& rewardParticleFactory);

  // A line of an unknown currency or with a negative amount is logged and does not fly.
  void Animate(const RewardItemAnimationData& data) override;
  void Dispose() override;

  std::size_t FlightCount() const { return _animations.size(); }

  struct AnimationData {
    IMovementEffect* MovementEffect = nullptr;
    IAnimatableRewardItemView* View = nullptr;
    economy::MovementEffectData MovementEffectData;
    ECurrencyType Currency = ECurrencyType::Coin;
    std::int32_t Amount = 0;
  };

 private:
  // What one Animate shares between its flights: it reports once.
  struct Request {
    RewardItemAnimationData Data;
    engine::WeakRef<engine::GameObject> Tail;
    engine::GameObject* UiPlace = nullptr;
    engine::GameObject* WindowPlace = nullptr;
    bool Reported = false;
  };
  struct Flight {
    AnimationData Animation;
    std::shared_ptr<Request> Owner;
    engine::Subscription Finish;
  };

  void OnTail(const std::shared_ptr<Request>& request, engine::GameObject* tail);
  void OnIcon(const std::shared_ptr<Request>& request, const std::string& icon);
  void OnFinish(Flight* flight);
  void Report(Request& request, ECurrencyType currency, std::int32_t amount);

  IRewardUIFactory& _uiFactory;
  ui::ICanvasUIProvider& _canvasProvider;
  IMovementEffectFactory& _rewardMovementEffectFactory;
  ICurrencyIconProvider& _currencyIconProvider;
  IRewardItemTargetController& _rewardTargets;
  IRewardWindowConfigProvider& _config;
  std::vector<std::unique_ptr<Flight>> _animations;
  IRewardParticleFactory& _rewardParticleFactory;
  engine::LifetimeToken _alive;
};

// Credits every animated item of its scope when its icon lands. The items that fly are
// a won level's reward, so each landing also settles that much of the pending reward.
class RewardsBuilder : public app::ICommonInitializable, public engine::IDisposable {
 public:
  RewardsBuilder(IPendingRewardObtainHandler& pendingRewardObtainHandler, IRewardItemAnimator& rewardItemAnimator)
      : _pendingRewardObtainHandler(pendingRewardObtainHandler), _rewardItemAnimator(rewardItemAnimator) {}

  void Initialize() override;
  void Dispose() override { _finish.Reset(); }

 private:
  void OnItemAnimationFinished(ECurrencyType currencyType, std::int32_t value);

  IPendingRewardObtainHandler& _pendingRewardObtainHandler;
  IRewardItemAnimator& _rewardItemAnimator;
  engine::Subscription _finish;
};

}  // namespace economy
