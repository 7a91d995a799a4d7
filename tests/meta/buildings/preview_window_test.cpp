// The preview window on its shipped template, in a real window stack.
#include "meta/buildings/presentation/preview_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/texts.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"

namespace meta {
namespace {

using ui::EWindowType;

// Translates a single key; the test relies on every other key coming back as the key between hash
// signs.
struct PreviewLocalization : fakes::Texts {
  PreviewLocalization() : Texts({{"UI/PREVIEW_NEW_LOOK", "The diner's new look"}}) {}
};

class PreviewWindowTest : public ::testing::Test {
 protected:
  // The component types are registered before any template is instantiated, and the listener is
  // attached before the stack starts.
  PreviewWindowTest() {
    engine::RegisterRenderComponents(library);
    engine::RegisterUiComponents(library);
    ui::RegisterWindowComponents(library);
    RegisterBuildingsComponents(library);
    stack.ListenToBeforeSwitch([this](EWindowType, EWindowType old) {
      // Counts switches away from the preview. The count rises inside the click itself, before any
      // further step, so the test can check it without settling first.
      if (old == EWindowType::Preview) ++closed;
    });
    stack.Initialize();
  }
  // Members die in reverse order, so app, declared first because root needs it, would go last.
  // Resetting it here ends the application while the window, view and library still exist.
  ~PreviewWindowTest() override { app.reset(); }
  void Settle() { app->Step(30); }
  // Dereferences the view unchecked, so it must already have been created.
  void ClickClose() { view.TryGet()->Owner().FindDeep("ButtonClose")->GetComponent<engine::Button>()->OnClick.Raise(); }

  std::unique_ptr<engine::Application> app =
      std::make_unique<engine::Application>(std::make_unique<engine::HeadlessPlatform>());
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app->GetScene().CreateObject("Canvas");
  PreviewLocalization localization;
  // The factory runs on demand, by which time the constructor body has registered the components
  // the template needs.
  ui::LazyView<PreviewWindowView> view{[this]() -> PreviewWindowView& {
    return ui::InstantiateTemplateView<PreviewWindowView>(library, "meta/ui/preview_window", root);
  }};
  PreviewWindow window{view, localization};
  ui::EmptyWindow mainWindow;
  ui::UiController facade;
  ui::test::FakeOpenSettings settings;
  // Holds pointers to the two windows and is in turn used by the stack, so the declaration order
  // matters.
  ui::WindowsStorage storage{{&mainWindow, &window}};
  ui::WindowsController stack{storage, facade, settings};
  int closed = 0;
};

TEST_F(PreviewWindowTest, TheCaptionIsLocalisedAndTheCloseButtonGoesBackOnlyWhileOpen) {
  stack.OpenEnqueue(EWindowType::Preview);
  window.SetCaption("UI/PREVIEW_NEW_LOOK");  // the cutscene sets it after asking to open
  EXPECT_EQ(view.TryGet()->Caption(), "The diner's new look");
  app->Step(1);
  ClickClose();
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::Preview) << "a click during the opening does nothing";

  // The same click that was ignored after one step now works, because the opening has finished.
  ClickClose();
  EXPECT_EQ(closed, 1);
  ClickClose();  // closing has begun
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
  EXPECT_EQ(closed, 1);

  // A key without a translation shows what the localization gives for it; the caption
  // stays until the next one.
  window.SetCaption("UI/NO_SUCH_KEY");
  // Here the caption is set before the request to open, the reverse of the first opening, and must
  // survive it.
  stack.OpenEnqueue(EWindowType::Preview);
  Settle();
  EXPECT_EQ(view.TryGet()->Caption(), "#UI/NO_SUCH_KEY#");
}

}  // namespace
}  // namespace meta
