// The level scene's answers to the level player, on the real scene: which cells take an
// action, when a board counts as settled, and that a settled board is quiet.

#include "board/flow/presentation/play_level_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_context.h"
#include "composition/play_level.h"
#include "composition/play_session_support.h"
#include "engine/di/container.h"

namespace composition {
namespace {

namespace fs = std::filesystem;
using board::EPlayCell;
using board::IPlayLevelProbe;
using board::Vector2Int;

IPlayLevelProbe& ProbeOf(PlaySession& session) {
  return session.GetGame().CurrentScene()->Scope()->Resolve<IPlayLevelProbe>();
}

bool SameCell(const nlohmann::json& position, Vector2Int cell) {
  return position["x"] == cell.x && position["y"] == cell.y;
}

// The one-move level with a hole at the top right (no cell) and an empty cell at the top
// left (a cell without its chip, and nothing falls into the top row without a spawner).
class ProbeOnAHoledLevel : public ::testing::Test {
 protected:
  static constexpr Vector2Int kHole{6, 6};
  static constexpr Vector2Int kEmpty{0, 6};

  void SetUp() override {
    std::ifstream in(std::string(DINER_TESTS_DIR) + "/composition/levels/won_in_one_move.json");
    nlohmann::json level = nlohmann::json::parse(in);
    auto drop = [](nlohmann::json& list, Vector2Int cell, const char* key) {
      for (auto it = list.begin(); it != list.end();)
        it = SameCell(key ? (*it)[key] : *it, cell) ? list.erase(it) : it + 1;
    };
    for (const Vector2Int cell : {kHole, kEmpty}) {
      drop(level["Chips"], cell, "Position");
      drop(level["Spawners"], cell, "Position");
    }
    drop(level["Frame"], kHole, nullptr);
    fs::create_directories(_root);
    const fs::path file = _root / "holed.json";
    std::ofstream(file) << level.dump();
    _session = testing::StartSettled(file.string(), 3);
  }
  void TearDown() override {
    _session.reset();
    fs::remove_all(_root);
  }

  const fs::path _root = fs::temp_directory_path() / ("diner-probe-" + std::to_string(::getpid()));
  std::unique_ptr<PlaySession> _session;
};

TEST_F(ProbeOnAHoledLevel, OnlyACellOnTheBoardThatHoldsABlockTakesAnAction) {
  ASSERT_TRUE(_session);
  IPlayLevelProbe& probe = ProbeOf(*_session);
  const std::vector<std::pair<Vector2Int, EPlayCell>> cases = {
      {{0, 0}, EPlayCell::Playable}, {{1, 6}, EPlayCell::Playable},  {kEmpty, EPlayCell::Empty},
      {kHole, EPlayCell::OffBoard},  {{-1, 0}, EPlayCell::OffBoard}, {{7, 3}, EPlayCell::OffBoard},
      {{3, 7}, EPlayCell::OffBoard}};
  for (const auto& [cell, expected] : cases) EXPECT_EQ(probe.CheckCell(cell), expected) << cell.x << "," << cell.y;
  EXPECT_FALSE(_session->Play({kEmpty, PlayAction::Kind::Swipe, {0, -1}}));
  EXPECT_NE(_session->Error().find("action 1: the cell 0,6 holds no block"), std::string::npos) << _session->Error();
  EXPECT_EQ(_session->Played(), 0u);
}

// An action that starts nothing (a refused swipe) settles once the board has stood quiet
// for twice the settling frames, the board never having announced a settle.
TEST_F(ProbeOnAHoledLevel, AnActionThatStartsNothingSettlesAfterTwiceTheQuietFrames) {
  ASSERT_TRUE(_session);
  IPlayLevelProbe& probe = ProbeOf(*_session);
  probe.ActionPlayed();
  int frames = 0;
  do {
    _session->Advance(1);
    ++frames;
  } while (!probe.ObserveFrame() && frames < 100);
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(probe.FramesSinceAction(), 24);
}

// After a move that matches and refills, the settled board has no locked cell, no
// mechanic at work and nothing in flight: only its window is left to name.
TEST(PlayLevelProbe, ABoardSettledAfterAMatchHasNothingAtWork) {
  auto session = testing::StartSettled(testing::StoryLevel(1), 5);
  ASSERT_TRUE(session);
  IPlayLevelProbe& probe = ProbeOf(*session);
  const auto move = probe.BestMove();
  ASSERT_TRUE(move);
  EXPECT_EQ(probe.CheckCell(move->cell), EPlayCell::Playable);
  ASSERT_TRUE(session->Play(*move)) << session->Error();
  ASSERT_TRUE(session->RunUntilSettled()) << session->Error();
  EXPECT_EQ(probe.UsedMoves(), 1);
  const std::string busy = probe.WhatIsBusy();
  EXPECT_EQ(busy.rfind("window ", 0), 0u) << busy;
  EXPECT_EQ(busy.find("switching"), std::string::npos) << busy;
  EXPECT_FALSE(probe.Decided());
  // The move's settle was announced: a wait that only restarts the patience (the
  // player's wait for a reshuffle) finds the quiet board settled at its first frame.
  probe.RestartPatience();
  session->Advance(1);
  EXPECT_TRUE(probe.ObserveFrame()) << probe.WhatIsBusy();
  EXPECT_EQ(probe.FramesSinceAction(), 1);
}

}  // namespace
}  // namespace composition
