#include "board/model/block_model_factory.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "board/model/block_layers.h"
#include "engine/files/files.h"

namespace board {

namespace {

using nlohmann::json;

constexpr std::pair<EBlockType, const char*> kBlockTypeNames[] = {
    {EBlockType::CHIP, "CHIP"},
    {EBlockType::BOMB, "BOMB"},
    {EBlockType::RAINBOW, "RAINBOW"},
    {EBlockType::BOX, "BOX"},
    {EBlockType::DONUT, "DONUT"},
    {EBlockType::ICE, "ICE"},
    {EBlockType::CHAIN, "CHAIN"},
    {EBlockType::CUP, "CUP"},
    {EBlockType::ITEM_IN_BOX, "ITEM_IN_BOX"},
    {EBlockType::BOX_WITH_ITEM, "BOX_WITH_ITEM"},
    {EBlockType::SALVER, "SALVER"},
    {EBlockType::JAM, "JAM"},
    {EBlockType::PLAID, "PLAID"},
    {EBlockType::RIBBON, "RIBBON"},
    {EBlockType::MARK, "MARK"},
    {EBlockType::MARK_GENERATOR, "MARK_GENERATOR"},
    {EBlockType::COLLECTOR, "COLLECTOR"},
    {EBlockType::CHOCOLATEDUCK, "CHOCOLATEDUCK"},
    {EBlockType::DONUT_OLD, "DONUT_OLD"},
    {EBlockType::COFFEEMACHINE, "COFFEEMACHINE"},
    {EBlockType::MARSHMALLOW, "MARSHMALLOW"},
    {EBlockType::ICETIMEBOMB, "ICETIMEBOMB"},
    {EBlockType::TICKET, "TICKET"},
    {EBlockType::CARPET, "CARPET"},
    {EBlockType::JELLY, "JELLY"},
    {EBlockType::PANCAKES, "PANCAKES"},
    {EBlockType::HONEYLAYER, "HONEYLAYER"},
    {EBlockType::COCOS, "COCOS"},
    {EBlockType::ICE_CREAM, "ICE_CREAM"},
    {EBlockType::ROULETTE, "ROULETTE"},
};

constexpr std::pair<EBlockState, const char*> kStateNames[] = {
    {EBlockState::CAN_BE_ACTIVATED, "CAN_BE_ACTIVATED"},
    {EBlockState::ALLOW_SELECTION_FROM_INPUT, "ALLOW_SELECTION_FROM_INPUT"},
    {EBlockState::CAN_BE_SWAPPED, "CAN_BE_SWAPPED"},
    {EBlockState::USES_GRAVITY, "USES_GRAVITY"},
    {EBlockState::MATCH_MERGING_NOW, "MATCH_MERGING_NOW"},
    {EBlockState::ALLOW_DOUBLE_TOUCH_FROM_INPUT, "ALLOW_DOUBLE_TOUCH_FROM_INPUT"},
    {EBlockState::SWAP_WITH_COLLECTOR, "SWAP_WITH_COLLECTOR"},
    {EBlockState::FROM_MATCH_NEARBY, "FROM_MATCH_NEARBY"},
    {EBlockState::CAN_BE_FREEZ, "CAN_BE_FREEZ"},
};

std::string KindText(EBlockType type) {
  return std::string(BlockTypeName(type)) + " (" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

// A kind is written as its number or its member name.
EBlockType ReadBlockType(const json& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    for (const auto& [type, name] : kBlockTypeNames)
      if (static_cast<std::int64_t>(type) == n) return type;
    throw std::invalid_argument("unknown block kind " + std::to_string(n));
  }
  if (v.is_string()) {
    const auto s = v.get<std::string>();
    for (const auto& [type, name] : kBlockTypeNames)
      if (s == name) return type;
    throw std::invalid_argument("unknown block kind \"" + s + "\"");
  }
  throw std::invalid_argument("a block kind must be a number or a name");
}

// Flags are written as their combined number or as a list of member names.
EBlockState ReadState(const json& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    std::int64_t known = 0;
    for (const auto& [flag, name] : kStateNames) known |= static_cast<std::int64_t>(flag);
    if (n < 0 || (n & ~known) != 0) throw std::invalid_argument("flags " + std::to_string(n) + " name no flag");
    return static_cast<EBlockState>(n);
  }
  if (v.is_array()) {
    EBlockState state = EBlockState::NONE;
    for (const auto& item : v) {
      if (!item.is_string()) throw std::invalid_argument("a flag must be a name");
      const auto s = item.get<std::string>();
      bool found = s == "NONE";
      for (const auto& [flag, name] : kStateNames) {
        if (s == name) {
          state |= flag;
          found = true;
        }
      }
      if (!found) throw std::invalid_argument("unknown flag \"" + s + "\"");
    }
    return state;
  }
  throw std::invalid_argument("flags must be a number or a list of names");
}

float ReadTime(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw std::invalid_argument(std::string("\"") + key + "\" is missing");
  if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" must be a number of seconds");
  const float t = it->get<float>();
  if (!(t >= 0.0f)) throw std::invalid_argument(std::string("\"") + key + "\" must not be negative");
  return t;
}

