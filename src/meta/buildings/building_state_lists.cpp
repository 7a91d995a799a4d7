/*
 * Keeps three lists: buildings with their current design, garbage, and the unlocked designs with
 * their stages. Methods fetch the lists through ReadLists or Lists, which may give null: reads
 * then answer null, empty, zero or false, and the writers leave the lists alone. Changes are
 * announced by ListsChanged, and many also raise an event that RelayEventsOf can pass on to
 * another storage. A building's current design sits in Buildings while its unlocked designs sit in
 * BuildingVariants, so the design methods have to keep the two in step. References into the
 * vectors last only until a vector grows or shrinks.
 */
#include <algorithm>

#include "meta/buildings/buildings_state_storage.h"

namespace meta {

namespace {

// GetAllGarbage returns a reference, so the empty answer needs an object that outlives the call; a
// temporary would dangle.
const std::vector<GarbageStateData>& NoGarbage() {
  static const std::vector<GarbageStateData> none;
  return none;
}

const std::vector<BuildingStateData>& NoBuildings() {
  static const std::vector<BuildingStateData> none;
  return none;
}

}  // namespace

// ---- the events ----

namespace {

template <typename... Args>
engine::Subscription RelayBuildingEvent(engine::Event<Args...>& from, engine::Event<Args...>& to) {
  // The target event is captured by reference, so it must outlive the subscription returned here.
  return from.Subscribe([&to](Args... args) { to.Raise(args...); });
}

}  // namespace

// The two lists of the events, side by side: an event added to the contract is added
// to both.
engine::SubscriptionBag IBuildingStateEvents::RelayEventsOf(IBuildingStateEvents& from) {
  // The bag holds the relays, and the caller must keep it for as long as events should flow. The
  // proxy clears its bag before it relays from another storage; otherwise events of the old
  // storage would still come through.
  engine::SubscriptionBag relays;
  relays += RelayBuildingEvent(from.OnBuildingVariantChange, OnBuildingVariantChange);
  relays += RelayBuildingEvent(from.OnBuildingDefaultVariant, OnBuildingDefaultVariant);
  relays += RelayBuildingEvent(from.OnBuildingVariantConfirm, OnBuildingVariantConfirm);
  relays += RelayBuildingEvent(from.OnBuildingVariantCancel, OnBuildingVariantCancel);
  relays += RelayBuildingEvent(from.OnGarbageChange, OnGarbageChange);
  relays += RelayBuildingEvent(from.OnBuildingVisibilityChange, OnBuildingVisibilityChange);
  relays += RelayBuildingEvent(from.OnBuildingRemoved, OnBuildingRemoved);
  return relays;
}

// Drops the subscribers of the same seven events that RelayEventsOf connects; an event left out
// here would keep calling its old handlers.
void IBuildingStateEvents::ClearEvents() {
  OnBuildingVariantChange.Clear();
  OnBuildingDefaultVariant.Clear();
  OnBuildingVariantConfirm.Clear();
  OnBuildingVariantCancel.Clear();
  OnGarbageChange.Clear();
  OnBuildingVisibilityChange.Clear();
  OnBuildingRemoved.Clear();
}

// ---- hooks and shared steps ----

BuildingStateData BuildingStateLists::NewBuilding(EBuildingId buildingId, std::int32_t variant,
                                                  std::int32_t progress) const {
  BuildingStateData entry;
  entry.Type = buildingId;
  entry.Variant = variant;
  entry.VariantProgress = progress;
  entry.IsVisible = DefaultBuildingVisibility;
  return entry;
}

GarbageStateData BuildingStateLists::NewGarbage(const std::string& garbageId, bool defaultVisibility) const {
  GarbageStateData entry;
  entry.ID = garbageId;
  entry.IsVisible = defaultVisibility;
  return entry;
}

// The variant and progress given count only when the entry is made. For a building already stored
// at variant 2, a call with variant 0 returns the entry still at 2. The reference is good until
// Buildings next grows or shrinks, so callers write through it at once.
BuildingStateData& BuildingStateLists::GetOrCreateBuilding(BuildingsStateStorageData& lists, EBuildingId buildingId,
                                                           std::int32_t variant, std::int32_t progress) {
  if (auto* entry = FindBuildingEntry(lists.Buildings, buildingId)) return *entry;
  lists.Buildings.push_back(NewBuilding(buildingId, variant, progress));
  ListsChanged();
  // Looked up again: the reference must not depend on what a save handler did.
  return *FindBuildingEntry(lists.Buildings, buildingId);
}

// As with buildings, the default visibility matters only for a garbage id not yet stored; a stored
// entry keeps its own value.
GarbageStateData& BuildingStateLists::GetOrCreateGarbage(BuildingsStateStorageData& lists, const std::string& garbageId,
                                                         bool defaultVisibility) {
  if (auto* entry = FindGarbageEntry(lists.Garbage, garbageId)) return *entry;
  lists.Garbage.push_back(NewGarbage(garbageId, defaultVisibility));
  ListsChanged();
  return *FindGarbageEntry(lists.Garbage, garbageId);
}

void BuildingStateLists::RaiseVariantChange(EBuildingId buildingType, std::int32_t variant, std::int32_t progress,
                                            bool isManual) {
  if (OnBuildingVariantChange.HasSubscribers())
    OnBuildingVariantChange.Raise(ChangedBuildingModel{buildingType, variant, progress, isManual});
}

// ---- reads ----

const BuildingStateData* BuildingStateLists::GetBuildingData(EBuildingId buildingId) const {
  // The result points into the list itself, not at a copy, so don't hold it across a call that may
  // add or remove a building.
  const auto* lists = ReadLists();
  return lists ? FindBuildingEntry(lists->Buildings, buildingId) : nullptr;
}

const GarbageStateData* BuildingStateLists::GetGarbageData(const std::string& garbageId) const {
  const auto* lists = ReadLists();
  return lists ? FindGarbageEntry(lists->Garbage, garbageId) : nullptr;
}

const std::vector<GarbageStateData>& BuildingStateLists::GetAllGarbage() const {
  const auto* lists = ReadLists();
  return lists ? lists->Garbage : NoGarbage();
}

const std::vector<BuildingStateData>& BuildingStateLists::GetAllBuildings() const {
  const auto* lists = ReadLists();
  return lists ? lists->Buildings : NoBuildings();
}

const std::vector<BuildingStateVariantProgressData>* BuildingStateLists::GetBuildingVariants(
    EBuildingId buildingId) const {
  const auto* lists = ReadLists();
  const auto* record = lists ? FindVariantsEntry(lists->BuildingVariants, buildingId) : nullptr;
  // Null means the building has no record at all; a record whose designs were all cleared gives an
  // empty list instead. GetBuildingVariantCount answers 0 for both.
  return record ? &record->VariantProgress : nullptr;
}

std::int32_t BuildingStateLists::GetBuildingVariantCount(EBuildingId buildingId) const {
  const auto* variants = GetBuildingVariants(buildingId);
  return variants ? static_cast<std::int32_t>(variants->size()) : 0;
}

std::int32_t BuildingStateLists::GetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant) const {
  // Matches on the stored VariantIndex, not on the position in the list. With entries {0,0} and
  // {2,1}, variant 2 gives stage 1, while variant 1 gives 0, the same answer as a design standing
  // at stage 0.
  if (const auto* variants = GetBuildingVariants(buildingId))
    for (const auto& entry : *variants)
      if (entry.VariantIndex == variant) return entry.Progress;
  return 0;
}

