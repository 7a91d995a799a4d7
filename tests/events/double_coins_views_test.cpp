// The double-coins panels over their shipped templates: the multiplier as each shows it,
// and the HUD panel hiding itself at the run's end while the bank panel waits for the
// next window switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/fiber_test_double.h"
#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "engine/app/application.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "events/battle_pass_test_support.h"
#include "events/double_coins/home/double_coins_home.h"
#include "events/double_coins/home/presentation/double_coins_bank_panel.h"
#include "events/double_coins/model/double_coins_config.h"
#include "events/double_coins/model/double_coins_controller.h"
#include "events/double_coins/model/double_coins_storage.h"
#include "fakes/texts.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace double_coins_views_test {

struct PanelAttach : ui::IPanelAttachSettingsProvider {
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

// Counts sounds without looking at which one is asked for, so a test can tell that a tap was heard
// but not what it played.
struct Taps : contracts::ICommonAudioController {
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  int taps = 0;
};

// Nothing opens: the panel's tap only asks for the window.
struct NoWindows : ui::IUiController {
  // Current stays MainWindow and no switch is ever under way, so opening a window changes nothing
  // but `opened`.
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType) override {}
  // The one way of opening that is recorded: a panel that queued or replaced the window instead
  // would leave `opened` empty.
  void OpenSingle(ui::EWindowType w) override { opened.push_back(w); }
  void OpenReplace(ui::EWindowType) override {}
  void BackOnce() override {}
  void BackFull() override {}
  void SetState(ui::EPanelType, bool) override {}
  std::vector<ui::EWindowType> opened;
};

// Members are built in the order they are declared and the constructor's body runs after them, so
// the panels already stand when the record and the finish time are set. A new member must come
// after whatever it refers to.
struct Views {
  Views() {
    events::EventDoubleCoinsConfigData data;
    data._coinMultiplier = 2;
    data._eventTimeH = 48;
    config.SetRecord(data);
    // One hour ahead whatever the record's 48 hours say, because the end is written straight into
    // the storage; the countdown thus starts at 3600 seconds.
    storage.SetEventFinishTime(clock.now.AddHours(1));
  }
  // The body runs before any member is destroyed, so the panel is disposed while its view,
  // controller and audio still exist.
  ~Views() { panel.Dispose(); }
  template <typename View>
  View& Make(const char* name) {
    return ui::InstantiateTemplateView<View>(templates, name, root);
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // A member for the sake of its moment: it registers the components after `templates` exists and
  // before the first Make below instantiates a template.
  struct Components {
    explicit Components(engine::TemplateLibrary& templates) {
      engine::RegisterUiComponents(templates);
      engine::RegisterRenderComponents(templates);
      ui::RegisterWindowComponents(templates);
      events::RegisterEventDoubleCoinsHomeComponents(templates);
      events::RegisterEventDoubleCoinsPanelComponents(templates);
    }
  } components{templates};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  bp_testing::Clock clock;
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  fakes::Texts texts;
  app::TimeFormatter formatter{texts};
  events::EventDoubleCoinsStorage storage;
  events::EventDoubleCoinsConfigProvider config{database, parser, clock};
  app::testing::FiberTestDouble fibers;
  NoWindows windows;
  events::EventDoubleCoinsController controller{storage, clock, config, fibers, windows};
  PanelAttach attach;
  Taps audio;
  events::EventDoubleCoinsPanelView& panelView = Make<events::EventDoubleCoinsPanelView>("ui/double_coins/panel");
  events::EventDoubleCoinsPanel panel{panelView, controller, formatter, audio, attach};
  events::EventDoubleCoinsBankPanelView& bankView =
      Make<events::EventDoubleCoinsBankPanelView>("ui/double_coins/bank_panel");
  events::EventDoubleCoinsBankPanel bank{bankView, controller, config, formatter, attach};
};

TEST(DoubleCoinsViews, ThePanelsShowTheRunAndTheHudPanelHidesAtItsEnd) {
  Views views;
  auto& window = views.Make<events::EventDoubleCoinsWindowView>("ui/double_coins/window");
  window.SetCoinMultiplierText(views.config.CoinMultiplier());
  // The window writes the multiplier 2 as x2, the bank panel further down as a bare 2.
  EXPECT_EQ(window.MultiplierText(), "x2");

  views.panel.TryShowPanel();
  EXPECT_TRUE(views.panel.CanShow());
  EXPECT_TRUE(views.panel.State());
  views.panel.CustomUpdate(0.02f);
  EXPECT_EQ(views.panelView.TimerText(), views.formatter.GetColonFormattedTime(3600.0, app::ETimeFormat::HMS, false));
  views.panelView.ForceOnClick();
  // Comparing the whole list also holds that one tap asks for one window and no other.
  EXPECT_EQ(views.windows.opened, std::vector<ui::EWindowType>{ui::EWindowType::EventDoubleCoins});
  EXPECT_EQ(views.audio.taps, 1);

  ASSERT_TRUE(views.bank.CanShow());
  views.bank.Show();
  EXPECT_EQ(views.bankView.MultiplierText(), "2");

  // The run over: the HUD panel hides itself, the bank panel keeps the zero countdown.
  views.clock.now = views.clock.now.AddHours(2);
  // The clock now stands an hour past the finish time; State is read after both updates, since the
  // HUD panel hides itself in its own.
  views.panel.CustomUpdate(0.02f);
  views.bank.CustomUpdate(0.02f);
  EXPECT_FALSE(views.panel.State());
  EXPECT_TRUE(views.bank.State());
  EXPECT_FALSE(views.bank.CanShow());
  // One hour past the end the difference is -3600 seconds, yet the text is that of zero.
  EXPECT_EQ(views.bankView.TimerText(), views.formatter.GetColonFormattedTime(0.0, app::ETimeFormat::HMS, false));
  // A tap on the hidden panel asks for nothing.
  views.panelView.ForceOnClick();
  EXPECT_EQ(views.windows.opened.size(), 1u);
}

}  // namespace double_coins_views_test
