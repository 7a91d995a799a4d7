#pragma once
// What shows a rainbow at work, told as its rules meet each moment: the chips it targets
// raised and shaken, the rainbow leaving its cell for the orb, the orb shooting one ray per
// target, a burst where a chip turns into a special. The pace is all the rules'; a run
// without views binds NullRainbowShow.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/model/vector2_int.h"
#include "engine/scene/math.h"

namespace board {

class IBlockModel;

using RainbowTargets = std::vector<std::shared_ptr<IBlockModel>>;

class IRainbowShow {
 public:
  virtual ~IRainbowShow() = default;
  // The blocks still standing are raised above the board for the rays (on), or dropped back
  // without their shake's end (off: the rainbow was stopped).
  virtual void RaiseTargets(const RainbowTargets& blocks, bool on) = 0;
  // A ray or a ball reached the block: it shakes.
  virtual void ShakeTarget(IBlockModel& block) = 0;
  // The rainbow went off: the blocks still standing end their shake and drop back.
  virtual void SettleTargets(const RainbowTargets& blocks) = 0;
  // The rainbow leaves its cell for its orb.
  virtual void HideRainbow(IBlockModel& rainbow) = 0;
  // A hit chip turns into a special on this cell.
  virtual void ShowSpecialBurst(Vector2Int cell) = 0;

  // The orb `orb` appears at a world point, tinted when a colour is given.
  virtual void ShowOrb(std::uint32_t orb, engine::Vec3 position, std::optional<engine::Color> color) = 0;
  // A ray leaves the orb and grows to a world point over `time` seconds.
  virtual void ShowRay(std::uint32_t orb, engine::Vec3 target, float time) = 0;
  // The orb plays its end and its rays go.
  virtual void EndOrb(std::uint32_t orb) = 0;
  virtual void RemoveOrb(std::uint32_t orb) = 0;
  // Every orb and ray goes at once.
  virtual void RemoveAllOrbs() = 0;
};

class NullRainbowShow : public IRainbowShow {
 public:
  void RaiseTargets(const RainbowTargets&, bool) override {}
  void ShakeTarget(IBlockModel&) override {}
  void SettleTargets(const RainbowTargets&) override {}
  void HideRainbow(IBlockModel&) override {}
  void ShowSpecialBurst(Vector2Int) override {}
  void ShowOrb(std::uint32_t, engine::Vec3, std::optional<engine::Color>) override {}
  void ShowRay(std::uint32_t, engine::Vec3, float) override {}
  void EndOrb(std::uint32_t) override {}
  void RemoveOrb(std::uint32_t) override {}
  void RemoveAllOrbs() override {}
};

}  // namespace board
