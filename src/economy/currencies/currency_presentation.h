#pragma once
// How a currency is shown: its icon, its name and description keys, the number texts
// of a balance and of a reward amount, and the level from which it may be used.

#include <cstdint>
#include <functional>
#include <string>

#include "economy/currencies/currency.h"

namespace economy {

class ICurrencyBehaviourModel;

class ICurrencyAmountFormatter {
 public:
  virtual ~ICurrencyAmountFormatter() = default;
  // Whole number, groups of three digits split by one blank: 1234567 -> "1 234 567".
  virtual std::string Format(ECurrencyType currencyType, std::int32_t amount) = 0;
};

class ICurrencyIconProvider {
 public:
  // The sprite to draw ("sprites/currency/coin"); empty for none.
  using IconCallback = std::function<void(const std::string& sprite)>;

  virtual ~ICurrencyIconProvider() = default;
  // Loads the currency's icon and calls back, possibly twice (a placeholder at once,
  // then the loaded sprite). A currency without an icon calls back at once with the
  // empty text; the caller keeps its previous picture.
  virtual void GetIcon(ECurrencyType currencyType, IconCallback onCallback) = 0;
  // False for Decor and Pet, whose pictures come from their own features.
  virtual bool IsCurrencyHasIcon(ECurrencyType currencyType) = 0;
};

// Localization keys of a currency's name and description; a currency not listed gives
// its member name ("Coin"). Callers pass the keys to ILocalization::Get.
class ICurrencyLocalizationDatabase {
 public:
  virtual ~ICurrencyLocalizationDatabase() = default;
  virtual std::string GetName(ECurrencyType currencyType) = 0;
  virtual std::string GetDescription(ECurrencyType currencyType) = 0;
};

class ICurrencyToViewFormatter {
 public:
  virtual ~ICurrencyToViewFormatter() = default;
  // A reward amount: "x5" for a counted currency; for a time currency `value` minutes
  // as the largest whole unit with its localized unit text ("1" + hour text for 90).
  virtual std::string GetFormattedAmount(ICurrencyBehaviourModel& currencyBehaviourProvider, std::int32_t value) = 0;
};

// From which story level a tool or booster may be used.
class ICurrencyUnlockMediator {
 public:
  virtual ~ICurrencyUnlockMediator() = default;
  // True for a currency without an entry; else whether the player's level reached it.
  virtual bool CheckUnlocked(ECurrencyType currency) = 0;
  // The entry's level; 0 for a currency without one.
  virtual std::int32_t GetRequiredLevel(ECurrencyType currency) = 0;
};

}  // namespace economy
