/*
 * Drives CheckInternetConnection frame by frame with a hand-moved clock and scripted web answers,
 * so a schedule of minutes is tested without waiting; the last test uses real requests to a closed
 * local port. Create builds the checker, which sends its first probe at once, and Frame moves the
 * time, drains the queue and ticks the routines. The tests answer the newest request, run frames
 * up to a given second, then compare the number of requests sent and the answers raised by
 * OnChecked.
 */
#include "app/internet_check.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "app/global_settings.h"
#include "engine/app/application.h"
#include "engine/app/main_thread_queue.h"
#include "engine/core/frame_clock.h"
#include "engine/routines/routine.h"
#include "fakes/fake_web_requests.h"

namespace {

// The wait comes before the call, so the callback cannot run inside the Start that launched it. It
// is taken by value because the suspended coroutine outlives the caller's argument. It is called
// unchecked, so it must not be empty.
engine::Routine CallOnNextFrame(std::function<void()> callback) {
  co_await engine::NextFrame{};
  callback();
}

// The project routine manager over a plain runner, ticked by the test.
class RunnerFibers : public app::IFiberProjectManager {
 public:
  explicit RunnerFibers(const engine::FrameClock& clock) : runner(clock) {}
  engine::RoutineHandle StartFiber(engine::Routine routine) override { return runner.Start(std::move(routine)); }
  void StopAllFibers() override { runner.StopAll(); }
  void StopFiber(const engine::RoutineHandle& handle) override { runner.Stop(handle); }
  engine::RoutineHandle StartAfterTimeout(float timeout, std::function<void()> callback) override {
    return runner.Start(engine::DelayedCall(timeout, std::move(callback)));
  }
  void StartOnNextFrame(std::function<void()> callback) override { runner.Start(CallOnNextFrame(std::move(callback))); }
  engine::RoutineRunner runner;
};

// Shows the fixture's clock as the engine's time source, so the checker and the routines in the
// runner go by the same time. It holds a reference: the clock must outlive it.
class ClockTime : public engine::ITimeSource {
 public:
  explicit ClockTime(engine::FrameClock& clock) : _clock(clock) {}
  double TimeSinceStart() const override { return _clock.time; }
  double RealTimeSinceStart() const override { return _clock.unscaledTime; }
  std::uint64_t FrameCount() const override { return _clock.frame; }
  float TimeScale() const override { return _clock.timeScale; }
  void SetTimeScale(float scale) override { _clock.timeScale = scale; }

 private:
  engine::FrameClock& _clock;
};

// RunUntil uses half of this as slack: from zero, a target of 3.0 takes exactly 12 frames and
// stops at 3.0, not a frame early or late.
constexpr float kFrame = 0.25f;  // exact in binary: frame times add up without drift

class InternetCheckTest : public ::testing::Test {
 protected:
  // The page address is in place before a test builds the checker; a test that needs another one
  // sets it before calling Create.
  InternetCheckTest() { settings.SetEchoServer("https://probe.test/page"); }

  void Create(engine::IWebRequests& requests) {
    // A second Create in one test destroys the earlier checker and starts a new one on the same
    // running clock. Tests that pass their own local requests dispose the checker before those go
    // out of scope, because check lives as long as the fixture.
    check.emplace(fibers, requests, settings, time);
    subscription = check->OnChecked.Subscribe([this](bool answer) { answers.push_back(answer); });
  }
  void Create() { Create(web); }
  void Frame() {
    ++clock.frame;
    clock.time += kFrame;
    clock.unscaledTime += kFrame;
    clock.deltaTime = kFrame;
    // Results are drained after the time has moved and before the routines tick, so a routine
    // resumed in this frame sees both the new time and what the queue delivered.
    queue.Drain();
    fibers.runner.Tick();
  }
  // Runs frames until engine time reaches `time` seconds.
  void RunUntil(double seconds) {
    while (clock.time + kFrame / 2 < seconds) Frame();
  }
  void Answer(engine::WebRequestResult result) {
    // The frame that follows lets the waiting routine pick the result up; an answer therefore also
    // moves the clock by 0.25 s.
    web.RespondLast(std::move(result));
    Frame();
  }

