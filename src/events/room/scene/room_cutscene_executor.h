#pragma once
// The room scene's cutscene runner: the shared step-by-step run with its skipping and
// its four events, in a scene without characters, so a run's end resets nothing.

#include "meta/cutscenes/cutscene_executor.h"

namespace events {

class EventRoomCutSceneExecutor : public meta::CutsceneExecutor {
 public:
  EventRoomCutSceneExecutor(meta::ICutsceneStepExecutorStorage& steps, app::IFiberManager& fibers,
                            meta::ICutsceneModelStorage& models)
      : meta::CutsceneExecutor(steps, fibers, models) {}
};

}  // namespace events
