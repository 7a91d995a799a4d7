#pragma once
// Shipped windows drawn by SDL's software renderer over the built sprites, for tests that
// look at real frames: the game's window and view, the shipped templates with the
// engine's and the window system's components, and the game's canvas to hang the windows
// under.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "fakes/software_window.h"
#include "ui/windows/windows_installer.h"

namespace ui::test {

class WindowFrameTest : public ::testing::Test {
 protected:
  // Skips the test when `sprite` (a path below the generated content) has not been drawn.
  // Call it first in SetUp and return when IsSkipped() or HasFatalFailure(); then
  // register the area's own components.
  void SetUpWindowFrame(const std::string& sprite) {
    if (!std::filesystem::exists(std::string(DINER_GENERATED_CONTENT_DIR) + "/" + sprite))
      GTEST_SKIP() << "sprites not generated (build the generated_content target)";
    std::string error;
    auto platform = fakes::SoftwareGameWindow(error);
    ASSERT_TRUE(platform) << error;
    sdl = platform.get();
    app = std::make_unique<engine::Application>(std::move(platform));
    fakes::UseGameView(*app);
    templates = std::make_unique<engine::TemplateLibrary>(std::string(DINER_CONTENT_DIR) + "/templates");
    fakes::UseGameLayers(*templates);
    engine::RegisterUiComponents(*templates);
    engine::RegisterRenderComponents(*templates);
    engine::RegisterAnimComponents(*templates);
    ui::RegisterWindowComponents(*templates);
    canvas = &fakes::AddGameCanvas(app->GetScene());
  }

  // The scene goes before the derived test's members do: views that call back into the
  // test's stand-ins while they are destroyed find them alive.
  void TearDown() override { app.reset(); }

  // The frame as drawn now; kept as a PNG at `shotPath` when that is not empty.
  engine::Image Capture(const std::string& shotPath = {}) {
    engine::Image frame = sdl->CaptureFrame(app->GetScene());
    if (!shotPath.empty()) {
      sdl->RequestScreenshot(shotPath);
      sdl->Render(app->GetScene());
    }
    return frame;
  }

  engine::SdlPlatform* sdl = nullptr;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<engine::TemplateLibrary> templates;
  engine::GameObject* canvas = nullptr;
};

}  // namespace ui::test
