/*
 * Turns ground outlines and box obstacles into a Detour navigation mesh and answers nearest-point
 * and route queries on it. Build checks the input, gathers all ground into one triangle list, runs
 * Recast's voxel stages in their fixed order and packs the result as a single tile. The ground
 * planes are kept beside the mesh, because queries find their x and z on the mesh but take their
 * height from the planes. Both kinds of query first go through Impl::Nearest, which decides
 * whether a point counts as on the mesh.
 */
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/record_codec.h"

namespace engine {

namespace {

// Build sets this bit on walkable polygons and the query filter asks for it; the two must agree or
// no polygon is ever found.
constexpr unsigned short kNavWalkFlag = 1;
// Bounds both the polygons a route may cross and the corners it may have, as FindPath sizes its
// two buffers with it.
constexpr int kNavMaxPathPolys = 512;
// Size of the search's node pool. A search that uses it up ends with the best route found so far
// instead of growing the pool.
constexpr int kNavQueryNodes = 4096;
// Most corners a convex polygon of the mesh may have.
constexpr int kNavVertsPerPoly = 6;

// Owners of Recast's build stages: each stage frees its own on every return.
struct RecastStages {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  RecastStages() = default;
  // A copy would free the same five stages a second time.
  RecastStages(const RecastStages&) = delete;
  RecastStages& operator=(const RecastStages&) = delete;
  ~RecastStages() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

// Twice the signed area of the triangle o, a, b on the ground: positive when the turn goes from +x
// towards +z, zero when the three are in line. For (0,0), (1,0), (1,1) in x-z it is 1.
float NavCross2(const Vec3& o, const Vec3& a, const Vec3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Convex with corners in either turning direction; kept clockwise seen from above (y
// up: negative turning in x-z), so an inside test has one sign.
Result<std::vector<Vec3>> NavConvexOutline(const NavGround& ground) {
  const auto& pts = ground.outline;
  if (pts.size() < 3) return LoadError::At({}, "needs at least three corners");
  float sign = 0.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // The indexes wrap, so the corners at the seam are tested too: with four corners the last
    // triple is 3, 0, 1.
    const float c = NavCross2(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]);
    // Corners in line with their neighbours, or repeated, make no turn and are allowed. The first
    // real turn sets the direction that the others must share.
    if (c == 0.0f) continue;
    if (sign == 0.0f) sign = c;
    if ((c > 0.0f) != (sign > 0.0f)) return LoadError::At({}, "outline is not convex");
  }
  if (sign == 0.0f) return LoadError::At({}, "outline has no area");
  std::vector<Vec3> out = pts;
  if (sign > 0.0f) std::reverse(out.begin(), out.end());
  return out;
}

// The yaw turns the same way as the agent's facing, +z towards +x. A box 4 long in x and 2 in z,
// turned by 90 degrees, covers 2 in x and 4 in z: its local corner (-2, -1) lands at (-1, 2) from
// the centre.
std::vector<Vec3> NavObstacleCorners(const NavObstacle& o) {
  const float rad = o.yawDegrees * 3.14159265358979f / 180.0f;
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  const float hx = o.size.x * 0.5f;
  const float hz = o.size.z * 0.5f;
  std::vector<Vec3> out;
  const float local[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (const auto& [lx, lz] : local)
    out.push_back({o.center.x + lx * cs + lz * sn, o.center.y, o.center.z - lx * sn + lz * cs});
  return out;
}

float NavGroundDistance(Vec3 a, Vec3 b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavGround NavGround::Rect(float minX, float minZ, float maxX, float maxZ, float y) {
  // With min below max these corners turn the positive way, and NavConvexOutline reverses them
  // during the build.
  return {{{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}}};
}

float NavPath::Length() const {
  float sum = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += NavGroundDistance(corners[i - 1], corners[i]);
  return sum;
}

// The plane of one piece of ground, for the height of a point above it.
struct NavGroundPlane {
  std::vector<Vec3> outline;  // clockwise from above
  Vec3 origin;
  float slopeX = 0.0f;
  float slopeZ = 0.0f;

  // Needs a non-empty outline. Members are initialised in declaration order, so `outline` must
  // stay declared before `origin`, which reads the vector already moved in.
  explicit NavGroundPlane(std::vector<Vec3> corners) : outline(std::move(corners)), origin(outline[0]) {
    // The first corner that makes a triangle with the first two spans the plane.
    const Vec3 a = outline[1] - origin;
    for (std::size_t i = 2; i < outline.size(); ++i) {
      const Vec3 b = outline[i] - origin;
      const float det = a.x * b.z - a.z * b.x;
      // This corner lies in line with the first edge, so it spans no plane, and the divisions
      // below would be by zero.
      if (det == 0.0f) continue;
      // Solves for the two slopes that carry the plane through both corners. With a = (0, 0, 4)
      // and b = (4, 1, 4), det is -16, slopeX is -4 / -16 = 0.25 and slopeZ is 0, so the ground
      // rises 1 over 4 units of x.
      slopeX = (a.y * b.z - a.z * b.y) / det;
      slopeZ = (a.x * b.y - a.y * b.x) / det;
      break;
    }
  }
  float HeightAt(float x, float z) const { return origin.y + slopeX * (x - origin.x) + slopeZ * (z - origin.z); }
  // The turn divided by the edge length is the distance outside that edge. Multiplying the margin
  // by the length instead spares the division and lets a zero-length edge pass: for an edge 4 long
  // and a margin of 0.1 the limit is 0.4.
  bool Contains(float x, float z, float margin) const {
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Vec3& p = outline[i];
      const Vec3& q = outline[(i + 1) % outline.size()];
      const float ex = q.x - p.x;
      const float ez = q.z - p.z;
      const float len = std::sqrt(ex * ex + ez * ez);
      // Clockwise from above: inside lies where the turn from the edge is negative.
      if ((ex * (z - p.z) - ez * (x - p.x)) > margin * len) return false;
    }
    return true;
  }
};

struct NavMesh::Impl {
  NavMeshSettings settings;
  std::vector<NavGroundPlane> ground;
  dtNavMesh* mesh = nullptr;
  // Searches write into the query's own node pool, so two at once would disturb each other even
  // though the NavMesh methods that start them are const.
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  std::size_t polygons = 0;

  Impl() { filter.setIncludeFlags(kNavWalkFlag); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    // The query refers to the mesh, so it goes first. Either may still be null when Build gives up
    // halfway, which Detour's free functions accept.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // The polygon under `p` within `tolerance` across and the agent's height up and down,
  // with the point on it; 0 when none lies that close.
  dtPolyRef Nearest(const Vec3& p, float tolerance, Vec3& onMesh) const {
    const float centre[3] = {p.x, p.y, p.z};
    const float extents[3] = {tolerance, settings.agentHeight, tolerance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon in the box is not a failed status to Detour; it shows only as a zero
    // reference, so both are tested.
    if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0) return 0;
    // With a tolerance of 1, a point 0.9 away in both x and z is inside the box, but 0.81 + 0.81 =
    // 1.62 exceeds 1 and it is refused.
    const float dx = nearest[0] - p.x;
    const float dz = nearest[2] - p.z;
    // The search box is square; the tolerance is a distance.
    if (dx * dx + dz * dz > tolerance * tolerance) return 0;
    // Written only on success; callers must check the returned reference before reading it.
    onMesh = {nearest[0], GroundHeight(nearest[0], nearest[1], nearest[2]), nearest[2]};
    return ref;
  }

  // The mesh's heights are voxel-rounded (up to a cell high); the ground pieces it was
  // built from give the true height: that of the piece under the point nearest to the
  // mesh's.
  float GroundHeight(float x, float meshY, float z) const {
    // Starts from the mesh's own height, which is the answer when no piece lies under the point.
    // Where pieces overlap the closest in height wins: with floors at 0 and 3 and a mesh height of
    // 3.1, the gaps are 3.1 and 0.1, so the result is 3.
    float best = meshY;
    float bestGap = std::numeric_limits<float>::max();
    for (const NavGroundPlane& plane : ground) {
      // The margin of one cell still finds a piece for a point that voxel rounding put slightly
      // outside its outline.
      if (!plane.Contains(x, z, settings.cellSize)) continue;
      const float y = plane.HeightAt(x, z);
      if (std::fabs(y - meshY) < bestGap) {
        bestGap = std::fabs(y - meshY);
        best = y;
      }
    }
    return best;
  }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// These are defined here because unique_ptr needs the complete Impl to destroy it. A moved-from
// mesh has no Impl, so it may only be assigned to or destroyed.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

const NavMeshSettings& NavMesh::Settings() const { return impl_->settings; }
std::size_t NavMesh::PolygonCount() const { return impl_->polygons; }

Result<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshSettings& settings) {
  const std::pair<float, const char*> positive[] = {{settings.agentRadius, "agentRadius"},
                                                    {settings.agentHeight, "agentHeight"},
                                                    {settings.cellSize, "cellSize"},
                                                    {settings.cellHeight, "cellHeight"}};
  // Written as a negated comparison so that NaN is refused as well; the checks below do the same.
  for (const auto& [value, name] : positive)
    if (!(value > 0.0f)) return LoadError::At(name, "must be greater than 0");
  if (!(settings.agentMaxClimb >= 0.0f)) return LoadError::At("agentMaxClimb", "must not be negative");
  if (!(settings.queryTolerance >= 0.0f)) return LoadError::At("queryTolerance", "must not be negative");
  if (source.ground.empty()) return LoadError::At("ground", "no walkable ground");

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<NavGroundPlane> planes;
  float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
  float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                   std::numeric_limits<float>::lowest()};
  for (std::size_t g = 0; g < source.ground.size(); ++g) {
    auto outline = NavConvexOutline(source.ground[g]);
    if (!outline) return std::move(outline.Error()).Under(codec::fields::Index("ground", g));
    // Index of this piece's first corner in the shared vertex list: after one four-cornered piece
    // there are 12 floats, so the next starts at 4.
    const int first = static_cast<int>(verts.size() / 3);
    planes.emplace_back(*outline);
    for (const Vec3& v : *outline) {
      verts.insert(verts.end(), {v.x, v.y, v.z});
      const float c[3] = {v.x, v.y, v.z};
      for (int k = 0; k < 3; ++k) {
        bmin[k] = std::min(bmin[k], c[k]);
        bmax[k] = std::max(bmax[k], c[k]);
      }
    }
    // A fan from the first corner, which covers the outline exactly because it is convex. Four
    // corners starting at 4 give the triangles 4, 5, 6 and 4, 6, 7.
    for (int i = 1; i + 1 < static_cast<int>(outline->size()); ++i)
      tris.insert(tris.end(), {first, first + i, first + i + 1});
  }
  // Room above the ground for the agent, and below it for the voxels' rounding.
  bmin[1] -= settings.agentMaxClimb + settings.cellHeight;
  bmax[1] += settings.agentHeight + settings.cellHeight;

  const float cs = settings.cellSize;
  const float ch = settings.cellHeight;
  // Recast counts in whole voxels. Height and radius round up and climb rounds down, so the agent
  // is never taken as smaller or more able than its settings. With cells of 0.1, a radius of 0.25
  // becomes 3 cells, while a climb of 0.25 becomes 2.
  const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
  int width = 0;
  int height = 0;
  rcCalcGridSize(bmin, bmax, cs, &width, &height);

  // False turns off Recast's logging and timers; failures are reported through the return values
  // instead.
  rcContext ctx(false);
  RecastStages st;
  const auto failed = [](const char* stage) { return LoadError::At({}, std::string("Recast could not ") + stage); };
  if (!rcCreateHeightfield(&ctx, *st.solid, width, height, bmin, bmax, cs, ch))
    return failed("allocate the heightfield");
  const int triCount = static_cast<int>(tris.size() / 3);
  // Each triangle enters as walkable, with no slope test; the filters below and the obstacles then
  // take areas away.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_WALKABLE_AREA);
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(), triCount,
                            *st.solid, walkableClimb))
    return failed("rasterize the ground");
  // The filters work on the solid voxels and must run before the compact heightfield is built from
  // them. They let the agent step over low bumps, then rule out spans beside a drop higher than
  // its climb and spans without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *st.solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *st.solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *st.solid);
  if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *st.solid, *st.compact))
    return failed("build the compact heightfield");

