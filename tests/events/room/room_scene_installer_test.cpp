// The room scene's rules bound as the scene binds them: the shipped room's quests open
// once its settings have loaded, and the building state the scene's shared code reads is
// the room shown.

#include "events/room/scene/room_scene_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "app/game_time.h"
#include "app/initialization.h"
#include "app/resource_provider.h"
#include "economy/currencies/currency_storage.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_quests.h"
#include "meta/buildings/building_storage_proxy.h"
#include "ui/windows/ui_controller.h"

namespace room_scene_installer_test {

// A window controller that stays on the main window: requests to open or go back are dropped, so
// the scene in the first test runs without a single window switch.
class QuietUi : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void BackOnce() override {}
};

// Drops each cutscene it is given. The first test installs only the quest rules, which still need
// a cutscenes controller to resolve, and it plays no cutscene.
class NoCutscenes : public contracts::ICutscenesController {
 public:
  void StartCutscene(contracts::CutsceneDataPtr, bool) override {}
};

// Reports the running room as shown and its time as not over, and ignores Start and Stop, so no
// test here meets the end of the event.
class StillTimer : public events::IEventRoomTimerController {
 public:
  void Start(engine::DateTime) override {}
  void Stop() override {}
  bool ShowsRunningRoom() const override { return true; }
  bool TimeIsOver() const override { return false; }
};

// Answers with the same default time on each call and drops offsets. Time in these tests passes
// through the fiber frames, not through this clock.
class Now : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return {}; }
  void SetTimeOffset(std::int64_t) override {}
};

// Covers the quest rules alone, with no cutscene installer: first the frame in which the quests
// open, then the building state behind the proxy.
TEST(EventRoomSceneComposition, TheShippedRoomsQuestsOpenOnceItsSettingsLoadAndItsItemsAreTheSceneBuildings) {
  events::EventRoomStorage rooms;
  // The storage is filled before the scene is built, because the room to show is taken from it:
  // the event is started, Parlor is its room, and Parlor exists as a record that can hold building
  // defaults.
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  // The first number is the sofa's variant. It is 2 rather than 0 so that the proxy check at the
  // end can tell this room's saved state from an untouched one.
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{meta::EBuildingId::ROOM_SOFA, 2, 0, true});
  economy::CurrencyStorage currency;
  Now now;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  QuietUi ui;
  NoCutscenes cutscenes;
  StillTimer timer;

  // The scopes come after the locals bound into them, so they are destroyed first and do not
  // outlive the instances they refer to.
  engine::di::Scope project("Project");
  // One storage object is bound under four interfaces, so the code that opens quests, reads the
  // room's state and changes its items works on the same data the test inspects directly.
  project.BindInstance(rooms)
      .As<events::IEventRoomStorage, events::IEventRoomStateStorage, events::IEventRoomQuestStorage,
          events::IEventRoomItemsStorage>();
  project.BindInstance(currency).As<economy::ICurrencyStorage>();
  project.BindInstance(now).As<app::IDateTimeProvider>();
  // The project scope is the parent, so the storage, the currency and the clock are found through
  // it, while everything bound below belongs to the scene alone.
  engine::di::Scope scene("MetaRoom", &project);
  scene.BindInstance(fibers).As<app::IFiberManager>();
  scene.BindInstance(resources).As<app::IAmbitResourceProvider>();
  scene.BindInstance(templates).AsSelf();
  scene.BindInstance(ui).As<ui::IUiController>();
  scene.BindInstance(cutscenes).As<contracts::ICutscenesController>();
  scene.BindInstance(timer).As<events::IEventRoomTimerController>();
  // The installer only adds bindings, so it has to run before Build; the objects are resolved from
  // the finished scope afterwards.
  events::MetaEventRoomQuestsInstaller(scene);
  scene.Build();

  // Build does not start anything by itself here: the test runs the initializables in the order
  // the scope returns them, and this is what sets off the loading of the room's settings.
  for (app::IOrderedInitializable* initializable : scene.ResolveAll<app::IOrderedInitializable>())
    initializable->Initialize();
  EXPECT_TRUE(rooms.OpenQuests().empty()) << "the settings load in a later frame";
  fibers.Frame(2);
  // Two frames are enough for the settings to arrive. Just one quest is open at first, the one
  // with id 0. The size is asserted because the next line indexes the list.
  ASSERT_EQ(rooms.OpenQuests().size(), 1u);
  EXPECT_EQ(rooms.OpenQuests()[0].Id, 0);
  EXPECT_NE(scene.TryResolve<events::IEventRoomQuestExecutor>(), nullptr);

  // The scene's shared code reads buildings through this proxy and knows nothing of rooms. The
  // answer 2 can only come from the Parlor default set at the top.
  auto& proxy = scene.Resolve<meta::IProxyBuildingStateStorage>();
  EXPECT_EQ(proxy.Current().GetBuildingVariant(meta::EBuildingId::ROOM_SOFA), 2);
  // Disposed by hand while the bound locals are all still alive.
  scene.Dispose();
}

}  // namespace room_scene_installer_test

