/*
 * Runs the tutorials laid over the play-level window and the building window. When the play-level
 * window opens, a chooser shows at most one of its tutorials, and a click on the framed booster
 * slot finishes it. The building window's tutorial instead follows that window's own events
 * through a small step machine, from choosing a design to confirming it. They all draw through the
 * same overlay controller and record completion as a bit in the shared saved state. The text box
 * and the window objects may be null, and the code checks for that before it uses them.
 */
#include "meta/tutorials/presentation/window_tutorials.h"

#include <array>
#include <string>
#include <utility>

#include "app/fibers.h"
#include "board/flow/presentation/play_level_window.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "meta/buildings/building_window.h"
#include "meta/tutorials/hard_tutorial_config.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"

namespace meta {

using economy::ECurrencyType;

namespace {

constexpr engine::Vec2 kSlotFrame{256.0f, 256.0f};
// Distance handed to PlaceArrow for the booster slots; the building window uses half of it.
constexpr float kWindowTutorialArrowOffset = 128.0f;
constexpr float kBuildingArrowOffset = 64.0f;

// Each infinite booster with the slot of the window that shows it.
constexpr std::array<std::pair<ECurrencyType, std::int32_t>, 3> kInfiniteSlots{{
    {ECurrencyType::InfinitePreBoost1, 0},
    {ECurrencyType::InfinitePreBoost2, 1},
    {ECurrencyType::InfinitePreBoost3, 2},
}};

// Lifts the slot's 2D position to the 3D one the overlay takes, with z at 0. Callers check the
// controller for null first, as this takes a reference.
engine::Vec3 SlotPosition(board::IPlayLevelWindowPreboostController& preboostController, std::int32_t slot) {
  const engine::Vec2 at = preboostController.GetPreboostPosition(slot);
  return {at.x, at.y, 0.0f};
}

// The bit is OR-ed into the stored state so the other tutorials' bits survive: with one bit
// already set, marking another leaves both set. Marking the same tutorial twice changes nothing.
void MarkFinished(IHardTutorialStateStorage& stateStorage, EHardTutorialType tutorialType) {
  stateStorage.SetTutorialState(stateStorage.TutorialState() | tutorialType);
}

}  // namespace

// ---- chooser ----

PlayLevelWindowTutorialController::PlayLevelWindowTutorialController(std::vector<IPlayLevelWindowTutorial*> tutorials,
                                                                     IHardTutorialConfigProvider& configProvider,
                                                                     IHardTutorialStateStorage& stateStorage)
    : _configProvider(configProvider), _stateStorage(stateStorage) {
  // Keeps the first tutorial of each type and drops later ones, preserving order: types A, B, A
  // become A, B. The order matters because it is also the priority when the window opens.
  for (IPlayLevelWindowTutorial* tutorial : tutorials) {
    bool known = false;
    for (IPlayLevelWindowTutorial* kept : _tutorials)
      known = known || kept->HardTutorialType() == tutorial->HardTutorialType();
    if (!known) _tutorials.push_back(tutorial);
  }
}

void PlayLevelWindowTutorialController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::PlayLevel) return;
  for (IPlayLevelWindowTutorial* tutorial : _tutorials) {
    const EHardTutorialType type = tutorial->HardTutorialType();
    // The enabled and finished checks live here and not in IsReady, so a tutorial shown by any
    // other route would skip them.
    if (!_configProvider.CheckTutorialEnabled(type) || HasFlag(_stateStorage.TutorialState(), type)) continue;
    // IsReady must come directly before Show on the same tutorial: the infinite one stores the
    // slot it found there, and Show reads it.
    if (!tutorial->IsReady()) continue;
    tutorial->Show();
    // One tutorial per opening; another that is ready waits until the window is opened again.
    return;
  }
}

// ---- pre-booster ----

PlayLevelPreboostTutorialController::PlayLevelPreboostTutorialController(
    IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
    IHardTutorialStateStorage& stateStorage, IHardTutorialAnalyticsController& analytics,
    economy::ICurrencyStorage& currencyStorage, economy::ICurrencyUnlockMediator& currencyUnlockMediator,
    economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
    board::IPlayLevelWindowPreboostController* preboostController)
    : _uiController(uiController),
      _tutorialText(tutorialText),
      _stateStorage(stateStorage),
      _analytics(analytics),
      _currencyStorage(currencyStorage),
      _currencyUnlockMediator(currencyUnlockMediator),
      _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider),
      _preboostController(preboostController) {
  // Both booster tutorials subscribe to the same click event, so each hears every outline click
  // and relies on its own _isShowing to tell whether the click is meant for it.
  _outlineClick = _uiController.OnOutlineClick.Subscribe([this] { OnOutlineClick(); });
}

