#pragma once
// The drawer groups' toggle buttons on the right panel: one button per designer-defined
// group, in the groups' order, each showing or hiding all its drawers at once. Every
// drawer of a group is shown once at start, which is what makes most drawers visible at
// all. Toggling repaints nothing: hidden drawers are still redrawn.

#include <vector>

#include "editor/drawing/drawing_views.h"
#include "editor/drawing/level_tiles.h"
#include "engine/core/event.h"

namespace editor {

class ILevelDrawerStorage;

class ILevelDrawersVisibilityController {
 public:
  virtual ~ILevelDrawersVisibilityController() = default;
  // Does nothing: resolving the controller builds it.
  virtual void Initialize() = 0;
};

class LevelDrawersVisibilityController : public ILevelDrawersVisibilityController {
 public:
  static constexpr engine::Color NormalColor{255, 255, 255, 255};
  // (0.8, 0.8, 0.8, 0.5)
  static constexpr engine::Color DisabledColor{204, 204, 204, 128};

  struct GroupData {
    ELevelDrawerGroupType Type = ELevelDrawerGroupType::None;
    std::vector<ILevelDrawer*> Drawers;
    bool Enabled = true;
    IDrawerGroupButton* Button = nullptr;
  };

  LevelDrawersVisibilityController(IDrawerGroupButtonsPanel& panel, ILevelDrawerGroupIconProvider& iconProvider,
                                   const std::vector<LevelDrawerGroupData>& groups, ILevelDrawerStorage& drawerStorage);
  void Initialize() override {}

  const std::vector<GroupData>& Groups() const { return _groups; }
  // What the group's button does.
  void Toggle(std::size_t group);

 private:
  std::vector<GroupData> _groups;
  engine::SubscriptionBag _clicks;
};

}  // namespace editor
