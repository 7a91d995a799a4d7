#include "editor/ui/drawing_widgets.h"

#include <algorithm>

#include "board/goals/presentation/goal_icon_provider.h"
#include "editor/ui/editor_panels.h"
#include "editor/ui/editor_widgets.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace editor {

namespace {

constexpr engine::Color kInk{0x3B, 0x2A, 0x20, 0xFF};
constexpr int kBadgeOrder = kEditorBadgeOrder;

constexpr EditorColor kAutomated{0.0f, 1.0f, 0.0f, 1.0f};
constexpr EditorColor kTyped{0.0f, 0.0f, 0.0f, 1.0f};
// World units from the plaid's middle down to its badge, below the goal's icon.
constexpr float kBadgeDrop = 0.55f;

// Keeps a badge on the interface under its plaid, where the editor camera shows it, and
// hides it while the plaid (or the whole drawing) is not shown.
class BadgeFollower : public engine::Behaviour {
 public:
  void Follow(engine::WeakRef<engine::GameObject> plaid, engine::GameObject& overlay, DrawingToWindow toWindow) {
    _plaid = plaid;
    _overlay = overlay.Weak();
    _toWindow = std::move(toWindow);
    Place();
  }
  void Update(float) override { Place(); }

 private:
  void Place() {
    auto* plaid = _plaid.Get();
    auto* overlay = _overlay.Get();
    if (!plaid || !overlay || !_toWindow) return;
    const engine::Vec2 at = plaid->WorldPosition();
    const auto window = plaid->ActiveInHierarchy() ? _toWindow({at.x, at.y - kBadgeDrop, 0.0f}) : std::nullopt;
    const auto local = window ? engine::WindowToLocal(*overlay, *window) : std::nullopt;
    // Hidden by its content, not its root: its own update goes on.
    for (const auto& child : Owner().Children()) child->SetActive(local.has_value());
    if (local)
      if (auto* rect = Owner().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(*local);
  }
  engine::WeakRef<engine::GameObject> _plaid;
  engine::WeakRef<engine::GameObject> _overlay;
  DrawingToWindow _toWindow;
};

// The plaid's goal icon at the middle of its cells, and under it a badge with the goal's
// automation switch (green automated, black typed) and its amount, typed only when the
// goal is not automated.
class EditorPlaidView : public IEditorPlaidView {
 public:
  EditorPlaidView(engine::Scene& scene, board::IGoalIconProvider& goalIcons, engine::TemplateLibrary* templates,
                  engine::GameObject* overlay, const DrawingToWindow& toWindow)
      : _goalIcons(goalIcons) {
    auto& node = scene.CreateObject("EditorPlaidView");
    _node = node.Weak();
    auto& icon = node.CreateChild("GoalIcon");
    auto& sprite = icon.AddComponent<engine::SpriteRenderer>();
    sprite.SetSize({0.6f, 0.6f});
    sprite.SetSortingOrder(kBadgeOrder);
    _icon = icon.Weak(&sprite);
    auto& amount = node.CreateChild("Amount");
    amount.GetTransform().localPosition = {0.0f, -0.45f, 0.0f};
    AddBadgeLabel(amount, "", 0.012f);
    _amount = amount.Weak(amount.GetComponent<engine::TextRenderer>());
    if (templates && overlay) MakeBadge(*templates, *overlay, toWindow);
  }
  ~EditorPlaidView() override { Dispose(); }

  engine::GameObject& Node() override { return *_node.Get(); }
  void Initialize(const board::PlaidData& plaid, const ILevelViewTransform& root) override {
    engine::Vec3 sum{};
    for (const auto cell : plaid.Parts) {
      const engine::Vec3 p = root.TransformPosition(cell);
      sum = {sum.x + p.x, sum.y + p.y, 0.0f};
    }
    const float n = static_cast<float>(std::max<std::size_t>(plaid.Parts.size(), 1));
    if (auto* node = _node.Get()) node->SetWorldPosition({sum.x / n, sum.y / n});
  }
  void Redraw(const board::PlaidData& plaid, bool isGoalAutomated) override {
    auto icon = _icon;
    _goalIcons.GetSpriteAsync(plaid.GoalType, [icon](const std::string& sprite) {
      if (auto* s = icon.Get()) s->SetSprite(sprite);
    });
    if (auto* amount = _amount.Get()) {
      amount->SetText(std::to_string(plaid.GoalAmount));
      amount->SetColor(isGoalAutomated ? engine::Color{0x2B, 0x8A, 0x3E, 0xFF} : kInk);
      // The badge's field shows the amount where there is one.
      amount->Owner().SetActive(!_field.Get());
    }
    if (auto* button = _button.Get()) button->SetColor(isGoalAutomated ? kAutomated : kTyped);
    if (auto* field = _field.Get()) {
      field->SetInteractable(!isGoalAutomated);
      if (field->Text() != std::to_string(plaid.GoalAmount)) field->SetText(std::to_string(plaid.GoalAmount));
    }
  }
  void Dispose() override {
    if (auto* node = _node.Get()) node->Destroy();
    if (auto* badge = _badge.Get()) {
      badge->SetActive(false);
      badge->Destroy();
    }
    _node = {};
    _badge = {};
  }

