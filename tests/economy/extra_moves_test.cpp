// The extra-moves token: saved hint flag, arming and disarming, spent-token reports,
// the level's panel and the hint's timing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "economy/extra_moves/extra_moves_installer.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/hud_doubles.h"
#include "ui/windows/localized_text.h"
#include "ui/windows/template_view.h"

namespace {

using namespace economy;
using namespace ui;
using economy::ECurrencyType;
using fakes::FakeCurrencyStorage;
using fakes::PanelAttach;

class PlainFormatter : public economy::ICurrencyAmountFormatter {
 public:
  std::string Format(ECurrencyType, std::int32_t amount) override { return "#" + std::to_string(amount); }
};

class FakeBuyMoves : public economy::IBuyMovesController {
 public:
  std::int32_t MovesPurchaseIndex() const override { return index; }
  // 0 stands for no purchase made yet on this level; the tests set 1 to play a player who already
  // bought moves.
  std::int32_t index = 0;
};

class FakeTutorialWindow : public IExtraMovesTokenTutorialWindow {
 public:
  void Show() override { ++shown; }
  int shown = 0;
};

class FakeTouchBlocker : public IScreenTouchBlocker {
 public:
  // Keeps calls in order instead of the last state, so a test can see that input was released once
  // and not twice.
  void BlockInput(bool block) override { log.push_back(block); }
  std::vector<bool> log;
};

// ---- storage ----

TEST(ExtraMovesTokenStorage, SavesOnlyRealChangesAndRoundTripsItsRecord) {
  ExtraMovesTokenStorage storage;
  EXPECT_EQ(storage.Key(), "ExtraMovesTokenStorageData");
  int saves = 0;
  auto sub = storage.OnDataChanged.Subscribe([&] { ++saves; });
  // False is already the starting value, so setting it counts as no change and saves nothing.
  storage.SetTutorialNeeds(false);
  EXPECT_EQ(saves, 0);
  storage.SetTutorialNeeds(true);
  storage.SetTutorialNeeds(true);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(storage.WriteRecord(), R"({"LastTimeTutorialShowed":0,"TutorialNeeds":true})");

  // The fields come in the other order than WriteRecord puts them, which must make no difference.
  auto parsed = storage.ParseRecord(R"({"TutorialNeeds":false,"LastTimeTutorialShowed":42})");
  ASSERT_TRUE(parsed);
  storage.SetData(*parsed);
  EXPECT_FALSE(storage.TutorialNeeds());
  EXPECT_EQ(storage.Data().LastTimeTutorialShowed, 42);
  EXPECT_EQ(saves, 1) << "SetData raises nothing";

  // A value of another type is ignored and the record taken over before, with its 42, stays.
  storage.SetData(std::any(std::string("not a record")));
  EXPECT_EQ(storage.Data().LastTimeTutorialShowed, 42);
  // Refused are a null, an array, a number where a flag belongs, and an object cut off after its
  // brace.
  for (const char* bad : {"null", "[]", R"({"TutorialNeeds":1})", "{"}) EXPECT_FALSE(storage.ParseRecord(bad)) << bad;
}

// ---- tracker and controller ----

struct TokenFlow : ::testing::Test {
  FakeCurrencyStorage currencies;
  ExtraMovesTokenStorage storage;
  FakeTutorialWindow hint;
  FakeBuyMoves buyMoves;
  // The controller is bound before the tracker, so it sees the flag first.
  ExtraMovesTokenController controller{storage, hint, currencies, buyMoves};
  ExtraMovesTokenTutorialTracker tracker{currencies, storage};
  void SwitchTo(EWindowType window) {
    // The controller must hear of the switch first: it reads the flag to decide on the hint, and
    // the tracker then clears that flag. The other way round the hint would never show.
    controller.OnAfterWindowSwitch(window, EWindowType::MainWindow);
    tracker.OnAfterWindowSwitch(window, EWindowType::MainWindow);
  }
};

TEST_F(TokenFlow, OnlyARiseFromZeroArmsTheHint) {
  // Written straight into the map, so no event is raised and the add below is a change from 2 to
  // 3, not from 0.
  currencies.balances[ECurrencyType::ExtraMovesToken] = 2;
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 1);
  EXPECT_FALSE(storage.TutorialNeeds());
  // Down to 0 does not arm the hint, and neither does a rise of another currency. The next token,
  // 0 to 1, does.
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, -3);
  currencies.AddCurrency(ECurrencyType::Coin, 5);
  EXPECT_FALSE(storage.TutorialNeeds());
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 1);
  EXPECT_TRUE(storage.TutorialNeeds());
}

