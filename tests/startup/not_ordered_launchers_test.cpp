/*
 * Checks two start-up steps that share a group of jobs: one launches them all and reports done
 * without waiting, the other reports done once every job is ready. The jobs are doubles that write
 * their launch to a shared journal and become ready only when a test calls Finish or sets the
 * flag.
 */
#include "startup/not_ordered_launchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Job : public app::INotOrderedLauncher {
 public:
  explicit Job(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void Launch() override {
    _journal.push_back(_name);
    ready = false;
  }
  bool IsReady() const override { return ready; }
  void Reset() override {}
  void Finish() {
    // Set before the event is raised, so a listener that asks IsReady from its handler already
    // gets true.
    ready = true;
    OnDone.Raise();
  }
  bool ready = false;

 private:
  std::vector<std::string>& _journal;
  std::string _name;
};

TEST(NotOrderedLaunchers, StartLaunchesEveryJobInOrderAndIsDoneAtOnce) {
  std::vector<std::string> journal;
  Job first(journal, "first");
  Job second(journal, "second");
  startup::NotOrderedLaunchersStartController start({&first, &second});
  int done = 0;
  auto subscription = start.OnDone.Subscribe([&done] { ++done; });
  start.Launch();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(start.LauncherType(), app::EPreloaderLauncherType::NotOrderedLaunchersStart);
}

TEST(NotOrderedLaunchers, WaitIsDoneOnlyWhenEveryJobIsReady) {
  std::vector<std::string> journal;
  Job first(journal, "first");
  Job second(journal, "second");
  startup::NotOrderedLaunchersWaitController wait({&first, &second});
  int done = 0;
  auto subscription = wait.OnDone.Subscribe([&done] { ++done; });

  wait.Launch();
  EXPECT_EQ(done, 0);
  second.Finish();  // not the job waited for
  EXPECT_EQ(done, 0);
  // The second job reported earlier and does not report again, so the wait has to find it ready by
  // asking IsReady once the first is done.
  first.Finish();
  EXPECT_EQ(done, 1);
  // Later reports of a job no longer reach the finished wait.
  first.Finish();
  EXPECT_EQ(done, 1);
}

TEST(NotOrderedLaunchers, WaitWithEveryJobReadyIsDoneAtOnce) {
  std::vector<std::string> journal;
  Job job(journal, "job");
  job.ready = true;
  startup::NotOrderedLaunchersWaitController wait({&job});
  int done = 0;
  auto subscription = wait.OnDone.Subscribe([&done] { ++done; });
  wait.Launch();
  EXPECT_EQ(done, 1);
}

}  // namespace
