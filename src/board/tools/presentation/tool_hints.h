#pragma once
// The explanation of the selected tool: a window layer with the tool's name, icon and
// description in a panel left of the board, a highlight frame over the tool's button and
// an outline over every playable cell. Shown at each selection and hidden when the
// selection ends; nothing is remembered. The scripted tutorial may hold it back.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "board/boosters/tool_controller.h"
#include "board/model/level_loading.h"
#include "board/model/vector2_int.h"
#include "economy/currencies/currency.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/windows/template_view.h"

namespace contracts {
class ILocalization;
}
namespace economy {
class ICurrencyIconProvider;
class ICurrencyLocalizationDatabase;
}  // namespace economy
namespace engine {
class RectTransform;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class FadingStateAnimation;
class ICanvasUIProvider;
}  // namespace ui

namespace board {

class ICamera;
class ILevelModel;
class ILevelViewTransform;
class TilemapLayerView;

struct ToolLocalizationData {
  EToolType _toolType = EToolType::NONE;
  std::string _localizationKey;
  EToolType ToolType() const { return _toolType; }
  const std::string& LocalizationKey() const { return _localizationKey; }
};

class IToolHintController {
 public:
  virtual ~IToolHintController() = default;
  // Shows the tool's explanation, or hides it for NONE.
  virtual void SetHint(EToolType toolType) = 0;
};

// Binds "ToolName" and "ToolDescription" (Text), "ToolOutline" (the highlight frame),
// "ToolPanel" (the rectangle of name, icon and description), "ToolImage" (Image) and a
// FadingStateAnimation on its own object. The template's images catch no touches: the
// board stays playable under it.
class ToolHintWindowView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);

  // Keeps the local placement, not the world position.
  void SetParent(engine::GameObject& parent);
  // Spans the anchors with no width offset; the height is kept.
  void SetToolPanelAnchor(engine::Vec2 anchorMin, engine::Vec2 anchorMax);
  // Back to the panel's place in the template.
  void RestoreToolPanelPlace();
  void SetToolOutlinePosition(engine::Vec3 position);
  void SetToolName(std::string name);
  void SetToolDescription(std::string description);
  // An empty sprite keeps the current picture.
  void SetToolIcon(const std::string& sprite);
  void SetVisible(bool visible);
  bool IsVisible() const;

  engine::UiText& ToolName() const { return *_toolName; }
  engine::UiText& ToolDescription() const { return *_toolDescription; }
  engine::GameObject& ToolOutline() const { return *_toolOutline; }
  engine::RectTransform& ToolPanel() const { return *_toolPanel; }
  engine::UiImage& ToolImage() const { return *_toolImage; }

 private:
  engine::UiText* _toolName = nullptr;
  engine::UiText* _toolDescription = nullptr;
  engine::GameObject* _toolOutline = nullptr;
  engine::RectTransform* _toolPanel = nullptr;
  engine::UiImage* _toolImage = nullptr;
  ui::FadingStateAnimation* _animation = nullptr;
  struct PanelPlace {
    engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  } _designedPanel;
};

// Binds a TilemapLayerView and a FadingStateAnimation on its own object; the template's
// "tile" names the outline tile's sprite.
class ToolHintLevelOutlineView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);

  void Clear();
  void SetPosition(engine::Vec3 position);
  void AddTile(Vector2Int cell);
  void SetVisible(bool visible);
  bool IsVisible() const;

  void SetTileSprite(std::string tile) { _tile = std::move(tile); }
  TilemapLayerView& Tilemap() const { return *_tilemap; }

 private:
  TilemapLayerView* _tilemap = nullptr;
  std::string _tile;
  ui::FadingStateAnimation* _animation = nullptr;
};

using ToolHintWindowLazyView = ui::LazyView<ToolHintWindowView>;
using ToolHintLevelOutlineLazyView = ui::LazyView<ToolHintLevelOutlineView>;

// The currency a tool is counted in (the shovel Tool1, the tongs Tool2, the hammer Tool3).
using ToolCurrencyOf = std::function<economy::ECurrencyType(EToolType)>;
economy::ECurrencyType DefaultToolCurrency(EToolType tool);

class ToolHintController : public IToolHintController {
 public:
  // Fraction of the screen width between the panel and the screen's edge and the board.
  static constexpr float WINDOW_ANCHOR_TRESHOLD = 0.01f;
  // Narrower room left of the board (a portrait screen) keeps the panel in its designed
  // place, where its texts fit.
  static constexpr float MIN_PANEL_WIDTH = 0.2f;

  ToolHintController(ToolHintWindowLazyView& windowView, ToolHintLevelOutlineLazyView& outlineView,
                     const std::vector<ToolLocalizationData>& toolDescriptions, ui::ICanvasUIProvider& canvasUIProvider,
                     ILevelViewTransform& levelView, ILevelModel& levelModel, ICamera& gameCamera,
                     IToolController& toolController, economy::ICurrencyIconProvider& currencyIconProvider,
                     economy::ICurrencyLocalizationDatabase& currencyLocalizationDatabase,
                     contracts::ILocalization& localization, ToolCurrencyOf toolCurrency = DefaultToolCurrency);

  void SetHint(EToolType toolType) override;

 private:
  void PrepareViews(ToolHintWindowView& window, ToolHintLevelOutlineView& outline);

  ToolHintWindowLazyView& _windowView;
  ToolHintLevelOutlineLazyView& _outlineView;
  std::map<EToolType, std::string> _descriptions;
  ui::ICanvasUIProvider& _canvasUIProvider;
  ILevelViewTransform& _levelView;
  ILevelModel& _levelModel;
  ICamera& _gameCamera;
  IToolController& _toolController;
  economy::ICurrencyIconProvider& _currencyIconProvider;
  economy::ICurrencyLocalizationDatabase& _currencyLocalizationDatabase;
  contracts::ILocalization& _localization;
  ToolCurrencyOf _toolCurrency;
};

// Hands every selection change to the hint unless a blocker holds it back.
class ToolHintShowingRules : public ILevelLoadingEnd, public engine::IDisposable {
 public:
  ToolHintShowingRules(std::vector<IToolHintShowingBlocker*> blockers, IToolController& toolController,
                       IToolHintController& toolHintController);
  void OnLevelLoadingEnd() override { UpdateBlockers(); }
  void Dispose() override { _subscriptions.Clear(); }

  bool BlockersAny() const { return _blokersAny; }

 private:
  void UpdateBlockers();

  std::vector<IToolHintShowingBlocker*> _blockers;
  IToolHintController& _toolHintController;
  bool _blokersAny = false;
  engine::SubscriptionBag _subscriptions;
};

// Template component types "ToolHintWindowView" and "ToolHintLevelOutlineView" ("tile").
void RegisterToolHintComponents(engine::TemplateLibrary& templates);

}  // namespace board
