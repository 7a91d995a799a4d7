/*
 * Turns JSON text into an ApplicationSettings, or into a LoadError that carries the offending key.
 * Each helper fills its output and returns the problem as text, an empty string meaning success.
 * FromJson runs them in a fixed order and fills the result only from values that passed. Load
 * hands FromJson to LoadFile as the parser.
 */
#include "engine/app/application_settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/scene/template_library.h"

namespace engine {

namespace {

using json = nlohmann::json;

// The field's problem, or empty when it reads.
std::string ReadName(const json& j, const char* key, std::string& out, bool required) {
  auto it = j.find(key);
  // An absent optional key leaves out untouched, which the title's fallback relies on; a title
  // that is present but empty is still an error.
  if (it == j.end()) return required ? "is missing" : "";
  if (!it->is_string() || it->get<std::string>().empty()) return "expected a non-empty string";
  out = it->get<std::string>();
  return "";
}

std::string ReadSize(const json& j, const char* key, Vec2& out) {
  auto it = j.find(key);
  if (it == j.end()) return "is missing";
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return "expected [width, height]";
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (!(out.x > 0.0f && out.y > 0.0f)) return "both sides must be above 0";
  return "";
}

std::string ReadColor(const json& j, const char* key, Color& out) {
  auto it = j.find(key);
  if (it == j.end()) return "is missing";
  // A value that is not a string and a string that does not parse both end as nullopt, so they
  // share one message.
  const auto color = it->is_string() ? ParseHexColor(it->get<std::string>()) : std::nullopt;
  if (!color) return "expected \"#RRGGBB\" or \"#RRGGBBAA\"";
  out = *color;
  return "";
}

}  // namespace

Result<ApplicationSettings> ApplicationSettings::FromJson(const std::string& text) {
  // The false turns off parse exceptions; malformed text gives a discarded value instead, tested
  // next.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return LoadError::At({}, "not a JSON object");
  ApplicationSettings s;
  Vec2 window, reference;
  Color background;
  std::optional<LoadError> error;
  auto failed = [&](const char* key, const std::string& problem) {
    if (problem.empty()) return false;
    error = LoadError::At(key, problem);
    return true;
  };
  // The || chain stops at the first problem, so one error is reported per load, and error is set
  // whenever this branch is taken.
  if (failed("organization", ReadName(j, "organization", s.organization, true)) ||
      failed("application", ReadName(j, "application", s.application, true)) ||
      failed("windowTitle", ReadName(j, "windowTitle", s.windowTitle, false)) ||
      failed("windowSize", ReadSize(j, "windowSize", window)) ||
      failed("referenceResolution", ReadSize(j, "referenceResolution", reference)) ||
      failed("background", ReadColor(j, "background", background)))
    return std::move(*error);
  if (s.windowTitle.empty()) s.windowTitle = s.application;
  // The cast drops any fraction, so 480.9 becomes 480.
  s.windowWidth = static_cast<int>(window.x);
  s.windowHeight = static_cast<int>(window.y);
  s.view.referenceResolution = reference;
  s.view.background = background;
  return s;
}

Result<ApplicationSettings> ApplicationSettings::Load(const std::string& path) { return LoadFile(path, FromJson); }

}  // namespace engine
