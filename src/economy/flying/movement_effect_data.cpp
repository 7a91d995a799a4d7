#include <nlohmann/json.hpp>
#include <string>

#include "economy/flying/movement_effect.h"
#include "engine/anim/anim_json.h"

namespace economy {

namespace {

using nlohmann::json;

bool ReadCurrency(const json& j, ECurrencyType& out, std::string& error) {
  if (j.is_string()) {
    if (auto type = CurrencyFromName(j.get<std::string>())) {
      out = *type;
      return true;
    }
    error = "unknown currency '" + j.get<std::string>() + "'";
    return false;
  }
  if (j.is_number_integer() && IsCurrencyType(j.get<std::int32_t>())) {
    out = static_cast<ECurrencyType>(j.get<std::int32_t>());
    return true;
  }
  error = "CurrencyType must be a currency name or number, not " + j.dump();
  return false;
}

bool ReadEffectType(const json& j, EMovementEffectType& out, std::string& error) {
  if (j == "Custom" || j == 0) {
    out = EMovementEffectType::Custom;
    return true;
  }
  if (j == "Default" || j == 1) {
    out = EMovementEffectType::Default;
    return true;
  }
  error = "EffectType must be \"Custom\" (0) or \"Default\" (1), not " + j.dump();
  return false;
}

bool ReadCurves(const json& j, MovementAnimationCurveData& out, std::string& error) {
  if (!j.is_object()) {
    error = "curve data must be an object";
    return false;
  }
  MovementAnimationCurveData data;
  for (auto [key, curve] : {std::pair{"Trajectory", &data.Trajectory}, std::pair{"Acceleration", &data.Acceleration},
                            std::pair{"Scale", &data.Scale}}) {
    const auto it = j.find(key);
    if (it == j.end()) {
      error = std::string("missing ") + key;
      return false;
    }
    std::string curveError;
    if (!engine::ReadAnimationCurve(*it, *curve, curveError)) {
      error = std::string(key) + ": " + curveError;
      return false;
    }
  }
  if (const auto it = j.find("TweenDuration"); it != j.end()) {
    if (!it->is_number() || it->get<float>() < 0.0f) {
      error = "TweenDuration must be a number of seconds, not negative";
      return false;
    }
    data.TweenDuration = it->get<float>();
  }
  out = std::move(data);
  return true;
}

bool Parse(const std::string& text, json& out, std::string& error) {
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    error = e.what();
    return false;
  }
  if (!out.is_object()) {
    error = "the text is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace

MovementEffectCurveDatabaseAsset::MovementEffectCurveDatabaseAsset() {
  _defaultCurves.Trajectory = engine::AnimationCurve::Constant(0.0f);
  _defaultCurves.Acceleration = engine::AnimationCurve::Constant(1.0f);
  _defaultCurves.Scale = engine::AnimationCurve::Constant(1.0f);
}

bool ReadMovementEffectDatabaseAsset(const std::string& text, MovementEffectDatabaseAsset& asset, std::string& error) {
  json j;
  if (!Parse(text, j, error)) return false;
  const auto list = j.find("_movementTypes");
  if (list == j.end() || !list->is_array()) {
    error = "missing the list \"_movementTypes\"";
    return false;
  }
  MovementEffectDatabaseAsset read;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    MovementEffectTypeData entry;
    std::string why;
    if (!e.is_object() || !e.contains("CurrencyType") || !e.contains("EffectType"))
      why = "needs \"CurrencyType\" and \"EffectType\"";
    else if (ReadCurrency(e["CurrencyType"], entry.CurrencyType, why) &&
             ReadEffectType(e["EffectType"], entry.EffectType, why))
      why.clear();
    if (!why.empty()) {
      error = "_movementTypes[" + std::to_string(i) + "]: " + why;
      return false;
    }
    read._movementTypes.push_back(entry);
  }
  asset = std::move(read);
  return true;
}

bool ReadMovementEffectCurveDatabaseAsset(const std::string& text, MovementEffectCurveDatabaseAsset& asset,
                                          std::string& error) {
  json j;
  if (!Parse(text, j, error)) return false;
  MovementEffectCurveDatabaseAsset read;
  const auto defaults = j.find("_defaultCurves");
  if (defaults == j.end()) {
    error = "missing \"_defaultCurves\"";
    return false;
  }
  std::string why;
  if (!ReadCurves(*defaults, read._defaultCurves, why)) {
    error = "_defaultCurves: " + why;
    return false;
  }
  if (const auto list = j.find("_curves"); list != j.end()) {
    if (!list->is_array()) {
      error = "\"_curves\" must be a list";
      return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      MovementEffectItemData entry;
      if (!e.is_object() || !e.contains("CurrencyType") || !e.contains("CurveData"))
        why = "needs \"CurrencyType\" and \"CurveData\"";
      else if (ReadCurrency(e["CurrencyType"], entry.CurrencyType, why) &&
               ReadCurves(e["CurveData"], entry.CurveData, why))
        why.clear();
      if (!why.empty()) {
        error = "_curves[" + std::to_string(i) + "]: " + why;
        return false;
      }
      read._curves.push_back(std::move(entry));
    }
  }
  asset = std::move(read);
  return true;
}

}  // namespace economy
