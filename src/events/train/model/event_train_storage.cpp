/*
 * Converts the train's saved record to text and back through one table of fields, so reading and
 * writing use the same keys. The table is built on first use, and every later read or write shares
 * it.
 */
#include "events/train/model/event_train_storage.h"

#include "economy/currencies/currency_json.h"
#include "engine/core/record_codec.h"

namespace events {

namespace {

const codec::Record<EventTrainStorageData>& EventTrainStorageCodec() {
  using codec::ListOf;
  using codec::MaybeOf;
  using codec::Record;
  constexpr auto kSaved = codec::Rules::Saved;
  using Items = std::vector<economy::CurrencyItemData>;
  // Allocated once and never freed, so a save made while the program's static objects are being
  // destroyed still finds its codec. It comes before the record's codec, which takes it for the
  // elements of RewardDatas.
  static const auto& reward = *new auto(
      Record<RewardStoredData>(kSaved)
          .KeepOrder()
          .Field("Progress", &RewardStoredData::Progress)
          .Field("Items", &RewardStoredData::Items,
                 MaybeOf<Items>(economy::SavedCurrencyItemListKind("EventTrainStorageData RewardDatas Items"))));
  using Data = EventTrainStorageData;
  using Levels = std::vector<std::string>;
  using Rewards = std::vector<RewardStoredData>;
  // The quoted keys are the saved format: renaming one cuts existing saves off from that field,
  // while the C++ member can be renamed freely. A new member needs a line here too, or it is
  // neither written nor read back.
  static const auto& codec =
      *new auto(Record<Data>(kSaved)
                    .KeepOrder()
                    .Field("IsStarted", &Data::IsStarted)
                    .Field("StartTime", &Data::StartTime)
                    .Field("FinishTime", &Data::FinishTime)
                    .Field("Progress", &Data::Progress)
                    .Field("LastAnimatedProgress", &Data::LastAnimatedProgress)
                    .Field("LastRewardedProgress", &Data::LastRewardedProgress)
                    .Field("Levels", &Data::Levels, MaybeOf<Levels>(ListOf<std::string>()))
                    .Field("IsAutoTutorialShowed", &Data::IsAutoTutorialShowed)
                    .Field("Lives", &Data::Lives)
                    .Field("HealthRestorationPrice", &Data::HealthRestorationPrice)
                    .Field("LastLoseLiveTime", &Data::LastLoseLiveTime)
                    .Field("MetaStartAutoShowTime", &Data::MetaStartAutoShowTime)
                    .Field("RewardDatas", &Data::RewardDatas, MaybeOf<Rewards>(ListOf<RewardStoredData>(reward)))
                    .Field("PassAttempt", &Data::PassAttempt));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, EventTrainStorageData& out) {
  return codec::ReadInto(EventTrainStorageCodec(), text, out);
}

std::string WriteRecord(const EventTrainStorageData& record) { return EventTrainStorageCodec().WriteText(record); }

}  // namespace events
