#pragma once
// The tool panel's scene views: one button per tool (its icon, count, lock with the
// level that opens it, selected and free looks) and the panel over the buttons.

#include <string>
#include <string_view>
#include <vector>

#include "board/presentation/field/field_animation_controllers.h"
#include "board/tools/presentation/tool_panel.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "ui/windows/panel_base.h"

namespace engine {
class ClipPlayer;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace board {

// A button reacts to the press itself, not to the release: the press that selects a
// tool is the one the tool input would take for a touch on the board, and the panel
// drops it. Children: "EnabledState", "DisabledState", "SelectedState", "FreeState",
// "TipText" (UiText), "TipAnimation" (with a ClipPlayer); every "CountText..." (UiText)
// shows the count, every "DefaultIcon..." and "DisabledIcon..." (Image) the icons.
class ToolChildView : public engine::Behaviour, public IToolChildView, public engine::IPointerDownHandler {
 public:
  void BindChildren(std::string_view templateName);

  engine::Vec3 Position() const override;
  void SetFree(bool isFree) override;
  void SetSelected(bool isSelected) override;
  void SetEnabled(bool isEnabled) override;
  void SetTip(const std::string& text) override;
  void SetCount(const std::string& text) override;
  void SetEnabledIcon(const std::string& sprite) override;
  void SetDisabledIcon(const std::string& sprite) override;
  void PlayTipAnimation() override;
  void HideTip() override;
  void OnPointerDown(engine::PointerEventData&) override { OnClicked.Raise(*this); }

  bool IsSelected() const { return _isSelected; }
  bool IsEnabled() const { return _isEnabled; }
  bool IsFree() const { return _isFree; }
  std::string Count() const;
  std::string Tip() const;
  bool StateShown(std::string_view state) const;
  bool TipAnimationShown() const;
  std::string EnabledIcon() const;
  std::string DisabledIcon() const;

 private:
  void Refresh();

  engine::GameObject* _enabledState = nullptr;
  engine::GameObject* _disabledState = nullptr;
  engine::GameObject* _selectedState = nullptr;
  engine::GameObject* _freeState = nullptr;
  std::vector<engine::UiText*> _countText;
  engine::UiText* _tipText = nullptr;
  engine::ClipPlayer* _tipAnimation = nullptr;
  std::vector<engine::UiImage*> _defaultIcons;
  std::vector<engine::UiImage*> _disabledIcons;
  bool _isSelected = false;
  bool _isEnabled = false;
  bool _isFree = false;
};

// The panel: its buttons in child order, shovel, tongs, hammer.
class CoreToolPanelView : public ui::AbstractPanelView, public ICoreToolPanelView, public IToolPanelButtons {
 public:
  // A template without three buttons, or a button without one of its children, is a
  // TemplateError.
  void BindView(std::string_view templateName);
  ui::IPanelView& Panel() override { return static_cast<ui::AbstractPanelView&>(*this); }
  std::vector<IToolChildView*> ToolViews() const override;

  // Both panel-view faces lead here.
  engine::Event<bool>& OnStateChanged() override { return AbstractPanelView::OnStateChanged(); }
  engine::Event<bool>& OnFadeAnimation() override { return AbstractPanelView::OnFadeAnimation(); }
  engine::Event<>& OnFadeStart() override { return AbstractPanelView::OnFadeStart(); }
  engine::Event<>& OnFadeFinish() override { return AbstractPanelView::OnFadeFinish(); }
  void TryForceShow() override { AbstractPanelView::TryForceShow(); }
  void Show() override { AbstractPanelView::Show(); }
  void Hide() override { AbstractPanelView::Hide(); }
  void SetParent(engine::GameObject* parent) override { AbstractPanelView::SetParent(parent); }
  void Detach() override { AbstractPanelView::Detach(); }
  void LockInput(bool lockInput) override { AbstractPanelView::LockInput(lockInput); }
  const std::vector<ToolChildView*>& Buttons() const { return _toolViews; }

 private:
  std::vector<ToolChildView*> _toolViews;
};

// Template component types "CoreToolPanelView" and "ToolChildView".
void RegisterToolPanelComponents(engine::TemplateLibrary& library);

}  // namespace board
