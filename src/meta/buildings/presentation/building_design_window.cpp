#include "meta/buildings/presentation/building_design_window.h"

#include <algorithm>
#include <string>

#include "contracts/audio/common_audio.h"
#include "contracts/localization/localization.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"

namespace meta {

BuildingWindow::BuildingWindow(ui::LazyView<BuildingWindowView>& view, IBuildingDataProvider& buildingData,
                               IProxyBuildingStateStorage& proxyBuildingStateStorage,
                               contracts::ILocalization& localization,
                               contracts::ICommonAudioController& audioController, IHardTutorialConfigProvider* config,
                               IHardTutorialStateStorage* tutorialStateStorage)
    : LazyViewWindow(view),
      _buildingData(buildingData),
      _proxyBuildingStateStorage(proxyBuildingStateStorage),
      _localization(localization),
      _audioController(audioController),
      _config(config),
      _tutorialStateStorage(tutorialStateStorage) {}

void BuildingWindow::SetData(EBuildingId buildingType, bool forceEditMode) {
  if (_currentBuilding != EBuildingId::None && buildingType != _currentBuilding) {
    if (auto variant = VariantOfSlot(_currentSlot))
      _proxyBuildingStateStorage.Current().ConfirmBuildingVariant(_currentBuilding, *variant);
  }
  _forcedEditMode = forceEditMode;
  _currentBuilding = buildingType;
  BuildingWindowView& view = _lazyView.Get();
  view.SetCancelButtonVisible(!_forcedEditMode);
  SetupSlots();
  const std::int32_t current = _proxyBuildingStateStorage.Current().GetBuildingVariant(buildingType);
  _currentSlot = SlotOfVariant(current);
  _initialVariant = _currentSlot;
  view.SetSelectedSlot(_currentSlot, ShowsHint(current));
  // The present design again, as a manual change: the scene shows it as a preview from
  // now on and the store marks the choice as made.
  _proxyBuildingStateStorage.Current().SetBuildingVariant(buildingType, current, false, true);
}

void BuildingWindow::SetupSlots() {
  _variantSlots.clear();
  const std::int32_t count = std::max(0, _buildingData.GetBuildingVariantCount(_currentBuilding));
  _entries = std::make_shared<std::vector<BuildingWindowSlotEntry>>(static_cast<std::size_t>(count));
  BuildingWindowView& view = _lazyView.Get();
  if (count == 0) {
    view.SetSlots(*_entries);
    return;
  }
  const std::vector<BuildingStateVariantProgressData>* unlocked = _buildingData.GetBuildingVariants(_currentBuilding);
  if (!unlocked) return;
  std::vector<BuildingStateVariantProgressData> variants = *unlocked;
  if (SortsSlotsByVariant())
    std::stable_sort(variants.begin(), variants.end(),
                     [](const auto& a, const auto& b) { return a.VariantIndex < b.VariantIndex; });
  // The count and the list come from the same saved entry; a list shorter than the
  // count leaves the rest of the slots hidden rather than reading past it.
  if (variants.size() < _entries->size()) _entries->resize(variants.size());

  const EBuildingId building = _currentBuilding;
  std::weak_ptr<std::vector<BuildingWindowSlotEntry>> edit = _entries;
  BuildingWindowView* viewPtr = &view;
  ui::LazyView<BuildingWindowView>* lazyView = &_lazyView;
  for (std::size_t i = 0; i < _entries->size(); ++i) {
    const std::int32_t v = variants[i].VariantIndex;
    const std::optional<std::string> nameKey = _buildingData.GetBuildingName(building, v);
    _variantSlots[v] = static_cast<std::int32_t>(i);
    // Name and variant at once, so a slot whose icon never comes still reads and picks
    // its own variant; the icons fill in as they arrive.
    const bool nameless = !nameKey || nameKey->empty();
    (*_entries)[i].Name = nameless && NamelessVariantsStayBlank()
                              ? std::string()
                              : _localization.Get(std::string(LocalizationKey) + nameKey.value_or(std::string()));
    (*_entries)[i].VariantIndex = v;
  }
  view.SetSlots(*_entries);

  for (std::size_t i = 0; i < _entries->size(); ++i) {
    const std::int32_t v = (*_entries)[i].VariantIndex;
    // A null answer changes nothing; an answer for an edit that has ended is dropped.
    auto refresh = [edit, i, lazyView, viewPtr](bool season, const std::optional<std::string>& sprite) {
      auto entries = edit.lock();
      if (!entries || !sprite || i >= entries->size()) return;
      (season ? (*entries)[i].SeasonIcon : (*entries)[i].Icon) = *sprite;
      if (lazyView->TryGet() == viewPtr) viewPtr->SetSlots(*entries);
    };
    _buildingData.GetBuildingIcon(building, v,
                                  [refresh](const std::optional<std::string>& sprite) { refresh(false, sprite); });
    _buildingData.GetBuildingSeasonIcon(building, v,
                                        [refresh](const std::optional<std::string>& sprite) { refresh(true, sprite); });
  }
}

bool BuildingWindow::IsTutorialActive() const {
  constexpr EHardTutorialType type = EHardTutorialType::BuildingWindow;
  if (!_config || !_tutorialStateStorage) return false;
  return _config->CheckTutorialEnabled(type) && !HasFlag(_tutorialStateStorage->TutorialState(), type);
}

bool BuildingWindow::ShowsHint(std::int32_t variant) const {
  if (IsTutorialActive()) return false;
  if (!NamelessVariantsStayBlank()) return true;
  const std::optional<std::string> name = _buildingData.GetBuildingName(_currentBuilding, variant);
  return name && !name->empty();
}

std::optional<std::int32_t> BuildingWindow::VariantOfSlot(std::int32_t slot) const {
  for (const auto& [variant, slotIndex] : _variantSlots)
    if (slotIndex == slot) return variant;
  return std::nullopt;
}

std::int32_t BuildingWindow::SlotOfVariant(std::int32_t variant) const {
  auto it = _variantSlots.find(variant);
  return it == _variantSlots.end() ? 0 : it->second;
}

void BuildingWindow::OnSlotClicked(std::int32_t variant) {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  // A slot stands only for a variant of the open edit; anything else would apply a
  // design that is not unlocked.
  auto it = _variantSlots.find(variant);
  if (it == _variantSlots.end()) return;
  const std::int32_t slot = it->second;
  if (slot == _currentSlot) return;
  _lazyView.Get().SetSelectedSlot(slot, ShowsHint(variant));
  _proxyBuildingStateStorage.Current().SetBuildingVariant(_currentBuilding, variant, false, true);
  _currentSlot = slot;
  OnVariantChanged.Raise(variant);
}

void BuildingWindow::OnConfirm() {
  _audioController.PlaySound(contracts::ECommonAudio::TAP);
  // Closing may end the edit at once.
  const EBuildingId edited = _currentBuilding;
  if (auto variant = VariantOfSlot(_currentSlot)) {
    _proxyBuildingStateStorage.Current().ConfirmBuildingVariant(_currentBuilding, *variant);
    _isConfirm = true;
    Back();
  } else if (_forcedEditMode) {
    // Nothing to confirm, yet the window closes: the cancel button is hidden and the
    // cutscene waits for the close, so there is no other way out.
    Back();
  }
  if (_forcedEditMode)
    OnBuildingEditedFirstTime.Raise(edited);
  else
    OnDesignChanged.Raise();
}

void BuildingWindow::OnCancel() {
  _currentSlot = _initialVariant;
  Back();
}

void BuildingWindow::Listen(BuildingWindowView& view, engine::SubscriptionBag& bag) {
  bag += view.OnCancel.Subscribe([this] { OnCancel(); });
  bag += view.OnConfirm.Subscribe([this] { OnConfirm(); });
  bag += view.OnSlotClicked.Subscribe([this](std::int32_t variant) { OnSlotClicked(variant); });
}

void BuildingWindow::OnAfterOpen() {
  LazyViewWindow::OnAfterOpen();
  OnAfterShow.Raise();
}

void BuildingWindow::OnBeforeClose() {
  LazyViewWindow::OnBeforeClose();
  if (_isConfirm) {
    _isConfirm = false;
  } else if (_currentBuilding != EBuildingId::None) {
    // After cancel the initial slot; closed any other way, the slot picked last stays.
    if (auto variant = VariantOfSlot(_currentSlot))
      _proxyBuildingStateStorage.Current().CancelBuildingVariant(_currentBuilding, *variant);
  }
  OnBeforeHide.Raise();
}

void BuildingWindow::OnAfterClose() {
  if (auto* disposable = dynamic_cast<engine::IDisposable*>(&_buildingData)) disposable->Dispose();
  _currentBuilding = EBuildingId::None;
  _entries.reset();
}

engine::Vec3 BuildingWindow::ConfirmButtonPosition() const {
  const BuildingWindowView* view = _lazyView.TryGet();
  return view ? view->ConfirmButtonPosition() : engine::Vec3{};
}

std::vector<engine::Vec3> BuildingWindow::GetSlotPositions() const {
  std::vector<engine::Vec3> positions;
  const BuildingWindowView* view = _lazyView.TryGet();
  if (!view || _currentBuilding == EBuildingId::None) return positions;
  const std::int32_t count = _buildingData.GetBuildingVariantCount(_currentBuilding);
  for (std::int32_t i = 0; i < count; ++i) positions.push_back(view->GetSlotPosition(i));
  return positions;
}

void BuildingWindow::Dispose() {
  OnBuildingEditedFirstTime.Clear();
  OnAfterShow.Clear();
  OnBeforeHide.Clear();
  OnVariantChanged.Clear();
  OnDesignChanged.Clear();
}

// ---- touch blocker ----

void TouchUiBlocker::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType /*oldWindow*/) {
  _isBlockTouch = (newWindow != ui::EWindowType::Building || _buildingWindow.ForcedEditMode()) &&
                  newWindow != ui::EWindowType::MainWindow;
}

}  // namespace meta