std::vector<BlockModelTimeData> ReadBlockTimes(const json& object, const char* key) {
  std::vector<BlockModelTimeData> out;
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return out;
  if (!it->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" must be a list");
  for (const auto& entry : *it) {
    BlockModelTimeData d;
    d._blockType = ReadBlockType(entry.at("_blockType"));
    try {
      d._time = ReadTime(entry, "_time");
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(std::string(key) + " of " + KindText(d._blockType) + ": " + e.what());
    }
    out.push_back(d);
  }
  return out;
}

BlockModelSettingsDatabaseAsset ReadSettings(const json& s) {
  BlockModelSettingsDatabaseAsset a;
  a._destroyTime = ReadTime(s, "_destroyTime");
  a._plaidTime = ReadTime(s, "_plaidTime");
  a._bonusMatchTime = ReadTime(s, "_bonusMatchTime");
  a._activeIceBombTime = ReadTime(s, "_activeIceBombTime");
  a._activeRainbowTime = ReadTime(s, "_activeRainbowTime");
  a._rouletteTime = ReadTime(s, "_rouletteTime");
  a._lockPostionBlockModelTime = ReadBlockTimes(s, "_lockPostionBlockModelTime");
  if (const auto it = s.find("_goalBlockModelTime"); it != s.end() && !it->is_null()) {
    for (const auto& entry : *it) {
      GoalBlockModelTimeData d;
      const auto& type = entry.at("_blockType");
      if (!type.is_number_integer() || !IsKnownGoalType(type.get<std::int32_t>()))
        throw std::invalid_argument("_goalBlockModelTime: " + type.dump() + " is no goal kind");
      d._blockType = static_cast<EGoalType>(type.get<std::int32_t>());
      d._time = ReadTime(entry, "_time");
      a._goalBlockModelTime.push_back(d);
    }
  }
  a._goalTryMatchBlockTime = ReadTime(s, "_goalTryMatchBlockTime");
  a._lockDamageTimeDefault = ReadTime(s, "_lockDamageTimeDefault");
  a._lockDamageBlockModelTime = ReadBlockTimes(s, "_lockDamageBlockModelTime");
  a._lockDamageRoulette = ReadTime(s, "_lockDamageRoulette");
  a._afterDestoyTurtleTime = ReadTime(s, "_afterDestoyTurtleTime");
  a._targetAfterMarmaladeTime = ReadTime(s, "_targetAfterMarmaladeTime");
  return a;
}

}  // namespace

const char* BlockTypeName(EBlockType type) {
  for (const auto& [t, name] : kBlockTypeNames)
    if (t == type) return name;
  return "unknown";
}

const char* BlockStateFlagName(EBlockState flag) {
  if (flag == EBlockState::NONE) return "NONE";
  for (const auto& [f, name] : kStateNames)
    if (f == flag) return name;
  return "unknown";
}

