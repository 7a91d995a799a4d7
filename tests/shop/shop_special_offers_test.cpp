// The running special offers in the shop: the compact panel fills the slots left free
// with the shortest offers, the extended panel lists them all, a purchase shows the
// bought button on every tile of the offer, and a refresh hides the tile of an ended
// offer and writes the old price.
#include "shop/special_offers/shop_special_offers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/storage_transactions.h"
#include "shop/special_offers_fixture.h"
#include "shop/window/shop_window.h"
#include "store_purchase_fakes.h"
#include "ui/windows/template_view.h"
#include "ui/windows/windows_installer.h"

namespace {

using offers_fixture::Offer;
using shop::EShopContentType;
using Strings = std::vector<std::string>;

// Makes real tiles from the template library but answers any other content type, and the id
// "unknown", with null. made lists the tiles in creation order without owning them, so tests
// address them by index: after a compact fill 0 is short and 1 is middle, and an extended fill
// adds short, middle and long as 2 to 4.
class TemplateTiles : public shop::IShopOfferFactory {
 public:
  TemplateTiles(engine::TemplateLibrary& templates, engine::GameObject& root) : templates(templates), root(root) {}
  shop::IShopOfferView* CreateOffer(EShopContentType type, const std::string& id) override {
    if (type != EShopContentType::SpecialOffer || id == "unknown") return nullptr;
    auto& tile = ui::InstantiateTemplateView<shop::ShopSpecialOfferView>(templates,
                                                                         "ui/special_offers/shop_special_offer", root);
    tile.Owner().SetName(id);
    made.push_back(&tile);
    return &tile;
  }
  engine::TemplateLibrary& templates;
  engine::GameObject& root;
  std::vector<shop::ShopSpecialOfferView*> made;
};

// Records the attached names in order and does nothing else with the tile: it is not moved under
// the panel's object, and visibility and scrolling calls have no effect.
class Panel : public shop::IShopPanelView {
 public:
  explicit Panel(engine::GameObject& object) : object(object) {}
  engine::GameObject& Transform() override { return object; }
  void AttachOffer(engine::GameObject& view, shop::EShopOfferType, bool) override { attached.push_back(view.Name()); }
  void SetVisible(bool, bool) override {}
  void SetInvisible() override {}
  bool IsActive() const override { return true; }
  void SetContainerPivot(engine::Vec2) override {}
  void SetScrollingEnabled(bool) override {}
  void ResetContainerPosition() override {}
  engine::GameObject& object;
  Strings attached;
};

// Notes the attempt without completing it, so no purchase follows a click here; tests raise
// OnSpecialOfferBought themselves to play the finished one.
class Buying : public shop::IOfferBuyingController {
 public:
  void TryBuySpecialOffer(const shop::OfferPurchaseModel& model) override { tried.push_back(model.OfferID); }
  Strings tried;
};

class Taps : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio) override { ++taps; }
  int taps = 0;
};

// Wires the content controller to real templates, purchase and SKU objects, with recording fakes
// for panels, buying, sound and the show report. Members are built in declaration order, so app
// comes before the objects made in its scene, and content, which is given the others, comes last
// and is destroyed first.
struct ShopOffers : offers_fixture::Selection {
  ShopOffers() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    ui::RegisterWindowComponents(templates);
    shop::RegisterShopComponents(templates);
    shop::RegisterShopSpecialOfferComponents(templates);
    // Started in no order of their lengths: the last argument gives 8, 2 and 4, and the tests
    // expect short, middle, long. An order that merely followed these calls would fail.
    Run(Offer("long", 1, 8));
    Run(Offer("short", 2, 2));
    Run(Offer("middle", 3, 4));
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  TemplateTiles tiles{templates, root};
  Panel compact{app.GetScene().CreateObject("compact")};
  Panel extended{app.GetScene().CreateObject("extended")};
  Buying buying;
  Taps audio;
  shop::SandboxStoreStorage storeStorage;
  shop::SandboxStore store{storeStorage, {}};
  shop::testing::TextConfigDatabase config;
  shop::SKUDataProvider sku{config};
  shop::testing::KeyLocalization localization;
  fakes::CountingTransactions transactions;
  storage::PlayerPurchaseHistoryStorage history;
  shop::testing::FixedClock clock;
  shop::IAPController iap{store, sku, localization, transactions, history, clock};
  struct ShownOffers : contracts::IShopAnalyticsHelper {
    const std::string& PreviousWindow() const override { return previous; }
    void SetPreviousWindow(std::string window) override { previous = std::move(window); }
    void SaveSpecialOffersId(const std::vector<std::string>* offerIds) override {
      // A null list is recorded as a marker entry, which keeps it apart from an empty list of
      // offers.
      saved.push_back(offerIds ? *offerIds : Strings{"<none>"});
    }
    std::string previous;
    std::vector<Strings> saved;
  } shown;
  shop::ShopSpecialOffersContentViewController content{buying, tiles, iap, currentInfo, slots, audio, shown, "en_US"};
};

