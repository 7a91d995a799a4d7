// The golden pass in the shop and after its purchase: the shop's tile of the pass by the
// season's state, its buy and disabled buttons; the golden-pass offer bringing the shop
// back when it was opened from there; the golden rewards window's items, its close on a
// tap, and the window the player is brought back to.
#include "events/battle_pass/home/presentation/battle_pass_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "board/fakes/goal_fakes.h"
#include "contracts/audio/common_audio.h"
#include "economy/currencies/currency_granting.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "events/battle_pass_test_support.h"
#include "shop/catalogue/iap_controller.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace battle_pass_shop_test {
// Named apart: the other battle-pass tests share a unity batch with these doubles.
namespace pass_shop {

using namespace bp_testing;
using W = ui::EWindowType;

// Product requests are recorded in `asked` and go no further. `priced` switches what GetPrice
// gives, between a ready price and a model that has no price yet.
class Store : public shop::IIAPController {
 public:
  void TryProductPurchase(const std::string& gameId, const std::string&) override { asked.push_back(gameId); }
  // The flag in the model tells the shop whether the price is ready. With `priced` false the text
  // is "...", which the "store not ready" case expects to find on the disabled button.
  shop::PriceModel GetPrice(const std::string&) const override {
    return priced ? shop::PriceModel{true, "$4.99", 4.99, "USD"} : shop::PriceModel{false, "...", 0, ""};
  }
  void DeliverUnfinished() override {}
  shop::SellerRegistration RegisterSeller(shop::IPurchaseSeller& seller) override { return sellers.Register(seller); }
  bool GrantFree(const std::string&) override { return false; }
  shop::PurchaseSellers sellers;
  bool priced = true;
  std::vector<std::string> asked;
};

// Openings are recorded and nothing is switched, so Current stays Shop throughout. Queued and
// single openings go to separate lists, which lets a test check how a window was asked for as well
// as which one.
class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return W::Shop; }
  bool IsWindowSwitching() const override { return switching; }
  void OpenEnqueue(ui::EWindowType type) override { enqueued.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { single.push_back(type); }
  void BackOnce() override {}
  // Set by hand to hold a window switch "under way"; code that waits for the stack to settle must
  // open nothing until it is false again.
  bool switching = false;
  std::vector<ui::EWindowType> enqueued;
  std::vector<ui::EWindowType> single;
};

class Sounds : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

// Keeps the offer type of each attached tile, in order. The object is held by reference and
// belongs to the scene, so the panel must not outlive the application.
class Panel : public shop::IShopPanelView {
 public:
  explicit Panel(engine::GameObject& object) : object(object) {}
  engine::GameObject& Transform() override { return object; }
  void AttachOffer(engine::GameObject&, shop::EShopOfferType type, bool) override { attached.push_back(type); }
  void SetVisible(bool, bool) override {}
  void SetInvisible() override {}
  bool IsActive() const override { return true; }
  void SetContainerPivot(engine::Vec2) override {}
  void SetScrollingEnabled(bool) override {}
  void ResetContainerPosition() override {}
  engine::GameObject& object;
  std::vector<shop::EShopOfferType> attached;
};

class NoGrants : public economy::ICurrencyObtainHandler {
 public:
  void OnCurrencyObtained(const economy::CurrencyItemData&) override {}
};

// The shop's offer factory with only the battle pass's kind.
class PassOnlyFactory : public shop::IShopOfferFactory {
 public:
  explicit PassOnlyFactory(shop::IShopOfferCreateBehaviour& behaviour) : _behaviour(behaviour) {}
  // A kind other than the behaviour's gives null. The cast holds because the one behaviour passed
  // in here is the battle pass's; another behaviour would need another cast. A null tile is passed
  // on to the caller but not listed in `made`.
  shop::IShopOfferView* CreateOffer(shop::EShopContentType type, const std::string& id) override {
    if (type != _behaviour.ContentType()) return nullptr;
    auto* tile = _behaviour.CreateOffer(id);
    if (tile) made.push_back(static_cast<BattlePassShopOfferView*>(tile));
    return tile;
  }
  // Plain pointers to tiles that the scene owns. They must not be used once the content has been
  // cleared.
  std::vector<BattlePassShopOfferView*> made;

 private:
  shop::IShopOfferCreateBehaviour& _behaviour;
};

