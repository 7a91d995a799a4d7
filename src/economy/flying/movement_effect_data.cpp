/*
 * Turns the JSON texts of the two flying-item assets into plain structs, one pairing currencies
 * with effect types, the other with curves. Each reader parses its text, walks the list in order
 * and hands single values to the small Read helpers. The first value of a wrong kind ends the read
 * with an error that carries its path, so a caller gets a whole asset or none. List order is kept
 * because the providers take the first match for a currency.
 */
#include <optional>
#include <string>

#include "economy/flying/movement_effect.h"
#include "engine/anim/anim_json.h"
#include "engine/core/record_codec.h"

namespace economy {

namespace {

using engine::LoadError;
using engine::Result;
using nlohmann::json;

// A name no currency has gives no currency: its entry is one no lookup finds. A number is
// taken as written; one past 32 bits is refused, not wrapped onto a currency.
Result<std::optional<ECurrencyType>> ReadCurrency(const json& j, const std::string& field) {
  // Two layers of result: the outer one fails on a wrong kind of value, the inner optional is
  // empty when the name matches no currency. Callers must test both before using the value.
  if (j.is_string()) return CurrencyFromName(j.get<std::string>());
  std::int32_t number = 0;
  // Only whole numbers get through: 3 is read, while 3.0 parses as a floating value and ends in
  // the error below.
  if (j.is_number_integer() &&
      codec::Whole<std::int32_t>{}.Read(j, number, codec::Context{codec::Rules::Content, field}))
    return std::optional{static_cast<ECurrencyType>(number)};
  return LoadError::At(field, "a currency name or number, not " + j.dump());
}

// Only Custom flies the curves; any other type flies straight, as Default does.
Result<EMovementEffectType> ReadEffectType(const json& j, const std::string& field) {
  if (j == "Custom") return EMovementEffectType::Custom;
  if (j.is_string()) return EMovementEffectType::Default;
  std::int32_t number = 0;
  // The number is not checked against the enum: 0 is Custom, while 7 stays 7 and flies straight
  // because the factory tests for Custom alone.
  if (j.is_number_integer() &&
      codec::Whole<std::int32_t>{}.Read(j, number, codec::Context{codec::Rules::Content, field}))
    return static_cast<EMovementEffectType>(number);
  return LoadError::At(field, "an effect type name or number, not " + j.dump());
}

Result<MovementAnimationCurveData> ReadCurves(const json& j, const std::string& field) {
  if (!j.is_object()) return LoadError::At(field, "curve data must be an object");
  MovementAnimationCurveData data;
  for (auto [key, curve] : {std::pair{"Trajectory", &data.Trajectory}, std::pair{"Acceleration", &data.Acceleration},
                            std::pair{"Scale", &data.Scale}}) {
    // An absent key leaves the constant curve that data was built with; a key that is present must
    // be readable, or the whole read fails.
    const auto it = j.find(key);
    if (it == j.end()) continue;
    auto read = engine::ReadAnimationCurve(*it);
    if (!read) return std::move(read.Error()).Under(field + "." + key);
    *curve = std::move(*read);
  }
  // A negative duration is a path flown at once: the tween takes it as no time.
  if (const auto it = j.find("TweenDuration"); it != j.end()) {
    if (!it->is_number()) return LoadError::At(field + ".TweenDuration", "must be a number of seconds");
    data.TweenDuration = it->get<float>();
  }
  return data;
}

// Every game of a process reads the same shipped text: its parse is shared, read only.
Result<std::shared_ptr<const json>> Parse(const std::string& text) {
  auto out = codec::ParseContentText(text);
  if (out->is_discarded()) return LoadError::At({}, "not a JSON text");
  if (!out->is_object()) return LoadError::At({}, "the text is not a JSON object");
  return out;
}

}  // namespace

Result<MovementEffectDatabaseAsset> ReadMovementEffectDatabaseAsset(const std::string& text) {
  auto parsed = Parse(text);
  if (!parsed) return std::move(parsed.Error());
  // parsed shares ownership of the tree, so j and the iterators into it hold only while parsed
  // lives.
  const json& j = **parsed;
  const auto list = j.find("_movementTypes");
  if (list == j.end() || !list->is_array()) return LoadError::At("_movementTypes", "missing the list");
  MovementEffectDatabaseAsset read;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    const std::string field = "_movementTypes[" + std::to_string(i) + "]";
    if (!e.is_object()) return LoadError::At(field, "must be an object");
    MovementEffectTypeData entry;
    if (const auto it = e.find("CurrencyType"); it != e.end()) {
      auto currency = ReadCurrency(*it, field + ".CurrencyType");
      if (!currency) return std::move(currency.Error());
      // An unknown currency name drops the entry before its effect type is looked at.
      if (!*currency) continue;
      entry.CurrencyType = **currency;
    }
    if (const auto it = e.find("EffectType"); it != e.end()) {
      auto effect = ReadEffectType(*it, field + ".EffectType");
      if (!effect) return std::move(effect.Error());
      entry.EffectType = *effect;
    }
    read._movementTypes.push_back(entry);
  }
  return read;
}

Result<MovementEffectCurveDatabaseAsset> ReadMovementEffectCurveDatabaseAsset(const std::string& text) {
  auto parsed = Parse(text);
  if (!parsed) return std::move(parsed.Error());
  const json& j = **parsed;
  MovementEffectCurveDatabaseAsset read;
  // The default curves are required, since GetCurveData falls back to them, whereas a missing
  // _curves list just leaves no entries. An empty object is enough here and gives the constant
  // curves.
  const auto defaults = j.find("_defaultCurves");
  if (defaults == j.end()) return LoadError::At("_defaultCurves", "missing");
  auto curves = ReadCurves(*defaults, "_defaultCurves");
  if (!curves) return std::move(curves.Error());
  read._defaultCurves = std::move(*curves);
  if (const auto list = j.find("_curves"); list != j.end()) {
    if (!list->is_array()) return LoadError::At("_curves", "must be a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      const std::string field = "_curves[" + std::to_string(i) + "]";
      if (!e.is_object()) return LoadError::At(field, "must be an object");
      MovementEffectItemData entry;
      if (const auto it = e.find("CurrencyType"); it != e.end()) {
        auto currency = ReadCurrency(*it, field + ".CurrencyType");
        if (!currency) return std::move(currency.Error());
        if (!*currency) continue;
        entry.CurrencyType = **currency;
      }
      // An entry without CurveData keeps the constant curves of the struct, not _defaultCurves,
      // because the lookup finds the entry and stops there.
      if (const auto it = e.find("CurveData"); it != e.end()) {
        auto data = ReadCurves(*it, field + ".CurveData");
        if (!data) return std::move(data.Error());
        entry.CurveData = std::move(*data);
      }
      read._curves.push_back(std::move(entry));
    }
  }
  return read;
}

}  // namespace economy
