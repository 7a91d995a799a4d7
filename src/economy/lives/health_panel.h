#pragma once
// The lives counter of the HUD: the number of lives on the heart, beside it the time
// to the next life, the time left of infinite lives or the full-lives text, and a
// heart picture for normal or infinite lives. A tap opens the lives window.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/initialization.h"
#include "app/main_loop.h"
#include "app/time_texts.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/lives/health.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class UiText;
class UiImage;
class RectTransform;
}  // namespace engine

namespace economy {

class IHealthIconsProvider {
 public:
  virtual ~IHealthIconsProvider() = default;
  // The heart for infinite or normal lives; nullptr when the data names none.
  virtual const contracts::AssetReferenceAtlasedSprite* GetSprite(bool isInfinite) const = 0;
};

// Designer data (content/ui/health_panel_icons.json): {"_defaultHealthIcon":
// {"AtlasName": "hud", "SpriteName": "heart"}, "_InfiniteHealthIcon": {...}}.
class HealthPanelIconsDatabase : public IHealthIconsProvider {
 public:
  HealthPanelIconsDatabase() = default;
  HealthPanelIconsDatabase(contracts::AssetReferenceAtlasedSprite defaultIcon,
                           contracts::AssetReferenceAtlasedSprite infiniteIcon)
      : _defaultHealthIcon(std::move(defaultIcon)), _InfiniteHealthIcon(std::move(infiniteIcon)) {}

  const contracts::AssetReferenceAtlasedSprite* GetSprite(bool isInfinite) const override;

  // The icons of the text, or the error when it is not such an object; an icon left out
  // or empty stays none.
  static engine::Result<HealthPanelIconsDatabase> Read(const std::string& text);

  contracts::AssetReferenceAtlasedSprite _defaultHealthIcon;
  contracts::AssetReferenceAtlasedSprite _InfiniteHealthIcon;
};

// Children: "IconTransform" (RectTransform, with the "Icon" image on it or below),
// "IconText", "PanelText" (UiText), "PlusIcon"; the panel's Button on the root.
class HealthPanelView : public ui::AbstractClickablePanelView {
 public:
  // (isInfinite) whenever the infinite or the full flag is told.
  engine::Event<bool> OnChangeHealthIcon;

  void BindView(std::string_view templateName);

  engine::Vec3 HeartPosition() const;
  engine::GameObject* HeartTransform() const;
  engine::Vec2 HeartSize() const;
  void SetInfiniteLifes(bool isInfinite);
  void SetMaxLifes(bool isMax);
  void SetIconText(const std::string& text);
  void SetPanelText(const std::string& text);
  // Keeps `onDestroy` for the view's end; an empty sprite keeps the current picture.
  void UpdateView(const std::string& icon, std::function<void()> onDestroy);

  const std::string& IconText() const;
  const std::string& PanelText() const;
  std::string IconSprite() const;
  bool IsIconTextShown() const;
  bool IsPlusShown() const;

 protected:
  void OnDestroy() override;

 private:
  void ApplyFlags();

  engine::RectTransform* _iconTransform = nullptr;
  engine::UiImage* _icon = nullptr;
  engine::UiText* _iconText = nullptr;
  engine::UiText* _panelText = nullptr;
  engine::GameObject* _plusIcon = nullptr;
  bool _isInfiniteLifes = false;
  bool _isMaxLifes = false;
  std::function<void()> _onDestroy;
  engine::Subscription _buttonClick;
};

class HealthPanel : public ui::AbstractPanel,
                    public IRewardItemTargetPanel,
                    public app::IUpdatable,
                    public app::ICommonInitializable,
                    public ui::IClickablePanel,
                    public engine::IDisposable {
 public:
  static constexpr std::string_view MaxLifesKey = "UI/PANEL_HEALTH_MAX_LIFES";

  HealthPanel(HealthPanelView& view, IHealthController& healthController, contracts::ILocalization& localization,
              app::ITimeFormatter& timeFormatter, ui::IUiController& uiController,
              IHealthIconsProvider& healthIconsProvider, contracts::IFetchablesAtlasedController& atlasedController,
              ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::Health; }
  void Show() override { ui::AbstractPanel::Show(); }
  engine::Vec3 RewardTargetPosition() const override { return _view.HeartPosition(); }
  engine::GameObject* RewardTargetTransform() const override { return _view.HeartTransform(); }
  engine::Vec2 RewardTargetSize() const override { return _view.HeartSize(); }
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }

  void Initialize() override;
  // Refreshes when the whole second of the engine's running time has changed.
  void CustomUpdate(float deltaTime) override;
  void CashText();
  // Also lets go of the loaded heart if the view has not done so yet.
  void Dispose() override;

 private:
  void Refresh();
  void ChangeHealthIcon(bool isInfinite);
  void ReleaseIcon();
  std::string Countdown(float seconds);

  engine::Event<ui::IClickablePanel&> _onClick;
  HealthPanelView& _view;
  IHealthController& _healthController;
  contracts::ILocalization& _localization;
  app::ITimeFormatter& _timeFormatter;
  ui::IUiController& _uiController;
  IHealthIconsProvider& _healthIconsProvider;
  contracts::IFetchablesAtlasedController& _atlasedController;
  int _lastUpdateTime = -1;
  std::string _maxLifesText;
  std::optional<contracts::AssetReferenceAtlasedSprite> _currentIconSpriteData;
  engine::Subscription _iconChange;
  engine::Subscription _languageChange;
  engine::Subscription _viewClick;
  engine::LifetimeToken _alive;
};

}  // namespace economy
