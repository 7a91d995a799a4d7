// The home scene's settings button, settings window and profile window on their shipped
// templates: the switches saved in the player's settings, the sounds of the controls,
// the windows they lead to, and the names the profile shows.
#include "meta/flow/presentation/settings_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/random.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "fakes/counting_save_layer.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"
#include "meta/flow/presentation/profile_window.h"
#include "meta/flow/presentation/settings_window_installer.h"
#include "meta/profile/avatar.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "meta/profile/presentation/rename_window.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_completed_provider.h"
#include "meta/tutorials/meta_tutorial_fakes.h"
#include "storage/player_records.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_installer.h"

namespace {

using contracts::ECommonAudio;
using ui::EWindowType;

// Keeps order and repeats, so a test can compare the whole list. That catches a doubled sound as
// well as a missing one, which a mere flag could not.
class SettingsSoundRecorder : public contracts::ICommonAudioController {
 public:
  void PlaySound(ECommonAudio audio) override { played.push_back(audio); }
  std::vector<ECommonAudio> played;
};

// Records how a window was asked for together with its type, as in "single 3" or "enqueue 26", and
// opens nothing. Tests that need a window open call its opening method themselves.
class SettingsWindowRequests : public ui::UiController {
 public:
  void OpenSingle(EWindowType type) override { requests.push_back("single " + ui::test::TypeName(type)); }
  void OpenEnqueue(EWindowType type) override { requests.push_back("enqueue " + ui::test::TypeName(type)); }
  std::vector<std::string> requests;
};

// Quests count as passed up to one number: with passed at 6, quest 6 is complete and quest 7 is
// not. Raising the number notifies nobody, so a window shows the change only when something else
// makes it fill again.
class SettingsQuestProgress : public quest_test_bases::QuestComplitedProviderBase {
 public:
  bool IsQuestComplited(std::int32_t number) const override { return number <= passed; }
  bool IsQuestCompletedPreviously(std::int32_t number) const override { return number <= passed; }
  std::int32_t passed = 0;
};

struct SettingsAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override {
    return ui::EAttachableUiElementType::LeftContainerPanel;
  }
};

