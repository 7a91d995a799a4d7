/*
 * Builds a path once as a list of sample points and answers position queries from it. The
 * constructor samples each segment, notes which samples are waypoints and sums the distances
 * between samples. PointAt and the waypoint queries then work on those running lengths, not on the
 * curve parameter, which keeps the speed even. An empty path leaves the lists empty, and the
 * queries check for that.
 */
#include "engine/anim/path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the bend.
Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

Vec3 QuadraticBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vec3 CubicBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Path::Path(std::vector<Vec3> points, PathType type, int resolution) : points_(std::move(points)), type_(type) {
  const std::size_t n = points_.size();
  if (n == 0) return;
  // A straight segment needs only its end point. Other types take at least one step, so a
  // resolution of 0 cannot divide by zero.
  const int res = type == PathType::Linear ? 1 : std::max(1, resolution);
  samples_.push_back(points_[0]);
  waypointSamples_.push_back(0);
  // Starts at j = 1 because the previous segment already stored the shared point. Three spline
  // points at resolution 10 give 21 samples with waypoints at 0, 10 and 20.
  auto segment = [&](auto&& at) {
    for (int j = 1; j <= res; ++j) samples_.push_back(at(static_cast<float>(j) / static_cast<float>(res)));
    waypointSamples_.push_back(samples_.size() - 1);
  };
  if (type == PathType::QuadraticBezier) {
    std::size_t i = 0;
    // Each arc ends on the point where the next begins, hence the step of two.
    for (; i + 2 < n; i += 2) {
      const Vec3 a = points_[i], c = points_[i + 1], b = points_[i + 2];
      segment([&](float t) { return QuadraticBezierPoint(a, c, b, t); });
    }
    // An even count leaves one point: reached in a straight line.
    if (i + 1 < n) {
      const Vec3 a = points_[i], b = points_[i + 1];
      segment([&](float t) { return Lerp(a, b, t); });
    }
  } else {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Vec3 p1 = points_[i], p2 = points_[i + 1];
      if (type == PathType::Linear) {
        segment([&](float t) { return Lerp(p1, p2, t); });
        continue;
      }
      // The ends mirror their neighbour, so the spline starts and ends along its chord.
      const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
      const Vec3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2.0f - p1;
      segment([&](float t) { return CatmullRomPoint(p0, p1, p2, p3, t); });
    }
  }
  // Exact points where the path passes through them.
  if (type != PathType::QuadraticBezier) {
    for (std::size_t k = 0; k < waypointSamples_.size(); ++k) samples_[waypointSamples_[k]] = points_[k];
  } else {
    // Waypoint k is point 2k, capped for the straight tail: four points give waypoints at points
    // 0, 2 and 3.
    for (std::size_t k = 0; k < waypointSamples_.size(); ++k)
      samples_[waypointSamples_[k]] = points_[std::min(n - 1, 2 * k)];
  }
  lengths_.resize(samples_.size());
  lengths_[0] = 0.0f;
  for (std::size_t i = 1; i < samples_.size(); ++i)
    lengths_[i] = lengths_[i - 1] + Distance(samples_[i - 1], samples_[i]);
}

Vec3 Path::PointAt(float fraction) const {
  if (samples_.empty()) return {};
  // Without length there is nothing to divide by, so the path jumps from first to last point at
  // fraction 1.
  if (samples_.size() == 1 || Length() <= 0.0f) return fraction >= 1.0f ? samples_.back() : samples_.front();
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction >= 1.0f) return samples_.back();
  const float d = fraction * Length();
  // lengths_[0] is 0 and d is not negative, so the first greater length is never element 0 and i -
  // 1 is valid. With lengths 0, 3, 7 and fraction 0.5, d is 3.5, i is 2 and t is 0.125.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  if (it == lengths_.end()) return samples_.back();
  const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
  const float a = lengths_[i - 1], b = lengths_[i];
  const float t = b > a ? (d - a) / (b - a) : 0.0f;
  return Lerp(samples_[i - 1], samples_[i], t);
}

float Path::WaypointFraction(std::size_t index) const {
  if (waypointSamples_.empty() || Length() <= 0.0f) return 0.0f;
  index = std::min(index, waypointSamples_.size() - 1);
  return lengths_[waypointSamples_[index]] / Length();
}

std::size_t Path::WaypointAt(float fraction) const {
  if (waypointSamples_.empty()) return 0;
  if (fraction >= 1.0f) return waypointSamples_.size() - 1;
  const float d = std::max(0.0f, fraction) * Length();
  std::size_t reached = 0;
  // Waypoints at equal distance count as reached together, and the last of them wins.
  for (std::size_t k = 0; k < waypointSamples_.size(); ++k)
    if (lengths_[waypointSamples_[k]] <= d) reached = k;
  return reached;
}

}  // namespace engine
