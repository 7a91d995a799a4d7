/*
 * Checks the rules that decide which panels are visible, where they hang in the canvas, when they
 * appear and when the shadow strips show. Most tests build one class on hand-written doubles: fake
 * panels write each call into a shared text log, and the test raises the switcher's or curtains'
 * events itself, then compares the log's exact order. Panel types are logged as numbers, so "show
 * 1" is Coins, 5 is Health and 6 is Stars. The last test drops this isolation and composes a whole
 * home scene from the shipped content through the project and scene scopes.
 */
#include "ui/panels/panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "contracts/localization/localization.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "fakes/game_view.h"
#include "ui/background/background_touch.h"
#include "ui/canvas/ui_camera.h"
#include "ui/curtains/curtains.h"
#include "ui/front_blockers/front_screen_blockers.h"
#include "ui/panels/shadows_panel.h"
#include "ui/ui_installers.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_installer.h"
#include "window_test_doubles.h"

namespace {

using namespace ui;
using ui::test::FakeOpenSettings;
using ui::test::FakeSceneSwitcher;

// A panel that logs every Show and Hide into a shared log.
class FakePanel : public virtual IPanel, public IAppearablePanel {
 public:
  // The log is held by reference, so it has to outlive the panel. Several panels share one log,
  // which is what lets a test check the order of calls across panels.
  FakePanel(EPanelType type, std::vector<std::string>& log) : _type(type), _log(log) {}
  engine::Event<IPanel&, bool>& OnPanelStateChanged() override { return _stateChanged; }
  engine::Event<IPanel&, bool>& OnPanelBeforeFading() override { return _beforeFading; }
  engine::Event<IPanel&>& OnPanelStartFading() override { return _fading; }
  // Returns the same event as OnPanelStartFading, so a listener on either one would hear both.
  // Fade() raises neither, only the before-fading event.
  engine::Event<IPanel&>& OnPanelFinishFading() override { return _fading; }
  EAttachableUiElementType AttachOptions() const override { return EAttachableUiElementType::Panel; }
  EPanelType Type() const override { return _type; }
  bool State() const override { return _state; }
  // Reads a public field, so a test can make a panel refuse to show between two switches without a
  // subclass.
  bool CanShow() const override { return canShow; }
  void Show() override {
    // Only the flag and the log change; OnPanelStateChanged is not raised. Repeated calls are
    // logged again, so the log also reveals a Show on a panel that is already visible.
    _state = true;
    _log.push_back("show " + std::to_string(static_cast<int>(_type)));
  }
  void Hide() override {
    _state = false;
    _log.push_back("hide " + std::to_string(static_cast<int>(_type)));
  }
  void LookInput(bool) override {}
  void OnBeforeDisposable() override { _log.push_back("dispose " + std::to_string(static_cast<int>(_type))); }
  void TryAppear() override { _log.push_back("appear " + std::to_string(static_cast<int>(_type))); }
  // Stands in for a panel's animation: it raises the before-fading event synchronously and leaves
  // State() as it was.
  void Fade(bool in) { _beforeFading.Raise(*this, in); }

  bool canShow = true;

 private:
  EPanelType _type;
  std::vector<std::string>& _log;
  bool _state = false;
  engine::Event<IPanel&, bool> _stateChanged;
  engine::Event<IPanel&, bool> _beforeFading;
  engine::Event<IPanel&> _fading;
};

// Adds the click interface to the logging panel. PanelsStorage tells such panels apart at
// construction, and the controller forwards their clicks to the facade.
class FakeClickablePanel : public FakePanel, public IClickablePanel {
 public:
  using FakePanel::FakePanel;
  engine::Event<IClickablePanel&>& OnClick() override { return _click; }
  void Click() { _click.Raise(*this); }

 private:
  engine::Event<IClickablePanel&> _click;
};

constexpr EWindowType kPanelMain = EWindowType::MainWindow;
constexpr EWindowType kPanelShop = EWindowType::Shop;
constexpr EWindowType kPanelFront = EWindowType::ConnectionLost;

// Wires a real storage, controller and facade over three fake panels and three window settings.
// Members are destroyed in reverse order, so the subscription goes before the controller, and the
// controller before the storage, settings and facade it was built on.
struct PanelRulesFixture : ::testing::Test {
  std::vector<std::string> log;
  // Bound in this order, deliberately not ascending.
  FakePanel stars{EPanelType::Stars, log};
  // The one clickable panel of the three, which is why the storage test expects ClickablePanels()
  // to hold 1.
  FakeClickablePanel coins{EPanelType::Coins, log};
  FakePanel health{EPanelType::Health, log};
  FakeOpenSettings settings;
  UiController facade;
  std::unique_ptr<PanelsStorage> storage;
  std::unique_ptr<PanelsController> controller;
  // Windows whose rules were applied, in order. It stays empty while the controller is held
  // hidden, so it separates "rules ran" from "a panel was touched".
  std::vector<EWindowType> applied;
  engine::Subscription afterSub;

