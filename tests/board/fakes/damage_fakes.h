/*
 * Gives the damage calls empty bodies, so calling them changes no block and raises no event, and a
 * derived fake overrides just the calls whose effect its test needs.
 */
#pragma once
// A damage door that deals nothing: tests raise its events themselves.

#include <memory>
#include <vector>

#include "board/model/block_damage_controller.h"

namespace board_fakes {

struct SilentDamageController : board::IBlockDamageController {
  using StartExplosion = std::shared_ptr<board::StartExplosionData>;
  void ActivationDamage(const StartExplosion&, board::IBlockModel&) override {}
  void DealDestroy(board::IBlockModel*) override {}
  void DealDamage(board::IBlockModel*, std::int32_t) override {}
  void DealRainbowOrbDamage(board::IBlockModel*, std::int32_t, const StartExplosion&) override {}
  void DealBombExplosionDamage(const StartExplosion&, const board::ExplosionWave&, bool) override {}
  void DealMatchDamage(const std::vector<board::IBlockModel*>&) override {}
  void WillBeDealMatchDamage(const std::vector<board::IBlockModel*>&) override {}
  // Code that asks before dealing damage sees no lock on any block unless a derived fake overrides
  // this.
  bool IsLockDamage(const board::IBlockModel&) const override { return false; }
};

}  // namespace board_fakes
