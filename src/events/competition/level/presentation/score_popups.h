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
#include "ui/canvas/canvas.h"
#include "ui/windows/window_switch.h"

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
class ICanvasMatch;
class ICanvasSettingsDataProvider;
class IUICamera;
}  // namespace ui

namespace events {

class IEventCompetitionBoostScoreController;

class IScorePopupView : public engine::IDisposable {
 public:
  ~IScorePopupView() override = default;
  engine::Event<IScorePopupView&> OnDisappear;
  // `position`: the point on the popup canvas.
  virtual void Show(engine::Vec2 position, std::int32_t scores) = 0;
  virtual void Hide() = 0;
  virtual void SetParent(engine::GameObject& parent) = 0;
};

// Children "Icon" (UiImage) and "Score" (UiText).
class ScorePopupView : public engine::Behaviour, public IScorePopupView {
 public:
  static constexpr float ShowTime = 2.0f;

  void BindView(std::string_view templateName);
  void Show(engine::Vec2 position, std::int32_t scores) override;
  void Hide() override;
  void SetParent(engine::GameObject& parent) override;
  // Stops the countdown and drops the listeners.
  void Dispose() override;
  std::string Text() const;
  bool Shown() const { return Owner().ActiveSelf(); }
  void Update(float deltaTime) override;

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  engine::UiText* _score = nullptr;
  engine::Vec2 _position{};
  float _elapsed = 0.0f;
  bool _counting = false;
};

class IEventCompetitionScorePopupStorage {
 public:
  virtual ~IEventCompetitionScorePopupStorage() = default;
  virtual const std::vector<IScorePopupView*>& All() const = 0;
  virtual void Add(IScorePopupView& popup) = 0;
  // The oldest free popup, or nullptr.
  virtual IScorePopupView* GetAvailablePopup() = 0;
};

class EventCompetitionScorePopupStorage : public IEventCompetitionScorePopupStorage {
 public:
  const std::vector<IScorePopupView*>& All() const override { return _popupCache; }
  void Add(IScorePopupView& popup) override;
  IScorePopupView* GetAvailablePopup() override;

 private:
  std::vector<IScorePopupView*> _popupCache;
  std::deque<IScorePopupView*> _popupQueue;
  engine::SubscriptionBag _disappear;
};

// The popups' own canvas, drawn from its designer template (ui/competition/score_popup_canvas).
class ScorePopupCanvasView : public ui::CanvasView {};

class IEventCompetitionScorePopupCanvasProvider {
 public:
  virtual ~IEventCompetitionScorePopupCanvasProvider() = default;
  // nullptr before the level scene starts and after it ends.
  virtual ScorePopupCanvasView* Canvas() const = 0;
};

// The popups' canvas: made when the level scene starts and set up for its kind (the
// interface camera, the kind's layer, order, distance and weight), ended with the scene.
class EventCompetitionScorePopupCanvasProvider : public IEventCompetitionScorePopupCanvasProvider,
                                                 public app::ICommonInitializable,
                                                 public engine::IDisposable {
 public:
  static constexpr const char* CanvasTemplate = "ui/competition/score_popup_canvas";

  EventCompetitionScorePopupCanvasProvider(engine::TemplateLibrary& templates, engine::Scene& scene,
                                           ui::IUICamera& camera, ui::ICanvasSettingsDataProvider& settings,
                                           ui::ICanvasMatch& match)
      : _templates(templates), _scene(scene), _camera(camera), _settings(settings), _match(match) {}
  void Initialize() override;
  void Dispose() override;
  ScorePopupCanvasView* Canvas() const override { return _canvas; }

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  ui::IUICamera& _camera;
  ui::ICanvasSettingsDataProvider& _settings;
  ui::ICanvasMatch& _match;
  ScorePopupCanvasView* _canvas = nullptr;
  engine::WeakRef<engine::GameObject> _object;
};

class IEventCompetitionScorePopupFactory {
 public:
  virtual ~IEventCompetitionScorePopupFactory() = default;
  // A new popup on the popup canvas; nullptr while there is no canvas.
  virtual IScorePopupView* Create() = 0;
};

class EventCompetitionScorePopupFactory : public IEventCompetitionScorePopupFactory {
 public:
  EventCompetitionScorePopupFactory(engine::TemplateLibrary& templates,
                                    IEventCompetitionScorePopupCanvasProvider& canvas)
      : _templates(templates), _canvas(canvas) {}
  IScorePopupView* Create() override;

 private:
  engine::TemplateLibrary& _templates;
  IEventCompetitionScorePopupCanvasProvider& _canvas;
};

// Works through the booster scoring's events only.
class IEventCompetitionScorePopupController {
 public:
  virtual ~IEventCompetitionScorePopupController() = default;
};

class EventCompetitionScorePopupController : public IEventCompetitionScorePopupController,
                                             public app::ICommonInitializable,
                                             public ui::IBeforeWindowSwitchListener,
                                             public engine::IDisposable {
 public:
  EventCompetitionScorePopupController(IEventCompetitionScorePopupFactory& factory,
                                       board::ILevelViewTransform& levelView,
                                       IEventCompetitionBoostScoreController& scores,
                                       IEventCompetitionScorePopupStorage& storage,
                                       IEventCompetitionScorePopupCanvasProvider& canvas, const board::ICamera& camera,
                                       const engine::IPlatform& screen)
      : _factory(factory),
        _levelView(levelView),
        _scores(scores),
        _storage(storage),
        _canvas(canvas),
        _camera(camera),
        _screen(screen) {}
  void Initialize() override;
  // A window opening over the board (the level's end) takes the popups still drifting:
  // they are the board's, and neither cover the window nor stray past it.
  void OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override { _subscriptions.Clear(); }

 private:
  void ShowScores(board::Vector2Int cell, std::int32_t scores);
  // The cell's middle as a point of the popup canvas.
  engine::Vec2 CanvasPoint(board::Vector2Int cell) const;

  IEventCompetitionScorePopupFactory& _factory;
  board::ILevelViewTransform& _levelView;
  IEventCompetitionBoostScoreController& _scores;
  IEventCompetitionScorePopupStorage& _storage;
  IEventCompetitionScorePopupCanvasProvider& _canvas;
  const board::ICamera& _camera;
  const engine::IPlatform& _screen;
  engine::SubscriptionBag _subscriptions;
};

void RegisterScorePopupComponents(engine::TemplateLibrary& library);

}  // namespace events