  void SetUp() override {
    // Listed as 6, 5, 1. Neither this order nor the storage's 6, 1, 5 is the order in which the
    // rules are applied, so a result of 1, 5, 6 can only come from sorting.
    Window(kPanelMain, {EPanelType::Stars, EPanelType::Health, EPanelType::Coins});
    Window(kPanelShop, {EPanelType::Coins});
    Window(kPanelFront, {EPanelType::Health});
    storage = std::make_unique<PanelsStorage>(std::vector<IPanel*>{&stars, &coins, &health});
    controller = std::make_unique<PanelsController>(*storage, settings, facade);
    afterSub = controller->OnAfterSetActualState().Subscribe([this](EWindowType w) { applied.push_back(w); });
  }
  void Window(EWindowType type, std::vector<EPanelType> panels) {
    // A second call for the same window replaces its setting instead of being ignored, as a plain
    // insert would do.
    settings.settings.insert_or_assign(type, WindowOpenSetting(type, std::move(panels), true, false));
  }
  // Leaving oldWindow at None plays the first window of a scene or a front window that opens over
  // the current one.
  void Switch(EWindowType newWindow, EWindowType oldWindow = EWindowType::None) {
    controller->OnBeforeWindowSwitch(newWindow, oldWindow);
  }
  // Hands out the calls since the last Take and empties the log, so each expectation covers one
  // step only. A step whose calls are of no interest still needs a Take, or they leak into the
  // next comparison.
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }
};

TEST_F(PanelRulesFixture, TheWindowsListIsAppliedInAscendingPanelOrder) {
  // Health is on the main window's list but refuses to show, so the switch has to produce "hide 5"
  // between the two shows.
  health.canShow = false;
  Switch(kPanelMain);
  EXPECT_EQ(Take(), (std::vector<std::string>{"show 1", "hide 5", "show 6"}))
      << "listed but unable to show is hidden, not left as it was";
  EXPECT_EQ(applied, std::vector<EWindowType>{kPanelMain});

  // Coins was already visible and Health already hidden, yet both are called again: a switch gives
  // every stored panel its state without comparing it to the old one.
  Switch(kPanelShop, kPanelMain);
  EXPECT_EQ(Take(), (std::vector<std::string>{"show 1", "hide 5", "hide 6"}));
  // A front window applies its own list; going back applies the one under it.
  health.canShow = true;
  // No old window is passed, as the shop stays open underneath. Health may show again by now, so
  // the front window's own list gives "show 5".
  Switch(kPanelFront);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hide 1", "show 5", "hide 6"}));
  Switch(kPanelShop, kPanelFront);
  EXPECT_EQ(Take(), (std::vector<std::string>{"show 1", "hide 5", "hide 6"}));
  // A window without an open setting shows nothing.
  Switch(EWindowType::Journal, kPanelShop);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hide 1", "hide 5", "hide 6"}));
  // The listener is told of each switch, including the one to Journal, which has no setting and
  // hides all three panels.
  EXPECT_EQ(applied, (std::vector<EWindowType>{kPanelMain, kPanelShop, kPanelFront, kPanelShop, EWindowType::Journal}));
}

