/*
 * Turns the rainbow rules' calls into views and effects in two separate ways. Calls about targets
 * and the rainbow look up the block view at that moment and keep nothing. Orbs live in a list
 * under the caller's id: ShowOrb adds an entry, ShowRay hangs rays on it, EndOrb ends it but keeps
 * the entry, and RemoveOrb or RemoveAllOrbs drops it. A ray therefore needs its orb shown first,
 * and an unknown id is ignored.
 */
#include "board/activation/presentation/rainbow_effects_show.h"

#include <algorithm>

#include "board/model/block_model.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "board/ports/rainbow_visual_effects.h"
#include "board/ports/visual_effects.h"

namespace board {

namespace {

// Gives null for an empty pointer or a destroyed block, so a group call passes over targets that
// died since the group was picked.
IBlockView* StandingView(const ILevelViewController& levelView, const std::shared_ptr<IBlockModel>& block) {
  return block && !block->Destroyed() ? levelView.GetBlockView(*block) : nullptr;
}

}  // namespace

void RainbowEffectsShow::RaiseTargets(const RainbowTargets& blocks, bool on) {
  for (const auto& block : blocks)
    if (IBlockView* view = StandingView(_levelView, block)) view->SetLayerChipShake(on);
}

void RainbowEffectsShow::ShakeTarget(IBlockModel& block) {
  if (IBlockView* view = _levelView.GetBlockView(block)) view->PlayChipShake(false);
}

void RainbowEffectsShow::SettleTargets(const RainbowTargets& blocks) {
  for (const auto& block : blocks)
    if (IBlockView* view = StandingView(_levelView, block)) {
      view->PlayChipShake(true);
      view->SetLayerChipShake(false);
    }
}

void RainbowEffectsShow::HideRainbow(IBlockModel& rainbow) {
  if (IBlockView* view = _levelView.GetBlockView(rainbow)) view->SetVisible(false);
}

void RainbowEffectsShow::ShowSpecialBurst(Vector2Int cell) {
  if (PoolableVisualEffect* burst = _effects ? _effects->CreateBombSpawnEffect() : nullptr)
    burst->SetPosition(_levelView.TransformPosition(cell));
}

// The result points into _orbs, so it holds only until an orb is added or removed.
RainbowEffectsShow::Orb* RainbowEffectsShow::Find(std::uint32_t orb) {
  const auto it = std::find_if(_orbs.begin(), _orbs.end(), [orb](const Orb& o) { return o.id == orb; });
  return it != _orbs.end() ? &*it : nullptr;
}

// Emptying the list matters because EndOrb and a later RemoveOrb both come through here: the
// second call must not destroy the same rays again.
void RainbowEffectsShow::DestroyRays(Orb& orb) {
  for (RainbowRayMeshCreator* ray : orb.rays) ray->Destroy();
  orb.rays.clear();
}

void RainbowEffectsShow::ShowOrb(std::uint32_t orb, engine::Vec3 position, std::optional<engine::Color> color) {
  // The entry is kept even when no effect was made, so that rays can still start from the stored
  // position.
  Orb shown{orb, _effects ? _effects->CreateRainbowActivation() : nullptr, position, {}};
  if (shown.effect) {
    shown.effect->SetPosition(position);
    if (color) shown.effect->SetColor(*color);
  }
  _orbs.push_back(std::move(shown));
}

void RainbowEffectsShow::ShowRay(std::uint32_t orb, engine::Vec3 target, float time) {
  Orb* from = Find(orb);
  RainbowRayMeshCreator* ray = from && _effects ? _effects->CreateRainbowRayMeshCreator() : nullptr;
  if (!ray) return;
  ray->SetPosition(from->effect ? from->effect->Position() : from->position);
  ray->RunAnimationTarget(target, time);
  from->rays.push_back(ray);
}

void RainbowEffectsShow::EndOrb(std::uint32_t orb) {
  Orb* shown = Find(orb);
  if (!shown) return;
  if (shown->effect) shown->effect->End();
  DestroyRays(*shown);
}

void RainbowEffectsShow::RemoveOrb(std::uint32_t orb) {
  Orb* shown = Find(orb);
  if (!shown) return;
  DestroyRays(*shown);
  if (shown->effect) shown->effect->Destroy();
  // Comes last because shown points into the vector being changed.
  std::erase_if(_orbs, [orb](const Orb& o) { return o.id == orb; });
}

void RainbowEffectsShow::RemoveAllOrbs() {
  for (Orb& orb : _orbs) {
    DestroyRays(orb);
    if (orb.effect) orb.effect->Destroy();
  }
  _orbs.clear();
}

}  // namespace board
