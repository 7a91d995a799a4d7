/*
 * Builds the editor's drawn plaids, the time labels and the row of drawer group buttons. A plaid
 * view paints its cells on a tile layer of its own and shows goal and amount, either in its own
 * text or in an optional badge that lives on the interface overlay. Such a badge has to be placed
 * before Initialize, which connects only the controls it finds. Tiles and sprites are delivered
 * through callbacks that hold the view weakly, so a late answer to a destroyed view is ignored.
 * Redraw may be called again whenever the plaid's data changes.
 */
#include "editor/ui/drawing_widgets.h"

#include <algorithm>

#include "board/goals/presentation/goal_icon_provider.h"
#include "editor/drawing/level_drawing_controller.h"
#include "editor/drawing/tile_layer_drawers.h"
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

// Colour of the amount text while the goal is not automated.
constexpr engine::Color kInk{0x3B, 0x2A, 0x20, 0xFF};

// Tints of the badge's automation button, with channels from 0 to 1, unlike the 0 to 255 of
// engine::Color.
constexpr EditorColor kAutomated{0.0f, 1.0f, 0.0f, 1.0f};
constexpr EditorColor kTyped{0.0f, 0.0f, 0.0f, 1.0f};
// World units from the plaid's middle down to its badge, below the goal's icon.
constexpr float kBadgeDrop = 0.55f;

// Keeps a badge on the interface under its plaid, where the editor camera shows it, and
// hides it while the plaid (or the whole drawing) is not shown.
class BadgeFollower : public engine::Behaviour {
 public:
  // Places the badge at once, so it need not wait for the first Update to reach its plaid.
  void Follow(engine::WeakRef<engine::GameObject> plaid, engine::GameObject& overlay, DrawingToWindow toWindow) {
    _plaid = plaid;
    _overlay = overlay.Weak();
    _toWindow = std::move(toWindow);
    Place();
  }
  void Update(float) override { Place(); }

 private:
  // Goes from the plaid's world position to a window point and on to the overlay's local
  // coordinates. A plaid at y = 3 asks for the point at y = 2.45. If either step gives no point,
  // the badge is hidden. Once the plaid or the overlay is gone, it returns early and the badge
  // keeps its last state.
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

// Adapts a plain button view to the drawer group interface. The click handler captures `this`, so
// the object must not move; the panel therefore keeps it behind a pointer.
class DrawerGroupButton : public IDrawerGroupButton {
 public:
  explicit DrawerGroupButton(IButtonView& button) : _button(button) {
    _clicked = button.OnClicked.Subscribe([this] { OnClick.Raise(); });
  }
  void SetColor(engine::Color c) override {
    // Converts byte channels to fractions: 255 becomes 1.0 and 51 becomes 0.2.
    _button.SetColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
  }

 private:
  IButtonView& _button;
  engine::Subscription _clicked;
};

}  // namespace

// ---- plaid view ----

void EditorPlaidView::BindParts(std::string_view templateName) {
  _goalSpriteRenderer = &Part<engine::SpriteRenderer>("GoalIcon", templateName);
  _amount = &Part<engine::TextRenderer>("Amount", templateName);
}

// The badge becomes a child of the overlay, not of the plaid, so it does not go with the view and
// Dispose has to remove it. The view keeps only weak references to it and its controls; without a
// badge they stay empty and the code using them is skipped.
void EditorPlaidView::PlaceBadgeOn(engine::TemplateLibrary& templates, engine::GameObject& overlay,
                                   DrawingToWindow toWindow) {
  const char* name = BadgeTemplate;
  auto& badge = templates.Instantiate(name, overlay);
  auto& button = engine::BindChildComponent<ButtonView>(badge, "AutomationButton", name);
  auto& field = engine::BindChildComponent<InputFieldView>(badge, "AmountField", name);
  button.BindView(name);
  field.BindView(name);
  button.SetText("A");
  _badge = badge.Weak();
  _automationButton = badge.Weak(&button);
  _amountField = badge.Weak(&field);
  badge.AddComponent<BadgeFollower>().Follow(Owner().Weak(), overlay, std::move(toWindow));
}

void EditorPlaidView::Initialize(const board::PlaidData& plaid, board::IGoalIconProvider& spriteProvider,
                                 const ILevelViewTransform& viewTransform, board::ITileMapLayerFactory& layerFactory,
                                 board::ITilemapTileProvider& tileProvider) {
  // The cells and the layer are set before the tile is requested, because the callback paints with
  // both.
  _parts = plaid.Parts;
  _viewTransform = &viewTransform;
  _layer = layerFactory.CreateLayer();
  // The tile may come later, when the view may be gone.
  tileProvider.GetTile(board::ETilemapTileType::Plaid, 0, [self = Owner().Weak(this)](const board::TileAsset* tile) {
    if (auto* view = self.Get()) {
      view->_tile = tile;
      view->Paint();
    }
  });
  _layer->Transform().SetParent(&Owner(), true);
  _goalSpriteProvider = &spriteProvider;
  _layer->SetSortingLayer(EditorSortingLayers::Plaid);
  _layer->SetSortingOrder(-1);
  if (auto* button = _automationButton.Get())
    _badgeEvents += button->OnClicked.Subscribe([this] { OnAutomationButtonClicked.Raise(); });
  if (auto* field = _amountField.Get())
    _badgeEvents += field->OnTextEntered.Subscribe([this] {
      if (auto* f = _amountField.Get()) OnAmountEntered.Raise(f->Text());
    });
}