bool BuildingStateLists::IsBuildingVisibleInMeta(EBuildingId buildingId) const {
  // Unlike GetBuildingVisible, this adds nothing: an unknown building is simply not visible, where
  // the other would store it with the default visibility and return that.
  const auto* entry = GetBuildingData(buildingId);
  return entry && entry->IsVisible;
}

// ---- reads that make the entry ----

std::int32_t BuildingStateLists::GetBuildingVariant(EBuildingId buildingType) {
  auto* lists = Lists();
  return lists ? GetOrCreateBuilding(*lists, buildingType).Variant : 0;
}

bool BuildingStateLists::GetBuildingVisible(EBuildingId buildingId) {
  auto* lists = Lists();
  return lists && GetOrCreateBuilding(*lists, buildingId).IsVisible;
}

bool BuildingStateLists::GetGarbageVisible(const std::string& garbageID, bool defaultVisibility) {
  auto* lists = Lists();
  // The first question fixes the answer: asked with default true, an unknown id is stored as
  // visible, and a later call with default false still returns true.
  return lists && GetOrCreateGarbage(*lists, garbageID, defaultVisibility).IsVisible;
}

std::map<EBuildingId, bool> BuildingStateLists::GetBuildingsVisible(const std::vector<EBuildingId>& buildingsId) {
  std::map<EBuildingId, bool> result;
  auto* lists = Lists();
  if (!lists) return result;
  for (const EBuildingId id : buildingsId) {
    // Entries are added here directly rather than through GetOrCreateBuilding, so a long list of
    // ids costs one ListsChanged at the end instead of one per new building. An id given twice
    // finds the entry made the first time.
    const auto* entry = FindBuildingEntry(lists->Buildings, id);
    if (!entry) {
      // A visibility read takes the design but never the stage, whatever a first touch
      // copies otherwise.
      auto created = NewBuilding(id, DefaultBuildingVariant, DefaultBuildingVariantProgress);
      created.VariantProgress = DefaultBuildingVariantProgress;
      lists->Buildings.push_back(created);
      // Valid only until the next push_back, which is why it is read below before the loop goes
      // on.
      entry = &lists->Buildings.back();
    }
    result[id] = entry->IsVisible;
  }
  ListsChanged();
  return result;
}

