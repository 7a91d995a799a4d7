/*
 * Finds the design window's children by name, turns button clicks into events and shows what its
 * caller hands it. BindView has to run first, because it fills the pointers and the slot list that
 * the other methods rely on. A click on a slot goes from its Button to the slot's OnClicked, and
 * leaves the view as OnSlotClicked with a variant index. Filling and selecting slots go by
 * position in the panel, so a caller must not mix up a slot's position with the variant index that
 * a click reports.
 */
#include "meta/buildings/presentation/building_window_view.h"

#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace meta {

namespace {

// Widens the object's 2D world position to a Vec3 with z at 0, so (3, 5) becomes (3, 5, 0).
engine::Vec3 BuildingWindowWorldPosition(const engine::GameObject& object) {
  const engine::Vec2 p = object.WorldPosition();
  return {p.x, p.y, 0.0f};
}

}  // namespace

// ---- one slot ----

void BuildingWindowSlotView::Bind(std::string_view templateName) {
  engine::GameObject& root = Owner();
  _icons = {&engine::BindChildComponent<engine::UiImage>(root, "Icon", templateName)};
  _seasonIcons = {&engine::BindChildComponent<engine::UiImage>(root, "SeasonIcon", templateName)};
  _text = &engine::BindChildComponent<engine::UiText>(root, "Text", templateName);
  _selectedStateObject = &engine::BindChild(root, "Selected", templateName);
  _selectedBubbleHint = &engine::BindChild(root, "SelectedHint", templateName);
  _notSelectedStateObject = &engine::BindChild(root, "NotSelected", templateName);
  auto* button = root.GetComponent<engine::Button>();
  // A slot without a Button could not be clicked, so binding stops here with an error that names
  // both the template and the slot.
  if (!button)
    throw engine::TemplateError(
        std::string(templateName), root.Name(),
        "template '" + std::string(templateName) + "': slot '" + root.Name() + "' lacks its Button");
  _button = button->OnClick.Subscribe([this] { OnClicked.Raise(*this); });
}

// The hint needs both flags: SetSelected(false, true) shows only the NotSelected object.
void BuildingWindowSlotView::SetSelected(bool isSelected, bool showHint) {
  _selectedStateObject->SetActive(isSelected);
  _selectedBubbleHint->SetActive(isSelected && showHint);
  _notSelectedStateObject->SetActive(!isSelected);
}

void BuildingWindowSlotView::SetVisible(bool isVisible) { Owner().SetActive(isVisible); }

void BuildingWindowSlotView::SetIcon(const std::optional<std::string>& sprite) {
  // An image without a sprite would draw a plain box.
  for (engine::UiImage* icon : _icons) {
    icon->SetSprite(sprite.value_or(std::string()));
    // Icon() reads this flag to tell whether a sprite is set, so the flag and the sprite have to
    // change together.
    icon->SetEnabled(sprite.has_value());
  }
}

void BuildingWindowSlotView::SetSeasonIcon(const std::optional<std::string>& sprite) {
  for (engine::UiImage* icon : _seasonIcons) {
    // Without a sprite the badge's object is switched off and the image keeps its last sprite.
    // SeasonIcon() therefore checks the object before it reads the image.
    icon->Owner().SetActive(sprite.has_value());
    if (sprite) icon->SetSprite(*sprite);
  }
}

void BuildingWindowSlotView::SetText(const std::string& text) { _text->SetText(text); }

engine::Vec3 BuildingWindowSlotView::Position() const { return BuildingWindowWorldPosition(Owner()); }

const std::string& BuildingWindowSlotView::Text() const { return _text->Text(); }

std::optional<std::string> BuildingWindowSlotView::Icon() const {
  // SetIcon gives each image the same sprite, so the first one answers for all of them.
  if (_icons.empty() || !_icons.front()->Enabled()) return std::nullopt;
  return _icons.front()->Sprite();
}

