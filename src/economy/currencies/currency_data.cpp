// The codec of the saved balances, and their record for a fresh player.
#include <utility>

#include "economy/currencies/currency.h"
#include "storage/record_json.h"
#include "storage/record_json_extra.h"
#include "storage/storage_defaults.h"

namespace economy {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;

bool ReadRecord(const std::string& text, CurrencyData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  CurrencyData record;
  if (!rj::ReadObjectListMember(*object, "_currencyItems", record._currencyItems,
                                [](const json& entry, CurrencyItem& item) {
                                  return extra::ReadEnumMember(entry, "_type", item._type) &&
                                         rj::ReadMember(entry, "_quantity", item._quantity);
                                }))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const CurrencyData& record) {
  json list = json::array();
  for (const auto& item : record._currencyItems)
    list.push_back(json{{"_type", static_cast<std::int32_t>(item.Type())}, {"_quantity", item.Quantity()}});
  return json{{"_currencyItems", std::move(list)}}.dump();
}

storage::DefaultRecordSource CurrencyDefaultRecordSource() {
  // A new player's balances list every currency, so designers name only the ones that
  // start above 0.
  return storage::DefaultRecordSource::Of<CurrencyData>("CurrencyData.json",
                                                        [](CurrencyData& record) { record.FillMissingCurrencies(); });
}

}  // namespace economy
