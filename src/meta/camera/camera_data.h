#pragma once
// The designer records of the home camera: its speeds, zooms, default offset, the
// default points by quest progress and the polygon its ground position stays in; and
// the table of zooms by screen aspect of the scenes whose camera only zooms.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace meta {

// A default camera point that applies while the highest open quest's number is below
// `_beforeIndexQuest` (and at least the previous entry's).
struct PositionOffsetData {
  engine::Vec3 _positionOffset;
  std::int32_t _beforeIndexQuest = 0;

  engine::Vec3 PositionOffset() const { return _positionOffset; }
  std::int32_t BeforeIndexQuest() const { return _beforeIndexQuest; }
};

struct MetaCameraData {
  // Only z is read: the zoom per pinch pixel and second.
  engine::Vec3 _speed;
  float _defaultZoom = 0.0f;
  // x the smallest, y the largest orthographic size.
  engine::Vec2 _minimumMaximumZoom;
  // Camera position = camera point + this; its y is the camera's height.
  engine::Vec3 _defaultPosition;
  // In ascending `_beforeIndexQuest`, at least one.
  std::vector<PositionOffsetData> _positionOffsetIndexQuest;
  // The corners of the polygon the camera position stays in, in order around it (x and z).
  std::vector<engine::Vec3> _cameraMoveLimits;

  engine::Vec3 Speed() const { return _speed; }
  float DefaultZoom() const { return _defaultZoom; }
  engine::Vec2 MinimumMaximumZoom() const { return _minimumMaximumZoom; }
  engine::Vec3 DefaultPosition() const { return _defaultPosition; }
  const std::vector<PositionOffsetData>& PositionOffsetIndexQuest() const { return _positionOffsetIndexQuest; }
  const std::vector<engine::Vec3>& CameraLimitPoints() const { return _cameraMoveLimits; }
};

// Reads {"_speed": {"x":0,"y":0,"z":2}, "_defaultZoom": 8, "_minimumMaximumZoom": {"x":4,"y":12}, ...}.
// Refuses a zoom range that is empty or not above 0, a default zoom outside it, no
// default point or thresholds out of order, and a polygon of fewer than three corners.
engine::Result<MetaCameraData> ReadMetaCameraData(const std::string& text);

class IMetaCameraDataProvider {
 public:
  virtual ~IMetaCameraDataProvider() = default;
  virtual const MetaCameraData& CameraData() const = 0;
};

class MetaCameraDataProvider : public IMetaCameraDataProvider {
 public:
  explicit MetaCameraDataProvider(MetaCameraData data) : _data(std::move(data)) {}
  const MetaCameraData& CameraData() const override { return _data; }

 private:
  MetaCameraData _data;
};

struct CameraAspectZoomData {
  float _aspect = 0.0f;  // screen width over height
  float _zoom = 0.0f;    // the orthographic size for it
};

struct CameraZoomingConfig {
  float _defaultZoom = 0.0f;  // when no entry fits
  std::vector<CameraAspectZoomData> _zoomConfig;

  float DefaultZoom() const { return _defaultZoom; }
  const std::vector<CameraAspectZoomData>& ZoomConfig() const { return _zoomConfig; }
};

// Reads {"_defaultZoom": 7, "_zoomConfig": [{"_aspect": 0.5, "_zoom": 9}, ...]}; aspects
// above 0, zooms not negative.
engine::Result<CameraZoomingConfig> ReadCameraZoomingConfig(const std::string& text);

}  // namespace meta
