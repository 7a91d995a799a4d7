// Readers of the designer data of damage, explosions and the back light. Each file keeps its
// record under one key named after the record, and writes kinds as member names (or numbers).
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "board/activation/backlight/back_light_settings.h"
#include "board/activation/damage/block_damage_config.h"
#include "board/activation/explosion/explosion_settings.h"
#include "board/model/block_model_factory.h"
#include "board/model/content_kinds.h"
#include "engine/core/record_codec.h"
#include "engine/scene/hex_color.h"

namespace board {

namespace {

using codec::KindNames;
using codec::KindValue;
using codec::fields::Index;
using codec::fields::Kind;
using codec::fields::List;
using codec::fields::Number;
using codec::fields::ParseWith;
using codec::fields::Root;
using codec::fields::Seconds;
using codec::fields::Text;
using codec::fields::Whole;
using engine::LoadError;
using engine::Result;
using nlohmann::json;

// The list is built once, on first use, by walking the enum values from 0 to Airplane2. A member
// added after Airplane2 is not readable by name until the loop's end moves with it.
const KindNames<EBlockExplosionPatternType>& PatternTypes() {
  static const KindNames<EBlockExplosionPatternType> names = [] {
    KindNames<EBlockExplosionPatternType> n{"explosion shape", {}};
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(EBlockExplosionPatternType::Airplane2); ++i)
      n.members.emplace_back(static_cast<EBlockExplosionPatternType>(i),
                             ExplosionPatternTypeName(static_cast<EBlockExplosionPatternType>(i)));
    return n;
  }();
  return names;
}

// Serves both spellings of a cause: the names for lists and, combined, the mask of bits allowed in
// a number. A cause left out here is refused in either form.
constexpr std::pair<EBlockDamageCondition, const char*> kConditionNames[] = {
    {EBlockDamageCondition::MATCH_DIRECT, "MATCH_DIRECT"},
    {EBlockDamageCondition::CHIP_DESTROYED_FROM_MATCH_NEARBY, "CHIP_DESTROYED_FROM_MATCH_NEARBY"},
    {EBlockDamageCondition::RAINBOW_ORB_DIRECT, "RAIBOW_ORB_DIRECT"},
    {EBlockDamageCondition::CHIP_DESTROYED_FROM_RAINBOW_ORB_NEARBY, "CHIP_DESTROYED_FROM_RAINBOW_ORB_NEARBY"},
    {EBlockDamageCondition::BOMB_EXPLOSION_DIRECT, "BOMB_EXPLOSION_DIRECT"},
    {EBlockDamageCondition::CHIP_DESTROYED_FROM_BOMB_EXPLOSION_NEARBY, "CHIP_DESTROYED_FROM_BOMB_EXPLOSION_NEARBY"},
};

// Causes are written as their combined number or as a list of member names.
Result<EBlockDamageCondition> ReadConditions(const json& v) {
  // Collects every bit the table knows. If the mask were 63, the number 64 would leave 64 after
  // the known bits are removed and be refused, while 5 would leave 0 and pass.
  std::int32_t known = 0;
  for (const auto& [c, name] : kConditionNames) known |= static_cast<std::int32_t>(c);
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < 0 || (n & ~static_cast<std::int64_t>(known)) != 0)
      return LoadError::At({}, "causes " + std::to_string(n) + " name no cause");
    return static_cast<EBlockDamageCondition>(n);
  }
  // A fractional number such as 3.0 also ends here, as it is not stored as an integer.
  if (!v.is_array()) return LoadError::At({}, "causes must be a number or a list of names");
  // Starts from no cause and adds one bit pattern per name, so an empty list yields 0 and a
  // repeated name changes nothing. The number 0 is accepted above in the same way.
  auto conditions = static_cast<EBlockDamageCondition>(0);
  for (const json& item : v) {
    // The string test must come before get, which throws on another JSON type. A non-string item
    // thus matches no name and is reported below by its JSON text.
    const auto found = std::find_if(std::begin(kConditionNames), std::end(kConditionNames), [&](const auto& c) {
      return item.is_string() && item.get<std::string>() == c.second;
    });
    if (found == std::end(kConditionNames))
      return LoadError::At({},
                           "unknown cause " + (item.is_string() ? "\"" + item.get<std::string>() + "\"" : item.dump()));
    conditions = conditions | found->first;
  }
  return conditions;
}

