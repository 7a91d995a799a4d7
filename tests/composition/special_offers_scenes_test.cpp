// Special offers outside the home scene, in the running game: a level scene starts none
// but sells a running offer in its shop, granted once with its object shown in the
// diner, and only the purchase steps reach the offer analytics; the room scene ticks the
// running offer again, and its panel's icon opens that offer's window, bought there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/curtains.h"
#include "app/scene_switching.h"
#include "composition/game.h"
#include "composition/project_context.h"
#include "composition/scene_content.h"
#include "economy/currencies/currency.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "events/battle_pass/home/presentation/battle_pass_shop.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/room/model/event_room_controllers.h"
#include "events/room/model/event_room_storage.h"
#include "events/room/scene/room_special_offers.h"
#include "fakes/fake_web_requests.h"
#include "fakes/game_view.h"
#include "game_player.h"
#include "game_steps.h"
#include "meta/buildings/buildings_state_storage.h"
#include "shop/catalogue/store_windows.h"
#include "shop/special_offers/shop_special_offers.h"
#include "shop/special_offers/special_offer_window.h"
#include "shop/special_offers/special_offers_analytics.h"
#include "shop/special_offers/special_offers_buying.h"
#include "shop/special_offers/special_offers_state.h"
#include "shop/window/shop_window.h"
#include "storage/purchase_history.h"
#include "ui/windows/ui_controller.h"