TEST_F(TokenFlow, TheFirstBuyMovesWindowAfterTheRiseShowsTheHintOnce) {
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 3);
  SwitchTo(EWindowType::Shop);
  EXPECT_EQ(hint.shown, 0);
  EXPECT_TRUE(storage.TutorialNeeds()) << "only the buy-moves window disarms";
  SwitchTo(EWindowType::BuyMoves);
  EXPECT_EQ(hint.shown, 1);
  EXPECT_FALSE(storage.TutorialNeeds());
  // The flag was cleared by the first visit, so a second one finds nothing to show.
  SwitchTo(EWindowType::BuyMoves);
  EXPECT_EQ(hint.shown, 1);
}

TEST_F(TokenFlow, MovesAlreadyBoughtShowNoHintButDisarmIt) {
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 1);
  // With a purchase already made the hint is skipped, yet the flag is still cleared, so it does
  // not turn up at a later visit.
  buyMoves.index = 1;
  SwitchTo(EWindowType::BuyMoves);
  EXPECT_EQ(hint.shown, 0);
  EXPECT_FALSE(storage.TutorialNeeds());
}

TEST_F(TokenFlow, SpendingTokensIsReportedDecreasesOnly) {
  std::vector<ECurrencyType> consumed;
  auto sub = controller.OnTokenConsumed.Subscribe([&](ECurrencyType t) { consumed.push_back(t); });
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 1);  // 0 -> 1
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 2);  // 1 -> 3
  EXPECT_TRUE(consumed.empty());
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, -3);  // 3 -> 0
  // A drop of three tokens is reported once, per change and not per token.
  EXPECT_EQ(consumed, std::vector<ECurrencyType>{ECurrencyType::ExtraMovesToken});
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, -1);  // 0 -> -1: not from a held token
  currencies.AddCurrency(ECurrencyType::Coin, -1);
  EXPECT_EQ(consumed.size(), 1u);
}

// ---- panel and hint on their templates ----

struct TokenViews : ::testing::Test {
  TokenViews() {
    engine::RegisterRenderComponents(templates);
    engine::RegisterUiComponents(templates);
    RegisterExtraMovesComponents(templates);
    ui::RegisterLocalizedText(templates, nullptr);
  }
  template <typename View>
  LazyView<View> Lazy(const char* name) {
    // The lambda keeps the bare name pointer until the view is first created, so callers must pass
    // a string that lives that long; string literals do.
    return LazyView<View>([this, name]() -> View& { return InstantiateTemplateView<View>(templates, name, root); });
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  FakeCurrencyStorage currencies;
  PlainFormatter formatter;
  FakeBuyMoves buyMoves;
  PanelAttach attach;
  // Built on the application's scene, so app.Step also moves the fibers forward.
  app::FiberManager fibers{app.GetScene()};
};

TEST_F(TokenViews, PanelShowsWhileATokenCanStillPayAndMakesItsViewOnFirstShow) {
  auto view = Lazy<ExtraMovesTokenPanelView>("ui/panels/extra_moves_token_panel");
  ExtraMovesTokenPanel panel(view, currencies, formatter, buyMoves, attach);
  EXPECT_EQ(panel.Type(), EPanelType::ExtraMovesToken);
  EXPECT_FALSE(panel.CanShow());
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 2);
  EXPECT_FALSE(view.IsCreated()) << "no view before the first show";
  EXPECT_TRUE(panel.CanShow());

