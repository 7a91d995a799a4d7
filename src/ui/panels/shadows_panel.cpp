/*
 * Shows shading strips at the screen's top and bottom according to how many panels of chosen types
 * are visible. The controller waits for a scene switch; on entering a home scene it turns both
 * strips on and subscribes to the panel container's fade events, whose running counts then drive
 * the strips. The settings masks tell which strip a panel type affects. The view, asked for again
 * at each change, turns the result into a fade or a plain switch, and shows nothing until BindView
 * has run.
 */
#include "ui/panels/shadows_panel.h"

#include <algorithm>

#include "app/scene_switching.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "ui/panels/panels.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/panel_base.h"

namespace ui {

// Tests for a shared bit, not for equality. With a top mask of 7 and a bottom mask of 8, panel
// type 3 counts for the top (3 & 7 = 3) but not for the bottom (3 & 8 = 0). Type 0 never matches.
bool ShadowsPanelSettingsDatabase::CheckShowTopShadow(EPanelType panelType) const {
  return (static_cast<int>(panelType) & static_cast<int>(_topShadowPanels)) > 0;
}

bool ShadowsPanelSettingsDatabase::CheckShowDownShadow(EPanelType panelType) const {
  return (static_cast<int>(panelType) & static_cast<int>(_downShadowPanels)) > 0;
}

engine::Result<ShadowsPanelSettingsDatabase> ReadShadowsPanelSettingsDatabase(const std::string& text) {
  // Each is a mask of panel types, any bits from 0 up.
  struct Masks {
    std::int32_t _topShadowPanels = 0;
    std::int32_t _downShadowPanels = 0;
  };
  // Refusing negative masks keeps the sign bit clear, so a shared bit makes the `> 0` tests above
  // succeed.
  static const auto& masks =
      *new auto(codec::Record<Masks>(codec::Rules::Config)
                    .Field("_topShadowPanels", &Masks::_topShadowPanels, codec::NotNegative<std::int32_t>())
                    .Field("_downShadowPanels", &Masks::_downShadowPanels, codec::NotNegative<std::int32_t>()));
  auto read = masks.ReadText(text);
  if (!read) return std::move(read.Error());
  return ShadowsPanelSettingsDatabase(static_cast<EPanelType>(read->_topShadowPanels),
                                      static_cast<EPanelType>(read->_downShadowPanels));
}

// ---- view ----

void ShadowsPanelView::SetImagePaths(std::string top, std::string bottom) {
  _topPath = std::move(top);
  _bottomPath = std::move(bottom);
}

void ShadowsPanelView::BindView(std::string_view templateName) {
  auto& top = engine::BindChildComponent<engine::UiImage>(Owner(), _topPath, templateName);
  auto& bottom = engine::BindChildComponent<engine::UiImage>(Owner(), _bottomPath, templateName);
  _shadowTopImage = top.Owner().Weak(&top);
  _shadowBottomImage = bottom.Owner().Weak(&bottom);
  // Raw pointers to components on the images' own objects, null where there is no fade. They may
  // be used only while the matching weak image reference is alive, which EnableShadowTop and
  // EnableShadowBottom check.
  _shadowTopAnimation = top.Owner().GetComponent<IFadingStateAnimation>();
  _shadowBottomAnimation = bottom.Owner().GetComponent<IFadingStateAnimation>();
  top.Owner().SetActive(false);
  bottom.Owner().SetActive(false);
  _topShown = _bottomShown = false;
}

void ShadowsPanelView::Enable(engine::UiImage* image, IFadingStateAnimation* fade, bool enable, bool& shown) {
  if (!image) return;
  if (image->Sprite().empty()) {
    image->Owner().SetActive(false);
    shown = false;
    return;
  }
  // Records the target and not what is on screen: it is already false while a fade-out is still
  // playing.
  shown = enable;
  if (fade) {
    // Activated for a fade-out as well, because a strip on an inactive object could not be seen
    // fading.
    image->Owner().SetActive(true);
    fade->SetState(enable, 1.0f);
  } else {
    image->Owner().SetActive(enable);
  }
}

void ShadowsPanelView::EnableShadowTop(bool enable) {
  Enable(_shadowTopImage.Get(), _shadowTopImage ? _shadowTopAnimation : nullptr, enable, _topShown);
}

void ShadowsPanelView::EnableShadowBottom(bool enable) {
  Enable(_shadowBottomImage.Get(), _shadowBottomImage ? _shadowBottomAnimation : nullptr, enable, _bottomShown);
}

// ---- controller ----

ShadowsPanelController::ShadowsPanelController(const ShadowsPanelSettingsDatabase& shadowsPanelSettingsDatabase,
                                               ICanvasUIProvider& canvasUiProvider,
                                               IPanelContainerController& panelContainerController,
                                               app::IContextSwitcherController& contextSwitcherController)
    : _shadowsPanelSettingsDatabase(shadowsPanelSettingsDatabase),
      _canvasUiProvider(canvasUiProvider),
      _panelContainerController(panelContainerController),
      _contextSwitcherController(contextSwitcherController) {
  _afterSwitch = _contextSwitcherController.OnAfterSwitch.Subscribe([this](float d) { OnSceneSwitched(d); });
}

ShadowsPanelView* ShadowsPanelController::View() const { return _canvasUiProvider.ShadowsPanelView(); }

// Judges by the scene being entered, but answers false as long as the current scene is still the
// preloader.
bool ShadowsPanelController::IsActiveMetaScene() const {
  const auto next = _contextSwitcherController.NextScene();
  return _contextSwitcherController.CurrentScene() != app::ESceneType::Preloader &&
         (next == app::ESceneType::MetaChain || next == app::ESceneType::MetaStory);
}

void ShadowsPanelController::OnSceneSwitched(float /*duration*/) {
  const bool enable = IsActiveMetaScene();
  // The subscription survives leaving a home scene, and this check stops the next one from
  // subscribing again, which would count each fade twice.
  if (enable && !_panelState.Active())
    _panelState = _panelContainerController.OnChangePanelState().Subscribe(
        [this](IPanel& panel, bool state) { OnChangePanelState(panel, state); });
  // Sets both strips whatever the counts are. The next fade of a matching panel brings its strip
  // back in line with its count.
  if (auto* view = View()) {
    view->EnableShadowTop(enable);
    view->EnableShadowBottom(enable);
  }
}

void ShadowsPanelController::OnChangePanelState(IPanel& panel, bool state) {
  const int delta = state ? 1 : -1;
  auto* view = View();
  if (_shadowsPanelSettingsDatabase.CheckShowTopShadow(panel.Type())) {
    // The clamp absorbs a fade-out whose fade-in came before the subscription: 0 - 1 stays 0, so
    // the next fade-in gives 1 and shows the strip. Without it the count would only return to 0.
    _topPanelsShowing = std::max(0, _topPanelsShowing + delta);
    if (view) view->EnableShadowTop(_topPanelsShowing > 0);
  }
  if (_shadowsPanelSettingsDatabase.CheckShowDownShadow(panel.Type())) {
    _downPanelsShowing = std::max(0, _downPanelsShowing + delta);
    // The count above is updated even when there is no view, so a view that turns up later is
    // driven by the right number.
    if (view) view->EnableShadowBottom(_downPanelsShowing > 0);
  }
}

void ShadowsPanelController::Dispose() {
  _panelState.Reset();
  _afterSwitch.Reset();
}

void RegisterShadowsPanelComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent(
      "ShadowsPanelView", [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& view = object.AddComponent<ShadowsPanelView>();
        // Only stores the child paths; the children are looked up when BindView runs.
        view.SetImagePaths(p.GetString("top", "ShadowTop"), p.GetString("bottom", "ShadowBottom"));
        return view;
      });
}

}  // namespace ui