// Reads a list of block kinds, keeping order and repeats as written. The first unreadable item
// ends the reading, and its error is placed under the key and its index.
Result<std::vector<EBlockType>> TypeList(const json& object, const std::string& key) {
  auto list = List(object, key);
  if (!list) return std::move(list.Error());
  std::vector<EBlockType> types;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    auto type = KindValue((**list)[i], BlockKinds());
    if (!type) return std::move(type.Error()).Under(Index(key, i));
    types.push_back(*type);
  }
  return types;
}

// Builds the whole config or returns the first error, so a caller never receives a partly filled
// one. Each error gains the path of its row on the way out through Under.
Result<BlockDamageControllerConfig> ReadDamageConfig(const json& root) {
  auto record = Root(root, "BlockDamageControllerConfig");
  if (!record) return std::move(record.Error());
  const json& r = **record;
  BlockDamageControllerConfig config;
  auto rows = List(r, "_blockDamage");
  if (!rows) return std::move(rows.Error());
  std::unordered_map<EBlockType, std::size_t> seen;
  for (std::size_t i = 0; i < (*rows)->size(); ++i) {
    const json& row = (**rows)[i];
    const std::string at = Index("_blockDamage", i);
    auto type = Kind(row, "_blockType", BlockKinds());
    if (!type) return std::move(type.Error()).Under(at);
    // Checked first because operator[] on a const JSON object requires the key to exist.
    // ReadConditions reports without a path, so the row and key are added here.
    if (!row.contains("_damageConditions")) return LoadError::At(at + "._damageConditions", "missing");
    auto conditions = ReadConditions(row["_damageConditions"]);
    if (!conditions) return std::move(conditions.Error()).Under(at + "._damageConditions");
    // The map remembers the row in which each kind first appeared. If rows 0 and 3 name the same
    // kind, emplace leaves the old entry, fresh is false, and the error at row 3 points back to
    // row 0 instead of letting one row silently win.
    const auto [first, fresh] = seen.emplace(*type, i);
    if (!fresh)
      return LoadError::At(at + "._blockType", std::string(BlockTypeName(*type)) + " already has a row at " +
                                                   Index("_blockDamage", first->second));
    config._blockDamage.emplace_back(*type, *conditions);
  }
  // These two lists may repeat kinds or name kinds without a damage row, as nothing is compared
  // with the rows above.
  auto jelly = TypeList(r, "_damagesJellyOnDestroy");
  if (!jelly) return std::move(jelly.Error());
  auto mark = TypeList(r, "_damagesMarkOnDestroy");
  if (!mark) return std::move(mark.Error());
  config._damagesJellyOnDestroy = std::move(*jelly);
  config._damagesMarkOnDestroy = std::move(*mark);
  return config;
}

using AssetTable = std::unordered_map<std::string, std::shared_ptr<const BlockExplosionAsset>>;

// Reads the named explosion records into a table that the single and double lists then refer to.
// The assets are shared and const, so entries naming the same record point at one object that none
// of them can change through its pointer.
Result<AssetTable> ReadAssets(const json& r) {
  // An absent key and a value that is not an object give the same error.
  const auto it = r.find("_exploisonAssets");
  if (it == r.end() || !it->is_object()) return LoadError::At("_exploisonAssets", "missing");
  AssetTable assets;
  for (const auto& [name, entry] : it->items()) {
    const std::string at = "_exploisonAssets." + name;
    if (!entry.is_object()) return LoadError::At(at, "must be a record");
    ExplosionData data;
    // A shape number that no shape provides is no error: such an explosion hits nothing.
    if (const auto written = entry.find("ExplosionPattern"); written != entry.end() && written->is_number_integer()) {
      auto number = Whole(entry, "ExplosionPattern");
      if (!number) return std::move(number.Error()).Under(at);
      data.ExplosionPattern = static_cast<EBlockExplosionPatternType>(*number);
    } else {
      auto pattern = Kind(entry, "ExplosionPattern", PatternTypes());
      if (!pattern) return std::move(pattern.Error()).Under(at);
      data.ExplosionPattern = *pattern;
    }
    // Both are written as numbers: a kind's own effects and sounds have no member name here.
    auto effect = Whole(entry, "EffectType", 0);
    if (!effect) return std::move(effect.Error()).Under(at);
    auto audio = Whole(entry, "AudioType", 0);
    if (!audio) return std::move(audio.Error()).Under(at);
    // The casts keep numbers that match no enum member, so nothing is refused here for being
    // unknown.
    data.EffectType = static_cast<EVisualEffectType>(*effect);
    data.AudioType = static_cast<ECoreAudio>(*audio);
    // Delays are taken as written: one below 0 is no wait, as the executors count it.
    auto iteration = Number(entry, "IterationDelay", 0.0f);
    if (!iteration) return std::move(iteration.Error()).Under(at);
    auto start = Number(entry, "StartDelay", 0.0f);
    if (!start) return std::move(start.Error()).Under(at);
    data.IterationDelay = *iteration;
    data.StartDelay = *start;
    assets.emplace(name, std::make_shared<const BlockExplosionAsset>(data));
  }
  return assets;
}

