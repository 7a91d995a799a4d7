// The journal's designs tab: one item per room from the rooms' saved states, built anew
// at every showing, and a play button that opens the room scene on its room.
#include "events/room/home/event_room_designs_tab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "events/event_room_level_support.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/scene/room_settings.h"
#include "fakes/texts.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/ui_controller.h"
#include "ui/windows/windows_installer.h"

namespace event_room_designs_tab_test {

using events::EDesignViewType;
using events::ERoomState;

// Only the name and the description are built from the room id; titles, buildings and garbage are
// empty or null, and the two load calls never call back. A test on this provider can therefore
// check which room an item shows, but nothing that waits for settings or a blueprint.
class DesignsRooms : public events::IEventRoomSettingsProvider {
 public:
  void GetRoomSettings(const std::string&, SettingsCallback) override {}
  void GetRoomBlueprint(const std::string&, engine::GameObject&, BlueprintCallback) override {}
  std::string GetRoomName(const std::string& roomId) const override { return "EventRoom/" + roomId + "_Name"; }
  std::string GetRoomDescription(const std::string& roomId) const override { return "EventRoom/" + roomId; }
  std::string GetStartWindowTitle(const std::string&) const override { return {}; }
  std::string GetStartWindowDesc(const std::string&) const override { return {}; }
  std::string GetPreviewWindowDesc(const std::string&) const override { return {}; }
  const std::vector<meta::BuildingStateData>* GetRoomBuildings(const std::string&) const override { return nullptr; }
  const std::vector<meta::BuildingStateVariantData>* GetRoomBuildingVariants(const std::string&) const override {
    return nullptr;
  }
  const std::vector<meta::GarbageStateData>* GetRoomGarbage(const std::string&) const override { return nullptr; }
  std::vector<std::string> GetRoomsId() const override { return {}; }
};

// Answers zero in each call, so an item that asks for the remaining time finds the event already
// over.
struct DesignsNoTimeLeft : events::IEventRoomMetaController {
  float GetRemainingTime() override { return 0.0f; }
};

struct DesignsClockText : app::ITimeFormatter {
  std::string GetColonFormattedTime(double seconds, app::ETimeFormat, bool) override {
    // Whole seconds by truncation, with the end text below one second: 0.0 gives "Finished", 12.7
    // gives "12". Together with the clock above, which answers 0.0, this is where the "Finished"
    // on the current room's timer comes from.
    return seconds < 1.0 ? "Finished" : std::to_string(static_cast<int>(seconds));
  }
  std::string GetColonFormattedTime(engine::TimeSpan, app::ETimeFormat, bool) override { return "Finished"; }
  std::string GetHMSFormattedTime(double, bool) override { return {}; }
  std::string GetHMSFormattedTime(engine::TimeSpan, bool) override { return {}; }
  std::string GetDHMFormattedTime(engine::TimeSpan) override { return {}; }
};

struct DesignsWindows : ui::IWindowsController {
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType) override {}
  void OpenSingle(ui::EWindowType) override {}
  void OpenReplace(ui::EWindowType) override {}
  void BackOnce() override {}
  // Closing the windows leaves the switch flagged as under way, and nothing here clears the flag
  // again. The test lowers it by hand, which lets it hold the switch open for as many steps as it
  // wants.
  void BackFull() override {
    ++closedAll;
    switching = true;
  }
  bool switching = false;
  int closedAll = 0;
};

struct DesignsSwitcher : app::IContextSwitcherController {
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType type) override { activated.push_back(type); }
  // Kept in call order, so a scene that was activated twice would show as two entries.
  std::vector<app::ESceneType> activated;
};

struct DesignsAudio : contracts::ICommonAudioController {
  void PlaySound(contracts::ECommonAudio) override {}
};
struct DesignsBubble : economy::IRewardBubbleController {
  void ShowBubble(const std::vector<economy::CurrencyItemData>&, engine::Vec3) override {}
  void ShowBubbleWithText(const std::vector<economy::CurrencyItemData>*, engine::Vec3, const std::string&,
                          const std::string&) override {}
};
struct DesignsBoxes : meta::IRewardProgressBoxFactory {
  std::shared_ptr<meta::IRewardProgressBoxItem> Create(std::size_t) override { return nullptr; }
};

