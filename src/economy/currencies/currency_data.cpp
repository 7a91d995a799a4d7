// The codec of the saved balances, and their record for a fresh player.
#include <utility>

#include "economy/currencies/currency.h"
#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"
#include "storage/storage_defaults.h"

namespace economy {

namespace {

const codec::Record<CurrencyData>& CurrencyDataCodec() {
  static const auto& codec = *new auto(
      codec::Record<CurrencyData>(codec::Rules::Saved)
          .Field("_currencyItems", &CurrencyData::_currencyItems, codec::ListOf<CurrencyItem>(SavedBalanceCodec())));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, CurrencyData& out) { return codec::ReadInto(CurrencyDataCodec(), text, out); }

std::string WriteRecord(const CurrencyData& record) { return CurrencyDataCodec().WriteText(record); }

storage::DefaultRecordSource CurrencyDefaultRecordSource() {
  // A new player's balances list every currency, so designers name only the ones that
  // start above 0.
  return storage::DefaultRecordSource::Of<CurrencyData>("CurrencyData.json",
                                                        [](CurrencyData& record) { record.FillMissingCurrencies(); });
}

}  // namespace economy
