/*
 * Checks when the journal offers its rewarded-video item, what the item shows and when it goes
 * away again. Each test builds a rig of recording doubles, changes the flags a case needs and only
 * then creates a QuestAdShowController over it. Show is expected to make an item through the
 * factory, give it a model and add it to the list; the model's action leads through the executor
 * to the video controller. The doubles do nothing of their own, so what they recorded is the
 * controller's work.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "app/internet_check.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "meta/quests/presentation/journal/quest_ad_item.h"

namespace meta {
namespace {

class AdItemTestItem : public IJournalItem {
 public:
  engine::Vec3 ButtonPosition() const override { return {}; }
  bool IsNewQuest() const override { return false; }
  bool IsCompliteQuest() const override { return false; }
  bool IsShow() const override { return false; }
  EQuestItemType QuestItemType() const override { return EQuestItemType::Ad; }
  void SetModel(const IQuestItemDataModel& model) override {
    // A model of another type is ignored and leaves the optional empty, which the tests read as no
    // ad model given. The parameter hides the field, hence this->.
    if (auto* ad = dynamic_cast<const QuestItemAdViewDataModel*>(&model)) this->model = *ad;
  }
  void SetEnable(bool) override {}
  void Unsubscribe() override {}
  void SetParent(engine::GameObject*, std::int32_t) override {}
  void Activate() override {}
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void PlayCompliteAnimation() override {}
  void PlayNewQuestAnimation() override {}
  std::optional<QuestItemAdViewDataModel> model;
  bool shown = false;
};

// Owns the items it hands out as raw pointers. They are held by unique_ptr, so the pointers stay
// good when the vector grows.
class AdItemTestFactory : public IQuestItemViewFactory {
 public:
  IJournalItem* Create(EQuestItemType type) override {
    if (type != EQuestItemType::Ad) return nullptr;
    items.push_back(std::make_unique<AdItemTestItem>());
    return items.back().get();
  }
  std::vector<std::unique_ptr<AdItemTestItem>> items;
};

// Keeps the pointers and indexes it was given without owning or ordering anything; the items
// belong to the factory.
class AdItemTestList : public IQuestListController {
 public:
  void Add(IJournalItem& item, std::int32_t index, bool) override { added.push_back({&item, index}); }
  IJournalItem* GetFirstOrDefault() override { return nullptr; }
  bool IsAvailableToAdd() const override { return freePlace; }
  void Clear() override {}
  void SetParent(engine::GameObject*) override {}
  void SetEnable(bool) override {}
  void Hide() override {}
  bool freePlace = true;
  std::vector<std::pair<IJournalItem*, std::int32_t>> added;
};

// Has no idle item to give, so the controller has to turn to the factory and the tests can count
// items there.
class AdItemTestPool : public IQuestItemStorage {
 public:
  IJournalItem* GetAvailableItem(EQuestItemType) override { return nullptr; }
  void ReturnItem(IJournalItem&) override {}
};

class AdItemTestVideo : public economy::IRewardedVideoController {
 public:
  bool IsAvailable() override { return available; }
  void Show() override { ++shows; }
  // Only counts; checking the cooldown does not change what IsAvailable answers here.
  void CheckCooldown() override { ++checks; }
  bool available = true;
  int shows = 0;
  int checks = 0;
};

class AdItemTestData : public economy::IRewardedViedeoDataProvider {
 public:
  AdItemTestData() {
    // The amounts all differ, so a wrong index into the rewards shows up as a wrong number.
    for (int amount : {50, 75, 100}) data.Rewards.emplace_back(economy::ECurrencyType::Coin, amount);
  }
  const economy::RewardedVideoData* GetData() const override { return &data; }
  economy::RewardedVideoData data;
};

class AdItemTestInternet : public app::ICheckInternetConnection {
 public:
  // A coroutine that ends without waiting; the answer the tests steer is the online flag.
  engine::Routine TryOuterCheckInternet() override { co_return; }
  void ForceCheckConnection() override {}
  bool IsInternetConnection() const override { return online; }
  bool online = true;
};

// Members are built in the order they are declared, and executor takes video while models takes
// executor, so that order has to stay. A test's controller is created after the rig and is
// therefore destroyed before it.
struct AdItemRig {
  AdItemTestFactory factory;
  AdItemTestList list;
  AdItemTestPool pool;
  AdItemTestVideo video;
  AdItemTestData data;
  economy::RewardedVideoStorage storage;
  AdItemTestInternet internet;
  QuestItemAdExecutor executor{video};
  QuestItemAdViewModelFactory models{executor};
};

TEST(QuestAdShowController, OffersTheItemLastOnlyWhenOnlineAvailableAndTheListHasRoom) {
  struct Case {
    const char* name;
    bool online;
    bool offlineService;  // the ads service plays without the internet
    bool available;
    bool freePlace;
    bool offered;
  };
  const Case cases[] = {
      {"online, available, room", true, false, true, true, true},
      {"offline", false, false, true, true, false},
      {"offline with a service that plays offline", false, true, true, true, true},
      {"no video available", true, false, false, true, false},
      {"the list is full", true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdItemRig rig;
    rig.internet.online = c.online;
    rig.video.available = c.available;
    rig.list.freePlace = c.freePlace;
    // A null connection check is how a service that plays offline is expressed: the third case is
    // offline and still has to be offered.
    QuestAdShowController shower(rig.factory, rig.video, rig.list, rig.models, rig.pool, rig.storage, rig.data,
                                 c.offlineService ? nullptr : &rig.internet);
    shower.Show();
    // Checked with ASSERT because added[0] and items.at(0) are read further down when an offer was
    // expected.
    ASSERT_EQ(rig.list.added.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(shower.CurrentItem() != nullptr, c.offered);
    // The window is checked before every offer that gets as far as asking.
    EXPECT_EQ(rig.video.checks, c.online || c.offlineService ? 1 : 0);
    if (!c.offered) continue;
    // The largest index there is puts the item behind the quests, however many the list holds.
    EXPECT_EQ(rig.list.added[0].second, std::numeric_limits<std::int32_t>::max());
    auto& item = *rig.factory.items.at(0);
    EXPECT_TRUE(item.shown);
    ASSERT_TRUE(item.model);
    EXPECT_EQ(item.model->Description, "UI/QUEST_ITEM_AD_DESCRIPTION");
    EXPECT_EQ(item.model->PressText, "UI/QUEST_ITEM_AD_BUTTON");
    EXPECT_EQ(item.model->RewardText, "UI/ITEM_COINS");
    // Runs the action a tap would run; the count below proves that it reaches the video controller
    // through the executor.
    item.model->OnExecute();
    EXPECT_EQ(rig.video.shows, 1);
  }
}

TEST(QuestAdShowController, ShowsTheAmountTheNextViewPays) {
  // The number of views picks the reward: 0 views gives the first amount, 50, and 2 gives the
  // third, 100. Seven views are past the end of the three rewards and stay at the last one, 100.
  const struct {
    std::int32_t views;
    std::int32_t amount;
  } cases[] = {{0, 50}, {1, 75}, {2, 100}, {7, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.views);
    AdItemRig rig;
    // The count is set before Show, because the amount is read from the model which that call
    // hands to the item.
    rig.storage.AddShowingCount(c.views);
    QuestAdShowController shower(rig.factory, rig.video, rig.list, rig.models, rig.pool, rig.storage, rig.data,
                                 &rig.internet);
    shower.Show();
    ASSERT_EQ(rig.factory.items.size(), 1u);
    EXPECT_EQ(rig.factory.items[0]->model->RewardCount, c.amount);
  }
}

TEST(QuestAdShowController, RegainedFocusHidesTheItemOnceNoVideoIsLeft) {
  AdItemRig rig;
  QuestAdShowController shower(rig.factory, rig.video, rig.list, rig.models, rig.pool, rig.storage, rig.data,
                               &rig.internet);
  shower.Show();
  ASSERT_EQ(rig.factory.items.size(), 1u);
  shower.OnApplicationFocus(true);
  EXPECT_TRUE(rig.factory.items[0]->shown);
  // The double raises no event when this changes, so the next focus call is what has to find out.
  rig.video.available = false;
  shower.OnApplicationFocus(true);
  EXPECT_FALSE(rig.factory.items[0]->shown);
}

}  // namespace
}  // namespace meta
