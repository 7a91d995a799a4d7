#include "config/patches/save_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "events/battle_pass/battle_pass_storage.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {
namespace {

using meta::EBuildingId;
using meta::EHardTutorialType;
using namespace config::testing;

const engine::DateTime kLater{2027, 1, 1};

// Offer state with running offers, slot and type cooldowns.
void FillOffers(shop::SpecialOffersStateStorage& offers) {
  offers.AddOrChangeOffer({"A", storage::EOfferType::Normal, "p1"});
  offers.SetNextOfferShowTime(0, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  offers.SetNextOfferTypeShowTime(storage::EOfferType::Super, kLater);
}

bool Done(IPatch& patch) {
  bool done = false;
  patch.ApplyPach(std::string("2.0.1"), [&] { done = true; });
  return done;
}

class SavePatchesTest : public ::testing::Test {
 protected:
  shop::SpecialOffersStateStorage offers;
  meta::BuildingsStateStorage buildings;
  meta::QuestStorage quests;
  meta::DayStateStorage day;
  meta::MetaHardTutorialStateStorage tutorials;
  events::BattlePassStorage battlePass;
  storage::PlayerProgressStorage progress;
  storage::PlayerPurchaseHistoryStorage purchases;
  FakeSlotController slots;
  FakeOffersDataProvider offersData;
  FakeBuildingDataProvider buildingData;
  FakeContentPackCache contentCache;
  FakeQuestDatabase questDatabase;
  FakeQuestBuilder questBuilder;
  FakeQuestChangeController questChange;
  FakeClock clock;
};

TEST_F(SavePatchesTest, Patch209ChangesNothingAndRefundsNothing) {
  Patch209 patch;
  EXPECT_EQ(patch.Version(), "2.0.9");
  EXPECT_TRUE(Done(patch));
  EXPECT_EQ(patch.StarsCount(), 0);
}

TEST_F(SavePatchesTest, Patch2023ClearsRunningOffersAndOpensSlotsButKeepsTypeCooldowns) {
  FillOffers(offers);
  Patch2023 patch(offers, slots);
  EXPECT_TRUE(Done(patch));
  EXPECT_TRUE(offers.GetStoredOffers().empty());
  EXPECT_EQ(offers.GetNextOfferShowTime(0), engine::DateTime::MinValue);
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
  EXPECT_EQ(offers.GetNextOfferTypeShowTime(storage::EOfferType::Super), kLater);
}

TEST_F(SavePatchesTest, Path2024HidesTheTreeAndShowsTheFountain) {
  buildings.SetGarbageVisible("fountain_square", false);
  Path2024 patch(buildings);
  EXPECT_EQ(patch.Version(), "2.0.24");
  EXPECT_TRUE(Done(patch));
  EXPECT_FALSE(buildings.GetGarbageData("all_stages_tree")->IsVisible);
  EXPECT_TRUE(buildings.GetGarbageData("fountain_square")->IsVisible);
}

TEST_F(SavePatchesTest, Patch2035ClearsRunningOffersOpensSlotsAndHidesTheGhost) {
  FillOffers(offers);
  Patch2035 patch(buildings, offers, offersData, slots);
  EXPECT_TRUE(Done(patch));
  EXPECT_TRUE(offers.GetStoredOffers().empty());
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
  EXPECT_FALSE(buildings.GetGarbageData("offerGhost")->IsVisible);
}

TEST_F(SavePatchesTest, Patch20351OpensTheHalloweenSlotAndRefreshesTheOtherOffers) {
  offers.RecordShowing("HALLOWEEN_OFFER", 1, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  offers.SetNextOfferShowTime(0, kLater);
  offersData.offers = {{"A", storage::EOfferType::Normal, "pa"},
                       {"HALLOWEEN_OFFER", storage::EOfferType::Holiday, "ph"},
                       {"B", storage::EOfferType::Super, "pb"}};
  Patch20351 patch(offers, purchases, offersData);
  EXPECT_EQ(patch.Version(), "2.0.35.1");
  patch.ApplyPach(std::string("2.0.35"), {});
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
  EXPECT_EQ(offers.GetNextOfferShowTime(0), kLater);
  ASSERT_EQ(offers.GetStoredOffers().size(), 2u);
  EXPECT_EQ(offers.GetStoredOffers()[0].OfferID, "A");
  EXPECT_EQ(offers.GetStoredOffers()[1].OfferID, "B");
}

TEST_F(SavePatchesTest, Patch20351OpensTheSlotForABuyerEvenWhenTheOfferIsNoLongerConfigured) {
  offers.RecordShowing("HALLOWEEN_OFFER", 1, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  purchases.RecordPurchase(kLater, "HALLOWEEN_OFFER", 4.99f, storage::EOfferType::Holiday);
  purchases.RecordPurchase(kLater, "HALLOWEEN_OFFER", 4.99f, storage::EOfferType::Holiday);
  Patch20351 patch(offers, purchases, offersData);
  patch.ApplyPach(std::string("2.0.35"), {});
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
}

TEST_F(SavePatchesTest, Patch20351LeavesSlotsOfAnOfferNeverShown) {
  offers.SetNextOfferShowTime(0, kLater);
  purchases.RecordPurchase(kLater, "HALLOWEEN_OFFER", 4.99f, storage::EOfferType::Holiday);
  offersData.offers = {{"HALLOWEEN_OFFER", storage::EOfferType::Holiday, "ph"}};
  Patch20351 patch(offers, purchases, offersData);
  patch.ApplyPach(std::string("2.0.35"), {});
  EXPECT_EQ(offers.GetNextOfferShowTime(0), kLater);
  EXPECT_TRUE(offers.GetStoredOffers().empty());
}

TEST_F(SavePatchesTest, ClearingPatchesEmptyRunningOffersAndEveryCooldown) {
  Patch2036 p2036(offers);
  Patch2041 p2041(offers, contentCache);
  Patch2044 p2044(offers, contentCache);
  for (IPatch* patch : std::vector<IPatch*>{&p2036, &p2041, &p2044}) {
    FillOffers(offers);
    patch->ApplyPach(std::string("2.0.1"), {});
    EXPECT_TRUE(offers.GetStoredOffers().empty()) << patch->Version();
    EXPECT_EQ(offers.GetNextOfferShowTime(0), engine::DateTime::MinValue) << patch->Version();
    EXPECT_EQ(offers.GetNextOfferTypeShowTime(storage::EOfferType::Super), engine::DateTime::MinValue)
        << patch->Version();
  }
  EXPECT_EQ(p2041.Version(), "2.0.41");
  EXPECT_EQ(p2044.Version(), "2.0.44");
  // 2.0.41 and 2.0.44 clear the content caches, the one written to first.
  EXPECT_EQ(contentCache.calls, (std::vector<std::string>{"current", "all", "current", "all"}));
}

TEST_F(SavePatchesTest, Patch2040ClearsTheContentCachesOnly) {
  Patch2040 patch(contentCache);
  patch.ApplyPach(std::string("2.0.39"), {});
  EXPECT_EQ(contentCache.calls, (std::vector<std::string>{"current", "all"}));
}

TEST_F(SavePatchesTest, Patch20361StopsASeasonWhoseFinishHasPassed) {
  Patch20361 patch(battlePass, clock);
  battlePass.SetIsRunning(true);
  battlePass.SetFinishDate(clock.now.AddDays(1));
  patch.ApplyPach(std::string("2.0.36"), {});
  EXPECT_TRUE(battlePass.IsRunning());

  battlePass.SetFinishDate(clock.now);  // now minus finish is 0: not after
  patch.ApplyPach(std::string("2.0.36"), {});
  EXPECT_TRUE(battlePass.IsRunning());

  battlePass.SetFinishDate(clock.now.AddSeconds(-1));
  patch.ApplyPach(std::string("2.0.36"), {});
  EXPECT_FALSE(battlePass.IsRunning());
}

struct TutorialCase {
  std::int32_t dayNumber;
  std::int32_t dayProgress;
  EHardTutorialType state;
  bool softJournal;
  bool softPlayLevel;
};

class Patch2037Test : public SavePatchesTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(Patch2037Test, CompletesTheSoftTutorialsPlayersAreAlreadyPast) {
  const auto& c = GetParam();
  day.SetDayNumber(c.dayNumber);
  day.SetDayProgress(c.dayProgress);
  tutorials.SetTutorialState(c.state);
  FillOffers(offers);
  Patch2037 patch(offers, tutorials, day);
  patch.ApplyPach(std::string("2.0.36"), {});

  EXPECT_TRUE(offers.GetStoredOffers().empty());
  EXPECT_EQ(offers.GetNextOfferTypeShowTime(storage::EOfferType::Super), engine::DateTime::MinValue);
  EXPECT_EQ(meta::HasFlag(tutorials.TutorialState(), EHardTutorialType::SoftJournal), c.softJournal);
  EXPECT_EQ(tutorials.GetSoftTutorialState(EHardTutorialType::SoftJournal), c.softJournal ? 4 : 0);
  EXPECT_EQ(meta::HasFlag(tutorials.TutorialState(), EHardTutorialType::SoftPlayLevel), c.softPlayLevel);
  EXPECT_EQ(tutorials.GetSoftTutorialState(EHardTutorialType::SoftPlayLevel), c.softPlayLevel ? 4 : 0);
  // Flags already set stay.
  EXPECT_TRUE(meta::HasFlag(tutorials.TutorialState(), c.state) || c.state == EHardTutorialType::None);
}

INSTANTIATE_TEST_SUITE_P(Cases, Patch2037Test,
                         ::testing::Values(TutorialCase{1, 0, EHardTutorialType::None, false, false},
                                           TutorialCase{2, 0, EHardTutorialType::None, true, true},
                                           TutorialCase{1, 3, EHardTutorialType::None, true, true},
                                           TutorialCase{1, 0, EHardTutorialType::Journal, true, false},
                                           TutorialCase{1, 0, EHardTutorialType::PlayLevelPreboost, false, true},
                                           TutorialCase{1, 0, EHardTutorialType::PlayLevelInfinitePreboost, false,
                                                        true}));

TEST_F(SavePatchesTest, Patch2038WithoutChristmasClutterGivesEventsVariantOne) {
  buildings.SetBuildingVisible(EBuildingId::AloneTable, true);
  buildingData.defaults[EBuildingId::AloneTable] = {{0, 0}, {2, 1}};
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPach(std::string("2.0.37"), {});

  // A visible slot without variant entries gets the designer's open variants.
  ASSERT_NE(buildings.GetBuildingVariants(EBuildingId::AloneTable), nullptr);
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::AloneTable, 2), 1);
  EXPECT_TRUE(buildings.GetBuildingData(EBuildingId::ParkEvents)->IsVisible);
  const auto* events = buildings.GetBuildingData(EBuildingId::Events);
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->Variant, 1);
  EXPECT_TRUE(events->IsVisible);
  EXPECT_TRUE(events->ChoiceMade);  // isForce false: the choice counts as made
  // Reading the clutter with default hidden records it hidden.
  EXPECT_FALSE(buildings.GetGarbageData("bp_xmas21_step1")->IsVisible);
}

TEST_F(SavePatchesTest, Patch2038WithOnlyTheFirstStepShownHidesItAndGivesVariantZero) {
  buildings.SetGarbageVisible("bp_xmas21_step1", true);
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPach(std::string("2.0.37"), {});
  EXPECT_FALSE(buildings.GetGarbageData("bp_xmas21_step1")->IsVisible);
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->Variant, 0);
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::Events, 0), 0);
}

