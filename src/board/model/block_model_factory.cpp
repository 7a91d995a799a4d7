/*
 * Reads the designer's JSON text into a list of block kinds with starting flags and a set of
 * timings, and builds blocks from that list. LoadBlockDatabases hands the file's text to
 * ParseBlockDatabases, which checks the kinds first and the settings second and stops at the first
 * error, so a caller gets both databases or one located message. BlockModelFactory then indexes
 * the kinds into a map that StateOf reads. Creating a plain block goes through that map, while
 * covering an existing block goes through the overlay function registered for the kind.
 */
#include "board/model/block_model_factory.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/model/board_kind.h"
#include "board/model/board_kinds.h"
#include "board/model/content_kinds.h"
#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace board {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

// Expands the same list that defines EBlockType, so a kind added there gets its name here without
// an edit; the number is not needed for the name.
#define DINER_BLOCK_TYPE_NAME(name, number) {EBlockType::name, #name},
constexpr std::pair<EBlockType, const char*> kBlockTypeNames[] = {DINER_BLOCK_TYPES(DINER_BLOCK_TYPE_NAME)};
#undef DINER_BLOCK_TYPE_NAME

// Serves three readers: ReadState matches these strings and builds its mask of permitted bits from
// the flags, and BlockStateFlagName prints from it. A flag without a row here is refused in
// designer data and printed as "unknown".
constexpr std::pair<EBlockState, const char*> kStateNames[] = {
    {EBlockState::CAN_BE_ACTIVATED, "CAN_BE_ACTIVATED"},
    {EBlockState::ALLOW_SELECTION_FROM_INPUT, "ALLOW_SELECTION_FROM_INPUT"},
    {EBlockState::CAN_BE_SWAPPED, "CAN_BE_SWAPPED"},
    {EBlockState::USES_GRAVITY, "USES_GRAVITY"},
    {EBlockState::MATCH_MERGING_NOW, "MATCH_MERGING_NOW"},
    {EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT, "ALLOW_DOUBLE_TOUCH_FROM_INPUT"},
    {EBlockState::SWAP_WITH_COLLECTOR, "SWAP_WITH_COLLECTOR"},
    {EBlockState::FROM_MATCH_NEARBY, "FROM_MATCH_NEARBY"},
    {EBlockState::CAN_BE_FREEZE, "CAN_BE_FREEZ"},
};

// Gives name and number together, so a value outside the enumeration can still be identified: -1
// reads "unknown (-1)".
std::string KindText(EBlockType type) {
  return std::string(BlockTypeName(type)) + " (" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

// A kind is written as its number or its member name.
Result<EBlockType> ReadBlockType(const json& v) { return codec::KindValue(v, BlockKinds()); }

// Flags are written as their combined number or as a list of member names.
Result<EBlockState> ReadState(const json& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    // The mask is the union of the named flags. 12 passes as 4 + 8, while 2 is refused because no
    // row has that bit.
    std::int64_t known = 0;
    for (const auto& [flag, name] : kStateNames) known |= static_cast<std::int64_t>(flag);
    // The sign is tested as well as the mask, which also catches an unsigned number too large for
    // int64, since it turns negative in the conversion above.
    if (n < 0 || (n & ~known) != 0) return LoadError::At({}, "flags " + std::to_string(n) + " name no flag");
    return static_cast<EBlockState>(n);
  }
  if (v.is_array()) {
    // Names are combined with OR, so order and repeats do not matter: CAN_BE_SWAPPED and
    // USES_GRAVITY give 8 + 16 = 24. An empty list yields NONE.
    EBlockState state = EBlockState::NONE;
    for (const auto& item : v) {
      if (!item.is_string()) return LoadError::At({}, "a flag must be a name");
      const auto s = item.get<std::string>();
      // NONE has no row in the table, so it is accepted here and adds no bit.
      bool found = s == "NONE";
      for (const auto& [flag, name] : kStateNames) {
        if (s == name) {
          state |= flag;
          found = true;
        }
      }
      if (!found) return LoadError::At({}, "unknown flag \"" + s + "\"");
    }
    return state;
  }
  return LoadError::At({}, "flags must be a number or a list of names");
}

using codec::fields::Index;
using codec::fields::Seconds;

Result<std::vector<BlockModelTimeData>> ReadBlockTimes(const json& object, const char* key) {
  std::vector<BlockModelTimeData> out;
  const auto it = object.find(key);
  // An absent or null list counts as empty rather than as an error; a value of another type is
  // refused. Entries keep file order, and a kind listed twice is kept twice.
  if (it == object.end() || it->is_null()) return out;
  if (!it->is_array()) return LoadError::At(key, "must be a list");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& entry = (*it)[i];
    // The key is checked before it is read because operator[] on a const json object requires the
    // key to exist. An entry that is no object takes the same "missing" path.
    const auto type = entry.is_object() && entry.contains("_blockType")
                          ? ReadBlockType(entry["_blockType"])
                          : Result<EBlockType>(LoadError::At({}, "missing"));
    if (!type) return LoadError(type.Error()).Under(Index(key, i) + "._blockType");
    const auto time = Seconds(entry, "_time");
    // The error is rebuilt instead of passed on, so that its reason can name the block kind as
    // well as the index.
    if (!time) return LoadError{{}, Index(key, i) + "._time", KindText(*type) + ": " + time.Error().reason};
    out.push_back({*type, *time});
  }
  return out;
}

