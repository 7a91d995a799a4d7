#pragma once
// Details of the home scene that only make sense at some zooms: small decorations fade
// out when the player zooms far out, overlays give way when zooming in, animations stop
// where nobody sees them, some objects become tappable only at a zoom. Each such item
// says at which zoom it hides and on which side; the controller fades items out and in
// as the camera's zoom crosses their thresholds.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "app/fibers.h"
#include "engine/core/event.h"

namespace engine {
struct FrameClock;
}

namespace meta {

class IMetaCameraView;

// The side of the threshold on which an item is hidden; at the threshold it shows.
enum class ECompareZoom : std::int32_t { Less = 0, More = 1 };

struct HideItemRelativeToZoomSettings {
  bool startStateHide = false;  // registered as hidden (the object starts in that look)
  ECompareZoom compareZoom = ECompareZoom::More;
  float cameraToHideART = 6.0f;  // the threshold, an orthographic size
  float timeAnimation = 1.0f;    // the fade, in seconds of game time
};

// An item that hides by zoom: sprites that fade, animations that stop, objects that
// become tappable. Views of the scene and of building variants implement it.
class IHideItemRelativeToZoomView {
 public:
  virtual ~IHideItemRelativeToZoomView() = default;
  // Raised just before the item's object is destroyed.
  engine::Event<IHideItemRelativeToZoomView&> OnDestroy;
  virtual const HideItemRelativeToZoomSettings& ZoomSettings() const = 0;
  bool StartStateHide() const { return ZoomSettings().startStateHide; }
  ECompareZoom CompareZoom() const { return ZoomSettings().compareZoom; }
  float CameraToHideART() const { return ZoomSettings().cameraToHideART; }
  float TimeAnimation() const { return ZoomSettings().timeAnimation; }
  // An inactive item is looked at again at a later zoom change.
  virtual bool IsActiveAndEnabled() const = 0;
  // 0 transparent to 1 opaque.
  virtual void SetAlpha(float alpha) = 0;
  // The end of a fade: true when shown.
  virtual void SetEnabled(bool enable) = 0;
};

class IHideItemsRelativeToZoomController {
 public:
  virtual ~IHideItemsRelativeToZoomController() = default;
  // An item made at run time (a building variant's): checked against the zoom at once and
  // forgotten when it is destroyed.
  virtual void AddDynamicHideItem(IHideItemRelativeToZoomView& item) = 0;
};

class HideItemsRelativeToZoomController : public IHideItemsRelativeToZoomController, public engine::IDisposable {
 public:
  // `cameraToHideViews`: the items placed in the scene, which live as long as it.
  HideItemsRelativeToZoomController(std::vector<IHideItemRelativeToZoomView*> cameraToHideViews,
                                    app::IFiberManager& fibers, IMetaCameraView& camera,
                                    const engine::FrameClock& clock);

  void AddDynamicHideItem(IHideItemRelativeToZoomView& item) override;
  void Dispose() override;

  bool IsCountedShown(IHideItemRelativeToZoomView& item) const { return _showViews.count(&item) > 0; }
  bool IsCountedHidden(IHideItemRelativeToZoomView& item) const { return _hideViews.count(&item) > 0; }
  bool IsFading(IHideItemRelativeToZoomView& item) const { return _runShowHideView.count(&item) > 0; }

 private:
  void OnChangeZoom(float orthographicSize);
  void ShowCheck(IHideItemRelativeToZoomView& view, float zoom);
  void HideCheck(IHideItemRelativeToZoomView& view, float zoom);
  // Counted shown or hidden by how the item starts, and forgotten when it is destroyed.
  void AddHideItem(IHideItemRelativeToZoomView& item);
  void RemoveDynamicHideItem(IHideItemRelativeToZoomView& item);
  engine::Routine Fade(IHideItemRelativeToZoomView* view, bool show);

  app::IFiberManager& _fibers;
  IMetaCameraView& _camera;
  const engine::FrameClock& _clock;
  std::map<IHideItemRelativeToZoomView*, engine::RoutineHandle> _runShowHideView;
  std::set<IHideItemRelativeToZoomView*> _showViews;
  std::set<IHideItemRelativeToZoomView*> _hideViews;
  engine::Subscription _zoomSubscription;
  std::map<IHideItemRelativeToZoomView*, engine::Subscription> _destroySubscriptions;
};

}  // namespace meta
