#pragma once
// The home world's items that hide by camera zoom, as scene components: sprites that
// fade, animations that stop out of sight, parts that become tappable only while the
// item is hidden. Each acts on the components of its own object and below it. Templates:
//   {"type": "HideSpriteZoomView", "startStateHide": false, "compareZoom": "More",
//    "cameraToHideART": 6, "timeAnimation": 1}
// and the same keys for "DisableAnimationZoomView" and "EnableInteractableObjectZoomView".

#include "engine/scene/scene.h"
#include "meta/camera/zoom_hiding.h"

namespace engine {
class TemplateLibrary;
}

namespace meta {

class HideItemRelativeToZoomView : public engine::Component, public IHideItemRelativeToZoomView {
 public:
  const HideItemRelativeToZoomSettings& ZoomSettings() const override { return _settings; }
  void SetZoomSettings(const HideItemRelativeToZoomSettings& settings) { _settings = settings; }
  bool IsActiveAndEnabled() const override { return engine::Component::IsActiveAndEnabled(); }
  void SetAlpha(float) override {}
  void SetEnabled(bool) override {}

 protected:
  void OnDestroy() override { IHideItemRelativeToZoomView::OnDestroy.Raise(*this); }

 private:
  HideItemRelativeToZoomSettings _settings;
};

// Each sprite keeps its colour and takes the alpha.
class HideSpriteZoomView : public HideItemRelativeToZoomView {
 public:
  void SetAlpha(float alpha) override;
};

// The clip players are switched on while shown.
class DisableAnimationZoomView : public HideItemRelativeToZoomView {
 public:
  void SetEnabled(bool enable) override;
};

// The tappable parts answer while the item is hidden.
class EnableInteractableObjectZoomView : public HideItemRelativeToZoomView {
 public:
  void SetEnabled(bool enable) override;
};

void RegisterZoomHidingViews(engine::TemplateLibrary& templates);

}  // namespace meta