bool PlayLevelPreboostTutorialController::IsReady() {
  // Without the window's boosters there is no slot to frame.
  if (!_preboostController) return false;
  // Needed only as the call's output argument; its contents are not read.
  std::map<ECurrencyType, engine::TimeSpan> infinites;
  return _currencyUnlockMediator.CheckUnlocked(ECurrencyType::PreBoost1) &&
         _currencyStorage.HaveCurrency(ECurrencyType::PreBoost1, 1) &&
         !_infiniteBoosterTimeProvider.IsAnyInfinite(infinites);
}

// Slot 0 is framed here and selected on the click, so the two indices must change together.
void PlayLevelPreboostTutorialController::Show() {
  if (!_preboostController) return;
  const engine::Vec3 at = SlotPosition(*_preboostController, 0);
  _uiController.ShowOutline(at, kSlotFrame);
  _uiController.PlaceArrow(at, EArrowDirection::Down, kWindowTutorialArrowOffset);
  if (_tutorialText) _tutorialText->Show(HardTutorialType(), 0);
  _analytics.ReportStart(HardTutorialType());
  // Set last, so clicks count only once the overlay is fully up.
  _isShowing = true;
}

void PlayLevelPreboostTutorialController::OnOutlineClick() {
  if (!_isShowing) return;
  _analytics.ReportAction(HardTutorialType(), "PreboostClick");
  // Cleared before the calls below, so an outline click raised while they run is ignored and the
  // finish is reported once.
  _isShowing = false;
  if (_preboostController) _preboostController->SelectPreboost(0);
  _uiController.HideOutline();
  _uiController.RemoveAllArrows();
  if (_tutorialText) _tutorialText->Hide();
  // The bit is saved only on the click, so a tutorial that was shown but not clicked can be
  // offered again.
  MarkFinished(_stateStorage, HardTutorialType());
  _analytics.ReportFinish(HardTutorialType());
}

// ---- infinite pre-booster ----

PlayLevelInfinitePreboostTutorialController::PlayLevelInfinitePreboostTutorialController(
    IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
    IHardTutorialStateStorage& stateStorage, economy::IInfiniteBoosterTimeProvider& infiniteBoosterTimeProvider,
    board::IPlayLevelWindowPreboostController* preboostController)
    : _uiController(uiController),
      _tutorialText(tutorialText),
      _stateStorage(stateStorage),
      _infiniteBoosterTimeProvider(infiniteBoosterTimeProvider),
      _preboostController(preboostController) {
  _outlineClick = _uiController.OnOutlineClick.Subscribe([this] { OnOutlineClick(); });
}

// Besides answering, this picks the slot for Show. If only InfinitePreBoost2 has time running, the
// first entry is skipped, the second stores slot 1 and the result is true. With several running,
// the earliest entry in the table wins.
bool PlayLevelInfinitePreboostTutorialController::IsReady() {
  if (!_preboostController) return false;
  for (const auto& [booster, slot] : kInfiniteSlots) {
    // Only the call's success matters; the formatted time is dropped.
    std::string time;
    if (!_infiniteBoosterTimeProvider.TryGetInfinityFormattedTime(booster, time)) continue;
    _slot = slot;
    return true;
  }
  return false;
}

// Relies on a preceding IsReady that returned true, since _slot is chosen there.
void PlayLevelInfinitePreboostTutorialController::Show() {
  if (!_preboostController) return;
  const engine::Vec3 at = SlotPosition(*_preboostController, _slot);
  _uiController.ShowOutline(at, kSlotFrame);
  _uiController.PlaceArrow(at, EArrowDirection::Down, kWindowTutorialArrowOffset);
  if (_tutorialText) _tutorialText->Show(HardTutorialType(), 0);
  _isShowing = true;
}