TEST_F(PanelRulesFixture, HeldHiddenPanelsIgnoreSwitchesAndReleaseToTheLatestWindow) {
  Switch(kPanelMain);
  // Discards the calls of the opening switch. Together with the clear below, this leaves only what
  // happens from the hold onwards.
  Take();
  applied.clear();
  // The hold hides panels in storage order (6, 1, 5), unlike window rules, which run in ascending
  // order. It is not a rule application, so the listener hears nothing.
  controller->SetAllHidedPermanently(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hide 6", "hide 1", "hide 5"})) << "storage order";
  // Both switches are swallowed while held, but the controller remembers the last one, and the
  // release below depends on that.
  Switch(kPanelShop, kPanelMain);
  Switch(kPanelFront);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(applied.empty());

  // SetState goes straight to the panel and bypasses the hold. The Stars panel shown here is
  // hidden again when the release applies the front window's list.
  controller->SetState(EPanelType::Stars, true);
  EXPECT_EQ(Take(), std::vector<std::string>{"show 6"}) << "a single panel acts while held hidden";
  EXPECT_TRUE(applied.empty()) << "no rule application after SetState";

  // The release applies only the latest window's list, once. The shop's list, skipped during the
  // hold, is not replayed.
  controller->SetAllHidedPermanently(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hide 1", "show 5", "hide 6"})) << "the front window came last";
  EXPECT_EQ(applied, std::vector<EWindowType>{kPanelFront});
}

TEST_F(PanelRulesFixture, ClicksAreForwardedAndTheFacadeReachesTheControllerAfterInitialize) {
  // The facade has no controller to pass this to until Initialize registers one. The call is
  // dropped rather than queued: nothing is logged for it after Initialize either.
  facade.SetState(EPanelType::Coins, true);
  EXPECT_TRUE(Take().empty()) << "dropped before registration";
  controller->Initialize();
  std::vector<EPanelType> clicked;
  auto sub = facade.OnPanelClick().Subscribe([&](IPanel& p) { clicked.push_back(p.Type()); });
  // The click travels from the panel's own event through the controller to the facade's
  // OnPanelClick, where the listener gets it as a plain IPanel.
  coins.Click();
  EXPECT_EQ(clicked, std::vector<EPanelType>{EPanelType::Coins});
  facade.SetState(EPanelType::Coins, false);
  EXPECT_EQ(Take(), std::vector<std::string>{"hide 1"});

  // Each panel is told before disposal, in storage order. The listener on the facade is still
  // subscribed, so the silent click that follows shows that the controller let go of the panel's
  // event.
  controller->Dispose();
  EXPECT_EQ(Take(), (std::vector<std::string>{"dispose 6", "dispose 1", "dispose 5"}));
  coins.Click();
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(PanelRulesFixture, StorageFindsPanelsByTypeAndRefusesTwins) {
  EXPECT_EQ(storage->Get(EPanelType::Health), &health);
  // An unknown type gives null rather than an exception, so callers have to check the result.
  EXPECT_EQ(storage->Get(EPanelType::Goals), nullptr);
  EXPECT_EQ(storage->ClickablePanels().size(), 1u);
  FakePanel goals(EPanelType::Goals, log);
  // Panels added later can be found by type, but they do not join the clickable list, which is
  // filled from the constructor's vector.
  storage->Add(goals);
  EXPECT_EQ(storage->Get(EPanelType::Goals), &goals);
  EXPECT_EQ(storage->ClickablePanels().size(), 1u) << "Add fills the panel map only";
  // A different object with the same type as stars. The type is the key of the storage, so the
  // constructor throws instead of letting one panel hide the other.
  FakePanel twin(EPanelType::Stars, log);
  EXPECT_THROW(PanelsStorage(std::vector<IPanel*>{&stars, &twin}), std::invalid_argument);
}

TEST(PanelAttachSettings, OverridesApplyInTheSceneBeingEntered) {
  // The first list holds the base place of a panel, the second the places for a given scene. Coins
  // has two overrides for MetaStory to check which one wins, and Health has only an override for
  // the scene None.
  PanelsAttachSettingsDatabase asset(
      {{EPanelType::Coins, EAttachableUiElementType::CentralTopContainer},
       {EPanelType::Stars, EAttachableUiElementType::RightContainerPanel}},
      {{app::ESceneType::CoreStory, EPanelType::Coins, EAttachableUiElementType::LeftContainerPanel},
       {app::ESceneType::MetaStory, EPanelType::Coins, EAttachableUiElementType::EventHeartsAndCoins},
       {app::ESceneType::MetaStory, EPanelType::Coins, EAttachableUiElementType::Bubble},
       {app::ESceneType::None, EPanelType::Health, EAttachableUiElementType::UIPool}});
  FakeSceneSwitcher switcher;
  PanelAttachSettingsProvider provider(asset, switcher);
  // Before the first switch request the next scene is None.
  EXPECT_EQ(provider.GetAttachElement(EPanelType::Coins), EAttachableUiElementType::CentralTopContainer);
  // An override for None matches only while the next scene is None. It is no wildcard: once
  // MetaStory is requested, the same call falls back to Panel.
  EXPECT_EQ(provider.GetAttachElement(EPanelType::Health), EAttachableUiElementType::UIPool);
  // Only next is changed and current is left alone, so the provider is shown to look at the scene
  // being entered. Panels created during the switch thus get their place for the new scene.
  switcher.next = app::ESceneType::MetaStory;
  EXPECT_EQ(provider.GetAttachElement(EPanelType::Coins), EAttachableUiElementType::EventHeartsAndCoins)
      << "the first matching override wins";
  EXPECT_EQ(provider.GetAttachElement(EPanelType::Health), EAttachableUiElementType::Panel)
      << "no base entry, no override for this scene";
  // Without an override for the scene, the base entry holds.
  EXPECT_EQ(provider.GetAttachElement(EPanelType::Stars), EAttachableUiElementType::RightContainerPanel);
}

TEST(PanelAttachSettings, ReaderNamesTheBadEntryAndShippedSettingsRead) {
  // Type 0 names no panel here. The error text has to carry the field path with its index and the
  // bad value, so that a designer can find the entry in a long file.
  const auto panel =
      ReadPanelsAttachSettingsDatabase(R"({"_panelSettingsData": [{"_panelType": 0, "_attachElement": 3}]})");
  // An assertion rather than an expectation, because the next line reads Error(), which has
  // meaning only for a failed read.
  ASSERT_FALSE(panel);
  EXPECT_NE(panel.Error().Text().find("_panelSettingsData[0]._panelType: 0"), std::string::npos)
      << panel.Error().Text();
  // The scene and panel numbers are accepted, so the attach element 22 is what makes this entry
  // fail.
  const auto attach = ReadPanelsAttachSettingsDatabase(
      R"({"_panelsSceneOverrideSettings": [{"_sceneType": 1, "_panelType": 1, "_attachElement": 22}]})");
  ASSERT_FALSE(attach);
  EXPECT_NE(attach.Error().Text().find("_attachElement: 22"), std::string::npos) << attach.Error().Text();
  const auto shipped = engine::LoadFile(std::string(DINER_CONTENT_DIR) + "/ui/panels_attach_settings.json",
                                        ReadPanelsAttachSettingsDatabase);
  // GoogleTest evaluates the streamed message only when the check fails, so Error() is not called
  // after a good read.
  EXPECT_TRUE(shipped) << shipped.Error().Text();
}

// The curtains as the appear controller sees them.
class FakeCurtains : public app::ICurtainsController {
 public:
  // The controller under test asks for this value when an animation event arrives, so a test sets
  // next first and raises the event afterwards.
  app::ECurtainState CurtainNextState() const override { return next; }
  bool IsPlaying() const override { return false; }
  void SwitchState(app::ECurtainState, app::ECurtainStatePriority, app::ESceneType, app::ESceneType) override {}
  void SetVariant(app::EDifficultType) override {}
  app::ECurtainState next = app::ECurtainState::Open;
};

TEST(PanelAppear, TheFirstOpeningOfTheSceneLetsPanelsAppearOnce) {
  std::vector<std::string> log;
  FakePanel coins(EPanelType::Coins, log), stars(EPanelType::Stars, log);
  FakeCurtains curtains;
  // The list is Stars then Coins, and the panels appear in that order ("appear 6", "appear 1"),
  // not in ascending order.
  PanelAppearController appear(curtains, {&stars, &coins});
  curtains.next = app::ECurtainState::Close;
  // The closing is ignored and does not use up the single appearance either: the opening raised
  // after it still reaches the panels.
  curtains.OnAnimationAlmostFinish.Raise();
  EXPECT_TRUE(log.empty()) << "a closing does nothing";
  curtains.next = app::ECurtainState::Open;
  curtains.OnAnimationStart.Raise();
  curtains.OnAnimationAlmostFinish.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"appear 6", "appear 1"}));
  curtains.OnAnimationAlmostFinish.Raise();
  EXPECT_EQ(log.size(), 2u) << "later openings do nothing";
  appear.Dispose();
  EXPECT_FALSE(curtains.OnAnimationAlmostFinish.HasSubscribers());
}

