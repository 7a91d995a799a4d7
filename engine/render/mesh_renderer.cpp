/*
 * Rebuilds the visible part of the mesh on every Draw and hands it to the renderer as one batch.
 * Each triangle is cut against the reveal line in texture space, what is left is split back into
 * triangles, and the points are transformed from object to screen space. The stored mesh is not
 * changed by this, so a new reveal value takes effect at the next draw.
 */
#include "engine/render/mesh_renderer.h"

#include <array>

namespace engine {

namespace {

struct Corner {
  Vec2 p;
  Vec2 uv;
};

Corner Lerp(const Corner& a, const Corner& b, float t) { return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t}; }

}  // namespace

void MeshRenderer::Draw(DrawContext& ctx) {
  if (color_.a == 0 || reveal_ <= 0.0f || mesh_.triangles.size() < 3) return;
  const RenderTexture* tex = nullptr;
  if (!sprite_.empty()) {
    tex = ctx.renderer.GetTexture(sprite_);
    if (!tex) return;  // reported once by the renderer
  }
  const Affine2 m = ctx.worldToScreen * Owner().WorldMatrix();
  const auto count = static_cast<int>(mesh_.vertices.size());
  std::vector<RenderVertex> verts;
  std::vector<int> idx;
  for (std::size_t t = 0; t + 2 < mesh_.triangles.size(); t += 3) {
    std::array<Corner, 3> tri;
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int i = mesh_.triangles[t + static_cast<std::size_t>(k)];
      if (i < 0 || i >= count) {
        valid = false;
        break;
      }
      const auto ui = static_cast<std::size_t>(i);
      tri[static_cast<std::size_t>(k)] = {mesh_.vertices[ui], ui < mesh_.uvs.size() ? mesh_.uvs[ui] : Vec2{}};
    }
    // An index outside the vertex list drops its own triangle; the rest of the mesh still draws.
    if (!valid) continue;
    // Keep the part with v <= reveal: clip the triangle against that line.
    std::vector<Corner> poly;
    for (std::size_t k = 0; k < 3; ++k) {
      const Corner& a = tri[k];
      const Corner& b = tri[(k + 1) % 3];
      const bool aIn = a.uv.y <= reveal_, bIn = b.uv.y <= reveal_;
      if (aIn) poly.push_back(a);
      // The ends lie on opposite sides of the line, so their v differ and the divisor is not zero:
      // from v 0.2 to 0.6 with reveal 0.3, the cut is at t = 0.25.
      if (aIn != bIn) poly.push_back(Lerp(a, b, (reveal_ - a.uv.y) / (b.uv.y - a.uv.y)));
    }
    if (poly.size() < 3) continue;
    const int base = static_cast<int>(verts.size());
    for (const Corner& c : poly) verts.push_back({m.Apply(c.p), c.uv, color_});
    // A cut can leave four corners, which are fanned from the first as 0,1,2 and 0,2,3.
    for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k)
      for (int i : {0, k, k + 1}) idx.push_back(base + i);
  }
  if (!idx.empty())
    ctx.renderer.DrawGeometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                              static_cast<int>(idx.size()));
}

}  // namespace engine
