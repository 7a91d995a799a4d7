#pragma once
// How amounts of a currency are written for the player.

#include <cstdint>
#include <string>

#include "economy/currency.h"

namespace economy {

class ICurrencyAmountFormatter {
 public:
  virtual ~ICurrencyAmountFormatter() = default;
  // Whole number, groups of three digits split by one blank: 1234567 -> "1 234 567".
  virtual std::string Format(ECurrencyType currencyType, std::int32_t amount) = 0;
};

}  // namespace economy