// Called both when the tile arrives and on each Redraw, so the cells get painted whichever comes
// last. Until then a missing layer or tile makes it do nothing.
void EditorPlaidView::Paint() {
  if (!_layer || !_tile) return;
  for (const board::Vector2Int cell : _parts) _layer->SetTile(cell, *_tile);
}

// Relies on BindParts having run, since the amount text is used without a check.
void EditorPlaidView::Redraw(const board::PlaidData& plaid, bool isGoalAutomated) {
  if (_viewTransform) {
    engine::Vec3 sum{};
    for (const auto cell : plaid.Parts) {
      const engine::Vec3 p = _viewTransform->TransformPosition(cell);
      sum = {sum.x + p.x, sum.y + p.y, 0.0f};
    }
    // The view sits at the mean of its cells: two cells at x = 0 and x = 1 put it at 0.5. Counting
    // at least 1 avoids a division by zero for a plaid without cells.
    const float n = static_cast<float>(std::max<std::size_t>(plaid.Parts.size(), 1));
    Owner().SetWorldPosition({sum.x / n, sum.y / n});
    // The layer is a child of the view and was just moved along with it, so it has to be put back
    // where cell coordinates match the board.
    if (_layer) PlaceAtWorld(_layer->Transform(), _viewTransform->PositionForTilemap());
  }
  Paint();
  if (_goalSpriteProvider)
    _goalSpriteProvider->GetSpriteAsync(plaid.GoalType, [self = Owner().Weak(this)](const std::string& sprite) {
      if (auto* view = self.Get()) view->_goalSpriteRenderer->SetSprite(sprite);
    });
  _amount->SetText(std::to_string(plaid.GoalAmount));
  _amount->SetColor(isGoalAutomated ? engine::Color{0x2B, 0x8A, 0x3E, 0xFF} : kInk);
  // The badge's field shows the amount where there is one.
  _amount->Owner().SetActive(!_amountField.Get());
  if (auto* button = _automationButton.Get()) button->SetColor(isGoalAutomated ? kAutomated : kTyped);
  if (auto* field = _amountField.Get()) {
    // An automated amount cannot be typed over. The text is written only if it differs, which
    // leaves a field that already shows the amount untouched.
    field->SetInteractable(!isGoalAutomated);
    if (field->Text() != std::to_string(plaid.GoalAmount)) field->SetText(std::to_string(plaid.GoalAmount));
  }
}

void EditorPlaidView::Dispose() {
  // Handlers go first, so that taking the badge down cannot raise events on a view that is being
  // removed.
  _badgeEvents.Clear();
  if (auto* badge = _badge.Get()) {
    badge->SetActive(false);
    badge->Destroy();
  }
  _badge = {};
  // The layer is the view's child and goes with it.
  Owner().Destroy();
}

// ---- ice-bomb timers ----

void EditorMoveTimeView::BindParts(std::string_view templateName) {
  _grid = Owner().Find("Grid");
  // Failing here lets AddTextInfo use the grid without a check.
  if (!_grid)
    throw engine::TemplateError(std::string(templateName), Owner().Name(),
                                "template '" + std::string(templateName) + "': no child 'Grid' for the labels");
}

// Cell coordinates serve directly as the grid's local position, one unit per cell: cell (3, 4)
// lands at (3, 4, 0). The label is returned so that the caller can keep hold of it.
engine::GameObject& EditorMoveTimeView::AddTextInfo(board::Vector2Int position, std::int32_t time) {
  auto& label = _templates->Instantiate(TextTemplate, *_grid);
  label.GetTransform().localPosition = {static_cast<float>(position.x), static_cast<float>(position.y), 0.0f};
  if (auto* text = label.GetComponentInChildren<engine::TextRenderer>()) text->SetText(std::to_string(time));
  return label;
}

void RegisterDrawingViews(engine::TemplateLibrary& templates) {
  RegisterEditorComponent<EditorPlaidView>(templates, "EditorPlaidView");
  RegisterEditorComponent<EditorMoveTimeView>(templates, "EditorMoveTimeView");
}

DrawerGroupButtonsPanel::DrawerGroupButtonsPanel(ILevelEditorUIElementsFactory& uiFactory,
                                                 IRightMainPanelView& rightMainPanel)
    : _uiFactory(uiFactory), _row(uiFactory.CreateEditToolsPanel()) {
  rightMainPanel.AttachChild(_row.Transform());
}
DrawerGroupButtonsPanel::~DrawerGroupButtonsPanel() = default;

// A null icon gives a button with an empty icon name. The returned reference stays valid as more
// buttons are added, because the vector moves only the pointers, not the buttons.
IDrawerGroupButton& DrawerGroupButtonsPanel::AddGroupButton(const std::string* icon) {
  IButtonView& button = _uiFactory.CreateButton();
  button.SetText("");
  button.SetIcon(icon ? *icon : std::string());
  _row.AttachChild(button.Transform());
  _buttons.push_back(std::make_unique<DrawerGroupButton>(button));
  return *_buttons.back();
}

}  // namespace editor
