// The start-up sequence: the designer's list of step types run in order through the
// project's launcher queue, the jobs that run beside it, and the step that allows Play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "app/launcher.h"
#include "engine/core/log.h"
#include "startup/not_ordered_launchers.h"
#include "startup/preloader/preloader_controller.h"
#include "startup/preloader_launch_controller.h"

namespace {

using app::EPreloaderLauncherType;

// An ordered step that writes its name and is done at once (or when told).
class SequenceStep : public app::IOrderedLauncher {
 public:
  // The journal is taken by reference and shared with the other doubles, so entries from steps,
  // job and preloader land in one list whose order can be compared as a whole.
  SequenceStep(std::vector<std::string>& journal, EPreloaderLauncherType type, std::string name, bool doneAtOnce = true)
      : _journal(journal), _type(type), _name(std::move(name)), _doneAtOnce(doneAtOnce) {}
  EPreloaderLauncherType LauncherType() const override { return _type; }
  // The name is written before OnDone is raised, so whatever a subscriber writes in answer comes
  // after it. With doneAtOnce false nothing is raised here, and the step stays open until OnDone
  // is raised from elsewhere.
  void Launch() override {
    _journal.push_back(_name);
    if (_doneAtOnce) OnDone.Raise();
  }

 private:
  std::vector<std::string>& _journal;
  EPreloaderLauncherType _type;
  std::string _name;
  bool _doneAtOnce;
};

// A job beside the queue, ready when told.
class SequenceJob : public app::INotOrderedLauncher {
 public:
  SequenceJob(std::vector<std::string>& journal, bool readyAtLaunch)
      : _journal(journal), _readyAtLaunch(readyAtLaunch) {}
  // Takes over the readiness chosen at construction but does not raise OnDone: a job that is ready
  // at launch can be noticed through IsReady alone.
  void Launch() override {
    _journal.push_back("job started");
    ready = _readyAtLaunch;
  }
  bool IsReady() const override { return ready; }
  void Reset() override {}
  // The flag is set before OnDone is raised, so a listener that asks IsReady during the event
  // already gets true. The journal entry comes first of all, which puts "job ready" ahead of
  // anything the released queue writes.
  void Finish() {
    _journal.push_back("job ready");
    ready = true;
    OnDone.Raise();
  }
  bool ready = false;

 private:
  std::vector<std::string>& _journal;
  bool _readyAtLaunch;
};

class SequencePreloader : public startup::IPreloader {
 public:
  explicit SequencePreloader(std::vector<std::string>& journal) : _journal(journal) {}
  void AllowPlay() override { _journal.push_back("allow play"); }

 private:
  std::vector<std::string>& _journal;
};

// Member order matters here: the journal precedes the doubles that hold a reference to it, the job
// precedes the two controllers that are given its address, and the subscription comes last, so it
// is dropped before the step and counter it uses.
struct StartupSequence : ::testing::Test {
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  app::LauncherController launcher{settings, fibers};
  std::vector<std::string> journal;
  SequenceStep config{journal, EPreloaderLauncherType::RemoteConfigDatabaseLoader, "config"};
  SequenceStep abTest{journal, EPreloaderLauncherType::ABTest, "ab test"};
  SequenceStep patch{journal, EPreloaderLauncherType::Patch, "patch"};
  SequenceJob job{journal, false};
  // Start and wait get the same job: the first launches it, the second holds the queue for it.
  startup::NotOrderedLaunchersStartController start{{&job}};
  startup::NotOrderedLaunchersWaitController wait{{&job}, &settings};
  SequencePreloader preloader{journal};
  startup::AllowPlayController allowPlay{preloader};
  int allowPlayDone = 0;
  // The running count goes into the text, so a second report would show up as "play step done 2"
  // instead of passing for the first.
  engine::Subscription allowPlaySub =
      allowPlay.OnDone.Subscribe([this] { journal.push_back("play step done " + std::to_string(++allowPlayDone)); });

  // Binds the same six steps whatever the order says, so the list alone decides which of them run,
  // in what sequence and how often.
  startup::PreloaderLaunchController Make(std::vector<EPreloaderLauncherType> order) {
    return startup::PreloaderLaunchController(launcher, {&config, &abTest, &patch, &start, &wait, &allowPlay},
                                              std::move(order), &settings);
  }
};

TEST_F(StartupSequence, StepsRunInTheListedOrderWithTheJobsBesideThemAndPlayComesLast) {
  auto sequence =
      Make({EPreloaderLauncherType::RemoteConfigDatabaseLoader, EPreloaderLauncherType::NotOrderedLaunchersStart,
            EPreloaderLauncherType::ABTest, EPreloaderLauncherType::Patch,
            EPreloaderLauncherType::NotOrderedLaunchersWait, EPreloaderLauncherType::AllowPlay});
  sequence.Initialize();
  fibers.Frame(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"config", "job started", "ab test", "patch"}))
      << "the wait holds the queue while the job runs";
  EXPECT_FALSE(sequence.StepsDone());
  // Finish is called between two runs of frames; "job ready" is therefore the first entry after
  // the four already compared, and the play step can only follow it.
  job.Finish();
  fibers.Frame(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"config", "job started", "ab test", "patch", "job ready", "allow play",
                                               "play step done 1"}));
  EXPECT_TRUE(sequence.StepsDone());
}

