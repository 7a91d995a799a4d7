/*
 * Answers the save patches and the patch window from memory: building variants and quests come
 * from maps, quest ids from one preset answer, and window, quest and currency calls are recorded
 * for the test to read. Some callbacks run at once with a fixed result, others wait for
 * AnswerPending or are kept for the test to run, so both immediate and late replies can be played.
 * Tests fill and read the public members directly.
 */
#pragma once
// The buildings' designer data, the quest services and the patch window's collaborators
// as the save patches and the patch window see them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/currencies/currency.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/patch_window/presentation/patch_window.h"
#include "meta/quest_test_bases.h"
#include "meta/quests/quest_services.h"
#include "ui/windows/ui_controller.h"

namespace config::testing {

// Only the default variants: the patches read nothing else.
class FakeBuildingDataProvider : public meta::IBuildingDataProvider {
 public:
  void GetBuildingIcon(meta::EBuildingId, std::int32_t, SpriteCallback callback) override { callback(std::nullopt); }
  std::optional<std::string> GetBuildingName(meta::EBuildingId, std::int32_t) const override { return std::nullopt; }
  std::int32_t GetBuildingVariantCount(meta::EBuildingId) override { return 0; }
  const std::vector<meta::BuildingStateVariantProgressData>* GetBuildingVariants(meta::EBuildingId) const override {
    return nullptr;
  }
  void GetSeasonIcon(meta::EBuildingSeasonIconType, SpriteCallback callback) override { callback(std::nullopt); }
  void GetBuildingSeasonIcon(meta::EBuildingId, std::int32_t, SpriteCallback callback) override {
    callback(std::nullopt);
  }
  // A building without an entry gives an empty list, not an error. The result is a copy, so later
  // changes to defaults do not reach it.
  std::vector<meta::BuildingStateVariantProgressData> GetDefaultBuildingVariants(
      meta::EBuildingId buildingId) const override {
    const auto it = defaults.find(buildingId);
    return it == defaults.end() ? std::vector<meta::BuildingStateVariantProgressData>{} : it->second;
  }
  std::map<meta::EBuildingId, std::vector<meta::BuildingStateVariantProgressData>> defaults;
};

class FakeQuest : public quest_test_bases::QuestBase {
 public:
  FakeQuest(std::int32_t id, std::int32_t number) : _id(id), _number(number) {}
  std::int32_t Id() const override { return _id; }
  std::int32_t Number() const override { return _number; }

 private:
  std::int32_t _id;
  std::int32_t _number;
};

class FakeQuestDatabase : public quest_test_bases::QuestDatabaseBase {
 public:
  // The map owns the quests. Adding the same id again destroys the earlier one, so a pointer got
  // from Get for it is no longer valid; other ids keep theirs.
  void Add(std::int32_t id, std::int32_t number) { quests[id] = std::make_unique<FakeQuest>(id, number); }
  meta::IQuest* Get(std::int32_t id) const override {
    const auto it = quests.find(id);
    return it == quests.end() ? nullptr : it->second.get();
  }
  std::map<std::int32_t, std::unique_ptr<FakeQuest>> quests;
};

// Answers every question with `answer`, at once or when told (deferred).
class FakeQuestBuilder : public quest_test_bases::QuestBuilderBase {
 public:
  struct Call {
    std::string operation;
    std::int32_t day;
    std::int32_t id;
  };
  // The two operations differ only in the name recorded; day and id do not change the answer.
  void GetQuestId(std::int32_t day, std::int32_t id, std::function<void(std::int32_t)> callback) override {
    Answer({"GetQuestId", day, id}, std::move(callback));
  }
  void FindQuestId(std::int32_t day, std::int32_t id, std::function<void(std::int32_t)> callback) override {
    Answer({"FindQuestId", day, id}, std::move(callback));
  }
  // Answers the pending questions in order (new ones asked meanwhile wait).
  void AnswerPending() {
    // The list is moved out first: a callback that asks again appends to _pending, which could
    // invalidate the loop if it ran over that vector.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& callback : pending) callback(answer);
  }

  // Read when the callback runs, so a deferred question gets the value set at AnswerPending, not
  // the one at asking.
  std::int32_t answer = 0;
  bool deferred = false;
  // As the quest builder does: the found number, then 0.
  bool trailingZero = false;
  std::vector<Call> calls;

 private:
  void Answer(Call call, std::function<void(std::int32_t)> callback) {
    calls.push_back(call);
    if (deferred)
      _pending.push_back(std::move(callback));
    else
      callback(answer);
    // Only for immediate answers: a deferred callback has been moved into _pending and cannot be
    // called here. With answer 7 the callback hears 7, then 0.
    if (trailingZero && !deferred) callback(0);
  }
  std::vector<std::function<void(std::int32_t)>> _pending;
};

class FakeQuestChangeController : public meta::IQuestChangeController {
 public:
  // Stores the callback without running it, so the test decides when the change finishes; a second
  // change replaces the first callback.
  void ChangeCurrentQuest(std::int32_t questNumber, std::function<void()> onFinish) override {
    changedTo.push_back(questNumber);
    this->onFinish = std::move(onFinish);
  }
  void CompleteAllQuests(std::function<void()>) override {}
  void ClearAllQuests(std::function<void()>) override {}
  void DisableMasks() override {}
  std::vector<std::int32_t> changedTo;
  std::function<void()> onFinish;
};

class FakeUiController : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { opened.push_back(type); }
  void OpenSingle(ui::EWindowType type) override { opened.push_back(type); }
  void BackOnce() override { ++backCount; }
  std::vector<ui::EWindowType> opened;
  int backCount = 0;
};

class FakeCurrencyStorage : public economy::ICurrencyStorage {
 public:
  // A currency without a balance is created here with 0.
  std::int32_t GetCurrency(economy::ECurrencyType type) override { return balances[type]; }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override {
    // Each credit is listed separately: adding 5 and then 7 leaves a balance of 12 and two
    // entries.
    added.emplace_back(type, value);
    balances[type] += value;
  }
  std::map<economy::ECurrencyType, std::int32_t> balances;
  std::vector<std::pair<economy::ECurrencyType, std::int32_t>> added;
};

}  // namespace config::testing
