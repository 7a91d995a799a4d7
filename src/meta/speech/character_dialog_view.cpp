/*
 * Binds the dialog window and its portrait slots to their scene objects and turns state set by the
 * dialog code into what is drawn. Slot setters store a flag or write to a bound part, and Redraw
 * derives visibility, mirroring and tint from the result. The window's BindView binds its slots
 * first, then its text and buttons, whose clicks leave as OnContinue and OnSkip. Before binding
 * the part pointers are null and the setters skip them.
 */
#include "meta/speech/character_dialog_view.h"

#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace meta {

// NamePlate is bound twice, as the object to switch on and off and as the image whose sprite can
// change. The closing Redraw applies flags set before binding; with the defaults it hides both
// portrait and plate.
void DialogCharacterSlotView::BindView(std::string_view templateName) {
  _image = &engine::BindChildComponent<engine::UiImage>(Owner(), "Portrait", templateName);
  _namePanel = &engine::BindChild(Owner(), "NamePlate", templateName);
  _textBack = &engine::BindChildComponent<engine::UiImage>(Owner(), "NamePlate", templateName);
  _nameText = &engine::BindChildComponent<engine::UiText>(Owner(), "NamePlate/Name", templateName);
  Redraw();
}

void DialogCharacterSlotView::SetVisible(bool visible) {
  _isVisible = visible;
  Redraw();
}

void DialogCharacterSlotView::SetCharacterName(const std::string& text) {
  if (_nameText) _nameText->SetText(text);
}

void DialogCharacterSlotView::SetCharacterImage(const std::string& sprite) {
  if (_image) _image->SetSprite(sprite);
  Redraw();
}

void DialogCharacterSlotView::ClearCharacterImage() {
  if (_image) _image->SetSprite("");
  Redraw();
}

// An empty sprite name keeps the plate's present sprite, while the colour is applied either way.
void DialogCharacterSlotView::SetCharacterTextStyle(const std::string& sprite, engine::Color material) {
  if (_textBack && !sprite.empty()) _textBack->SetSprite(sprite);
  if (_nameText) _nameText->SetColor(material);
}

// SetCharacterSpeaking only stores its flag, so a change of speaker shows at the next Redraw,
// which SetVisible or a change of image runs.
void DialogCharacterSlotView::Redraw() {
  if (_namePanel) _namePanel->SetActive(_isSpeaking && _isVisible);
  if (!_image) return;
  // A slot without a sprite stays hidden even when visible, so no blank image is drawn.
  _image->Owner().SetActive(_isVisible && !_image->Sprite().empty());
  _image->Owner().GetTransform().localScale = {_flipXAxis ? -1.0f : 1.0f, 1.0f, 1.0f};
  const engine::Color current = _image->GetColor();
  // Only the colour channels change: an image at alpha 128 keeps 128 whether or not its slot
  // speaks.
  engine::Color tint = _isSpeaking
                           ? engine::Color{255, 255, 255, current.a}
                           : engine::Color{_deselectedColor.r, _deselectedColor.g, _deselectedColor.b, current.a};
  _image->SetColor(tint);
}

void CharacterDialogWindowView::BindView(std::string_view templateName) {
  engine::GameObject& slots = engine::BindChild(Owner(), "Slots", templateName);
  // Child order becomes the index in Characters(); children without the slot component are
  // skipped.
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
                              // These defaults apply when the template leaves the properties out.
                              slot.Configure(p.GetColor("deselectedColor", {150, 150, 160, 255}), p.GetBool("flipX"));
                              return slot;
                            });
}

}  // namespace meta
