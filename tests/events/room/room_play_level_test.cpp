// The room's play button: the diner's panel, offered only while the event runs for the
// room shown, hidden for good once the room's clock says the time is up.

#include "events/room/scene/room_play_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_time.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/loading/level_data_sources.h"
#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "events/room/model/event_room_clock.h"
#include "events/room/model/event_room_storage.h"
#include "meta/flow/flow_fakes.h"
#include "meta/flow/presentation/flow_installer.h"
#include "storage/player_records.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace room_play_level_test {

// Puts the real play panel over its template, with real room storage and player progress, and
// fakes for the time, the timer, the window opening and the content limit. The fixture begins with
// the event running in the Parlor, five hours left and the player at level 7. A test changes that
// state, lets Panel() build the controller and Initialize read it, then looks at the view. Later
// changes reach the panel through the progress storage and the timer's event.
const engine::DateTime kNow = engine::DateTime::FromTicks(638000000000000000);

struct Texts : contracts::ILocalization {
  // Keys other than the soon label come back unchanged, so a wrong key would be visible in the
  // button's text.
  std::string Get(std::string_view key) const override { return key == "UI/BTN_SOON" ? "Soon" : std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

// The time stands still, so the time left is exactly the stored finish time minus kNow.
struct Clock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return kNow; }
  void SetTimeOffset(std::int64_t) override {}
};

// Its answers stay those of a running event, so a test that wants the time to run out raises
// OnTimeLeft itself.
struct Timer : events::IEventRoomTimerController {
  void Start(engine::DateTime) override {}
  void Stop() override {}
  bool ShowsRunningRoom() const override { return true; }
  bool TimeIsOver() const override { return false; }
};

struct Opening : ui::IPlayLevelWindowOpeningBehaviour {
  int opens = 0;
  void OpenPlayLevelWindowOrOther() override { ++opens; }
};

struct Attach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override {
    return ui::EAttachableUiElementType::BottomRightContainerPanel;
  }
};

struct RoomPlayPanel : ::testing::Test {
  RoomPlayPanel() {
    // Registration is done here, before view() first instantiates the panel from this library.
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    board::RegisterPlayLevelWindowComponents(templates);
    meta::RegisterFlowComponents(templates);
    rooms.SetIsStarted(true);
    rooms.SetEventRoomId("Parlor");
    rooms.SetCurrentEventRoomId("Parlor");
    rooms.SetEventFinishTime(kNow + engine::TimeSpan::FromHours(5));
    progress.SetLevel(7);
  }
  // Built on first use, so a test can still change the storage beforehand. After panel.reset() the
  // next call makes a new controller over the same view, because view() keeps its pointer.
  events::EventRoomPlayLevelPanel& Panel() {
    if (!panel)
      panel = std::make_unique<events::EventRoomPlayLevelPanel>(view(), progress, texts, limit, levels, levels, opening,
                                                                attach, timer, rooms, clock);
    return *panel;
  }
  meta::PlayLevelPanelView& view() {
    if (!_view) _view = &ui::InstantiateTemplateView<meta::PlayLevelPanelView>(templates, kView, root);
    return *_view;
  }

  static constexpr const char* kView = "ui/panels/play_level_panel";
  // The order of these members matters: root comes from the app's scene, levels is built from
  // progress, and panel is declared after the objects it is given, so it is destroyed before them.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  storage::PlayerProgressStorage progress;
  meta_flow_fakes::FlowLevels levels{progress};
  Texts texts;
  meta_flow_fakes::FlowContentLimit limit;
  Opening opening;
  Attach attach;
  Timer timer;
  Clock clock;
  events::EventRoomStorage rooms;
  std::unique_ptr<events::EventRoomPlayLevelPanel> panel;
  meta::PlayLevelPanelView* _view = nullptr;
};

TEST_F(RoomPlayPanel, ShowsTheNextStoryLevelWhileTheEventRunsForTheRoomAndSoonAtTheContentsEnd) {
  Panel().Initialize();
  EXPECT_TRUE(Panel().CanShow());
  EXPECT_EQ(view().LevelText(), "7");
  view().CurrentVariant().Button()->OnClick.Raise();
  EXPECT_EQ(opening.opens, 1) << "the diner's play-level window, or what stands in its way";
  // The content's last level is still played; past it the button says soon.
  limit.lastLevel = 7;
  // Storing the level is enough to redraw the button, with no call to the panel in between. Level
  // 8 lies past lastLevel 7, so the label replaces the number.
  progress.SetLevel(8);
  EXPECT_EQ(view().LevelText(), "Soon");
  EXPECT_EQ(view().CurrentVariantIndex(), 0);
}

TEST_F(RoomPlayPanel, IsNotOfferedInARoomWhoseEventIsNotRunningThere) {
  // Each row breaks one condition and keeps the other two. In the last, the finish time equals
  // kNow, so zero time left already counts as over.
  const struct {
    const char* name;
    bool started;
    const char* shown;
    engine::TimeSpan left;
  } cases[] = {{"an earlier room from the journal", true, "Attic", engine::TimeSpan::FromHours(5)},
               {"the event over", false, "Parlor", engine::TimeSpan::FromHours(5)},
               {"no time left", true, "Parlor", engine::TimeSpan::Zero}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rooms.SetIsStarted(c.started);
    rooms.SetCurrentEventRoomId(c.shown);
    rooms.SetEventFinishTime(kNow + c.left);
    // Without the reset Panel() would hand back the previous row's controller.
    panel.reset();
    Panel().Initialize();
    EXPECT_FALSE(Panel().CanShow());
    EXPECT_FALSE(view().Owner().ActiveSelf()) << "hidden at once";
  }
}

TEST_F(RoomPlayPanel, TheTimeUpHidesItForGoodAndLaterProgressNoLongerReachesIt) {
  Panel().Initialize();
  // A positive time left must leave the panel alone; the change comes with zero.
  timer.OnTimeLeft.Raise(engine::TimeSpan::FromSeconds(30));
  EXPECT_FALSE(Panel().IsTimeUp());
  timer.OnTimeLeft.Raise(engine::TimeSpan::Zero);
  EXPECT_TRUE(Panel().IsTimeUp());
  EXPECT_FALSE(Panel().CanShow());
  EXPECT_FALSE(view().Owner().ActiveSelf());
  // The text must stay at the 7 drawn before the time ran out, although the storage now says 9.
  progress.SetLevel(9);
  EXPECT_EQ(view().LevelText(), "7");
  // Raised directly on the button, so the click arrives even though the view is inactive; the
  // panel itself must ignore it.
  view().CurrentVariant().Button()->OnClick.Raise();
  EXPECT_EQ(opening.opens, 0);
}

}  // namespace room_play_level_test
