// The console's diagnostics apart from any scene: the log capture and its files, the
// frame-rate sampler, the switch recorder, the memory figures and the flag storage's
// reader in the panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "app/scene_switching.h"
#include "debug/console/debug_console_gate.h"
#include "debug/diagnostics/diagnostics_installer.h"
#include "debug/diagnostics/error_panel.h"
#include "debug/diagnostics/fps_tab.h"
#include "debug/diagnostics/frame_counter.h"
#include "debug/diagnostics/gauge.h"
#include "debug/diagnostics/log_capture.h"
#include "engine/app/application.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_templates.h"
#include "services/analytics/debug_analytics.h"
#include "storage/debug_console_storage.h"
#include "ui/sorting_layers.h"

namespace {

using app::ESceneType;

// The analytics text is whatever a test puts in the field, so the file's content can be predicted
// exactly.
class DiagnosticsAnalyticsLog : public services::IDebugAnaltyticController {
 public:
  std::string text;
  std::string GetFullText() const override { return text; }
  void ShowReportError(const std::string&, const std::string&) override {}
  void ShowReportEvent(const std::string&) override {}
  void ShowReportEvent(const std::string&, const contracts::AnalyticsParameters&) override {}
};

// Reads in binary so that line ends are compared as written. A file that cannot be opened gives an
// empty string, which still fails a comparison with the build line.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file controller gets its clock as a function reading now, so a test picks the file name by
// setting that field. The folder carries the process id, which keeps runs going on at the same
// time apart.
struct LogCapture : ::testing::Test {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("diner_debug_logs_" + std::to_string(::getpid()));
  debug::LogInterceptorController interceptor;
  DiagnosticsAnalyticsLog analytics;
  app::GlobalSettingsData settings;
  engine::DateTime now = engine::DateTime(2026, 12, 20, 17, 7, 9);
  // Declared last because it is built from the members above it.
  debug::DebugConsoleLogController files{interceptor, analytics, settings, folder.string(), [this] { return now; }};

