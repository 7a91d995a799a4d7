#pragma once
// What the debug console's money-box tab does (its page lives with the console's event
// tabs): start and end a debug run at once, empty the box, and override the multiplier,
// the coins and the two milestones of a debug-started run. Text that is no whole number,
// and every press outside a debug start (a start: inside one), is ignored.

#include <cstdint>
#include <string>

namespace storage {
class IDebugConsoleStorage;
}

namespace events {

class IEventMoneyBoxDataProvider;
class IEventMoneyBoxStorage;
namespace Meta {
class IEventMoneyBoxController;
}

class EventMoneyBoxDebugModel {
 public:
  static constexpr const char* Name = "EventMoneyBox";

  EventMoneyBoxDebugModel(Meta::IEventMoneyBoxController& controller, IEventMoneyBoxStorage& storage,
                          IEventMoneyBoxDataProvider& dataProvider, storage::IDebugConsoleStorage& debugStorage);

  void ForceStartEvent();
  void ForceEndEvent();
  void ClearEvent();
  void CoinMultiplierChange(const std::string& text);
  void EventTimeChange(const std::string& text);
  void CoinsInMoneyBoxChange(const std::string& text);
  void MilestoneFirstChange(const std::string& text);
  void MilestoneSecondChange(const std::string& text);
  // The read-outs: the effective multiplier, the required level, the coins, both milestones.
  std::string CurrentCointMultiplier() const;
  std::string CurrentUnlockLevel() const;
  std::string CurrentCoinsInMoneyBox() const;
  std::string CurrentMilestone1() const;
  std::string CurrentMilestone2() const;

 private:
  void DisableLaunchEntry();

  Meta::IEventMoneyBoxController& _controller;
  IEventMoneyBoxStorage& _storage;
  IEventMoneyBoxDataProvider& _dataProvider;
  storage::IDebugConsoleStorage& _debugStorage;
};

}  // namespace events