// ---- designs ----

void BuildingStateLists::SetBuildingDefault(EBuildingId buildingType) {
  auto* lists = Lists();
  if (!lists) return;
  // The fields are filled in before SetBuildingVariantProgress, which calls ListsChanged; the
  // reference is not touched after that.
  auto& entry = GetOrCreateBuilding(*lists, buildingType);
  entry.Variant = 0;
  entry.VariantProgress = 0;
  entry.ChoiceMade = false;
  SetBuildingVariantProgress(buildingType, 0, 0);
  ListsChanged();
  if (OnBuildingDefaultVariant.HasSubscribers())
    OnBuildingDefaultVariant.Raise(ChangedBuildingModel{buildingType, 0, 0, false});
}

void BuildingStateLists::SetBuildingVariant(EBuildingId buildingType, std::int32_t variant, bool isForce,
                                            bool isManual) {
  auto* lists = Lists();
  if (!lists) return;
  // Picks up the stage already recorded for the design, so switching back to it doesn't lose its
  // progress; a design without a record starts at 0.
  const std::int32_t progress = GetBuildingVariantProgress(buildingType, variant);
  auto& entry = GetOrCreateBuilding(*lists, buildingType);
  entry.Variant = variant;
  // A forced design doesn't count as a choice made, as in SetBuildingDefault and
  // UnlockBuildingVariant.
  entry.ChoiceMade = !isForce;
  entry.VariantProgress = progress;
  SetBuildingVariantProgress(buildingType, variant, progress);
  ListsChanged();
  RaiseVariantChange(buildingType, variant, GetBuildingVariantProgress(buildingType, variant), isManual);
}

// Changes no list: it only announces the design with its recorded stage. Storing the design is the
// work of SetBuildingVariant.
void BuildingStateLists::ConfirmBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  if (OnBuildingVariantConfirm.HasSubscribers())
    OnBuildingVariantConfirm.Raise(
        ChangedBuildingModel{buildingType, variant, GetBuildingVariantProgress(buildingType, variant), false});
}

void BuildingStateLists::CancelBuildingVariant(EBuildingId buildingType, std::int32_t variant) {
  auto* lists = Lists();
  if (!lists) return;
  // Goes back to the given design at its recorded stage. BuildingVariants is left alone, so
  // nothing is unlocked by a cancel.
  const std::int32_t progress = GetBuildingVariantProgress(buildingType, variant);
  auto& entry = GetOrCreateBuilding(*lists, buildingType);
  entry.Variant = variant;
  entry.ChoiceMade = true;
  entry.VariantProgress = progress;
  ListsChanged();
  if (OnBuildingVariantCancel.HasSubscribers())
    OnBuildingVariantCancel.Raise(ChangedBuildingModel{buildingType, variant, progress, false});
}

void BuildingStateLists::UnlockBuildingVariant(EBuildingId buildingType, std::int32_t variant, std::int32_t progress) {
  auto* lists = Lists();
  if (!lists) return;
  // A building already stored keeps its current design and stage; only a new entry starts at the
  // unlocked one. ChoiceMade is reset either way.
  GetOrCreateBuilding(*lists, buildingType, variant, progress).ChoiceMade = false;
  SetBuildingVariantProgress(buildingType, variant, progress);
  ListsChanged();
}

void BuildingStateLists::SetBuildingVariantProgress(EBuildingId buildingId, std::int32_t variant,
                                                    std::int32_t progress) {
  auto* lists = Lists();
  if (!lists) return;
  if (!FindVariantsEntry(lists->BuildingVariants, buildingId)) {
    // A first record also gets design 0 at stage 0, so setting design 2 for a new building records
    // design 0 as well. AddBuildingVariant goes without this step.
    lists->BuildingVariants.push_back(BuildingStateVariantData{buildingId, {BuildingStateVariantProgressData{0, 0}}});
    ListsChanged();
  }
  AddVariantEntry(lists->BuildingVariants, buildingId, variant, progress);
  ListsChanged();
}

void BuildingStateLists::AddBuildingVariant(EBuildingId buildingId, std::int32_t variantIndex, std::int32_t progress) {
  auto* lists = Lists();
  if (!lists) return;
  AddVariantEntry(lists->BuildingVariants, buildingId, variantIndex, progress);
  ListsChanged();
}

void BuildingStateLists::ClearBuildingVariant(EBuildingId buildingId, std::int32_t index) {
  auto* lists = Lists();
  auto* record = lists ? FindVariantsEntry(lists->BuildingVariants, buildingId) : nullptr;
  if (!record) return;
  auto& list = record->VariantProgress;
  // Finds the entry by its design index, since positions shift once an earlier entry is erased.
  // The record stays even when its last design goes, so SetBuildingVariantProgress won't add
  // design 0 again.
  const auto it = std::find_if(list.begin(), list.end(),
                               [index](const BuildingStateVariantProgressData& e) { return e.VariantIndex == index; });
  if (it == list.end()) return;
  list.erase(it);
  ListsChanged();
}

