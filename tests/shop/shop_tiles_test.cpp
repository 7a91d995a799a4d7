// Which tiles the bank and bundle kinds place on each panel: every coin pack of a list
// whatever the slots taken before them, bundles of the compact list from the slot index
// on, and clicks that buy only the tile's own offer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/audio/common_audio.h"
#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"
#include "fakes/storage_transactions.h"
#include "shop/window/shop_offers.h"
#include "store_purchase_fakes.h"

namespace {

using shop::EShopContentType;
using shop::EShopOfferType;

// A tile refers to its scene object without owning it, so the scene has to outlive the tile. The
// click events raised by the test come from the interface; the stub only adds a record of the last
// price it was given.
class TileStub : public shop::IShopOfferView {
 public:
  TileStub(engine::GameObject& object, std::string id, EShopOfferType type)
      : object(object), id(std::move(id)), type(type) {}
  engine::GameObject& Transform() override { return object; }
  EShopOfferType OfferType() const override { return type; }
  void SetPrice(bool canBuy, const std::string& text) override {
    enabled = canBuy;
    price = text;
  }
  void SetVisible(bool) override {}
  engine::GameObject& object;
  std::string id;
  EShopOfferType type;
  // Starts false, which is also what the test expects before the store is ready, so it is the
  // price text that proves SetPrice was called.
  bool enabled = false;
  std::string price;
};

// Makes a tile for every id its kind serves: bundles are the ids starting "bundle".
class TileFactoryStub : public shop::IShopOfferFactory {
 public:
  explicit TileFactoryStub(engine::Scene& scene) : scene(scene) {}
  shop::IShopOfferView* CreateOffer(EShopContentType type, const std::string& id) override {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: "bundle_a" gives 0, "coins_1" gives npos.
    const bool bundle = id.rfind("bundle", 0) == 0;
    // An id asked for under the wrong kind gets null, as "coins_1" does when asked for as
    // BundleOffer. Both controllers work from the same mixed lists, and the expected panels simply
    // leave such ids out.
    if (bundle != (type == EShopContentType::BundleOffer)) return nullptr;
    // A repeated id gets a new tile each time, so "coins_1" listed twice makes two. The returned
    // pointers stay valid while the vector grows, because the tiles themselves live on the heap.
    tiles.push_back(std::make_unique<TileStub>(scene.CreateObject(id), id,
                                               bundle ? EShopOfferType::LargeOffer : EShopOfferType::SmallOffer));
    return tiles.back().get();
  }
  engine::Scene& scene;
  std::vector<std::unique_ptr<TileStub>> tiles;
};

class PanelStub : public shop::IShopPanelView {
 public:
  explicit PanelStub(engine::GameObject& object) : object(object) {}
  engine::GameObject& Transform() override { return object; }
  // The factory names each object after its offer id, so this list shows what was attached and in
  // which order.
  void AttachOffer(engine::GameObject& view, EShopOfferType, bool) override { attached.push_back(view.Name()); }
  void SetVisible(bool, bool) override {}
  void SetInvisible() override {}
  bool IsActive() const override { return true; }
  void SetContainerPivot(engine::Vec2) override {}
  void SetScrollingEnabled(bool) override {}
  void ResetContainerPosition() override {}
  engine::GameObject& object;
  std::vector<std::string> attached;
};

class BuyerStub : public shop::IShopBuyingController {
 public:
  void TryBuyShopOffer(const std::string& offerID) override { bought.push_back(offerID); }
  std::vector<std::string> bought;
};

class SilentAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  int taps = 0;
};

struct SlotCase {
  const char* name;
  std::int32_t slotIndex;
  std::vector<std::string> compact;  // what the compact panel gets, banks then bundles
};

class ShopTilesBySlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ShopTilesBySlot, BundlesStartAtTheSlotIndexAndCoinPacksAlwaysShow) {
  const auto& c = GetParam();
  engine::FrameClock clock;
  // Locals are destroyed in reverse order, so the scene outlives the factory, the panels and the
  // controllers that refer to its objects.
  engine::Scene scene(clock);
  shop::testing::TextConfigDatabase config;
  // The compact list mixes both kinds and repeats "coins_1", so skipping foreign ids and keeping
  // duplicates are both put to the test. The text has to be in place before the provider is
  // initialised.
  config.texts[config::EConfigType::ShopContent] =
      R"({"DefaultOffers": ["bundle_a", "bundle_b", "coins_1", "coins_1", "bundle_c"], "ExtentedOffers": ["coins_2", "bundle_a"]})";
  shop::ShopDataProvider data(config);
  data.Initialize();
  BuyerStub buyer;
  TileFactoryStub factory(scene);
  shop::SandboxStoreStorage storage;
  shop::SandboxStore store(storage, {});
  shop::SKUDataProvider sku(config);
  shop::testing::KeyLocalization localization;
  fakes::CountingTransactions transactions;
  storage::PlayerPurchaseHistoryStorage history;
  shop::testing::FixedClock gameClock;
  shop::IAPController iap(store, sku, localization, transactions, history, gameClock);
  SilentAudio audio;
  shop::ShopBankOfferContentViewController bank(data, buyer, factory, iap, audio);
  shop::ShopBundleOfferContentViewController bundles(data, buyer, factory, iap, audio);
  PanelStub compact(scene.CreateObject("compact"));
  PanelStub extended(scene.CreateObject("extended"));

  // Starts at -1 so that the first check for 0 proves the call wrote the value.
  std::int32_t count = -1;
  // Bank and bundles get the same slot index, yet only the bundles react to it: with index 1 both
  // coin packs stay and "bundle_a" goes.
  bank.CreateContent(compact, count, c.slotIndex);
  EXPECT_EQ(count, 0);
  bundles.CreateContent(compact, count, c.slotIndex);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(compact.attached, c.compact);
  bank.CreateExtendedContent(extended, count, 0);
  bundles.CreateExtendedContent(extended, count, 0);
  EXPECT_EQ(extended.attached, (std::vector<std::string>{"coins_2", "bundle_a"}));

  // Priced as the store says; before it is ready every button is the disabled one.
  bank.UpdateContent();
  // The bank filled the compact panel first, so tiles 0 and 1 are its two coin packs. The purchase
  // controller is not initialised in this test, which keeps the store from being ready.
  EXPECT_FALSE(factory.tiles[0]->enabled);
  EXPECT_EQ(factory.tiles[0]->price, "#UI/NOT_AVAILABLE#");
  // A click buys the clicked tile's own offer; a disabled one only taps.
  factory.tiles[1]->OnButtonClick.Raise(*factory.tiles[1]);
  factory.tiles[0]->OnDisableButtonClick.Raise();
  // A single entry means the click on the disabled button bought nothing, while the count of two
  // sounds shows that it was still heard.
  EXPECT_EQ(buyer.bought, std::vector<std::string>{factory.tiles[1]->id});
  EXPECT_EQ(audio.taps, 2);
  // The factory still owns the tiles after this, so raising a click on one is valid and shows that
  // the controller has stopped listening.
  bank.Clear();
  factory.tiles[1]->OnButtonClick.Raise(*factory.tiles[1]);
  EXPECT_EQ(buyer.bought.size(), 1u) << "a cleared tile is no longer heard";
  iap.Dispose();
}

// Index 2 passes over "bundle_a" and "bundle_b" and leaves "bundle_c". Index 9 lies beyond the
// five entries and must yield no bundles rather than fail, with the coin packs unaffected.
INSTANTIATE_TEST_SUITE_P(
    Slots, ShopTilesBySlot,
    ::testing::Values(SlotCase{"NoSlotTaken", 0, {"coins_1", "coins_1", "bundle_a", "bundle_b", "bundle_c"}},
                      SlotCase{"OneSlot", 1, {"coins_1", "coins_1", "bundle_b", "bundle_c"}},
                      SlotCase{"TwoSlots", 2, {"coins_1", "coins_1", "bundle_c"}},
                      SlotCase{"BeyondTheList", 9, {"coins_1", "coins_1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