TEST(ShopSpecialOffers, CompactFillsTheFreeSlotsWithTheShortestAndExtendedListsAll) {
  ShopOffers s;
  std::int32_t count = -1;
  s.content.CreateContent(s.compact, count, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(s.compact.attached, (Strings{"short", "middle"}));
  // The shop's show event reports every running offer, shortest first, once per fill.
  EXPECT_EQ(s.shown.saved, std::vector<Strings>{(Strings{"short", "middle", "long"})});
  s.content.CreateExtendedContent(s.extended, count, 0);
  // The extended panel takes no slots: count goes from 2 back to 0 although three tiles are
  // attached.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(s.extended.attached, (Strings{"short", "middle", "long"}));
  s.content.Clear();

  // A battle-pass tile took one slot before them: one special offer.
  Panel again{s.app.GetScene().CreateObject("again")};
  // Two slots in total: with 0 taken the first fill gave 2 offers, with 1 taken this one gives 2 -
  // 1 = 1, the shortest. That saved holds two reports by now also means the extended fill added
  // none.
  s.content.CreateContent(again, count, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(s.shown.saved.size(), 2u) << "a clear lets the next compact fill report again";
  EXPECT_EQ(again.attached, (Strings{"short"}));
}

TEST(ShopSpecialOffers, ABuyClickBuysTheTilesOfferAndThePurchaseMarksItBought) {
  ShopOffers s;
  std::int32_t count = 0;
  s.content.CreateContent(s.compact, count, 0);
  s.content.CreateExtendedContent(s.extended, count, 0);
  auto* shortOnCompact = s.tiles.made[0];
  shortOnCompact->OnButtonClick.Raise(*shortOnCompact);
  EXPECT_EQ(s.buying.tried, (Strings{"short"}));
  EXPECT_EQ(s.audio.taps, 1);
  // The offer is built anew here, so the tiles are matched by what it holds, not by being the same
  // object. Both tiles of short change, made[0] and made[2], while middle at made[1] is left as it
  // was.
  s.buying.OnSpecialOfferBought.Raise(Offer("short", 2, 2));
  EXPECT_TRUE(s.tiles.made[0]->IsBoughtShown());
  EXPECT_TRUE(s.tiles.made[2]->IsBoughtShown());  // the same offer on the extended panel
  EXPECT_FALSE(s.tiles.made[1]->IsBoughtShown());
}

TEST(ShopSpecialOffers, ARefreshHidesEndedOffersTilesTheBoughtOneToo) {
  ShopOffers s;
  std::int32_t count = 0;
  s.content.CreateContent(s.compact, count, 0);
  s.state.RemoveOffer(Offer("middle", 3, 4));
  s.content.UpdateContent();
  EXPECT_TRUE(s.tiles.made[0]->Owner().ActiveSelf());
  EXPECT_FALSE(s.tiles.made[1]->Owner().ActiveSelf());
  // The store has no prices yet: no old price.
  EXPECT_FALSE(s.tiles.made[0]->IsOldPriceShown());

  // Bought, the offer stops running: its tile shows its bought button until the next
  // refresh, which hides it with the others that ended.
  s.buying.OnSpecialOfferBought.Raise(Offer("short", 2, 2));
  s.state.RemoveOffer(Offer("short", 2, 2));
  EXPECT_TRUE(s.tiles.made[0]->Owner().ActiveSelf());
  s.content.UpdateContent();
  EXPECT_FALSE(s.tiles.made[0]->Owner().ActiveSelf());
}

// The tile's four buttons: a price (or none), bought, expired; the title is the template's.
TEST(ShopSpecialOffers, ATileShowsOneOfItsButtonsAndTheExpiredOneDropsTheOldPrice) {
  ShopOffers s;
  std::int32_t count = 0;
  s.content.CreateContent(s.compact, count, 0);
  auto& tile = *s.tiles.made[0];
  auto shown = [&tile](const char* name) { return tile.Owner().Find(name)->ActiveSelf(); };
  // Without this the later check for no old price would pass even if ShowExpiredButton left it
  // alone.
  tile.SetOldPrice(true, "9.90");
  tile.ShowExpiredButton();
  EXPECT_TRUE(tile.IsExpiredShown());
  EXPECT_FALSE(tile.IsBoughtShown());
  EXPECT_FALSE(tile.IsOldPriceShown());
  EXPECT_FALSE(shown("Button"));
  EXPECT_FALSE(shown("DisableButton"));
  // Each call must undo the state before it: bought replaces expired, and then SetPrice replaces
  // bought and brings the price button back.
  tile.ShowBoughtButton();
  EXPECT_FALSE(tile.IsExpiredShown());
  tile.SetPrice(true, "$4.99");
  EXPECT_FALSE(tile.IsExpiredShown());
  EXPECT_FALSE(tile.IsBoughtShown());
  EXPECT_TRUE(shown("Button"));
}

// A tile fills only the group with as many places as its goods that have icons.
TEST(ShopSpecialOffers, ATileFillsOnlyTheGroupThatFitsItsGoodsWithoutDecorAndPets) {
  ShopOffers s;
  std::int32_t count = 0;
  s.content.CreateContent(s.compact, count, 0);
  auto& tile = *s.tiles.made[0];
  // Answers at once, inside GetIcon, so the icons have arrived by the time SetItems returns and
  // the test needs no waiting. Content currencies have no icon, and asked shows which goods the
  // tile wanted one for.
  struct Icons : economy::ICurrencyIconProvider {
    void GetIcon(economy::ECurrencyType type, IconCallback onCallback) override {
      asked.push_back(type);
      onCallback("sprites/currency/" + std::to_string(static_cast<int>(type)));
    }
    bool IsCurrencyHasIcon(economy::ECurrencyType type) override { return !economy::IsContentCurrency(type); }
    std::vector<economy::ECurrencyType> asked;
  } icons;
  using economy::ECurrencyType;
  // Four goods, two of them with icons: Decor and Pet drop out, leaving Tool1 and Tool2, so the
  // count is 2 and Group2 is the one shown.
  const std::vector<shop::ShopItemTriple> goods = {{ECurrencyType::Tool1, "x1", false},
                                                   {ECurrencyType::Decor, "lamp", false},
                                                   {ECurrencyType::Tool2, "x2", false},
                                                   {ECurrencyType::Pet, "dog", false}};
  tile.SetItems(icons, goods);
  EXPECT_EQ(icons.asked, (std::vector<ECurrencyType>{ECurrencyType::Tool1, ECurrencyType::Tool2}))
      << "the hidden groups are not filled";
  auto* groups = tile.Owner().Find("ItemGroups");
  EXPECT_TRUE(groups->ActiveSelf());
  EXPECT_FALSE(groups->Find("Group1")->ActiveSelf());
  EXPECT_TRUE(groups->Find("Group2")->ActiveSelf());
  EXPECT_FALSE(groups->Find("Group3")->ActiveSelf());

  // A second call on the same tile starts over: zero goods with icons hide the whole area, Group2
  // from the call before included.
  tile.SetItems(icons, {{ECurrencyType::Pet, "dog", false}});
  EXPECT_FALSE(groups->ActiveSelf()) << "nothing but a pet: no item area";
}

// The tile templates by blueprint type, in the file's order (the first of a type serves).
TEST(ShopSpecialOffers, TheTileTemplatesReadInTheirOrderAndEveryBlueprintTypeHasOne) {
  const std::string path = ::testing::TempDir() + "shop_special_offer_blueprints.json";
  {
    // The braces close the stream before the load; otherwise the text could still sit in its
    // buffer and the file read as empty.
    std::ofstream out(path);
    out << R"({"data": [{"BlueprintType": 2, "Blueprint": "pet_tile"}, {"BlueprintType": 0, "Blueprint": "blue_tile"},
                        {"BlueprintType": 2, "Blueprint": "second_pet_tile"}]})";
  }
  const auto asset = shop::LoadShopSpecialOfferBlueprints(path);
  // Rows are neither sorted nor merged: type 2 stays ahead of type 0, and both rows of type 2 are
  // kept. Whoever takes the first of a type therefore gets pet_tile, not second_pet_tile.
  ASSERT_EQ(asset.Data().size(), 3u);
  EXPECT_EQ(asset.Data()[0].Blueprint, "pet_tile");
  EXPECT_TRUE(shop::LoadShopSpecialOfferBlueprints(path + ".missing").Data().empty());

  const auto shipped =
      shop::LoadShopSpecialOfferBlueprints(std::string(DINER_CONTENT_DIR) + "/shop/shop_special_offer_blueprints.json");
  // The types are listed by hand, so a new blueprint type is covered here once it is added to this
  // list.
  for (const auto type : {shop::ESpecialOfferBlueprintType::DefaultBlue,
                          shop::ESpecialOfferBlueprintType::DefaultPurple, shop::ESpecialOfferBlueprintType::Pet})
    EXPECT_TRUE(std::any_of(shipped.Data().begin(), shipped.Data().end(),
                            [type](const shop::ShopSpecialOfferBlueprintData& e) { return e.BlueprintType == type; }))
        << "every blueprint type has a shop tile";
}

