/*
 * Checks how window settings are looked up per scene and how they are read from JSON. The lookup
 * tests build assets by hand, put them into scene entries of a database and move it between scenes
 * through FakeSceneSwitcher, whose Activate sets the next scene and raises OnBeforeSwitch but
 * leaves the current scene as it was. The reading tests give text or files to the readers and look
 * at the parsed asset or at the error. Those that write files use a directory of their own under
 * the system's temp path and remove it at the end.
 */
#include "ui/windows/window_open_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "window_test_doubles.h"

namespace {

using namespace ui;
using app::ESceneType;
using ui::test::FakeSceneSwitcher;

// Builds one asset in memory. Leaving out `front` gives an empty front list, which still replaces
// an earlier one when assets of a scene are laid over each other.
std::shared_ptr<const WindowOpenSettingsDatabaseAsset> Asset(std::vector<WindowOpenSetting> settings,
                                                             std::vector<EWindowType> front = {}) {
  auto a = std::make_shared<WindowOpenSettingsDatabaseAsset>();
  a->WindowSettings = std::move(settings);
  a->FrontWindowTypes = std::move(front);
  return a;
}

TEST(WindowOpenSettings, OverrideIsLaidOverBaseWindowByWindow) {
  // The two assets share only MainWindow. Laid together, MainWindow comes from `over` (Coins and
  // Health), Shop from `base`, and the front list {SettingsInfo} from `over` as a whole, so
  // ConnectionLost drops out.
  auto base = Asset({WindowOpenSetting(EWindowType::MainWindow, {EPanelType::Coins}, false, false),
                     WindowOpenSetting(EWindowType::Shop, {EPanelType::Coins}, true, true)},
                    {EWindowType::ConnectionLost, EWindowType::Shop});
  auto over = Asset({WindowOpenSetting(EWindowType::MainWindow, {EPanelType::Coins, EPanelType::Health}, false, false)},
                    {EWindowType::SettingsInfo});
  FakeSceneSwitcher switcher;
  WindowsOpenSettingsDatabase db(switcher, WindowSettingsDatabaseAsset({{ESceneType::MetaStory, base, over}}));
  switcher.Activate(ESceneType::MetaStory);

  ASSERT_NE(db.Get(EWindowType::MainWindow), nullptr);
  EXPECT_EQ(db.Get(EWindowType::MainWindow)->PanelTypes(),
            (std::vector<EPanelType>{EPanelType::Coins, EPanelType::Health}));
  ASSERT_NE(db.Get(EWindowType::Shop), nullptr) << "a window only in the base keeps the base's setting";
  EXPECT_TRUE(db.Get(EWindowType::Shop)->IsShowBlocker());
  EXPECT_TRUE(db.Get(EWindowType::Shop)->CloseOnBackground());
  EXPECT_TRUE(db.IsFrontWindow(EWindowType::SettingsInfo));
  EXPECT_FALSE(db.IsFrontWindow(EWindowType::ConnectionLost)) << "front lists are not merged";
  EXPECT_EQ(db.Get(EWindowType::Health), nullptr);
}

TEST(WindowOpenSettings, SceneWithNeitherAssetAnswersNothing) {
  FakeSceneSwitcher switcher;
  // The scene has an entry, but both its asset pointers are null. The lookup has to step over them
  // and answer null and false.
  WindowsOpenSettingsDatabase db(switcher, WindowSettingsDatabaseAsset({{ESceneType::CoreStory, nullptr, nullptr}}));
  switcher.Activate(ESceneType::CoreStory);
  EXPECT_EQ(db.Get(EWindowType::MainWindow), nullptr);
  EXPECT_FALSE(db.IsFrontWindow(EWindowType::MainWindow));
}

TEST(WindowOpenSettings, AnswersForTheSceneBeingEnteredFromTheStartOfTheSwitch) {
  auto none = Asset({WindowOpenSetting(EWindowType::MainWindow, {}, true, false)});
  auto meta = Asset({WindowOpenSetting(EWindowType::MainWindow, {EPanelType::Stars}, false, false)});
  FakeSceneSwitcher switcher;
  // The two MainWindow settings differ in blocker and panels, so an answer shows which entry it
  // came from.
  WindowsOpenSettingsDatabase db(switcher, WindowSettingsDatabaseAsset({{ESceneType::None, none, nullptr},
                                                                        {ESceneType::MetaStory, meta, nullptr}}));
  ASSERT_NE(db.Get(EWindowType::MainWindow), nullptr) << "before any switch the None entry answers";
  EXPECT_TRUE(db.Get(EWindowType::MainWindow)->IsShowBlocker());

  // Preloader has no entry here. A database that followed CurrentScene() would find nothing after
  // the switch, so the Stars panel shows that it follows the scene being entered.
  switcher.current = ESceneType::Preloader;  // the old scene is still shown
  switcher.Activate(ESceneType::MetaStory);
  EXPECT_EQ(db.Get(EWindowType::MainWindow)->PanelTypes(), std::vector<EPanelType>{EPanelType::Stars});

  // Moves the database by hand, without an event from the switcher. CoreStory has no entry, hence
  // null. The Activate after Dispose raises the event again, and the database has to stay at
  // CoreStory.
  db.SetCurrentScene(ESceneType::CoreStory);
  EXPECT_EQ(db.Get(EWindowType::MainWindow), nullptr);
  db.Dispose();
  switcher.Activate(ESceneType::MetaStory);
  EXPECT_EQ(db.CurrentScene(), ESceneType::CoreStory) << "no longer follows after Dispose";
}

// Made lazily by the first window shown: when that comes after a switch began (the first
// scene's launch step went straight into a level), it answers for the scene switched to.
TEST(WindowOpenSettings, MadeAfterASwitchBeganAnswersForTheSceneSwitchedTo) {
  auto meta = Asset({WindowOpenSetting(EWindowType::MainWindow, {}, false, false)});
  auto core = Asset({WindowOpenSetting(EWindowType::ShowTargets, {}, true, false)});
  FakeSceneSwitcher switcher;
  switcher.current = ESceneType::MetaStory;
  switcher.Activate(ESceneType::CoreStory);
  // OnBeforeSwitch was raised before this object existed, so a subscription alone would miss the
  // switch; the constructor has to ask the switcher for the next scene. ShowTargets has a setting
  // in the CoreStory entry alone.
  WindowsOpenSettingsDatabase db(switcher, WindowSettingsDatabaseAsset({{ESceneType::MetaStory, meta, nullptr},
                                                                        {ESceneType::CoreStory, core, nullptr}}));
  EXPECT_EQ(db.CurrentScene(), ESceneType::CoreStory);
  EXPECT_NE(db.Get(EWindowType::ShowTargets), nullptr);
}

TEST(WindowOpenSettings, SecondEntryOfASceneIsLaidOverTheFirst) {
  // Both entries are for MetaStory. The later one wins for Shop, whose blocker goes from true to
  // false, and its empty front list replaces {Shop}.
  auto first = Asset({WindowOpenSetting(EWindowType::Shop, {}, true, false)}, {EWindowType::Shop});
  auto second = Asset({WindowOpenSetting(EWindowType::Shop, {}, false, false)}, {});
  FakeSceneSwitcher switcher;
  WindowsOpenSettingsDatabase db(switcher, WindowSettingsDatabaseAsset({{ESceneType::MetaStory, first, nullptr},
                                                                        {ESceneType::MetaStory, second, nullptr}}));
  switcher.Activate(ESceneType::MetaStory);
  EXPECT_FALSE(db.Get(EWindowType::Shop)->IsShowBlocker());
  EXPECT_FALSE(db.IsFrontWindow(EWindowType::Shop));
}

TEST(WindowOpenSettings, ReadsAssetText) {
  // The numbers are enum values: window 2 is Shop and 9 ConnectionLost, panels 1 and 5 are Coins
  // and Health. The key `_closeOnBacgkround` has to keep this spelling, or the flag would not be
  // read.
  const auto read = ReadWindowOpenSettingsDatabaseAsset(
      R"({"WindowSettings": [{"_windowType": 2, "_panelTypes": [1, 5], "_isShowBlocker": true,
          "_closeOnBacgkround": true}], "FrontWindowTypes": [9]})");
  ASSERT_TRUE(read) << read.Error().Text();
  const WindowOpenSettingsDatabaseAsset& asset = *read;
  ASSERT_EQ(asset.WindowSettings.size(), 1u);
  EXPECT_EQ(asset.WindowSettings[0].WindowType(), EWindowType::Shop);
  EXPECT_EQ(asset.WindowSettings[0].PanelTypes(), (std::vector<EPanelType>{EPanelType::Coins, EPanelType::Health}));
  EXPECT_TRUE(asset.WindowSettings[0].CloseOnBackground());
  EXPECT_EQ(asset.FrontWindowTypes, std::vector<EWindowType>{EWindowType::ConnectionLost});
}

