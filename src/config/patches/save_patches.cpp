#include "config/patches/save_patches.h"

#include <array>
#include <utility>
#include <vector>

#include "app/game_time.h"
#include "events/battle_pass/battle_pass_storage.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/quests/quest_services.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "shop/special_offers_data_provider.h"
#include "shop/special_offers_slot_controller.h"
#include "shop/special_offers_state_storage.h"
#include "startup/content_cache.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"

namespace config {

namespace {

void Call(const std::function<void()>& onDone) {
  if (onDone) onDone();
}

// Every slot may show an offer again at once.
void ResetOfferSlots(shop::ISpecialOffersStateStorage& offers, shop::ISpecialOffersSlotController& slots) {
  const std::int32_t count = slots.GetTotalSlotCount();
  for (std::int32_t slot = 0; slot < count; ++slot) offers.SetNextOfferShowTime(slot, engine::DateTime::MinValue);
}

void ClearOffers(shop::ISpecialOffersStateStorage& offers) {
  offers.ClearCurrentOffers();
  offers.ClearOffersCooldowns();
}

// Results are ignored: a cache that stays only costs a download.
void ClearContentCache(startup::IContentPackCache& cache) {
  (void)cache.ClearCurrentCache();
  (void)cache.ClearAllCaches();
}

struct StarsFrom {
  std::int32_t FirstQuest;
  std::int32_t Stars;
};

constexpr std::array<StarsFrom, 33> kRefundTable{{
    {49, 1},    {64, 4},    {69, 7},    {73, 10},   {78, 13},   {83, 14},   {89, 15},   {95, 16},   {100, 18},
    {104, 19},  {109, 20},  {113, 21},  {118, 22},  {123, 32},  {126, 40},  {129, 50},  {132, 59},  {135, 68},
    {138, 79},  {141, 88},  {144, 97},  {147, 107}, {150, 117}, {153, 125}, {156, 133}, {158, 141}, {161, 149},
    {163, 156}, {166, 169}, {169, 182}, {172, 194}, {175, 208}, {178, 210},
}};

}  // namespace

std::int32_t RefundStarsForQuest(std::int32_t questNumber) {
  std::int32_t stars = 0;
  for (const auto& step : kRefundTable) {
    if (questNumber < step.FirstQuest) break;
    stars = step.Stars;
  }
  return stars;
}

void Patch209::ApplyPach(const std::optional<std::string>&, std::function<void()> onDone) {
  _onDone = std::move(onDone);
  Call(_onDone);
}

void Patch2023::ApplyPach(const std::optional<std::string>&, std::function<void()> onDone) {
  _offers.ClearCurrentOffers();
  ResetOfferSlots(_offers, _slots);
  Call(onDone);
}

void Path2024::ApplyPach(const std::optional<std::string>&, std::function<void()> onDone) {
  _buildings.SetGarbageVisible("all_stages_tree", false);
  _buildings.SetGarbageVisible("fountain_square", true);
  Call(onDone);
}

void Patch2026::ApplyPach(const std::optional<std::string>&, std::function<void()> onDone) {
  _onDone = std::move(onDone);

  std::vector<std::int32_t> stale;
  for (const auto& quest : _questStorage.GetOpenQuests())
    if (!_questDatabase.Get(quest.Id)) stale.push_back(quest.Id);
  for (const std::int32_t id : stale) _questStorage.RemoveOpenQuest(id);

  if (_progress.Level() == 1) {
    Done();
    return;
  }

  const std::int32_t day = _dayState.DayNumber();
  auto found = [this, day](std::int32_t questNumber) { OnLastQuestFound(day, questNumber); };
  const auto& passed = _questStorage.GetQuestsPassed();
  if (!passed.empty())
    _questBuilder.FindQuestId(day, passed.back(), found);
  else if (!_questStorage.GetOpenQuests().empty())
    _questBuilder.GetQuestId(day, 0, found);
  else
    _questBuilder.FindQuestId(day, 0, found);
}

void Patch2026::OnLastQuestFound(std::int32_t day, std::int32_t questNumber) {
  _starsCount = RefundStarsForQuest(questNumber);
  auto foundAgain = [this](std::int32_t number) { OnLastQuestFoundAgain(number); };
  const auto& passed = _questStorage.GetQuestsPassed();
  if (!passed.empty())
    _questBuilder.FindQuestId(day, passed.back(), foundAgain);
  else
    _questBuilder.GetQuestId(day, 0, foundAgain);
}

void Patch2026::OnLastQuestFoundAgain(std::int32_t questNumber) {
  if (questNumber > TargetQuestNumber || _dayState.DayNumber() == 10) {
    _questStorage.ClearPassedQuests();
    _questChange.ChangeCurrentQuest(TargetQuestNumber, [this] { Done(); });
    return;
  }
  Done();
}

void Patch2026::Done() { Call(_onDone); }

void Patch2035::ApplyPach(const std::optional<std::string>&, std::function<void()> onDone) {
  _offers.ClearCurrentOffers();
  ResetOfferSlots(_offers, _slots);
  _buildings.SetGarbageVisible("offerGhost", false);
  Call(onDone);
}

void Patch20351::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  std::vector<shop::SpecialOfferData> offers = _offersData.AllOffers();
  for (std::size_t i = offers.size(); i-- > 0;) {
    if (offers[i].OfferID != OfferName) continue;
    const std::int32_t slot = _offers.GetOfferShowSlotNumber(OfferName);
    if (slot >= 0) _offers.SetNextOfferShowTime(slot, engine::DateTime::MinValue);
    offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const auto& offer : offers) _offers.AddOrChangeOffer(offer);

