/*
 * Repairs saved building state in three independent steps, each working through the store's own
 * operations, so entries, events and saves follow the store's rules. The two later patches first
 * look at what the save holds and choose their changes from that.
 */
#include "meta/buildings/buildings_patches.h"

#include <utility>
#include <vector>

namespace meta {

void Path2024::ApplyPatch(const std::optional<std::string>&, std::function<void()> onDone) {
  _buildings.SetGarbageVisible("all_stages_tree", false);
  _buildings.SetGarbageVisible("fountain_square", true);
  Call(onDone);
}

void Patch2038::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  using meta::EBuildingId;
  // A copy of the slots: unlocking may add entries to the live list.
  std::vector<std::pair<EBuildingId, bool>> slots;
  for (const auto& building : _buildings.GetAllBuildings()) slots.emplace_back(building.Type, building.IsVisible);
  for (const auto& [type, visible] : slots) {
    // Only shown slots without a single unlocked variant get the defaults; a slot with even one
    // keeps its list as it is.
    if (!visible || _buildings.GetBuildingVariantCount(type) != 0) continue;
    for (const auto& entry : _buildingData.GetDefaultBuildingVariants(type))
      _buildings.UnlockBuildingVariant(type, entry.VariantIndex, entry.Progress);
  }

  _buildings.SetBuildingVisible(EBuildingId::ParkEvents, true);
  _buildings.UnlockBuildingVariant(EBuildingId::ParkEvents, 0, 0);
  _buildings.UnlockBuildingVariant(EBuildingId::Events, 1, 0);

  const std::string step2 = "bp_xmas21_step2";
  const std::string step1 = "bp_xmas21_step1";
  // Asked with false, so an id the save never held counts as hidden and gets a hidden entry.
  const bool step2Visible = _buildings.GetGarbageVisible(step2, false);
  const bool step1Visible = _buildings.GetGarbageVisible(step1, false);
  std::int32_t variant = 1;
  // Both steps visible give variant 0 at stage 1, step1 alone variant 0 at stage 0, and the rest
  // variant 1 at stage 0.
  if (step2Visible && step1Visible) {
    _buildings.SetGarbagesVisible({{step2, false}, {step1, false}});
    _buildings.UnlockBuildingVariant(EBuildingId::Events, 0, 1);
    variant = 0;
  } else if (step1Visible) {
    _buildings.SetGarbageVisible(step1, false);
    _buildings.UnlockBuildingVariant(EBuildingId::Events, 0, 0);
    variant = 0;
  }

  // Comes after the unlocks because the variant is shown at its recorded stage.
  _buildings.SetBuildingVariant(EBuildingId::Events, variant, false, false);
  _buildings.SetBuildingVisible(EBuildingId::Events, true);
}

void Patch2038::ForcePatch() { ApplyPatch(std::nullopt, {}); }

void Patch2045::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  using meta::EBuildingId;
  const auto* building = _buildings.GetBuildingData(EBuildingId::Events);
  if (!building) return;
  if (!building->ChoiceMade && building->VariantProgress == 0 && building->Variant == 1) {
    _buildings.SetBuildingDefault(EBuildingId::Events);
    return;
  }
  const auto* variants = _buildings.GetBuildingVariants(EBuildingId::Events);
  if (!variants) return;
  // Copied out as a value, since the changes below work on the same live list.
  std::optional<std::int32_t> firstVariantProgress;
  for (const auto& entry : *variants)
    if (entry.VariantIndex == 0) {
      firstVariantProgress = entry.Progress;
      break;
    }
  // With variant 0 at stage 3, variant 1 is set to 3 and variant 0 back to 0.
  if (firstVariantProgress) {
    _buildings.SetBuildingVariantProgress(EBuildingId::Events, 1, *firstVariantProgress);
    _buildings.SetBuildingVariantProgress(EBuildingId::Events, 0, 0);
  } else {
    _buildings.SetBuildingVariantProgress(EBuildingId::Events, 0, 0);
    _buildings.ClearBuildingVariant(EBuildingId::Events, 1);
  }
}

}  // namespace meta
