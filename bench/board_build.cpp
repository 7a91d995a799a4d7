// Building a board from its level record at a level load: the largest built-in level, and
// a full board of random chips (the costliest fill: placement checks and move search).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/seed_random.h"
#include "board/loading/level_data_serializer.h"
#include "board/model/block_model_factory.h"
#include "board/model/chip/chip_level_data.h"
#include "board/model/chip/chip_level_model_builder.h"
#include "board/model/level_blocks_controller.h"
#include "board/model/level_data.h"
#include "board/model/level_model_builders.h"
#include "engine/app/application.h"
#include "engine/files/files.h"

namespace {

using namespace board;

const std::filesystem::path kContent = std::filesystem::path(DINER_CONTENT_DIR);

// A clock that stands at zero and ignores changes of scale. It is here because the random source
// needs a time source, and it gives that source the same readings in every run.
struct StillTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

// Owns everything a level build needs and is reused for many loads. Members are initialised in the
// order they are declared, whatever the constructor says, so each one that holds a reference
// stands below what it refers to: time before random, both patterns before canPosition, model
// before counters.
class Board {
 public:
  Board() : factory(LoadBlockDatabases((kContent / "board" / "blocks.json").string()).Value().factory) {
    chips = std::make_unique<ChipLevelModelBuilder>(factory, canPosition, random);
    builders.push_back(std::make_unique<DonutLevelModelBuilder>(factory));
    builders.push_back(std::make_unique<BombLevelModelBuilder>(factory));
    builders.push_back(std::make_unique<BoxLevelModelBuilder>(factory));
    builders.push_back(std::make_unique<CupLevelModelBuilder>(factory));
    builders.push_back(std::make_unique<IceCreamLevelModelBuilder>(factory));
    builders.push_back(std::make_unique<ItemInBoxLevelModelBuilder>(factory));
    builders.push_back(std::make_unique<RainbowLevelModelBuilder>(factory));
    converts.push_back(std::make_unique<IceLevelModelBuilder>(factory));
    converts.push_back(std::make_unique<ChainLevelModelBuilder>(factory));
    converts.push_back(std::make_unique<BoxWithItemLevelModelBuilder>(factory));
    // The controller takes plain pointers, while the unique_ptr vectors keep ownership. The
    // controller is declared last and so is destroyed before the builders it points to.
    std::vector<ILevelModelBuilder*> b;
    for (auto& p : builders) b.push_back(p.get());
    std::vector<ILevelModelConvertBuilder*> c;
    for (auto& p : converts) c.push_back(p.get());
    controller =
        std::make_unique<LevelModelBuilderController>(std::vector<ILevelModelChipBuilder*>{chips.get()}, b, c, model);
  }

  void Load(const LevelData& data) {
    // Seeding on every load makes each iteration draw the same sequence. A level seed of 1 or more
    // is used as it is, for example 12345; zero or a negative one falls back to 17.
    random.SetSeed(data.LevelSeed >= 1 ? data.LevelSeed : 17);
    // The model still holds the previous iteration's board, so it is emptied before the new level
    // goes in.
    model.Clear();
    // The model takes the level before the controller runs the builders over it, and the counters
    // are told of the end only once the blocks are in place.
    model.InitializeLevel(data);
    controller->InitializeLevel(data);
    counters.OnLevelLoadingEnd();
  }

  StillTime time;
  app::SeedRandom random{time};
  BlockModelFactory factory;
  SquarePositionPattern square;
  LinePositionPattern line;
  CanPositionController canPosition{{&square, &line}};
  LevelModel model;
  LevelBlocksController counters{model, nullptr};
  std::unique_ptr<ChipLevelModelBuilder> chips;
  std::vector<std::unique_ptr<ILevelModelBuilder>> builders;
  std::vector<std::unique_ptr<ILevelModelConvertBuilder>> converts;
  std::unique_ptr<LevelModelBuilderController> controller;
};

// Size means the number of frame cells. Files that are not .json, cannot be read or do not parse
// are skipped. On a tie the first one met stays, and directory order is unspecified.
std::shared_ptr<LevelData> LargestBuiltInLevel() {
  std::shared_ptr<LevelData> largest;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "levels")) {
    if (entry.path().extension() != ".json") continue;
    const auto text = engine::Files::ReadText(entry.path().string());
    if (!text) continue;
    auto read = ReadLevelData(*text, entry.path().string());
    if (read && (!largest || read.Value()->Frame.size() > largest->Frame.size())) largest = *read;
  }
  // Throwing here means callers can dereference the result without a null check.
  if (!largest) throw std::runtime_error("no built-in level under " + (kContent / "levels").string());
  return largest;
}

void BM_BuildLargestBuiltInLevel(benchmark::State& state) {
  const auto level = LargestBuiltInLevel();
  Board board;
  for (auto _ : state) {
    board.Load(*level);
    // Reading one block and handing it to DoNotOptimize keeps the built board observable to the
    // compiler.
    benchmark::DoNotOptimize(board.model.GetBlock(level->Frame.front()));
  }
  state.counters["cells"] = static_cast<double>(level->Frame.size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildLargestBuiltInLevel)->Unit(benchmark::kMicrosecond);

void BM_BuildFullRandomBoard(benchmark::State& state) {
  LevelData data;
  const auto w = static_cast<std::int32_t>(state.range(0));
  const auto h = static_cast<std::int32_t>(state.range(1));
  for (std::int32_t x = 0; x < w; ++x)
    for (std::int32_t y = 0; y < h; ++y) {
      data.Frame.push_back({x, y});
      // Every cell gets a chip entry of type NONE, so the level fixes no colour and five fill
      // colours are offered below.
      data.Of<ChipLevelData>().Chips.push_back({{x, y}, EChipType::NONE, true});
    }
  data.Of<ChipLevelData>().ChipFillColors =
      std::vector<EChipType>{EChipType::BLUE, EChipType::CYAN, EChipType::GREEN, EChipType::ORANGE, EChipType::PURPLE};
  data.LevelSeed = 12345;
  Board board;
  for (auto _ : state) {
    board.Load(data);
    benchmark::DoNotOptimize(board.model.GetBlock({0, 0}));
  }
  // One item is one whole board, so the reported rate is boards per second, not cells.
  state.SetItemsProcessed(state.iterations());
}
// Width 9 and height 12 arrive as range(0) and range(1), giving 9 * 12 = 108 cells.
BENCHMARK(BM_BuildFullRandomBoard)->Args({9, 12})->Unit(benchmark::kMicrosecond);

}  // namespace