TEST(PanelContainer, AFadeIsReportedAsDoneBeforeTheStateChange) {
  std::vector<std::string> log;
  FakePanel coins(EPanelType::Coins, log);
  PanelContainerController container({&coins});
  // Subscribes to the panels' before-fading events. From here on, one event of a panel becomes two
  // of the container: first "done", then the state change with its direction.
  container.Initialize();
  std::vector<std::string> events;
  auto a = container.OnPanelAnimationDone().Subscribe([&] { events.push_back("done"); });
  auto b = container.OnChangePanelState().Subscribe([&](IPanel& p, bool in) {
    events.push_back(std::to_string(static_cast<int>(p.Type())) + (in ? " in" : " out"));
  });
  coins.Fade(true);
  coins.Fade(false);
  EXPECT_EQ(events, (std::vector<std::string>{"done", "1 in", "done", "1 out"}));
  container.Dispose();
  // After Dispose a fade is no longer passed on, so the count stays at the 4 entries that the two
  // earlier fades left, two each.
  coins.Fade(true);
  EXPECT_EQ(events.size(), 4u);
}

// ---- panel shadows ----

class FakeCanvas : public ICanvasUIProvider {
 public:
  engine::GameObject* FindAttachPoint(EAttachableUiElementType) override { return nullptr; }
  // The ui:: prefix is needed: inside this class the plain name finds the method, which hides the
  // type of the same name.
  ui::ShadowsPanelView* ShadowsPanelView() const override { return view; }
  ui::ShadowsPanelView* view = nullptr;
};

