// The diner game.
//   diner [--data-dir DIR] [--headless] [--debug] [--frames N] [--screenshot FILE]
//         [--press KEY@FRAME ...] [--tap X,Y@FRAME ...]
//   diner --print-level FILE [--seed N]

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "board/flow/print_level.h"
#include "composition/game.h"
#include "engine/app/scripted_input.h"

namespace {
int Usage(const char* problem) {
  std::fprintf(stderr,
               "diner: %s\nusage: diner [--data-dir DIR] [--headless] [--debug] [--frames N] [--screenshot FILE]\n"
               "             [--press KEY@FRAME ...] [--tap X,Y@FRAME ...]\n"
               "       diner --print-level FILE [--seed N]\n",
               problem);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  composition::GameOptions options;
  options.contentDir = DINER_CONTENT_DIR;
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  std::optional<std::string> printLevel;
  std::optional<int> seed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--debug") {
      options.debug = true;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return Usage("--data-dir needs a folder");
      options.dataDir = v;
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      char* end = nullptr;
      const long n = v ? std::strtol(v, &end, 10) : 0;
      if (!v || *end != '\0' || n <= 0 || n > 100000000) return Usage("--frames needs a positive whole number");
      options.frames = static_cast<int>(n);
    } else if (arg == "--print-level") {
      const char* v = value("--print-level");
      if (!v) return Usage("--print-level needs a level file");
      printLevel = v;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      char* end = nullptr;
      const long n = v ? std::strtol(v, &end, 10) : 0;
      if (!v || *end != '\0' || n < -2147483647L - 1 || n > 2147483647L) return Usage("--seed needs a whole number");
      seed = static_cast<int>(n);
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return Usage("--screenshot needs a file name");
      options.screenshot = v;
    } else if (arg == "--press" || arg == "--tap") {
      const char* v = value(arg.c_str());
      if (!v) return Usage((arg + " needs a value").c_str());
      std::string error;
      auto step = arg == "--press" ? engine::ParseKeyPress(v, error) : engine::ParseTap(v, error);
      if (!step) return Usage((arg + ": " + error).c_str());
      options.input.push_back(std::move(*step));
    } else {
      return Usage(("unknown option '" + arg + "'").c_str());
    }
  }
  if (printLevel) return board::PrintLevel(*printLevel, seed, std::cout, std::cerr, options.contentDir);
  if (seed) return Usage("--seed goes with --print-level");
  if (!options.screenshot.empty() && options.headless) return Usage("--screenshot needs a window (no --headless)");
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 60;
  return composition::RunGame(options);
}
