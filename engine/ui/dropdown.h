#pragma once
// A drop-down choice. Tapping it opens a list of its options below it (above it when
// there is no room below) on the canvas that draws it, over everything else there;
// tapping an option chooses it, tapping anywhere else closes the list. The caption
// shows the chosen option.

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

namespace engine {

struct DropdownStyle {
  std::string listSprite;  // none: a plain panel of the list colour
  NineSlice listBorder;
  Color listColor{255, 255, 255, 255};
  float itemHeight = 96.0f;
  float padding = 16.0f;
  float fontSize = 40.0f;
  Color textColor{0, 0, 0, 0xFF};
  Color highlightColor{0xD8, 0xD8, 0xD8, 0xFF};  // the chosen option's row
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  const std::vector<std::string>& Options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  // Index of the chosen option; -1 without options.
  int Value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void SetCaptionText(UiText* caption);
  const DropdownStyle& Style() const { return style_; }
  void SetStyle(DropdownStyle style) { style_ = std::move(style); }

  bool IsExpanded() const { return list_.Alive(); }
  // The selectable's sprites and the list's panel.
  void CollectTextures(std::vector<std::string>& spriteNames) const override;
  void Show();
  void Hide();

  Event<int> OnValueChanged;
  void OnPointerClick(PointerEventData& event) override;

  // A row of the open list was tapped.
  void Choose(int index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int index, bool notify);
  void RefreshCaption();
  std::vector<std::string> options_;
  int value_ = -1;
  WeakRef<UiText> caption_;
  WeakRef<GameObject> list_;
  DropdownStyle style_;
};

}  // namespace engine