// Sets up a real shadows view with two image strips under a headless application. The tests drive
// the controller only through the switcher's event and the container's state event.
struct ShadowsFixture : ::testing::Test {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  std::vector<std::string> log;
  FakeSceneSwitcher switcher;
  FakeCanvas canvas;
  // Built with no panels, since Panel() below raises the container's event directly and no fading
  // is needed.
  PanelContainerController container{{}};
  ShadowsPanelView* view = nullptr;
  engine::UiImage* top = nullptr;
  engine::UiImage* bottom = nullptr;

  void SetUp() override {
    auto& root = app.GetScene().CreateObject("Shadows");
    // Both strips get a sprite here, because a strip without one stays hidden whatever the
    // controller asks for.
    top = &root.CreateChild("ShadowTop").AddComponent<engine::UiImage>("sprites/canvas/shadow_top");
    bottom = &root.CreateChild("ShadowBottom").AddComponent<engine::UiImage>("sprites/canvas/shadow_bottom");
    view = &root.AddComponent<ShadowsPanelView>();
    view->BindView("test");
    canvas.view = view;
  }
  void Enter(app::ESceneType scene) {
    // Both scenes are set before the event is raised, as listeners read the switcher during the
    // call.
    switcher.current = switcher.next = scene;
    switcher.OnAfterSwitch.Raise(1.0f);
  }
  void Panel(EPanelType type, bool shown) {
    // This panel lives only for the duration of the call. That is enough because the event is
    // raised synchronously, but a listener must not keep the reference.
    FakePanel panel(type, log);
    container.OnChangePanelState().Raise(panel, shown);
  }
};

TEST_F(ShadowsFixture, EnteringAHomeSceneShowsBothStripsAndALevelHidesThem) {
  // The two values are masks over panel types, for the top and the bottom strip, cast to the enum
  // because no single enumerator has to match them.
  ShadowsPanelSettingsDatabase masks(static_cast<EPanelType>(3), static_cast<EPanelType>(4));
  ShadowsPanelController shadows(masks, canvas, container, switcher);
  EXPECT_FALSE(top->Owner().ActiveSelf()) << "hidden when the view is made";
  Enter(app::ESceneType::MetaStory);
  EXPECT_TRUE(view->IsTopShown());
  EXPECT_TRUE(view->IsBottomShown());
  EXPECT_TRUE(top->Owner().ActiveSelf());
  Enter(app::ESceneType::CoreStory);
  EXPECT_FALSE(view->IsTopShown());
  EXPECT_FALSE(view->IsBottomShown());
}

