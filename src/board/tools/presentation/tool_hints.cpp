/*
 * Shows and hides the explanation of the selected tool. The showing rules listen to the tool
 * controller and pass each selection on to the hint controller unless a blocker is active. For a
 * real tool the hint controller creates the views if needed, lays them out against the current
 * board and camera, and fills in icon, name and description; for NONE it only hides what already
 * exists. The views are thin wrappers that find their parts by name in BindView, which must run
 * before any of their other methods that touch those parts.
 */
#include "board/tools/presentation/tool_hints.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "board/input/presentation/game_camera.h"
#include "board/model/level_data.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/presentation/field/tilemap.h"
#include "board/presentation/own_component.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/flying/movement_effects.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/window_type.h"

namespace board {

// ---- the window ----

void ToolHintWindowView::BindView(std::string_view templateName) {
  // The names looked up here must match the template's objects, and the pointers stay unowned.
  _animation = &BindOwnComponent<ui::FadingStateAnimation>(Owner(), templateName, "FadingStateAnimation");
  _toolName = &engine::BindChildComponent<engine::UiText>(Owner(), "ToolName", templateName);
  _toolDescription = &engine::BindChildComponent<engine::UiText>(Owner(), "ToolDescription", templateName);
  _toolOutline = &engine::BindChild(Owner(), "ToolOutline", templateName);
  _toolPanel = &engine::BindChildComponent<engine::RectTransform>(Owner(), "ToolPanel", templateName);
  _toolImage = &engine::BindChildComponent<engine::UiImage>(Owner(), "ToolImage", templateName);
  // Records the panel's place as the template has it. This must come after the panel is bound and
  // before the first SetToolPanelAnchor, or RestoreToolPanelPlace would bring back a moved panel.
  _designedPanel = {_toolPanel->AnchorMin(), _toolPanel->AnchorMax(), _toolPanel->Pivot(),
                    _toolPanel->AnchoredPosition(), _toolPanel->SizeDelta()};
}

// Writes back all five values, because SetToolPanelAnchor overwrites the anchors, the pivot, the
// position and the width together.
void ToolHintWindowView::RestoreToolPanelPlace() {
  _toolPanel->SetAnchors(_designedPanel.anchorMin, _designedPanel.anchorMax);
  _toolPanel->SetPivot(_designedPanel.pivot);
  _toolPanel->SetAnchoredPosition(_designedPanel.anchoredPosition);
  _toolPanel->SetSizeDelta(_designedPanel.sizeDelta);
}

void ToolHintWindowView::SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }

// With a zero width offset the panel is exactly as wide as the anchor span: anchors from 0.01 to
// 0.29 give 28% of the parent's width. The height survives only through the size delta, so both
// anchors should share one y.
void ToolHintWindowView::SetToolPanelAnchor(engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
  _toolPanel->SetAnchors(anchorMin, anchorMax);
  _toolPanel->SetPivot({0.5f, 0.5f});
  _toolPanel->SetAnchoredPosition({0.0f, 0.0f});
  _toolPanel->SetSizeDelta({0.0f, _toolPanel->SizeDelta().y});
}

// An outline with a RectTransform is placed by the same helper as the currency icons; a plain
// object is moved in the world by x and y, and the z is dropped.
void ToolHintWindowView::SetToolOutlinePosition(engine::Vec3 position) {
  if (auto* rect = _toolOutline->GetComponent<engine::RectTransform>()) {
    economy::PlaceIcon(*rect, position);
    return;
  }
  _toolOutline->SetWorldPosition({position.x, position.y});
}

void ToolHintWindowView::SetToolName(std::string name) { _toolName->SetText(std::move(name)); }

void ToolHintWindowView::SetToolDescription(std::string description) {
  _toolDescription->SetText(std::move(description));
}

void ToolHintWindowView::SetToolIcon(const std::string& sprite) {
  if (!sprite.empty()) _toolImage->SetSprite(sprite);
}

void ToolHintWindowView::SetVisible(bool visible) { _animation->SetState(visible, 1.0f); }

bool ToolHintWindowView::IsVisible() const { return _animation->IsAppear(); }

// ---- the board outline ----

void ToolHintLevelOutlineView::BindView(std::string_view templateName) {
  _animation = &BindOwnComponent<ui::FadingStateAnimation>(Owner(), templateName, "FadingStateAnimation");
  _tilemap = &BindOwnComponent<TilemapLayerView>(Owner(), templateName, "TilemapLayerView");
}