struct HomeSettings : ::testing::Test {
  // Component kinds are registered before a template is instantiated, since the templates are
  // built from them. The three storages are attached to one save layer, which lets a test load a
  // second storage from it and see what was saved.
  HomeSettings() {
    engine::RegisterRenderComponents(templates);
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    meta::GameSettingsFeatureInstaller().RegisterComponents(templates);
    layer.Load({&settings, &info, &progress});
  }
  template <typename View>
  ui::LazyView<View> Lazy(const char* name) {
    // Nothing is created until the view is first asked for, so tests can also cover the time
    // before it exists. The lambda keeps the name's pointer and not a copy, so pass a string
    // literal or another string that outlives the view.
    return ui::LazyView<View>(
        [this, name]() -> View& { return ui::InstantiateTemplateView<View>(templates, name, root); });
  }
  void Click(engine::GameObject& view, const char* child) {
    // The view itself may be the button, as with the settings panel, whose own object is named and
    // clicked; otherwise the name is searched beneath it. The ASSERT leaves only this helper, so
    // the calling test goes on after a missing child.
    engine::GameObject* object = view.Name() == child ? &view : view.FindDeep(child);
    ASSERT_NE(object, nullptr) << child;
    // Raises the button's event directly, without a pointer or a hit test. A click therefore
    // reaches a control of a closed window too, which the tests use to show that the window no
    // longer listens.
    object->GetComponent<engine::Button>()->OnClick.Raise();
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // A reference to an object owned by the scene, so app has to be declared before it. Views made
  // by Lazy are created under this object.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  fakes::SaveLayer layer;
  storage::GameSettingsStorage settings;
  storage::PlayerInfoStorage info;
  storage::PlayerProgressStorage progress;
  SettingsSoundRecorder audio;
  SettingsWindowRequests uiController;
  ui::test::CountingWindowListener listener;
};

// Covers the path from a tap on the panel's own object to both results: the click reported to
// subscribers and the request for the settings window.
TEST_F(HomeSettings, TheButtonReportsItsTapAndOpensTheSettingsAsTheOnlyWindow) {
  auto lazy = Lazy<meta::SettingsPanelView>("ui/panels/settings_panel");
  SettingsAttach attach;
  meta::SettingsPanel panel(lazy.Get(), uiController, attach);
  int clicks = 0;
  auto sub = panel.OnClick().Subscribe([&](ui::IClickablePanel&) { ++clicks; });
  panel.Show();
  // Shown a second time on purpose: if each showing attached another listener, the one tap below
  // would count twice and leave two requests.
  panel.Show();
  Click(lazy.Get().Owner(), "MetaSettingsPanel");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(uiController.requests, std::vector<std::string>{"single 3"});
  EXPECT_EQ(panel.Type(), ui::EPanelType::Settings);
}

// Follows one window through opening, closing and reopening, then its switches, its links and its
// disposal. The steps build on each other: the lists of events, requests and sounds are never
// cleared, so an added click changes the totals expected further down.
TEST_F(HomeSettings, TheSwitchesFlipTheSavedValuesAndReportTheirNewStateOnceHoweverOftenTheWindowOpened) {
  auto lazy = Lazy<meta::SettingsWindowView>("ui/windows/meta_settings_window");
  meta::SettingsWindow window(lazy, settings, uiController, audio);
  // A music value set elsewhere between 0 and 1 counts as on.
  settings.SetMusicValue(0.5f);
  settings.SetSoundValue(0);
  settings.SetNotificationsEnabled(true);
  std::vector<std::string> events;
  auto m = window.OnToggleMusic.Subscribe([&](bool on) { events.push_back(on ? "music on" : "music off"); });
  auto s = window.OnToggleSounds.Subscribe([&](bool on) { events.push_back(on ? "sound on" : "sound off"); });
  auto n = window.OnToggleNotification.Subscribe([&](bool on) { events.push_back(on ? "alerts on" : "alerts off"); });

  // Opens, closes and opens again, and stays open after the second round because only the first
  // one closes. If a reopening attached the listeners anew, each later click would flip its switch
  // twice and report two events.
  for (int i = 0; i < 2; ++i) {
    window.WindowStartOpening(listener, EWindowType::MainWindow);
    // Gives the transition time to finish; the listener counts an opening only when the window
    // reports it, as the check on opened below requires.
    app.Step(30);
    if (i == 0) window.WindowStartClosing(listener, EWindowType::MainWindow);
    app.Step(30);
  }
  ASSERT_EQ(listener.opened, 2);
  auto& view = *lazy.TryGet();
  EXPECT_TRUE(view.MusicToggle().IsShownOn());
  EXPECT_FALSE(view.SoundToggle().IsShownOn());
  EXPECT_TRUE(view.NotificationToggle().IsShownOn());

  // Music starts at 0.5, shown as on, so the first click takes it to 0. The second gives the full
  // 1.0 and not the earlier 0.5: the switch does not remember a partial volume.
  Click(view.Owner(), "MusicToggle");
  EXPECT_EQ(settings.MusicValue(), 0.0f);
  EXPECT_FALSE(view.MusicToggle().IsShownOn());
  Click(view.Owner(), "MusicToggle");
  EXPECT_EQ(settings.MusicValue(), 1.0f);
  Click(view.Owner(), "SoundToggle");
  Click(view.Owner(), "NotificationToggle");
  EXPECT_EQ(settings.SoundValue(), 1.0f);
  EXPECT_FALSE(settings.NotificationsEnabled());
  EXPECT_TRUE(view.SoundToggle().IsShownOn());
  EXPECT_FALSE(view.NotificationToggle().IsShownOn());
  // Four clicks and four events, in the order of the clicks and each with the state after the
  // flip. The two openings before them add nothing, so showing the saved values does not count as
  // a change.
  EXPECT_EQ(events, (std::vector<std::string>{"music off", "music on", "sound on", "alerts off"}));

  // The next start of the game reads what the switches saved.
  storage::GameSettingsStorage reloaded;
  // A second storage loaded from the same layer sees what was written there, not what the first
  // one holds in memory.
  layer.Load({&reloaded});
  EXPECT_EQ(reloaded.MusicValue(), 1.0f);
  EXPECT_EQ(reloaded.SoundValue(), 1.0f);
  EXPECT_FALSE(reloaded.NotificationsEnabled());

  // The profile and the language window (above the settings, which they go back to) are
  // quiet; the information window and the switches tap.
  Click(view.Owner(), "ButtonProfile");
  Click(view.Owner(), "ButtonInfo");
  Click(view.Owner(), "ButtonLanguage");
  // The list compares how each window is asked for as well as its type: the profile and the
  // language window are enqueued, the information window is opened singly.
  EXPECT_EQ(uiController.requests, (std::vector<std::string>{"enqueue 26", "single 129", "enqueue 6"}));
  // Four taps come from the switches (music twice, sound, notifications) and the fifth from the
  // information button. With parentheses the vector holds five equal entries; braces would mean
  // something else.
  EXPECT_EQ(audio.played, std::vector<ECommonAudio>(5, ECommonAudio::TAP));
  Click(view.Owner(), "ButtonClose");
  EXPECT_EQ(listener.backs, 1);

  // Closed, the window no longer hears its controls.
  window.WindowStartClosing(listener, EWindowType::MainWindow);
  app.Step(30);
  // The event still fires on the closed view, but the music value stays at the 1.0 set before.
  Click(view.Owner(), "MusicToggle");
  EXPECT_EQ(settings.MusicValue(), 1.0f);
  window.Dispose();
  // The signal itself can still be raised after Dispose; what is gone is the test's subscription,
  // so the list stays at its four events.
  window.OnToggleMusic.Raise(true);
  EXPECT_EQ(events.size(), 4u) << "the scene's end drops the listeners";
}

// The cloud save's account as the settings window sees it.
struct SettingsAccount : contracts::ISettingsConnectController, meta::IAvatarAccount {
  // One call toggles the account. From signed out it signs in and leaves the callback uncalled, so
  // the window gets no word of it; from signed in it signs out and calls back at once. The sign
  // button test relies on this difference.
  void OnSignIn(std::function<void()> onChangedSign) override {
    ++signs;
    if (!signedIn) {
      signedIn = true;  // a login goes on by itself
      return;
    }
    signedIn = false;
    onChangedSign();
  }
  // Reads the opposite way from IsLoggedIn: true means there is someone to sign in, so the window
  // shows the sign-in side of its button while nobody is logged in.
  bool GetSignInState() const override { return !signedIn; }
  bool IsLoggedIn() const override { return signedIn; }
  bool IsFirstLogin() const override { return false; }
  bool signedIn = false;
  int signs = 0;
};

struct SettingsAvatars : meta::IAvatarController {
  void PopulateAvatars(engine::GameObject&) override {}
  // Answers within the call. The model is a local, so the pointer is valid only while the callback
  // runs, and a receiver has to take what it needs then. With no image set the callback gets null,
  // which the window must take as no change.
  void GetPlayerAvatarImage(meta::AvatarSpriteCallback onCallback) override {
    if (!image) return onCallback(nullptr);
    const meta::AssetReferenceSpriteModel model{*image, false};
    onCallback(&model);
  }
  // Gives the player's picture for any index, which is enough for a window that shows the player
  // alone.
  void GetAvatarImage(std::int32_t, bool, meta::AvatarSpriteCallback onCallback) override {
    GetPlayerAvatarImage(std::move(onCallback));
  }
  std::int32_t GetAvatarsCount() const override { return 3; }
  std::int32_t GetPlayerIndex() const override { return 0; }
  std::optional<std::string> image;
};

// Separates the moments at which the window looks at the account: on opening, when the sign-out
// callback runs, and when OnSignOut is raised. The image is changed just before each, so the
// expected path tells which moment fetched it.
TEST_F(HomeSettings, TheSignButtonShowsTheAccountsStateAndTheProfileImageFollowsASignOut) {
  auto lazy = Lazy<meta::SettingsWindowView>("ui/windows/meta_settings_window");
  SettingsAccount account;
  SettingsAvatars avatars;
  avatars.image = "sprites/profile/avatar_2";
  // The same account goes in twice because it serves as two interfaces: the connection behind the
  // sign button and the source of the sign-out signal for the picture.
  meta::SettingsWindow window(lazy, settings, uiController, audio, &account, &avatars, &account, "en");
  window.WindowStartOpening(listener, EWindowType::MainWindow);
  app.Step(30);
  auto& view = *lazy.TryGet();
  EXPECT_TRUE(view.IsSignShown());
  EXPECT_TRUE(view.IsSocialDescriptionShown());
  EXPECT_TRUE(view.IsSignInShown());
  EXPECT_FALSE(view.IsSignOutShown());
  EXPECT_EQ(view.ProfileImage(), "sprites/profile/avatar_2");

  // A login started here shows the next time the window opens.
  Click(view.Owner(), "ButtonSign");
  EXPECT_TRUE(account.signedIn);
  // The account is signed in by now, but its callback was not called, so the button keeps its old
  // side until the next opening reads the state again.
  EXPECT_TRUE(view.IsSignInShown());
  window.WindowStartClosing(listener, EWindowType::MainWindow);
  app.Step(30);
  // Changed while the window is closed, so the new path below can come only from a fetch made on
  // reopening.
  avatars.image = "sprites/profile/avatar_0";
  window.WindowStartOpening(listener, EWindowType::MainWindow);
  app.Step(30);
  EXPECT_TRUE(view.IsSignOutShown());
  EXPECT_EQ(view.ProfileImage(), "sprites/profile/avatar_0");

  // Signing out turns the button at once, and the account's picture goes.
  Click(view.Owner(), "ButtonSign");
  EXPECT_TRUE(view.IsSignInShown());
  avatars.image = "sprites/profile/avatar_1";
  // Raised by hand, since signing out through the button does not raise it in this account. The
  // button's side and the picture are thus tested as separate reactions.
  account.OnSignOut.Raise();
  EXPECT_EQ(view.ProfileImage(), "sprites/profile/avatar_1");
  // An answer without a picture changes nothing.
  avatars.image.reset();
  // The answer is now null. The view keeps avatar_1 instead of going blank.
  account.OnSignOut.Raise();
  EXPECT_EQ(view.ProfileImage(), "sprites/profile/avatar_1");
  EXPECT_EQ(audio.played, std::vector<ECommonAudio>(2, ECommonAudio::TAP));
  window.Dispose();
}

// Each round builds its own window and view, because the device language is handed over in the
// constructor. The other languages show that hiding depends on Russian and not on the missing
// avatar services.
TEST_F(HomeSettings, OnADeviceSetToRussianTheSignButtonAndItsDescriptionNeverShow) {
  for (const char* language : {"ru", "en", ""}) {
    auto lazy = Lazy<meta::SettingsWindowView>("ui/windows/meta_settings_window");
    SettingsAccount account;
    meta::SettingsWindow window(lazy, settings, uiController, audio, &account, nullptr, nullptr, language);
    window.WindowStartOpening(listener, EWindowType::MainWindow);
    app.Step(30);
    auto& view = *lazy.TryGet();
    const bool shown = std::string(language) != "ru";
    EXPECT_EQ(view.IsSignShown(), shown) << language;
    EXPECT_EQ(view.IsSocialDescriptionShown(), shown) << language;
    // An explicit request to activate the sign-in must not bring the button back on a Russian
    // device, so both checks are repeated after it.
    view.SetActiveSignIn(true);
    EXPECT_EQ(view.IsSignShown(), shown) << language;
    EXPECT_EQ(view.IsSocialDescriptionShown(), shown) << language;
    window.WindowStartClosing(listener, EWindowType::MainWindow);
    app.Step(30);
    window.Dispose();
    // The window is disposed first, then its view is destroyed and the app stepped once, so the
    // next round starts without this round's objects under the canvas.
    view.Owner().Destroy();
    app.Step(1);
  }
}

// Runs from names set before the view exists, through the first fill, to a refill caused by
// progress. The duck's name is stored from the start, so its hidden line shows that the quest
// decides and not a missing name.
TEST_F(HomeSettings, TheProfileShowsTheNamesCutToTenCharactersAndTheDuckOnlyAfterItsQuest) {
  auto lazy = Lazy<meta::ProfileEditWindowView>("ui/windows/profile_window");
  SettingsQuestProgress quests;
  // The list names quest 6 as the one that reveals the duck's line. At first no quest is passed,
  // so the line stays hidden although its name is set.
  meta::ProfileEditWindow window(lazy, info, progress, &quests, {6});
  window.Initialize();
  info.SetPlayerName("Bartholomew!");  // before the view exists: nothing to fill
  EXPECT_FALSE(lazy.IsCreated());
  info.SetDuckName("Quackers");
  window.WindowStartOpening(listener, EWindowType::Settings);
  app.Step(30);
  auto& view = *lazy.TryGet();
  // The stored name has twelve characters and the view shows the first ten. The cut belongs to the
  // display; the storage was given the full name.
  EXPECT_EQ(view.PlayerEditView().ShownText(), "Bartholome");
  EXPECT_FALSE(view.DuckEditView().IsVisible());
  // The quest passes: the duck's line shows with the next fill.
  quests.passed = 6;
  // Passing the quest tells the window nothing by itself; the changed level is what makes it fill
  // again and ask about the quest.
  progress.SetLevel(progress.Level() + 1);
  EXPECT_TRUE(view.DuckEditView().IsVisible());
  EXPECT_EQ(view.DuckEditView().ShownText(), "Quackers");

  Click(view.Owner(), "ButtonConfirm");
  Click(view.Owner(), "ButtonBack");
  // Confirm and back both just lead back, one count each.
  EXPECT_EQ(listener.backs, 2);
  window.Dispose();
  // After Dispose a changed name no longer reaches the view, which still shows the earlier text.
  info.SetPlayerName("Ann");
  EXPECT_EQ(view.PlayerEditView().ShownText(), "Bartholome");
}

// Binds the view to a line built by hand instead of a template, so the cutting is tested apart
// from the window. The cases go from below the limit, through exactly ten characters, to above it,
// and then to letters of two bytes.
TEST(ProfileEntityEditView, KeepsAtMostTenCharactersAndNeverCutsOneInHalf) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  auto& line = app.GetScene().CreateObject("Line");
  auto& text = line.CreateChild("Text");
  text.AddComponent<engine::UiText>();
  meta::ProfileEntityEditView view;
  view.Bind(line, "test");
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"Ann", "Ann"},
      {"Tenletters", "Tenletters"},
      {"Twelveletter", "Twelvelett"},
      {"Zoë Zoë Zoë", "Zoë Zoë Zo"},  // ë is two bytes, one character
      {"Ёжик Ёжик Ёжик", "Ёжик Ёжик "},
  };
  for (const auto& c : cases) {
    // Counting bytes would give other results: ten bytes of the Zoë case end after its eighth
    // character, while the expected text has ten characters in twelve bytes. A space in tenth
    // place is kept, as in the last case.
    view.SetText(c.name);
    EXPECT_EQ(view.ShownText(), c.shown) << c.name;
  }
}

