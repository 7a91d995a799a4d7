#pragma once
// The full-screen curtains as the scene switcher and the level's begin steps see them:
// a target state asked for with a priority, and the moments of the animation that
// leads there. The window system's curtains (ui/curtains/curtains.h) implement it.

#include <cstdint>

#include "app/scene_type.h"
#include "engine/core/event.h"

namespace app {

enum class ECurtainState : std::int32_t { Open = 0, Close = 2, ClosePartial = 3 };
enum class ECurtainStatePriority : std::int32_t { Window = 0, SceneSwitcher = 1 };
// The look of a level's difficulty; the curtains show a skin for each.
enum class EDifficultType : std::int32_t { Normal = 0, Hard = 1, Expert = 2 };

class ICurtainsController {
 public:
  virtual ~ICurtainsController() = default;
  engine::Event<> OnAnimationStart;
  // The animation has played more than 0.1 s, counted from its start.
  engine::Event<> OnAnimationAlmostFinish;
  // The animation has completed and the tip on the curtains, if any, has faded in.
  engine::Event<> OnAnimationFinish;
  // Always Open.
  virtual ECurtainState CurtainNextState() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SwitchState(ECurtainState target, ECurtainStatePriority priority, ESceneType currentScene,
                           ESceneType nextScene) = 0;
  virtual void SetVariant(EDifficultType difficulty) = 0;
};

}  // namespace app
