// Least form of the battle pass's saved season: what the save patches change.
#include "events/battle_pass/battle_pass_storage.h"

#include <cstdio>
#include <optional>

#include "storage/record_json_extra.h"

namespace events {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;

namespace {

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
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
          6 ||
      used != 19)
    return std::nullopt;
  auto date = engine::DateTime::TryCreate(year, month, day, hour, minute, second);
  if (!date) return std::nullopt;
  std::size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    std::int64_t fraction = 0;
    int digits = 0;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      if (digits == 7) return std::nullopt;
      fraction = fraction * 10 + (text[at] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    while (digits++ < 7) fraction *= 10;
    date = date->AddTicks(fraction);
  }
  const std::string zone = text.substr(at);
  if (!zone.empty() && zone != "Z" && !(zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':'))
    return std::nullopt;
  return date;
}

bool ReadDateMember(const json& object, const char* key, engine::DateTime& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) return false;
  const auto date = FromIso(it->get<std::string>());
  if (!date) return false;
  out = *date;
  return true;
}

}  // namespace

bool ReadRecord(const std::string& text, BattlePassStorageData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  BattlePassStorageData record;
  if (!rj::ReadMember(*object, "State", record.State) ||
      !extra::ReadStringMember(*object, "SeasonId", record.SeasonId) ||
      !rj::ReadMember(*object, "IsRunning", record.IsRunning) ||
      !rj::ReadMember(*object, "RunsCount", record.RunsCount) ||
      !ReadDateMember(*object, "StartDateTime", record.StartDateTime) ||
      !ReadDateMember(*object, "FinishDateTime", record.FinishDateTime))
    return false;
  out = std::move(record);
  return true;
}

std::string WriteRecord(const BattlePassStorageData& record) {
  json seasonId = nullptr;
  if (!record.SeasonId.empty()) seasonId = record.SeasonId;
  return json{{"State", record.State},
              {"SeasonId", std::move(seasonId)},
              {"IsRunning", record.IsRunning},
              {"RunsCount", record.RunsCount},
              {"StartDateTime", ToIso(record.StartDateTime)},
              {"FinishDateTime", ToIso(record.FinishDateTime)}}
      .dump();
}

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

void BattlePassStorage::SetFinishDate(engine::DateTime value) {
  if (_data.FinishDateTime == value) return;
  _data.FinishDateTime = value;
  Changed();
}

}  // namespace events
