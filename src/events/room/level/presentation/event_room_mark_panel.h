#pragma once
// The marks panel of the level scene and the flight of a collected mark's icon to it. A
// mark is no level goal: it only borrows the goal icons' flight; the panel's number goes
// up when an icon lands.

#include <cstdint>
#include <string_view>

#include "board/goals/presentation/goal_icons.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "ui/windows/panel_base.h"

namespace engine {
class IPlatform;
class RectTransform;
class UiText;
}  // namespace engine
namespace board {
class IGoalIconProvider;
class IGoalVisualEffectsFactory;
}  // namespace board
namespace ui {
class IUICamera;
}

namespace events {

class IEventRoomStorage;
class IEventRoomMarkCounter;
class IEventRoomMarkGenerator;
class IEventRoomCoreMark;

// Children "MarksValueText" (UiText) and "MarkIcon" (RectTransform, what the flights aim at).
class EventRoomCoreMarksPanelView : public ui::AbstractPanelView {
 public:
  void BindView(std::string_view templateName);
  engine::GameObject& IconTransform() const;
  void SetValue(const std::string& text);
  const std::string& ValueText() const;

 private:
  engine::UiText* _marksValueText = nullptr;
  engine::RectTransform* _markIcon = nullptr;
};

class IEventRoomCoreMarkPanel {
 public:
  virtual ~IEventRoomCoreMarkPanel() = default;
  // World point of the panel's mark icon in the flights' camera.
  virtual engine::Vec3 GetMarkIconPosition() const = 0;
};

class EventRoomCoreMarkPanel : public ui::AbstractPanel, public IEventRoomCoreMarkPanel, public engine::IDisposable {
 public:
  EventRoomCoreMarkPanel(EventRoomCoreMarksPanelView& view, IEventRoomStorage& storage, IEventRoomMarkCounter& counter,
                         ui::IPanelAttachSettingsProvider& attachSettings, ui::IUICamera* camera,
                         const engine::IPlatform* screen);

  ui::EPanelType Type() const override { return ui::EPanelType::EventRoomCoreMarkPanel; }
  bool CanShow() const override;
  engine::Vec3 GetMarkIconPosition() const override;
  void Dispose() override { _counterChange.Reset(); }

 protected:
  void OnBeforeShow() override;

 private:
  void Redraw();

  EventRoomCoreMarksPanelView& _view;
  IEventRoomStorage& _storage;
  IEventRoomMarkCounter& _counter;
  ui::IUICamera* _camera;
  const engine::IPlatform* _screen;
  engine::Subscription _counterChange;
};

// Counts each collected mark at once and flies its icon to the marks panel; the panel's
// number follows at each landing.
class EventRoomMarkGoalController : public board::ILevelLoadingStart, public engine::IDisposable {
 public:
  EventRoomMarkGoalController(IEventRoomMarkGenerator& generator, IEventRoomMarkCounter& counter,
                              board::IGoalIconProvider& icons, IEventRoomCoreMarkPanel& panel,
                              board::IGoalVisualEffectsFactory* flights, ui::IUICamera* camera,
                              board::GoalAnimatorConfig config);

  void OnLevelLoadingStart() override;
  void Dispose() override;
  std::int32_t GoalMarks() const { return _goalMarks; }

 private:
  void OnMarkDamaged(IEventRoomCoreMark& mark);
  void Fly(const board::GoalEffectData& data);
  void Landed();

  IEventRoomMarkCounter& _counter;
  board::IGoalIconProvider& _icons;
  IEventRoomCoreMarkPanel& _panel;
  board::IGoalVisualEffectsFactory* _flights;
  ui::IUICamera* _camera;
  board::GoalAnimatorConfig _config;
  std::int32_t _goalMarks = 0;
  engine::Subscription _damaged;
  engine::LifetimeToken _alive;
};

}  // namespace events