namespace {

using composition::Game;
using composition::testing::StepUntil;
using economy::ECurrencyType;

// Used for the provider lookup, the stored state, the purchase count and the expected analytics
// strings, so the same id has to reach all of them.
constexpr const char* kOffer = "STARTER_OFFER";
// Paired with the offer by RunTheStarterOffer; after the purchase the tests look up the same key
// with GetGarbageData to see whether the object became visible.
constexpr const char* kOfferClutter = "StarterOfferGift";

// The shipped starter offer running in slot 0 since now, with an object of the diner
// that its purchase shows.
void RunTheStarterOffer(engine::di::Scope& project) {
  // The pairing goes into the project scope's database before any purchase, so that buying the
  // offer can find the object it has to show.
  auto& items = project.Resolve<shop::SpecialOffersItemsDatabase>();
  items._specialOffers.push_back({kOffer, kOfferClutter});
  // GetOffer hands back a pointer that is null for a missing offer. The check below uses ASSERT,
  // which compiles only in a function returning void, so this helper reports nothing to its
  // caller.
  const shop::SpecialOfferData* offer = project.Resolve<shop::ISpecialOffersDataProvider>().GetOffer(kOffer);
  ASSERT_NE(offer, nullptr);
  auto& state = project.Resolve<shop::ISpecialOffersStateStorage>();
  // The showing is dated before the offer is stored: slot 0 and the present time put the run at
  // its beginning, with its clock still to go. The tests read the cooldown of this same slot 0
  // after the purchase.
  state.RecordShowing(kOffer, 0, project.Resolve<app::IDateTimeProvider>().GetCurrentTime());
  state.AddOrChangeOffer(*offer);
  state.SaveChanged();
}

// Gathers the views of one type under an object, then drops those not active in the hierarchy, so
// a tile under a hidden parent is not counted even if its own flag is on. The pointers are
// borrowed: they hold only while the scene keeps the objects.
template <typename View>
std::vector<View*> ShownIn(engine::GameObject& object) {
  std::vector<View*> found;
  object.GetComponentsInChildren(found);
  std::erase_if(found, [](View* view) { return !view->Owner().ActiveInHierarchy(); });
  return found;
}

// Writes down the tracker's events in the order they are raised, as "step id". The callbacks hold
// this object's address, so it must stay where it was built, not be copied or moved. Events raised
// before its construction are not in the list.
struct OfferSteps {
  explicit OfferSteps(shop::ISpecialOffersAnalyticsTracker& tracker) {
    subs += tracker.OnOfferStart.Subscribe([this](const std::string& id) { steps.push_back("start " + id); });
    subs += tracker.OnOfferTimeout.Subscribe([this](const std::string& id) { steps.push_back("timeout " + id); });
    subs += tracker.OnOfferTryBuy.Subscribe([this](const std::string& id) { steps.push_back("try " + id); });
    subs += tracker.OnOfferBuy.Subscribe([this](const std::string& id) { steps.push_back("buy " + id); });
  }
  std::vector<std::string> steps;
  // Declared after steps, so it is destroyed first, while the list its callbacks write to still
  // exists.
  engine::SubscriptionBag subs;
};

// Brings the level to rest, starts the offer by hand, checks that the level's controller adds
// none, then buys the offer through the shop and compares coins, history, cooldown, object and
// analytics with what one purchase should leave.
TEST(SpecialOffersInLevel, NoOfferStartsButARunningOneIsSoldInTheShopOnceWithItsObjectShown) {
  // Declared before the game that is given its directory, so it is destroyed after the game.
  const composition::testing::SceneContent content("offers-level", {});
  auto game =
      std::make_unique<Game>(content.Dir(), composition::testing::FreshDataDir("offers_level"), fakes::GameWindow(),
                             engine::SqliteKeyValueStore::InMemory(), std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, app::ESceneType::CoreStory));
  auto& scene = *game->CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  // The offer is stored only once the level's own opening windows and curtains have finished, so
  // the shop queued later does not compete with them.
  ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); }));
  RunTheStarterOffer(project);
  auto& state = project.Resolve<shop::ISpecialOffersStateStorage>();
  // Subscribed after the offer was put in the state, and destroyed before the game whose scope
  // holds the tracker.
  OfferSteps analytics(scene.Resolve<shop::ISpecialOffersAnalyticsTracker>());

  auto& scheduler = scene.Resolve<shop::ISpecialOffersController>();
  // The cast pins down which implementation the level scope binds; the call after it shows the
  // behaviour, returning false and leaving the one offer stored by hand.
  EXPECT_NE(dynamic_cast<shop::SpecialOffersControllerAnalyticStub*>(&scheduler), nullptr);
  EXPECT_FALSE(scheduler.TryRunSpecialOffers(true));
  EXPECT_EQ(state.GetStoredOffers().size(), 1u) << "nothing started in a level";

  windows.OpenEnqueue(ui::EWindowType::Shop);
  // A window can be current while the switch to it is still going on, so both conditions are
  // needed before its contents are read or clicked.
  auto settledOn = [&](ui::EWindowType type) {
    return StepUntil(*game, [&] { return windows.Current() == type && !windows.IsWindowSwitching(); });
  };
  ASSERT_TRUE(settledOn(ui::EWindowType::Shop));
  auto& shopWindow = scene.Resolve<shop::ShopWindow>();
  ASSERT_NE(shopWindow.CompactPanel(), nullptr);
  // Hidden tiles are filtered out, so a count of one means one visible tile, and it also makes
  // tiles[0] valid below.
  const auto tiles = ShownIn<shop::ShopSpecialOfferView>(shopWindow.CompactPanel()->Transform());
  ASSERT_EQ(tiles.size(), 1u) << "the running offer's tile";
  // The tile groups thousands with a space, while the offer's own window, checked in the room
  // test, writes the same amount as 2500.
  EXPECT_EQ(tiles[0]->CoinsText(), "2 500");

  auto& coins = project.Resolve<economy::ICurrencyStorage>();
  const auto before = coins.GetCurrency(ECurrencyType::Coin);
  tiles[0]->Owner().Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
  ASSERT_TRUE(settledOn(ui::EWindowType::StorePurchase));
  // Taken before the choice is made, so it cannot be later than the purchase and serves as the
  // lower bound of the cooldown check.
  const auto boughtAt = project.Resolve<app::IDateTimeProvider>().GetCurrentTime();
  scene.Resolve<shop::StorePurchaseWindow>().Choose(shop::ESandboxPurchaseChoice::Buy);
  auto& purchases = project.Resolve<storage::IPlayerPurchaseHistoryStorage>();
  ASSERT_TRUE(StepUntil(*game, [&] { return purchases.GetPurchaseCount(kOffer) == 1; }));
  EXPECT_TRUE(settledOn(ui::EWindowType::ConfirmPurchase)) << "the confirmation lists what was credited";
  // Thirty frames of 1/60 s give half a second for a repeated grant to turn up: a second one would
  // make the gain 5000 instead of 2500.
  game->App().Step(30, 1.0f / 60.0f);

  EXPECT_EQ(coins.GetCurrency(ECurrencyType::Coin), before + 2500);
  EXPECT_EQ(purchases.GetPurchaseCount(kOffer), 1);
  EXPECT_TRUE(state.GetStoredOffers().empty()) << "the bought offer ends";
  // The buy cooldown holds slot 0 closed after the purchase.
  const auto cooledUntil = state.GetNextOfferShowTime(0);
  // The exact moment of purchase is unknown, so the end is bracketed. With boughtAt at 10:00:00, a
  // purchase at 10:00:01 and this check at 10:00:02, the cooldown must end 72 hours after some
  // moment between the first and the last.
  EXPECT_GE(cooledUntil, boughtAt.AddHours(72)) << "slot 0 cools down";
  EXPECT_LE(cooledUntil, project.Resolve<app::IDateTimeProvider>().GetCurrentTime().AddHours(72));
  const auto* gift = project.Resolve<meta::IBuildingsStateStorage>().GetGarbageData(kOfferClutter);
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->IsVisible);
  // Equality of the whole list also proves what is absent: no start, no timeout, and no step
  // raised twice.
  EXPECT_EQ(analytics.steps, (std::vector<std::string>{"try STARTER_OFFER", "buy STARTER_OFFER"}));
}

