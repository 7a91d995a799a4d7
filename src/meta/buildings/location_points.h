#pragma once
// Named positions of a scene (a bench, a work spot, a guest seat), one database per kind
// of user so that one scene holds independent point sets: the cutscene points (cutscene
// steps and character jobs), the trigger points (trigger behaviours) and the guest
// seats. An id without a point is not an error: the position is the origin and the
// record nullptr, and the caller decides.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/load_result.h"
#include "engine/scene/math.h"

namespace meta {

struct Point {
  // The lookup key, exact and case-sensitive.
  std::string Id;
  // World position: the x-z ground with y up, in metres.
  engine::Vec3 Position;
  // The quest number from which the point may be used; -1 for any time. Only the
  // consumers that gate by quest read it.
  std::int32_t QuestFrom = -1;

  bool operator==(const Point&) const = default;
};

// "Id, (x.xx, y.yy, z.zz), QuestFrom".
std::string ToString(const Point& point);

// Designer data: {"_points": [{"Id": "...", "Position": [x, y, z], "QuestFrom": n}]}.
class LocationPointsDatabaseAsset {
 public:
  const std::vector<Point>& Points() const { return _points; }
  // An editing aid; the game never calls it.
  void SetPoints(std::vector<Point> points) { _points = std::move(points); }

 private:
  std::vector<Point> _points;
};

// An entry without an id, a position that is not three numbers or a list of the wrong
// shape fails the read, naming the entry and the field.
engine::Result<LocationPointsDatabaseAsset> ReadLocationPointsDatabaseAsset(const std::string& text);

class IAbstractLocationPointDatabase {
 public:
  virtual ~IAbstractLocationPointDatabase() = default;
  // The zero vector for an id without a point.
  virtual engine::Vec3 GetPoint(const std::string& pointID) const = 0;
  // Nullptr for an id without a point.
  virtual const Point* GetPointData(const std::string& pointID) const = 0;
};

// The kinds exist so that each consumer is given the point set meant for it.
class ICutscenesPointDatabase : public IAbstractLocationPointDatabase {};
class ITriggersPointDatabase : public IAbstractLocationPointDatabase {};

// Built once from its asset; a later point of the same id replaces an earlier one. The
// database keeps its own copy, so editing the asset afterwards does not change it.
template <typename TDatabase>
class AbstractLocationPointDatabase : public TDatabase {
 public:
  explicit AbstractLocationPointDatabase(const LocationPointsDatabaseAsset& data) {
    for (const auto& point : data.Points()) _points[point.Id] = point;
  }
  engine::Vec3 GetPoint(const std::string& pointID) const override {
    const auto* point = GetPointData(pointID);
    return point ? point->Position : engine::Vec3{};
  }
  const Point* GetPointData(const std::string& pointID) const override {
    const auto it = _points.find(pointID);
    return it == _points.end() ? nullptr : &it->second;
  }

 protected:
  const std::unordered_map<std::string, Point>& AllPoints() const { return _points; }

 private:
  std::unordered_map<std::string, Point> _points;
};

class CutscenesPointDatabase : public AbstractLocationPointDatabase<ICutscenesPointDatabase> {
 public:
  using AbstractLocationPointDatabase::AbstractLocationPointDatabase;
};

class TriggersPointDatabase : public AbstractLocationPointDatabase<ITriggersPointDatabase> {
 public:
  using AbstractLocationPointDatabase::AbstractLocationPointDatabase;
};

}  // namespace meta
