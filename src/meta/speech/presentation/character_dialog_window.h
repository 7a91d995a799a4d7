#pragma once
// The story dialog window: a row of portrait slots (the speaker's highlighted and
// named, the others tinted) over one line that types itself. Its callers drive it one
// line at a time: SetupDialog, InsertCharacter for every slot of the line, SetMessage;
// a tap first completes the line, the next hands control back; skip completes the line
// and tells the caller to skip. The caller opens and closes the window.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contracts/characters/character_emote.h"
#include "contracts/characters/character_id.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "meta/speech/dialog_text_animator.h"
#include "ui/windows/window_base.h"

namespace contracts {
class ILocalization;
}
namespace storage {
class IPlayerInfoStorage;
}
namespace ui {
class IBackgroundTouch;
class ICanvasSettingsDataProvider;
}  // namespace ui

namespace meta {

class IMetaAudioController;
class INameProvider;

using contracts::ECharacterEmote;

struct DialogCharacterData {
  int OccupiedSlot = 0;
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  ECharacterEmote CharacterEmotion = ECharacterEmote::NORMAL;
  bool IsSpeaking = false;
};

class ICharacterDialogsController {
 public:
  virtual ~ICharacterDialogsController() = default;
  // Starts a line; without `onSkip` the skip button is hidden.
  virtual void SetupDialog(std::function<void()> onContinue, std::function<void()> onSkip = {}) = 0;
  // A slot index outside the window's slots is ignored.
  virtual void InsertCharacter(const DialogCharacterData& data) = 0;
  // The final text, localised and with the names filled in by the caller.
  virtual void SetMessage(const std::string& message) = 0;
};

class IDialogCharacterSlotView {
 public:
  virtual ~IDialogCharacterSlotView() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetCharacterName(const std::string& text) = 0;
  // The portrait: none clears the slot; an empty name is the loader's stand-in while the
  // portrait loads, and changes nothing.
  virtual void SetCharacterImage(const std::optional<std::string>& sprite) = 0;
  virtual void SetCharacterSpeaking(bool speaking) = 0;
  virtual void ClearCharacterImage() = 0;
  // The name plate's background sprite and the name's colour.
  // No sprite and no material: the speaker has no plate style, and the plate shows none.
  virtual void SetCharacterTextStyle(const std::string& sprite, std::optional<engine::Color> material) = 0;
  // The slot's canvases: its own at the dialog's layer and order, the portraits' and the
  // name plate's on that layer.
  virtual void SetLayerAndOrder(const std::string& layer, int order) = 0;
};

// Which portrait shows a character in an emotion, and which name plate is the
// character's. Answers through callbacks, at once for the built-in sprites.
class ICharacterPortraitProvider {
 public:
  virtual ~ICharacterPortraitProvider() = default;
  // None when no portrait is authored for the pair; an empty name while it still loads.
  virtual void GetCharacterPortrait(contracts::ECharacterId characterId, ECharacterEmote characterEmotion,
                                    std::function<void(const std::optional<std::string>&)> asyncSprite) = 0;
  // Nothing at all when neither the character nor the default has a style.
  virtual void GetCharacterTextStyle(
      contracts::ECharacterId characterId,
      std::function<void(const std::string&, std::optional<engine::Color>)> onExecute) = 0;
  // Lets go of every sprite handed out since the last release.
  virtual void UnloadFetchables() = 0;
};

class ICharacterDialogWindowView : public ICharacterDialogText {
 public:
  engine::Event<> OnContinue;
  engine::Event<> OnSkip;
  virtual const std::vector<IDialogCharacterSlotView*>& Characters() const = 0;
  virtual void SetSkipButtonVisible(bool visible) = 0;
  virtual ui::IWindowView& WindowView() = 0;
};

// The plain portrait of a character, for a window without portrait tables:
// "sprites/meta/characters/<Id>/portrait".
std::string CharacterDialogPortrait(contracts::ECharacterId id, ECharacterEmote emotion);

class CharacterDialogWindow : public ui::AbstractWindow, public ICharacterDialogsController {
 public:
  static constexpr const char* NameLocalizationKey = "Quest_dialogues/";

  // `view` makes the view on first use; `background`, `audio`, `portraits` and
  // `canvasSettings` may be null (without canvas settings the slots keep the template's
  // sorting).
  CharacterDialogWindow(std::function<ICharacterDialogWindowView&()> view, ICharacterDialogTextAnimator& animator,
                        contracts::ILocalization& localization, storage::IPlayerInfoStorage& playerInfo,
                        ui::IBackgroundTouch* background, IMetaAudioController* audio,
                        ICharacterPortraitProvider* portraits = nullptr,
                        ui::ICanvasSettingsDataProvider* canvasSettings = nullptr, INameProvider* names = nullptr);

  ui::EWindowType Type() const override { return ui::EWindowType::CharacterDialog; }
  void SetupDialog(std::function<void()> onContinue, std::function<void()> onSkip = {}) override;
  void InsertCharacter(const DialogCharacterData& data) override;
  void SetMessage(const std::string& message) override;

  // A tap on the continue button or the background; the skip button.
  void Continue();
  void Skip();

 protected:
  void OnBeforeOpen() override;
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void OnAfterClose() override;

 private:
  ICharacterDialogWindowView& View();

  std::function<ICharacterDialogWindowView&()> _makeView;
  ICharacterDialogWindowView* _view = nullptr;
  ICharacterDialogTextAnimator& _animator;
  contracts::ILocalization& _localization;
  storage::IPlayerInfoStorage& _playerInfo;
  ui::IBackgroundTouch* _background;
  IMetaAudioController* _audio;
  ICharacterPortraitProvider* _portraits;
  ui::ICanvasSettingsDataProvider* _canvasSettings;
  INameProvider* _names;
  // Whether the slots' sorting has been set: once per window.
  bool _initialized = false;
  std::function<void()> _onContinue;
  std::function<void()> _onSkip;
  std::map<int, contracts::ECharacterId> _charsInSlots;
  engine::SubscriptionBag _listening;
};

}  // namespace meta
