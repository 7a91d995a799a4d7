/*
 * Runs the sequence executor over recording steps and compares the order in which they launch. The
 * fixture's one log takes both the step names and the executor's own log lines, so a single
 * comparison covers what started and when. A test passes its records in, calls Execute, then
 * advances the fiber double by some frames before it reads the log.
 */
#include "board/sequences/core_launchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "engine/core/log.h"

namespace {

using namespace board;

class IdStep : public ICoreLauncher {
 public:
  IdStep(ELauncherId id, std::string name, std::vector<std::string>& log)
      : _id(id), _name(std::move(name)), _log(&log) {}
  ELauncherId Id() const override { return _id; }
  void Launch() override {
    _log->push_back(_name);
    // Raised inside Launch, so the step is already done when Launch returns.
    OnDone.Raise();
  }

 private:
  ELauncherId _id;
  std::string _name;
  std::vector<std::string>* _log;
};

// Member order matters: the steps keep a pointer to log, and the executor is handed storage,
// database and launchers, so each is declared after what it uses. The subscription is last and is
// destroyed before the log its callback writes to.
struct EnumSequences {
  explicit EnumSequences(std::vector<LauncherSequenceData> data) : database(data) {
    logged = engine::Log::OnMessage().Subscribe([this](engine::LogLevel, const std::string& line) {
      if (line.rfind("LauncherSequenceExecutor", 0) == 0) log.push_back(line);
    });
  }
  std::vector<std::string> log;
  IdStep curtains{ELauncherId::WaitCurtains, "curtains", log};
  IdStep oldTargets{ELauncherId::ShowTargets, "old targets", log};
  IdStep targets{ELauncherId::ShowTargets, "targets", log};
  LauncherStorage storage{{&curtains, &oldTargets, &targets}};
  LauncherSequenceDatabase database;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
  app::LauncherController launchers{settings, fibers};
  LauncherSequenceExecutor executor{storage, database, launchers};
  engine::Subscription logged;
};

TEST(LauncherSequenceExecutor, RunsTheIdsInOrderTwiceListedTwiceAndSkipsIdsWithoutALauncher) {
  using L = ELauncherId;
  EnumSequences s(
      {{ELauncherSequenceId::BeginLevel, {L::Completion}},
       {ELauncherSequenceId::BeginLevel, {L::WaitCurtains, L::HardTutorial, L::ShowTargets, L::WaitCurtains}},
       {ELauncherSequenceId::EndLevel, {L::Completion, L::CloseAllUI}}});
  s.executor.Execute(ELauncherSequenceId::BeginLevel);
  s.fibers.Frame(5);
  EXPECT_EQ(s.log, (std::vector<std::string>{"LauncherSequenceExecutor: 'BeginLevel' started.", "curtains", "targets",
                                             "curtains"}))
      << "the later record of a sequence and the later launcher of an id stand";
  ASSERT_NE(s.executor.CurrentSequence(), nullptr);
  // All four listed ids count, HardTutorial included, though only three steps launched.
  EXPECT_EQ(s.executor.CurrentSequence()->size(), 4u);

  s.log.clear();
  s.executor.Execute(ELauncherSequenceId::EndLevel);
  s.fibers.Frame(2);
  EXPECT_EQ(s.log, (std::vector<std::string>{"LauncherSequenceExecutor: 'EndLevel' started."}))
      << "no launcher stored for its ids: nothing starts, the line is still written";
}

TEST(LauncherSequenceExecutor, ASequenceTheDatabaseLacksLaunchesNothing) {
  EnumSequences s({{ELauncherSequenceId::EndLevel, {ELauncherId::WaitCurtains}}});
  s.executor.Execute(ELauncherSequenceId::EndLevel);
  s.fibers.Frame(1);
  s.log.clear();
  // EndLevel ran first, so the null below shows that a missing sequence replaces the current one
  // instead of leaving the earlier one in place.
  s.executor.Execute(ELauncherSequenceId::BeginLevel);
  s.fibers.Frame(2);
  EXPECT_EQ(s.executor.CurrentSequence(), nullptr);
  EXPECT_TRUE(s.log.empty());
}

}  // namespace