// Finds the shared record that an entry names. The errors already carry the full path through
// `at`, so callers return them as they are; adding Under(at) again would double the path.
Result<std::shared_ptr<const BlockExplosionAsset>> AssetOf(const json& entry, const std::string& at,
                                                           const AssetTable& assets) {
  const auto it = entry.find("ExploisonAsset");
  if (it == entry.end() || !it->is_string()) return LoadError::At(at + ".ExploisonAsset", "missing");
  const auto found = assets.find(it->get<std::string>());
  if (found == assets.end())
    return LoadError::At(at + ".ExploisonAsset", "no record \"" + it->get<std::string>() + "\" in _exploisonAssets");
  return found->second;
}

// Resolves explosions in two steps: first the table of named records, then the single and paired
// entries that look their record up in it. Names are resolved while loading, so a dangling name
// fails here and not in play. Both lists keep the written order.
Result<BlockExplosionDatabaseAsset> ReadExplosions(const json& root) {
  auto record = Root(root, "BlockExploisonDatabaseAsset");
  if (!record) return std::move(record.Error());
  const json& r = **record;
  auto assets = ReadAssets(r);
  if (!assets) return std::move(assets.Error());
  BlockExplosionDatabaseAsset database;

  auto singles = List(r, "_singleExploisons");
  if (!singles) return std::move(singles.Error());
  for (std::size_t i = 0; i < (*singles)->size(); ++i) {
    const json& entry = (**singles)[i];
    const std::string at = Index("_singleExploisons", i);
    auto kind = Kind(entry, "BombType", BombKinds());
    if (!kind) return std::move(kind.Error()).Under(at);
    auto asset = AssetOf(entry, at, *assets);
    if (!asset) return std::move(asset.Error());
    // Nothing stops two entries from naming the same bomb kind; both are kept, in order.
    database._singleExplosions.push_back({*kind, std::move(*asset)});
  }

  auto doubles = List(r, "_doubleExploisons");
  if (!doubles) return std::move(doubles.Error());
  for (std::size_t i = 0; i < (*doubles)->size(); ++i) {
    const json& entry = (**doubles)[i];
    const std::string at = Index("_doubleExploisons", i);
    // The record test gives an entry of the wrong type its own message, at the entry itself,
    // rather than one about a missing list. The empty path is filled in by Under just below.
    auto kinds =
        entry.is_object() ? List(entry, "BombTypes") : Result<const json*>(LoadError::At({}, "must be a record"));
    if (!kinds) return std::move(kinds.Error()).Under(at);
    DoubleExplosion pair;
    for (std::size_t k = 0; k < (*kinds)->size(); ++k) {
      auto kind = KindValue((**kinds)[k], BombKinds());
      // Two levels are joined so that the message names both the pair and the position inside its
      // list.
      if (!kind) return std::move(kind.Error()).Under(at + "." + Index("BombTypes", k));
      pair.BombTypes.push_back(*kind);
    }
    auto asset = AssetOf(entry, at, *assets);
    if (!asset) return std::move(asset.Error());
    pair.ExplosionAsset = std::move(*asset);
    database._doubleExplosions.push_back(std::move(pair));
  }
  return database;
}

