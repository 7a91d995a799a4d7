/*
 * Sells extra moves together with the boosters packed with them. Packages come from the
 * configuration, and Initialize, which must run before any can be found, strips boosters the
 * database does not know. A purchase goes to the first available payment chain, which fills in the
 * package and takes the payment; after that the purchase counter advances, listeners are told, the
 * moves are added, the victory state is reset and the boosters are queued for the field.
 */
#include "board/outcome/buy_moves.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/seed_random.h"
#include "board/boosters/tool_controller.h"
#include "board/goals/victory_controller.h"
#include "board/model/level_goal_model.h"
#include "config/config_database.h"
#include "contracts/fetchables/fetchables_json.h"
#include "economy/currencies/currency.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace board {

using engine::LoadError;
using engine::Result;
using json = nlohmann::json;

std::string BuyMovesBoostName(EBuyMovesBoost boost) {
  switch (boost) {
    case EBuyMovesBoost::Petard: return "Petard";
    case EBuyMovesBoost::Bomb: return "Bomb";
    case EBuyMovesBoost::Rocket: return "Rocket";
    case EBuyMovesBoost::Rainbow: return "Rainbow";
  }
  // A value outside the named kinds is written as its number, so an error can still tell which
  // kind was meant.
  return std::to_string(static_cast<std::int32_t>(boost));
}

// ---- configuration ----

Result<void> ReadConfig(const std::string& text, std::vector<BuyMovesData>& out) {
  // Both codecs are built once and never freed. The boost codec comes first because the package
  // codec uses it for its inner list.
  static const auto& boost = *new auto(codec::Record<BoostData>(codec::Rules::Config)
                                           .Field("BoostType", &BoostData::BoostType)
                                           .Field("Count", &BoostData::Count));
  static const auto& packages = *new auto(
      codec::ListOf<BuyMovesData>(codec::Record<BuyMovesData>(codec::Rules::Config)
                                      .Field("Price", &BuyMovesData::Price)
                                      .Field("MovesCount", &BuyMovesData::MovesCount)
                                      .Field("Boosts", &BuyMovesData::Boosts, codec::ListOf<BoostData>(boost))));
  const json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error gives a discarded value, which must be caught before the
  // value is used.
  if (value.is_discarded()) return LoadError::At({}, "not a JSON text");
  if (!value.is_array())
    return LoadError::At({}, std::string("expected a list of packages, found ") + value.type_name());
  return packages.Read(value, out, codec::Context{codec::Rules::Config, {}});
}

// ---- booster database ----

bool BuyMovesDatabaseAsset::Contains(EBuyMovesBoost boost) const {
  return std::any_of(_boosts.begin(), _boosts.end(),
                     [boost](const BoostDatabaseData& row) { return row.BuyMovesBoost() == boost; });
}

// A handful of rows: a walk is as quick as a dictionary and cannot go stale.
const BoostDatabaseData& BuyMovesDatabaseAsset::Find(EBuyMovesBoost boost) const {
  for (const BoostDatabaseData& row : _boosts)
    if (row.BuyMovesBoost() == boost) return row;
  // A missing row throws, so a caller that cannot be sure of one asks Contains first, as
  // BuyMovesDataProvider::Initialize does.
  throw BuyMovesBoostNotFound(std::string(kName) + " not found " + BuyMovesBoostName(boost));
}

namespace {

Result<std::int32_t> ReadNumber(const json& value, const std::string& at) {
  if (!value.is_number_integer()) return LoadError::At(at, "must be a whole number");
  const auto number = value.get<std::int64_t>();
  // Tested at 64 bits before narrowing: 2147483648 is reported as out of range instead of turning
  // negative.
  if (number < INT32_MIN || number > INT32_MAX) return LoadError::At(at, "is out of range");
  return static_cast<std::int32_t>(number);
}

// Walks the fields that are present rather than asking for each by name, so a misspelt key is an
// error and not a silent default. Only the booster kind is required; other absent fields keep the
// defaults of BoostDatabaseData.
Result<BoostDatabaseData> ReadRow(const json& item, const std::string& at) {
  if (!item.is_object()) return LoadError::At(at, "must be an object");
  BoostDatabaseData row;
  // Needed because a row left at its default kind looks the same as one that names that kind.
  bool hasKind = false;
  for (const auto& [key, field] : item.items()) {
    const std::string where = at + "." + key;
    if (key == "_atlasedSprite") {
      auto sprite = contracts::ReadAssetReferenceAtlasedSprite(field);
      if (!sprite) return std::move(sprite.Error()).Under(where);
      row._atlasedSprite = std::move(*sprite);
      continue;
    }
    if (key != "_buyMovesBoost" && key != "_blockType" && key != "_bombType")
      return LoadError::At(where, "not a field of a booster row");
    auto number = ReadNumber(field, where);
    if (!number) return std::move(number.Error());
    if (key == "_buyMovesBoost") {
      // A kind no package names is a row nobody looks up.
      row._buyMovesBoost = static_cast<EBuyMovesBoost>(*number);
      hasKind = true;
    } else if (key == "_blockType") {
      row._blockType = static_cast<EBlockType>(*number);
    } else {
      row._bombType = static_cast<EBombType>(*number);
    }
  }
  if (!hasKind) return LoadError::At(at + "._buyMovesBoost", "a row needs its booster kind");
  return row;
}

}  // namespace

