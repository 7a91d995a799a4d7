#pragma once
// Everything countable the player owns: the currency kinds, the item line that names an
// amount of one currency, the saved balances and the store that changes them.
//
// The CurrencyData codec and its default record live in economy/currencies/currency_data.cpp.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace economy {

// Saved and configured as numbers: the values, gaps included, are fixed.
enum class ECurrencyType : std::int32_t {
  Hard = 0,
  Ad = 3,
  Star = 4,
  Coin = 5,
  Life = 6,
  PreBoost1 = 7,
  PreBoost2 = 8,
  PreBoost3 = 9,
  Tool1 = 10,
  Tool2 = 11,
  Tool3 = 12,
  InfiniteLife = 13,
  ExtraMovesToken = 18,
  InfinitePreBoost1 = 19,
  InfinitePreBoost2 = 20,
  InfinitePreBoost3 = 21,
  ChainEventToken = 51,
  CompetitionEventScore = 52,
  BattlePassScore = 53,
  DebugPreBoost4 = 100,
  Decor = 101,
  Pet = 102,
  EventRoomToken = 103,
};

// Decor and pets are things the player receives, shown as themselves, not as an amount.
inline bool IsContentCurrency(ECurrencyType type) { return type == ECurrencyType::Decor || type == ECurrencyType::Pet; }

struct CurrencyTypeName {
  ECurrencyType Type;
  std::string_view Name;
};

// Every member in ascending order of value, with its member name.
inline constexpr std::array<CurrencyTypeName, 23> AllCurrencyTypes{{
    {ECurrencyType::Hard, "Hard"},
    {ECurrencyType::Ad, "Ad"},
    {ECurrencyType::Star, "Star"},
    {ECurrencyType::Coin, "Coin"},
    {ECurrencyType::Life, "Life"},
    {ECurrencyType::PreBoost1, "PreBoost1"},
    {ECurrencyType::PreBoost2, "PreBoost2"},
    {ECurrencyType::PreBoost3, "PreBoost3"},
    {ECurrencyType::Tool1, "Tool1"},
    {ECurrencyType::Tool2, "Tool2"},
    {ECurrencyType::Tool3, "Tool3"},
    {ECurrencyType::InfiniteLife, "InfiniteLife"},
    {ECurrencyType::ExtraMovesToken, "ExtraMovesToken"},
    {ECurrencyType::InfinitePreBoost1, "InfinitePreBoost1"},
    {ECurrencyType::InfinitePreBoost2, "InfinitePreBoost2"},
    {ECurrencyType::InfinitePreBoost3, "InfinitePreBoost3"},
    {ECurrencyType::ChainEventToken, "ChainEventToken"},
    {ECurrencyType::CompetitionEventScore, "CompetitionEventScore"},
    {ECurrencyType::BattlePassScore, "BattlePassScore"},
    {ECurrencyType::DebugPreBoost4, "DebugPreBoost4"},
    {ECurrencyType::Decor, "Decor"},
    {ECurrencyType::Pet, "Pet"},
    {ECurrencyType::EventRoomToken, "EventRoomToken"},
}};

// The member name ("Coin"); an empty view for a value that is no member.
inline constexpr std::string_view CurrencyName(ECurrencyType type) {
  for (const auto& entry : AllCurrencyTypes)
    if (entry.Type == type) return entry.Name;
  return {};
}

// The member of that exact name (rules name currencies by member name).
inline constexpr std::optional<ECurrencyType> CurrencyFromName(std::string_view name) {
  for (const auto& entry : AllCurrencyTypes)
    if (entry.Name == name) return entry.Type;
  return std::nullopt;
}

inline constexpr bool IsCurrencyType(std::int32_t value) {
  for (const auto& entry : AllCurrencyTypes)
    if (static_cast<std::int32_t>(entry.Type) == value) return true;
  return false;
}

// Each grant behaviour states how its amounts are meant: a count, or minutes of time.
enum class ECurrencyTimeType : std::int32_t {
  Once = 0,
  Unlimited = 1,
};

// The targets of a coin spend that are no currency, written as their member names:
// lives bought at home, an event's lives (the chain's and the train's), extra moves.
enum class ECoinAnalyticsTarget : std::int32_t { Life = 0, LifeChain = 1, MovesBought = 2 };

constexpr const char* CoinAnalyticsTargetName(ECoinAnalyticsTarget target) {
  switch (target) {
    case ECoinAnalyticsTarget::Life: return "Life";
    case ECoinAnalyticsTarget::LifeChain: return "LifeChain";
    case ECoinAnalyticsTarget::MovesBought: return "MovesBought";
  }
  return "";
}

// What coins were spent on, reported with a spend (Target: the member name of what
// was bought, "Tool1", or of an ECoinAnalyticsTarget; SpendAmount: the coins).
struct AnalyticsSpendCoinsData {
  std::string Target;
  std::int32_t SpendAmount = 0;
};

// One line naming an amount of one currency, in every reward, offer and configuration
// record. JSON: "_type", "_intField", "_stringField"; a field at its default is left
// out when written. An empty _stringField stands for none (only Decor and Pet carry
// a content id).
class CurrencyItemData {
 public:
  CurrencyItemData() = default;
  CurrencyItemData(ECurrencyType type, std::int32_t intField, std::string stringField = {})
      : _type(type), _intField(intField), _stringField(std::move(stringField)) {}

