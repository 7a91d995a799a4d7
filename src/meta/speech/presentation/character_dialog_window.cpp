/*
 * Runs one dialog line at a time between a caller's callbacks and the view. SetupDialog stores the
 * callbacks and hides the slots, InsertCharacter fills a slot with portrait, plate style and name,
 * and SetMessage hands the text to the animator. Taps come back through Continue and Skip, which
 * are subscribed only between OnAfterOpen and OnBeforeClose. The record of who sits in which slot
 * lasts across lines until the window has closed.
 */
#include "meta/speech/presentation/character_dialog_window.h"

#include <utility>

#include "contracts/localization/localization.h"
#include "meta/audio/meta_audio.h"
#include "meta/profile/names.h"
#include "storage/player_records.h"
#include "ui/background/background_touch.h"
#include "ui/canvas/canvas_settings.h"

namespace meta {

using contracts::ECharacterId;

// The emotion is ignored, so a character has one plain portrait. An id without a name gives an
// empty string, which InsertCharacter turns into no portrait.
std::string CharacterDialogPortrait(ECharacterId id, ECharacterEmote) {
  const auto name = contracts::CharacterIdName(id);
  return name.empty() ? std::string() : "sprites/meta/characters/" + std::string(name) + "/portrait";
}

CharacterDialogWindow::CharacterDialogWindow(std::function<ICharacterDialogWindowView&()> view,
                                             ICharacterDialogTextAnimator& animator,
                                             contracts::ILocalization& localization,
                                             storage::IPlayerInfoStorage& playerInfo, ui::IBackgroundTouch* background,
                                             IMetaAudioController* audio, ICharacterPortraitProvider* portraits,
                                             ui::ICanvasSettingsDataProvider* canvasSettings, INameProvider* names)
    : _makeView(std::move(view)),
      _animator(animator),
      _localization(localization),
      _playerInfo(playerInfo),
      _background(background),
      _audio(audio),
      _portraits(portraits),
      _canvasSettings(canvasSettings),
      _names(names) {}

ICharacterDialogWindowView& CharacterDialogWindow::View() {
  if (!_view) _view = &_makeView();
  return *_view;
}

// Slots the new line does not insert stay hidden. Their occupants are not forgotten here, so a
// character who stays in a slot keeps the portrait for the next line.
void CharacterDialogWindow::SetupDialog(std::function<void()> onContinue, std::function<void()> onSkip) {
  _onContinue = std::move(onContinue);
  _onSkip = std::move(onSkip);
  auto& view = View();
  view.SetSkipButtonVisible(static_cast<bool>(_onSkip));
  view.SetMessageText("");
  for (auto* slot : view.Characters()) slot->SetVisible(false);
}

void CharacterDialogWindow::InsertCharacter(const DialogCharacterData& data) {
  const auto& slots = View().Characters();
  if (data.OccupiedSlot < 0 || data.OccupiedSlot >= static_cast<int>(slots.size())) return;
  IDialogCharacterSlotView& slot = *slots[static_cast<std::size_t>(data.OccupiedSlot)];
  // Another character's portrait is removed first, so the newcomer fades in alone instead of
  // crossfading out of the previous occupant. The same character changing emotion does crossfade.
  if (const auto it = _charsInSlots.find(data.OccupiedSlot);
      it != _charsInSlots.end() && it->second != data.CharacterId)
    slot.ClearCharacterImage();
  // The speaking flag goes before SetVisible, whose redraw shows it, and before the name, whose
  // plate animation depends on both.
  slot.SetCharacterSpeaking(data.IsSpeaking);
  slot.SetVisible(true);
  if (_portraits) {
    // The slot is the window's own: it outlives every answer.
    _portraits->GetCharacterPortrait(
        data.CharacterId, data.CharacterEmotion,
        [&slot](const std::optional<std::string>& sprite) { slot.SetCharacterImage(sprite); });
    _portraits->GetCharacterTextStyle(data.CharacterId,
                                      [&slot](const std::string& sprite, std::optional<engine::Color> material) {
                                        slot.SetCharacterTextStyle(sprite, material);
                                      });
  } else {
    std::string plain = CharacterDialogPortrait(data.CharacterId, data.CharacterEmotion);
    slot.SetCharacterImage(plain.empty() ? std::nullopt : std::optional<std::string>(std::move(plain)));
  }
  if (data.CharacterId == ECharacterId::Duck) {
    // An unnamed duck speaks under the default drawn for it.
    bool isDefaultName = false;
    slot.SetCharacterName(_names ? _names->GetName(ESelectNameType::DuckName, isDefaultName)
                                 : SavedName(_playerInfo, ESelectNameType::DuckName));
  } else {
    slot.SetCharacterName(
        _localization.Get(NameLocalizationKey + std::string(contracts::CharacterIdName(data.CharacterId))));
  }
  _charsInSlots[data.OccupiedSlot] = data.CharacterId;
}

void CharacterDialogWindow::SetMessage(const std::string& message) {
  if (_audio) _audio->PlaySound(EMetaAudio::APPEAR_DIALOG);
  _animator.AnimateText(View(), message);
}

void CharacterDialogWindow::Continue() {
  auto& view = View();
  if (_animator.IsAnimating(view)) {
    _animator.StopAnimation(view);
    return;
  }
  if (!_onContinue) return;
  // The callback is moved out and both fields are emptied before the call, because it may call
  // SetupDialog for the next line. Emptying them afterwards would wipe the callbacks just stored.
  auto onContinue = std::move(_onContinue);
  _onContinue = nullptr;
  _onSkip = nullptr;
  onContinue();
}

void CharacterDialogWindow::Skip() {
  _animator.StopAnimation(View());
  if (!_onSkip) return;
  // Emptied before the call for the same reason as in Continue, and so that a second press does
  // not skip twice. _onContinue stays set.
  auto onSkip = std::move(_onSkip);
  _onSkip = nullptr;
  onSkip();
}

void CharacterDialogWindow::OnBeforeOpen() {
  auto& view = View();
  SetView(view.WindowView());
  // The view is set at each opening, the sorting once. Without canvas settings _initialized stays
  // false.
  if (_initialized || !_canvasSettings) return;
  _initialized = true;
  const std::string layer = _canvasSettings->GetSortingLayer(ui::ECanvasType::CharacterDialog);
  const int order = _canvasSettings->GetSortingOrder(ui::ECanvasType::CharacterDialog);
  for (auto* slot : view.Characters()) slot->SetLayerAndOrder(layer, order);
}

void CharacterDialogWindow::OnAfterOpen() {
  auto& view = View();
  _listening += view.OnContinue.Subscribe([this] { Continue(); });
  _listening += view.OnSkip.Subscribe([this] { Skip(); });
  if (_background) _listening += _background->OnBackgroundClick.Subscribe([this] { Continue(); });
}

void CharacterDialogWindow::OnBeforeClose() { _listening.Clear(); }

void CharacterDialogWindow::OnAfterClose() {
  // The slots drop their sprites before the provider releases them, so no slot still names a
  // portrait that has been unloaded.
  for (auto* slot : View().Characters()) slot->SetCharacterImage(std::nullopt);
  _charsInSlots.clear();
  if (_portraits) _portraits->UnloadFetchables();
}

}  // namespace meta
