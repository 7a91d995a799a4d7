#pragma once
// The stars counter of the HUD: the Star balance in bare digits while the panel is
// shown; a tap opens the game-cycle information window.

#include <string>
#include <string_view>

#include "economy/currencies/currency.h"
#include "economy/rewards/reward_target.h"
#include "engine/core/event.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class UiText;
class RectTransform;
}  // namespace engine

namespace economy {

// Children: "StarIconTransform" (RectTransform), "Stars" (UiText); the panel's Button
// on the root.
class StarsPanelView : public ui::AbstractClickablePanelView {
 public:
  void BindView(std::string_view templateName);

  engine::Vec3 StarPosition() const;
  // Width, height and 0.
  engine::Vec3 StarSize() const;
  engine::GameObject* StarTransform() const;
  // Plain digits, no group separators: 1234 stays "1234".
  void SetStars(std::int32_t amount);
  const std::string& StarsText() const;

 private:
  engine::RectTransform* _starIconTransform = nullptr;
  engine::UiText* _stars = nullptr;
  engine::Subscription _buttonClick;
};

class StarsPanel : public ui::AbstractPanel, public IRewardItemTargetPanel, public ui::IClickablePanel {
 public:
  StarsPanel(StarsPanelView& view, ICurrencyStorage& currencyStorage, ui::IUiController& uiController,
             ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  ui::EPanelType Type() const override { return ui::EPanelType::Stars; }
  void Show() override { ui::AbstractPanel::Show(); }
  engine::Vec3 RewardTargetPosition() const override { return _view.StarPosition(); }
  engine::GameObject* RewardTargetTransform() const override { return _view.StarTransform(); }
  engine::Vec2 RewardTargetSize() const override;
  engine::Event<ui::IClickablePanel&>& OnClick() override { return _onClick; }
  // The last word of the scope: the panel lets go of the balance and the view.
  void OnBeforeDisposable() override { Unsubscribe(); }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { Unsubscribe(); }

 private:
  void Unsubscribe();
  void Redraw();

  engine::Event<ui::IClickablePanel&> _onClick;
  StarsPanelView& _view;
  ICurrencyStorage& _currencyStorage;
  ui::IUiController& _uiController;
  engine::Subscription _currencyChange;
  engine::Subscription _viewClick;
};

}  // namespace economy
