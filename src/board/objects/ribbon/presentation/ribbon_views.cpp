/*
 * Draws each ribbon chain as one mesh and keeps the petals of ribbon blocks in step with their
 * health. When a chain is put, RibbonViewController creates a RibbonChainView, which builds its
 * strip once from the cell positions and removes its object when the model raises OnDestroy.
 * PoolableRibbonView works apart from the chains: it remembers which petals are shown, compares
 * that with the block's health on a hit, and animates the petals that differ.
 */
#include "board/objects/ribbon/presentation/ribbon_views.h"

#include <cmath>
#include <cstdlib>

#include "board/model/block_model.h"
#include "board/objects/ribbon/ribbon_chain.h"
#include "board/ports/visual_effects.h"
#include "board/presentation/field/field_view.h"
#include "board/presentation/views/block_view_factory.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_library.h"

namespace board {

// ---- RibbonChainView ----

bool RibbonChainView::AreNeighbours(Vector2Int a, Vector2Int b) {
  // The steps in x and y must add up to exactly 1: (2,3) and (3,3) match, (2,3) and (3,4) give 2,
  // and a cell compared with itself gives 0.
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

void RibbonChainView::Initialize(IRibbonChainModel& model, ILevelViewTransform& ViewTransform) {
  const auto& parts = model.Parts();
  _points.clear();
  for (const Vector2Int cell : parts) _points.push_back(ViewTransform.TransformPosition(cell));
  // Two adjacent cells would pass the neighbour test and have their one segment drawn twice, so
  // closing needs at least three. The size test also keeps front() and back() off an empty list.
  // The cells (0,0), (1,0), (1,1), (0,1) end one step from their start and form a loop.
  _loop = parts.size() >= 3 && AreNeighbours(parts.front(), parts.back());
  BuildStrip();
  _onDestroy = model.OnDestroy.Subscribe([this](IRibbonChainModel&) {
    // The token is the running handler's own: it ends with the object.
    Owner().Destroy();
  });
}

// A strip of one quad per segment, in the board's space (the view stands at its origin).
void RibbonChainView::BuildStrip() {
  auto* renderer = Owner().GetComponent<engine::MeshRenderer>();
  // Without a renderer the points and the loop flag are still kept; just the mesh is left out.
  if (!renderer) return;
  engine::Mesh mesh;
  mesh.name = "RibbonChain";
  const std::size_t count = _points.size();
  // Four points give four segments when closed and three when open. Testing for fewer than two
  // first keeps the unsigned `count - 1` from wrapping round at zero.
  const std::size_t segments = count < 2 ? 0 : (_loop ? count : count - 1);
  for (std::size_t i = 0; i < segments; ++i) {
    const engine::Vec3 a = _points[i];
    // The modulo matters for a loop, whose last segment runs back to point 0; an open line stops
    // before it wraps.
    const engine::Vec3 b = _points[(i + 1) % count];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two points in the same place have no direction, and the divisions below would divide by
    // zero.
    if (length <= 0.0f) continue;
    // Each quad reaches half a width past both ends, so corners meet without a gap.
    const float ux = dx / length * _lineWidth, uy = dy / length * _lineWidth;
    // The normal is the along vector turned a quarter, so it has the same length, the half width.
    // For a segment from (0,0) to (1,0) with 0.08, the quad spans x from -0.08 to 1.08 and y from
    // -0.08 to 0.08.
    const float nx = -uy, ny = ux;
    // Taken from the vertex count and not from `i`, so a skipped segment does not shift the
    // indices of later quads.
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({a.x - ux + nx, a.y - uy + ny});
    mesh.vertices.push_back({a.x - ux - nx, a.y - uy - ny});
    mesh.vertices.push_back({b.x + ux + nx, b.y + uy + ny});
    mesh.vertices.push_back({b.x + ux - nx, b.y + uy - ny});
    // u runs across the line and v along it, so the texture is laid once over each segment.
    mesh.uvs.insert(mesh.uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // The two triangles share the edge 1-2 and wind the same way, so both face the same side.
    for (int k : {0, 2, 1, 1, 2, 3}) mesh.triangles.push_back(base + k);
  }
  renderer->SetMesh(std::move(mesh));
}

// ---- RibbonViewController ----

RibbonViewController::RibbonViewController(ILevelDataModel<IRibbonChainModel>& chains,
                                           IBlockViewFactory& blockViewFactory,
                                           IAnimatedLayerController* animatedLayerController,
                                           std::string ribbonChainView)
    : _blockViewFactory(blockViewFactory),
      _animatedLayerController(animatedLayerController),
      _ribbonChainView(std::move(ribbonChainView)) {
  _subscriptions += chains.OnPut.Subscribe([this](IRibbonChainModel& chain) { CreateRibbonChainView(chain); });
}

void RibbonViewController::CreateRibbonChainView(IRibbonChainModel& chain) {
  // Chains come only after the level view has initialised; without it nothing is drawn.
  if (_levelViewTransform == nullptr) return;
  // If no view can be made, the chain simply has no line; its model is untouched.
  auto* view = CreateLayerView<RibbonChainView>(_blockViewFactory, _ribbonChainView, _levelViewTransform->ViewRoot());
  if (view == nullptr) return;
  // The vertices already hold full board positions, so an offset left from the template would
  // shift the whole strip.
  view->Owner().GetTransform().localPosition = {};
  view->Initialize(chain, *_levelViewTransform);
  if (_animatedLayerController) _animatedLayerController->SubscribeView(*view);
}

// ---- PoolableRibbonView ----

void PoolableRibbonView::Bind() {
  // Both block events call this, and the lookup is done by whichever comes first.
  if (_bound) return;
  _bound = true;
  // Players set beforehand take precedence over the paths. A missing petal keeps its place as
  // null, so index i still stands for the same point of health.
  if (_petalAnimations.empty())
    for (const std::string& path : _petalPaths) {
      engine::GameObject* petal = Owner().Find(path);
      if (!petal) engine::Log::Error("ribbon view '" + Owner().Name() + "': no petal at '" + path + "'");
      _petalAnimations.push_back(petal ? petal->GetComponent<engine::ClipPlayer>() : nullptr);
    }
  if (!_damageAnimation) _damageAnimation = Owner().GetComponent<engine::ClipPlayer>();
  _petalStates.assign(_petalAnimations.size(), false);
  // Positions are matched to petals by index. With a different count the whole list is replaced by
  // zeros, which also keeps the index in OnModuleDamaged in range.
  if (_petalPositions.size() != _petalAnimations.size()) _petalPositions.assign(_petalAnimations.size(), {});
}

void PoolableRibbonView::Draw(std::int32_t health) {
  // Petal i shows while i is below the health: with five petals and health 3, petals 0 to 2 are on
  // and 3 and 4 off. Health above the petal count shows them all.
  for (std::size_t i = 0; i < _petalAnimations.size(); ++i) {
    const bool shown = static_cast<std::int32_t>(i) < health;
    _petalStates[i] = shown;
    if (engine::ClipPlayer* petal = _petalAnimations[i]) petal->Owner().SetActive(shown);
  }
}

void PoolableRibbonView::OnBlockViewInitialized() {
  Bind();
  for (engine::ClipPlayer* petal : _petalAnimations)
    if (petal) {
      // An earlier drop may still be running or have changed the petal's scale, so both are reset
      // before Draw decides what shows.
      petal->Stop();
      petal->Owner().GetTransform().localScale = {1.0f, 1.0f, 1.0f};
    }
  Draw(Health());
}

void PoolableRibbonView::OnModuleDamaged() {
  Bind();
  if (_damageAnimation && _damageAnimation->HasClip(_damageClip)) _damageAnimation->Play(_damageClip);
  const std::int32_t health = Health();
  IVisualEffectsFactory* effects = _blockView ? _blockView->Effects() : nullptr;
  for (std::size_t i = 0; i < _petalAnimations.size(); ++i) {
    const bool shown = static_cast<std::int32_t>(i) < health;
    // Petals whose state has not changed are left alone. A blow from health 3 to 1 drops petals 1
    // and 2 together, and a repeat at the same health drops none.
    if (_petalStates[i] == shown) continue;
    _petalStates[i] = shown;
    // The petal's clip lets it fall; the clip ends with it hidden.
    if (engine::ClipPlayer* petal = _petalAnimations[i]; petal && petal->HasClip(_petalClip)) petal->Play(_petalClip);
    if (!effects) continue;
    if (PoolableVisualEffect* e = effects->CreateFromPool(kRibbonPetalDestroyEffect, true)) {
      // The stored position is in the view's own space; the world matrix carries it to where the
      // petal sits now.
      const engine::Vec2 p = Owner().WorldMatrix().Apply({_petalPositions[i].x, _petalPositions[i].y});
      e->SetPosition({p.x, p.y, 0.0f});
    }
  }
}

void RegisterRibbonComponents(engine::TemplateLibrary& templates) {
  using engine::Component;
  using engine::GameObject;
  using engine::TemplateProperties;
  templates.RegisterComponent("RibbonChainView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& view = obj.AddComponent<RibbonChainView>();
    // Each field's current value is passed as the fallback, so the defaults live in the class
    // alone.
    view._lineWidth = p.GetFloat("width", view._lineWidth);
    ReadAnimatedViewProperties(view, obj, p);
    return view;
  });
  templates.RegisterComponent("PoolableRibbonView", [](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& view = obj.AddComponent<PoolableRibbonView>();
    view._spritePath = p.GetString("sprite", "ViewRoot");
    view._petalPaths = engine::SplitNames(p.GetString("petals"));
    view._petalClip = p.GetString("petalClip", view._petalClip);
    view._damageClip = p.GetString("damageClip", view._damageClip);
    const auto xy = p.GetFloats("petalPositions");
    // Numbers are taken in pairs, and an odd one at the end is ignored: five numbers give two
    // positions.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) view._petalPositions.push_back({xy[i], xy[i + 1], 0.0f});
    return view;
  });
}

}  // namespace board
