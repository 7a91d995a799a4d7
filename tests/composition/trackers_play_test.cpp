// The analytics trackers in a played session of the real game: the start screen's Play,
// the scene switches, the first level's load, the settings window and its music toggle,
// the game losing focus at home, and a camera drag at home, read back from the local
// analytics log.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics_lists.h"
#include "analytics_log.h"
#include "app/curtains.h"
#include "app/game_time.h"
#include "app/main_loop.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "composition/scene_content.h"
#include "engine/app/scripted_input.h"
#include "engine/files/files.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/selectable.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_bot.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/camera/meta_camera.h"
#include "meta/flow/presentation/settings_window.h"
#include "services/analytics/analytics_backends.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::StepUntil;
using composition::testing::StepUntilScene;
using nlohmann::json;

// Narrows the game's log to one event name. The log is read anew on each call, so a count taken
// before an action can be compared with one taken after it.
std::vector<json> LoggedEvents(Game& game, const std::string& name) {
  return composition::testing::Named(composition::testing::LoggedEvents(game), name);
}

TEST(TrackersPlay, APlayedSessionReportsTheStartScreenSwitchesFirstLevelSettingsAndFocus) {
  const composition::testing::SceneContent content("trackers-home", {}, {}, "home.json");
  // The process id keeps test processes running side by side apart. Clearing the folder first
  // matters because ids get reused: leftover events would break the checks below that expect
  // exactly one event.
  const auto data = std::filesystem::temp_directory_path() / ("diner_trackers_" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  auto window = fakes::GameWindow();
  auto game =
      std::make_unique<Game>(content.Dir(), data.string(), std::move(window), engine::SqliteKeyValueStore::InMemory(),
                             std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  // A new player's first home start leaves for level 1 at once; the second one stays.
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::CoreStory));
  // Being in the new scene does not mean the curtain has finished, so both waits come before the
  // next switch is requested.
  ASSERT_TRUE(StepUntil(*game, [&] { return !curtains.IsPlaying(); }));
  project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaStory);
  ASSERT_TRUE(StepUntilScene(*game, app::ESceneType::MetaStory));
  // Taken only after the second arrival home. The first home scene was left for level 1, so
  // references resolved from its scope would belong to a scene no longer current.
  auto& scene = *game->CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); }));

  windows.OpenSingle(ui::EWindowType::Settings);
  // Both conditions are needed: the current window may already be Settings while its opening is
  // still under way, and the toggle should be pressed only once that has settled.
  ASSERT_TRUE(
      StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::Settings && !windows.IsWindowSwitching(); }));
  auto& settings = scene.Resolve<ui::LazyView<meta::SettingsWindowView>>().Get();
  // Read before the click, because the click flips it and the expected action depends on the
  // earlier state.
  const bool musicWasOn = settings.MusicToggle().IsShownOn();
  // Raises the button's own click event, so no pointer position or screen layout is involved.
  settings.Owner().FindDeep("MusicToggle")->GetComponent<engine::Button>()->OnClick.Raise();
  // Focus loss is handed straight to the home scene's listeners instead of going through the
  // platform. The single MetaMinimize event expected below comes from this call.
  for (auto* listener : scene.ResolveOwn<app::IApplicationFocusListener>()) listener->OnApplicationFocus(false);

  EXPECT_EQ(LoggedEvents(*game, "PreloaderButtonPlay").size(), 1u);
  const auto switches = LoggedEvents(*game, "LoadingTime");
  ASSERT_GE(switches.size(), 3u) << "into home, into level 1 and back home";
  // The log holds several switches, so the loop looks for the one pair from home into the level
  // and does not rely on its position.
  bool intoLevel = false;
  for (const auto& s : switches)
    if (s["PrevScreen"] == "MetaStory" && s["NextScreen"] == "CoreStory") intoLevel = true;
  EXPECT_TRUE(intoLevel);
  const auto firstLevel = LoggedEvents(*game, "StartLoad1LvlCore");
  // Fatal on purpose: the next line indexes the first element, which must exist.
  ASSERT_EQ(firstLevel.size(), 1u);
  EXPECT_EQ(firstLevel[0]["Level_id"], 1);

  bool settingsOpened = false;
  // Other windows may log under the same event name, so one matching Settings and Open pair is
  // enough.
  for (const auto& w : LoggedEvents(*game, "UIWindow"))
    if (w["UI"] == "Settings" && w["Action"] == "Open") settingsOpened = true;
  EXPECT_TRUE(settingsOpened);
  const auto toggles = LoggedEvents(*game, "Settings");
  ASSERT_EQ(toggles.size(), 1u);
  EXPECT_EQ(toggles[0]["Type"], "Music");
  // The action names what the click did, not what it found: music that was on gives Disable, music
  // that was off gives Enable.
  EXPECT_EQ(toggles[0]["Action"], musicWasOn ? "Disable" : "Enable");
  EXPECT_EQ(toggles[0]["CurrentWindow"], "Settings");
  EXPECT_EQ(LoggedEvents(*game, "MetaMinimize").size(), 1u);
  // The inner call goes over every logged event in order, and its result is what the outer call
  // holds against the lists.
  composition::testing::ExpectTheFlowWroteItsEvents(
      composition::testing::ExpectEventsCarryTheirLists(composition::testing::LoggedEventsInOrder(*game), {}),
      composition::testing::AnalyticsLists());
}