  // An obstacle takes the floor it stands on out of the walkable area before the
  // erosion, so the agent's radius keeps it clear of the obstacle's sides too.
  for (std::size_t i = 0; i < source.obstacles.size(); ++i) {
    const NavObstacle& o = source.obstacles[i];
    if (!(o.size.x > 0.0f && o.size.y > 0.0f && o.size.z > 0.0f))
      return LoadError::At(codec::fields::Index("obstacles", i) + ".size", "must be greater than 0 in x, y and z");
    std::vector<float> corners;
    for (const Vec3& c : NavObstacleCorners(o)) corners.insert(corners.end(), {c.x, c.y, c.z});
    const float bottom = o.center.y - o.size.y * 0.5f;
    // Only the corners' x and z count here; the heights come from the two bounds. The lower one
    // reaches a climb and a cell below the box, so floor voxels rounded slightly under it are
    // still taken. A box from 0 to 2 with the default settings clears from -0.4 to 2.
    rcMarkConvexPolyArea(&ctx, corners.data(), 4, bottom - settings.agentMaxClimb - ch, o.center.y + o.size.y * 0.5f,
                         RC_NULL_AREA, *st.compact);
  }
  // Pulls the walkable area back from its borders by the radius, so a route for the agent's centre
  // may run right along a polygon's edge. The regions are built from what is left, so this has to
  // come before them.
  if (!rcErodeWalkableArea(&ctx, walkableRadius, *st.compact)) return failed("erode the walkable area");
  if (!rcBuildDistanceField(&ctx, *st.compact)) return failed("build the distance field");
  // Both are areas in cells. Isolated regions under 64 cells are dropped and those under 400 are
  // merged into neighbours where possible; at a cell size of 0.1 that is 0.64 and 4 square units.
  const int minRegion = 8 * 8;
  const int mergeRegion = 20 * 20;
  if (!rcBuildRegions(&ctx, *st.compact, 0, minRegion, mergeRegion)) return failed("build the regions");
  // Recast takes the longest border edge in cells, so 12 units become 48 cells at a cell size of
  // 0.25. The 1.3 below is in cells too: how far a simplified outline may stray from the voxel
  // border.
  const int maxEdgeLen = static_cast<int>(12.0f / cs);
  if (!rcBuildContours(&ctx, *st.compact, 1.3f, maxEdgeLen, *st.contours)) return failed("build the contours");
  if (!rcBuildPolyMesh(&ctx, *st.contours, kNavVertsPerPoly, *st.polys)) return failed("build the polygons");
  if (!rcBuildPolyMeshDetail(&ctx, *st.polys, *st.compact, cs * 6.0f, ch, *st.detail))
    return failed("build the detail mesh");
  // Recast reports success for an empty mesh, so obstacles or erosion that used up all the ground
  // are noticed only here.
  if (st.polys->npolys == 0) return LoadError::At("obstacles", "leave no ground to walk on");

