/*
 * Reads the shop's config texts into their structs and holds the loaded records for the rest of
 * the shop. Codecs name the fields of each record, and the ReadConfig overloads apply them. The
 * two providers fetch their records through the config database in Initialize, so until that has
 * run the shop getters return null and the SKU list is empty.
 */
#include "shop/catalogue/shop_catalogue.h"

#include <nlohmann/json.hpp>

#include "economy/currencies/currency_json.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace shop {

namespace {

// Built on first use and never deleted, so the reference stays valid even while other statics are
// destroyed at exit.
const codec::Record<ShopOfferData>& ShopOfferCodec() {
  static const auto& codec =
      *new auto(codec::Record<ShopOfferData>(codec::Rules::Config)
                    .Field("Name", &ShopOfferData::Name)
                    .Field("BestPrice", &ShopOfferData::BestPrice)
                    .Field("BestChoice", &ShopOfferData::BestChoice)
                    .Field("Items", &ShopOfferData::Items, economy::CurrencyItemListKind("OffersContent")));
  return codec;
}

const codec::Record<ShopPurchaseData>& ShopPurchaseCodec() {
  static const auto& codec = *new auto(codec::Record<ShopPurchaseData>(codec::Rules::Config)
                                           .Field("SKU", &ShopPurchaseData::SKU)
                                           .Field("AnalyticPrice", &ShopPurchaseData::AnalyticPrice)
                                           .Field("ProductType", &ShopPurchaseData::ProductType));
  return codec;
}

}  // namespace

engine::Result<void> ReadConfig(const std::string& text, ShopData& out) {
  static const auto& codec =
      *new auto(codec::Record<ShopData>(codec::Rules::Config)
                    .Field("DefaultOffers", &ShopData::DefaultOffers, codec::ListOf<std::string>())
                    .Field("ExtentedOffers", &ShopData::ExtentedOffers, codec::ListOf<std::string>())
                    .Field("SOBankDefaultBundleReplace", &ShopData::SOBankDefaultBundleReplace)
                    .Field("SOBankExtentedBundleReplace", &ShopData::SOBankExtentedBundleReplace));
  return codec.ReadTextInto(text, out);
}

engine::Result<void> ReadConfig(const std::string& text, ShopOffersTable& out) {
  return codec::ReadValueText(text, out, codec::TableOf<ShopOffersTable>(ShopOfferCodec()), codec::Rules::Config);
}

// Products gather in a local list, so a failure at any point leaves `out` as it was.
engine::Result<void> ReadConfig(const std::string& text, SkuListData& out) {
  // Parsed keeping the text's order: the catalogue lists its products as written.
  const auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error shows up only as a discarded value.
  if (value.is_discarded()) return codec::Fail("not a JSON text");
  if (!value.is_object()) return codec::Fail(std::string("expected an object, found ") + value.type_name());
  SkuListData list;
  for (auto it = value.begin(); it != value.end(); ++it) {
    ShopPurchaseData product;
    auto read =
        ShopPurchaseCodec().Read(nlohmann::json(it.value()), product, codec::Context{codec::Rules::Config, it.key()});
    // One unreadable product rejects the whole record; the error is given that product's key.
    if (!read) return codec::Inside(std::move(read.Error()), it.key());
    list.Products.push_back(std::move(product));
  }
  out = std::move(list);
  return {};
}

void ShopDataProvider::Initialize() {
  _shopData = _configDatabase.GetConfig<ShopData>(config::EConfigType::ShopContent);
  _shopOffers = _configDatabase.GetConfig<ShopOffersTable>(config::EConfigType::OffersContent);
}

void SKUDataProvider::Initialize() {
  auto record = _configDatabase.GetConfig<SkuListData>(config::EConfigType::SkuList);
  // The flag stays false here, which tells an unread record from one that was read but lists no
  // products.
  if (!record) return;
  _all = std::move(record->Products);
  _isDataLoaded = true;
}

// The pointer refers into `_all`, so it must not be kept across another Initialize, which replaces
// the list.
const ShopPurchaseData* SKUDataProvider::GetSKUData(const std::string& sku) const {
  for (const auto& product : _all)
    if (product.SKU == sku) return &product;
  return nullptr;
}

// Coin lines are not added up: 100 followed by 50 gives 100.
std::int32_t OfferCoinAmount(const ShopOfferData& offer) {
  for (const auto& item : offer.Items)
    if (item.Type() == economy::ECurrencyType::Coin) return item.IntField();
  return 0;
}

}  // namespace shop
