/*
 * Shows the Star balance and offers the star icon as a target for flying rewards. The view wraps
 * the template's children, while the panel listens to the currency storage and the view only
 * between being shown and being hidden or disposed.
 */
#include "economy/hud/stars_panel.h"

#include "economy/hud/hud_view_helpers.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace economy {

using economy::ECurrencyType;

void StarsPanelView::BindView(std::string_view templateName) {
  _starIconTransform = &engine::BindChildComponent<engine::RectTransform>(Owner(), "StarIconTransform", templateName);
  _stars = &engine::BindChildComponent<engine::UiText>(Owner(), "Stars", templateName);
  // The button is optional; without one the counter still shows but does not react to taps.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnButtonClick(); });
}

engine::Vec3 StarsPanelView::StarPosition() const { return hud_detail::WorldPositionOf(_starIconTransform); }

engine::Vec3 StarsPanelView::StarSize() const {
  const engine::Vec2 size = hud_detail::SizeOf(_starIconTransform);
  return {size.x, size.y, 0.0f};
}

engine::GameObject* StarsPanelView::StarTransform() const {
  return _starIconTransform ? &_starIconTransform->Owner() : nullptr;
}

void StarsPanelView::SetStars(std::int32_t amount) {
  if (_stars) _stars->SetText(std::to_string(amount));
}

const std::string& StarsPanelView::StarsText() const {
  // The method returns a reference, so the empty fallback must outlive the call.
  static const std::string kNone;
  return _stars ? _stars->Text() : kNone;
}

StarsPanel::StarsPanel(StarsPanelView& view, ICurrencyStorage& currencyStorage, ui::IUiController& uiController,
                       ui::IPanelAttachSettingsProvider& panelAttachSettingsProvider)
    : ui::AbstractPanel(&view, panelAttachSettingsProvider),
      _view(view),
      _currencyStorage(currencyStorage),
      _uiController(uiController) {}

engine::Vec2 StarsPanel::RewardTargetSize() const {
  const engine::Vec3 size = _view.StarSize();
  return {size.x, size.y};
}

void StarsPanel::Redraw() { _view.SetStars(_currencyStorage.GetCurrency(ECurrencyType::Star)); }

void StarsPanel::OnBeforeShow() {
  // Balance changes are not heard while the panel is hidden, so the text is brought up to date on
  // showing.
  Redraw();
  // Replacing the tokens keeps one subscription of each however often it is shown.
  _currencyChange = _currencyStorage.OnChange.Subscribe([this](ECurrencyType type, std::int32_t, std::int32_t) {
    if (type == ECurrencyType::Star) Redraw();
  });
  _viewClick = _view.OnClick.Subscribe([this] {
    // Listeners of the panel's own click event are told before the window is requested.
    _onClick.Raise(*this);
    _uiController.OpenSingle(ui::EWindowType::GameCycle);
  });
}

// Runs on hiding and again at disposal, so it must stay harmless when the subscriptions are
// already gone.
void StarsPanel::Unsubscribe() {
  _currencyChange.Reset();
  _viewClick.Reset();
}

}  // namespace economy
