#pragma once
// The building design window (window Building): the player picks one of a slot's
// unlocked design variants, sees it on the building as a preview while browsing, and
// keeps it with confirm or returns to the design of the opening with cancel. Every
// change goes through the proxy store, so inside a quest cutscene it lands in the
// overlay. A cutscene opens it in forced edit mode: no cancel, and the confirm reports
// the slot as edited for the first time.
//
// Also the home scene's touch blocker of windows: touches on the scene are off while
// any window but the main one is in front, except this window in free mode, where
// touching another building re-targets the window.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/input_blockers.h"
#include "engine/core/event.h"
#include "meta/buildings/building_window.h"
#include "meta/buildings/presentation/building_window_view.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"
#include "ui/windows/ui_controller.h"

namespace contracts {
class ICommonAudioController;
class ILocalization;
}  // namespace contracts

namespace meta {

class IBuildingDataProvider;
class IHardTutorialConfigProvider;
class IHardTutorialStateStorage;
class IProxyBuildingStateStorage;

class BuildingWindow : public ui::LazyViewWindow<BuildingWindowView>,
                       public IBuildingWindow,
                       public engine::IDisposable {
 public:
  static constexpr const char* LocalizationKey = "Quest_items/";

  // Without the tutorial's configuration and state the hint bubble always shows.
  BuildingWindow(ui::LazyView<BuildingWindowView>& view, IBuildingDataProvider& buildingData,
                 IProxyBuildingStateStorage& proxyBuildingStateStorage, contracts::ILocalization& localization,
                 contracts::ICommonAudioController& audioController, IHardTutorialConfigProvider* config,
                 IHardTutorialStateStorage* tutorialStateStorage);

  ui::EWindowType Type() const override { return ui::EWindowType::Building; }

  bool ForcedEditMode() const override { return _forcedEditMode; }
  engine::Vec3 ConfirmButtonPosition() const override;
  std::vector<engine::Vec3> GetSlotPositions() const override;
  std::int32_t CurrentSlot() const override { return _currentSlot; }
  // Re-targeting an open edit to another slot first confirms the old slot's selection.
  void SetData(EBuildingId buildingType, bool forceEditMode) override;

  EBuildingId CurrentBuilding() const { return _currentBuilding; }

  // The view's reactions, public for the window's tests.
  void OnSlotClicked(std::int32_t variant);
  void OnConfirm();
  void OnCancel();

  void Dispose() override;

 protected:
  void Listen(BuildingWindowView& view, engine::SubscriptionBag& bag) override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;
  // The slots follow the variants' indices; a store that keeps its variants in the order
  // they were unlocked may show them in that order instead.
  virtual bool SortsSlotsByVariant() const { return true; }
  // A variant without a name key shows the text of the bare prefix and the hint; a
  // window may show such a variant blank, without the hint.
  virtual bool NamelessVariantsStayBlank() const { return false; }

 private:
  void SetupSlots();
  bool IsTutorialActive() const;
  // The hint bubble over the selected slot of `variant`.
  bool ShowsHint(std::int32_t variant) const;
  std::optional<std::int32_t> VariantOfSlot(std::int32_t slot) const;
  std::int32_t SlotOfVariant(std::int32_t variant) const;

  IBuildingDataProvider& _buildingData;
  IProxyBuildingStateStorage& _proxyBuildingStateStorage;
  contracts::ILocalization& _localization;
  contracts::ICommonAudioController& _audioController;
  IHardTutorialConfigProvider* _config;
  IHardTutorialStateStorage* _tutorialStateStorage;

  bool _forcedEditMode = false;
  std::int32_t _currentSlot = 0;
  EBuildingId _currentBuilding = EBuildingId::None;
  std::int32_t _initialVariant = 0;
  bool _isConfirm = false;
  // Variant index to slot index, for the open edit.
  std::map<std::int32_t, std::int32_t> _variantSlots;
  // The open edit's slot entries. Each edit gets its own, so icons that arrive for an
  // earlier edit land in that edit's entries and never reach the view.
  std::shared_ptr<std::vector<BuildingWindowSlotEntry>> _entries;
};

class TouchUiBlocker : public app::ITouchBlocker, public ui::IBeforeWindowSwitchListener {
 public:
  explicit TouchUiBlocker(IBuildingWindow& buildingWindow) : _buildingWindow(buildingWindow) {}
  bool IsBlockTouch() const override { return _isBlockTouch; }
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;

 private:
  IBuildingWindow& _buildingWindow;
  bool _isBlockTouch = false;
};

}  // namespace meta
