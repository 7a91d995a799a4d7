// The level's settings button and window: when the button shows and takes taps, and the
// window on its shipped template, its toggles saved in the player's settings.
#include "board/presentation/settings/game_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/boosters/tool_controller.h"
#include "board/loading/wait_curtains_launcher.h"
#include "board/presentation/settings/game_settings_installer.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "fakes/counting_save_layer.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_installer.h"
#include "board/fakes/tool_fakes.h"

namespace {

using namespace board;

// Answers with constants except for the name, which a test assigns before it calls
// OnLevelLoadingEnd; the visibility rule then goes by that name.
class FakeLevelContext : public ILevelContextProvider {
 public:
  ECoreType CoreType() const override { return ECoreType{}; }
  std::int32_t GetLevelNumber() override { return 1; }
  std::string GetLevelName() override { return name; }
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
  std::string name;
};

// The match is on the exact, case-sensitive name: qz_1 and QZ_1MOD1 show the button, and so does
// QZ_10, which a mere prefix test for QZ_1 would hide.
TEST(SettingsPanelVisibility, HiddenOnTheFirstStoryLevelAndItsVariantsOnly) {
  const struct {
    const char* level;
    bool shown;
  } cases[] = {{"QZ_1", false}, {"QZ_1mod1", false}, {"QZ_1mod2", false}, {"QZ_1mod3", false},
               {"QZ_2", true},  {"qz_1", true},      {"QZ_1MOD1", true},  {"QZ_10", true}};
  FakeLevelContext context;
  // One controller serves every case, so the hidden answer left by QZ_1mod3 has to give way to a
  // shown one at the next OnLevelLoadingEnd, for QZ_2.
  SettingsPanelVisibilityController visibility(context);
  for (const auto& c : cases) {
    context.name = c.level;
    visibility.OnLevelLoadingEnd();
    EXPECT_EQ(visibility.CheckCanShowSettingsPanel(), c.shown) << c.level;
  }
}

// Starts out not interactable, so a true after Initialize can come only from a SetInteractable
// call by the controller.
struct SettingsPanelFake : ISettingsPanel {
  void SetInteractable(bool value) override { interactable = value; }
  bool IsInteractable() const override { return interactable; }
  bool interactable = false;
};
struct FakeBoosts : IAddBoostsOnFieldController {
  void AddPreboostsOnField(std::deque<BoostSpawnModel>, bool) override {}
};
using FakeTools = board::testing::ToolControllerStub;
struct FakeCurtains : IWaitCurtainsLauncher {
  engine::Event<>& OnDoneEvent() override { return done; }
  engine::Event<> done;
};
// OnBlockChange is raised without a value, so a listener has to ask IsBlocking; the test therefore
// sets `blocking` before it raises the event.
struct FakeBlocker : ISettingsPanelInteractionBlocker {
  bool IsBlocking() const override { return blocking; }
  bool blocking = false;
};

struct InteractionCase {
  const char* name;
  // b/B boosters placed start/finish, s/n a tool selected / NONE, u/U a tool's use
  // starts/finishes, c/C the curtain wait starts/ends, k/K the blocker blocks/lets go.
  const char* events;
  // One entry for each letter of `events`, in order; a missing or extra entry fails the
  // comparison, since vector equality checks the lengths too.
  std::vector<bool> interactable;  // after each event
};

// The reasons for holding the button count separately. In "sunU" the tool is selected, then in
// use; n ends the selection but the use still holds the button, and only U frees it. In "kcCK" the
// curtains' end at C changes nothing, because the blocker holds until K.
TEST(SettingsPanelInteraction, TheButtonTakesTapsOnlyWhenNothingHoldsIt) {
  const InteractionCase cases[] = {
      {"boosters", "bB", {false, true}},
      {"curtains", "cC", {false, true}},
      {"tool selected, used, deselected", "suUn", {false, false, false, true}},
      {"a tool deselected while in use", "sunU", {false, false, false, true}},
      {"blocker alone", "kK", {false, true}},
      {"blocker outlasts the curtains", "kcCK", {false, false, false, true}},
  };
  for (const auto& c : cases) {
    SettingsPanelFake panel;
    FakeBoosts boosts;
    FakeTools tools;
    FakeCurtains curtains;
    FakeBlocker blocker;
    SettingsPanelInteractionController controller(panel, &boosts, {&blocker}, &tools, curtains);
    controller.Initialize();
    // Initialize sets the starting state itself: with nothing holding the button it goes on before
    // any event has come.
    EXPECT_TRUE(panel.interactable) << c.name;
    std::vector<bool> seen;
    for (const char* e = c.events; *e; ++e) {
      switch (*e) {
        case 'b': boosts.OnPreboostSpawnStart.Raise(); break;
        case 'B': boosts.OnPreboostSpawnFinish.Raise(); break;
        case 's': tools.OnToolSelected.Raise(EToolType::HAMMER); break;
        case 'n': tools.OnToolSelected.Raise(EToolType::NONE); break;
        case 'u': tools.OnToolUseStarted.Raise(EToolType::HAMMER); break;
        case 'U': tools.OnToolUseFinished.Raise(EToolType::HAMMER); break;
        case 'c': curtains.OnStart.Raise(); break;
        case 'C': curtains.done.Raise(); break;
        case 'k':
          blocker.blocking = true;
          blocker.OnBlockChange.Raise();
          break;
        case 'K':
          blocker.blocking = false;
          blocker.OnBlockChange.Raise();
          break;
      }
      seen.push_back(panel.interactable);
    }
    EXPECT_EQ(seen, c.interactable) << c.name;
  }
  // Without the boosters' and the tools' features the curtains still count.
  SettingsPanelFake panel;
  FakeCurtains curtains;
  // The boosters and the tools may be null and the blocker list empty; Initialize must leave out
  // their subscriptions and still follow the curtains.
  SettingsPanelInteractionController controller(panel, nullptr, {}, nullptr, curtains);
  controller.Initialize();
  curtains.OnStart.Raise();
  EXPECT_FALSE(panel.interactable);
}

// Overrides the opening call of the real controller, so a request is noted here and no window is
// made for it.
class RecordingUi : public ui::UiController {
 public:
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  std::vector<ui::EWindowType> opened;
};

struct FakeAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

struct FakeCommonAudio : contracts::ICommonAudioController {
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

// The member `library` is built before the constructor body runs, and the body makes all four
// groups of components known before a test instantiates a template that uses them.
struct Templates {
  Templates() {
    engine::RegisterRenderComponents(library);
    engine::RegisterUiComponents(library);
    ui::RegisterWindowComponents(library);
    RegisterGameSettingsComponents(library);
  }
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
};

// Members are destroyed in reverse order: the settings go before the save layer they were loaded
// from, and the application, whose scene holds `root`, goes last.
struct LevelSettings : ::testing::Test {
  // Runs once all the members below are built and ties the settings to the layer; the toggles'
  // test relies on that when it reads the saved values through a second storage.
  LevelSettings() { layer.Load({&settings}); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  Templates templates;
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  fakes::SaveLayer layer;
  storage::GameSettingsStorage settings;
  FakeCommonAudio audio;
};

// OnClick reports a tap whether or not the panel is interactable; the flag decides about opening
// the window. Hence two clicks but one Settings window.
TEST_F(LevelSettings, APressOnTheButtonOpensTheWindowOnlyWhileInteractable) {
  auto& view = ui::InstantiateTemplateView<SettingsPanelView>(templates.library, "board/settings_panel", root);
  FakeLevelContext context;
  SettingsPanelVisibilityController visibility(context);
  RecordingUi uiController;
  FakeAttach attach;
  SettingsPanel panel(view, visibility, uiController, attach);
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&](ui::IClickablePanel&) { ++clicks; });
  panel.Show();
  panel.Show();  // shown twice, still one subscription
  engine::PointerEventData press;
  view.OnPointerDown(press);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(uiController.opened.empty()) << "not interactable before the interaction rules ran";
  panel.SetInteractable(true);
  view.OnPointerDown(press);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(uiController.opened, std::vector<ui::EWindowType>{ui::EWindowType::Settings});
  // Hide has to drop the subscription that Show made, since the view is still there and the press
  // is handed to it directly.
  panel.Hide();
  view.OnPointerDown(press);
  EXPECT_EQ(clicks, 2) << "a hidden panel hears no taps";
}

TEST_F(LevelSettings, TheTogglesFlipTheSavedValuesAndQuitIsReportedOnce) {
  ui::LazyView<SettingsWindowView> lazy([this]() -> SettingsWindowView& {
    return ui::InstantiateTemplateView<SettingsWindowView>(templates.library, "board/settings_window", root);
  });
  SettingsWindow window(lazy, settings, audio);
  // Opposite starting values tell the two toggles apart: a window that mixed them up would show
  // music on and sound off.
  settings.SetSoundValue(1);
  settings.SetMusicValue(0);
  std::vector<std::string> events;
  auto s = window.OnToggleSounds.Subscribe([&](bool on) { events.push_back(on ? "sound on" : "sound off"); });
  auto m = window.OnToggleMusic.Subscribe([&](bool on) { events.push_back(on ? "music on" : "music off"); });
  auto q = window.OnQuitClick.Subscribe([&] { events.push_back("quit"); });

  ui::test::CountingWindowListener listener;
  window.WindowStartOpening(listener, ui::EWindowType::None);
  app.Step(30);
  ASSERT_EQ(listener.opened, 1);
  auto& view = *lazy.TryGet();
  EXPECT_TRUE(view.SoundShownOn());
  EXPECT_FALSE(view.MusicShownOn());
  // Raises the button's own click event, without a pointer or a hit test; the name must belong to
  // an object under the view that has a Button.
  auto click = [&](const char* button) {
    view.Owner().FindDeep(button)->GetComponent<engine::Button>()->OnClick.Raise();
  };

  click("ButtonSound");
  click("ButtonMusic");
  EXPECT_EQ(settings.SoundValue(), 0.0f);
  EXPECT_EQ(settings.MusicValue(), 1.0f);
  EXPECT_FALSE(view.SoundShownOn());
  EXPECT_TRUE(view.MusicShownOn());
  // The shown image takes the button's press tint.
  EXPECT_EQ(view.Owner().FindDeep("ButtonMusic")->GetComponent<engine::Button>()->TargetGraphic(),
            view.Owner().FindDeep("MusicOn")->GetComponent<engine::UiImage>());
  // Checked before quit and close are clicked, so the list holds one tap for each of the two
  // toggles.
  EXPECT_EQ(audio.played, (std::vector{contracts::ECommonAudio::TAP, contracts::ECommonAudio::TAP}));

  // The next start of the game reads what the toggles saved.
  storage::GameSettingsStorage reloaded;
  layer.Load({&reloaded});
  EXPECT_EQ(reloaded.SoundValue(), 0.0f);
  EXPECT_EQ(reloaded.MusicValue(), 1.0f);

  click("ButtonQuit");
  click("ButtonQuit");
  EXPECT_EQ(events, (std::vector<std::string>{"sound off", "music on", "quit"}));
  click("ButtonClose");
  app.Step(30);
  EXPECT_EQ(listener.backs, 1);

  // The subscriptions s, m and q are still in scope here, so it is Dispose, and not their end,
  // that has to cut them off.
  window.Dispose();
  window.OnQuitClick.Raise();
  EXPECT_EQ(events.size(), 3u) << "the scene's end drops the listeners";
}

// Neither boosters nor tools are bound in the scope, so the installed interaction rules have to
// come up without them.
TEST_F(LevelSettings, TheInstallerBindsTheWindowThePanelAndTheirRules) {
  RecordingUi uiController;
  FakeAttach attach;
  FakeLevelContext context;
  FakeCurtains curtains;
  engine::di::Scope scope{"CoreLevel"};
  scope.BindInstance(templates.library);
  scope.BindInstance(settings).As<storage::IGameSettingsStorage>();
  scope.BindInstance(audio).As<contracts::ICommonAudioController>();
  scope.BindInstance(uiController).As<ui::IUiController>();
  scope.BindInstance(attach).As<ui::IPanelAttachSettingsProvider>();
  scope.BindInstance(context).As<ILevelContextProvider>();
  scope.BindInstance(curtains).As<IWaitCurtainsLauncher>();
  CoreGameSettingsInstaller(scope, root, "board/settings_window", "board/settings_panel");
  scope.Build();
  // Starts the interaction rules; without it the panel would stay not interactable, as it is when
  // newly built.
  for (auto* init : scope.ResolveAll<app::ICommonInitializable>()) init->Initialize();
  auto& panel = dynamic_cast<SettingsPanel&>(scope.Resolve<ISettingsPanel>());
  EXPECT_TRUE(panel.IsInteractable());
  // Both interfaces must lead to one object; two panels would each hold their own interactable
  // state.
  EXPECT_EQ(&scope.Resolve<ui::IPanel>(), static_cast<ui::IPanel*>(&panel));
  // The name counts at the loading end, when visibility is worked out, so it is set before that
  // loop and not before Initialize.
  context.name = "QZ_1";
  for (auto* end : scope.ResolveAll<ILevelLoadingEnd>()) end->OnLevelLoadingEnd();
  EXPECT_FALSE(panel.CanShow());
  EXPECT_EQ(scope.Resolve<ui::IWindow>().Type(), ui::EWindowType::Settings);
  EXPECT_NE(dynamic_cast<ISettingsWindow*>(&scope.Resolve<ui::IWindow>()), nullptr);
  scope.Dispose();
}

}  // namespace
