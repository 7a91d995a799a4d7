#pragma once
// The shading strips at the top and the bottom of the home scenes' screen, shown while
// panels of chosen kinds are visible: the strips live on the main canvas and fade in
// and out as the count of visible panels of their kinds goes above 0 and back.

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "ui/windows/window_type.h"

namespace engine {
class UiImage;
class TemplateLibrary;
}  // namespace engine

namespace app {
class IContextSwitcherController;
}

namespace ui {

class IPanel;
class IPanelContainerController;
class ICanvasUIProvider;
class IFadingStateAnimation;

// Designer data (content/ui/shadows_panel_settings.json): each mask is a panel-type
// number used bit by bit.
class ShadowsPanelSettingsDatabase {
 public:
  ShadowsPanelSettingsDatabase() = default;
  ShadowsPanelSettingsDatabase(EPanelType topShadowPanels, EPanelType downShadowPanels)
      : _topShadowPanels(topShadowPanels), _downShadowPanels(downShadowPanels) {}
  bool CheckShowTopShadow(EPanelType panelType) const;
  bool CheckShowDownShadow(EPanelType panelType) const;

 private:
  EPanelType _topShadowPanels = static_cast<EPanelType>(0);
  EPanelType _downShadowPanels = static_cast<EPanelType>(0);
};

// {"_topShadowPanels": 7, "_downShadowPanels": 8}.
engine::Result<ShadowsPanelSettingsDatabase> ReadShadowsPanelSettingsDatabase(const std::string& text);

// Template component "ShadowsPanelView": {"top": "ShadowTop", "bottom": "ShadowBottom"},
// two children with a UiImage each and, optionally, a fade component (a fading-state
// animation) beside the image. Without a fade an image shows and hides at once.
class ShadowsPanelView : public engine::Component {
 public:
  void SetImagePaths(std::string top, std::string bottom);
  // Binds both images (a missing one is a TemplateError) and hides their objects.
  void BindView(std::string_view templateName);

  // An image without a sprite stays hidden; otherwise its object is activated and
  // faded to `enable`.
  void EnableShadowTop(bool enable);
  void EnableShadowBottom(bool enable);

  engine::UiImage* ShadowTopImage() const { return _shadowTopImage.Get(); }
  engine::UiImage* ShadowBottomImage() const { return _shadowBottomImage.Get(); }
  // Whether the strip shows or fades in (false while hidden or fading out).
  bool IsTopShown() const { return _topShown; }
  bool IsBottomShown() const { return _bottomShown; }

 private:
  static void Enable(engine::UiImage* image, IFadingStateAnimation* fade, bool enable, bool& shown);
  std::string _topPath = "ShadowTop";
  std::string _bottomPath = "ShadowBottom";
  engine::WeakRef<engine::UiImage> _shadowTopImage;
  engine::WeakRef<engine::UiImage> _shadowBottomImage;
  IFadingStateAnimation* _shadowTopAnimation = nullptr;
  IFadingStateAnimation* _shadowBottomAnimation = nullptr;
  bool _topShown = false;
  bool _bottomShown = false;
};

class ShadowsPanelController : public engine::IDisposable {
 public:
  ShadowsPanelController(const ShadowsPanelSettingsDatabase& shadowsPanelSettingsDatabase,
                         ICanvasUIProvider& canvasUiProvider, IPanelContainerController& panelContainerController,
                         app::IContextSwitcherController& contextSwitcherController);

  // After a completed scene switch: in a home scene the strips fade in at once and the
  // panels start being counted; elsewhere they fade out.
  void OnSceneSwitched(float duration);
  bool IsActiveMetaScene() const;
  void OnChangePanelState(IPanel& panel, bool state);
  void Dispose() override;

  int TopPanelsShowing() const { return _topPanelsShowing; }
  int DownPanelsShowing() const { return _downPanelsShowing; }

 private:
  ShadowsPanelView* View() const;

  const ShadowsPanelSettingsDatabase& _shadowsPanelSettingsDatabase;
  ICanvasUIProvider& _canvasUiProvider;
  IPanelContainerController& _panelContainerController;
  app::IContextSwitcherController& _contextSwitcherController;
  int _topPanelsShowing = 0;
  int _downPanelsShowing = 0;
  engine::Subscription _afterSwitch;
  engine::Subscription _panelState;
};

// Template component "ShadowsPanelView". Registering again replaces.
void RegisterShadowsPanelComponents(engine::TemplateLibrary& library);

}  // namespace ui