TEST_F(StartupSequence, UnboundAndPatchWindowTypesAreSkippedAndATwiceListedStepRunsTwice) {
  // Of the six listed types, PatchWindow and ApplicationVersion have no step among those Make
  // binds. The other four run, and the play step's own report makes the fifth entry.
  auto sequence = Make({EPreloaderLauncherType::RemoteConfigDatabaseLoader, EPreloaderLauncherType::PatchWindow,
                        EPreloaderLauncherType::ApplicationVersion, EPreloaderLauncherType::Patch,
                        EPreloaderLauncherType::Patch, EPreloaderLauncherType::AllowPlay});
  sequence.Initialize();
  fibers.Frame(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"config", "patch", "patch", "allow play", "play step done 1"}));
}

TEST_F(StartupSequence, WithoutThePlayStepTheStartScreenIsNeverAllowedPlay) {
  // An empty list and a list that simply lacks AllowPlay are both tried.
  for (const auto& order : std::vector<std::vector<EPreloaderLauncherType>>{
           {}, {EPreloaderLauncherType::RemoteConfigDatabaseLoader, EPreloaderLauncherType::Patch}}) {
    journal.clear();
    auto sequence = Make(order);
    sequence.Initialize();
    fibers.Frame(10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "allow play"), 0);
    // Checked together with the count of 0: the queue has ended, so "allow play" is absent for
    // good and not merely still to come.
    EXPECT_TRUE(sequence.StepsDone());
  }
}

// The wait step: done at once with no job or a ready one; otherwise on the job's own
// report, and not before.
TEST_F(StartupSequence, TheWaitStepIsDoneAtOnceOnlyWhenNothingRuns) {
  struct Case {
    const char* name;
    bool bound, readyAtLaunch;
  };
  for (const Case c : {Case{"no job", false, false}, Case{"ready job", true, true}, Case{"running job", true, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> local;
    SequenceJob j{local, c.readyAtLaunch};
    std::vector<app::INotOrderedLauncher*> jobs;
    // In the "no job" case j still exists but is in neither controller's list, so its subscriber
    // count must stay 0.
    if (c.bound) jobs.push_back(&j);
    startup::NotOrderedLaunchersStartController s{jobs};
    startup::NotOrderedLaunchersWaitController w{jobs, &settings};
    int done = 0;
    auto sub = w.OnDone.Subscribe([&] { ++done; });
    // Start has to go before wait. The job's ready flag is false until its Launch, so in the
    // opposite order the "ready job" case would look like a running one, and no OnDone would
    // follow to end the wait.
    s.Launch();
    w.Launch();
    // True for the third case alone: done stays 0 with one subscriber, and becomes 1 after Finish.
    const bool running = c.bound && !c.readyAtLaunch;
    EXPECT_EQ(done, running ? 0 : 1);
    EXPECT_EQ(j.OnDone.SubscriberCount(), running ? 1u : 0u) << "subscribed only to a running job";
    if (!running) continue;
    j.Finish();
    EXPECT_EQ(done, 1);
    w.Dispose();
    EXPECT_EQ(j.OnDone.SubscriberCount(), 0u);
  }
}

TEST_F(StartupSequence, TheDebugFlagLogsTheStartAndTheJobWaitedFor) {
  // Set before Initialize, because the first expected message is written there.
  settings.SetIsDebug(true);
  std::vector<std::string> lines;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& line) {
    // rfind with position 0 is a prefix test. "Starting: Launch wait ..." matches both prefixes
    // and is kept, other "Starting: Launch ..." messages are dropped, and everything else is kept
    // too, so an extra message would break the count of 2.
    if (line.rfind("Starting: Launch ", 0) != 0 || line.rfind("Starting: Launch wait", 0) == 0) lines.push_back(line);
  });
  auto sequence =
      Make({EPreloaderLauncherType::NotOrderedLaunchersStart, EPreloaderLauncherType::NotOrderedLaunchersWait});
  sequence.Initialize();
  fibers.Frame(3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Starting: PreloaderLaunchController initialize");
  EXPECT_EQ(lines[1].rfind("Starting: Launch wait ", 0), 0u);
  // The class name is looked for anywhere in the message, so the text around it is free to differ.
  EXPECT_NE(lines[1].find("SequenceJob"), std::string::npos) << lines[1];
}

TEST_F(StartupSequence, ThePlayStepAllowsPlayBeforeItIsDone) {
  // Launched directly, without the queue or any frame: both entries must be written within this
  // one call.
  allowPlay.Launch();
  EXPECT_EQ(journal, (std::vector<std::string>{"allow play", "play step done 1"}));
  EXPECT_EQ(allowPlay.LauncherType(), EPreloaderLauncherType::AllowPlay);
}

}  // namespace
