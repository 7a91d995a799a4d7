// The story's costs on the paths the game takes: the largest shipped cutscene graph read
// and flattened with the home scene's step kinds; one frame of the home scene (headless,
// its characters out) while the last day's closing cutscene plays, started again when it
// ends; and the quest rewinder moving the whole story to its last quest and back.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "composition/game.h"
#include "composition/game_steps.h"
#include "composition/scene_content.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/app/application.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "meta/cutscenes/cutscene_graph.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "contracts/characters/characters.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "ui/windows/ui_controller.h"

namespace {

namespace fs = std::filesystem;

// The largest graph file the game ships, by size.
fs::path LargestGraph() {
  fs::path largest;
  std::uintmax_t size = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(DINER_CONTENT_DIR) / "meta" / "cutscenes"))
    if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.file_size() > size) {
      size = entry.file_size();
      largest = entry.path();
    }
  return largest;
}

void BM_FlattenLargestCutsceneGraph(benchmark::State& state) {
  const fs::path file = LargestGraph();
  auto text = engine::ReadTextFile(file.string());
  if (!text) {
    state.SkipWithError(text.Error().Text().c_str());
    return;
  }
  const meta::CutsceneStepKinds kinds = meta::HomeSceneCutsceneStepKinds();
  for (auto _ : state) {
    auto flat = meta::ReadCutsceneGraph(*text, file.stem().string(), kinds);
    if (!flat) {
      state.SkipWithError(flat.Error().Text().c_str());
      return;
    }
    benchmark::DoNotOptimize(flat);
  }
  state.SetLabel(file.filename().string());
}
BENCHMARK(BM_FlattenLargestCutsceneGraph);

// A new player's home scene, headless, without the first visit's intro.
struct StoryHome {
  StoryHome()
      : content("bench-story", {}, {"CommonIntroInstaller", "MetaIntroInstaller"}, "home.json"),
        data(fs::temp_directory_path() / ("diner-bench-story-data-" + std::to_string(::getpid()))) {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    fs::remove_all(data);
    fs::create_directories(data);
    game = std::make_unique<composition::Game>(content.Dir(), data.string(), fakes::GameWindow(),
                                               engine::SqliteKeyValueStore::InMemory(),
                                               std::make_unique<fakes::FakeWebRequests>());
    ok = composition::testing::StepUntilScene(*game, app::ESceneType::MetaStory);
    // Its characters placed, its launch queue through.
    for (int i = 0; ok && i < 240; ++i) Frame();
  }
  ~StoryHome() {
    game.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  engine::di::Scope& Scene() { return *game->CurrentScene()->Scope(); }
  void Frame() { game->App().Step(1, 1.0f / 60.0f); }

  composition::testing::SceneContent content;
  fs::path data;
  std::unique_ptr<composition::Game> game;
  bool ok = false;
};

void BM_HomeFrameDuringACutscene(benchmark::State& state) {
  StoryHome home;
  if (!home.ok) {
    state.SkipWithError("the home scene did not start");
    return;
  }
  // The last day's end: the host, the story's characters and the guests on the floor.
  std::shared_ptr<contracts::CutsceneGraph> graph;
  home.Scene().Resolve<contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>>().Load(
      "meta/cutscenes/quests/end_day_10",
      [&graph](const std::shared_ptr<contracts::CutsceneGraph>& loaded) { graph = loaded; });
  if (!graph || !graph->Data) {
    state.SkipWithError("the cutscene did not load");
    return;
  }
  auto& controller = home.Scene().Resolve<contracts::ICutscenesController>();
  bool playing = false;
  auto start = controller.OnStart.Subscribe([&](const contracts::CutsceneDataPtr&) { playing = true; });
  auto finish = controller.OnFinish.Subscribe([&](const contracts::CutsceneDataPtr&) { playing = false; });
  auto& windows = home.Scene().Resolve<ui::IUiController>();
  auto& dialog = dynamic_cast<meta::CharacterDialogWindow&>(home.Scene().Resolve<meta::ICharacterDialogsController>());
  std::int64_t starts = 0;
  for (auto _ : state) {
    if (!playing) {
      state.PauseTiming();
      controller.StartCutscene(graph->Data, true);
      home.Frame();
      ++starts;
      state.ResumeTiming();
    }
    if (windows.Current() == ui::EWindowType::CharacterDialog && !windows.IsWindowSwitching()) {
      // Read on at once: the frames timed are those of a cutscene moving.
      state.PauseTiming();
      dialog.Continue();
      state.ResumeTiming();
    }
    home.Frame();
  }
  state.counters["characters"] = static_cast<double>(home.Scene().Resolve<contracts::ICharacterDatabase>().All().size());
  state.counters["starts"] = static_cast<double>(starts);
}
BENCHMARK(BM_HomeFrameDuringACutscene)->Unit(benchmark::kMicrosecond);

void BM_RewindTheWholeStoryAndBack(benchmark::State& state) {
  StoryHome home;
  if (!home.ok) {
    state.SkipWithError("the home scene did not start");
    return;
  }
  auto& change = home.Scene().Resolve<meta::IQuestChangeController>();
  auto moveTo = [&](std::int32_t quest) {
    bool done = false;
    change.ChangeCurrentQuest(quest, [&done] { done = true; });
    for (int i = 0; i < 600 && !done; ++i) home.Frame();
    return done;
  };
  constexpr std::int32_t kLastQuest = 37;
  auto& day = home.Scene().Resolve<meta::IDayStateStorage>();
  std::int32_t lastDay = 0;
  for (auto _ : state) {
    if (!moveTo(kLastQuest)) {
      state.SkipWithError("the rewinder did not finish");
      return;
    }
    lastDay = day.DayNumber();
    if (!moveTo(1)) {
      state.SkipWithError("the rewinder did not finish");
      return;
    }
  }
  state.counters["last day"] = lastDay;
  state.counters["first day"] = day.DayNumber();
}
BENCHMARK(BM_RewindTheWholeStoryAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
