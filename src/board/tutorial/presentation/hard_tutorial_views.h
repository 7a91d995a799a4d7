#pragma once
// What the tutorial shows: the darkened board with holes at the highlighted cells, the
// outline with its arrow over a panel element, the animated hand over a cell, and the
// text box with its placements.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/level_loading.h"
#include "board/presentation/field/tilemap.h"
#include "board/tutorial/hard_tutorial.h"
#include "board/tutorial/hard_tutorial_text.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "ui/windows/template_view.h"

namespace contracts {
class ILocalization;
}

namespace engine {
class Canvas;
class ClipPlayer;
class RectTransform;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace ui {
class FadingStateAnimation;
class ICanvasMatch;
class ICanvasUIProvider;
}  // namespace ui

namespace board {

class ILevelModel;
class ILevelViewTransform;

// A dual grid on one tile layer: each tile sits on a cell corner and shows which of the
// four cells around it are dark.
class HardTutorialBlockOutlineController : public IHardTutorialBlockOutlineController,
                                           public ILevelLoadingStart,
                                           public engine::IDisposable {
 public:
  static constexpr std::int32_t Margin = 10;
  static constexpr const char* SortingLayer = "UIEffects";
  static constexpr engine::Color Colour{23, 28, 41, 179};  // (0.09, 0.109, 0.16, 0.7)

  HardTutorialBlockOutlineController(ITileMapLayerFactory& layerFactory, ITilemapTileProvider& tileProvider,
                                     ILevelModel& levelModel, ILevelViewTransform& levelView)
      : _layerFactory(layerFactory), _tileProvider(tileProvider), _levelModel(levelModel), _levelView(levelView) {}

  void SetHighlightedBlocks(const std::vector<Vector2Int>& positions) override;
  void Clear() override;
  void OnLevelLoadingStart() override;
  void Dispose() override;

  const std::set<Vector2Int>& Darkened() const { return _darkened; }
  ITilemapLayerView* Layer() const { return _layer; }

 private:
  void Darken(Vector2Int cell);
  void PlaceLayer();

  ITileMapLayerFactory& _layerFactory;
  ITilemapTileProvider& _tileProvider;
  ILevelModel& _levelModel;
  ILevelViewTransform& _levelView;
  std::set<Vector2Int> _darkened;
  ITilemapLayerView* _layer = nullptr;
  engine::LifetimeToken _alive;
};

// "Outline" (the frame) and "Arrow" under the view's own object on the canvas.
class HardTutorialUIOutlineView : public engine::Behaviour, public IHardTutorialUIOutlineView {
 public:
  void BindView(std::string_view templateName);
  void OutlinePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) override;
  void OutlineInterfacePosition(engine::Vec3 position, engine::Vec2 arrowAnchor) override;
  void Hide() override;
  bool IsShown() const;
  engine::GameObject& Arrow() const { return *_arrowOrigin; }

 private:
  engine::GameObject* _outlineOrigin = nullptr;
  engine::GameObject* _arrowOrigin = nullptr;
};

// The hand: a ClipPlayer on its own object with one clip per animation type
// ("animations": "SWIPE_DOWN:SwipeDown, ..."), played after "animationDelay" seconds.
class HardTutorialHandView : public engine::Behaviour, public IHardTutorialHandView {
 public:
  float _animationDelay = 0.7f;
  std::map<ETutorialHandAnimationType, std::string> _animationNames;

  void BindView(std::string_view templateName);
  void Hide() override;
  void Show(engine::Vec3 atPosition, ETutorialHandAnimationType withAnimation) override;
  bool IsShown() const;

 private:
  engine::Routine Play(ETutorialHandAnimationType animation);
  engine::ClipPlayer* _animation = nullptr;
};

// "Box" (the rectangle, with "Text" under it) and a FadingStateAnimation on the view.
// The text box on a canvas of its own (the Canvas on the template's root).
class HardTutorialTextView : public engine::Behaviour {
 public:
  std::int32_t _width = 1000;
  std::int32_t _height = 300;

  void BindView(std::string_view templateName);
  engine::Canvas& Canvas() const { return *_canvas; }
  // The canvas's width-or-height match, when it scales with the screen.
  void SetCanvasScalerMatch(float match);
  void Show(const std::string& text, engine::Vec2 anchor, engine::Vec2 offset, bool isFlip);
  void Hide();
  void HideAtOnce();
  bool IsShown() const;
  const std::string& Text() const;
  engine::RectTransform& Box() const { return *_transform; }

 private:
  engine::Canvas* _canvas = nullptr;
  engine::UiText* _text = nullptr;
  engine::RectTransform* _transform = nullptr;
  ui::FadingStateAnimation* _stateAnimation = nullptr;
};

struct HardTutorialLevelSettings : public IHardTutorialSettingsData {
  std::string LevelName;
  std::int32_t Step = 0;
  engine::Vec2 _anchor;
  engine::Vec2 _offset;
  std::string _localizationId;
  bool _isFlipX = false;

  engine::Vec2 Anchor() const override { return _anchor; }
  engine::Vec2 Offset() const override { return _offset; }
  const std::string& LocalizationId() const override { return _localizationId; }
  bool IsFlipX() const override { return _isFlipX; }
};

class HardTutorialSettingsDatabase : public IHardTutorialSettings {
 public:
  std::vector<HardTutorialLevelSettings> _levelSettings;

  const IHardTutorialSettingsData* GetOffsetForLevel(contracts::EHardTutorialType, int) const override {
    return nullptr;
  }
  const IHardTutorialSettingsData* GetOffsetForLevel(const std::string& lvlName, int step) const override;
};

// content/board/hard_tutorial.json: "_levelSettings", each {"LevelName", "Step",
// "_anchor", "_offset", "_localizationId", "_isFlipX"}.
engine::Result<HardTutorialSettingsDatabase> LoadHardTutorialSettings(const std::string& path);

// The text box of the level scene over its placements; the box is made on first use and
// put on the canvas's window layer.
class HardTutorialText : public IHardTutorialText, public engine::IDisposable {
 public:
  // The text's canvas takes the match of the tutorial-text canvases when the box is made.
  HardTutorialText(ui::LazyView<HardTutorialTextView>& view, ui::ICanvasMatch& canvasMatch,
                   const IHardTutorialSettings& settings, contracts::ILocalization& localization)
      : _view(view), _canvasMatch(canvasMatch), _settings(settings), _localization(localization) {}
  void Show(const std::string& text, engine::Vec2 anchor, bool isFlip) override;
  void Show(contracts::EHardTutorialType tutorialType, int step) override;
  void Hide() override;
  void HideAtOnce() override;
  void ShowCoreTutorial(const std::string& lvlName, int step) override;
  void Dispose() override { _view.Dispose(); }

 private:
  void Place(const IHardTutorialSettingsData& placement);
  HardTutorialTextView& View();

  ui::LazyView<HardTutorialTextView>& _view;
  ui::ICanvasMatch& _canvasMatch;
  const IHardTutorialSettings& _settings;
  contracts::ILocalization& _localization;
};

void RegisterHardTutorialComponents(engine::TemplateLibrary& templates);

// The tutorial text box's template, shared by the level scene and the home scene.
inline constexpr const char* kHardTutorialTextTemplate = "board/tutorial/hard_tutorial_text";

}  // namespace board
