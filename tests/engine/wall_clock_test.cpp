// The application's wall clock: the machine's, or a platform's fixed start that runs
// with the frame loop, so a scripted run shows the same time at the same frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/core/date_time.h"

namespace {

using engine::DateTime;

TEST(WallClock, AFixedStartRunsWithTheFramesAloneAndTheSameOnEveryRun) {
  const DateTime start(2027, 6, 1, 23, 59, 30);
  const auto run = [&start](int frames) {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    platform->SetFixedClockStart(start);
    engine::Application app(std::move(platform));
    EXPECT_EQ(app.WallClockNow(), start) << "before the first frame";
    app.Step(frames, 1.0f / 60.0f);
    return app.WallClockNow();
  };
  // Past midnight after 31 s of frames, whatever the machine's clock says.
  const DateTime later = run(60 * 31);
  EXPECT_EQ(later.Date(), DateTime(2027, 6, 2));
  EXPECT_NEAR((later - start).TotalSeconds(), 31.0, 0.01);
  EXPECT_EQ(run(60 * 31), later);
}

TEST(WallClock, WithoutAFixedStartItIsTheMachines) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  const DateTime before = DateTime::Now();
  const DateTime now = app.WallClockNow();
  EXPECT_LE(before, now);
  EXPECT_LE(now, DateTime::Now());
}

}  // namespace
