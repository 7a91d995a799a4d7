/*
 * Applies the save patches that touch special offers to prepared storages and checks what each one
 * clears, keeps or adds. The storages are the real ones, while the slots, the designer's offers
 * and the content cache are fakes. A test sets up the saved state, builds the patch over those
 * storages, applies it, and reads the same storages back. Several patches share the clearing of
 * running offers, and the differences lie in cooldowns, buildings, tutorials and content caches.
 */
#include "shop/special_offers/special_offers_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers/special_offers_state.h"
#include "shop/special_offers_patch_fakes.h"
#include "startup/content_patch_fakes.h"
#include "storage/purchase_history.h"

namespace {

using meta::EBuildingId;
using meta::EHardTutorialType;
using namespace config::testing;
using namespace shop;
using config::IPatch;

// GoogleTest builds a new fixture for each test, so no storage carries over from one test to the
// next. Within a test, all patches work on these same objects.
class SavePatchesTest : public ::testing::Test {
 protected:
  shop::SpecialOffersStateStorage offers;
  meta::BuildingsStateStorage buildings;
  meta::DayStateStorage day;
  meta::MetaHardTutorialStateStorage tutorials;
  storage::PlayerPurchaseHistoryStorage purchases;
  FakeSlotController slots;
  FakeOffersDataProvider offersData;
  FakeContentPackCache contentCache;
};

TEST_F(SavePatchesTest, Patch2023ClearsRunningOffersAndOpensSlotsButKeepsTypeCooldowns) {
  FillOffers(offers);
  Patch2023 patch(offers, slots);
  EXPECT_TRUE(Done(patch));
  EXPECT_TRUE(offers.GetStoredOffers().empty());
  // MinValue is what an open slot reads as. Both slots were closed by FillOffers, so both must
  // have been reset by the patch.
  EXPECT_EQ(offers.GetNextOfferShowTime(0), engine::DateTime::MinValue);
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
  // The Super cooldown must survive, which sets this patch apart from the clearing patches tested
  // further down.
  EXPECT_EQ(offers.GetNextOfferTypeShowTime(storage::EOfferType::Super), kLater);
}

TEST_F(SavePatchesTest, Patch2035ClearsRunningOffersOpensSlotsAndHidesTheGhost) {
  FillOffers(offers);
  Patch2035 patch(buildings, offers, offersData, slots);
  EXPECT_TRUE(Done(patch));
  EXPECT_TRUE(offers.GetStoredOffers().empty());
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
  // The ghost is never set up in this test, so its hidden state is expected to come from the patch
  // alone.
  EXPECT_FALSE(buildings.GetGarbageData("offerGhost")->IsVisible);
}

TEST_F(SavePatchesTest, Patch20351OpensTheHalloweenSlotAndRefreshesTheOtherOffers) {
  // The recorded showing ties the offer to slot 1. That is the slot the patch must open, while
  // slot 0, closed just as long, stays closed.
  offers.RecordShowing("HALLOWEEN_OFFER", 1, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  offers.SetNextOfferShowTime(0, kLater);
  offersData.offers = {condition_fakes::OfferOf("A", storage::EOfferType::Normal, "pa"),
                       condition_fakes::OfferOf("HALLOWEEN_OFFER", storage::EOfferType::Holiday, "ph"),
                       condition_fakes::OfferOf("B", storage::EOfferType::Super, "pb")};
  Patch20351 patch(offers, purchases, offersData);
  EXPECT_EQ(patch.Version(), "2.0.35.1");
  patch.ApplyPatch(std::string("2.0.35"), {});
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
  EXPECT_EQ(offers.GetNextOfferShowTime(0), kLater);
  // Nothing was stored before the patch, so these two come from the designer's list: A and B are
  // taken over in their order and the Halloween offer between them is left out.
  ASSERT_EQ(offers.GetStoredOffers().size(), 2u);
  EXPECT_EQ(offers.GetStoredOffers()[0].OfferID, "A");
  EXPECT_EQ(offers.GetStoredOffers()[1].OfferID, "B");
}

// The designer's list stays empty here, so the offer can be recognized only by its showing and its
// purchases. It is bought twice to show that repeated purchases do no harm.
TEST_F(SavePatchesTest, Patch20351OpensTheSlotForABuyerEvenWhenTheOfferIsNoLongerConfigured) {
  offers.RecordShowing("HALLOWEEN_OFFER", 1, kLater);
  offers.SetNextOfferShowTime(1, kLater);
  purchases.RecordPurchase(kLater, "HALLOWEEN_OFFER", 4.99f, storage::EOfferType::Holiday);
  purchases.RecordPurchase(kLater, "HALLOWEEN_OFFER", 4.99f, storage::EOfferType::Holiday);
  Patch20351 patch(offers, purchases, offersData);
  patch.ApplyPatch(std::string("2.0.35"), {});
  EXPECT_EQ(offers.GetNextOfferShowTime(1), engine::DateTime::MinValue);
}

// The offer is both bought and configured, but no showing is recorded, so nothing says which slot
// it used. Slot 0 must keep its time, and the Halloween offer itself must not be stored as
// running.
TEST_F(SavePatchesTest, Patch20351LeavesSlotsOfAnOfferNeverShown) {
  offers.SetNextOfferShowTime(0, kLater);
  purchases.RecordPurchase(kLater, "HALLOWEEN_OFFER", 4.99f, storage::EOfferType::Holiday);
  offersData.offers = {condition_fakes::OfferOf("HALLOWEEN_OFFER", storage::EOfferType::Holiday, "ph")};
  Patch20351 patch(offers, purchases, offersData);
  patch.ApplyPatch(std::string("2.0.35"), {});
  EXPECT_EQ(offers.GetNextOfferShowTime(0), kLater);
  EXPECT_TRUE(offers.GetStoredOffers().empty());
}

TEST_F(SavePatchesTest, ClearingPatchesEmptyRunningOffersAndEveryCooldown) {
  Patch2036 p2036(offers);
  Patch2041 p2041(offers, contentCache);
  Patch2044 p2044(offers, contentCache);
  for (IPatch* patch : std::vector<IPatch*>{&p2036, &p2041, &p2044}) {
    // Refilled for each patch; otherwise the second and third would find the storage already empty
    // and pass without doing anything.
    FillOffers(offers);
    patch->ApplyPatch(std::string("2.0.1"), {});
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

// The first three fields are the save before the patch; the last two say which soft tutorials must
// be complete after it.
struct TutorialCase {
  std::int32_t dayNumber;
  std::int32_t dayProgress;
  EHardTutorialType state;
  bool softJournal;
  bool softPlayLevel;
};

// Takes its storages from SavePatchesTest and adds one TutorialCase per run.
class Patch2037Test : public SavePatchesTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(Patch2037Test, CompletesTheSoftTutorialsPlayersAreAlreadyPast) {
  const auto& c = GetParam();
  // The save must be in place before ApplyPatch, because the patch decides from the day and the
  // tutorial flags it finds at that moment.
  day.SetDayNumber(c.dayNumber);
  day.SetDayProgress(c.dayProgress);
  tutorials.SetTutorialState(c.state);
  FillOffers(offers);
  Patch2037 patch(offers, tutorials, day);
  patch.ApplyPatch(std::string("2.0.36"), {});

  EXPECT_TRUE(offers.GetStoredOffers().empty());
  EXPECT_EQ(offers.GetNextOfferTypeShowTime(storage::EOfferType::Super), engine::DateTime::MinValue);
  EXPECT_EQ(meta::HasFlag(tutorials.TutorialState(), EHardTutorialType::SoftJournal), c.softJournal);
  // Completion is recorded in two places that must agree: the flag, and a soft tutorial state of
  // 4. A tutorial that is not completed must keep state 0 and no flag.
  EXPECT_EQ(tutorials.GetSoftTutorialState(EHardTutorialType::SoftJournal), c.softJournal ? 4 : 0);
  EXPECT_EQ(meta::HasFlag(tutorials.TutorialState(), EHardTutorialType::SoftPlayLevel), c.softPlayLevel);
  EXPECT_EQ(tutorials.GetSoftTutorialState(EHardTutorialType::SoftPlayLevel), c.softPlayLevel ? 4 : 0);
  // Flags already set stay.
  EXPECT_TRUE(meta::HasFlag(tutorials.TutorialState(), c.state) || c.state == EHardTutorialType::None);
}

// Day 1 with no progress and no flags completes nothing. Being on day 2, or having progress 3 on
// day 1, completes both. Otherwise each tutorial follows its own flags: Journal completes
// SoftJournal alone, and either of the two preboost flags completes SoftPlayLevel alone.
INSTANTIATE_TEST_SUITE_P(Cases, Patch2037Test,
                         ::testing::Values(TutorialCase{1, 0, EHardTutorialType::None, false, false},
                                           TutorialCase{2, 0, EHardTutorialType::None, true, true},
                                           TutorialCase{1, 3, EHardTutorialType::None, true, true},
                                           TutorialCase{1, 0, EHardTutorialType::Journal, true, false},
                                           TutorialCase{1, 0, EHardTutorialType::PlayLevelPreboost, false, true},
                                           TutorialCase{1, 0, EHardTutorialType::PlayLevelInfinitePreboost, false,
                                                        true}));

TEST_F(SavePatchesTest, Patch2043HidesTheTableAndTheBrokenSignWhenTheNewSignIsHidden) {
  // The hidden new sign is the trigger: the patch has to hide the table and both broken sign
  // pieces in response. The next test covers a save with no entry for that sign.
  buildings.SetGarbageVisible("oldsignboard_newkey", false);
  FillOffers(offers);
  Patch2043 patch(buildings, offers);
  patch.ApplyPatch(std::string("2.0.42"), {});
  EXPECT_FALSE(buildings.GetBuildingData(EBuildingId::AloneTable)->IsVisible);
  EXPECT_FALSE(buildings.GetGarbageData("singboard_broken_sinew")->IsVisible);
  EXPECT_FALSE(buildings.GetGarbageData("singboard_broken")->IsVisible);
  EXPECT_TRUE(offers.GetStoredOffers().empty());
}

// With no entry for the new sign, the patch must write one as visible instead of reading the gap
// as hidden.
TEST_F(SavePatchesTest, Patch2043RecordsAnUnsavedSignAsVisibleAndHidesNothing) {
  Patch2043 patch(buildings, offers);
  patch.ApplyPatch(std::string("2.0.42"), {});
  // An ASSERT, because the next line dereferences the entry.
  ASSERT_NE(buildings.GetGarbageData("oldsignboard_newkey"), nullptr);
  EXPECT_TRUE(buildings.GetGarbageData("oldsignboard_newkey")->IsVisible);
  // Still null, so the patch did not even create an entry for the broken sign.
  EXPECT_EQ(buildings.GetGarbageData("singboard_broken"), nullptr);
}

}  // namespace
