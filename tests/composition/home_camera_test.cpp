// The home scene's camera as composed: the meta camera controller is the scene's interface
// camera, and its view and view wrapper come with it.
#include <gtest/gtest.h>

#include <memory>

#include "composition/game.h"
#include "engine/storage/key_value_store.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_steps.h"
#include "meta/camera/meta_camera.h"
#include "meta/camera/presentation/meta_camera_view.h"
#include "ui/canvas/ui_camera.h"

namespace composition {
namespace {

TEST(HomeCamera, TheMetaCameraControllerIsTheScenesInterfaceCameraWithItsView) {
  auto game =
      std::make_unique<Game>(DINER_CONTENT_DIR, testing::FreshDataDir("home_camera"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>(), false,
                             GameStart{}, DINER_GENERATED_CONTENT_DIR);
  engine::di::Scope* home = testing::HomeFromTheFirstLevel(*game);
  ASSERT_NE(home, nullptr);
  auto& controller = home->Resolve<meta::IMetaCameraController>();
  EXPECT_EQ(&home->Resolve<ui::IUICamera>(), dynamic_cast<ui::IUICamera*>(&controller));
  auto& view = home->Resolve<meta::MetaCameraView>();
  auto& wrapper = dynamic_cast<meta::MetaCameraViewController&>(home->Resolve<meta::IMetaCameraView>());
  EXPECT_EQ(wrapper.View(), &view);
}

}  // namespace
}  // namespace composition
