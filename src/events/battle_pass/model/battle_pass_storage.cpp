/*
 * Converts the saved season to and from JSON text and implements the storage methods that do more
 * than set one field. ReadRecord and WriteRecord go through one field table, which hands the dates
 * to IsoDate and the step tables to StepTablesKind, and that in turn uses a small codec for a
 * single step. The public methods that change data end in Changed(), inherited from the storage
 * base, while edits made through the pointer from GetStepData need a ForceSaveInvoke from the
 * caller.
 */
#include "events/battle_pass/model/battle_pass_storage.h"

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/core/record_read_report.h"

namespace events {

namespace {

// A point in time as "yyyy-MM-ddTHH:mm:ss[.fffffff]".
struct IsoDate {
  // Assigns out last, so a value that is no text, or a text that is no date, leaves the earlier
  // date in place.
  engine::Result<void> Read(const codec::json& value, engine::DateTime& out, const codec::Context& context) const {
    if (!value.is_string()) return codec::Fail(codec::Mismatch(context, value, {"a date", "a date", ""}));
    const auto date = engine::DateTime::FromIso(value.get<std::string>());
    if (!date) return codec::Fail(codec::Shown(value) + " is not a date");
    out = *date;
    return {};
  }
  codec::ordered_json Write(engine::DateTime value) const { return value.ToIso(); }
};

// One step of a track: {"StepNumber": 0, "State": 3}.
const codec::Record<BattlePassStepData>& BattlePassStepCodec() {
  constexpr auto kRequired = codec::Presence::Required;
  // Built on the first call and deliberately not deleted, so it can still be used while other
  // static objects are destroyed at exit. Both fields are required: a step without State fails to
  // read instead of passing as Empty.
  static const auto& codec = *new auto(codec::Record<BattlePassStepData>(codec::Rules::Saved)
                                           .KeepOrder()
                                           .Field("StepNumber", &BattlePassStepData::StepNumber, {}, kRequired)
                                           .Field("State", &BattlePassStepData::State, {}, kRequired));
  return codec;
}

// "StepData": {"Free": {"0": {"StepNumber": 0, "State": 3}, ...}, "Premium": ..., "Final": ...}.
// A track or a step that does not read is dropped alone, counted for the save layer.
struct StepTablesKind {
  engine::Result<void> Read(const codec::json& value, BattlePassStepTables& out, const codec::Context& context) const {
    // A null counts as no tables and clears out; other values that are not objects, such as an
    // array, fail instead.
    if (value.is_null()) {
      out.clear();
      return {};
    }
    if (!value.is_object()) return codec::Fail(codec::Mismatch(context, value, {"an object", "an object", ""}));
    // Gathered aside and moved in at the end, so the result replaces what out held and is not
    // merged with it.
    BattlePassStepTables tables;
    for (auto track = value.begin(); track != value.end(); ++track) {
      EBattlePassRewardConfigType type = EBattlePassRewardConfigType::None;
      // Reading and writing share the spelling of RewardConfigTypeName. A new track must join this
      // list too, or its saved table is dropped on load. A table named None is dropped as well,
      // since None marks no match.
      for (auto candidate : {EBattlePassRewardConfigType::Free, EBattlePassRewardConfigType::Premium,
                             EBattlePassRewardConfigType::Final})
        if (track.key() == RewardConfigTypeName(candidate)) type = candidate;
      if (type == EBattlePassRewardConfigType::None || !track.value().is_object()) {
        engine::Log::Warning(std::string("BattlePassStorageData: StepData.") + track.key() +
                             ": not a reward track; dropped");
        // Adds one for the whole track, however many steps it held.
        ++codec::CurrentReadReport().skipped;
        continue;
      }
      // Creates the entry before a step is read, so a track saved as an empty object still exists
      // and GetStepData gives an empty table for it, not nullptr.
      BattlePassStepTable& table = tables[type];
      for (auto step = track.value().begin(); step != track.value().end(); ++step) {
        char* end = nullptr;
        const long number = std::strtol(step.key().c_str(), &end, 10);
        const auto data = BattlePassStepCodec().ReadValue(step.value());
        // A failed read must be tested first, as data has no StepNumber then. The key has to be a
        // number to its last character: 7 passes with StepNumber 7, while 7a stops at the letter,
        // an empty key has no digits, and 7 with StepNumber 8 disagrees.
        if (!data || end == step.key().c_str() || *end != '\0' || data->StepNumber != number) {
          engine::Log::Warning("BattlePassStorageData: StepData." + track.key() + "." + step.key() +
                               ": not a step of that number; dropped");
          ++codec::CurrentReadReport().skipped;
          continue;
        }
        table[data->StepNumber] = *data;
      }
    }
    out = std::move(tables);
    return {};
  }
  codec::ordered_json Write(const BattlePassStepTables& tables) const {
    codec::ordered_json object = codec::ordered_json::object();
    for (const auto& [type, table] : tables) {
      codec::ordered_json steps = codec::ordered_json::object();
      // The map runs in numeric order and ordered_json keeps it, so step 2 is written before step
      // 10; sorting the keys as text would swap them.
      for (const auto& [number, step] : table) steps[std::to_string(number)] = BattlePassStepCodec().Write(step);
      object[RewardConfigTypeName(type)] = std::move(steps);
    }
    return object;
  }
};

const codec::Record<BattlePassStorageData>& BattlePassCodec() {
  using Data = BattlePassStorageData;
  // These names are the save format, so renaming one cuts off the value in existing saves. State
  // is stored as a number, which ties the enum's numbering to those saves too.
  static const auto& codec =
      *new auto(codec::Record<Data>(codec::Rules::Saved)
                    .KeepOrder()
                    .Field("State", &Data::State)
                    .Field("SeasonId", &Data::SeasonId, codec::TextOrNull{.emptyAsNull = true})
                    .Field("IsRunning", &Data::IsRunning)
                    .Field("IsPremiumPassActive", &Data::IsPremiumPassActive)
                    .Field("IsPremiumTaken", &Data::IsPremiumTaken)
                    .Field("RunsCount", &Data::RunsCount, codec::NotNegative<std::int32_t>())
                    .Field("CurrentStepProgress", &Data::CurrentStepProgress, codec::NotNegative<std::int32_t>())
                    .Field("NextStepProgress", &Data::NextStepProgress, codec::NotNegative<std::int32_t>())
                    .Field("ReceivedPointsCount", &Data::ReceivedPointsCount, codec::NotNegative<std::int32_t>())
                    .Field("StartDateTime", &Data::StartDateTime, IsoDate{})
                    .Field("FinishDateTime", &Data::FinishDateTime, IsoDate{})
                    .Field("IsDebug", &Data::IsDebug)
                    .Field("IsNotify", &Data::IsNotify)
                    .Field("PointsModifier", &Data::PointsModifier)
                    .Field("PassedTutorials", &Data::PassedTutorials, codec::ListOf<std::int32_t>())
                    .Field("StepData", &Data::StepData, StepTablesKind{}));
  return codec;
}

}  // namespace

std::string RewardConfigTypeName(EBattlePassRewardConfigType type) {
  // Has no default case, so a compiler can warn when a new track is left out.
  switch (type) {
    case EBattlePassRewardConfigType::None: return "None";
    case EBattlePassRewardConfigType::Free: return "Free";
    case EBattlePassRewardConfigType::Premium: return "Premium";
    case EBattlePassRewardConfigType::Final: return "Final";
  }
  return {};
}

bool ReadRecord(const std::string& text, BattlePassStorageData& out) {
  return codec::ReadInto(BattlePassCodec(), text, out);
}

std::string WriteRecord(const BattlePassStorageData& record) { return BattlePassCodec().WriteText(record); }

void BattlePassStorage::SetSeasonId(const std::string& value) {
  if (!_data.SeasonId.empty() && _data.SeasonId == value) return;
  _data.SeasonId = value;
  Changed();
}

// Looks up without creating the track. The pointer leads into the live map, so fetch it again
// after SetStepData or a reset, which destroy the tables.
BattlePassStepTable* BattlePassStorage::GetStepData(EBattlePassRewardConfigType rewardType) {
  const auto it = _data.StepData.find(rewardType);
  return it == _data.StepData.end() ? nullptr : &it->second;
}

void BattlePassStorage::SetStepData(BattlePassStepTables data) {
  // Replaces all tracks at once: one that is absent from data is gone afterwards.
  _data.StepData = std::move(data);
  Changed();
}

// Does not save by itself, so the caller can join it with other changes and save once.
void BattlePassStorage::ClearProgress() {
  _data.PassedTutorials.clear();
  _data.ReceivedPointsCount = 0;
  _data.CurrentStepProgress = 0;
  _data.NextStepProgress = 0;
  _data.IsPremiumPassActive = false;
  _data.IsPremiumTaken = false;
  _data.IsNotify = false;
  _data.StepData.clear();
  _data.PointsModifier = 1;
  _isComplete = false;
}

void BattlePassStorage::ResetAll() {
  // Writes the fields directly because SetIsRunning and SetState would each call Changed() on a
  // half-reset season; this way one call in ResetProgress covers the finished result.
  _data.IsRunning = false;
  _data.State = static_cast<std::int32_t>(EBattlePassEventState::Initial);
  ResetProgress();
}

void BattlePassStorage::ResetProgress() {
  ClearProgress();
  Changed();
}

}  // namespace events
