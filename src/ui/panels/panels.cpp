/*
 * Decides which HUD panels are visible and where they attach, and passes their events on.
 * PanelsStorage indexes non-owning panel pointers by type, and PanelsController recomputes
 * visibility from them before a window switch, unless the panels are held hidden. Attach points
 * come from settings parsed out of text and are looked up for the scene being entered. Two smaller
 * controllers react to events: one starts the panels' appear when the curtains first open, the
 * other relays fade starts. Clicks and fades are forwarded only between Initialize and Dispose.
 */
#include "ui/panels/panels.h"

#include <algorithm>
#include <stdexcept>

#include "app/scene_switching.h"
#include "engine/core/log.h"
#include "ui/curtains/curtains.h"
#include "ui/windows/settings_kinds.h"

namespace ui {

namespace {
std::string Num(EPanelType t) { return std::to_string(static_cast<int>(t)); }
}  // namespace

// ---- storage ----

PanelsStorage::PanelsStorage(std::vector<IPanel*> panels) {
  for (IPanel* panel : panels) {
    // Two bindings of one key are a composition fault: the scope's build stops here.
    if (!_dictionary.emplace(panel->Type(), panel).second)
      throw std::invalid_argument("PanelsStorage: two panels of type " + Num(panel->Type()));
    _all.push_back(panel);
    // The clickable collections are filled only here, so a panel that arrives through Add is not
    // among ClickablePanels(), even if it is an IClickablePanel.
    if (auto* clickable = dynamic_cast<IClickablePanel*>(panel)) {
      _clickableDictionary.emplace(panel->Type(), clickable);
      _clickable.push_back(clickable);
    }
  }
}

// Unlike the constructor, this accepts a type that is already taken: emplace leaves the old entry
// alone and reports it, and the branch below swaps the pointer.
void PanelsStorage::Add(IPanel& panel) {
  const bool fresh = _dictionary.emplace(panel.Type(), &panel).second;
  if (!fresh) {
    // The later panel takes the type; the list keeps one entry per type.
    IPanel* old = _dictionary[panel.Type()];
    _dictionary[panel.Type()] = &panel;
    // The new pointer goes into the old one's slot, so the type keeps its place in the binding
    // order.
    std::replace(_all.begin(), _all.end(), old, &panel);
    return;
  }
  _all.push_back(&panel);
}

IPanel* PanelsStorage::Get(EPanelType panelType) const {
  auto it = _dictionary.find(panelType);
  return it == _dictionary.end() ? nullptr : it->second;
}

// Drops the pointers without deleting any panel. PanelsController::Dispose walks All(), so it has
// to run before this for the panels to receive OnBeforeDisposable.
void PanelsStorage::Dispose() {
  _dictionary.clear();
  _clickableDictionary.clear();
  _all.clear();
  _clickable.clear();
}

// ---- controller ----

PanelsController::PanelsController(IPanelsStorage& panelsStorage, IWindowsOpenSettingsDatabase& windowsSettingsDatabase,
                                   IUiController& uiController)
    : _panelsStorage(panelsStorage), _windowsSettingsDatabase(windowsSettingsDatabase), _uiController(uiController) {}

void PanelsController::OnBeforeWindowSwitch(EWindowType newWindow, EWindowType /*oldWindow*/) {
  // Recorded even while the panels are held hidden, so that releasing the hold applies the newest
  // window and not the one from before it.
  _lastWindowType = newWindow;
  if (!_isHidedPermanently) SetActualState();
}

void PanelsController::SetActualState() {
  const WindowOpenSetting* setting = _windowsSettingsDatabase.Get(_lastWindowType);
  // Static, so that `shown` can refer to an empty list that outlives the statement when the window
  // has no setting.
  static const std::vector<EPanelType> kNone;
  const std::vector<EPanelType>& shown = setting ? setting->PanelTypes() : kNone;
  // A copy, because sorting must not disturb the binding order kept by the storage.
  std::vector<IPanel*> panels = _panelsStorage.All();
  std::stable_sort(panels.begin(), panels.end(),
                   [](const IPanel* a, const IPanel* b) { return a->Type() < b->Type(); });
  for (IPanel* panel : panels) {
    // Being listed is not enough. With types 1 and 3 listed and 3 answering false to CanShow(),
    // type 1 is shown while 3 and all unlisted panels are hidden.
    const bool listed = std::find(shown.begin(), shown.end(), panel->Type()) != shown.end();
    if (listed && panel->CanShow())
      panel->Show();
    else
      panel->Hide();
  }
  _onAfterSetActualState.Raise(_lastWindowType);
}

// Holding the panels hidden raises no OnAfterSetActualState; releasing them does, through
// SetActualState.
void PanelsController::SetAllHidedPermanently(bool value) {
  _isHidedPermanently = value;
  if (value) {
    for (IPanel* panel : _panelsStorage.All()) panel->Hide();
    return;
  }
  SetActualState();
}

// Bypasses both the window's list and CanShow(). The change lasts until the next SetActualState,
// which decides every panel afresh.
void PanelsController::SetState(EPanelType panelType, bool state) {
  IPanel* panel = _panelsStorage.Get(panelType);
  if (!panel) {
    engine::Log::Warning("PanelsController: the scene has no panel of type " + Num(panelType));
    return;
  }
  if (state)
    panel->Show();
  else
    panel->Hide();
}

// Meant to run once: a second call would add a second set of subscriptions, and each click would
// be raised twice.
void PanelsController::Initialize() {
  for (IClickablePanel* panel : _panelsStorage.ClickablePanels())
    _clicks += panel->OnClick().Subscribe([this](IClickablePanel& clicked) { _onPanelClick.Raise(clicked); });
  _uiController.Register(static_cast<IPanelsController&>(*this));
}

void PanelsController::Dispose() {
  // Clicks are cut first, so nothing a panel does in OnBeforeDisposable is still forwarded to
  // click listeners.
  _clicks.Clear();
  for (IPanel* panel : _panelsStorage.All()) panel->OnBeforeDisposable();
  _onPanelClick.Clear();
  _onAfterSetActualState.Clear();
}

// ---- attach settings ----

namespace {

struct PanelsAttachSettingsRows {
  std::vector<PanelsAttachSettingsData> _panelSettingsData;
  std::vector<PanelsAttachOverrideSettingsData> _panelsSceneOverrideSettings;
};

const codec::Record<PanelsAttachSettingsRows>& PanelsAttachSettingsCodec() {
  // Built on the first call and never deleted, so the returned reference stays valid through
  // program exit.
  static const auto& rows = *[] {
    constexpr auto required = codec::Presence::Required;
    const auto base =
        codec::Record<PanelsAttachSettingsData>(codec::Rules::Config)
            .Field("_panelType", &PanelsAttachSettingsData::_panelType, KnownPanelType(), required)
            .Field("_attachElement", &PanelsAttachSettingsData::_attachElement, KnownAttachPoint(), required);
    const auto overrides =
        codec::Record<PanelsAttachOverrideSettingsData>(codec::Rules::Config)
            .Field("_panelType", &PanelsAttachOverrideSettingsData::_panelType, KnownPanelType(), required)
            .Field("_attachElement", &PanelsAttachOverrideSettingsData::_attachElement, KnownAttachPoint(), required)
            .Field("_sceneType", &PanelsAttachOverrideSettingsData::_sceneType, KnownSceneType(), required);
    return new auto(codec::Record<PanelsAttachSettingsRows>(codec::Rules::Config)
                        .Field("_panelSettingsData", &PanelsAttachSettingsRows::_panelSettingsData,
                               codec::ListOf<PanelsAttachSettingsData>(base))
                        .Field("_panelsSceneOverrideSettings", &PanelsAttachSettingsRows::_panelsSceneOverrideSettings,
                               codec::ListOf<PanelsAttachOverrideSettingsData>(overrides)));
  }();
  return rows;
}

}  // namespace

engine::Result<PanelsAttachSettingsDatabase> ReadPanelsAttachSettingsDatabase(const std::string& text) {
  auto rows = PanelsAttachSettingsCodec().ReadText(text);
  if (!rows) return std::move(rows.Error());
  const auto& base = rows->_panelSettingsData;
  // Compares each entry with those before it, so the error names the later one: types 1, 3, 1 fail
  // at index 2. Repeated overrides are accepted, and GetAttachElement takes the first match.
  for (std::size_t i = 0; i < base.size(); ++i)
    for (std::size_t k = 0; k < i; ++k)
      if (base[k]._panelType == base[i]._panelType)
        return engine::LoadError::At(codec::Indexed("_panelSettingsData", i),
                                     "panel type " + Num(base[i]._panelType) + " is listed twice");
  return PanelsAttachSettingsDatabase(std::move(rows->_panelSettingsData),
                                      std::move(rows->_panelsSceneOverrideSettings));
}

PanelAttachSettingsProvider::PanelAttachSettingsProvider(
    const PanelsAttachSettingsDatabase& panelsAttachSettingsDatabase,
    app::IContextSwitcherController& contextSwitcherController)
    : _panelsAttachSettingsDatabase(panelsAttachSettingsDatabase),
      _contextSwitcherController(contextSwitcherController) {
  // Only the base entries are copied into the map. Overrides are read from the database at each
  // lookup, so the database has to outlive this provider.
  for (const auto& data : panelsAttachSettingsDatabase.PanelSettingsData())
    _panelSettings.emplace(data._panelType, data);
}

EAttachableUiElementType PanelAttachSettingsProvider::GetAttachElement(EPanelType panelType) {
  // The scene being entered: while its scope is set up the switcher's current scene
  // still names the one left behind.
  const app::ESceneType scene = _contextSwitcherController.NextScene();
  // With the sample beside the reader's declaration, panel type 1 gets element 9 when scene 2 is
  // being entered and element 3 for other scenes.
  for (const auto& entry : _panelsAttachSettingsDatabase.PanelsAttachOverrideSettingsData())
    if (entry._panelType == panelType && entry._sceneType == scene) return entry._attachElement;
  if (auto it = _panelSettings.find(panelType); it != _panelSettings.end()) return it->second._attachElement;
  return EAttachableUiElementType::Panel;
}

// ---- appear ----

PanelAppearController::PanelAppearController(app::ICurtainsController& curtainsView,
                                             std::vector<IAppearablePanel*> panelsToAppear)
    : _curtainsView(curtainsView), _panelsToAppear(std::move(panelsToAppear)) {
  _almostFinish = _curtainsView.OnAnimationAlmostFinish.Subscribe([this] { OnAlmostFinish(); });
}

void PanelAppearController::OnAlmostFinish() {
  // A curtain that is not heading for Open is ignored without using up the single launch.
  if (_curtainsView.CurtainNextState() != app::ECurtainState::Open || !_firstLaunch) return;
  // Cleared before the loop, so the event coming again from inside a TryAppear cannot start the
  // appear twice.
  _firstLaunch = false;
  for (IAppearablePanel* panel : _panelsToAppear) panel->TryAppear();
}

// ---- fade relay ----

PanelContainerController::PanelContainerController(std::vector<IPanel*> panels) : _panels(std::move(panels)) {}

void PanelContainerController::Initialize() {
  for (IPanel* panel : _panels)
    _fades += panel->OnPanelBeforeFading().Subscribe([this](IPanel& fading, bool fadeIn) {
      // Both events follow a fade start in either direction; only the second tells which panel it
      // was and which way it fades.
      _onPanelAnimationDone.Raise();
      _onChangePanelState.Raise(fading, fadeIn);
    });
}

void PanelContainerController::Dispose() {
  _fades.Clear();
  _onPanelAnimationDone.Clear();
  _onChangePanelState.Clear();
}

}  // namespace ui
