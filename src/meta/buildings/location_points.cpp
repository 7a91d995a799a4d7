#include "meta/buildings/location_points.h"

#include <cstdio>

#include "engine/core/record_codec.h"

namespace meta {

namespace {

engine::Result<engine::Vec3> ReadPointPosition(const codec::json& entry) {
  const auto it = entry.find("Position");
  if (it == entry.end()) return engine::LoadError::At("Position", "missing");
  if (!it->is_array() || it->size() != 3)
    return engine::LoadError::At("Position", "expected [x, y, z], found " + it->dump());
  float xyz[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) return engine::LoadError::At("Position", "expected [x, y, z], found " + it->dump());
    xyz[i] = (*it)[i].get<float>();
  }
  return engine::Vec3{xyz[0], xyz[1], xyz[2]};
}

engine::Result<Point> ReadLocationPoint(const codec::json& entry) {
  if (!entry.is_object()) return engine::LoadError::At({}, "expected an object, found " + entry.dump());
  Point point;
  auto id = codec::fields::Text(entry, "Id");
  if (!id) return std::move(id.Error());
  if (id->empty()) return engine::LoadError::At("Id", "empty");
  point.Id = *id;
  auto position = ReadPointPosition(entry);
  if (!position) return std::move(position.Error());
  point.Position = *position;
  auto questFrom = codec::fields::Whole(entry, "QuestFrom", -1);
  if (!questFrom) return std::move(questFrom.Error());
  point.QuestFrom = *questFrom;
  return point;
}

}  // namespace

std::string ToString(const Point& point) {
  char position[96];
  std::snprintf(position, sizeof position, "(%.2f, %.2f, %.2f)", point.Position.x, point.Position.y, point.Position.z);
  return point.Id + ", " + position + ", " + std::to_string(point.QuestFrom);
}

engine::Result<LocationPointsDatabaseAsset> ReadLocationPointsDatabaseAsset(const std::string& text) {
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  auto list = codec::fields::RequiredList(root, "_points");
  if (!list) return std::move(list.Error());
  std::vector<Point> points;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto point = ReadLocationPoint((**list)[i]);
    if (!point) return std::move(point.Error()).Under(codec::fields::Index("_points", i));
    points.push_back(std::move(*point));
  }
  LocationPointsDatabaseAsset asset;
  asset.SetPoints(std::move(points));
  return asset;
}

}  // namespace meta