  // Members are built top down and destroyed bottom up: the clock comes before the runner and time
  // source that use it, and check comes after everything it is built from.
  engine::FrameClock clock;
  RunnerFibers fibers{clock};
  ClockTime time{clock};
  engine::MainThreadQueue queue;
  fakes::FakeWebRequests web;
  app::GlobalSettingsData settings;
  std::optional<app::CheckInternetConnection> check;
  engine::Subscription subscription;
  std::vector<bool> answers;
};

TEST_F(InternetCheckTest, FalseUntilTheFirstProbeEnds) {
  Create();
  // No frame has run yet: building the checker is enough to send the probe.
  ASSERT_EQ(web.Count(), 1u);
  EXPECT_EQ(web.sent[0].options.url, "https://probe.test/page");
  EXPECT_EQ(web.sent[0].options.method, engine::EHttpMethod::Get);
  EXPECT_FLOAT_EQ(web.sent[0].options.timeoutSeconds, 5.0f);
  // Three seconds is still inside the 5 s limit. While the probe is open, the state stays false
  // and OnChecked is silent.
  RunUntil(3.0);
  EXPECT_FALSE(check->IsInternetConnection());
  EXPECT_TRUE(answers.empty());
  Answer(fakes::FakeWebRequests::Status(204));
  EXPECT_TRUE(check->IsInternetConnection());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(InternetCheckTest, AnswerByOutcome) {
  struct Case {
    const char* name;
    engine::WebRequestResult result;
    bool online;
  };
  // 500 and 503 count as online although they are errors, while 404 counts as offline, the same as
  // a request that got no reply.
  const Case cases[] = {
      {"200", fakes::FakeWebRequests::Status(200), true},
      {"404", fakes::FakeWebRequests::Status(404), false},
      {"500", fakes::FakeWebRequests::Status(500), true},
      {"503", fakes::FakeWebRequests::Status(503), true},
      {"no name resolution", fakes::FakeWebRequests::NetworkError("Could not resolve host"), false},
      {"time-out", fakes::FakeWebRequests::NetworkError("Operation timed out"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New requests for each case, so RespondLast ends the probe sent by this case's own Create.
    fakes::FakeWebRequests requests;
    answers.clear();
    Create(requests);
    requests.RespondLast(c.result);
    Frame();
    EXPECT_EQ(check->IsInternetConnection(), c.online);
    EXPECT_EQ(answers, std::vector<bool>{c.online});
    check->Dispose();
  }
}

TEST_F(InternetCheckTest, ForceWhileAProbeRunsStartsNoSecondOneAndAnswersOnce) {
  Create();
  check->ForceCheckConnection();
  check->ForceCheckConnection();
  EXPECT_EQ(web.Count(), 1u);
  Answer(fakes::FakeWebRequests::Status(200));
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Once the answer is in, a forced check sends a probe at once, without waiting for the periodic
  // one.
  check->ForceCheckConnection();
  EXPECT_EQ(web.Count(), 2u);
}

TEST_F(InternetCheckTest, TryOuterCheckWhileAProbeRunsEndsAtOnceWithThePreviousAnswer) {
  Create();
  Answer(fakes::FakeWebRequests::Status(200));
  check->ForceCheckConnection();
  ASSERT_EQ(web.Count(), 2u);
  // The routine ends inside StartFiber and sends nothing. Its caller then reads the answer of the
  // first probe, not of the one still open.
  auto handle = fibers.StartFiber(check->TryOuterCheckInternet());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(web.Count(), 2u);
  EXPECT_TRUE(check->IsInternetConnection());
}

TEST_F(InternetCheckTest, TryOuterCheckWhenIdleEndsWithTheFreshAnswer) {
  Create();
  Answer(fakes::FakeWebRequests::Status(200));
  RunUntil(10.0);
  auto handle = fibers.StartFiber(check->TryOuterCheckInternet());
  ASSERT_EQ(web.Count(), 2u);
  Frame();
  EXPECT_TRUE(handle.IsRunning());
  Answer(fakes::FakeWebRequests::Status(404));
  Frame();  // the waiter may be resumed before the probe within a frame
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(check->IsInternetConnection());
  // It also moved the periodic probe to 60 s after its start.
  RunUntil(69.5);
  // The outer check went out at 10 s, so the next periodic probe is due at 70 s; the one first due
  // at 60 s must not appear.
  EXPECT_EQ(web.Count(), 2u);
  RunUntil(70.5);
  EXPECT_EQ(web.Count(), 3u);
}

TEST_F(InternetCheckTest, ProbesEverySixtySeconds) {
  Create();
  Answer(fakes::FakeWebRequests::Status(200));
  // The count is read half a second, or two frames, on either side of 60 s, so the test does not
  // hang on the exact frame of the probe.
  RunUntil(59.5);
  EXPECT_EQ(web.Count(), 1u);
  RunUntil(60.5);
  ASSERT_EQ(web.Count(), 2u);
  Answer(fakes::FakeWebRequests::NetworkError());
  EXPECT_FALSE(check->IsInternetConnection());
  // The failed answer does not end the schedule: a third probe still follows.
  RunUntil(120.5);
  EXPECT_EQ(web.Count(), 3u);
}

TEST_F(InternetCheckTest, ComingBackStartsAProbeAndPushesThePeriodicOneBack) {
  struct Case {
    const char* name;
    void (*comeBack)(app::CheckInternetConnection&);
    void (*goAway)(app::CheckInternetConnection&);
  };
  const Case cases[] = {
      {"resume", [](app::CheckInternetConnection& c) { c.OnApplicationPause(false); },
       [](app::CheckInternetConnection& c) { c.OnApplicationPause(true); }},
      {"focus", [](app::CheckInternetConnection& c) { c.OnApplicationFocus(true); },
       [](app::CheckInternetConnection& c) { c.OnApplicationFocus(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes::FakeWebRequests requests;
    Create(requests);
    // The clock is not reset between the cases, so the second one counts its times from here.
    const double start = clock.time;
    requests.RespondLast(fakes::FakeWebRequests::Status(200));
    RunUntil(start + 30.0);
    c.goAway(*check);
    EXPECT_EQ(requests.Count(), 1u);
    c.comeBack(*check);
    ASSERT_EQ(requests.Count(), 2u);
    requests.RespondLast(fakes::FakeWebRequests::Status(200));
    // Going away sent nothing and coming back at 30 s sent the second probe. The third is then due
    // at 90 s, and the one first due at 60 s is gone.
    RunUntil(start + 89.5);
    EXPECT_EQ(requests.Count(), 2u);
    RunUntil(start + 90.5);
    EXPECT_EQ(requests.Count(), 3u);
    check->Dispose();
  }
}

TEST_F(InternetCheckTest, DisposeMidProbeRaisesNothingAndStopsProbing) {
  Create();
  check->Dispose();
  EXPECT_TRUE(web.Last().IsAborted());
  EXPECT_FALSE(check->OnChecked.HasSubscribers());
  // A late answer, more than two periods of frames and a forced check all come after Dispose; none
  // of them may raise an answer or send a request.
  web.RespondLast(fakes::FakeWebRequests::Status(200));
  RunUntil(130.0);
  check->ForceCheckConnection();
  EXPECT_EQ(web.Count(), 1u);
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(check->IsInternetConnection());
  // No routine is left in the runner, so the periodic wait has ended as well.
  EXPECT_EQ(fibers.runner.Count(), 0u);
}

// A loopback port nobody listens on.
std::string ClosedPortUrl() {
  // The zeroed address has port 0, which makes bind pick a free port. getsockname has to read the
  // number before the socket is closed; after that nothing listens there and a connection is
  // refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

TEST_F(InternetCheckTest, UnreachablePageOverRealRequestsMeansOffline) {
  settings.SetEchoServer(ClosedPortUrl());
  engine::CurlWebRequests curl(queue);
  Create(curl);
  // Real transfers finish in real time; the bound only keeps a hang from blocking the run.
  for (int i = 0; i < 2000 && answers.empty(); ++i) {
    Frame();
    // Each turn moves engine time by 0.25 s but waits 5 ms of real time, so 2000 turns give the
    // transfer at least 10 s. The loop ends at the first answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(check->IsInternetConnection());
  // The requests object is local and is destroyed before the fixture's check, so the checker has
  // to be shut down first.
  check->Dispose();
}

}  // namespace