Result<BlockModelSettingsDatabaseAsset> ReadSettings(const json& s) {
  BlockModelSettingsDatabaseAsset a;
  // Pairs each JSON key with the address of the member it fills. The key is the spelling used in
  // the file and need not equal the member's name, so renaming a member must leave the string
  // alone.
  for (auto [key, value] :
       {std::pair{"_destroyTime", &a._destroyTime}, std::pair{"_plaidTime", &a._plaidTime},
        std::pair{"_bonusMatchTime", &a._bonusMatchTime}, std::pair{"_activeIceBombTime", &a._activeIceBombTime},
        std::pair{"_activeRainbowTime", &a._activeRainbowTime},
        std::pair{"_goalTryMatchBlockTime", &a._goalTryMatchBlockTime},
        std::pair{"_lockDamageTimeDefault", &a._lockDamageTimeDefault},
        std::pair{"_afterDestoyTurtleTime", &a._afterDestroyTurtleTime},
        std::pair{"_targetAfterMarmaladeTime", &a._targetAfterMarmaladeTime}}) {
    const auto time = Seconds(s, key);
    if (!time) return time.Error();
    *value = *time;
  }
  // Kinds contribute their own times through a key and a pointer to member, so a new kind's time
  // needs no change here. This runs after the shared times, and a kind naming the same member
  // would overwrite the value.
  for (const BoardKind* kind : BoardKinds())
    for (const BlockSettingsTime& own : kind->settingsTimes) {
      const auto time = Seconds(s, own.key);
      if (!time) return time.Error();
      a.*own.member = *time;
    }
  for (auto [key, list] : {std::pair{"_lockPostionBlockModelTime", &a._lockPositionBlockModelTime},
                           std::pair{"_lockDamageBlockModelTime", &a._lockDamageBlockModelTime}}) {
    auto times = ReadBlockTimes(s, key);
    if (!times) return std::move(times.Error());
    *list = std::move(*times);
  }
  // Read apart from the two lists above because _blockType holds a goal kind here, looked up in
  // GoalKinds() instead of the block kinds.
  if (const auto it = s.find("_goalBlockModelTime"); it != s.end() && !it->is_null()) {
    if (!it->is_array()) return LoadError::At("_goalBlockModelTime", "must be a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& entry = (*it)[i];
      const std::string field = Index("_goalBlockModelTime", i);
      if (!entry.is_object()) return LoadError::At(field, "must be an object");
      const auto type = codec::fields::Kind(entry, "_blockType", GoalKinds());
      if (!type) return LoadError(type.Error()).Under(field);
      const auto time = Seconds(entry, "_time");
      if (!time) return LoadError(time.Error()).Under(field);
      a._goalBlockModelTime.push_back({*type, *time});
    }
  }
  return a;
}

}  // namespace

const char* BlockTypeName(EBlockType type) {
  // The returned pointer refers to a string literal, so callers may keep it and must not free it.
  for (const auto& [t, name] : kBlockTypeNames)
    if (t == type) return name;
  return "unknown";
}

// Names one flag, not a combination: 24 equals no single row and gives "unknown". NONE is answered
// first since the table does not hold it.
const char* BlockStateFlagName(EBlockState flag) {
  if (flag == EBlockState::NONE) return "NONE";
  for (const auto& [f, name] : kStateNames)
    if (f == flag) return name;
  return "unknown";
}

