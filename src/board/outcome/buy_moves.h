#pragma once
// Extra moves for a story level that ran out of them: the packages priced by purchase
// number (configuration BuyMoves), the two ways to pay (one extra-moves token for the
// level's first package, coins otherwise), the purchase itself (moves added, the level
// undecided again, the package's boosters put on the board) and the designer table that
// turns a package's booster kinds into board specials.

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "board/model/block_type.h"
#include "board/model/level_loading.h"
#include "contracts/fetchables/fetchables.h"
#include "economy/extra_moves/buy_moves.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace app {
class ISeedRandom;
}
namespace config {
class IConfigDatabase;
}
namespace economy {
class ICurrencyStorage;
}

namespace board {

class IAddBoostsOnFieldController;
class ILevelGoalModel;
class IVictoryController;

enum class EBuyMovesBoost : std::int32_t {
  Petard = 1,
  Bomb = 2,
  Rocket = 3,
  Rainbow = 4,
};

// The payment ways, in the order they are tried.
enum class EBuyMovesChain : std::int32_t {
  ExtraMovesToken = 0,
  Coin = 1,
};

// "Rocket"; the number for a value that is no member.
std::string BuyMovesBoostName(EBuyMovesBoost boost);

struct BoostData {
  EBuyMovesBoost BoostType = EBuyMovesBoost::Petard;
  std::int32_t Count = 0;
};

// One row of the price table: the package of the purchase with that number.
struct BuyMovesData {
  std::int32_t Price = 0;
  std::int32_t MovesCount = 0;
  std::vector<BoostData> Boosts;

  BuyMovesData Clone() const { return *this; }
};

// Configuration BuyMoves: a JSON array of packages, element n for purchase n + 1 and the
// last one for every purchase beyond.
engine::Result<void> ReadConfig(const std::string& text, std::vector<BuyMovesData>& out);

// ---- booster database ----

struct BoostDatabaseData {
  EBuyMovesBoost _buyMovesBoost = EBuyMovesBoost::Petard;
  EBlockType _blockType = EBlockType::BOMB;
  // VERTICAL or HORIZONTAL stands for a rocket whose direction is drawn at placement.
  EBombType _bombType = EBombType::NONE;
  contracts::AssetReferenceAtlasedSprite _atlasedSprite;

  EBuyMovesBoost BuyMovesBoost() const { return _buyMovesBoost; }
  EBlockType BlockType() const { return _blockType; }
  EBombType BombType() const { return _bombType; }
  const contracts::AssetReferenceAtlasedSprite& AtlasedSprite() const { return _atlasedSprite; }
};

// A lookup of a kind the database does not hold.
class BuyMovesBoostNotFound : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class IBuyMovesDatabase {
 public:
  virtual ~IBuyMovesDatabase() = default;
  // Each throws BuyMovesBoostNotFound ("{database} not found {kind}") for a kind without
  // a row.
  virtual EBlockType GetBlockType(EBuyMovesBoost boost) const = 0;
  virtual EBombType GetBombType(EBuyMovesBoost boost) const = 0;
  virtual const contracts::AssetReferenceAtlasedSprite& GetSprite(EBuyMovesBoost boost) const = 0;
  virtual bool Contains(EBuyMovesBoost boost) const = 0;
};

class BuyMovesDatabaseAsset : public IBuyMovesDatabase {
 public:
  static constexpr const char* kName = "BuyMovesDatabaseAsset";

  explicit BuyMovesDatabaseAsset(std::vector<BoostDatabaseData> boosts = {}) : _boosts(std::move(boosts)) {}

  EBlockType GetBlockType(EBuyMovesBoost boost) const override { return Find(boost).BlockType(); }
  EBombType GetBombType(EBuyMovesBoost boost) const override { return Find(boost).BombType(); }
  const contracts::AssetReferenceAtlasedSprite& GetSprite(EBuyMovesBoost boost) const override {
    return Find(boost).AtlasedSprite();
  }
  bool Contains(EBuyMovesBoost boost) const override;
  const std::vector<BoostDatabaseData>& Boosts() const { return _boosts; }

 private:
  const BoostDatabaseData& Find(EBuyMovesBoost boost) const;

  std::vector<BoostDatabaseData> _boosts;
};

// content/board/buy_moves.json: {"BuyMovesDatabaseAsset": {"_boosts": [...]}}. A kind
// has at most one row; a kind without one is answered where it is asked for.
engine::Result<BuyMovesDatabaseAsset> ReadBuyMovesDatabase(const std::string& text);
engine::Result<BuyMovesDatabaseAsset> LoadBuyMovesDatabase(const std::string& path);

// ---- price table ----

class IBuyMovesDataProvider {
 public:
  virtual ~IBuyMovesDataProvider() = default;
  // The table's element count minus 1.
  virtual std::int32_t MaxIndex() const = 0;
  // The row itself; nullptr for an index outside the table.
  virtual const BuyMovesData* Get(std::int32_t index) const = 0;
};

// Reads the table once per level scene, in the data phase: a configuration fetched
// later counts from the next level scene on. A booster kind that the database lacks
// (remote data the game does not know yet) is left out of its package and logged, so
// no lookup fails while the player buys.
class BuyMovesDataProvider : public IBuyMovesDataProvider, public app::IDataInitializable {
 public:
  BuyMovesDataProvider(config::IConfigDatabase& configDatabase, const IBuyMovesDatabase& database);