 private:
  void MakeBadge(engine::TemplateLibrary& templates, engine::GameObject& overlay, const DrawingToWindow& toWindow) {
    const char* name = LevelEditorDrawingViews::BadgeTemplate;
    auto& badge = templates.Instantiate(name, overlay);
    auto& button = engine::BindChildComponent<ButtonView>(badge, "AutomationButton", name);
    auto& field = engine::BindChildComponent<InputFieldView>(badge, "AmountField", name);
    button.BindView(name);
    field.BindView(name);
    button.SetText("A");
    _badgeEvents += button.OnClicked.Subscribe([this] { OnAutomationButtonClicked.Raise(); });
    _badgeEvents += field.OnTextEntered.Subscribe([this] {
      if (auto* f = _field.Get()) OnAmountEntered.Raise(f->Text());
    });
    _badge = badge.Weak();
    _button = badge.Weak(&button);
    _field = badge.Weak(&field);
    badge.AddComponent<BadgeFollower>().Follow(_node, overlay, toWindow);
  }

  board::IGoalIconProvider& _goalIcons;
  engine::WeakRef<engine::GameObject> _node;
  engine::WeakRef<engine::SpriteRenderer> _icon;
  engine::WeakRef<engine::TextRenderer> _amount;
  engine::WeakRef<engine::GameObject> _badge;
  engine::WeakRef<ButtonView> _button;
  engine::WeakRef<InputFieldView> _field;
  engine::SubscriptionBag _badgeEvents;
};

// Where the ice time bomb's picture has its counter disc, in cells from the lower-left
// corner of its cell, and the colour written on the disc.
constexpr engine::Vec2 kCounterAt{0.67f, 0.29f};
constexpr engine::Color kOnCounter{0xFF, 0xFD, 0xF7, 0xFF};

// One label per ice bomb, on its cell of the grid whose origin the drawer places.
class EditorMoveTimeView : public IEditorMoveTimeView {
 public:
  explicit EditorMoveTimeView(engine::Scene& scene) {
    auto& node = scene.CreateObject("EditorMoveTimeView");
    _node = node.Weak();
    _tile = node.CreateChild("Grid").Weak();
  }
  engine::GameObject& Node() override { return *_node.Get(); }
  engine::GameObject& TransformTile() override { return *_tile.Get(); }
  engine::GameObject& AddTextInfo(board::Vector2Int position, std::int32_t time) override {
    auto& label = _tile.Get()->CreateChild("Time");
    // On the bomb's counter disc, lower right of its cell, as the board writes it; the
    // grid's origin is the lower-left corner of cell (0, 0).
    label.GetTransform().localPosition = {static_cast<float>(position.x) + kCounterAt.x,
                                          static_cast<float>(position.y) + kCounterAt.y, 0.0f};
    AddBadgeLabel(label, std::to_string(time), 0.009f);
    if (auto* text = label.GetComponent<engine::TextRenderer>()) text->SetColor(kOnCounter);
    return label;
  }
  void SetText(engine::GameObject& label, const std::string& text) override {
    if (auto* t = label.GetComponent<engine::TextRenderer>()) t->SetText(text);
  }

 private:
  engine::WeakRef<engine::GameObject> _node;
  engine::WeakRef<engine::GameObject> _tile;
};

class DrawerGroupButton : public IDrawerGroupButton {
 public:
  explicit DrawerGroupButton(IButtonView& button) : _button(button) {
    _clicked = button.OnClicked.Subscribe([this] { OnClick.Raise(); });
  }
  void SetColor(engine::Color c) override {
    _button.SetColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
  }

 private:
  IButtonView& _button;
  engine::Subscription _clicked;
};

}  // namespace

void AddBadgeLabel(engine::GameObject& object, const std::string& text, float size) {
  auto& label = object.AddComponent<engine::TextRenderer>();
  label.SetText(text);
  label.SetColor(kInk);
  label.SetSortingOrder(kBadgeOrder + 1);
  object.GetTransform().localScale = {size, size, 1.0f};
}

LevelEditorDrawingViews::LevelEditorDrawingViews(engine::Scene& scene, board::IGoalIconProvider& goalIcons,
                                                 engine::TemplateLibrary* templates, engine::GameObject* overlay,
                                                 DrawingToWindow toWindow)
    : _scene(scene), _goalIcons(goalIcons), _templates(templates), _overlay(overlay), _toWindow(std::move(toWindow)) {}
LevelEditorDrawingViews::~LevelEditorDrawingViews() = default;

IEditorPlaidView& LevelEditorDrawingViews::CreateEditorPlaidView() {
  _plaids.push_back(std::make_unique<EditorPlaidView>(_scene, _goalIcons, _templates, _overlay, _toWindow));
  return *_plaids.back();
}

IEditorMoveTimeView& LevelEditorDrawingViews::CreateEditorMoveTimeView() {
  _moveTimes.push_back(std::make_unique<EditorMoveTimeView>(_scene));
  return *_moveTimes.back();
}

DrawerGroupButtonsPanel::DrawerGroupButtonsPanel(ILevelEditorUIElementsFactory& uiFactory,
                                                 IRightMainPanelView& rightMainPanel)
    : _uiFactory(uiFactory), _row(uiFactory.CreateEditToolsPanel()) {
  rightMainPanel.AttachChild(_row.Transform());
}
DrawerGroupButtonsPanel::~DrawerGroupButtonsPanel() = default;

IDrawerGroupButton& DrawerGroupButtonsPanel::AddGroupButton(const std::string* icon) {
  IButtonView& button = _uiFactory.CreateButton();
  button.SetText("");
  button.SetIcon(icon ? *icon : std::string());
  _row.AttachChild(button.Transform());
  _buttons.push_back(std::make_unique<DrawerGroupButton>(button));
  return *_buttons.back();
}

}  // namespace editor
