#pragma once
// A gift to the player as one record (what, why, which screen shows it), and the
// scene's rewards controller, the single entry to the universal reward window.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currencies/currency.h"
#include "engine/core/event.h"

namespace ui {
class IUiController;
}

namespace economy {

// Selects the texts and the chest screen of the reward window.
enum class EVisualDataTypeId : std::int32_t {
  EventCompetition = 0,
  Daily = 1,
  Ads = 2,
  Account = 3,
  Debug = 4,
  EventChain = 5,
  SandboxEvent = 6,
  EventStoryProgress = 7,
  QuestReward = 8,
  MissDay = 9,
  Trigger = 10,
  ConfirmPurchase = 11,
  BattlePassCurrency = 12,
  BattlePassChest = 13,
  EventTrain = 14,
  EventRoomSaveRoom = 15,
  EventRoomFinish = 16,
  EventRoomConvertTokens = 17,
};

// The member name ("Daily"); empty for a value that is no member.
std::string_view VisualDataTypeIdName(EVisualDataTypeId id);
std::optional<EVisualDataTypeId> VisualDataTypeIdFromName(std::string_view name);

// One reward, immutable once built. Rewards have no value equality: two are the same
// reward only when they are the same object, so they travel as shared pointers and
// the reward memory forgets them by identity.
class RewardInfo {
 public:
  // `items`: the record keeps its own copy; none gives a record without items.
  RewardInfo(std::optional<std::string> reason, EVisualDataTypeId visualDataTypeId,
             std::optional<std::vector<CurrencyItemData>> items, std::optional<std::string> chestId = std::nullopt)
      : _reason(std::move(reason)),
        _visualDataId(VisualDataTypeIdName(visualDataTypeId)),
        _chestId(std::move(chestId)),
        _items(std::move(items)),
        _visualDataTypeId(visualDataTypeId) {}

  RewardInfo(const RewardInfo&) = delete;
  RewardInfo& operator=(const RewardInfo&) = delete;

  // The analytics reason; none and "" are both kept as given.
  const std::optional<std::string>& Reason() const { return _reason; }
  // The reward's lines in the given order; nullptr when the record holds none.
  const std::vector<CurrencyItemData>* Items() const { return _items ? &*_items : nullptr; }
  EVisualDataTypeId VisualDataTypeId() const { return _visualDataTypeId; }
  // The gift-box template name; none means the default box.
  const std::optional<std::string>& ChestId() const { return _chestId; }
  // The member name of the kind, as saved.
  const std::string& VisualDataId() const { return _visualDataId; }

 private:
  std::optional<std::string> _reason;
  std::string _visualDataId;
  std::optional<std::string> _chestId;
  std::optional<std::vector<CurrencyItemData>> _items;
  EVisualDataTypeId _visualDataTypeId;
};

using RewardInfoPtr = std::shared_ptr<const RewardInfo>;

// The saved form: {"_reason", "_visualDataId", "_chestId", "_items"} in that order,
// none as null. Reading takes the kind from "_visualDataId" (an unknown or missing name
// gives EventCompetition); an item line of an unknown currency or with a negative
// amount is logged and dropped. Nothing when the text is no such object.
std::string WriteRewardInfo(const RewardInfo& reward);
RewardInfoPtr ReadRewardInfo(const std::string& text);

// The window side: the universal reward window (or an event's own).
class IRewardWindow {
 public:
  virtual ~IRewardWindow() = default;
  // Once the reward's items have been credited, just before the window closes.
  engine::Event<RewardInfoPtr> OnObtainReward;
  // Inside the change that credits the reward's items (content items recorded as
  // owned, their buy flows perhaps still to play): what keeps the reward pending
  // settles here, so a kill neither pays it twice nor loses it.
  engine::Event<RewardInfoPtr> OnRewardCredited;
  // The reward shown the next time the window opens; replaces the held one.
  virtual void SetData(RewardInfoPtr rewardInfo) = 0;
};

class IRewardsController {
 public:
  virtual ~IRewardsController() = default;
  // At the start of every show request, before the window receives the reward.
  engine::Event<RewardInfoPtr> OnBeforeRewardShow;
  // When the window reports the reward's items credited.
  engine::Event<RewardInfoPtr> OnAfterRewardShow;

  // Above the current window, which comes back when the reward window closes.
  virtual void ShowRewardEnqueue(RewardInfoPtr reward) = 0;
  // As the only window above the home screen, closing whatever was open.
  virtual void ShowRewardSingle(RewardInfoPtr reward) = 0;
};

class RewardsController : public IRewardsController, public engine::IDisposable {
 public:
  RewardsController(ui::IUiController& uiController, IRewardWindow& rewardWindow);

  void ShowRewardEnqueue(RewardInfoPtr reward) override;
  void ShowRewardSingle(RewardInfoPtr reward) override;
  void Dispose() override;

 private:
  // Announces the reward and hands it to the window.
  void Prepare(const RewardInfoPtr& reward);

  ui::IUiController& _uiController;
  IRewardWindow& _rewardWindow;
  engine::Subscription _obtainReward;
};

}  // namespace economy