  LogCapture() {
    // Files left by an earlier run or test would change the numbered suffixes the tests expect.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    settings.SetBundleVersionCode(412);
    // The log is shared by the whole process, so the destructor sets this level back to Info for
    // the tests that follow.
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  }
  ~LogCapture() override {
    interceptor.Dispose();
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(folder);
  }
};

// Kept out of line so that it has a frame of its own; the test looks for its name in the trace.
[[gnu::noinline]] void LogsTheTestWarning() { engine::Log::Warning("a warning from the test"); }

TEST_F(LogCapture, KeepsTheLast100MessagesOfEveryLevelEachWithItsTrace) {
  // Each message adds two entries, its text and then its trace. The 101 messages would make 202
  // entries, the limit keeps 200, and so message 1 drops out. The remainder i % 4 walks through
  // the four levels.
  for (int i = 1; i <= 101; ++i) {
    const auto level = static_cast<engine::LogLevel>(i % 4);
    engine::Log::Write(level, "message " + std::to_string(i));
  }
  const auto& logs = interceptor.GetLogs();
  ASSERT_EQ(logs.size(), 200u);
  EXPECT_EQ(logs.front(), "message 2") << "both entries of the first message are gone";
  EXPECT_NE(logs[1], "") << "message 2 is an error: its trace";
  EXPECT_EQ(logs[198], "message 101");
  EXPECT_NE(logs[199], "") << "a warning's trace";
  // Message m now has its text at 2 * (m - 2) and its trace one further on, so message 4 sits at 4
  // and 5, and message 101 at 198 and 199.
  EXPECT_NE(logs[2 * (4 - 2) + 1], "") << "message 4 is a plain message, with its trace too";

  LogsTheTestWarning();
  const std::string& trace = interceptor.GetLogs().back();
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(trace.rfind("  at ", 0), 0u) << trace;
  EXPECT_EQ(trace.find("engine::Log::"), std::string::npos) << "the log's own frames are left out:\n" << trace;
  // The name must appear before the first line break, that is, in the top frame. A missing name
  // gives npos, which is never less than the other position.
  EXPECT_LT(trace.find("LogsTheTestWarning"), trace.find('\n')) << "it starts at the code that logged:\n" << trace;
}

TEST_F(LogCapture, TheDebugLogFileHoldsTheBuildLineThenEachMessageAndItsTraceAndKeepsAnEarlierFile) {
  // Disposing ends the listening to the engine's log, while HandleLog can still be called
  // directly.
  interceptor.Dispose();  // only the messages handed in below
  files.UploadDebugLog();
  EXPECT_EQ(ReadAll(folder / "20_7_26_5_07_09.txt"), "Build: 412\n") << "nothing captured yet";
  interceptor.HandleLog("first", "at somewhere", engine::LogLevel::Warning);
  interceptor.HandleLog("second", "", engine::LogLevel::Info);
  files.UploadDebugLog();
  // The earlier file must stay as it was, even though there are now messages to write.
  EXPECT_EQ(ReadAll(folder / "20_7_26_5_07_09.txt"), "Build: 412\n") << "a second write in the same second";
  // An empty trace still takes its line, hence the blank one after "second". The name was taken,
  // so the suffix -2 was added.
  EXPECT_EQ(ReadAll(folder / "20_7_26_5_07_09-2.txt"), "Build: 412\nfirst\nat somewhere\nsecond\n\n");
  // The name holds neither the month nor the half of the day, so 5:07:09 in November collides with
  // 17:07:09 in December, and the next free suffix is 3.
  now = engine::DateTime(2026, 11, 20, 5, 7, 9);  // a month earlier, in the morning: the same name
  files.UploadDebugLog();
  EXPECT_TRUE(std::filesystem::exists(folder / "20_7_26_5_07_09-3.txt"));
}

TEST_F(LogCapture, TheAnalyticsFileHoldsTheBuildLineThenTheAnalyticsTextAsItIs) {
  analytics.text = "Event: Start\nEvent: Tester";
  // The interceptor is still listening here, so a message logged by the write would show up as a
  // larger count.
  const std::size_t logged = interceptor.GetLogs().size();
  files.UploadAnalyticLog();
  EXPECT_EQ(interceptor.GetLogs().size(), logged) << "a write logs nothing";
  EXPECT_EQ(ReadAll(folder / "20_7_26_20_5_07_09analytic.txt"), "Build: 412\nEvent: Start\nEvent: Tester");
  files.UploadAnalyticLog();
  // The suffix goes before the word "analytic", not at the end of the name. The text follows the
  // build line with no line break added after it.
  EXPECT_EQ(ReadAll(folder / "20_7_26_20_5_07_09-2analytic.txt"), "Build: 412\nEvent: Start\nEvent: Tester");
}

TEST(DebugLogFileName, NamesTheDayTheMinuteTheYearAndThe12HourTime) {
  // For 17:07:09 on 20 December 2026 the parts are day 20, minute 7, year 26, then 5_07_09. The
  // analytics name repeats the day before the time. The first three parts are not padded, so 2100
  // gives year 0, and both midnight and noon are written as hour 12.
  const struct {
    engine::DateTime at;
    const char* debug;
    const char* analytic;
  } cases[] = {
      {engine::DateTime(2026, 12, 20, 17, 7, 9), "20_7_26_5_07_09.txt", "20_7_26_20_5_07_09analytic.txt"},
      {engine::DateTime(2027, 1, 5, 5, 7, 9), "5_7_27_5_07_09.txt", "5_7_27_5_5_07_09analytic.txt"},
      {engine::DateTime(2030, 6, 1, 0, 0, 0), "1_0_30_12_00_00.txt", "1_0_30_1_12_00_00analytic.txt"},  // midnight
      {engine::DateTime(2030, 6, 1, 12, 45, 3), "1_45_30_12_45_03.txt", "1_45_30_1_12_45_03analytic.txt"},
      {engine::DateTime(2100, 3, 31, 23, 59, 59), "31_59_0_11_59_59.txt", "31_59_0_31_11_59_59analytic.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(debug::DebugConsoleLogController::DebugLogFileName(c.at), c.debug);
    EXPECT_EQ(debug::DebugConsoleLogController::AnalyticLogFileName(c.at), c.analytic);
  }
}

// ---- frame rates ----

struct SampledFrames : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  debug::FrameRateSampleGenerator generator{app};
  std::vector<float> samples;
  // The callback writes into samples, which is therefore declared before the subscription.
  engine::Subscription sub = generator.OnSampleAvailable.Subscribe([this](float rate) { samples.push_back(rate); });

  void Frames(int count, float length) {
    for (int i = 0; i < count; ++i) {
      // The application steps first and the generator is updated after it, with the same unscaled
      // length.
      app.StepFrame(length);
      generator.CustomUpdate(length);
    }
  }
};

TEST_F(SampledFrames, TheFirstSampleComesAfterFiveSkippedFramesAndOneSecond) {
  // Five frames are skipped and sixty more add up to about one second, yet no sample is due. The
  // two frames after that must bring exactly one.
  Frames(5 + 60, 1.0f / 60.0f);
  EXPECT_TRUE(samples.empty()) << "the frame on which a second is reached still counts";
  Frames(2, 1.0f / 60.0f);  // sixty sixtieths may fall a rounding short of a second
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_NEAR(samples[0], 60.0f, 0.5f);
}

TEST_F(SampledFrames, ASteadyRateGivesThatRateAndTheGameSpeedDoesNotChangeIt) {
  app.SetTimeScale(3.0f);
  // After the five skipped frames come 1830 frames of a thirtieth, 61 seconds in total. A rate
  // worked out from time scaled by 3 would be 10, far outside the tolerance.
  Frames(5 + 30 * 61, 1.0f / 30.0f);
  // Ends the test when samples are lacking, since the loop below would pass on an empty list.
  ASSERT_GE(samples.size(), 29u);
  for (float rate : samples) EXPECT_NEAR(rate, 30.0f, 1.0f);
}

// The switcher as the frame counter sees it: which scenes a switch joined.
class RecordedSwitcher : public app::IContextSwitcherController {
 public:
  ESceneType previous = ESceneType::Preloader, next = ESceneType::None;
  ESceneType PreviousScene() const override { return previous; }
  // Current and next are the same field, because the tests only look at the moment after a switch.
  ESceneType CurrentScene() const override { return next; }
  ESceneType NextScene() const override { return next; }
  void Activate(ESceneType) override {}
  // Both scenes are set before the event is raised. The event carries only the seconds, so a
  // listener has to ask the switcher which way the switch went.
  void Switch(ESceneType from, ESceneType to, float seconds) {
    previous = from;
    next = to;
    OnAfterSwitch.Raise(seconds);
  }
};

TEST(FrameCounterSceneSwitchHandler, KeepsLowestHighestLastAndAverageForEachWayApart) {
  debug::FrameCounterVirtualStorage storage;
  RecordedSwitcher switcher;
  debug::FrameCounterSceneSwitchHandler handler(storage, switcher);
  // The times for this way are 0, 3 and 2: minimum 2 because 0 is passed over, maximum 3, last 2,
  // and average 5 / 3 over a count of 3.
  switcher.Switch(ESceneType::MetaStory, ESceneType::CoreStory, 0.0f);
  switcher.Switch(ESceneType::MetaStory, ESceneType::CoreStory, 3.0f);
  switcher.Switch(ESceneType::MetaStory, ESceneType::CoreStory, 2.0f);
  switcher.Switch(ESceneType::CoreStory, ESceneType::MetaStory, 4.0f);
  const auto there = storage.GetSceneLoadingTime(ESceneType::MetaStory, ESceneType::CoreStory);
  EXPECT_FLOAT_EQ(there.MinLoadingTime, 2.0f) << "a switch of 0 s counts as none for the minimum";
  EXPECT_FLOAT_EQ(there.MaxLoadingTime, 3.0f);
  EXPECT_FLOAT_EQ(there.LastTime, 2.0f);
  EXPECT_FLOAT_EQ(there.AvgLoadingTime, 5.0f / 3.0f) << "but the average counts it";
  EXPECT_EQ(there.avgCount, 3);
  EXPECT_FLOAT_EQ(storage.GetSceneLoadingTime(ESceneType::CoreStory, ESceneType::MetaStory).LastTime, 4.0f);
  // The return trip has an entry of its own, so its 4 seconds do not touch the figures above.
  EXPECT_EQ(storage.RecordedSceneLoadingTimes().size(), 2u);
  handler.Dispose();
  // A way not seen before is used on purpose: had it been recorded, the number of entries would
  // rise to 3.
  switcher.Switch(ESceneType::MetaStory, ESceneType::Preloader, 1.0f);
  EXPECT_EQ(storage.RecordedSceneLoadingTimes().size(), 2u) << "a disposed handler records nothing";
}

TEST(FrameCounterVirtualStorage, AResetZeroesEveryRateButKeepsTheScenesAndTheSwitches) {
  debug::FrameCounterVirtualStorage storage;
  int resets = 0;
  auto sub = storage.OnResetFrameRate.Subscribe([&] { ++resets; });
  // Asking for an unknown scene gives an object to fill in, but the scene is listed only after
  // SetSceneFrameRate.
  auto home = storage.GetSceneFrameRate(ESceneType::MetaStory);
  EXPECT_TRUE(storage.RecordedSceneFrameRates().empty()) << "asking stores nothing";
  home->MaxFrameRate = 60.0f;
  home->AverageFrameRateSampleCount = 1;
  storage.SetSceneFrameRate(ESceneType::MetaStory, home);
  storage.SetSceneLoadingTime(ESceneType::Preloader, ESceneType::MetaStory, {1, 2, 1.5f, 2, 2, 3});
  storage.ResetFrameRate();
  EXPECT_EQ(resets, 1);
  // The reset clears the figures and not the key: the scene is still listed, with a maximum of 0,
  // while the loading times keep their count of 2.
  EXPECT_EQ(storage.RecordedSceneFrameRates(), std::vector<ESceneType>{ESceneType::MetaStory});
  EXPECT_EQ(storage.GetSceneFrameRate(ESceneType::MetaStory)->MaxFrameRate, 0.0f);
  EXPECT_EQ(storage.GetSceneLoadingTime(ESceneType::Preloader, ESceneType::MetaStory).avgCount, 2);
}

TEST(FrameCounterMemoryVirtualStorage, FormatsWholeMegabytesWithHalvesToEven) {
  // A megabyte is a million bytes here. 2.5 goes down to 2 and 3.5 goes up to 4, which tells this
  // rounding apart both from rounding halves up and from cutting off the fraction.
  const struct {
    std::int64_t bytes;
    const char* text;
  } cases[] = {{0, "0MB"}, {123456789, "123MB"}, {2500000, "2MB"}, {3500000, "4MB"}};
  for (const auto& c : cases) EXPECT_EQ(debug::FrameCounterMemoryVirtualStorage::Format(c.bytes), c.text);
}

// A whole rate stays as it is, so 59.0 gives 59, while 59.2 gives 60.
TEST(FrameRateText, IsEmptyAtZeroAndOtherwiseRaisedToTheNextWholeNumber) {
  EXPECT_EQ(debug::FrameRateText(0.0f), "");
  EXPECT_EQ(debug::FrameRateText(59.2f), "60");
  EXPECT_EQ(debug::FrameRateText(59.0f), "59");
}

// ---- the FPS tab ----

class FpsTabSamples : public debug::IFrameRateSampleGenerator {};

// Builds the real tab view from the content templates, while samples and scene switches are
// supplied by the test. Storage is filled directly, so pages can be tested with figures from
// earlier scenes.
struct FpsTab : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Scene");
  debug::FrameCounterVirtualStorage storage;
  debug::FrameCounterMemoryVirtualStorage memory;
  storage::DebugConsoleStorage consoleStorage;
  FpsTabSamples samples;
  RecordedSwitcher switcher;
  debug::FrameCounterTabView* view = nullptr;
  std::unique_ptr<debug::FrameCounterUiFactory> rows;

