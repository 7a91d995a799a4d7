#pragma once
// Stand-ins for the level scene's services the board mechanics call: the board sounds
// (recorded), the effect pool (always empty), the atlased sprites (served at once as
// "sprites/<atlas>/<sprite>") and the moves (each MakeMove counted).

#include <string>
#include <vector>

#include "board/fakes/announced_sounds.h"
#include "board/fakes/goal_fakes.h"
#include "board/model/level_goal_model.h"
#include "board/ports/visual_effects.h"
#include "contracts/fetchables/fetchables.h"

namespace board::testing {

class RecordingAudio : public HearsAnnouncedSounds {
 public:
  void PlaySound(ECoreAudio audio) override { played.push_back(audio); }
  void PlaySoundWithMusicMute(ECoreAudio audio) override { played.push_back(audio); }
  std::vector<ECoreAudio> played;
};

class NoEffects : public IVisualEffectsFactory {
 public:
  PoolableVisualEffect* CreateOne(EVisualEffectType) override { return nullptr; }
  PoolableVisualEffect* CreateFromPool(EVisualEffectType effect, bool) override {
    asked.push_back(effect);
    return nullptr;
  }
  PoolableVisualEffect* CreateFromPoolPosition(EVisualEffectType, engine::Vec3) override { return nullptr; }
  std::vector<EVisualEffectType> asked;
};

class BuiltinSprites : public contracts::IFetchablesAtlasedController {
 public:
  void Load(const contracts::AssetReferenceAtlasedSprite& r, SpriteCallback onLoaded) override {
    if (onLoaded) onLoaded("sprites/" + r.AtlasName + "/" + r.SpriteName);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override {}
};

// Twenty moves to spend.
class CountedMoves : public FakeLevelGoalModel {
 public:
  CountedMoves() { moves = 20; }
};

}  // namespace board::testing
