// The extend offer's window and panel built from the shipped templates: the days the
// season gains with their caption, the multiplier, the store price or the disabled
// button, the buy button handing the offer to the store, the window going back when it
// is bought, and the panel's countdown, tap and hiding once its time has passed.
#include "shop/extend_offers/extend_offer_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/fibers.h"
#include "app/time_texts.h"
#include "combine_offers_fakes.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_templates.h"
#include "shop/extend_offers/extend_offer_buying.h"
#include "shop/extend_offers/extend_offer_controller.h"
#include "startup/builtin_atlased_sprites.h"
#include "ui/windows/windows_installer.h"

namespace {

using shop::ESandboxPurchaseChoice;
using shop::ExtendOfferData;
using shop::ExtendOfferWindowView;
using ui::EWindowType;

// A season with ten days left, whose end the test raises.
class TenDaySeason : public shop::IExtendableSeason {
 public:
  // The end is a fixed instant, 240 hours after a fixed tick count, and AddFinishDate below
  // ignores what it is given. A purchase in these tests therefore cannot move the season's end,
  // and only raising the finish event by hand ends it.
  engine::DateTime FinishDate() const override { return engine::DateTime::FromTicks(638000000000000000).AddHours(240); }
  void AddFinishDate(std::int32_t) override {}
  void SetPointsModifier(std::int32_t) override {}
  void WriteEventProgress(contracts::AnalyticsParameters&) override {}
};

// Members are built in the order they are declared, whatever the constructor's list says. The app
// comes first because the root object and the fibers are taken from its scene, and the chain from
// session through data and buying to window and builder follows, each part holding the ones before
// it. Moving a declaration above something it uses would hand out a reference to an object not
// built yet.
struct ExtendWindowScene : ::testing::Test {
  ExtendWindowScene()
      : session((shop::testing::FreshFolder("diner_extend_window") / "prefs.db").string(), false),
        data(session.config),
        buying(session.iap, data, season, session.clock),
        window(buying, session.iap, session.localization, ui, fibers, season),
        factory(templates, root),
        builder(window, blueprints, factory) {
    // The component types are registered before any template is built from the library, so the
    // window's and the offer's own components are known when the builder makes the view.
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    shop::RegisterExtendOfferComponents(templates);
    // Two products: the pass at 2.99, which the window shows as "$2.99", and a coin pack that the
    // extend offer does not sell. Both texts have to be in place before the Initialize calls below
    // read them.
    session.config.texts[config::EConfigType::SkuList] =
        R"({"a": {"SKU": "coins_pack_1", "AnalyticPrice": 0.99, "ProductType": 0},
            "x": {"SKU": "extend_pass_3d", "AnalyticPrice": 2.99, "ProductType": 0}})";
    // PriceID repeats the product's SKU, which is how the window finds its price. The 72 hours
    // make three days, and the multiplier of 2 is shown as "x2".
    session.config.texts[config::EConfigType::ExtendOffers] =
        R"([{"OfferID": "extend_pass_3d", "PriceID": "extend_pass_3d", "BlueprintID": "extend_pass_default",
             "EventDurationExtend": 72, "BattleBassBonusCurrencyMultiplayer": 2}])";
    session.sku.Initialize();
    session.iap.Initialize();
    data.Initialize();
  }
  // The window goes first, while the fibers and the buying controller it was built over are still
  // working.
  ~ExtendWindowScene() override {
    window.Dispose();
    fibers.Dispose();
    buying.Dispose();
  }
  // Copies the configured record and changes the copy, so the provider's own offer stays as it was
  // read. The id must be in the configuration above, since the pointer is followed without a
  // check.
  ExtendOfferData Offer(std::int32_t hours, std::string priceId = "extend_pass_3d") {
    ExtendOfferData offer = *data.GetOffer("extend_pass_3d");
    offer.EventDurationExtend = hours;
    offer.PriceID = std::move(priceId);
    return offer;
  }
  // Builds the view, starts the opening and runs 40 frames so that it can finish. The reference
  // holds until the next Create replaces the view. The check is an EXPECT because the ASSERT
  // macros work only in functions that return nothing.
  ExtendOfferWindowView& Open(const ExtendOfferData& offer) {
    EXPECT_TRUE(builder.Create(offer));
    window.WindowStartOpening(listener, ui::EWindowType::MainWindow);
    app.Step(40);
    return *window.CurrentView();
  }
  // Closing keeps the view: CurrentView still returns it afterwards, which the tests of reopening
  // rely on.
  void Close() {
    window.WindowStartClosing(listener, ui::EWindowType::MainWindow);
    app.Step(40);
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  // The scene owns this object; the fixture keeps only a reference, valid for as long as app
  // lives.
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  shop::ExtendOfferBlueprintDatabaseAsset blueprints =
      shop::LoadExtendOfferBlueprints(std::string(DINER_CONTENT_DIR) + "/shop/extend_offer_blueprints.json");
  shop::ExtendOfferVisualDatabaseAsset visuals =
      shop::LoadExtendOfferVisuals(std::string(DINER_CONTENT_DIR) + "/shop/extend_offer_visuals.json");
  shop::testing::RecordingPanelsUi ui;
  app::FiberManager fibers{app.GetScene()};
  shop::testing::OpenCloseListener listener;
  shop::testing::StoreSession session;
  shop::ExtendOffersDataProvider data;
  TenDaySeason season;
  shop::ExtendOfferBuyingController buying;
  shop::ExtendOfferWindow window;
  shop::ExtendOfferWindowFactory factory;
  shop::ExtendOfferWindowViewBuilder builder;
};

