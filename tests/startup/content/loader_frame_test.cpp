// The loader window and the load-error window drawn by the software renderer over the
// built sprites: the bar fills to the download's share on the cream panel. Set
// DINER_LOADER_SHOT to a folder to keep the frames as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/fiber_test_double.h"
#include "app/global_settings.h"
#include "download_fakes.h"
#include "startup/content/common_fetchables_controller.h"
#include "startup/content/content_installer.h"
#include "startup/content/load_error_window.h"
#include "startup/content/loader_panel.h"
#include "startup/content/loader_windows.h"
#include "ui/window_frame.h"
#include "ui/window_test_doubles.h"

namespace {

using ui::EWindowType;

class LoaderFrame : public ui::test::WindowFrameTest {
 protected:
  void SetUp() override {
    SetUpWindowFrame("sprites/content/download_cloud.png");
    if (IsSkipped() || HasFatalFailure()) return;
    startup::RegisterRemoteContentComponents(*templates);
  }

  template <typename View>
  ui::LazyView<View> Lazy(const char* name) {
    engine::TemplateLibrary* library = templates.get();
    engine::GameObject* parent = canvas;
    return ui::LazyView<View>(
        [library, parent, name]() -> View& { return ui::InstantiateTemplateView<View>(*library, name, *parent); });
  }
  engine::Image Frame(const char* name) {
    const char* folder = std::getenv("DINER_LOADER_SHOT");
    return Capture(folder ? std::string(folder) + "/" + name + ".png" : std::string());
  }
  void Open(ui::IWindow& window) {
    window.WindowStartOpening(listener, EWindowType::MainWindow);
    for (int i = 0; i < 100 && listener.opened == 0; ++i) app->Step(1);
    ASSERT_EQ(listener.opened, 1) << "the open animation ends";
    app->Step(10);
  }

  ui::test::CountingWindowListener listener;
  download_fakes::DownloadPreloader preloader;
  download_fakes::DownloadLabels labels;
  download_fakes::DownloadTexts texts;
  download_fakes::DownloadUi ui;
  app::GlobalSettingsData settings;
  app::testing::FiberTestDouble fibers;
};

TEST_F(LoaderFrame, TheBarFillsToTheDownloadsShareOnTheCreamPanel) {
  startup::CommonFetchablesController controller{preloader, labels, settings};
  startup::FetchableLoaderViewBuilder builder{texts};
  auto view = Lazy<startup::FetchableLoaderWindowView>("ui/windows/fetchable_loader");
  startup::FetchableLoaderWindow window{view, controller, builder, fibers, ui, settings, nullptr};
  labels.atProgress = {"a", "b", "c", "d"};
  controller.CheckRemote(contracts::ELoadingCallerType::MetaScene);
  preloader.Begin(4, 36'000'000);
  preloader.Loaded("a", 1, 9'000'000);
  Open(window);
  const engine::Image frame = Frame("fetchable_loader");
  ASSERT_EQ(frame.width, 540);
  // The bar spans x 100..440 at y 540: its first quarter is filled, the rest shows the
  // dark wood of the frame.
  const engine::Color filled = frame.At(130, 540);
  const engine::Color empty = frame.At(400, 540);
  EXPECT_GT(filled.g, filled.r + 60) << "teal fill";
  EXPECT_GT(empty.r, empty.g + 20) << "no fill past the share";
  const engine::Color panel = frame.At(80, 650);
  EXPECT_GT(panel.r, 230) << "cream panel";
  EXPECT_GT(panel.g, 220);
  window.Dispose();
}

TEST_F(LoaderFrame, TheLoadErrorWindowShowsItsRibbonAndRetryButton) {
  auto view = Lazy<startup::FetchablesLoadErrorView>("ui/windows/bundle_load_error");
  startup::FetchablesLoadError window{view};
  Open(window);
  const engine::Image frame = Frame("bundle_load_error");
  const engine::Color ribbon = frame.At(125, 232);
  EXPECT_GT(ribbon.r, ribbon.g + 50) << "coral ribbon";
  const engine::Color button = frame.At(175, 655);
  EXPECT_GT(button.g, button.r + 30) << "green button";
}

TEST_F(LoaderFrame, ThePanelShowsTheDownloadCloudOnItsPill) {
  startup::CommonFetchablesController controller{preloader, labels, settings};
  auto view = Lazy<startup::FetchableLoaderPanelView>("ui/panels/fetchable_loader_panel");
  class Place : public ui::IPanelAttachSettingsProvider {
   public:
    ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override {
      return ui::EAttachableUiElementType::Panel;
    }
  } place;
  startup::FetchableLoaderPanel panel{view.Get(), ui, controller, place};
  panel.Show();
  app->Step(30);
  const engine::Image frame = Frame("fetchable_loader_panel");
  // The panel's top left corner sits 60 units in and 230 down (30, 115 in the window);
  // the cloud overlaps its left end, its arrow in the middle.
  const engine::Color cloud = frame.At(48, 138);
  EXPECT_GT(cloud.g, cloud.r + 60) << "teal cloud";
}

}  // namespace