// A row without a type is the blue tile's, an empty template name is kept (it makes no tile),
// and a file without rows reads as none.
TEST(ShopSpecialOffers, TheTileTemplateRowsAreReadAsWritten) {
  const std::string path = ::testing::TempDir() + "shop_special_offer_blueprints_as_written.json";
  const auto read = [&path](const char* text) {
    // The temporary stream is destroyed at the end of this statement, which writes the file out
    // before the load. Each call replaces the text of the one before.
    std::ofstream(path) << text;
    return shop::LoadShopSpecialOfferBlueprints(path);
  };
  const auto rows = read(R"({"data": [{"Blueprint": "blue_tile"}, {"BlueprintType": 2, "Blueprint": ""}, {}]})");
  // The bare {} counts as a row too, so three come back.
  ASSERT_EQ(rows.Data().size(), 3u);
  EXPECT_EQ(rows.Data()[0].BlueprintType, shop::ESpecialOfferBlueprintType::DefaultBlue);
  EXPECT_EQ(rows.Data()[1].Blueprint, "");
  EXPECT_TRUE(read("{}").Data().empty());
}

// An offer's icon and effect rows are read as written: an empty name or reference is kept.
TEST(ShopOfferVisuals, RowsAreReadAsWritten) {
  const std::string path = ::testing::TempDir() + "shop_offer_visuals_as_written.json";
  std::ofstream(path)
      << R"({"_offerIcons": [{"Name": "coins_1"}, {"IconReference": {"AtlasName": "shop", "SpriteName": "gems"}}],
                            "_offerEffects": [{"Name": "coins_1"}, {"Effect": "glow"}]})";
  const auto table = shop::LoadShopOfferVisuals(path);
  // Both tables are keyed by name, and a row that leaves its name out is still entered, so two
  // rows give two entries. What a row leaves out stays at its default: coins_1 has an icon entry
  // equal to a default-made reference.
  ASSERT_EQ(table.Icons.size(), 2u);
  EXPECT_EQ(table.Icons.at("coins_1"), contracts::AssetReferenceAtlasedSprite{});
  EXPECT_EQ(table.Icons.at("").SpriteName, "gems");
  ASSERT_EQ(table.Effects.size(), 2u);
  EXPECT_EQ(table.Effects.at("coins_1"), "");
  EXPECT_EQ(table.Effects.at(""), "glow");
}

}  // namespace