  if (_purchases.GetPurchaseCount(OfferName) >= 1) {
    const std::int32_t slot = _offers.GetOfferShowSlotNumber(OfferName);
    if (slot >= 0) _offers.SetNextOfferShowTime(slot, engine::DateTime::MinValue);
  }
}

void Patch2036::ApplyPach(const std::optional<std::string>&, std::function<void()>) { ClearOffers(_offers); }

void Patch20361::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  if (!_battlePass.IsRunning()) return;
  if ((_clock.GetCurrentTime() - _battlePass.FinishDate()).Ticks() > 0) _battlePass.SetIsRunning(false);
}

void Patch2037::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  using meta::EHardTutorialType;
  ClearOffers(_offers);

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
    _tutorials.SetTutorialState(_tutorials.TutorialState() | EHardTutorialType::SoftPlayLevel);
  }
}

void Patch2038::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  using meta::EBuildingId;
  // A copy of the slots: unlocking may add entries to the live list.
  std::vector<std::pair<EBuildingId, bool>> slots;
  for (const auto& building : _buildings.GetAllBuildings()) slots.emplace_back(building.Type, building.IsVisible);
  for (const auto& [type, visible] : slots) {
    if (!visible || _buildings.GetBuildingVariantCount(type) != 0) continue;
    for (const auto& entry : _buildingData.GetDefaultBuildingVariants(type))
      _buildings.UnlockBuildingVariant(type, entry.VariantIndex, entry.Progress);
  }

  _buildings.SetBuildingVisible(EBuildingId::ParkEvents, true);
  _buildings.UnlockBuildingVariant(EBuildingId::ParkEvents, 0, 0);
  _buildings.UnlockBuildingVariant(EBuildingId::Events, 1, 0);

  const std::string step2 = "bp_xmas21_step2";
  const std::string step1 = "bp_xmas21_step1";
  const bool step2Visible = _buildings.GetGarbageVisible(step2, false);
  const bool step1Visible = _buildings.GetGarbageVisible(step1, false);
  std::int32_t variant = 1;
  if (step2Visible && step1Visible) {
    _buildings.SetGarbagesVisible({{step2, false}, {step1, false}});
    _buildings.UnlockBuildingVariant(EBuildingId::Events, 0, 1);
    variant = 0;
  } else if (step1Visible) {
    _buildings.SetGarbageVisible(step1, false);
    _buildings.UnlockBuildingVariant(EBuildingId::Events, 0, 0);
    variant = 0;
  }

  _buildings.SetBuildingVariant(EBuildingId::Events, variant, false, false);
  _buildings.SetBuildingVisible(EBuildingId::Events, true);
}

void Patch2038::ForcePatch() { ApplyPach(std::nullopt, {}); }

void Patch2040::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  ClearContentCache(_contentCache);
}

void ClearOffersAndContentPatch::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  ClearOffers(_offers);
  ClearContentCache(_contentCache);
}

void Patch2043::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  _buildings.SetBuildingVisible(meta::EBuildingId::AloneTable, false);
  if (!_buildings.GetGarbageVisible("oldsignboard_newkey", true)) {
    _buildings.SetGarbageVisible("oldsignboard_newkey", false);
    _buildings.SetGarbageVisible("singboard_broken_sinew", false);
    _buildings.SetGarbageVisible("singboard_broken", false);
  }
  ClearOffers(_offers);
}

void Patch2045::ApplyPach(const std::optional<std::string>&, std::function<void()>) {
  using meta::EBuildingId;
  const auto* building = _buildings.GetBuildingData(EBuildingId::Events);
  if (!building) return;
  if (!building->ChoiceMade && building->VariantProgress == 0 && building->Variant == 1) {
    _buildings.SetBuildingDefault(EBuildingId::Events);
    return;
  }
  const auto* variants = _buildings.GetBuildingVariants(EBuildingId::Events);
  if (!variants) return;
  std::optional<std::int32_t> firstVariantProgress;
  for (const auto& entry : *variants)
    if (entry.VariantIndex == 0) {
      firstVariantProgress = entry.Progress;
      break;
    }
  if (firstVariantProgress) {
    _buildings.SetBuildingVariantProgress(EBuildingId::Events, 1, *firstVariantProgress);
    _buildings.SetBuildingVariantProgress(EBuildingId::Events, 0, 0);
  } else {
    _buildings.SetBuildingVariantProgress(EBuildingId::Events, 0, 0);
    _buildings.ClearBuildingVariant(EBuildingId::Events, 1);
  }
}

}  // namespace config
