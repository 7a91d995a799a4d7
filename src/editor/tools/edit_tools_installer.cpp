/*
 * Reads the palette and the spawn catalogue from disk, then binds them with the helper, storage,
 * controller and providers, and last binds each tool. Every tool is bound as an IBlockEditTool,
 * and the storage's factory gathers them from the scope under that one interface, so binding a
 * tool here is all it takes to register it. The tools' panels come from IEditToolPanelFactory,
 * which the scope must hold before this code runs.
 */
#include "editor/tools/edit_tools_installer.h"

#include <memory>
#include <stdexcept>

#include "editor/model/level_editor_model.h"
#include "editor/tools/block_edit_helper.h"
#include "editor/tools/block_edit_tool_assets.h"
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

// The interface is the only link between a tool and the storage: a tool bound without it would not
// be gathered. The "template" keyword is needed because the type Bind returns depends on Tool, and
// without it "As<" would parse as a comparison.
template <typename Tool>
void BindTool(Scope& scope) {
  scope.Bind<Tool>().template As<IBlockEditTool>();
}

// A tool that shows a panel below the palette is bound only where the editor's UI makes
// those panels; without it the palette shows no button for the tool.
template <typename Tool>
void BindPanelTool(Scope& scope) {
  // Tested at the moment of binding, not when the tool is resolved, so a factory bound afterwards
  // does not bring the tool back.
  if (scope.HasBinding<IEditToolPanelFactory>()) BindTool<Tool>(scope);
}

}  // namespace

void LevelEditorEditToolsInstaller(Scope& scope, const std::string& contentDir, const BlockIconBindings& blockIcons) {
  // Both files are read before the first binding, so a failed load throws while the scope is still
  // as the caller gave it.
  auto palette = LoadBlockEditToolPalette(contentDir);
  if (!palette) throw std::runtime_error("LevelEditorEditToolsInstaller: " + palette.Error().Text());
  auto spawnInfo = LoadBlockSpawnInfo(contentDir);
  if (!spawnInfo) throw std::runtime_error("LevelEditorEditToolsInstaller: " + spawnInfo.Error().Text());
  // The loaded parts are moved out one by one, so palette and spawnInfo must not be read again
  // below.
  scope.BindInstance(std::make_unique<BlockEditToolIconDatabaseAsset>(std::move(palette->toolIcons)));
  scope.BindInstance(std::make_unique<BlockEditToolGroupDatabaseAsset>(std::move(palette->toolGroups)));
  // An empty function is skipped, which is what the default argument gives for both; the caller
  // must then bind the pictures elsewhere if something resolves them.
  if (blockIcons.asset) blockIcons.asset(scope);
  scope.BindInstance(std::make_unique<BlockSpawnInfoDatabaseAsset>(std::move(*spawnInfo)));
  scope.Bind<BlockEditHelper>().As<IBlockEditHelper>();
  // The factory runs when the storage is resolved, not here, so it sees the tools bound further
  // down. Resolving the storage before this function has finished would miss them.
  scope.Bind<BlockEditToolStorage>().As<IBlockEditToolStorage>().FromFactory(
      [](Scope& s) { return std::make_unique<BlockEditToolStorage>(s.ResolveOwn<IBlockEditTool>()); });
  scope.Bind<BlockEditToolController>().As<IBlockEditToolController>();
  scope.Bind<BlockEditToolIconProvider>().As<IBlockEditToolIconProvider>();
  // The colours given here also limit the generators: the panel adds no more of them than the
  // provider's MaxColors.
  scope.Bind<BlockSpawnerColorProvider>().As<IBlockSpawnerColorProvider>().FromFactory(
      [](Scope&) { return std::make_unique<BlockSpawnerColorProvider>(BlockSpawnerColorProvider::EditorColors()); });
  if (blockIcons.provider) blockIcons.provider(scope);

  // In the order of the tool types.
  BindTool<FrameEditTool>(scope);
  BindTool<ChipEditToolBlue>(scope);
  BindTool<ChipEditToolCyan>(scope);
  BindTool<ChipEditToolGreen>(scope);
  BindTool<ChipEditToolOrange>(scope);
  BindTool<ChipEditToolPurple>(scope);
  BindTool<ChipEditToolRed>(scope);
  BindTool<ChipEditToolYellow>(scope);
  BindPanelTool<RandomChipEditTool>(scope);
  BindTool<IceEditTool>(scope);
  BindTool<DynamiteEditTool>(scope);
  BindTool<BombEditTool>(scope);
  BindTool<VerticalRocketEditTool>(scope);
  BindTool<HorizontalRocketEditTool>(scope);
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
  BindTool<IceBombTimeEditToolBlue>(scope);
  BindTool<IceBombTimeEditToolCyan>(scope);
  BindTool<IceBombTimeEditToolGreen>(scope);
  BindTool<IceBombTimeEditToolOrange>(scope);
  BindTool<IceBombTimeEditToolPurple>(scope);
  BindTool<IceBombTimeEditToolRed>(scope);
  BindTool<IceBombTimeEditToolYellow>(scope);
  BindPanelTool<RandomIceBombTimeEditTool>(scope);
  BindTool<AirplaneEditTool>(scope);
  BindTool<HoneyEditTool>(scope);
  BindTool<PancakesEditTool>(scope);
  BindTool<ChipDownEditTool>(scope);
  BindTool<RubbishCupEditTool>(scope);
  BindTool<CocosEditTool>(scope);
  BindTool<CurtainEditTool>(scope);
  // This tool asks the factory for two panels, its own and the shared generators panel.
  BindPanelTool<SpecialSpawningEditTool>(scope);
  BindTool<BoosterSpawnerEditTool>(scope);
}

}  // namespace editor