TEST_F(SavePatchesTest, Patch2038WithBothStepsShownHidesBothAndUnlocksStageOne) {
  buildings.SetGarbageVisible("bp_xmas21_step1", true);
  buildings.SetGarbageVisible("bp_xmas21_step2", true);
  std::vector<std::string> changed;
  auto sub = buildings.OnGarbageChange.Subscribe([&](const std::string& id) { changed.push_back(id); });
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPach(std::string("2.0.37"), {});
  EXPECT_EQ(changed, (std::vector<std::string>{"bp_xmas21_step2", "bp_xmas21_step1"}));
  EXPECT_FALSE(buildings.GetGarbageData("bp_xmas21_step2")->IsVisible);
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->Variant, 0);
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->VariantProgress, 1);
}

TEST_F(SavePatchesTest, Patch2038ForcePatchRunsTheStepsAgain) {
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPach(std::string("2.0.37"), {});
  buildings.SetBuildingVisible(EBuildingId::Events, false);
  patch.ForcePatch();
  EXPECT_TRUE(buildings.GetBuildingData(EBuildingId::Events)->IsVisible);
}

TEST_F(SavePatchesTest, Patch2043HidesTheTableAndTheBrokenSignWhenTheNewSignIsHidden) {
  buildings.SetGarbageVisible("oldsignboard_newkey", false);
  FillOffers(offers);
  Patch2043 patch(buildings, offers);
  patch.ApplyPach(std::string("2.0.42"), {});
  EXPECT_FALSE(buildings.GetBuildingData(EBuildingId::AloneTable)->IsVisible);
  EXPECT_FALSE(buildings.GetGarbageData("singboard_broken_sinew")->IsVisible);
  EXPECT_FALSE(buildings.GetGarbageData("singboard_broken")->IsVisible);
  EXPECT_TRUE(offers.GetStoredOffers().empty());
}

