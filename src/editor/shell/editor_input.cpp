/*
 * Turns the pointer and keys into editor actions and decides which part of the screen the drawing
 * and the board take. The camera sizes itself to the level; the mouse controller uses it each
 * frame to turn the pointer into a cell and raises a touch for the tools. The mode controller
 * switches cameras, panels, canvas and mouse together, so the mouse edits only while the drawing
 * is shown. The key controller drives undo, redo and replay, and puts blocks where the board was
 * last touched.
 */
#include "editor/shell/editor_input.h"

#include <algorithm>
#include <array>

#include "board/input/block_input.h"
#include "board/input/presentation/game_camera.h"
#include "board/model/block_model.h"
#include "board/model/block_model_factory.h"
#include "board/model/level_goal_model.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "editor/drawing/level_drawing.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/level_history.h"
#include "editor/ui/editor_panels.h"
#include "engine/app/input.h"
#include "engine/render/renderable.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "ui/windows/canvas_ui_provider.h"

namespace editor {

// ---- editor camera ----

EditorCamera::EditorCamera(engine::GameObject& view, const engine::IPlatform& screen, const std::string& templateName,
                           ILevelEditorModel& model)
    : _camera(std::make_unique<board::GameCamera>(view, screen, templateName)), _screen(screen), _model(model) {
  // Replacing the level refits the view; changing the record in place does not, since no event is
  // raised for it. The call below fits a level the model already holds, and without one the first
  // event does it.
  _levelChanged = model.OnLevelDataChanged.Subscribe([this](ILevelEditorModel&) { Refit(); });
  Refit();
}
EditorCamera::~EditorCamera() = default;
void EditorCamera::SetEnabled(bool isEnabled) {
  // Remembered here as well, so WindowPointOf can answer nothing while the camera is off.
  _enabled = isEnabled;
  _camera->SetEnabled(isEnabled);
}

std::optional<engine::Vec2> EditorCamera::WindowPointOf(engine::Vec3 world) const {
  if (!_enabled) return std::nullopt;
  const engine::Vec3 view = _camera->WorldToViewportPoint(world);
  // Viewport coordinates run from 0 to 1 across the camera's own rectangle, edges included. A
  // point outside is dropped because its window position would fall over a panel or the board.
  if (view.x < 0.0f || view.x > 1.0f || view.y < 0.0f || view.y > 1.0f) return std::nullopt;
  const engine::Vec3 p = _camera->WorldToScreenPoint(world);
  return engine::Vec2{p.x, p.y};
}
void EditorCamera::SetViewport(engine::ViewportRect viewport) {
  _camera->SetViewport(viewport);
  // A new rectangle changes the aspect, so the size worked out for the old one no longer fits.
  Refit();
}

// Half the world height to show, which is what an orthographic size means. With m for kMargin, an
// 11 by 9 level at aspect 0.5 needs (11 + 2m) / 0.5 = 22 + 4m for its width, more than its own 9 +
// 2m, so the result is 11 + 2m.
float EditorCamera::FitSize(std::int32_t width, std::int32_t height, float aspect) {
  // A width or height of zero or less counts as one cell, so the size never collapses for an empty
  // canvas.
  const float w = static_cast<float>(std::max(width, 1)) + 2.0f * kMargin;
  const float h = static_cast<float>(std::max(height, 1)) + 2.0f * kMargin;
  // The taller of the level's own height and the height its width needs at this aspect.
  return 0.5f * std::max(h, aspect > 0.0f ? w / aspect : h);
}

float EditorCamera::OrthographicSize() const {
  const auto* camera = _camera->Source();
  return camera ? camera->OrthographicSize() : 0.0f;
}

void EditorCamera::Refit() {
  auto* camera = _camera->Source();
  const auto* level = _model.LevelData().get();
  // The size stays as it was when there is nothing to fit or no camera to set.
  if (!camera || !level) return;
  const engine::ViewportRect& view = camera->Viewport();
  const float pixelsHigh = static_cast<float>(_screen.ScreenHeight()) * view.height;
  // The aspect is that of the viewport in pixels, not of the screen: half the width of a 1920 by
  // 1080 screen at full height gives 960 / 1080, about 0.89. A viewport without height counts as
  // square, which avoids dividing by zero.
  const float aspect = pixelsHigh > 0.0f ? static_cast<float>(_screen.ScreenWidth()) * view.width / pixelsHigh : 1.0f;
  camera->SetOrthographicSize(FitSize(level->Width, level->Height, aspect));
}
engine::Vec3 EditorCamera::ScreenToWorldPoint(engine::Vec3 point) const { return _camera->ScreenToWorldPoint(point); }
engine::Vec3 EditorCamera::WorldToScreenPoint(engine::Vec3 point) const { return _camera->WorldToScreenPoint(point); }
engine::Vec3 EditorCamera::WorldToViewportPoint(engine::Vec3 point) const {
  return _camera->WorldToViewportPoint(point);
}

// ---- mouse ----

MouseInputController::MouseInputController(ILevelEditorModel& model, ILevelDrawingRoot& drawing, IEditorCamera& camera,
                                           engine::IInput& input, engine::EventSystem* events)
    : _model(model), _drawing(drawing), _camera(camera), _input(input), _events(events) {}

// Raises at most one touch a frame. The tests run from the interface to the canvas to the button,
// and each can end the frame early.
void MouseInputController::CustomUpdate(float) {
  if (!_enabled || !_model.LevelData()) return;
  const engine::Vec2 pointer = _input.PointerPosition();
  bool anyHeld = false, anyDown = false;
  for (int button = 0; button < 3; ++button) {
    anyHeld = anyHeld || _input.GetMouseButton(button);
    anyDown = anyDown || _input.GetMouseButtonDown(button);
  }
  // A press that starts on the interface belongs to it until every button is up, so dragging from
  // a panel onto the drawing paints nothing.
  if (anyDown && _events && _events->IsPressOverUi(pointer)) _pressOnInterface = true;
  if (!anyHeld) _pressOnInterface = false;
  if (_pressOnInterface) return;
  const engine::Vec3 world = _camera.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
  const board::Vector2Int cell = _drawing.InverseTransformPosition(world);
  const board::LevelData& level = *_model.LevelData();
  // An 11 by 9 level takes x from 0 to 10 and y from 0 to 8. Off the canvas the last touched cell
  // is kept, so a drag that leaves and returns to that same cell raises nothing new.
  if (cell.x < 0 || cell.x >= level.Width || cell.y < 0 || cell.y >= level.Height) return;
  std::optional<EMouseButtonType> held;
  // With several buttons held the first in this order wins: left and right together count as left.
  for (const auto button : {EMouseButtonType::LEFT, EMouseButtonType::RIGHT, EMouseButtonType::MIDDLE}) {
    if (_input.GetMouseButton(static_cast<int>(button))) {
      held = button;
      break;
    }
  }
  if (!held) {
    _lastTouched.reset();
    return;
  }
  // A held button touches a cell once, however many frames it rests there: a drag over (2,3),
  // (2,3), (3,3) raises two touches. Releasing over the canvas forgets the cell, so it can be
  // clicked again.
  if (_lastTouched && *_lastTouched == cell) return;
  _lastTouched = cell;
  MouseTouchData touch;
  touch.Index = cell;
  // True only in the frame the button goes down; cells reached later in the same drag get false.
  touch.FirstTouch = _input.GetMouseButtonDown(static_cast<int>(*held));
  touch.Button = *held;
  OnTouch.Raise(touch);
}

// ---- camera modes ----

CameraModeController::CameraModeController(board::IGameCamera* gameCamera, IEditorCamera& editorCamera,
                                           ICameraModePanelView& panel, ILeftMainPanelView& leftMainPanel,
                                           IRightMainPanelView& rightMainPanel, ui::ICanvasUIProvider* canvas,
                                           IMouseInputController& mouse)
    : _gameCamera(gameCamera),
      _editorCamera(editorCamera),
      _panel(panel),
      _leftMainPanel(leftMainPanel),
      _rightMainPanel(rightMainPanel),
      _canvas(canvas),
      _mouse(mouse) {
  // The buttons are only wired here; no mode is applied until SetMode is first called, which the
  // bootstrapper does at the end of its Initialize.
  _buttons += _panel.EditorModeButton().OnClicked.Subscribe([this] { SetMode(ECameraModeType::EDITOR_ONLY); });
  _buttons += _panel.GameModeButton().OnClicked.Subscribe([this] { SetMode(ECameraModeType::GAME_ONLY); });
  _buttons += _panel.HybridModeButton().OnClicked.Subscribe([this] { SetMode(ECameraModeType::GAME_AND_EDITOR); });
}

void CameraModeController::SetMode(ECameraModeType mode) {
  // All three are enabled first, then the switch below disables the button of the mode now active.
  _panel.EditorModeButton().SetInteractable(true);
  _panel.HybridModeButton().SetInteractable(true);
  _panel.GameModeButton().SetInteractable(true);
  const bool game = mode == ECameraModeType::GAME_ONLY || mode == ECameraModeType::GAME_AND_EDITOR;
  const bool editor = mode == ECameraModeType::EDITOR_ONLY || mode == ECameraModeType::GAME_AND_EDITOR;
  // A value outside the three modes changes no camera, panel or viewport.
  if (!game && !editor) return;
  if (_gameCamera) _gameCamera->SetEnabled(game);
  _editorCamera.SetEnabled(editor);
  _leftMainPanel.SetEnabled(editor);
  _rightMainPanel.SetEnabled(editor);
  _mouse.SetEnabled(editor);
  // Viewports count from the screen's bottom-left corner. Side by side, the drawing on the
  // left and the board on the right each get a phone-shaped column between the panels, so
  // the board's portrait interface lays out as on a phone and never covers the drawing.
  const bool both = mode == ECameraModeType::GAME_AND_EDITOR;
  const engine::ViewportRect gameView = both ? kBoardBesideView : engine::ViewportRect{};
  // Without the board its interface goes too: it would stand over the drawing.
  if (_canvas) _canvas->SetShown(game);
  if (game && _canvas) _canvas->SetViewport(gameView);
  switch (mode) {
    case ECameraModeType::EDITOR_ONLY:
      _editorCamera.SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
      _panel.EditorModeButton().SetInteractable(false);
      break;
    case ECameraModeType::GAME_ONLY:
      if (_gameCamera) _gameCamera->SetViewport({0.0f, 0.0f, 1.0f, 1.0f});
      _panel.GameModeButton().SetInteractable(false);
      break;
    case ECameraModeType::GAME_AND_EDITOR:
      if (_gameCamera) _gameCamera->SetViewport(gameView);
      // Setting the viewport also refits the level to the narrower column.
      _editorCamera.SetViewport(kDrawingBesideView);
      _panel.HybridModeButton().SetInteractable(false);
      break;
  }
  // A portrait reference, matching the phone-shaped column the board gets beside the drawing.
  if (game && _canvas) _canvas->SetReferenceResolution({1080.0f, 1920.0f});
}

// ---- keys ----

namespace {

// Letters are their lower-case character, digits theirs (the platform's key codes).
constexpr int kUndoKey = 'z', kRedoKey = 'x', kReplayKey = 'r', kMovesKey = 'p';
constexpr int kMoreMoves = 5;

}  // namespace

EditorInputController::EditorInputController(engine::IInput& input, LevelHistory& history, board::ILevelLoader* loader,
                                             board::ILevelGoalModel* goalModel,
                                             board::IBlockInputController* blockInput,
                                             board::IBlockModelFactory* blockFactory, board::ILevelModel* levelModel)
    : _input(input),
      _history(history),
      _loader(loader),
      _goalModel(goalModel),
      _blockFactory(blockFactory),
      _levelModel(levelModel) {
  if (blockInput) {
    _touched = blockInput->OnTouch.Subscribe([this](board::IBlockModel* block) {
      // A cleared selection keeps the block last touched.
      if (!block) return;
      // Shared ownership keeps the block readable after the board has dropped it, as the keys may
      // ask for its position much later.
      _currentBlock = block->shared_from_this();
    });
  }
}

// Builds a chip or a bomb at the cell of the last touched block and hands it to the board's level,
// not to the edited record. Does nothing until a block has been touched, or in a scene without the
// board.
void EditorInputController::Put(bool chip, std::int32_t bombKind, std::int32_t chipColour) {
  if (!_blockFactory || !_levelModel || !_currentBlock) return;
  auto made =
      _blockFactory->CreateBlock(chip ? board::EBlockType::CHIP : board::EBlockType::BOMB, _currentBlock->Position(), 1,
                                 static_cast<board::EChipType>(chipColour), static_cast<board::EBombType>(bombKind));
  _levelModel->PutBlock(std::move(made));
}

void EditorInputController::CustomUpdate(float) {
  // The keys act whatever has the keyboard focus. Both do nothing while the history is empty; in one frame, undo comes
  // first.
  if (_input.GetKeyDown(kUndoKey)) _history.Undo();
  if (_input.GetKeyDown(kRedoKey)) _history.Redo();
  if (_input.GetKeyDown(kReplayKey) && _loader) _loader->LoadLevel(kEditedLevelName);
  // Adds to the moves left in the running game, 12 becoming 17; the level's own Moves stays as it
  // is.
  if (_input.GetKeyDown(kMovesKey) && _goalModel) _goalModel->SetMoves(_goalModel->Moves() + kMoreMoves);

  // The keys below need a block touched on the board; those above work without one.
  if (!_currentBlock) return;
  const auto& top = _currentBlock->Current();
  if (_input.GetKeyDown('1') && top.CurrentType() == board::EBlockType::CHIP) {
    const auto& order = board::OrderData::Chips;
    const auto it = std::find(order.begin(), order.end(), top.Chip());
    // Steps to the next colour and wraps: in an order of A, B, C, a B gives C and a C gives A. A
    // colour missing from the order gives the first.
    const board::EChipType next = it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1);
    Put(true, static_cast<std::int32_t>(board::EBombType::NONE), static_cast<std::int32_t>(next));
  }
  static constexpr std::array<std::pair<int, board::EBombType>, 4> kSpecials = {{
      {'2', board::EBombType::AIRPLANE},
      {'3', board::EBombType::HORIZONTAL},
      {'4', board::EBombType::VERTICAL},
      {'5', board::EBombType::BIG},
  }};
  // Unlike the colour key, these work on any touched block, chip or not. Keys pressed in the same
  // frame each put their bomb, in the table's order.
  for (const auto& [key, kind] : kSpecials)
    if (_input.GetKeyDown(key))
      Put(false, static_cast<std::int32_t>(kind), static_cast<std::int32_t>(board::EChipType::NONE));
}

}  // namespace editor