// The base of the fixtures that need real templates. Members are initialised before the
// constructor's body runs, so the components are registered with a library that already exists,
// and before a test instantiates anything from it.
struct Templates {
  Templates() {
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    RegisterBattlePassShopComponents(templates);
  }
  // Declared first because `root` is created in this application's scene, and members are built in
  // the order of declaration.
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
};

// The pass's tile with its real controllers over doubles of the store, windows, sounds and clock.
// The body runs after the members are built, so `buying` and `content` are handed a provider that
// is not initialised yet. The premium text is put into the database before Initialize is called.
struct ShopTile : Templates {
  explicit ShopTile(const std::string& premium) {
    database.texts[config::EConfigType::BattlePassPremium] = premium;
    premiumConfig.Initialize();
    // The time cases are measured against this finish. The clock's starting time has to lie before
    // it, since the case "season without the pass" leaves the clock alone and expects a tile.
    storage.SetFinishDate(engine::DateTime(2027, 1, 15, 0, 0));
  }
  TextConfigDatabase database;
  BattlePassPremiumConfigProvider premiumConfig{database};
  BattlePassStorage storage;
  BattlePassVirtualStorage virtualStorage;
  // The doubles stand above the controllers that refer to them: members are destroyed in reverse
  // order, so the controllers go first.
  Store store;
  Windows windows;
  Sounds sounds;
  Clock clock;
  NoGrants grants;
  BattlePassBuyingController buying{store, premiumConfig, storage, virtualStorage, grants, clock};
  EventBattlePassAnalyticsHelper analytics{storage, clock};
  BattlePassOfferViewFactory tiles{templates, root, "ui/battle_pass/shop_offer"};
  ShopBattlePassOfferCreateBehaviour behaviour{tiles};
  PassOnlyFactory factory{behaviour};
  shop::ShopContentRefill refill;
  ShopBattlePassOfferContentViewController content{buying,  premiumConfig, factory, store,
                                                   windows, analytics,     sounds,  &refill};
  Panel compact{app.GetScene().CreateObject("compact")};
  Panel extended{app.GetScene().CreateObject("extended")};
};

// A premium configuration with a product to sell. The "no product" case replaces it with one whose
// purchaseId is empty, and then no tile is made even though a season runs.
const char* const kGolden = R"({"purchaseId": "golden", "currencyItems": [{"_type": 5, "_intField": 500}]})";

TEST(BattlePassShopTile, ATileShowsOnBothPanelsOnlyWhileASeasonRunsWithoutThePass) {
  struct Case {
    const char* name;
    const char* premium;
    bool running;
    bool bought;
    bool priced;
    bool tile;
    bool buyShown;
    std::string text;     // on the shown button
    bool timeUp = false;  // the clock a second past the season's finish
  };
  const std::vector<Case> cases = {
      {"no season", kGolden, false, false, true, false, false, ""},
      {"season without the pass", kGolden, true, false, true, true, true, "$4.99"},
      {"store not ready", kGolden, true, false, false, true, false, "..."},
      {"pass bought", kGolden, true, true, true, false, false, ""},
      {"no product", R"({"purchaseId": ""})", true, false, true, false, false, ""},
      {"season's time up", kGolden, true, false, true, false, false, "", true},
  };
  for (const auto& c : cases) {
    // A new fixture for each row, so tiles, records and saved flags do not carry over from the row
    // before.
    ShopTile s(c.premium);
    if (c.timeUp) s.clock.now = engine::DateTime(2027, 1, 15, 0, 0, 1);
    s.storage.SetIsRunning(c.running);
    s.storage.SetIsPremiumActive(c.bought);
    s.store.priced = c.priced;
    // Both counts start at -1, a value no row expects, so a 0 afterwards proves that the call
    // wrote it. The extended count stays 0 even when a tile is attached to that panel, while the
    // compact one becomes 1.
    std::int32_t compactCount = -1, extendedCount = -1;
    s.content.CreateContent(s.compact, compactCount, 0);
    s.content.CreateExtendedContent(s.extended, extendedCount, 1);
    s.content.UpdateContent();
    EXPECT_EQ(compactCount, c.tile ? 1 : 0) << c.name << ": the tile takes one compact slot";
    EXPECT_EQ(extendedCount, 0) << c.name;
    const std::vector<shop::EShopOfferType> attached =
        c.tile ? std::vector{shop::EShopOfferType::LargeOffer} : std::vector<shop::EShopOfferType>{};
    EXPECT_EQ(s.compact.attached, attached) << c.name;
    EXPECT_EQ(s.extended.attached, attached) << c.name;
    // Two tiles, one for each panel. This is an ASSERT because the loop below would otherwise pass
    // with nothing to check.
    ASSERT_EQ(s.factory.made.size(), c.tile ? 2u : 0u) << c.name;
    for (auto* tile : s.factory.made) {
      EXPECT_EQ(tile->IsBuyShown(), c.buyShown) << c.name;
      // The text is read from the button in view: the price on the buy button, or the disabled
      // button's own text, as with "..." while the store has no price.
      EXPECT_EQ(c.buyShown ? tile->PriceText() : tile->DisabledText(), c.text) << c.name;
    }
    s.content.Clear();
    // The children are counted after a step of the application, so tiles that are removed at the
    // end of a frame count as gone too.
    s.app.Step(1);
    EXPECT_EQ(s.root.Children().size(), 0u) << c.name << ": a clear destroys the tiles";
  }
}

