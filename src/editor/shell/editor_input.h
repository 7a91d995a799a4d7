#pragma once
// The editor's mouse, cameras and keys. The mouse raises one touch per newly entered cell
// of the edited level while a button is held; the camera modes show the editor's drawing,
// the played board or both; the keys undo and redo, replay the edited level, give the
// played level five moves and change the block last touched on the played board.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/main_loop.h"
#include "board/input/camera.h"
#include "board/model/vector2_int.h"
#include "editor/tools/mouse_touch_data.h"
#include "engine/core/event.h"
#include "engine/render/renderable.h"

namespace engine {
class EventSystem;
class GameObject;
class IInput;
class IPlatform;
}  // namespace engine
namespace board {
class GameCamera;
class IBlockInputController;
class IBlockModel;
class IBlockModelFactory;
class ILevelGoalModel;
class ILevelLoader;
class ILevelModel;
}  // namespace board
namespace ui {
class ICanvasUIProvider;
}

namespace editor {

class ICameraModePanelView;
class ILevelEditorModel;
class ILevelDrawingRoot;
class IPanelView;
class ILeftMainPanelView;
class IRightMainPanelView;
class LevelHistory;

// The camera that looks at the editor's drawing.
class IEditorCamera : public board::ICamera {};

// The editor camera: the engine camera of its template, made under the scene. It frames
// the whole edited level, whatever its size, inside its viewport: again when the level is
// replaced and when the viewport changes.
class EditorCamera : public IEditorCamera {
 public:
  // World units kept free around the level's cells.
  static constexpr float kMargin = 0.5f;
  EditorCamera(engine::GameObject& view, const engine::IPlatform& screen, const std::string& templateName,
               ILevelEditorModel& model);
  ~EditorCamera() override;
  // Half the height the camera shows for a level of that many cells, in a viewport of
  // that aspect (width by height).
  static float FitSize(std::int32_t width, std::int32_t height, float aspect);
  float OrthographicSize() const;
  bool IsEnabled() const { return _enabled; }
  // Where a world point shows in the window (pixels, y down), when it is in this camera's
  // viewport and the camera draws.
  std::optional<engine::Vec2> WindowPointOf(engine::Vec3 world) const;
  void SetEnabled(bool isEnabled) override;
  void SetViewport(engine::ViewportRect viewport) override;
  engine::Vec3 ScreenToWorldPoint(engine::Vec3 point) const override;
  engine::Vec3 WorldToScreenPoint(engine::Vec3 point) const override;
  engine::Vec3 WorldToViewportPoint(engine::Vec3 point) const override;

 private:
  void Refit();
  std::unique_ptr<board::GameCamera> _camera;
  const engine::IPlatform& _screen;
  ILevelEditorModel& _model;
  bool _enabled = true;
  engine::Subscription _levelChanged;
};

class IMouseInputController {
 public:
  virtual ~IMouseInputController() = default;
  engine::Event<const MouseTouchData&> OnTouch;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class MouseInputController : public IMouseInputController, public app::IUpdatable {
 public:
  // `events` (may be absent) tells a press on the interface, which is no touch on the board.
  MouseInputController(ILevelEditorModel& model, ILevelDrawingRoot& drawing, IEditorCamera& camera,
                       engine::IInput& input, engine::EventSystem* events = nullptr);
  bool Enabled() const override { return _enabled; }
  void SetEnabled(bool enabled) override { _enabled = enabled; }
  void CustomUpdate(float deltaTime) override;

 private:
  ILevelEditorModel& _model;
  ILevelDrawingRoot& _drawing;
  IEditorCamera& _camera;
  engine::IInput& _input;
  engine::EventSystem* _events;
  bool _enabled = false;
  // A press that began on a widget over the drawing (a plaid's badge): no touches until released.
  bool _pressOnInterface = false;
  std::optional<board::Vector2Int> _lastTouched;
};

enum class ECameraModeType : std::int32_t { EDITOR_ONLY = 0, GAME_ONLY = 1, GAME_AND_EDITOR = 2 };

// The columns of the both mode between the editor's side panels (each 0.182 of the width).
inline constexpr engine::ViewportRect kDrawingBesideView{0.182f, 0.0f, 0.318f, 1.0f};
inline constexpr engine::ViewportRect kBoardBesideView{0.5f, 0.0f, 0.318f, 1.0f};

class ICameraModeController {
 public:
  virtual ~ICameraModeController() = default;
  virtual void SetMode(ECameraModeType mode) = 0;
};

// The editor alone, the played board alone, or the board in the lower half and the
// drawing in the upper half, both centred between the two side panels.
class CameraModeController : public ICameraModeController {
 public:
  // `gameCamera` and `canvas` may be absent (a scene without the board).
  CameraModeController(board::IGameCamera* gameCamera, IEditorCamera& editorCamera, ICameraModePanelView& panel,
                       ILeftMainPanelView& leftMainPanel, IRightMainPanelView& rightMainPanel,
                       ui::ICanvasUIProvider* canvas, IMouseInputController& mouse);
  void SetMode(ECameraModeType mode) override;

 private:
  board::IGameCamera* _gameCamera;
  IEditorCamera& _editorCamera;
  ICameraModePanelView& _panel;
  ILeftMainPanelView& _leftMainPanel;
  IRightMainPanelView& _rightMainPanel;
  ui::ICanvasUIProvider* _canvas;
  IMouseInputController& _mouse;
  engine::SubscriptionBag _buttons;
};

// The board's level loader is asked for this name; the editor's level data provider
// hands over the edited record whatever the name.
inline constexpr const char* kEditedLevelName = "QZ_NUll";

// Z undo, X redo, R replay, P five more moves, 1 the next chip colour, 2 to 5 an
// airplane, a horizontal rocket, a vertical rocket and a big bomb on the block last
// touched on the played board, whatever has the keyboard focus.
class EditorInputController : public app::IUpdatable {
 public:
  // The board's services may be absent (a scene without the board): their keys do nothing.
  EditorInputController(engine::IInput& input, LevelHistory& history, board::ILevelLoader* loader,
                        board::ILevelGoalModel* goalModel, board::IBlockInputController* blockInput,
                        board::IBlockModelFactory* blockFactory, board::ILevelModel* levelModel);
  void CustomUpdate(float deltaTime) override;

 private:
  void Put(bool chip, std::int32_t bombKind, std::int32_t chipColour);

  engine::IInput& _input;
  LevelHistory& _history;
  board::ILevelLoader* _loader;
  board::ILevelGoalModel* _goalModel;
  board::IBlockModelFactory* _blockFactory;
  board::ILevelModel* _levelModel;
  // The block last touched, read when a key is pressed: its cell and top layer as they are
  // then. Held shared, since a key's new block makes the board let go of the one it replaces.
  std::shared_ptr<board::IBlockModel> _currentBlock;
  engine::Subscription _touched;
};

}  // namespace editor
