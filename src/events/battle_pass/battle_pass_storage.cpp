// Least form of the battle pass's saved season: what the save patches change.
#include "events/battle_pass/battle_pass_storage.h"

#include <cstdio>
#include <optional>

#include "engine/core/record_codec.h"

namespace events {

namespace {

// Writes a whole second without a fraction and anything finer with exactly seven digits: half a
// second past 18:00:00 becomes "18:00:00.5000000". FromIso reads both forms back.
std::string ToIso(engine::DateTime value) {
  char text[40];
  const auto fraction = static_cast<long long>(value.Ticks() % engine::TimeSpan::TicksPerSecond);
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                value.Hour(), value.Minute(), value.Second());
  std::string out = text;
  if (fraction != 0) {
    std::snprintf(text, sizeof text, ".%07lld", fraction);
    out += text;
  }
  return out;
}

// "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up to seven digits and an optional
// zone ("Z" or "+hh:mm"), which is ignored: the wall-clock time is kept.
std::optional<engine::DateTime> FromIso(const std::string& text) {
  // The count in used is not part of sscanf's result, hence the separate test. Requiring 19
  // characters rejects shortened fields such as "2026-1-2T3:04:05", which the format alone would
  // accept.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
          6 ||
      used != 19)
    return std::nullopt;
  auto date = engine::DateTime::TryCreate(year, month, day, hour, minute, second);
  if (!date) return std::nullopt;
  std::size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    // The digits are scaled up to seven places to become ticks: ".5" reads as 5 with one digit, is
    // multiplied by ten six times and gives 5000000.
    std::int64_t fraction = 0;
    int digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      // An eighth digit would be finer than one tick, so the text is refused rather than rounded.
      if (digits == 7) return std::nullopt;
      fraction = fraction * 10 + (text[at] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    while (digits++ < 7) fraction *= 10;
    date = date->AddTicks(fraction);
  }
  // Whatever follows the seconds or the fraction must have the shape of a zone, so trailing text
  // makes the whole date invalid.
  const std::string zone = text.substr(at);
  if (!zone.empty() && zone != "Z" && !(zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':'))
    return std::nullopt;
  return date;
}

namespace bp_codec = engine::record_codec;

// A point in time as "yyyy-MM-ddTHH:mm:ss[.fffffff]".
struct IsoDate {
  // The target is assigned only after the text has parsed, so a failed read leaves the old date in
  // place.
  engine::Result<void> Read(const bp_codec::json& value, engine::DateTime& out,
                            const bp_codec::Context& context) const {
    if (!value.is_string()) return bp_codec::Fail(bp_codec::Mismatch(context, value, {"a date", "a date", ""}));
    const auto date = FromIso(value.get<std::string>());
    if (!date) return bp_codec::Fail(bp_codec::Shown(value) + " is not a date");
    out = *date;
    return {};
  }
  bp_codec::ordered_json Write(engine::DateTime value) const { return ToIso(value); }
};

// Built once and shared by reading and writing, which keeps both on the same set of fields. The
// quoted names belong to the saved text, not to the struct: renaming a member must leave its
// string alone, or existing saves no longer match.
const bp_codec::Record<BattlePassStorageData>& BattlePassCodec() {
  using Data = BattlePassStorageData;
  static const auto& codec =
      *new auto(bp_codec::Record<Data>(bp_codec::Rules::Saved)
                    .Field("State", &Data::State)
                    .Field("SeasonId", &Data::SeasonId, bp_codec::TextOrNull{.emptyAsNull = true})
                    .Field("IsRunning", &Data::IsRunning)
                    .Field("RunsCount", &Data::RunsCount)
                    .Field("StartDateTime", &Data::StartDateTime, IsoDate{})
                    .Field("FinishDateTime", &Data::FinishDateTime, IsoDate{}));
  return codec;
}

}  // namespace

// The result has to be checked, as it tells whether the text could be read.
bool ReadRecord(const std::string& text, BattlePassStorageData& out) {
  return bp_codec::ReadInto(BattlePassCodec(), text, out);
}

std::string WriteRecord(const BattlePassStorageData& record) { return BattlePassCodec().WriteText(record); }

// The value is stored before Changed(), so whatever that call triggers already sees the new count.
// The other setters keep the same order.
void BattlePassStorage::SetRunsCount(std::int32_t value) {
  if (_data.RunsCount == value) return;
  _data.RunsCount = value;
  Changed();
}

void BattlePassStorage::SetIsRunning(bool value) {
  if (_data.IsRunning == value) return;
  _data.IsRunning = value;
  Changed();
}

void BattlePassStorage::SetStartDate(engine::DateTime value) {
  if (_data.StartDateTime == value) return;
  _data.StartDateTime = value;
  Changed();
}

// The order of start and finish is not checked here. A caller that takes the date from input
// compares it with the start first.
void BattlePassStorage::SetFinishDate(engine::DateTime value) {
  if (_data.FinishDateTime == value) return;
  _data.FinishDateTime = value;
  Changed();
}

}  // namespace events
