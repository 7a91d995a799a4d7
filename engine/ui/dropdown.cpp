/*
 * Keeps a selected index into a list of texts and, on a click, builds the open list as objects
 * under the nearest canvas that draws itself. A click on a row closes the list and then sets the
 * value; one on the blocker behind only closes it. The rows, the blocker and the drop-down refer
 * to each other weakly, so each checks that the other still exists. Value changes go through Set,
 * which clamps, refreshes the caption and then notifies.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

// A row of the open list.
class DropdownItem : public Component, public IPointerClickHandler {
 public:
  DropdownItem(WeakRef<Dropdown> owner, int index) : owner_(std::move(owner)), index_(index) {}
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner_.Get()) d->Choose(index_);
  }

 private:
  WeakRef<Dropdown> owner_;
  // Position in the options when the list was built; SetOptions rebuilds an open list, so it keeps
  // matching.
  int index_;
};

// The transparent screen behind the open list: a tap outside closes it.
class DropdownBlocker : public Component, public IPointerClickHandler {
 public:
  explicit DropdownBlocker(WeakRef<Dropdown> owner) : owner_(std::move(owner)) {}
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner_.Get()) d->Hide();
  }

 private:
  WeakRef<Dropdown> owner_;
};

}  // namespace

// Keeps the index, not the text: with index 2 selected, a new list of two options selects 1. The
// change raises no event. An open list is built again, or stays closed when there are no options.
void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  Set(value_ < 0 ? 0 : value_, false);
  if (IsExpanded()) {
    Hide();
    Show();
  }
}

void Dropdown::Set(int index, bool notify) {
  // No options gives -1, which also keeps std::clamp from getting an upper bound below its lower
  // one. Index 7 with three options gives 2.
  const int next = options_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  const bool changed = next != value_;
  value_ = next;
  RefreshCaption();
  // Raised last, so listeners see the new value and caption already in place.
  if (changed && notify) OnValueChanged.Raise(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::SetCaptionText(UiText* caption) {
  caption_ = caption ? caption->Owner().Weak(caption) : WeakRef<UiText>{};
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  // The index relies on Set having clamped value_ to the current options; -1 shows an empty
  // caption.
  if (UiText* c = caption_.Get()) c->SetText(value_ >= 0 ? options_[static_cast<std::size_t>(value_)] : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::Choose(int index) {
  // Closed before listeners run, so a listener that calls SetOptions does not reopen the list.
  Hide();
  SetValue(index);
}

void Dropdown::CollectTextures(std::vector<std::string>& spriteNames) const {
  Selectable::CollectTextures(spriteNames);
  // The list's image is created only in Show, so its sprite is named here beforehand.
  spriteNames.push_back(style_.listSprite);
}

void Dropdown::Show() {
  if (IsExpanded() || options_.empty()) return;
  Canvas* canvas = FindCanvas(Owner());
  const RectTransform* own = Owner().GetComponent<RectTransform>();
  if (!canvas || !own) return;
  while (!canvas->DrawsItself()) canvas = canvas->ParentCanvas();
  GameObject& host = canvas->Owner();
  const Canvas& root = canvas->RootCanvas();
  const RectTransform* hostRt = host.GetComponent<RectTransform>();
  // A nested canvas is measured by its own rectangle, since layout fills in rect_ for the root
  // only.
  const Rect hostRect = hostRt && canvas != &root ? hostRt->GetRect() : root.GetRect();

  // The drop-down's lower corners in the host's space.
  const Affine2 toHost = root.ObjectToScreen(host).Inverse() * root.ObjectToScreen(Owner());
  const Rect r = own->GetRect();
  const Vec2 bottomLeft = toHost.Apply({r.x, r.y});
  const Vec2 topLeft = toHost.Apply({r.x, r.y + r.height});
  // Measured between converted corners, so the width is in the host's units even when scales lie
  // between the two objects.
  const float width = toHost.Apply({r.x + r.width, r.y}).x - bottomLeft.x;
  const float height = static_cast<float>(options_.size()) * style_.itemHeight + 2.0f * style_.padding;
  // Four rows of 40 with padding 5 need 170. From a lower edge at -300 that reaches -470, so with
  // the host's bottom at -400 the list opens upwards.
  const bool below = bottomLeft.y - height >= hostRect.y;

  GameObject& list = host.CreateChild("DropdownList");
  list_ = list.Weak();
  auto& listRt = list.AddComponent<RectTransform>();
  listRt.SetAnchors({0, 0}, {1, 1});
  listRt.SetSizeDelta({0, 0});
  auto& blocker = list.AddComponent<UiImage>();
  blocker.SetColor({0, 0, 0, 0});
  list.AddComponent<DropdownBlocker>(Owner().Weak(this));

  GameObject& panel = list.CreateChild("Panel");
  auto& panelRt = panel.AddComponent<RectTransform>();
  panelRt.SetAnchors({0, 0}, {0, 0});
  // The pivot is the panel corner that touches the drop-down: its top when hanging below, its
  // bottom when standing above.
  panelRt.SetPivot({0.0f, below ? 1.0f : 0.0f});
  const Vec2 corner = below ? bottomLeft : topLeft;
  // The anchor is the host's lower-left corner, so the position counts from there: corner (-100,
  // -300) in a host starting at (-540, -960) gives (440, 660).
  panelRt.SetAnchoredPosition(corner - hostRect.Min());
  panelRt.SetSizeDelta({width, height});
  auto& bg = panel.AddComponent<UiImage>(style_.listSprite);
  bg.SetType(ImageType::Sliced);
  bg.SetBorders(style_.listBorder);
  bg.SetColor(style_.listColor);
  auto& column = panel.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({style_.padding, style_.padding, style_.padding, style_.padding});
  column.SetControlChildSize(true, false);

  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject& item = panel.CreateChild("Item" + std::to_string(i));
    item.AddComponent<RectTransform>().SetSizeDelta({0, style_.itemHeight});
    auto& row = item.AddComponent<UiImage>();
    row.SetColor(static_cast<int>(i) == value_ ? style_.highlightColor : Color{255, 255, 255, 0});
    item.AddComponent<DropdownItem>(Owner().Weak(this), static_cast<int>(i));
    GameObject& label = item.CreateChild("Label");
    auto& labelRt = label.AddComponent<RectTransform>();
    labelRt.SetAnchors({0, 0}, {1, 1});
    labelRt.SetOffsets({24, 0}, {-24, 0});
    auto& text = label.AddComponent<UiText>(options_[i]);
    // Option texts appear as written, even if they contain markup.
    text.SetRichText(false);
    text.Format().fontSize = style_.fontSize;
    text.Format().align = TextAlign::Left;
    text.SetColor(style_.textColor);
    text.SetWrap(false);
  }
  // Places the new objects at once instead of waiting for the next draw.
  canvas->UpdateLayout();
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) {
    // DrawUiSubtree skips inactive objects, so the list disappears from drawing whenever Destroy
    // takes effect.
    list->SetActive(false);
    list->Destroy();
  }
  list_ = {};
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas's object, so it has to be closed explicitly when the drop-down
  // is disabled.
  Hide();
}

}  // namespace engine