  int shown = 0;
  auto sub = panel.OnShown.Subscribe([&] { ++shown; });
  panel.Show();
  ASSERT_TRUE(view.IsCreated());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(view.TryGet()->AmountText(), "#2");
  // A change made while the panel is shown rewrites the amount without another Show.
  currencies.AddCurrency(ECurrencyType::ExtraMovesToken, 1);
  EXPECT_EQ(view.TryGet()->AmountText(), "#3");
  buyMoves.index = 1;
  EXPECT_FALSE(panel.CanShow()) << "tokens left, but the level's first purchase is made";
  // The panel lets go first, while the view it works on still exists.
  panel.Dispose();
  view.Dispose();
}

struct HintFixture : TokenViews {
  LazyView<ExtraMovesTokenTutorialWindowView> view =
      Lazy<ExtraMovesTokenTutorialWindowView>("ui/windows/extra_moves_token_tutorial");
  FakeTouchBlocker blocker;
  ExtraMovesTokenTutorialWindow window{view, blocker, currencies, fibers};
  // Turns seconds into steps of 0.02: 1.0 gives 50 and 0.5 gives 25. Adding 0.5 before the cast
  // rounds to the nearest step, as the float division may land just under a whole number.
  void Seconds(float s) { app.Step(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(HintFixture, AttachingHidesTheViewAndShowWritesTheBalance) {
  engine::GameObject& front = root.CreateChild("WindowFront");
  EXPECT_EQ(window.AttachOptions(), EAttachableUiElementType::WindowFront);
  // Attaching is what creates the view, and it has to come out hidden. The factory places it under
  // root, so the check on the parent shows that it was moved.
  window.SetParent(&front);
  ASSERT_TRUE(view.IsCreated());
  EXPECT_EQ(view.TryGet()->Owner().Parent(), &front);
  EXPECT_FALSE(view.TryGet()->IsShown());
  // Set without an event, so the amount can only be right if Show reads the balance itself.
  currencies.balances[ECurrencyType::ExtraMovesToken] = 3;
  window.Show();
  EXPECT_TRUE(view.TryGet()->IsShown());
  EXPECT_EQ(view.TryGet()->AmountText(), "3");
  EXPECT_EQ(blocker.log, std::vector<bool>{true});
}

TEST_F(HintFixture, TapsOfTheFirstTwoSecondsAreForgottenTheNextTapEndsIt) {
  window.Show();
  Seconds(1.0f);
  // The tap falls at 1.0 seconds. The hint is still up at 1.5, and also at 2.5, so the early tap
  // is dropped and not held back until the two seconds are over.
  blocker.OnTouch.Raise();
  Seconds(0.5f);
  EXPECT_TRUE(view.TryGet()->IsShown());
  Seconds(1.0f);  // past the two seconds
  EXPECT_TRUE(view.TryGet()->IsShown()) << "the early tap does not count";
  blocker.OnTouch.Raise();
  // The tap takes effect when the window's fiber next runs, so one step is needed before checking.
  app.Step(1);
  EXPECT_FALSE(view.TryGet()->IsShown());
  EXPECT_EQ(blocker.log, (std::vector<bool>{true, false}));
  blocker.OnTouch.Raise();
  app.Step(5);
  EXPECT_EQ(blocker.log.size(), 2u) << "input is unblocked exactly once";
}

TEST_F(HintFixture, WithoutATapTheHintStaysAndKeepsTheBlocker) {
  window.Show();
  // Five times the two-second wait: the end of that wait allows a tap to close the hint but does
  // not close it by itself.
  Seconds(10.0f);
  EXPECT_TRUE(view.TryGet()->IsShown());
  EXPECT_EQ(blocker.log, std::vector<bool>{true});
}

// The two installers in the order each level scene template lists them.
std::vector<std::string> TokenInstallersAsListed(const std::string& sceneFile) {
  std::ifstream in(std::string(DINER_CONTENT_DIR) + "/templates/scenes/" + sceneFile);
  // Parsing throws if the file is missing or malformed, which fails the test instead of returning
  // an empty order.
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::string list;
  for (const auto& component : scene["components"])
    if (component.value("type", "") == "SceneContext") list = component.value("installers", "");
  std::vector<std::string> order;
  std::istringstream names(list);
  for (std::string name; std::getline(names, name, ',');) {
    // Strips the blanks after a comma, so "A, B" yields "B" and not " B". For a name made of
    // blanks the search returns npos, and erase then clears all of it.
    name.erase(0, name.find_first_not_of(' '));
    // Other installers are skipped, but the two kept stay in the order of the file, which is the
    // whole point of reading it.
    if (name == "CommonExtraMovesTokenInstaller" || name == "CoreExtraMovesTokenInstaller") order.push_back(name);
  }
  return order;
}

TEST_F(TokenViews, EachLevelSceneShowsTheHintBeforeTheTrackerClearsIt) {
  for (const char* sceneFile : {"core_story.json", "core_chest.json", "core_chain.json", "core_editor.json"}) {
    SCOPED_TRACE(sceneFile);
    // New doubles for each scene, so the log and balances of one do not reach the next. They are
    // declared before the scopes and so outlive them.
    FakeTouchBlocker blocker;
    FakeCurrencyStorage tokens;
    engine::di::Scope project("project");
    // The storage is bound in the parent scope and the rest in the scene's, so the flag is kept
    // outside the level's scene.
    BindExtraMovesTokenStorage(project);
    engine::di::Scope scene("scene", &project);
    scene.BindInstance(templates);
    scene.BindInstance(tokens).As<economy::ICurrencyStorage>();
    scene.BindInstance(formatter).As<economy::ICurrencyAmountFormatter>();
    scene.BindInstance(buyMoves).As<economy::IBuyMovesController>();
    scene.BindInstance(attach).As<IPanelAttachSettingsProvider>();
    scene.BindInstance(blocker).As<IScreenTouchBlocker>();
    scene.BindInstance(fibers).As<app::IFiberManager>();
    const auto order = TokenInstallersAsListed(sceneFile);
    // Stops here if a scene file lacks one of the two installers, as the order could not be
    // checked then.
    ASSERT_EQ(order.size(), 2u);
    // Installing in the listed order carries the file's order over into the bindings, and from
    // there to the listeners.
    for (const std::string& name : order) {
      if (name == "CoreExtraMovesTokenInstaller")
        CoreExtraMovesTokenInstaller(scene, root);
      else
        CommonExtraMovesTokenInstaller(scene);
    }

    EXPECT_EQ(project.ResolveAll<storage::IDataStorage>().size(), 1u);
    EXPECT_EQ(scene.ResolveAll<IAttachableUiElement>().size(), 2u);
    // The window stack tells its listeners in binding order.
    const auto listeners = scene.ResolveAll<IAfterWindowSwitchListener>();
    // The listeners have to be resolved before this line: the tracker must already be watching the
    // currency to see it rise from 0 to 4 and arm the hint.
    tokens.AddCurrency(ECurrencyType::ExtraMovesToken, 4);
    // If a scene listed the tracker's installer first, the flag would be cleared before the
    // controller read it, and the blocker's log would stay empty.
    for (auto* l : listeners) l->OnAfterWindowSwitch(EWindowType::BuyMoves, EWindowType::MainWindow);
    EXPECT_EQ(blocker.log, std::vector<bool>{true}) << "the hint showed";
    EXPECT_FALSE(project.Resolve<IExtraMovesTokenStorage>().TutorialNeeds());
    // The child scope goes first, because its objects use the storage held by the project scope.
    scene.Dispose();
    project.Dispose();
  }
}

}  // namespace
