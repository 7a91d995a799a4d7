#pragma once
// Floating numbers over the board where a booster earns competition points (and where
// the boosters fired after a win earn their bonus): pooled popups on a canvas of their
// own, each gone after two seconds, all hidden when the level's score collection ends.

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "app/initialization.h"
#include "board/model/vector2_int.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"

namespace board {
class ICamera;
class ILevelViewTransform;
}  // namespace board
namespace engine {
class IPlatform;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine
namespace ui {
class CanvasView;
class ICanvasFactory;
}  // namespace ui

namespace events {

class IEventCompetitionBoostScoreController;

// Children "Icon" (UiImage) and "Score" (UiText).
class ScorePopupView : public engine::Behaviour {
 public:
  static constexpr float ShowTime = 2.0f;
  engine::Event<ScorePopupView&> OnDisappear;

  void BindView(std::string_view templateName);
  // `position`: the point on the popup canvas.
  void Show(engine::Vec2 position, std::int32_t scores);
  void Hide();
  void SetParent(engine::GameObject& parent);
  std::string Text() const;
  bool Shown() const { return Owner().ActiveSelf(); }
  void Update(float deltaTime) override;

 protected:
  void OnDestroy() override { OnDisappear.Clear(); }

 private:
  engine::UiText* _score = nullptr;
  engine::Vec2 _position{};
  float _elapsed = 0.0f;
  bool _counting = false;
};

class EventCompetitionScorePopupStorage {
 public:
  const std::vector<ScorePopupView*>& All() const { return _popupCache; }
  void Add(ScorePopupView& popup);
  ScorePopupView* GetAvailablePopup();

 private:
  std::vector<ScorePopupView*> _popupCache;
  std::deque<ScorePopupView*> _popupQueue;
  engine::SubscriptionBag _disappear;
};

// The popups' canvas: made for its kind when the level scene starts, ended with it.
class EventCompetitionScorePopupCanvasProvider : public app::ICommonInitializable, public engine::IDisposable {
 public:
  explicit EventCompetitionScorePopupCanvasProvider(ui::ICanvasFactory& canvases) : _canvases(canvases) {}
  void Initialize() override;
  void Dispose() override;
  ui::CanvasView* Canvas() const { return _canvas; }

 private:
  ui::ICanvasFactory& _canvases;
  ui::CanvasView* _canvas = nullptr;
  engine::WeakRef<engine::GameObject> _object;
};

class EventCompetitionScorePopupFactory {
 public:
  EventCompetitionScorePopupFactory(engine::TemplateLibrary& templates,
                                    EventCompetitionScorePopupCanvasProvider& canvas)
      : _templates(templates), _canvas(canvas) {}
  // nullptr while there is no canvas.
  ScorePopupView* Create();

 private:
  engine::TemplateLibrary& _templates;
  EventCompetitionScorePopupCanvasProvider& _canvas;
};

class EventCompetitionScorePopupController : public app::ICommonInitializable, public engine::IDisposable {
 public:
  EventCompetitionScorePopupController(EventCompetitionScorePopupFactory& factory,
                                       board::ILevelViewTransform& levelView,
                                       IEventCompetitionBoostScoreController& scores,
                                       EventCompetitionScorePopupStorage& storage,
                                       EventCompetitionScorePopupCanvasProvider& canvas, const board::ICamera& camera,
                                       const engine::IPlatform& screen)
      : _factory(factory),
        _levelView(levelView),
        _scores(scores),
        _storage(storage),
        _canvas(canvas),
        _camera(camera),
        _screen(screen) {}
  void Initialize() override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void ShowScores(board::Vector2Int cell, std::int32_t scores);
  // The cell's middle as a point of the popup canvas.
  engine::Vec2 CanvasPoint(board::Vector2Int cell) const;

  EventCompetitionScorePopupFactory& _factory;
  board::ILevelViewTransform& _levelView;
  IEventCompetitionBoostScoreController& _scores;
  EventCompetitionScorePopupStorage& _storage;
  EventCompetitionScorePopupCanvasProvider& _canvas;
  const board::ICamera& _camera;
  const engine::IPlatform& _screen;
  engine::SubscriptionBag _subscriptions;
};

void RegisterScorePopupComponents(engine::TemplateLibrary& library);

}  // namespace events
