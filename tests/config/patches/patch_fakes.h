#pragma once
// Test doubles of the services the save patches and the patch window call.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "app/scene_switching.h"
#include "config/patches/patch.h"
#include "config/patches/patch_window.h"
#include "economy/currency.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/quests/quest_services.h"
#include "shop/special_offers_data_provider.h"
#include "shop/special_offers_slot_controller.h"
#include "startup/content_cache.h"
#include "ui/windows/ui_controller.h"

namespace config::testing {

class FakeInstalledVersion : public IInstalledApplicationVersion {
 public:
  explicit FakeInstalledVersion(std::string version = "2.0.45") : version(std::move(version)) {}
  const std::string& Version() const override { return version; }
  std::string version;
};

// A patch that writes its version into a shared log when applied.
class RecordingPatch : public IPatch {
 public:
  RecordingPatch(std::string version, std::vector<std::string>& log) : _version(std::move(version)), _log(log) {}
  const std::string& Version() const override { return _version; }
  void ApplyPach(const std::optional<std::string>& prevVersion, std::function<void()> onDone) override {
    if (fail) throw std::runtime_error("patch " + _version + " failed");
    _log.push_back(_version);
    lastPrevVersion = prevVersion;
    gotOnDone = static_cast<bool>(onDone);
  }
  bool fail = false;
  std::optional<std::string> lastPrevVersion;
  bool gotOnDone = false;

 private:
  std::string _version;
  std::vector<std::string>& _log;
};

class FakeContentPackCache : public startup::IContentPackCache {
 public:
  bool ClearCurrentCache() override {
    calls.push_back("current");
    return true;
  }
  bool ClearAllCaches() override {
    calls.push_back("all");
    return false;
  }
  std::vector<std::string> calls;
};

class FakeSlotController : public shop::ISpecialOffersSlotController {
 public:
  std::int32_t GetTotalSlotCount() const override { return 2; }
};

class FakeOffersDataProvider : public shop::ISpecialOffersDataProvider {
 public:
  const std::vector<shop::SpecialOfferData>& AllOffers() const override { return offers; }
  std::vector<shop::SpecialOfferData> offers;
};

class FakeBuildingDataProvider : public meta::IBuildingDataProvider {
 public:
  std::vector<meta::BuildingStateVariantProgressData> GetDefaultBuildingVariants(
      meta::EBuildingId buildingId) const override {
    const auto it = defaults.find(buildingId);
    return it == defaults.end() ? std::vector<meta::BuildingStateVariantProgressData>{} : it->second;
  }
  std::map<meta::EBuildingId, std::vector<meta::BuildingStateVariantProgressData>> defaults;
};

class FakeQuest : public meta::IQuest {
 public:
  FakeQuest(std::int32_t id, std::int32_t number) : _id(id), _number(number) {}
  std::int32_t Id() const override { return _id; }
  std::int32_t Number() const override { return _number; }

 private:
  std::int32_t _id;
  std::int32_t _number;
};

class FakeQuestDatabase : public meta::IQuestDatabase {
 public:
  void Add(std::int32_t id, std::int32_t number) { quests[id] = std::make_unique<FakeQuest>(id, number); }
  meta::IQuest* Get(std::int32_t id) const override {
    const auto it = quests.find(id);
    return it == quests.end() ? nullptr : it->second.get();
  }
  std::map<std::int32_t, std::unique_ptr<FakeQuest>> quests;
};

// Answers every question with `answer`, at once or when told (deferred).
class FakeQuestBuilder : public meta::IQuestBuilder {
 public:
  struct Call {
    std::string operation;
    std::int32_t day;
    std::int32_t id;
  };
  void GetQuestId(std::int32_t day, std::int32_t id, std::function<void(std::int32_t)> callback) override {
    Answer({"GetQuestId", day, id}, std::move(callback));
  }
  void FindQuestId(std::int32_t day, std::int32_t id, std::function<void(std::int32_t)> callback) override {
    Answer({"FindQuestId", day, id}, std::move(callback));
  }
  // Answers the pending questions in order (new ones asked meanwhile wait).
  void AnswerPending() {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& callback : pending) callback(answer);
  }

  std::int32_t answer = 0;
  bool deferred = false;
  std::vector<Call> calls;

 private:
  void Answer(Call call, std::function<void(std::int32_t)> callback) {
    calls.push_back(call);
    if (deferred)
      _pending.push_back(std::move(callback));
    else
      callback(answer);
  }
  std::vector<std::function<void(std::int32_t)>> _pending;
};

class FakeQuestChangeController : public meta::IQuestChangeController {
 public:
  void ChangeCurrentQuest(std::int32_t questNumber, std::function<void()> onFinish) override {
    changedTo.push_back(questNumber);
    this->onFinish = std::move(onFinish);
  }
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
  std::int32_t GetCurrency(economy::ECurrencyType type) override { return balances[type]; }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override {
    added.emplace_back(type, value);
    balances[type] += value;
  }
  std::map<economy::ECurrencyType, std::int32_t> balances;
  std::vector<std::pair<economy::ECurrencyType, std::int32_t>> added;
};

class FakeContextSwitcher : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::None; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::None; }
  void Activate(app::ESceneType sceneType) override { activated.push_back(sceneType); }
  std::vector<app::ESceneType> activated;
};

class FakeClock : public app::IDateTimeProvider {
 public:
  engine::DateTime GetCurrentTime() const override { return now; }
  void SetTimeOffset(std::int64_t) override {}
  engine::DateTime now{2026, 12, 27, 12, 0, 0};
};

class FakePatchView : public IPatchView {
 public:
  void SetStarCount(const std::string& text) override { starCount = text; }
  void ShowQuick() override { shown = true; }
  void HideQuick() override { shown = false; }
  std::string starCount;
  bool shown = false;
};

class FixedStars : public IPatchWindowShow {
 public:
  explicit FixedStars(std::int32_t stars) : stars(stars) {}
  std::int32_t StarsCount() const override { return stars; }
  std::int32_t stars;
};

}  // namespace config::testing