Result<BuyMovesDatabaseAsset> ReadBuyMovesDatabase(const std::string& text) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  // Indexing a const json with a missing key is undefined, so contains is asked first, here and
  // for _boosts below.
  if (!root.is_object() || !root.contains(BuyMovesDatabaseAsset::kName))
    return LoadError::At({}, std::string("needs the object ") + BuyMovesDatabaseAsset::kName);
  const json& asset = root[BuyMovesDatabaseAsset::kName];
  const std::string base = std::string(BuyMovesDatabaseAsset::kName) + "._boosts";
  if (!asset.is_object() || !asset.contains("_boosts") || !asset["_boosts"].is_array())
    return LoadError::At(base, "must be a list");
  std::vector<BoostDatabaseData> rows;
  const json& list = asset["_boosts"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = base + "[" + std::to_string(i) + "]";
    auto row = ReadRow(list[i], at);
    if (!row) return std::move(row.Error());
    // Find returns the first match, so a second row of the same kind could never be reached; it is
    // refused at load.
    for (const BoostDatabaseData& earlier : rows)
      if (earlier.BuyMovesBoost() == row->BuyMovesBoost())
        return LoadError::At(at + "._buyMovesBoost", BuyMovesBoostName(row->BuyMovesBoost()) + " has a row already");
    rows.push_back(std::move(*row));
  }
  // A kind without a row is answered where it is asked for: the packages leave such
  // boosters out (BuyMovesDataProvider).
  return BuyMovesDatabaseAsset(std::move(rows));
}

Result<BuyMovesDatabaseAsset> LoadBuyMovesDatabase(const std::string& path) {
  return engine::LoadFile(path, ReadBuyMovesDatabase);
}

// ---- price table ----

BuyMovesDataProvider::BuyMovesDataProvider(config::IConfigDatabase& configDatabase, const IBuyMovesDatabase& database)
    : _configDatabase(configDatabase), _database(database) {}

void BuyMovesDataProvider::Initialize() {
  // Cleared before the read, so a failed reload leaves no old packages on sale: every Get then
  // returns null and both chains refuse.
  _buyMovesDatas.clear();
  auto table = _configDatabase.GetConfig<std::vector<BuyMovesData>>(config::EConfigType::BuyMoves);
  if (!table || table->empty()) {
    // Even the built-in text is missing: nothing can be bought, and the offer says so by
    // failing, never by reading past the table.
    engine::Log::Error("BuyMovesDataProvider: the configuration BuyMoves has no package");
    return;
  }
  _buyMovesDatas = std::move(*table);
  for (std::size_t i = 0; i < _buyMovesDatas.size(); ++i) {
    // Only the booster is dropped. The package keeps its price, moves and place in the list,
    // because purchases find it by index.
    std::erase_if(_buyMovesDatas[i].Boosts, [&](const BoostData& boost) {
      if (_database.Contains(boost.BoostType)) return false;
      engine::Log::Error("BuyMovesDataProvider: package " + std::to_string(i) + ": " + BuyMovesDatabaseAsset::kName +
                         " not found " + BuyMovesBoostName(boost.BoostType) + "; the booster is left out");
      return true;
    });
  }
}

// The pointer leads into _buyMovesDatas and is valid until the next Initialize. Null means there
// is no such package.
const BuyMovesData* BuyMovesDataProvider::Get(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _buyMovesDatas.size()) return nullptr;
  return &_buyMovesDatas[static_cast<std::size_t>(index)];
}

// ---- payment ----

bool TokensBuyMoveChain::IsAvailable(std::int32_t purchaseIndex) const {
  // A token can pay for the first purchase alone; from index 1 on this chain steps aside.
  return purchaseIndex == 0 && _currencyStorage.HaveCurrency(economy::ECurrencyType::ExtraMovesToken, 1);
}

bool TokensBuyMoveChain::TryAddMoves(std::int32_t purchaseIndex, BuyMovesData& buyMovesData) {
  const BuyMovesData* row = _dataProvider.Get(purchaseIndex);
  if (!row) return false;
  buyMovesData = row->Clone();
  // The out parameter is already filled here, so its contents count only when the result is true.
  if (!_currencyStorage.HaveCurrency(economy::ECurrencyType::ExtraMovesToken, 1)) return false;
  // Zeroed in the copy, so OnMovesBought reports a package that cost no coins while the table
  // keeps its price.
  buyMovesData.Price = 0;
  return _currencyStorage.SpendCurrency(economy::ECurrencyType::ExtraMovesToken, 1, nullptr);
}

