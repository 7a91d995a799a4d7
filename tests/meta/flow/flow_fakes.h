/*
 * Inputs are plain public fields that a test sets, and calls are recorded in vectors or counters
 * that it reads afterwards. Nothing happens by itself: curtain movements and the end of a step are
 * events raised when the test calls Start, Finish or Done, which gives it full control of the
 * timing. Some doubles keep references to storage or a log owned by the test, so those must
 * outlive them.
 */
#pragma once
// Doubles of the home flow's collaborators: curtains and scene switcher that record
// what they are asked, lives, the content limit, the story's levels, a window facade, steps of the launch
// queue and a configuration with texts by type.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/event_launcher.h"
#include "app/scene_switching.h"
#include "board/loading/level_data_sources.h"
#include "config/config_database.h"
#include "config/content_limit.h"
#include "economy/lives/health.h"
#include "storage/player_records.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/ui_controller.h"

namespace meta_flow_fakes {

// Story level n is "QZ_n"; difficulties and goals by name.
struct FlowLevels : board::ILevelDataProvider, board::IMainStoryLevelNameProvider {
  explicit FlowLevels(storage::IPlayerProgressStorage& progress) : progress(progress) {}
  // Held by reference and read on each call, so a level changed in the storage shows at once in
  // the number and the name.
  storage::IPlayerProgressStorage& progress;
  std::map<std::string, board::ELevelDifficulty> difficulty;
  std::map<std::string, std::vector<board::GoalData>> goals;
  std::set<std::string> missing;  // levels whose file is missing or does not read
  // Any name outside missing loads as an empty level; null stands for a failed load.
  std::shared_ptr<board::LevelData> LoadData(const std::string& name) override {
    return missing.count(name) ? nullptr : std::make_shared<board::LevelData>();
  }
  board::ELevelDifficulty GetDifficulty(const std::string& name) override {
    auto it = difficulty.find(name);
    return it == difficulty.end() ? board::ELevelDifficulty::NORMAL : it->second;
  }
  // An unknown name yields an empty list, and the lookup also leaves an empty entry for it in
  // goals.
  std::vector<board::GoalData> GetGoals(const std::string& name) override { return goals[name]; }
  storage::ECoreType CoreType() const override { return storage::ECoreType::Story; }
  std::string GetName() const override { return "Story"; }
  std::int32_t GetLevelNumber() override { return progress.Level(); }
  std::string GetLevelName() override { return "QZ_" + std::to_string(progress.Level()); }
  std::string GetLevelNameByLevel(std::int32_t level) override { return "QZ_" + std::to_string(level); }
  std::string PeekLevelName() override { return GetLevelName(); }
};

struct FlowCurtains : app::ICurtainsController {
  bool playing = false;
  std::vector<app::ECurtainState> states;
  std::vector<app::EDifficultType> variants;
  app::ECurtainState CurtainNextState() const override { return app::ECurtainState::Open; }
  bool IsPlaying() const override { return playing; }
  // Records the target without moving anything, so a switch raises no event until the test calls
  // Start or Finish.
  void SwitchState(app::ECurtainState target, app::ECurtainStatePriority, app::ESceneType, app::ESceneType) override {
    states.push_back(target);
  }
  void SetVariant(app::EDifficultType difficulty) override { variants.push_back(difficulty); }
  // The flag changes before the event is raised, so a listener that asks IsPlaying gets the new
  // state. Finish keeps the same order and may be called without a Start.
  void Start() {
    playing = true;
    OnAnimationStart.Raise();
  }
  void Finish() {
    playing = false;
    OnAnimationFinish.Raise();
  }
};

struct FlowSwitcher : app::IContextSwitcherController {
  std::vector<app::ESceneType> activated;
  app::ESceneType PreviousScene() const override { return app::ESceneType::Preloader; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  // The reported scenes stay as they are after an activation, so repeated requests are all
  // recorded.
  void Activate(app::ESceneType sceneType) override { activated.push_back(sceneType); }
};

struct FlowHealth : economy::IHealthController {
  int lives = 5;
  float infiniteSeconds = 0.0f;
  float NextLifeSecondsLeft() const override { return 0.0f; }
  float InfiniteLifesSecondsLeft() const override { return infiniteSeconds; }
  void SetInfiniteLifesSecondsLeft(float value) override { infiniteSeconds = value; }
  // As the game counts them: the maximum while infinite lives run.
  int CurrentLifes() const override { return infiniteSeconds > 0 ? MaxLifes() : lives; }
  int MaxLifes() const override { return 5; }
  void ReserveLife() override {}
  void ReleaseLife() override {}
  // Refuses and takes nothing, so lives changes only through the test or RestoreHealth.
  bool ConsumeLife() override { return false; }
  void ReturnConsumeLife() override {}
  bool IsInfiniteLives() const override { return infiniteSeconds > 0; }
  void RestoreHealth() override { lives = 5; }
};

struct FlowContentLimit : config::IContentLimitDataProvider {
  std::int32_t lastLevel = 100;
  std::int32_t LastQuestId() const override { return 10; }
  std::int32_t LastLevelNumber() const override { return lastLevel; }
};

struct FlowUi : ui::IUiController {
  std::vector<ui::EWindowType> opened;
  // The window opened last counts as current. BackOnce removes nothing, so it stays current for
  // the rest of the test.
  ui::EWindowType Current() const override { return opened.empty() ? ui::EWindowType::MainWindow : opened.back(); }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType windowType) override { opened.push_back(windowType); }
  void OpenSingle(ui::EWindowType windowType) override { opened.push_back(windowType); }
  void BackOnce() override {}
};

struct FlowBlocker : ui::IScreenTouchBlocker {
  int blocks = 0;
  // Keeps a balance: 1 means one block is held, 0 that the blocks were given back, and a negative
  // value that one was released too often.
  void BlockInput(bool block) override { blocks += block ? 1 : -1; }
};

// A step that reports done only when told, and logs its launches by type.
struct FlowStep : app::IEventLauncher {
  FlowStep(app::ELauncherType type, std::vector<app::ELauncherType>& log) : type(type), log(log) {}
  app::ELauncherType LauncherType() const override { return type; }
  void Launch() override { log.push_back(type); }
  // Raises the event even if the step was never launched, which lets tests send a late or
  // unexpected end.
  void Done() { OnDone.Raise(); }
  app::ELauncherType type;
  std::vector<app::ELauncherType>& log;
};

struct FlowConfig : config::IConfigDatabase {
  std::map<config::EConfigType, std::string> texts;
  bool TryGetConfig(config::EConfigType type, const config::ConfigTextReader& reader) override {
    const auto it = texts.find(type);
    // The reader is not called for a type without text. When there is text, its own verdict is the
    // result, so a refused text looks like a missing one.
    return it != texts.end() && reader(it->second);
  }
};

}  // namespace meta_flow_fakes
