#pragma once
// The building design window's view: a panel of variant slots (their number fixed by
// the template: every BuildingWindowSlotView below "ItemsPanel", in child order), a
// confirm and a cancel button. Children: "ItemsPanel", "ButtonConfirm", "ButtonCancel";
// per slot "Icon", "SeasonIcon", "Text", "Selected", "SelectedHint", "NotSelected" and
// a Button on the slot itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "ui/windows/window_base.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

namespace meta {

// What the window hands the view for one slot. An entry without a name is shown empty.
struct BuildingWindowSlotEntry {
  std::string Name;
  std::optional<std::string> Icon;
  std::int32_t VariantIndex = 0;
  std::optional<std::string> SeasonIcon;

  bool operator==(const BuildingWindowSlotEntry&) const = default;
};

class BuildingWindowSlotView : public engine::Component {
 public:
  engine::Event<BuildingWindowSlotView&> OnClicked;

  void Bind(std::string_view templateName);
  void SetSelected(bool isSelected, bool showHint);
  void SetVisible(bool isVisible);
  // Every icon image shows the sprite; without one they draw nothing.
  void SetIcon(const std::optional<std::string>& sprite);
  // The season badges show only with a sprite.
  void SetSeasonIcon(const std::optional<std::string>& sprite);
  void SetText(const std::string& text);

  std::int32_t VariantIndex() const { return _variantIndex; }
  void SetVariantIndex(std::int32_t variantIndex) { _variantIndex = variantIndex; }
  engine::Vec3 Position() const;

  // What the slot shows, for tests and the debug console.
  const std::string& Text() const;
  std::optional<std::string> Icon() const;
  std::optional<std::string> SeasonIcon() const;
  bool IsSelectedShown() const;
  bool IsHintShown() const;

 private:
  std::vector<engine::UiImage*> _icons;
  std::vector<engine::UiImage*> _seasonIcons;
  engine::UiText* _text = nullptr;
  engine::GameObject* _selectedStateObject = nullptr;
  engine::GameObject* _selectedBubbleHint = nullptr;
  engine::GameObject* _notSelectedStateObject = nullptr;
  std::int32_t _variantIndex = 0;
  engine::Subscription _button;
};

class BuildingWindowView : public ui::AbstractWindowView {
 public:
  engine::Event<> OnConfirm;
  engine::Event<> OnCancel;
  // The clicked slot's variant index.
  engine::Event<std::int32_t> OnSlotClicked;

  // Hides the view at once when made.
  void BindView(std::string_view templateName);

  // Entries beyond the slot views are dropped; slots beyond the entries are hidden, and
  // the items panel with them when no entry is given.
  void SetSlots(const std::vector<BuildingWindowSlotEntry>& entries);
  // The zero vector past the last slot view.
  engine::Vec3 GetSlotPosition(std::int32_t slotId) const;
  void SetSelectedSlot(std::int32_t index, bool showHint);
  void SetCancelButtonVisible(bool isVisible);
  engine::Vec3 ConfirmButtonPosition() const;

  const std::vector<BuildingWindowSlotView*>& Slots() const { return _slots; }
  engine::GameObject& ButtonConfirm() const { return *_buttonConfirm; }
  engine::GameObject& ButtonCancel() const { return *_buttonCancel; }
  engine::GameObject& ItemsPanel() const { return *_itemsPanel; }

 private:
  void HandleSlotViewClicked(BuildingWindowSlotView& slot);

  engine::GameObject* _buttonConfirm = nullptr;
  engine::GameObject* _buttonCancel = nullptr;
  engine::GameObject* _itemsPanel = nullptr;
  std::vector<BuildingWindowSlotView*> _slots;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace meta