  FpsTab() {
    // Components are registered before a view is made from a template that uses them, which is
    // also why view and rows are filled in here and not where they are declared.
    engine::RegisterUiComponents(templates);
    debug::RegisterDebugConsoleWidgets(templates);
    debug::DiagnosticsFeatureInstaller().RegisterComponents(templates);
    view = &debug::MakeDebugConsoleView<debug::FrameCounterTabView>(templates, "debug/fps_tab", root);
    rows = std::make_unique<debug::FrameCounterUiFactory>(templates, root, debug::FrameCounterUiFactoryData{});
  }

  // The rows of a list, each as "label min max avg" (and "last" for a switch).
  static std::vector<std::string> Rows(const engine::GameObject& list) {
    std::vector<std::string> out;
    for (const auto& child : list.Children()) {
      const auto* row = child->GetComponent<debug::FrameCounterRowView>();
      // Children without a row component are passed over.
      if (!row) continue;
      std::string line = row->Text("Label");
      // A part without text still adds its blank, so a frame-rate row, which has no last time,
      // ends in a space in the expected strings.
      for (const char* part : {"Min", "Max", "Avg", "Last"}) line += " " + row->Text(part);
      out.push_back(line);
    }
    return out;
  }
  void Press(debug::IDebugConsoleButtonView& button) { button.OnClick.Raise(button); }
};

