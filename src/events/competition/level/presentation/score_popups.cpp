#include "events/competition/level/presentation/score_popups.h"

#include <algorithm>

#include "board/input/camera.h"
#include "board/ports/level_view.h"
#include "engine/app/platform.h"
#include "engine/render/renderable.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "events/competition/level/competition_level.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/windows/template_view.h"

namespace events {

namespace {
constexpr const char* kPopupTemplate = "ui/competition/score_popup";
// How far a popup drifts up over its life, in canvas units.
constexpr float kDrift = 60.0f;
}  // namespace

// ---- popup ----

void ScorePopupView::BindView(std::string_view templateName) {
  _score = &engine::BindChildComponent<engine::UiText>(Owner(), "Score", templateName);
  engine::BindChild(Owner(), "Icon", templateName);
}

void ScorePopupView::Show(engine::Vec2 position, std::int32_t scores) {
  Owner().SetActive(true);
  _position = position;
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
  _score->SetText(std::to_string(scores));
  _elapsed = 0.0f;
  _counting = true;
  SetUpdateIdle(false);
}

void ScorePopupView::Update(float deltaTime) {
  if (!_counting) return;
  _elapsed += deltaTime;
  if (auto* rect = Owner().GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({_position.x, _position.y + kDrift * std::min(_elapsed / ShowTime, 1.0f)});
  if (_elapsed >= ShowTime) Hide();
}

void ScorePopupView::Hide() {
  _counting = false;
  OnDisappear.Raise(*this);
  Owner().SetActive(false);
}

void ScorePopupView::SetParent(engine::GameObject& parent) {
  Owner().SetParent(&parent, false);
  engine::Transform& transform = Owner().GetTransform();
  transform.localScale = {1.0f, 1.0f, 1.0f};
  transform.localEulerAngles = {};
}

void ScorePopupView::Dispose() {
  _counting = false;
  OnDisappear.Clear();
}

std::string ScorePopupView::Text() const { return _score->Text(); }

// ---- pool ----

void EventCompetitionScorePopupStorage::Add(IScorePopupView& popup) {
  _popupCache.push_back(&popup);
  _disappear += popup.OnDisappear.Subscribe([this](IScorePopupView& gone) {
    if (std::find(_popupQueue.begin(), _popupQueue.end(), &gone) == _popupQueue.end()) _popupQueue.push_back(&gone);
  });
}

IScorePopupView* EventCompetitionScorePopupStorage::GetAvailablePopup() {
  if (_popupQueue.empty()) return nullptr;
  IScorePopupView* popup = _popupQueue.front();
  _popupQueue.pop_front();
  return popup;
}

// ---- canvas ----

void EventCompetitionScorePopupCanvasProvider::Initialize() {
  _canvas = &ui::InstantiateTemplateView<ScorePopupCanvasView>(_templates, CanvasTemplate, _scene, nullptr);
  _object = _canvas->Owner().Weak();
  if (engine::Canvas* canvas = _canvas->Canvas())
    ui::ApplyCameraSpace(*canvas, _canvas->CanvasScaler(), ui::ECanvasType::ScorePopup, _settings, _camera, _match);
}

void EventCompetitionScorePopupCanvasProvider::Dispose() {
  if (_object.Alive()) _canvas->Unload();
  _canvas = nullptr;
}

IScorePopupView* EventCompetitionScorePopupFactory::Create() {
  ui::CanvasView* canvas = _canvas.Canvas();
  if (!canvas) return nullptr;
  auto& popup = ui::InstantiateTemplateView<ScorePopupView>(_templates, kPopupTemplate, canvas->Owner());
  popup.SetParent(canvas->Owner());
  return &popup;
}

// ---- controller ----

void EventCompetitionScorePopupController::Initialize() {
  _subscriptions += _scores.OnScoresCollected.Subscribe(
      [this](board::Vector2Int cell, std::int32_t scores) { ShowScores(cell, scores); });
  _subscriptions += _scores.OnBonusScoresCollected.Subscribe(
      [this](board::Vector2Int cell, std::int32_t scores) { ShowScores(cell, scores); });
  _subscriptions += _scores.OnScoreCollectionFinish.Subscribe([this] {
    for (IScorePopupView* popup : _storage.All()) popup->Hide();
  });
}

void EventCompetitionScorePopupController::OnBeforeWindowSwitch(ui::EWindowType, ui::EWindowType) {
  for (IScorePopupView* popup : _storage.All()) popup->Hide();
}

void EventCompetitionScorePopupController::ShowScores(board::Vector2Int cell, std::int32_t scores) {
  IScorePopupView* popup = _storage.GetAvailablePopup();
  if (!popup) {
    popup = _factory.Create();
    if (!popup) return;
    _storage.Add(*popup);
  }
  popup->Show(CanvasPoint(cell), scores);
}

engine::Vec2 EventCompetitionScorePopupController::CanvasPoint(board::Vector2Int cell) const {
  const engine::Vec3 world = _levelView.TransformPosition(cell);
  ui::CanvasView* view = _canvas.Canvas();
  engine::Canvas* canvas = view ? view->Canvas() : nullptr;
  const int width = _screen.ScreenWidth(), height = _screen.ScreenHeight();
  if (!canvas || width <= 0 || height <= 0) return {};
  // The board's camera gives screen pixels (y down); the canvas is the whole screen in
  // its own units, centred on its object (y up).
  const engine::Vec3 screen = _camera.WorldToScreenPoint(world);
  const engine::Vec2 size = canvas->Size();
  return {(screen.x / static_cast<float>(width) - 0.5f) * size.x,
          (0.5f - screen.y / static_cast<float>(height)) * size.y};
}

void RegisterScorePopupComponents(engine::TemplateLibrary& library) {
  if (library.HasComponentType("ScorePopupView")) return;
  library.RegisterComponent("ScorePopupView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ScorePopupView>();
                            });
  library.RegisterComponent("ScorePopupCanvasView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<ScorePopupCanvasView>();
                            });
}

}  // namespace events
