/*
 * Keeps registered items in a shown or a hidden set and, when the zoom changes, starts a fade for
 * active ones on the wrong side of their threshold. A fade is a fiber that leaves the old set on
 * its first resumption, steps the alpha and joins the other set at the end. The map of running
 * fades keeps a second one from starting on the same item. Items are held by raw pointer, so their
 * destroy event must clear them from here.
 */
#include "meta/camera/zoom_hiding.h"

#include <algorithm>

#include "engine/core/frame_clock.h"
#include "meta/camera/meta_camera.h"

namespace meta {

HideItemsRelativeToZoomController::HideItemsRelativeToZoomController(
    std::vector<IHideItemRelativeToZoomView*> cameraToHideViews, app::IFiberManager& fibers, IMetaCameraView& camera,
    const engine::FrameClock& clock)
    : _fibers(fibers), _camera(camera), _clock(clock) {
  _zoomSubscription = _camera.OnChangeZoom.Subscribe([this](float zoom) { OnChangeZoom(zoom); });
  // A scene item may still go before the scene does; its fade must not outlive it.
  for (IHideItemRelativeToZoomView* view : cameraToHideViews)
    if (view) AddHideItem(*view);
  // The subscription reports only later changes, so the zoom the camera already has is checked
  // once by hand, after the items are in their sets.
  OnChangeZoom(_camera.Zoom());
}

void HideItemsRelativeToZoomController::OnChangeZoom(float zoom) {
  // A fade leaves its set from its first resumption on, so both walks see stable sets;
  // copies keep them safe from a handler that registers an item meanwhile.
  const std::vector<IHideItemRelativeToZoomView*> shown(_showViews.begin(), _showViews.end());
  for (IHideItemRelativeToZoomView* view : shown) ShowCheck(*view, zoom);
  const std::vector<IHideItemRelativeToZoomView*> hidden(_hideViews.begin(), _hideViews.end());
  for (IHideItemRelativeToZoomView* view : hidden) HideCheck(*view, zoom);
}

void HideItemsRelativeToZoomController::ShowCheck(IHideItemRelativeToZoomView& view, float zoom) {
  if (!view.IsActiveAndEnabled() || _runShowHideView.count(&view)) return;
  // This test is the exact opposite of the one in HideCheck, so one zoom can never ask for both
  // fades: with More and a threshold of 6, 6.5 hides and 6.0 shows.
  const bool hide =
      view.CompareZoom() == ECompareZoom::More ? zoom > view.CameraToHideART() : zoom < view.CameraToHideART();
  if (hide) _runShowHideView[&view] = _fibers.StartFiber(Fade(&view, /*show=*/false));
}

void HideItemsRelativeToZoomController::HideCheck(IHideItemRelativeToZoomView& view, float zoom) {
  if (!view.IsActiveAndEnabled() || _runShowHideView.count(&view)) return;
  const bool show =
      view.CompareZoom() == ECompareZoom::More ? zoom <= view.CameraToHideART() : zoom >= view.CameraToHideART();
  if (show) _runShowHideView[&view] = _fibers.StartFiber(Fade(&view, /*show=*/true));
}

// Waiting a frame first also lets the caller store the fiber's handle before the erase near the
// end can run, even when the fade has no length.
engine::Routine HideItemsRelativeToZoomController::Fade(IHideItemRelativeToZoomView* view, bool show) {
  // The rest of this frame's zoom writes still see the item where it was.
  co_await engine::NextFrame{};
  (show ? _hideViews : _showViews).erase(view);
  const float length = view->TimeAnimation();
  const double start = _clock.time;
  float elapsed = 0.0f;
  // A zero length never enters the loop, so the division has no zero divisor. With a length of 1,
  // a fade-out 0.25 s in sets alpha 0.75, and the clamp makes the last step land exactly on 0.
  while (elapsed < length) {
    elapsed = static_cast<float>(_clock.time - start);
    const float k = std::clamp(elapsed / length, 0.0f, 1.0f);
    view->SetAlpha(show ? k : 1.0f - k);
    co_await engine::NextFrame{};
  }
  view->SetEnabled(show);
  _runShowHideView.erase(view);
  (show ? _showViews : _hideViews).insert(view);
}

void HideItemsRelativeToZoomController::AddHideItem(IHideItemRelativeToZoomView& item) {
  (item.StartStateHide() ? _hideViews : _showViews).insert(&item);
  _destroySubscriptions[&item] =
      item.OnDestroy.Subscribe([this](IHideItemRelativeToZoomView& gone) { RemoveDynamicHideItem(gone); });
}

void HideItemsRelativeToZoomController::AddDynamicHideItem(IHideItemRelativeToZoomView& item) {
  AddHideItem(item);
  if (item.StartStateHide())
    HideCheck(item, _camera.Zoom());
  else
    ShowCheck(item, _camera.Zoom());
}

void HideItemsRelativeToZoomController::RemoveDynamicHideItem(IHideItemRelativeToZoomView& item) {
  _showViews.erase(&item);
  _hideViews.erase(&item);
  // The fiber holds the raw pointer across frames, so it must be stopped before the item goes.
  if (auto it = _runShowHideView.find(&item); it != _runShowHideView.end()) {
    _fibers.StopFiber(it->second);
    _runShowHideView.erase(it);
  }
  _destroySubscriptions.erase(&item);
}

void HideItemsRelativeToZoomController::Dispose() {
  // The zoom subscription goes first so that no new fade starts while the running ones are
  // stopped.
  _zoomSubscription.Reset();
  for (auto& [item, handle] : _runShowHideView) _fibers.StopFiber(handle);
  _runShowHideView.clear();
  _destroySubscriptions.clear();
}

}  // namespace meta