TEST(BattlePassShopTile, TheBuyButtonOpensTheOfferOverTheShopAndTheDisabledOneOnlyTaps) {
  ShopTile s(kGolden);
  s.storage.SetIsRunning(true);
  std::int32_t count = 0;
  s.content.CreateContent(s.compact, count, 0);
  ASSERT_EQ(s.factory.made.size(), 1u);
  auto* tile = s.factory.made.front();
  // The view's events are raised directly, in place of a touch. The disabled button must give its
  // tap sound and leave the window queue empty.
  tile->OnDisableButtonClick.Raise();
  EXPECT_EQ(s.sounds.played, std::vector{contracts::ECommonAudio::TAP});
  EXPECT_TRUE(s.windows.enqueued.empty());

  // The event carries the tile that was tapped. The sound list grows from one to two; which sound
  // the buy button plays is left open here.
  tile->OnButtonClick.Raise(*tile);
  EXPECT_EQ(s.sounds.played.size(), 2u);
  EXPECT_EQ(s.windows.enqueued, std::vector{W::BattlePassBuyPremium});
  // The tap also moves the analytics to the offer with the shop as the window before it, so a
  // purchase can be traced to where it began.
  EXPECT_EQ(s.analytics.CurrentWindow(), std::optional<std::string>("BuyGoldTicket"));
  EXPECT_EQ(s.analytics.PreviousWindow(), std::optional<std::string>("shop"));

  // The season's time up while the shop is open: the next refresh hides the tile, and
  // a tap on it sells nothing.
  s.clock.now = engine::DateTime(2027, 1, 15, 0, 0);
  // The clock stands exactly on the finish date, so the limit is inclusive: at 00:00:00 on the
  // 15th the season already counts as over, just as it does a second later in the table above.
  s.content.UpdateContent();
  EXPECT_FALSE(tile->Transform().ActiveSelf());
  tile->OnButtonClick.Raise(*tile);
  EXPECT_EQ(s.windows.enqueued.size(), 1u);
  // A day back, before the finish. The same tile object shows again, so the refresh had hidden it
  // and not destroyed it.
  s.clock.now = engine::DateTime(2027, 1, 14, 0, 0);
  s.content.UpdateContent();
  EXPECT_TRUE(tile->Transform().ActiveSelf());

  // Bought while the shop is open: the next refresh hides the tile.
  s.storage.SetIsPremiumActive(true);
  s.content.UpdateContent();
  EXPECT_FALSE(tile->Transform().ActiveSelf());
}

class NoPreview : public IBattlePassPreviewController {
 public:
  bool IsPreviewAble() const override { return false; }
  void ShowPreview(std::function<void()>) override {}
};

class AblePreview : public IBattlePassPreviewController {
 public:
  bool IsPreviewAble() const override { return true; }
  void ShowPreview(std::function<void()>) override {}
};

// A scene at rest: previous, current and next are the same, and Activate changes nothing. A test
// picks the scene by setting the field.
class ActiveScene : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return scene; }
  app::ESceneType CurrentScene() const override { return scene; }
  app::ESceneType NextScene() const override { return scene; }
  void Activate(app::ESceneType) override {}
  app::ESceneType scene = app::ESceneType::MetaStory;
};

// The pass is on sale, but trying to buy it does nothing. Tests raise OnPremiumBought themselves
// when they need a purchase to have happened.
class NoBuying : public IBattlePassBuyingController {
 public:
  bool CanBuy() const override { return true; }
  void TryBuyPremium() override {}
  std::string PriceText() const override { return {}; }
};