TEST_F(FpsTab, SamplesCountForTheCurrentSceneAndAResetZeroesEveryRow) {
  // An earlier scene gathered samples; another was reset and has none.
  auto earlier = std::make_shared<debug::SceneFrameRateData>();
  earlier->MinFrameRate = 40.0f;
  earlier->MaxFrameRate = 59.2f;
  // The sum 99.2 over 2 samples is 49.6, shown as 50; the maximum 59.2 is shown as 60.
  earlier->AverageFrameRateSumm = 99.2f;
  earlier->AverageFrameRateSampleCount = 2;
  storage.SetSceneFrameRate(ESceneType::MetaStory, earlier);
  storage.SetSceneFrameRate(ESceneType::Preloader, std::make_shared<debug::SceneFrameRateData>());
  // CurrentScene answers with this field, so the samples below are counted for CoreStory.
  switcher.next = ESceneType::CoreStory;

  debug::FrameCounterTabSceneFrameRate page{*view, storage, samples, *rows, switcher};
  page.Initialize();
  EXPECT_EQ(Rows(view->SceneFSPViewRoot()), (std::vector<std::string>{"MetaStory 40 60 50 "}))
      << "a scene with samples has its row at once, a reset one none";

  struct Step {
    float sample;
    std::string row;
  };
  // After 50.4 everything shows 51. The 0 empties the minimum and makes the average 50.4 / 2 =
  // 25.2, shown as 26. Then 58 becomes both minimum and maximum, and the average is 108.4 / 3,
  // about 36.1, shown as 37.
  for (const Step& s :
       {Step{50.4f, "CoreStory 51 51 51 "}, Step{0.0f, "CoreStory  51 26 "}, Step{58.0f, "CoreStory 58 58 37 "}}) {
    SCOPED_TRACE(s.sample);
    samples.OnSampleAvailable.Raise(s.sample);
    EXPECT_EQ(Rows(view->SceneFSPViewRoot()).back(), s.row) << "0 counts as no minimum yet";
  }
  EXPECT_EQ(storage.GetSceneFrameRate(ESceneType::CoreStory)->AverageFrameRateSampleCount, 3);

  Press(view->ResetMinMaxValues());
  // Rows already on screen stay and show 0 after a reset, unlike the empty minimum a sample of 0
  // leaves.
  EXPECT_EQ(Rows(view->SceneFSPViewRoot()), (std::vector<std::string>{"MetaStory 0 0 0 ", "CoreStory 0 0 0 "}));
  // The stored figures are cleared along with the rows, for the scene that is not current as well.
  EXPECT_EQ(storage.GetSceneFrameRate(ESceneType::MetaStory)->AverageFrameRateSampleCount, 0);
  samples.OnSampleAvailable.Raise(30.0f);
  // The minimum is 30 and not 0, and the average is 30, so counting starts afresh after the reset.
  EXPECT_EQ(Rows(view->SceneFSPViewRoot()).back(), "CoreStory 30 30 30 ");
  page.Dispose();
}

