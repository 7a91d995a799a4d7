#pragma once
// The currency services behind the presentation contracts, the designer tables they
// are built from, and the interface sounds of balance changes.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/fetchables/fetchables.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace app {
class ITimeFormatter;
}
namespace contracts {
class ICommonAudioController;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace economy {

// ---- designer tables (content/economy/*.json) ----

struct CurrencyIconData {
  ECurrencyType CurrencyType = ECurrencyType::Hard;
  contracts::AssetReferenceAtlasedSprite AtlasedSprite;
};
// {"_icons": [{"CurrencyType": 5, "AtlasedSprite": {"AtlasName", "SpriteName"}}]}
struct CurrencyIconDatabaseAsset {
  std::vector<CurrencyIconData> _icons;
  const std::vector<CurrencyIconData>& Icons() const { return _icons; }
};

struct CurrencyLocalizationData {
  ECurrencyType Currency = ECurrencyType::Hard;
  std::string Name;         // localization key
  std::string Description;  // localization key
};
// {"_currencyLocalizations": [{"Currency", "Name", "Description"}]}
struct CurrencyLocalizationDatabaseAsset {
  std::vector<CurrencyLocalizationData> _currencyLocalizations;
  const std::vector<CurrencyLocalizationData>& CurrencyLocalizations() const { return _currencyLocalizations; }
};

struct CurrencyLevelData {
  ECurrencyType CurrencyType = ECurrencyType::Hard;
  std::int32_t Level = 0;
};
// {"_currencyLevels": [{"CurrencyType", "Level"}]}
struct CurrencyUnlockLevelDatabaseAsset {
  std::vector<CurrencyLevelData> _currencyLevels;
  const std::vector<CurrencyLevelData>& CurrencyLevels() const { return _currencyLevels; }
};

// Each reads its table from a JSON text; an entry of an unknown currency is logged and
// skipped; the error names the member when the text is not such a table.
engine::Result<CurrencyIconDatabaseAsset> ReadCurrencyIconDatabase(const std::string& text);
engine::Result<CurrencyLocalizationDatabaseAsset> ReadCurrencyLocalizationDatabase(const std::string& text);
engine::Result<CurrencyUnlockLevelDatabaseAsset> ReadCurrencyUnlockLevelDatabase(const std::string& text);
// The table of that file; a missing or unreadable file is logged and gives an empty
// table (every currency then takes its default).
CurrencyIconDatabaseAsset LoadCurrencyIconDatabase(const std::string& path);
CurrencyLocalizationDatabaseAsset LoadCurrencyLocalizationDatabase(const std::string& path);
CurrencyUnlockLevelDatabaseAsset LoadCurrencyUnlockLevelDatabase(const std::string& path);

// ---- services ----

class CurrencyIconProvider : public ICurrencyIconProvider {
 public:
  // A currency listed twice is a data error: throws std::invalid_argument.
  CurrencyIconProvider(const CurrencyIconDatabaseAsset& database, contracts::IFetchablesAtlasedController& atlased);

  void GetIcon(ECurrencyType currencyType, IconCallback onCallback) override;
  bool IsCurrencyHasIcon(ECurrencyType currencyType) override;

 private:
  std::unordered_map<ECurrencyType, CurrencyIconData> _icons;
  contracts::IFetchablesAtlasedController& _atlased;
};

class CurrencyLocalizationDatabase : public ICurrencyLocalizationDatabase {
 public:
  explicit CurrencyLocalizationDatabase(const CurrencyLocalizationDatabaseAsset& database);

  std::string GetName(ECurrencyType currencyType) override;
  std::string GetDescription(ECurrencyType currencyType) override;

 private:
  std::unordered_map<ECurrencyType, std::string> _names;
  std::unordered_map<ECurrencyType, std::string> _descriptions;
};

class CurrencyUnlockMediator : public ICurrencyUnlockMediator {
 public:
  static constexpr bool CurrencyUnlockDefault = true;

  CurrencyUnlockMediator(const CurrencyUnlockLevelDatabaseAsset& database,
                         storage::IPlayerProgressStorage& playerProgressStorage);

  bool CheckUnlocked(ECurrencyType currency) override;
  std::int32_t GetRequiredLevel(ECurrencyType currency) override;

 private:
  std::unordered_map<ECurrencyType, std::int32_t> _levels;
  storage::IPlayerProgressStorage& _playerProgressStorage;
};

class CurrencyAmountFormatter : public ICurrencyAmountFormatter {
 public:
  std::string Format(ECurrencyType currencyType, std::int32_t amount) override;
};

class CurrencyToViewFormatter : public ICurrencyToViewFormatter {
 public:
  static constexpr const char* MultipleSign = "x";

  explicit CurrencyToViewFormatter(app::ITimeFormatter& timeFormatter) : _timeFormatter(timeFormatter) {}

  std::string GetFormattedAmount(ICurrencyBehaviourModel& currencyBehaviourProvider, std::int32_t value) override;

 private:
  app::ITimeFormatter& _timeFormatter;
};

// Plays the interface sounds of balance changes; a coin spend on lives is heard only
// as the lives filling up.
class CurrencyAudioHandler : public engine::IDisposable {
 public:
  CurrencyAudioHandler(ICurrencyStorage& currencyStorage, contracts::ICommonAudioController& audioController);

  void Dispose() override;

 private:
  void OnCoinsSpend(const AnalyticsSpendCoinsData& data);
  void OnChange(ECurrencyType currency, std::int32_t oldValue, std::int32_t newValue);

  contracts::ICommonAudioController& _audioController;
  engine::Subscription _coinsSpend;
  engine::Subscription _change;
  bool _lifePurchase = false;
};

}  // namespace economy
