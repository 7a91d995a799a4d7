/*
 * Runs the start-up step that performs the patch check, once over a counting controller and once
 * over none, and looks at when it announces completion.
 */
#include "config/patches/preloader_patch_launcher.h"

#include <gtest/gtest.h>

namespace config {
namespace {

class CountingController : public IPatchController {
 public:
  void Check() override { ++checks; }
  int checks = 0;
};

TEST(PreloaderPatchLauncher, ChecksAndReportsDoneInTheSameCall) {
  CountingController controller;
  PreloaderPatchLauncher launcher(&controller);
  int done = 0;
  auto sub = launcher.OnDone.Subscribe([&] {
    // Asserted inside the handler, so the check must have run before completion is raised.
    EXPECT_EQ(controller.checks, 1);
    ++done;
  });
  launcher.Launch();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(launcher.LauncherType(), app::EPreloaderLauncherType::Patch);

  // A null controller is accepted: done is still raised once.
  PreloaderPatchLauncher withoutController(nullptr);
  int doneWithout = 0;
  auto sub2 = withoutController.OnDone.Subscribe([&] { ++doneWithout; });
  withoutController.Launch();
  EXPECT_EQ(doneWithout, 1);
}

}  // namespace
}  // namespace config