TEST_F(FpsTab, TheSwitchListIsBuiltAtTheFirstOpeningOnlyAndTheMemoryButtonToggles) {
  debug::SceneLoadingTimeData data;
  data.MinLoadingTime = 2.34f;
  data.MaxLoadingTime = 4.0f;
  data.LastTime = 4.0f;
  data.AvgLoadingTime = 3.17f;
  data.avgCount = 2;
  storage.SetSceneLoadingTime(ESceneType::Preloader, ESceneType::MetaStory, data);
  debug::FrameCounterTab tab{*view, memory, consoleStorage};
  // The list is given the tab and learns of its opening through it; the test never tells the list
  // directly.
  debug::FrameCounterTabSceneLoadingTime switches{*view, tab, *rows, storage};
  tab.Initialize();

  tab.SetVisible(false);
  EXPECT_TRUE(Rows(view->SceneLoadingTimeRoot()).empty()) << "hiding at the window's start builds nothing";
  tab.SetVisible(true);
  // Stored between two openings: if the list were rebuilt at the second one, this switch would
  // appear as another row.
  storage.SetSceneLoadingTime(ESceneType::MetaStory, ESceneType::CoreStory, data);
  tab.SetVisible(false);
  tab.SetVisible(true);
  EXPECT_EQ(Rows(view->SceneLoadingTimeRoot()), (std::vector<std::string>{"Preloader->MetaStory 2.3 4.0 3.2 4.0"}))
      << "one list per scene, from the first opening";

  // Compared with the value found at the start, so the test does not depend on the default.
  const bool shown = consoleStorage.IsShowMemoryPanel();
  Press(view->HideAllocatedMemory());
  EXPECT_NE(consoleStorage.IsShowMemoryPanel(), shown);
  Press(view->HideAllocatedMemory());
  EXPECT_EQ(consoleStorage.IsShowMemoryPanel(), shown);
  tab.Dispose();
  switches.Dispose();
}