BlockDatabases ParseBlockDatabases(const std::string& text, const std::string& source) {
  const std::string where = "block data '" + source + "'";
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    throw std::runtime_error(where + " is not JSON: " + e.what());
  }
  if (!root.is_object()) throw std::runtime_error(where + " must hold an object");

  BlockDatabases out;
  out.factory._source = source;
  const auto factory = root.find("BlockModelFactoryDatabaseAsset");
  if (factory == root.end() || !factory->is_object() || !factory->contains("_itemBlockModelFactory") ||
      !factory->at("_itemBlockModelFactory").is_array()) {
    throw std::runtime_error(where +
                             ": \"BlockModelFactoryDatabaseAsset\" with the list \"_itemBlockModelFactory\" "
                             "is missing");
  }
  std::size_t index = 0;
  for (const auto& entry : factory->at("_itemBlockModelFactory")) {
    const std::string entryText = where + ", entry " + std::to_string(index++);
    if (!entry.is_object() || !entry.contains("_module"))
      throw std::runtime_error(entryText + ": an entry needs \"_module\" and \"_state\"");
    BlockModelFactoryDatabase d;
    try {
      d._module = ReadBlockType(entry.at("_module"));
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(entryText + ": " + e.what());
    }
    if (!entry.contains("_state"))
      throw std::runtime_error(entryText + " (" + KindText(d._module) + "): \"_state\" is missing");
    try {
      d._state = ReadState(entry.at("_state"));
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(entryText + " (" + KindText(d._module) + "): " + e.what());
    }
    for (const auto& earlier : out.factory._itemBlockModelFactory) {
      if (earlier._module == d._module)
        throw std::runtime_error(where + ": " + KindText(d._module) + " is listed twice");
    }
    out.factory._itemBlockModelFactory.push_back(d);
  }

  const auto settings = root.find("BlockModelSettingsDatabaseAsset");
  if (settings == root.end() || !settings->is_object())
    throw std::runtime_error(where + ": \"BlockModelSettingsDatabaseAsset\" is missing");
  try {
    out.settings = ReadSettings(*settings);
  } catch (const std::exception& e) {
    throw std::runtime_error(where + ", BlockModelSettingsDatabaseAsset: " + e.what());
  }
  return out;
}

BlockDatabases LoadBlockDatabases(const std::string& path) {
  const auto text = engine::Files::ReadText(path);
  if (!text) throw std::runtime_error("block data '" + path + "' cannot be read");
  return ParseBlockDatabases(*text, path);
}

BlockModelFactory::BlockModelFactory(const BlockModelFactoryDatabaseAsset& database) : _source(database._source) {
  for (const auto& entry : database._itemBlockModelFactory) {
    if (!_states.emplace(entry._module, entry._state).second)
      throw std::invalid_argument("BlockModelFactory: " + KindText(entry._module) + " is listed twice in '" + _source +
                                  "'");
  }
}

EBlockState BlockModelFactory::StateOf(EBlockType blockType) const {
  const auto it = _states.find(blockType);
  if (it == _states.end()) {
    throw std::out_of_range("blockType: no block data for " + KindText(blockType) +
                            (_source.empty() ? std::string() : " in '" + _source + "'"));
  }
  return it->second;
}

std::shared_ptr<IBlockModel> BlockModelFactory::CreateBlock(EBlockType blockType, Vector2Int position,
                                                            std::int32_t health, EChipType chipType,
                                                            EBombType bombType) {
  return std::make_shared<BlockModel>(blockType, StateOf(blockType), chipType, position, bombType, health);
}

std::shared_ptr<IBlockModel> BlockModelFactory::CreateBlock(const BlockModelFactoryData& blockData) {
  return CreateBlock(blockData.BlockType, blockData.Position, blockData.Health, blockData.ChipType, blockData.BombType);
}

std::shared_ptr<IBlockModel> BlockModelFactory::CreateBlockWithModel(const std::shared_ptr<IBlockModel>& model,
                                                                     EBlockType blockType, std::int32_t health) {
  std::unique_ptr<IBlockModelBehaviour> layer;
  switch (blockType) {
    case EBlockType::ICE: layer = std::make_unique<BlockModelIceBehaviour>(health); break;
    case EBlockType::CHAIN: layer = std::make_unique<BlockModelChainBehaviour>(health); break;
    case EBlockType::BOX_WITH_ITEM: layer = std::make_unique<BlockModelBoxWithItemBehaviour>(health); break;
    case EBlockType::PLAID: layer = std::make_unique<BlockModelPlaidBehaviour>(); break;
    case EBlockType::MARK: layer = std::make_unique<BlockModelMarkBehaviour>(); break;
    case EBlockType::ROULETTE:
      layer = std::make_unique<BlockModelRouletteBehaviour>(StateOf(EBlockType::ROULETTE));
      break;
    default: throw std::out_of_range("blockType: " + KindText(blockType) + " is not an overlay");
  }
  if (!model) throw std::invalid_argument("CreateBlockWithModel: no block to cover with " + KindText(blockType));
  model->AddBehaviour(std::move(layer));
  return model;
}

}  // namespace board
