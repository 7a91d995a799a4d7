#pragma once
// The kinds of value only configuration records have, for their field tables
// (engine/core/record_codec.h, Rules::Config). Include this only from .cpp files: it
// brings in nlohmann-json.

#include <cstdio>
#include <string>

#include "app/time_texts.h"
#include "engine/core/date_time.h"
#include "engine/core/record_codec.h"

namespace config {

// Dates are "MM/dd/yyyy HH:mm" texts, whatever the device's locale.
struct ConfigDate {
  engine::Result<void> Read(const codec::json& value, engine::DateTime& out, const codec::Context& context) const {
    if (!value.is_string())
      return codec::Fail(codec::Mismatch(context, value, {"a date", "a date text", "must be a date"}));
    const auto& text = value.get_ref<const std::string&>();
    engine::DateTime parsed;
    if (!app::TimeParser{}.TryParse(text, parsed))
      return codec::Fail("date '" + text + "' is not \"MM/dd/yyyy HH:mm\"");
    out = parsed;
    return {};
  }
  codec::ordered_json Write(engine::DateTime value) const {
    char text[24];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", value.Month(), value.Day(), value.Year(), value.Hour(),
                  value.Minute());
    return std::string(text);
  }
};

}  // namespace config
