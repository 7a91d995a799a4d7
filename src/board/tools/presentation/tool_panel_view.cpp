/*
 * Drives a tool button's scene objects from three flags and finds those objects in the panel's
 * template. BindView gathers the buttons and has each look up its children; before that the state
 * setters only store their flags. Selected, free and enabled changes all pass through Refresh,
 * which picks the one look to show. Texts and icons go straight to the bound components and are
 * not kept, so they have to be set after binding.
 */
#include "board/tools/presentation/tool_panel_view.h"

#include "engine/anim/clip_player.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace board {

namespace {

// Every object below `root` whose name begins with `prefix`, depth first.
template <typename T>
void Collect(const engine::GameObject& root, std::string_view prefix, std::vector<T*>& out) {
  // The root itself is not tested. The search goes on below a match, and a parent is listed before
  // its children.
  for (const auto& child : root.Children()) {
    // A match is accepted at position 0 alone, so this is a starts-with test: "CountTextShadow"
    // matches "CountText", "MyCountText" does not.
    if (child->Name().rfind(prefix, 0) == 0)
      if (T* component = child->GetComponent<T>()) out.push_back(component);
    Collect(*child, prefix, out);
  }
}

}  // namespace

// ---- button ----

void ToolChildView::BindChildren(std::string_view templateName) {
  _enabledState = &engine::BindChild(Owner(), "EnabledState", templateName);
  _disabledState = &engine::BindChild(Owner(), "DisabledState", templateName);
  _selectedState = &engine::BindChild(Owner(), "SelectedState", templateName);
  _freeState = &engine::BindChild(Owner(), "FreeState", templateName);
  _tipText = &engine::BindChildComponent<engine::UiText>(Owner(), "TipText", templateName);
  _tipAnimation = &engine::BindChildComponent<engine::ClipPlayer>(Owner(), "TipAnimation", templateName);
  // The lists are emptied first so that a second binding does not hold the same label or picture
  // twice.
  _countText.clear();
  _defaultIcons.clear();
  _disabledIcons.clear();
  Collect(Owner(), "CountText", _countText);
  Collect(Owner(), "DefaultIcon", _defaultIcons);
  Collect(Owner(), "DisabledIcon", _disabledIcons);
  // Of the three lists this one alone must not be empty; a button without icon pictures still
  // binds, and setting its icons then changes nothing.
  if (_countText.empty())
    throw engine::TemplateError(
        std::string(templateName), Owner().Name(),
        "template '" + std::string(templateName) + "': the tool button '" + Owner().Name() + "' has no CountText");
  // Applies the flags that were set before binding, when Refresh had no objects to switch.
  Refresh();
}

engine::Vec3 ToolChildView::Position() const {
  const engine::Vec2 p = Owner().WorldPosition();
  return {p.x, p.y, 0.0f};
}

void ToolChildView::SetFree(bool isFree) {
  _isFree = isFree;
  Refresh();
}

void ToolChildView::SetSelected(bool isSelected) {
  _isSelected = isSelected;
  Refresh();
}

void ToolChildView::SetEnabled(bool isEnabled) {
  _isEnabled = isEnabled;
  Refresh();
}

void ToolChildView::Refresh() {
  if (!_enabledState) return;
  // Exactly one of the four looks is active for any flags: disabled beats selected, selected beats
  // free. Enabled, free and selected shows SelectedState; clearing the selection brings back
  // FreeState; disabling shows DisabledState while both other flags are kept.
  _enabledState->SetActive(_isEnabled && !_isSelected && !_isFree);
  _disabledState->SetActive(!_isEnabled);
  _selectedState->SetActive(_isEnabled && _isSelected);
  _freeState->SetActive(_isEnabled && _isFree && !_isSelected);
  // Any state change also takes the tip off, even one that sets the same value, so
  // PlayTipAnimation has to come after the state setters.
  _tipAnimation->Owner().SetActive(false);
}

void ToolChildView::SetTip(const std::string& text) {
  if (_tipText) _tipText->SetText(text);
}

void ToolChildView::SetCount(const std::string& text) {
  for (auto* label : _countText) label->SetText(text);
}

void ToolChildView::SetEnabledIcon(const std::string& sprite) {
  if (sprite.empty()) return;
  for (auto* image : _defaultIcons) image->SetSprite(sprite);
}

void ToolChildView::SetDisabledIcon(const std::string& sprite) {
  if (sprite.empty()) return;
  for (auto* image : _disabledIcons) image->SetSprite(sprite);
}

void ToolChildView::PlayTipAnimation() {
  if (!_tipAnimation) return;
  _tipAnimation->Owner().SetActive(true);
  _tipAnimation->Play(_tipAnimation->DefaultClip());
}

void ToolChildView::HideTip() {
  if (!_tipAnimation) return;
  _tipAnimation->Stop();
  _tipAnimation->Owner().SetActive(false);
}

std::string ToolChildView::Count() const { return _countText.empty() ? std::string() : _countText[0]->Text(); }
std::string ToolChildView::Tip() const { return _tipText ? _tipText->Text() : std::string(); }

bool ToolChildView::StateShown(std::string_view state) const {
  const engine::GameObject* object = state == "EnabledState"    ? _enabledState
                                     : state == "DisabledState" ? _disabledState
                                     : state == "SelectedState" ? _selectedState
                                     : state == "FreeState"     ? _freeState
                                                                : nullptr;
  return object && object->ActiveSelf();
}

bool ToolChildView::TipAnimationShown() const { return _tipAnimation && _tipAnimation->Owner().ActiveSelf(); }
std::string ToolChildView::EnabledIcon() const {
  return _defaultIcons.empty() ? std::string() : _defaultIcons[0]->Sprite();
}
std::string ToolChildView::DisabledIcon() const {
  return _disabledIcons.empty() ? std::string() : _disabledIcons[0]->Sprite();
}

// ---- panel ----

void CoreToolPanelView::BindView(std::string_view templateName) {
  _toolViews.clear();
  Owner().GetComponentsInChildren(_toolViews);
  // Extra buttons are accepted and bound as well; too few throw before any button is bound.
  if (_toolViews.size() < AllTools.size())
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': the tool panel needs " +
                                    std::to_string(AllTools.size()) + " ToolChildView buttons");
  for (ToolChildView* button : _toolViews) button->BindChildren(templateName);
}

std::vector<IToolChildView*> CoreToolPanelView::ToolViews() const {
  // Each pointer is converted to its interface base one by one, since a vector of one pointer type
  // cannot be viewed as a vector of another.
  return std::vector<IToolChildView*>(_toolViews.begin(), _toolViews.end());
}

void RegisterToolPanelComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("CoreToolPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              // The new component has no children bound yet; BindView does that
                              // later, once the buttons exist below the panel.
                              return o.AddComponent<CoreToolPanelView>();
                            });
  library.RegisterComponent("ToolChildView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ToolChildView>();
                            });
}

}  // namespace board
