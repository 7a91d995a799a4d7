/*
 * Runs save patches against a real buildings state storage in memory and checks the state they
 * leave behind. Each test seeds the storage through its own setters, builds a patch over it,
 * applies the patch and reads the result back through the getters. The patches work on the storage
 * by reference, so nothing has to be loaded or saved in between. The starting state selects the
 * branch: which clutter is shown, which variant entries exist and whether a choice was made.
 */
#include "meta/buildings/buildings_patches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/patches/patch_fakes.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/meta_patch_fakes.h"

namespace {

using meta::EBuildingId;
using namespace config::testing;
using namespace meta;

// GoogleTest builds a new fixture for each test, so every test starts from an empty storage and no
// patch sees another's changes.
class SavePatchesTest : public ::testing::Test {
 protected:
  meta::BuildingsStateStorage buildings;
  FakeBuildingDataProvider buildingData;
};

TEST_F(SavePatchesTest, Path2024HidesTheTreeAndShowsTheFountain) {
  // Seeded hidden, so that the final true can only come from the patch. The tree has no entry
  // beforehand; the patch has to record one as hidden.
  buildings.SetGarbageVisible("fountain_square", false);
  Path2024 patch(buildings);
  EXPECT_EQ(patch.Version(), "2.0.24");
  EXPECT_TRUE(Done(patch));
  EXPECT_FALSE(buildings.GetGarbageData("all_stages_tree")->IsVisible);
  EXPECT_TRUE(buildings.GetGarbageData("fountain_square")->IsVisible);
}

TEST_F(SavePatchesTest, Patch2038WithoutChristmasClutterGivesEventsVariantOne) {
  buildings.SetBuildingVisible(EBuildingId::AloneTable, true);
  // Pairs of variant index and progress: variant 2 is open with progress 1, which is the value
  // read back below.
  buildingData.defaults[EBuildingId::AloneTable] = {{0, 0}, {2, 1}};
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPatch(std::string("2.0.37"), {});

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
  // One step shown leads to variant 0 with progress 0; no step shown gives variant 1, and both
  // steps give variant 0 with progress 1.
  buildings.SetGarbageVisible("bp_xmas21_step1", true);
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPatch(std::string("2.0.37"), {});
  EXPECT_FALSE(buildings.GetGarbageData("bp_xmas21_step1")->IsVisible);
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->Variant, 0);
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::Events, 0), 0);
}

TEST_F(SavePatchesTest, Patch2038WithBothStepsShownHidesBothAndUnlocksStageOne) {
  buildings.SetGarbageVisible("bp_xmas21_step1", true);
  buildings.SetGarbageVisible("bp_xmas21_step2", true);
  std::vector<std::string> changed;
  // Subscribed after the seeding, so the list holds only the changes made by the patch.
  auto sub = buildings.OnGarbageChange.Subscribe([&](const std::string& id) { changed.push_back(id); });
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPatch(std::string("2.0.37"), {});
  // The order is part of the check: the second step is hidden before the first, and no other
  // clutter is reported.
  EXPECT_EQ(changed, (std::vector<std::string>{"bp_xmas21_step2", "bp_xmas21_step1"}));
  EXPECT_FALSE(buildings.GetGarbageData("bp_xmas21_step2")->IsVisible);
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->Variant, 0);
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->VariantProgress, 1);
}

TEST_F(SavePatchesTest, Patch2038ForcePatchRunsTheStepsAgain) {
  Patch2038 patch(buildings, buildingData);
  patch.ApplyPatch(std::string("2.0.37"), {});
  // Undoes one visible result of the first run; it can only be shown again if the forced run
  // repeats the steps instead of stopping because the patch was already applied.
  buildings.SetBuildingVisible(EBuildingId::Events, false);
  patch.ForcePatch();
  EXPECT_TRUE(buildings.GetBuildingData(EBuildingId::Events)->IsVisible);
}

TEST_F(SavePatchesTest, Patch2045MovesTheFirstVariantsProgressToTheSecond) {
  buildings.SetBuildingVariant(EBuildingId::Events, 0, false, false);  // choice made
  // Progress 3 on variant 0 and 0 on variant 1 must end up swapped: the value is moved, not
  // copied, so variant 0 falls back to 0.
  buildings.SetBuildingVariantProgress(EBuildingId::Events, 0, 3);
  buildings.SetBuildingVariantProgress(EBuildingId::Events, 1, 0);
  Patch2045 patch(buildings);
  patch.ApplyPatch(std::string("2.0.44"), {});
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::Events, 1), 3);
  EXPECT_EQ(buildings.GetBuildingVariantProgress(EBuildingId::Events, 0), 0);
}

TEST_F(SavePatchesTest, Patch2045WithoutAFirstVariantEntryDropsTheSecond) {
  buildings.SetBuildingVariant(EBuildingId::Events, 0, false, false);
  buildings.SetBuildingVariantProgress(EBuildingId::Events, 1, 2);
  // Leaves variant 1 with progress 2 as the only entry. Afterwards the single entry is variant 0
  // with progress 0, so the 2 is not carried over.
  buildings.ClearBuildingVariant(EBuildingId::Events, 0);
  Patch2045 patch(buildings);
  patch.ApplyPatch(std::string("2.0.44"), {});
  const auto* variants = buildings.GetBuildingVariants(EBuildingId::Events);
  ASSERT_NE(variants, nullptr);
  // Stops the test here on a wrong size, since the lines below index the first element.
  ASSERT_EQ(variants->size(), 1u);
  EXPECT_EQ((*variants)[0].VariantIndex, 0);
  EXPECT_EQ((*variants)[0].Progress, 0);
}

TEST_F(SavePatchesTest, Patch2045ReturnsAnUnchosenSecondVariantToTheDefault) {
  // Unlike the two tests above, no choice is recorded here, and the current variant itself goes
  // from 1 back to 0.
  buildings.SetBuildingVariant(EBuildingId::Events, 1, true, false);  // forced: no choice
  Patch2045 patch(buildings);
  patch.ApplyPatch(std::string("2.0.44"), {});
  EXPECT_EQ(buildings.GetBuildingData(EBuildingId::Events)->Variant, 0);
}

TEST_F(SavePatchesTest, Patch2045WithoutARecordChangesNothing) {
  int writes = 0;
  // Counts every change notification, so even a write that stores an equal value would show up if
  // it is announced.
  auto sub = buildings.OnDataChanged.Subscribe([&] { ++writes; });
  Patch2045 patch(buildings);
  patch.ApplyPatch(std::string("2.0.44"), {});
  EXPECT_EQ(writes, 0);
  // Also rules out an entry created merely by looking the slot up.
  EXPECT_TRUE(buildings.GetAllBuildings().empty());
}

}  // namespace