// The horizontal span of an object's rectangle in world units.
std::pair<float, float> WorldSpan(const engine::GameObject& object) {
  // The rectangle is in the object's own units, so both corners go through its world matrix before
  // use. A local span of -50 to 50, scaled by 2 and moved to 300, becomes 200 to 400. The first
  // value is the left edge as long as the object is not mirrored.
  const auto& rect = object.GetComponent<engine::RectTransform>()->GetRect();
  const auto world = object.WorldMatrix();
  return {world.Apply(rect.Min()).x, world.Apply(rect.Max()).x};
}

// The golden pass's tile and the special offer take both large slots of the compact
// panel, and the coin packs follow: the row is wider than the window, so it scrolls
// from its start with both large tiles whole in view.
TEST(SpecialOffersInLevel, BesideThePassTileTheCompactRowScrollsWithBothLargeTilesInView) {
  const composition::testing::SceneContent content("offers-level-pass", {});
  auto game = std::make_unique<Game>(content.Dir(), composition::testing::FreshDataDir("offers_level_pass"),
                                     fakes::GameWindow(), engine::SqliteKeyValueStore::InMemory(),
                                     std::make_unique<fakes::FakeWebRequests>());
  auto& project = game->Project().Scope();
  auto& curtains = project.Resolve<app::ICurtainsController>();
  ASSERT_TRUE(composition::testing::StepUntilScene(*game, app::ESceneType::CoreStory));
  auto& scene = *game->CurrentScene()->Scope();
  auto& windows = scene.Resolve<ui::IUiController>();
  ASSERT_TRUE(StepUntil(*game, [&] { return !windows.IsWindowSwitching() && !curtains.IsPlaying(); }));
  RunTheStarterOffer(project);
  // The season is set running before the shop opens, so the pass tile is already due when the
  // compact panel is shown.
  auto& season = project.Resolve<events::IBattlePassStorage>();
  season.SetSeasonId("diner_winter");
  season.SetFinishDate(engine::DateTime(2027, 2, 1, 0, 0));
  season.SetIsRunning(true);

  windows.OpenEnqueue(ui::EWindowType::Shop);
  ASSERT_TRUE(
      StepUntil(*game, [&] { return windows.Current() == ui::EWindowType::Shop && !windows.IsWindowSwitching(); }));
  auto& compact = scene.Resolve<shop::ShopWindow>().CompactPanel()->Transform();
  // Headless, nothing draws: the canvas is laid out here as a drawn frame lays it out.
  engine::GameObject* top = &compact;
  while (top->Parent()) top = top->Parent();
  auto* canvas = top->GetComponentInChildren<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // Layout and game step alternate so that each can react to the other's result; the extra layout
  // after the loop makes the measured rectangles follow the last step.
  for (int frame = 0; frame < 3; ++frame) {
    canvas->UpdateLayout();
    game->App().Step(1, 1.0f / 60.0f);
  }
  canvas->UpdateLayout();
  const auto offers = ShownIn<shop::ShopSpecialOfferView>(compact);
  const auto passes = ShownIn<events::BattlePassShopOfferView>(compact);
  ASSERT_EQ(offers.size(), 1u);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_TRUE(compact.GetComponent<engine::ScrollView>()->Horizontal()) << "the row scrolls";
  // Viewport and tiles sit at different depths, so they are compared in world units. With a
  // viewport from 0 to 1000, a tile from 20 to 480 passes and one from 600 to 1010 fails; touching
  // an edge is allowed.
  const auto [viewLeft, viewRight] = WorldSpan(*compact.Find("Viewport"));
  for (const engine::GameObject* tile : {&passes[0]->Owner(), &offers[0]->Owner()}) {
    const auto [left, right] = WorldSpan(*tile);
    EXPECT_GE(left, viewLeft) << tile->Name();
    EXPECT_LE(right, viewRight) << tile->Name();
  }
}

