// The combine offer's window and panel built from the shipped templates: locks and the
// key of an offer bought in order, the next part unlocked when the window opens again,
// a locked part that buys nothing, prices from the store, and the panel's countdown and
// tap.
#include "shop/combine_offers/combine_offers_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/time_texts.h"
#include "combine_offers_fakes.h"
#include "engine/app/application.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "shop/window/shop_views.h"
#include "ui/windows/windows_installer.h"

namespace {

using shop::CombineDoubleSpecialOfferWindowView;
using shop::CombineSpecialOfferBundleView;
using shop::ESandboxPurchaseChoice;
using shop::testing::CombineSession;
using shop::testing::MovableClock;
using ui::EWindowType;

using OpenCloseListener = shop::testing::OpenCloseListener;
using AttachEverywhere = shop::testing::AttachEverywhere;

// Shared setup for the window tests: one headless app, one template library and one canvas under
// which the views are built. Member order matters: root is taken from app, so app must come first,
// and lazy is declared last so that it is destroyed while the library and canvas its factory uses
// still exist.
struct CombineWindowScene : ::testing::Test {
  CombineWindowScene() {
    // The constructor body runs after the member initialisers, so the library already exists here.
    // Registration comes before any test builds a view from a template.
    engine::RegisterUiComponents(templates);
    ui::RegisterWindowComponents(templates);
    shop::RegisterShopComponents(templates);
    shop::RegisterCombineOffersComponents(templates);
  }

  // A window as one visit of the home scene makes it.
  std::unique_ptr<shop::CombineOffersWindow> MakeWindow(CombineSession& s) {
    // Assigning lazy destroys the previous lazy view, so a window made earlier has to be disposed
    // before this is called again. Bundle() reads through the same member and so sees the view the
    // newest window works on.
    lazy = std::make_unique<ui::LazyView<CombineDoubleSpecialOfferWindowView>>(
        [this]() -> CombineDoubleSpecialOfferWindowView& {
          return ui::InstantiateTemplateView<CombineDoubleSpecialOfferWindowView>(templates,
                                                                                  "ui/shop/combine_offer_window", root);
        });
    // The one presentation object fills two constructor parameters. Prices come from the session's
    // own s.iap, so a test that needs another price source has to build its window by hand.
    return std::make_unique<shop::CombineOffersWindow>(*lazy, s.combineStorage, presentation, presentation, s.purchase,
                                                       audio, s.localization, s.timer, s.iap);
  }
  // WindowStartOpening only begins the opening; stepping the app carries it on until the listener
  // has heard that the window opened.
  void Open(shop::CombineOffersWindow& window) {
    window.WindowStartOpening(listener, EWindowType::MainWindow);
    app.Step(40);
  }
  void Close(shop::CombineOffersWindow& window) {
    window.WindowStartClosing(listener, EWindowType::MainWindow);
    app.Step(40);
  }
  // Counts from 0, while the saved slots count from 1: Bundle(0) is recorded as slot 1. An index
  // beyond the template's bundles throws from at().
  CombineSpecialOfferBundleView& Bundle(int i) { return *lazy->Get().BundleViews().at(i); }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>(1080, 1920)};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  shop::testing::PlainCurrencyPresentation presentation;
  shop::testing::TapAudio audio;
  OpenCloseListener listener;
  // The session is built on this clock, so moving clock.now in a test moves the time the offer's
  // timer sees.
  MovableClock clock;
  std::unique_ptr<ui::LazyView<CombineDoubleSpecialOfferWindowView>> lazy;
};

