#pragma once
// Paths through points for path motion: straight segments, a Catmull-Rom spline that
// passes through every point, or quadratic Bezier arcs (points alternate: on the path,
// control, on the path, ...). The path is sampled `resolution` times per segment and
// travelled at constant speed: a fraction of the path is a fraction of its length.

#include <cstddef>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

enum class PathType : int { Linear = 0, CatmullRom = 1, QuadraticBezier = 2 };

Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
Vec3 QuadraticBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);
Vec3 CubicBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
float Distance(Vec3 a, Vec3 b);

class Path {
 public:
  Path() = default;
  Path(std::vector<Vec3> points, PathType type, int resolution = 10);

  const std::vector<Vec3>& Points() const { return points_; }
  PathType Type() const { return type_; }
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // The point at `fraction` (clamped to 0..1) of the path's length.
  Vec3 PointAt(float fraction) const;
  // The points the path passes through, in order (every point but the Bezier controls).
  std::size_t WaypointCount() const { return waypointSamples_.size(); }
  // Where waypoint `index` lies, as a fraction of the length.
  float WaypointFraction(std::size_t index) const;
  // The last waypoint reached at `fraction`.
  std::size_t WaypointAt(float fraction) const;
  const std::vector<Vec3>& Samples() const { return samples_; }

 private:
  std::vector<Vec3> points_;
  PathType type_ = PathType::Linear;
  std::vector<Vec3> samples_;
  std::vector<float> lengths_;  // distance along the path at each sample
  std::vector<std::size_t> waypointSamples_;
};

}  // namespace engine