// Hours become whole days by dropping the rest: 120 / 24 gives 5, 96 / 24 gives 4, and 23 hours
// give 0 rather than a rounded 1. Of the three amounts, 5 takes one caption and 4 and 0 take the
// other. The expected texts are keys between # signs.
TEST_F(ExtendWindowScene, ShowsTheWholeDaysGainedTheMultiplierAndThePrice) {
  struct Case {
    std::int32_t hours;
    const char* amount;
    const char* caption;
  };
  const Case cases[] = {
      {120, "+5", "#UI/EVENT_PROLONG_SUBTITLE1#"},
      {96, "+4", "#UI/EVENT_PROLONG_SUBTITLE1_1#"},
      {23, "+0", "#UI/EVENT_PROLONG_SUBTITLE1_1#"},
  };
  // Empty on the first pass; later it watches the view of the pass before, without keeping it
  // alive.
  engine::WeakRef<ExtendOfferWindowView> previous;
  for (const auto& c : cases) {
    ExtendOfferWindowView& view = Open(Offer(c.hours));
    EXPECT_EQ(previous.Get(), nullptr) << "each build replaces the view before it";
    EXPECT_EQ(view.DaysAmountText(), c.amount) << c.hours;
    EXPECT_EQ(view.DaysCaptionText(), c.caption) << c.hours;
    EXPECT_EQ(view.ModifierText(), "x2");
    EXPECT_EQ(view.CaptionText(), "#UI/EVENT_PROLONG_CAPTION#");
    EXPECT_EQ(view.PriceText(), "$2.99");
    EXPECT_TRUE(view.IsBuyEnabled());
    Close();
    EXPECT_EQ(window.CurrentView(), &view) << "kept for a return from the store's dialog";
    // Taken while the closed view still exists. The next Open builds a new one, and the check at
    // the top of the loop then finds this reference empty.
    previous = view.Owner().Weak(&view);
    app.Step(1);
  }
  // With a price id that no product carries there is nothing to sell, so the buy button is
  // disabled.
  ExtendOfferWindowView& unpriced = Open(Offer(72, "no_such_product"));
  EXPECT_FALSE(unpriced.IsBuyEnabled());
  Close();
}

TEST_F(ExtendWindowScene, TheBuyButtonBuysTheOfferAndAPurchaseSendsTheWindowBack) {
  ExtendOfferWindowView& view = Open(Offer(72));
  // The store's dialog closes the window and the stack opens it again when it goes.
  Close();
  // StorePurchase is now the other window of the switch. The same view must come back, with no new
  // Create.
  window.WindowStartOpening(listener, EWindowType::StorePurchase);
  app.Step(40);
  ASSERT_EQ(window.CurrentView(), &view);
  int tried = 0;
  int bought = 0;
  auto t = buying.OnSpecialOfferTryBought.Subscribe([&](const ExtendOfferData&) { ++tried; });
  auto b = buying.OnSpecialOfferBought.Subscribe([&](const ExtendOfferData& offer) {
    ++bought;
    EXPECT_EQ(offer.OfferID, "extend_pass_3d");
  });
  // The answer is set before the click, because the dialog is asked and the purchase finished
  // inside Raise: the counts below are right with no frame in between.
  session.dialog.choice = ESandboxPurchaseChoice::Buy;
  // Puts the offer window in front, which the delayed second step back depends on.
  ui.current = EWindowType::ExtendOffer;
  view.BuyButton().OnClick.Raise();
  EXPECT_EQ(tried, 1);
  ASSERT_EQ(session.dialog.asked.size(), 1u);
  EXPECT_EQ(session.dialog.asked[0].ProductId, "extend_pass_3d");
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(listener.backs, 1);
  // The store answers while the stack opens the window again after its dialog: the
  // window goes back once more when the switch has ended and it is in front.
  app.Step(2);
  EXPECT_EQ(listener.backs, 2);
  EXPECT_EQ(session.history.GetPurchaseCount(), 1);
  // The buying controller has taken its transaction, so none is left waiting in the store.
  EXPECT_TRUE(session.store.ApprovedTransactions().empty());

  // A product of another seller is not taken.
  session.iap.TryProductPurchase("coins_pack_1", "coins_pack_1");
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(session.store.ApprovedTransactions().size(), 1u) << "left open for its own seller";
}