// The memory boxes show the figures every frame, an edit under way too: they are read-outs.
TEST_F(FpsTab, TheMemoryBoxesAreRewrittenEveryFrameEvenWhileBeingEdited) {
  debug::FrameCounterTab tab{*view, memory, consoleStorage};
  tab.Initialize();
  // The interface does not offer the owning object, so the box is cast to its concrete type to
  // reach the input field below it. A cast of a reference throws if the type is another one.
  auto& used = engine::BindChildComponent<engine::InputField>(
      dynamic_cast<debug::DebugConsoleTextBoxView&>(view->UsedMemoryTextBox()).Owner(), "InputField", "test");
  used.Focus();
  ASSERT_TRUE(view->UsedMemoryTextBox().IsFocused());
  view->UsedMemoryTextBox().SetText("typed");
  // The second box has the same text but no focus, so the edited and the idle case are both
  // covered by one update.
  view->ReservedMemoryTextBox().SetText("typed");
  tab.CustomUpdate(0.0f);
  EXPECT_EQ(view->UsedMemoryTextBox().Text(), memory.GetFormattedAllocatedMemory());
  EXPECT_EQ(view->ReservedMemoryTextBox().Text(), memory.GetFormattedReservedMemory());
  tab.Dispose();
}

// A locale that writes a comma before decimals and groups thousands by points.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The escape is a character of value 3, not the digit, and means groups of three.
  std::string do_grouping() const override { return "\3"; }
};

