/*
 * Points the player at the golden pass with framed one-step tutorials and remembers in the
 * season's storage which of them were tapped. The controller hears window switches, takes down the
 * tutorial of a window that is left, then tries the one that belongs to the window now open. A
 * tutorial that runs draws its frame, text and arrow through the shared base class, while the
 * derived classes supply the target, the condition and the effect of a tap. The tap travels back
 * through OnComplete to the controller, which adds the type to the passed list and forces a save.
 * Window closing takes the other way out, Hide, which leaves the list alone, so the tutorial can
 * be offered again.
 */
#include "events/battle_pass/home/battle_pass_tutorials.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/fibers.h"
#include "app/scene_switching.h"
#include "app/scene_type.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "contracts/localization/localization.h"
#include "events/battle_pass/analytics/battle_pass_analytics.h"
#include "events/battle_pass/home/presentation/battle_pass_main_window.h"
#include "events/battle_pass/home/presentation/battle_pass_windows.h"
#include "events/battle_pass/level/battle_pass_core.h"
#include "events/battle_pass/model/battle_pass_premium.h"
#include "meta/tutorials/presentation/hard_tutorial_ui.h"
#include "ui/windows/template_view.h"

namespace events {

// ---- controller ----

BattlePassTutorialController::BattlePassTutorialController(IBattlePassTutorialConfigProvider& config,
                                                           std::vector<IBattlePassTutorialBehaviour*> behaviours,
                                                           IBattlePassStorage& storage)
    : _config(config), _storage(storage) {
  for (auto* behaviour : behaviours) {
    if (!_behavioursDict.emplace(behaviour->BehaviourType(), behaviour).second)
      throw std::logic_error("BattlePassTutorialController: two behaviours of tutorial " +
                             std::to_string(static_cast<int>(behaviour->BehaviourType())));
    // The handle must be kept: Dispose empties this list, and from then on a tap no longer reaches
    // Pass. It is stored only after the map has accepted the behaviour.
    _completions.push_back(behaviour->OnComplete.Subscribe([this](EBattlePassTutorialType type) { Pass(type); }));
  }
}

// Callers hide without asking first whether the tutorial is up: a type with no behaviour is passed
// over here, and a frame behaviour that is not showing returns from its Close at once.
void BattlePassTutorialController::HideTutorial(EBattlePassTutorialType type) {
  if (const auto it = _behavioursDict.find(type); it != _behavioursDict.end()) it->second->Hide();
}

// A window opening over a tutorial's window takes the tutorial away as the switch starts:
// its frame, arrow and text would stand over the new window while it opens.
void BattlePassTutorialController::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Each test spares only the tutorial's own window. Going from the main window to the offer takes
  // ShowPremium down and leaves ShowPreview alone.
  if (newWindow != ui::EWindowType::BattlePassMainScreen) HideTutorial(EBattlePassTutorialType::ShowPremium);
  if (newWindow != ui::EWindowType::BattlePassBuyPremium) HideTutorial(EBattlePassTutorialType::ShowPreview);
}

void BattlePassTutorialController::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) {
  const auto hide = [this](EBattlePassTutorialType type) { HideTutorial(type); };
  // Hiding comes before showing because both tutorials work through the same kind of overlay and
  // text: hiding the old one last could wipe the frame just drawn for the new window.
  if (oldWindow == ui::EWindowType::BattlePassMainScreen) hide(EBattlePassTutorialType::ShowPremium);
  if (oldWindow == ui::EWindowType::BattlePassBuyPremium) hide(EBattlePassTutorialType::ShowPreview);
  if (newWindow == ui::EWindowType::BattlePassBuyPremium)
    TryShowTutorial(EBattlePassTutorialType::ShowPreview);
  else if (newWindow == ui::EWindowType::BattlePassMainScreen)
    TryShowTutorial(EBattlePassTutorialType::ShowPremium);
}