#include "contracts/localization/localization.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "meta/audio/meta_audio.h"
#include "meta/cutscenes/cutscene_executor.h"
#include "meta/cutscenes/presentation/steps/flow_steps.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "storage/player_records.h"
#include "ui/canvas/cinema_stripes.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/windows/canvas_ui_provider.h"

namespace room_scene_installer_test {

// A window stack that switches at once and tells the scene's listeners.
class InstantWindows : public ui::IUiController {
 public:
  // Reading back() is valid because the stack starts with the main window and BackOnce leaves the
  // last entry in place.
  ui::EWindowType Current() const override { return stack.back(); }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType w) override { Switch(w, true); }
  void OpenSingle(ui::EWindowType w) override { Switch(w, true); }
  void BackOnce() override {
    // The target is the window below the top. With [MainWindow, Cutscene] the call is
    // Switch(MainWindow, false), which pops Cutscene and leaves the target on top; with one window
    // left nothing happens and no listener is told.
    if (stack.size() > 1) Switch(stack[stack.size() - 2], false);
  }
  // Goes down one window at a time, so listeners hear about each window closed on the way and not
  // just about the last one.
  void BackFull() override {
    while (stack.size() > 1) BackOnce();
  }
  // Empty until the test fills it after Build, since the listeners come out of the scope that this
  // object is itself bound into. Switches before that are heard by nobody.
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
  std::vector<ui::EWindowType> stack{ui::EWindowType::MainWindow};

 private:
  void Switch(ui::EWindowType to, bool push) {
    // Taken before the stack changes, because afterwards the window being left is either buried or
    // gone.
    const ui::EWindowType from = stack.back();
    if (push)
      stack.push_back(to);
    else
      stack.pop_back();
    // Told after the stack has changed, so a listener that asks for Current() gets the new window.
    // A listener may also switch again from inside the call: the nested Switch changes the stack,
    // not the list walked here.
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(to, from);
  }
};

// Returns the key itself as the text, so a test can check which line was asked for without
// depending on a translation.
class KeyTexts : public contracts::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "English";
};

// Plays the dialog window without a view: it keeps the messages in order and holds the continue
// callback until the test calls it in the player's place. The second callback is dropped.
class Dialogs : public meta::ICharacterDialogsController {
 public:
  void SetupDialog(std::function<void()> onContinue, std::function<void()>) override { next = std::move(onContinue); }
  void InsertCharacter(const meta::DialogCharacterData&) override {}
  void SetMessage(const std::string& message) override { lines.push_back(message); }
  // Empty when no dialog is waiting, so it must be checked before it is called.
  std::function<void()> next;
  std::vector<std::string> lines;
};

// Gives the player and the duck the same name and ignores changes, which is enough for dialog
// texts that may ask for either.
class Names : public storage::IPlayerInfoStorage {
 public:
  const std::string& PlayerName() const override { return name; }
  void SetPlayerName(const std::string&) override {}
  const std::string& DuckName() const override { return name; }
  void SetDuckName(const std::string&) override {}
  engine::DateTime LastPlayerGameTime() const override { return {}; }
  void SetLastPlayerGameTime(engine::DateTime) override {}
  std::string name = "Sam";
};

// What the shared cutscene steps use in the room scene: the sounds played are kept, the
// canvas has a letterbox, the title cards have no template.
class Sounds : public meta::IMetaAudioController {
 public:
  void PlaySound(meta::EMetaAudio audio) override { played.push_back(audio); }
  std::vector<meta::EMetaAudio> played;
};

