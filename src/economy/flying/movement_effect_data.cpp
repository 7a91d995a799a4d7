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

Result<ECurrencyType> ReadCurrency(const json& j, const std::string& field) {
  if (j.is_string()) {
    if (auto type = CurrencyFromName(j.get<std::string>())) return *type;
    return LoadError::At(field, "unknown currency '" + j.get<std::string>() + "'");
  }
  // A number past 32 bits is refused, not wrapped onto a currency.
  std::int32_t number = 0;
  if (j.is_number_integer() &&
      codec::Whole<std::int32_t>{}.Read(j, number, codec::Context{codec::Rules::Content, field}) &&
      IsCurrencyType(number))
    return static_cast<ECurrencyType>(number);
  return LoadError::At(field, "a currency name or number, not " + j.dump());
}

Result<EMovementEffectType> ReadEffectType(const json& j, const std::string& field) {
  if (j == "Custom" || j == 0) return EMovementEffectType::Custom;
  if (j == "Default" || j == 1) return EMovementEffectType::Default;
  return LoadError::At(field, "\"Custom\" (0) or \"Default\" (1), not " + j.dump());
}

Result<MovementAnimationCurveData> ReadCurves(const json& j, const std::string& field) {
  if (!j.is_object()) return LoadError::At(field, "curve data must be an object");
  MovementAnimationCurveData data;
  for (auto [key, curve] : {std::pair{"Trajectory", &data.Trajectory}, std::pair{"Acceleration", &data.Acceleration},
                            std::pair{"Scale", &data.Scale}}) {
    const auto it = j.find(key);
    if (it == j.end()) return LoadError::At(field, std::string("missing ") + key);
    auto read = engine::ReadAnimationCurve(*it);
    if (!read) return std::move(read.Error()).Under(field + "." + key);
    *curve = std::move(*read);
  }
  if (const auto it = j.find("TweenDuration"); it != j.end()) {
    if (!it->is_number() || it->get<float>() < 0.0f)
      return LoadError::At(field + ".TweenDuration", "must be a number of seconds, not negative");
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

// The entry's two members, each present.
std::optional<LoadError> NeedsMembers(const json& e, const std::string& field, const char* a, const char* b) {
  if (e.is_object() && e.contains(a) && e.contains(b)) return std::nullopt;
  return LoadError::At(field, std::string("needs \"") + a + "\" and \"" + b + "\"");
}

}  // namespace

MovementEffectCurveDatabaseAsset::MovementEffectCurveDatabaseAsset() {
  _defaultCurves.Trajectory = engine::AnimationCurve::Constant(0.0f);
  _defaultCurves.Acceleration = engine::AnimationCurve::Constant(1.0f);
  _defaultCurves.Scale = engine::AnimationCurve::Constant(1.0f);
}

Result<MovementEffectDatabaseAsset> ReadMovementEffectDatabaseAsset(const std::string& text) {
  auto parsed = Parse(text);
  if (!parsed) return std::move(parsed.Error());
  const json& j = **parsed;
  const auto list = j.find("_movementTypes");
  if (list == j.end() || !list->is_array()) return LoadError::At("_movementTypes", "missing the list");
  MovementEffectDatabaseAsset read;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    const std::string field = "_movementTypes[" + std::to_string(i) + "]";
    if (auto missing = NeedsMembers(e, field, "CurrencyType", "EffectType")) return std::move(*missing);
    auto currency = ReadCurrency(e["CurrencyType"], field + ".CurrencyType");
    if (!currency) return std::move(currency.Error());
    auto effect = ReadEffectType(e["EffectType"], field + ".EffectType");
    if (!effect) return std::move(effect.Error());
    read._movementTypes.push_back({*currency, *effect});
  }
  return read;
}

Result<MovementEffectCurveDatabaseAsset> ReadMovementEffectCurveDatabaseAsset(const std::string& text) {
  auto parsed = Parse(text);
  if (!parsed) return std::move(parsed.Error());
  const json& j = **parsed;
  MovementEffectCurveDatabaseAsset read;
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
      if (auto missing = NeedsMembers(e, field, "CurrencyType", "CurveData")) return std::move(*missing);
      auto currency = ReadCurrency(e["CurrencyType"], field + ".CurrencyType");
      if (!currency) return std::move(currency.Error());
      auto data = ReadCurves(e["CurveData"], field + ".CurveData");
      if (!data) return std::move(data.Error());
      read._curves.push_back({*currency, std::move(*data)});
    }
  }
  return read;
}

}  // namespace economy