  void Initialize() override;
  std::int32_t MaxIndex() const override { return static_cast<std::int32_t>(_buyMovesDatas.size()) - 1; }
  const BuyMovesData* Get(std::int32_t index) const override;

 private:
  config::IConfigDatabase& _configDatabase;
  const IBuyMovesDatabase& _database;
  std::vector<BuyMovesData> _buyMovesDatas;
};

// ---- payment ----

class IBuyMovesChain {
 public:
  virtual ~IBuyMovesChain() = default;
  virtual EBuyMovesChain ChainType() const = 0;
  virtual bool IsAvailable(std::int32_t purchaseIndex) const = 0;
  // Pays for row `purchaseIndex` and hands out the package bought.
  virtual bool TryAddMoves(std::int32_t purchaseIndex, BuyMovesData& buyMovesData) = 0;
};

// One token pays the level's first package (row 0, no coins), and is always used for it
// while the player owns one.
class TokensBuyMoveChain : public IBuyMovesChain {
 public:
  TokensBuyMoveChain(economy::ICurrencyStorage& currencyStorage, IBuyMovesDataProvider& dataProvider)
      : _currencyStorage(currencyStorage), _dataProvider(dataProvider) {}

  EBuyMovesChain ChainType() const override { return EBuyMovesChain::ExtraMovesToken; }
  bool IsAvailable(std::int32_t purchaseIndex) const override;
  // The package is a copy of the row with Price 0.
  bool TryAddMoves(std::int32_t purchaseIndex, BuyMovesData& buyMovesData) override;

 private:
  economy::ICurrencyStorage& _currencyStorage;
  IBuyMovesDataProvider& _dataProvider;
};

class CoinsBuyMoveChain : public IBuyMovesChain {
 public:
  CoinsBuyMoveChain(economy::ICurrencyStorage& currencyStorage, IBuyMovesDataProvider& dataProvider)
      : _currencyStorage(currencyStorage), _dataProvider(dataProvider) {}

  EBuyMovesChain ChainType() const override { return EBuyMovesChain::Coin; }
  bool IsAvailable(std::int32_t) const override { return true; }
  // Spends Price coins reported as "MovesBought<row + 1>"; too few coins spend nothing.
  bool TryAddMoves(std::int32_t purchaseIndex, BuyMovesData& buyMovesData) override;

 private:
  economy::ICurrencyStorage& _currencyStorage;
  IBuyMovesDataProvider& _dataProvider;
};

// ---- booster placement ----

class IBuyMovesSpawnController {
 public:
  virtual ~IBuyMovesSpawnController() = default;
  // Every end of a placement on the board (the pre-level boosters' too).
  engine::Event<> OnSpawnDone;
  virtual void Spawn(const std::vector<BoostData>& boosts) = 0;
};

// Queues each booster Count times in list order, drawing a rocket's direction from the
// level's seeded generator as it is queued, and hands the queue to the board's booster
// placer.
class BuyMovesSpawnController : public IBuyMovesSpawnController, public engine::IDisposable {
 public:
  BuyMovesSpawnController(const IBuyMovesDatabase& database, app::ISeedRandom& seedRandom,
                          IAddBoostsOnFieldController& addBoostsOnFieldController);

  void Spawn(const std::vector<BoostData>& boosts) override;
  void Dispose() override;

 private:
  const IBuyMovesDatabase& _database;
  app::ISeedRandom& _seedRandom;
  IAddBoostsOnFieldController& _addBoostsOnFieldController;
  engine::Subscription _spawnFinish;
};

// ---- purchase ----

class IBuyMovesController : public economy::IBuyMovesController {
 public:
  // Once per purchase, with the package paid for, before the moves change.
  engine::Event<const BuyMovesData&> OnMovesBought;
  // The packages bought in this level, capped at the table's last row: the row of the
  // next offer.
  std::int32_t MovesPurchaseIndex() const override = 0;
  // Buys the next package; true when it was paid and applied.
  virtual bool TryAddMoves() = 0;
  // The way the next purchase pays; nullptr when none can.
  virtual IBuyMovesChain* GetBuyMovesChain() = 0;
};

class BuyMovesController : public IBuyMovesController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  // The chains are tried in ChainType order.
  BuyMovesController(IBuyMovesDataProvider& dataProvider, ILevelGoalModel& levelGoalModel,
                     IVictoryController& victoryController, IBuyMovesSpawnController& spawnController,
                     std::vector<IBuyMovesChain*> chains);

  std::int32_t MovesPurchaseIndex() const override;
  bool TryAddMoves() override;
  IBuyMovesChain* GetBuyMovesChain() override;
  // Each level (a replay too) starts again at the first row.
  void OnLevelLoadingStart() override { _movesPurchaseIndex = 0; }
  void Dispose() override { OnMovesBought.Clear(); }

 private:
  IBuyMovesDataProvider& _dataProvider;
  ILevelGoalModel& _levelGoalModel;
  IVictoryController& _victoryController;
  IBuyMovesSpawnController& _spawnController;
  std::vector<IBuyMovesChain*> _chains;
  // Not capped: the token pays only while it is 0.
  std::int32_t _movesPurchaseIndex = 0;
};

}  // namespace board
