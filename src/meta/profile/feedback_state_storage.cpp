/*
 * Reads and writes the record of the feedback request's showings and updates its fields. Each
 * setter compares first and calls Changed() only for a new value, so setting the time and the
 * count after a showing can announce two changes.
 */
#include "meta/profile/feedback_state_storage.h"

#include "engine/core/record_codec.h"

namespace meta {

namespace {

const codec::Record<FeedbackStateData>& FeedbackStateCodec() {
  // LastShowTime is held as raw ticks, so it needs the time codec, while the other two fields use
  // the default ones.
  static const auto& codec = *new auto(codec::Record<FeedbackStateData>(codec::Rules::Saved)
                                           .Field("LastShowTime", &FeedbackStateData::LastShowTime, codec::Time())
                                           .Field("ShownCount", &FeedbackStateData::ShownCount)
                                           .Field("FeedbackGiven", &FeedbackStateData::FeedbackGiven));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, FeedbackStateData& out) {
  return static_cast<bool>(FeedbackStateCodec().ReadTextInto(text, out));
}

std::string WriteRecord(const FeedbackStateData& record) { return FeedbackStateCodec().WriteText(record); }

void FeedbackStateStorage::SetLastShowTime(engine::DateTime value) {
  // Compared as ticks, the form the record holds, so even a one-tick difference counts as a
  // change.
  if (_data.LastShowTime == value.Ticks()) return;
  _data.LastShowTime = value.Ticks();
  Changed();
}

void FeedbackStateStorage::SetShownCount(std::int32_t value) {
  if (_data.ShownCount == value) return;
  _data.ShownCount = value;
  Changed();
}

void FeedbackStateStorage::SetFeedbackGiven(bool value) {
  if (_data.FeedbackGiven == value) return;
  _data.FeedbackGiven = value;
  Changed();
}

}  // namespace meta
