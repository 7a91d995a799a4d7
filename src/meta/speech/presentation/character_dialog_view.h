#pragma once
// The dialog window's view (template component "CharacterDialogWindowView") and its
// portrait slots ("DialogCharacterSlotView"). The view's children: "Slots" (the slots in
// order), "Text" (the line), "ButtonContinue", "PanelSkip/ButtonSkip". A slot is a canvas
// of its own; its children: "Highlight" (faded in by its FadingStateAnimation while the
// slot speaks), "Images" (a canvas) with "Portrait" and "Portrait2" (the two layers a new
// portrait crossfades over) and "NamePlate" (a canvas) with "Name" (text), the plate
// fading in by its own FadingStateAnimation each time a slot takes the word; "flipX"
// mirrors the portrait, "deselectedColor" tints a slot that is not speaking,
// "fadeOutDuration" (seconds) is the length of each portrait fade.

#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "meta/speech/presentation/character_dialog_window.h"
#include "ui/windows/window_base.h"

namespace engine {
class Canvas;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class FadingStateAnimation;
}  // namespace ui

namespace meta {

class DialogCharacterSlotView : public engine::Behaviour, public IDialogCharacterSlotView {
 public:
  static constexpr float kDefaultFadeDuration = 0.5f;

  void Configure(engine::Color deselected, bool flipX, float fadeDuration = kDefaultFadeDuration) {
    _deselectedColor = deselected;
    _flipXAxis = flipX;
    _fadeOutDuration = fadeDuration;
  }
  void BindView(std::string_view templateName);

  void SetVisible(bool visible) override;
  void SetCharacterName(const std::string& text) override;
  void SetCharacterImage(const std::optional<std::string>& sprite) override;
  void SetCharacterSpeaking(bool speaking) override {
    _isChangedSpeaking = speaking != _isSpeaking;
    _isSpeaking = speaking;
  }
  void ClearCharacterImage() override;
  void SetCharacterTextStyle(const std::string& sprite, std::optional<engine::Color> material) override;
  void SetLayerAndOrder(const std::string& layer, int order) override;
  void Update(float deltaTime) override;

  // The two portrait layers: a new portrait goes into them in turn, so the old one
  // fades out under it.
  engine::UiImage* Layer(int index) const { return index == 0 ? _image : _image2; }
  engine::Canvas* DialogCanvas() const { return _dialogCanvas; }
  engine::Canvas* ImageCanvas() const { return _imageCanvas; }
  engine::Canvas* TextCanvas() const { return _textCanvas; }

 private:
  // A fade in of one layer, or (layer -1) the crossfade towards the newest layer.
  struct PortraitFade {
    int layer = -1;
    float timer = 0.0f;
  };

  void Redraw();
  void RefreshLayers();
  void ResetImages();
  // Crossfades towards the newest portrait when both layers hold one, fades in the only
  // one otherwise; each fade runs in Update.
  void TryAnimateChangeImage();
  void ImageFadeOut();
  void ImageFadeIn(int layer);
  void RestartNameAppearance();
  static void SetAlpha(engine::UiImage* image, float alpha);

  engine::Color _deselectedColor{150, 150, 160, 255};
  bool _flipXAxis = false;
  float _fadeOutDuration = kDefaultFadeDuration;
  engine::UiImage* _image = nullptr;
  engine::UiImage* _image2 = nullptr;
  engine::UiImage* _textBack = nullptr;
  engine::GameObject* _namePanel = nullptr;
  engine::UiText* _nameText = nullptr;
  engine::Canvas* _dialogCanvas = nullptr;
  engine::Canvas* _imageCanvas = nullptr;
  engine::Canvas* _textCanvas = nullptr;
  ui::FadingStateAnimation* _slotAnimation = nullptr;
  // The name's colour as the template draws it, for a speaker without a style.
  engine::Color _authoredNameColor;
  ui::FadingStateAnimation* _nameAnimation = nullptr;
  bool _isSpeaking = false;
  // Whether the last SetCharacterSpeaking changed the flag: a slot that has just taken
  // the word shows its plate afresh even under the same name.
  bool _isChangedSpeaking = false;
  bool _isVisible = false;
  std::string _lastImageName;
  // 0 before any portrait, then 1 or 2: the layer the newest portrait went into.
  int _lastImageIndex = 0;
  std::vector<PortraitFade> _fades;
};

class CharacterDialogWindowView : public ui::AbstractWindowView, public ICharacterDialogWindowView {
 public:
  // Binds the parts; throws TemplateError for a missing one. Hidden once made.
  void BindView(std::string_view templateName);

  const std::vector<IDialogCharacterSlotView*>& Characters() const override { return _characters; }
  void SetSkipButtonVisible(bool visible) override;
  void SetMessageText(const std::string& text) override;
  ui::IWindowView& WindowView() override { return *this; }

 private:
  std::vector<IDialogCharacterSlotView*> _characters;
  engine::UiText* _text = nullptr;
  engine::GameObject* _panelSkip = nullptr;
  engine::SubscriptionBag _buttons;
};

// "CharacterDialogWindowView" and "DialogCharacterSlotView".
void RegisterCharacterDialogComponents(engine::TemplateLibrary& library);

}  // namespace meta