TEST(WindowOpenSettings, UnassignedNumbersAreReportedByName) {
  struct Bad {
    const char* text;
    const char* mentions;
  };
  // Each row pairs a faulty text with a piece the error must contain. In the last row 4294967297
  // is 2^32 + 1 and would become panel 1, Coins, if cut to 32 bits, so the range has to be checked
  // before narrowing.
  for (const Bad& bad : {Bad{R"({"WindowSettings": [{"_windowType": 12}]})", "names no window"},
                         Bad{R"({"WindowSettings": [{"_windowType": 2, "_panelTypes": [0]}]})", "names no panel"},
                         Bad{R"({"FrontWindowTypes": [18]})", "FrontWindowTypes[0]"},
                         Bad{R"({"WindowSettings": [{"_windowType": 2, "_isShowBlocker": 1}]})", "_isShowBlocker"},
                         Bad{"not json", "not a JSON text"},
                         // 2^32 + 2 would wrap to the shop window in 32 bits.
                         Bad{R"({"WindowSettings": [{"_windowType": 4294967298}]})", "out of range"},
                         Bad{R"({"WindowSettings": [{"_windowType": 2, "_panelTypes": [4294967297]}]})",
                             "WindowSettings[0]._panelTypes[0]"}}) {
    const auto read = ReadWindowOpenSettingsDatabaseAsset(bad.text);
    ASSERT_FALSE(read) << bad.text;
    EXPECT_NE(read.Error().Text().find(bad.mentions), std::string::npos) << read.Error().Text();
  }
}