// Silent when any condition fails, so it may be called on each opening of the window. Availability
// is asked last, and only of a tutorial that is switched on and not yet passed.
void BattlePassTutorialController::TryShowTutorial(EBattlePassTutorialType type) {
  if (!_config.CheckTutorialEnabled(type)) return;
  const auto& passed = _storage.PassedTutorials();
  // The saved list holds the enum's numeric values, so renumbering the enum would change which
  // tutorials a stored season counts as passed.
  if (std::find(passed.begin(), passed.end(), static_cast<std::int32_t>(type)) != passed.end()) return;
  const auto it = _behavioursDict.find(type);
  if (it == _behavioursDict.end() || !it->second->CheckAvailable()) return;
  it->second->Run();
}

void BattlePassTutorialController::Pass(EBattlePassTutorialType type) {
  auto& passed = _storage.PassedTutorials();
  // Keeps each type in the list once, and spares a second forced save when a completion is raised
  // again.
  if (std::find(passed.begin(), passed.end(), static_cast<std::int32_t>(type)) != passed.end()) return;
  passed.push_back(static_cast<std::int32_t>(type));
  _storage.ForceSaveInvoke();
}

// ---- the frame ----

BattlePassFrameTutorialBehaviour::BattlePassFrameTutorialBehaviour(
    EBattlePassTutorialType type, Look look, IBattlePassTutorialConfigProvider& config,
    engine::di::Lazy<meta::IHardTutorialUIController> overlay, engine::di::Lazy<board::IHardTutorialText> text,
    contracts::ILocalization& localization, app::IFiberManager& fibers)
    : _type(type),
      _look(look),
      _config(config),
      _overlay(overlay),
      _text(text),
      _localization(localization),
      _fibers(fibers) {}

void BattlePassFrameTutorialBehaviour::Listen() {
  // Run calls this each time; the flag keeps it to one subscription, since a second would handle
  // one tap twice. The subscription outlives the frame, which is why OutlineClicked checks that
  // this tutorial is showing.
  if (_listening) return;
  _listening = true;
  _outlineClick = _overlay->OnOutlineClick.Subscribe([this] { OutlineClicked(); });
}

void BattlePassFrameTutorialBehaviour::Run() {
  if (_isShowing) return;
  Listen();
  _isShowing = true;
  // Whatever text and outline are still up go first, so a tutorial without a text of its own does
  // not stand beside an older one.
  _text->Hide();
  _overlay->HideOutline();
  if (const std::string key = _config.GetTutorialLocale(_type); !key.empty()) {
    _text->Show(_localization.Get(key), engine::Vec2{0.0f, 0.0f}, false);
  }
  const engine::Vec3 position = TargetPosition();
  _overlay->ShowOutline(position, _look.maskSize);
  // Renewed before Watch is taken, so the task below belongs to this showing alone. If the frame
  // closes before the next frame, End makes the watch false and no arrow is placed; a watch from
  // an earlier showing cannot place one for this one either.
  _shown.Renew();
  _fibers.StartOnNextFrame([this, position, shown = _shown.Watch()] {
    if (!shown || !_isShowing) return;
    _overlay->PlaceArrow(position, static_cast<meta::EArrowDirection>(_look.arrowDirection), _look.arrowOffset);
  });
}

void BattlePassFrameTutorialBehaviour::Hide() { Close(true); }

void BattlePassFrameTutorialBehaviour::Close(bool textAtOnce) {
  if (!_isShowing) return;
  // Cleared before anything else, so a nested or later call does nothing. After a tap the text is
  // fading when the next window opens; the Hide from that switch returns above and does not cut
  // the fade short.
  _isShowing = false;
  _shown.End();
  if (textAtOnce)
    _text->HideAtOnce();
  else
    _text->Hide();
  _overlay->HideOutline();
  _overlay->RemoveAllArrows();
  _overlay->SetInvisibleBlockerEnabled(false);
}

