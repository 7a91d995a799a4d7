// libFuzzer target of the board under play: every input that reads as a level is loaded
// into the story level scene of one running game and played for a few actions (swipes
// and double taps on the level's own cells) through the real input path, each up to a
// bound of frames. A crash, an abort or a sanitizer report is a finding; a board that
// never settles is not (the game starts again for the next input).
//
// An input is the level's text, then optionally a NUL byte and the bytes of the actions;
// without a NUL the actions come from the level's text read from its end, so a change to
// the text also changes what is played.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "board/loading/level_data_serializer.h"
#include "board/model/level_data.h"
#include "composition/play_level.h"

namespace {

using composition::PlayAction;
using composition::PlaySession;

constexpr int kMaxActions = 8;
// 30 s of game time: a move with a long cascade takes a few seconds.
constexpr int kMaxFramesPerAction = 60 * 30;

std::unique_ptr<PlaySession> g_session;
// LEVEL_BOARD_FUZZ_VERBOSE=1 tells what each input played: to see that a corpus reaches
// the board, and to read a found input's run.
const bool g_verbose = std::getenv("LEVEL_BOARD_FUZZ_VERBOSE") != nullptr;

// The game is started once, on a built-in level; each input then reloads the scene.
PlaySession& Session() {
  if (g_session) return *g_session;
  composition::PlayLevelOptions options;
  options.levelFile = std::string(DINER_CONTENT_DIR) + "/levels/QZ_1.json";
  options.headless = true;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  options.maxFramesPerAction = kMaxFramesPerAction;
  std::string error;
  g_session = PlaySession::Start(options, error);
  if (!g_session || !g_session->RunUntilSettled()) {
    std::cerr << "level_board_fuzz: the game does not start: " << (g_session ? g_session->Error() : error) << "\n";
    std::abort();
  }
  return *g_session;
}

// Settles the board; a board that does not is dropped with its game.
bool Settle() {
  if (g_session->RunUntilSettled()) return true;
  if (g_verbose) std::cerr << "level_board_fuzz: " << g_session->Error() << "\n";
  g_session.reset();
  return false;
}

PlayAction ActionFrom(const board::LevelData& level, std::uint8_t cell, std::uint8_t what) {
  PlayAction a;
  a.cell = level.Frame[cell % level.Frame.size()];
  static constexpr board::Vector2Int kDirections[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  if (what % 5 == 4) {
    a.kind = PlayAction::Kind::Tap;
  } else {
    a.direction = kDirections[what % 5];
  }
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view text = input.substr(0, nul);
  std::string moves;
  if (nul != std::string_view::npos)
    moves = std::string(input.substr(nul + 1));
  else
    moves.assign(text.rbegin(), text.rend());

  auto read = board::ReadLevelData(text, "fuzz");
  if (!read) {
    if (g_verbose) std::cerr << "level_board_fuzz: no level: " << read.Error().Text() << "\n";
    return 0;
  }
  board::CheckedLevelDataSerializer repair;
  std::shared_ptr<board::LevelData> level = repair.CheckedLevelData(*read);
  if (!level || level->Frame.empty()) std::abort();
  // A level without a seed would draw a fresh one each play: an input must replay the same.
  if (level->LevelSeed < 1) level->LevelSeed = 1;

  if (!Session().Reload(level)) {
    // The game left the level scene (a won or lost level's flow): start it again.
    g_session.reset();
    if (!Session().Reload(level)) {
      std::cerr << "level_board_fuzz: a fresh game cannot load the level: " << g_session->Error() << "\n";
      std::abort();
    }
  }
  if (!Settle()) return 0;
  const int firstFrame = g_session->Frame();
  int played = 0;
  for (int i = 0; i < kMaxActions && 2 * static_cast<std::size_t>(i) + 1 < moves.size(); ++i) {
    const PlayAction action =
        ActionFrom(*level, static_cast<std::uint8_t>(moves[2 * i]), static_cast<std::uint8_t>(moves[2 * i + 1]));
    // A cell without a block (a hole, a spent level) is refused: no play, no finding.
    if (!g_session->Play(action)) continue;
    if (!Settle()) return 0;
    ++played;
  }
  if (g_verbose)
    std::cerr << "level_board_fuzz: " << level->Frame.size() << " cells, " << played << " actions settled in "
              << g_session->Frame() - firstFrame << " frames\n";
  return 0;
}
