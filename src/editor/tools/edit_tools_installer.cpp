#include "editor/tools/edit_tools_installer.h"

#include <memory>
#include <stdexcept>

#include "editor/model/level_editor_model.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/block_edit_tool_controller.h"
#include "editor/tools/block_spawn_info.h"
#include "editor/tools/block_spawner_color_provider.h"
#include "editor/tools/chip_edit_tools.h"
#include "editor/tools/clearing_tools.h"
#include "editor/tools/edit_tool_panels.h"
#include "editor/tools/frame_edit_tool.h"
#include "editor/tools/generator_edit_tools.h"
#include "editor/tools/hp_block_edit_tools.h"
#include "editor/tools/ice_bomb_edit_tools.h"
#include "editor/tools/layer_edit_tools.h"
#include "editor/tools/mark_edit_tools.h"
#include "editor/tools/multi_cell_edit_tools.h"
#include "editor/tools/object_edit_tools.h"
#include "editor/tools/path_edit_tools.h"
#include "editor/tools/plaid_edit_tool.h"
#include "editor/tools/portal_edit_tool.h"
#include "engine/di/container.h"

namespace editor {

using engine::di::Scope;

namespace {

template <typename Tool>
void BindTool(Scope& scope) {
  scope.Bind<Tool>().template As<IBlockEditTool>();
}

// A tool that shows a panel below the palette is bound only where the editor's UI makes
// those panels; without it the palette shows no button for the tool.
template <typename Tool>
void BindPanelTool(Scope& scope) {
  if (scope.HasBinding<IEditToolPanelFactory>()) BindTool<Tool>(scope);
}

void BindChip(Scope& scope, board::EChipType color) {
  scope.Bind<ChipEditTool>().As<IBlockEditTool>().FromFactory(
      [color](Scope& s) { return std::make_unique<ChipEditTool>(s.Resolve<IBlockEditHelper>(), color); });
}

void BindIceBomb(Scope& scope, board::EChipType color) {
  scope.Bind<IceBombTimeEditTool>().As<IBlockEditTool>().FromFactory(
      [color](Scope& s) { return std::make_unique<IceBombTimeEditTool>(s.Resolve<IBlockEditHelper>(), color); });
}

void BindSpecial(Scope& scope, board::EBombType special) {
  scope.Bind<BombEditTool>().As<IBlockEditTool>().FromFactory(
      [special](Scope& s) { return std::make_unique<BombEditTool>(s.Resolve<IBlockEditHelper>(), special); });
}

}  // namespace

void LevelEditorEditToolsInstaller(Scope& scope, const std::string& contentDir) {
  using board::EBombType;
  using board::EChipType;
  auto spawnInfo = LoadBlockSpawnInfo(contentDir);
  if (!spawnInfo) throw std::runtime_error("LevelEditorEditToolsInstaller: " + spawnInfo.Error().Text());
  scope.BindInstance(std::make_unique<BlockSpawnInfoDatabaseAsset>(std::move(*spawnInfo)));
  scope.Bind<BlockEditHelper>().As<IBlockEditHelper>();
  scope.Bind<BlockEditToolStorage>().As<IBlockEditToolStorage>().FromFactory(
      [](Scope& s) { return std::make_unique<BlockEditToolStorage>(s.ResolveOwn<IBlockEditTool>()); });
  scope.Bind<BlockEditToolController>().As<IBlockEditToolController>();
  scope.Bind<BlockSpawnerColorProvider>().As<IBlockSpawnerColorProvider>().FromFactory(
      [](Scope&) { return std::make_unique<BlockSpawnerColorProvider>(BlockSpawnerColorProvider::EditorColors()); });

  // In the order of the tool types.
  BindTool<FrameEditTool>(scope);
  for (const EChipType color : {EChipType::BLUE, EChipType::CYAN, EChipType::GREEN, EChipType::ORANGE,
                                EChipType::PURPLE, EChipType::RED, EChipType::YELLOW})
    BindChip(scope, color);
  BindPanelTool<RandomChipEditTool>(scope);
  BindTool<IceEditTool>(scope);
  for (const EBombType special : {EBombType::SMALL, EBombType::BIG, EBombType::VERTICAL, EBombType::HORIZONTAL})
    BindSpecial(scope, special);
  BindTool<RainbowEditTool>(scope);
  BindTool<ChainEditTool>(scope);
  BindTool<BoxEditTool>(scope);
  BindTool<CupEditTool>(scope);
  BindTool<JamEditTool>(scope);
  BindTool<DonutEditTool>(scope);
  BindTool<BoxWithItemEditTool>(scope);
  BindTool<ItemInBoxEditTool>(scope);
  BindTool<CarpetEditTool>(scope);
  BindTool<JellyEditTool>(scope);
  BindPanelTool<SpawnerEditTool>(scope);
  BindTool<DespawnerEditTool>(scope);
  BindTool<SalverEditTool>(scope);
  BindTool<RibbonChainEditTool>(scope);
  BindTool<SolidBlockClearingTool>(scope);
  BindTool<ConveyorEditTool>(scope);
  BindPanelTool<TicketEditTool>(scope);
  BindPanelTool<PortalEditTool>(scope);
  BindPanelTool<PlaidEditTool>(scope);
  BindTool<AllSolidBlockClearingTool>(scope);
  BindTool<LayerClearingTool>(scope);
  BindPanelTool<MarkGeneratorEditTool>(scope);
  BindTool<MarkEditTool>(scope);
  BindTool<HoleEditTool>(scope);
  BindTool<ChocolateDuckEditTool>(scope);
  BindTool<Dotnut_oldEditTool>(scope);
  BindTool<CoffeemachineEditTool>(scope);
  BindTool<MarshmallowEditTool>(scope);
  BindTool<DespawnerUPEditTool>(scope);
  for (const EChipType color : {EChipType::BLUE, EChipType::CYAN, EChipType::GREEN, EChipType::ORANGE,
                                EChipType::PURPLE, EChipType::RED, EChipType::YELLOW})
    BindIceBomb(scope, color);
  BindPanelTool<RandomIceBombTimeEditTool>(scope);
  BindSpecial(scope, EBombType::AIRPLANE);
  BindTool<HoneyEditTool>(scope);
  BindTool<PancakesEditTool>(scope);
  BindTool<ChipDownEditTool>(scope);
  BindTool<RubbishCupEditTool>(scope);
  BindTool<CocosEditTool>(scope);
  BindTool<CurtainEditTool>(scope);
  BindPanelTool<SpecialSpawningEditTool>(scope);
  BindTool<BoosterSpawnerEditTool>(scope);
}

}  // namespace editor