TEST_F(ShadowsFixture, TheTopMaskCountsMatchingPanelsOnly) {
  ShadowsPanelSettingsDatabase masks(static_cast<EPanelType>(3), static_cast<EPanelType>(0));
  // In binary the mask 3 is 011. Types 1 (001), 2 (010) and 3 (011) share a bit with it and 4
  // (100) does not, so 4 is the one refused.
  for (int type : {1, 2, 3, 4}) EXPECT_EQ(masks.CheckShowTopShadow(static_cast<EPanelType>(type)), type != 4) << type;

  ShadowsPanelController shadows(masks, canvas, container, switcher);
  Enter(app::ESceneType::MetaStory);
  // A panel can report being hidden without having been counted as shown. The counter stays at 0
  // instead of reaching -1, which would swallow the next show, and the strip lit by the scene's
  // entry goes dark.
  Panel(EPanelType::Settings, false);
  EXPECT_EQ(shadows.TopPanelsShowing(), 0) << "never below 0";
  EXPECT_FALSE(view->IsTopShown());
  Panel(EPanelType::Coins, true);
  Panel(EPanelType::Quests, true);
  // PlayLevel lies outside the top mask, so three panels shown give a count of 2.
  Panel(EPanelType::PlayLevel, true);
  EXPECT_EQ(shadows.TopPanelsShowing(), 2);
  // The count drops from 2 to 1 and the strip stays, since Quests still needs it. Hiding Quests
  // brings it to 0 and turns the strip off.
  Panel(EPanelType::Coins, false);
  EXPECT_TRUE(view->IsTopShown());
  Panel(EPanelType::Quests, false);
  EXPECT_FALSE(view->IsTopShown());
  EXPECT_EQ(shadows.DownPanelsShowing(), 0) << "an empty bottom mask counts nothing";
  EXPECT_TRUE(view->IsBottomShown()) << "it keeps the state the scene's entry gave it";
}

TEST_F(ShadowsFixture, AStripWithoutASpriteStaysHidden) {
  top->SetSprite("");
  ShadowsPanelSettingsDatabase masks(static_cast<EPanelType>(3), static_cast<EPanelType>(4));
  ShadowsPanelController shadows(masks, canvas, container, switcher);
  Enter(app::ESceneType::MetaStory);
  // Coins matches the top mask, so both the scene's entry and this panel ask for the strip. It
  // still stays inactive, while the bottom strip, which has its sprite, is lit.
  Panel(EPanelType::Coins, true);
  EXPECT_FALSE(top->Owner().ActiveSelf());
  EXPECT_TRUE(bottom->Owner().ActiveSelf());
  shadows.Dispose();
  EXPECT_FALSE(switcher.OnAfterSwitch.HasSubscribers());
}

}  // namespace

// ---- the scene's interface, composed from the shipped content ----

namespace {

// A panel that can be hung into the real canvas. It takes its place from the attach settings and
// records the parent it was given.
class HudPanel : public FakePanel, public virtual IAttachableUiElement {
 public:
  HudPanel(EPanelType type, std::vector<std::string>& log, IPanelAttachSettingsProvider& attach)
      : FakePanel(type, log), _attach(attach) {}
  // Asks the provider on each call, so the answer follows the scene being entered at that moment,
  // not the one at construction.
  EAttachableUiElementType AttachOptions() const override { return _attach.GetAttachElement(Type()); }
  void SetParent(engine::GameObject* p) override { parent = p; }
  engine::GameObject* parent = nullptr;

 private:
  IPanelAttachSettingsProvider& _attach;
};

struct SilentLocalization : contracts::ILocalization {
  // Returns the key between two hash signs, "title" as "#title#", so text lookups work without any
  // language files.
  std::string Get(std::string_view key) const override { return "#" + std::string(key) + "#"; }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

// The scene's camera installer's part: a scene without a camera of its own.
struct NoSceneCamera : IUICamera {
  engine::Camera* Source() override { return nullptr; }
};

TEST(UiBlueprint, AHomeSceneComposesItsCanvasPanelsBlockersAndCatchers) {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 2340)};
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  // Layers and component types are registered before the scopes are built, since a template can
  // only be instantiated once the types it names are known.
  fakes::UseGameLayers(templates);
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  FakeSceneSwitcher switcher;
  FakeCurtains curtains;
  SilentLocalization localization;

  engine::di::Scope project("project");
  project.BindInstance(app);
  project.BindInstance(app.GetScene());
  project.BindInstance(templates);
  project.BindInstance(switcher).As<app::IContextSwitcherController>();
  project.BindInstance(curtains).As<app::ICurtainsController>();
  project.BindInstance(localization).As<contracts::ILocalization>();
  GlobalWindowSettingsInstaller(project, DINER_CONTENT_DIR);
  GlobalPanelsAttachSettingsInstaller(project, DINER_CONTENT_DIR);
  project.Build();
  project.Resolve<IWindowsOpenSettingsDatabase>();  // follows the switch from now on
  // Comes after the settings database has been resolved; one created later would have missed this
  // switch.
  switcher.Activate(app::ESceneType::MetaStory);