void ToolHintLevelOutlineView::Clear() { _tilemap->Clear(); }

void ToolHintLevelOutlineView::SetPosition(engine::Vec3 position) {
  Owner().SetWorldPosition({position.x, position.y});
}

// Uses the sprite name given to SetTileSprite, so that must be set before the first tile is added.
void ToolHintLevelOutlineView::AddTile(Vector2Int cell) { _tilemap->SetTile(cell, _tile); }

void ToolHintLevelOutlineView::SetVisible(bool visible) { _animation->SetState(visible, 1.0f); }

bool ToolHintLevelOutlineView::IsVisible() const { return _animation->IsAppear(); }

// ---- the explanation ----

economy::ECurrencyType DefaultToolCurrency(EToolType tool) {
  // The default branch serves the shovel and also NONE or any value without its own case, so the
  // function has an answer for every input.
  switch (tool) {
    case EToolType::TONGS: return economy::ECurrencyType::Tool2;
    case EToolType::HAMMER: return economy::ECurrencyType::Tool3;
    default: return economy::ECurrencyType::Tool1;
  }
}

// Keeps references to everything but the descriptions and the currency function, so the views and
// services must outlive it. An empty currency function is replaced by the default one, which lets
// SetHint call it without a check.
ToolHintController::ToolHintController(ToolHintWindowLazyView& windowView, ToolHintLevelOutlineLazyView& outlineView,
                                       const std::vector<ToolLocalizationData>& toolDescriptions,
                                       ui::ICanvasUIProvider& canvasUIProvider, ILevelViewTransform& levelView,
                                       ILevelModel& levelModel, ICamera& gameCamera, IToolController& toolController,
                                       economy::ICurrencyIconProvider& currencyIconProvider,
                                       economy::ICurrencyLocalizationDatabase& currencyLocalizationDatabase,
                                       contracts::ILocalization& localization, ToolCurrencyOf toolCurrency)
    : _windowView(windowView),
      _outlineView(outlineView),
      _canvasUIProvider(canvasUIProvider),
      _levelView(levelView),
      _levelModel(levelModel),
      _gameCamera(gameCamera),
      _toolController(toolController),
      _currencyIconProvider(currencyIconProvider),
      _currencyLocalizationDatabase(currencyLocalizationDatabase),
      _localization(localization),
      _toolCurrency(toolCurrency ? std::move(toolCurrency) : DefaultToolCurrency) {
  // A later entry for the same tool replaces an earlier one.
  for (const auto& description : toolDescriptions)
    _descriptions.insert_or_assign(description.ToolType(), description.LocalizationKey());
}

// Lays out both views again for each hint, as the level, the board's place and the camera may have
// changed since the last one.
void ToolHintController::PrepareViews(ToolHintWindowView& window, ToolHintLevelOutlineView& outline) {
  if (engine::GameObject* windows = _canvasUIProvider.FindAttachPoint(ui::EAttachableUiElementType::Window))
    window.SetParent(*windows);

  // The outline view is reused between hints, so the old tiles go first; otherwise cells of an
  // earlier board would remain.
  outline.Clear();
  outline.SetPosition(_levelView.PositionForTilemap());
  const RectInt size = _levelModel.Size();
  // The upper bounds are exclusive. Cells in the rectangle without a frame are skipped, so holes
  // in the board get no outline tile.
  for (std::int32_t x = size.min().x; x < size.max().x; ++x)
    for (std::int32_t y = size.min().y; y < size.max().y; ++y)
      if (_levelModel.HasFrameAt({x, y})) outline.AddTile({x, y});

  // The panel spans from the screen's left edge to just left of the board.
  const LevelData* data = _levelModel.CurrentData();
  // Without a frame there is no left edge to measure, and minX would stay at the largest integer.
  // The panel then keeps the place it has.
  if (!data || data->Frame.empty()) return;
  std::int32_t minX = std::numeric_limits<std::int32_t>::max();
  for (const Vector2Int& cell : data->Frame) minX = std::min(minX, cell.x);
  // Measures one cell to the left of the leftmost frame cell, so the panel stays clear of the
  // board: with minX = 0 the cell asked for is -1. The result is a fraction of the view's width.
  const float v = _gameCamera.WorldToViewportPoint(_levelView.TransformPosition({minX - 1, 0})).x;
  // The margin is taken off on both sides before the width is judged. At v = 0.21 only 0.19
  // remains, below 0.2, so the template's place is restored; at v = 0.3 the panel runs from 0.01
  // to 0.29. The restore is needed because an earlier hint may have moved the panel.
  if (v - 2.0f * WINDOW_ANCHOR_TRESHOLD < MIN_PANEL_WIDTH) {
    window.RestoreToolPanelPlace();
    return;
  }
  window.SetToolPanelAnchor({WINDOW_ANCHOR_TRESHOLD, 0.5f}, {v - WINDOW_ANCHOR_TRESHOLD, 0.5f});
}