// The player's first level played and its task paid, home at rest (a new player's first
// return home plays the day's start cutscene and the journal's tutorial, which hold the
// camera still), the camera is dragged.
TEST(TrackersPlay, ACameraDragAtHomeReportsTheViewBeforeIt) {
  composition::testing::Player player(composition::testing::FreshDataDir("trackers_view"));
  composition::testing::FlowBot firstLevel(player, 2);
  std::string error;
  ASSERT_TRUE(firstLevel.Run(error)) << error;
  auto& scene = player.Scene();
  // Injecting pointer events needs the headless platform. The cast is to a reference, so any other
  // platform throws here instead of yielding null.
  auto& platform = dynamic_cast<engine::HeadlessPlatform&>(player.game().App().Platform());
  // Playing the first level may already have logged views, so the test checks the growth by one
  // and not an absolute count.
  const auto viewsBefore = LoggedEvents(player.game(), "UIMetaView").size();

  // The player looks around for a minute of the game's clock, then drags the camera.
  player.Project().Resolve<app::IDateTimeProvider>().SetTimeOffset(60);
  // Kept as a value, so the drag cannot change it before the comparison at the end.
  const engine::Vec3 cameraBefore = scene.Resolve<meta::IMetaCameraController>().Position();
  using PointerType = engine::PlatformEvent::Type;
  const float x = platform.ScreenWidth() * 0.5f, y = platform.ScreenHeight() * 0.5f;
  // The pointer is first placed at the screen's centre and then pressed there, both within one
  // step, so the press itself carries no movement.
  platform.Inject(engine::PointerEvent(PointerType::PointerMove, x, y));
  platform.Inject(engine::PointerEvent(PointerType::PointerDown, x, y));
  player.Step();
  // Each step moves the pointer 20 further left and 30 further along y. At i = 6 it stands at x -
  // 120, y - 180, exactly where the release follows, so the release adds no movement.
  for (int i = 1; i <= 6; ++i) {
    platform.Inject(engine::PointerEvent(PointerType::PointerMove, x - 20.0f * i, y - 30.0f * i));
    player.Step();
  }
  platform.Inject(engine::PointerEvent(PointerType::PointerUp, x - 120.0f, y - 180.0f));
  player.Step();
  const auto views = LoggedEvents(player.game(), "UIMetaView");
  ASSERT_EQ(views.size(), viewsBefore + 1) << "the drag ends the view before it";
  const auto& view = views.back();
  // The 60 seconds come from the clock offset, so no minute of frames has to be stepped.
  EXPECT_GT(view["Timer"].get<double>(), 60.0);
  EXPECT_TRUE(view["Taps"].is_array());
  EXPECT_TRUE(view["Triggers"].is_array());
  EXPECT_NE(view["CoordinateZ"].get<double>(), cameraBefore.z) << "the camera's place after the drag";
  // Only the presence of these keys is checked; their values depend on the player's progress and
  // the camera.
  for (const char* key : {"CoordinateX", "CoordinateY", "Life", "Level_id", "LevelName", "InfiniteLifes"})
    EXPECT_TRUE(view.contains(key)) << key;
}

}  // namespace