TEST(FpsTabLoadingTime, OneDecimalWithTheLocalesSeparatorAndNoGrouping) {
  // The locale takes ownership of the facet and deletes it with its last copy, so there is no
  // delete here.
  const std::locale comma(std::locale::classic(), new CommaDecimals);
  EXPECT_EQ(debug::LoadingTimeText(2.34f, std::locale::classic()), "2.3");
  EXPECT_EQ(debug::LoadingTimeText(2.34f, comma), "2,3");
  // With grouping this would read "1.234,6"; the decimal comma is taken from the locale and the
  // grouping is not.
  EXPECT_EQ(debug::LoadingTimeText(1234.56f, comma), "1234,6");
  EXPECT_EQ(debug::LoadingTimeText(0.0f, comma), "0,0");
}

// ---- the Gauge tab ----

struct GaugeTab : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Scene");
  debug::GaugePanelView* panel = nullptr;
  debug::GaugeDebugConsoleTabView* view = nullptr;

  GaugeTab() {
    engine::RegisterUiComponents(templates);
    // The sorting layers are handed to the template library before the views are made from it.
    templates.SetSortingLayers(ui::SortingLayers::Table());
    debug::RegisterDebugConsoleWidgets(templates);
    debug::DiagnosticsFeatureInstaller().RegisterComponents(templates);
    panel = &debug::MakeDebugConsoleView<debug::GaugePanelView>(templates, "debug/gauge_panel", root);
    view = &debug::MakeDebugConsoleView<debug::GaugeDebugConsoleTabView>(templates, "debug/gauge_tab", root);
  }
  void Press(debug::IDebugConsoleButtonView& button) { button.OnClick.Raise(button); }
  // The frame-rate module comes first and the memory module second, so one comparison covers both.
  std::pair<debug::EModuleState, debug::EModuleState> States() const {
    return {panel->Monitor().ModuleState(debug::EMonitorModule::FrameRate),
            panel->Monitor().ModuleState(debug::EMonitorModule::Memory)};
  }
};

TEST_F(GaugeTab, ApplyingAStateSwitchesTheMonitorWithBothModulesAndTheButtonsLeaveTheModules) {
  using debug::EModuleState;
  debug::GaugePanelController controller{*panel};
  debug::GaugeDebugConsoleTab tab{*view, controller, panel->Monitor()};
  tab.Initialize();
  EXPECT_EQ(view->ModeVariantsDropDown().SelectedItem(), 0);
  EXPECT_EQ(view->ModeVariantsDropDown().GetSelectedValue(), "FULL");

  struct Case {
    int item;
    bool enabled;
    EModuleState state;
  };
  // The OFF entry is applied first, so the TEXT entry also has to switch the monitor back on.
  for (const Case& c : {Case{4, false, EModuleState::OFF}, Case{1, true, EModuleState::TEXT}}) {
    SCOPED_TRACE(c.item);
    view->ModeVariantsDropDown().SetSelectedItem(c.item);
    // Picking an item must leave the modules as they were: FULL in the first round, and OFF, left
    // by the first round, in the second. Only the apply button acts on the pick.
    EXPECT_EQ(States().first, c.item == 4 ? EModuleState::FULL : EModuleState::OFF) << "a pick alone does nothing";
    Press(view->ApplyModeButton());
    EXPECT_EQ(panel->Monitor().IsEnabled(), c.enabled);
    EXPECT_EQ(panel->IsActive(), c.enabled) << "the panel takes touches only while the monitor is on";
    EXPECT_EQ(States(), std::make_pair(c.state, c.state));
  }

  Press(view->TurnOffGaugeButton());
  EXPECT_FALSE(panel->Monitor().IsEnabled());
  EXPECT_FALSE(panel->IsActive());
  Press(view->TurnOnGaugeButton());
  EXPECT_TRUE(panel->Monitor().IsEnabled());
  EXPECT_TRUE(panel->IsActive());
  // TEXT is what the last applied item set. Turning the monitor off and on again must bring it
  // back without falling back to FULL.
  EXPECT_EQ(States(), std::make_pair(EModuleState::TEXT, EModuleState::TEXT));
  tab.Dispose();
}

