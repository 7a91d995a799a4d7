// The diner game; kUsage below is the command line (the README repeats it).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/loading/print_level.h"
#include "composition/game.h"
#include "composition/play_level.h"
#include "engine/app/scripted_input.h"

namespace {
// One string joined from adjacent literals, printed whole by --help on stdout and after each
// mistake on stderr. An option added to ReadCommandLine's chain has to be described here by hand,
// as nothing ties the two together.
constexpr const char* kUsage =
    "usage: diner [--data-dir DIR] [--headless | --unpaced] [--debug] [--clock TIME] [--frames N]\n"
    "             [--screenshot FILE] [--shot FILE@FRAME ...] [--press KEY@FRAME ...]\n"
    "             [--tap X,Y@FRAME ...] [--swipe X1,Y1,X2,Y2@FRAME ...]\n"
    "             [--pinch X,Y,FROM,TO@FRAME ...] [--hold X,Y,SECONDS@FRAME ...]\n"
    "             [--expect TEXT@FRAME ...] [--check-layout]\n"
    "       diner --print-level FILE [--seed N]\n"
    "       diner --play-level FILE [--seed N | --seeds A-B] [--moves \"X,Y,DIR;X,Y,tap;...\" | --autoplay]\n"
    "             [--print-board] [--data-dir DIR] [--clock TIME]\n"
    "             [--headless | --unpaced] [--frames N] [--screenshot FILE] [--shot FILE@FRAME ...]\n"
    "             [--tap X,Y@FRAME ...] [--expect TEXT@FRAME ...] [--check-layout]\n"
    "       diner --edit-level [FILE] [--data-dir DIR] [--clock TIME] [--frames N] [--shot FILE@FRAME ...]\n"
    "             [--press KEY@FRAME ...] [--tap X,Y@FRAME ...] [--right-click X,Y@FRAME ...]\n"
    "       diner --help\n"
    "\n"
    "  --data-dir DIR       keep the saved state in DIR (created when missing) instead of\n"
    "                       the user's data folder; one game at a time per folder; with\n"
    "                       --play-level, the level is played on DIR's save (else on a\n"
    "                       scratch one)\n"
    "  --headless           run without a window or sound\n"
    "  --unpaced            in the window, run the fixed 1/60 s frames as fast as the\n"
    "                       machine allows instead of at real time (same pictures)\n"
    "  --debug              turn the debug flag on\n"
    "  --clock TIME         start the game's clock at TIME (yyyy-MM-ddTHH:mm:ss, the\n"
    "                       local wall-clock time before the saved offset) instead of\n"
    "                       the machine's; from there it runs with the frames (scripts)\n"
    "  --frames N           run N frames and exit\n"
    "  --screenshot FILE    write the last frame as a PNG (FILE's folder must exist)\n"
    "  --shot FILE@FRAME    also write that frame (counted from 0) as a PNG\n"
    "  --expect TEXT@FRAME  fail the run unless, after that frame, some text on screen\n"
    "                       reads TEXT whole (a scripted tap that missed shows another\n"
    "                       screen)\n"
    "  --check-layout       fail the run, naming the widget and its window, when at a\n"
    "                       shot a text of an open window is cut by its box or runs past\n"
    "                       the window's frame, an item of its rows lies outside the frame,\n"
    "                       or a widget lies partly off the screen; and when a panel,\n"
    "                       tutorial box or arrow, speech bubble or flying reward lies\n"
    "                       partly off the screen, has a text cut by its box, or one of\n"
    "                       them or a window overlaps another's text\n"
    "  --press KEY@FRAME    press a key at that frame\n"
    "  --tap X,Y@FRAME      tap at window pixel X,Y at that frame\n"
    "  --right-click X,Y@FRAME\n"
    "                       click the mouse's right button at window pixel X,Y at that frame\n"
    "  --swipe X1,Y1,X2,Y2@FRAME\n"
    "                       press at X1,Y1 at that frame, drag over the next 4 frames\n"
    "                       and lift at X2,Y2 the frame after\n"
    "  --pinch X,Y,FROM,TO@FRAME\n"
    "                       put two fingers FROM pixels apart about X,Y at that frame,\n"
    "                       bring them TO pixels apart over the next 6 frames and lift\n"
    "                       them the frame after\n"
    "  --hold X,Y,SECONDS@FRAME\n"
    "                       press at X,Y at that frame and lift there SECONDS later\n"
    "                       (with --shot or any scripted input the game advances by\n"
    "                       a fixed 1/60 s per frame, so a frame shows the same picture\n"
    "                       on every run)\n"
    "  --print-level FILE   print a level file's board as text, one row per line\n"
    "  --play-level FILE    play a level file in the level scene; with --moves, play each\n"
    "                       action once the board has settled: X,Y,up|down|left|right\n"
    "                       swipes the block at cell X,Y (+y up), X,Y,tap double-taps it\n"
    "  --autoplay           with --play-level: play the best move found after every settle\n"
    "                       until the level is won or lost (buying no moves), then print\n"
    "                       \"moves left N\", \"counted moves N\", \"goals ...\" and \"state ...\"\n"
    "  --print-board        after the last action: the board as --print-level prints it,\n"
    "                       then \"moves left N\", \"counted moves N\", \"goals KIND N ...\"\n"
    "                       and \"state WON|LOST|UNKNOWN\"\n"
    "  --edit-level [FILE]  open the level editor in a 1600 x 900 window, with FILE opened\n"
    "                       (its folder's level files listed after the shipped ones)\n"
    "  --seed N             the level seed for --print-level and --play-level\n"
    "  --seeds A-B          with --play-level: play the seeds A to B one after another in\n"
    "                       this process, each on a fresh scratch data folder; each seed's\n"
    "                       output follows \"seed N\" and ends with \"exit C\" (its own exit\n"
    "                       code); the run exits with the first failed seed's code\n"
    "  --help               print this text\n";

// Prints the problem and the full usage to stderr, leaving stdout to the run's own output, and
// returns 2 so that a caller can write `return Usage(...)` and have it become the exit code.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "diner: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Empty when the screenshot can be written there as far as the folder goes; the
// folder is never created for it.
std::string ScreenshotFolderProblem(const std::string& file) {
  // A bare name such as "last.png" has no parent path and means the current folder, which needs no
  // check.
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (folder.empty()) return {};
  // The error_code overloads report failure as false instead of throwing, so a folder that can't
  // be looked at ends in a usage message and not in an exception.
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return {};
  if (std::filesystem::exists(folder, ec)) return "--screenshot: " + folder.string() + " is not a folder";
  return "--screenshot: the folder " + folder.string() + " does not exist";
}

// What the command line asks for.
enum class Mode { Game, PrintLevel, PlayLevel };

// Reads the command line into `options`, once. An exit code when the command line ends
// the run by itself (--help, a mistake).
std::optional<int> ReadCommandLine(int argc, char** argv, Mode& mode, composition::PlayLevelOptions& options) {
  // The path built into the program is the default; an environment variable of the same name
  // replaces it when it is set and not empty.
  options.contentDir = DINER_CONTENT_DIR;
  // The layout check's test plays fixtures: a copy of the content with one template changed.
  if (const char* content = std::getenv("DINER_CONTENT_DIR"); content && *content) options.contentDir = content;
  // Unlike the content folder, this one has no override from the environment.
  options.generatedContentDir = DINER_GENERATED_CONTENT_DIR;
  // These stay local until the whole line is read, because whether they fit together depends on
  // options that may come later: --moves may stand before --play-level.
  std::optional<std::string> printLevel;
  std::optional<std::string> playLevel;
  std::optional<std::string> moves;
  // Starts at 1 to skip the program's name. A repeated single-value option overwrites the earlier
  // value, while shots, expectations and input steps add up.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next word and moves `i` past it, so the loop doesn't read it again as an option.
    // Null means the line ended. A leading dash is not refused, which is what lets "--seed -5"
    // work.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    // Ends the run with 0 as soon as it is reached, so words after it are not looked at, while a
    // mistake before it has already returned 2.
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--unpaced") {
      options.unpaced = true;
    } else if (arg == "--debug") {
      options.debug = true;
    } else if (arg == "--clock") {
      const char* v = value("--clock");
      // A missing value and one that doesn't parse both end as an empty optional, so one message
      // covers them.
      const auto moment = v ? engine::DateTime::FromIso(v) : std::nullopt;
      if (!moment) return Usage("--clock needs a time as yyyy-MM-ddTHH:mm:ss");
      options.clock = *moment;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return Usage("--data-dir needs a folder");
      // An empty name would quietly mean the player's own data folder.
      if (*v == '\0') return Usage("--data-dir: the folder name is empty");
      options.dataDir = v;
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      // The 1 is the lowest count accepted, which keeps 0 and below out of `frames`; a negative
      // value there can then mean that the option wasn't given.
      const auto n = v ? engine::ParseFrameNumber(v, 1) : std::nullopt;
      if (!n) return Usage("--frames needs a whole number from 1 to " + std::to_string(engine::kMaxScriptedFrame));
      options.frames = *n;
    } else if (arg == "--print-level") {
      const char* v = value("--print-level");
      if (!v) return Usage("--print-level needs a level file");
      printLevel = v;
    } else if (arg == "--edit-level") {
      options.editLevel = true;
      // The file is optional: the next word is one unless it is an option.
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        options.editLevelFile = argv[++i];
        if (options.editLevelFile->empty()) return Usage("--edit-level: the file name is empty");
      }
      // The editor's own window size replaces the default one already held in the options.
      options.windowWidth = composition::kEditorWindowWidth;
      options.windowHeight = composition::kEditorWindowHeight;
    } else if (arg == "--play-level") {
      const char* v = value("--play-level");
      if (!v) return Usage("--play-level needs a level file");
      if (*v == '\0') return Usage("--play-level: the file name is empty");
      playLevel = v;
    } else if (arg == "--moves") {
      const char* v = value("--moves");
      if (!v) return Usage("--moves needs a list of actions");
      // Kept as text for now; it is parsed at the end, once it is known that a level is to be
      // played.
      moves = v;
    } else if (arg == "--print-board") {
      options.printBoard = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      char* end = nullptr;
      // strtol stops at the first character that isn't part of a number and leaves `end` there:
      // "12x" stops at the x and is refused.
      const long n = v ? std::strtol(v, &end, 10) : 0;
      // `v` is tested first because `end` is still null when the value is missing. The range is
      // checked while the number is a long, which can be wider than int, so the cast below loses
      // nothing. The lower limit is written as a subtraction because 2147483648 may not fit in a
      // long.
      if (!v || *end != '\0' || n < -2147483647L - 1 || n > 2147483647L) return Usage("--seed needs a whole number");
      options.seed = static_cast<int>(n);
    } else if (arg == "--seeds") {
      const char* v = value("--seeds");
      const auto range = v ? composition::ParseSeedRange(v) : std::nullopt;
      if (!range) return Usage("--seeds needs A-B, whole numbers from 0 with A <= B");
      options.seeds = *range;
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return Usage("--screenshot needs a file name");
      if (*v == '\0') return Usage("--screenshot: the file name is empty");
      // Checked while reading the command line, so a mistyped folder ends the run at once and not
      // after all its frames have been played.
      if (const std::string problem = ScreenshotFolderProblem(v); !problem.empty()) return Usage(problem);
      options.screenshot = v;
    } else if (arg == "--shot") {
      const char* v = value("--shot");
      if (!v) return Usage("--shot needs FILE@FRAME");
      std::string file;
      int frame = 0;
      std::string error;
      // Splits the value into the file and the frame; on failure `error` holds the reason, which
      // is added to the message.
      if (!engine::SplitAtFrame(v, file, frame, error)) return Usage("--shot needs FILE@FRAME: " + error);
      if (file.empty()) return Usage("--shot needs FILE@FRAME: the file name is empty");
      if (const std::string problem = ScreenshotFolderProblem(file); !problem.empty()) return Usage(problem);
      // The frame goes first in the pair because the sort after the loop orders by it.
      options.shots.emplace_back(frame, file);
    } else if (arg == "--expect") {
      const char* v = value("--expect");
      if (!v) return Usage("--expect needs TEXT@FRAME");
      std::string text, error;
      int frame = 0;
      if (!engine::SplitAtFrame(v, text, frame, error)) return Usage("--expect needs TEXT@FRAME: " + error);
      if (text.empty()) return Usage("--expect needs TEXT@FRAME: the text is empty");
      options.expectations.emplace_back(frame, text);
    } else if (arg == "--check-layout") {
      options.checkLayout = true;
    } else if (arg == "--swipe" || arg == "--pinch" || arg == "--hold") {
      // The three gestures share a branch because each one expands into several input steps over
      // time, where a key press or a tap gives a single step.
      const char* v = value(arg.c_str());
      if (!v)
        return Usage(arg + " needs " +
                     (arg == "--swipe"   ? "X1,Y1,X2,Y2@FRAME"
                      : arg == "--pinch" ? "X,Y,FROM,TO@FRAME"
                                         : "X,Y,SECONDS@FRAME"));
      std::string error;
      auto steps = arg == "--swipe"   ? engine::ParseSwipe(v, error)
                   : arg == "--pinch" ? engine::ParsePinch(v, error)
                                      : engine::ParseHold(v, error);
      if (!steps) return Usage(arg + ": " + error);
      // Steps are appended in the order of the command line; unlike the shots, they are not sorted
      // by frame in this function.
      options.input.insert(options.input.end(), steps->begin(), steps->end());
    } else if (arg == "--press" || arg == "--tap" || arg == "--right-click") {
      const char* v = value(arg.c_str());
      if (!v) return Usage(arg + " needs a value");
      std::string error;
      // A right click is written like a tap and parsed as one; the loop below then changes the
      // button on each of its events.
      auto step = arg == "--press" ? engine::ParseKeyPress(v, error) : engine::ParseTap(v, error);
      if (!step) return Usage(arg + ": " + error);
      // The mouse's right button, as the platform numbers it (the level editor removes with it).
      constexpr int kRightButton = 3;
      if (arg == "--right-click")
        for (auto& e : step->events) e.key = kRightButton;
      options.input.push_back(std::move(*step));
    } else {
      // Also catches stray words without a dash, such as a second file name after --edit-level.
      return Usage("unknown option '" + arg + "'");
    }
  }
  // The checks on combinations wait until here so that the order of the options doesn't matter.
  // When several are broken, the first one in this list is the one reported.
  if (printLevel && playLevel) return Usage("--print-level and --play-level go one at a time");
  if (!options.expectations.empty() && printLevel) return Usage("--expect goes with a run, not --print-level");
  if (options.editLevel && (printLevel || playLevel))
    return Usage("--edit-level goes without --print-level and --play-level");
  // Printing a board needs no window and no game, so this mode leaves before the checks on
  // windows, shots and seeds below.
  if (printLevel) {
    mode = Mode::PrintLevel;
    options.levelFile = *printLevel;
    return std::nullopt;
  }
  // These steer or report a played level. The editor can't have them either, as --edit-level
  // together with --play-level was refused above.
  if (!playLevel && (moves || options.printBoard || options.autoplay))
    return Usage("--moves, --autoplay and --print-board go with --play-level");
  if (!options.shots.empty() && options.headless) return Usage("--shot needs a window (no --headless)");
  if (options.unpaced && options.headless)
    return Usage("--unpaced needs a window (no --headless runs unpaced already)");
  // Puts the shots in frame order. The sort is stable, so shots of the same frame keep the order
  // they were given in: b@90, a@30, c@30 become a, c, b.
  std::stable_sort(options.shots.begin(), options.shots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (moves && options.autoplay) return Usage("--moves and --autoplay go one at a time");
  if (options.seeds && !playLevel) return Usage("--seeds goes with --play-level");
  // One seed and a range of seeds would each claim to decide the level's seed, so neither is given
  // silent preference.
  if (options.seeds && options.seed) return Usage("--seed and --seeds go one at a time");
  // Every seed on its own fresh state; a named folder or a shot file would be shared.
  if (options.seeds && (!options.dataDir.empty() || !options.shots.empty() || !options.screenshot.empty()))
    return Usage("--seeds plays on scratch folders, without --data-dir, --shot or --screenshot");
  if (playLevel) {
    if (!options.screenshot.empty() && options.headless) return Usage("--screenshot needs a window (no --headless)");
    mode = Mode::PlayLevel;
    options.levelFile = *playLevel;
    if (moves) {
      // A mistake in the list ends the run here with the parser's own text, before any level is
      // opened.
      auto actions = composition::ParsePlayActions(*moves);
      if (!actions) return Usage("--moves: " + actions.Error().Text());
      options.actions = std::move(*actions);
    }
    return std::nullopt;
  }
  // Reached only when no level is printed or played, where a level seed would have nothing to act
  // on.
  if (options.seed) return Usage("--seed goes with --print-level or --play-level");
  if (!options.screenshot.empty() && options.headless) return Usage("--screenshot needs a window (no --headless)");
  // A screenshot shows the last frame, so the run needs an end. Without --frames it gets 60, one
  // second at 1/60 s a frame; a count that was given is left alone.
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 60;
  // The level editor also runs in this mode; `editLevel` in the options is what sets it apart.
  mode = Mode::Game;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::Game;
  composition::PlayLevelOptions read;
  // An optional holding 0 still counts as true, so --help leaves here with success just as a
  // mistake leaves with 2. Only an empty optional goes on to a run.
  if (const auto exit = ReadCommandLine(argc, argv, mode, read)) return *exit;
  // From here on the options are read through a const reference, so none of the modes can change
  // what the command line said.
  const composition::PlayLevelOptions& options = read;
  // The two level modes return their own exit codes, while Game breaks out to the call below, so
  // every path ends in a return.
  switch (mode) {
    case Mode::PrintLevel:
      return board::PrintLevel(options.levelFile, options.seed, std::cout, std::cerr, options.contentDir);
    case Mode::PlayLevel: return composition::RunPlayLevel(options, std::cout, std::cerr);
    case Mode::Game: break;
  }
  return composition::RunGame(options);
}
