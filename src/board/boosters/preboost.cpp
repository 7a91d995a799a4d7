/*
 * Reads designer rows, puts the contents of the chosen and infinite kinds on the board when a
 * level begins, and spends the chosen ones later. The database indexes the parsed rows by kind,
 * and the controller flattens the contents of the requested kinds into one spawn queue and one
 * effect queue. The launcher starts that placement and reports done on its finish event. Placement
 * must come before the first counted input, because that input pays the choice and empties it.
 */
#include "board/boosters/preboost.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/seed_random.h"
#include "board/activation/airplane/block_airplane_activation.h"
#include "board/boosters/tool_controller.h"
#include "board/loop/interaction_context.h"
#include "board/ports/visual_effect_type.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace board {

using economy::ECurrencyType;
using engine::LoadError;
using engine::Result;
using json = nlohmann::json;

// ---- designer rows ----

namespace {

// Each field has a fallback, so an entry of {} reads as type Bomb with block BOMB and bomb NONE. A
// Type without an enumerator survives the cast and is passed over by the switch in
// AddPreboostsOnField.
Result<PreboostData> ReadEntry(const json& item) {
  if (!item.is_object()) return LoadError::At({}, "must be an object");
  auto type = codec::fields::Whole(item, "Type", static_cast<std::int32_t>(EPreboostDataType::Bomb));
  if (!type) return std::move(type.Error());
  auto blockType = codec::fields::Whole(item, "CurrentType", static_cast<std::int32_t>(EBlockType::BOMB));
  if (!blockType) return std::move(blockType.Error());
  auto bomb = codec::fields::Whole(item, "Bomb", static_cast<std::int32_t>(EBombType::NONE));
  if (!bomb) return std::move(bomb.Error());
  // Taken as written: the placement puts whatever block a Bomb entry names.
  return PreboostData{static_cast<EPreboostDataType>(*type), static_cast<EBlockType>(*blockType),
                      static_cast<EBombType>(*bomb)};
}

Result<std::vector<PreboostData>> ReadEntries(const json& row, const char* key) {
  auto list = codec::fields::List(row, key);
  if (!list) return std::move(list.Error());
  std::vector<PreboostData> entries;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto entry = ReadEntry((**list)[i]);
    // The error path grows from the inside out: a bad second entry gets index 1 of its list here,
    // and ReadPreboostGameData then adds the index of the row. The first bad entry ends the read,
    // so no partial list comes back.
    if (!entry) return std::move(entry.Error()).Under(codec::fields::Index(key, i));
    entries.push_back(*entry);
  }
  return entries;
}

Result<PreboostGameData> ReadRow(const json& item) {
  if (!item.is_object()) return LoadError::At({}, "must be an object");
  // A kind no placement asks for is a row nobody reads.
  auto kind = codec::fields::Whole(item, "PreBoostType");
  if (!kind) return std::move(kind.Error());
  auto fixed = ReadEntries(item, "PreBoostData");
  if (!fixed) return std::move(fixed.Error());
  auto random = ReadEntries(item, "PreBoostRandomData");
  if (!random) return std::move(random.Error());
  return PreboostGameData{static_cast<EPreboostType>(*kind), std::move(*fixed), std::move(*random)};
}

}  // namespace

Result<std::vector<PreboostGameData>> ReadPreboostGameData(const std::string& text) {
  // The root and the list taken from it refer into this parsed tree, so it has to stay in scope
  // until the last row is built.
  const auto kept = engine::record_codec::ParseContentText(text);
  const auto& root = *kept;
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  if (!root.is_object()) return LoadError::At("_preBoostData", "must be a list");
  auto list = codec::fields::RequiredList(root, "_preBoostData");
  if (!list) return std::move(list.Error());
  std::vector<PreboostGameData> rows;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const std::string at = codec::fields::Index("_preBoostData", i);
    auto row = ReadRow((**list)[i]);
    if (!row) return std::move(row.Error()).Under(at);
    // A second row of a kind is kept: the database takes the later one.
    rows.push_back(std::move(*row));
  }
  return rows;
}

Result<std::vector<PreboostGameData>> LoadPreboostGameData(const std::string& path) {
  return engine::LoadFile(path, ReadPreboostGameData);
}

// ---- database ----

PreboostDatabase::PreboostDatabase(std::vector<PreboostGameData> preBoostData, app::ISeedRandom& seedRandom)
    : _rows(std::move(preBoostData)), _seedRandom(seedRandom) {
  // The maps hold addresses of lists inside _rows, so _rows must not change after this loop:
  // adding a row could reallocate the vector and leave them dangling. An empty random list is not
  // indexed, which spares Get a pointless draw.
  for (const PreboostGameData& row : _rows) {
    _preBoosts[row.PreBoostType] = &row.PreBoostData;
    if (!row.PreBoostRandomData.empty()) _randomPreBoosts[row.PreBoostType] = &row.PreBoostRandomData;
  }
}

const std::vector<PreboostData>& PreboostDatabase::Get(EPreboostType preBoostType) {
  static const std::vector<PreboostData> kNone;
  // Only a kind with a variant draws, so the others leave the seeded sequence where it was. A draw
  // of 0.7 returns the random list, while exactly 0.5 falls through to the fixed one. Two calls
  // for the same kind may therefore differ.
  if (const auto random = _randomPreBoosts.find(preBoostType); random != _randomPreBoosts.end()) {
    if (_seedRandom.value() > 0.5) return *random->second;
  }
  const auto fixed = _preBoosts.find(preBoostType);
  if (fixed != _preBoosts.end()) return *fixed->second;
  engine::Log::Error("PreboostDatabase: no row for kind " + std::to_string(static_cast<std::int32_t>(preBoostType)));
  return kNone;
}