std::optional<std::string> BuildingWindowSlotView::SeasonIcon() const {
  if (_seasonIcons.empty() || !_seasonIcons.front()->Owner().ActiveSelf()) return std::nullopt;
  return _seasonIcons.front()->Sprite();
}

bool BuildingWindowSlotView::IsSelectedShown() const { return _selectedStateObject->ActiveSelf(); }

bool BuildingWindowSlotView::IsHintShown() const { return _selectedBubbleHint->ActiveSelf(); }

// ---- the window's view ----

void BuildingWindowView::BindView(std::string_view templateName) {
  _buttonConfirm = &engine::BindChild(Owner(), "ButtonConfirm", templateName);
  _buttonCancel = &engine::BindChild(Owner(), "ButtonCancel", templateName);
  _itemsPanel = &engine::BindChild(Owner(), "ItemsPanel", templateName);
  auto& confirm = engine::BindChildComponent<engine::Button>(Owner(), "ButtonConfirm", templateName);
  auto& cancel = engine::BindChildComponent<engine::Button>(Owner(), "ButtonCancel", templateName);
  _subscriptions += confirm.OnClick.Subscribe([this] { OnConfirm.Raise(); });
  _subscriptions += cancel.OnClick.Subscribe([this] { OnCancel.Raise(); });
  _slots.clear();
  _itemsPanel->GetComponentsInChildren(_slots);
  for (BuildingWindowSlotView* slot : _slots) {
    slot->Bind(templateName);
    _subscriptions +=
        slot->OnClicked.Subscribe([this](BuildingWindowSlotView& clicked) { HandleSlotViewClicked(clicked); });
  }
  HideQuick();
}

void BuildingWindowView::HandleSlotViewClicked(BuildingWindowSlotView& slot) {
  // The listener gets the index that SetSlots stored in the slot, not the slot's place in the
  // panel.
  OnSlotClicked.Raise(slot.VariantIndex());
}

void BuildingWindowView::SetSlots(const std::vector<BuildingWindowSlotEntry>& entries) {
  std::size_t filled = 0;
  // With 5 slots and 3 entries the loop ends at filled = 3, and slots 3 and 4 are hidden below.
  // With 6 entries it ends at 5. Selection marks are left as they were, so a caller that changes
  // the entries sets them through SetSelectedSlot.
  for (; filled < entries.size() && filled < _slots.size(); ++filled) {
    const BuildingWindowSlotEntry& entry = entries[filled];
    BuildingWindowSlotView& slot = *_slots[filled];
    slot.SetText(entry.Name);
    slot.SetIcon(entry.Icon);
    slot.SetVariantIndex(entry.VariantIndex);
    slot.SetSeasonIcon(entry.SeasonIcon);
    slot.SetVisible(true);
  }
  _itemsPanel->SetActive(filled > 0);
  for (std::size_t i = filled; i < _slots.size(); ++i) _slots[i]->SetVisible(false);
}

engine::Vec3 BuildingWindowView::GetSlotPosition(std::int32_t slotId) const {
  // With 4 slots, ids 0 to 3 pass, while -1 and 4 give the zero vector. A hidden slot still counts
  // and returns its position.
  if (slotId < 0 || static_cast<std::size_t>(slotId) >= _slots.size()) return {};
  return _slots[static_cast<std::size_t>(slotId)]->Position();
}

void BuildingWindowView::SetSelectedSlot(std::int32_t index, bool showHint) {
  // Each slot is updated, so the earlier selection is cleared in the same pass. An index that
  // matches no slot, such as -1, leaves them all unselected.
  for (std::size_t j = 0; j < _slots.size(); ++j)
    _slots[j]->SetSelected(static_cast<std::int32_t>(j) == index, showHint);
}

void BuildingWindowView::SetCancelButtonVisible(bool isVisible) { _buttonCancel->SetActive(isVisible); }

engine::Vec3 BuildingWindowView::ConfirmButtonPosition() const { return BuildingWindowWorldPosition(*_buttonConfirm); }

}  // namespace meta
