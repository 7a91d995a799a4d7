#pragma once
// Doubles of the remote content's tests: a content-pack preloader the test plays runs on,
// label lists set by hand, a loading bar and a window facade that record, texts by key.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/internet_check.h"
#include "contracts/analytics/analytics.h"
#include "contracts/analytics/connection_lost_analytics.h"
#include "contracts/cloud_sync/sync_account_background.h"
#include "contracts/fetchables/fetchables_preloader.h"
#include "contracts/localization/localization.h"
#include "fakes/texts.h"
#include "startup/content/remote_fetchables_config.h"
#include "startup/preloader/preloader.h"
#include "ui/windows/ui_controller.h"

namespace download_fakes {

// Records the runs it is asked for; the test plays the preloader's reports.
class DownloadPreloader : public contracts::IFetchablesPreloader {
 public:
  // Gives out the live vector, so labels added by Loaded or assigned by a test are visible at the
  // next query.
  const std::vector<std::string>& LoadedLabels() const override { return loaded; }
  // Raises no event, which lets a test look at the state between the request and the first report.
  // The converter is kept because the reports below multiply their bytes by it.
  void StartPreload(const std::vector<std::string>& labels, float byteConverter) override {
    runs.push_back(labels);
    converter = byteConverter;
  }
  // Only counted: no end or error is raised in answer, so whatever a stop changes in the model is
  // the caller's own work.
  void StopPreload() override { ++stops; }

  // A run's reports up to the start: count, size, start.
  void Begin(int count, long long bytes) {
    OnCountCalculated.Raise(count);
    // Handlers get the size already converted. With the factor for decimal megabytes, 12'600'000
    // bytes arrive as about 12.6.
    OnSizeCalculated.Raise(static_cast<float>(bytes) * converter);
    OnPreloadStart.Raise();
  }
  // One more label of the run is in.
  void Loaded(const std::string& label, int count, long long bytes) {
    // The label is added before the reports, so a handler that asks for the loaded labels already
    // finds it. Both count and bytes are totals of the run so far, not steps: a second label is
    // played as 2 and 12'600'000, not as 1 and the difference.
    loaded.push_back(label);
    OnSizeLoaded.Raise(static_cast<float>(bytes) * converter);
    OnCountLoaded.Raise(count);
  }
  void Done() { OnPreloadDone.Raise(); }
  void Fail(const std::string& message) { OnPreloadError.Raise(message); }