// Hands the cutscene code the object that carries the stripes. It keeps a reference, so the object
// has to outlive it, and it offers no attach points.
class Letterbox : public ui::ICanvasUIProvider {
 public:
  explicit Letterbox(engine::GameObject& stripes) : _stripes(stripes) {}
  engine::GameObject* CinemaStripesView() const override { return &_stripes; }
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType) override { return nullptr; }

 private:
  engine::GameObject& _stripes;
};

// Notes which card was asked for and then returns null, so the cutscene has to carry on without a
// card view. Build is therefore left with nothing to do.
class NoTitleCards : public ui::IFrontScreenBlockerViewFactory, public ui::IFrontScreenBlockerViewBuilder {
 public:
  ui::IFrontScreenBlockerView* CreateView(ui::EFrontScreenBlockerId id) override {
    asked.push_back(id);
    return nullptr;
  }
  void Build(ui::IFrontScreenBlockerView&, ui::EFrontScreenBlockerId) override {}
  std::vector<ui::EFrontScreenBlockerId> asked;
};

// Bundles what the shared steps need with the application that owns the stripes object. The scene
// receives references to its members, so it must be disposed before this struct goes away.
struct SharedSteps {
  SharedSteps() { stripes.SetActive(false); }  // hidden until a cutscene shows it
  void BindInto(engine::di::Scope& scene) {
    scene.BindInstance(sounds).As<meta::IMetaAudioController>();
    scene.BindInstance(letterbox).As<ui::ICanvasUIProvider>();
    scene.BindInstance(cards).As<ui::IFrontScreenBlockerViewFactory, ui::IFrontScreenBlockerViewBuilder>();
  }
  // Declared first because members are initialized in this order: the stripes object is created in
  // this application's scene, the view is added to that object, and the letterbox then refers to
  // it.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::GameObject& stripes = app.GetScene().CreateObject("CinemaStripes");
  ui::CinemaStripesWindowView& stripesView = stripes.AddComponent<ui::CinemaStripesWindowView>();
  Sounds sounds;
  Letterbox letterbox{stripes};
  NoTitleCards cards;
};