// The offer's marks through the window switches of a visit from the shop.
TEST(BattlePassBuyPremiumWindow, OpenedFromTheShopItKeepsItsMarkThroughAPreviewAndTheMainWindow) {
  // One switch as the window hears it, the new window first and the old one second, with the two
  // marks expected right after it.
  struct Step {
    W next, old;
    bool afterBank, preview;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool bought = false;  // the pass is bought after the first step
  };
  // In the preview row the cutscene sets the preview mark and both marks last through the main
  // window and the shop. Coming back to the offer drops the preview mark but keeps the shop's,
  // although the old window is then MainWindow. Without a preview, leaving for the info page drops
  // the shop's mark.
  const std::vector<Case> cases = {
      {"from the shop", {{W::BattlePassBuyPremium, W::Shop, true, false}}},
      {"from the main window", {{W::BattlePassBuyPremium, W::BattlePassMainScreen, false, false}}},
      {"from the shop, closed into the main window",
       {{W::BattlePassBuyPremium, W::Shop, true, false}, {W::MainWindow, W::BattlePassBuyPremium, true, false}}},
      {"from the shop, into the info page",
       {{W::BattlePassBuyPremium, W::Shop, true, false},
        {W::BattlePassInfoGeneralScreen, W::BattlePassBuyPremium, false, false}}},
      {"a preview from the shop and back",
       {{W::BattlePassBuyPremium, W::Shop, true, false},
        {W::Cutscene, W::BattlePassBuyPremium, true, true},
        {W::MainWindow, W::Cutscene, true, true},
        {W::Shop, W::MainWindow, true, true},
        {W::BattlePassBuyPremium, W::MainWindow, true, false}}},
      // Only the switches move the marks: the purchase leaves them for the rewards window's.
      {"bought from the shop",
       {{W::BattlePassBuyPremium, W::Shop, true, false},
        {W::BattlePassShowRewards, W::BattlePassBuyPremium, false, false}},
       true},
  };
  for (const auto& c : cases) {
    Templates t;
    NoBuying buying;
    NoPreview preview;
    Windows windows;
    ActiveScene scenes;
    // The factory throws, so a switch handler that touched the view would fail the test. The marks
    // have to be kept without creating the window's view.
    auto view = ui::LazyView<BattlePassBuyPremiumWindowView>(
        [&]() -> BattlePassBuyPremiumWindowView& { throw std::logic_error("the view was made"); });
    BattlePassBuyPremiumWindow window(view, buying, preview, windows, scenes);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      window.OnAfterWindowSwitch(step.next, step.old);
      EXPECT_EQ(window.IsOpenAfterBank(), step.afterBank) << c.name;
      EXPECT_EQ(window.IsPreview(), step.preview) << c.name;
      if (c.bought && i == 0) {
        buying.OnPremiumBought.Raise();
        EXPECT_EQ(window.IsOpenAfterBank(), step.afterBank) << c.name << ": a purchase moves no mark";
      }
    }
  }
}

class CountedBuying : public IBattlePassBuyingController {
 public:
  bool CanBuy() const override { return true; }
  void TryBuyPremium() override { ++bought; }
  std::string PriceText() const override { return "$4.99"; }
  int bought = 0;
};

// Counts finished openings. A count of 0 after WindowStartOpening shows that the opening animation
// is still running.
class OpeningStack : public ui::IWindowActionListener {
 public:
  void OnOpenned(ui::IWindow&) override { ++opened; }
  void OnClosed(ui::IWindow&) override {}
  void OnBack(ui::IWindow&) override {}
  int opened = 0;
};

