/*
 * Lets the reward tests drive the window and read what it did without the real services around it.
 * The test raises touches itself, grants pile up in a list, and behaviours and icons answer within
 * the call, so no frame passes while waiting for them. The state is public, so a test can preset
 * it or compare it directly.
 */
#pragma once
// Doubles of the reward screen tests: a touch blocker the test taps, recorders of the
// grants and the sounds, the item behaviours ("x5", minutes as "2h"), the reward
// window icons and a window listener that follows the window's reports.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/currencies/currency_granting.h"
#include "economy/reward_ui/reward_visuals.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/screen_blockers.h"
#include "ui/windows/window_base.h"

namespace economy::reward_ui_test {

class TapBlocker : public ui::IScreenTouchBlocker {
 public:
  // Counts requests instead of keeping a flag: 1 while one window blocks, 0 after a balanced
  // release, and below zero if a window releases more often than it blocked.
  void BlockInput(bool block) override { level += block ? 1 : -1; }
  // Raises the touch whatever the level is, so a test can also tap when the window should not be
  // listening.
  void Tap() { OnTouch.Raise(); }
  int level = 0;
};

// Both kinds of grant go into one list in the order they arrive. Comparing the list checks items,
// order and count at once, but does not tell through which interface an item came.
class Granted : public ICurrencyObtainHandler, public IPendingRewardObtainHandler {
 public:
  void OnCurrencyObtained(const CurrencyItemData& item) override { items.push_back(item); }
  void OnPendingRewardObtained(const CurrencyItemData& item) override { items.push_back(item); }
  std::vector<CurrencyItemData> items;
};

class Behaviour : public ICurrencyBehaviourModel {
 public:
  explicit Behaviour(ECurrencyTimeType type = ECurrencyTimeType::Once) : timeType(type) {}
  // The same value whatever the item, as one behaviour object serves many currencies here.
  ECurrencyType CurrencyType() const override { return ECurrencyType::Hard; }
  ECurrencyTimeType CurrencyTimeType() const override { return timeType; }
  // Does nothing and does not call the completion, so code that waits for it would not go on; the
  // grants of these tests are recorded by Granted.
  void ExecuteObtain(const CurrencyItemData&, std::function<void()>) override {}
  std::string GetFormattedData(const CurrencyItemData& item) override {
    // Decor and pet items carry an id rather than an amount to show, so their text is empty.
    if (item.Type() == ECurrencyType::Decor || item.Type() == ECurrencyType::Pet) return "";
    // Whole hours, rounded down: 120 gives "2h" and 90 would give "1h". Counted items keep their
    // number, so 100 gives "x100".
    return timeType == ECurrencyTimeType::Unlimited ? std::to_string(item.IntField() / 60) + "h"
                                                    : "x" + std::to_string(item.IntField());
  }
  ECurrencyTimeType timeType;
};

class Behaviours : public ICurrencyBehaviourModelProvider {
 public:
  ICurrencyBehaviourModel& GetBehaviour(ECurrencyType type) override {
    // InfiniteLife is the one timed currency; the others share the counted behaviour.
    return type == ECurrencyType::InfiniteLife ? static_cast<ICurrencyBehaviourModel&>(timed) : counted;
  }
  Behaviour counted;
  Behaviour timed{ECurrencyTimeType::Unlimited};
};

// Icons "sprites/currency/<Name>", the shine "sprites/reward_ui/shine"; a currency in
// `missing` has no record (nullptr).
class RewardIcons : public IRewardCurrencyIconProvider {
 public:
  void GetIcon(ECurrencyType type, SpriteModelCallback callback) override {
    // The null answer still comes through the callback, exactly once, so the caller takes the same
    // path as for a found icon.
    if (IsMissing(type)) return callback(nullptr);
    const AssetReferenceSpriteModel model{"sprites/currency/" + std::string(CurrencyName(type)), false};
    // The model is a local, so the pointer is good just for the duration of the callback; a
    // receiver that needs it later must copy it.
    callback(&model);
  }
  void GetShinyIcon(ECurrencyType type, SpriteModelCallback callback) override {
    // The same list rules the shine, so a missing currency loses both its icon and its glow.
    if (IsMissing(type)) return callback(nullptr);
    const AssetReferenceSpriteModel model{"sprites/reward_ui/shine", false};
    callback(&model);
  }
  bool IsMissing(ECurrencyType type) const {
    for (auto m : missing)
      if (m == type) return true;
    return false;
  }
  std::vector<ECurrencyType> missing;
};

using Listener = ui::test::CountingWindowListener;

}  // namespace economy::reward_ui_test
