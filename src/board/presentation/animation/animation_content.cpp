/*
 * Turns the animation settings JSON into typed records, and maps clip kinds to their names and
 * back. Loading passes the file's text to parsing, which hands the JSON tree to Read; Read fills
 * three databases in turn and stops at the first error. Errors travel as Result values: the inner
 * readers name a place relative to their own object, and each caller puts its part of the path in
 * front, up to the file name. One name table serves both the settings reader and the name lookup.
 */
#include "board/presentation/animation/animation_content.h"

#include <array>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/anim/anim_json.h"
#include "engine/core/record_codec.h"

namespace board {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

// The position is the enum's numeric value, so the order must follow EBlockAnimationType: "ON_TAP"
// stands at index 14 and answers for value 14. An entry inserted midway shifts the meaning of all
// after it. The size is written out: a longer list does not compile, a shorter one leaves null
// pointers at the end.
constexpr std::array<const char*, 39> kAnimationNames = {
    "ON_SPAWNED",
    "ON_GRAVITY_FINISHED",
    "ON_SWIPE_HORIZONTAL_MAJOR",
    "ON_SWIPE_HORIZONTAL_MINOR",
    "ON_SWIPE_VERTICAL_MAJOR",
    "ON_SWIPE_VERTICAL_MINOR",
    "ON_IDLE",
    "ON_SPAWNEDUP",
    "ON_DESTROY",
    "ON_DAMAGE_LEFT",
    "ON_DAMAGE_RIGHT",
    "ON_DAMAGE_UP",
    "ON_DAMAGE_DOWN",
    "ON_ACTIVATION",
    "ON_TAP",
    "ON_FROMMATCHNEARBY",
    "ON_BOOST_DAMAGE_UP",
    "ON_BOOST_DAMAGE_UP_RIGHT",
    "ON_BOOST_DAMAGE_RIGHT",
    "ON_BOOST_DAMAGE_RIGHT_DOWN",
    "ON_BOOST_DAMAGE_DOWN",
    "ON_BOOST_DAMAGE_DOWN_LEFT",
    "ON_BOOST_DAMAGE_LEFT",
    "ON_BOOST_DAMAGE_LEFT_UP",
    "ON_BOOST_DAMAGE_NEAR_UP",
    "ON_BOOST_DAMAGE_NEAR_UP_RIGHT",
    "ON_BOOST_DAMAGE_NEAR_RIGHT",
    "ON_BOOST_DAMAGE_NEAR_RIGHT_DOWN",
    "ON_BOOST_DAMAGE_NEAR_DOWN",
    "ON_BOOST_DAMAGE_NEAR_DOWN_LEFT",
    "ON_BOOST_DAMAGE_NEAR_LEFT",
    "ON_BOOST_DAMAGE_NEAR_LEFT_UP",
    "ON_BEFORE_GOAL",
    "ON_FADE_IN",
    "ON_FADE_OUT",
    "ON_DESTROY_NO_MATCH",
    "ON_SPAWN_NO_MATCH",
    "ON_ICE_SPAWN",
    "ON_CHIPSHAKE",
};

using codec::KindNames;
using codec::fields::Index;
using codec::fields::Kind;
using codec::fields::Number;
using codec::fields::Object;
using codec::fields::RequiredList;

Result<MergeAnimatorSetting> ReadMerge(const json& object) {
  MergeAnimatorSetting setting;
  auto time = Number(object, "_timeAnimation", std::nullopt, false);
  if (!time) return std::move(time.Error());
  auto factor = Number(object, "_factorPosition", std::nullopt, false);
  if (!factor) return std::move(factor.Error());
  setting._timeAnimation = *time;
  setting._factorPosition = *factor;
  // Pairs each JSON key with the member it fills, so the three curves share one set of checks; the
  // first bad one in this order is reported.
  for (auto [field, curve] :
       {std::pair{"_curvePosition", &setting._curvePosition}, std::pair{"_curveScale", &setting._curveScale},
        std::pair{"_curveAlpha", &setting._curveAlpha}}) {
    // Must come before the lookup below: operator[] on a const json object requires the key to
    // exist.
    if (!object.contains(field)) return LoadError::At(field, "missing");
    auto read = engine::ReadAnimationCurve(object[field]);
    // Keeps only the reason and names the curve's field as the place. A bad "_curveScale"
    // therefore ends up reported beneath the path Read adds for the merge setting.
    if (!read) return LoadError::At(std::string(field), read.Error().reason);
    *curve = std::move(*read);
  }
  return setting;
}

Result<MovementLoopAnimationCurveData> ReadCurveData(const json& object) {
  MovementLoopAnimationCurveData data;
  // The third member goes to Number as its last argument, so the rule about negative values is
  // chosen per field: StartSpeed and FixedStartRotation pass false, the rest true.
  for (auto [field, value, negative] : {std::tuple{"InitAngleDeviation", &data.InitAngleDeviation, true},
                                        std::tuple{"StartSpeed", &data.StartSpeed, false},
                                        std::tuple{"AccelerationSpeed", &data.AccelerationSpeed, true},
                                        std::tuple{"StartSpeedRotation", &data.StartSpeedRotation, true},
                                        std::tuple{"AccelerationSpeedRotation", &data.AccelerationSpeedRotation, true},
                                        std::tuple{"FixedStartRotation", &data.FixedStartRotation, false}}) {
    auto read = Number(object, field, std::nullopt, negative);
    if (!read) return std::move(read.Error());
    *value = *read;
  }
  return data;
}

Result<AnimationDatabases> Read(const json& root) {
  // Tested ahead of the object check, since a discarded value is no object either and would get
  // the wrong message.
  if (root.is_discarded()) return LoadError::At({}, "not valid JSON");
  if (!root.is_object()) return LoadError::At({}, "must be an object");
  AnimationDatabases databases;

  auto chips = Object(root, "AnimationChipsDatabaseAsset");
  if (!chips) return std::move(chips.Error());
  if (!(*chips)->contains("_mergeAnimatorSetting"))
    return LoadError::At("AnimationChipsDatabaseAsset._mergeAnimatorSetting", "missing");
  auto merge = ReadMerge((**chips)["_mergeAnimatorSetting"]);
  if (!merge) return std::move(merge.Error()).Under("AnimationChipsDatabaseAsset._mergeAnimatorSetting");
  databases.chips._mergeAnimatorSetting = std::move(*merge);

  auto speeds = Object(root, "ChipAnimationSpeedDatabaseAsset");
  if (!speeds) return std::move(speeds.Error());
  auto speedList = RequiredList(**speeds, "_chipAnimationSpeedDatas");
  if (!speedList) return std::move(speedList.Error()).Under("ChipAnimationSpeedDatabaseAsset");
  for (std::size_t i = 0; i < (*speedList)->size(); ++i) {
    const json& entry = (**speedList)[i];
    const std::string where = "ChipAnimationSpeedDatabaseAsset." + Index("_chipAnimationSpeedDatas", i);
    auto type = Kind(entry, "_animationType", BlockAnimationKinds());
    if (!type) return std::move(type.Error()).Under(where);
    auto speed = Number(entry, "_animationSpeed", std::nullopt, false);
    if (!speed) return std::move(speed.Error()).Under(where);
    // Rows are appended in file order with no check for repeats, so a kind listed twice yields two
    // rows.
    databases.speeds._chipAnimationSpeedDatas.push_back({*type, *speed});
  }

  auto curves = Object(root, "LoopAnimationCurveDatabaseAsset");
  if (!curves) return std::move(curves.Error());
  auto airplanes = RequiredList(**curves, "_airplanes");
  if (!airplanes) return std::move(airplanes.Error()).Under("LoopAnimationCurveDatabaseAsset");
  for (std::size_t i = 0; i < (*airplanes)->size(); ++i) {
    const std::string where = "LoopAnimationCurveDatabaseAsset." + Index("_airplanes", i);
    const json& entry = (**airplanes)[i];
    // Reports a number or list standing in for a record against the entry itself, before any field
    // is looked up.
    if (!entry.is_object()) return LoadError::At(where, "must be an object");
    auto data = ReadCurveData(entry);
    if (!data) return std::move(data.Error()).Under(where);
    databases.curves._airplanes.push_back(*data);
  }
  return databases;
}

}  // namespace