// ---- the error panel ----

class NoLogFiles : public debug::IDebugConsoleLogController {
 public:
  void UploadDebugLog() override {}
  void UploadAnalyticLog() override {}
};

// Frames pass only when a test calls fibers.Frame, so what the panel puts off to a later frame can
// be seen one step at a time.
struct ErrorPanel : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Scene");
  app::testing::FiberTestDouble fibers;
  NoLogFiles files;
  storage::DebugConsoleStorage consoleStorage;
  debug::ErrorPanelView* view = nullptr;

  ErrorPanel() {
    engine::RegisterUiComponents(templates);
    debug::DiagnosticsFeatureInstaller().RegisterComponents(templates);
    view = &debug::MakeDebugConsoleView<debug::ErrorPanelView>(templates, "debug/error_panel", root);
    // Changes the level for the whole process, so the destructor sets it back to Info.
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  }
  ~ErrorPanel() override { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
};

// A frame of its own, for the same reason as the warning above: the shown trace must name it.
[[gnu::noinline]] void LogsTheTestError() { engine::Log::Error("an error from the test"); }

TEST_F(ErrorPanel, ShowsAFrameOnThenTheMessageAndTheFirst200CharactersOfItsTrace) {
  debug::ErrorLogPanel panel{*view, files, fibers, consoleStorage};
  struct Case {
    std::size_t traceLength;
    std::size_t shownLength;
  };
  for (const Case& c : {Case{500, 200}, Case{120, 120}}) {
    SCOPED_TRACE(c.traceLength);
    // Hidden again in each round, so that being visible after the first frame is the work of this
    // message.
    view->SetVisible(false);
    panel.HandleLog("boom", std::string(c.traceLength, 't'), engine::LogLevel::Exception);
    fibers.Frame();
    EXPECT_TRUE(view->IsVisible());
    fibers.Frame();
    // The message is shown whole and only the trace is cut: 500 characters become 200, while 120
    // stay 120. Nothing is put between the two.
    EXPECT_EQ(view->ErrorText(), "boom" + std::string(c.shownLength, 't'));
  }
  view->SetVisible(false);
  panel.HandleLog("a warning", "trace", engine::LogLevel::Warning);
  // Three frames, one more than an error needs to appear with its text, so a late showing would be
  // caught too.
  fibers.Frame(3);
  EXPECT_FALSE(view->IsVisible());

  LogsTheTestError();  // through the engine's log, with the trace of the code that logged
  fibers.Frame(2);
  const std::string& shown = view->ErrorText();
  // The trace's own leading blanks follow the message directly, so this prefix checks both the
  // order and the lack of a separator.
  EXPECT_EQ(shown.rfind("an error from the test  at ", 0), 0u) << shown;
  EXPECT_LT(shown.find("LogsTheTestError"), shown.find('\n')) << shown;
  // An upper bound and not an exact size, because the length of a real trace varies.
  EXPECT_LE(shown.size(), std::string("an error from the test").size() + debug::ErrorLogPanel::StackTraceLength);
  panel.Dispose();
}

}  // namespace
