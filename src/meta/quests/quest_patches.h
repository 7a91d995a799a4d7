#pragma once
// The save patch that repairs the story's quests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/patches/save_patches.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"

namespace economy {
class ICurrencyStorage;
}
namespace storage {
class IPlayerProgressStorage;
}

namespace meta {

// Stars refunded for the last completed story quest number (the rebalance of 2.0.26).
std::int32_t RefundStarsForQuest(std::int32_t questNumber);

// Removes stale open quests and, for players far along, moves the story back to quest
// 123, refunding stars for the quests undone. The refund is credited as soon as it is
// known, inside the patch check, so it is saved in one change with the new patch version:
// a kill either finds neither (the patch runs again) or both (nothing is owed). The patch
// window only shows it.
class Patch2026 : public config::VersionedPatch, public config::IPatchWindowShow {
 public:
  static constexpr std::int32_t TargetQuestNumber = 123;

  Patch2026(IQuestStorage& questStorage, IDayStateStorage& dayState, IQuestChangeController& questChange,
            IQuestBuilder& questBuilder, storage::IPlayerProgressStorage& progress, IQuestDatabase& questDatabase,
            economy::ICurrencyStorage& currencyStorage)
      : VersionedPatch("2.0.26"),
        _questStorage(questStorage),
        _dayState(dayState),
        _questChange(questChange),
        _questBuilder(questBuilder),
        _progress(progress),
        _questDatabase(questDatabase),
        _currencyStorage(currencyStorage) {}
  void ApplyPatch(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override;
  std::int32_t StarsCount() const override { return _starsCount; }

 private:
  // A look-up answers the number of each day holding the quest and then 0: it settles on
  // its first answer and ignores the rest, so the trailing 0 neither zeroes the refund
  // nor runs the move a second time.
  std::function<void(std::int32_t)> AnswerOnce(std::function<void(std::int32_t)> settle);
  void OnLastQuestFound(std::int32_t day, std::int32_t questNumber);
  void OnLastQuestFoundAgain(std::int32_t questNumber);
  void Done();

  IQuestStorage& _questStorage;
  IDayStateStorage& _dayState;
  IQuestChangeController& _questChange;
  IQuestBuilder& _questBuilder;
  storage::IPlayerProgressStorage& _progress;
  IQuestDatabase& _questDatabase;
  economy::ICurrencyStorage& _currencyStorage;
  std::int32_t _starsCount = 0;
  std::function<void()> _onDone;
};

}  // namespace meta