TEST_F(SavePatchesTest, Patch2043RecordsAnUnsavedSignAsVisibleAndHidesNothing) {
  Patch2043 patch(buildings, offers);
  patch.ApplyPach(std::string("2.0.42"), {});
  ASSERT_NE(buildings.GetGarbageData("oldsignboard_newkey"), nullptr);
  EXPECT_TRUE(buildings.GetGarbageData("oldsignboard_newkey")->IsVisible);
  EXPECT_EQ(buildings.GetGarbageData("singboard_broken"), nullptr);
}

TEST_F(SavePatchesTest, Patch2045MovesTheFirstVariantsProgressToTheSecond) {
  buildings.SetBuildingVariant(EBuildingId::Events, 0, false, false);  // choice made
  buildings.SetBuildingVariantProgress(EBuildingId::Events, 0, 3);
  buildings.SetBuildingVariantProgress(EBuildingId::Events, 1, 0);
  Patch2045 patch(buildings);
  patch.ApplyPach(std::string("2.0.44"), {});
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::Events, 1), 3);
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::Events, 0), 0);
}

TEST_F(SavePatchesTest, Patch2045WithoutAFirstVariantEntryDropsTheSecond) {
  buildings.SetBuildingVariant(EBuildingId::Events, 0, false, false);
  buildings.SetBuildingVariantProgress(EBuildingId::Events, 1, 2);
  buildings.ClearBuildingVariant(EBuildingId::Events, 0);
  Patch2045 patch(buildings);
  patch.ApplyPach(std::string("2.0.44"), {});
  const auto* variants = buildings.GetBuildingVariants(EBuildingId::Events);
  ASSERT_NE(variants, nullptr);
  ASSERT_EQ(variants->size(), 1u);
  EXPECT_EQ((*variants)[0].VariantIndex, 0);
  EXPECT_EQ((*variants)[0].Progress, 0);
}

