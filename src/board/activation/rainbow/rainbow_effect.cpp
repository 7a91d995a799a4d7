/*
 * Runs each rainbow effect as a small state machine driven by the fixed step: shooting,
 * activation, finish. PlayAnimation only records the effect; CustomFixedUpdate counts its timer
 * down, and Shoot turns one target at a time into a ray with a timer of its own. Expired rays
 * report their block before any effect advances. The loops walk copies of the lists, so callbacks
 * may start or stop effects during the update.
 */
#include "board/activation/rainbow/rainbow_effect.h"

#include <algorithm>

#include "app/seed_random.h"
#include "board/model/block_model.h"
#include "board/ports/block_view_progress.h"
#include "board/ports/board_announcements.h"

namespace board {

RainbowEffectController::RainbowEffectController(const IBlockViewProgress& views, BoardAnnouncements* announcements,
                                                 IRainbowShow& show, app::ISeedRandom& random,
                                                 const RainbowVisualEffectDatabaseAsset& database)
    : _views(views), _announcements(announcements), _show(show), _random(random), _database(database) {}

void RainbowEffectController::PlayAnimation(engine::Vec3 Postion, const RainbowTargets& blocksToInteract,
                                            std::optional<engine::Color> ballColor,
                                            std::function<void(IBlockModel*)> OnBlockInteraction,
                                            std::function<void()> OnFinish, std::function<void()> OnActivation) {
  if (_announcements) _announcements->OnSound.Raise(ECoreAudio::ICECREAM_ACT);
  auto anim = std::make_shared<AnimData>();
  // The counter goes on after a stop, so a new effect does not take the name of one just removed.
  anim->RainbowEffect = ++_lastOrb;
  anim->Position = Postion;
  _show.ShowOrb(anim->RainbowEffect, Postion, ballColor);
  anim->BlocksToInteract = blocksToInteract;
  anim->BallColor = ballColor;
  anim->OnBlockInteraction = std::move(OnBlockInteraction);
  anim->OnFinish = std::move(OnFinish);
  anim->OnActivation = std::move(OnActivation);
  // Spreads the rays over the whole duration: 2 seconds and 8 targets give one every 0.25. The
  // lower bound of 1 avoids dividing by zero when there are no targets.
  anim->RaysShowDelay =
      _database.RaysDuration() / static_cast<float>(std::max<std::size_t>(blocksToInteract.size(), 1));
  anim->State = StateAnimData::Foreach;
  anim->Time = _database.StartDelay();
  _animations.push_back(std::move(anim));
}

void RainbowEffectController::CustomFixedUpdate(float deltaTime) {
  const auto pending = _ballAnimations;
  for (const auto& hit : pending) {
    hit->Time -= deltaTime;
    if (hit->Time > 0.0f) continue;
    // Removed before the callback, so a hit is reported once whatever the callback does to the
    // list.
    std::erase(_ballAnimations, hit);
    if (hit->OnBlockInteraction) hit->OnBlockInteraction(hit->Block.get());
  }

  // A callback may start effects: they are first advanced in the next step.
  const auto running = _animations;
  for (const auto& anim : running) {
    // Timers are set afresh on expiry and the overshoot is dropped, so waits round up to whole
    // steps: a delay of 0.05 with steps of 0.02 expires on the third step, after 0.06.
    anim->Time -= deltaTime;
    if (anim->Time > 0.0f) continue;
    switch (anim->State) {
      case StateAnimData::Start:
      case StateAnimData::Foreach: Shoot(*anim); break;
      case StateAnimData::Activation:
        _show.EndOrb(anim->RainbowEffect);
        // State and timer are set before the callback, which therefore sees an effect already past
        // its activation and cannot trigger it twice.
        anim->State = StateAnimData::Finish;
        anim->Time = _database.FinishDelay();
        if (anim->OnActivation) anim->OnActivation();
        break;
      case StateAnimData::Finish: break;
    }
  }

  // Copied again after the callbacks above. An effect activated in this step can finish in it too
  // if the finish delay is zero.
  const auto finishing = _animations;
  for (const auto& anim : finishing) {
    if (anim->State != StateAnimData::Finish || anim->Time > 0.0f) continue;
    // A stop inside an earlier callback has dropped it already.
    if (std::find(_animations.begin(), _animations.end(), anim) == _animations.end()) continue;
    std::erase(_animations, anim);
    _show.RemoveOrb(anim->RainbowEffect);
    if (anim->OnFinish) anim->OnFinish();
  }
}

void RainbowEffectController::Shoot(AnimData& anim) {
  if (!anim.BlocksToInteract.empty()) {
    // Each call draws once and removes the entry drawn, so an entry gets at most one ray. A lost
    // target uses up a draw as well.
    const auto index = _random.Range(0, static_cast<std::int32_t>(anim.BlocksToInteract.size()));
    auto target = anim.BlocksToInteract[static_cast<std::size_t>(index)];
    anim.BlocksToInteract.erase(anim.BlocksToInteract.begin() + index);
    // A target gone or without a view costs this step and shoots nothing.
    const auto view = target && !target->Destroyed() ? _views.ViewPosition(*target) : std::nullopt;
    // The timer stays expired, so the next step tries another target without waiting for the ray
    // delay, or moves on to activation if none is left.
    if (!view) return;
    if (_announcements) _announcements->OnSound.Raise(ECoreAudio::ICECREAM_RAY);
    _show.ShowRay(anim.RainbowEffect, *view, _database.RayShowTime());
    auto ray = std::make_shared<AnimRayMeshData>();
    ray->Time = _database.RayShowTime();
    ray->Block = std::move(target);
    ray->OnBlockInteraction = anim.OnBlockInteraction;
    _ballAnimations.push_back(std::move(ray));
    anim.Time = anim.RaysShowDelay;
  }
  // Reached right after the last ray, or at once when there were no targets. The activation time
  // replaces the ray delay, so it must be no shorter than the ray time if the last hit is to
  // arrive first; when they are equal, the hit still comes first because rays are handled earlier
  // in the step.
  if (anim.BlocksToInteract.empty()) {
    anim.State = StateAnimData::Activation;
    anim.Time = _database.ActivationDuration();
  }
}

// No finish is reported, so whoever started an effect has to clear its own record of it.
void RainbowEffectController::StopAllAnimations() {
  _show.RemoveAllOrbs();
  _animations.clear();
  _ballAnimations.clear();
}

}  // namespace board