// Installs into a scope that holds just the instances bound here, so a new dependency of these
// installers needs a binding in this test as well. The scope holds no quest service, and the
// windows have to resolve without one.
TEST_F(HomeSettings, TheInstallerBindsTheButtonTheWindowsAndTakesTheQuestsWhereTheyAre) {
  SettingsAttach attach;
  engine::di::Scope scope{"MetaStory"};
  scope.BindInstance(templates);
  scope.BindInstance(settings).As<storage::IGameSettingsStorage>();
  scope.BindInstance(info).As<storage::IPlayerInfoStorage>();
  scope.BindInstance(progress).As<storage::IPlayerProgressStorage>();
  scope.BindInstance(audio).As<contracts::ICommonAudioController>();
  scope.BindInstance(uiController).As<ui::IUiController>();
  scope.BindInstance(attach).As<ui::IPanelAttachSettingsProvider>();
  fakes::Texts texts;
  engine::SharedRandom random{7};
  scope.BindInstance(texts).As<contracts::ILocalization>();
  scope.BindInstance(random).As<engine::IRandomSource>();
  meta::MetaGameSettingsInstaller(scope, root, DINER_CONTENT_DIR);
  // The rename window and the name lists, which the home scene lists after the settings.
  meta::MetaRenameInstaller(scope, root, DINER_CONTENT_DIR);
  std::vector<EWindowType> windows;
  for (auto* window : scope.ResolveAll<ui::IWindow>()) windows.push_back(window->Type());
  // The order is part of the expectation: it follows the order of the two installer calls, and the
  // next check takes the settings window by its index 0.
  EXPECT_EQ(windows, (std::vector{EWindowType::Settings, EWindowType::ProfileEdit, EWindowType::Rename}));
  EXPECT_EQ(scope.Resolve<ui::IPanel>().Type(), ui::EPanelType::Settings);
  EXPECT_NE(dynamic_cast<meta::ISettingsWindow*>(scope.ResolveAll<ui::IWindow>()[0]), nullptr);
  // The profile's names are the settings' too.
  bool isDefault = false;
  // The call returns the name and sets isDefault through its argument, so the flag has to be read
  // after it. The name must not be empty even though none was stored.
  EXPECT_FALSE(scope.Resolve<meta::INameProvider>().GetName(meta::ESelectNameType::PlayerName, isDefault).empty());
  EXPECT_TRUE(isDefault) << "a fresh player's name is a default one";
  EXPECT_EQ(scope.Resolve<meta::INameValidationController>().GetValid("a b"), "ab");
  EXPECT_NE(dynamic_cast<meta::RenameController*>(&scope.Resolve<meta::IRenameController>()), nullptr);
  // Ends the scope while the locals and fixture members bound to it are still alive.
  scope.Dispose();
}

}  // namespace