TEST_F(SavePatchesTest, Patch2045ReturnsAnUnchosenSecondVariantToTheDefault) {
  buildings.SetBuildingVariant(EBuildingId::Events, 1, true, false);  // forced: no choice
  Patch2045 patch(buildings);
  patch.ApplyPach(std::string("2.0.44"), {});
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->Variant, 0);
}

TEST_F(SavePatchesTest, Patch2045WithoutARecordChangesNothing) {
  int writes = 0;
  auto sub = buildings.OnDataChanged.Subscribe([&] { ++writes; });
  Patch2045 patch(buildings);
  patch.ApplyPach(std::string("2.0.44"), {});
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(buildings.GetAllBuildings().empty());
}

TEST(RefundStarsForQuest, FollowsTheTableAtItsEdges) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
      {0, 0},    {48, 0},   {49, 1},    {63, 1},    {64, 4},    {100, 18},  {122, 22},
      {123, 32}, {130, 50}, {157, 133}, {158, 141}, {177, 208}, {178, 210}, {500, 210}};
  for (const auto& [quest, stars] : cases) EXPECT_EQ(RefundStarsForQuest(quest), stars) << "quest " << quest;
}

class Patch2026Test : public SavePatchesTest {
 protected:
  void SetUp() override {
    progress.SetLevel(40);
    day.SetDayNumber(7);
    questDatabase.Add(5, 130);
    quests.AddOpenQuest({5, 0, false, false});
    quests.AddOpenQuest({99, 0, false, false});  // not in today's database: stale
    quests.AddPassedQuest(3);
    quests.AddPassedQuest(4);
  }
  Patch2026 Make() { return Patch2026(quests, day, questChange, questBuilder, progress, questDatabase); }
};