  auto& root = app.GetScene().CreateObject("MetaStory");
  ui::test::FakeWindow shop(EWindowType::Shop);
  std::vector<std::string> log;
  auto& attach = project.Resolve<IPanelAttachSettingsProvider>();
  // Declared outside the inner block, because the scene scope binds these objects by reference and
  // is destroyed at the end of that block, before them.
  HudPanel coins(EPanelType::Coins, log, attach), quests(EPanelType::Quests, log, attach);
  NoSceneCamera camera;
  {
    // A child of the project scope: what the scene does not bind itself, such as the switcher and
    // the attach settings, is found in the parent.
    engine::di::Scope scene("scene", &project);
    WindowEventsInstaller(scene);
    scene.Bind<app::InitializeMediator>()
        .With<engine::di::Own<app::ICommonInitializable>, engine::di::Own<app::IOrderedInitializable>,
              engine::di::Own<app::IDataInitializable>>();
    scene.BindInstance(shop).As<IWindow>();
    // One object under three interfaces, so the panel rules, the attaching code and the appear
    // controller all work on the same panel.
    scene.BindInstance(coins).As<IPanel, IAttachableUiElement, IAppearablePanel>();
    scene.BindInstance(quests).As<IPanel, IAttachableUiElement, IAppearablePanel>();
    scene.BindInstance(camera).As<IUICamera>();
    CommonCanvasMatchInstaller(scene, DINER_CONTENT_DIR);
    CommonUIBlueprintInstaller(scene, root, DINER_CONTENT_DIR);
    CommonScreenBlockerInstaller(scene, root, DINER_CONTENT_DIR);
    scene.Build();
    // Initializing comes after Build, when all bindings are in place. The parents and panel states
    // checked below are the result of these two steps.
    scene.Resolve<app::InitializeMediator>().Initialize();

    auto& canvas = scene.Resolve<ICanvasUIProvider>();
    auto* panelNode = canvas.FindAttachPoint(EAttachableUiElementType::Panel);
    // Has to be a hard stop: coins.parent starts out null, so with a missing attach point the next
    // comparison would pass on two null pointers.
    ASSERT_NE(panelNode, nullptr);
    EXPECT_EQ(coins.parent, panelNode);
    EXPECT_EQ(quests.parent, canvas.FindAttachPoint(EAttachableUiElementType::BottomLeftContainerPanel));
    EXPECT_EQ(scene.Resolve<ScreenBlockerView>().Owner().Parent(),
              canvas.FindAttachPoint(EAttachableUiElementType::ScreenBlocker));
    EXPECT_EQ(scene.Resolve<BackgroundTouchView>().Owner().Parent(),
              canvas.FindAttachPoint(EAttachableUiElementType::Background));
    EXPECT_EQ(scene.Resolve<BackgroundFrontTouchView>().Owner().Parent(),
              canvas.FindAttachPoint(EAttachableUiElementType::BackgroundFront));
    EXPECT_NE(canvas.ShadowsPanelView(), nullptr);

    EXPECT_TRUE(coins.State()) << "MainWindow of the home scene shows the coins";
    EXPECT_TRUE(quests.State());
    auto& ui = scene.Resolve<IUiController>();
    // Takes effect within the call, with no frame stepped. The shop's shipped setting lists Coins
    // but not Quests, so one panel stays and the other is hidden.
    ui.OpenEnqueue(EWindowType::Shop);
    EXPECT_TRUE(coins.State()) << "the shop keeps the coins";
    EXPECT_FALSE(quests.State());

    // The fake's next state is Open by default, so this event counts as the scene's first opening.
    curtains.OnAnimationAlmostFinish.Raise();
    EXPECT_EQ(std::count(log.begin(), log.end(), "appear 1"), 1);
    EXPECT_NE(scene.Resolve<IFrontScreenBlockerViewFactory>().CreateView(EFrontScreenBlockerId::NewDay), nullptr);
    scene.Dispose();
  }
  app.Step(1);
  EXPECT_EQ(root.Find("UICanvas"), nullptr) << "the canvas goes with its scope";
  // The parent goes last, after the scene scope that resolved from it.
  project.Dispose();
}

}  // namespace