// The offer answers its buttons from the start of its opening, and announces itself set up.
TEST(BattlePassBuyPremiumWindow, ItsButtonsWorkFromTheStartOfTheOpeningAndItsShowIsRaisedOnceSetUp) {
  Templates t;
  // The fixture registers the shop tile's components; those of the battle pass's windows are added
  // here, before the offer's template is instantiated.
  RegisterBattlePassComponents(t.templates);
  auto& view = ui::InstantiateTemplateView<BattlePassBuyPremiumWindowView>(t.templates,
                                                                           "ui/battle_pass/buy_premium_window", t.root);
  // Hands out the view made above, so the test raises events on, and reads texts from, the very
  // object the window works with.
  auto lazy = ui::LazyView<BattlePassBuyPremiumWindowView>([&]() -> BattlePassBuyPremiumWindowView& { return view; });
  CountedBuying buying;
  NoPreview preview;
  Windows windows;
  ActiveScene scenes;
  BattlePassBuyPremiumWindow window(lazy, buying, preview, windows, scenes);
  std::string priceAtShow;
  // The price is copied inside the handler. Reading it after the opening call would not show
  // whether it was already set when the show was raised.
  auto shown = window.OnWindowShow.Subscribe([&] { priceAtShow = view.PriceText(); });
  OpeningStack stack;
  // No frame is run after this, so the opening cannot finish; the clicks below must be answered
  // while it is still playing.
  window.WindowStartOpening(stack, W::BattlePassMainScreen);
  ASSERT_EQ(stack.opened, 0) << "the opening still plays";
  EXPECT_EQ(priceAtShow, "$4.99") << "raised with the window set up";
  view.OnBuyButtonClick.Raise();
  EXPECT_EQ(buying.bought, 1);
  view.OnInfoClick.Raise();
  EXPECT_EQ(windows.enqueued, (std::vector<W>{W::BattlePassInfoGeneralScreen}));
  // The start of the closing is enough to stop the answers: the second click leaves the count at
  // 1, without waiting for the closing to end.
  window.WindowStartClosing(stack, W::BattlePassMainScreen);
  view.OnBuyButtonClick.Raise();
  EXPECT_EQ(buying.bought, 1) << "a closing offer answers nothing";
}

// The preview button shows where the season has a preview and the home scene is active.
TEST(BattlePassBuyPremiumWindow, ThePreviewButtonShowsOnlyInTheHomeSceneOfASeasonWithAPreview) {
  struct Case {
    bool previewAble;
    app::ESceneType scene;
    bool shown;
  };
  // The first row meets both conditions, and the other two each break one, so neither condition
  // can be dropped unnoticed.
  for (const Case& c : {Case{true, app::ESceneType::MetaStory, true}, Case{true, app::ESceneType::CoreStory, false},
                        Case{false, app::ESceneType::MetaStory, false}}) {
    Templates t;
    RegisterBattlePassComponents(t.templates);
    auto& view = ui::InstantiateTemplateView<BattlePassBuyPremiumWindowView>(
        t.templates, "ui/battle_pass/buy_premium_window", t.root);
    auto lazy = ui::LazyView<BattlePassBuyPremiumWindowView>([&]() -> BattlePassBuyPremiumWindowView& { return view; });
    CountedBuying buying;
    AblePreview able;
    NoPreview none;
    Windows windows;
    ActiveScene scenes;
    scenes.scene = c.scene;
    // Both branches of a conditional expression need a common type, hence the casts to the
    // interface.
    BattlePassBuyPremiumWindow window(lazy, buying,
                                      c.previewAble ? static_cast<IBattlePassPreviewController&>(able)
                                                    : static_cast<IBattlePassPreviewController&>(none),
                                      windows, scenes);
    OpeningStack stack;
    window.WindowStartOpening(stack, W::BattlePassMainScreen);
    EXPECT_EQ(view.PreviewButtonShown(), c.shown) << c.previewAble << " " << static_cast<int>(c.scene);
  }
}

// A running balance, +1 for a block and -1 for a release. It must be 1 while the window is open
// and 0 after it closes; a second block or a forgotten release would show as another number.
class TapBlocker : public ui::IScreenTouchBlocker {
 public:
  void BlockInput(bool block) override { blocks += block ? 1 : -1; }
  int blocks = 0;
};

// Makes the window's opening and closing hooks callable from the test, in the order open, opened,
// close, with no stack or animation between them.
class OpenedRewardsWindow : public BattlePassPremiumRewardsWindow {
 public:
  using BattlePassPremiumRewardsWindow::BattlePassPremiumRewardsWindow;
  void Opening() {
    OnBeforeOpen();
    OnAfterOpen();
  }
  void Closing() { OnBeforeClose(); }
};

