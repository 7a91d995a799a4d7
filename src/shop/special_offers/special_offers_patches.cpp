/*
 * Applies one-time corrections to a player's saved records, chiefly by clearing running offers and
 * freeing their slots. The patches work directly on the stores they were given and ignore the
 * previous version passed in. Two helpers cover the common work: ResetOfferSlots needs the slot
 * controller, while ClearOffers needs just the offers' state and so also serves the preloader's
 * patches.
 */
#include "shop/special_offers/special_offers_patches.h"

#include <cstddef>
#include <vector>

#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "startup/content_patches.h"
#include "storage/purchase_history.h"

namespace shop {

namespace {

// Every slot may show an offer again at once.
void ResetOfferSlots(shop::ISpecialOffersStateStorage& offers, shop::ISpecialOffersSlotController& slots) {
  const std::int32_t count = slots.GetTotalSlotCount();
  // MinValue is the earliest time there is, so the wait is over at whatever time it is compared
  // with. With 3 slots this writes slots 0, 1 and 2; with none it writes nothing.
  for (std::int32_t slot = 0; slot < count; ++slot) offers.SetNextOfferShowTime(slot, engine::DateTime::MinValue);
}

void ClearOffers(shop::ISpecialOffersStateStorage& offers) {
  offers.ClearCurrentOffers();
  offers.ClearOffersCooldowns();
}

}  // namespace

void Patch2023::ApplyPatch(const std::optional<std::string>&, std::function<void()> onDone) {
  _offers.ClearCurrentOffers();
  ResetOfferSlots(_offers, _slots);
  Call(onDone);
}

void Patch2035::ApplyPatch(const std::optional<std::string>&, std::function<void()> onDone) {
  _offers.ClearCurrentOffers();
  ResetOfferSlots(_offers, _slots);
  _buildings.SetGarbageVisible("offerGhost", false);
  Call(onDone);
}

void Patch20351::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  std::vector<shop::SpecialOfferData> offers = _offersData.AllOffers();
  // Goes from the back so that erasing leaves the indices still to come valid: in a list of three
  // with the match at 1, the visits are 2, 1, 0. The test comes before the decrement takes effect,
  // so an empty list is skipped without the unsigned index wrapping.
  for (std::size_t i = offers.size(); i-- > 0;) {
    if (offers[i].OfferID != OfferName) continue;
    const std::int32_t slot = _offers.GetOfferShowSlotNumber(OfferName);
    if (slot >= 0) _offers.SetNextOfferShowTime(slot, engine::DateTime::MinValue);
    offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const auto& offer : offers) _offers.AddOrChangeOffer(offer);

  // Does not depend on the list above, so the slot of a bought offer is freed even when AllOffers
  // did not contain it.
  if (_purchases.GetPurchaseCount(OfferName) >= 1) {
    const std::int32_t slot = _offers.GetOfferShowSlotNumber(OfferName);
    if (slot >= 0) _offers.SetNextOfferShowTime(slot, engine::DateTime::MinValue);
  }
}

void Patch2036::ApplyPatch(const std::optional<std::string>&, std::function<void()>) { ClearOffers(_offers); }

void Patch2037::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  using meta::EHardTutorialType;
  ClearOffers(_offers);

  // Day 1 with progress 0 counts as not started; day 1 with progress 1 and day 2 with progress 0
  // both count as started.
  const bool dayStarted = _dayState.DayNumber() > 1 || _dayState.DayProgress() > 0;
  if (dayStarted || meta::HasFlag(_tutorials.TutorialState(), EHardTutorialType::Journal)) {
    _tutorials.SetSoftTutorialState(EHardTutorialType::SoftJournal,
                                    static_cast<std::int32_t>(meta::EOpenJournalSoftTutorialState::Completed));
    _tutorials.SetTutorialState(_tutorials.TutorialState() | EHardTutorialType::SoftJournal);
  }
  const bool dayStartedNow = _dayState.DayNumber() > 1 || _dayState.DayProgress() > 0;
  const auto state = _tutorials.TutorialState();
  if (dayStartedNow || meta::HasFlag(state, EHardTutorialType::PlayLevelPreboost) ||
      meta::HasFlag(state, EHardTutorialType::PlayLevelInfinitePreboost)) {
    _tutorials.SetSoftTutorialState(EHardTutorialType::SoftPlayLevel,
                                    static_cast<std::int32_t>(meta::EPlayLevelSoftTutorialState::Completed));
    // Reads the state again instead of using the copy and adds the flag with OR, so the flags
    // already set, SoftJournal from above included, are kept.
    _tutorials.SetTutorialState(_tutorials.TutorialState() | EHardTutorialType::SoftPlayLevel);
  }
}

void ClearOffersAndContentPatch::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  ClearOffers(_offers);
  ClearContentCache(_contentCache);
}

void Patch2043::ApplyPatch(const std::optional<std::string>&, std::function<void()>) {
  _buildings.SetBuildingVisible(meta::EBuildingId::AloneTable, false);
  // While the first object still reads as visible, none of the three signboard records is written.
  if (!_buildings.GetGarbageVisible("oldsignboard_newkey", true)) {
    _buildings.SetGarbageVisible("oldsignboard_newkey", false);
    _buildings.SetGarbageVisible("singboard_broken_sinew", false);
    _buildings.SetGarbageVisible("singboard_broken", false);
  }
  ClearOffers(_offers);
}

}  // namespace shop