// Hands a cutscene built in code straight to the controller. The scene's initializables are not
// run, so no room settings load and no quest takes part.
TEST(EventRoomSceneComposition, ARoomCutscenePlaysItsSoundTitleCardLetterboxAndPauseSteps) {
  events::EventRoomStorage rooms;
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  economy::CurrencyStorage currency;
  Now now;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  InstantWindows windows;
  StillTimer timer;
  KeyTexts texts;
  Dialogs dialogs;
  Names names;
  SharedSteps shared;
  engine::di::Scope project("Project");
  project.BindInstance(rooms)
      .As<events::IEventRoomStorage, events::IEventRoomStateStorage, events::IEventRoomQuestStorage,
          events::IEventRoomItemsStorage>();
  project.BindInstance(currency).As<economy::ICurrencyStorage>();
  project.BindInstance(now).As<app::IDateTimeProvider>();
  project.BindInstance(names).As<storage::IPlayerInfoStorage>();
  engine::di::Scope scene("MetaRoom", &project);
  scene.BindInstance(fibers).As<app::IFiberManager>();
  scene.BindInstance(resources).As<app::IAmbitResourceProvider>();
  scene.BindInstance(templates).AsSelf();
  scene.BindInstance(windows).As<ui::IUiController>();
  scene.BindInstance(timer).As<events::IEventRoomTimerController>();
  scene.BindInstance(texts).As<contracts::ILocalization>();
  scene.BindInstance(dialogs).As<meta::ICharacterDialogsController>();
  shared.BindInto(scene);
  // Supplies the cutscenes controller that the first test binds by hand, so here the steps really
  // run.
  events::MetaEventRoomCutsceneInstaller(scene);
  events::MetaEventRoomQuestsInstaller(scene);
  scene.Build();
  // The listeners exist only once the scope is built, and they are connected before the cutscene
  // starts so that they hear the switches it causes.
  windows.listeners = scene.ResolveAll<ui::IAfterWindowSwitchListener>();
  EXPECT_NE(scene.TryResolve<meta::ICutsceneUtil>(), nullptr);

  // Two different sounds mark the places before and after the pause, so the list of played sounds
  // shows how far the cutscene has come.
  auto sound = std::make_shared<meta::PlaySoundStepData>();
  sound->SoundId = meta::EMetaAudio::TAP_CHEST;
  auto letterboxOn = std::make_shared<meta::CinemaViewStepData>();
  letterboxOn->isActive = true;
  // Only the show flag is set. The blocker id stays at its default, which the check on the asked
  // cards expects to be NewDay.
  auto card = std::make_shared<meta::FrontScreenBlockerStepData>();
  card->IsBlockerShow = true;
  auto pause = std::make_shared<meta::WaitForSecondsStepData>();
  // Half a second, longer than the two frames run before the first checks, so these find the
  // cutscene still waiting here.
  pause->Delay = 0.5f;
  auto after = std::make_shared<meta::PlaySoundStepData>();
  after->SoundId = meta::EMetaAudio::BUBBLE_APPEAR;
  auto cutscene = std::make_shared<contracts::CutsceneData>(
      "room_steps", contracts::CutsceneSteps{sound, letterboxOn, card, pause, after});
  bool finished = false;
  auto& cutscenes = scene.Resolve<contracts::ICutscenesController>();
  // Subscribed before the start, so the finish cannot be missed however early it comes.
  auto done = cutscenes.OnFinish.Subscribe([&](contracts::CutsceneDataPtr) { finished = true; });
  cutscenes.StartCutscene(cutscene, true);
  // Everything up to the pause has to happen within these two frames: the first sound, the
  // letterbox and the request for the card.
  fibers.Frame(2);
  EXPECT_EQ(shared.sounds.played, std::vector<meta::EMetaAudio>{meta::EMetaAudio::TAP_CHEST});
  EXPECT_TRUE(shared.stripesView.IsOpened()) << "the letterbox shows";
  EXPECT_TRUE(shared.stripes.ActiveSelf());
  // Asked once, and the null answer did not stop the cutscene: the checks below still see the
  // pause run out and the second sound play.
  EXPECT_EQ(shared.cards.asked, std::vector<ui::EFrontScreenBlockerId>{ui::EFrontScreenBlockerId::NewDay});
  EXPECT_FALSE(finished) << "the pause holds the rest back";
  // Stops as soon as the cutscene reports its end. The limit of 120 frames turns one that never
  // ends into a failed check instead of a hanging test.
  for (int frame = 0; frame < 120 && !finished; ++frame) fibers.Frame();
  EXPECT_TRUE(finished);
  // The outer parentheses are needed because the macro would otherwise split the braced list at
  // its comma.
  EXPECT_EQ(shared.sounds.played,
            (std::vector<meta::EMetaAudio>{meta::EMetaAudio::TAP_CHEST, meta::EMetaAudio::BUBBLE_APPEAR}));
  scene.Dispose();
}

