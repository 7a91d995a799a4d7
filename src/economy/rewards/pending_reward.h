#pragma once
// The reward of a won level, saved before anything is shown: what the plain grant has
// not yet credited is completed at the next start, so a quit between the win and the
// end of the reward presentation neither loses nor doubles it.

#include <cstdint>
#include <string>
#include <vector>

#include "app/initialization.h"
#include "storage/data_storage.h"
#include "storage/player_records.h"

namespace storage {
class IStorageTransactions;
}

namespace economy {

class ICurrencyStorage;

// Key "SaveRewardData". A new record holds the cleared values.
struct SaveRewardData {
  std::int32_t LevelProgress = -1;  // the level kind's progress at the win
  std::int32_t RewardCoin = 0;      // coins of the win not yet credited
  std::int32_t RewardStars = 0;     // stars of the win not yet credited
  // Room-event tokens of the win's marks not yet credited: written when the reward window
  // shows them, lowered as their flight lands.
  std::int32_t RewardEventRoomToken = 0;
  storage::ECoreType ProgressType = storage::ECoreType::None;

  bool operator==(const SaveRewardData&) const = default;
};

bool ReadRecord(const std::string& text, SaveRewardData& out);
std::string WriteRecord(const SaveRewardData& record);

// Setters do nothing for the current value; otherwise they store it (the two counters
// raise a negative value to 0) and save at once.
class ISaveRewardStorage {
 public:
  virtual ~ISaveRewardStorage() = default;
  virtual storage::ECoreType ProgressType() const = 0;
  virtual void SetProgressType(storage::ECoreType value) = 0;
  virtual std::int32_t LevelProgress() const = 0;
  virtual void SetLevelProgress(std::int32_t value) = 0;
  virtual std::int32_t RewardCoin() const = 0;
  virtual void SetRewardCoin(std::int32_t value) = 0;
  virtual std::int32_t RewardStars() const = 0;
  virtual void SetRewardStars(std::int32_t value) = 0;
  virtual std::int32_t RewardEventRoomToken() const = 0;
  virtual void SetRewardEventRoomToken(std::int32_t value) = 0;
  // Back to the cleared values; always saves.
  virtual void ResetReward() = 0;
};

class SaveRewardStorage : public storage::DataStorage<SaveRewardData>, public ISaveRewardStorage {
 public:
  static constexpr const char* StorageKey = "SaveRewardData";
  SaveRewardStorage() : DataStorage(StorageKey) {}

  storage::ECoreType ProgressType() const override { return _data.ProgressType; }
  void SetProgressType(storage::ECoreType value) override;
  std::int32_t LevelProgress() const override { return _data.LevelProgress; }
  void SetLevelProgress(std::int32_t value) override;
  std::int32_t RewardCoin() const override { return _data.RewardCoin; }
  void SetRewardCoin(std::int32_t value) override;
  std::int32_t RewardStars() const override { return _data.RewardStars; }
  void SetRewardStars(std::int32_t value) override;
  std::int32_t RewardEventRoomToken() const override { return _data.RewardEventRoomToken; }
  void SetRewardEventRoomToken(std::int32_t value) override;
  void ResetReward() override;

 protected:
  // A saved record with negative counters is raised to 0 as it is taken.
  void OnDataSet() override;
};

// The progress counter of an event's levels (the chest and chain events bind one
// each), which the completion at start advances like the story level.
class ISaveRewardProgressCounter {
 public:
  virtual ~ISaveRewardProgressCounter() = default;
  virtual storage::ECoreType CoreType() const = 0;
  virtual std::int32_t Progress() const = 0;
  virtual void SetProgress(std::int32_t value) = 0;
};

// Completes a pending level reward once per run, after the saved records are loaded
// and before any scene is built: the level passed, the coins, stars and room-event
// tokens credited and the record cleared, in one change.
class SaveRewardController : public app::IOrderedInitializable {
 public:
  SaveRewardController(ISaveRewardStorage& saveRewardStorage, ICurrencyStorage& currencyStorage,
                       storage::IPlayerProgressStorage& playerProgressStorage,
                       storage::IStorageTransactions& transactions,
                       std::vector<ISaveRewardProgressCounter*> eventProgressCounters = {})
      : _saveRewardStorage(saveRewardStorage),
        _currencyStorage(currencyStorage),
        _playerProgressStorage(playerProgressStorage),
        _transactions(transactions),
        _eventProgressCounters(std::move(eventProgressCounters)) {}

  app::EInitializationOrder InitializationOrder() const override { return app::EInitializationOrder::GameInfo; }
  void Initialize() override;

 private:
  ISaveRewardStorage& _saveRewardStorage;
  ICurrencyStorage& _currencyStorage;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  storage::IStorageTransactions& _transactions;
  std::vector<ISaveRewardProgressCounter*> _eventProgressCounters;
};

}  // namespace economy
