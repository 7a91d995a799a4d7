#pragma once
// Pre-level boosters on the level's side: what each kind puts on the board, placing the
// chosen and the infinite ones when the level begins, and paying them at the level's
// first move that counts (a level left before it costs nothing).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/loading/core_begin_launcher.h"
#include "board/model/block_type.h"
#include "board/model/level_loading.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"

namespace app {
class ISeedRandom;
}
namespace economy {
class IInfiniteBoosterTimeProvider;
class IPreBoostsVirtualStorage;
}  // namespace economy

namespace board {

class IAddBoostsOnFieldController;
class IBlockAirplaneActivationController;
class IInteractionContext;

enum class EPreboostType : std::int32_t {
  Preboost1 = 0,
  Preboost2 = 1,
  Preboost3 = 2,
  DebugPreboost4 = 3,
};

// Ascending value order: the order in which the kinds reach the board.
inline constexpr EPreboostType kAllPreboostTypes[] = {EPreboostType::Preboost1, EPreboostType::Preboost2,
                                                      EPreboostType::Preboost3, EPreboostType::DebugPreboost4};

enum class EPreboostDataType : std::int32_t {
  Bomb = 0,
  Airplane = 1,
};

// One content entry of a kind: a special block to put on the board, or the level's
// airplane mode.
struct PreboostData {
  EPreboostDataType Type = EPreboostDataType::Bomb;
  EBlockType CurrentType = EBlockType::BOMB;
  EBombType Bomb = EBombType::NONE;
};

// The designer row of one kind; an empty random list means the kind has no variant.
struct PreboostGameData {
  EPreboostType PreBoostType = EPreboostType::Preboost1;
  std::vector<PreboostData> PreBoostData;
  std::vector<PreboostData> PreBoostRandomData;
};

// An offer of a kind for sale: how many for what price.
struct PreboostBuyData {
  EPreboostType PreboostType = EPreboostType::Preboost1;
  std::int32_t Count = 0;
  std::int32_t Price = 0;
};

// The picture that shows a kind (a sprite name, "sprites/level_flow/preboost1").
struct PreboostSpriteData {
  EPreboostType PreBoostType = EPreboostType::Preboost1;
  std::string PreBoostSprite;
};

// content/board/preboost.json: {"_preBoostData": [rows]}. Refuses a row without a kind or a
// value of the wrong type; any kind, entry or block is read as written, keys it does not
// know are passed over, and a kind without a row places nothing.
engine::Result<std::vector<PreboostGameData>> ReadPreboostGameData(const std::string& text);
engine::Result<std::vector<PreboostGameData>> LoadPreboostGameData(const std::string& path);

class IPreboostDatabase {
 public:
  virtual ~IPreboostDatabase() = default;
  // The contents of one occurrence of the kind; a kind with a random variant draws for it.
  virtual const std::vector<PreboostData>& Get(EPreboostType preBoostType) = 0;
};

class PreboostDatabase : public IPreboostDatabase {
 public:
  // Later rows of a kind replace earlier ones.
  PreboostDatabase(std::vector<PreboostGameData> preBoostData, app::ISeedRandom& seedRandom);
  // A kind without a row has no contents (logged): nothing reaches the board.
  const std::vector<PreboostData>& Get(EPreboostType preBoostType) override;

 private:
  std::vector<PreboostGameData> _rows;
  std::map<EPreboostType, const std::vector<PreboostData>*> _preBoosts;
  std::map<EPreboostType, const std::vector<PreboostData>*> _randomPreBoosts;
  app::ISeedRandom& _seedRandom;
};

class IPreboostCurrencyConverter {
 public:
  virtual ~IPreboostCurrencyConverter() = default;
  virtual economy::ECurrencyType Convert(EPreboostType preboostType) const = 0;
};

class PreboostCurrencyConverter : public IPreboostCurrencyConverter {
 public:
  // PreBoost1 for a value outside the kinds.
  economy::ECurrencyType Convert(EPreboostType preboostType) const override;
};

class IPreboostController {
 public:
  virtual ~IPreboostController() = default;
  // Once per entry of the choice, when the choice is paid.
  engine::Event<economy::ECurrencyType> OnPreboostConsumed;
  // Every kind the choice holds or whose infinite variant runs, in kind order.
  virtual void AddPreboostsOnFieldFromBoostModel() = 0;
  // The contents of each element, in order; nothing is paid.
  virtual void AddPreboostsOnField(const std::vector<EPreboostType>& boosts) = 0;
};

class PreboostController : public IPreboostController, public ILevelLoadingStart, public engine::IDisposable {
 public:
  // The airplane service is optional: a scene without it skips the airplane mode.
  PreboostController(IPreboostDatabase& database, economy::ICurrencyStorage& currencyStorage,
                     economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
                     IPreboostCurrencyConverter& currencyConverter,
                     IAddBoostsOnFieldController& addBoostsOnFieldController,
                     economy::IPreBoostsVirtualStorage& preBoostsVirtualStorage,
                     IBlockAirplaneActivationController* airplaneActivationController,
                     IInteractionContext& interactionContext);

  void AddPreboostsOnFieldFromBoostModel() override;
  void AddPreboostsOnField(const std::vector<EPreboostType>& boosts) override;
  void OnLevelLoadingStart() override { _isConsumed = false; }
  void Dispose() override;

 private:
  void OnActionInput(bool action);
  void Consume();

  IPreboostDatabase& _database;
  economy::ICurrencyStorage& _currencyStorage;
  economy::IInfiniteBoosterTimeProvider& _infiniteBoosterTimeProvider;
  IPreboostCurrencyConverter& _currencyConverter;
  IAddBoostsOnFieldController& _addBoostsOnFieldController;
  economy::IPreBoostsVirtualStorage& _preBoostsVirtualStorage;
  IBlockAirplaneActivationController* _airplaneActivationController;
  bool _isConsumed = false;
  engine::Subscription _actionInput;
};

// The begin step that places the pre-level boosters and waits for the placement's end.
class PreboostSpawnLauncher : public ICoreBeginLauncher, public engine::IDisposable {
 public:
  PreboostSpawnLauncher(IPreboostController& preboostController,
                        IAddBoostsOnFieldController& addBoostsOnFieldController);

  // An empty placement ends within the call, so OnDone may come before Launch returns.
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  IPreboostController& _preboostController;
  std::int32_t _order = 0;
  // Only the placement this step started ends it (bought moves place boosters too).
  bool _isWaiting = false;
  engine::Subscription _spawnFinish;
};

}  // namespace board