  // Recast leaves the polygon flags for the caller to fill in; left at zero, they would be
  // rejected by the query filter.
  for (int i = 0; i < st.polys->npolys; ++i)
    st.polys->flags[i] = st.polys->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

  // Zeroed first, so the fields not set below, such as the off-mesh connections, mean "none".
  dtNavMeshCreateParams params{};
  params.verts = st.polys->verts;
  params.vertCount = st.polys->nverts;
  params.polys = st.polys->polys;
  params.polyAreas = st.polys->areas;
  params.polyFlags = st.polys->flags;
  params.polyCount = st.polys->npolys;
  params.nvp = st.polys->nvp;
  params.detailMeshes = st.detail->meshes;
  params.detailVerts = st.detail->verts;
  params.detailVertsCount = st.detail->nverts;
  params.detailTris = st.detail->tris;
  params.detailTriCount = st.detail->ntris;
  // These three are in world units, unlike the voxel counts given to Recast above.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, st.polys->bmin);
  rcVcopy(params.bmax, st.polys->bmax);
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  // Copies what it needs into a buffer of its own, so the Recast stages can be freed when Build
  // returns.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return failed("pack the navigation mesh (too many corners?)");

  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->ground = std::move(planes);
  impl->polygons = static_cast<std::size_t>(st.polys->npolys);
  impl->mesh = dtAllocNavMesh();
  // The mesh owns the data only once it has taken the tile.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return failed("load the navigation mesh");
  }
  impl->query = dtAllocNavMeshQuery();
  // On failure the Impl's destructor frees the mesh, its tile data and the query.
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kNavQueryNodes)))
    return failed("start the route search");
  return NavMesh(std::move(impl));
}