TEST_F(CombineWindowScene, PartsInOrderShowAKeyAndLocksAndTheNextOneOpensWhenTheWindowOpensAgain) {
  CombineSession s((shop::testing::FreshFolder("diner_combine_window") / "prefs.db").string(), clock);
  s.launcher.Launch();
  auto window = MakeWindow(s);
  Open(*window);
  ASSERT_EQ(listener.opened, 1);
  EXPECT_EQ(lazy->Get().HeaderText(), "#SHOP/TRIO#");
  // The count rises when the window opens, not when the launcher starts the offer: one Launch and
  // one Open give 1.
  EXPECT_EQ(s.combineStorage.OfferShowCount(), 1);
  EXPECT_TRUE(Bundle(0).IsKeyShown());
  EXPECT_FALSE(Bundle(0).IsLockShown());
  EXPECT_EQ(Bundle(0).PriceText(), "#UI/BATTLEPASS_MAIN_WINDOW_FREE_LINE#");
  EXPECT_EQ(Bundle(0).CoinsText(), "300");
  EXPECT_EQ(Bundle(0).DiscountText(), "-100%") << "a free part shows its discount as every part does";
  EXPECT_TRUE(Bundle(0).Owner().Find("Discount")->ActiveSelf());
  EXPECT_TRUE(Bundle(1).Owner().Find("Discount")->ActiveSelf());
  EXPECT_TRUE(Bundle(1).IsLockShown());
  EXPECT_EQ(Bundle(1).PriceText(), "$4.99");
  // Only the display stops at the first line: the purchase test sees this same part add 1507
  // coins.
  EXPECT_EQ(Bundle(1).CoinsText(), "1500") << "the first of two coin lines";
  EXPECT_TRUE(Bundle(2).IsLockShown());
  EXPECT_FALSE(Bundle(2).IsKeyShown()) << "the last part never has a key";
  EXPECT_EQ(Bundle(2).CoinsText(), "");

  // A locked part plays the tap and buys nothing.
  Bundle(1).BuyButton().OnClick.Raise();
  // The tap sound proves that the click reached the bundle, so the two empty results below mean a
  // refusal and not a click that got lost.
  EXPECT_EQ(audio.taps, 1);
  EXPECT_TRUE(s.dialog.asked.empty());
  EXPECT_TRUE(s.combineStorage.PurchasedSlots().empty());

  // The free part is bought; the window opens again in the same visit.
  Bundle(0).BuyButton().OnClick.Raise();
  // No dialog choice has been set yet, because the free part is granted without asking the store.
  EXPECT_EQ(s.combineStorage.PurchasedSlots(), std::vector<std::int32_t>{1});
  Close(*window);
  Open(*window);
  EXPECT_TRUE(Bundle(0).IsPurchasedShown());
  EXPECT_FALSE(Bundle(0).IsBuyInteractable());
  EXPECT_FALSE(Bundle(1).IsLockShown()) << "its lock opened";
  EXPECT_FALSE(Bundle(1).IsKeyShown());
  EXPECT_TRUE(Bundle(2).IsLockShown());
  // The answer must be set before the click, since the sandbox purchase completes within it and
  // the slot is checked right after.
  s.dialog.choice = ESandboxPurchaseChoice::Buy;
  Bundle(1).BuyButton().OnClick.Raise();
  EXPECT_EQ(s.combineStorage.PurchasedSlots(), (std::vector<std::int32_t>{1, 2}));
  Close(*window);
  // Still the same visit: only a bought part that had the key opens the next one, and the
  // part unlocked here has none, so the last part stays locked until the next visit.
  Open(*window);
  EXPECT_TRUE(Bundle(1).IsPurchasedShown());
  EXPECT_TRUE(Bundle(2).IsLockShown());
  Close(*window);

  // The next visit of the home scene builds the parts anew.
  window->Dispose();
  // MakeWindow replaces lazy before the assignment below destroys the old window, so that window
  // outlives its view. Hence the order: dispose the window, then the view, then build the new
  // pair.
  lazy->Dispose();
  window = MakeWindow(s);
  Open(*window);
  EXPECT_TRUE(Bundle(0).IsPurchasedShown());
  EXPECT_TRUE(Bundle(1).IsPurchasedShown());
  // A new visit works the locks out from the saved slots: with 1 and 2 bought, the third part
  // starts unlocked, without needing a key on the part before it.
  EXPECT_FALSE(Bundle(2).IsLockShown());
  EXPECT_FALSE(Bundle(2).IsKeyShown());
  // Three openings in the first visit and one in the second; building a new window does not
  // restart the count.
  EXPECT_EQ(s.combineStorage.OfferShowCount(), 4);
  window->Dispose();
}

TEST_F(CombineWindowScene, FewerPartsHideTheBundlesLeftOverAndAnUnpricedPartCannotBeBought) {
  CombineSession s((shop::testing::FreshFolder("diner_combine_unpriced") / "prefs.db").string(), clock);
  // Set before Launch: the preferred offer has a part of this type, so the cooldown holds it back
  // and the launcher falls to the next one.
  s.cooldown.next[storage::EOfferType::First] = clock.now.AddHours(1);
  s.launcher.Launch();  // the single-part offer
  // The list now knows only an unrelated product, and the store below is given no products, so
  // neither can supply a price for the offer's part.
  s.config.texts[config::EConfigType::SkuList] = R"({"a": {"SKU": "other", "AnalyticPrice": 1.0}})";
  s.sku.Initialize();
  shop::SandboxStore emptyStore(s.sandboxStorage, {});
  shop::IAPController unpriced(emptyStore, s.sku, s.localization, s.transactions, s.history, s.clock);
  unpriced.Initialize();
  // Built by hand instead of through MakeWindow, because this window has to take its prices from
  // unpriced.
  lazy = std::make_unique<ui::LazyView<CombineDoubleSpecialOfferWindowView>>(
      [this]() -> CombineDoubleSpecialOfferWindowView& {
        return ui::InstantiateTemplateView<CombineDoubleSpecialOfferWindowView>(templates,
                                                                                "ui/shop/combine_offer_window", root);
      });
  shop::CombineOffersWindow window(*lazy, s.combineStorage, presentation, presentation, s.purchase, audio,
                                   s.localization, s.timer, unpriced);
  Open(window);
  EXPECT_TRUE(Bundle(0).Owner().ActiveSelf());
  // Bundles left over are switched off but stay in the view's list, so they can still be reached
  // by index.
  EXPECT_FALSE(Bundle(1).Owner().ActiveSelf());
  EXPECT_FALSE(Bundle(2).Owner().ActiveSelf());
  EXPECT_EQ(Bundle(0).PriceText(), "");
  ASSERT_TRUE(Bundle(0).Model());
  // The missing price shows up twice: as an empty text and as a disabled model.
  EXPECT_TRUE(Bundle(0).Model()->IsDisabled);
  Bundle(0).BuyButton().OnClick.Raise();
  EXPECT_TRUE(s.dialog.asked.empty()) << "buying is refused until the parts are built again";
  window.Dispose();
  unpriced.Dispose();
}

