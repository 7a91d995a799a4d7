/*
 * Turns the JSON text of the home camera's record and of the aspect zoom table into typed values,
 * or into a LoadError naming the field at fault. Each public reader parses the text and hands the
 * root to its own root function, which fills a local record field by field and returns at the
 * first failure. A caller therefore gets a whole record that passed its checks or an error, not a
 * half-filled one. Failures inside a nested object are put under that object's name or list index
 * on the way out.
 */
#include "meta/camera/camera_data.h"

#include "engine/core/record_codec.h"

namespace meta {

namespace {

// Each component passes 0 as its fallback, so a range may be written as {"x":4,"y":12} with no z.
engine::Result<engine::Vec3> CameraDataVector(const nlohmann::json& object, const std::string& field) {
  auto member = codec::fields::Object(object, field);
  if (!member) return member.Error();
  engine::Vec3 v;
  // The pairs hold pointers into v, so copying a pair with `auto` still writes to the vector
  // itself.
  for (auto [key, out] : {std::pair{"x", &v.x}, std::pair{"y", &v.y}, std::pair{"z", &v.z}}) {
    auto n = codec::fields::Number(**member, key, 0.0f);
    if (!n) return std::move(n.Error()).Under(field);
    *out = *n;
  }
  return v;
}

engine::Result<MetaCameraData> ReadMetaCameraDataRoot(const nlohmann::json& root) {
  // Malformed text arrives as a discarded value, because the parse runs with exceptions off; it is
  // refused here together with arrays and scalars.
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  MetaCameraData data;
  auto speed = CameraDataVector(root, "_speed");
  if (!speed) return speed.Error();
  data._speed = *speed;
  auto zoom = codec::fields::Number(root, "_defaultZoom");
  if (!zoom) return zoom.Error();
  data._defaultZoom = *zoom;
  auto range = CameraDataVector(root, "_minimumMaximumZoom");
  if (!range) return range.Error();
  data._minimumMaximumZoom = {range->x, range->y};
  // The camera clamps its zoom between these two, and std::clamp is undefined when the lower bound
  // exceeds the upper. 4 and 12 pass, 5 and 5 pass as a fixed zoom, 12 and 4 fail.
  if (!(range->x > 0.0f) || !(range->x <= range->y))
    return engine::LoadError::At("_minimumMaximumZoom", "needs 0 < x <= y (the smallest and the largest zoom)");
  // The camera controller sets this zoom in its constructor without clamping it, so the range has
  // to hold here.
  if (!(data._defaultZoom >= range->x && data._defaultZoom <= range->y))
    return engine::LoadError::At("_defaultZoom", "lies outside _minimumMaximumZoom");
  auto offset = CameraDataVector(root, "_defaultPosition");
  if (!offset) return offset.Error();
  data._defaultPosition = *offset;

  auto points = codec::fields::RequiredList(root, "_positionOffsetIndexQuest");
  if (!points) return points.Error();
  if (!(*points)->is_array() || (*points)->empty())
    return engine::LoadError::At("_positionOffsetIndexQuest", "needs at least one default point");
  for (std::size_t i = 0; i < (*points)->size(); ++i) {
    const std::string where = codec::fields::Index("_positionOffsetIndexQuest", i);
    const nlohmann::json& entry = (**points)[i];
    if (!entry.is_object()) return engine::LoadError::At(where, "not an object");
    PositionOffsetData point;
    auto at = CameraDataVector(entry, "_positionOffset");
    if (!at) return std::move(at.Error()).Under(where);
    point._positionOffset = *at;
    auto before = codec::fields::Whole(entry, "_beforeIndexQuest");
    if (!before) return std::move(before.Error()).Under(where);
    point._beforeIndexQuest = *before;
    // Thresholds 3, 7, 7 pass and 3, 7, 5 fail. DefaultCameraPointIndex stops at the first
    // threshold not yet reached, so a lower one further on would stay hidden behind it.
    if (!data._positionOffsetIndexQuest.empty() &&
        point._beforeIndexQuest < data._positionOffsetIndexQuest.back()._beforeIndexQuest)
      return engine::LoadError::At(where + "._beforeIndexQuest", "is below the entry before it (the list goes up)");
    data._positionOffsetIndexQuest.push_back(point);
  }

  auto limits = codec::fields::RequiredList(root, "_cameraMoveLimits");
  if (!limits) return limits.Error();
  // Two corners give the same edge twice, and the even-odd test would then find no point inside.
  if (!(*limits)->is_array() || (*limits)->size() < 3)
    return engine::LoadError::At("_cameraMoveLimits", "needs at least three corners");
  for (std::size_t i = 0; i < (*limits)->size(); ++i) {
    const std::string where = codec::fields::Index("_cameraMoveLimits", i);
    const nlohmann::json& corner = (**limits)[i];
    if (!corner.is_object()) return engine::LoadError::At(where, "not an object");
    engine::Vec3 v;
    for (auto [key, out] : {std::pair{"x", &v.x}, std::pair{"y", &v.y}, std::pair{"z", &v.z}}) {
      auto n = codec::fields::Number(corner, key, 0.0f);
      if (!n) return std::move(n.Error()).Under(where);
      *out = *n;
    }
    data._cameraMoveLimits.push_back(v);
  }
  return data;
}

engine::Result<CameraZoomingConfig> ReadCameraZoomingRoot(const nlohmann::json& root) {
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  CameraZoomingConfig config;
  // A zoom of 0 gets through; CameraZoomForAspect lifts results below 1 to 1.
  auto fallback = codec::fields::Number(root, "_defaultZoom", std::nullopt, /*allowNegative=*/false);
  if (!fallback) return fallback.Error();
  config._defaultZoom = *fallback;
  auto list = codec::fields::List(root, "_zoomConfig");
  if (!list) return list.Error();
  // An empty table is accepted and leaves `_defaultZoom` for every aspect.
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const std::string where = codec::fields::Index("_zoomConfig", i);
    const nlohmann::json& entry = (**list)[i];
    if (!entry.is_object()) return engine::LoadError::At(where, "not an object");
    CameraAspectZoomData row;
    auto aspect = codec::fields::Number(entry, "_aspect");
    if (!aspect) return std::move(aspect.Error()).Under(where);
    if (!(*aspect > 0.0f)) return engine::LoadError::At(where + "._aspect", "must be above 0");
    auto zoom = codec::fields::Number(entry, "_zoom", std::nullopt, /*allowNegative=*/false);
    if (!zoom) return std::move(zoom.Error()).Under(where);
    row._aspect = *aspect;
    row._zoom = *zoom;
    // Rows keep the file's order, unsorted and with repeats allowed, since the lookup scans the
    // whole table.
    config._zoomConfig.push_back(row);
  }
  return config;
}

}  // namespace

engine::Result<MetaCameraData> ReadMetaCameraData(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  return ReadMetaCameraDataRoot(root);
}

engine::Result<CameraZoomingConfig> ReadCameraZoomingConfig(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  return ReadCameraZoomingRoot(root);
}

}  // namespace meta
