/*
 * Reads three designer tables from JSON and serves currency icons, texts and unlock levels from
 * them, formats amounts for display, and plays sounds when balances move. The tables all go the
 * same way: a Load function hands the file to its Read function, which describes a single entry
 * and leaves the list to ReadTable, and a service constructor copies the result into a map keyed
 * by currency. Lookups have a fallback for a currency with no entry. The sound handler works from
 * the events of ICurrencyStorage instead and relies on a coin spend being announced before the
 * balance change it causes.
 */
#include "economy/currencies/currency_services.h"

#include <stdexcept>

#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables_json.h"
#include "economy/currencies/currency_granting.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "storage/player_records.h"

namespace economy {

namespace {

// The interface sounds of balance changes (numbers of the audio table).
constexpr auto kSpentCoins = contracts::ECommonAudio::SPENT_COINS;
constexpr auto kGetCoins = contracts::ECommonAudio::GET_COINS;
constexpr auto kGetStar = contracts::ECommonAudio::GET_STAR;
constexpr auto kGetHealth = contracts::ECommonAudio::GET_HEALTH;

// Coin spends whose target names one of these bought lives.
constexpr ECoinAnalyticsTarget kLifeTargets[] = {ECoinAnalyticsTarget::Life, ECoinAnalyticsTarget::LifeChain};

// The list under `key` (absent or null: none) into `out`, each entry read by `entry`;
// an error names the key when the value is there but no list. Entries the table refuses
// are logged under `table` and skipped.
template <typename Table, typename T>
engine::Result<Table> ReadTable(const std::string& text, const char* key, const char* table,
                                std::vector<T> Table::*list, const codec::Record<T>& entry) {
  const auto kept = codec::ParseContentText(text);
  // Valid JSON of another kind, such as a bare array, fails the whole read, because there is no
  // member to look the key up in.
  if (!kept->is_object()) return engine::LoadError::At({}, "the text is not a JSON object");
  auto entries = codec::fields::List(*kept, key);
  if (!entries) return std::move(entries.Error());
  Table read;
  // A refused entry costs only itself: of three entries with a bad second one, the table keeps the
  // first and third, in file order, and the read still succeeds.
  for (const auto& value : **entries) {
    if (auto one = entry.ReadValue(value))
      (read.*list).push_back(std::move(*one));
    else
      engine::Log::Warning(std::string(table) + ": skipped entry " + value.dump());
  }
  return read;
}

// A currency the game knows, written as its number.
codec::Bounded<ECurrencyType> KnownCurrency() {
  return codec::Known<ECurrencyType>(
      [](const ECurrencyType& type) { return IsCurrencyType(static_cast<std::int32_t>(type)); }, "currency");
}

}  // namespace

engine::Result<CurrencyIconDatabaseAsset> ReadCurrencyIconDatabase(const std::string& text) {
  using Icon = CurrencyIconData;
  // The entry description is built on the first call and shared by later ones. It is allocated and
  // never freed, so no destructor runs at exit while other code might still read a table.
  static const auto& icon = *new auto(codec::Record<Icon>(codec::Rules::Content)
                                          .Field("CurrencyType", &Icon::CurrencyType, KnownCurrency())
                                          .Field("AtlasedSprite", &Icon::AtlasedSprite,
                                                 contracts::AtlasedSpriteReferenceCodec(), codec::Presence::Required));
  // The member pointer tells ReadTable which vector of the asset to fill, which lets one template
  // serve all three table types.
  return ReadTable(text, "_icons", "CurrencyIconDatabaseAsset", &CurrencyIconDatabaseAsset::_icons, icon);
}

engine::Result<CurrencyLocalizationDatabaseAsset> ReadCurrencyLocalizationDatabase(const std::string& text) {
  using Texts = CurrencyLocalizationData;
  static const auto& texts = *new auto(codec::Record<Texts>(codec::Rules::Content)
                                           .Field("Currency", &Texts::Currency, KnownCurrency())
                                           .Field("Name", &Texts::Name)
                                           .Field("Description", &Texts::Description));
  return ReadTable(text, "_currencyLocalizations", "CurrencyLocalizationDatabaseAsset",
                   &CurrencyLocalizationDatabaseAsset::_currencyLocalizations, texts);
}

engine::Result<CurrencyUnlockLevelDatabaseAsset> ReadCurrencyUnlockLevelDatabase(const std::string& text) {
  using Level = CurrencyLevelData;
  static const auto& level = *new auto(codec::Record<Level>(codec::Rules::Content)
                                           .Field("CurrencyType", &Level::CurrencyType, KnownCurrency())
                                           .Field("Level", &Level::Level));
  return ReadTable(text, "_currencyLevels", "CurrencyUnlockLevelDatabaseAsset",
                   &CurrencyUnlockLevelDatabaseAsset::_currencyLevels, level);
}

// With an empty default table, GetIcon answers every request with an empty sprite name.
CurrencyIconDatabaseAsset LoadCurrencyIconDatabase(const std::string& path) {
  return engine::LoadOrDefault("CurrencyIconDatabaseAsset", path, ReadCurrencyIconDatabase);
}
// With an empty default table, both text lookups return CurrencyName of the currency in place of a
// localization key.
CurrencyLocalizationDatabaseAsset LoadCurrencyLocalizationDatabase(const std::string& path) {
  return engine::LoadOrDefault("CurrencyLocalizationDatabaseAsset", path, ReadCurrencyLocalizationDatabase);
}
// With an empty default table nothing is locked: CheckUnlocked gives CurrencyUnlockDefault and
// GetRequiredLevel gives 0.
CurrencyUnlockLevelDatabaseAsset LoadCurrencyUnlockLevelDatabase(const std::string& path) {
  return engine::LoadOrDefault("CurrencyUnlockLevelDatabaseAsset", path, ReadCurrencyUnlockLevelDatabase);
}

// ---- icons ----

CurrencyIconProvider::CurrencyIconProvider(const CurrencyIconDatabaseAsset& database,
                                           contracts::IFetchablesAtlasedController& atlased)
    : _atlased(atlased) {
  for (const auto& icon : database.Icons()) {
    // A repeat in the designer data stops the scope's build, like a missing binding.
    if (!_icons.emplace(icon.CurrencyType, icon).second)
      throw std::invalid_argument("CurrencyIconProvider: currency " + std::string(CurrencyName(icon.CurrencyType)) +
                                  " has two icons");
  }
}

// A currency without an entry is answered before GetIcon returns, with an empty string. Otherwise
// the answer comes whenever the atlas controller calls back, so a caller must not count on either
// timing.
void CurrencyIconProvider::GetIcon(ECurrencyType currencyType, IconCallback onCallback) {
  const auto it = _icons.find(currencyType);
  if (it == _icons.end()) {
    if (onCallback) onCallback(std::string());
    return;
  }
  // The wrapper owns the callback, which keeps it valid if the sprite arrives after GetIcon has
  // returned.
  _atlased.Load(it->second.AtlasedSprite, [callback = std::move(onCallback)](const std::string& sprite) {
    if (callback) callback(sprite);
  });
}

// Decided by type alone, without a look into the table. True does not promise an entry, so GetIcon
// can still answer with an empty string for such a currency.
bool CurrencyIconProvider::IsCurrencyHasIcon(ECurrencyType currencyType) {
  return currencyType != ECurrencyType::Decor && currencyType != ECurrencyType::Pet;
}

// ---- localization keys ----

CurrencyLocalizationDatabase::CurrencyLocalizationDatabase(const CurrencyLocalizationDatabaseAsset& database) {
  // Assignment by key lets a later entry for the same currency replace the earlier one, where the
  // icon provider throws on a repeat.
  for (const auto& entry : database.CurrencyLocalizations()) {
    _names[entry.Currency] = entry.Name;
    _descriptions[entry.Currency] = entry.Description;
  }
}

// CurrencyName stands in only when the currency has no entry; an entry whose Name is empty is
// returned as it is.
std::string CurrencyLocalizationDatabase::GetName(ECurrencyType currencyType) {
  if (const auto it = _names.find(currencyType); it != _names.end()) return it->second;
  return std::string(CurrencyName(currencyType));
}

std::string CurrencyLocalizationDatabase::GetDescription(ECurrencyType currencyType) {
  if (const auto it = _descriptions.find(currencyType); it != _descriptions.end()) return it->second;
  return std::string(CurrencyName(currencyType));
}

// ---- unlock levels ----

CurrencyUnlockMediator::CurrencyUnlockMediator(const CurrencyUnlockLevelDatabaseAsset& database,
                                               storage::IPlayerProgressStorage& playerProgressStorage)
    : _playerProgressStorage(playerProgressStorage) {
  // The last entry wins here too: levels 3 and then 7 for one currency leave 7.
  for (const auto& entry : database.CurrencyLevels()) _levels[entry.CurrencyType] = entry.Level;
}

// The player level is read on each call, so nothing here needs a refresh when the player advances.
// The bound is inclusive: with a required level of 5, level 4 is locked and level 5 is unlocked.
bool CurrencyUnlockMediator::CheckUnlocked(ECurrencyType currency) {
  const auto it = _levels.find(currency);
  if (it == _levels.end()) return CurrencyUnlockDefault;
  return _playerProgressStorage.Level() >= it->second;
}

// 0 stands for no entry, in line with CheckUnlocked, which reports such a currency as unlocked.
std::int32_t CurrencyUnlockMediator::GetRequiredLevel(ECurrencyType currency) {
  const auto it = _levels.find(currency);
  return it == _levels.end() ? 0 : it->second;
}

// ---- number texts ----

std::string CurrencyAmountFormatter::Format(ECurrencyType /*currencyType*/, std::int32_t amount) {
  const bool negative = amount < 0;
  // Through 64 bits, so the smallest 32-bit value has a magnitude too.
  std::string digits =
      std::to_string(negative ? -static_cast<std::int64_t>(amount) : static_cast<std::int64_t>(amount));
  std::string text;
  // Room for the digits, one blank for every three of them and a sign. Seven digits reserve 7 + 2
  // + 1 = 10 characters, which -1 234 567 fills exactly.
  text.reserve(digits.size() + digits.size() / 3 + 1);
  // The sign stays out of the digit string so that it does not count towards a group; -123 would
  // otherwise come out with a blank after the minus.
  if (negative) text += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A blank goes in where the number of digits still to come is a multiple of three. For 1234567
    // that is at i = 1 with six left and at i = 4 with three left; the test for i > 0 keeps 123
    // from starting with a blank.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

// For a model of the Unlimited time type the value is a span in minutes, so 90 is shown as an hour
// and a half; for other models it is a count, so 5 becomes x5.
std::string CurrencyToViewFormatter::GetFormattedAmount(ICurrencyBehaviourModel& currencyBehaviourProvider,
                                                        std::int32_t value) {
  if (currencyBehaviourProvider.CurrencyTimeType() != ECurrencyTimeType::Unlimited)
    return std::string(MultipleSign) + std::to_string(value);
  return _timeFormatter.GetDHMFormattedTime(
      engine::TimeSpan::FromTicks(static_cast<std::int64_t>(value) * engine::TimeSpan::TicksPerMinute));
}

// ---- sounds ----

CurrencyAudioHandler::CurrencyAudioHandler(ICurrencyStorage& currencyStorage,
                                           contracts::ICommonAudioController& audioController)
    : _audioController(audioController) {
  // Both callbacks capture this, so the subscriptions are held as members and must be dropped
  // before the handler is gone.
  _coinsSpend =
      currencyStorage.OnCoinsSpend.Subscribe([this](const AnalyticsSpendCoinsData& data) { OnCoinsSpend(data); });
  _change =
      currencyStorage.OnChange.Subscribe([this](ECurrencyType currency, std::int32_t oldValue, std::int32_t newValue) {
        OnChange(currency, oldValue, newValue);
      });
}

// Runs before OnChange for the same spend and only leaves a mark for it. The names are searched
// for inside the target text, so a longer text that contains one of them counts as well.
void CurrencyAudioHandler::OnCoinsSpend(const AnalyticsSpendCoinsData& data) {
  for (const ECoinAnalyticsTarget target : kLifeTargets)
    if (data.Target.find(CoinAnalyticsTargetName(target)) != std::string::npos) _lifePurchase = true;
}

void CurrencyAudioHandler::OnChange(ECurrencyType currency, std::int32_t oldValue, std::int32_t newValue) {
  // Other implementations of ICurrencyStorage may report a change with equal values; without this
  // test such a coin report would be taken for a spend below.
  if (oldValue == newValue) return;
  const bool rises = newValue > oldValue;
  switch (currency) {
    case ECurrencyType::Star:
      if (rises) _audioController.PlaySound(kGetStar);
      break;
    case ECurrencyType::Life:
      if (rises) _audioController.PlaySound(kGetHealth);
      break;
    case ECurrencyType::Coin:
      if (rises) {
        _audioController.PlaySound(kGetCoins);
      } else if (_lifePurchase) {
        // The mark covers one fall of the coin balance and is then cleared, so the next ordinary
        // spend is heard again. A life bought for 100 coins out of 450 sets the mark, and the
        // change from 450 to 350 passes silently. A rise in coins in between leaves the mark set.
        _lifePurchase = false;
      } else {
        _audioController.PlaySound(kSpentCoins);
      }
      break;
    default: break;
  }
}

// After this no balance change reaches the handler, so the audio controller is no longer called
// from here.
void CurrencyAudioHandler::Dispose() {
  _coinsSpend.Reset();
  _change.Reset();
}

}  // namespace economy
