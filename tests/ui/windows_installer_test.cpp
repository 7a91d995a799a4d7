/*
 * Builds the window system in two nested scopes and drives it through real window switches. The
 * project scope holds the templates, the scene switcher and the window settings; the scene scope
 * takes it as parent and adds the controllers, blockers and windows under one root object.
 * Initializing the scene brings up the main window, then a front window is opened and closed over
 * it, and last the scene scope is disposed while the root lives on.
 */
#include "ui/windows/windows_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/windows_controller.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using engine::di::Own;

// Logs each switch as "new old" in numbers, so "1 0" is MainWindow opening with None before it.
struct AfterLog : IAfterWindowSwitchListener {
  void OnAfterWindowSwitch(EWindowType n, EWindowType o) override {
    seen.push_back(ui::test::TypeName(n) + " " + ui::test::TypeName(o));
  }
  std::vector<std::string> seen;
};

TEST(WindowsInstaller, SceneScopeComposesAndOpensItsFirstAndFrontWindows) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::RegisterRenderComponents(templates);
  engine::RegisterUiComponents(templates);
  ui::test::FakeSceneSwitcher switcher;

  engine::di::Scope project("project");
  project.BindInstance(templates);
  project.BindInstance(switcher).As<app::IContextSwitcherController>();
  GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
  project.Build();
  auto& settings = dynamic_cast<WindowsOpenSettingsDatabase&>(project.Resolve<IWindowsOpenSettingsDatabase>());
  EXPECT_EQ(settings.CurrentScene(), app::ESceneType::None) << "no scene until the first switch begins";
  switcher.Activate(app::ESceneType::MetaStory);

  auto& root = app.GetScene().CreateObject("MetaStory");
  // Declared outside the block because the scene scope binds both objects by instance: they must
  // outlive it.
  AfterLog after;
  ui::test::FakeWindow connectionLost(EWindowType::ConnectionLost);
  {
    engine::di::Scope scene("scene", &project);
    WindowEventsInstaller(scene);
    scene.Bind<app::InitializeMediator>()
        .With<Own<app::ICommonInitializable>, Own<app::IOrderedInitializable>, Own<app::IDataInitializable>>();
    scene.BindInstance(after).As<IAfterWindowSwitchListener>();
    scene.BindInstance(connectionLost).As<IWindow>();
    CommonWindowsInstaller(scene, root, DINER_CONTENT_DIR);
    scene.Build();
    scene.Resolve<app::InitializeMediator>().Initialize();

    auto& ui = scene.Resolve<IUiController>();
    EXPECT_EQ(ui.Current(), EWindowType::MainWindow);
    EXPECT_EQ(after.seen, std::vector<std::string>{"1 0"});
    auto& blockerView = scene.Resolve<ScreenBlockerView>();
    EXPECT_EQ(&blockerView.Owner(), root.Find("ScreenBlocker"));
    EXPECT_FALSE(blockerView.IsImageEnabled()) << "the bare scene is not dimmed";

    ui.OpenSingle(EWindowType::ConnectionLost);
    // The old type is 0 and not 1, although MainWindow was current: a front window is tracked
    // apart from it.
    EXPECT_EQ(after.seen.back(), "9 0");
    auto& front = scene.Resolve<ScreenFrontBlockerView>();
    // The opacity is read only after the app has advanced.
    app.Step(30);
    EXPECT_TRUE(front.IsImageEnabled());
    EXPECT_FLOAT_EQ(front.ImageColor().a, 0.75f) << "the shipped opacity of ConnectionLost";
    ui.BackOnce();
    EXPECT_EQ(scene.Resolve<WindowsController>().FrontWindow(), EWindowType::None);

    auto& touch = scene.Resolve<IScreenTouchBlocker>();
    touch.BlockInput(true);
    // Input counts as blocked when the view's button is interactable, so true is the blocking
    // state.
    EXPECT_TRUE(scene.Resolve<ScreenTouchBlockerView>().IsButtonInteractable());
    scene.Dispose();
  }
  app.Step(1);
  EXPECT_EQ(root.Find("ScreenTouchBlocker"), nullptr) << "the touch blocker's view goes with its scope";
  // The parent goes last, after the scope built on it.
  project.Dispose();
}

}  // namespace
