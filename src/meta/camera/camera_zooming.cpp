/*
 * Fits the camera's orthographic size to the window's shape by a table lookup, made only when the
 * window's size differs from the last one handled.
 */
#include "meta/camera/camera_zooming.h"

#include <algorithm>

#include "board/input/camera.h"
#include "engine/app/platform.h"

namespace meta {

float CameraZoomForAspect(const CameraZoomingConfig& config, float aspect) {
  const CameraAspectZoomData* best = nullptr;
  // With rows 0.5 and 0.75, an aspect of 0.6 takes the 0.75 row and 0.8 takes the default.
  for (const CameraAspectZoomData& entry : config.ZoomConfig())
    if (entry._aspect >= aspect && (!best || entry._aspect < best->_aspect)) best = &entry;
  return std::max(1.0f, best ? best->_zoom : config.DefaultZoom());
}

void CameraZoomingController::CustomUpdate(float) {
  if (_isUnloaded) return;
  const std::pair<int, int> size{_screen.ScreenWidth(), _screen.ScreenHeight()};
  // A window without height (minimised on some systems) has no aspect to fit.
  if (size == _lastSize || size.second <= 0) return;
  _lastSize = size;
  _gameCamera.SetZoom(CameraZoomForAspect(_config, static_cast<float>(size.first) / static_cast<float>(size.second)));
}

}  // namespace meta