  // Grows across runs, as neither an end nor a failure empties it.
  std::vector<std::string> loaded;
  std::vector<std::vector<std::string>> runs;
  // Holds 1 until the first StartPreload, so sizes played before any request are reported as plain
  // bytes.
  float converter = 1.0f;
  int stops = 0;
};

// The label queries answer what the test set.
class DownloadLabels : public startup::IRemoteFetchablesConfigDataProvider {
 public:
  std::vector<std::string> GetLabelsAtLevel() const override { return atLevel; }
  std::int32_t GetMaximumAtLevelLimit() const override { return 0; }
  std::int32_t GetMaximumAtProgressLimit() const override { return 0; }
  std::vector<std::string> GetLabelsAtProgress() const override { return atProgress; }
  // Shares its list with the progress query, as the debug query below shares the level list.
  // Setting one field therefore changes two answers.
  std::vector<std::string> GetLabelsAtDay() const override { return atProgress; }
  std::vector<std::string> GetLabelsAtPassedProgress() const override { return passed; }
  std::vector<std::string> GetAllLabelsDebug() const override { return atLevel; }
  std::vector<std::string> atLevel, atProgress, passed;
};

// The log keeps the order of bar switches, progress calls and the imitation. Messages and total
// sizes go to lists of their own, so their order relative to the log is not recorded.
class DownloadLoadingBar : public startup::ILoadingBarController {
 public:
  void ShowProgressBar(bool show) override { log.push_back(std::string("bar ") + (show ? "on" : "off")); }
  void ShowNormalizedProgress(float normalizedValue, bool showSize) override {
    // The value goes to its own list and the log notes only the call and its size flag, so a test
    // can compare the order without matching floats.
    progress.push_back(normalizedValue);
    log.push_back(std::string("progress") + (showSize ? " with size" : ""));
  }
  void ShowMessageOnBar(const std::string& message) override { barMessages.push_back(message); }
  void ShowMessageOnTotalSize(const std::string& message) override { totalSizes.push_back(message); }
  void ShowImitationProgress(std::function<void()> onDone) override {
    log.push_back("imitation");
    // Kept, not called: the imitation lasts until the test invokes it. A later request replaces
    // the earlier callback.
    imitationDone = std::move(onDone);
  }
  std::vector<std::string> log, barMessages, totalSizes;
  std::vector<float> progress;
  std::function<void()> imitationDone;
};

// Fills the base with the three bar texts, short enough to be recognised in the recorded messages.
struct DownloadTexts : fakes::Texts {
  DownloadTexts()
      : Texts({{"UI/BUNDLE_LOADING", "Loading"},
               {"UI/BUNDLE_MEGABYTE", "MB"},
               {"UI/BUNDLE_CONNECTION_CHECK", "Checking"}}) {}
};

// Opens what it is asked to, at once, and reports the switch to the listeners it is given.
class DownloadUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType windowType) override { opened.push_back("enqueue " + Name(windowType)); }
  // The request is recorded but current stays as it is. A test that wants the new window in front
  // has to set the field itself.
  void OpenSingle(ui::EWindowType windowType) override { opened.push_back("single " + Name(windowType)); }
  void BackOnce() override {}
  void BackFull() override { opened.push_back("back full"); }
  void SetState(ui::EPanelType panelType, bool state) override {
    panels.push_back(std::to_string(static_cast<int>(panelType)) + (state ? " on" : " off"));
  }
  // Windows are written as the number of their enum value, so "single 125" is an OpenSingle call
  // for the type with the value 125.
  static std::string Name(ui::EWindowType type) { return std::to_string(static_cast<int>(type)); }

  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<std::string> opened, panels;
};

class DownloadAnalytics : public contracts::IAnalyticsMediator {
 public:
  void ReportEvent(const std::string& message, const contracts::AnalyticsParameters& parameters) override {
    // Stores copies, so the parameters can be examined after the reporting call has returned.
    events.push_back({message, parameters});
  }
  struct Event {
    std::string name;
    contracts::AnalyticsParameters parameters;
  };
  std::vector<Event> events;
};

class DownloadInternet : public app::ICheckInternetConnection {
 public:
  // The co_return makes this a coroutine that ends without checking anything. The answer changes
  // only when a test sets reachable.
  engine::Routine TryOuterCheckInternet() override { co_return; }
  void ForceCheckConnection() override {}
  bool IsInternetConnection() const override { return reachable; }
  bool reachable = true;
};

class DownloadConnectionLostTracker : public contracts::IConnectionLostAnalyticsTracker {
 public:
  void SetTrigger(const std::string& trigger) override { triggers.push_back(trigger); }
  std::vector<std::string> triggers;
};

class DownloadSyncBackground : public contracts::ISyncAccountBackgroundController {
 public:
  void Show(bool value) override { shows.push_back(value); }
  // One entry for each call, so a list of a single false proves one hide and no show.
  std::vector<bool> shows;
};

}  // namespace download_fakes

#include "app/scene_switching.h"
#include "startup/content/loader_panel.h"
#include "startup/content/loader_windows.h"

namespace download_fakes {

// Counts the scene activations it is asked for.
class DownloadSceneSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  // Fixed: an activation is recorded but does not change the current scene, so repeated
  // activations all start from the same answer.
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType sceneType) override { activations.push_back(sceneType); }
  std::vector<app::ESceneType> activations;
};

class DownloadLoaderWindow : public startup::IFetchableLoaderWindow {
 public:
  void SetCloseAvailable(bool value) override { closeAvailable.push_back(value); }
  std::vector<bool> closeAvailable;
};

class DownloadPanel : public startup::IFetchableLoaderPanel {
 public:
  bool IsShow() const override { return isShow; }
  void SetIsShow(bool value) override { isShow = value; }
  // Keeps only the last value, so a test can set the starting state here and read the result from
  // the same field.
  bool isShow = false;
};

}  // namespace download_fakes