struct DesignsJournal {
  // The body runs after the members below are built, so the factories already hold the library
  // when the component types are registered. What matters is that registration comes before a view
  // is instantiated from a template, which first happens when a test calls Show.
  DesignsJournal() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterProgressBarComponents(templates);
    ui::RegisterWindowComponents(templates);
    events::RegisterEventRoomDesignComponents(templates);
  }
  // Adds the rooms in the given order and then sets each state, since a state can be changed only
  // on a room the storage has. The input order is thus the saved order, which the tab's item order
  // may differ from.
  void Rooms(const std::vector<std::pair<std::string, ERoomState>>& rooms) {
    auto& storage = room.Storage();
    for (const auto& [id, state] : rooms) {
      storage.TryAddRoom(id);
      storage.ChangeStateRoom(id, state);
    }
  }
  // Reduces the tab's items to their kinds, in display order, so that one comparison checks
  // number, kind and position together.
  std::vector<EDesignViewType> Kinds() const {
    std::vector<EDesignViewType> kinds;
    for (const auto& item : tab.Items()) kinds.push_back(item->Kind());
    return kinds;
  }

  // Declaration order matters from here on: later members take references to earlier ones in their
  // initialisers. C++ destroys them in reverse, so the tab goes before its factories, and the
  // scene's owner goes last.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // A reference to an object that the application's scene owns, so the application has to be
  // declared above it.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  testing_room::RoomEventStandIn room;
  DesignsRooms settings;
  DesignsNoTimeLeft clock;
  fakes::Texts localization;
  DesignsClockText formatter;
  app::FiberManager fibers{app.GetScene()};
  DesignsWindows windows;
  DesignsSwitcher switcher;
  DesignsAudio audio;
  DesignsBubble bubble;
  DesignsBoxes boxes;
  // The arguments are matched by position and mostly bound to the doubles above, so a test can
  // change a double, for example the window switch flag, and the items see it on their next look.
  events::EventRoomDesignServices services{templates,    root,      room.Storage(), settings, clock,
                                           localization, formatter, fibers,         windows,  switcher,
                                           audio,        bubble,    boxes};
  events::EventRoomDesignItemComingViewFactory comingViews{templates, root, "ui/event_room/design_item_coming"};
  events::EventRoomDesignCurrentViewFactory currentViews{templates, root, "ui/event_room/design_item_current"};
  events::EventRoomDesignItemEndedViewFactory endedViews{templates, root, "ui/event_room/design_item_ended"};
  events::EventRoomDesignItemFullCompletedViewFactory completedViews{templates, root,
                                                                     "ui/event_room/design_item_completed"};
  events::EventRoomDesignComingFactory coming{comingViews};
  events::EventRoomDesignCurrentFactory current{services, currentViews};
  events::EventRoomDesignItemEndedFactory ended{services, endedViews};
  events::EventRoomDesignItemFullCompletedFactory completed{services, completedViews};
  events::EventRoomDesignViewFactory factory{coming, current, ended, completed};
  // Holds the recipe for the tab's view rather than the view. The lambda captures this, so the
  // fixture must not be moved or copied once it is built.
  ui::LazyView<events::EventRoomDesignsWindowContainerView> tabView{
      [this]() -> events::EventRoomDesignsWindowContainerView& {
        return ui::InstantiateTemplateView<events::EventRoomDesignsWindowContainerView>(
            templates, "ui/event_room/designs_tab", root);
      }};
  events::EventRoomDesignsWindowContainer tab{tabView, room.Storage(), factory, nullptr, nullptr, nullptr};
};

// Shows which item each saved state gives. A disabled room has no item of its own, and a list that
// ends up without items gets one Coming item in its place.
TEST(EventRoomDesignsTab, ItemsFollowTheRoomsSavedStates) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, ERoomState>> rooms;
    std::vector<EDesignViewType> kinds;
  };
  // In the second case the running room "b" is saved between two ended ones and still comes first,
  // so the order is by kind and not simply the saved one. The last case makes the same point with
  // a completed room saved ahead of the running one.
  const std::vector<Case> cases = {
      {"no rooms", {}, {EDesignViewType::Coming}},
      {"a running room and two ended",
       {{"a", ERoomState::Ended}, {"b", ERoomState::Active}, {"c", ERoomState::Ended}},
       {EDesignViewType::Current, EDesignViewType::Ended, EDesignViewType::Ended}},
      {"a disabled room only", {{"a", ERoomState::Disable}}, {EDesignViewType::Coming}},
      {"completed beside a running room",
       {{"a", ERoomState::FullCompleted}, {"b", ERoomState::Active}},
       {EDesignViewType::Current, EDesignViewType::Completed}},
  };
  for (const auto& c : cases) {
    // A fresh journal for each case, so rooms and items of one case cannot reach the next.
    DesignsJournal journal;
    journal.Rooms(c.rooms);
    journal.tab.Show();
    // The second showing is the point of the repeat: if items were appended instead of rebuilt,
    // the three kinds of the second case would come out as six.
    journal.tab.Show();
    EXPECT_EQ(journal.Kinds(), c.kinds) << c.name << ": one set of items however often it shows";
  }
}

// Follows one click through its whole chain: the room is chosen, the click reported, the windows
// closed, and the scene switched only after the windows have come to rest.
TEST(EventRoomDesignsTab, APlayButtonOpensTheRoomSceneOnItsRoomOnceTheWindowsRest) {
  DesignsJournal journal;
  journal.Rooms({{"back_garden", ERoomState::Active}, {"old_room", ERoomState::Ended}});
  journal.room.Storage().SetEventRoomId("back_garden");
  journal.tab.Show();
  ASSERT_EQ(journal.tab.Items().size(), 2u);
  // The running room's item is first and the ended one second, as the case table above
  // establishes, so the two indexes are fixed by state.
  auto* current = journal.tab.Items()[0]->View();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->Timer(), "Finished") << "no time left: the end text, no countdown";
  auto* ended = journal.tab.Items()[1]->View();
  ASSERT_NE(ended, nullptr);
  ASSERT_NE(ended->PlayButton(), nullptr);
  int clicks = 0;
  std::string roomAtClick;
  // The room id is read inside the handler, not after the click. Read afterwards, it would be
  // right even if the tab had reported the click before storing the room.
  auto sub = journal.tab.OnClickDesignItem.Subscribe([&] {
    ++clicks;
    roomAtClick = journal.room.Storage().CurrentEventRoomId();
  });
  ended->PlayButton()->OnClick.Raise();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(roomAtClick, "old_room") << "the room is set before the tab reports the click";
  EXPECT_EQ(journal.windows.closedAll, 1);
  // The flag raised by closing the windows is still up, so three steps must pass without an
  // activation. The wait has to be a repeated check across frames and not a fixed delay of this
  // length.
  journal.app.Step(3);
  EXPECT_TRUE(journal.switcher.activated.empty()) << "not while the windows switch";
  journal.windows.switching = false;
  journal.app.Step(2);
  // Compares the whole list, so a second activation on the further step would fail too.
  EXPECT_EQ(journal.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaRoom});
  journal.tab.Dispose();
}

}  // namespace event_room_designs_tab_test
