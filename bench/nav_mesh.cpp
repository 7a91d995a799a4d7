// The home scene's navigation: building the mesh of a diner-sized floor (40 x 30 m with
// 40 obstacles: counters, booths, stools, a kitchen block, some turned) as the scene
// does when it loads, and one route across it, corner to corner, as a character's move
// asks for.
#include "engine/nav/nav_mesh.h"

#include <benchmark/benchmark.h>

namespace {

using engine::NavGround;
using engine::NavMesh;
using engine::NavMeshSource;
using engine::NavPathStatus;

NavMeshSource DinerFloor() {
  NavMeshSource source;
  source.ground.push_back(NavGround::Rect(0.0f, 0.0f, 40.0f, 30.0f));
  for (int i = 0; i < 40; ++i) {
    const int col = i % 8;
    const int row = i / 8;
    engine::NavObstacle o;
    o.size = {1.0f + static_cast<float>(i % 3) * 0.6f, 1.0f, 0.8f + static_cast<float>(i % 4) * 0.4f};
    o.center = {3.0f + static_cast<float>(col) * 4.8f, 0.5f, 3.0f + static_cast<float>(row) * 5.8f};
    o.yawDegrees = i % 5 == 0 ? 30.0f : 0.0f;
    source.obstacles.push_back(o);
  }
  return source;
}

void BM_NavMeshBuildDiner(benchmark::State& state) {
  const NavMeshSource source = DinerFloor();
  std::size_t polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(source);
    if (!mesh) {
      state.SkipWithError(mesh.Error().Text().c_str());
      return;
    }
    polygons = mesh->PolygonCount();
    benchmark::DoNotOptimize(polygons);
  }
  state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_NavMeshBuildDiner)->Unit(benchmark::kMillisecond);

void BM_NavMeshRouteAcrossDiner(benchmark::State& state) {
  auto mesh = NavMesh::Build(DinerFloor());
  if (!mesh) {
    state.SkipWithError(mesh.Error().Text().c_str());
    return;
  }
  std::size_t corners = 0;
  for (auto _ : state) {
    const auto path = mesh->FindPath({0.5f, 0.0f, 0.5f}, {39.5f, 0.0f, 29.5f});
    if (path.status != NavPathStatus::Complete) {
      state.SkipWithError("no complete route across the diner");
      return;
    }
    corners = path.corners.size();
    benchmark::DoNotOptimize(corners);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavMeshRouteAcrossDiner)->Unit(benchmark::kMicrosecond);

}  // namespace
