#include "meta/characters/home_navigation.h"

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace meta {

namespace {

engine::Result<std::vector<float>> HomeNavNumbers(const codec::json& entry, const char* field, std::size_t count) {
  auto it = entry.find(field);
  const std::string shape = count == 2 ? "[x, z]" : "[x, y, z]";
  if (it == entry.end()) return engine::LoadError::At(field, "missing");
  if (!it->is_array() || it->size() != count)
    return engine::LoadError::At(field, "expected " + shape + ", found " + it->dump());
  std::vector<float> values;
  for (const auto& v : *it) {
    if (!v.is_number()) return engine::LoadError::At(field, "expected " + shape + ", found " + it->dump());
    values.push_back(v.get<float>());
  }
  return values;
}

engine::Result<engine::NavGround> HomeNavGround(const codec::json& entry) {
  if (!entry.is_object()) return engine::LoadError::At({}, "expected an object, found " + entry.dump());
  auto min = HomeNavNumbers(entry, "Min", 2);
  if (!min) return std::move(min.Error());
  auto max = HomeNavNumbers(entry, "Max", 2);
  if (!max) return std::move(max.Error());
  if ((*min)[0] >= (*max)[0] || (*min)[1] >= (*max)[1])
    return engine::LoadError::At("Max", "must lie beyond Min on both axes");
  return engine::NavGround::Rect((*min)[0], (*min)[1], (*max)[0], (*max)[1]);
}

engine::Result<engine::NavObstacle> HomeNavObstacle(const codec::json& entry) {
  if (!entry.is_object()) return engine::LoadError::At({}, "expected an object, found " + entry.dump());
  auto center = HomeNavNumbers(entry, "Center", 3);
  if (!center) return std::move(center.Error());
  auto size = HomeNavNumbers(entry, "Size", 3);
  if (!size) return std::move(size.Error());
  for (float s : *size)
    if (s <= 0.0f) return engine::LoadError::At("Size", "every side must be positive");
  auto yaw = codec::fields::Number(entry, "Yaw", 0.0f);
  if (!yaw) return std::move(yaw.Error());
  engine::NavObstacle obstacle;
  obstacle.center = {(*center)[0], (*center)[1], (*center)[2]};
  obstacle.size = {(*size)[0], (*size)[1], (*size)[2]};
  obstacle.yawDegrees = *yaw;
  return obstacle;
}

}  // namespace

engine::Result<engine::NavMeshSource> ReadHomeNavigationSource(const std::string& text) {
  const codec::json root = codec::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  engine::NavMeshSource source;
  auto ground = codec::fields::RequiredList(root, "Ground");
  if (!ground) return std::move(ground.Error());
  for (std::size_t i = 0; i < (*ground)->size(); ++i) {
    auto piece = HomeNavGround((**ground)[i]);
    if (!piece) return std::move(piece.Error()).Under(codec::fields::Index("Ground", i));
    source.ground.push_back(std::move(*piece));
  }
  if (source.ground.empty()) return engine::LoadError::At("Ground", "empty: nothing to walk on");
  auto obstacles = codec::fields::List(root, "Obstacles");
  if (!obstacles) return std::move(obstacles.Error());
  if (*obstacles) {
    for (std::size_t i = 0; i < (*obstacles)->size(); ++i) {
      auto box = HomeNavObstacle((**obstacles)[i]);
      if (!box) return std::move(box.Error()).Under(codec::fields::Index("Obstacles", i));
      source.obstacles.push_back(*box);
    }
  }
  return source;
}

std::unique_ptr<HomeNavigation> LoadHomeNavigation(const std::string& path) {
  auto source = engine::LoadFile(path, ReadHomeNavigationSource);
  if (!source) {
    engine::Log::Error("HomeNavigation: " + source.Error().Text() + "; the characters cannot walk");
    return std::make_unique<HomeNavigation>();
  }
  auto mesh = engine::NavMesh::Build(*source);
  if (!mesh) {
    engine::Log::Error("HomeNavigation: " + path + ": " + mesh.Error().Text() + "; the characters cannot walk");
    return std::make_unique<HomeNavigation>();
  }
  return std::make_unique<HomeNavigation>(std::move(*mesh));
}

}  // namespace meta
