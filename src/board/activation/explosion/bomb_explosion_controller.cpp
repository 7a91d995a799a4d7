/*
 * Runs each explosion as a small timed state machine. ActivateBombExplosion destroys the bomb at
 * once, announces the start and queues an entry; CustomFixedUpdate then advances the entries,
 * dealing at most one wave per step for each. When the waves run out, the entry is marked
 * finished, taken out of the list and its callback, if it has one, is called. Damage and callbacks
 * may start or stop explosions during a pass, and the list handling allows for that.
 */
#include "board/activation/explosion/bomb_explosion_controller.h"

#include "board/model/block_model.h"

namespace board {

void BombExplosionController::ActivateBombExplosion(IBlockModel& bomb, IBlockModel* bombB, const ExplosionData& data,
                                                    std::function<void()> action) {
  auto anim = std::make_unique<AnimData>();
  anim->State = StateAnimData::Start;
  anim->Bomb = bomb.weak_from_this().lock();
  anim->BombB = bombB != nullptr ? bombB->weak_from_this().lock() : nullptr;
  // Kept as a plain pointer, so the settings must outlive the explosion.
  anim->Data = &data;
  anim->Action = std::move(action);
  anim->Time = data.StartDelay;
  anim->Center = bomb.Position();

  // Covers the wait and the destruction: a delay of 0.3 and a destroy time of 0.2 lock the cells
  // for 0.5.
  const float hold = data.StartDelay + _settings.DestroyTime();
  _context.LockFrameOnTime(bomb.Position(), hold, this);
  if (bombB != nullptr) _context.LockFrameOnTime(bombB->Position(), hold, this);
  _damage.DealDestroy(&bomb);

  _announcements.OnSound.Raise(data.AudioType);
  _announcements.OnCellEffect.Raise({data.EffectType, anim->Center, true});

  anim->Explosion = std::make_shared<StartExplosionData>(anim->Center, anim->Bomb, EToolType::NONE, EBlockType::CHIP);
  _context.CallOnBlocksExplodeStart(anim->Explosion, true);
  _animations.push_back(std::move(anim));
}

void BombExplosionController::StopAllAnimations() {
  // Moved, not freed: Advance may still be using one of them when a wave's damage leads here. The
  // new generation ends the pass before it indexes the emptied list.
  for (auto& anim : _animations) _dropped.push_back(std::move(anim));
  _animations.clear();
  ++_generation;
}

void BombExplosionController::CustomFixedUpdate(float deltaTime) {
  _dropped.clear();
  // Explosions that this pass's waves set off join behind and wait for the next step.
  const std::size_t count = _animations.size();
  const std::uint32_t generation = _generation;
  for (std::size_t i = 0; i < count && generation == _generation; ++i) Advance(*_animations[i], deltaTime);

  // Callbacks may start explosions: take the finished ones out before calling any.
  std::vector<std::unique_ptr<AnimData>> finished;
  for (auto it = _animations.begin(); it != _animations.end();) {
    if ((*it)->State == StateAnimData::Finish) {
      finished.push_back(std::move(*it));
      it = _animations.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& anim : finished)
    if (anim->Action) anim->Action();
}

void BombExplosionController::Advance(AnimData& anim, float deltaTime) {
  if (anim.State == StateAnimData::Finish) return;
  anim.Time -= deltaTime;
  if (anim.Time > 0.0f) return;

  if (anim.State == StateAnimData::Start) {
    if (anim.Bomb) _damage.ActivationDamage(anim.Explosion, *anim.Bomb);
    if (anim.BombB) _damage.ActivationDamage(anim.Explosion, *anim.BombB);
    anim.Enumerator.emplace(_patterns.GetPattern(anim.Data->ExplosionPattern).GetBlocks(anim.Center));
    anim.State = StateAnimData::Foreach;
  }

  if (anim.Enumerator->MoveNext()) {
    const ExplosionWave& wave = anim.Enumerator->Current();
    if (!wave.empty()) {
      Unlock(anim);
      for (const BlockExplosionData& entry : wave) {
        // Cells that are already locked are left out, so Unlock later frees only what this
        // explosion took.
        if (_context.GetFrameState(entry.Position) != EModelState::Free) continue;
        _context.SetFrameState(entry.Position, EModelState::Lock, this);
        anim.UnlockList.push_back(entry.Position);
      }
    }
    _damage.DealBombExplosionDamage(anim.Explosion, wave, true);
    // The delay is set afresh, so overshot time is not carried over, and a long step still deals
    // one wave.
    anim.Time = anim.Data->IterationDelay;
    return;
  }

  _context.CallOnBlocksExplodeStart(anim.Explosion, false);
  Unlock(anim);
  anim.State = StateAnimData::Finish;
}

void BombExplosionController::Unlock(AnimData& anim) {
  for (const Vector2Int cell : anim.UnlockList)
    if (!_context.IsLockFrameOnTime(cell)) _context.SetFrameState(cell, EModelState::Free, this);
  anim.UnlockList.clear();
}

}  // namespace board