TEST_F(Patch2026Test, FarAlongPlayersAreRefundedAndMovedBackToQuest123) {
  questBuilder.answer = 130;
  auto patch = Make();
  bool done = false;
  patch.ApplyPach(std::string("2.0.25"), [&] { done = true; });

  ASSERT_EQ(quests.GetOpenQuests().size(), 1u);
  EXPECT_EQ(quests.GetOpenQuests()[0].Id, 5);
  EXPECT_EQ(patch.StarsCount(), 50);
  ASSERT_EQ(questBuilder.calls.size(), 2u);
  EXPECT_EQ(questBuilder.calls[0].operation, "FindQuestId");
  EXPECT_EQ(questBuilder.calls[0].day, 7);
  EXPECT_EQ(questBuilder.calls[0].id, 4);  // the id last added to the passed list
  EXPECT_TRUE(quests.GetQuestsPassed().empty());
  EXPECT_EQ(questChange.changedTo, (std::vector<std::int32_t>{123}));
  EXPECT_FALSE(done);  // until the move finishes
  questChange.onFinish();
  EXPECT_TRUE(done);
}

TEST_F(Patch2026Test, DayTenMovesBackEvenBelowQuest123) {
  day.SetDayNumber(10);
  questBuilder.answer = 100;
  auto patch = Make();
  patch.ApplyPach(std::string("2.0.25"), {});
  EXPECT_EQ(patch.StarsCount(), 18);
  EXPECT_EQ(questChange.changedTo, (std::vector<std::int32_t>{123}));
}

TEST_F(Patch2026Test, PlayersBelowQuest123KeepTheirQuests) {
  day.SetDayNumber(9);
  questBuilder.answer = 100;
  auto patch = Make();
  bool done = false;
  patch.ApplyPach(std::string("2.0.25"), [&] { done = true; });
  EXPECT_EQ(patch.StarsCount(), 18);
  EXPECT_TRUE(done);
  EXPECT_TRUE(questChange.changedTo.empty());
  EXPECT_EQ(quests.GetQuestsPassed().size(), 2u);
}

TEST_F(Patch2026Test, PlayersOnTheFirstLevelOnlyLoseStaleQuests) {
  progress.SetLevel(1);
  questBuilder.answer = 130;
  auto patch = Make();
  bool done = false;
  patch.ApplyPach(std::string("2.0.25"), [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(quests.GetOpenQuests().size(), 1u);
  EXPECT_EQ(patch.StarsCount(), 0);
  EXPECT_TRUE(questBuilder.calls.empty());
}

TEST_F(Patch2026Test, WithoutPassedQuestsItAsksTodaysGraphAndAnswersMayComeLater) {
  quests.ClearPassedQuests();
  questBuilder.deferred = true;
  questBuilder.answer = 64;
  auto patch = Make();
  patch.ApplyPach(std::string("2.0.25"), {});
  EXPECT_EQ(patch.StarsCount(), 0);
  questBuilder.AnswerPending();
  EXPECT_EQ(patch.StarsCount(), 4);
  questBuilder.AnswerPending();
  ASSERT_EQ(questBuilder.calls.size(), 2u);
  EXPECT_EQ(questBuilder.calls[0].operation, "GetQuestId");
  EXPECT_EQ(questBuilder.calls[1].operation, "GetQuestId");
  EXPECT_TRUE(questChange.changedTo.empty());
}

TEST_F(Patch2026Test, WithNoQuestsAtAllItSearchesFromToday) {
  quests.ClearPassedQuests();
  quests.ClearOpenQuests();
  questBuilder.answer = 0;
  auto patch = Make();
  patch.ApplyPach(std::string("2.0.25"), {});
  ASSERT_FALSE(questBuilder.calls.empty());
  EXPECT_EQ(questBuilder.calls[0].operation, "FindQuestId");
  EXPECT_EQ(questBuilder.calls[0].id, 0);
}

}  // namespace
}  // namespace config
