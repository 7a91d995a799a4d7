#pragma once
// The chest event played as a player plays it, for the tests that run the whole game:
// a chest level won from home's chest panel, and a ready chest opened at home.

#include <functional>
#include <string>

#include "app/curtains.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "economy/reward_state/reward_memory.h"
#include "events/chest/model/event_chest_storage.h"
#include "game_bot.h"
#include "game_player.h"
#include "meta/flow/events_launch.h"
#include "ui/windows/ui_controller.h"

namespace composition::testing {

// The chest event's chest at `step` opened and its items taken: home at rest with the
// chest marked open and nothing left in the reward memory.
inline bool ChestOpenedAt(Player& p, int step) {
  return p.Project().Resolve<events::IEventChestStorage>().LastRewardedProgress() >= step &&
         p.Project().Resolve<economy::IRewardMemoryStorage>().RecordedRewards().empty();
}

// A chest ready at home: the start's chest window opens it, its reward window is taken
// and the window closed.
inline bool OpenTheReadyChest(Player& p, FlowBot& bot, std::string& error) {
  return bot.RunUntil([&] { return ChestOpenedAt(p, 3); }, error);
}

// From home's chest panel into the chest window and its next chain level, won after a
// move; the chain's step reached, the level ends home, where the chest at that step
// opens and pays. `inLevel` sees each frame of the level before the win.
inline bool WinAChestLevelToItsChest(Player& p, FlowBot& bot, std::string& error,
                                     const std::function<void(Player&)>& inLevel = {}) {
  if (!bot.RunUntil([] { return true; }, error)) return false;
  auto& chest = p.Project().Resolve<events::IEventChestStorage>();
  const int step = 3;
  for (int frames = 0; frames < 60 * 120; ++frames) {
    if (chest.Progress() >= step) return bot.RunUntil([&] { return ChestOpenedAt(p, step); }, error);
    if (p.SceneRuns(app::ESceneType::CoreChest)) {
      if (inLevel) inLevel(p);
      WinOnceAMoveIsMade(p);
      bot.Act();
      continue;
    }
    if (!SceneSettled(p, app::ESceneType::MetaStory)) {
      p.Step();
      continue;
    }
    auto& windows = p.Scene().Resolve<ui::IUiController>();
    auto* queue = dynamic_cast<meta::EventsLaunchController*>(p.Scene().TryResolve<meta::IEventsLaunchController>());
    if (windows.Current() == ui::EWindowType::MainWindow && (!queue || queue->Queue().empty()) &&
        p.TakesTouch("EventChestPanel")) {
      p.Step(30);
      p.Tap(*p.Shown("EventChestPanel"));
      continue;
    }
    if (windows.Current() == ui::EWindowType::SandboxEvent) {
      auto* play = p.Shown("EventChestWindow") ? ShownBelow(*p.Shown("EventChestWindow"), "ButtonPlay") : nullptr;
      if (play && p.TakesTouch(play)) {
        p.Tap(*play);
        continue;
      }
      p.Step();
      continue;
    }
    bot.Act();
  }
  error = "the chest level was not won to its step; progress " + std::to_string(chest.Progress());
  return false;
}

}  // namespace composition::testing