// A part's decor and pets have no place of their own: the group that fits the other
// goods shows them, and nothing asks for a decor icon or writes its text.
TEST_F(CombineWindowScene, APartsDecorTakesNoPlaceInItsItemGroup) {
  // Answers at once and notes each type asked for, so a request for the decor's icon would show up
  // in asked.
  struct Icons : economy::ICurrencyIconProvider {
    void GetIcon(economy::ECurrencyType type, IconCallback onCallback) override {
      asked.push_back(type);
      onCallback("sprites/currency/" + std::to_string(static_cast<int>(type)));
    }
    bool IsCurrencyHasIcon(economy::ECurrencyType type) override { return !economy::IsContentCurrency(type); }
    std::vector<economy::ECurrencyType> asked;
  } icons;
  using economy::ECurrencyType;
  auto& bundle =
      ui::InstantiateTemplateView<CombineSpecialOfferBundleView>(templates, "ui/shop/combine_offer_bundle", root);
  // The decor sits in the middle on purpose of the check: code that merely took the first two
  // items would ask for Tool1 and Decor and drop "x2", while leaving the decor out gives Tool1 and
  // Tool2.
  bundle.UpdateView(std::make_shared<shop::OfferBundleViewModel>(
      icons,
      std::vector<shop::OfferBundleViewModel::ItemTriple>{{ECurrencyType::Tool1, "x1", false},
                                                          {ECurrencyType::Decor, "lamp", false},
                                                          {ECurrencyType::Tool2, "x2", false}},
      "100", "-30%", "$1.99", false, false, false));
  EXPECT_EQ(icons.asked, (std::vector<ECurrencyType>{ECurrencyType::Tool1, ECurrencyType::Tool2}));
  std::vector<engine::UiText*> texts;
  bundle.Owner().GetComponentsInChildren(texts);
  std::vector<std::string> written;
  for (const auto* text : texts) written.push_back(text->Text());
  EXPECT_EQ(std::count(written.begin(), written.end(), "lamp"), 0);
  // This also guards the check above, which would pass if no texts had been collected at all. More
  // than one text may hold "x2", so the exact number is left open.
  EXPECT_GT(std::count(written.begin(), written.end(), "x2"), 0);
}

TEST_F(CombineWindowScene, ThePanelCountsDownEveryHalfSecondAndATapOpensTheWindow) {
  CombineSession s((shop::testing::FreshFolder("diner_combine_panel") / "prefs.db").string(), clock);
  ui::LazyView<shop::CombineSpecialOfferIconView> icon([this]() -> shop::CombineSpecialOfferIconView& {
    return ui::InstantiateTemplateView<shop::CombineSpecialOfferIconView>(templates, "ui/shop/combine_offer_icon",
                                                                          root);
  });
  shop::testing::KeyLocalization localization;
  app::TimeFormatter formatter(localization);
  AttachEverywhere attach;
  shop::CombineOffersPanel panel(icon, s.timer, formatter, s.ui, attach);
  // The reporter holds a pointer to the panel, so it is declared after it and disposed before it.
  // Through it a tap on the panel reaches the analytics.
  shop::CombineOffersAnalyticsReporter reporter(s.tracker, {&panel});
  EXPECT_FALSE(panel.CanShow());
  s.launcher.Launch();
  EXPECT_TRUE(panel.CanShow());
  panel.Show();
  // The offer runs 48 hours, so 48 - 38 = 10. Moving the clock does not change the text by itself;
  // the five frames make up the half second after which the timer reports.
  clock.now = clock.now.AddHours(38);  // 10 hours left
  s.Frames(5);
  EXPECT_NE(icon.Get().TimerText().find("10"), std::string::npos) << icon.Get().TimerText();
  // Now 9 hours are left, but after four frames (0.4 s) the old text still stands. The fifth
  // brings the report, which reads the clock afresh: the text drops a whole hour and shows "09",
  // padded to two digits.
  clock.now = clock.now.AddHours(1);
  s.Frames(4);
  EXPECT_NE(icon.Get().TimerText().find("10"), std::string::npos) << "not yet half a second";
  s.Frames(1);
  EXPECT_NE(icon.Get().TimerText().find("09"), std::string::npos) << icon.Get().TimerText();
  // Launch has already opened the window once, so the list is emptied to leave only what the tap
  // opens.
  s.ui.opened.clear();
  icon.Get().OnButtonClick();
  EXPECT_EQ(s.ui.opened, std::vector<EWindowType>{EWindowType::CombineOffers});
  // The launcher's own opening is reported as "ShowWindow auto"; the ending tells the two apart.
  EXPECT_EQ(s.analytics.Actions().back(), "ShowWindow manually");
  reporter.Dispose();
  panel.Dispose();
  icon.Dispose();
}

}  // namespace