// Reads the glow duration, its colour keys and the block kinds listed for it. The gradient that
// leaves here has at least one key, times from 0 to 1 and no step backwards in time, so code using
// it can rely on that order.
Result<BlockBackLightDatabaseAsset> ReadBackLight(const json& root) {
  auto record = Root(root, "BlockBackLightDatabaseAsset");
  if (!record) return std::move(record.Error());
  const json& r = **record;
  BlockBackLightDatabaseAsset asset;
  auto time = Seconds(r, "_lightTime");
  if (!time) return std::move(time.Error());
  // A glow that never ends would keep its record for good.
  if (!(*time > 0.0f)) return LoadError::At("_lightTime", "must be above 0 seconds");
  asset._lightTime = *time;

  auto keys = List(r, "_lightGradient");
  if (!keys) return std::move(keys.Error());
  // Refused because a gradient without keys has no colour to give at any time.
  if ((*keys)->empty()) return LoadError::At("_lightGradient", "needs at least one key");
  for (std::size_t i = 0; i < (*keys)->size(); ++i) {
    const json& key = (**keys)[i];
    const std::string at = Index("_lightGradient", i);
    if (!key.is_object()) return LoadError::At(at, "must be a record");
    const auto position = key.find("time");
    // The order of the tests matters: the iterator is compared with end before it is read, and the
    // type is known to be a number before get runs.
    if (position == key.end() || !position->is_number() || position->get<float>() < 0.0f ||
        position->get<float>() > 1.0f)
      return LoadError::At(at + ".time", "must be a number from 0 to 1");
    const auto colour = key.find("color");
    // A missing colour, one that is not text and one that cannot be parsed all become an empty
    // optional, so a single error covers the three cases.
    const auto parsed = colour != key.end() && colour->is_string() ? engine::ParseHexColor(colour->get<std::string>())
                                                                   : std::optional<engine::Color>{};
    if (!parsed) return LoadError::At(at + ".color", "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Only a step back is refused: times 0, 0.5, 0.5, 1 pass, while 0, 0.6, 0.4 fail at the third
    // key because 0.4 is below 0.6. The empty test guards back() for the first key, which need not
    // start at 0.
    if (!asset._lightGradient.empty() && position->get<float>() < asset._lightGradient.back().time)
      return LoadError::At(at + ".time", "keys must be in order of their time");
    asset._lightGradient.push_back({position->get<float>(), *parsed});
  }

  // Kept as a plain list: order and repeats stay as written.
  auto types = List(r, "_damageModules");
  if (!types) return std::move(types.Error());
  for (std::size_t i = 0; i < (*types)->size(); ++i) {
    auto type = KindValue((**types)[i], BlockKinds());
    if (!type) return std::move(type.Error()).Under(Index("_damageModules", i));
    asset._damageModules.push_back(*type);
  }
  return asset;
}

}  // namespace

// Text and source are separate, so a record can be parsed without a file behind it. Root lookup
// and field checks happen in ReadDamageConfig, which ParseWith receives as the reader.
Result<BlockDamageControllerConfig> ParseBlockDamageControllerConfig(const std::string& text,
                                                                     const std::string& source) {
  return ParseWith<BlockDamageControllerConfig>(text, source, ReadDamageConfig);
}

// The path serves twice, as the file to open and as the source passed on with the text.
Result<BlockDamageControllerConfig> LoadBlockDamageControllerConfig(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseBlockDamageControllerConfig(text, path); });
}

// ReadExplosions does the work on the parsed JSON; this function only ties it to the text and its
// source.
Result<BlockExplosionDatabaseAsset> ParseBlockExplosionDatabaseAsset(const std::string& text,
                                                                     const std::string& source) {
  return ParseWith<BlockExplosionDatabaseAsset>(text, source, ReadExplosions);
}

Result<BlockExplosionDatabaseAsset> LoadBlockExplosionDatabaseAsset(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseBlockExplosionDatabaseAsset(text, path); });
}

// Same split as for the other records, with ReadBackLight as the reader.
Result<BlockBackLightDatabaseAsset> ParseBlockBackLightDatabaseAsset(const std::string& text,
                                                                     const std::string& source) {
  return ParseWith<BlockBackLightDatabaseAsset>(text, source, ReadBackLight);
}

Result<BlockBackLightDatabaseAsset> LoadBlockBackLightDatabaseAsset(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseBlockBackLightDatabaseAsset(text, path); });
}

}  // namespace board
