#pragma once
// What shows the tools at work: each tool's figure on its cell as the rules announce the
// use, and the tongs' carry of their two blocks' views on the scene clock. Nothing of the
// rules waits on it.

#include <cstdint>
#include <map>
#include <memory>

#include "board/model/tool_type.h"
#include "board/tools/tool_announcements.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"

namespace app {
class IAmbitEventFixedUpdate;
class IFibersController;
}  // namespace app

namespace board {

class BoardAnnouncements;
class ILevelModel;
class ILevelViewController;
class IToolVisualEffect;
class IToolVisualEffectFactory;

// The one figure a tool shows: destroyed when it ends, when the tool shows the next, or
// with the scene.
class ToolEffectHolder {
 public:
  void Show(IToolVisualEffectFactory& factory, EToolType tool, engine::Vec3 position);
  void Drop();
  // The figure while it is shown.
  IToolVisualEffect* Get() const { return _effect.Get(); }

 private:
  engine::WeakRef<IToolVisualEffect> _effect;
  engine::Subscription _finish;
};

class ToolFigures : public engine::IDisposable {
 public:
  // From the tongs' use, a frame later: the figure shows with its sound, waits, then carries the first block onto the
  // second's place while the second slides the other way, and holds a moment.
  static constexpr float CARRY_DELAY = 1.2f;
  static constexpr float CARRY_TIME = 0.5f;
  static constexpr float CARRY_HOLD = 0.1f;

  // `effectSortingLayer`: where the carried block is drawn while it slides. It listens
  // from the scene's build; what it shows with is made when a tool first needs it.
  ToolFigures(ToolAnnouncements& tools, BoardAnnouncements& announcements,
              engine::di::Lazy<IToolVisualEffectFactory> effects, engine::di::Lazy<ILevelModel> levelModel,
              engine::di::Lazy<ILevelViewController> levelView,
              engine::di::Lazy<app::IAmbitEventFixedUpdate> eventFixedUpdate,
              engine::di::Lazy<app::IFibersController> fibers, std::int32_t effectSortingLayer);
  void Dispose() override;
  // The figure a tool shows now, or none.
  IToolVisualEffect* FigureOf(EToolType tool) const {
    const auto it = _figures.find(tool);
    return it == _figures.end() ? nullptr : it->second.Get();
  }

 private:
  void Show(const ToolUse& use);
  engine::Routine Carry(ToolUse use);

  BoardAnnouncements& _announcements;
  engine::di::Lazy<IToolVisualEffectFactory> _effects;
  engine::di::Lazy<ILevelModel> _levelModel;
  engine::di::Lazy<ILevelViewController> _levelView;
  engine::di::Lazy<app::IAmbitEventFixedUpdate> _eventFixedUpdate;
  engine::di::Lazy<app::IFibersController> _fibers;
  std::int32_t _effectSortingLayer;
  std::map<EToolType, ToolEffectHolder> _figures;
  engine::Subscription _use;
  engine::Subscription _dispose;
};

}  // namespace board
