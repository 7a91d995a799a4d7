// The room event's icon at home: shown only while an event runs, its countdown, the
// marker decided once per visit from the cheapest open task, and the tap into the room.
#include "events/room/home/event_room_icon_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "economy/currencies/currency_storage.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/event_room_level_support.h"
#include "fakes/texts.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace event_room_icon_panel_test {

using economy::ECurrencyType;

struct IconAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

class IconClock : public events::IEventRoomMetaController {
 public:
  float GetRemainingTime() override { return seconds; }
  // 3723 seconds is 1 h 2 min 3 s (3600 + 120 + 3), so the three fields of the countdown all
  // differ from zero and from each other.
  float seconds = 3723.0f;
};

class IconAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override { ++sounds; }
  int sounds = 0;
};

// Records the requested scenes instead of switching, so the current scene stays MetaStory whatever
// the panel asks for.
class IconSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType sceneType) override { activated.push_back(sceneType); }
  std::vector<app::ESceneType> activated;
};

// Answers the cheapest price when the test says, as the room's settings may load later.
class IconPrices : public events::IStoryEventRoomQuestController {
 public:
  void GetMinTaskPrice(std::function<void(std::int32_t)> callback) override { pending.push_back(std::move(callback)); }
  // Answers the waiting callbacks with one price, then forgets them, so whatever is in `pending`
  // afterwards is a new question. A callback must not ask again while it runs, as that would grow
  // the vector this loop walks. With nothing waiting the call does nothing.
  void Answer(std::int32_t price) {
    for (auto& callback : pending) callback(price);
    pending.clear();
  }
  std::vector<std::function<void(std::int32_t)>> pending;
};

