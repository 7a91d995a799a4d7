/*
 * Turns the designer's JSON text into a point asset and formats a single point as text. The read
 * goes from the document root to its _points list, then through the record codec for the entries
 * and the position codec for their three numbers. A failure at any of these steps is returned as
 * an error and no asset is made.
 */
#include "meta/buildings/location_points.h"

#include <array>
#include <cstdio>

#include "engine/core/record_codec.h"

namespace meta {

namespace {

// A position is written [x, y, z].
const codec::Custom<engine::Vec3>& PositionKind() {
  // Allocated once and never freed, so the reference stays valid even while other statics are
  // destroyed at exit.
  static const auto& kind = *new codec::Custom<engine::Vec3>{
      [](const codec::json& value, engine::Vec3& out, const codec::Context& context) -> engine::Result<void> {
        std::array<float, 3> xyz{};
        // The numbers go to a temporary first, so a failed read leaves the caller's position
        // untouched.
        if (auto read = codec::Numbers<3>{"[x, y, z]"}.Read(value, xyz, context); !read) return read;
        out = {xyz[0], xyz[1], xyz[2]};
        return {};
      },
      [](const engine::Vec3& position) {
        return codec::Numbers<3>{"[x, y, z]"}.Write({position.x, position.y, position.z});
      }};
  return kind;
}

const codec::Record<Point>& PointCodec() {
  static const auto& codec = *new auto(codec::Record<Point>(codec::Rules::Content)
                                           // Taken as written: a point without a name is looked up by the empty one,
                                           // one without a position stands at the zero point.
                                           .Field("Id", &Point::Id)
                                           .Field("Position", &Point::Position, PositionKind())
                                           .Field("QuestFrom", &Point::QuestFrom));
  return codec;
}

}  // namespace

std::string ToString(const Point& point) {
  char position[96];
  // The size argument keeps the text within the buffer. A point "bench" at (1.5, 0, -2.25) with
  // QuestFrom -1 gives "bench, (1.50, 0.00, -2.25), -1".
  std::snprintf(position, sizeof position, "(%.2f, %.2f, %.2f)", point.Position.x, point.Position.y, point.Position.z);
  return point.Id + ", " + position + ", " + std::to_string(point.QuestFrom);
}

engine::Result<LocationPointsDatabaseAsset> ReadLocationPointsDatabaseAsset(const std::string& text) {
  // With exceptions off, malformed text comes back as a discarded value, so bad syntax and a root
  // that is an array end in the same error.
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  // No list is no point.
  auto list = codec::fields::List(root, "_points");
  if (!list) return std::move(list.Error());
  std::vector<Point> points;
  const codec::Context context{codec::Rules::Content, "_points"};
  if (auto read = codec::ListOf<Point>(PointCodec()).Read(**list, points, context); !read)
    return codec::Inside(std::move(read.Error()), "_points");
  LocationPointsDatabaseAsset asset;
  asset.SetPoints(std::move(points));
  return asset;
}

}  // namespace meta