// Starts the room event and the offer from home, moves to the room scene, and follows the offer
// from panel icon to window to purchase, then checks the project's state and that the icon has
// gone.
TEST(SpecialOffersInRoom, TheRunningOfferTicksAgainAndItsIconOpensItsWindowWhereItIsBought) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's directory; one
  // left behind under the same id is emptied first.
  const fs::path dir = fs::temp_directory_path() / ("diner-offers-room-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block ends the player's life before the directory it was given is removed at the
    // end.
    composition::testing::Player player(dir);
    auto* home = composition::testing::HomeFromTheFirstLevel(player.game());
    ASSERT_NE(home, nullptr);
    home->Resolve<events::IEventRoomStartController>().StartNewEvent("Parlor", true, false);
    auto& project = player.Project();
    RunTheStarterOffer(project);
    // A later visit: the first one's start cutscene and tutor would cover the room.
    project.Resolve<events::IEventRoomStorage>().SetIsShowedStartEventRoomCutScene(true);
    auto& curtains = project.Resolve<app::ICurtainsController>();
    // Activation only begins the change of scene, so the room's scope is fetched after the wait
    // below, once that scene runs and the curtains are done.
    project.Resolve<app::IContextSwitcherController>().Activate(app::ESceneType::MetaRoom);
    ASSERT_TRUE(player.StepUntil([&] { return player.SceneRuns(app::ESceneType::MetaRoom) && !curtains.IsPlaying(); }));
    auto& scene = player.Scene();
    auto& windows = scene.Resolve<ui::IUiController>();
    ASSERT_TRUE(player.StepUntil([&] { return !windows.IsWindowSwitching(); }));

    auto launchers = scene.ResolveAll<events::IEventRoomMetaLauncher>();
    // The cast yields null for launchers of other types, so the count is of this type alone and
    // catches both a missing and a doubled registration.
    EXPECT_EQ(std::count_if(launchers.begin(), launchers.end(),
                            [](auto* l) { return dynamic_cast<events::EventRoomSpecialOffersLauncher*>(l); }),
              1);
    // Casting the address gives null on a wrong type, which the ASSERT can report; casting the
    // reference would throw instead.
    auto* panel = dynamic_cast<events::EventRoomSpecialOffersPanel*>(&scene.Resolve<shop::ISpecialOffersPanel>());
    ASSERT_NE(panel, nullptr);
    // The room's meta launcher shows the panel in the event's room.
    windows.SetState(ui::EPanelType::SpecialOffer, true);
    ASSERT_TRUE(player.StepUntil([&] { return panel->Icons().size() == 1; }));
    auto* icon = panel->Icons()[0];
    EXPECT_TRUE(icon->Transform().ActiveInHierarchy());
    // Only the colon is looked for, because the time left changes as frames pass; an empty text
    // would fail.
    EXPECT_NE(icon->TimerText().find(':'), std::string::npos) << icon->TimerText();

    icon->Transform().GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_TRUE(player.StepUntil(
        [&] { return windows.Current() == ui::EWindowType::SpecialOffer && !windows.IsWindowSwitching(); }));
    auto* window = dynamic_cast<shop::SpecialOfferWindow*>(&scene.Resolve<shop::ISpecialOfferWindow>());
    ASSERT_NE(window, nullptr);
    auto* view = window->CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CoinsText(), "2500");

    auto& coins = project.Resolve<economy::ICurrencyStorage>();
    const auto before = coins.GetCurrency(ECurrencyType::Coin);
    const auto boughtAt = project.Resolve<app::IDateTimeProvider>().GetCurrentTime();
    view->Owner().FindDeep("ButtonBuy")->GetComponent<engine::Button>()->OnClick.Raise();
    ASSERT_TRUE(player.StepUntil(
        [&] { return windows.Current() == ui::EWindowType::StorePurchase && !windows.IsWindowSwitching(); }));
    scene.Resolve<shop::StorePurchaseWindow>().Choose(shop::ESandboxPurchaseChoice::Buy);
    auto& purchases = project.Resolve<storage::IPlayerPurchaseHistoryStorage>();
    ASSERT_TRUE(player.StepUntil([&] { return purchases.GetPurchaseCount(kOffer) == 1; }));
    player.Step(30);
    EXPECT_EQ(coins.GetCurrency(ECurrencyType::Coin), before + 2500);
    EXPECT_TRUE(project.Resolve<shop::ISpecialOffersStateStorage>().GetStoredOffers().empty());
    EXPECT_GE(project.Resolve<shop::ISpecialOffersStateStorage>().GetNextOfferShowTime(0), boughtAt.AddHours(72))
        << "slot 0 cools down";
    // Icons are removed over later frames, hence the wait; the icon pointer taken earlier is not
    // used after the purchase.
    ASSERT_TRUE(player.StepUntil([&] { return panel->Icons().empty(); })) << "the bought offer's icon goes";
    // The object comes to the diner, not to the room shown.
    const auto* gift = project.Resolve<meta::IBuildingsStateStorage>().GetGarbageData(kOfferClutter);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->IsVisible);
    // The same interface resolves to different storages: the project's holds the gift, the room
    // scene's must not know it.
    EXPECT_EQ(scene.Resolve<meta::IBuildingsStateStorage>().GetGarbageData(kOfferClutter), nullptr);
  }
  fs::remove_all(dir);
}

}  // namespace
