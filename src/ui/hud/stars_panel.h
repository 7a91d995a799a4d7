#pragma once
// The stars counter of the HUD: the Star balance in bare digits while the panel is
// shown; a tap opens the game-cycle information window.

#include <string>
#include <string_view>

#include "economy/currency.h"
#include "economy/reward_target.h"
#include "engine/core/event.h"
#include "ui/windows/panel_base.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class UiText;
class RectTransform;
}  // namespace engine

namespace ui {

// Children: "StarIconTransform" (RectTransform), "Stars" (UiText); the panel's Button
// on the root.
class StarsPanelView : public AbstractClickablePanelView {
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

class StarsPanel : public AbstractPanel, public economy::IRewardItemTargetPanel, public IClickablePanel {
 public:
  StarsPanel(StarsPanelView& view, economy::ICurrencyStorage& currencyStorage, IUiController& uiController,
             IPanelAttachSettingsProvider& panelAttachSettingsProvider);

  EPanelType Type() const override { return EPanelType::Stars; }
  void Show() override { AbstractPanel::Show(); }
  engine::Vec3 RewardTargetPosition() const override { return _view.StarPosition(); }
  engine::GameObject* RewardTargetTransform() const override { return _view.StarTransform(); }
  engine::Vec2 RewardTargetSize() const override;
  engine::Event<IClickablePanel&>& OnClick() override { return _onClick; }
  // The last word of the scope: the panel lets go of the balance and the view.
  void OnBeforeDisposable() override { Unsubscribe(); }

 protected:
  void OnBeforeShow() override;
  void OnBeforeHide() override { Unsubscribe(); }

 private:
  void Unsubscribe();
  void Redraw();

  engine::Event<IClickablePanel&> _onClick;
  StarsPanelView& _view;
  economy::ICurrencyStorage& _currencyStorage;
  IUiController& _uiController;
  engine::Subscription _currencyChange;
  engine::Subscription _viewClick;
};

}  // namespace ui
