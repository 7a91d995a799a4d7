/*
 * Builds one button per drawer group and keeps the group's drawers, button and on/off state
 * together. A click reaches Toggle by index, which flips the state and applies it to the drawers
 * and the button colour.
 */
#include "editor/drawing/drawers_visibility.h"

#include "editor/drawing/level_drawing_controller.h"

namespace editor {

LevelDrawersVisibilityController::LevelDrawersVisibilityController(IDrawerGroupButtonsPanel& panel,
                                                                   ILevelDrawerGroupIconProvider& iconProvider,
                                                                   const std::vector<LevelDrawerGroupData>& groups,
                                                                   ILevelDrawerStorage& drawerStorage) {
  _groups.reserve(groups.size());
  for (const LevelDrawerGroupData& data : groups) {
    GroupData group;
    group.Type = data.GroupType();
    for (const ELevelDrawerType type : data.GroupDrawers()) {
      ILevelDrawer* drawer = drawerStorage.Get(type);
      // A type with no drawer in the storage is skipped; the group still gets its button, even if
      // it ends up with no drawers.
      if (!drawer) continue;
      group.Drawers.push_back(drawer);
      drawer->SetVisible(true);
    }
    group.Button = &panel.AddGroupButton(iconProvider.GetIcon(group.Type));
    group.Button->SetColor(NormalColor);
    // The click captures the index because `group` is a local that is moved into the list below,
    // so a reference to it would dangle. Groups must therefore keep their positions.
    const std::size_t index = _groups.size();
    _clicks += group.Button->OnClick.Subscribe([this, index] { Toggle(index); });
    _groups.push_back(std::move(group));
  }
}

void LevelDrawersVisibilityController::Toggle(std::size_t index) {
  GroupData& group = _groups.at(index);
  group.Enabled = !group.Enabled;
  // A drawer listed in two groups follows whichever was toggled last, as no count is kept.
  for (ILevelDrawer* drawer : group.Drawers) drawer->SetVisible(group.Enabled);
  group.Button->SetColor(group.Enabled ? NormalColor : DisabledColor);
}

}  // namespace editor
