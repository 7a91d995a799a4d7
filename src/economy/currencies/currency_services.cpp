#include "economy/currencies/currency_services.h"

#include <nlohmann/json.hpp>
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

using nlohmann::json;

namespace {

// The interface sounds of balance changes (numbers of the audio table).
constexpr auto kSpentCoins = contracts::ECommonAudio::SPENT_COINS;
constexpr auto kGetCoins = contracts::ECommonAudio::GET_COINS;
constexpr auto kGetStar = contracts::ECommonAudio::GET_STAR;
constexpr auto kGetHealth = contracts::ECommonAudio::GET_HEALTH;

// Coin spends whose target names one of these bought lives.
constexpr const char* kLifeTargets[] = {"Life", "LifeChain"};

// The array under `key` (absent or null: none) into `out`; an error names the key when
// the value is there but no array.
template <typename T, typename ReadEntry>
engine::Result<void> ReadEntries(const json& object, const char* key, const char* table, std::vector<T>& out,
                                 ReadEntry readEntry) {
  out.clear();
  const auto list = object.find(key);
  if (list == object.end() || list->is_null()) return {};
  if (!list->is_array()) return engine::LoadError::At(key, "not a list");
  for (const auto& entry : *list) {
    T value;
    if (entry.is_object() && readEntry(entry, value)) {
      out.push_back(std::move(value));
    } else {
      engine::Log::Warning(std::string(table) + ": skipped entry " + entry.dump());
    }
  }
  return {};
}

// The table whose entries are the array under `key`, each read by `readEntry`; entries
// it refuses are logged under `table` and skipped.
template <typename Table, typename T, typename ReadEntry>
engine::Result<Table> ReadTable(const std::string& text, const char* key, const char* table,
                                std::vector<T> Table::*list, ReadEntry readEntry) {
  const auto kept = codec::ParseContentText(text);
  const json* object = kept->is_object() ? kept.get() : nullptr;
  if (!object) return engine::LoadError::At({}, "the text is not a JSON object");
  Table read;
  if (auto entries = ReadEntries(*object, key, table, read.*list, readEntry); !entries) return entries.Error();
  return read;
}

bool ReadKnownCurrency(const json& entry, const char* key, ECurrencyType& out) {
  if (!codec::ReadMember(entry, key, out)) return false;
  return IsCurrencyType(static_cast<std::int32_t>(out));
}

}  // namespace

engine::Result<CurrencyIconDatabaseAsset> ReadCurrencyIconDatabase(const std::string& text) {
  return ReadTable(text, "_icons", "CurrencyIconDatabaseAsset", &CurrencyIconDatabaseAsset::_icons,
                   [](const json& entry, CurrencyIconData& v) {
                     if (!ReadKnownCurrency(entry, "CurrencyType", v.CurrencyType)) return false;
                     const auto sprite = entry.find("AtlasedSprite");
                     if (sprite == entry.end()) return false;
                     auto read = contracts::ReadAssetReferenceAtlasedSprite(*sprite);
                     if (!read) return false;
                     v.AtlasedSprite = std::move(*read);
                     return true;
                   });
}

engine::Result<CurrencyLocalizationDatabaseAsset> ReadCurrencyLocalizationDatabase(const std::string& text) {
  return ReadTable(
      text, "_currencyLocalizations", "CurrencyLocalizationDatabaseAsset",
      &CurrencyLocalizationDatabaseAsset::_currencyLocalizations, [](const json& entry, CurrencyLocalizationData& v) {
        return ReadKnownCurrency(entry, "Currency", v.Currency) && codec::ReadMember(entry, "Name", v.Name) &&
               codec::ReadMember(entry, "Description", v.Description);
      });
}

engine::Result<CurrencyUnlockLevelDatabaseAsset> ReadCurrencyUnlockLevelDatabase(const std::string& text) {
  return ReadTable(text, "_currencyLevels", "CurrencyUnlockLevelDatabaseAsset",
                   &CurrencyUnlockLevelDatabaseAsset::_currencyLevels, [](const json& entry, CurrencyLevelData& v) {
                     return ReadKnownCurrency(entry, "CurrencyType", v.CurrencyType) &&
                            codec::ReadMember(entry, "Level", v.Level);
                   });
}

CurrencyIconDatabaseAsset LoadCurrencyIconDatabase(const std::string& path) {
  return engine::LoadOrDefault("CurrencyIconDatabaseAsset", path, ReadCurrencyIconDatabase);
}
CurrencyLocalizationDatabaseAsset LoadCurrencyLocalizationDatabase(const std::string& path) {
  return engine::LoadOrDefault("CurrencyLocalizationDatabaseAsset", path, ReadCurrencyLocalizationDatabase);
}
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

void CurrencyIconProvider::GetIcon(ECurrencyType currencyType, IconCallback onCallback) {
  const auto it = _icons.find(currencyType);
  if (it == _icons.end()) {
    if (onCallback) onCallback(std::string());
    return;
  }
  _atlased.Load(it->second.AtlasedSprite, [callback = std::move(onCallback)](const std::string& sprite) {
    if (callback) callback(sprite);
  });
}

bool CurrencyIconProvider::IsCurrencyHasIcon(ECurrencyType currencyType) {
  return currencyType != ECurrencyType::Decor && currencyType != ECurrencyType::Pet;
}

// ---- localization keys ----

CurrencyLocalizationDatabase::CurrencyLocalizationDatabase(const CurrencyLocalizationDatabaseAsset& database) {
  for (const auto& entry : database.CurrencyLocalizations()) {
    _names[entry.Currency] = entry.Name;
    _descriptions[entry.Currency] = entry.Description;
  }
}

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
  for (const auto& entry : database.CurrencyLevels()) _levels[entry.CurrencyType] = entry.Level;
}

bool CurrencyUnlockMediator::CheckUnlocked(ECurrencyType currency) {
  const auto it = _levels.find(currency);
  if (it == _levels.end()) return CurrencyUnlockDefault;
  return _playerProgressStorage.Level() >= it->second;
}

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
  text.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) text += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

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
  _coinsSpend =
      currencyStorage.OnCoinsSpend.Subscribe([this](const AnalyticsSpendCoinsData& data) { OnCoinsSpend(data); });
  _change =
      currencyStorage.OnChange.Subscribe([this](ECurrencyType currency, std::int32_t oldValue, std::int32_t newValue) {
        OnChange(currency, oldValue, newValue);
      });
}

void CurrencyAudioHandler::OnCoinsSpend(const AnalyticsSpendCoinsData& data) {
  for (const char* target : kLifeTargets)
    if (data.Target.find(target) != std::string::npos) _lifePurchase = true;
}

void CurrencyAudioHandler::OnChange(ECurrencyType currency, std::int32_t oldValue, std::int32_t newValue) {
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
        _lifePurchase = false;
      } else {
        _audioController.PlaySound(kSpentCoins);
      }
      break;
    default: break;
  }
}

void CurrencyAudioHandler::Dispose() {
  _coinsSpend.Reset();
  _change.Reset();
}

}  // namespace economy