  ECurrencyType Type() const { return _type; }
  std::int32_t IntField() const { return _intField; }
  const std::string& StringField() const { return _stringField; }
  CurrencyItemData Clone() const { return *this; }

  bool operator==(const CurrencyItemData&) const = default;

  ECurrencyType _type = ECurrencyType::Hard;
  std::int32_t _intField = 0;
  std::string _stringField;
};

// A line that may be configured or credited at all: a known currency and an amount of
// 0 or more. Readers skip (and log) every other line.
inline bool IsValidItemLine(const CurrencyItemData& item) {
  return IsCurrencyType(static_cast<std::int32_t>(item.Type())) && item.IntField() >= 0;
}

// One balance as the store shows it.
class ICurrencyItem {
 public:
  virtual ~ICurrencyItem() = default;
  virtual ECurrencyType Type() const = 0;
  virtual std::int32_t Quantity() const = 0;
};

// One balance of the saved record. JSON: "_type", "_quantity". The store never changes an
// item in place: a change puts a new item in the entry's position.
class CurrencyItem : public ICurrencyItem {
 public:
  CurrencyItem() = default;
  CurrencyItem(ECurrencyType type, std::int32_t quantity) : _type(type), _quantity(quantity) {}
  CurrencyItem(const CurrencyItem&) = default;
  CurrencyItem& operator=(const CurrencyItem&) = default;

  ECurrencyType Type() const override { return _type; }
  std::int32_t Quantity() const override { return _quantity; }
  CurrencyItem Clone() const { return *this; }

  bool operator==(const CurrencyItem& other) const { return _type == other._type && _quantity == other._quantity; }

  ECurrencyType _type = ECurrencyType::Hard;
  std::int32_t _quantity = 0;
};

// The saved record of all balances (key "CurrencyData"). JSON: {"_currencyItems": [...]}.
class CurrencyData {
 public:
  // The first entry of that type; a missing one is appended with 0 and returned.
  CurrencyItem& operator[](ECurrencyType type) {
    for (auto& item : _currencyItems)
      if (item.Type() == type) return item;
    return _currencyItems.emplace_back(type, 0);
  }
  // Replaces the first entry of the item's type in its place, else appends it.
  void Set(const CurrencyItem& item) { (*this)[item.Type()] = item; }
  CurrencyData Clone() const { return *this; }

  // After loading a new player's default record: every member without an entry gets
  // one with 0, appended in ascending order of value, unless all are present already.
  void FillMissingCurrencies() {
    if (_currencyItems.size() == AllCurrencyTypes.size()) return;
    for (const auto& entry : AllCurrencyTypes) (void)(*this)[entry.Type];
  }

  bool operator==(const CurrencyData&) const = default;

  std::vector<CurrencyItem> _currencyItems;
};

bool ReadRecord(const std::string& text, CurrencyData& out);
std::string WriteRecord(const CurrencyData& record);

// The player's balances.
//
// Beyond GetCurrency and AddCurrency every member has a default written in terms of
// those two, so a small test double needs only them; CurrencyStorage overrides all.
class ICurrencyStorage {
 public:
  virtual ~ICurrencyStorage() = default;
  // (type, oldValue, newValue): after a balance changed to a different value, before
  // the store saves.
  engine::Event<ECurrencyType, std::int32_t, std::int32_t> OnChange;
  // A coin spend that came with a report; raised before that spend's OnChange.
  engine::Event<const AnalyticsSpendCoinsData&> OnCoinsSpend;

  std::int32_t operator[](ECurrencyType type) { return GetCurrency(type); }

  // The balance; a currency never touched reads 0 (its entry is added silently).
  virtual std::int32_t GetCurrency(ECurrencyType type) = 0;
  // Adds value, which may be negative: a balance may go below 0. A change raises
  // OnChange, then saves; adding 0 raises nothing. A sum past the 32-bit range stops at
  // its end, so a balance never wraps round.
  virtual void AddCurrency(ECurrencyType type, std::int32_t value) = 0;
  // balance = value, whatever its sign.
  virtual void SetCurrency(ECurrencyType type, std::int32_t value) {
    AddCurrency(type, static_cast<std::int32_t>(static_cast<std::int64_t>(value) - GetCurrency(type)));
  }
  // False and no change when the balance is below `value`; else takes it off and
  // returns true. A coin spend with a report raises OnCoinsSpend first.
  virtual bool SpendCurrency(ECurrencyType type, std::int32_t value, const AnalyticsSpendCoinsData* data) {
    if (!HaveCurrency(type, value)) return false;
    if (type == ECurrencyType::Coin && data) OnCoinsSpend.Raise(*data);
    AddCurrency(type, -value);
    return true;
  }
  bool SpendCurrency(const CurrencyItem& item, const AnalyticsSpendCoinsData* data) {
    return SpendCurrency(item.Type(), item.Quantity(), data);
  }
  virtual bool HaveCurrency(ECurrencyType type, std::int32_t value) { return GetCurrency(type) >= value; }
};

}  // namespace economy