TEST(WindowOpenSettings, ShippedSettingsReadAndGiveEverySceneAMainWindow) {
  const auto asset = ReadWindowSettingsDatabaseAsset(std::string(DINER_CONTENT_DIR) + "/ui/window_settings");
  ASSERT_TRUE(asset) << asset.Error().Text();
  FakeSceneSwitcher switcher;
  WindowsOpenSettingsDatabase db(switcher, *asset);
  // One database goes through scene numbers 0 to 10 in turn. A scene numbered above 10 is not
  // covered until this bound is raised.
  for (int scene = 0; scene <= 10; ++scene) {
    switcher.Activate(static_cast<ESceneType>(scene));
    const WindowOpenSetting* main = db.Get(EWindowType::MainWindow);
    ASSERT_NE(main, nullptr) << "scene " << scene;
    EXPECT_FALSE(main->IsShowBlocker());
    for (EWindowType front : {EWindowType::ConnectionLost})
      EXPECT_NE(db.Get(front), nullptr) << "front windows need a setting too";
  }
}

TEST(WindowOpenSettings, ALaterReadSeesAnAssetEditedInBetween) {
  // Game after game in one process shares an asset's read only while its text is the same.
  const auto dir = std::filesystem::temp_directory_path() / "window_settings_edited_asset";
  // Clears what an earlier run may have left: a failed ASSERT returns before the removal at the
  // end.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "window_settings.json") << R"({"_settingsData": [{"_sceneType": 1, "_baseSettings": "base"}]})";
  // Rewrites base.json with the given flag, reads the directory again and returns MainWindow's
  // blocker flag in MetaStory (scene type 1). The stream is a temporary, closed at the end of its
  // statement, so the text is written out before the read.
  const auto blocker = [&](const char* isShowBlocker) {
    std::ofstream(dir / "base.json") << R"({"WindowSettings": [{"_windowType": 1, "_isShowBlocker": )" << isShowBlocker
                                     << "}]}";
    const auto read = ReadWindowSettingsDatabaseAsset(dir.string());
    EXPECT_TRUE(read) << read.Error().Text();
    // An ASSERT cannot be used in a lambda that returns bool, so the failure is recorded by EXPECT
    // and the lambda leaves here before `read` is dereferenced.
    if (!read) return false;
    FakeSceneSwitcher switcher;
    WindowsOpenSettingsDatabase db(switcher, *read);
    switcher.Activate(ESceneType::MetaStory);
    return db.Get(EWindowType::MainWindow) != nullptr && db.Get(EWindowType::MainWindow)->IsShowBlocker();
  };
  EXPECT_FALSE(blocker("false"));
  EXPECT_FALSE(blocker("false"));
  // The trailing space makes this as long as "false", so base.json keeps its size and only its
  // text tells the reader that it changed.
  EXPECT_TRUE(blocker("true "));
  std::ofstream(dir / "base.json") << R"({"WindowSettings": [{"_windowType": "one"}]})";
  const auto broken = ReadWindowSettingsDatabaseAsset(dir.string());
  ASSERT_FALSE(broken);
  // A wrong value is reported against the asset it stands in, not against the window_settings.json
  // that refers to it.
  EXPECT_EQ(broken.Error().file, (dir / "base.json").string());
  std::filesystem::remove_all(dir);
}

TEST(WindowOpenSettings, MissingAssetFileIsNamed) {
  const auto dir = std::filesystem::temp_directory_path() / "window_settings_missing_asset";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "window_settings.json") << R"({"_settingsData": [{"_sceneType": 1, "_baseSettings": "nope"}]})";
  const auto read = ReadWindowSettingsDatabaseAsset(dir.string());
  ASSERT_FALSE(read);
  // Here the reference itself cannot be resolved, so the error names the file and field that hold
  // it, and the reason quotes the name.
  EXPECT_EQ(read.Error().file, (dir / "window_settings.json").string());
  EXPECT_EQ(read.Error().field, "_settingsData[0]._baseSettings");
  EXPECT_NE(read.Error().reason.find("nope"), std::string::npos) << read.Error().Text();
  std::filesystem::remove_all(dir);
}

}  // namespace