bool CoinsBuyMoveChain::TryAddMoves(std::int32_t purchaseIndex, BuyMovesData& buyMovesData) {
  const BuyMovesData* row = _dataProvider.Get(purchaseIndex);
  if (!row) return false;
  buyMovesData = *row;
  // The analytics name counts purchases from 1: index 0 gives a name ending in 1.
  const economy::AnalyticsSpendCoinsData analytics{
      economy::CoinAnalyticsTargetName(economy::ECoinAnalyticsTarget::MovesBought) + std::to_string(purchaseIndex + 1),
      row->Price};
  return _currencyStorage.SpendCurrency(economy::ECurrencyType::Coin, row->Price, &analytics);
}

// ---- booster placement ----

BuyMovesSpawnController::BuyMovesSpawnController(const IBuyMovesDatabase& database, app::ISeedRandom& seedRandom,
                                                 IAddBoostsOnFieldController& addBoostsOnFieldController)
    : _database(database), _seedRandom(seedRandom), _addBoostsOnFieldController(addBoostsOnFieldController) {
  // Every finish the field reports is passed on, even for boosters that Spawn did not queue.
  _spawnFinish = _addBoostsOnFieldController.OnPreboostSpawnFinish.Subscribe([this] { OnSpawnDone.Raise(); });
}

void BuyMovesSpawnController::Spawn(const std::vector<BoostData>& boosts) {
  std::deque<BoostSpawnModel> queue;
  for (const BoostData& boost : boosts) {
    // One queue entry per booster: a Bomb with Count 2 and a Rainbow with Count 1 give three
    // entries in that order. A Count of 0 or less adds none.
    for (std::int32_t i = 0; i < boost.Count; ++i) {
      // The special kind first: a rocket draws its direction before its block type is
      // asked, one draw per rocket, so a seed replays the same rockets.
      EBombType bomb = _database.GetBombType(boost.BoostType);
      // The direction in the database only marks the kind as a rocket; the draw replaces it. A
      // draw of exactly 0.5 gives VERTICAL.
      if (bomb == EBombType::VERTICAL || bomb == EBombType::HORIZONTAL)
        bomb = _seedRandom.value() > 0.5 ? EBombType::HORIZONTAL : EBombType::VERTICAL;
      queue.push_back(BoostSpawnModel{_database.GetBlockType(boost.BoostType), bomb});
    }
  }
  // Called with an empty queue too, so a package without boosters still goes through the
  // controller whose finish event is relayed as OnSpawnDone.
  _addBoostsOnFieldController.AddPreboostsOnField(std::move(queue), false);
}

void BuyMovesSpawnController::Dispose() {
  // The handler captures this controller, so it is unhooked before the controller goes away.
  _spawnFinish.Reset();
  OnSpawnDone.Clear();
}

// ---- purchase ----

BuyMovesController::BuyMovesController(IBuyMovesDataProvider& dataProvider, ILevelGoalModel& levelGoalModel,
                                       IVictoryController& victoryController, IBuyMovesSpawnController& spawnController,
                                       std::vector<IBuyMovesChain*> chains)
    : _dataProvider(dataProvider),
      _levelGoalModel(levelGoalModel),
      _victoryController(victoryController),
      _spawnController(spawnController),
      _chains(std::move(chains)) {
  // Nulls are dropped first, because the sort and GetBuyMovesChain dereference every entry.
  std::erase(_chains, nullptr);
  // The numeric chain type sets the order in which payment is tried, lowest first; chains of equal
  // type keep the order they were given in.
  std::stable_sort(_chains.begin(), _chains.end(), [](const IBuyMovesChain* a, const IBuyMovesChain* b) {
    return static_cast<std::int32_t>(a->ChainType()) < static_cast<std::int32_t>(b->ChainType());
  });
}

std::int32_t BuyMovesController::MovesPurchaseIndex() const {
  // The counter can run past the table, and later purchases then repeat the last package: with
  // MaxIndex 4, a counter of 7 gives 4. The inner max keeps the upper bound from falling below the
  // lower one, which std::clamp does not allow.
  return std::clamp(_movesPurchaseIndex, 0, std::max(_dataProvider.MaxIndex(), 0));
}

IBuyMovesChain* BuyMovesController::GetBuyMovesChain() {
  // Asked with the unclamped counter on purpose of order: in a table of one package the clamped
  // index stays 0, which would make the token chain available again after the first purchase.
  for (IBuyMovesChain* chain : _chains)
    if (chain->IsAvailable(_movesPurchaseIndex)) return chain;
  return nullptr;
}

bool BuyMovesController::TryAddMoves() {
  IBuyMovesChain* chain = GetBuyMovesChain();
  if (!chain) return false;
  BuyMovesData data;
  // The first available chain decides alone: if its payment fails, no other is tried and nothing
  // has changed in the counter, moves or field.
  if (!chain->TryAddMoves(MovesPurchaseIndex(), data)) return false;
  // Advanced before the event, so a listener that asks for the index sees the next offer, while
  // data still describes the package just bought.
  ++_movesPurchaseIndex;
  OnMovesBought.Raise(data);
  // The moves go in before the victory state is reset, so whatever the reset sets off sees the new
  // count.
  _levelGoalModel.SetMoves(_levelGoalModel.Moves() + data.MovesCount);
  _victoryController.ResetState();
  _spawnController.Spawn(data.Boosts);
  return true;
}

}  // namespace board