void BattlePassFrameTutorialBehaviour::OutlineClicked() {
  // The overlay's click is not tied to one tutorial, so a behaviour whose frame is not up must
  // ignore it, or it would be marked passed by another's tap.
  if (!_isShowing) return;
  // The frame is gone before OnTapped opens something new over it, and completion is raised last,
  // once the tap has had its effect.
  Close(false);
  OnTapped();
  OnComplete.Raise(_type);
}

void BattlePassFrameTutorialBehaviour::Dispose() {
  // Stops an arrow still waiting for the next frame, whose task holds a pointer to this object.
  _shown.End();
  _outlineClick.Reset();
  OnComplete.Clear();
}

// ---- the two tutorials ----

BattlePassShowPremiumTutorialBehaviour::BattlePassShowPremiumTutorialBehaviour(
    IBattlePassTutorialConfigProvider& config, engine::di::Lazy<meta::IHardTutorialUIController> overlay,
    ui::LazyView<BattlePassMainWindowView>& view, engine::di::Lazy<board::IHardTutorialText> text,
    contracts::ILocalization& localization, ui::IUiController& uiController, IBattlePassBuyingController& buying,
    app::IFiberManager& fibers)
    : BattlePassFrameTutorialBehaviour(EBattlePassTutorialType::ShowPremium,
                                       {{500.0f, 200.0f}, static_cast<int>(meta::EArrowDirection::Left), 195.0f},
                                       config, overlay, text, localization, fibers),
      _view(view),
      _uiController(uiController),
      _buying(buying) {
  // The season's time ran out with the frame up: the button it frames is gone, and so is it.
  _saleEnded = _buying.OnSaleEnded.Subscribe([this] { Hide(); });
}

bool BattlePassShowPremiumTutorialBehaviour::CheckAvailable() const { return _buying.CanBuy(); }

void BattlePassShowPremiumTutorialBehaviour::Dispose() {
  // Dropped before the base is disposed, so the end of the sale cannot call Hide on a behaviour
  // that is already shut down.
  _saleEnded.Reset();
  BattlePassFrameTutorialBehaviour::Dispose();
}

engine::Vec3 BattlePassShowPremiumTutorialBehaviour::TargetPosition() {
  return WorldCentreOf(_view.Get().BuyPremiumTransform());
}
// The offer queued without the button's analytics: the tutorial is not the button.
void BattlePassShowPremiumTutorialBehaviour::OnTapped() {
  _uiController.OpenEnqueue(ui::EWindowType::BattlePassBuyPremium);
}

BattlePassShowPreviewTutorialBehaviour::BattlePassShowPreviewTutorialBehaviour(
    IBattlePassTutorialConfigProvider& config, engine::di::Lazy<meta::IHardTutorialUIController> overlay,
    ui::LazyView<BattlePassBuyPremiumWindowView>& view, engine::di::Lazy<board::IHardTutorialText> text,
    contracts::ILocalization& localization, app::IContextSwitcherController& contextSwitcher,
    IBattlePassPreviewController& preview, app::IFiberManager& fibers)
    : BattlePassFrameTutorialBehaviour(EBattlePassTutorialType::ShowPreview,
                                       {{110.0f, 110.0f}, static_cast<int>(meta::EArrowDirection::Down), 40.0f}, config,
                                       overlay, text, localization, fibers),
      _view(view),
      _contextSwitcher(contextSwitcher),
      _preview(preview) {}

bool BattlePassShowPreviewTutorialBehaviour::CheckAvailable() const {
  // The offer can be open in another scene too; there the tutorial is refused without being
  // marked, and stays due for the home scene.
  return _contextSwitcher.CurrentScene() == app::ESceneType::MetaStory;
}

engine::Vec3 BattlePassShowPreviewTutorialBehaviour::TargetPosition() {
  return WorldCentreOf(_view.Get().PreviewTransform());
}

// The preview alone, without the offer's button and its analytics.
void BattlePassShowPreviewTutorialBehaviour::OnTapped() { _preview.ShowPreview({}); }

}  // namespace events
