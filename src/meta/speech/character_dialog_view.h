#pragma once
// The dialog window's view (template component "CharacterDialogWindowView") and its
// portrait slots ("DialogCharacterSlotView"). The view's children: "Slots" (the slots in
// order), "Text" (the line), "ButtonContinue", "PanelSkip/ButtonSkip". A slot's
// children: "Portrait" (image) and "NamePlate" with "Name" (text); "flipX" mirrors the
// portrait, "deselectedColor" tints a slot that is not speaking.

#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "meta/speech/character_dialog_window.h"
#include "ui/windows/window_base.h"

namespace engine {
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace meta {

class DialogCharacterSlotView : public engine::Component, public IDialogCharacterSlotView {
 public:
  void Configure(engine::Color deselected, bool flipX) {
    _deselectedColor = deselected;
    _flipXAxis = flipX;
  }
  void BindView(std::string_view templateName);

  void SetVisible(bool visible) override;
  void SetCharacterName(const std::string& text) override;
  void SetCharacterImage(const std::string& sprite) override;
  void SetCharacterSpeaking(bool speaking) override { _isSpeaking = speaking; }
  void ClearCharacterImage() override;
  void SetCharacterTextStyle(const std::string& sprite, engine::Color material) override;

 private:
  void Redraw();

  engine::Color _deselectedColor{150, 150, 160, 255};
  bool _flipXAxis = false;
  engine::UiImage* _image = nullptr;
  engine::UiImage* _textBack = nullptr;
  engine::GameObject* _namePanel = nullptr;
  engine::UiText* _nameText = nullptr;
  bool _isSpeaking = false;
  bool _isVisible = false;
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
