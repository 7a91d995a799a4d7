#pragma once
// What the rate-the-game request remembers of its showings, saved under
// "FeedbackStateData": when it was last shown, how often, and whether the player said
// Yes (then it never asks again).

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace meta {

class IFeedbackStateStorage {
 public:
  virtual ~IFeedbackStateStorage() = default;
  // DateTime::MinValue (year 1) when never shown.
  virtual engine::DateTime LastShowTime() const = 0;
  virtual std::int32_t ShownCount() const = 0;
  virtual bool FeedbackGiven() const = 0;
  // A value equal to the stored one changes nothing; any other is saved at once.
  virtual void SetLastShowTime(engine::DateTime value) = 0;
  virtual void SetShownCount(std::int32_t value) = 0;
  virtual void SetFeedbackGiven(bool value) = 0;
};

struct FeedbackStateData {
  std::int64_t LastShowTime = 0;
  std::int32_t ShownCount = 0;
  bool FeedbackGiven = false;
};

bool ReadRecord(const std::string& text, FeedbackStateData& out);
std::string WriteRecord(const FeedbackStateData& record);

class FeedbackStateStorage : public storage::DataStorage<FeedbackStateData>, public IFeedbackStateStorage {
 public:
  static constexpr const char* StorageKey = "FeedbackStateData";
  FeedbackStateStorage() : DataStorage(StorageKey) {}

  engine::DateTime LastShowTime() const override { return engine::DateTime::FromTicks(_data.LastShowTime); }
  std::int32_t ShownCount() const override { return _data.ShownCount; }
  bool FeedbackGiven() const override { return _data.FeedbackGiven; }
  void SetLastShowTime(engine::DateTime value) override;
  void SetShownCount(std::int32_t value) override;
  void SetFeedbackGiven(bool value) override;
};

}  // namespace meta