// Members are built in the order they are declared, and the panel takes references to the ones
// above it, so it stays last: built after what it uses and destroyed before it.
struct IconHome {
  IconHome() { room.SetStarted(true); }
  // Disposes the panel in the destructor's body, while the view, clock and storages it refers to
  // are still alive.
  ~IconHome() { panel.Dispose(); }
  void Frame() { panel.CustomUpdate(engine::Application::kFixedStep); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // Registers the components as a member rather than in IconHome's constructor body, because the
  // panel's initializer below already calls view.Get(), which instantiates the template. The body
  // runs after that and would be too late.
  struct Components {
    explicit Components(engine::TemplateLibrary& templates) {
      engine::RegisterUiComponents(templates);
      engine::RegisterRenderComponents(templates);
      ui::RegisterWindowComponents(templates);
      events::RegisterEventRoomIconPanelComponents(templates);
    }
  } components{templates};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  ui::LazyView<events::EventRoomPanelView> view{[this]() -> events::EventRoomPanelView& {
    return ui::InstantiateTemplateView<events::EventRoomPanelView>(templates, "ui/event_room/icon_panel", root);
  }};
  IconAttach attach;
  IconClock clock;
  fakes::Texts texts;
  app::TimeFormatter formatter{texts};
  IconAudio audio;
  IconSwitcher switcher;
  economy::CurrencyStorage currency;
  IconPrices prices;
  testing_room::RoomEventStandIn room;
  events::EventRoomPanel panel{view.Get(), attach,   clock,          formatter, audio,
                               switcher,   currency, room.Storage(), prices,    room.Storage()};
};

TEST(EventRoomIconPanel, ShownOnlyWhileTheEventRunsWithItsCountdown) {
  IconHome home;
  EXPECT_FALSE(home.panel.CanShow()) << "the launcher shows it; until then it reports hidden";
  home.panel.Show();
  EXPECT_TRUE(home.panel.IsShow());
  home.Frame();
  // The expected text comes from the same formatter, so this pins the seconds and the HMS format
  // the panel passes on, not the exact layout.
  EXPECT_EQ(home.view.Get().TimerText(), home.formatter.GetColonFormattedTime(3723.0, app::ETimeFormat::HMS, false));
  // Checks the text apart from the formatter call above: 3723 seconds hold one whole hour.
  EXPECT_NE(home.view.Get().TimerText().find("01"), std::string::npos);

  // A new value makes a countdown left over from the previous frame fail the comparison below.
  home.clock.seconds = 59.0f;
  home.room.SetStarted(false);
  home.Frame();
  EXPECT_FALSE(home.panel.State()) << "the event ended: the next frame hides the icon";
  EXPECT_FALSE(home.panel.CanShow());
  EXPECT_EQ(home.view.Get().TimerText(), home.formatter.GetColonFormattedTime(59.0, app::ETimeFormat::HMS, false))
      << "the countdown is still written in that frame";
}

// The icon heads the side column it joins, whatever icons stood there first (the season's,
// shown before the room event starts): its tutorial's text at its fixed place covers the
// column's second place.
TEST(EventRoomIconPanel, TheIconHeadsItsColumn) {
  IconHome home;
  engine::GameObject& column = home.app.GetScene().CreateObject("LeftContainerPanel");
  home.app.GetScene().CreateObject("SeasonIcon").SetParent(&column, false);
  home.app.GetScene().CreateObject("DoubleCoinsIcon").SetParent(&column, false);
  home.panel.SetParent(&column);
  // Stops the test here on a wrong count, since the next lines read the first and second child
  // directly.
  ASSERT_EQ(column.Children().size(), 3u);
  EXPECT_EQ(column.Children().front().get(), &home.view.Get().Owner());
  EXPECT_EQ(column.Children()[1]->Name(), "SeasonIcon") << "the others keep their order below it";
}

TEST(EventRoomIconPanel, TheMarkerFollowsTheCheapestOpenTaskOncePerVisit) {
  struct Case {
    const char* name;
    bool openQuest;
    std::int32_t tokens;
    std::int32_t price;
    bool marker;
  };
  // The marker needs an open quest and at least as many tokens as the price: 5 of 5 shows it, 4 of
  // 5 does not. Fifty tokens against a price of 0 show nothing without a quest, and a price of -1
  // is met even by 0 tokens.
  const std::vector<Case> cases = {
      {"a free task, no tokens", true, 0, 0, true},
      {"tokens pay the task", true, 5, 5, true},
      {"tokens short of the task", true, 4, 5, false},
      {"no open quest", false, 50, 0, false},
      {"open quests the graph lacks (price -1)", true, 0, -1, true},
  };
  for (const auto& c : cases) {
    IconHome home;
    if (c.openQuest) home.room.Storage().OpenQuests().push_back({0, 0});
    home.currency.AddCurrency(ECurrencyType::EventRoomToken, c.tokens);
    home.panel.Show();
    home.Frame();
    home.prices.Answer(c.price);  // the settings load in a later frame
    EXPECT_EQ(home.view.Get().MarkerShown(), c.marker) << c.name;

    // Decided once: tokens bought later in the same visit change nothing.
    home.currency.AddCurrency(ECurrencyType::EventRoomToken, 100);
    // With the 100 extra tokens the "short" case holds 104 against a price of 5, so a second
    // decision in this frame would turn its marker on.
    home.Frame();
    // Answer emptied the list, so an entry here would mean the panel asked for the price again.
    EXPECT_TRUE(home.prices.pending.empty()) << c.name;
    EXPECT_EQ(home.view.Get().MarkerShown(), c.marker) << c.name;
  }
}

TEST(EventRoomIconPanel, ATapWhileShownEntersTheRoomOnceAndAHiddenIconTakesNoTap) {
  IconHome home;
  int clicks = 0;
  auto subscription = home.panel.OnClick().Subscribe([&clicks](ui::IClickablePanel&) { ++clicks; });
  home.room.Storage().SetCurrentEventRoomId("");
  home.view.Get().OnButtonClick();  // never shown: no click reaches the panel
  EXPECT_EQ(clicks, 0);

  home.panel.Show();
  home.view.Get().OnButtonClick();
  EXPECT_EQ(home.audio.sounds, 1);
  EXPECT_EQ(clicks, 1);
  // Comparing the whole list checks both the scene and that it was requested a single time.
  EXPECT_EQ(home.switcher.activated, std::vector<app::ESceneType>{app::ESceneType::MetaRoom});
  EXPECT_EQ(home.room.Storage().CurrentEventRoomId(), home.room.Storage().EventRoomId());
  // The tap itself completes the tutorial step; the switcher here only records, so no room scene
  // had to open for it.
  EXPECT_TRUE(home.room.Storage().CheckCompleteTutorial(events::EEventRoomTutorialType::TapIcon));

  home.panel.Hide();
  home.view.Get().OnButtonClick();
  // The counts carry over from the first tap, so staying at 1 shows that the second one did
  // nothing.
  EXPECT_EQ(home.switcher.activated.size(), 1u) << "a hidden icon switches nothing";
  EXPECT_EQ(home.audio.sounds, 1);
}

}  // namespace event_room_icon_panel_test