std::optional<Vec3> NavMesh::NearestPoint(Vec3 point, float tolerance) const {
  Vec3 on;
  if (impl_->Nearest(point, tolerance, on) == 0) return std::nullopt;
  return on;
}

NavPath NavMesh::FindPath(Vec3 from, Vec3 to) const {
  // Starts out Invalid with no corners, and each early return below hands it back that way.
  NavPath path;
  const Impl& m = *impl_;
  Vec3 start;
  Vec3 end;
  const dtPolyRef startRef = m.Nearest(from, m.settings.queryTolerance, start);
  const dtPolyRef endRef = m.Nearest(to, m.settings.queryTolerance, end);
  if (startRef == 0 || endRef == 0) return path;
  const float s[3] = {start.x, start.y, start.z};
  float e[3] = {end.x, end.y, end.z};
  dtPolyRef polys[kNavMaxPathPolys];
  int count = 0;
  const dtStatus found = m.query->findPath(startRef, endRef, s, e, &m.filter, polys, &count, kNavMaxPathPolys);
  if (dtStatusFailed(found) || count == 0) return path;
  // The search succeeds even when it cannot reach the end, so the last polygon has to be compared.
  // A route cut off at kNavMaxPathPolys polygons counts as partial too.
  bool partial = polys[count - 1] != endRef;
  if (partial) {
    // The route ends on the reachable polygon nearest to the destination.
    float closest[3];
    if (dtStatusFailed(m.query->closestPointOnPoly(polys[count - 1], e, closest, nullptr))) return path;
    // The end must lie on the last polygon of the corridor before the corners are worked out.
    rcVcopy(e, closest);
  }
  float straight[kNavMaxPathPolys * 3];
  int corners = 0;
  // Pulls the route tight through the polygons, leaving corners only where it has to bend, plus
  // the start and the end.
  if (dtStatusFailed(
          m.query->findStraightPath(s, e, polys, count, straight, nullptr, nullptr, &corners, kNavMaxPathPolys)) ||
      corners == 0)
    return path;
  for (int i = 0; i < corners; ++i) {
    const float* c = straight + i * 3;
    // x and z stay as found; only the voxel-rounded height is replaced by that of the ground.
    path.corners.push_back({c[0], m.GroundHeight(c[0], c[1], c[2]), c[2]});
  }
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

}  // namespace engine
