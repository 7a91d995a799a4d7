#pragma once
// Marks of the room event in levels: while an event runs, story and chest-event levels put
// a mark on some new chip blocks (by chance, up to a cap, a start count while the board is
// built, and a replacement for each marked block that dies). A mark rides on its block;
// its view and its collection are the presentation's.

#include <cstdint>
#include <memory>

#include "board/model/level_data_model.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "ui/windows/window_switch.h"

namespace app {
class ISeedRandom;
}
namespace board {
class IBlockModel;
class ILevelModel;
}  // namespace board

namespace events {

class IEventRoomStorage;
class IEventRoomConfigProvider;

// One mark in the board model. It stays in the level's mark set until the next load,
// also after its block died.
class IEventRoomMarkModel : public board::IOnDestroy<IEventRoomMarkModel> {
 public:
  virtual board::Vector2Int Position() const = 0;
  virtual board::IBlockModel& BlockModel() const = 0;
};

class EventRoomMarkModel : public IEventRoomMarkModel {
 public:
  explicit EventRoomMarkModel(board::IBlockModel& block);
  board::Vector2Int Position() const override;
  board::IBlockModel& BlockModel() const override { return *_block; }
  // Raises OnDestroy with itself, then drops every subscriber.
  void Destroy() override;

 private:
  // Held so a mark of a destroyed block still answers its block.
  std::shared_ptr<board::IBlockModel> _blockHeld;
  board::IBlockModel* _block;
};

// Decides which new block gets a mark. Every decision draws from the board's seeded
// random, so a level with a fixed seed marks the same blocks on every run.
class EventRoomMarksController : public ui::IAfterWindowSwitchListener,
                                 public board::ILevelLoadingStart,
                                 public board::ILevelLoaderClearData,
                                 public board::ILevelLoadingEnd,
                                 public engine::IDisposable {
 public:
  EventRoomMarksController(board::ILevelContextProvider& levelContext, board::ILevelModel& levelModel,
                           board::ILevelDataModel<IEventRoomMarkModel>& marks, IEventRoomConfigProvider& config,
                           app::ISeedRandom& random, IEventRoomStorage& storage);

  void OnLevelLoadingStart() override;
  // Bound after the board: the old board's marked blocks die in its clear step, which
  // must not hand the new board a replacement mark.
  void Clear() override { _markGeneratedAfterDestroy = false; }
  void OnLevelLoadingEnd() override { _isStartMarks = false; }
  // The level-completion window stops new marks until the next load.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  std::int32_t GeneratedMarks() const { return _generatedMarks; }

 private:
  void OnBlockPut(board::IBlockModel& block);
  void OnBlockDestroy(board::IBlockModel& block);
  bool IsEligible(const board::IBlockModel& block) const;
  bool CheckGenerateMark();

  board::ILevelContextProvider& _levelContext;
  board::ILevelDataModel<IEventRoomMarkModel>& _marks;
  IEventRoomConfigProvider& _config;
  app::ISeedRandom& _random;
  IEventRoomStorage& _storage;

  std::int32_t _generatedMarks = 0;
  bool _isStartMarks = false;
  bool _isStopGenerateMarksAfterLevelWin = false;
  bool _markGeneratedAfterDestroy = false;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events

namespace events {

// The marks collected in the running level as the marks panel shows them: the level
// reward turns them into tokens and the loss warning shows them.
class IEventRoomMarkCounter {
 public:
  virtual ~IEventRoomMarkCounter() = default;
  // After every assignment of the value, also one that does not change it.
  engine::Event<> OnValueChanged;
  virtual std::int32_t Value() const = 0;
  virtual void SetValue(std::int32_t value) = 0;
  virtual std::int32_t ValueWithMultiplier() const = 0;
};

class EventRoomMarkCounter : public IEventRoomMarkCounter, public engine::IDisposable {
 public:
  // No offer multiplies marks yet, so the multiplied value is the value.
  static constexpr std::int32_t Multiplier = 1;

  std::int32_t Value() const override { return _countMarks; }
  void SetValue(std::int32_t value) override {
    _countMarks = value;
    OnValueChanged.Raise();
  }
  std::int32_t ValueWithMultiplier() const override { return _countMarks * Multiplier; }
  // Drops the listeners; the value stays.
  void Dispose() override { OnValueChanged.Clear(); }

 private:
  std::int32_t _countMarks = 0;
};

}  // namespace events