// The season's time runs out while the window is open: it goes back at once, and again
// once a switch in progress has ended and it is in front.
TEST_F(ExtendWindowScene, TheSeasonsEndSendsTheOpenWindowBack) {
  Open(Offer(72));
  ui.current = EWindowType::ExtendOffer;
  // The first step back happens inside Raise, the second during the two frames that follow.
  season.OnEventFinish.Raise();
  EXPECT_EQ(listener.backs, 1);
  app.Step(2);
  EXPECT_EQ(listener.backs, 2);
}

TEST_F(ExtendWindowScene, ThePanelCountsDownToTheSlotTimeOpensOnATapAndHidesWhenItPasses) {
  ui::LazyView<shop::ExtendOfferIconView> icon([this]() -> shop::ExtendOfferIconView& {
    return ui::InstantiateTemplateView<shop::ExtendOfferIconView>(templates, visuals.IconTemplate, root);
  });
  shop::ExtendOffersStateStorage storage;
  app::TimeFormatter formatter(session.localization);
  shop::testing::MovableClock clock;
  startup::BuiltinAtlasedSpritesController atlased;
  shop::ExtendOfferVisualDataProvider sprites(visuals, atlased);
  shop::testing::AttachEverywhere attach;
  shop::ExtendOfferPanel panel(icon, storage, formatter, clock, sprites, attach);
  EXPECT_FALSE(panel.CanShow()) << "the panels controller never shows it";
  EXPECT_FALSE(panel.IsCanShow());
  // 90 minutes are 5400 seconds, the value the timer text is compared with below, and its hours
  // part reads 01. The slot time is set before the offer, so the panel has a time to count to when
  // it appears.
  storage.SetSlotCooldown(clock.now.AddMinutes(90));
  storage.SetOffer(Offer(72), clock.now);  // the saved state's change shows it
  ASSERT_TRUE(panel.State());
  EXPECT_EQ(icon.Get().TimerText(), formatter.GetColonFormattedTime(5400.0, app::ETimeFormat::HMS, false));
  EXPECT_NE(icon.Get().TimerText().find("01"), std::string::npos) << icon.Get().TimerText();
  int taps = 0;
  auto sub = panel.OnPanelClick.Subscribe([&] { ++taps; });
  icon.Get().OnButtonClick();
  EXPECT_EQ(taps, 1);

  // One minute past the 90, so the next update finds the time over and hides the panel.
  clock.now = clock.now.AddMinutes(91);
  panel.CustomUpdate(0.02f);
  EXPECT_FALSE(panel.State());
  panel.CustomUpdate(0.02f);
  EXPECT_FALSE(panel.State()) << "stays hidden until the saved state changes";
  storage.SetIsOfferBought(true);
  EXPECT_FALSE(panel.State()) << "a bought offer shows no panel";
  EXPECT_EQ(icon.Get().Owner().Find("Icon")->GetComponent<engine::UiImage>()->Sprite(), "sprites/shop/extend_icon")
      << "the icon comes through the sprite loader";
  EXPECT_GT(atlased.LoadCount(visuals.Icon), 0);
  // Disposing the provider gives back the sprite loads it made, so the count falls to zero while
  // the atlas controller itself lives on.
  sprites.Dispose();
  EXPECT_EQ(atlased.LoadCount(visuals.Icon), 0) << "every load let go with the scene";
  // The panel holds a reference to the icon, so it is disposed before it.
  panel.Dispose();
  icon.Dispose();
}

}  // namespace
