#pragma once
// Shared pieces of the board model tests: the game's own block data, a factory over it and a
// fixed clock for the seeded generator.

#include <memory>
#include <string>

#include "app/seed_random.h"
#include "board/model/block_model_factory.h"
#include "engine/app/application.h"

namespace board_test {

inline const std::string& BlocksJsonPath() {
  static const std::string path = std::string(DINER_CONTENT_DIR) + "/board/blocks.json";
  return path;
}

inline const board::BlockDatabases& ContentBlocks() {
  static const board::BlockDatabases databases = board::LoadBlockDatabases(BlocksJsonPath()).Value();
  return databases;
}

struct FixedTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

// Records how many times an event fired, and the last argument.
template <typename T>
struct Recorder {
  int count = 0;
  T* last = nullptr;
  void operator()(T& v) {
    ++count;
    last = &v;
  }
};

}  // namespace board_test