// ---- currencies ----

ECurrencyType PreboostCurrencyConverter::Convert(EPreboostType preboostType) const {
  // A new kind needs its own case: falling through would tie its placement to the state of
  // PreBoost1.
  switch (preboostType) {
    case EPreboostType::Preboost1: return ECurrencyType::PreBoost1;
    case EPreboostType::Preboost2: return ECurrencyType::PreBoost2;
    case EPreboostType::Preboost3: return ECurrencyType::PreBoost3;
    case EPreboostType::DebugPreboost4: return ECurrencyType::DebugPreBoost4;
  }
  return ECurrencyType::PreBoost1;
}

// ---- controller ----

PreboostController::PreboostController(IPreboostDatabase& database, economy::ICurrencyStorage& currencyStorage,
                                       economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
                                       IPreboostCurrencyConverter& currencyConverter,
                                       IAddBoostsOnFieldController& addBoostsOnFieldController,
                                       economy::IPreBoostsVirtualStorage& preBoostsVirtualStorage,
                                       IBlockAirplaneActivationController* airplaneActivationController,
                                       IInteractionContext& interactionContext)
    : _database(database),
      _currencyStorage(currencyStorage),
      _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider),
      _currencyConverter(currencyConverter),
      _addBoostsOnFieldController(addBoostsOnFieldController),
      _preBoostsVirtualStorage(preBoostsVirtualStorage),
      _airplaneActivationController(airplaneActivationController) {
  _actionInput = interactionContext.OnActionInput.Subscribe([this](bool action) { OnActionInput(action); });
}

void PreboostController::AddPreboostsOnFieldFromBoostModel() {
  std::vector<EPreboostType> boosts;
  for (EPreboostType type : kAllPreboostTypes) {
    const ECurrencyType currency = _currencyConverter.Convert(type);
    std::string timeLeft;
    // Either condition is enough, and a kind that is both infinite and chosen is still added once.
    if (_infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(currency, timeLeft) ||
        _preBoostsVirtualStorage.IsContainsActivePreBoost(currency))
      boosts.push_back(type);
  }
  AddPreboostsOnField(boosts);
}

void PreboostController::AddPreboostsOnField(const std::vector<EPreboostType>& boosts) {
  std::deque<BoostSpawnModel> spawnQueue;
  std::deque<EVisualEffectType> effects;
  for (EPreboostType type : boosts) {
    for (const PreboostData& entry : _database.Get(type)) {
      switch (entry.Type) {
        case EPreboostDataType::Bomb: spawnQueue.push_back({entry.CurrentType, entry.Bomb}); break;
        case EPreboostDataType::Airplane:
          if (_airplaneActivationController) _airplaneActivationController->EnablePreboost(true);
          effects.push_back(EVisualEffectType::BOOST_AIR_ACTIVES);
          break;
      }
    }
  }
  // Effects are queued before the placement starts, because an empty spawn queue finishes within
  // the second call and they must be waiting by then. Both calls run even with empty queues: the
  // first replaces effects left waiting, and the second brings the finish event the launcher waits
  // for.
  _addBoostsOnFieldController.AddPreboostsOnActived(std::move(effects));
  _addBoostsOnFieldController.AddPreboostsOnField(std::move(spawnQueue), true);
}

void PreboostController::OnActionInput(bool action) {
  // The flag limits payment to once per level, until OnLevelLoadingStart lowers it. It goes up
  // even when the choice was empty.
  if (!action || _isConsumed) return;
  Consume();
  _isConsumed = true;
}

void PreboostController::Consume() {
  // A copy: a listener of the event may change the choice.
  const std::map<ECurrencyType, std::int32_t> chosen = _preBoostsVirtualStorage.GetActivePreBoosts();
  // Infinite time plays no part here: only entries of the choice are spent. With one PreBoost1 and
  // one PreBoost3 chosen, there are two spends and two events before the choice is emptied.
  for (const auto& [currency, count] : chosen) {
    // A balance below the count stays as it is; the booster was on the board already.
    _currencyStorage.SpendCurrency(currency, count, nullptr);
    OnPreboostConsumed.Raise(currency);
  }
  _preBoostsVirtualStorage.ClearActivePreBoosts();
}

void PreboostController::Dispose() {
  _actionInput.Reset();
  OnPreboostConsumed.Clear();
}

// ---- begin step ----

PreboostSpawnLauncher::PreboostSpawnLauncher(IPreboostController& preboostController,
                                             IAddBoostsOnFieldController& addBoostsOnFieldController)
    : _preboostController(preboostController) {
  _spawnFinish = addBoostsOnFieldController.OnPreboostSpawnFinish.Subscribe([this] {
    if (!_isWaiting) return;
    // Lowered before OnDone is raised, so a listener that calls Launch again keeps the wait it has
    // just begun.
    _isWaiting = false;
    OnDone.Raise();
  });
}

void PreboostSpawnLauncher::Launch() {
  // Raised before the call, since a placement that ends inside it would otherwise be ignored by
  // the handler and OnDone would not come.
  _isWaiting = true;
  _preboostController.AddPreboostsOnFieldFromBoostModel();
}

void PreboostSpawnLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
  _spawnFinish.Reset();
}

}  // namespace board
