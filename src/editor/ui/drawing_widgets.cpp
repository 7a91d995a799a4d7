#include "editor/ui/drawing_widgets.h"

#include <algorithm>

#include "board/goals/presentation/goal_icon_provider.h"
#include "editor/ui/editor_widgets.h"
#include "editor/ui/ui_elements_factory.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace editor {

namespace {

constexpr engine::Color kInk{0x3B, 0x2A, 0x20, 0xFF};
constexpr int kBadgeOrder = kEditorBadgeOrder;

// The plaid's goal icon and amount at the middle of its cells; an automated goal's amount
// shows in green. (Its automation is switched from the goals panel; the badge only shows it.)
class EditorPlaidView : public IEditorPlaidView {
 public:
  EditorPlaidView(engine::Scene& scene, board::IGoalIconProvider& goalIcons) : _goalIcons(goalIcons) {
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
    }
  }
  void Dispose() override {
    if (auto* node = _node.Get()) node->Destroy();
    _node = {};
  }

 private:
  board::IGoalIconProvider& _goalIcons;
  engine::WeakRef<engine::GameObject> _node;
  engine::WeakRef<engine::SpriteRenderer> _icon;
  engine::WeakRef<engine::TextRenderer> _amount;
};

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
    // The cell's middle: the grid's origin is the lower-left corner of cell (0, 0).
    label.GetTransform().localPosition = {static_cast<float>(position.x) + 0.5f, static_cast<float>(position.y) + 0.5f,
                                          0.0f};
    AddBadgeLabel(label, std::to_string(time), 0.015f);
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

LevelEditorDrawingViews::LevelEditorDrawingViews(engine::Scene& scene, board::IGoalIconProvider& goalIcons)
    : _scene(scene), _goalIcons(goalIcons) {}
LevelEditorDrawingViews::~LevelEditorDrawingViews() = default;

IEditorPlaidView& LevelEditorDrawingViews::CreateEditorPlaidView() {
  _plaids.push_back(std::make_unique<EditorPlaidView>(_scene, _goalIcons));
  return *_plaids.back();
}

IEditorMoveTimeView& LevelEditorDrawingViews::CreateEditorMoveTimeView() {
  _moveTimes.push_back(std::make_unique<EditorMoveTimeView>(_scene));
  return *_moveTimes.back();
}

DrawerGroupButtonsPanel::DrawerGroupButtonsPanel(ILevelEditorUIElementsFactory& uiFactory, IPanelView& rightMainPanel)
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