void ToolHintController::SetHint(EToolType toolType) {
  // Hiding uses TryGet so that a deselection does not create the views just to hide them.
  if (toolType == EToolType::NONE) {
    // Nothing was ever shown before the first selection.
    if (ToolHintWindowView* window = _windowView.TryGet()) {
      window->SetVisible(false);
      if (ToolHintLevelOutlineView* outline = _outlineView.TryGet()) outline->SetVisible(false);
    }
    return;
  }
  // Get makes the views on first use; from here on both exist, and the layout is done before they
  // are made visible.
  ToolHintWindowView& window = _windowView.Get();
  ToolHintLevelOutlineView& outline = _outlineView.Get();
  PrepareViews(window, outline);
  window.SetVisible(true);
  outline.SetVisible(true);
  window.SetToolOutlinePosition(_toolController.GetToolCenter(toolType));

  const economy::ECurrencyType currency = _toolCurrency(toolType);
  // The icon may arrive after the scene's window is gone, so the callback holds a weak reference
  // and does nothing once the window no longer exists.
  engine::WeakRef<ToolHintWindowView> target = window.Owner().Weak(&window);
  _currencyIconProvider.GetIcon(currency, [target](const std::string& sprite) {
    if (ToolHintWindowView* view = target.Get()) view->SetToolIcon(sprite);
  });
  // The name comes from the tool's currency, while the description below is keyed by the tool
  // itself.
  window.SetToolName(_localization.Get(_currencyLocalizationDatabase.GetName(currency)));
  auto description = _descriptions.find(toolType);
  // A tool without a description key shows an empty description.
  window.SetToolDescription(description == _descriptions.end() ? std::string()
                                                               : _localization.Get(description->second));
}

// ---- when it shows ----

ToolHintShowingRules::ToolHintShowingRules(std::vector<IToolHintShowingBlocker*> blockers,
                                           IToolController& toolController, IToolHintController& toolHintController)
    : _blockers(std::move(blockers)), _toolHintController(toolHintController) {
  // Null blockers are tolerated here and in UpdateBlockers. The subscriptions capture this, so
  // Dispose must clear them before the object goes away.
  for (IToolHintShowingBlocker* blocker : _blockers)
    if (blocker) _subscriptions += blocker->OnBlockChange.Subscribe([this] { UpdateBlockers(); });
  // Reads the cached flag and does not ask the blockers again, so a blocker must raise
  // OnBlockChange for its change to count.
  _subscriptions += toolController.OnToolSelected.Subscribe([this](EToolType tool) {
    if (!_blokersAny) _toolHintController.SetHint(tool);
  });
}

// One blocking entry is enough. This only refreshes the flag, which starts as false and is also
// recomputed at the end of level loading; the hint itself changes at the next selection.
void ToolHintShowingRules::UpdateBlockers() {
  _blokersAny = std::any_of(_blockers.begin(), _blockers.end(),
                            [](const IToolHintShowingBlocker* blocker) { return blocker && blocker->IsBlocking(); });
}

void RegisterToolHintComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("ToolHintWindowView",
                              [](engine::GameObject& obj, const engine::TemplateProperties&) -> engine::Component& {
                                return obj.AddComponent<ToolHintWindowView>();
                              });
  templates.RegisterComponent("ToolHintLevelOutlineView",
                              [](engine::GameObject& obj, const engine::TemplateProperties& p) -> engine::Component& {
                                auto& view = obj.AddComponent<ToolHintLevelOutlineView>();
                                // The tile name is set while the component is being made, ahead of
                                // any AddTile call.
                                view.SetTileSprite(p.GetString("tile"));
                                return view;
                              });
}

}  // namespace board