namespace profile_names {

// The rename window over the profile window, as the home scene wires them: names drawn
// from one-name lists, so the default is known.
struct HomeRename : HomeSettings {
  // This body runs after the base has registered its components and after the members below exist.
  // The rename view is among those members, but it is created on first use, so registering its
  // components here is still in time.
  HomeRename() {
    meta::RegisterRenameComponents(templates);
    databases.PlayerNames = {"NAMES/P"};
    databases.DuckNames = {"NAMES/D"};
  }
  // Brings the window up and lets its opening finish, with the profile as the other window of the
  // switch. The controller must have been told what to rename before this, as the field is filled
  // on opening.
  void Open(ui::IWindow& window) {
    window.WindowStartOpening(listener, EWindowType::ProfileEdit);
    app.Step(30);
  }
  // Closes the window and nothing more. Storing a name belongs to the controller's step before the
  // switch, which Renaming::Leave adds.
  void Leave(ui::IWindow& window) {
    window.WindowStartClosing(listener, EWindowType::ProfileEdit);
    app.Step(30);
  }

  // Holds the texts for the two list entries and the button label. With one entry in each list,
  // the drawn name does not depend on the random source.
  fakes::Texts texts{{"NAMES/P", "Sunny"}, {"NAMES/D", "Waddles"}, {"UI/RENAME_SAVE", "Save"}};
  engine::SharedRandom random{7};
  meta::NameDatabases databases;
  meta::NameValidationController validation;
  ui::LazyView<meta::RenameWindowView> renameView = Lazy<meta::RenameWindowView>("meta/ui/rename_window");
};

// The window, its data and its controller, as the home scene binds them.
struct Renaming {
  // Members are initialised in the order of their declaration, not of this list: names before
  // data, and window and data before controller, which is given both. Reordering the fields would
  // hand over objects not yet built.
  explicit Renaming(HomeRename& home)
      : names(home.info, home.texts, home.random, home.databases),
        window(home.renameView, home.texts, home.validation),
        data(names, home.texts, home.info),
        controller(window, data, home.uiController) {}
  // As the window system does at the start of the switch that leaves the window.
  void Leave(HomeRename& home) {
    // The controller is told first, while the window still holds the player's choice; this is the
    // step at which a saved name is stored. Only then does the window close.
    controller.OnBeforeWindowSwitch(EWindowType::ProfileEdit, EWindowType::Rename);
    home.Leave(window);
  }
  meta::NameProvider names;
  meta::RenameWindow window;
  meta::RenameFactory data;
  meta::RenameController controller;
};

// Follows a first naming through both windows: the profile's edit button, the request, the
// prefilled field, the save and the profile's refreshed line. Both windows stay alive together,
// because the last step needs the profile to hear the change.
TEST_F(HomeRename, TheProfileShowsTheSavedNamesItsEditButtonOpensTheRenameWithADrawnNameAndTheNewNameShows) {
  Renaming rename(*this);
  auto lazy = Lazy<meta::ProfileEditWindowView>("ui/windows/profile_window");
  SettingsQuestProgress quests;
  // Needed for the duck's line to be shown, as the profile ties it to quest 6.
  quests.passed = 6;
  meta::ProfileEditWindow profile(lazy, info, progress, &quests, {6}, &rename.controller);
  profile.Initialize();
  Open(profile);
  auto& view = *lazy.TryGet();
  EXPECT_EQ(view.PlayerEditView().ShownText(), "") << "no name given, none shown";
  EXPECT_EQ(view.DuckEditView().ShownText(), "");

  // The search starts at the duck's own line, so it is her edit button that is clicked and the
  // duck's name that is drawn.
  Click(*view.Owner().FindDeep("DuckEditView"), "ButtonEdit");
  EXPECT_EQ(uiController.requests, std::vector<std::string>{"single 29"}) << "a front window over the profile";
  Open(rename.window);
  auto& field = *renameView.Get().Owner().FindDeep("NameInput")->GetComponent<engine::InputField>();
  EXPECT_EQ(field.Text(), "Waddles") << "the rename offers the drawn default";
  EXPECT_FALSE(renameView.Get().Owner().FindDeep("ButtonClose")->ActiveSelf()) << "a first name must be saved";
  EXPECT_EQ(
      renameView.Get().Owner().FindDeep("ButtonConfirm")->FindDeep("Label")->GetComponent<engine::UiText>()->Text(),
      "Save");
  field.SetText("Sir Quäck!");
  // The space, the ä and the exclamation mark go, and seven letters remain. The field is changed
  // at once, so the player sees what would be stored.
  EXPECT_EQ(field.Text(), "SirQuck") << "what a name may not hold vanishes as it is typed";
  Click(renameView.Get().Owner(), "ButtonConfirm");
  EXPECT_EQ(listener.backs, 1);
  // The confirm button only asks to go back and marks the name as wanted; the storage is untouched
  // until the switch.
  EXPECT_EQ(info.DuckName(), "") << "stored as the window is left";
  rename.Leave(*this);
  // The store happens in the controller's step before the switch, and the profile follows the
  // storage, not the rename window.
  EXPECT_EQ(info.DuckName(), "SirQuck");
  EXPECT_EQ(view.DuckEditView().ShownText(), "SirQuck") << "the profile shows the new name at once";
  profile.Dispose();
}

// All cases run through one window, view and field, so they also show that no typed text or choice
// carries over from the case before.
TEST_F(HomeRename, TheFieldTakesTenCharactersAndABlankSaveOrACloseKeepsThePrefilledName) {
  Renaming rename(*this);
  auto& view = renameView.Get();
  auto& field = *view.Owner().FindDeep("NameInput")->GetComponent<engine::InputField>();
  const struct Case {
    const char* saved;  // before; "" for never named
    std::string typed;
    const char* button;
    const char* shown;  // in the field after typing
    const char* stored;
  } cases[] = {
      {"", "", "ButtonConfirm", "", "Sunny"},  // a first naming saves the default
      {"", "Sunny", "ButtonConfirm", "Sunny", "Sunny"},
      {"Ann", "", "ButtonConfirm", "", "Ann"},
      {"Ann", "   ", "ButtonConfirm", "", "Ann"},
      {"Ann", "Zed", "ButtonClose", "Zed", "Ann"},
      {"Ann", "Elevenchars", "ButtonConfirm", "Elevenchar", "Elevenchar"},
      {"Ann", "Наташа Иванова", "ButtonConfirm", "НаташаИва", "НаташаИва"},  // cut at ten, then the space goes
      {"Ann", std::string(10000, 'a'), "ButtonConfirm", "aaaaaaaaaa", "aaaaaaaaaa"},
  };
  for (const Case& c : cases) {
    // Set before the rename is asked for, so that the window meets this name, or the lack of one.
    // It also undoes what the previous case stored.
    info.SetPlayerName(c.saved);
    rename.controller.RenameSingle(meta::ESelectNameType::PlayerName);
    Open(rename.window);
    // The expression asks whether the saved name has a first character. Someone already named may
    // close without saving; on a first naming the close button is inactive.
    EXPECT_EQ(view.Owner().FindDeep("ButtonClose")->ActiveSelf(), *c.saved != 0) << c.typed;
    // Two rules meet here, and their order shows: the text is cut to ten characters first and then
    // loses what a name may not hold. "Наташа Иванова" is cut after "Ива", and dropping the space
    // leaves nine letters. Removing the space first would have left ten.
    field.SetText(c.typed);
    EXPECT_EQ(field.Text(), c.shown) << c.typed;
    Click(view.Owner(), c.button);
    // Leaving is what stores, so the storage is compared only after it. A blank save falls back to
    // the prefilled name, which is the saved one or, on a first naming, the drawn "Sunny".
    rename.Leave(*this);
    EXPECT_EQ(info.PlayerName(), c.stored) << c.typed;
  }

  // Left by another window's switch, neither saved nor closed: nothing is stored, and the
  // next switch stores nothing either.
  info.SetPlayerName("Ann");
  rename.controller.RenameSingle(meta::ESelectNameType::PlayerName);
  Open(rename.window);
  field.SetText("Zed");
  rename.Leave(*this);
  // The window is closed, so this click must not count as a save; the switch announced right after
  // it would otherwise store the typed "Zed".
  Click(view.Owner(), "ButtonConfirm");
  rename.controller.OnBeforeWindowSwitch(EWindowType::ProfileEdit, EWindowType::Rename);
  EXPECT_EQ(info.PlayerName(), "Ann");

  fakes::ErrorLog errors;
  const auto requests = uiController.requests.size();
  // A value outside the two names must be dropped before a window is requested. The count of
  // requests is taken beforehand because the cases above have already added theirs.
  rename.controller.RenameEnqueue(static_cast<meta::ESelectNameType>(5));
  EXPECT_EQ(uiController.requests.size(), requests) << "only the two names can be edited";
  EXPECT_TRUE(errors.lines.empty()) << "nothing is logged for it";
}

// Covers two things on one open window: which of two pending renames wins, and how the panel moves
// with the field's focus.
TEST_F(HomeRename, ASecondRenameReplacesTheFirstAndThePanelRisesWhileTheFieldHasTheFocus) {
  info.SetPlayerName("Ann");
  info.SetDuckName("Bo");
  Renaming rename(*this);
  rename.controller.RenameSingle(meta::ESelectNameType::PlayerName);
  rename.controller.RenameEnqueue(meta::ESelectNameType::DuckName);
  // Both requests go out, as the controller does not merge them. What is replaced is the data
  // behind the window: the field then shows the duck's name and not the player's.
  EXPECT_EQ(uiController.requests, (std::vector<std::string>{"single 29", "enqueue 29"}));
  Open(rename.window);
  auto& view = renameView.Get();
  auto& field = *view.Owner().FindDeep("NameInput")->GetComponent<engine::InputField>();
  EXPECT_EQ(field.Text(), "Bo");

  auto& panel = *view.Owner().FindDeep("Panel")->GetComponent<engine::RectTransform>();
  // Taken before the focus, so the distances are measured from wherever the template puts the
  // panel.
  const float rest = panel.AnchoredPosition().y;
  field.Focus();
  // Short enough to catch the panel in motion: it must have left its rest and not yet reached the
  // full distance, which rules out a jump. The longer step after it lets the movement end.
  app.Step(3);
  EXPECT_TRUE(view.IsMovedUp());
  EXPECT_GT(panel.AnchoredPosition().y, rest) << "on its way up";
  EXPECT_LT(panel.AnchoredPosition().y, rest + meta::RenameWindowView::MoveUpDistance);
  app.Step(30);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, rest + meta::RenameWindowView::MoveUpDistance);
  // Ending the edit sends the panel back to the same height it started from, so repeated focusing
  // does not make it creep upwards.
  field.EndEdit();
  app.Step(30);
  EXPECT_FALSE(view.IsMovedUp());
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, rest);

  // Saved after the focus has come and gone, to show that the second rename is still the one in
  // force.
  field.SetText("Pip");
  Click(view.Owner(), "ButtonConfirm");
  rename.Leave(*this);
  EXPECT_EQ(info.DuckName(), "Pip");
  EXPECT_EQ(info.PlayerName(), "Ann") << "the first rename's store never runs";
}

}  // namespace profile_names