void BuildingStateLists::ClearBuildingVariants() {
  auto* lists = Lists();
  if (!lists) return;
  // The current design in Buildings is untouched and may now have no record, so its recorded stage
  // reads as 0.
  lists->BuildingVariants.clear();
  ListsChanged();
}

// ---- visibility ----

void BuildingStateLists::SaveBuildingVisible(EBuildingId buildingId, bool isVisible) {
  auto* lists = Lists();
  if (!lists) return;
  GetOrCreateBuilding(*lists, buildingId).IsVisible = isVisible;
  ListsChanged();
}

void BuildingStateLists::SetBuildingVisible(EBuildingId buildingId, bool isEnabled) {
  SaveBuildingVisible(buildingId, isEnabled);
  // Raised even when the value is the same as before, unlike in SetBuildingsVisible.
  OnBuildingVisibilityChange.Raise(buildingId, isEnabled);
}

void BuildingStateLists::SetBuildingsVisible(const BuildingVisibilityList& buildings) {
  if (auto* lists = Lists()) {
    for (const auto& [id, visible] : buildings) {
      auto& entry = GetOrCreateBuilding(*lists, id);
      // A building made just above starts with the default visibility, so it raises the event only
      // if the wanted value differs from that.
      if (entry.IsVisible == visible) continue;
      // Written before the event, so a handler that reads the building sees the new value. The
      // entry isn't used afterwards, as a handler may add buildings and move the vector.
      entry.IsVisible = visible;
      OnBuildingVisibilityChange.Raise(id, visible);
    }
  }
  if (!buildings.empty()) ListsChanged();
}

void BuildingStateLists::SetGarbageVisible(const std::string& garbageID, bool isVisible) {
  // A copy: the caller's text may be an entry of the list that grows below.
  const std::string id = garbageID;
  auto* lists = Lists();
  if (!lists) return;
  GetOrCreateGarbage(*lists, id, DefaultGarbageVisibility).IsVisible = isVisible;
  ListsChanged();
  OnGarbageChange.Raise(id);
}

void BuildingStateLists::SetGarbagesVisible(const GarbageVisibilityList& garbages) {
  if (auto* lists = Lists()) {
    for (const auto& [id, visible] : garbages) {
      auto& entry = GetOrCreateGarbage(*lists, id, DefaultGarbageVisibility);
      if (entry.IsVisible == visible) continue;
      entry.IsVisible = visible;
      // The handlers get a copy, because one that adds garbage could move the entry and its text
      // while the event is still being raised.
      const std::string changedId = entry.ID;
      OnGarbageChange.Raise(changedId);
    }
  }
  if (!garbages.empty()) ListsChanged();
}

// ---- merges, removal, reset ----

void BuildingStateLists::UpdateBuildings(const std::vector<BuildingStateData>& buildings) {
  auto* lists = Lists();
  if (!lists) return;
  // The switcher's Commit brings the temporary storage's buildings in this way. No design or
  // visibility event is raised here for the merged entries.
  MergeBuildings(lists->Buildings, buildings);
  ListsChanged();
}

void BuildingStateLists::UpdateGarbage(const std::vector<GarbageStateData>& garbage) {
  auto* lists = Lists();
  if (!lists) return;
  MergeGarbage(lists->Garbage, garbage);
  ListsChanged();
}

void BuildingStateLists::UpdateVariants(const std::vector<BuildingStateVariantData>& variants) {
  auto* lists = Lists();
  if (!lists) return;
  MergeVariants(lists->BuildingVariants, variants);
  ListsChanged();
}

void BuildingStateLists::RemoveBuilding(EBuildingId buildingId) {
  auto* lists = Lists();
  if (!lists) return;
  auto& list = lists->Buildings;
  const auto it =
      std::find_if(list.begin(), list.end(), [buildingId](const BuildingStateData& e) { return e.Type == buildingId; });
  // An unknown building ends here, with neither a change notice nor an event. For a known one the
  // event comes after the erase, so handlers no longer find it; its unlocked designs stay in
  // BuildingVariants.
  if (it == list.end()) return;
  list.erase(it);
  ListsChanged();
  OnBuildingRemoved.Raise(buildingId);
}

void BuildingStateLists::FullResetBuildings() {
  // Empties garbage and unlocked designs as well as buildings, and raises no OnBuildingRemoved for
  // the entries that go.
  if (auto* lists = Lists()) *lists = BuildingsStateStorageData{};
  ListsChanged();
}

}  // namespace meta