Result<BlockDatabases> ParseBlockDatabases(const std::string& text, const std::string& source) {
  const auto kept = engine::record_codec::ParseContentText(text);
  // A reference into what `kept` holds, so `kept` has to stay in scope for as long as root and the
  // entries below are used.
  const nlohmann::json& root = *kept;
  if (root.is_discarded()) return LoadError{source, {}, "not JSON"};
  if (!root.is_object()) return LoadError{source, {}, "must hold an object"};

  BlockDatabases out;
  out.factory._source = source;
  const std::string list = "BlockModelFactoryDatabaseAsset._itemBlockModelFactory";
  const auto factory = root.find("BlockModelFactoryDatabaseAsset");
  // The order of these tests matters: at() throws on a missing key or a value that is no object,
  // and the earlier conditions rule both out.
  if (factory == root.end() || !factory->is_object() || !factory->contains("_itemBlockModelFactory") ||
      !factory->at("_itemBlockModelFactory").is_array())
    return LoadError{source, list, "missing (a list of the block kinds)"};
  const json& entries = factory->at("_itemBlockModelFactory");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const json& entry = entries[i];
    const std::string field = list + "[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("_module"))
      return LoadError{source, field, "an entry needs \"_module\" and \"_state\""};
    const auto kind = ReadBlockType(entry.at("_module"));
    if (!kind) return LoadError{source, field + "._module", kind.Error().reason};
    if (!entry.contains("_state")) return LoadError{source, field + "._state", KindText(*kind) + ": missing"};
    const auto state = ReadState(entry.at("_state"));
    if (!state) return LoadError{source, field + "._state", KindText(*kind) + ": " + state.Error().reason};
    // Compares with the entries accepted so far, so the error points at the later of two
    // duplicates. The scan is quadratic in the number of kinds.
    for (const auto& earlier : out.factory._itemBlockModelFactory) {
      if (earlier._module == *kind) return LoadError{source, field, KindText(*kind) + " is listed twice"};
    }
    out.factory._itemBlockModelFactory.push_back({*kind, *state});
  }

  const auto settings = root.find("BlockModelSettingsDatabaseAsset");
  if (settings == root.end() || !settings->is_object())
    return LoadError{source, "BlockModelSettingsDatabaseAsset", "missing"};
  auto timings = ReadSettings(*settings);
  // ReadSettings knows neither its place in the document nor the file, so both are added to its
  // error here.
  if (!timings) return std::move(timings.Error()).Under("BlockModelSettingsDatabaseAsset").InFile(source);
  out.settings = std::move(*timings);
  return out;
}

Result<BlockDatabases> LoadBlockDatabases(const std::string& path) {
  return engine::LoadFile(path, [&path](const std::string& text) { return ParseBlockDatabases(text, path); });
}

// Copies the flags and the source name, so the database need not outlive the factory.
BlockModelFactory::BlockModelFactory(const BlockModelFactoryDatabaseAsset& database) : _source(database._source) {
  for (const auto& entry : database._itemBlockModelFactory) {
    // emplace leaves an existing entry untouched and reports false, which is what keeps the first
    // one.
    if (!_states.emplace(entry._module, entry._state).second)
      engine::Log::Error("BlockModelFactory: " + KindText(entry._module) + " is listed twice in '" + _source +
                         "'; the first entry is kept");
  }
}

EBlockState BlockModelFactory::StateOf(EBlockType blockType) const {
  // Uses find so that a kind without an entry stays distinct from one listed with no flags: the
  // latter returns NONE, the former throws.
  const auto it = _states.find(blockType);
  if (it == _states.end()) {
    // One of the few throws of the game: the designer data lists every kind that levels,
    // spawners and mechanics create, so a miss is a content fault. No caller catches it:
    // it ends the level load (the loader catches nothing) and RunGame reports it.
    throw std::out_of_range("blockType: no block data for " + KindText(blockType) +
                            (_source.empty() ? std::string() : " in '" + _source + "'"));
  }
  return it->second;
}

std::shared_ptr<IBlockModel> BlockModelFactory::CreateBlock(EBlockType blockType, Vector2Int position,
                                                            std::int32_t health, EChipType chipType,
                                                            EBombType bombType) {
  // StateOf is evaluated as an argument, so an unlisted kind throws before any block is
  // constructed.
  return std::make_shared<BlockModel>(blockType, StateOf(blockType), chipType, position, bombType, health);
}

std::shared_ptr<IBlockModel> BlockModelFactory::CreateBlock(const BlockModelFactoryData& blockData) {
  return CreateBlock(blockData.BlockType, blockData.Position, blockData.Health, blockData.ChipType, blockData.BombType);
}

std::shared_ptr<IBlockModel> BlockModelFactory::CreateBlockWithModel(const std::shared_ptr<IBlockModel>& model,
                                                                     EBlockType blockType, std::int32_t health) {
  // The kind is checked before the model, so a kind that is no overlay throws even when there is
  // no block to cover.
  const BoardBlockKind* kind = FindBlockKind(blockType);
  // Thrown like a kind without data (see StateOf): a spawner's or builder's modifier table
  // names only overlays, so no caller catches it.
  if (!kind || !kind->overlay) throw std::out_of_range("blockType: " + KindText(blockType) + " is not an overlay");
  // The layer is built before the block is touched. The overlay function receives this factory as
  // IBlockKindStates and may call StateOf; if that throws, the block keeps its old layers.
  std::unique_ptr<IBlockModelBehaviour> layer = kind->overlay(health, *this);
  if (!model) {
    engine::Log::Error("BlockModelFactory: CreateBlockWithModel has no block to cover with " + KindText(blockType));
    return nullptr;
  }
  // Ownership of the layer passes to the block. On the null path above, the unique_ptr destroys
  // the unused layer.
  model->AddBehaviour(std::move(layer));
  return model;
}

}  // namespace board
