#pragma once
// What the shop sells: which offers each shop panel lists (ShopContent), what every
// offer grants (OffersContent) and the catalogue of store products with the dollar
// price that purchase history and analytics record (SkuList). A shop offer's id is
// also the id of its store product.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "config/config_database.h"
#include "economy/currencies/currency.h"
#include "engine/core/load_result.h"

namespace shop {

struct ShopData {
  std::vector<std::string> DefaultOffers;  // the compact panel; empty opens the extended one alone
  std::vector<std::string> ExtentedOffers;
  // Carried by the record; nothing acts on them.
  std::int32_t SOBankDefaultBundleReplace = 0;
  std::int32_t SOBankExtentedBundleReplace = 0;
};
engine::Result<void> ReadConfig(const std::string& text, ShopData& out);

struct ShopOfferData {
  std::string Name;  // localization key of the tile's title
  bool BestPrice = false;
  bool BestChoice = false;
  std::vector<economy::CurrencyItemData> Items;  // one line: a bank tile; more: a bundle
};
// Offer id to offer; std::map keeps a stable order for whoever walks it.
using ShopOffersTable = std::map<std::string, ShopOfferData>;
engine::Result<void> ReadConfig(const std::string& text, ShopOffersTable& out);

enum class EProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ShopPurchaseData {
  std::string SKU;
  float AnalyticPrice = 0.0f;  // US dollars
  EProductType ProductType = EProductType::Consumable;
};
// The SkuList record: an object whose keys the game ignores; the values in text order.
struct SkuListData {
  std::vector<ShopPurchaseData> Products;
};
engine::Result<void> ReadConfig(const std::string& text, SkuListData& out);

// A store product's price as the store reports it; built whole, never changed.
class PriceModel {
 public:
  PriceModel(bool isPriced, std::string priceText, double priceValue, std::string isoCode)
      : _isPriced(isPriced), _priceText(std::move(priceText)), _priceValue(priceValue), _isoCode(std::move(isoCode)) {}
  bool IsPriced() const { return _isPriced; }
  const std::string& PriceText() const { return _priceText; }
  double PriceValue() const { return _priceValue; }
  const std::string& IsoCode() const { return _isoCode; }

 private:
  bool _isPriced;
  std::string _priceText;
  double _priceValue;
  std::string _isoCode;
};

class IShopDataProvider {
 public:
  virtual ~IShopDataProvider() = default;
  // Null when no record could be read.
  virtual const ShopData* GetShopData() const = 0;
  virtual const ShopOffersTable* GetShopOffers() const = 0;
};

// Reads both records once, in the data phase of its scope.
class ShopDataProvider : public IShopDataProvider, public app::IDataInitializable {
 public:
  explicit ShopDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  const ShopData* GetShopData() const override { return _shopData ? &*_shopData : nullptr; }
  const ShopOffersTable* GetShopOffers() const override { return _shopOffers ? &*_shopOffers : nullptr; }

 private:
  config::IConfigDatabase& _configDatabase;
  std::optional<ShopData> _shopData;
  std::optional<ShopOffersTable> _shopOffers;
};

class ISKUDataProvider {
 public:
  virtual ~ISKUDataProvider() = default;
  virtual const std::vector<ShopPurchaseData>& All() const = 0;
  virtual bool IsDataLoaded() const = 0;
  // The first record of exactly that SKU, or null.
  virtual const ShopPurchaseData* GetSKUData(const std::string& sku) const = 0;
};

class SKUDataProvider : public ISKUDataProvider, public config::IAfterConfigDatabaseInitializable {
 public:
  explicit SKUDataProvider(config::IConfigDatabase& configDatabase) : _configDatabase(configDatabase) {}
  void Initialize() override;
  const std::vector<ShopPurchaseData>& All() const override { return _all; }
  bool IsDataLoaded() const override { return _isDataLoaded; }
  const ShopPurchaseData* GetSKUData(const std::string& sku) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  std::vector<ShopPurchaseData> _all;
  bool _isDataLoaded = false;
};

// The coin amount of an offer: its first Coin line, 0 without one.
std::int32_t OfferCoinAmount(const ShopOfferData& offer);

}  // namespace shop
