/*
 * Draws the dialog's portrait slots and passes its button clicks on as events. Each slot keeps
 * flags for speaking and visible, and Redraw turns them into active objects, tint and sorting. A
 * new portrait goes into one of two image layers in turn and queues a fade, which Update carries
 * out by moving the layers' alpha. BindView comes first, since it fills the pointers the setters
 * test for null.
 */
#include "meta/speech/presentation/character_dialog_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/canvas/canvas.h"

namespace meta {

void DialogCharacterSlotView::BindView(std::string_view templateName) {
  _dialogCanvas = Owner().GetComponent<engine::Canvas>();
  if (!_dialogCanvas)
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': slot '" + Owner().Name() + "' lacks its canvas");
  _imageCanvas = &engine::BindChildComponent<engine::Canvas>(Owner(), "Images", templateName);
  _textCanvas = &engine::BindChildComponent<engine::Canvas>(Owner(), "NamePlate", templateName);
  _slotAnimation = &engine::BindChildComponent<ui::FadingStateAnimation>(Owner(), "Highlight", templateName);
  _image = &engine::BindChildComponent<engine::UiImage>(Owner(), "Images/Portrait", templateName);
  _image2 = &engine::BindChildComponent<engine::UiImage>(Owner(), "Images/Portrait2", templateName);
  _namePanel = &engine::BindChild(Owner(), "NamePlate", templateName);
  _textBack = &engine::BindChildComponent<engine::UiImage>(Owner(), "NamePlate", templateName);
  _nameText = &engine::BindChildComponent<engine::UiText>(Owner(), "NamePlate/Name", templateName);
  _nameAnimation = _namePanel->GetComponent<ui::FadingStateAnimation>();
  // Taken before any style is applied: SetCharacterTextStyle overwrites the text's colour and
  // returns to this one when a speaker brings none.
  _authoredNameColor = _nameText->GetColor();
  Redraw();
}

void DialogCharacterSlotView::SetVisible(bool visible) {
  _isVisible = visible;
  if (!visible) ResetImages();
  Redraw();
}

// Call it after the speaking and visible flags are set for the line, or the plate's fade is
// decided from the previous line's state.
void DialogCharacterSlotView::SetCharacterName(const std::string& text) {
  if (!_nameText) return;
  // The plate fades in again when the slot takes the word, or when a new name is on it,
  // but not for the same speaker going on under the same name.
  const bool sameName = _nameText->Text() == text;
  if (_isSpeaking && _isVisible && (!sameName || _isChangedSpeaking)) RestartNameAppearance();
  _nameText->SetText(text);
}

void DialogCharacterSlotView::RestartNameAppearance() {
  if (!_nameAnimation) return;
  _nameAnimation->ResetState();
  _nameAnimation->SetState(true, 1.0f);
}

// Changes only the alpha byte and leaves the tint alone. The clamp keeps the result within a byte:
// 0.5 gives 127.5, rounded to 128, and 1.2 gives 255.
void DialogCharacterSlotView::SetAlpha(engine::UiImage* image, float alpha) {
  if (!image) return;
  engine::Color color = image->GetColor();
  color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  image->SetColor(color);
}

void DialogCharacterSlotView::SetCharacterImage(const std::optional<std::string>& model) {
  if (!model) {
    // No portrait for this line (or the window has closed): the next one fades in.
    ResetImages();
    _lastImageName.clear();
    for (auto* layer : {_image, _image2})
      if (layer) layer->SetSprite("");
    Redraw();
    return;
  }
  // With no portrait remembered both layers start transparent, so the first one does not flash at
  // full strength before its fade begins.
  if (_lastImageName.empty()) {
    SetAlpha(_image, 0.0f);
    SetAlpha(_image2, 0.0f);
  }
  const std::string& sprite = *model;
  if (sprite.empty() || sprite == _lastImageName) {
    RefreshLayers();
    Redraw();
    return;
  }
  _lastImageName = sprite;
  // The layers alternate: the first portrait goes into _image (index 0 to 1), the second into
  // _image2 (1 to 2), the third into _image again. Without a second layer _image takes each one.
  if (_lastImageIndex != 1 || !_image2) {
    if (_image) _image->SetSprite(sprite);
    _lastImageIndex = 1;
  } else {
    _image2->SetSprite(sprite);
    _lastImageIndex = 2;
  }
  RefreshLayers();
  Redraw();
  TryAnimateChangeImage();
}

// Keeps the layer index, so the next portrait goes into the other layer, which a finished fade has
// left transparent, and fades in alone.
void DialogCharacterSlotView::ClearCharacterImage() {
  for (auto* layer : {_image, _image2})
    if (layer) layer->SetSprite("");
  RefreshLayers();
  Redraw();
}

void DialogCharacterSlotView::SetCharacterTextStyle(const std::string& sprite, std::optional<engine::Color> material) {
  if (_textBack) _textBack->SetSprite(sprite);
  if (_nameText) _nameText->SetColor(material.value_or(_authoredNameColor));
}

void DialogCharacterSlotView::ResetImages() {
  for (auto* layer : {_image, _image2})
    if (layer) layer->Owner().SetActive(false);
}

void DialogCharacterSlotView::RefreshLayers() {
  for (auto* layer : {_image, _image2})
    if (layer) layer->Owner().SetActive(_isVisible && !layer->Sprite().empty());
}

void DialogCharacterSlotView::TryAnimateChangeImage() {
  if (!Owner().ActiveInHierarchy()) return;
  const bool first = _image && !_image->Sprite().empty();
  const bool second = _image2 && !_image2->Sprite().empty();
  // The outgoing layer keeps its sprite after a crossfade, so from the second portrait until the
  // layers are emptied both are filled.
  if (first && second)
    ImageFadeOut();
  else if (first || second)
    ImageFadeIn(first ? 0 : 1);
}

void DialogCharacterSlotView::ImageFadeOut() { _fades.push_back({-1, 0.0f}); }

void DialogCharacterSlotView::ImageFadeIn(int layer) { _fades.push_back({layer, 0.0f}); }

// Fades are applied in the order they began, so where two touch the same layer in one frame the
// later one has the last word.
void DialogCharacterSlotView::Update(float deltaTime) {
  // Every fade begun runs to its end, a later one over the same layers too.
  for (auto& fade : _fades) {
    fade.timer += deltaTime;
    // A duration of zero or less counts as finished at once, which also avoids a division by zero.
    // With 0.5 seconds, a timer at 0.1 gives t = 0.2.
    const float t = _fadeOutDuration > 0.0f ? std::clamp(fade.timer / _fadeOutDuration, 0.0f, 1.0f) : 1.0f;
    if (fade.layer >= 0) {
      SetAlpha(Layer(fade.layer), t);
      continue;
    }
    // The direction is read afresh each frame from the newest layer. With t = 0.2 and _image2
    // newest, _image gets 0.8 and _image2 0.2.
    const float first = _lastImageIndex == 1 ? t : 1.0f - t;
    SetAlpha(_image, first);
    SetAlpha(_image2, 1.0f - first);
  }
  // Removal waits until after the loop, so the frame that reaches the duration still writes the
  // final alpha.
  std::erase_if(_fades, [this](const PortraitFade& fade) { return fade.timer >= _fadeOutDuration; });
}

// The given order goes to the slot's own canvas. The images' canvas gets order 0, which Redraw
// lowers to -1 for a listener, and the plate's canvas keeps the order it has.
void DialogCharacterSlotView::SetLayerAndOrder(const std::string& layer, int order) {
  const int layerId = ui::SortingLayerId(layer);
  if (_dialogCanvas) {
    _dialogCanvas->SetSortingLayer(layerId);
    _dialogCanvas->SetSortingOrder(order);
  }
  if (_imageCanvas) {
    _imageCanvas->SetSortingLayer(layerId);
    _imageCanvas->SetSortingOrder(0);
  }
  if (_textCanvas) _textCanvas->SetSortingLayer(layerId);
}

// SetCharacterSpeaking only stores its flag, so a change of speaker shows once another setter,
// such as SetVisible, gets here.
void DialogCharacterSlotView::Redraw() {
  if (_namePanel) _namePanel->SetActive(_isSpeaking && _isVisible);
  // The speaker's portrait over the listeners'.
  if (_imageCanvas) _imageCanvas->SetSortingOrder(_isSpeaking ? 0 : -1);
  if (_slotAnimation) _slotAnimation->SetState(_isSpeaking, 1.0f);
  for (auto* layer : {_image, _image2}) {
    if (!layer) continue;
    layer->Owner().GetTransform().localScale = {_flipXAxis ? -1.0f : 1.0f, 1.0f, 1.0f};
    // The current alpha is carried over: a fixed one would disturb a running fade and bring back
    // the layer that has faded out.
    const engine::Color current = layer->GetColor();
    layer->SetColor(_isSpeaking ? engine::Color{255, 255, 255, current.a}
                                : engine::Color{_deselectedColor.r, _deselectedColor.g, _deselectedColor.b, current.a});
  }
  RefreshLayers();
}

// Slots are collected in child order, and that position is the index InsertCharacter uses. A child
// without the slot component is passed over and takes no index.
void CharacterDialogWindowView::BindView(std::string_view templateName) {
  engine::GameObject& slots = engine::BindChild(Owner(), "Slots", templateName);
  for (const auto& child : slots.Children())
    if (auto* slot = child->GetComponent<DialogCharacterSlotView>()) {
      slot->BindView(templateName);
      _characters.push_back(slot);
    }
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "Text", templateName);
  _panelSkip = &engine::BindChild(Owner(), "PanelSkip", templateName);
  _buttons +=
      engine::BindChildComponent<engine::Button>(Owner(), "ButtonContinue", templateName).OnClick.Subscribe([this] {
        OnContinue.Raise();
      });
  _buttons += engine::BindChildComponent<engine::Button>(Owner(), "PanelSkip/ButtonSkip", templateName)
                  .OnClick.Subscribe([this] { OnSkip.Raise(); });
  HideQuick();
}

void CharacterDialogWindowView::SetSkipButtonVisible(bool visible) {
  if (_panelSkip) _panelSkip->SetActive(visible);
}

void CharacterDialogWindowView::SetMessageText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void RegisterCharacterDialogComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CharacterDialogWindowView",
                            [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                              return object.AddComponent<CharacterDialogWindowView>();
                            });
  library.RegisterComponent("DialogCharacterSlotView",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& slot = object.AddComponent<DialogCharacterSlotView>();
                              slot.Configure(
                                  p.GetColor("deselectedColor", {150, 150, 160, 255}), p.GetBool("flipX"),
                                  p.GetFloat("fadeOutDuration", DialogCharacterSlotView::kDefaultFadeDuration));
                              return slot;
                            });
}

}  // namespace meta
