#pragma once
// Shows a rainbow at work on the level's views: the targets' shake on their block views, the
// orbs and rays from the rainbow's effect factory. An orb's rays leave from where the orb
// stands, and go with it.

#include <cstdint>
#include <vector>

#include "board/activation/rainbow/rainbow_show.h"

namespace board {

class ILevelViewController;
class IRainbowVisualEffectFactory;
class RainbowActivationEffect;
class RainbowRayMeshCreator;

class RainbowEffectsShow : public IRainbowShow {
 public:
  // Without the factory no orb, ray or burst is drawn.
  RainbowEffectsShow(const ILevelViewController& levelView, IRainbowVisualEffectFactory* effects)
      : _levelView(levelView), _effects(effects) {}

  void RaiseTargets(const RainbowTargets& blocks, bool on) override;
  void ShakeTarget(IBlockModel& block) override;
  void SettleTargets(const RainbowTargets& blocks) override;
  void HideRainbow(IBlockModel& rainbow) override;
  void ShowSpecialBurst(Vector2Int cell) override;
  void ShowOrb(std::uint32_t orb, engine::Vec3 position, std::optional<engine::Color> color) override;
  void ShowRay(std::uint32_t orb, engine::Vec3 target, float time) override;
  void EndOrb(std::uint32_t orb) override;
  void RemoveOrb(std::uint32_t orb) override;
  void RemoveAllOrbs() override;

 private:
  struct Orb {
    std::uint32_t id = 0;
    // None without a template.
    RainbowActivationEffect* effect = nullptr;
    engine::Vec3 position;
    std::vector<RainbowRayMeshCreator*> rays;
  };
  Orb* Find(std::uint32_t orb);
  static void DestroyRays(Orb& orb);

  const ILevelViewController& _levelView;
  IRainbowVisualEffectFactory* _effects;
  // In the order they appeared, so a stop removes them as the rules once did.
  std::vector<Orb> _orbs;
};

}  // namespace board
