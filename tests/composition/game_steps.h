#pragma once
// Frames of the whole game stepped as a player lets them pass: Play on the start screen is
// tapped as soon as it is offered.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/curtains.h"
#include "app/scene_context.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "storage/player_records.h"
#include "ui/windows/ui_controller.h"

namespace composition::testing {

inline void TapPlayWhenOffered(Game& game) {
  if (game.CurrentSceneType() != app::ESceneType::Preloader || !game.CurrentScene()) return;
  auto* play = game.CurrentScene()->Owner().FindDeep("ButtonStart");
  if (play && play->ActiveInHierarchy()) play->GetComponent<engine::Button>()->OnClick.Raise();
}

// The object by that name below `root` whose whole path from `root` is shown: windows hide
// their variants and other windows keep buttons of the same names.
inline engine::GameObject* ShownBelow(engine::GameObject& root, const char* name) {
  for (const auto& child : root.Children()) {
    if (!child->ActiveSelf()) continue;
    if (child->Name() == name) return child.get();
    if (auto* found = ShownBelow(*child, name)) return found;
  }
  return nullptr;
}

inline bool StepUntil(Game& game, const std::function<bool()>& done, int maxFrames = 900) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    TapPlayWhenOffered(game);
    game.App().Step(1, 1.0f / 60.0f);
  }
  return done();
}

inline bool StepUntilScene(Game& game, app::ESceneType type, int maxFrames = 900) {
  return StepUntil(
      game, [&] { return game.CurrentSceneType() == type && game.CurrentScene(); }, maxFrames);
}

// The story level saved in the data folder `dir` set to what `level` makes of it; false
// when the folder holds no progress to change.
inline bool ChangeSavedLevel(const std::filesystem::path& dir, const std::function<int(int)>& level) {
  auto opened = engine::SqliteKeyValueStore::Open((dir / "prefs.db").string());
  storage::PlayerProgressData progress;
  if (!opened || !storage::ReadRecord(opened.store->GetString("PlayerProgressData"), progress)) return false;
  progress.Level = level(progress.Level);
  return opened.store->SetString("PlayerProgressData", storage::WriteRecord(progress));
}

// Raised to `level` at least, as a player further on has it.
inline bool RaiseLevel(const std::filesystem::path& dir, int level) {
  return ChangeSavedLevel(dir, [level](int saved) { return std::max(saved, level); });
}

// An empty data folder of this test process, named by the test.
inline std::string FreshDataDir(const std::string& tag) {
  const auto dir = std::filesystem::temp_directory_path() / ("diner_" + tag + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A new player's first start leaves for level 1 at once; this goes back home as the level's
// close would and waits until the home scene's windows and curtains rest. Answers the home
// scene's scope, or null when the game never got there.
inline engine::di::Scope* HomeFromTheFirstLevel(Game& game) {
  auto& project = game.Project().Scope();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  if (!StepUntilScene(game, app::ESceneType::CoreStory)) return nullptr;
  if (!StepUntil(game, [&] { return !curtains.IsPlaying(); })) return nullptr;
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  if (!StepUntilScene(game, app::ESceneType::MetaStory)) return nullptr;
  auto* scene = game.CurrentScene()->Scope();
  auto& windows = scene->Resolve<ui::IUiController>();
  if (!StepUntil(game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); })) return nullptr;
  return scene;
}

// Home after the first level with the room event running in `room` as its start writes
// it, on a later visit (the first one's start cutscene and tutor would cover the room);
// `beforeEntering` may change the save at home. Then into the room until the room scene
// runs with the curtains open. Answers the room scene's scope, or null when the game
// never got there.
inline engine::di::Scope* IntoTheRunningRoom(Game& game, const std::string& room,
                                             const std::function<void(engine::di::Scope& home)>& beforeEntering = {}) {
  engine::di::Scope* home = HomeFromTheFirstLevel(game);
  if (!home) return nullptr;
  home->Resolve<events::IEventRoomStartController>().StartNewEvent(room, true, false);
  auto& project = game.Project().Scope();
  auto& rooms = project.Resolve<events::IEventRoomStorage>();
  rooms.SetIsShowedStartEventRoomCutScene(true);
  if (beforeEntering) beforeEntering(*home);
  auto& curtains = project.Resolve<app::ICurtainsController>();
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaRoom);
  const bool entered = StepUntil(
      game,
      [&] {
        return game.CurrentSceneType() == app::ESceneType::MetaRoom && game.CurrentScene() &&
               game.CurrentScene()->IsRunning() && !curtains.IsPlaying();
      },
      1200);
  return entered ? game.CurrentScene()->Scope() : nullptr;
}

}  // namespace composition::testing