// Unlike the ordinary booster's click, this selects nothing in the window and sends no analytics;
// it only clears the overlay and saves the bit.
void PlayLevelInfinitePreboostTutorialController::OnOutlineClick() {
  if (!_isShowing) return;
  _isShowing = false;
  _uiController.HideOutline();
  _uiController.RemoveAllArrows();
  if (_tutorialText) _tutorialText->Hide();
  MarkFinished(_stateStorage, HardTutorialType());
}

// ---- building window ----

BuildingWindowTutorialController::BuildingWindowTutorialController(
    IHardTutorialUIController& uiController, board::IHardTutorialText* tutorialText,
    IHardTutorialStateStorage& stateStorage, IHardTutorialConfigProvider& configProvider,
    IHardTutorialAnalyticsController& analytics, app::IFiberManager& fiberManager, IBuildingWindow* buildingWindow)
    : _uiController(uiController),
      _tutorialText(tutorialText),
      _stateStorage(stateStorage),
      _configProvider(configProvider),
      _analytics(analytics),
      _fiberManager(fiberManager),
      _buildingWindow(buildingWindow) {
  // Without a window there are no subscriptions, so the handlers below never run and can use the
  // pointer unchecked.
  if (!_buildingWindow) return;
  _afterShow = _buildingWindow->OnAfterShow.Subscribe([this] { OnAfterShow(); });
  _variantChanged = _buildingWindow->OnVariantChanged.Subscribe([this](std::int32_t) { OnVariantChanged(); });
  _beforeHide = _buildingWindow->OnBeforeHide.Subscribe([this] { OnBeforeHide(); });
}

void BuildingWindowTutorialController::Dispose() {
  _afterShow.Reset();
  _variantChanged.Reset();
  _beforeHide.Reset();
  // Outdates a callback still waiting for the next frame.
  ++_showing;
}

void BuildingWindowTutorialController::OnAfterShow() {
  constexpr EHardTutorialType type = EHardTutorialType::BuildingWindow;
  // Runs only when the window was opened in forced edit mode; an ordinary opening leaves the step
  // at None, and the other handlers then do nothing.
  if (!_configProvider.CheckTutorialEnabled(type) || !_buildingWindow->ForcedEditMode() ||
      HasFlag(_stateStorage.TutorialState(), type))
    return;
  // The step is set now and not in the delayed callback, so a variant change or a hide within the
  // same frame is already handled.
  _step = EBuildingWindowTutorialStep::WaitDesignSelection;
  _analytics.ReportStart(type);
  // The window lays its slots out in its first frame; point at them after it.
  _fiberManager.StartOnNextFrame([this, showing = ++_showing] {
    // The callback keeps the counter value of its own showing. If the first showing captures 1 and
    // the player changes the variant before the next frame, the counter is 2, the values differ
    // and no stale arrows appear.
    if (showing != _showing || _step != EBuildingWindowTutorialStep::WaitDesignSelection) return;
    for (const engine::Vec3& slot : _buildingWindow->GetSlotPositions())
      _uiController.PlaceArrow(slot, EArrowDirection::Down, kBuildingArrowOffset);
    if (_tutorialText) _tutorialText->Show(EHardTutorialType::BuildingWindow, 0);
  });
}

void BuildingWindowTutorialController::OnVariantChanged() {
  // Only the first change moves the tutorial on; later ones find WaitConfirm and leave the arrow
  // at the confirm button.
  if (_step != EBuildingWindowTutorialStep::WaitDesignSelection) return;
  ++_showing;
  if (_tutorialText) _tutorialText->Hide();
  _uiController.RemoveAllArrows();
  _uiController.PlaceArrow(_buildingWindow->ConfirmButtonPosition(), EArrowDirection::Down, kBuildingArrowOffset);
  _step = EBuildingWindowTutorialStep::WaitConfirm;
}

void BuildingWindowTutorialController::OnBeforeHide() {
  // Hiding finishes the tutorial from either waiting step, whether or not a variant was changed.
  if (_step == EBuildingWindowTutorialStep::None) return;
  constexpr EHardTutorialType type = EHardTutorialType::BuildingWindow;
  ++_showing;
  _analytics.ReportAction(type, "DesignChange");
  _uiController.RemoveAllArrows();
  // Back to None, so a further hide does not report or save again.
  _step = EBuildingWindowTutorialStep::None;
  if (_tutorialText) _tutorialText->Hide();
  MarkFinished(_stateStorage, type);
  _analytics.ReportFinish(type);
}

}  // namespace meta