// The window shows its template as designed, whatever the bundle's configuration; a tap
// anywhere closes it.
TEST(BattlePassShowRewards, TheWindowShowsItsTemplatesRewardsAndATapClosesIt) {
  Templates t;
  ui::LazyView<BattlePassShowRewardsWindowView> view([&]() -> BattlePassShowRewardsWindowView& {
    return ui::InstantiateTemplateView<BattlePassShowRewardsWindowView>(
        t.templates, "ui/battle_pass/premium_rewards_window", t.root);
  });
  TapBlocker blocker;
  Sounds sounds;
  app::testing::FiberTestDouble fibers;
  OpenedRewardsWindow window(view, blocker, sounds, fibers);
  window.Opening();
  std::vector<std::string> amounts;
  // The template has to contain an "Items" object at some depth, and each of its children an
  // "Amount" with a text; the lookups are used without a null check.
  for (const auto& item : view.Get().Owner().FindDeep("Items")->Children()) {
    EXPECT_TRUE(item->ActiveSelf());
    amounts.push_back(item->Find("Amount")->GetComponent<engine::UiText>()->Text());
  }
  EXPECT_EQ(amounts, (std::vector<std::string>{"50", "500"})) << "the template's";
  EXPECT_EQ(sounds.played, std::vector{contracts::ECommonAudio::APPEAR_REWARD});
  EXPECT_EQ(blocker.blocks, 1) << "the whole screen takes the tap";
  // The tap comes after the window has been open for thirty frames. The two frames after it let
  // the waiting routine notice the tap and end, which the runner's count of 0 confirms.
  fibers.Frame(30);
  blocker.OnTouch.Raise();
  fibers.Frame(2);
  window.Closing();
  EXPECT_EQ(blocker.blocks, 0);
  EXPECT_EQ(fibers.runner.Count(), 0u) << "the window's routine ended with the tap";
}

TEST(BattlePassShowRewards, APurchaseOpensTheWindowOnceTheSwitchEndsAndLeavingItReturns) {
  app::testing::FiberTestDouble fibers;
  Windows windows;
  NoBuying buying;
  // Built before the purchase is raised, because it learns of the purchase from that event.
  BattlePassPremiumRewardsController controller(buying, windows, fibers);
  windows.switching = true;
  buying.OnPremiumBought.Raise();
  fibers.Frame(3);
  EXPECT_TRUE(windows.single.empty()) << "waits for the window switch under way";
  windows.switching = false;
  fibers.Frame();
  EXPECT_EQ(windows.single, std::vector{W::BattlePassShowRewards});

  // `level` picks the behaviour under test, `moves` matters to the level's one alone, and `left`
  // is the window just closed.
  struct Case {
    const char* name;
    bool level;
    std::int32_t moves;
    bool running;
    bool complete;
    W left;
    std::vector<W> reopened;
  };
  // At home the player returns to the pass's main screen. In a level the remaining moves decide: 0
  // brings back BuyMoves, 4 brings back the shop. A completed season, no season, or leaving some
  // other window reopens nothing.
  const std::vector<Case> cases = {
      {"home", false, 0, true, false, W::BattlePassShowRewards, {W::BattlePassMainScreen}},
      {"level out of moves", true, 0, true, false, W::BattlePassShowRewards, {W::BuyMoves}},
      {"level with moves", true, 4, true, false, W::BattlePassShowRewards, {W::Shop}},
      {"season complete", false, 0, true, true, W::BattlePassShowRewards, {}},
      {"no season", true, 0, false, false, W::BattlePassShowRewards, {}},
      {"another window left", false, 0, true, false, W::BattlePassBuyPremium, {}},
  };
  for (const auto& c : cases) {
    app::testing::FiberTestDouble runner;
    Windows ui;
    BattlePassStorage storage;
    storage.SetIsRunning(c.running);
    storage.SetIsComplete(c.complete);
    board::testing::FakeLevelGoalModel goal;
    goal.moves = c.moves;
    std::unique_ptr<ui::IAfterWindowSwitchListener> back;
    if (c.level)
      back = std::make_unique<BattlePassCorePremiumRewardsBehaviour>(storage, ui, runner, goal);
    else
      back = std::make_unique<BattlePassMetaPremiumRewardsBehaviour>(storage, ui, runner);
    // The listener is told while the switch is still under way. Nothing may open in the two frames
    // that follow, and a single frame after the switch ends must be enough.
    ui.switching = true;
    back->OnAfterWindowSwitch(W::MainWindow, c.left);
    runner.Frame(2);
    EXPECT_TRUE(ui.single.empty()) << c.name;
    ui.switching = false;
    runner.Frame();
    EXPECT_EQ(ui.single, c.reopened) << c.name;
  }
}

}  // namespace pass_shop
}  // namespace battle_pass_shop_test