const KindNames<EBlockAnimationType>& BlockAnimationKinds() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const KindNames<EBlockAnimationType> names = [] {
    KindNames<EBlockAnimationType> n{"clip kind", {}};
    for (std::size_t i = 0; i < kAnimationNames.size(); ++i)
      n.members.emplace_back(static_cast<EBlockAnimationType>(i), kAnimationNames[i]);
    return n;
  }();
  return names;
}

const char* BlockAnimationTypeName(EBlockAnimationType type) {
  const auto i = static_cast<std::size_t>(type);
  // The unsigned cast lets one comparison cover both ends: 38 gives "ON_CHIPSHAKE", while 39 or a
  // negative value gives an empty string.
  return i < kAnimationNames.size() ? kAnimationNames[i] : "";
}

Result<AnimationDatabases> ParseAnimationDatabases(const std::string& text, const std::string& source) {
  // The arguments mean no callback, no exceptions and comments allowed; a syntax error comes back
  // as a discarded value, which Read turns into an error.
  auto read = Read(json::parse(text, nullptr, false, true));
  if (!read) return std::move(read.Error()).InFile(source);
  return read;
}

Result<AnimationDatabases> LoadAnimationDatabases(const std::string& path) {
  return engine::LoadFile(path, [&](const std::string& text) { return ParseAnimationDatabases(text, path); });
}

}  // namespace board
