#include "board/input/presentation/game_camera.h"

#include <algorithm>
#include <cmath>

#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "board/tutorial/hard_tutorial.h"
#include "engine/app/platform.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"

namespace board {

namespace {

engine::Camera* FindCamera(engine::GameObject& object) {
  if (auto* camera = object.GetComponent<engine::Camera>()) return camera;
  for (const auto& child : object.Children())
    if (auto* camera = FindCamera(*child)) return camera;
  return nullptr;
}

}  // namespace

GameCamera::GameCamera(engine::GameObject& view, const engine::IPlatform& screen, const std::string& templateName)
    : _object(view.Weak()), _screen(screen) {
  engine::Camera* camera = FindCamera(view);
  if (camera == nullptr)
    throw engine::TemplateError(templateName, view.Name(), "template '" + templateName + "': no Camera component");
  _camera = camera->Owner().Weak(camera);
}

void GameCamera::SetEnabled(bool isEnabled) {
  if (auto* camera = _camera.Get()) camera->SetEnabled(isEnabled);
}

void GameCamera::SetViewport(engine::ViewportRect viewport) {
  if (auto* camera = _camera.Get()) camera->SetViewport(viewport);
}

void GameCamera::SetZoom(float zoom) {
  if (auto* camera = _camera.Get()) camera->SetOrthographicSize(zoom);
}

engine::Affine2 GameCamera::View() const {
  const engine::Camera* camera = _camera.Get();
  // Without its camera the view is the identity: a world unit per pixel.
  return camera ? camera->WorldToScreen(_screen.ScreenWidth(), _screen.ScreenHeight()) : engine::Affine2{};
}

engine::Vec3 GameCamera::ScreenToWorldPoint(engine::Vec3 point) const {
  const engine::Vec2 p = View().Inverse().Apply({point.x, point.y});
  return {p.x, p.y, 0.0f};
}

engine::Vec3 GameCamera::WorldToScreenPoint(engine::Vec3 point) const {
  const engine::Vec2 p = View().Apply({point.x, point.y});
  return {p.x, p.y, 0.0f};
}

engine::Vec3 GameCamera::WorldToViewportPoint(engine::Vec3 point) const {
  const engine::Vec3 screen = WorldToScreenPoint(point);
  const auto w = static_cast<float>(std::max(_screen.ScreenWidth(), 1));
  const auto h = static_cast<float>(std::max(_screen.ScreenHeight(), 1));
  engine::ViewportRect viewport;
  if (const engine::Camera* camera = _camera.Get()) viewport = camera->Viewport();
  // Window pixels (y down) to fractions of the camera's viewport (y up).
  const float x = (screen.x / w - viewport.x) / viewport.width;
  const float y = (1.0f - screen.y / h - viewport.y) / viewport.height;
  return {x, y, 0.0f};
}

void GameCamera::Destroy() {
  if (engine::GameObject* object = _object.Get()) object->Destroy();
}

GameCameraFitController::Framing GameCameraFitController::Frame(engine::Vec2 boardMin, engine::Vec2 boardMax,
                                                                int screenWidth, int screenHeight,
                                                                const GameCameraFitSettings& settings) {
  const float width = std::max(boardMax.x - boardMin.x, settings._minCellsWide) + 2.0f * settings._sideMargin;
  const float height = std::max(boardMax.y - boardMin.y, settings._minCellsHigh) + 2.0f * settings._sideMargin;
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  const float band = 1.0f - settings._topReserved - settings._bottomReserved;
  Framing framing;
  // Half the visible height that shows the board's full width, and its full height
  // within the band; the larger one shows both.
  framing.zoom = std::max(width / (2.0f * aspect), height / (2.0f * band));
  // The board's centre sits at the band's centre.
  const float bandCentre = settings._bottomReserved + 0.5f * band;
  framing.centre = {0.5f * (boardMin.x + boardMax.x),
                    0.5f * (boardMin.y + boardMax.y) + (0.5f - bandCentre) * 2.0f * framing.zoom};
  return framing;
}

GameCameraFitController::GameCameraFitController(GameCamera& camera, ILevelModel& levelModel,
                                                 ILevelViewTransform& levelView, const engine::IPlatform& screen,
                                                 const CoreInputDatabaseAsset& settings,
                                                 IHardTutorialController* tutorial)
    : _camera(camera), _levelModel(levelModel), _levelView(levelView), _screen(screen), _settings(settings._camera) {
  if (tutorial)
    _tutorialStart = tutorial->OnTutorialStart.Subscribe([this] {
      _withTexts = true;
      Fit();
    });
}

void GameCameraFitController::OnLevelLoadingEnd() {
  _withTexts = false;
  Fit();
}

void GameCameraFitController::CustomUpdate(float) {
  if (!(CurrentKey() == _key)) Fit();
}

GameCameraFitController::Key GameCameraFitController::CurrentKey() const {
  Key key;
  // The part of the window the camera draws into (the level editor shows the board in
  // the lower half of the window).
  const engine::Camera* camera = _camera.Source();
  const engine::ViewportRect viewport = camera ? camera->Viewport() : engine::ViewportRect{};
  key.width = static_cast<int>(std::lround(static_cast<float>(_screen.ScreenWidth()) * viewport.width));
  key.height = static_cast<int>(std::lround(static_cast<float>(_screen.ScreenHeight()) * viewport.height));
  key.size = _levelModel.Size();
  if (key.size.width > 0 && key.size.height > 0) {
    const engine::Vec3 first = _levelView.TransformPosition(key.size.min());
    const engine::Vec3 last = _levelView.TransformPosition(key.size.max() - Vector2Int{1, 1});
    key.first = {first.x, first.y};
    key.last = {last.x, last.y};
  }
  return key;
}

void GameCameraFitController::Fit() {
  _key = CurrentKey();
  engine::GameObject* object = _camera.Object();
  if (object == nullptr || _key.width <= 0 || _key.height <= 0 || _key.size.width <= 0 || _key.size.height <= 0) return;
  // Cell centres to the board's outer edges, whichever way the view lays the cells out.
  const engine::Vec2 boardMin{std::min(_key.first.x, _key.last.x) - 0.5f, std::min(_key.first.y, _key.last.y) - 0.5f};
  const engine::Vec2 boardMax{std::max(_key.first.x, _key.last.x) + 0.5f, std::max(_key.first.y, _key.last.y) + 0.5f};
  GameCameraFitSettings settings = _settings;
  if (_withTexts) settings._topReserved = std::max(settings._topReserved, settings._topReservedForTexts);
  const Framing framing = Frame(boardMin, boardMax, _key.width, _key.height, settings);
  _camera.SetZoom(framing.zoom);
  object->SetWorldPosition(framing.centre);
}

}  // namespace board