// Follows one task of the shipped content from Execute to its payment. It depends on that content:
// the first quest, its wall and boxes, and its two dialog lines.
TEST(EventRoomSceneComposition, ATaskOfTheShippedRoomPlaysItsCutsceneRedecoratesTheRoomAndIsPaidAtItsEnd) {
  events::EventRoomStorage rooms;
  rooms.SetIsStarted(true);
  rooms.SetEventRoomId("Parlor");
  rooms.TryAddRoom("Parlor");
  // The wall starts at variant 0 and the boxes start visible, the opposite of what the task must
  // leave behind, so both later checks prove a change.
  rooms.SetBuildingDefault("Parlor", meta::BuildingStateData{meta::EBuildingId::ROOM_WALL, 0, 0, true});
  rooms.SetGarbageDefault("Parlor", meta::GarbageStateData{"Parlor_Boxes", true});
  economy::CurrencyStorage currency;
  // The task is paid in these tokens; the last balance check starts from this 12.
  currency.AddCurrency(economy::ECurrencyType::EventRoomToken, 12);
  Now now;
  app::testing::FiberTestDouble fibers;
  app::AmbitResourceProvider resources(DINER_CONTENT_DIR, fibers);
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  InstantWindows windows;
  StillTimer timer;
  KeyTexts texts;
  Dialogs dialogs;
  Names names;

  engine::di::Scope project("Project");
  project.BindInstance(rooms)
      .As<events::IEventRoomStorage, events::IEventRoomStateStorage, events::IEventRoomQuestStorage,
          events::IEventRoomItemsStorage>();
  project.BindInstance(currency).As<economy::ICurrencyStorage>();
  project.BindInstance(now).As<app::IDateTimeProvider>();
  project.BindInstance(names).As<storage::IPlayerInfoStorage>();
  engine::di::Scope scene("MetaRoom", &project);
  scene.BindInstance(fibers).As<app::IFiberManager>();
  scene.BindInstance(resources).As<app::IAmbitResourceProvider>();
  scene.BindInstance(templates).AsSelf();
  scene.BindInstance(windows).As<ui::IUiController>();
  scene.BindInstance(timer).As<events::IEventRoomTimerController>();
  scene.BindInstance(texts).As<contracts::ILocalization>();
  scene.BindInstance(dialogs).As<meta::ICharacterDialogsController>();
  SharedSteps shared;
  shared.BindInto(scene);
  events::MetaEventRoomCutsceneInstaller(scene);
  events::MetaEventRoomQuestsInstaller(scene);
  scene.Build();
  windows.listeners = scene.ResolveAll<ui::IAfterWindowSwitchListener>();
  for (app::IOrderedInitializable* initializable : scene.ResolveAll<app::IOrderedInitializable>())
    initializable->Initialize();
  // Lets the settings load. Before that the quest database has no quest 0 to give, and the
  // assertion below would end the test.
  fibers.Frame(2);

  auto& database = scene.Resolve<events::EventRoomQuestDatabase>();
  ASSERT_NE(database.Get(0), nullptr);
  const meta::Task& task = database.Get(0)->Task()[0];
  // The task must have its cutscene loaded, or there would be nothing to play between Execute and
  // the payment.
  ASSERT_TRUE(task.SceneData());
  auto& proxy = scene.Resolve<meta::IProxyBuildingStateStorage>();
  // Only starts the task; its effects are spread over the frames run in the loop below.
  scene.Resolve<events::IEventRoomQuestExecutor>().Execute(*database.Get(0), task);

  bool sawOverlayOnly = false;
  // Runs until the quest counts as passed, which happens at the end of the cutscene, with 600
  // frames as the limit if it never gets there.
  for (int frame = 0; frame < 600 && rooms.GetQuestsPassed().empty(); ++frame) {
    // Plays the player tapping continue. The callback is taken out before it is called because the
    // call may set up the next dialog and store a new one in next; clearing it afterwards would
    // lose that one and leave the cutscene waiting.
    if (dialogs.next) std::exchange(dialogs.next, nullptr)();
    fibers.Frame();
    // Catches the time in between: the proxy already shows the wall as variant 1 while the storage
    // still says 0. A task that saved at once would never meet both conditions.
    if (proxy.Current().GetBuildingVariant(meta::EBuildingId::ROOM_WALL) == 1 &&
        rooms.GetBuildingVariant("Parlor", meta::EBuildingId::ROOM_WALL) == 0)
      sawOverlayOnly = true;
  }
  EXPECT_EQ(rooms.GetQuestsPassed(), std::vector<std::int32_t>{0});
  EXPECT_TRUE(sawOverlayOnly) << "the saved room changes only at the cutscene's end";
  EXPECT_EQ(rooms.GetBuildingVariant("Parlor", meta::EBuildingId::ROOM_WALL), 1);
  EXPECT_FALSE(rooms.GetGarbageVisible("Parlor", "Parlor_Boxes", true));
  // The price is read from the task, so the shipped price can change without touching this line:
  // with a price of 5, 7 tokens would be left.
  EXPECT_EQ(currency.GetCurrency(economy::ECurrencyType::EventRoomToken), 12 - task.Price);
  ASSERT_EQ(dialogs.lines.size(), 2u);
  // The text equals its key because KeyTexts does no lookup.
  EXPECT_EQ(dialogs.lines[0], "2DRoom_dialog/Parlor_wall_1");
  // Passing the quest comes before the windows have settled, so a few more frames are run before
  // checking that the main window is back on top.
  fibers.Frame(3);
  EXPECT_EQ(windows.Current(), ui::EWindowType::MainWindow);
  scene.Dispose();
}

}  // namespace room_scene_installer_test
