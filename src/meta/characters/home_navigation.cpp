/*
 * Turns the home scene's JSON into a navigation mesh in steps that can each stop the load: the
 * text is decoded into plain rows, the rows are checked and copied into a mesh source, and the
 * source is built into a mesh. The file loader wraps these steps in a process-wide store of
 * finished meshes and asks it twice, before reading the file and again with the text in hand. Its
 * caller gets an object either way; after a failure that object holds no mesh and the reason has
 * been logged.
 */
#include "meta/characters/home_navigation.h"

#include <array>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/parsed_files.h"
#include "engine/core/record_codec.h"

namespace meta {

namespace {

using Corner = std::array<float, 2>;
using Triple = std::array<float, 3>;

struct HomeNavGroundRow {
  Corner Min{};
  Corner Max{};
};

struct HomeNavObstacleRow {
  Triple Center{};
  Triple Size{};
  float Yaw = 0.0f;
};

struct HomeNavRows {
  std::vector<HomeNavGroundRow> Ground;
  std::vector<HomeNavObstacleRow> Obstacles;
};

// The records are built on the first call and, being allocated with new and held by reference, are
// never destroyed, so the returned reference stays valid until the process ends. The two row
// records come first because the outer one is made from them. Yaw and Obstacles are not marked
// required: a file with only Ground gives open ground, and an obstacle without Yaw keeps 0.
const codec::Record<HomeNavRows>& HomeNavCodec() {
  constexpr auto kRequired = codec::Presence::Required;
  static const auto& ground =
      *new auto(codec::Record<HomeNavGroundRow>(codec::Rules::Content)
                    .Field("Min", &HomeNavGroundRow::Min, codec::Numbers<2>{"[x, z]"}, kRequired)
                    .Field("Max", &HomeNavGroundRow::Max, codec::Numbers<2>{"[x, z]"}, kRequired));
  static const auto& obstacle =
      *new auto(codec::Record<HomeNavObstacleRow>(codec::Rules::Content)
                    .Field("Center", &HomeNavObstacleRow::Center, codec::Numbers<3>{"[x, y, z]"}, kRequired)
                    .Field("Size", &HomeNavObstacleRow::Size,
                           codec::Bounded<Triple, codec::Numbers<3>>{
                               [](const Triple& size) { return size[0] > 0.0f && size[1] > 0.0f && size[2] > 0.0f; },
                               "is not positive", "every side must be positive", codec::OnBreak::UseDefault,
                               codec::Numbers<3>{"[x, y, z]"}},
                           kRequired)
                    .Field("Yaw", &HomeNavObstacleRow::Yaw));
  static const auto& codec =
      *new auto(codec::Record<HomeNavRows>(codec::Rules::Content)
                    .Field("Ground", &HomeNavRows::Ground, codec::ListOf<HomeNavGroundRow>(ground), kRequired)
                    .Field("Obstacles", &HomeNavRows::Obstacles, codec::ListOf<HomeNavObstacleRow>(obstacle)));
  return codec;
}

}  // namespace

engine::Result<engine::NavMeshSource> ReadHomeNavigationSource(const std::string& text) {
  const auto root = codec::ParseObject(text);
  if (!root) return engine::LoadError::At({}, "not a JSON object");
  auto rows = HomeNavCodec().ReadValue(*root);
  if (!rows) return std::move(rows.Error());
  if (rows->Ground.empty()) return engine::LoadError::At("Ground", "empty: nothing to walk on");
  engine::NavMeshSource source;
  for (std::size_t i = 0; i < rows->Ground.size(); ++i) {
    const auto& [min, max] = rows->Ground[i];
    // Equal edges are refused too, as such a rectangle has no area: Min [0, 0] with Max [4, 0]
    // fails on the second axis, while Max [4, 3] passes.
    if (min[0] >= max[0] || min[1] >= max[1])
      return engine::LoadError::At(codec::fields::Index("Ground", i) + ".Max", "must lie beyond Min on both axes");
    source.ground.push_back(engine::NavGround::Rect(min[0], min[1], max[0], max[1]));
  }
  for (const auto& row : rows->Obstacles) {
    engine::NavObstacle obstacle;
    obstacle.center = {row.Center[0], row.Center[1], row.Center[2]};
    obstacle.size = {row.Size[0], row.Size[1], row.Size[2]};
    obstacle.yawDegrees = row.Yaw;
    source.obstacles.push_back(obstacle);
  }
  return source;
}

std::unique_ptr<HomeNavigation> LoadHomeNavigation(const std::string& path) {
  auto& built = engine::ParsedFiles<engine::NavMesh>::Process();
  if (auto kept = built.FindUnchanged(path)) return std::make_unique<HomeNavigation>(std::move(kept));
  auto text = engine::ReadTextFile(path);
  // This and the later failure returns come before Keep, so nothing is stored for a broken file
  // and the next load tries it again.
  if (!text) {
    engine::Log::Error("HomeNavigation: " + text.Error().Text() + "; the characters cannot walk");
    return std::make_unique<HomeNavigation>();
  }
  if (auto kept = built.Find(path, *text)) return std::make_unique<HomeNavigation>(std::move(kept));
  auto source = ReadHomeNavigationSource(*text);
  if (!source) {
    engine::Log::Error("HomeNavigation: " + std::move(source.Error()).InFile(path).Text() +
                       "; the characters cannot walk");
    return std::make_unique<HomeNavigation>();
  }
  auto mesh = engine::NavMesh::Build(*source);
  if (!mesh) {
    engine::Log::Error("HomeNavigation: " + path + ": " + mesh.Error().Text() + "; the characters cannot walk");
    return std::make_unique<HomeNavigation>();
  }
  auto shared = std::make_shared<const engine::NavMesh>(std::move(*mesh));
  // The store and the returned object share this one mesh; the pointer is passed without a move
  // because the next line still needs it.
  built.Keep(path, std::move(*text), shared);
  return std::make_unique<HomeNavigation>(std::move(shared));
}

}  // namespace meta
